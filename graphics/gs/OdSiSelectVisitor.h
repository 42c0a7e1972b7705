// OdSiSelectVisitor: the spatial-index visitor of a view's selection. Built on the stack for one
// drawable record with a cache: it asks the view for the region shape of the container's index
// (OdGsBaseVectorizeView::selectionShape), queries the index with it and marks the children
// whose extents meet the region as found under the selection's stamp; the view then tests those
// children, and the children without a box in the index, in drawing order (testing a child may
// record it again, which changes the index the query walks). Outside that query, a node given
// to the visitor (the contents of a reference under test) is tested at once.
#pragma once
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeTolerance.h"
#include "graphics/gs/OdSiSelBaseVisitor.h"

class OdGsBaseVectorizeView;
class OdGsEntityNode;
class OdGsSelectionReactor;

class OdSiSelectVisitor : public OdSiSelBaseVisitor
{
public:
  // reactor and mode: those of the selection, passed on unchanged. The replaying flag is the
  // view's replaysMetafiles() now.
  OdSiSelectVisitor(OdGsBaseVectorizeView* view, OdGsSelectionReactor* reactor, int mode, OdUInt64 stamp);
  // visitNode with the visitor's shape.
  void visit(OdSiEntity* entity, bool completelyInside) override;
  const OdSiShape* shape() const override { return m_pShape; }
  void setShape(const OdSiShape* shape) override { m_pShape = shape; }
  // While the container's index is queried: marks the entry as found under the stamp unless
  // the index does not say it lies completely inside and its node's extents miss the shape
  // (null: the visitor's); an entry found already is passed over. Otherwise the entry's node
  // is tested (visitEntityNode).
  virtual void visitNode(OdSiEntity* entity, bool completelyInside, const OdSiShape* shape);
  // Tests the node: when the view replays metafiles (the view's abort ends it first), an
  // entity node runs its own test and a reference node its own with this visitor, the shape
  // (null: the visitor's) and the mode, the test ending when the reference answers true;
  // otherwise, and for a reference that answers false, the node's drawable is drawn for it.
  void visitEntityNode(OdGsEntityNode& node, const OdSiShape* shape);

  // Queries the index: the region shape is built from its extents (empty when it has none) and
  // the selection polygon (eye coordinates; count 0: the whole field), kept as the visitor's
  // shape, and the index is queried with it.
  void query(OdSiSpatialIndex& index, int count, const OdGePoint2d* points);

  OdGsBaseVectorizeView* view() const { return m_pView; }
  OdGsSelectionReactor* reactor() const { return m_pReactor; }
  int mode() const { return m_mode; }
  bool replaying() const { return m_replaying != 0; }
  OdUInt64 stamp() const { return m_stamp; }

private:
  OdGsBaseVectorizeView* m_pView;
  OdGsSelectionReactor* m_pReactor;
  const OdSiShape* m_pShape = nullptr;
  int m_mode;
  OdUInt8 m_replaying;
  OdUInt64 m_stamp;
  bool m_querying = false;   // the container's index is being queried
  OdGeTolerance m_tolerance = {1e-10, 1e-10};   // the queried index's working tolerance
};
