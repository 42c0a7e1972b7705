// ExCustDrawingCommand: what a body of the module's commands starts with: the context cast to
// a drawing's (OdError_NotThatKindOfClass for another kind), its drawing (eNoDatabase when it
// has none) and its user input and output as a drawing's. And the throwing open of an object
// as a class.
#pragma once
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

struct ExCustDrawingCommand
{
  explicit ExCustDrawingCommand(OdEdCommandContext* context)
      : command(OdDbCommandContext::cast(context)), database(command->database()), io(command->dbUserIO())
  {
    if (database.isNull()) throw OdError(eNoDatabase);
  }
  OdDbCommandContext* command;  // borrowed
  OdDbDatabasePtr database;     // held while the command runs
  OdDbUserIO* io;               // borrowed
};

// The object opened as T; the open's error, or OdError_NotThatKindOfClass for another class.
template <class T>
OdSmartPtr<T> exCustOpenAs(const OdDbObjectId& id, OdDbObject::OpenMode mode, bool openErased = false)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode, openErased);
  OdSmartPtr<T> typed = T::castFrom(object.get());
  if (typed.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return typed;
}
