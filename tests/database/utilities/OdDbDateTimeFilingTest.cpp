// Dates through a DWG filer: day then milliseconds, and a millisecond count past the day read
// as the day's last millisecond.
#include <gtest/gtest.h>

#include "database/utilities/OdDbDateTimeFiling.h"
#include "tests/database/support/ContainerTestSupport.h"

namespace
{
namespace odDbDateTimeFilingTestFile
{
TEST(DateTimeFiling, DayThenMillisecondsAndMillisecondsPastTheDayClamped)
{
  struct Case { OdInt32 msec; OdInt32 read; };
  const Case kCases[] = {{0, 0}, {86399999, 86399999}, {86400000, 86399999}, {90000000, 86399999}, {-1, 86399999}};
  for (const Case& c : kCases) {
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create();
    OdDbDateTime date;
    date.setJulianDate(2451545, c.msec);
    odWriteDateTime(filer.get(), date);
    filer->rewind();
    EXPECT_EQ(2451545, filer->readInt32());
    EXPECT_EQ(c.msec, filer->readInt32());
    filer->rewind();
    const OdDbDateTime back = odReadDateTime(filer.get());
    EXPECT_EQ(2451545, back.julianDay()) << c.msec;
    EXPECT_EQ(c.read, back.msecsPastMidnight()) << c.msec;
  }
}
}  // namespace odDbDateTimeFilingTestFile
}  // namespace
