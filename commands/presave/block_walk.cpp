// The block and entity walks of the pre-save pass.
#include "commands/presave/block_walk.h"

#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"

namespace {
// Walks a drawing's blocks, symbol table records and entities, opening each object just for the
// callback that receives it. The block walks share one iteration that passes on ids, and the
// record is opened and its class checked in the walk's own lambda, which is what lets one walk
// reopen the same record repeatedly. Opening a table or a block record raises on failure, whereas
// an entity that does not open is passed over. The kind tests and owner lookup serve callbacks
// that must decide what they were given.
OdDbBlockTableRecordPtr openRecord(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode);
  if (!object->isA()->isDerivedFrom(OdDbBlockTableRecord::desc()))
    throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return OdDbBlockTableRecordPtr(static_cast<OdDbBlockTableRecord*>(object.get()));
}

// Passes the id and the mode on without opening the record, so the caller decides how often to
// open it and how long to hold it.
template <class Each>
void eachRecord(OdDbDatabase* database, OdDbObject::OpenMode mode, Each each)
{
  if (!database) throw OdError(eNoDatabase);
  // A drawing made without its tables has no blocks to walk.
  if (database->getBlockTableId().isNull()) return;
  OdDbObjectPtr object = database->getBlockTableId().openObjectOrThrow(OdDbObject::kForRead);
  // The class is checked first because the static_cast below does no check of its own.
  if (!object->isA()->isDerivedFrom(OdDbBlockTable::desc()))
    throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTable::desc());
  OdDbSymbolTableIteratorPtr it = static_cast<OdDbBlockTable*>(object.get())->newIterator(true, true);
  // A damaged table may hold an entry without its record: there is nothing to walk there.
  for (it->start(true, true); !it->done(); it->step(true, true))
    if (!it->getRecordId().isNull()) each(it->getRecordId(), mode);
}
}  // namespace

int walk_blocks(OdDbDatabase* database, const std::function<int(OdDbBlockTableRecord*)>& perBlock,
                OdDbObject::OpenMode mode)
{
  int sum = 0;
  eachRecord(database, mode, [&](const OdDbObjectId& id, OdDbObject::OpenMode m) {
    // The pointer lives for one callback, so a callback must not keep the raw record beyond its
    // return.
    OdDbBlockTableRecordPtr record = openRecord(id, m);
    sum += perBlock(record.get());
  });
  return sum;
}

void walk_blocks_until_done(OdDbDatabase* database,
                            const std::function<int(OdDbBlockTableRecord*, int& done)>& perBlock)
{
  eachRecord(database, OdDbObject::kForWrite, [&](const OdDbObjectId& id, OdDbObject::OpenMode m) {
    int done = 0;
    // The record is opened afresh for each call, and done starts at 0 for every block. A callback
    // that leaves done at 0 is called again without limit; its return value is not used.
    while (!done) {
      OdDbBlockTableRecordPtr record = openRecord(id, m);
      perBlock(record.get(), done);
    }
  });
}

int walk_entities(OdDbBlockTableRecord* block, const std::function<int(OdDbEntity*)>& perEntity,
                  bool backwards)
{
  int sum = 0;
  // The same flag sets the starting end and the step direction, and the two must agree: backwards
  // starts at the last entity and steps towards the first.
  OdDbObjectIteratorPtr it = block->newIterator(!backwards, true);
  while (!it->done()) {
    // The id must be read before the step, as the iterator then stands on the next entity or at
    // the end.
    const OdDbObjectId id = it->objectId();
    it->step(!backwards, true);
    OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    // An object that did not open or is no entity adds nothing to the sum, and the walk goes on.
    if (!entity.isNull()) sum += perEntity(entity.get());
  }
  return sum;
}

bool is_kind(const OdDbObject* object, const OdRxClass* cls)
{
  return object && cls && object->isA()->isDerivedFrom(cls);
}

bool is_kind_named(const OdDbObject* object, const OdChar* className)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  if (classes.isNull() || !object) return false;
  // An unregistered name gives null here and the answer is false, even for a proxy whose original
  // class has that name.
  OdRxClassPtr cls = OdRxClass::castFrom(classes->valueByKey(OdString(className)).get());
  if (cls.isNull()) return false;
  if (is_kind(object, cls.get())) return true;
  // An entity kept as the record it was loaded with, of a class whose fields are not built,
  // is of its original class.
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(object);
  if (proxy.isNull()) return false;
  OdRxClassPtr original = OdRxClass::castFrom(classes->valueByKey(proxy->originalClassName()).get());
  // Derived classes count too: a proxy of a registered table class answers to
  // "AcDbBlockReference", since AcDbTable derives from it.
  return !original.isNull() && original->isDerivedFrom(cls.get());
}

OdDbBlockTableRecordPtr owner_block_for_write(const OdDbEntity* entity)
{
  const OdDbObjectId owner = entity->ownerId();
  if (owner.isNull()) return OdDbBlockTableRecordPtr();
  OdDbObjectPtr object = owner.openObject(OdDbObject::kForWrite);
  return OdDbBlockTableRecord::castFrom(object.get());
}

void walk_table_records(const OdDbObjectId& tableId, const std::function<void(OdDbObject*)>& perRecord,
                        OdDbObject::OpenMode mode)
{
  if (tableId.isNull()) return;
  OdDbObjectPtr object = tableId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(object.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTable::desc());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    // A record that fails to open raises and ends the walk; the records before it have already
    // been handed over.
    OdDbObjectPtr record = it->getRecordId().openObjectOrThrow(mode);
    perRecord(record.get());
  }
}

OdDbBlockTableRecordPtr open_model_space(OdDbDatabase* database)
{
  const OdDbObjectId id = database->getModelSpaceId();
  // Only a null id gives a null result, so callers need a single null test.
  return id.isNull() ? OdDbBlockTableRecordPtr() : openRecord(id, OdDbObject::kForWrite);
}
