// OdGiWoodTexture: the procedural wood texture: two ring colours, noise and grain.
#pragma once
#include "runtime/gi/OdGiMaterialColor.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiWoodTexture : public OdGiProceduralTexture
{
public:
  KIT_RX_DECLARE(OdGiWoodTexture);
  Type type() const override { return kWood; }
  bool isEqualTo(const OdGiMaterialTexture* other) const override;

  const OdGiMaterialColor& color1() const { return m_color1; }
  void setColor1(const OdGiMaterialColor& color) { m_color1 = color; }
  const OdGiMaterialColor& color2() const { return m_color2; }
  void setColor2(const OdGiMaterialColor& color) { m_color2 = color; }
  double radialNoise() const { return m_radialNoise; }
  void setRadialNoise(double value) { m_radialNoise = value; }
  double axialNoise() const { return m_axialNoise; }
  void setAxialNoise(double value) { m_axialNoise = value; }
  double grainThickness() const { return m_grainThickness; }
  void setGrainThickness(double value) { m_grainThickness = value; }

private:
  OdGiMaterialColor m_color1;
  OdGiMaterialColor m_color2;
  double m_radialNoise = 0.0;
  double m_axialNoise = 0.0;
  double m_grainThickness = 0.0;
};
typedef OdSmartPtr<OdGiWoodTexture> OdGiWoodTexturePtr;
