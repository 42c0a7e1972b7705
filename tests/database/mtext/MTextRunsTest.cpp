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
MTextRuns runsOf(const OdString& contents, bool plain = false, OdUInt8 options = 0)
{
  OdGiTextStyle style;
  style.setTextSize(1.0);
  MTextRuns out;
  odMTextBuildRuns(nullptr, contents, 0, style, plain, out, false, false, options);
  return out;
}

MTextRuns runsOf(const char* contents, bool plain = false, OdUInt8 options = 0)
{
  return runsOf(OdString(contents), plain, options);
}

std::vector<std::string> textsOf(const MTextRuns& runs)
{
  std::vector<std::string> texts;
  for (const MTextRunEntry& run : runs.runs) {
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
  EXPECT_EQ(OdCmEntityColor::fromIndex(1).color(), grouped.formatOf(grouped.runs[0]).color);
  EXPECT_EQ(0u, grouped.formatOf(grouped.runs[1]).color);

  const struct
  {
    const char* contents;
    OdUInt32 rgb;
  } colours[] = {{"\\c255;x", 0xFF0000}, {"\\c16711680;x", 0x0000FF}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.contents);
    MTextRuns runs = runsOf(c.contents);
    ASSERT_EQ(1u, runs.runs.size());
    EXPECT_EQ((OdUInt32(OdCmColorValue::kByColor) << 24) | c.rgb, runs.formatOf(runs.runs[0]).color);
  }

  MTextRuns oblique = runsOf("\\Q15;x");
  ASSERT_EQ(1u, oblique.runs.size());
  EXPECT_NEAR(0.2618, oblique.styleOf(oblique.runs[0]).obliquingAngle(), 1e-4);
}

// "\S" stacks its text at the separator; without one the whole is the upper part over "^".
TEST(MTextRuns, StackedFractions)
{
  MTextRuns half = runsOf("\\S1/2;");
  ASSERT_EQ(1u, half.runs.size());
  const TextProps run = half.fragment(half.runs[0]);
  EXPECT_TRUE(run.isStacked());
  EXPECT_EQ(OdChar('/'), run.stack->kind);
  EXPECT_EQ(OdString("1"), OdString(run.stack->upper.text, run.stack->upper.length));
  EXPECT_EQ(OdString("2"), OdString(run.stack->lower.text, run.stack->lower.length));

  MTextRuns whole = runsOf("\\S12;");
  ASSERT_EQ(1u, whole.runs.size());
  EXPECT_EQ(OdChar('^'), whole.runs[0].stack->kind);
  EXPECT_EQ(2, whole.runs[0].stack->upper.length);
  EXPECT_EQ(0, whole.runs[0].stack->lower.length);
}

// "\p" in the extended form sets the alignment; in the short form its indents stay unscaled.
TEST(MTextRuns, ParagraphCodes)
{
  MTextRuns centred = runsOf("\\pxqc;x");
  ASSERT_FALSE(centred.paragraphs.isEmpty());
  EXPECT_EQ(2, centred.paragraph(0).alignment);
  MTextRuns indented = runsOf("\\pi2,l3;x");
  ASSERT_FALSE(indented.paragraphs.isEmpty());
  EXPECT_EQ(2.0, indented.paragraph(0).firstIndent);
  EXPECT_EQ(3.0, indented.paragraph(0).leftIndent);
  // Each "\P" starts a paragraph of the last one's properties.
  MTextRuns two = runsOf("\\pi2;a\\Pb");
  ASSERT_EQ(2u, two.paragraphs.size());
  EXPECT_EQ(2.0, two.paragraph(1).firstIndent);
}

// The runs share the formats they have in common: a format enters the list at its first run,
// and the runs after a group read the format from before it again. Paragraphs share the
// properties of the one before until a code changes them.
TEST(MTextRuns, FormatsAndParagraphPropertiesAreHeldOnce)
{
  const MTextRuns runs = runsOf("ab\\Pcd\\P{\\C1;x}y\\Pz");
  ASSERT_EQ((std::vector<std::string>{"ab", "", "cd", "", "x", "y", "", "z"}), textsOf(runs));
  std::vector<unsigned> formats;
  for (const MTextRunEntry& run : runs.runs) formats.push_back(run.format);
  EXPECT_EQ((std::vector<unsigned>{0, 0, 0, 0, 1, 0, 0, 0}), formats);
  ASSERT_EQ(2u, runs.formats.size());
  EXPECT_EQ(OdCmEntityColor::fromIndex(1).color(), runs.formats[1].color);
  EXPECT_EQ(0u, runs.formats[0].color);

  const MTextRuns indents = runsOf("\\pi2;a\\Pb\\Pc\\pi3;d\\Pe");
  ASSERT_EQ(4u, indents.paragraphs.size());
  EXPECT_EQ(2u, indents.paragraphProps.size());
  const double expected[] = {2.0, 2.0, 3.0, 3.0};
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(expected[i], indents.paragraph(i).firstIndent) << i;
}

// Runs after a code or a group edge, and runs ending at a tab, are boundaries; a colour code
// that repeats the colour of the run it ended (itself ended at a colour code) is not one. The
// marks come only when asked for.
TEST(MTextRuns, BoundaryAndColourOnlyFlags)
{
  const OdUInt8 kBoundary = TextProps::kBoundary, kColour = TextProps::kColorOnly;
  const struct
  {
    const char* contents;
    std::vector<std::string> runs;
    std::vector<OdUInt8> flags;  // the boundary and colour-only bits of each run
  } cases[] = {
      {"ab cd", {"ab ", "cd"}, {0, 0}},
      {"a\\Lb", {"a", "b"}, {0, kBoundary}},
      {"a{b}c", {"a", "b", "c"}, {0, kBoundary, kBoundary}},
      {"a\tb", {"a", "", "b"}, {kBoundary, 0, 0}},
      {"a\\C1;b", {"a", "b"}, {kColour, kBoundary}},
      {"\\C1;a\\C1;b", {"a", "b"}, {kBoundary | kColour, 0}},
      {"\\C1;a\\C2;b", {"a", "b"}, {kBoundary | kColour, kBoundary}},
      {"a\\Pb", {"a", "", "b"}, {0, 0, 0}},
      {"a\\~b", {"a b"}, {0}},
      {"a\\Zb", {"a\\Zb"}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    const MTextRuns runs = runsOf(c.contents, false, kMTextRunBoundaries);
    ASSERT_EQ(c.runs, textsOf(runs));
    for (size_t i = 0; i < c.flags.size(); ++i)
      EXPECT_EQ(c.flags[i], runs.runs[unsigned(i)].builderFlags & (kBoundary | kColour)) << i;
    // Unasked, the same runs come without the marks.
    const MTextRuns plain = runsOf(c.contents);
    ASSERT_EQ(c.runs, textsOf(plain));
    for (const MTextRunEntry& run : plain.runs) EXPECT_EQ(0, run.builderFlags & (kBoundary | kColour));
  }
}

// With sources recorded each run holds the part of the contents it came from, the codes in
// front of its text included; a paragraph-properties code is a run of its own range.
TEST(MTextRuns, SourceRanges)
{
  const OdString contents("ab \\H2;cd\\P\\pi1;e");
  const MTextRuns runs = runsOf(contents, false, kMTextRunSources);
  ASSERT_EQ((std::vector<std::string>{"ab ", "cd", "", "", "e"}), textsOf(runs));
  std::vector<std::string> sources;
  for (const MTextRunEntry& run : runs.runs) {
    ASSERT_GE(run.sourceStart, 0);
    std::string source;
    for (int i = 0; i < run.sourceLength; ++i) source += char(contents[run.sourceStart + i]);
    sources.push_back(source);
  }
  EXPECT_EQ((std::vector<std::string>{"ab ", "\\H2;cd", "\\P", "\\pi1;", "e"}), sources);
  // Without the option nothing is recorded and the code gives no run.
  const MTextRuns plain = runsOf(contents);
  ASSERT_EQ((std::vector<std::string>{"ab ", "cd", "", "e"}), textsOf(plain));
  for (const MTextRunEntry& run : plain.runs) EXPECT_EQ(-1, run.sourceStart);
}

// Breaking after every character gives one marked run per character; blanks join the run
// before them as ever.
TEST(MTextRuns, PerCharacterBreaking)
{
  const MTextRuns runs = runsOf("ab c", false, kMTextRunPerCharacter);
  ASSERT_EQ((std::vector<std::string>{"a", "b", " ", "c"}), textsOf(runs));
  EXPECT_NE(0, runs.runs[0].builderFlags & TextProps::kPerCharacter);
  EXPECT_NE(0, runs.runs[3].builderFlags & TextProps::kPerCharacter);
  EXPECT_EQ(0, runs.runs[2].builderFlags & TextProps::kPerCharacter);
}

// A zero character inside the contents ends a segment when segments are read; otherwise the
// reading ends there.
TEST(MTextRuns, ZeroCharacterEndsASegment)
{
  const OdChar units[] = {'a', 'b', 0, 'c', 'd'};
  const OdString contents(units, 5);
  ASSERT_EQ(5, contents.getLength());
  const MTextRuns segments = runsOf(contents, false, kMTextRunSegments);
  EXPECT_TRUE(segments.zeroMet);
  ASSERT_EQ((std::vector<std::string>{"ab", "", "cd"}), textsOf(segments));
  EXPECT_EQ(TextProps::kEndOfSegment, segments.runs[1].fragmentFlags);
  const MTextRuns stopped = runsOf(contents);
  EXPECT_FALSE(stopped.zeroMet);
  EXPECT_EQ((std::vector<std::string>{"ab"}), textsOf(stopped));
  EXPECT_FALSE(runsOf(OdString("ab"), false, kMTextRunSegments).zeroMet);
}
}  // namespace
