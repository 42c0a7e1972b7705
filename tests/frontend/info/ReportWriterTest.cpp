// The report line writer: section and key lines, their line ends and the ANSI code page.
#include <gtest/gtest.h>

#include <string>

#include "frontend/info/ReportWriter.h"
#include "frontend/kit.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "info_report_support.h"

namespace {
namespace reportWriterTestFile {

using infoReportSupport::writtenText;

std::string line(const OdString& label, const OdString& value, int section)
{
  return writtenText([&](FILE* file) { writeReportLine(label, value, section, file); });
}

TEST(ReportWriter, SectionAndKeyLinesEndWithCarriageReturnAndLineFeed)
{
  struct Case
  {
    const char* name;
    OdString label, value;
    int section;
    const char* text;
  } cases[] = {
      {"section line", OdString(u"Header"), OdString(), 1, "[Header]\r\n"},
      {"a section line ignores its value", OdString(u"Header"), OdString(u"anything"), 1, "[Header]\r\n"},
      {"a value's equals sign and brackets as they stand", OdString(u"ab"), OdString(u"[c] = d"), 0, "ab=[c] = d\r\n"},
      // A text or a name from the drawing stays on its line: control characters in caret form,
      // a caret as "^ ", an equals sign in a label as "^=".
      {"a line feed cannot start a section", OdString(u"Text"), OdString(u"x\n[Header]\r\nA=1"), 0,
       "Text=x^J[Header]^M^JA=1\r\n"},
      {"a caret and the other controls", OdString(u"T"), OdString(u"^J\t\x7f\x1b"), 0, "T=^ J^I^?^[\r\n"},
      {"a tag cannot carry a key", OdString(u"a=b\nc"), OdString(u"v"), 0, "a^=b^Jc=v\r\n"},
      {"a section name stays one line", OdString(u"Head\ner"), OdString(), 1, "[Head^Jer]\r\n"},
      {"an empty value writes nothing", OdString(u"Key"), OdString(), 0, ""},
      {"an empty label still writes", OdString(), OdString(u"[1.0 0.0]"), 0, "=[1.0 0.0]\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, line(c.label, c.value, c.section)) << c.name;
}

TEST(ReportWriter, PointsAsRealTextsJoinedByCommas)
{
  EXPECT_EQ("EXTMIN=1.0,-2.5,1.0000E+020\r\n", writtenText([](FILE* file) {
              writeReportPoint(OdString(u"EXTMIN"), OdGePoint3d(1, -2.5, 1e20), file);
            }));
  EXPECT_EQ("LIMMAX=12.0,9.0\r\n",
            writtenText([](FILE* file) { writeReportPoint2d(OdString(u"LIMMAX"), OdGePoint2d(12, 9), file); }));
}

TEST(ReportWriter, CharactersOutsideTheCodePageBecomeItsDefaultCharacter)
{
  FrontEndKit kit;
  // A character every ANSI code page has, one a Western one has in one byte, and one none of the
  // single-byte pages has.
  const OdString value(u"A\u00E9\u4E2D");
  const std::string written = line(OdString(u"Tag"), value, 0);
  const std::string ansi(value.ansiChars(), size_t(value.getAnsiLength()));
  EXPECT_EQ("Tag=" + ansi + "\r\n", written);
  ASSERT_GE(ansi.size(), 3u);
  EXPECT_EQ('A', ansi[0]);
  EXPECT_EQ(std::string::npos, written.find("\xE4\xB8\xAD")) << "the character went out in UTF-8";
}

TEST(ReportWriter, LongTextsAreWrittenWhole)
{
  const std::string big(5000, 'x');
  OdString value;
  value = big.c_str();
  EXPECT_EQ("K=" + big + "\r\n", line(OdString(u"K"), value, 0));
}

}  // namespace reportWriterTestFile
}  // namespace
