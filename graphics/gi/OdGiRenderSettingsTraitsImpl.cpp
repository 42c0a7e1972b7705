// The render-settings, mental-ray and render-environment traits objects.
#include "graphics/gi/OdGiRenderSettingsTraitsImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Stores and reads back the grouped settings of the mental-ray record, copies the environment's
// texture, and compares two records value by value. A settings object fills the traits through the
// setters; whoever holds the traits then reads the values through the paired getters or takes the
// whole record from data(). The mental-ray setters store what they are given without a range check
// and touch no other group, so they can be called in any order, and a group left unset keeps its
// default. Each class names its public interface as its parent class.
KIT_RX_DEFINE_DYNAMIC(OdGiRenderSettingsTraitsImpl, OdGiRenderSettingsTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiMentalRayRenderSettingsTraitsImpl, OdGiMentalRayRenderSettingsTraits);
KIT_RX_DEFINE_DYNAMIC(OdGiRenderEnvironmentTraitsImpl, OdGiRenderEnvironmentTraits);

// Both ends are replaced together and are not compared with each other: a fresh record holds -1
// and 0, and setSampling(2, 1) is kept as 2 and 1.
void OdGiMentalRayRenderSettingsTraitsImpl::setSampling(OdInt32 minimum, OdInt32 maximum)
{
  m_data.minSamples = minimum;
  m_data.maxSamples = maximum;
}

void OdGiMentalRayRenderSettingsTraitsImpl::sampling(OdInt32& minimum, OdInt32& maximum) const
{
  minimum = m_data.minSamples;
  maximum = m_data.maxSamples;
}

// No setter changes the kind alone, so a caller that wants to keep the width and height reads them
// with samplingFilter() and passes them back.
void OdGiMentalRayRenderSettingsTraitsImpl::setSamplingFilter(OdInt32 kind, double width, double height)
{
  m_data.filterType = kind;
  m_data.filterWidth = width;
  m_data.filterHeight = height;
}

void OdGiMentalRayRenderSettingsTraitsImpl::samplingFilter(OdInt32& kind, double& width, double& height) const
{
  kind = m_data.filterType;
  width = m_data.filterWidth;
  height = m_data.filterHeight;
}

// The parts are floats: a double 0.1 narrows to the default's 0.1f on the way in, so such a record
// still compares equal to a fresh one.
void OdGiMentalRayRenderSettingsTraitsImpl::setSamplingContrastColor(float red, float green, float blue, float alpha)
{
  m_data.contrastRed = red;
  m_data.contrastGreen = green;
  m_data.contrastBlue = blue;
  m_data.contrastAlpha = alpha;
}

void OdGiMentalRayRenderSettingsTraitsImpl::samplingContrastColor(float& red, float& green, float& blue,
                                                                 float& alpha) const
{
  red = m_data.contrastRed;
  green = m_data.contrastGreen;
  blue = m_data.contrastBlue;
  alpha = m_data.contrastAlpha;
}

void OdGiMentalRayRenderSettingsTraitsImpl::setRayTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total)
{
  // The braces fill the fields in the order OdGiTraceDepth declares them, so that order matters
  // here: (3, 1, 4) gives reflection 3, refraction 1, total 4. The total is stored as given, not
  // worked out from the other two.
  m_data.rayTraceDepth = {reflection, refraction, total};
}

void OdGiMentalRayRenderSettingsTraitsImpl::rayTraceDepth(OdInt32& reflection, OdInt32& refraction,
                                                         OdInt32& total) const
{
  reflection = m_data.rayTraceDepth.reflection;
  refraction = m_data.rayTraceDepth.refraction;
  total = m_data.rayTraceDepth.total;
}

void OdGiMentalRayRenderSettingsTraitsImpl::setPhotonTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total)
{
  // A second set of depths beside the ray ones: changing these leaves the ray depths at, say,
  // their default 2, 2 and 4.
  m_data.photonTraceDepth = {reflection, refraction, total};
}

void OdGiMentalRayRenderSettingsTraitsImpl::photonTraceDepth(OdInt32& reflection, OdInt32& refraction,
                                                            OdInt32& total) const
{
  reflection = m_data.photonTraceDepth.reflection;
  refraction = m_data.photonTraceDepth.refraction;
  total = m_data.photonTraceDepth.total;
}

// These are the switches alone; the radii come through setFGSampleRadius. Turning a radius off
// keeps its number, so turning it on again brings the earlier value back.
void OdGiMentalRayRenderSettingsTraitsImpl::setFGRadiusState(bool minimum, bool maximum, bool pixels)
{
  m_data.fgMinRadiusEnabled = minimum;
  m_data.fgMaxRadiusEnabled = maximum;
  m_data.fgRadiusInPixels = pixels;
}

void OdGiMentalRayRenderSettingsTraitsImpl::fgRadiusState(bool& minimum, bool& maximum, bool& pixels) const
{
  minimum = m_data.fgMinRadiusEnabled;
  maximum = m_data.fgMaxRadiusEnabled;
  pixels = m_data.fgRadiusInPixels;
}

void OdGiMentalRayRenderSettingsTraitsImpl::setFGSampleRadius(double minimum, double maximum)
{
  m_data.fgMinRadius = minimum;
  m_data.fgMaxRadius = maximum;
}

void OdGiMentalRayRenderSettingsTraitsImpl::fgSampleRadius(double& minimum, double& maximum) const
{
  minimum = m_data.fgMinRadius;
  maximum = m_data.fgMaxRadius;
}

// Mode and spacing are written together. To change the mode alone, read the spacing first and hand
// it back; a fresh record has mode 0 and spacing 10.
void OdGiMentalRayRenderSettingsTraitsImpl::setDiagnosticGridMode(OdInt32 mode, float spacing)
{
  m_data.diagnosticGridMode = mode;
  m_data.diagnosticGridSize = spacing;
}

void OdGiMentalRayRenderSettingsTraitsImpl::diagnosticGridMode(OdInt32& mode, float& spacing) const
{
  mode = m_data.diagnosticGridMode;
  spacing = m_data.diagnosticGridSize;
}

void OdGiRenderEnvironmentTraitsImpl::setEnvironmentMap(const OdGiMaterialTexture* texture)
{
  m_data.environmentMap.release();
  if (!texture) return;
  // `copy` keeps the clone alive until the cast has taken a reference for the record, then lets
  // its own go when the function ends.
  OdRxObjectPtr copy = texture->clone();
  m_data.environmentMap = OdGiMaterialTexture::castFrom(copy.get());
}

namespace
{
// The depth record has no equality of its own, so both sets of depths are compared through here.
bool sameDepth(const OdGiTraceDepth& a, const OdGiTraceDepth& b)
{
  return a.reflection == b.reflection && a.refraction == b.refraction && a.total == b.total;
}
}  // namespace

// The list is kept by hand: a field added to either record class must be added here too, or a
// change in it goes unseen. Values count even when their switch is off, so two records with the
// sample radius disabled but holding 1.0 and 2.0 differ. A NaN in any number makes a record
// unequal even to itself.
bool operator==(const OdGiMentalRayRenderSettingsTraitsData& a, const OdGiMentalRayRenderSettingsTraitsData& b)
{
  return a.materialEnabled == b.materialEnabled && a.textureSampling == b.textureSampling &&
         a.backFacesEnabled == b.backFacesEnabled && a.shadowsEnabled == b.shadowsEnabled &&
         a.extraFlag == b.extraFlag && a.modelScaleFactor == b.modelScaleFactor && a.minSamples == b.minSamples &&
         a.maxSamples == b.maxSamples && a.filterType == b.filterType && a.filterWidth == b.filterWidth &&
         a.filterHeight == b.filterHeight && a.contrastRed == b.contrastRed && a.contrastGreen == b.contrastGreen &&
         a.contrastBlue == b.contrastBlue && a.contrastAlpha == b.contrastAlpha && a.shadowMode == b.shadowMode &&
         a.shadowMapsEnabled == b.shadowMapsEnabled && a.rayTracingEnabled == b.rayTracingEnabled &&
         sameDepth(a.rayTraceDepth, b.rayTraceDepth) && a.globalIlluminationEnabled == b.globalIlluminationEnabled &&
         a.giSampleCount == b.giSampleCount && a.giSampleRadiusEnabled == b.giSampleRadiusEnabled &&
         a.giSampleRadius == b.giSampleRadius && a.giPhotonsPerLight == b.giPhotonsPerLight &&
         sameDepth(a.photonTraceDepth, b.photonTraceDepth) && a.finalGatheringEnabled == b.finalGatheringEnabled &&
         a.fgRayCount == b.fgRayCount && a.fgMinRadiusEnabled == b.fgMinRadiusEnabled &&
         a.fgMaxRadiusEnabled == b.fgMaxRadiusEnabled && a.fgRadiusInPixels == b.fgRadiusInPixels &&
         a.fgMinRadius == b.fgMinRadius && a.fgMaxRadius == b.fgMaxRadius &&
         a.lightLuminanceScale == b.lightLuminanceScale && a.diagnosticMode == b.diagnosticMode &&
         a.diagnosticGridMode == b.diagnosticGridMode && a.diagnosticGridSize == b.diagnosticGridSize &&
         a.diagnosticPhotonMode == b.diagnosticPhotonMode && a.diagnosticBSPMode == b.diagnosticBSPMode &&
         a.exportSceneEnabled == b.exportSceneEnabled && a.exportSceneFileName == b.exportSceneFileName &&
         a.tileSize == b.tileSize && a.tileOrder == b.tileOrder && a.memoryLimit == b.memoryLimit &&
         a.energyMultiplier == b.energyMultiplier && a.extraMode == b.extraMode;
}

bool operator==(const OdGiRenderEnvironmentTraitsData& a, const OdGiRenderEnvironmentTraitsData& b)
{
  if (a.fogEnabled != b.fogEnabled || a.fogBackgroundEnabled != b.fogBackgroundEnabled || a.fogColor != b.fogColor ||
      a.nearDistance != b.nearDistance || a.farDistance != b.farDistance || a.nearFogDensity != b.nearFogDensity ||
      a.farFogDensity != b.farFogDensity)
    return false;
  // The fog values match from here on. One texture against none gives false, none on both sides
  // gives true, and the call below is not reached with a null on either side.
  if (a.environmentMap.isNull() || b.environmentMap.isNull())
    return a.environmentMap.isNull() && b.environmentMap.isNull();
  // Two traits objects given the same texture each hold their own clone, so comparing the pointers
  // would report a difference; the textures are asked instead.
  return a.environmentMap->equals(b.environmentMap.get());
}
