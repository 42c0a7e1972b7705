// OdUnitsFormatter: unit texts of lengths and angles in every style, and parsing them back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/OdError.h"
#include "runtime/units/OdUnitsFormatter.h"

typedef OdUnitsFormatter UF;
static const double kPi = 3.14159265358979323846;

static std::string narrow(const OdString& s)
{
  std::string r;
  for (int i = 0; i < s.getLength(); ++i) r += char(s.getAt(i));
  return r;
}

TEST(OdUnitsFormatter, DecimalText)
{
  EXPECT_EQ("0.00", narrow(UF::formatLinear(-0.0001, UF::kDecimal, 2, 0, 0)));
  EXPECT_EQ("-0.00", narrow(UF::formatDecimal(-0.0001, 2, 0)));
  EXPECT_EQ("12.5", narrow(UF::formatLinear(12.5, UF::kDecimal, 4, 8, 0)));
  EXPECT_EQ("12", narrow(UF::formatLinear(12, UF::kDecimal, 4, 8, 0)));
  EXPECT_EQ(".75", narrow(UF::formatLinear(0.75, UF::kDecimal, 2, 4, 0)));
  EXPECT_EQ("0,75", narrow(UF::formatLinear(0.75, UF::kDecimal, 2, 0, 0, u',')));
  EXPECT_EQ("-3.14", narrow(UF::formatLinear(-3.14159, UF::kDecimal, 2, 0, 0)));
  EXPECT_EQ("0.00", narrow(UF::formatDecimal(-0.0, 2, 0)));  // the sign test is v < 0
  EXPECT_EQ("7.25", narrow(UF::formatLinear(7.25, 99, 2, 0, 0)));  // unknown units: decimal
}

TEST(OdUnitsFormatter, FeetAndInches)
{
  struct Case { double v; int units, prec, flags, mode; const char* text; };
  const Case cases[] = {
      {30, UF::kEngineering, 2, 0, 0, "2'-6.00\""},
      {24, UF::kEngineering, 2, 2, 0, "2'"},
      {0.5, UF::kEngineering, 2, 1, 0, "0.50\""},
      {-30, UF::kEngineering, 2, 0, 0, "-2'-6.00\""},
      {15.5, UF::kArchitectural, 4, 0, 1, "1'3-1/2\""},
      {15.5, UF::kArchitectural, 4, 0, 0, "1'-3 1/2\""},
      {11.99, UF::kArchitectural, 4, 0, 0, "1'-0\""},
      {12, UF::kArchitectural, 4, 0, 0, "1'-0\""},
      {12, UF::kArchitectural, 4, 2, 0, "1'"},
      {0.5, UF::kArchitectural, 4, 0, 0, "0'-0 1/2\""},
      {0.5, UF::kArchitectural, 4, 1, 0, "1/2\""},
      {0, UF::kArchitectural, 4, 0, 0, "0'-0\""},
      {0, UF::kArchitectural, 4, 1, 0, "0\""},
      {-0.01, UF::kArchitectural, 4, 0, 0, "0'-0\""},
      {-15.5, UF::kArchitectural, 4, 0, 0, "-1'-3 1/2\""},
      {2.3, UF::kFractional, 3, 0, 0, "2 1/4"},
      {2.3, UF::kFractional, 3, 0, 1, "2-1/4"},
      {0.01, UF::kFractional, 3, 0, 0, "0"},
      {-0.5, UF::kFractional, 3, 0, 0, "-1/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, narrow(UF::formatLinear(c.v, c.units, c.prec, c.flags, c.mode)));
  }
}

TEST(OdUnitsFormatter, ScientificAndFallbacks)
{
  EXPECT_EQ("1.2500E+03", narrow(UF::formatLinear(1250, UF::kScientific, 4, 0, 0)));
  EXPECT_EQ("1E+03", narrow(UF::formatLinear(1250, UF::kScientific, 0, 0, 0)));
  EXPECT_EQ("9999999999999998", narrow(UF::formatLinear(9999999999999998.0, UF::kDecimal, 0, 0, 0)));
  EXPECT_EQ("2.00E+16", narrow(UF::formatLinear(2e16, UF::kDecimal, 2, 0, 0)));
  EXPECT_EQ("2147483647", narrow(UF::formatLinear(2147483647.0, UF::kFractional, 0, 0, 0)));
  EXPECT_EQ("3.00E+09", narrow(UF::formatLinear(3e9, UF::kFractional, 2, 0, 0)));
  EXPECT_EQ("1.0E+100", narrow(UF::formatLinear(1e100, UF::kScientific, 1, 0, 0)));
}

TEST(OdUnitsFormatter, AreaText)
{
  EXPECT_EQ("288.00 sq. in. (2.00 sq. ft.)", narrow(UF::formatArea(288, UF::kArchitectural, 2, 0, 0)));
  EXPECT_EQ("288.00", narrow(UF::formatArea(288, UF::kDecimal, 2, 0, 0)));
}

TEST(OdUnitsFormatter, AngleText)
{
  struct Case { double rad; int units, prec, mode; const char* text; };
  const Case cases[] = {
      {0, UF::kSurveyors, 0, 0, "N 90d E"},
      {kPi, UF::kSurveyors, 0, 0, "S 90d W"},
      {kPi / 2, UF::kSurveyors, 0, 0, "N 0d E"},
      {kPi / 2, UF::kSurveyors, 2, 0, "N"},
      {3 * kPi / 4, UF::kSurveyors, 2, 0, "N 45d0' W"},
      {3 * kPi / 4, UF::kSurveyors, 2, 1, "N45d0'W"},
      {kPi / 4, UF::kSurveyors, 0, 0, "N 45d E"},
      {5 * kPi / 4, UF::kSurveyors, 0, 0, "S 45d W"},
      {0.5 * kPi / 180, UF::kDegMinSec, 4, 0, "0d30'0\""},
      {kPi / 2, UF::kDegrees, 2, 0, "90.00"},
      {-kPi / 2, UF::kDegrees, 0, 0, "270"},
      {kPi / 2, UF::kGrads, 1, 0, "100.0g"},
      {1.5, UF::kRadians, 2, 0, "1.50r"},
      {1.5, 9, 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, narrow(UF::formatAngle(c.rad, c.units, c.prec, 0, c.mode)));
  }
  // Values that are no number give no text instead of a crash.
  EXPECT_TRUE(UF::formatAngle(std::nan(""), UF::kSurveyors, 4, 0, 0).isEmpty());
  EXPECT_EQ("NaN", narrow(UF::formatLinear(std::nan(""), UF::kArchitectural, 4, 0, 0)));
  EXPECT_EQ("Infinity", narrow(UF::formatLinear(HUGE_VAL, UF::kFractional, 4, 0, 0)));
  // Minutes and seconds never show 60.
  EXPECT_EQ("1d0'0\"", narrow(UF::formatDms(59.9999 / 60.0, 3)));
}

TEST(OdUnitsFormatter, ParseLengths)
{
  struct Case { const char16_t* text; double value; };
  const Case cases[] = {
      {u"1'-3 1/2\"", 15.5}, {u"3/4", 0.75}, {u"1.5'", 18}, {u"  -2.5", -2.5}, {u"1e3", 1000},
      {u"2 1/4", 2.25},      {u"7\"", 7},    {u"1'3-1/2\"", 15.5}, {u"2'6", 30}, {u".5", 0.5},
      {u"1e", 1},            {u"1'1/2\"", 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(OdString(c.text)));
    EXPECT_DOUBLE_EQ(c.value, UF::unformatLinear(OdString(c.text)));
  }
  for (const char16_t* bad : {u"1'13", u"1.5'3", u"2 3/2", u"", u"abc", u"1x", u"1 1/0", u"3/4/5", u"1\"2",
                              u"1'-", u"."}) {
    SCOPED_TRACE(narrow(OdString(bad)));
    try {
      UF::unformatLinear(OdString(bad));
      ADD_FAILURE() << "accepted";
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidInput, e.code());
    }
  }
}

TEST(OdUnitsFormatter, ParseAngles)
{
  struct Case { const char16_t* text; double value; };
  const Case cases[] = {
      {u"N 45d E", kPi / 4}, {u"S", 3 * kPi / 2}, {u"100g", kPi / 2}, {u"1.5r", 1.5},
      {u"E", 0},             {u"W", kPi},         {u"90", kPi / 2},   {u"-90d", -kPi / 2},
      {u"12d30'", 12.5 * kPi / 180}, {u"S 45d E", 315 * kPi / 180}, {u"0d0'36\"", 0.01 * kPi / 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(OdString(c.text)));
    EXPECT_NEAR(c.value, UF::unformatAngle(OdString(c.text)), 1e-12);
  }
  EXPECT_NEAR(3 * kPi / 2, UF::unformatAngleNormalized(OdString(u"-90")), 1e-12);
  for (const char16_t* bad : {u"N 95d E", u"Q", u"", u"12d30", u"N 45d", u"45x"}) {
    SCOPED_TRACE(narrow(OdString(bad)));
    EXPECT_THROW(UF::unformatAngle(OdString(bad)), OdError);
  }
}

TEST(OdUnitsFormatter, FormattedTextParsesBack)
{
  for (double v : {0.0, 0.5, 1.25, 15.5, 100.0625, 1234.75}) {
    for (int units : {UF::kDecimal, UF::kEngineering, UF::kArchitectural, UF::kFractional}) {
      OdString text = UF::formatLinear(v, units, 4, 0, 0);
      SCOPED_TRACE(narrow(text));
      EXPECT_NEAR(v, UF::unformatLinear(text), 1e-9);
    }
  }
  for (double deg : {1.0, 45.5, 100.25, 359.0}) {
    OdString text = UF::formatAngle(deg * kPi / 180, UF::kDegMinSec, 4, 0, 0);
    SCOPED_TRACE(narrow(text));
    EXPECT_NEAR(deg * kPi / 180, UF::unformatAngle(text), 1e-9);
  }
}

TEST(OdUnitsFormatter, ParseIntegers)
{
  EXPECT_EQ(42, UF::unformatInt(OdString(u"42"), 0, 100));
  EXPECT_EQ(-7, UF::unformatInt(OdString(u"-7"), -10, 10));
  EXPECT_EQ(2147483647, UF::unformatInt(OdString(u"99999999999"), 0, 2147483647));
  for (const char16_t* bad : {u"", u"4 2", u"x", u"101", u"+"}) {
    SCOPED_TRACE(narrow(OdString(bad)));
    EXPECT_THROW(UF::unformatInt(OdString(bad), 0, 100), OdError);
  }
}

#include "runtime/OdRxClass.h"

TEST(OdUnitsFormatter, RegistrationPair)
{
  OdUnitsFormatter::rxInit();
  EXPECT_EQ(std::u16string(u"OdUnitsFormatter"), std::u16string(OdUnitsFormatter::desc()->getClassName().c_str()));
  EXPECT_EQ(OdRxObject::desc(), OdUnitsFormatter::desc()->getParentClass());
  try {
    OdUnitsFormatter::rxInit();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  OdUnitsFormatter::rxUninit();
  try {
    OdUnitsFormatter::rxUninit();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
}
