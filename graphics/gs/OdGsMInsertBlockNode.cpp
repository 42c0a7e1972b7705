// OdGsMInsertBlockNode: its run-time class, the cells of a grid drawn cell by cell, the grid's
// box and its play.
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "runtime/OdRxClass.h"

// Keeps and plays what a multiple insert drew, in one of two states told apart by m_pCells. When
// it is null, the reference's implementation holds one cell and playMetafile repeats it, moved by
// cellMoves. When it is set, each cell has its own implementation, and each cell past the first
// its own attribute chain, while cell 0 uses the reference's. begin stores the grid and transform
// of a draw; resizeCells enters the per-cell state and releaseCells leaves it. Invalidation and
// release handle the cells first and the reference's part last.
KIT_RX_DEFINE(OdGsMInsertBlockNode, OdGsBlockReferenceNode);

OdGsMInsertBlockNode::OdGsMInsertBlockNode(const OdGsMInsertBlockNode& source)
    : OdGsBlockReferenceNode(source), m_grid(source.m_grid), m_drawTransform(source.m_drawTransform),
      m_drawnCells(source.m_drawnCells), m_playedCells(source.m_playedCells),
      m_nestsReferences(source.m_nestsReferences)
{
  if (!source.m_pCells) return;
  m_pCells.reset(new std::vector<Cell>);
  // Room for all cells is taken first, so push_back need not allocate between a clone being made
  // and being held; once in the vector, a clone is within reach of dropCells.
  m_pCells->reserve(source.m_pCells->size());
  // The destructor does not run for a copy that fails: the cells copied so far go here.
  try {
    for (const Cell& cell : *source.m_pCells) {
      m_pCells->push_back({cell.impl->clone()});
      m_pCells->back().firstAttrib = cloneChain(cell.firstAttrib);
      repointPieces(cell.impl, m_pCells->back().impl);
    }
  } catch (...) {
    dropCells();
    throw;
  }
}

OdGsMInsertBlockNode::~OdGsMInsertBlockNode()
{
  dropCells();
}

// Unlike releaseCells, this only gives up the reference to each implementation, without calling
// destroy on it.
void OdGsMInsertBlockNode::dropCells()
{
  if (!m_pCells) return;
  for (Cell& cell : *m_pCells) {
    destroyCellAttributes(cell);
    cell.impl->release();
  }
  m_pCells.reset();
}

void OdGsMInsertBlockNode::destroyCellAttributes(Cell& cell)
{
  releaseChain(cell.firstAttrib, true);
  cell.firstAttrib = nullptr;
}

void OdGsMInsertBlockNode::destroyCellsAttributes()
{
  if (m_pCells)
    for (Cell& cell : *m_pCells) destroyCellAttributes(cell);
}

OdGsEntityNode* OdGsMInsertBlockNode::cellAttributes(size_t cell) const
{
  if (!m_pCells || cell >= m_pCells->size()) return nullptr;
  return cell == 0 ? firstAttribute() : (*m_pCells)[cell].firstAttrib;
}

OdGsEntityNode* OdGsMInsertBlockNode::cellAttributeNode(size_t cell, OdDbStub* attributeId) const
{
  return cell == 0 ? nullptr : findInChain(cellAttributes(cell), attributeId);
}

OdGsEntityNode* OdGsMInsertBlockNode::makeCellAttributeNode(size_t cell, OdDbStub* attributeId)
{
  if (cell == 0 || !m_pCells || cell >= m_pCells->size()) return nullptr;
  // Repeated calls for one attribute return the same node, so a cell's chain gets no duplicates.
  if (OdGsEntityNode* node = cellAttributeNode(cell, attributeId)) return node;
  // The cell's chain follows the order in which the cell draws its attributes.
  OdGsEntityNode* node = new OdGsEntityNode(baseModel(), attributeId, nullptr);
  // The model finds the attribute's own node by its id, never this one.
  node->setFlags(kAttached, false);
  OdGsEntityNode* last = (*m_pCells)[cell].firstAttrib;
  while (last && last->nextAttribute()) last = last->nextAttribute();
  if (last)
    last->setNextAttribute(node);
  else
    (*m_pCells)[cell].firstAttrib = node;
  return node;
}

void OdGsMInsertBlockNode::begin(const OdGsMInsertGrid& grid, const OdGeMatrix3d& drawTransform)
{
  m_grid.columns = grid.columns;
  m_grid.rows = grid.rows;
  m_grid.columnStep = grid.columnStep;
  m_grid.rowStep = grid.rowStep;
  m_grid.blockTransform = grid.blockTransform;
  m_drawTransform = drawTransform;
  m_drawnCells = m_playedCells = 0;
  m_unchainedAttributes.clear();
}

// The grid is kept by reference and must outlive this object. m_frame is declared before
// m_inverse, so it is ready when the inverse is taken from it.
OdGsMInsertBlockNode::CellMoves::CellMoves(const OdGeMatrix3d& drawTransform, const OdGsMInsertGrid& grid)
    : m_grid(grid), m_frame(drawTransform * grid.blockTransform), m_inverse(m_frame.inverse())
{
}

OdGeMatrix3d OdGsMInsertBlockNode::CellMoves::operator()(int row, int column) const
{
  // Goes back into the block's space, shifts there and returns to the world. With a frame that
  // scales by 2 and an offset of (5, 0, 0), a world x becomes x/2, then x/2 + 5, then x + 10.
  return m_frame * OdGeMatrix3d::translation(m_grid.offset(row, column)) * m_inverse;
}

OdGeExtents3d OdGsMInsertBlockNode::gridExtents(const OdGeExtents3d& cell) const
{
  if (!cell.isValidExtents()) return cell;
  const OdGeMatrix3d m = m_drawTransform * m_grid.blockTransform;
  const int lastRow = m_grid.rows > 1 ? m_grid.rows - 1 : 0;
  const int lastColumn = m_grid.columns > 1 ? m_grid.columns - 1 : 0;
  OdGeExtents3d grid = cell;
  // All three far corners are needed, as a rotated or skewed grid may reach furthest at any of
  // them. A cell box (0,0)-(1,1) with world offsets (10,4), (10,0) and (0,4) grows to
  // (0,0)-(11,5).
  const OdGeVector3d corners[3] = {m_grid.offset(lastRow, lastColumn), m_grid.offset(0, lastColumn),
                                   m_grid.offset(lastRow, 0)};
  for (const OdGeVector3d& corner : corners) {
    const OdGeVector3d world = OdGeVector3d(corner).transformBy(m);
    grid.addPoint(cell.minPoint() + world);
    grid.addPoint(cell.maxPoint() + world);
  }
  return grid;
}

bool OdGsMInsertBlockNode::playMetafile(OdGsBaseVectorizeView& view, int mode)
{
  bool played = false;
  // Each cell recorded its contents in its own place, so no move is pushed here, unlike below.
  if (m_pCells) {
    for (size_t at = 0; at < m_pCells->size(); ++at) {
      (*m_pCells)[at].impl->playSubitems(view, mode);
      for (OdGsEntityNode* attribute = cellAttributes(at); attribute; attribute = attribute->nextAttribute())
        attribute->playMetafile(view, mode);
      played = true;
    }
    return played;
  }
  OdGsBaseModel* model = baseModel();
  OdGsMInsertGrid grid;
  if (!model || !model->mInsertGrid(drawableId(), grid) || (!impl() && !firstAttribute())) return false;
  // The box of the corner cells is the grid's: in mode 2 the steps go from corner to corner.
  const int rowStep = mode == 2 && grid.rows > 1 ? grid.rows - 1 : 1;
  // With 4 rows and 3 columns the steps are 3 and 2, so mode 2 plays cells (0,0), (0,2), (3,0) and
  // (3,2) instead of twelve. A single column keeps step 1; a step of 0 would never end the loop.
  const int columnStep = mode == 2 && grid.columns > 1 ? grid.columns - 1 : 1;
  const CellMoves cellMove = cellMoves(grid);
  for (int r = 0; r < grid.rows; r += rowStep)
    for (int c = 0; c < grid.columns; c += columnStep) {
      const OdGeMatrix3d move = cellMove(r, c);
      const OdGsModelTransformPush moved(view, move);
      const OdGsOutputTransformPush output(view, move, 0);
      if (impl()) impl()->playSubitems(view, mode);
      for (OdGsEntityNode* attribute = firstAttribute(); attribute; attribute = attribute->nextAttribute())
        attribute->playMetafile(view, mode);
      played = true;
    }
  return played;
}

void OdGsMInsertBlockNode::releaseCells()
{
  if (!m_pCells) return;
  for (Cell& cell : *m_pCells) {
    destroyCellAttributes(cell);
    cell.impl->destroy();
    cell.impl->release();
  }
  m_pCells.reset();
}

void OdGsMInsertBlockNode::resizeCells(int count, const OdGiDrawable* reference)
{
  if (impl() && !impl()->destroy()) setImpl(nullptr);
  if (!m_pCells) m_pCells.reset(new std::vector<Cell>);
  std::vector<Cell>& cells = *m_pCells;
  const size_t size = size_t(count < 0 ? 0 : count);
  // A further cell's chain made for other attributes than the insert has now goes whole.
  if (baseModel()) {
    // Chains are compared by ids and their order, so reordered attributes also cost a cell its
    // chain. Cell 0 is left out because its chain is the reference's.
    const std::vector<OdDbStub*> ids = baseModel()->attributesOf(drawableId());
    for (size_t at = 1; at < cells.size(); ++at)
      if (chainIds(cells[at].firstAttrib) != ids) destroyCellAttributes(cells[at]);
  }
  while (cells.size() > size) {
    destroyCellAttributes(cells.back());
    cells.back().impl->destroy();
    cells.back().impl->release();
    cells.pop_back();
  }
  if (cells.size() == size || !baseModel()) return;
  // This is the first new cell, not cell 0: growing from 2 to 5 cells makes the implementation at
  // index 2 and clones it for 3 and 4. Without a model no cells are added, so the vector can be
  // shorter than count.
  OdGsBlockReferenceNodeImpl* first = createBlockReferenceImpl(*baseModel(), reference);
  cells.push_back({first});
  while (cells.size() < size) cells.push_back({first->clone()});
}

OdGsEntityNode* OdGsMInsertBlockNode::firstEntity() const
{
  // An empty vector counts as no cells: front must not be called on it, and the reference answers.
  if (m_pCells && !m_pCells->empty()) return m_pCells->front().impl->firstEntity();
  return OdGsBlockReferenceNode::firstEntity();
}

void OdGsMInsertBlockNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  // The block may hold other entities at the next draw.
  m_nestsReferences = -1;
  if (m_pCells && !keepsThroughFrozenChange(view, mask)) {
    for (Cell& cell : *m_pCells) cell.impl->invalidate(nullptr, view, mask);
    // The attributes' nodes stay (the reference invalidates them) while the insert has as many
    // attributes as they are; else they go, and the next draw chains them anew.
    // So do the further cells' nodes, each cell's chain invalidated or destroyed alike.
    size_t chained = 0;
    for (const OdGsEntityNode* a = firstAttribute(); a; a = a->nextAttribute()) ++chained;
    // With 2 nodes chained and 3 attributes on the insert, or with no model, this is false and the
    // chains are let go below.
    const bool counted = baseModel() && baseModel()->attributesOf(drawableId()).size() == chained;
    for (size_t at = 1; at < m_pCells->size(); ++at) {
      if (!counted) {
        destroyCellAttributes((*m_pCells)[at]);
        continue;
      }
      for (OdGsEntityNode* a = (*m_pCells)[at].firstAttrib; a; a = a->nextAttribute()) a->invalidate(nullptr, view, mask);
    }
    if (chained && !counted) {
      // These nodes are about to leave the chain, where the reference's invalidate at the end
      // would no longer reach them. Their ids are likewise taken before unchainAttributes runs.
      for (OdGsEntityNode* a = firstAttribute(); a; a = a->nextAttribute()) a->invalidate(nullptr, nullptr, 0);
      const std::vector<OdDbStub*> ids = attributes();
      m_unchainedAttributes.insert(m_unchainedAttributes.end(), ids.begin(), ids.end());
      unchainAttributes();
    }
  }
  OdGsBlockReferenceNode::invalidate(parent, view, mask);
}

void OdGsMInsertBlockNode::contentsChanged(OdDbStub*, OdDbStub*)
{
  // Contents are let go first, so the invalidate that follows finds the cells already emptied.
  releaseContents();
  invalidate();
}

void OdGsMInsertBlockNode::destroySubitems()
{
  // m_pCells keeps its size, so the grid stays in the per-cell state until releaseCells ends it.
  if (m_pCells)
    for (Cell& cell : *m_pCells) cell.impl->destroy();
  destroyCellsAttributes();
  OdGsBlockReferenceNode::destroySubitems();
}

void OdGsMInsertBlockNode::releaseContents()
{
  if (m_pCells)
    for (Cell& cell : *m_pCells) cell.impl->destroySubitems();
  destroyCellsAttributes();
  OdGsBlockReferenceNode::releaseContents();
}
