// The file-name, user and clock variables: the name split at the last forward slash before any
// backslash, a drawing without a file name untitled, the two date forms of a known time, and
// every one of them read-only by name.
#include <gtest/gtest.h>
#include <cmath>
#include "database/header/OdDbFileSysVars.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError.h"
#include "runtime/time/OdDbDateTime.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

// The prefix keeps its closing slash, so prefix and base put end to end give the path again; the
// one exception here is a name with no slash at all.
TEST(FileSysVarsNames, SplitAtTheLastSlashOrElseTheLastBackslash)
{
  EXPECT_EQ(OdString(OD_T("plan.dwg")), odDbFileNameBase(OD_T("C:\\dwg\\plan.dwg")));
  EXPECT_EQ(OdString(OD_T("C:\\dwg\\")), odDbFileNamePrefix(OD_T("C:\\dwg\\plan.dwg")));
  // A forward slash wins even when a backslash stands further right: the path is cut after C:/ and
  // the backslash stays in the base name.
  EXPECT_EQ(OdString(OD_T("a\\b.dwg")), odDbFileNameBase(OD_T("C:/a\\b.dwg")));
  EXPECT_EQ(OdString(OD_T("C:/")), odDbFileNamePrefix(OD_T("C:/a\\b.dwg")));
  EXPECT_EQ(OdString(OD_T("plan.dwg")), odDbFileNameBase(OD_T("plan.dwg")));
  // Without a slash of either kind both functions give the whole name, so a prefix that is not
  // empty does not prove that there is a directory.
  EXPECT_EQ(OdString(OD_T("plan.dwg")), odDbFileNamePrefix(OD_T("plan.dwg")));
  EXPECT_EQ(OdString(), odDbFileNamePrefix(OdString()));
}

TEST(FileSysVarsDates, JulianAndCalendarFormsOfAKnownTime)
{
  OdDbDateTime time;
  time.setDate(3, 3, 2026);
  time.setTime(14, 5, 9, 250);
  // The date makes the whole part, 2026 * 10000 + 3 * 100 + 3 = 20260303, and 14:05:09.250 follows
  // the point as 140509250. Doubles of this size lie about 4e-9 apart, hence the tolerance.
  EXPECT_NEAR(20260303.140509250, odDbCalendarDateValue(time), 1e-8);
  time.setTime(0, 0, 0, 0);
  EXPECT_EQ(double(time.julianDay()), odDbJulianDateValue(time));
  time.setTime(12, 0, 0, 0);
  // The day turns at midnight, not at noon as astronomers count it, so noon is the day number plus
  // exactly one half.
  EXPECT_EQ(double(time.julianDay()) + 0.5, odDbJulianDateValue(time));
}

class FileSysVarsTest : public NewDrawingTest
{
};

TEST_F(FileSysVarsTest, ANewDrawingIsUntitledAndEveryNameIsReadOnly)
{
  EXPECT_EQ(0, odDbGetSysVarByName(database, OD_T("DWGTITLED"))->getInt16());
  EXPECT_EQ(OdString(), odDbGetSysVarByName(database, OD_T("DWGNAME"))->getString());
  EXPECT_EQ(OdString(), odDbGetSysVarByName(database, OD_T("DWGPREFIX"))->getString());
  EXPECT_EQ(5005, odDbGetSysVarByName(database, OD_T("LOGINNAME"))->restype());

  OdDbDateTime now(OdDbDateTime::kInitLocalTime);
  const double date = odDbGetSysVarByName(database, OD_T("DATE"))->getDouble();
  EXPECT_NEAR(odDbJulianDateValue(now), date, 1.0);  // a second late at most, or past midnight
  const double cdate = odDbGetSysVarByName(database, OD_T("CDATE"))->getDouble();
  // Dividing by 10000 leaves the year before the point; one year of slack covers a run across New
  // Year.
  EXPECT_NEAR(double(now.year()), std::floor(cdate / 10000.0), 1.0);

  OdResBufPtr page = odDbGetSysVarByName(database, OD_T("SYSCODEPAGE"));
  EXPECT_EQ(5003, page->restype());
  // The converter changes the buffer in place: the same page object goes from 5003 to 5005.
  odDbSysVarInfo(OD_T("SYSCODEPAGE"))->m_converter(database, page, 0);
  EXPECT_EQ(5005, page->restype());

  for (const OdChar* name : {OD_T("DWGNAME"), OD_T("DWGPREFIX"), OD_T("DWGTITLED"), OD_T("LOGINNAME"), OD_T("DATE"),
                             OD_T("CDATE"), OD_T("SYSCODEPAGE")}) {
    // Each variable is offered its own current value, so the refusal cannot come from a wrong type
    // or range.
    OdResBufPtr value = odDbGetSysVarByName(database, name);
    EXPECT_EQ(eNotApplicable, codeOf([&] { odDbSetSysVarByName(database, name, value.get()); }));
  }
}
