// Block iterators: the plain walk over a block's entities and the filtered iterator of the
// index that serves a filter.
#include "database/objects/filters/OdDbBlockIterator.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/clip/OdDbFilter.h"
#include "database/objects/filters/OdDbIndex.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Hands out a block's entity ids in two ways. The plain walk wraps the block's own entity iterator
// and has nothing to give until start. The filtered one is not built here: the filter names an
// index class, the block's index of that class or a temporary one is taken, and that index makes
// the iterator. A null result tells the caller that the request is not served, while bad arguments
// raise an error.
KIT_RX_DEFINE(OdDbBlockIterator, OdRxObject);
KIT_RX_DEFINE(OdDbFilteredBlockIterator, OdDbBlockIterator);

namespace
{
class OdDbBlockIteratorImpl : public OdDbBlockIterator
{
public:
  OdSmartPtr<OdDbBlockTableRecord> m_block;  // counted: the block lives as long as the walk
  OdDbObjectIteratorPtr m_entities;          // null until start

  // Makes a new entity iterator on each call, so a second start begins the walk again.
  void start() override { m_entities = m_block->createEntityIterator(true, true, false); }
  OdDbObjectId next() override
  {
    if (m_entities.isNull()) return OdDbObjectId();
    m_entities->step(true, true);
    return m_entities->objectId();
  }
  OdDbObjectId currentId() const override { return m_entities.isNull() ? OdDbObjectId() : m_entities->objectId(); }
  bool seek(const OdDbObjectId&) override { return false; }
};
}  // namespace

OdDbBlockIteratorPtr newBlockIterator(const OdDbBlockTableRecord* block)
{
  if (!block) throw OdError(eNullObjectPointer);
  OdSmartPtr<OdDbBlockIteratorImpl> it = OdRxObjectImpl<OdDbBlockIteratorImpl>::createObject();
  it->m_block = const_cast<OdDbBlockTableRecord*>(block);
  return OdDbBlockIteratorPtr(it.get());
}

OdDbFilteredBlockIteratorPtr newFilteredIterator(const OdDbBlockTableRecord* block,
                                                 const OdArray<const OdDbFilter*>& filters)
{
  if (!block) throw OdError(eNullObjectPointer);
  if (filters.isEmpty()) throw OdError(eInvalidInput);
  if (filters.size() > 1) return OdDbFilteredBlockIteratorPtr();
  const OdDbFilter* filter = filters[0];
  if (!filter) throw OdError(eNullObjectPointer);
  OdRxClass* indexClass = filter->indexClass();
  if (!indexClass) return OdDbFilteredBlockIteratorPtr();
  OdDbIndexPtr index = odDbGetIndexByClass(block, indexClass, OdDbObject::kForRead);
  if (index.isNull()) {
    // A temporary index of the block, outside the database.
    OdRxObjectPtr made = indexClass->createInstance();
    index = OdDbIndex::castFrom(made.get());
    if (index.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbIndex::desc());
    OdDbIndexUpdateData data;
    data.m_blockId = block->objectId();
    index->rebuildAll(&data);
  }
  // The local pointer to the index ends with this call, so the iterator has to hold a counted one
  // of its own, as the layer index's does in m_index; a temporary index has no other owner.
  return index->newFilteredIterator(filter);
}
