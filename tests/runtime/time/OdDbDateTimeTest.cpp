// OdDbDateTime: Julian days, calendar parts, ranges and the system time conversions (TZ=UTC).
#include <gtest/gtest.h>

#include "runtime/OdError.h"
#include "runtime/time/OdDbDateTime.h"

static int codeOf(void (*f)(OdDbDateTime&), OdDbDateTime& v)
{
  try {
    f(v);
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}

TEST(OdDbDateTime, JulianDayRoundTripsThroughTheCalendar)
{
  OdDbDateTime d;
  d.setDate(1, 1, 1970);
  EXPECT_EQ(2440588, d.julianDay());
  EXPECT_EQ(4, d.dayOfWeek());  // a Thursday
  // Every day from 1801 to 2099 reads back as the date it was set from, and days are consecutive.
  OdInt32 previous = 0;
  for (short y = 1801; y <= 2099; y += 7) {
    for (short m = 1; m <= 12; ++m) {
      for (short day : {1, 28}) {
        d.setDate(m, day, y);
        short mm, dd, yy;
        d.getDate(mm, dd, yy);
        ASSERT_EQ(m, mm);
        ASSERT_EQ(day, dd);
        ASSERT_EQ(y, yy);
        ASSERT_GT(d.julianDay(), previous);
        previous = d.julianDay();
      }
    }
  }
  d.setDate(2, 31, 2001);  // not checked against the month: 3 March
  EXPECT_EQ(3, d.month());
  EXPECT_EQ(3, d.day());
  d.setDate(2, 31, 2000);
  EXPECT_EQ(2, d.day());
}

TEST(OdDbDateTime, DatesOutsideTheKnownRangeReadAsFixedDates)
{
  OdDbDateTime d;
  EXPECT_EQ(1990, d.year());
  EXPECT_EQ(1, d.month());
  EXPECT_EQ(1, d.day());
  d.setDate(6, 15, 1700);
  EXPECT_EQ(1601, d.year());
  EXPECT_EQ(1, d.month());
  d.setDate(1, 1, 2100);
  EXPECT_EQ(1601, d.year());
}

TEST(OdDbDateTime, FractionsAndArithmetic)
{
  OdDbDateTime d;
  d.setJulianDate(2440588, 43200000);
  EXPECT_DOUBLE_EQ(2440588.5, d.julianFraction());
  d.setJulianFraction(2440588.75);
  EXPECT_EQ(2440588, d.julianDay());
  EXPECT_EQ(64800000, d.msecsPastMidnight());
  d.setJulianFraction(-1.0);
  EXPECT_EQ(64800000, d.msecsPastMidnight());
  OdDbDateTime a, b;
  a.setJulianDate(10, 86399999);
  b.setJulianDate(0, 1);
  OdDbDateTime sum = a + b;
  EXPECT_EQ(11, sum.julianDay());
  EXPECT_EQ(0, sum.msecsPastMidnight());
  sum -= b;
  EXPECT_TRUE(sum == a);
  EXPECT_TRUE(b < a);
  EXPECT_TRUE(a > b);
  EXPECT_TRUE(a <= a);
}

TEST(OdDbDateTime, RangeChecksThrowOutOfRangeAndKeepTheValue)
{
  struct Case { const char* name; void (*f)(OdDbDateTime&); };
  const Case cases[] = {
      {"hour 24", [](OdDbDateTime& v) { v.setHour(24); }},
      {"minute 60", [](OdDbDateTime& v) { v.setMinute(60); }},
      {"second -1", [](OdDbDateTime& v) { v.setSecond(-1); }},
      {"msec 1000", [](OdDbDateTime& v) { v.setMillisecond(1000); }},
      {"month 13", [](OdDbDateTime& v) { v.setMonth(13); }},
      {"day 0", [](OdDbDateTime& v) { v.setDay(0); }},
      {"year 0", [](OdDbDateTime& v) { v.setYear(0); }},
      {"date 2/32", [](OdDbDateTime& v) { v.setDate(2, 32, 2000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDateTime v;
    v.setDate(5, 6, 2007);
    v.setTime(8, 9, 10, 11);
    const OdDbDateTime before = v;
    EXPECT_EQ(145, codeOf(c.f, v));
    EXPECT_TRUE(before == v);
  }
  // setTime sets the parts before the one that fails.
  OdDbDateTime v;
  EXPECT_EQ(145, codeOf([](OdDbDateTime& x) { x.setTime(5, 6, 99, 0); }, v));
  EXPECT_EQ(5, v.hour());
  EXPECT_EQ(6, v.minute());
  EXPECT_EQ(0, v.second());
}

TEST(OdDbDateTime, SettersReplaceOnePart)
{
  OdDbDateTime v;
  v.setDate(3, 14, 1995);
  v.setTime(12, 41, 29, 500);
  v.setMinute(5);
  v.setHour(23);
  v.setMillisecond(1);
  short h, m, s, ms;
  v.getTime(h, m, s, ms);
  EXPECT_EQ(23, h);
  EXPECT_EQ(5, m);
  EXPECT_EQ(29, s);
  EXPECT_EQ(1, ms);
  v.setYear(2004);
  v.setMonth(2);
  EXPECT_EQ(14, v.day());
  EXPECT_EQ(2004, v.year());
}

TEST(OdDbDateTime, PackedTimeTextAndFormat)
{
  OdDbDateTime v;
  v.setDate(3, 14, 1995);
  v.setTime(12, 41, 29, 0);
  const OdInt64 packed = v.packedTime();
  EXPECT_EQ(795184889, packed);
  OdDbDateTime back;
  back.setPackedTime(packed);
  EXPECT_TRUE(back == v);
  const OdString text = v.ctime();
  EXPECT_TRUE(text == OdString(u"Tue Mar 14 12:41:29 1995"));
  EXPECT_EQ(-1, text.find(u'\n'));
  OdString out(u"unchanged");
  v.strftime(OdString(), out);
  EXPECT_TRUE(out == OdString(u"unchanged"));
  v.strftime(OdString(u"%#c"), out);
  EXPECT_TRUE(out == OdString(u"Tuesday, March 14, 1995, 12:41:29"));
  v.strftime(OdString(u"%j"), out);
  EXPECT_TRUE(out == OdString(u"073"));
}

static void fixedNow(OdDbDateTime& value)
{
  value.setDate(7, 4, 2010);
  value.setTime(10, 0, 0, 0);
}

TEST(OdDbDateTime, CurrentTimeComesFromTheInstalledSource)
{
  OdDbDateTime::setCurrentTimeSource(fixedNow);
  OdDbDateTime local(OdDbDateTime::kInitLocalTime);
  OdDbDateTime utc(OdDbDateTime::kInitUniversalTime);
  OdDbDateTime::setCurrentTimeSource(nullptr);
  EXPECT_EQ(2010, local.year());
  EXPECT_TRUE(local == utc);  // UTC zone
  OdDbDateTime u = local;
  u.localToUniversal();
  u.universalToLocal();
  EXPECT_TRUE(u == local);
  OdDbDateTime now(OdDbDateTime::kInitLocalTime);  // the system clock
  EXPECT_GE(now.year(), 2020);
}
