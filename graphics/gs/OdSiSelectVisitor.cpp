// OdSiSelectVisitor: the children of a container a selection tests.
#include "graphics/gs/OdSiSelectVisitor.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsFlagOn.h"
#include "graphics/gs/SpIndxQueryResult.h"
#include "runtime/gi/OdGiDrawable.h"

OdSiSelectVisitor::OdSiSelectVisitor(OdGsBaseVectorizeView* view, OdGsSelectionReactor* reactor, int mode,
                                     OdUInt64 stamp)
    : m_pView(view), m_pReactor(reactor), m_mode(mode), m_replaying(view->replaysMetafiles() ? 1 : 0), m_stamp(stamp)
{
}

void OdSiSelectVisitor::visit(OdSiEntity* entity, bool completelyInside) { visitNode(entity, completelyInside, shape()); }

// Serves two phases told apart by m_querying: entries met during the index query are only marked,
// and nodes handed in at other times are tested at once.
void OdSiSelectVisitor::visitNode(OdSiEntity* entity, bool completelyInside, const OdSiShape* shape)
{
  if (!shape) shape = m_pShape;
  if (m_querying) {
    if (shape) SpIndxQueryResult(*shape, m_tolerance, m_stamp).visit(entity, completelyInside);
    return;
  }
  if (OdGsEntityNode* node = OdGsEntityNode::nodeOfEntry(entity)) visitEntityNode(*node, shape);
}

void OdSiSelectVisitor::visitEntityNode(OdGsEntityNode& node, const OdSiShape* shape)
{
  if (m_replaying) {
    if (m_pView->regenAbort()) return;
    auto* reference = node.isBlockReference() ? dynamic_cast<OdGsBlockReferenceNode*>(&node) : nullptr;
    if (!reference) {
      node.select(*m_pView);
      return;
    }
    // A reference that answers false has not settled the test, so control falls through to drawing
    // its drawable, the same path used when metafiles are not replayed.
    if (reference->select(*m_pView, *this, shape ? shape : m_pShape, m_mode)) return;
  }
  OdSmartPtr<OdGiDrawable> drawable = m_pView->openDrawable(node.drawableId());
  if (!drawable.isNull()) m_pView->drawForSelection(node, *drawable);
}

void OdSiSelectVisitor::query(OdSiSpatialIndex& index, int count, const OdGePoint2d* points)
{
  OdGeExtents3d extents;
  // An index without extents gets a reversed box, minimum 1e20 above maximum -1e20, so the view is
  // still asked for a shape.
  if (!index.extents(extents)) extents.set(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  // Must be set before the query runs, since visitNode passes it on with every marked entry.
  m_tolerance = index.tolerance();
  setShape(m_pView->selectionShape(extents, count, points));
  // Has to be raised before index.query, or visit would test the children while the index is being
  // walked.
  const OdGsFlagOn querying(m_querying);
  index.query(*m_pShape, *this);
}
