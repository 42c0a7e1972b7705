// CompoundIdTest of the group "DrxDebug", and TransactionPerformanceTest and
// ExplodeToBlockTest of "DrxDebug clone tests": commands without prompts that exercise compound
// ids, many deep clones in one transaction and the explode of references into another drawing.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbCompoundObjectId.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// Rotation about Z through the origin, then the scale about the origin, then the move.
OdGeMatrix3d referencePlacement(double angle, double scale, const OdGeVector3d& move)
{
  OdGeMatrix3d matrix = OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis);
  matrix = OdGeMatrix3d::scaling(scale) * matrix;
  return OdGeMatrix3d::translation(move) * matrix;
}

OdDbObjectId addBlock(OdDbBlockTable* table, const char16_t* name)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(name));
  return table->add(block.get());
}

OdDbObjectId appendReference(const OdDbObjectId& owner, const OdDbObjectId& block,
                             const OdGeMatrix3d& transform)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block);
  reference->setBlockTransform(transform);
  return exCustOpenAs<OdDbBlockTableRecord>(owner, OdDbObject::kForWrite)->appendEntity(reference.get());
}

// A compound id made through its class (not initialized when the class is not registered).
OdSmartPtr<OdDbCompoundObjectId> newCompoundId()
{
  OdRxClass* cls = OdDbCompoundObjectId::desc();
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdSmartPtr<OdDbCompoundObjectId> id = OdDbCompoundObjectId::castFrom(made.get());
  if (id.isNull()) throw OdError(eNotInitializedYet);
  return id;
}

const int kCloneCount = 50000;
}  // namespace

void exCustCmdCompoundIdTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTablePtr table =
      exCustOpenAs<OdDbBlockTable>(cmd.database->getBlockTableId(), OdDbObject::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  const OdDbObjectId block1 = addBlock(table.get(), u"BLOCK1");
  const OdDbObjectId lineId =
      exCustOpenAs<OdDbBlockTableRecord>(block1, OdDbObject::kForWrite)->appendEntity(line.get());
  line.release();
  const OdDbObjectId block2 = addBlock(table.get(), u"BLOCK2");
  const OdDbObjectId inner =
      appendReference(block2, block1, referencePlacement(1.0, 2.0, OdGeVector3d(10, 0, 0)));
  const OdDbObjectId outer = appendReference(cmd.database->getModelSpaceId(), block2,
                                             referencePlacement(-0.7, 3.0, OdGeVector3d(0, 5, 0)));
  OdArray<OdDbObjectId> path;
  path.append(outer);
  path.append(inner);
  OdSmartPtr<OdDbCompoundObjectId> byPath = newCompoundId();
  byPath->setPath(lineId, path, cmd.database.get());
  path.append(lineId);
  OdSmartPtr<OdDbCompoundObjectId> byFullPath = newCompoundId();
  byFullPath->setFullPath(path);
  OdSmartPtr<OdDbCompoundObjectId> copied = newCompoundId();
  copied->set(*byPath);
  OdGeMatrix3d transform;
  copied->getTransform(transform);
  copied->set(lineId);
}

void exCustCloneInOneTransaction(OdDbDatabase* database, int count)
{
  OdDbBlockTableRecordPtr space =
      exCustOpenAs<OdDbBlockTableRecord>(database->getActiveLayoutBTRId(), OdDbObject::kForRead);
  OdDbLayoutPtr layout = exCustOpenAs<OdDbLayout>(space->getLayoutId(), OdDbObject::kForWrite);
  const OdDbObjectId target = layout->getBlockTableRecordId();
  layout.release();
  space.release();
  // The line belongs to no block: only its clones land in the layout's block.
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(database);
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  OdArray<OdDbObjectId> ids;
  ids.append(database->addObject(line.get()));
  line.release();
  database->startTransaction();
  for (int i = 0; i < count; ++i) {
    OdDbIdMappingPtr map = odDbCreateIdMapping(8);
    map->setDestinationDatabase(database);
    database->deepCloneObjects(ids, target, *map);
  }
  database->endTransaction();
}

void exCustCmdTransactionPerformanceTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  exCustCloneInOneTransaction(cmd.database.get(), kCloneCount);
}

void exCustCmdExplodeToBlockTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbHostAppServices* services = cmd.database->appServices();
  if (!services) throw OdError(eNotInitializedYet);
  OdDbDatabasePtr target = services->createDatabase(true, cmd.database->getMEASUREMENT());
  {
    OdDbBlockTableRecordPtr into =
        exCustOpenAs<OdDbBlockTableRecord>(target->getModelSpaceId(), OdDbObject::kForWrite);
    OdDbBlockTableRecordPtr model =
        exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForRead);
    for (OdDbObjectIteratorPtr it = model->createEntityIterator(); !it->done(); it->step()) {
      OdDbBlockReferencePtr reference =
          OdDbBlockReference::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
      // One level: a nested reference arrives as itself.
      if (!reference.isNull()) reference->explodeToBlock(into.get());
    }
  }
  // Deny all, created or replaced.
  OdStreamBufPtr stream = exCustOpenForWrite(OdString(u"c:\\explodeBlockReferences_3_01.dwg"), 0x10, 2);
  target->writeStream(stream.get(), 0, 29, false, 16);
}
