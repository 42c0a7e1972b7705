// OdGsReferencePieces: the pieces of a reference being recorded.
#include "graphics/gs/OdGsReferencePieces.h"
#include <algorithm>

// Cuts the recording of a block reference into pieces and answers questions about them. append
// closes the current stretch through switchTo, which adds its box to the whole, then stores the
// piece and an empty stretch for what is drawn next. When attributes alone are drawn, withCells
// puts the new cell recordings into the kept pieces.
void OdGsReferencePieces::switchTo(OdGiMetafiler& metafiler, OdGiGeometryMetafile* next, bool counted)
{
  OdGeExtents3d extents;
  const bool bounded = metafiler.recordedExtents(extents);
  OdGiGeometryMetafile* left = metafiler.metafile();
  metafiler.setMetafile(next);
  if (!counted || !left || left->isEmpty()) return;
  m_any = true;
  // One non-empty stretch without extents makes box() fail from then on, since m_bounded is not
  // set back to true.
  if (bounded)
    m_box.addExt(extents);
  else
    m_bounded = false;
}

void OdGsReferencePieces::append(OdGiMetafiler& metafiler, OdGsBlockReferenceNode::Piece piece)
{
  OdGiGeometryMetafilePtr next = OdGiGeometryMetafile::createObject();
  switchTo(metafiler, next.get(), !attributesOnly());
  m_pieces.push_back(std::move(piece));
  // The stretch is stored while still empty; the metafiler fills the same object afterwards, and
  // kept() drops it if nothing arrived.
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

int OdGsReferencePieces::recordedBefore(OdDbStub* id) const
{
  // An attribute already recorded twice gives 2, the zero-based cell it is now drawn for.
  return int(std::count_if(m_pieces.begin(), m_pieces.end(),
                           [id](const OdGsBlockReferenceNode::Piece& p) { return p.attribute == id; }));
}

int OdGsReferencePieces::drawnBefore(OdDbStub* id) const { return int(std::count(m_drawn.begin(), m_drawn.end(), id)); }

bool OdGsReferencePieces::redrawn(OdDbStub* id) const
{
  return std::find(m_redrawnIds.begin(), m_redrawnIds.end(), id) != m_redrawnIds.end();
}

bool OdGsReferencePieces::keepsCopy(OdDbStub* id, int cell) const
{
  return m_kept && std::any_of(m_kept->begin(), m_kept->end(), [id, cell](const OdGsBlockReferenceNode::Piece& p) {
           return p.attribute == id && p.cell == cell && !p.own.isNull();
         });
}

std::vector<OdGsBlockReferenceNode::Piece> OdGsReferencePieces::withCells() const
{
  // Dereferences m_kept, so call it only when attributesOnly() is true.
  std::vector<OdGsBlockReferenceNode::Piece> pieces = *m_kept;
  for (const OdGsBlockReferenceNode::Piece& cell : m_cells)
    for (OdGsBlockReferenceNode::Piece& p : pieces)
      if (p.attribute == cell.attribute && p.cell == cell.cell) p.own = cell.own;
  return pieces;
}
