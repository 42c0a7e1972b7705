// REFEDITEX, REFSETEX and REFCLOSEEX of the group "Long transactions": a block reference's
// entities checked out into the current space through the long-transaction manager, edited
// there in the reference's placement, and checked back in or thrown away; and
// REFEDIT_XREF_NESTED_BLOCK: a block inside an external reference checked out, moved and
// checked in again in one run.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/fields/OdValue.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/xref/OdDbXrefResolution.h"
#include "runtime/OdStreamBuf.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/services/OdDbLongTransWorkSetIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdRxClass.h"

namespace
{
const OdChar kBlockKey[] = u"REFEDIT_BLOCK_ID";
const OdChar kNoSession[] = u"No active REFEDIT session";

OdString messageOf(const ExCustDrawingCommand& cmd, OdResult code)
{
  OdDbHostAppServices* services = cmd.database->appServices();
  return services ? services->formatMessage(code) : OdString(u"Error");
}

OdApLongTransactionManager* manager()
{
  OdApLongTransactionManager* found = odApLongTransactionManager();
  if (!found) throw OdError(eNotInitializedYet);
  return found;
}

// Every entry of the work set (members only, none removed), opened for write, moved by the matrix.
void transformWorkSet(const OdDbObjectId& transactionId, const OdGeMatrix3d& matrix)
{
  OdDbLongTransactionPtr transaction = exCustOpenAs<OdDbLongTransaction>(transactionId, OdDbObject::kForRead);
  for (OdDbLongTransWorkSetIteratorPtr it = transaction->createWorkSetIterator(); !it->isDone(); it->moveNext())
    if (!it->currentIsErased()) exCustOpenAs<OdDbEntity>(it->currentId(), OdDbObject::kForWrite)->transformBy(matrix);
}

// The first object picked at "Select reference", open for read; null, with the message
// printed, when nothing is picked or it is not a block reference.
OdDbBlockReferencePtr selectedReference(ExCustDrawingCommand& cmd)
{
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select reference"), 2);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  if (it->done()) {
    cmd.io->putString(OdString(u"Nothing selected"));
    return OdDbBlockReferencePtr();
  }
  OdDbBlockReferencePtr reference =
      OdDbBlockReference::castFrom(it->objectId().openObjectOrThrow(OdDbObject::kForRead).get());
  if (reference.isNull()) cmd.io->putString(OdString(u"Selected object is not a block reference"));
  return reference;
}

// The external-reference block of the picked reference, open for read; null after the message
// when nothing, no reference or a reference of an ordinary block is picked.
OdDbBlockTableRecordPtr selectedExternalReference(ExCustDrawingCommand& cmd)
{
  OdDbBlockReferencePtr reference = selectedReference(cmd);
  if (reference.isNull()) return OdDbBlockTableRecordPtr();
  OdDbBlockTableRecordPtr xref = exCustOpenAs<OdDbBlockTableRecord>(reference->blockTableRecord(), OdDbObject::kForRead);
  if (xref->isFromXrefAttach()) return xref;
  cmd.io->putString(OdString(u"Selected object is not an external reference"));
  return OdDbBlockTableRecordPtr();
}
}  // namespace

void exCustCmdREFEDITEX(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  if (!manager()->currentLongTransactionFor(cmd.database.get()).isNull()) {
    cmd.io->putString(OdString(u"REFEDIT session is active, use REFCLOSE"));
    return;
  }
  OdDbBlockReferencePtr reference = selectedReference(cmd);
  if (reference.isNull()) return;
  OdDbBlockTableRecordPtr block =
      exCustOpenAs<OdDbBlockTableRecord>(reference->blockTableRecord(), OdDbObject::kForRead);
  const OdGeMatrix3d placement = reference->blockTransform();
  const OdDbObjectId referenceId = reference->objectId();
  reference.release();
  OdArray<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr entities = block->createEntityIterator(); !entities->done(); entities->step())
    ids.append(entities->objectId());
  block.release();
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  OdDbObjectId transactionId;
  const OdResult result =
      manager()->checkOut(transactionId, ids, cmd.database->getActiveLayoutBTRId(), *map, referenceId);
  if (result != eOk) {
    cmd.io->putString(OdString(u"REFEDIT failed. Reason: ") + messageOf(cmd, result));
    return;
  }
  OdSmartPtr<OdValue> value =
      OdValue::castFrom(OdValue::desc() ? OdValue::desc()->createInstance().get() : nullptr);
  if (value.isNull()) throw OdError(eNotInitializedYet);
  value->set(referenceId);
  cmd.command->setNamedData(OdString(kBlockKey), value.get());
  cmd.io->putString(OdString(u"Use REFCLOSE to end reference editing session."));
  transformWorkSet(transactionId, placement);
  exCustRegen(context);
}

void exCustCmdREFSETEX(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdDbObjectId transactionId = manager()->currentLongTransactionFor(cmd.database.get());
  if (transactionId.isNull()) {
    cmd.io->putString(OdString(kNoSession));
    return;
  }
  OdDbLongTransactionPtr transaction =
      exCustOpenAs<OdDbLongTransaction>(transactionId, OdDbObject::kForWrite);
  const bool add =
      cmd.io->getKeyword(OdString(u"Enter an option [Add/Remove] <Add>:"), OdString(u"Add Remove"), 0) == 0;
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    const bool held = transaction->hasWorkSetEntry(it->objectId());
    if (add == held) continue;
    const OdResult result = add ? transaction->addWorkSetEntry(it->objectId()) : transaction->removeWorkSetEntry(it->objectId());
    if (result != eOk) cmd.io->putString(messageOf(cmd, result));
  }
}

void exCustCmdREFCLOSEEX(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdDbObjectId transactionId = manager()->currentLongTransactionFor(cmd.database.get());
  if (transactionId.isNull()) {
    cmd.io->putString(OdString(kNoSession));
    return;
  }
  const OdInt32 choice = cmd.io->getKeyword(
      OdString(u"Enter option [Save/Discard reference changes] <Save>:"), OdString(u"Save Discard"), 0);
  if (choice != 0) {
    manager()->abortLongTransaction(transactionId, false);
  } else {
    OdDbIdMappingPtr map = odDbCreateIdMapping(8);
    OdRxObjectPtr stored = cmd.command->namedData(OdString(kBlockKey));
    OdSmartPtr<OdValue> value = OdValue::castFrom(stored.get());
    if (value.isNull())
      throw OdError_NotThatKindOfClass(stored.isNull() ? nullptr : stored->isA(), OdValue::desc());
    OdDbObjectId referenceId;
    value->get(referenceId);
    OdDbBlockReferencePtr reference = exCustOpenAs<OdDbBlockReference>(referenceId, OdDbObject::kForWrite);
    transformWorkSet(transactionId, reference->blockTransform().inverse());
    const OdResult result = manager()->checkIn(transactionId, *map, false);
    if (result != eOk) cmd.io->putString(OdString(u"REFCLOSE failed. Reason: ") + messageOf(cmd, result));
    reference->highlight(false);
  }
  cmd.command->setNamedData(OdString(kBlockKey), nullptr);
  exCustRegen(context);
}

void exCustCmdREFEDIT_XREF_NESTED_BLOCK(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr xref = selectedExternalReference(cmd);
  if (xref.isNull()) return;
  // The last block reference of the external drawing names the block edited.
  OdDbObjectId nestedBlock, nestedReference;
  for (OdDbObjectIteratorPtr entities = xref->createEntityIterator(); !entities->done(); entities->step()) {
    OdDbBlockReferencePtr inner = OdDbBlockReference::castFrom(entities->entity().get());
    if (inner.isNull()) continue;
    nestedBlock = inner->blockTableRecord();
    nestedReference = entities->objectId();
  }
  if (nestedReference.isNull()) {
    cmd.io->putString(OdString(u"Nested block not found"));
    return;
  }
  xref.release();
  OdArray<OdDbObjectId> ids;
  {
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(nestedBlock, OdDbObject::kForRead);
    for (OdDbObjectIteratorPtr entities = block->createEntityIterator(); !entities->done(); entities->step())
      ids.append(entities->objectId());
  }
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  OdDbObjectId transactionId;
  if (manager()->checkOut(transactionId, ids, cmd.database->getActiveLayoutBTRId(), *map, nestedReference) != eOk) {
    cmd.io->putString(OdString(u"Failed to checkout"));
    return;
  }
  exCustRegen(context);
  // Moved in the block's own coordinates, not in the references' placement.
  transformWorkSet(transactionId, OdGeMatrix3d::translation(OdGeVector3d(100, 200, 300)));
  OdDbIdMappingPtr checkInMap = odDbCreateIdMapping(8);
  const OdResult result = manager()->checkIn(transactionId, *checkInMap, false);
  if (result != eOk) cmd.io->putString(OdString(u"REFCLOSE failed. Reason: ") + messageOf(cmd, result));
}

void exCustCmdREFEDIT_SAVE(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr xref = selectedExternalReference(cmd);
  if (xref.isNull()) return;
  OdDbDatabasePtr drawing = xref->xrefDatabase();
  // The save needs the drawing loaded.
  if (drawing.isNull()) throw OdError(eNoDatabase);
  xref.release();
  // A resolved drawing keeps its own symbol records (the host holds merged copies), so it is
  // written as it stands: to its own file, in the format it was read from, replacing it.
  {
    const OdUInt32 kDenyAll = 0x10, kCreateAlways = 2;
    OdStreamBufPtr file = exCustOpenForWrite(drawing->getFilename(), kDenyAll, kCreateAlways);
    drawing->writeStream(file.get(), drawing->originalFileType(), drawing->originalFileVersion(), false, 16);
  }
  // The host takes the drawing's records again, as when the reference was resolved.
  remergeXrefDatabase(drawing.get());
}
