// OdGsReferencePieces: the pieces of a reference being recorded.
#include "graphics/gs/OdGsReferencePieces.h"

void OdGsReferencePieces::switchTo(OdGiMetafiler& metafiler, OdGiGeometryMetafile* next, bool counted)
{
  OdGeExtents3d extents;
  const bool bounded = metafiler.recordedExtents(extents);
  OdGiGeometryMetafile* left = metafiler.metafile();
  metafiler.setMetafile(next);
  if (!counted || !left || left->isEmpty()) return;
  m_any = true;
  if (bounded)
    m_box.addExt(extents);
  else
    m_bounded = false;
}

void OdGsReferencePieces::append(OdGiMetafiler& metafiler, OdGsBlockReferenceNode::Piece piece)
{
  OdGiGeometryMetafilePtr next = OdGiGeometryMetafile::createObject();
  switchTo(metafiler, next.get(), !m_attributesOnly);
  m_pieces.push_back(std::move(piece));
  m_pieces.push_back({nullptr, next, nullptr});
}

bool OdGsReferencePieces::box(OdGeExtents3d& extents) const
{
  if (!m_any || !m_bounded) return false;
  extents = m_box;
  return true;
}

std::vector<OdGsBlockReferenceNode::Piece> OdGsReferencePieces::kept() const
{
  std::vector<OdGsBlockReferenceNode::Piece> pieces;
  for (const OdGsBlockReferenceNode::Piece& p : m_pieces)
    if (p.attribute || p.subitem || (!p.own.isNull() && !p.own->isEmpty())) pieces.push_back(p);
  return pieces;
}
