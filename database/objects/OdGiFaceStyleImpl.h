// OdGiFaceStyleImpl: the face style that keeps each property in a field of its own (a database
// visual style embeds one).
#pragma once
#include "database/objects/OdCmColor.h"
#include "runtime/gi/OdGiFaceStyle.h"

class OdGiFaceStyleImpl : public OdGiFaceStyle
{
public:
  KIT_RX_DECLARE(OdGiFaceStyleImpl);
  OdGiFaceStyleImpl();

  void setLightingModel(OdInt32 model) override { m_lightingModel = model; }
  OdInt32 lightingModel() const override { return m_lightingModel; }
  void setLightingQuality(OdInt32 quality) override { m_lightingQuality = quality; }
  OdInt32 lightingQuality() const override { return m_lightingQuality; }
  void setFaceColorMode(OdInt32 mode) override { m_faceColorMode = mode; }
  OdInt32 faceColorMode() const override { return m_faceColorMode; }
  void setFaceModifiers(OdUInt32 modifiers) override { m_faceModifiers = modifiers; }
  void setFaceModifierFlag(OdUInt32 flag, bool enable) override;
  OdUInt32 faceModifiers() const override { return m_faceModifiers; }
  bool isFaceModifierFlagSet(OdUInt32 flag) const override { return (m_faceModifiers & flag) != 0; }
  void setOpacityLevel(double level, bool enable) override;
  double opacityLevel() const override { return m_opacityLevel; }
  void setSpecularLevel(double level, bool enable) override;
  double specularLevel() const override { return m_specularLevel; }
  // The custom colour (face colour mode 3).
  void setFaceColor1(const OdCmColorBase& color, bool enable) override;
  OdCmColorBase& faceColor1() override { return m_faceColor1; }
  const OdCmColorBase& faceColor1() const override { return m_faceColor1; }
  // The mono colour (face colour mode 4), the only face colour files keep.
  void setFaceColor2(const OdCmColorBase& color, bool enable) override;
  OdCmColorBase& faceColor2() override { return m_faceColor2; }
  const OdCmColorBase& faceColor2() const override { return m_faceColor2; }

private:
  OdUInt32 m_faceModifiers = 0;
  OdInt32 m_lightingModel = 2;    // Phong
  OdInt32 m_lightingQuality = 2;  // per vertex
  OdInt32 m_faceColorMode = 0;
  double m_opacityLevel = 0.6;
  double m_specularLevel = 30.0;
  OdCmColor m_faceColor1;  // by layer
  OdCmColor m_faceColor2;    // true colour white
};
typedef OdSmartPtr<OdGiFaceStyleImpl> OdGiFaceStyleImplPtr;
