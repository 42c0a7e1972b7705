// What the object model asks of the drawing database before the database core is
// linked in: the id of a handle and the drawing's code page. The database core installs
// both at start.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

class OdDbObject;

// create asks for a new stub when the handle is unknown.
typedef OdDbObjectId (*OdDbHandleResolver)(OdDbDatabase* database, OdUInt64 handle, bool create);
typedef int (*OdDbCodePageQuery)(OdDbDatabase* database);
// Adds a non-resident object to the database under a new handle with the given owner.
typedef OdDbObjectId (*OdDbObjectAdder)(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner);

// Null restores the defaults: every handle gives the null id; code page 0.
void odDbSetHandleResolver(OdDbHandleResolver resolver);
void odDbSetCodePageQuery(OdDbCodePageQuery query);
// Null restores the default: nothing is added (the null id).
void odDbSetObjectAdder(OdDbObjectAdder adder);

// The null id for a null database or the zero handle.
OdDbObjectId odDbIdFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create);
// 0 for a null database.
int odDbCodePageOf(OdDbDatabase* database);
// The new id, or the null id without a database or an installed adder.
OdDbObjectId odDbAddObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner);
