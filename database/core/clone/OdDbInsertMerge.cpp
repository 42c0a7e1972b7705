// Inserting one drawing into another: the records of the symbol tables and the entries of the
// standard dictionaries come over through the map before the inserted contents.
#include "database/core/clone/OdDbInsertMerge.h"

#include "database/objects/OdDbDictionary.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
// The copy made for the key, when the map holds one.
bool clonedCopy(const OdDbIdMapping& map, const OdDbObjectId& key, OdDbIdMapEntry& entry)
{
  // The pair starts with a null value and the lookup fills it in. The caller's entry is
  // overwritten even when the result is false.
  entry = OdDbIdMapEntry(key, OdDbObjectId());
  // A pair not marked as cloned fails here, so callers leave the owner of an object that the map
  // merely points at unchanged.
  return map.lookup(entry) && entry.isCloned() && !entry.value().isNull();
}

// The owner is set through the opened object, erased ones included. When the object does not open,
// the owner goes straight onto the id's stub, and an id without a stub is passed over.
void giveOwner(const OdDbObjectId& copyId, const OdDbObjectId& owner)
{
  OdDbObjectPtr copy = copyId.openObject(OdDbObject::kForWrite, true);
  if (!copy.isNull()) copy->setOwnerId(owner);
  else if (copyId.stub()) copyId.stub()->setOwnerId(owner);
}

// Wblock-clones the object; when a copy was made it belongs to the owner.
void cloneWithOwner(const OdDbObject* object, OdDbIdMapping& map, const OdDbObjectId& owner)
{
  object->wblockClone(&map);
  OdDbIdMapEntry entry;
  // The map is the only link between the clone call and its result, so this lookup has to come
  // after wblockClone.
  if (clonedCopy(map, object->objectId(), entry)) giveOwner(entry.value(), owner);
}

// A null pointer means only that nothing could be opened; an object of another class throws.
// Callers therefore test for null alone.
template <class T>
OdSmartPtr<T> openAs(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  OdDbObjectPtr object = id.openObject(mode);
  if (object.isNull()) return OdSmartPtr<T>();
  OdSmartPtr<T> cast = T::castFrom(object.get());
  if (cast.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return cast;
}

}  // namespace

OdDbObjectId odDbDictionaryByKey(OdDbDatabase* database, const OdString& key, bool create)
{
  OdDbObjectId rootId = database->getNamedObjectsDictionaryId();
  OdDbDictionaryPtr root = openAs<OdDbDictionary>(rootId);
  if (root.isNull()) return OdDbObjectId();
  OdDbObjectId id = root->getAt(key);
  // Without create, the id of an erased dictionary is returned as it is, so callers must test
  // isErased as well as isNull.
  if (!create || (!id.isNull() && !id.isErased())) return id;
  // The root is opened for write only once an entry really has to be made; a plain lookup needs
  // read access alone.
  root = openAs<OdDbDictionary>(rootId, OdDbObject::kForWrite);
  OdDbDictionaryPtr made = OdDbDictionary::createObject();
  return root->setAt(key, made.get());
}

namespace {

// The lambdas capture nothing, which lets them convert to the plain function pointers of the table
// below.
#define MEMBER_GETTER(Name) \
  [](OdDbDatabase* db, bool create) { return db->get##Name##DictionaryId(create); }
#define KEY_GETTER(Key) \
  [](OdDbDatabase* db, bool create) { return odDbDictionaryByKey(db, OdString(OD_T(Key)), create); }

const OdDbDictionaryGetter kMergedDictionaries[] = {
  MEMBER_GETTER(PlotStyleName), MEMBER_GETTER(PlotSettings), MEMBER_GETTER(MLineStyle),
  MEMBER_GETTER(Color),         KEY_GETTER("ACAD_MATERIAL"), MEMBER_GETTER(TableStyle),
  MEMBER_GETTER(MLeaderStyle),  MEMBER_GETTER(ScaleList), KEY_GETTER("ACAD_VISUALSTYLE"),
  MEMBER_GETTER(Group),
};
#undef MEMBER_GETTER
#undef KEY_GETTER
}  // namespace

void odDbInsertObject(const OdDbObject* object, OdDbIdMapping& map, const OdDbObjectId& owner,
                      OdDbObjectIdArray* collector)
{
  if (!object) return;
  object->wblockClone(&map);
  OdDbIdMapEntry entry;
  // The test reads the map, not this call's result: an object whose copy was made earlier is given
  // the owner and collected again.
  if (!clonedCopy(map, object->objectId(), entry)) return;
  giveOwner(entry.value(), owner);
  if (owner.isNull()) {
    entry.setOwnerXlated(true);
    // The flag was set on a local entry and reaches the map only through this assignment.
    map.assign(entry);
  }
  if (collector) collector->append(entry.value());
}

void odDbMergeSymbolTable(const OdDbObjectId& sourceTable, const OdDbObjectId& destinationTable, OdDbIdMapping& map)
{
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(sourceTable);
  if (table.isNull()) return;
  // The two flags start at the beginning and skip erased records; step repeats them to keep the
  // same direction and filter.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbObjectPtr record = it->getRecordId().openObject();
    if (!record.isNull()) cloneWithOwner(record.get(), map, destinationTable);
  }
}

void odDbMergeDictionary(OdDbIdMapping& map, OdDbDictionaryGetter getter)
{
  OdDbDatabase* source = map.sourceDatabase();
  OdDbDatabase* destination = map.destinationDatabase();
  if (!source || !destination || !getter) return;
  // The source is asked without create, so merging never adds a dictionary to it.
  OdDbObjectId sourceId = getter(source, false);
  if (sourceId.isNull() || sourceId.isErased()) return;
  OdDbDictionaryPtr from = openAs<OdDbDictionary>(sourceId);
  if (from.isNull()) return;
  OdDbObjectId destinationId = getter(destination, false);
  if (destinationId.isNull() || destinationId.isErased()) {
    destinationId = getter(destination, true);
    if (destinationId.isNull()) return;
    // Only a dictionary made here gets a pair in this function. For example, with three entries in
    // the source and no such dictionary in the destination, one is made and mapped, then the three
    // entries are cloned with it as owner.
    map.assign(OdDbIdMapEntry(sourceId, destinationId, true, true));
  }
  for (OdDbDictionaryIteratorPtr it = from->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->getObject(OdDbObject::kForRead);
    if (!entry.isNull()) cloneWithOwner(entry.get(), map, destinationId);
  }
}

void odDbMergeTablesAndDictionaries(OdDbIdMapping& map)
{
  OdDbDatabase* source = map.sourceDatabase();
  OdDbDatabase* destination = map.destinationDatabase();
  // A missing database is an error here, while odDbMergeDictionary just returns.
  if (!source || !destination) throw OdError(eNoDatabase);
  odDbMergeSymbolTable(source->getLayerTableId(), destination->getLayerTableId(), map);
  odDbMergeSymbolTable(source->getLinetypeTableId(), destination->getLinetypeTableId(), map);
  odDbMergeSymbolTable(source->getDimStyleTableId(), destination->getDimStyleTableId(), map);
  odDbMergeSymbolTable(source->getRegAppTableId(), destination->getRegAppTableId(), map);
  odDbMergeSymbolTable(source->getTextStyleTableId(), destination->getTextStyleTableId(), map);
  // A dictionary absent from the source is skipped and the loop goes on; an exception ends it,
  // with the earlier merges left in place.
  for (OdDbDictionaryGetter getter : kMergedDictionaries) odDbMergeDictionary(map, getter);
}
