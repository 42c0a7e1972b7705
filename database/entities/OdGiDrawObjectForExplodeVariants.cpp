// The explode collector's variants: geometry explodes, block references, dimensions, leaders
// and multiline texts.
#include <typeinfo>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdGiDrawObjectForExplodeDimension.h"
#include "database/entities/OdGiDrawObjectForExplodeLeader.h"
#include "database/entities/OdGiDrawObjectForExplodeMTextGeometry.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/text/OdFontSymbols.h"
#include "graphics/gi/OdGiTextStyle.h"

// ---- geometry ---------------------------------------------------------------------------------

void OdGiDrawObjectForExplodeGeometry::draw(const OdGiDrawable* drawable) { drawNestedDrawable(drawable, false); }

OdDbObjectId OdGiDrawObjectForExplodeGeometry::findTextStyle(const OdGiTextStyle& style) { return findOrCreateTextStyle(style); }

// ---- block references -------------------------------------------------------------------------

void OdGiDrawObjectForExplodeBlockRefGeometry::prepareTraits(const OdDbEntity* entity)
{
  m_blockLayer = entity->layerId();
  m_blockLinetype = entity->linetypeId();
  m_blockLineweight = entity->lineWeight();
  m_blockMaterial = entity->materialId();
  m_blockColor = entity->color();
  if (OdDbDatabase* database = entity->database()) {
    m_layerZero = database->getLayerZeroId();
    m_linetypeByBlock = database->getLinetypeByBlockId();
    m_linetypeByLayer = database->getLinetypeByLayerId();
    m_materialByBlock = database->getMaterialByBlockId();
    m_materialByLayer = database->getMaterialByLayerId();
  }
  OdGiDrawObjectForExplodeGeometry::prepareTraits(entity);
}

namespace
{
// Whether the drawable is an entity of exactly the class.
template <class T>
bool isEntityOfClass(const OdGiDrawable* drawable)
{
  const OdDbEntity* entity = OdDbEntityDrawable::entityOf(drawable);
  return entity && entity->isA() == T::desc();
}
}  // namespace

void OdGiDrawObjectForExplodeBlockRefGeometry::draw(const OdGiDrawable* drawable)
{
  if (isEntityOfClass<OdDbAttributeDefinition>(drawable)) return;
  drawNestedDrawable(drawable, false);
}

void OdGiDrawObjectForExplodeBlockRefGeometry::listEntity(OdDbEntity* entity)
{
  resolveByBlock(entity);
  OdGiDrawObjectForExplodeGeometry::listEntity(entity);
}

void OdGiDrawObjectForExplodeBlockRefGeometry::resolveByBlock(OdDbEntity* entity) const
{
  if (!m_layerZero.isNull() && entity->layerId() == m_layerZero) entity->setLayer(m_blockLayer, true, true);
  // The reference's layer, opened only when a by-layer value of the reference is taken for an
  // entity on another layer.
  OdDbLayerTableRecordPtr blockLayer;
  bool looked = false;
  auto layer = [&]() -> const OdDbLayerTableRecord* {
    if (!looked) {
      looked = true;
      if (entity->layerId() != m_blockLayer)
        blockLayer = OdDbLayerTableRecord::castFrom(m_blockLayer.openObject().get());
    }
    return blockLayer.get();
  };
  if (!m_linetypeByBlock.isNull() && entity->linetypeId() == m_linetypeByBlock) {
    OdDbObjectId linetype = m_blockLinetype;
    if (linetype == m_linetypeByLayer && layer()) linetype = layer()->linetypeObjectId();
    entity->setLinetype(linetype, true);
  }
  if (entity->lineWeight() == -2) {
    OdInt16 lineweight = m_blockLineweight;
    if (lineweight == -1 && layer()) lineweight = layer()->lineWeight();
    entity->setLineWeight(lineweight, true);
  }
  if (!m_materialByBlock.isNull() && entity->materialId() == m_materialByBlock) {
    OdDbObjectId material = m_blockMaterial;
    if (material == m_materialByLayer && layer()) material = layer()->materialId();
    entity->setMaterial(material, true);
  }
  if (entity->color().isByBlock()) {
    if (m_blockColor.isByLayer() && layer()) entity->setColor(layer()->color(), true);
    else entity->setColor(m_blockColor, true);
  }
}

// ---- dimensions -------------------------------------------------------------------------------

void OdGiDrawObjectForExplodeDimension::draw(const OdGiDrawable* drawable)
{
  if (isEntityOfClass<OdDbPoint>(drawable)) return;
  drawNestedDrawable(drawable, true);
}

// ---- leaders ----------------------------------------------------------------------------------

void OdGiDrawObjectForExplodeLeader::nurbs(const OdGeNurbCurve3d& curve) { makeSplineFromNurbs(curve); }

// ---- multiline texts --------------------------------------------------------------------------

namespace {
// A multiline text's run holds the degree, plus-minus and diameter signs as the codes of its
// font's glyphs, as their characters where its contents were read without that font, or as 256
// to 258: a single-line text holds its own codes "%%d", "%%p" and "%%c", which its reader draws
// in whatever font it has. A raw run's "%%" is doubled as a raw text's is, so that the run comes
// out as drawn.
OdString withTextCodes(const OdChar* msg, OdInt32 length, bool raw, const OdFont* font)
{
  const OdUInt16 degree = odDegreeCode(font), plusMinus = odPlusMinusCode(font), diameter = odDiameterCode(font);
  OdString out;
  if (!msg) return out;
  if (length < 0)
    for (length = 0; msg[length];) ++length;
  for (OdInt32 i = 0; i < length && msg[i]; ++i) {
    const OdUInt16 c = OdUInt16(msg[i]);
    if (c == degree || c == 256 || c == 176) out += OD_T("%%d");
    else if (c == plusMinus || c == 257 || c == 177) out += OD_T("%%p");
    else if (c == diameter || c == 258 || c == 216 || c == 8709) out += OD_T("%%c");
    else if (raw && c == '%' && i + 1 < length && msg[i + 1] == '%') {
      out += OD_T("%%%%");
      ++i;
    } else out += OdChar(c);
  }
  return out;
}
}  // namespace

void OdGiDrawObjectForExplodeMText::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                         const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool raw,
                                         const OdGiTextStyle* style)
{
  const OdGiTextStyle drawn = style ? *style : OdGiTextStyle();
  const OdString message = withTextCodes(msg, length, raw, drawn.getFont());
  makeTextEntity(position, normal, direction, message.c_str(), message.getLength(), false, drawn);
}

OdDbObjectId OdGiDrawObjectForExplodeMText::findTextStyle(const OdGiTextStyle&) { return m_textStyle; }

OdDbObjectId OdGiDrawObjectForExplodeMTextGeometry::findTextStyle(const OdGiTextStyle& style) { return findOrCreateTextStyle(style); }
