// OdGsMInsertBlockNode: the selection test of a grid's contents and attributes, cell by cell.
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include <memory>
#include <optional>
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "graphics/gs/OdGsSharedReferenceImpl.h"
#include "graphics/gs/OdSiSpatialIndex.h"
#include "graphics/gi/selection/OdGiSelectProc.h"

bool OdGsMInsertBlockNode::drawnAnewForSelection(const OdGsBaseVectorizeView& view)
{
  if (!view.replaysMetafiles() && firstAttribute()) return true;
  if (m_nestsReferences < 0) {
    OdGsBaseModel* model = baseModel();
    OdDbStub* const block = model ? model->referencedBlock(drawableId()) : nullptr;
    m_nestsReferences = block && blockHoldsReferences(block, *model) ? 1 : 0;
  }
  return m_nestsReferences != 0;
}

bool OdGsMInsertBlockNode::selectContents(OdGsBaseVectorizeView& view, const OdGiDrawable& reference,
                                          OdSiSelectVisitor& selector, const OdSiShape* space, int mode)
{
  bool hit = false;
  view.runAsDrawable(&reference, [&] {
    hit = selectCells(view, selector, space, mode);
    if (view.replaysMetafiles()) view.playRecordingOf(*this);
    view.finishDrawableSelection();
    const OdGiDrawableDesc* desc = view.currentDrawableDesc();
    hit = hit || (desc && (desc->nReserved & OdGiSelectProc::kDescReported));
  });
  return hit;
}

bool OdGsMInsertBlockNode::selectCells(OdGsBaseVectorizeView& view, OdSiSelectVisitor& selector,
                                       const OdSiShape* space, int mode)
{
  OdGsBaseModel& model = *baseModel();
  OdGsMInsertGrid grid;
  if (!model.mInsertGrid(drawableId(), grid)) grid.columns = grid.rows = 0;
  const std::vector<Cell>* const cells = m_pCells && !m_pCells->empty() ? m_pCells.get() : nullptr;
  const OdSiShape& region = space ? *space : odSiOverallSpace();
  // Drawn once, a cell shows the first cell's contents moved there (the frame is inverted only
  // then, and only for a grid with cells to move).
  std::optional<CellMoves> cellMove;
  if (!cells && grid.rows > 0 && grid.columns > 0) cellMove.emplace(cellMoves(grid));
  OdGsBlockReferenceNodeImpl* const contents = cells ? cells->front().impl : impl();
  if (contents && contents->firstEntity()) {
    // A shared reference places its definition itself: what is pushed here leaves that out.
    const OdGeMatrix3d unplaced = !cells && contents->isSharedReference()
                                      ? static_cast<OdGsSharedReferenceImpl*>(contents)->placement().inverse()
                                      : OdGeMatrix3d::kIdentity;
    const bool usable = hasFlags(kExtentsValid) && !hasFlags(kExtentsOutOfRange);
    runAsBlock(view, [&] {
      for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
          const OdGsModelTransformPush cell(
              view, grid.blockTransform * OdGeMatrix3d::translation(grid.offset(r, c)) * unplaced);
          if (cells) {
            const size_t at = size_t(r * grid.columns + c);
            if (at < cells->size() && (*cells)[at].impl)
              (*cells)[at].impl->select(view, selector, region, hasFlags(kExtentsValid), mode);
            continue;
          }
          const OdGeMatrix3d xfmCell = (*cellMove)(r, c);
          const OdGsOutputTransformPush output(view, xfmCell, 0);
          // The contents' boxes are those of the first cell: the region is taken back there.
          std::unique_ptr<OdSiShape> copy;
          contents->select(view, selector, transformSelectionShape(region, xfmCell.inverse(), copy), usable, mode);
        }
    });
  }

  bool hit = false;
  if (!firstAttribute()) return hit;
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c) {
      // Each cell's attributes are tested where the insert draws them: moved by the cell's
      // place, in the world. Drawn cell by cell, a cell tests its own attributes' nodes; drawn
      // once, the recordings are the first cell's, played at each cell's place.
      const OdGsModelTransformPush cell(view, OdGeMatrix3d::translation(grid.blockTransform * grid.offset(r, c)));
      std::optional<OdGsOutputTransformPush> output;
      if (!cells) output.emplace(view, (*cellMove)(r, c), 0);
      const size_t at = size_t(r * grid.columns + c);
      for (OdGsEntityNode* attribute = cells ? cellAttributes(at) : firstAttribute(); attribute;
           attribute = attribute->nextAttribute()) {
        attribute->select(view);
        hit = hit || !attribute->hasFlags(kSelectionMissed);
      }
    }
  return hit;
}
