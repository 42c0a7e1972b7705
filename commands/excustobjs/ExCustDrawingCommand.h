// ExCustDrawingCommand: what a body of the module's commands starts with: the context cast to
// a drawing's (OdError_NotThatKindOfClass for another kind), its drawing (eNoDatabase when it
// has none) and its user input and output as a drawing's. And the throwing open of an object
// as a class.
#pragma once
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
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

// The walk over a drawing's selection set (OdError_NotThatKindOfClass for an iterator of
// another kind); an empty walk over no set.
inline OdDbSelectionSetIteratorPtr exCustIdsOf(const OdDbSelectionSet* selection, OdDbDatabase* database)
{
  OdDbSelectionSetPtr empty;
  if (!selection) selection = empty = OdDbSelectionSet::createObject(database);
  OdSelectionSetIteratorPtr generic = selection->newIterator();
  OdDbSelectionSetIteratorPtr it = OdDbSelectionSetIterator::castFrom(generic.get());
  if (it.isNull())
    throw OdError_NotThatKindOfClass(generic.isNull() ? nullptr : generic->isA(),
                                     OdDbSelectionSetIterator::desc());
  return it;
}
