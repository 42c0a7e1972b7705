// The runs of multiline-text contents: words with their blanks, groups, colour, stacking,
// obliquing and paragraph codes, and codes that are not codes.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/mtext/MTextRuns.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
MTextRuns runsOf(const char* contents, bool plain = false)
{
  OdGiTextStyle style;
  style.setTextSize(1.0);
  MTextRuns out;
  odMTextBuildRuns(nullptr, OdString(contents), 0, style, plain, out);
  return out;
}

std::vector<std::string> textsOf(const MTextRuns& runs)
{
  std::vector<std::string> texts;
  for (const TextProps& run : runs.runs) {
    std::string text;
    for (int i = 0; i < run.text.getLength(); ++i) text += char(run.text[i]);
    texts.push_back(text);
  }
  return texts;
}

// A word and the blanks after it are one run; blanks before any word are one of their own.
TEST(MTextRuns, AWordKeepsTheBlanksAfterIt)
{
  const struct
  {
    const char* contents;
    std::vector<std::string> runs;
  } cases[] = {
      {"AB CD", {"AB ", "CD"}},
      {"  AB", {"  ", "AB"}},
      {"AB  CD", {"AB  ", "CD"}},
      {"\\Z", {"\\Z"}},  // not a code: kept as text
      {"a\\\\b\\{c\\}", {"a\\b{c}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(c.runs, textsOf(runsOf(c.contents)));
  }
}

// Codes set the format of what follows; a group's format ends with it.
TEST(MTextRuns, FormatCodesAndGroups)
{
  MTextRuns grouped = runsOf("{\\C1;x}y");
  ASSERT_EQ(2u, grouped.runs.size());
  EXPECT_EQ(OdCmEntityColor::fromIndex(1).color(), grouped.runs[0].color);
  EXPECT_EQ(0u, grouped.runs[1].color);

  const struct
  {
    const char* contents;
    OdUInt32 rgb;
  } colours[] = {{"\\c255;x", 0xFF0000}, {"\\c16711680;x", 0x0000FF}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.contents);
    MTextRuns runs = runsOf(c.contents);
    ASSERT_EQ(1u, runs.runs.size());
    EXPECT_EQ((OdUInt32(OdCmColorValue::kByColor) << 24) | c.rgb, runs.runs[0].color);
  }

  MTextRuns oblique = runsOf("\\Q15;x");
  ASSERT_EQ(1u, oblique.runs.size());
  EXPECT_NEAR(0.2618, oblique.runs[0].style.obliquingAngle(), 1e-4);
}

// "\S" stacks its text at the separator; without one the whole is the upper part over "^".
TEST(MTextRuns, StackedFractions)
{
  MTextRuns half = runsOf("\\S1/2;");
  ASSERT_EQ(1u, half.runs.size());
  const TextProps& run = half.runs[0];
  EXPECT_TRUE(run.isStacked());
  EXPECT_EQ(OdChar('/'), run.stack.kind);
  EXPECT_EQ(OdString("1"), OdString(run.stack.upper.text, run.stack.upper.length));
  EXPECT_EQ(OdString("2"), OdString(run.stack.lower.text, run.stack.lower.length));

  MTextRuns whole = runsOf("\\S12;");
  ASSERT_EQ(1u, whole.runs.size());
  EXPECT_EQ(OdChar('^'), whole.runs[0].stack.kind);
  EXPECT_EQ(2, whole.runs[0].stack.upper.length);
  EXPECT_EQ(0, whole.runs[0].stack.lower.length);
}

// "\p" in the extended form sets the alignment; in the short form its indents stay unscaled.
TEST(MTextRuns, ParagraphCodes)
{
  MTextRuns centred = runsOf("\\pxqc;x");
  ASSERT_FALSE(centred.paragraphs.isEmpty());
  EXPECT_EQ(2, centred.paragraphs[0].alignment);
  MTextRuns indented = runsOf("\\pi2,l3;x");
  ASSERT_FALSE(indented.paragraphs.isEmpty());
  EXPECT_EQ(2.0, indented.paragraphs[0].firstIndent);
  EXPECT_EQ(3.0, indented.paragraphs[0].leftIndent);
  // Each "\P" starts a paragraph of the last one's properties.
  MTextRuns two = runsOf("\\pi2;a\\Pb");
  ASSERT_EQ(2u, two.paragraphs.size());
  EXPECT_EQ(2.0, two.paragraphs[1].firstIndent);
}
}  // namespace
