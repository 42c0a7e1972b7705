// OdGsNode: the base of every cache node.
#include "graphics/gs/OdGsNode.h"
#include <new>
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGsNode, OdGsCache);

void* OdGsNode::operator new(std::size_t size)
{
  // Rounds up to a multiple of 16: 40 becomes 48, and 48 stays 48.
  const std::size_t rounded = (size + 15) & ~std::size_t(15);
  // The allocator takes a 32-bit size, so a larger one must be refused before the cast cuts it
  // short.
  if (rounded > 0xFFFFFFFFu) throw std::bad_alloc();
  CAllocator* nodes = odGiChunkAllocator(0, true);
  try {
    return nodes->alloc(OdUInt32(rounded));
  } catch (...) {
    // No node came into being whose delete would give this reference back.
    odGiChunkAllocator(0, false);
    throw;
  }
}

void OdGsNode::operator delete(void* pointer)
{
  if (!pointer) return;
  // The node's own reference keeps the allocator alive until here.
  odGiChunkAllocatorPeek(0)->release(pointer);
  // The reference goes after the memory, since it may be the last one on the allocator.
  odGiChunkAllocator(0, false);
}

OdGsNode::OdGsNode(OdGsBaseModel* model, OdDbStub* drawableId) : m_pModel(model), m_drawableId(drawableId)
{
  // The cache keeps persistent drawables only.
  m_flags = drawableId ? kPersistent : kNotPersistent;
}

// The links and the highlight record are left out here, so they take their null initializers.
OdGsNode::OdGsNode(const OdGsNode& source)
    : OdGsCache(), m_pModel(source.m_pModel), m_drawableId(source.m_drawableId), m_flags(source.m_flags & kPersistent)
{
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
