// The background properties of a view.
#include "graphics/gs/OdGsBackgroundProperties.h"
#include <cmath>
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsVisualStyleDataContainer.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
OdRxObjectPtr createBackgroundProperties()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGsBackgroundProperties>::createObject().get());
}

// The traits and drawing classes of a background drawable's type; null for another type.
struct KindClasses
{
  int type;
  OdRxClass* (*traits)();
  OdRxClass* (*drawing)();
};
const KindClasses kKinds[] = {
    {OdGsBackgroundProperties::kSolidType, &OdGiSolidBackgroundTraitsImpl::desc, &OdGsSolidBackgroundImpl::desc},
    {OdGsBackgroundProperties::kGradientType, &OdGiGradientBackgroundTraitsImpl::desc,
     &OdGsGradientBackgroundImpl::desc},
    {OdGsBackgroundProperties::kImageType, &OdGiImageBackgroundTraitsImpl::desc, &OdGsImageBackgroundImpl::desc},
    {OdGsBackgroundProperties::kGroundPlaneType, &OdGiGroundPlaneBackgroundTraitsImpl::desc,
     &OdGsGroundPlaneBackgroundImpl::desc},
    {OdGsBackgroundProperties::kSkyType, &OdGiSkyBackgroundTraitsImpl::desc, &OdGsSkyBackgroundImpl::desc},
};
const KindClasses& kindOf(int type)
{
  for (const KindClasses& kind : kKinds)
    if (kind.type == type) return kind;
  throw OdError(eInvalidInput);
}

OdRxObjectPtr newInstanceOf(OdRxClass* cls)
{
  OdRxObjectPtr object = cls ? cls->createInstance() : OdRxObjectPtr();
  if (object.isNull()) throw OdError(eNotInitializedYet);
  return object;
}

// The traits of the type as the drawable fills them.
OdGiDrawableTraitsPtr readTraits(int type, const OdGiDrawable& drawable)
{
  OdGiDrawableTraitsPtr traits = OdGiDrawableTraits::castFrom(newInstanceOf(kindOf(type).traits()).get());
  if (traits.isNull()) throw OdError(eNotInitializedYet);
  drawable.setAttributes(traits.get());
  return traits;
}

bool sameSky(const OdGiSkyParameters& a, const OdGiSkyParameters& b)
{
  const OdGeVector3d d = a.sunDirection - b.sunDirection;
  const bool sameDirection = std::fabs(d.x) <= 1e-10 && std::fabs(d.y) <= 1e-10 && std::fabs(d.z) <= 1e-10;
  return a.illumination == b.illumination && a.intensityFactor == b.intensityFactor && a.haze == b.haze &&
         a.horizonHeight == b.horizonHeight && a.horizonBlur == b.horizonBlur && a.groundColor == b.groundColor &&
         a.nightColor == b.nightColor && a.aerialPerspective == b.aerialPerspective &&
         a.visibilityDistance == b.visibilityDistance && a.diskScale == b.diskScale &&
         a.glowIntensity == b.glowIntensity && a.diskIntensity == b.diskIntensity &&
         a.solarDiskSamples == b.solarDiskSamples && sameDirection && a.redBlueShift == b.redBlueShift &&
         a.saturation == b.saturation;
}

// Both traits of the type hold the same values (doubles exactly). OdError 5 for another type.
bool sameValues(int type, const OdGiDrawableTraits& first, const OdGiDrawableTraits& second)
{
  switch (type) {
  case OdGsBackgroundProperties::kSolidType: {
    auto& a = static_cast<const OdGiSolidBackgroundTraits&>(first);
    auto& b = static_cast<const OdGiSolidBackgroundTraits&>(second);
    return a.colorSolid() == b.colorSolid();
  }
  case OdGsBackgroundProperties::kGradientType: {
    auto& a = static_cast<const OdGiGradientBackgroundTraits&>(first);
    auto& b = static_cast<const OdGiGradientBackgroundTraits&>(second);
    return a.colorTop() == b.colorTop() && a.colorMiddle() == b.colorMiddle() && a.colorBottom() == b.colorBottom() &&
           a.horizon() == b.horizon() && a.height() == b.height() && a.rotation() == b.rotation();
  }
  case OdGsBackgroundProperties::kImageType: {
    auto& a = static_cast<const OdGiImageBackgroundTraits&>(first);
    auto& b = static_cast<const OdGiImageBackgroundTraits&>(second);
    return a.imageFilename() == b.imageFilename() && a.fitToScreen() == b.fitToScreen() &&
           a.maintainAspectRatio() == b.maintainAspectRatio() && a.useTiling() == b.useTiling() &&
           a.xOffset() == b.xOffset() && a.yOffset() == b.yOffset() && a.xScale() == b.xScale() &&
           a.yScale() == b.yScale();
  }
  case OdGsBackgroundProperties::kGroundPlaneType: {
    auto& a = static_cast<const OdGiGroundPlaneBackgroundTraits&>(first);
    auto& b = static_cast<const OdGiGroundPlaneBackgroundTraits&>(second);
    return a.colorSkyZenith() == b.colorSkyZenith() && a.colorSkyHorizon() == b.colorSkyHorizon() &&
           a.colorUndergroundHorizon() == b.colorUndergroundHorizon() &&
           a.colorUndergroundAzimuth() == b.colorUndergroundAzimuth() &&
           a.colorGroundPlaneNear() == b.colorGroundPlaneNear() && a.colorGroundPlaneFar() == b.colorGroundPlaneFar();
  }
  case OdGsBackgroundProperties::kSkyType: {
    OdGiSkyParameters a, b;
    static_cast<const OdGiSkyBackgroundTraits&>(first).skyParameters(a);
    static_cast<const OdGiSkyBackgroundTraits&>(second).skyParameters(b);
    return sameSky(a, b);
  }
  default: throw OdError(eInvalidInput);
  }
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGsBackgroundProperties, OdGsProperties, createBackgroundProperties);

OdGsBackgroundProperties::OdGsBackgroundProperties() = default;
OdGsBackgroundProperties::~OdGsBackgroundProperties() = default;

OdGsPropertiesPtr OdGsBackgroundProperties::propertiesForType(int type) const
{
  return type == kBackground ? OdGsPropertiesPtr(this) : OdGsPropertiesPtr();
}

bool OdGsBackgroundProperties::hasChanged() const
{
  if (m_data.isNull() || !hasUnderlyingDrawable()) return true;
  OdGiDrawablePtr drawable = underlyingDrawable();
  if (drawable.isNull()) return true;
  return !sameValues(drawableType(), *readTraits(drawableType(), *drawable), *m_data);
}

void OdGsBackgroundProperties::update(const OdGiDrawable* drawable, OdGsView* view, int flags)
{
  if (!(flags & kBackground)) return;
  if (hasUnderlyingDrawable() && (isOtherDrawable(drawable) || hasChanged())) {
    m_data.release();
    m_background.release();
  }
  if (!m_data.isNull()) return;
  setUnderlyingDrawable(drawable, view);
  if (!drawable) return;
  const KindClasses& kind = kindOf(int(drawable->drawableType()));
  OdGiDrawableTraitsPtr data = readTraits(kind.type, *drawable);
  OdGsBackgroundPtr background = OdGsBackground::castFrom(newInstanceOf(kind.drawing()).get());
  if (background.isNull()) throw OdError(eNotInitializedYet);
  m_data = data;
  m_background = background;
}

void OdGsBackgroundProperties::display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput,
                                       int flags)
{
  if (!(flags & kBackground) || !view || m_data.isNull() || m_background.isNull()) return;
  OdStaticRxObject<OdGsVisualStyleDataContainer> style;
  if (view->visualStyle(style) && !(style.displayStyle().displaySettings() & 0x1)) return;
  OdGiDrawablePtr drawable = underlyingDrawable();
  m_background->draw(*view, drawable.get(), *m_data, directOutput);
}
