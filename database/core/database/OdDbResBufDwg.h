// Result-buffer items in DWG filing: each item is its group code (int16) followed by its
// value in the width that the code's value kind calls for.
#pragma once
#include "database/filing/OdResBuf.h"

class OdDbDatabase;
class OdDbDwgFiler;

// Writes one item. A value that does not fit its kind raises the buffer's error after the
// group code has been written. The handles of reference items name objects of `owner` (the
// database of the object whose data the item is), of the filer's database when null: a clone
// filer's database is the one the copies go to.
void odDbDwgOutResBuf(OdDbDwgFiler* filer, const OdResBuf* item, OdDbDatabase* owner = nullptr);
// Reads one item into a new buffer. A code without value kind raises OdError eInvalidGroupCode unless it
// is a colour (5011) or lies in -6..0 (no value).
OdResBufPtr odDbReadResBuf(OdDbDwgFiler* filer);
