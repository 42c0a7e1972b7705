// OdGiDrawObjectForExplodeBlockRefGeometry: the explode collector of a block reference's
// geometry explode: the block's entities, without its attribute definitions, with layer "0"
// and their by-block linetype, lineweight, material and colour replaced by the reference's.
// Internal to database/.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/entities/OdGiDrawObjectForExplodeGeometry.h"

class OdGiDrawObjectForExplodeBlockRefGeometry : public OdGiDrawObjectForExplodeGeometry
{
public:
  // Remembers the reference's layer, linetype, lineweight, material and colour and the
  // drawing's layer "0" and by-block and by-layer linetypes and materials.
  void prepareTraits(const OdDbEntity* entity) override;
  void draw(const OdGiDrawable* drawable) override;
  void listEntity(OdDbEntity* entity) override;
  // Layer "0" becomes the reference's layer; by-block linetype, lineweight, material and
  // colour become the reference's, or its layer's where the reference has them by layer.
  void resolveByBlock(OdDbEntity* entity) const;

private:
  OdDbObjectId m_blockLayer, m_blockLinetype, m_blockMaterial;
  OdInt16 m_blockLineweight = -3;  // the default lineweight
  OdCmColor m_blockColor;
  OdDbObjectId m_layerZero, m_linetypeByBlock, m_linetypeByLayer, m_materialByBlock, m_materialByLayer;
};
