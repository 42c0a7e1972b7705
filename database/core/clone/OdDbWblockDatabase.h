// Writing part of a drawing into a new drawing database: the first stage that the three wblock
// forms share.
#pragma once
#include "database/core/database/OdDbDatabase.h"

class OdDbIdMapping;

// Makes the new drawing of a wblock from the map's source: a new empty database of the
// source's host services (a plain one without them) with the source's MEASUREMENT; the map's
// destination becomes it and the source database maps onto it; the header is copied through a
// wblock clone filer and the objects it names are cloned; the source's "*Active" viewports,
// its scale list, material dictionary and standard materials are cloned; the UCS of both
// spaces is the world. OdError_NotThatKindOfClass for a map of another kind, 122 for a map
// without source. The caller runs the translation pass when its own objects are in.
OdDbDatabasePtr odDbPrepareWblockDatabase(OdDbIdMapping& map);
