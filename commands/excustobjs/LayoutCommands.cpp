// The layout commands of the group "DrxDebug": renameLayout, copyFromPlotSettings, NEWLAYOUT,
// SETLAYOUT and MoveModelToPaperspace.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettings.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/OdRxClass.h"

// Five independent command functions, each wrapping its context in an ExCustDrawingCommand and
// reaching the drawing through cmd.database and the prompt through cmd.io. They share no state, so
// they can run in any order. Two of them work on existing layouts, one creates a layout, one lists
// what the model space block references explode into, and one hands the model space entities to a
// paper space block. Objects are opened for write just where they are changed.
void exCustCmdrenameLayout(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  // A null selection becomes an empty id array, so the loop below does not run and the command
  // ends quietly.
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select layout"), 256);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  for (unsigned i = 0; i < ids.size(); ++i) {
    // Opened outside the try, so an OdError raised here ends the command, while one raised by the
    // prompt or the renaming is printed and the loop goes on.
    OdDbLayoutPtr layout = exCustOpenAs<OdDbLayout>(ids[i], OdDbObject::kForWrite);
    try {
      layout->setLayoutName(cmd.io->getString(OdString(u"Enter new layout name:"), 0, layout->getLayoutName()));
    } catch (const OdError& error) {
      // A refused name is told and the next layout is asked for.
      cmd.io->putString(error.description());
    }
  }
}

// Builds a named plot settings object, adds it to the drawing with extended data attached, and
// copies the result into the layout of the current paper space block.
void exCustCmdcopyFromPlotSettings(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  const OdString name(u"the Test settings");
  // The name has to be set before addToPlotSettingsDict, which files the object under it.
  settings->setPlotSettingsName(name);
  // Without a validator the device and centring steps are skipped, and the rest of the settings
  // are still made.
  if (OdDbPlotSettingsValidator* validator = cmd.database->appServices()->plotSettingsValidator()) {
    validator->setPlotCfgName(settings.get(), OdString(u"DWF6 ePlot.pc3"), name);
    validator->setPlotCentered(settings.get(), true);
  }
  settings->setModelType(false);
  settings->setShadePlot(OdDbPlotSettings::kWireframe);
  settings->setDrawViewportsFirst(true);
  settings->setShadePlotResLevel(OdDbPlotSettings::kPresentation);
  settings->addToPlotSettingsDict(cmd.database.get());
  settings->setPaperImageOrigin(OdGePoint2d(3.0, 4.0));
  // head keeps the start of the chain for setXData while last moves along its end. The finished
  // chain is 1001 (application name), four 1000 strings and one 1070 integer.
  OdResBufPtr head = OdResBuf::newRb(1001), last = head;
  head->setString(OdString(u"ACAD_PSEXT"));
  for (const char16_t* text : {u"None", u"None", u"Not applicable", u"The layout will  not be plotted"}) {
    OdResBufPtr item = OdResBuf::newRb(1000);
    item->setString(OdString(text));
    last = last->setNext(item.get());
  }
  OdResBufPtr flag = OdResBuf::newRb(1070);
  flag->setInt16(0);
  last->setNext(flag.get());
  // The application must be known to the drawing before its data can be set.
  cmd.database->newRegApp(OdString(u"ACAD_PSEXT"));
  settings->setXData(head.get());
  OdDbBlockTableRecordPtr paper = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getPaperSpaceId(), OdDbObject::kForRead);
  // Done last, so that the layout receives the settings as completed above.
  exCustOpenAs<OdDbLayout>(paper->getLayoutId(), OdDbObject::kForWrite)->copyFrom(settings.get());
}

void exCustCmdNEWLAYOUT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdString name;
  {
    // The inner block releases the dictionary before createLayout, which has to add an entry to
    // that same dictionary.
    OdDbDictionaryPtr layouts = exCustOpenAs<OdDbDictionary>(cmd.database->getLayoutDictionaryId(true), OdDbObject::kForRead);
    // The dictionary's keys compare without letter case: the first number free in any case.
    for (unsigned number = 1;; ++number) {
      // Gaps are filled: with NewLayout1 and NewLayout3 present, the name becomes NewLayout2.
      name.format(u"%s%d", u"NewLayout", int(number));
      if (layouts->getAt(name).isNull()) break;
    }
  }
  cmd.database->createLayout(name);
}

// Changes no layout: it walks model space read-only and prints one class name for each piece of
// each exploded block reference.
void exCustCmdSETLAYOUT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForRead);
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull() || !entity->supportsClass(OdDbBlockReference::desc())) continue;
    // The pieces stay outside the drawing; a reference that does not explode prints nothing.
    OdRxObjectPtrArray pieces;
    // The array is new for each reference, so pieces of an earlier one are not printed again.
    entity->explode(pieces);
    for (unsigned p = 0; p < pieces.size(); ++p) cmd.io->putString(pieces[p]->isA()->getClassName());
  }
}

void exCustCmdMoveModelToPaperspace(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdArray<OdDbObjectId> ids;
  {
    // The ids are gathered first and model space is released at the end of this block, because the
    // move changes the very list the iterator walks and needs the block for itself.
    OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForRead);
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
  }
  // The false argument leaves the Model tab out, so the target is a paper layout even while Model
  // is current.
  const OdDbObjectId layoutId = cmd.database->findLayoutNamed(cmd.database->findActiveLayout(false));
  OdDbLayoutPtr layout = exCustOpenAs<OdDbLayout>(layoutId, OdDbObject::kForRead);
  OdDbBlockTableRecordPtr paper = exCustOpenAs<OdDbBlockTableRecord>(layout->getBlockTableRecordId(), OdDbObject::kForWrite);
  // A refused move (a viewport among the ids, say) leaves every entity where it was.
  paper->assumeOwnershipOf(ids);
}
