// OdDbMentalRayRenderSettings: render settings with the options of a mental-ray style
// renderer (sampling and its filter, shadows, ray tracing, global illumination, final
// gathering, diagnostics, scene export, tiles and memory). The setters that check return
// eOutOfRange and change nothing for a value out of their range.
#pragma once
#include "database/objects/render/OdDbRenderSettings.h"

class OdDbMentalRayRenderSettings : public OdDbRenderSettings
{
public:
  KIT_RX_DECLARE(OdDbMentalRayRenderSettings);

  // Levels -3 to 5, minimum not above maximum.
  void sampling(OdInt32& minimum, OdInt32& maximum) const;
  OdResult setSampling(OdInt32 minimum, OdInt32 maximum);
  // Width and height 0 to 8; the kind is not checked.
  void samplingFilter(OdInt32& kind, double& width, double& height) const;
  OdResult setSamplingFilter(OdInt32 kind, double width, double height);
  // Each 0 to 1.
  void samplingContrastColor(float& red, float& green, float& blue, float& alpha) const;
  OdResult setSamplingContrastColor(float red, float green, float blue, float alpha);
  OdInt32 shadowMode() const;
  void setShadowMode(OdInt32 mode);
  bool shadowMapsEnabled() const;
  void setShadowMapsEnabled(bool enabled);
  bool rayTracingEnabled() const;
  void setRayTracingEnabled(bool enabled);
  // Each depth 0 or more.
  void rayTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const;
  OdResult setRayTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total);
  bool globalIlluminationEnabled() const;
  void setGlobalIlluminationEnabled(bool enabled);
  OdInt32 giSampleCount() const;
  OdResult setGISampleCount(OdInt32 count);  // above 0
  bool giSampleRadiusEnabled() const;
  void setGISampleRadiusEnabled(bool enabled);
  double giSampleRadius() const;
  OdResult setGISampleRadius(double radius);  // 0 or more
  OdInt32 giPhotonsPerLight() const;
  OdResult setGIPhotonsPerLight(OdInt32 count);  // above 0
  void photonTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const;
  OdResult setPhotonTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total);  // each 0 or more
  bool finalGatheringEnabled() const;
  void setFinalGatheringEnabled(bool enabled);
  OdInt32 fgRayCount() const;
  OdResult setFGRayCount(OdInt32 count);  // above 0
  void fgSampleRadiusState(bool& first, bool& second, bool& third) const;
  void setFGSampleRadiusState(bool first, bool second, bool third);
  void fgSampleRadius(double& minimum, double& maximum) const;
  OdResult setFGSampleRadius(double minimum, double maximum);  // 0 < minimum <= maximum
  float energyMultiplier() const;
  OdResult setEnergyMultiplier(float multiplier);  // above 0
  OdInt32 diagnosticMode() const;
  void setDiagnosticMode(OdInt32 mode);
  void diagnosticGridMode(OdInt32& mode, float& spacing) const;
  OdResult setDiagnosticGridMode(OdInt32 mode, float spacing);  // spacing above 0
  OdInt32 diagnosticPhotonMode() const;
  void setDiagnosticPhotonMode(OdInt32 mode);
  bool diagnosticSamplesMode() const;
  void setDiagnosticSamplesMode(bool on);
  OdInt32 diagnosticBSPMode() const;
  void setDiagnosticBSPMode(OdInt32 mode);
  bool exportMIEnabled() const;
  void setExportMIEnabled(bool enabled);
  OdString exportMIFileName() const;
  OdResult setExportMIFileName(const OdString& fileName);
  OdInt32 tileSize() const;
  OdResult setTileSize(OdInt32 size);  // 4 to 512
  OdInt32 tileOrder() const;
  void setTileOrder(OdInt32 order);
  OdInt32 memoryLimit() const;
  OdResult setMemoryLimit(OdInt32 limit);  // 128 or more

  using OdDbRenderSettings::operator==;
  // The base comparison and every option (the data version and the light luminance scale
  // aside).
  virtual bool operator==(const OdDbMentalRayRenderSettings& other) const;

  // The base settings first; mental-ray traits then get every option group in order (the
  // diagnostic samples mode stays behind).
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbMentalRayRenderSettings(OdDbObjectImpl* impl);
  ~OdDbMentalRayRenderSettings() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMentalRayRenderSettings> OdDbMentalRayRenderSettingsPtr;
