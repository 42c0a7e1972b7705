// OdGiMarbleTexture: the procedural marble texture: two colours, turbulence amplitude and noise scale.
#pragma once
#include "runtime/gi/OdGiMaterialColor.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiMarbleTexture : public OdGiProceduralTexture
{
public:
  KIT_RX_DECLARE(OdGiMarbleTexture);
  Type type() const override { return kMarble; }
  bool equals(const OdGiMaterialTexture* other) const override;
  // Takes the other texture's properties; OdError 4 for an object of another class.
  void copyFrom(const OdRxObject* other) override;

  const OdGiMaterialColor& color1() const { return m_color1; }
  void setColor1(const OdGiMaterialColor& color) { m_color1 = color; }
  const OdGiMaterialColor& color2() const { return m_color2; }
  void setColor2(const OdGiMaterialColor& color) { m_color2 = color; }
  double turbulenceAmplitude() const { return m_turbulenceAmplitude; }
  void setTurbulenceAmplitude(double value) { m_turbulenceAmplitude = value; }
  double noiseScale() const { return m_noiseScale; }
  void setNoiseScale(double value) { m_noiseScale = value; }

private:
  OdGiMaterialColor m_color1;
  OdGiMaterialColor m_color2;
  double m_turbulenceAmplitude = 0.0;
  double m_noiseScale = 0.0;
};
typedef OdSmartPtr<OdGiMarbleTexture> OdGiMarbleTexturePtr;
