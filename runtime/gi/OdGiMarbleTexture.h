// OdGiMarbleTexture: the procedural marble texture: stone and vein colours, vein spacing and width.
#pragma once
#include "runtime/gi/OdGiMaterialColor.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiMarbleTexture : public OdGiProceduralTexture
{
public:
  KIT_RX_DECLARE(OdGiMarbleTexture);
  Type type() const override { return kMarble; }
  bool isEqualTo(const OdGiMaterialTexture* other) const override;

  const OdGiMaterialColor& stoneColor() const { return m_stoneColor; }
  void setStoneColor(const OdGiMaterialColor& color) { m_stoneColor = color; }
  const OdGiMaterialColor& veinColor() const { return m_veinColor; }
  void setVeinColor(const OdGiMaterialColor& color) { m_veinColor = color; }
  double veinSpacing() const { return m_veinSpacing; }
  void setVeinSpacing(double value) { m_veinSpacing = value; }
  double veinWidth() const { return m_veinWidth; }
  void setVeinWidth(double value) { m_veinWidth = value; }

private:
  OdGiMaterialColor m_stoneColor;
  OdGiMaterialColor m_veinColor;
  double m_veinSpacing = 0.0;
  double m_veinWidth = 0.0;
};
typedef OdSmartPtr<OdGiMarbleTexture> OdGiMarbleTexturePtr;
