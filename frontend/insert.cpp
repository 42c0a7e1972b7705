// "/INSERT=FILE": the inserted drawing goes through a block of its own into model space.
#include "frontend/insert.h"

#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

namespace
{
// A block name that neither drawing holds.
OdString freeBlockName(OdDbDatabase* receiving, OdDbDatabase* inserted)
{
  OdDbSymbolTablePtr mine = OdDbSymbolTable::castFrom(receiving->getBlockTableId().openObject().get());
  OdDbSymbolTablePtr theirs = OdDbSymbolTable::castFrom(inserted->getBlockTableId().openObject().get());
  if (mine.isNull() || theirs.isNull()) throw OdError(eNotThatKindOfClass);
  for (int n = 0;; ++n) {
    OdString name(u"SHEETMILL$INSERT");
    if (n) name += OdString(std::to_string(n).c_str());
    if (!mine->has(name) && !theirs->has(name)) return name;
  }
}

// The insert itself: the block, its entities moved into model space in their draw order, the
// block erased.
int insertThroughBlock(OdDbDatabase* receiving, OdDbDatabase* inserted)
{
  OdDbObjectId blockId;
  receiving->insert(blockId, freeBlockName(receiving, inserted), inserted);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
  if (block.isNull()) throw OdError(eNotThatKindOfClass);
  OdArray<OdDbObjectId> ids, drawn;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
  // The block draws them in the inserted drawing's order; model space is to do the same.
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true, true); !it->done(); it->step())
    drawn.append(it->objectId());
  block.release();
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(receiving->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  if (model.isNull()) throw OdError(eNotThatKindOfClass);
  if (!ids.isEmpty()) {
    const OdResult moved = model->assumeOwnershipOf(ids);
    if (moved != eOk) throw OdError(moved);
    if (drawn != ids) model->getSortentsTable(true)->setRelativeDrawOrder(drawn);
  }
  model.release();
  blockId.openObject(OdDbObject::kForWrite)->erase();
  return int(ids.size());
}
}  // namespace

int insert_drawing(OdDbDatabase* receiving, OdDbDatabase* inserted)
{
  if (!receiving || !inserted) throw OdError(eNoDatabase);
  // One transaction: a failure anywhere takes back every record the insert merged or made.
  receiving->startTransaction();
  int added = 0;
  try {
    added = insertThroughBlock(receiving, inserted);
  } catch (...) {
    receiving->abortTransaction();
    throw;
  }
  receiving->endTransaction();
  return added;
}
