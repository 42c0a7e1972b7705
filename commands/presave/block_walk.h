// Internal to the pass. The walks that every converter of the pre-save pass shares: over the block table's
// records in table order, and over one block's entities with the iterator stepped before the entity is looked
// at, so that erasing it or appending new entities does not disturb the walk.
#pragma once
#include <functional>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbEntity.h"

class OdDbDatabase;
class OdRxClass;

// Every record of the block table (erased ones skipped), opened in the mode. Opening the
// table or a record, or a record that is not a block record, raises the kit's error; a
// drawing without a block table has nothing to walk.
// Returns the sum of the per-block results.
int walk_blocks(OdDbDatabase* database, const std::function<int(OdDbBlockTableRecord*)>& perBlock,
                OdDbObject::OpenMode mode = OdDbObject::kForRead);

// As walk_blocks with each record opened for write, calling the per-block function again
// and again (done cleared before the first call) until it sets done.
void walk_blocks_until_done(OdDbDatabase* database,
                            const std::function<int(OdDbBlockTableRecord*, int& done)>& perBlock);

// Each entity of the block, from the first (or the last, backwards), opened for write; the
// iterator is stepped before the function sees the entity. Returns the sum of the results.
int walk_entities(OdDbBlockTableRecord* block, const std::function<int(OdDbEntity*)>& perEntity,
                  bool backwards = false);

// True when the object is of the class or one derived from it.
bool is_kind(const OdDbObject* object, const OdRxClass* cls);
// The same by the class's name in the class dictionary ("AcDbTable"), a proxy entity by
// its original class; false when no such class is registered.
bool is_kind_named(const OdDbObject* object, const OdChar* className);

// The block record that owns the entity, opened for write; null when it has no owner or the
// owner is no block record.
OdDbBlockTableRecordPtr owner_block_for_write(const OdDbEntity* entity);

// Each record of the symbol table (erased ones skipped), opened in the mode; opening the
// table or a record raises the kit's error. A null table id has no records.
void walk_table_records(const OdDbObjectId& tableId, const std::function<void(OdDbObject*)>& perRecord,
                        OdDbObject::OpenMode mode = OdDbObject::kForWrite);

// The model-space block opened for write; null when the drawing has none. An id that does
// not open, or opens as something else, raises the kit's error.
OdDbBlockTableRecordPtr open_model_space(OdDbDatabase* database);
