// OdGiDisplayStyle: scene-wide drawing settings (display settings, brightness, shadows).
#pragma once
#include "runtime/OdRxObject.h"

// An interface that stores nothing itself: derived classes supply the accessors, and the
// non-virtual copy and comparison work through them. A value added here also needs a line in both
// of those methods, or they will pass over it.
class OdGiDisplayStyle : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiDisplayStyle);
  virtual void setDisplaySettings(OdUInt32 settings) = 0;
  virtual void setDisplaySettingsFlag(OdUInt32 flag, bool enable) = 0;
  virtual OdUInt32 displaySettings() const = 0;
  virtual bool isDisplaySettingsFlagSet(OdUInt32 flag) const = 0;
  // A further display value that is not filed.
  virtual void setAuxiliaryValue(OdInt32 value) = 0;
  virtual OdInt32 auxiliaryValue() const = 0;
  virtual void setBrightness(double brightness) = 0;
  virtual double brightness() const = 0;
  virtual void setShadowType(OdInt32 type) = 0;
  virtual OdInt32 shadowType() const = 0;

  OdGiDisplayStyle& set(const OdGiDisplayStyle& other);
  // Compares the values and not the run-time classes.
  bool isEqualStyle(const OdGiDisplayStyle& other) const;
};
typedef OdSmartPtr<OdGiDisplayStyle> OdGiDisplayStylePtr;
