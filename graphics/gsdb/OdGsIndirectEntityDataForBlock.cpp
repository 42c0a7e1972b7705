// The block-record data of the drawing databases' accessor.
#include "graphics/gsdb/OdGsIndirectEntityDataForBlock.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/xref/OdDbXrefResolution.h"
#include "graphics/gsdb/OdGsDbObjectWalk.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"

namespace
{
// Answers questions about a block record, starting each time from blockOf, which finds the record
// behind a drawable and holds it while the answer is read. When there is no record the answers are
// false or null, and loadXref does nothing. Loading is the one operation here that opens the
// record for write.
OdDbBlockTableRecordPtr blockOf(const OdRxObject* object)
{
  return OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbBlockTableRecord>(object);
}
}  // namespace

bool OdGsIndirectEntityDataForBlock::isDependent(const OdRxObject* object) const
{
  OdDbBlockTableRecordPtr block = blockOf(object);
  return !block.isNull() && block->isDependent();
}

void OdGsIndirectEntityDataForBlock::loadXref(const OdRxObject* object) const
{
  OdDbBlockTableRecordPtr block = blockOf(object);
  if (block.isNull()) return;
  const OdDbBlockTableRecordImpl* impl = readImpl(block.get());
  // Only a reference never loaded: not failed, unloaded or missing, not resolved.
  const OdUInt8 loadState = kOdDbBlockLoadFailed | kOdDbBlockUnloaded | kOdDbBlockFileNotFound;
  // Any one of the three state bits is enough to stop, so a reference that failed to load once is
  // not tried again from here.
  if (!impl->isXref() || (impl->m_blockFlags & loadState) || impl->flagBit(kOdDbBlockResolved)) return;
  // The record found above serves for reading the flags; resolving needs it open for write, so it
  // is opened again by its id. If that gives no block record, the reference stays as it was.
  OdDbObjectPtr writable = block->objectId().openObject(OdDbObject::kForWrite);
  if (OdDbBlockTableRecord* record = dynamic_cast<OdDbBlockTableRecord*>(writable.get())) resolveXref(record);
}

bool OdGsIndirectEntityDataForBlock::isFromXrefAttach(const OdRxObject* object) const
{
  OdDbBlockTableRecordPtr block = blockOf(object);
  return !block.isNull() && block->isFromXrefAttach();
}

OdRxObject* OdGsIndirectEntityDataForBlock::xrefDatabase(const OdRxObject* object) const
{
  OdDbBlockTableRecordPtr block = blockOf(object);
  return block.isNull() ? nullptr : block->xrefDatabase();
}

OdGiIndirectEntityDataForBlock::ObjectIteratorPtr OdGsIndirectEntityDataForBlock::newObjectIterator(
    const OdRxObject* object, bool skipErased) const
{
  OdDbBlockTableRecordPtr block = blockOf(object);
  if (block.isNull()) return ObjectIteratorPtr();
  // skipErased is needed twice: by the new iterator, and by the walk, which restarts that iterator
  // when it is built and passes the flag again on every step.
  return std::make_shared<OdGsDbObjectWalk<ObjectIterator>>(block->newIterator(true, skipErased), skipErased);
}

bool OdGsIndirectEntityDataForBlock::isLayout(const OdRxObject* object) const
{
  OdDbBlockTableRecordPtr block = blockOf(object);
  return !block.isNull() && block->isLayout();
}
