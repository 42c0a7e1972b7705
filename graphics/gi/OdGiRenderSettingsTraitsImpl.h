// OdGiRenderSettingsTraitsImpl, OdGiMentalRayRenderSettingsTraitsImpl and
// OdGiRenderEnvironmentTraitsImpl: the traits objects the graphics system makes by class and
// hands to the drawing's render settings, mental-ray settings and render environment to fill;
// each holds one record and answers from it.
#pragma once
#include "graphics/gi/OdGiMentalRayRenderSettingsTraits.h"
#include "graphics/gi/OdGiRenderEnvironmentTraits.h"
#include "graphics/gi/OdGiRenderSettingsTraitsData.h"

// The render-settings operations over a record of that kind or a derived one.
template <class Interface, class Data>
class OdGiRenderSettingsTraitsBaseImpl : public Interface
{
public:
  // The record itself, not a copy: the reference lasts as long as the traits object and shows the
  // effect of later setter calls.
  const Data& data() const { return m_data; }
  // The writable record bypasses the setters, so a holder can replace all the values at once by
  // assigning a stored Data. As the setters do nothing but store, both ways leave the same state.
  Data& data() { return m_data; }

  // Each override must match a virtual of Interface, so the template compiles only over an
  // interface that has all six pairs of calls; the mental-ray interface has them as well as its
  // own.
  void setMaterialEnabled(bool on) override { m_data.materialEnabled = on; }
  bool materialEnabled() const override { return m_data.materialEnabled; }
  void setTextureSampling(bool on) override { m_data.textureSampling = on; }
  bool textureSampling() const override { return m_data.textureSampling; }
  void setBackFacesEnabled(bool on) override { m_data.backFacesEnabled = on; }
  bool backFacesEnabled() const override { return m_data.backFacesEnabled; }
  void setShadowsEnabled(bool on) override { m_data.shadowsEnabled = on; }
  bool shadowsEnabled() const override { return m_data.shadowsEnabled; }
  void setExtraFlag(bool on) override { m_data.extraFlag = on; }
  bool extraFlag() const override { return m_data.extraFlag; }
  // The factor is kept as given, zero and negative values included. A drawing in millimetres would
  // have 0.001, one in metres the default 1.0.
  void setModelScaleFactor(double factor) override { m_data.modelScaleFactor = factor; }
  double modelScaleFactor() const override { return m_data.modelScaleFactor; }

protected:
  // Held by value in the exact Data type, so the mental-ray class reaches its extra fields without
  // a cast. It is protected because those methods stand outside the template.
  Data m_data;
};

// Adds a run-time class to the template and nothing else. The template declares none of its own,
// so the definition in the source file names OdGiRenderSettingsTraits as the parent directly.
class OdGiRenderSettingsTraitsImpl
  : public OdGiRenderSettingsTraitsBaseImpl<OdGiRenderSettingsTraits, OdGiRenderSettingsTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiRenderSettingsTraitsImpl);
};
typedef OdSmartPtr<OdGiRenderSettingsTraitsImpl> OdGiRenderSettingsTraitsImplPtr;

// One record serves both levels: the template writes the six common settings into the same m_data
// that the methods here use, so data() gives the common and the mental-ray values together. Single
// values are stored in place; values that belong together are set and read in one call, defined in
// the source file.
class OdGiMentalRayRenderSettingsTraitsImpl
  : public OdGiRenderSettingsTraitsBaseImpl<OdGiMentalRayRenderSettingsTraits, OdGiMentalRayRenderSettingsTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiMentalRayRenderSettingsTraitsImpl);
  void setSampling(OdInt32 minimum, OdInt32 maximum) override;
  void sampling(OdInt32& minimum, OdInt32& maximum) const override;
  void setSamplingFilter(OdInt32 kind, double width, double height) override;
  void samplingFilter(OdInt32& kind, double& width, double& height) const override;
  void setSamplingContrastColor(float red, float green, float blue, float alpha) override;
  void samplingContrastColor(float& red, float& green, float& blue, float& alpha) const override;
  // The mode, the shadow-map switch and the common shadows switch are three separate fields. None
  // changes another, so turning shadows off leaves the mode and the map switch as they were.
  void setShadowMode(OdInt32 mode) override { m_data.shadowMode = mode; }
  OdInt32 shadowMode() const override { return m_data.shadowMode; }
  void setShadowMapsEnabled(bool on) override { m_data.shadowMapsEnabled = on; }
  bool shadowMapsEnabled() const override { return m_data.shadowMapsEnabled; }
  // The switch is apart from the trace depths: with ray tracing off, rayTraceDepth() still answers
  // the depths last set.
  void setRayTracingEnabled(bool on) override { m_data.rayTracingEnabled = on; }
  bool rayTracingEnabled() const override { return m_data.rayTracingEnabled; }
  void setRayTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total) override;
  void rayTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const override;
  void setGlobalIlluminationEnabled(bool on) override { m_data.globalIlluminationEnabled = on; }
  bool globalIlluminationEnabled() const override { return m_data.globalIlluminationEnabled; }
  void setGISampleCount(OdInt32 count) override { m_data.giSampleCount = count; }
  OdInt32 giSampleCount() const override { return m_data.giSampleCount; }
  // Switching the radius off does not clear it: after setGISampleRadius(2.5), turning the switch
  // off and on again still gives 2.5. A reader has to ask for the switch as well as the number.
  void setGISampleRadiusEnabled(bool on) override { m_data.giSampleRadiusEnabled = on; }
  bool giSampleRadiusEnabled() const override { return m_data.giSampleRadiusEnabled; }
  void setGISampleRadius(double radius) override { m_data.giSampleRadius = radius; }
  double giSampleRadius() const override { return m_data.giSampleRadius; }
  // The count is signed and unchecked, so a zero or negative number is kept and read back as it
  // is.
  void setGIPhotonsPerLight(OdInt32 photons) override { m_data.giPhotonsPerLight = photons; }
  OdInt32 giPhotonsPerLight() const override { return m_data.giPhotonsPerLight; }
  void setPhotonTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total) override;
  void photonTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const override;
  void setFinalGatheringEnabled(bool on) override { m_data.finalGatheringEnabled = on; }
  bool finalGatheringEnabled() const override { return m_data.finalGatheringEnabled; }
  void setFGRayCount(OdInt32 rays) override { m_data.fgRayCount = rays; }
  OdInt32 fgRayCount() const override { return m_data.fgRayCount; }
  void setFGRadiusState(bool minimum, bool maximum, bool pixels) override;
  void fgRadiusState(bool& minimum, bool& maximum, bool& pixels) const override;
  void setFGSampleRadius(double minimum, double maximum) override;
  void fgSampleRadius(double& minimum, double& maximum) const override;
  void setLightLuminanceScale(double scale) override { m_data.lightLuminanceScale = scale; }
  double lightLuminanceScale() const override { return m_data.lightLuminanceScale; }
  void setDiagnosticMode(OdInt32 mode) override { m_data.diagnosticMode = mode; }
  OdInt32 diagnosticMode() const override { return m_data.diagnosticMode; }
  void setDiagnosticGridMode(OdInt32 mode, float spacing) override;
  void diagnosticGridMode(OdInt32& mode, float& spacing) const override;
  void setDiagnosticPhotonMode(OdInt32 mode) override { m_data.diagnosticPhotonMode = mode; }
  OdInt32 diagnosticPhotonMode() const override { return m_data.diagnosticPhotonMode; }
  void setDiagnosticBSPMode(OdInt32 mode) override { m_data.diagnosticBSPMode = mode; }
  OdInt32 diagnosticBSPMode() const override { return m_data.diagnosticBSPMode; }
  // The switch and the file name are independent: a name can be set while the export is off, and
  // enabling the export does not require one here.
  void setExportSceneEnabled(bool on) override { m_data.exportSceneEnabled = on; }
  bool exportSceneEnabled() const override { return m_data.exportSceneEnabled; }
  void setExportSceneFileName(const OdString& fileName) override { m_data.exportSceneFileName = fileName; }
  // Returned by value, so the caller's string does not change when the record gets another name.
  OdString exportSceneFileName() const override { return m_data.exportSceneFileName; }
  void setTileSize(OdInt32 size) override { m_data.tileSize = size; }
  OdInt32 tileSize() const override { return m_data.tileSize; }
  void setTileOrder(OdInt32 order) override { m_data.tileOrder = order; }
  OdInt32 tileOrder() const override { return m_data.tileOrder; }
  void setMemoryLimit(OdInt32 limit) override { m_data.memoryLimit = limit; }
  OdInt32 memoryLimit() const override { return m_data.memoryLimit; }
  // A float, unlike the double of setLightLuminanceScale: a double argument is narrowed, so 0.1
  // reads back as 0.1f and does not equal the double 0.1.
  void setEnergyMultiplier(float multiplier) override { m_data.energyMultiplier = multiplier; }
  float energyMultiplier() const override { return m_data.energyMultiplier; }
  void setExtraMode(OdInt32 mode) override { m_data.extraMode = mode; }
  OdInt32 extraMode() const override { return m_data.extraMode; }
};
typedef OdSmartPtr<OdGiMentalRayRenderSettingsTraitsImpl> OdGiMentalRayRenderSettingsTraitsImplPtr;

// Stands apart from the template, since its record shares no field with the render settings. The
// fog values are plain stores; the texture is the exception, copied on the way in and lent out on
// the way back.
class OdGiRenderEnvironmentTraitsImpl : public OdGiRenderEnvironmentTraits
{
public:
  KIT_RX_DECLARE(OdGiRenderEnvironmentTraitsImpl);
  // There is no writable form, unlike in the template: a new texture has to come in through
  // setEnvironmentMap, which is where it is copied.
  const OdGiRenderEnvironmentTraitsData& data() const { return m_data; }

  void setFogEnabled(bool on) override { m_data.fogEnabled = on; }
  bool fogEnabled() const override { return m_data.fogEnabled; }
  void setFogBackgroundEnabled(bool on) override { m_data.fogBackgroundEnabled = on; }
  bool fogBackgroundEnabled() const override { return m_data.fogBackgroundEnabled; }
  // The packed value is kept bit for bit, so the default 0xC2808080 reads back whole, and two
  // colours that differ in the top byte alone make their records unequal.
  void setFogColor(OdUInt32 color) override { m_data.fogColor = color; }
  OdUInt32 fogColor() const override { return m_data.fogColor; }
  // Percentages are not limited to 0 to 100, nor is near held below far: setNearDistance(120.0) is
  // kept beside a far distance of 100.0.
  void setNearDistance(double percent) override { m_data.nearDistance = percent; }
  double nearDistance() const override { return m_data.nearDistance; }
  void setFarDistance(double percent) override { m_data.farDistance = percent; }
  double farDistance() const override { return m_data.farDistance; }
  void setNearFogDensity(double percent) override { m_data.nearFogDensity = percent; }
  double nearFogDensity() const override { return m_data.nearFogDensity; }
  void setFarFogDensity(double percent) override { m_data.farFogDensity = percent; }
  double farFogDensity() const override { return m_data.farFogDensity; }
  // Holds a copy of the texture (made through its class), never the caller's object; null, or
  // a texture that cannot be copied, leaves none.
  void setEnvironmentMap(const OdGiMaterialTexture* texture) override;
  // Borrowed from the record: the pointer is good until the texture is replaced or this object
  // goes, unless the caller adds a reference of its own.
  const OdGiMaterialTexture* environmentMap() const override { return m_data.environmentMap.get(); }

private:
  // Starts with fog off and no texture, so an environment that writes nothing reads as having
  // neither.
  OdGiRenderEnvironmentTraitsData m_data;
};
typedef OdSmartPtr<OdGiRenderEnvironmentTraitsImpl> OdGiRenderEnvironmentTraitsImplPtr;
