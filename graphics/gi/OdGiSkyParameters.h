// OdGiSkyParameters: the sky a sun lights: illumination, intensity, haze, horizon and night
// settings, and the direction of its sun.
#pragma once
#include "geometry/OdGeVector3d.h"
#include "platform/PlatformTypes.h"

class OdGiSkyParameters
{
public:
  bool illumination = false;
  double intensityFactor = 1.0;
  double haze = 0.0;
  double horizonHeight = 0.0;
  double horizonBlur = 0.1;
  OdUInt32 groundColor = 0xC2808080;  // packed colour values
  OdUInt32 nightColor = 0xC2010205;
  bool aerialPerspective = false;
  double visibilityDistance = 10000.0;
  double diskScale = 4.0;
  double glowIntensity = 1.0;
  double diskIntensity = 1.0;
  OdUInt16 solarDiskSamples = 8;
  OdGeVector3d sunDirection{0.35, 1.0, -0.25};
  double redBlueShift = 0.0;
  double saturation = 1.0;

  OdUInt32 groundColorValue() const { return groundColor; }
  void setGroundColor(OdUInt32 color) { groundColor = color; }
  OdUInt32 nightColorValue() const { return nightColor; }
  void setNightColor(OdUInt32 color) { nightColor = color; }
  void setSunDirection(const OdGeVector3d& direction) { sunDirection = direction; }
};
