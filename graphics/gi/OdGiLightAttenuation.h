// OdGiLightAttenuation: how a light's intensity falls off: its kind, whether the limits apply
// and the start and end limits.
#pragma once
#include "platform/PlatformTypes.h"

class OdGiLightAttenuation
{
public:
  OdGiLightAttenuation() = default;
  OdGiLightAttenuation(OdInt32 type, bool useLimits, double startLimit, double endLimit)
    : m_type(type), m_useLimits(useLimits), m_startLimit(startLimit), m_endLimit(endLimit)
  {
  }
  OdInt32 attenuationType() const { return m_type; }
  void setAttenuationType(OdInt32 type) { m_type = type; }
  bool useLimits() const { return m_useLimits; }
  void setUseLimits(bool on) { m_useLimits = on; }
  double startLimit() const { return m_startLimit; }
  double endLimit() const { return m_endLimit; }
  void setLimits(double startLimit, double endLimit)
  {
    m_startLimit = startLimit;
    m_endLimit = endLimit;
  }
  bool operator==(const OdGiLightAttenuation& other) const
  {
    return m_type == other.m_type && m_useLimits == other.m_useLimits && m_startLimit == other.m_startLimit &&
           m_endLimit == other.m_endLimit;
  }

private:
  OdInt32 m_type = 0;
  bool m_useLimits = false;
  double m_startLimit = 1.0;
  double m_endLimit = 10.0;
};
