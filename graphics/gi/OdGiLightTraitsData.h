// OdGiLightTraitsData: the values of one light as a plain record, with its kinds' records
// (point, spot, distant, web) after it, so that the graphics system can fill, copy and compare
// them without a traits object. Each record starts at the defaults of its kind.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiColorRGB.h"
#include "graphics/gi/OdGiLightAttenuation.h"
#include "runtime/OdString.h"
#include "runtime/gi/OdGiShadowParameters.h"

class OdGiLightTraitsData
{
public:
  // The kind codes the records carry.
  enum LightKind { kDistantLight = 1, kPointLight = 2, kSpotLight = 3, kWebLight = 10 };

  bool isOn() const { return m_on; }
  void setOn(bool on) { m_on = on; }
  double intensity() const { return m_intensity; }
  void setIntensity(double intensity) { m_intensity = intensity; }
  OdUInt32 lightColor() const { return m_color; }
  void setLightColor(OdUInt32 packedColor) { m_color = packedColor; }
  // The whole shadow record, extended fields included.
  const OdGiShadowParameters& shadowParameters() const { return m_shadows; }
  void setShadowParameters(const OdGiShadowParameters& parameters) { m_shadows = parameters; }
  OdInt32 lightKind() const { return m_kind; }

protected:
  explicit OdGiLightTraitsData(OdInt32 kind) : m_kind(kind) { m_shadows.setShadowType(0); }

private:
  bool m_on = false;
  double m_intensity = 0.0;
  OdUInt32 m_color = 0xC2000000;   // true colour black
  OdGiShadowParameters m_shadows;
  OdInt32 m_kind;
};

// What the photometric kinds add: the intensity in candela and the lamp colour.
class OdGiPhotometricLightData
{
public:
  double physicalIntensity() const { return m_candela; }
  void setPhysicalIntensity(double candela) { m_candela = candela; }
  const OdGiColorRGB& lampColor() const { return m_lamp; }
  void setLampColor(const OdGiColorRGB& color) { m_lamp = color; }

private:
  double m_candela = 1500.0;
  OdGiColorRGB m_lamp{1.0, 1.0, 1.0};
};

class OdGiPointLightTraitsData : public OdGiLightTraitsData, public OdGiPhotometricLightData
{
public:
  OdGiPointLightTraitsData() : OdGiLightTraitsData(kPointLight) {}
  const OdGePoint3d& position() const { return m_position; }
  void setPosition(const OdGePoint3d& position) { m_position = position; }
  const OdGiLightAttenuation& attenuation() const { return m_attenuation; }
  void setAttenuation(const OdGiLightAttenuation& attenuation) { m_attenuation = attenuation; }
  bool hasTarget() const { return m_hasTarget; }
  void setHasTarget(bool hasTarget) { m_hasTarget = hasTarget; }
  const OdGePoint3d& targetLocation() const { return m_target; }
  void setTargetLocation(const OdGePoint3d& target) { m_target = target; }

protected:
  explicit OdGiPointLightTraitsData(OdInt32 kind) : OdGiLightTraitsData(kind) {}

private:
  OdGePoint3d m_position;
  OdGiLightAttenuation m_attenuation;
  bool m_hasTarget = false;
  OdGePoint3d m_target;
};

class OdGiSpotLightTraitsData : public OdGiLightTraitsData, public OdGiPhotometricLightData
{
public:
  OdGiSpotLightTraitsData() : OdGiLightTraitsData(kSpotLight) {}
  const OdGePoint3d& position() const { return m_position; }
  void setPosition(const OdGePoint3d& position) { m_position = position; }
  const OdGePoint3d& targetLocation() const { return m_target; }
  void setTargetLocation(const OdGePoint3d& target) { m_target = target; }
  const OdGiLightAttenuation& attenuation() const { return m_attenuation; }
  void setAttenuation(const OdGiLightAttenuation& attenuation) { m_attenuation = attenuation; }
  double hotspot() const { return m_hotspot; }
  double falloff() const { return m_falloff; }
  // Radians. Takes the pair only when 0 <= hotspot <= falloff and neither passes 160 degrees;
  // otherwise keeps both angles and answers false.
  bool setHotspotAndFalloff(double hotspot, double falloff);

private:
  OdGePoint3d m_position;
  OdGePoint3d m_target;
  OdGiLightAttenuation m_attenuation;
  double m_hotspot = 0.0;
  double m_falloff = 0.0;
};

class OdGiDistantLightTraitsData : public OdGiLightTraitsData, public OdGiPhotometricLightData
{
public:
  OdGiDistantLightTraitsData() : OdGiLightTraitsData(kDistantLight) {}
  const OdGeVector3d& lightDirection() const { return m_direction; }
  void setLightDirection(const OdGeVector3d& direction) { m_direction = direction; }
  bool isSunlight() const { return m_sunlight; }
  void setIsSunlight(bool on) { m_sunlight = on; }

private:
  OdGeVector3d m_direction;
  bool m_sunlight = false;
};

// A point light whose distribution a web file gives; the web value, codes and flag are only
// kept and handed on.
class OdGiWebLightTraitsData : public OdGiPointLightTraitsData
{
public:
  OdGiWebLightTraitsData() : OdGiPointLightTraitsData(kWebLight) {}
  const OdString& webFile() const { return m_webFile; }
  void setWebFile(const OdString& fileName) { m_webFile = fileName; }
  const OdGeVector3d& webRotation() const { return m_rotation; }
  void setWebRotation(const OdGeVector3d& rotation) { m_rotation = rotation; }
  double webValue() const { return m_value; }
  void setWebValue(double value) { m_value = value; }
  OdInt32 webCodeA() const { return m_codeA; }
  void setWebCodeA(OdInt32 code) { m_codeA = code; }
  OdInt32 webCodeB() const { return m_codeB; }
  void setWebCodeB(OdInt32 code) { m_codeB = code; }
  bool webFlag() const { return m_flag; }
  void setWebFlag(bool on) { m_flag = on; }

private:
  OdString m_webFile;
  OdGeVector3d m_rotation;
  double m_value = 0.0;
  OdInt32 m_codeA = 3;
  OdInt32 m_codeB = 0;
  bool m_flag = false;
};
