// OdGiFaceStyle: how faces are drawn (lighting, face colours, opacity and specular modifiers).
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/color/OdCmColorBase.h"

class OdGiFaceStyle : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiFaceStyle);
  enum FaceModifier { kNoFaceModifiers = 0, kOpacity = 1, kSpecular = 2 };

  virtual void setLightingModel(OdInt32 model) = 0;
  virtual OdInt32 lightingModel() const = 0;
  virtual void setLightingQuality(OdInt32 quality) = 0;
  virtual OdInt32 lightingQuality() const = 0;
  virtual void setFaceColorMode(OdInt32 mode) = 0;
  virtual OdInt32 faceColorMode() const = 0;
  virtual void setFaceModifiers(OdUInt32 modifiers) = 0;
  virtual void setFaceModifierFlag(OdUInt32 flag, bool enable) = 0;
  virtual OdUInt32 faceModifiers() const = 0;
  virtual bool isFaceModifierFlagSet(OdUInt32 flag) const = 0;
  // `enable` true sets the matching modifier bit; false leaves or clears it (per implementation).
  virtual void setOpacityLevel(double level, bool enable) = 0;
  virtual double opacityLevel() const = 0;
  virtual void setSpecularLevel(double level, bool enable) = 0;
  virtual double specularLevel() const = 0;
  // `enable` true also sets the face colour mode to 3 (first colour) or 4 (second colour).
  virtual void setFaceColor1(const OdCmColorBase& color, bool enable) = 0;
  virtual OdCmColorBase& faceColor1() = 0;
  virtual const OdCmColorBase& faceColor1() const = 0;
  virtual void setFaceColor2(const OdCmColorBase& color, bool enable) = 0;
  virtual OdCmColorBase& faceColor2() = 0;
  virtual const OdCmColorBase& faceColor2() const = 0;

  // Copies every property of `other` through the setters, the modifiers last.
  OdGiFaceStyle& set(const OdGiFaceStyle& other);
  bool isEqualStyle(const OdGiFaceStyle& other) const;
};
typedef OdSmartPtr<OdGiFaceStyle> OdGiFaceStylePtr;
