// OdGiMentalRayRenderSettingsTraits: the render-settings traits of a mental-ray renderer:
// sampling, shadows, ray tracing, global illumination, final gathering, diagnostics, scene
// export, tiling and memory, one call per group in this order after the base settings.
#pragma once
#include "graphics/gi/OdGiRenderSettingsTraits.h"
#include "runtime/OdString.h"

// Declares the calls through which mental-ray settings are written and read back, as a purely
// abstract interface. It holds no values, defaults or range checks, so those are up to the
// implementing class. Each setter has a const getter, and settings that belong together travel in
// one call, with the getter filling reference arguments. To change one value of such a group, read
// the group first and pass the others back. A new pure virtual added here must be implemented by
// every concrete subclass.
class OdGiMentalRayRenderSettingsTraits : public OdGiRenderSettingsTraits
{
public:
  KIT_RX_DECLARE(OdGiMentalRayRenderSettingsTraits);
  virtual void setSampling(OdInt32 minimum, OdInt32 maximum) = 0;
  virtual void sampling(OdInt32& minimum, OdInt32& maximum) const = 0;
  virtual void setSamplingFilter(OdInt32 kind, double width, double height) = 0;
  virtual void samplingFilter(OdInt32& kind, double& width, double& height) const = 0;
  // The channels are float while the filter sizes above are double; an override has to repeat the
  // exact types or it does not override.
  virtual void setSamplingContrastColor(float red, float green, float blue, float alpha) = 0;
  virtual void samplingContrastColor(float& red, float& green, float& blue, float& alpha) const = 0;
  virtual void setShadowMode(OdInt32 mode) = 0;
  virtual OdInt32 shadowMode() const = 0;
  virtual void setShadowMapsEnabled(bool enabled) = 0;
  virtual bool shadowMapsEnabled() const = 0;
  virtual void setRayTracingEnabled(bool enabled) = 0;
  virtual bool rayTracingEnabled() const = 0;
  // Three integers of one type, so a swapped pair still compiles; keep the order reflection,
  // refraction, total. To raise just the total from 4 to 6 with both others at 2, pass 2, 2, 6.
  virtual void setRayTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total) = 0;
  virtual void rayTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const = 0;
  virtual void setGlobalIlluminationEnabled(bool enabled) = 0;
  virtual bool globalIlluminationEnabled() const = 0;
  virtual void setGISampleCount(OdInt32 count) = 0;
  virtual OdInt32 giSampleCount() const = 0;
  // The switch and the radius are separate calls, and nothing in this interface makes one change
  // the other.
  virtual void setGISampleRadiusEnabled(bool enabled) = 0;
  virtual bool giSampleRadiusEnabled() const = 0;
  virtual void setGISampleRadius(double radius) = 0;
  virtual double giSampleRadius() const = 0;
  virtual void setGIPhotonsPerLight(OdInt32 photons) = 0;
  virtual OdInt32 giPhotonsPerLight() const = 0;
  virtual void setPhotonTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total) = 0;
  virtual void photonTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const = 0;
  virtual void setFinalGatheringEnabled(bool enabled) = 0;
  virtual bool finalGatheringEnabled() const = 0;
  virtual void setFGRayCount(OdInt32 rays) = 0;
  virtual OdInt32 fgRayCount() const = 0;
  // Three flags told apart by position alone: minimum, maximum, pixels. The radii themselves go
  // through setFGSampleRadius, in the same minimum, maximum order.
  virtual void setFGRadiusState(bool minimum, bool maximum, bool pixels) = 0;
  virtual void fgRadiusState(bool& minimum, bool& maximum, bool& pixels) const = 0;
  virtual void setFGSampleRadius(double minimum, double maximum) = 0;
  virtual void fgSampleRadius(double& minimum, double& maximum) const = 0;
  virtual void setLightLuminanceScale(double scale) = 0;
  virtual double lightLuminanceScale() const = 0;
  virtual void setDiagnosticMode(OdInt32 mode) = 0;
  virtual OdInt32 diagnosticMode() const = 0;
  virtual void setDiagnosticGridMode(OdInt32 mode, float spacing) = 0;
  virtual void diagnosticGridMode(OdInt32& mode, float& spacing) const = 0;
  virtual void setDiagnosticPhotonMode(OdInt32 mode) = 0;
  virtual OdInt32 diagnosticPhotonMode() const = 0;
  virtual void setDiagnosticBSPMode(OdInt32 mode) = 0;
  virtual OdInt32 diagnosticBSPMode() const = 0;
  virtual void setExportSceneEnabled(bool enabled) = 0;
  virtual bool exportSceneEnabled() const = 0;
  // Separate from the export switch, so giving a name does not by itself say that export is on.
  virtual void setExportSceneFileName(const OdString& fileName) = 0;
  virtual OdString exportSceneFileName() const = 0;
  virtual void setTileSize(OdInt32 size) = 0;
  virtual OdInt32 tileSize() const = 0;
  virtual void setTileOrder(OdInt32 order) = 0;
  virtual OdInt32 tileOrder() const = 0;
  virtual void setMemoryLimit(OdInt32 limit) = 0;
  virtual OdInt32 memoryLimit() const = 0;
  virtual void setEnergyMultiplier(float multiplier) = 0;
  virtual float energyMultiplier() const = 0;
  // Kept and handed on; nothing reads it.
  virtual void setExtraMode(OdInt32 mode) = 0;
  virtual OdInt32 extraMode() const = 0;
};
// Points to the abstract class, so holders work with whichever implementation they are handed.
typedef OdSmartPtr<OdGiMentalRayRenderSettingsTraits> OdGiMentalRayRenderSettingsTraitsPtr;
