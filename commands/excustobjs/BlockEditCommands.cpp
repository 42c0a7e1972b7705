// BEDIT and BCLOSE of the group "DrxDebug": a block edited in place of model space. BEDIT parks
// the model-space contents in an anonymous block by swapping the two records' ids and clones the
// block's entities into the fresh model space; BCLOSE swaps them back and, when asked to save,
// gives the edited contents the block's id.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/objects/OdDbHandle.h"
#include "database/symtab/OdDbBlockTable.h"

namespace
{
// One block edit for the whole process, whichever drawing the command runs on.
struct BlockEditState
{
  bool active = false;
  OdDbObjectId block;        // the block being edited
  OdDbObjectId parkedSpace;  // the anonymous record; the parked model space after the swap
  OdDbObjectId modelSpace;   // the drawing's model-space id when the edit began
};
BlockEditState& blockEdit()
{
  static BlockEditState state;
  return state;
}

const OdChar kAnonymous[] = u"*U";
const OdChar kModelSpace[] = u"*Model_Space";

OdDbBlockTableRecordPtr openBlock(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForWrite)
{
  return exCustOpenAs<OdDbBlockTableRecord>(id, mode);
}
}  // namespace

void exCustCmdBEDIT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  BlockEditState& state = blockEdit();
  if (state.active) {
    cmd.io->putString(OdString(u"BEDIT session is active, use BCLOSE"));
    return;
  }
  state = BlockEditState();
  state.active = true;
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select object <done>:"), 384);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  if (it->done()) throw OdError(eInvalidInput);
  state.block = it->objectId();
  {
    OdDbBlockTablePtr table =
        exCustOpenAs<OdDbBlockTable>(cmd.database->getBlockTableId(), OdDbObject::kForWrite);
    OdDbBlockTableRecordPtr parked = OdDbBlockTableRecord::createObject();
    parked->setName(OdString(kAnonymous));
    state.parkedSpace = table->add(parked.get());
  }
  state.modelSpace = cmd.database->getModelSpaceId();
  {
    OdDbBlockTableRecordPtr contents = openBlock(state.modelSpace);
    contents->swapIdWith(state.parkedSpace, true, true);
    // The record with the contents now answers to the parked id, the empty one to model space's.
    OdDbBlockTableRecordPtr fresh = openBlock(state.modelSpace);
    contents->setName(OdString(kAnonymous));
    fresh->setName(OdString(kModelSpace));
    fresh->setLayoutId(contents->getLayoutId());
  }
  OdDbBlockTableRecordPtr block = openBlock(state.block, OdDbObject::kForRead);
  OdArray<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr entities = block->createEntityIterator(); !entities->done(); entities->step())
    ids.append(entities->objectId());
  block.release();
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  map->setDestinationDatabase(cmd.database.get());
  cmd.database->deepCloneObjects(ids, state.modelSpace, *map);
}

void exCustCmdBCLOSE(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  BlockEditState& state = blockEdit();
  if (!state.active) {
    cmd.io->putString(OdString(u"BEDIT session is not active, use BEDIT"));
    return;
  }
  state.active = false;
  {
    OdDbBlockTableRecordPtr parked = openBlock(state.parkedSpace);
    OdDbBlockTableRecordPtr edited = openBlock(state.modelSpace);
    edited->swapIdWith(state.parkedSpace, true, true);
    // The parked contents answer to model space's id again, the edited ones to the parked id.
    edited->setName(OdString(kAnonymous));
    parked->setName(OdString(kModelSpace));
  }
  if (cmd.io->getKeyword(OdString(u"Save changes to block?"), OdString(u"Yes No"), -1) == 0) {
    OdDbBlockTableRecordPtr edited = openBlock(state.parkedSpace);
    OdDbBlockTableRecordPtr old = openBlock(state.block);
    const OdString name = old->getName();
    edited->swapIdWith(state.block, true, true);
    // The old definition answers to the parked id now; its name is freed before the edited
    // contents take it.
    old->setName(OdString(u"bedit_temp_") + odDbHandleToStr(state.parkedSpace.getHandle()));
    edited->setName(name);
    old->setName(OdString(kAnonymous));
    // An ordinary block again: not the model layout's.
    edited->setLayoutId(OdDbObjectId());
  }
  openBlock(state.parkedSpace)->erase(true);
}
