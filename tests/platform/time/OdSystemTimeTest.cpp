// File time arithmetic and the wide time formatter.
#include <gtest/gtest.h>

#include <string>

#include "platform/time/OdSystemTime.h"

using namespace platform;

// Checks the conversion between calendar parts and file times, which count units of 100
// nanoseconds from the start of 1601, and the formatting of a broken-down time into UTF-16 text.
// Dates go to a file time and back, impossible dates must be refused, and local and universal time
// are compared under a zero offset.
TEST(OdSystemTime, FileTimeRoundTripAcrossCalendarEdges)
{
  // The third value is the day of the week. It is left 0 and not compared afterwards, since the
  // conversion works it out from the date.
  const SystemTime cases[] = {
      {1601, 1, 0, 1, 0, 0, 0, 0},        {1970, 1, 0, 1, 0, 0, 0, 0},     {2000, 2, 0, 29, 23, 59, 59, 999},
      {1900, 3, 0, 1, 12, 30, 15, 250},   {2099, 12, 0, 31, 6, 7, 8, 9},   {30827, 12, 0, 31, 23, 59, 59, 999},
  };
  for (const SystemTime& t : cases) {
    SCOPED_TRACE(t.year);
    OdUInt64 ft = 0;
    ASSERT_TRUE(systemTimeToFileTime(t, ft));
    SystemTime back{};
    ASSERT_TRUE(fileTimeToSystemTime(ft, back));
    EXPECT_EQ(t.year, back.year);
    EXPECT_EQ(t.month, back.month);
    EXPECT_EQ(t.day, back.day);
    EXPECT_EQ(t.hour, back.hour);
    EXPECT_EQ(t.minute, back.minute);
    EXPECT_EQ(t.second, back.second);
    EXPECT_EQ(t.milliseconds, back.milliseconds);
  }
  // 1 January 1970 is 11644473600 seconds after 1601 and a Thursday.
  OdUInt64 ft = 0;
  ASSERT_TRUE(systemTimeToFileTime({1970, 1, 0, 1, 0, 0, 0, 0}, ft));
  // 11644473600 seconds times 10^7 units.
  EXPECT_EQ(116444736000000000ull, ft);
  SystemTime t{};
  fileTimeToSystemTime(ft, t);
  EXPECT_EQ(4, t.dayOfWeek);
}

TEST(OdSystemTime, RejectsImpossibleParts)
{
  // Each entry has one part out of range; 2001 is no leap year, so it has no 29 February.
  const SystemTime bad[] = {
      {1600, 12, 0, 31, 0, 0, 0, 0}, {2001, 2, 0, 29, 0, 0, 0, 0}, {2000, 13, 0, 1, 0, 0, 0, 0},
      {2000, 1, 0, 0, 0, 0, 0, 0},   {2000, 1, 0, 1, 24, 0, 0, 0}, {2000, 1, 0, 1, 0, 60, 0, 0},
      {2000, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const SystemTime& t : bad) {
    OdUInt64 ft = 7;
    EXPECT_FALSE(systemTimeToFileTime(t, ft));
    // A refused conversion must leave the output as it was.
    EXPECT_EQ(7u, ft);
  }
}

TEST(OdSystemTime, LocalIsUniversalUnderUtc)
{
  // The test runner fixes TZ=UTC.
  ASSERT_EQ(0, currentUtcOffsetSeconds());
  OdUInt64 out = 0;
  ASSERT_TRUE(localFileTimeToFileTime(123456789, out));
  EXPECT_EQ(123456789u, out);
  ASSERT_TRUE(fileTimeToLocalFileTime(987654321, out));
  EXPECT_EQ(987654321u, out);
}

TEST(OdSystemTime, FormatTimeForms)
{
  // Tuesday 14 March 1995, 12:41:29.
  CalendarTime t{29, 41, 12, 14, 2, 95, 2, 72};
  struct Case { const char16_t* format; const char16_t* text; };
  // The time holds the month from 0, the year from 1900 and the day of the year from 0, so 2, 95
  // and 72 print as March, 1995 and 073. The # flag selects the long date forms and drops leading
  // zeros from numbers.
  const Case cases[] = {
      {u"%#c", u"Tuesday, March 14, 1995, 12:41:29"},
      {u"%c", u"03/14/95 12:41:29"},
      {u"%#x", u"Tuesday, March 14, 1995"},
      {u"%a %b %d %H:%M:%S %Y", u"Tue Mar 14 12:41:29 1995"},
      {u"%#m/%#d %I%p %j %%", u"3/14 12PM 073 %"},
  };
  for (const Case& c : cases) {
    OdChar out[256];
    size_t n = formatTime(out, 256, c.format, t);
    EXPECT_EQ(std::u16string(c.text), std::u16string(out, n));
  }
  OdChar small[8];
  // Text that does not fit gives 0, not a shortened result.
  EXPECT_EQ(0u, formatTime(small, 8, u"%#c", t));
}
