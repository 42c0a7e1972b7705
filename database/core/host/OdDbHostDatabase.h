// What the host services' file search needs of a database.
#pragma once
#include "runtime/OdString.h"

class OdDbDatabase;

// The folder of the database's file: its name with "/" turned into "\", up to and
// including the last "\". Empty for a null database or one without a file name.
OdString odDbDrawingFolder(OdDbDatabase* database);
