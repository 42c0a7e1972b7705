// The group, symbol-record and property commands of the group "DrxDebug": testGroup,
// testSymRecordUnErase, thawlayers, setBlockInsertUnits and setLockPositionInBlock.
#include <initializer_list>
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroup.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"

namespace
{
const OdChar kGroupName[] = u"ZirTestGroup";
}  // namespace

// Runs a group through its editing calls without any prompt: it draws the lines, adds the first
// list, then moves, inserts and removes members in steps that cancel out.
void exCustCmdtestGroup(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbDictionaryPtr groups = exCustOpenAs<OdDbDictionary>(cmd.database->getGroupDictionaryId(true), OdDbObject::kForWrite);
  OdDbGroupPtr group = OdDbGroup::createObject();
  // The dictionary key and the group's own name are set from one constant, so the two agree.
  groups->setAt(OdString(kGroupName), group.get());
  group->setName(OdString(kGroupName));
  group->setSelectable(true);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  // One zigzag of twelve lines; the first six make list A, the others list B.
  OdArray<OdDbObjectId> first, second;
  // Each line starts where the last one ended, and the sign of y flips each time: (0, 0), (1, 1),
  // (2, -1), (3, 1) and so on, until the twelfth line ends at (12, -1).
  OdGePoint3d start(0, 0, 0), end(1, 1, 0);
  for (int k = 1; k <= 12; ++k) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    (k <= 6 ? first : second).append(model->appendEntity(line.get()));
    start = end;
    end = OdGePoint3d(end.x + 1, -end.y, 0);
  }
  // Each pair undoes its first half: the group ends holding A in creation order.
  group->append(first);
  // The arguments are from, to and count. Members 0 1 2 3 4 5 become 0 3 4 5 1 2 here, and the
  // next call takes the two at index 4 back to index 1. The target counts positions after the
  // moved members are taken out, so 4 means the end.
  group->transfer(1, 4, 2);
  group->transfer(4, 1, 2);
  group->transfer(0, 3, 3);
  group->transfer(3, 0, 3);
  group->transfer(0, 2, 4);
  group->transfer(2, 0, 4);
  group->insertAt(0, second);
  group->remove(0, second);
  // The three positions are the front, the middle and the end: with six members in the group,
  // index 6 is one past the last, so that insertion appends. Removing at the same index takes out
  // just the member inserted.
  for (OdUInt32 at : {0u, 3u, 6u}) {
    group->insertAt(at, second[0]);
    group->removeAt(at);
  }
}

// Makes two records of one name in a chosen symbol table and erases and un-erases them in turn. At
// the end the first record is live again and the second is erased.
void exCustCmdtestSymRecordUnErase(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdInt32 choice = cmd.io->getKeyword(
      OdString(u"Enter type of record [Block/Dimstyle/LAyer/LType/Regapp/textSTyle/View/VPort]:"),
      OdString(u"Block Dimstyle LAyer LType Regapp textSTyle View VPort"), -1);
  struct Table
  {
    OdDbObjectId id;
    OdRxClass* recordClass;
  };
  OdDbDatabase* db = cmd.database.get();
  // The rows stand in the order of the keyword list above, because the keyword's position is used
  // as the index. A new keyword needs its row at the same place.
  const Table tables[] = {
      {db->getBlockTableId(), OdDbBlockTableRecord::desc()},   {db->getDimStyleTableId(), OdDbDimStyleTableRecord::desc()},
      {db->getLayerTableId(), OdDbLayerTableRecord::desc()},   {db->getLinetypeTableId(), OdDbLinetypeTableRecord::desc()},
      {db->getRegAppTableId(), OdDbRegAppTableRecord::desc()}, {db->getTextStyleTableId(), OdDbTextStyleTableRecord::desc()},
      {db->getViewTableId(), OdDbViewTableRecord::desc()},     {db->getViewportTableId(), OdDbViewportTableRecord::desc()}};
  // Without a keyword chosen the answer is outside 0 to 7 and the command ends before the table is
  // indexed.
  if (choice < 0 || choice > 7) return;
  const Table& chosen = tables[choice];
  auto newRecord = [&]() {
    OdRxObjectPtr made = chosen.recordClass->createInstance();
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(made.get());
    if (record.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbSymbolTableRecord::desc());
    // Both records get the same name on purpose, since the clash between them is what the sequence
    // below exercises.
    record->setName(OdString(u"1"));
    return record;
  };
  OdDbObjectId firstId;
  {
    OdDbSymbolTablePtr table = exCustOpenAs<OdDbSymbolTable>(chosen.id, OdDbObject::kForWrite);
    // Passing false turns undo recording on, which has to happen before the undo record is
    // started.
    cmd.database->disableUndoRecording(false);
    cmd.database->startUndoRecord();
    firstId = table->add(newRecord().get());
  }
  OdDbSymbolTablePtr table = exCustOpenAs<OdDbSymbolTable>(chosen.id, OdDbObject::kForRead);
  // The results of the erases are not looked at: the second un-erase is refused while the
  // other record holds the name.
  auto erase = [](const OdDbObjectId& id, bool erasing) {
    // The second argument also opens erased objects. Without it an erased record could not be
    // opened, and the un-erase calls would do nothing.
    OdDbObjectPtr record = id.openObject(OdDbObject::kForWrite, true);
    if (!record.isNull()) record->erase(erasing);
  };
  // Erasing the first record frees its name, which lets the second one be added under it.
  erase(firstId, true);
  table->upgradeOpen();
  const OdDbObjectId secondId = table->add(newRecord().get());
  table->downgradeOpen();
  // The second record is live and holds the name at this point, so the un-erase may be refused by
  // an exception, which must not end the sequence.
  try {
    erase(firstId, false);
  } catch (const OdError&) {
    // The duplicate name keeps the first record erased.
  }
  // With the second record erased the name is free again, and the first can come back.
  erase(secondId, true);
  erase(firstId, false);
}

// Takes two selections, layers and then viewports, and thaws the whole layer list in each chosen
// viewport. One filter object serves both, its accepted class being switched in between.
void exCustCmdthawlayers(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  // The layer class is looked up by its runtime name; a missing entry gives null and ends in the
  // throw below.
  OdRxObjectPtr entry = classes.isNull() ? OdRxObjectPtr() : classes->valueByKey(OdString(u"AcDbLayerTableRecord"));
  OdRxClassPtr layerClass = OdRxClass::castFrom(entry.get());
  if (layerClass.isNull()) throw OdError_NotThatKindOfClass(entry.isNull() ? nullptr : entry->isA(), OdRxClass::desc());
  ClassFilter filter(layerClass.get());
  OdDbSelectionSetPtr layers = cmd.io->select(OdString(u"Select a layer <done>:"), 0, nullptr, OdString(), &filter);
  const OdArray<OdDbObjectId> layerIds = layers.isNull() ? OdArray<OdDbObjectId>() : layers->objectIdArray();
  layers.release();
  // This has to follow the layer selection and precede the viewport one, as both prompts are given
  // the same filter.
  filter.setAcceptedClass(OdDbViewport::desc());
  OdDbSelectionSetPtr viewports = cmd.io->select(OdString(u"Select a viewport:"), 0, nullptr, OdString(), &filter);
  const OdArray<OdDbObjectId> viewportIds = viewports.isNull() ? OdArray<OdDbObjectId>() : viewports->objectIdArray();
  for (unsigned i = 0; i < viewportIds.size(); ++i) {
    OdDbViewportPtr viewport = exCustOpenAs<OdDbViewport>(viewportIds[i], OdDbObject::kForWrite);
    viewport->thawLayersInViewport(layerIds);
  }
}

void exCustCmdsetBlockInsertUnits(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 256);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObject(OdDbObject::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
    if (block.isNull()) continue;  // not opened, or no block record: passed over
    const OdInt16 units = block->blockInsertUnits();
    OdString prompt;
    prompt.format(u"Enter block insert units number [%d]", int(units));
    // The current value is shown in the prompt and passed as the default, so an empty answer
    // writes the same units back.
    block->setBlockInsertUnits(OdInt16(cmd.io->getInt(prompt, 0, units)));
  }
}

void exCustCmdsetLockPositionInBlock(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select attribute definition"), 256);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObject(OdDbObject::kForWrite);
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(object.get());
    if (definition.isNull()) continue;  // not opened, or no attribute definition: passed over
    // The flag is shown as 0 or 1, but any non-zero answer locks the position: 5 counts as 1, and
    // only 0 unlocks it.
    const int locked = definition->isPositionLocked() ? 1 : 0;
    OdString prompt;
    prompt.format(u"Enter attribute definition \"lock position\" flag [%d]", locked);
    definition->setPositionLocked(cmd.io->getInt(prompt, 0, locked) != 0);
  }
}
