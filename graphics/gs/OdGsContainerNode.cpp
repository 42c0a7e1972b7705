// OdGsContainerNode: a root container and its views' spatial indexes.
#include "graphics/gs/OdGsContainerNode.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGsContainerNode, OdGsNode);

OdGsContainerNode::OdGsContainerNode(OdGsBaseModel* model, OdDbStub* drawableId) : OdGsNode(model, drawableId)
{
  setFlags(kContainer | kRootContainer | kAttached | kValid, true);
}

OdSiSpatialIndex* OdGsContainerNode::spatialIndex(const void* view, bool create)
{
  const int i = baseModel() ? baseModel()->viewSlot(view, create) : -1;
  if (i < 0) return nullptr;
  if (size_t(i) >= m_indexes.size()) {
    if (!create) return nullptr;
    m_indexes.resize(size_t(i) + 1);
  }
  OdSiSpatialIndexPtr& index = m_indexes[size_t(i)];
  if (index.isNull() && create) index = OdSiSpatialIndex::createObject(false, 30, 20, 1e-10);
  return index.get();
}

void OdGsContainerNode::forgetView(const void* view)
{
  const int i = baseModel() ? baseModel()->viewSlot(view, false) : -1;
  if (i >= 0 && size_t(i) < m_indexes.size()) m_indexes[size_t(i)].release();
}

bool OdGsContainerNode::extents(OdGeExtents3d& ext) const
{
  OdGeExtents3d all;
  bool any = false;
  for (const OdSiSpatialIndexPtr& index : m_indexes) {
    OdGeExtents3d e;
    if (!index.isNull() && index.get()->extents(e)) {
      all.addExt(e);
      any = true;
    }
  }
  if (any) ext = all;
  return any;
}
