// Report lines, text and file name checks, the trace file and the page set-up record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runtime/util/OdFrontUtil.h"
#include "runtime/util/PdfPageParams.h"

static std::string written(void (*write)(FILE*))
{
  FILE* f = std::tmpfile();
  write(f);
  std::rewind(f);
  std::string text;
  int c;
  while ((c = std::fgetc(f)) != EOF) text += char(c);
  std::fclose(f);
  return text;
}

TEST(OdFrontUtil, ReportLines)
{
  EXPECT_EQ("", written([](FILE* f) { writeReportLine(OdString(u"Key"), OdString(), false, f); }));
  EXPECT_EQ("[]\n", written([](FILE* f) { writeReportLine(OdString(), OdString(), true, f); }));
  EXPECT_EQ("[Layers]\n", written([](FILE* f) { writeReportLine(OdString(u"Layers"), OdString(u"x"), true, f); }));
  EXPECT_EQ("Name=Plan\n", written([](FILE* f) { writeReportLine(OdString(u"Name"), OdString(u"Plan"), false, f); }));
  EXPECT_EQ("P=1.5,-2,1234567.0000\n", written([](FILE* f) {
              const double p[3] = {1.5, -2.0, 1234567.0};
              writeReportPoint3d(OdString(u"P"), p, f);
            }));
  EXPECT_EQ("Q=0,0.1235\n", written([](FILE* f) {
              const double p[2] = {0.0, 0.123456};
              writeReportPoint2d(OdString(u"Q"), p, f);
            }));
  writeReportLine(OdString(u"K"), OdString(u"V"), false, nullptr);  // no file: nothing, no crash
}

TEST(OdFrontUtil, TextAndFileNameChecks)
{
  EXPECT_TRUE(hasMTextFontSwitch(OdString(u"abc\\fArial|b0;x")));
  EXPECT_TRUE(hasMTextFontSwitch(OdString(u"\\Ftxt;")));
  EXPECT_FALSE(hasMTextFontSwitch(OdString(u"a\\\\fx")));
  EXPECT_FALSE(hasMTextFontSwitch(OdString()));
  EXPECT_FALSE(hasMTextFontSwitch(OdString(u"ends with \\")));
  for (const char16_t* yes : {u"a.plt", u"A.PLT", u"b.hpgl", u"c.HGL", u"d.gl", u"dir.x\\e.hp2"})
    EXPECT_TRUE(isHpglFileName(OdString(yes))) << std::string(OdString(yes).ansiChars());
  for (const char16_t* no : {u"a.pl", u"a.dwg", u"plt", u"dir.plt\\file", u""})
    EXPECT_FALSE(isHpglFileName(OdString(no))) << std::string(OdString(no).ansiChars());
  EXPECT_TRUE(samePoint2d(1, 2, 1 + 1e-11, 2 - 1e-11));
  EXPECT_FALSE(samePoint2d(1, 2, 1, 2 + 1e-9));
}

TEST(OdFrontUtil, TraceFileWritesOnlyWhenEnabledAndOpen)
{
  EXPECT_EQ(0, closeTraceFile());
  traceMessage("nothing %d\n", 1);  // closed: ignored
  g_traceFile.file = std::tmpfile();
  traceMessage("off %d\n", 1);
  g_traceFile.enabled = true;
  traceMessage("on %d\n", 2);
  std::rewind(g_traceFile.file);
  char line[32] = {0};
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, g_traceFile.file));
  EXPECT_STREQ("on 2\n", line);
  EXPECT_EQ(0, closeTraceFile());
  EXPECT_EQ(nullptr, g_traceFile.file);
  g_traceFile.enabled = false;
}

TEST(OdFrontUtil, UnknownFontFaceIsNotFound)
{
  OdString file(u"stale");
  EXPECT_FALSE(findTrueTypeFontFile(OdString(u"No Such Face 8f2c"), file));
  EXPECT_TRUE(file.isEmpty());
}

TEST(PdfPageParams, SetKeepsOnlyUsableLayouts)
{
  PdfPageParams p;
  EXPECT_EQ(210, p.paperWidth());
  EXPECT_EQ(297, p.paperHeight());
  struct Case { double w, h, l, r, t, b; bool taken; };
  const Case cases[] = {
      {100, 200, 10, 10, 20, 20, true}, {100, 200, 50, 50, 0, 0, false}, {100, 200, 0, 0, 100, 100, false},
      {0, 200, 0, 0, 0, 0, false},      {100, 200, -1, 0, 0, 0, false},  {100, -5, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    PdfPageParams q;
    q.set(c.w, c.h, c.l, c.r, c.t, c.b);
    EXPECT_EQ(c.taken ? c.w : 210, q.paperWidth());
    EXPECT_EQ(c.taken ? c.b : 0, q.bottomMargin());
  }
  PdfPageParams s;
  s.set(100, 200, 1, 2, 3, 4);
  PdfPageParams copy = s;
  copy.scale(2);
  EXPECT_EQ(200, copy.paperWidth());
  EXPECT_EQ(8, copy.bottomMargin());
  copy.scale(0);
  EXPECT_EQ(200, copy.paperWidth());
  EXPECT_EQ(100, s.paperWidth());
}
