// The drawing's "Standard" table and multileader styles, and the name-to-id conversions of
// the two style variables (CTABLESTYLE, CMLEADERSTYLE) that make the "Standard" style first.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;

// The id of the style stored under "Standard" in the drawing's table-style (multileader-style)
// dictionary, the dictionary made when missing; a drawing without one gets a new style of the
// database defaults (which follow MEASUREMENT) posted under that name.
OdDbObjectId odDbStandardTableStyleId(OdDbDatabase* database);
OdDbObjectId odDbStandardMLeaderStyleId(OdDbDatabase* database);

// The id of the named style, the "Standard" one (made when missing) for the empty name; the
// dictionary's lookup ignores case. A name the dictionary does not hold raises eInvalidInput.
OdDbObjectId odDbTableStyleIdByName(const OdString& name, OdDbDatabase* database);
OdDbObjectId odDbMLeaderStyleIdByName(const OdString& name, OdDbDatabase* database);
