// OdGiWoodTexture: the procedural wood texture: two colours, noise amplitude, ring frequency and ring spacing.
#pragma once
#include "runtime/gi/OdGiMaterialColor.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiWoodTexture : public OdGiProceduralTexture
{
public:
  KIT_RX_DECLARE(OdGiWoodTexture);
  Type type() const override { return kWood; }
  bool equals(const OdGiMaterialTexture* other) const override;
  // Takes the other texture's properties; OdError 4 for an object of another class.
  void copyFrom(const OdRxObject* other) override;

  const OdGiMaterialColor& color1() const { return m_color1; }
  void setColor1(const OdGiMaterialColor& color) { m_color1 = color; }
  const OdGiMaterialColor& color2() const { return m_color2; }
  void setColor2(const OdGiMaterialColor& color) { m_color2 = color; }
  double noiseAmplitude() const { return m_noiseAmplitude; }
  void setNoiseAmplitude(double value) { m_noiseAmplitude = value; }
  double ringFrequency() const { return m_ringFrequency; }
  void setRingFrequency(double value) { m_ringFrequency = value; }
  double ringSpacing() const { return m_ringSpacing; }
  void setRingSpacing(double value) { m_ringSpacing = value; }

private:
  OdGiMaterialColor m_color1;
  OdGiMaterialColor m_color2;
  double m_noiseAmplitude = 0.0;
  double m_ringFrequency = 0.0;
  double m_ringSpacing = 0.0;
};
typedef OdSmartPtr<OdGiWoodTexture> OdGiWoodTexturePtr;
