// OdGiWebLightTraits: the traits of a point light whose distribution a photometric web file
// gives: the photometric values of a point light, then the web file and its rotation.
#pragma once
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiColorRGB.h"
#include "graphics/gi/OdGiPointLightTraits.h"
#include "runtime/OdString.h"

class OdGiWebLightTraits : public OdGiPointLightTraits
{
public:
  KIT_RX_DECLARE(OdGiWebLightTraits);
  virtual void setPhysicalIntensity(double candela) = 0;
  virtual double physicalIntensity() const = 0;
  virtual void setLampColor(const OdGiColorRGB& color) = 0;
  virtual OdGiColorRGB lampColor() const = 0;
  // Every field of the record, the extended ones included.
  virtual void setExtendedShadowParameters(const OdGiShadowParameters& parameters) = 0;
  virtual OdGiShadowParameters extendedShadowParameters() const = 0;
  virtual void setHasTarget(bool hasTarget) = 0;
  virtual bool hasTarget() const = 0;
  virtual void setTargetLocation(const OdGePoint3d& target) = 0;
  virtual OdGePoint3d targetLocation() const = 0;
  virtual void setWebFile(const OdString& fileName) = 0;
  virtual OdString webFile() const = 0;
  // The web's X, Y and Z values.
  virtual void setWebRotation(OdGeVector3d rotation) = 0;
  virtual OdGeVector3d webRotation() const = 0;
  // Four further values the traits only keep and hand on.
  virtual void setWebValue(double value) = 0;
  virtual double webValue() const = 0;
  virtual void setWebCodeA(OdInt32 code) = 0;
  virtual OdInt32 webCodeA() const = 0;
  virtual void setWebCodeB(OdInt32 code) = 0;
  virtual OdInt32 webCodeB() const = 0;
  virtual void setWebFlag(bool on) = 0;
  virtual bool webFlag() const = 0;
};
typedef OdSmartPtr<OdGiWebLightTraits> OdGiWebLightTraitsPtr;
