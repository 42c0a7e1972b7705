// OdGsNode: the base of every cache node.
#include "graphics/gs/OdGsNode.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGsNode, OdGsCache);

OdGsNode::OdGsNode(OdGsBaseModel* model, OdDbStub* drawableId) : m_pModel(model), m_drawableId(drawableId)
{
  // The cache keeps persistent drawables only.
  m_flags = drawableId ? kPersistent : kNotPersistent;
}

OdGsNode::~OdGsNode() = default;

bool OdGsNode::extents(OdGeExtents3d&) const { return false; }

void OdGsNode::invalidate(OdGsContainerNode*, const void*, OdUInt32) {}

void OdGsNode::highlight(bool on, bool all)
{
  setFlags(kHighlighted, on);
  setFlags(kHighlightedAll, all);
}

bool OdGsNode::extentsInView(const void* view, OdGeExtents3d& ext) const { return !view && extents(ext); }
