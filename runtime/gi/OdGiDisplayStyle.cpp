// OdGiDisplayStyle: the shared copy and comparison.
#include "runtime/gi/OdGiDisplayStyle.h"

#include "runtime/OdRxClass.h"

// Copies and compares two styles through their virtual accessors, so neither needs to know how the
// other stores its values.
KIT_RX_DEFINE(OdGiDisplayStyle, OdRxObject);

OdGiDisplayStyle& OdGiDisplayStyle::set(const OdGiDisplayStyle& other)
{
  setDisplaySettings(other.displaySettings());
  setAuxiliaryValue(other.auxiliaryValue());
  setBrightness(other.brightness());
  setShadowType(other.shadowType());
  return *this;
}

bool OdGiDisplayStyle::isEqualStyle(const OdGiDisplayStyle& other) const
{
  // Brightness is compared exactly, without a tolerance, so values that differ by rounding alone
  // make the styles unequal.
  return displaySettings() == other.displaySettings() && auxiliaryValue() == other.auxiliaryValue() &&
         brightness() == other.brightness() && shadowType() == other.shadowType();
}
