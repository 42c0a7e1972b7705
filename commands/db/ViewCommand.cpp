// -VIEW: the named views of a drawing listed, categorised, tied to layer states, deleted,
// restored into the active viewport and saved from it.
#include "commands/db/DbCommands.h"

#include "commands/db/DbCommandsMessages.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/layerstates/OdDbLayerState.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/objects/OdDbWildcardMatch.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/edit/OdEdException.h"

namespace
{
// What the actions of one command run share, filled once by dbCommandView. The database is held by
// a smart pointer, the context and its input/output object by plain pointers that are borrowed.
// The actions rely on the database being non-null.
struct ViewRun
{
  OdDbCommandContext* context;
  OdDbUserIO* io;
  OdDbDatabasePtr database;
};

// Opens the table anew on each call, in the mode the caller needs: reading for lookups and walks,
// writing only to add a record.
OdDbSymbolTablePtr viewTable(const ViewRun& run, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = run.database->getViewTableId().openObjectOrThrow(mode);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(object.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTable::desc());
  return table;
}

// The object must not be null, because the error path asks it for its class. The callers ensure
// this with openObjectOrThrow.
OdDbViewTableRecordPtr asView(const OdDbObjectPtr& object)
{
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::castFrom(object.get());
  if (view.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbViewTableRecord::desc());
  return view;
}

// One interface serves view records and viewports alike. Its setters take the receiving object
// first and the source second, so restoring and saving make the same calls with the two swapped.
OdDbAbstractViewportDataPtr viewportData(const OdRxObject* object)
{
  OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(object);
  if (data.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbAbstractViewportData::desc());
  return data;
}

void listViews(ViewRun& run)
{
  const OdString pattern = run.io->getString(odDbCommandsText(15), 1, OdString(u"*"));
  run.io->putString(OdString());
  run.io->putString(odDbCommandsText(27));
  run.io->putString(OdString());
  run.io->putString(odDbCommandsText(28));
  run.io->putString(OdString());
  OdDbSymbolTablePtr table = viewTable(run, OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbViewTableRecordPtr view = asView(it->getRecordId().openObjectOrThrow(OdDbObject::kForRead));
    // The pattern is compared with the name alone; the default "*" lists every view.
    if (!matchWildcard(view->getName(), pattern)) continue;
    OdString line;
    // The name is left-aligned in 35 columns, then comes P for paper space or M for model space.
    // "Plan" is followed by 31 spaces, which puts the letter in column 36; a longer name is not
    // cut and pushes the letter right.
    line.format(u"%- 35ls%ls", view->getName().c_str(), view->isPaperspaceView() ? u"P" : u"M");
    run.io->putString(line);
  }
  run.io->putString(OdString());
}

// One existing view by name, open for write; "?" lists and asks again, a missing name is
// reported and asked again.
OdDbViewTableRecordPtr pickView(ViewRun& run, int prompt)
{
  for (;;) {
    OdString name;
    try {
      // "?" is both the default text and a keyword, so it can arrive as a returned string or as a
      // thrown OdEdKeyword. The catch turns the second into the first, and one test below handles
      // both.
      name = run.io->getString(odDbCommandsText(prompt), 1, OdString(u"?"), OdString(u"?"));
    } catch (const OdEdKeyword& keyword) {
      name = keyword.keyword();
    }
    if (name == OdString(u"?")) {
      listViews(run);
      continue;
    }
    const OdDbObjectId id = viewTable(run, OdDbObject::kForRead)->getAt(name);
    // Opened for write because the callers change the record they get back.
    if (!id.isNull()) return asView(id.openObjectOrThrow(OdDbObject::kForWrite));
    run.io->putString(odDbCommandsMessage(24, name.c_str()));
  }
}

void categorizeView(ViewRun& run)
{
  OdDbViewTableRecordPtr view = pickView(run, 14);
  const OdString current = view->categoryName();
  // The present category is the default answer, so an empty answer cannot mean "no category"; "*"
  // stands for that instead. With "Plans" stored, accepting the default keeps "Plans" and "*"
  // stores an empty text.
  OdString answer = run.io->getString(odDbCommandsMessage(18, current.c_str()), 1, current);
  if (answer == OdString(u"*")) answer = OdString();
  view->setCategoryName(answer);
}

void editViewLayerState(ViewRun& run)
{
  OdDbViewTableRecordPtr view = pickView(run, 13);
  OdString state = view->layerState();
  // Choice 0 saves a layer state for the view and choice 1 deletes it. The default, 2, matches
  // neither branch and changes nothing.
  const OdInt32 choice = run.io->getKeyword(odDbCommandsText(17), odDbCommandsText(8), 2, 0);
  if (choice == 0) {
    if (state.isEmpty()) {
      OdString base;
      base.format(u"ACAD_VIEWS_%ls", view->getName().c_str());
      state = base;
      // Looks for a name no layer state has yet. For a view "Plan" it tries ACAD_VIEWS_Plan, then
      // ACAD_VIEWS_Plan(2), then ACAD_VIEWS_Plan(3). The suffix is always put on the base, so
      // suffixes do not pile up.
      for (int n = 2; OdDbLayerState::hasLayerState(run.database.get(), state); ++n)
        state.format(u"%ls(%d)", base.c_str(), n);
      view->setLayerState(state);
    }
    // A view that already names a state skips the search above and saves under that same name.
    OdDbLayerState::saveLayerState(run.database.get(), state, 0x8200, OdDbObjectId());
  } else if (choice == 1 && !state.isEmpty()) {
    // The state and the view's reference to it go together; otherwise the view would name a state
    // that is gone, and restoreView would ask for it.
    OdDbLayerState::deleteLayerState(run.database.get(), state);
    view->setLayerState(OdString());
  }
}

void orthographicView(ViewRun& run)
{
  OdDbObjectPtr viewport = run.database->activeViewportId().openObjectOrThrow(OdDbObject::kForWrite);
  viewportData(viewport.get());
  run.io->getKeyword(odDbCommandsText(19), odDbCommandsText(9), 0, 0);
  run.io->putString(OdString(u"Sorry! Option is not implemented."));
}

void deleteViews(ViewRun& run)
{
  const OdString pattern = run.io->getString(odDbCommandsText(10), 1, OdString());
  // An empty answer deletes nothing.
  if (pattern.isEmpty()) return;
  OdDbSymbolTablePtr table = viewTable(run, OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    // Each record is opened for read and upgraded only once its name matches, so the views that
    // stay are never opened for write. Erasing marks the record and does not take it out of the
    // table, which lets the iterator step on.
    OdDbObjectPtr record = it->getRecordId().openObjectOrThrow(OdDbObject::kForRead);
    if (!matchWildcard(asView(record)->getName(), pattern)) continue;
    record->upgradeOpen();
    record->erase();
  }
}

// Asks until a view is found or the answer is empty; an unknown name is reported and asked again.
void restoreView(ViewRun& run)
{
  for (;;) {
    const OdString name = run.io->getString(odDbCommandsText(11), 1, OdString());
    if (name.isEmpty()) return;
    const OdDbObjectId id = viewTable(run, OdDbObject::kForRead)->getAt(name);
    if (id.isNull()) {
      run.io->putString(odDbCommandsMessage(24, name.c_str()));
      continue;
    }
    OdDbViewTableRecordPtr view = asView(id.openObjectOrThrow(OdDbObject::kForRead));
    OdDbObjectPtr viewport = run.database->activeViewportId().openObjectOrThrow(OdDbObject::kForWrite);
    OdDbAbstractViewportDataPtr data = viewportData(viewport.get());
    // Here the viewport receives and the view is the source, hence the viewport open for write and
    // the view only for read.
    data->setView(viewport.get(), view.get());
    data->setUcs(viewport.get(), view.get());
    data->setProps(viewport.get(), view.get());
    // The layer state is optional: a view without one leaves the layers as they are.
    if (!view->layerState().isEmpty())
      OdDbLayerState::restoreLayerState(run.database.get(), view->layerState(), 3, OdDbObjectId());
    return;
  }
}

void saveView(ViewRun& run)
{
  const OdString name = run.io->getString(odDbCommandsText(12), 1, OdString());
  if (name.isEmpty()) return;
  OdDbSymbolTablePtr table = viewTable(run, OdDbObject::kForWrite);
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  if (view.isNull()) throw OdError(eNotInitializedYet);
  // The name must be set before the record is added, because the table checks it for duplicates at
  // that point.
  view->setName(name);
  try {
    table->add(view.get());
  } catch (const OdError& duplicate) {
    // For a name already in the table, the error's context carries the id of the existing record.
    // Any other error, or one without that id, is raised again.
    const OdErrorContextWithId* withId = dynamic_cast<const OdErrorContextWithId*>(duplicate.context());
    if (duplicate.code() != eDuplicateRecordName || !withId) throw;
    // Only answer 0 overwrites; the default, 1, leaves the existing view unchanged. On
    // overwriting, the pointer moves to the existing record, which keeps its id, and the new one
    // is dropped.
    if (run.io->getKeyword(odDbCommandsMessage(16, name.c_str()), odDbCommandsText(kMsgYesNo), 1, 0) != 0) return;
    view = asView(withId->objectId().openObjectOrThrow(OdDbObject::kForWrite));
  }
  OdDbObjectPtr viewport = run.database->activeViewportId().openObjectOrThrow(OdDbObject::kForRead);
  // The interface is taken from the view, which receives this time; the viewport is only read.
  OdDbAbstractViewportDataPtr data = viewportData(view.get());
  data->setView(view.get(), viewport.get());
  // UCSVIEW decides whether the coordinate system is saved with the view. At 0 the message and
  // setUcs are skipped, while the view and its properties are still stored.
  if (odDbGetSysVarByName(run.database.get(), OdString(u"UCSVIEW"))->getInt16() != 0) {
    run.io->putString(OdString());
    run.io->putString(odDbCommandsText(26));
    run.io->putString(OdString());
    data->setUcs(view.get(), viewport.get());
  }
  data->setProps(view.get(), viewport.get());
}
}  // namespace

void dbCommandView(OdEdCommandContext* context)
{
  ViewRun run;
  run.context = OdDbCommandContext::cast(context);
  run.io = run.context->dbUserIO();
  run.database = run.context->database();
  if (run.database.isNull()) throw OdError(eNoDatabase);
  for (;;) {
    // Categorising and layer states break out of the switch only, so the loop shows the options
    // again; the other actions end the command. The default, -1, matches no case and ends it too.
    switch (run.io->getKeyword(odDbCommandsText(6), odDbCommandsText(7), -1, int(0x80000000))) {
      case 0: listViews(run); return;
      case 1: categorizeView(run); break;
      case 2: editViewLayerState(run); break;
      case 3: orthographicView(run); return;
      case 4: deleteViews(run); return;
      case 5: restoreView(run); return;
      case 6: saveView(run); return;
      default: return;  // Ucs and Window end the command without an action
    }
  }
}
