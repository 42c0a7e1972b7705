// Calendar time parts, file times (100 ns units since 1 January 1601) and the local <-> universal
// conversion with the current offset, as drawings' dates expect.
#pragma once
#include <cstddef>
#include "platform/PlatformTypes.h"

namespace platform {

struct SystemTime
{
  int year;          // 1601 to 30827
  int month;         // 1 to 12
  int dayOfWeek;     // 0 Sunday (filled by conversions from a file time)
  int day;           // 1 to 31
  int hour;
  int minute;
  int second;
  int milliseconds;
};

// False for parts outside their ranges (the day is checked against the month's length).
bool systemTimeToFileTime(const SystemTime& parts, OdUInt64& fileTime);
// False for a file time of year 30828 or later.
bool fileTimeToSystemTime(OdUInt64 fileTime, SystemTime& parts);
// Both use the offset of the local zone in effect now, not at the converted date.
bool localFileTimeToFileTime(OdUInt64 local, OdUInt64& universal);
bool fileTimeToLocalFileTime(OdUInt64 universal, OdUInt64& local);
// The current local time with milliseconds. With SOURCE_DATE_EPOCH set (seconds since 1970, the
// reproducible-build convention) the clock stands at that instant, so that two saves of one
// drawing give the same bytes.
SystemTime currentLocalTime();
// True and the seconds when SOURCE_DATE_EPOCH holds a number.
bool fixedClockSeconds(OdInt64& seconds);
// Seconds east of UTC of the local zone now.
long currentUtcOffsetSeconds();

// Calendar record of the wide formatter (tm-like: month 0-11, years since 1900).
struct CalendarTime
{
  int second, minute, hour, day, month, year, dayOfWeek, dayOfYear;
};
// Formats like the C run time's wide strftime in the "C" locale, with the '#' flag forms of the
// Windows run time (long %#c and %#x, leading zeros removed elsewhere). Returns the count written
// (without the terminator), or 0 when the result does not fit into `capacity` characters.
size_t formatTime(OdChar* out, size_t capacity, const OdChar* format, const CalendarTime& time);

}  // namespace platform
