// The light traits objects: their run-time classes, the spot light's cone check and the basic
// part of a shadow record.
#include "graphics/gi/OdGiLightTraitsImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdGiPointLightTraitsImpl, OdGiPointLightTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiSpotLightTraitsImpl, OdGiSpotLightTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiDistantLightTraitsImpl, OdGiDistantLightTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiPointLightTraits2Impl, OdGiPointLightTraits2);
KIT_RX_DEFINE_DYNAMIC(OdGiSpotLightTraits2Impl, OdGiSpotLightTraits2);
KIT_RX_DEFINE_DYNAMIC(OdGiDistantLightTraits2Impl, OdGiDistantLightTraits2);
KIT_RX_DEFINE_DYNAMIC(OdGiWebLightTraitsImpl, OdGiWebLightTraits);

OdGiShadowParameters odGiBasicShadowParameters(const OdGiShadowParameters& from)
{
  OdGiShadowParameters basic;
  odGiSetBasicShadowParameters(basic, from);
  return basic;
}

void odGiSetBasicShadowParameters(OdGiShadowParameters& stored, const OdGiShadowParameters& given)
{
  // The given record whole (its map size needs no second check), then the stored extended fields.
  const OdGiShadowParameters kept = stored;
  stored = given;
  stored.setExtendedCount(kept.extendedCount());
  stored.setExtendedFlag(kept.extendedFlag());
  stored.setExtendedShape(kept.extendedShape());
  stored.setExtendedDimensions(kept.extendedDimension(0), kept.extendedDimension(1), kept.extendedDimension(2));
}

bool OdGiSpotLightTraitsData::setHotspotAndFalloff(double hotspot, double falloff)
{
  const double kPi = 3.141592653589793;
  const double hotspotDegrees = hotspot / kPi * 180.0;
  const double falloffDegrees = falloff / kPi * 180.0;
  if (hotspot > falloff || hotspot < 0.0 || falloff < 0.0 || hotspotDegrees > 160.0 || falloffDegrees > 160.0)
    return false;
  m_hotspot = hotspot;
  m_falloff = falloff;
  return true;
}
