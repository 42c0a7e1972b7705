// The value checks of the dimension-variable setters: those of a dimension style record and
// those of an entity's single overrides make the same check per variable. A value that breaks
// the variable's rule raises OdError_InvalidSysvarValue (code 5) with the bounds or the name.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "platform/PlatformTypes.h"
#include "runtime/OdString.h"

class OdCmColor;
class OdDbDatabase;

// code is the variable's group code, name its message name ("Dimasz"). References are looked
// up in the database, or in the id's own database without one.
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, bool value);
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, OdUInt8 value);
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, OdInt16 value);
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, OdInt32 value);
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, double value);
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, const OdString& value);
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, const OdCmColor& value);
void odDbCheckDimVar(OdDbDatabase* database, int code, const OdChar* name, const OdDbObjectId& value);
