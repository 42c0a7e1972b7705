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
    if (p.attribute || (!p.own.isNull() && !p.own->isEmpty())) pieces.push_back(p);
  return pieces;
}
