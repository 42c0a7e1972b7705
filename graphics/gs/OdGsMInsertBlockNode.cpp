// OdGsMInsertBlockNode: the cells of a grid drawn cell by cell.
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"

OdGsMInsertBlockNode::~OdGsMInsertBlockNode() { releaseCells(); }

void OdGsMInsertBlockNode::releaseCells()
{
  if (!m_pCells) return;
  for (Cell& cell : *m_pCells) {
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
  while (cells.size() > size) {
    cells.back().impl->destroy();
    cells.back().impl->release();
    cells.pop_back();
  }
  if (cells.size() == size || !baseModel()) return;
  OdGsBlockReferenceNodeImpl* first = createBlockReferenceImpl(*baseModel(), reference);
  cells.push_back({first});
  while (cells.size() < size) cells.push_back({first->clone()});
}

OdGsEntityNode* OdGsMInsertBlockNode::firstEntity() const
{
  if (m_pCells && !m_pCells->empty()) return m_pCells->front().impl->firstEntity();
  return OdGsBlockReferenceNode::firstEntity();
}

void OdGsMInsertBlockNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  if (m_pCells)
    for (Cell& cell : *m_pCells) cell.impl->invalidate(nullptr, view, mask);
  OdGsBlockReferenceNode::invalidate(parent, view, mask);
}

void OdGsMInsertBlockNode::destroySubitems()
{
  if (m_pCells)
    for (Cell& cell : *m_pCells) cell.impl->destroy();
  OdGsBlockReferenceNode::destroySubitems();
}

void OdGsMInsertBlockNode::releaseContents()
{
  if (m_pCells)
    for (Cell& cell : *m_pCells) cell.impl->destroySubitems();
  OdGsBlockReferenceNode::releaseContents();
}
