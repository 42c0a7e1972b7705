// OdGsContainerNode: the cache node of a drawable that draws other drawables and that a view
// draws directly (a block such as model space: a root container). The container draws its
// drawable each time, so that new and erased entities are seen, and its entities have entity
// nodes; it keeps, per view, the spatial index over the world boxes of what they drew, through
// which a view skips what lies outside the region it draws or selects.
#pragma once
#include <vector>
#include "graphics/gs/OdGsNode.h"
#include "graphics/gs/OdSiSpatialIndex.h"

class OdGsContainerNode : public OdGsNode
{
public:
  KIT_RX_DECLARE(OdGsContainerNode);
  // A root container (kRootContainer) of the drawable, in the model.
  OdGsContainerNode(OdGsBaseModel* model, OdDbStub* drawableId);

  // The view's spatial index (null when create is false and there is none); made with the
  // arguments false, 30, 20 and 1e-10.
  OdSiSpatialIndex* spatialIndex(const void* view, bool create);
  // The view is going: its index goes.
  void forgetView(const void* view);
  // Entity nodes made for what the container drew.
  OdUInt32 childCount() const { return m_childCount; }
  void countChild() { ++m_childCount; }
  void uncountChild()
  {
    if (m_childCount) --m_childCount;
  }

  // The union of the extents of the views' indexes.
  bool extents(OdGeExtents3d& ext) const override;

private:
  std::vector<OdSiSpatialIndexPtr> m_indexes;   // by the view's slot in the model
  OdUInt32 m_childCount = 0;
};
