// OdGsReferencePieces: what a view keeps while it records a block reference whose attributes
// are recorded apart: the pieces recorded so far (stretches of the reference's own geometry and
// its attributes, in drawing order; a grid's attributes once per cell) and the box of all of it,
// in eye coordinates. When the reference's attributes alone are drawn again, the attributes met,
// in order, those drawn again and the recordings of their further cells.
#pragma once
#include <vector>
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"

class OdGsReferencePieces
{
public:
  // Kept: the pieces kept with the reference's recording when its attributes alone are drawn
  // again (borrowed; null: the reference is recorded whole).
  explicit OdGsReferencePieces(const std::vector<OdGsBlockReferenceNode::Piece>* kept) : m_kept(kept) {}
  // Only the attributes whose recordings are gone are drawn; the reference's own geometry is kept.
  bool attributesOnly() const { return m_kept != nullptr; }
  // Whether the recorded entity is a block reference: -1 until asked.
  int m_isReference = -1;

  // The metafiler records into next from now on; the box of what it recorded into the metafile
  // it leaves joins the box of the whole (when counted).
  void switchTo(OdGiMetafiler& metafiler, OdGiGeometryMetafile* next, bool counted);
  // The stretch being recorded ends and the piece follows it; the metafiler goes on into a new
  // stretch after the piece.
  void append(OdGiMetafiler& metafiler, OdGsBlockReferenceNode::Piece piece);
  // The box of the whole so far; false when some of it has none, or nothing was recorded.
  bool box(OdGeExtents3d& extents) const;

  std::vector<OdGsBlockReferenceNode::Piece> m_pieces;   // recorded after the reference's first stretch
  std::vector<OdDbStub*> m_drawn;                         // the attributes met (attributes only)
  std::vector<OdDbStub*> m_redrawnIds;                    // those drawn again (attributes only)
  std::vector<OdGsBlockReferenceNode::Piece> m_cells;     // their cells past the first (attributes only)
  // Times the attribute was met before, in the pieces or in m_drawn: the cell it is drawn for.
  int recordedBefore(OdDbStub* id) const;
  int drawnBefore(OdDbStub* id) const;
  bool redrawn(OdDbStub* id) const;
  // Whether a kept piece holds the attribute's own recording in that cell of a grid.
  bool keepsCopy(OdDbStub* id, int cell) const;
  // The pieces kept with the cells of the attributes drawn again replaced (attributes only).
  std::vector<OdGsBlockReferenceNode::Piece> withCells() const;
  // The pieces to keep: stretches that hold nothing are left out.
  std::vector<OdGsBlockReferenceNode::Piece> kept() const;

private:
  const std::vector<OdGsBlockReferenceNode::Piece>* m_kept;
  bool m_any = false;
  bool m_bounded = true;
  OdGeExtents3d m_box;
};
