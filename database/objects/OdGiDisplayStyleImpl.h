// OdGiDisplayStyleImpl: the display style that keeps each property in a field of its own (a
// database visual style embeds one).
#pragma once
#include "runtime/gi/OdGiDisplayStyle.h"

class OdGiDisplayStyleImpl : public OdGiDisplayStyle
{
public:
  KIT_RX_DECLARE(OdGiDisplayStyleImpl);

  void setDisplaySettings(OdUInt32 settings) override { m_displaySettings = settings; }
  void setDisplaySettingsFlag(OdUInt32 flag, bool enable) override
  {
    m_displaySettings = enable ? (m_displaySettings | flag) : (m_displaySettings & ~flag);
  }
  OdUInt32 displaySettings() const override { return m_displaySettings; }
  bool isDisplaySettingsFlagSet(OdUInt32 flag) const override { return (m_displaySettings & flag) != 0; }
  void setAuxiliaryValue(OdInt32 value) override { m_extraSetting = value; }
  OdInt32 auxiliaryValue() const override { return m_extraSetting; }
  void setBrightness(double brightness) override { m_brightness = brightness; }
  double brightness() const override { return m_brightness; }
  void setShadowType(OdInt32 type) override { m_shadowType = type; }
  OdInt32 shadowType() const override { return m_shadowType; }

private:
  OdUInt32 m_displaySettings = 1;
  OdInt32 m_extraSetting = 0;  // never filed
  OdInt32 m_shadowType = 0;
  double m_brightness = 0.0;
};
typedef OdSmartPtr<OdGiDisplayStyleImpl> OdGiDisplayStyleImplPtr;
