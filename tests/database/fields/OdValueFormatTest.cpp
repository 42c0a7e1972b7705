// OdValue formatting: each data type under the format codes, the options, and the types
// without a text form.
#include <gtest/gtest.h>

#include <string>

#include "database/fields/OdValue.h"
#include "runtime/OdAnsiString.h"

namespace {
// Runs a value through a format and narrows the result, so that the two tests below can compare
// with plain literals. The last checks call the value directly, because this helper always passes
// a format and cannot show the success flag.
std::string text(const OdValue& value, const char16_t* format, int options = 0)
{
  return OdAnsiString(value.format(OdString(format), options), 0).c_str();
}
}  // namespace

TEST(ValueFormat, IntegersUnderTheirCodes)
{
  // With %by2 the number is divided by 1024, so 2048 gives 2.0, and %lw1 reads hundredths, so 25
  // gives 0.25. Codes or negative line weights outside the known set, such as %by7 or -4, give an
  // empty text.
  const struct
  {
    OdInt32 value;
    const char16_t* format;
    const char* out;
  } cases[] = {
      {2048, u"%.1f%by2", "2.0"}, {2048, u"%d%by1", "2048"},   {2048, u"%.1f%by7", ""},
      {1, u"%bl2", "Yes"},         {0, u"%bl3", "Off"},         {5, u"%bl9", "1"},
      {1, u"%tc1%bl2", "YES"},     {-1, u"%lw", "ByLayer"},     {-2, u"%lw", "ByBlock"},
      {-3, u"%lw", "Default"},     {-4, u"%lw", ""},            {25, u"%.2f%lw1", "0.25"},
      {25, u"%lw1%lw1%lw1%lw1%lw1%lw1%lw1", "0.00"},           {7, u"plain", "7"},
      {7, u"%ds44", "7"},          {7, u"[%d]", "[7]"},
  };
  // The helper returns a std::string, so this compares characters, not pointers.
  for (const auto& c : cases) EXPECT_EQ(c.out, text(OdValue(c.value), c.format)) << c.value;
}

TEST(ValueFormat, RealsStringsAndOthers)
{
  EXPECT_EQ("1.5", text(OdValue(1.5), u""));
  EXPECT_EQ("1.5", text(OdValue(1.5), u"q"));
  // The comma inside the brackets separates the prefix from the suffix.
  EXPECT_EQ("<2.50>", text(OdValue(2.5), u"%lu2%pr2%ps[<,>]"));
  // The bracketed number is a factor applied before rounding: 2.5 times 2 gives 5.00.
  EXPECT_EQ("5.00", text(OdValue(2.5), u"%lu2%pr2%ct8[2]"));
  EXPECT_EQ("2.50 SQ. FT.", text(OdValue(2.5), u"%lu2%pr2%qf1 SQ. FT."));
  // For an expression the factor, prefix and suffix are left out and fifteen decimals are written,
  // so the number stays 2.5.
  EXPECT_EQ("2.500000000000000", text(OdValue(2.5), u"%lu2%ct8[2]%ps[<,>]", OdValue::kForExpression));
  EXPECT_EQ("1.000, 2.000, 3.000", text(OdValue(1.0, 2.0, 3.0), u"%lu2%pr3"));
  // Here %pt3 drops z, while %ls0 below keeps all three coordinates but joins them without a
  // separator.
  EXPECT_EQ("1.000, 2.000", text(OdValue(1.0, 2.0, 3.0), u"%lu2%pr3%pt3"));
  EXPECT_EQ("1.0002.0003.000", text(OdValue(1.0, 2.0, 3.0), u"%lu2%pr3%ls0"));
  const std::string path = "C:\\Drawings\\plan.dwg";
  const OdValue file{OdString(path.c_str(), 45)};
  EXPECT_EQ("plan", text(file, u"%fn2"));
  EXPECT_EQ("plan.dwg", text(file, u"%fn6"));
  EXPECT_EQ("C:\\Drawings", text(file, u"%fn1"));
  EXPECT_EQ(path, text(file, u"%fn7"));
  EXPECT_EQ("Three Little Words", text(OdValue(OdString(u"three little words")), u"%tc4"));
  EXPECT_EQ("Three little words", text(OdValue(OdString(u"three little words")), u"%tc3"));
  EXPECT_EQ("", text(OdValue(OdString()), u"%tc1"));
  // A null id still has a text form, unlike the unset value below.
  EXPECT_EQ("0", text(OdValue(OdDbObjectId()), u""));
  // No text form: false and nothing appended.
  OdString out(u"kept");
  EXPECT_FALSE(OdValue().format(OdString(), out));
  EXPECT_EQ("kept", std::string(OdAnsiString(out, 0).c_str()));
  // The value's own format gives the formatted value.
  OdValue own(0.25);
  own.setFormat(OD_T("%lu2%pr2"));
  EXPECT_EQ("0.25", std::string(OdAnsiString(own.format(), 0).c_str()));
  EXPECT_EQ("0.25", std::string(OdAnsiString(own.formattedValue(), 0).c_str()));
}
