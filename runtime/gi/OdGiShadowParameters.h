// OdGiShadowParameters: a light's shadow settings: on, type, map size and softness.
#pragma once
#include "platform/PlatformTypes.h"

class OdGiShadowParameters
{
public:
  bool shadowsOn() const { return m_shadowsOn; }
  void setShadowsOn(bool on) { m_shadowsOn = on; }
  OdInt32 shadowType() const { return m_shadowType; }
  void setShadowType(OdInt32 type) { m_shadowType = type; }
  OdUInt16 shadowMapSize() const { return m_shadowMapSize; }
  // Stores a power of two from 64 to 4096 and answers true; any other size is ignored.
  bool setShadowMapSize(OdUInt16 size)
  {
    if (size < 64 || size > 4096 || (size & (size - 1)) != 0) return false;
    m_shadowMapSize = size;
    return true;
  }
  OdUInt8 shadowSoftness() const { return m_shadowSoftness; }
  void setShadowSoftness(OdUInt8 softness) { m_shadowSoftness = softness; }
  bool operator==(const OdGiShadowParameters& other) const
  {
    return m_shadowsOn == other.m_shadowsOn && m_shadowType == other.m_shadowType &&
           m_shadowMapSize == other.m_shadowMapSize && m_shadowSoftness == other.m_shadowSoftness;
  }

private:
  bool m_shadowsOn = true;
  OdInt32 m_shadowType = 2;
  OdUInt16 m_shadowMapSize = 256;
  OdUInt8 m_shadowSoftness = 1;
};
