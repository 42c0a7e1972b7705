// OdDbLight (DXF record "LIGHT"): a scene light placed in the drawing: distant (1), point (2),
// spot (3) or web (10), with colour, intensity, attenuation, shadows and photometric data. In
// files the photometric data travel in the extension dictionary's xrecord
// "ADSK_XREC_PHOTOMETRICLIGHTINFO" (kept as it is); copies, undo and clones carry them in the
// entity's own fields.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiColorRGB.h"
#include "runtime/gi/OdGiShadowParameters.h"

class OdDbLight : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbLight);

  enum LightType { kDistantLight = 1, kPointLight = 2, kSpotLight = 3, kWebLight = 10 };

  OdString name() const;
  void setName(const OdString& name);
  OdInt32 lightType() const;
  void setLightType(OdInt32 type);
  bool isOn() const;
  void setOn(bool on);
  bool isPlottable() const;
  void setPlottable(bool plottable);
  OdCmColor lightColor() const;
  void setLightColor(const OdCmColor& color);
  double intensity() const;
  void setIntensity(double intensity);
  OdGiShadowParameters shadowParameters() const;
  void setShadowParameters(const OdGiShadowParameters& parameters);
  // Attenuation kind, whether its limits apply, and the limits.
  void attenuation(OdInt32& type, bool& useLimits, double& startLimit, double& endLimit) const;
  void setAttenuation(OdInt32 type, bool useLimits, double startLimit, double endLimit);
  // The position, target and direction setters keep the plan direction in step.
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGePoint3d targetLocation() const;
  void setTargetLocation(const OdGePoint3d& target);
  // Target minus position; the setter moves the target.
  OdGeVector3d lightDirection() const;
  void setLightDirection(const OdGeVector3d& direction);
  double hotspotAngle() const;
  double falloffAngle() const;
  // Radians: the falloff at least 1 degree above the hotspot, the hotspot within [0, 159]
  // degrees and the falloff within [1, 160].
  void setHotspotAndFalloff(double hotspot, double falloff);

  // Photometric values: each setter turns the photometric data on.
  bool hasPhotometricData() const;
  OdInt32 physicalIntensityMethod() const;
  void setPhysicalIntensityMethod(OdInt32 method);
  double physicalIntensity() const;
  void setPhysicalIntensity(double intensity);
  double illuminanceDistance() const;
  void setIlluminanceDistance(double distance);
  OdInt32 lampColorType() const;
  void setLampColorType(OdInt32 type);
  double lampColorTemp() const;
  // OdError eInvalidInput outside 1000 to 20000 kelvin.
  void setLampColorTemp(double kelvin);
  OdInt32 lampColorPreset() const;
  // OdError eNotApplicable for the custom row 14.
  void setLampColorPreset(OdInt32 preset);
  OdString webFile() const;
  void setWebFile(const OdString& fileName);
  OdGeVector3d webRotation() const;
  void setWebRotation(const OdGeVector3d& rotation);
  bool hasTarget() const;
  void setHasTarget(bool hasTarget);
  // The shadow record with the extended shadow values; the setter takes all of them.
  OdGiShadowParameters extendedShadowParameters() const;
  void setExtendedShadowParameters(const OdGiShadowParameters& parameters);
  OdInt32 glyphDisplay() const;
  void setGlyphDisplay(OdInt32 display);
  // The physical intensity in candela: a flux (method 1) spread over the light's cone, an
  // illuminance (method 2) at its distance; other methods as stored.
  double physicalIntensityCandela() const;
  // The lamp's colour factors: from the colour temperature (type 0), the preset row (type 1;
  // row 14 the custom factors, rows above it black) or the custom factors.
  OdGiColorRGB lampColorRGB() const;
  // The light colour (true colour or index colour; OdError eBadColor for others) scaled by the
  // lamp colour factors, as a true colour.
  OdCmColor resultingColor() const;

  // The plan direction: the direction's unit projection on the XY plane as (cos, sin) = (y, -x).
  double planDirectionCos() const;
  double planDirectionSin() const;

  // The entity's traits, then to standard light traits on, colour, intensity and shadows and
  // what the light's kind asks for (OdError_NotThatKindOfClass for traits of another kind);
  // photometric values go to the extended traits when the traits offer them.
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  // Only the extents pass draws (the position); displays leave the glyph to the viewport.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The glyph of a point, spot or web light (none for a distant one), sized by the viewport's
  // pixels at the light; LIGHTGLYPHDISPLAY, the glyph display and the plot flag decide.
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // Any matrix: target and position, then the plan direction. Always eOk.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  ODDB_DECLARE_FILING;

protected:
  explicit OdDbLight(OdDbObjectImpl* impl);
  ~OdDbLight() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLight> OdDbLightPtr;
