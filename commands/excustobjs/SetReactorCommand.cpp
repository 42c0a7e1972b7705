// The command "setreactor" of the group "DrxDebug": attaches a debug tracer to, or detaches it
// from, what it listens to (the selected objects, the drawing, its transactions, the
// application events, the long-transaction manager). The five tracers live as long as the
// program, so a target that still holds one when the module stops holds a live object; the
// module's stop detaches the application-event and long-transaction tracers.
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "commands/excustobjs/OdDbgDatabaseReactor.h"
#include "commands/excustobjs/OdDbgEditorReactor.h"
#include "commands/excustobjs/OdDbgLongTransactionReactor.h"
#include "commands/excustobjs/OdDbgObjectReactor.h"
#include "commands/excustobjs/OdDbgReactorMsg.h"
#include "commands/excustobjs/OdDbgTransactionReactor.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/services/OdApLongTransactionManager.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// The tracers, one of each kind; the editor tracer serves the application events.
struct Tracers
{
  OdStaticRxObject<OdDbgReactorMsg<OdDbgObjectReactor>> object;
  OdStaticRxObject<OdDbgReactorMsg<OdDbgDatabaseReactor>> database;
  OdStaticRxObject<OdDbgReactorMsg<OdDbgTransactionReactor>> transaction;
  OdStaticRxObject<OdDbgReactorMsg<OdDbgEditorReactor>> editor;
  OdStaticRxObject<OdDbgReactorIOMsg<OdDbgLongTransactionReactor>> longTransaction;
};
Tracers s_tracers;

enum Choice
{
  kObject,
  kDatabase,
  kTransaction,
  kRxEvent,
  kEditor,
  kLongTransaction
};
}  // namespace

void exCustDetachTracers()
{
  if (OdApLongTransactionManager* manager = odApLongTransactionManager())
    manager->removeReactor(&s_tracers.longTransaction);
  OdRxEventPtr events = odRxEvent();
  if (!events.isNull()) events->removeReactor(&s_tracers.editor);
}

void exCustCmdsetreactor(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = command->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  OdDbHostAppServices* services = database->appServices();
  OdDbUserIO* io = command->dbUserIO();
  const OdInt32 choice =
      io->getKeyword(OdString(u"Enter type of record [Object/Database/Transaction/RxEvent/Editor/LongTansaction]:"),
                     OdString(u"Object Database Transaction RxEvent Editor LongTansaction"), -1, 0);
  const bool add = io->getKeyword(OdString(u"Add/Remove <Add>:"), OdString(u"Add Remove"), 0, 0) == 0;
  // Every add removes first, so adding twice leaves one attachment.
  switch (choice) {
    case kObject: {
      s_tracers.object.m_services = services;
      OdDbSelectionSetPtr selection = io->select(OdString(u"Select objects <done>:"), 896);
      const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
      selection.release();
      for (unsigned i = 0; i < ids.size(); ++i) {
        OdDbObjectPtr object = ids[i].openObject();
        if (object.isNull()) continue;
        object->removeReactor(&s_tracers.object);
        if (add) object->addReactor(&s_tracers.object);
      }
      break;
    }
    case kDatabase:
      s_tracers.database.m_services = services;
      database->removeDatabaseReactor(&s_tracers.database);
      if (add) database->addDatabaseReactor(&s_tracers.database);
      break;
    case kTransaction:
      s_tracers.transaction.m_services = services;
      database->removeTransactionReactor(&s_tracers.transaction);
      if (add) database->addTransactionReactor(&s_tracers.transaction);
      break;
    case kEditor:
      // The kit registers no editor service of its own: there is nothing to attach to.
      s_tracers.editor.m_services = services;
      break;
    case kRxEvent: {
      s_tracers.editor.m_services = services;
      OdRxEventPtr events = odRxEvent();
      if (events.isNull()) break;
      events->removeReactor(&s_tracers.editor);
      if (add) events->addReactor(&s_tracers.editor);
      break;
    }
    case kLongTransaction: {
      s_tracers.longTransaction.m_io = io;
      OdApLongTransactionManager* manager = odApLongTransactionManager();
      if (!manager) break;
      manager->removeReactor(&s_tracers.longTransaction);
      if (add) manager->addReactor(&s_tracers.longTransaction);
      break;
    }
    default: break;  // no choice made: nothing changes
  }
}
