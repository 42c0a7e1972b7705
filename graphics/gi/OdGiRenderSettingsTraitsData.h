// OdGiRenderSettingsTraitsData: the drawing's render settings as a plain record (materials,
// texture sampling, back faces, shadows, a kept extra flag, metres per drawing unit), the
// mental-ray record that extends it, and the render environment's record (fog and the
// environment image's texture). Each starts at its defaults.
#pragma once
#include "runtime/OdString.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiRenderSettingsTraitsData
{
public:
  virtual ~OdGiRenderSettingsTraitsData() = default;
  bool materialEnabled = true;
  bool textureSampling = true;
  bool backFacesEnabled = true;
  bool shadowsEnabled = true;
  bool extraFlag = false;
  double modelScaleFactor = 1.0;   // metres per drawing unit
};

// Three counts of ray or photon trace depth.
struct OdGiTraceDepth
{
  OdInt32 reflection, refraction, total;
};

// The records are plain values: a field is read and written as it stands.

class OdGiMentalRayRenderSettingsTraitsData : public OdGiRenderSettingsTraitsData
{
public:
  OdInt32 minSamples = -1, maxSamples = 0;
  OdInt32 filterType = 0;
  double filterWidth = 1.0, filterHeight = 1.0;
  float contrastRed = 0.1f, contrastGreen = 0.1f, contrastBlue = 0.1f, contrastAlpha = 0.1f;
  OdInt32 shadowMode = 0;
  bool shadowMapsEnabled = true;
  bool rayTracingEnabled = true;
  OdGiTraceDepth rayTraceDepth{2, 2, 4};
  bool globalIlluminationEnabled = false;
  OdInt32 giSampleCount = 500;
  bool giSampleRadiusEnabled = false;
  double giSampleRadius = 1.0;
  OdInt32 giPhotonsPerLight = 10000;
  OdGiTraceDepth photonTraceDepth{5, 5, 5};
  bool finalGatheringEnabled = false;
  OdInt32 fgRayCount = 1000;
  bool fgMinRadiusEnabled = false, fgMaxRadiusEnabled = false, fgRadiusInPixels = false;
  double fgMinRadius = 1.0, fgMaxRadius = 1.0;
  double lightLuminanceScale = 1.0;
  OdInt32 diagnosticMode = 0;
  OdInt32 diagnosticGridMode = 0;
  float diagnosticGridSize = 10.0f;
  OdInt32 diagnosticPhotonMode = 0;
  OdInt32 diagnosticBSPMode = 0;
  bool exportSceneEnabled = false;
  OdString exportSceneFileName;
  OdInt32 tileSize = 32;
  OdInt32 tileOrder = 0;
  OdInt32 memoryLimit = 1048;
  float energyMultiplier = 1.0f;
  OdInt32 extraMode = 0;
};

class OdGiRenderEnvironmentTraitsData
{
public:
  bool fogEnabled = false;
  bool fogBackgroundEnabled = false;
  OdUInt32 fogColor = 0xC2808080;   // true colour 128, 128, 128
  double nearDistance = 0.0;
  double farDistance = 100.0;
  double nearFogDensity = 0.0;
  double farFogDensity = 100.0;
  // The environment image's texture: a copy of the one given, held here, or null.
  OdGiMaterialTexturePtr environmentMap;
};

// Every value equal, in record order (doubles and floats exactly, the file name as a string).
bool operator==(const OdGiMentalRayRenderSettingsTraitsData& a, const OdGiMentalRayRenderSettingsTraitsData& b);
// Fog values equal; the environment textures both absent, or equal by the textures' equality.
bool operator==(const OdGiRenderEnvironmentTraitsData& a, const OdGiRenderEnvironmentTraitsData& b);
