// OdSiSelectVisitor: the children of a container a selection tests.
#include "graphics/gs/OdSiSelectVisitor.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/SpIndxQueryResult.h"

OdSiSelectVisitor::OdSiSelectVisitor(OdGsBaseVectorizeView* view, OdGsSelectionReactor* reactor, int mode,
                                     OdUInt64 stamp)
    : m_pView(view), m_pReactor(reactor), m_mode(mode), m_replaying(view->replaysMetafiles() ? 1 : 0), m_stamp(stamp)
{
}

void OdSiSelectVisitor::visit(OdSiEntity* entity, bool completelyInside) { visitNode(entity, completelyInside, shape()); }

void OdSiSelectVisitor::visitNode(OdSiEntity* entity, bool completelyInside, const OdSiShape* shape)
{
  if (!shape) shape = m_pShape;
  if (!shape) return;
  SpIndxQueryResult(*shape, m_tolerance, m_stamp).visit(entity, completelyInside);
}

void OdSiSelectVisitor::query(OdSiSpatialIndex& index, int count, const OdGePoint2d* points)
{
  OdGeExtents3d extents;
  if (!index.extents(extents)) extents.set(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  m_tolerance = index.tolerance();
  setShape(m_pView->selectionShape(extents, count, points));
  index.query(*m_pShape, *this);
}
