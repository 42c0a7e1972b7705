// What the object model asks of the drawing database before the database core is
// linked in: the id of a handle and the drawing's code page. The database core installs
// both at start.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

// create asks for a new stub when the handle is unknown.
typedef OdDbObjectId (*OdDbHandleResolver)(OdDbDatabase* database, OdUInt64 handle, bool create);
typedef int (*OdDbCodePageQuery)(OdDbDatabase* database);

// Null restores the defaults: every handle gives the null id; code page 0.
void odDbSetHandleResolver(OdDbHandleResolver resolver);
void odDbSetCodePageQuery(OdDbCodePageQuery query);

// The null id for a null database or the zero handle.
OdDbObjectId odDbIdFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create);
// 0 for a null database.
int odDbCodePageOf(OdDbDatabase* database);
