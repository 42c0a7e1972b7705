// Binding external references: the referenced drawing becomes an ordinary block of the host
// and the records that depended on the reference become the host's own.
#include <map>
#include <set>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbCopyDrawOrder.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/xref/OdDbXrefOperations.h"
#include "database/xref/OdDbXrefPurgeFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Deep-clone contexts and duplicate-record modes of the two kinds of bind, and of the
// host-to-host pass that merges duplicates.
const OdInt32 kBindContext = 3;
const OdInt32 kInsertContext = 9;
const OdInt32 kHostContext = 4;
const OdInt32 kKeepExisting = 1;
const OdInt32 kTryOnce = 3;

void warnHost(OdDbDatabase* host, const OdString& text)
{
  if (OdDbHostAppServices* services = host ? host->appServices() : nullptr) services->warningText(text);
}

void reportFailure(OdDbBlockTableRecord* block, OdResult code)
{
  OdString text;
  if (code == eFileNotFound) {
    text.format(block->isUnloaded()
                    ? OD_T("Cannot bind Xref \"%ls\", it is unloaded. Please reload or detach it, and try again.")
                    : OD_T("Cannot bind Xref \"%ls\", it is not found. Please reload or detach it, and try again."),
                block->getName().c_str());
  } else {
    text = OdError(code).description();
  }
  warnHost(block->database(), text);
}

OdDbObjectPtr openForWrite(const OdDbObjectId& id)
{
  OdDbObjectPtr object;
  if (id.openObjectResult(object, OdDbObject::kForWrite) != eOk) return OdDbObjectPtr();
  return object;
}

// The name a record that depended on the reference has in the referenced drawing.
OdString nameInReference(const OdDbSymbolTableRecord* record, const OdDbObjectId& sourceId)
{
  OdDbObjectPtr source = sourceId.openObject();
  if (const OdDbSymbolTableRecord* original = dynamic_cast<const OdDbSymbolTableRecord*>(source.get()))
    return original->getName();
  const OdString name = record->getName();
  const int bar = name.find(u'|');
  return bar < 0 ? name : name.mid(bar + 1);
}

// The records of the host that depend on the reference become the host's own: renamed, or in
// insert mode merged into a record the host has of their plain name (recorded in the
// host-to-host map, and the remembered pair pointed at the record kept).
void makeRecordsIndependent(OdDbDatabase* host, OdDbBlockTableRecord* block, OdDbIdMapping& remembered,
                            OdDbIdMapping& local, bool insertNames)
{
  std::map<OdDbObjectId, OdDbObjectId> sourceOf;
  for (OdDbIdMappingIterPtr it = remembered.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    if (!entry.value().isNull()) sourceOf[entry.value()] = entry.key();
  }
  const OdDbObjectId blockId = block->objectId();
  const OdString prefix = block->getName();
  for (const OdDbObjectId& tableId : {host->getLayerTableId(), host->getLinetypeTableId(), host->getTextStyleTableId(),
                                      host->getDimStyleTableId(), host->getRegAppTableId()}) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForWrite).get());
    if (table.isNull()) continue;
    std::vector<OdDbObjectId> dependents;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead);
      if (!record.isNull() && record->isDependent() && record->xrefBlockId() == blockId)
        dependents.push_back(record->objectId());
    }
    for (const OdDbObjectId& id : dependents) {
      OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(openForWrite(id).get());
      if (record.isNull()) continue;
      const auto source = sourceOf.find(id);
      const OdDbObjectId sourceId = source == sourceOf.end() ? OdDbObjectId() : source->second;
      const OdString original = nameInReference(record.get(), sourceId);
      record->setXrefBlockId(OdDbObjectId());
      setIsResolved(record.get(), false);
      if (insertNames) {
        const OdDbObjectId existing = table->getAt(original);
        if (!existing.isNull() && existing != id) {
          if (!sourceId.isNull()) remembered.assign(OdDbIdMapEntry(sourceId, existing, false, true));
          local.assign(OdDbIdMapEntry(id, existing, false, true));
          continue;
        }
        record->setName(original);
      } else {
        OdString name;
        for (int n = 0;; ++n) {
          name.format(OD_T("%ls$%d$%ls"), prefix.c_str(), n, original.c_str());
          if (!table->has(name)) break;
        }
        record->setName(name);
      }
      local.assign(OdDbIdMapEntry(id, id, true, true));
    }
  }
}

// References of the renamed records to the merged duplicates now name the records kept; the
// duplicates go.
void mergeDuplicates(OdDbIdMapping& local)
{
  std::vector<OdDbIdMapEntry> entries;
  for (OdDbIdMappingIterPtr it = local.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    entries.push_back(entry);
  }
  for (const OdDbIdMapEntry& entry : entries) {
    if (!entry.isCloned()) continue;
    OdDbObjectPtr object = openForWrite(entry.value());
    if (object.isNull()) continue;
    OdDbObjectImpl::getImpl(object.get())->setFlag(kOdDbImplFilledByCopy, true);
    odDbTranslateCopy(local, object.get());
  }
  for (const OdDbIdMapEntry& entry : entries) {
    if (entry.isCloned()) continue;
    OdDbObjectPtr duplicate = openForWrite(entry.key());
    if (!duplicate.isNull() && !duplicate->isErased()) duplicate->erase();
  }
}

bool clonedAlready(OdDbIdMapping& map, const OdDbObjectId& id)
{
  OdDbIdMapEntry entry(id, OdDbObjectId());
  return map.lookup(entry) && entry.isCloned();
}

// What the host still lacks of the referenced drawing: its blocks (but overlaid references and
// layouts), the records of its tables that nothing brought over yet, and the entries of its
// multiline-style and table-style dictionaries.
void cloneRemainingObjects(OdDbIdMapping& map, OdDbDatabase* source, OdDbDatabase* host)
{
  {
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(source->getBlockTableId().openObject().get());
    std::vector<OdDbObjectId> ids;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(it->getRecord(OdDbObject::kForRead).get());
      if (record.isNull() || record->isFromXrefOverlay() || odDbIsLayoutBlock(record.get())) continue;
      ids.push_back(record->objectId());
    }
    for (const OdDbObjectId& id : ids) odDbWblockObjectIntoOwner(map, id, host->getBlockTableId());
  }
  const std::pair<OdDbObjectId, OdDbObjectId> tables[] = {
      {source->getLayerTableId(), host->getLayerTableId()},
      {source->getLinetypeTableId(), host->getLinetypeTableId()},
      {source->getTextStyleTableId(), host->getTextStyleTableId()},
      {source->getDimStyleTableId(), host->getDimStyleTableId()},
  };
  for (const auto& pair : tables) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(pair.first.openObject().get());
    if (table.isNull()) continue;
    std::vector<OdDbObjectId> ids;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead);
      if (!record.isNull() && !record->isDependent() && !clonedAlready(map, record->objectId()))
        ids.push_back(record->objectId());
    }
    for (const OdDbObjectId& id : ids) odDbWblockObjectIntoOwner(map, id, pair.second);
  }
  OdDbDictionaryPtr sourceNames = OdDbDictionary::castFrom(source->getNamedObjectsDictionaryId().openObject().get());
  OdDbDictionaryPtr hostNames = OdDbDictionary::castFrom(host->getNamedObjectsDictionaryId().openObject().get());
  if (sourceNames.isNull() || hostNames.isNull()) return;
  for (const OdChar* key : {OD_T("ACAD_MLINESTYLE"), OD_T("ACAD_TABLESTYLE")}) {
    OdDbDictionaryPtr from = OdDbDictionary::castFrom(sourceNames->getAt(key).openObject().get());
    const OdDbObjectId to = hostNames->getAt(key);
    if (from.isNull() || to.isNull()) continue;
    std::vector<OdDbObjectId> ids;
    for (OdDbDictionaryIteratorPtr it = from->newIterator(); !it->done(); it->next())
      if (!clonedAlready(map, it->objectId())) ids.push_back(it->objectId());
    for (const OdDbObjectId& id : ids) odDbWblockObjectIntoOwner(map, id, to);
  }
}

// The bind body for one resolved reference, inside the host's open transaction.
void bindBody(OdDbBlockTableRecord* block, bool insertNames, OdDbDatabase* xrefDb)
{
  OdDbDatabase* host = block->database();
  OdDbDatabaseImpl* xrefImpl = OdDbDatabaseImpl::getImpl(xrefDb);
  const OdDbObjectId blockId = block->objectId();
  // The merge's pairs again (a drawing loaded without a merge of ours has none).
  OdSmartPtr<OdDbIdMappingImpl> map = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
  map->setXrefBlockId(blockId);
  for (const OdDbIdMapEntry& entry : xrefImpl->m_xrefIdPairs) map->assign(entry);
  map->setSourceDatabase(xrefDb);
  map->setDestinationDatabase(host);
  map->setDeepCloneContext(insertNames ? kInsertContext : kBindContext);
  map->setDuplicateRecordCloning(insertNames ? kKeepExisting : kTryOnce);

  // The record becomes an ordinary block (its full state recorded first, for an abort).
  block->assertWriteEnabled();
  OdDbBlockTableRecordImpl* impl = implOf(block);
  block->setPathName(OdString());
  block->clearNestedXrefIds();
  block->setXrefDatabase(nullptr);
  impl->setFromXrefAttach(false);
  impl->setFromXrefOverlay(false);
  impl->setBlockFlag(kOdDbBlockUnloaded | kOdDbBlockFileNotFound | kOdDbBlockLoadFailed, false);

  std::vector<OdDbObjectId> entities;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(xrefDb->getModelSpaceId().openObject().get());
    if (space.isNull()) throw OdError(eNotThatKindOfClass);
    for (OdDbObjectIteratorPtr it = space->newIterator(true, true); !it->done(); it->step(true, true))
      entities.push_back(it->objectId());
  }

  OdStaticRxObject<OdDbIdMappingImpl> local(host, host, kHostContext, kKeepExisting);
  makeRecordsIndependent(host, block, *map, local, insertNames);
  mergeDuplicates(local);

  OdDbDeepCloneScope scope(*map);
  odDbFireBeginDeepClone(host, *map);
  odDbMapDatabaseObjects(map.get());
  cloneRemainingObjects(*map, xrefDb, host);
  for (const OdDbObjectId& id : entities) odDbWblockObjectIntoOwner(*map, id, blockId);
  scope.translateIds();
  odDbCopyDrawOrder(*map, xrefDb->getModelSpaceId(), blockId);
  scope.end();
  xrefImpl->m_xrefIdPairs.clear();
}

OdResult bindOne(OdDbBlockTableRecord* block, bool insertNames, std::vector<OdDbObjectId>& pending)
{
  OdDbBlockTableRecordImpl* impl = implOf(block);
  OdDbDatabase* host = block->database();
  if (!impl->isXref() || !host) {
    const OdResult code = host ? eBlockIsNotAnExternalReferenceDefinition : eNoDatabase;
    reportFailure(block, code);
    return code;
  }
  OdDbDatabasePtr xrefDb(block->xrefDatabase());
  if (xrefDb.isNull()) {
    reportFailure(block, eFileNotFound);
    return eFileNotFound;
  }
  OdArray<OdDbObjectId> nested;
  block->getNestedXrefIds(nested);
  for (const OdDbObjectId& id : nested) pending.push_back(id);
  host->startTransaction();
  try {
    bindBody(block, insertNames, xrefDb.get());
    host->endTransaction();
    return eOk;
  } catch (const OdError& error) {
    host->abortTransaction();
    // The drawing is held outside the undo records: the reference gets it back.
    if (!block->xrefDatabase() && implOf(block)->isXref()) block->setXrefDatabase(xrefDb.get());
    reportFailure(block, error.code());
    return error.code();
  }
}
}  // namespace

OdResult bindXref(OdDbBlockTableRecord* block, bool insertNames)
{
  if (!block) return eNullObjectPointer;
  std::vector<OdDbObjectId> pending;
  OdResult result = eOk;
  try {
    result = bindOne(block, insertNames, pending);
  } catch (const OdError& error) {
    return error.code();
  }
  // Nested references in the order met; a chain that leads round is met once per record.
  std::set<OdDbObjectId> done{block->objectId()};
  for (size_t i = 0; i < pending.size(); ++i) {
    const OdDbObjectId id = pending[i];
    if (!done.insert(id).second) continue;
    try {
      OdDbBlockTableRecordPtr nested = OdDbBlockTableRecord::castFrom(openForWrite(id).get());
      if (!nested.isNull() && implOf(nested.get())->isXref()) bindOne(nested.get(), insertNames, pending);
    } catch (const OdError&) {
      // The result is the first record's; a nested one that fails stays a reference.
    }
  }
  return result;
}
