// Class registration by DWG class number: a class's number in a DWG file is its id in the
// database's class dictionary plus 500.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbDatabase;
class OdRxClass;

// Places a class read from a file at id number - 500: placeholders (the class of id 0,
// outside the sorted index) fill the gap; OdError_InvalidIndex when a gap must be filled
// in an empty dictionary. A class already registered under its name is moved to the end
// (its old id keeps it).
void odDbSetClassAtNumber(OdDbDatabase* database, OdUInt32 number, OdRxClass* cls);
// Adds a class that is missing; with moveToEnd a present class is moved to the end.
void odDbAddClass(OdDbDatabase* database, OdRxClass* cls, bool moveToEnd);
