// Measuring of multiline-text fragments in a font of box glyphs: trailing blanks, overline
// and underline reach, obliquing, stacked fractions, segments, and the line-spacing and
// blank-filler helpers.
#include <gtest/gtest.h>
#include <cmath>
#include "database/mtext/MTextRuns.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/mtext/TextProps.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdCodePage.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/support/TestMath.h"

namespace
{

class TextPropsTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    m_fonts.reset(new MTextFontScope);
  }
  void TearDown() override
  {
    m_fonts.reset();
    DbModuleTest::TearDown();
  }
  // A fragment over text in a TrueType-like font (shape: the shape font) of the size.
  TextProps fragment(const OdString& text, double size, bool shape = false)
  {
    TextProps p;
    p.style.edit().setFileName(shape ? OD_T("box.shx") : OD_T("box.ttf"));
    p.style.edit().setTextSize(size);
    p.text = text;
    p.textRun.text = p.text.c_str();
    p.textRun.length = p.text.getLength();
    return p;
  }
  std::unique_ptr<MTextFontScope> m_fonts;
};

TEST_F(TextPropsTest, TrailingBlanksAreMeasuredApart)
{
  TextProps two = fragment(OD_T("ab "), 1.0);
  two.measure(nullptr);
  EXPECT_DOUBLE_EQ(1.8, two.measures->maximum.x);  // the end of the second letter
  EXPECT_DOUBLE_EQ(3.0, two.measures->advance);
  EXPECT_DOUBLE_EQ(3.0, two.measures->inkAdvance);
  EXPECT_DOUBLE_EQ(two.measures->width - 1.8, two.measures->trailingBlankWidth);
  TextProps blanks = fragment(OD_T("   "), 1.0);
  blanks.measure(nullptr);
  EXPECT_DOUBLE_EQ(blanks.measures->width, blanks.measures->trailingBlankWidth);
  EXPECT_DOUBLE_EQ(3.0, blanks.measures->advance);
  TextProps none = fragment(OD_T("ab"), 1.0);
  none.measure(nullptr);
  EXPECT_EQ(0.0, none.measures->trailingBlankWidth);
  EXPECT_NEAR(0.2, none.trailingAdvance(), 1e-12);  // the advance beyond the last glyph
}

TEST_F(TextPropsTest, OverlineAndUnderlineWidenTheHeight)
{
  TextProps over = fragment(OD_T("a"), 0.9);
  over.style.edit().setOverlined(true);
  over.measure(nullptr);
  EXPECT_DOUBLE_EQ(1.2 * 0.9, over.measures->maximum.y);
  EXPECT_DOUBLE_EQ(over.measures->maximum.y - over.measures->minimum.y, over.measures->height);
  EXPECT_TRUE(over.style->isOverlined());  // put back after the measure
  TextProps under = fragment(OD_T("a"), 1.0);
  under.style.edit().setUnderlined(true);
  under.measure(nullptr);
  EXPECT_LE(under.measures->minimum.y, -0.2 + 1e-12);
  EXPECT_DOUBLE_EQ(1.2, under.measures->lineHeight);
  // The segment goes onto the output fragment, whose own flag is cleared.
  under.position.set(10.0, 5.0, 0.0);
  TextProps out = fragment(OD_T("a"), 1.0);
  out.style.edit().setUnderlined(true);
  out.makeUnderline(under);
  EXPECT_TRUE(out.hasUnderline);
  EXPECT_FALSE(out.style->isUnderlined());
  EXPECT_DOUBLE_EQ(4.8, out.decoration->underlineStart.y);
  EXPECT_DOUBLE_EQ(10.0 + under.decoration->underlineFrom, out.decoration->underlineStart.x);
  EXPECT_DOUBLE_EQ(10.0 + under.decoration->underlineTo, out.decoration->underlineEnd.x);
  out.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 0)));
  EXPECT_DOUBLE_EQ(5.8, out.decoration->underlineStart.y);
  EXPECT_DOUBLE_EQ(1.0, out.position.x);
}

TEST_F(TextPropsTest, ObliquingReachesLeftOrRight)
{
  const double reach = 2.0 * std::tan(15.0 * kPi / 180.0);
  struct Case { const char* name; double degrees; double left; double right; };
  const Case kCases[] = {{"slanted right", 15.0, 0.0, reach}, {"slanted left", -15.0, -reach, 0.0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TextProps plain = fragment(OD_T("ab"), 2.0);
    plain.measure(nullptr);
    TextProps slanted = fragment(OD_T("ab"), 2.0);
    slanted.style.edit().setObliquingAngle(c.degrees * kPi / 180.0);
    slanted.measure(nullptr);
    EXPECT_NEAR(plain.measures->inkAdvance + reach, slanted.measures->inkAdvance, 1e-9);
    EXPECT_NEAR(c.left, slanted.measures->obliqueLeft, 1e-9);
    EXPECT_NEAR(c.right, slanted.measures->obliqueRight, 1e-9);
    EXPECT_NEAR(c.degrees < 0 ? 2 * kPi + c.degrees * kPi / 180.0 : c.degrees * kPi / 180.0,
                slanted.style->obliquingAngle(), 1e-12);
  }
}

TEST_F(TextPropsTest, StackedFractionsByKind)
{
  struct Case { const char* name; const char* argument; double width; double extraThird; };
  // One letter measures 0.8 wide at size 1 and advances 1.
  const Case kCases[] = {
      {"slash with equal parts", "1/2;", 0.8, 1.0 / 3.0},
      {"caret", "12^3;", 1.8, 1.0 / 3.0},
      {"hash", "1#2;", 1.0 + 0.8, 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TextProps p = fragment(OdString(), 1.0);
    OdMTextIterator it(nullptr, OdString(c.argument, kCpAscii), 0, nullptr, nullptr);
    it.readStack(p);
    p.measure(nullptr);
    EXPECT_TRUE(p.isStacked());
    EXPECT_TRUE(p.hasContent());
    EXPECT_NEAR(c.width, p.measures->width, 1e-12);
    EXPECT_NEAR(c.width, p.stack->combinedWidth, 1e-12);
    EXPECT_NEAR(p.stack->upperHeight + p.stack->lowerHeight + c.extraThird, p.stack->stackHeight, 1e-12);
    EXPECT_EQ(p.stack->stackHeight, p.packHeight(false));
    EXPECT_EQ(p.stack->stackHeight, p.nominalHeight(false));
  }
}

TEST_F(TextPropsTest, OwnTextIsMeasuredOnce)
{
  TextProps p = fragment(OD_T("abc"), 1.0);
  p.measureOwnText(nullptr);
  EXPECT_DOUBLE_EQ(2.8, p.ownWidth);
  EXPECT_DOUBLE_EQ(3.0, p.ownAdvance);
  p.text = OD_T("a");
  p.measureOwnText(nullptr);
  EXPECT_DOUBLE_EQ(3.0, p.ownAdvance);
  TextProps skipped = fragment(OD_T("abc"), 1.0);
  skipped.skipA = 1;
  skipped.measureOwnText(nullptr);
  EXPECT_EQ(0.0, skipped.ownAdvance);
}

TEST_F(TextPropsTest, BlankFillerRoundsHalvesDown)
{
  struct Case { double blanks; int count; };
  const Case kCases[] = {{2.6, 3}, {2.5, 2}, {1.0, 1}, {0.4, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.blanks);
    OdGiTextStyle style;
    style.setFileName(OD_T("box.ttf"));
    style.setTextSize(2.0);  // one blank advances 2
    EXPECT_EQ(c.count, odMTextBlankFill(style, 2.0 * c.blanks, nullptr).getLength());
  }
}

TEST(MTextLineSpacing, TailAndAlignHeightFollowTheTallestItem)
{
  struct Case { const char* name; MTextLineMetrics line; double f; double tail; };
  // T, B, K, H, H2.
  const Case kCases[] = {
      {"plain line at factor 1", {1.0, 1.0, 0.0, 1.0, 1.0}, 1.0, 1.0 / 3.0},
      {"plain line at factor 2", {1.0, 1.0, 0.0, 1.0, 1.0}, 2.0, 2.0 / 3.0 + 1.0},
      {"top above the largest size", {2.0, 1.5, 0.0, 1.0, 1.0}, 1.0, std::max(0.5, 1.0 / 3.0 - 1.0)},
      {"stack taller than the rest", {1.0, 1.0, 3.0, 1.0, 1.0}, 1.0, 0.0},
      {"stack at factor 2, one share negative", {2.5, 1.0, 3.0, 2.4, 2.4}, 2.0, 3.0},
      {"stack with both shares positive", {2.9, 3.0, 3.0, 2.8, 2.8}, 1.0, 0.9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.tail, odMTextLineSpacingTail(c.line, c.f), 1e-12);
  }
  const MTextLineMetrics line = {1.0, 1.0, 3.0, 0.5, 2.0};
  EXPECT_EQ(3.0, odMTextLineAlignHeight(line, 1));
  EXPECT_EQ(0.5, odMTextLineAlignHeight(line, 2));
}

// A non-breaking fragment of vertical text gives its words one below the other: the first at
// the fragment's place, the next lower by the first one's vertical advance with its left edge
// on the fragment's.
TEST_F(TextPropsTest, VerticalNonBreakingFragmentGivesItsWords)
{
  TextProps joined = fragment(OD_T("A B"), 1.0, true);
  joined.style.edit().setVertical(true);
  joined.builderFlags |= TextProps::kNonBreaking;
  joined.color = 5;
  joined.measure(nullptr);
  joined.position.set(2.0, 7.0, 0.5);
  joined.measures.edit().minimum.x = 0.3;  // a left offset the words line up on

  TextProps first = fragment(OD_T("A "), 1.0, true);
  first.style.edit().setVertical(true);
  first.measure(nullptr);
  TextProps second = fragment(OD_T("B"), 1.0, true);
  second.style.edit().setVertical(true);
  second.measure(nullptr);
  // The text runs downward by the vertical advance, or the ink length without one.
  const double step = std::fabs(first.measures->advance) > 1e-10 ? std::fabs(first.measures->advance) : first.measures->inkAdvance;
  ASSERT_GT(step, 0.0);

  OdArray<TextProps> words;
  words.append(TextProps());  // what the output held before stays
  const double x = layoutVerticalWords(joined, nullptr, words, false);
  ASSERT_EQ(3u, words.size());
  EXPECT_EQ(OdString("A "), words[1].text);
  EXPECT_EQ(OdString("B"), words[2].text);
  EXPECT_EQ(joined.position, words[1].position);
  const double expectedX = 2.3 - second.measures->minimum.x;
  EXPECT_DOUBLE_EQ(expectedX, words[2].position.x);
  EXPECT_DOUBLE_EQ(7.0 - step, words[2].position.y);
  EXPECT_DOUBLE_EQ(0.5, words[2].position.z);
  EXPECT_DOUBLE_EQ(expectedX, x);
  EXPECT_EQ(5u, words[2].color);
  EXPECT_TRUE(words[2].style->isVertical());
  EXPECT_EQ(0, words[2].builderFlags & TextProps::kNonBreaking);
  EXPECT_EQ(words[2].text.c_str(), words[2].textRun.text);

  // One word: the fragment's own place and x.
  TextProps single = fragment(OD_T("AB"), 1.0, true);
  single.style.edit().setVertical(true);
  single.position.set(3.0, 1.0, 0.0);
  OdArray<TextProps> one;
  EXPECT_DOUBLE_EQ(3.0, layoutVerticalWords(single, nullptr, one, false));
  ASSERT_EQ(1u, one.size());
  EXPECT_EQ(single.position, one[0].position);
}

}  // namespace

namespace
{
// Measuring gives a run its own measures; a run without text (a paragraph end) keeps none and
// reads the zeros every such run shares, so a paragraph's cost follows what it holds. A copy of
// a measured run measured again leaves the run it came from as it was.
TEST_F(TextPropsTest, OnlyMeasuredRunsHoldMeasures)
{
  MTextRuns runs;
  odMTextBuildRuns(nullptr, OD_T("ab\\Pcd\\P"), 0, fragment(OdString(), 1.0).style.get(), false, runs);
  ASSERT_EQ(4u, runs.runs.size());
  for (MTextRunEntry& run : runs.runs) runs.measure(run, nullptr);
  const MTextMeasures* none = &runs.runs[1].measures.get();
  EXPECT_EQ(none, &runs.runs[3].measures.get());
  EXPECT_EQ(0.0, none->advance);
  EXPECT_NE(none, &runs.runs[0].measures.get());
  EXPECT_NE(&runs.runs[0].measures.get(), &runs.runs[2].measures.get());

  TextProps word = fragment(OD_T("ab"), 1.0);
  word.measure(nullptr);
  TextProps piece = word;
  piece.textRun.length = 1;
  piece.measure(nullptr);
  EXPECT_DOUBLE_EQ(1.0, piece.measures->advance);
  EXPECT_DOUBLE_EQ(2.0, word.measures->advance);
}
}  // namespace
