// The measurement text: the unit formats of one number, tolerances and limits, the user
// text's placeholders and the alternate units, through a dimension's recompute extension.
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "modeler/dimblock/OdDimRecomputor.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

// The wording of a measurement is checked at two levels, without rebuilding any block. The table
// test calls the static formatters of OdDimRecomputor with plain arguments. The fixture tests set
// overrides on a rotated dimension and go through its recompute extension, which combines number,
// tolerance, alternate value and user text. They pass in the value to format, so the dimension's
// geometry does not matter to the result. Overrides stay on the dimension within a test, so later
// expectations build on earlier settings.
TEST(DimRecomputorFormat, NumberForms)
{
  struct Case
  {
    const char* name;
    // The unit picks the formatter in the switch below. Only the decimal form reads zeros and
    // separator, and only the fractional and architectural forms read fractionFormat.
    int unit, precision, zeros, fractionFormat;
    double value, roundOff;
    OdChar separator;
    const char* text;
  };
  // Architectural values are in inches: 27.5 is 2 * 12 + 3.5, hence 2'-3 1/2", and 48.25 is 4 * 12
  // + 0.25, hence 4'-0 1/4". Without feet, 0.25 has no zero in front of its fraction.
  const Case kCases[] = {
      {"decimal, trailing zeros off", 2, 2, 8, 0, 2.5, 0, '.', "2.5"},
      {"decimal, leading zero off", 2, 2, 4, 0, 0.5, 0, '.', ".50"},
      {"decimal comma", 2, 2, 0, 0, 2.5, 0, ',', "2,50"},
      {"decimal round-off, a half goes down", 2, 2, 0, 0, 0.125, 0.25, '.', "0.00"},
      {"fractional round-off, a half goes up", 5, 2, 0, 2, 0.125, 0.25, '.', "1/4"},
      {"scientific", 1, 2, 0, 0, 1234.5, 0, '.', "1.23E+03"},
      {"fractional stacked", 5, 4, 0, 0, 1.375, 0, '.', "1{\\H1.000000x;\\S3/8;}"},
      {"fractional not stacked", 5, 4, 0, 2, 1.375, 0, '.', "1 3/8"},
      {"fractional below one", 5, 4, 0, 0, 0.5, 0, '.', "{\\H1.000000x;\\S1/2;}"},
      {"architectural", 4, 4, 0, 2, 27.5, 0, '.', "2'-3 1/2\""},
      {"architectural, zero inches before a fraction after feet", 4, 4, 0, 1, 48.25, 0, '.',
       "4'-0{\\H1.000000x;\\S1#4;}\""},
      {"architectural, a fraction below one inch", 4, 4, 0, 1, 0.25, 0, '.', "{\\H1.000000x;\\S1#4;}\""},
      {"architectural unstacked, zero inches after feet", 4, 4, 0, 2, 48.25, 0, '.', "4'-0 1/4\""},
      {"architectural unstacked, below one inch", 4, 4, 0, 2, 0.25, 0, '.', "1/4\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdString text;
    switch (c.unit) {
    case 2:
      // Bit 4 drops the zero before the point (0.50 becomes .50), bit 8 the zeros at the end (2.50
      // becomes 2.5).
      OdDimRecomputor::formatDecimal(text, (c.zeros & 4) != 0, (c.zeros & 8) != 0, c.precision, c.value, c.roundOff,
                                     c.separator);
      break;
    case 1: OdDimRecomputor::formatScientific(text, c.precision, c.value, c.roundOff); break;
    case 5:
      OdDimRecomputor::formatFraction(text, c.precision, c.value, c.roundOff, c.fractionFormat, false, false, 1.0);
      break;
    case 4:
      OdDimRecomputor::formatArchitectural(text, c.precision, c.value, c.roundOff, c.fractionFormat, false, false,
                                           true, true, 1.0);
      break;
    // A unit without a branch is reported here, and the comparison below still runs on the empty
    // text.
    default: ADD_FAILURE() << "no such form"; break;
    }
    EXPECT_EQ(std::string(c.text), to_utf8(text));
  }
}

class DimTextTest : public DimBlockDrawingTest
{
protected:
  void SetUp() override
  {
    // The base class goes first, because the lines below use db.
    DimBlockDrawingTest::SetUp();
    dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(10, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(0, 5, 0));
    OdDbBlockTableRecordPtr ms =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ms->appendEntity(dim.get());
    // With 1 here the text starts with \A1;, as the "plain" case shows; 0 keeps that code out of
    // the other expectations.
    dim->setDimtolj(0);
  }

  std::string format(double value, const char* userText = "")
  {
    OdDbDimensionRecomputePEPtr pe = odDimGetRecomputePE(dim.get());
    EXPECT_FALSE(pe.isNull());
    // A fatal assertion of gtest cannot be used in a function that returns a value, so the null
    // case is reported above and left by hand here.
    if (pe.isNull()) return "";
    OdString result;
    pe->formatMeasurement(dim.get(), result, value, from_utf8(userText));
    return to_utf8(result);
  }

  OdDbRotatedDimensionPtr dim;
};

TEST_F(DimTextTest, EngineeringFeetAndInches)
{
  dim->setDimlunit(3);
  dim->setDimdec(1);
  EXPECT_EQ("0.5\"", format(0.5));
  // 24 inches are exactly two feet: the zero inches are dropped at first and written once DIMZIN
  // is 1.
  dim->setDimdec(0);
  EXPECT_EQ("2'", format(24));
  dim->setDimzin(1);
  EXPECT_EQ("2'-0\"", format(24));
}

TEST_F(DimTextTest, TolerancesAndLimits)
{
  dim->setDimdec(2);
  dim->setDimtol(true);
  dim->setDimtdec(1);
  // Equal deviations merge into one plus-minus value; as soon as they differ they are stacked,
  // upper over lower.
  dim->setDimtp(0.1);
  dim->setDimtm(0.1);
  EXPECT_EQ("10.00%%p0.1", format(10));
  dim->setDimtp(0.2);
  EXPECT_EQ("10.00\\S+0.2^-0.1;", format(10));
  // Tolerance wins over limits.
  dim->setDimlim(true);
  EXPECT_EQ("10.00\\S+0.2^-0.1;", format(10));
  // With the tolerance off the limits show: 10 + 0.2 over 10 - 0.1, in the tolerance's one decimal
  // and not the two of DIMDEC.
  dim->setDimtol(false);
  EXPECT_EQ("\\S10.2^9.9;", format(10));
}

TEST_F(DimTextTest, UserTextPlaceholdersAndAlternateUnits)
{
  dim->setDimdec(2);
  EXPECT_EQ("Approx. 10.00", format(10, "Approx. <>"));
  // While alternate units are off, the square brackets are ordinary text.
  EXPECT_EQ("see [] here", format(10, "see [] here"));
  dim->setDimalt(true);
  dim->setDimaltf(25.4);
  dim->setDimaltd(1);
  // The alternate part starts with its own blank.
  EXPECT_EQ("10.00  [254.0] typ", format(10, "<> [] typ"));
  // Without user text the alternate value is appended by itself: 10 * 25.4 = 254.0.
  EXPECT_EQ("10.00 [254.0]", format(10));
  dim->setDimtolj(1);
  EXPECT_EQ("\\A1;plain", format(10, "plain"));
}

TEST_F(DimTextTest, SubUnitsTakeTheirSuffix)
{
  dim->setDimdec(0);
  // A value below one is multiplied by 100 and takes the sub-unit suffix in place of DIMPOST: 0.25
  // becomes 25cm, while 2 stays "2 m".
  dim->setDimmzf(100);
  dim->setDimmzs(OD_T("cm"));
  dim->setDimpost(OD_T("<> m"));
  EXPECT_EQ("25cm", format(0.25));
  EXPECT_EQ("2 m", format(2));
}

TEST_F(DimTextTest, RotatedKeepsTheBreakBetweenLines)
{
  // The break stays \X here, unlike in angular dimensions, whose text gets \P.
  EXPECT_EQ("a\\Xb", format(1, "a\\Xb"));
}

}  // namespace

namespace {

// Tolerances in a metric drawing, the alternate value with a two-line tolerance and in another
// unit, and limits at a smaller height.
TEST_F(DimTextTest, TolerancesOfAlternateUnitsAndMetricSigns)
{
  dim->setDimdec(2);
  dim->setDimtol(true);
  dim->setDimtdec(1);
  dim->setDimtzin(0);
  dim->setDimtp(0.0);
  dim->setDimtm(0.1);
  db->setMEASUREMENT(1);
  // A deviation of nothing has a blank for its sign in a metric drawing.
  EXPECT_EQ("10.00\\S 0.0^-0.1;", format(10));
  db->setMEASUREMENT(0);
  EXPECT_EQ("10.00\\S+0.0^-0.1;", format(10));
  dim->setDimtp(0.2);
  dim->setDimalt(true);
  // The factor scales the deviations as well: 0.2 * 25.4 = 5.08 is written +5.1 and 0.1 * 25.4 =
  // 2.54 is written -2.5. The bracket height is 2.4 * 0.18 = 0.432.
  dim->setDimaltf(25.4);
  dim->setDimaltd(1);
  dim->setDimalttd(1);
  // The two-line stack gets brackets of 2.4 text heights.
  EXPECT_EQ("10.00\\S+0.2^-0.1; {\\o\\l\\H0.432000;[}254.0\\S+5.1^-2.5;{\\o\\l\\H0.432000;]}", format(10));
  dim->setDimtol(false);
  dim->setDimaltf(1.0);
  dim->setDimaltd(4);
  dim->setDimaltu(6);
  // Alternate architectural units are never stacked.
  EXPECT_EQ("27.50 [2'-3 1/2\"]", format(27.5));
  dim->setDimalt(false);
  dim->setDimlim(true);
  // The limits shrink to half the text height, 0.18 * 0.5 = 0.09, and need a group of their own so
  // the height ends with them.
  dim->setDimtfac(0.5);
  EXPECT_EQ("{\\H0.090000;\\S10.2^9.9;}", format(10));
}

}  // namespace
