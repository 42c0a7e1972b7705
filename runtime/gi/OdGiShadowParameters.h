// OdGiShadowParameters: a light's shadow settings: on, type, map size and softness, then the
// extended settings photometric lights carry (a count, a flag, a shape code and three
// dimensions), which are only stored and handed on.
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
  OdUInt16 extendedCount() const { return m_extendedCount; }
  void setExtendedCount(OdUInt16 count) { m_extendedCount = count; }
  bool extendedFlag() const { return m_extendedFlag; }
  void setExtendedFlag(bool on) { m_extendedFlag = on; }
  OdInt32 extendedShape() const { return m_extendedShape; }
  void setExtendedShape(OdInt32 code) { m_extendedShape = code; }
  // index 0 to 2.
  double extendedDimension(int index) const { return m_extendedDimensions[index]; }
  void setExtendedDimensions(double first, double second, double third)
  {
    m_extendedDimensions[0] = first;
    m_extendedDimensions[1] = second;
    m_extendedDimensions[2] = third;
  }
  bool operator==(const OdGiShadowParameters& other) const
  {
    return m_shadowsOn == other.m_shadowsOn && m_shadowType == other.m_shadowType &&
           m_shadowMapSize == other.m_shadowMapSize && m_shadowSoftness == other.m_shadowSoftness &&
           m_extendedCount == other.m_extendedCount && m_extendedFlag == other.m_extendedFlag &&
           m_extendedShape == other.m_extendedShape && m_extendedDimensions[0] == other.m_extendedDimensions[0] &&
           m_extendedDimensions[1] == other.m_extendedDimensions[1] &&
           m_extendedDimensions[2] == other.m_extendedDimensions[2];
  }

private:
  bool m_shadowsOn = true;
  OdInt32 m_shadowType = 2;
  OdUInt16 m_shadowMapSize = 256;
  OdUInt8 m_shadowSoftness = 1;
  OdUInt16 m_extendedCount = 16;
  bool m_extendedFlag = false;
  OdInt32 m_extendedShape = 4;
  double m_extendedDimensions[3] = {0.0, 0.0, 0.0};
};
