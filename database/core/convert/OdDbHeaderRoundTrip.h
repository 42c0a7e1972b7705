// The header round trip of R13 and R14 files: header values those releases lack travel as
// xrecords of the dictionary "ACDBHEADERROUNDTRIPXREC" of the named-objects dictionary and
// are set again when such a file is read.
#pragma once
#include "database/filing/OdResBuf.h"

class OdDbDatabase;
class OdDbDictionary;

// Builds the round-trip dictionary from the drawing's current values (a dictionary already
// there is replaced). OdError_NotThatKindOfClass when the named-objects entry is no dictionary.
// A DXF save writes the entry of the current plot style id too (null as well), as genuine R14
// DXF files hold it.
void odDbSaveHeaderRoundTrip(OdDbDatabase* database, bool dxf = false);
// Sets the values the dictionary holds and takes every entry it used out of it. A damaged
// entry ends the restore with the host warning 70 (values set before it stay); a bad
// dimension variable costs only itself (warning 311).
void odDbLoadHeaderRoundTrip(OdDbDatabase* database);
// Removes the key; when it held an xrecord, hands out its data (ids resolved) and erases it.
// False when the key held no xrecord. OdError eInvalidResBuf (the xrecord kept) when the data is empty or
// starts with another group code.
bool odDbTakeHeaderRoundTripEntry(OdDbDictionary* roundTrip, OdResBufPtr& value, const OdString& key,
                                  int groupCode);
