// A date and time through a DWG filer: two 32-bit values, the Julian day number first, then the
// milliseconds since midnight.
#pragma once
#include "runtime/time/OdDbDateTime.h"

class OdDbDwgFiler;

// A millisecond count past the day (86400000 or more as an unsigned value: negative ones too)
// is read as the day's last millisecond; the day is taken as read.
OdDbDateTime odReadDateTime(OdDbDwgFiler* filer);
void odWriteDateTime(OdDbDwgFiler* filer, const OdDbDateTime& date);
