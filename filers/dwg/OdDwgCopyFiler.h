// The in-memory DWG copy filer that deep clone uses: an empty memory stream of 1024-byte
// pages bound to a database, freed with its pages when the last reference goes.
#pragma once
#include "database/filing/OdDbDwgFiler.h"

class OdDbDatabase;

OdDbDwgFilerPtr createDwgCopyFiler(OdDbDatabase* database);
