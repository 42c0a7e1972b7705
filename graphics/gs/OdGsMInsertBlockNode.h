// OdGsMInsertBlockNode: the cache node of a multiple insert: what its last recording did with
// the cells of its grid. Drawn once, the first cell draws the block and the others play what it
// drew, moved, unless the block drew something that cannot be played (texts, transforms,
// by-block linetypes ...): then each cell draws the block. A grid under a clip (its own, or one
// in force where it is drawn) is drawn cell by cell: every cell draws the block and keeps an
// implementation of the block's contents of its own, row by row.
#pragma once
#include <memory>
#include <vector>
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsMInsertGrid.h"

class OdGsMInsertBlockNode : public OdGsBlockReferenceNode
{
public:
  KIT_RX_DECLARE(OdGsMInsertBlockNode);
  // A cell drawn cell by cell: the implementation of its contents (one reference held) and the
  // first node of its attributes' chain. The first cell's chain is the reference's (the model's
  // nodes, or a copy's own); a further cell's nodes are the grid's own, each holding the
  // attribute's recording in that cell.
  struct Cell
  {
    OdGsBlockReferenceNodeImpl* impl = nullptr;
    OdGsEntityNode* firstAttrib = nullptr;
  };

  using OdGsBlockReferenceNode::OdGsBlockReferenceNode;
  // A copy of the reference's part, the grid last drawn and a clone of each cell's
  // implementation.
  OdGsMInsertBlockNode(const OdGsMInsertBlockNode& source);
  OdRxObjectPtr clone() const override { return OdRxObjectPtr(new OdGsMInsertBlockNode(*this)); }
  ~OdGsMInsertBlockNode() override;
  // A draw of the grid begins: its grid, and the vectorizer's model-to-world transform it is
  // drawn under (the block transform not yet pushed).
  void begin(const OdGsMInsertGrid& grid, const OdGeMatrix3d& drawTransform);
  void countDrawn() { ++m_drawnCells; }
  void countPlayed() { ++m_playedCells; }
  int columns() const { return m_grid.columns; }
  int rows() const { return m_grid.rows; }
  // Cells of the last recording that drew the block, and cells that played the first cell.
  int drawnCells() const { return m_drawnCells; }
  int playedCells() const { return m_playedCells; }
  // The moves from cell (0, 0) to the cells of the grid in the world where it was last drawn:
  // M T M^-1, with M the draw transform times the grid's block transform (inverted once for
  // every cell) and T the cell's translation in the block.
  class CellMoves
  {
  public:
    CellMoves(const OdGeMatrix3d& drawTransform, const OdGsMInsertGrid& grid);
    OdGeMatrix3d operator()(int row, int column) const;

  private:
    const OdGsMInsertGrid& m_grid;
    OdGeMatrix3d m_frame, m_inverse;
  };
  CellMoves cellMoves(const OdGsMInsertGrid& grid) const { return CellMoves(m_drawTransform, grid); }
  // The box of the grid last drawn from the box of its cell (0, 0) (world coordinates): the
  // cell's box and its copies moved to the three other corner cells, united. Invalid extents
  // stay as they are.
  OdGeExtents3d gridExtents(const OdGeExtents3d& cell) const;

  // The cells of a grid drawn cell by cell, row by row (null: drawn once).
  const std::vector<Cell>* cells() const { return m_pCells.get(); }
  // Drawn once: every cell's implementation is destroyed and let go, and the cells with it.
  void releaseCells();
  // Drawn cell by cell: the grid has count cells; cells past it are destroyed and let go, new
  // ones get a first implementation made for the reference and its copies. The node's own
  // implementation goes when it answers so.
  void resizeCells(int count, const OdGiDrawable* reference);
  // The first cell's contents when the grid is drawn cell by cell, else the reference's.
  OdGsEntityNode* firstEntity() const override;
  // The first node of the attributes' chain of the cell (row by row; the first cell's is the
  // reference's): null when the grid has no such cell or the cell no attributes' nodes.
  OdGsEntityNode* cellAttributes(size_t cell) const;
  // The node of the attribute in a further cell's chain (null: none, or not the grid's cell).
  OdGsEntityNode* cellAttributeNode(size_t cell, OdDbStub* attributeId) const;
  // The same, made and joined to the chain's end when the cell has none.
  OdGsEntityNode* makeCellAttributeNode(size_t cell, OdDbStub* attributeId);
  // With cells, each cell's contents are invalidated, and the attributes' nodes go when the
  // insert has another number of attributes than they are (the model's stay its own until the
  // next draw chains them anew: unchainedAttributes); then the reference's part.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  using OdGsBlockReferenceNode::invalidate;
  // The attributes whose nodes an invalidation let go of since the grid's last draw began: the
  // model's nodes of them go with the grid's.
  const std::vector<OdDbStub*>& unchainedAttributes() const { return m_unchainedAttributes; }
  // A grid keeps contents per cell of its own: a change of its block lets every cell's contents
  // go (each lists the block again at the next draw) and invalidates the grid whole.
  void contentsChanged(OdDbStub* blockId, OdDbStub* entityId) override;
  // Every cell's implementation is destroyed (its contents, for releaseContents); the
  // implementations stay in their cells, the further cells' attributes' nodes go. Then the
  // reference's part.
  void destroySubitems() override;
  void releaseContents() override;
  // With cells, each cell's contents and attributes' nodes play; without, the contents and
  // attributes of cell (0, 0) play moved to every cell of the grid as the accessor reads it now
  // (none without it), the move pushed on the model transform and told to the output hooks
  // (purpose 0). In mode 2 (extents) only the corner cells play: their box is the grid's.
  // False when there was nothing to play.
  bool playMetafile(OdGsBaseVectorizeView& view, int mode) override;
  // Drawn anew when its block holds a reference: the grid draws its block's entities in place,
  // so a nested reference's entities stand right below the grid on the paths a view without the
  // cache reports, which the grid's recordings do not tell apart (asked of the block once after
  // each invalidation). So is a grid with attributes in a view that draws from the cache, where
  // its recording plays them as the grid's own geometry.
  bool drawnAnewForSelection(const OdGsBaseVectorizeView& view) override;

protected:
  // With the grid standing on the view's stack: the cells' contents and attributes, then the
  // grid's own recording played in selection mode in a view that replays metafiles.
  bool selectContents(OdGsBaseVectorizeView& view, const OdGiDrawable& reference, OdSiSelectVisitor& selector,
                      const OdSiShape* space, int mode) override;

private:
  // Inside selectContents: the contents, then the attributes, of every cell; whether an
  // attribute was hit.
  bool selectCells(OdGsBaseVectorizeView& view, OdSiSelectVisitor& selector, const OdSiShape* space,
                   int mode);
  // The further cells' attributes' nodes go, with what they hold.
  static void destroyCellAttributes(Cell& cell);
  // Every cell goes with its implementation's reference and its own attributes' nodes.
  void dropCells();
  void destroyCellsAttributes();
  OdGsMInsertGrid m_grid;   // of the last draw, without its drawers
  OdGeMatrix3d m_drawTransform;
  int m_drawnCells = 0, m_playedCells = 0;
  std::unique_ptr<std::vector<Cell>> m_pCells;
  std::vector<OdDbStub*> m_unchainedAttributes;
  // Whether the block holds a block reference (1 or 0), asked by drawnAnewForSelection; -1: not
  // asked since the last invalidation.
  signed char m_nestsReferences = -1;
};
