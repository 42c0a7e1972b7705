// The dimension recompute extension, its loader and the dimension block helpers.
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbClassPresence.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"

// Finds the extension that can build a dimension's block, loading its module on demand, and uses
// it to fill missing or empty blocks. The loader hangs on OdDbDimension and forwards its calls
// through odDimGetRecomputePE, which loads the module, asks the dimension again and refuses the
// loader as an answer. The block rebuild uses the same lookup, and the pass over a drawing gathers
// dimension ids first, then rebuilds them one by one.
KIT_RX_DEFINE(OdDbDimensionRecomputePE, OdRxObject);
KIT_RX_DEFINE_DYNAMIC(OdDbDimensionRecomputePELoader, OdDbDimensionRecomputePE);

static OdStaticRxObject<OdDbDimensionRecomputePELoader>* s_pLoader = nullptr;

void odDbAttachDimensionRecompute()
{
  // Static because the class keeps this address after the function returns; attaching again after
  // a detach hands over the same object.
  static OdStaticRxObject<OdDbDimensionRecomputePELoader> loader;
  s_pLoader = &loader;
  OdDbDimension::desc()->attachExtension(OdDbDimensionRecomputePE::desc(), &loader);
}

void odDbDetachDimensionRecompute()
{
  if (OdDbDimension::desc()) OdDbDimension::desc()->detachExtension(OdDbDimensionRecomputePE::desc());
  s_pLoader = nullptr;
}

OdDbDimensionRecomputePEPtr odDimGetRecomputePE(OdDbDimension* dimension)
{
  try {
    // The module must be in before the dimension is asked, or the loader could answer in place of
    // the kind's extension. Without a linker, only extensions already attached can answer.
    if (OdRxDynamicLinker* linker = odRuntimeLinker()) linker->acquireModule(OD_T("RecomputeDimBlock"), true);
    OdDbDimensionRecomputePEPtr pe = OdDbDimensionRecomputePE::castFrom(dimension);
    // Refusing the loader keeps its forwarding methods from calling themselves without end. The
    // throw lands in the handler below, so callers get null, not an exception.
    if (pe.isNull() || pe->isA() == OdDbDimensionRecomputePELoader::desc()) throw OdError(eNotThatKindOfClass);
    return pe;
  } catch (const OdError& error) {
    // With no dimension, database or host services, the failure passes without a warning.
    OdDbDatabase* db = dimension ? dimension->database() : nullptr;
    if (db && db->appServices()) db->appServices()->warningForError(error);
  }
  return OdDbDimensionRecomputePEPtr();
}

void OdDbDimensionRecomputePELoader::recomputeDimMeasurement(OdDbDimension* dimension)
{
  OdDbDimensionRecomputePEPtr pe = odDimGetRecomputePE(dimension);
  if (!pe.isNull()) pe->recomputeDimMeasurement(dimension);
}

void OdDbDimensionRecomputePELoader::updateDimBlock(OdDbDimension* dimension, OdDbObjectContextData* context)
{
  OdDbDimensionRecomputePEPtr pe = odDimGetRecomputePE(dimension);
  if (!pe.isNull()) pe->updateDimBlock(dimension, context);
}

void OdDbDimensionRecomputePELoader::formatMeasurement(OdDbDimension* dimension, OdString& result,
                                                        double measurement, const OdString& userText)
{
  OdDbDimensionRecomputePEPtr pe = odDimGetRecomputePE(dimension);
  // Without an extension, result keeps whatever the caller had in it.
  if (!pe.isNull()) pe->formatMeasurement(dimension, result, measurement, userText);
}

OdDbBlockTableRecordPtr odDimBlockForWrite(OdDbDimension* dimension)
{
  OdDbDatabase* db = dimension->database();
  if (!db) return OdDbBlockTableRecordPtr();
  if (dimension->ownsBlock()) {
    // Opened even when erased, so that the existing block can be revived and its id stays valid.
    OdDbBlockTableRecordPtr own =
        OdDbBlockTableRecord::castFrom(dimension->blockId().openObject(OdDbObject::kForWrite, true).get());
    if (!own.isNull()) {
      if (own->isErased()) own->erase(false);
      return own;
    }
  }
  // No block, or one another dimension uses as well: that one stays for its other user.
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObjectOrThrow(OdDbObject::kForWrite).get());
  if (table.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*D"));
  OdDbObjectId id = table->add(block.get());
  // Marks the new block as owned, so the next call reuses it and adds no further one.
  dimension->setBlockId(id, true);
  return block;
}

static bool blockIsEmpty(const OdDbDimension* dimension)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(dimension->blockId().openObject().get());
  // An id that opens no block record counts as empty, which lets one test cover both missing and
  // empty blocks.
  if (block.isNull()) return true;
  OdDbObjectIteratorPtr it = block->createEntityIterator();
  return it->done();
}

bool odDimRecomputeBlock(OdDbDimension* dimension, bool force)
{
  // Tested before force, so even a forced call leaves such a dimension alone.
  if (dimension->isOnConstraintsLayer()) return false;
  if (!force && !blockIsEmpty(dimension)) return false;
  OdDbDimensionRecomputePEPtr pe = odDimGetRecomputePE(dimension);
  if (pe.isNull()) return false;
  pe->updateDimBlock(dimension, nullptr);
  // A recompute that failed, or a dimension outside a database, leaves no block to show.
  return !blockIsEmpty(dimension);
}

int odDimRecomputeMissingBlocks(OdDbDatabase* database)
{
  // A drawing without dimensions is not walked: the walk opens every entity.
  if (!odDbMayHoldObjectsOf(database, OdDbDimension::desc())) return 0;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(database->getBlockTableId().openObject().get());
  if (table.isNull()) return 0;
  // The dimensions are gathered first: a rebuild adds blocks to the table being walked.
  OdDbObjectIdArray dimensions;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      OdDbDimensionPtr dimension = OdDbDimension::castFrom(entity.get());
      // Only the id is kept, so the dimension is not held open for reading when the second loop
      // opens it for write.
      if (!dimension.isNull() && blockIsEmpty(dimension.get())) dimensions.append(e->objectId());
    }
  }
  int rebuilt = 0;
  for (const OdDbObjectId& id : dimensions) {
    OdDbDimensionPtr dimension = OdDbDimension::castFrom(id.openObject(OdDbObject::kForWrite).get());
    // Unforced, so emptiness is tested again just before the rebuild. Of three gathered
    // dimensions, one on the constraints layer and two that get entities, the count is 2.
    if (!dimension.isNull() && odDimRecomputeBlock(dimension.get(), false) && !blockIsEmpty(dimension.get())) ++rebuilt;
  }
  return rebuilt;
}
