// Dates and times through DWG filers.
#include "database/utilities/OdDbDateTimeFiling.h"

#include "database/filing/OdDbDwgFiler.h"

OdDbDateTime odReadDateTime(OdDbDwgFiler* filer)
{
  const OdInt32 day = filer->readInt32();
  // Unsigned, so one comparison catches both ends: -1 becomes 4294967295 and is cut to 86399999,
  // while 86399999 itself passes. The day must be read first, as odWriteDateTime writes it.
  const OdUInt32 msec = OdUInt32(filer->readInt32());
  const OdUInt32 kLastMillisecond = 86399999u;
  OdDbDateTime date;
  date.setJulianDate(day, OdInt32(msec > kLastMillisecond ? kLastMillisecond : msec));
  return date;
}

void odWriteDateTime(OdDbDwgFiler* filer, const OdDbDateTime& date)
{
  filer->writeInt32(date.julianDay());
  filer->writeInt32(date.msecsPastMidnight());
}
