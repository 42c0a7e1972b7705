// The first stage of a wblock: the new drawing with the source's header and the objects that
// the header names.
#include "database/core/clone/OdDbWblockDatabase.h"

#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/clone/OdDbInsertMerge.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStreamBuf.h"

namespace {
void wblockCloneId(OdDbIdMapping& map, const OdDbObjectId& id)
{
  if (id.isNull()) return;
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  if (!object.isNull()) object->wblockClone(&map);
}

OdDbDatabasePtr newDatabaseLike(OdDbDatabase* source)
{
  OdDbHostAppServices* host = source->appServices();
  if (host) return host->createDatabase(false, 0);
  return OdDbDatabase::createObject();
}

// The header of the source goes into the new database through a wblock clone filer; the
// objects it names are cloned when the filer is finished.
void copyHeader(OdDbIdMapping& map, OdDbDatabase* source, OdDbDatabase* target)
{
  OdDbWblockCloneFilerPtr filer = createWblockCloneFiler(&map);
  source->writeDwgFields(filer.get());
  filer->seek(0, kOdSeekFromStart);
  target->readDwgFields(filer.get());
  target->setFilledByCopy();
  filer->processQueuedReferences();
}

// The copies of the tables and of the named-objects dictionary belong to the new database
// itself, which names them in its header, whoever owned them in the source.
void ownByDatabase(OdDbIdMapping& map, OdDbDatabase* source, OdDbDatabase* target)
{
  const OdDbObjectId ids[] = {
    source->getBlockTableId(),   source->getLayerTableId(), source->getTextStyleTableId(),
    source->getLinetypeTableId(), source->getViewTableId(),  source->getUCSTableId(),
    source->getViewportTableId(), source->getRegAppTableId(), source->getDimStyleTableId(),
    source->getNamedObjectsDictionaryId(),
  };
  const OdDbObjectId owner = OdDbDatabaseImpl::getImpl(target)->m_id;
  for (const OdDbObjectId& id : ids) {
    OdDbIdMapEntry entry(id, OdDbObjectId());
    if (id.isNull() || !map.lookup(entry) || !entry.isCloned() || entry.value().isNull()) continue;
    OdDbObjectPtr copy = entry.value().openObject(OdDbObject::kForWrite);
    if (copy.isNull()) continue;
    copy->setOwnerId(owner);
    entry.setOwnerXlated(true);
    map.assign(entry);
  }
}

// Every record named "*Active" (letter case ignored) of the viewport table.
void cloneActiveViewports(OdDbIdMapping& map, OdDbDatabase* source)
{
  OdDbObjectPtr object = source->getViewportTableId().openObject();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(object.get());
  if (table.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead, false);
    if (!record.isNull() && record->getName().compareNoCase(OD_T("*Active")) == 0) record->wblockClone(&map);
  }
}
}  // namespace

OdDbDatabasePtr odDbPrepareWblockDatabase(OdDbIdMapping& map)
{
  OdDbIdMappingImpl* impl = dynamic_cast<OdDbIdMappingImpl*>(&map);
  if (!impl) throw OdError_NotThatKindOfClass(map.isA(), OdDbIdMappingImpl::desc());
  OdDbDatabase* source = map.sourceDatabase();
  if (!source) throw OdError(eNoDatabase);

  OdDbDatabasePtr target = newDatabaseLike(source);
  target->setMEASUREMENT(source->getMEASUREMENT());
  odDbFireWblockNotice(target.get());
  impl->setDestinationDatabase(target.get());
  // This entry also tells the seeding of the map that there is nothing to seed.
  map.assign(OdDbIdMapEntry(OdDbDatabaseImpl::getImpl(source)->m_id, OdDbDatabaseImpl::getImpl(target.get())->m_id,
                            true, true));

  copyHeader(map, source, target.get());
  ownByDatabase(map, source, target.get());
  cloneActiveViewports(map, source);

  OdDbDatabaseImpl* targetImpl = OdDbDatabaseImpl::getImpl(target.get());
  targetImpl->setUCSORG(OdGePoint3d(0, 0, 0));
  targetImpl->setPUCSORG(OdGePoint3d(0, 0, 0));
  targetImpl->setUCSXDIR(OdGeVector3d(1, 0, 0));
  targetImpl->setPUCSXDIR(OdGeVector3d(1, 0, 0));
  targetImpl->setUCSYDIR(OdGeVector3d(0, 1, 0));
  targetImpl->setPUCSYDIR(OdGeVector3d(0, 1, 0));

  wblockCloneId(map, source->getScaleListDictionaryId(true));
  const OdRxObjectPtr current = OdDbDatabaseImpl::getImpl(source)->getCANNOSCALE();
  if (const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(current.get()))
    wblockCloneId(map, scale->scaleId());
  wblockCloneId(map, odDbDictionaryByKey(source, OdString(OD_T("ACAD_MATERIAL")), true));
  wblockCloneId(map, source->getMaterialByLayerId());
  wblockCloneId(map, source->getMaterialByBlockId());
  wblockCloneId(map, source->getMaterialGlobalId());
  return target;
}
