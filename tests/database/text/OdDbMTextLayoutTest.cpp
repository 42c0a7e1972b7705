// Multiline text laid out in a font of box glyphs (every character 1 wide at height 1, its
// ink 0.8): line breaking at the defined width, paragraphs and line spacing, attachment,
// columns, the explode into single-line texts, the fragments, the queries and the column
// settings, and contents that break the format rules.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "database/blocks/MTextFragment.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbStubLockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
class MTextLayoutTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    m_fonts.reset(new MTextFontScope);
    m_db.reset(new TestDatabase(true));
    // The box font drawn like a TrueType font: "ab" has its ink 1.8 and advances 2.
    OdDbTextStyleTableRecordPtr style = m_db->database()->getFirstTextStyleId().openObject(OdDbObject::kForWrite);
    style->setFileName(OD_T("box.ttf"));
  }
  void TearDown() override
  {
    m_db.reset();
    m_fonts.reset();
    DbModuleTest::TearDown();
  }

  OdDbMTextPtr make(const char* contents, double height = 1.0, double width = 0.0, int attachment = 1)
  {
    OdDbMTextPtr text = OdDbMText::createObject();
    m_db->add(text.get());
    text->setTextStyle(m_db->database()->getFirstTextStyleId());
    text->setTextHeight(height);
    text->setWidth(width);
    text->setAttachment(OdDbMText::AttachmentPoint(attachment));
    text->setContents(OdString(contents));
    return text;
  }

  std::unique_ptr<MTextFontScope> m_fonts;
  std::unique_ptr<TestDatabase> m_db;
};

// The exploded texts of the text, in order.
std::vector<OdDbTextPtr> exploded(const OdDbMText* text, OdResult* result = nullptr)
{
  OdRxObjectPtrArray parts;
  const OdResult r = text->explode(parts);
  if (result) *result = r;
  std::vector<OdDbTextPtr> texts;
  for (const OdRxObjectPtr& part : parts) {
    OdDbTextPtr made = OdDbText::castFrom(part.get());
    if (!made.isNull()) texts.push_back(made);
  }
  return texts;
}

// The distinct baselines of the exploded texts, top down.
std::vector<double> baselines(const OdDbMText* text)
{
  std::set<double> ys;
  for (const OdDbTextPtr& t : exploded(text)) ys.insert(std::round(t->position().y * 1e6) / 1e6);
  return std::vector<double>(ys.rbegin(), ys.rend());
}

TEST_F(MTextLayoutTest, LinesBreakAtTheDefinedWidthOnly)
{
  struct Case
  {
    const char* name;
    double width;
    size_t lines;
  };
  const Case cases[] = {
      {"no width never wraps", 0.0, 1},
      {"a width of a tenth of the height or less never wraps", 0.1, 1},
      {"two words fit, the third goes on", 7.0, 2},
      {"each word alone", 3.0, 3},
      {"a word wider than the line stays whole on its own", 1.0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr text = make("aaa bbb ccc", 1.0, c.width);
    EXPECT_EQ(c.lines, baselines(text.get()).size());
    EXPECT_EQ(3u, exploded(text.get()).size());
  }
}

TEST_F(MTextLayoutTest, ParagraphsAndLineSpacing)
{
  // Exactly: the first baseline one height below the top, then 5/3 of the height apart.
  OdDbMTextPtr text = make("ab\\P\\Pcd", 3.0);
  text->setLineSpacingStyle(2);
  const std::vector<double> ys = baselines(text.get());
  ASSERT_EQ(2u, ys.size());
  EXPECT_NEAR(-3.0, ys[0], 1e-9);
  EXPECT_NEAR(-3.0 - 2 * 5.0, ys[1], 1e-9);  // the empty paragraph keeps its line
  // Exactly adds a third of the height to the three pitches.
  EXPECT_NEAR(3.0 + 5.0 + 5.0 + 1.0, text->actualHeight(), 1e-9);

  // At least: the first line as tall as its tallest item, the next a third more plus its share.
  OdDbMTextPtr least = make("ab\\Pcd", 1.0);
  const std::vector<double> at = baselines(least.get());
  ASSERT_EQ(2u, at.size());
  EXPECT_NEAR(-1.0, at[0], 1e-9);
  EXPECT_NEAR(-1.0 - (1.0 / 3.0 + 1.0 / 3.0 + 1.0), at[1], 1e-6);
  EXPECT_NEAR(1.0, least->firstLineHeight(), 1e-9);
  EXPECT_NEAR(1.8, least->actualWidth(), 1e-9);

  // An explicit line break at the end leaves an empty last line.
  OdDbMTextPtr trailing = make("ab\ncd\n", 3.0);
  trailing->setLineSpacingStyle(2);
  EXPECT_NEAR(3.0 + 5.0 + 5.0 + 1.0, trailing->actualHeight(), 1e-9);
}

TEST_F(MTextLayoutTest, TheAttachmentPlacesTheBoxAroundTheLocation)
{
  struct Case
  {
    int attachment;
    double left, top;
  };
  // Width 10, one line of height 1 (at least: height 1).
  const Case cases[] = {{1, 0.0, 0.0}, {2, -5.0, 0.0}, {3, -10.0, 0.0}, {5, -5.0, 0.5}, {9, -10.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attachment);
    OdDbMTextPtr text = make("ab", 1.0, 10.0, c.attachment);
    text->setLocation(OdGePoint3d(100.0, 50.0, 0.0));
    OdGePoint3dArray corners;
    text->getBoundingPoints(corners);
    ASSERT_EQ(4u, corners.size());
    EXPECT_NEAR(100.0 + c.left, corners[0].x, 1e-9);
    EXPECT_NEAR(50.0 + c.top, corners[0].y, 1e-9);
    EXPECT_NEAR(100.0 + c.left + 10.0, corners[3].x, 1e-9);
    EXPECT_NEAR(50.0 + c.top - 1.0, corners[3].y, 1e-9);
    // Left-aligned lines start at the box's left, right-aligned ones end at its right.
    const std::vector<OdDbTextPtr> texts = exploded(text.get());
    ASSERT_EQ(1u, texts.size());
    const double expectedX = c.attachment % 3 == 1 ? 100.0 : (c.attachment % 3 == 2 ? 100.0 - 0.9 : 100.0 - 1.8);
    EXPECT_NEAR(expectedX, texts[0]->position().x, 1e-9);
  }
}

TEST_F(MTextLayoutTest, ChangingTheAttachmentKeepsTheTextInPlace)
{
  OdDbMTextPtr text = make("ab", 1.0, 10.0, 1);
  text->setDefinedHeight(4.0);
  EXPECT_EQ(eOk, text->setAttachmentMovingLocation(OdDbMText::kBottomRight));
  EXPECT_NEAR(10.0, text->location().x, 1e-9);
  EXPECT_NEAR(-4.0, text->location().y, 1e-9);
  EXPECT_EQ(OdDbMText::kBottomRight, text->attachment());
  EXPECT_EQ(eOk, text->setAttachmentMovingLocation(OdDbMText::kTopLeft));
  EXPECT_NEAR(0.0, text->location().x, 1e-9);
  EXPECT_NEAR(0.0, text->location().y, 1e-9);
  EXPECT_EQ(eInvalidInput, text->setAttachmentMovingLocation(OdDbMText::AttachmentPoint(10)));
  EXPECT_EQ(eInvalidInput, text->setAttachmentMovingLocation(OdDbMText::AttachmentPoint(0)));
}

TEST_F(MTextLayoutTest, ExplodeGivesOneTextPerWordInTheTextsStyle)
{
  OdDbMTextPtr text = make("ab cd\\Pef", 2.0);
  text->setRotation(0.5);
  OdResult result = eOk;
  const std::vector<OdDbTextPtr> texts = exploded(text.get(), &result);
  EXPECT_EQ(eOk, result);
  ASSERT_EQ(3u, texts.size());
  const char* strings[] = {"ab", "cd", "ef"};
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(OdString(strings[i]), texts[i]->textString());
    EXPECT_EQ(text->textStyle(), texts[i]->textStyle());
    EXPECT_NEAR(2.0, texts[i]->height(), 1e-12);
    EXPECT_NEAR(0.5, texts[i]->rotation(), 1e-9);
  }
  // Underlined words keep their underline as a switch of the text.
  OdDbMTextPtr underlined = make("\\Lab\\l cd");
  const std::vector<OdDbTextPtr> decorated = exploded(underlined.get());
  ASSERT_EQ(2u, decorated.size());
  EXPECT_EQ(OdString("%%Uab"), decorated[0]->textString());
  EXPECT_EQ(OdString("cd"), decorated[1]->textString());
  // Nothing to draw, nothing to explode.
  OdDbMTextPtr blank = make("   ");
  EXPECT_TRUE(exploded(blank.get(), &result).empty());
  EXPECT_EQ(eCanNotExplodeEntity, result);
}

TEST_F(MTextLayoutTest, FragmentsComeInLayoutOrderUntilTheCallerStops)
{
  OdDbMTextPtr text = make("ab {\\C1;cd}\\Pef");
  struct Seen
  {
    std::vector<std::string> texts;
    int stopAfter = 100;
  } seen;
  auto collect = [](MTextFragment* fragment, void* user) {
    Seen* s = static_cast<Seen*>(user);
    std::string t;
    for (int i = 0; i < fragment->text.getLength(); ++i) t += char(fragment->text[i]);
    s->texts.push_back(t);
    return int(s->texts.size()) < s->stopAfter ? 1 : 0;
  };
  text->explodeFragments(collect, &seen);
  const std::vector<std::string> expected = {"ab ", "cd", "ef"};
  EXPECT_EQ(expected, seen.texts);
  seen.texts.clear();
  seen.stopAfter = 1;
  text->explodeFragments(collect, &seen);
  EXPECT_EQ(1u, seen.texts.size());
}

TEST_F(MTextLayoutTest, ColumnSettingsCheckTheirValuesAndTheColumnType)
{
  struct Case
  {
    const char* name;
    int type;  // set before the call
    bool autoHeight;
    std::function<void(OdDbMText*)> call;
    OdResult error;  // eOk: accepted
  };
  const Case cases[] = {
      {"count 0", 1, false, [](OdDbMText* t) { t->setColumnCount(0); }, eInvalidInput},
      {"count 101", 1, false, [](OdDbMText* t) { t->setColumnCount(101); }, eInvalidInput},
      {"count without columns", 0, false, [](OdDbMText* t) { t->setColumnCount(3); }, eNotApplicable},
      {"count on static columns", 1, false, [](OdDbMText* t) { t->setColumnCount(3); }, eOk},
      {"height on static columns", 1, false, [](OdDbMText* t) { t->setColumnHeight(0, 2.0); }, eNotApplicable},
      {"height with auto height", 2, true, [](OdDbMText* t) { t->setColumnHeight(0, 2.0); }, eNotApplicable},
      {"negative height", 2, false, [](OdDbMText* t) { t->setColumnHeight(0, -1.0); }, eInvalidInput},
      {"width 0", 1, false, [](OdDbMText* t) { t->setColumnWidth(0.0); }, eInvalidInput},
      {"width without columns", 0, false, [](OdDbMText* t) { t->setColumnWidth(2.0); }, eNotApplicable},
      {"gutter 0", 1, false, [](OdDbMText* t) { t->setColumnGutter(0.0); }, eOk},
      {"negative gutter", 1, false, [](OdDbMText* t) { t->setColumnGutter(-1.0); }, eInvalidInput},
      {"auto height on static columns", 1, false, [](OdDbMText* t) { t->setColumnAutoHeight(true); }, eNotApplicable},
      {"flow reversed without columns", 0, false, [](OdDbMText* t) { t->setColumnFlowReversed(true); }, eNotApplicable},
      {"static count 0", 0, false, [](OdDbMText* t) { t->setStaticColumns(2.0, 1.0, 0); }, eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr text = make("ab");
    text->setColumnType(c.type);
    if (c.type == 2) text->setColumnAutoHeight(c.autoHeight);
    const int countBefore = text->columnCount();
    OdResult raised = eOk;
    try {
      c.call(text.get());
    } catch (const OdError& e) {
      raised = e.code();
    }
    EXPECT_EQ(c.error, raised);
    if (c.error != eOk) {
      EXPECT_EQ(countBefore, text->columnCount());
    }
  }
  OdDbMTextPtr text = make("ab");
  text->setStaticColumns(4.0, 1.0, 3);
  EXPECT_EQ(1, text->columnType());
  EXPECT_EQ(3, text->columnCount());
  text->setColumnType(2);
  text->setColumnHeight(1, 6.0);
  EXPECT_EQ(6.0, text->columnHeight(1));
  text->setColumnHeight(7, 6.0);  // past the heights: nothing
  EXPECT_EQ(0.0, text->columnHeight(7));
}

TEST_F(MTextLayoutTest, StaticColumnsReportEveryColumn)
{
  OdDbMTextPtr text = make("ab\\Pcd\\Pef", 1.0, 4.0);
  text->setDefinedHeight(100.0);
  text->setStaticColumns(4.0, 1.0, 3);
  EXPECT_NEAR(3 * 4.0 + 2 * 1.0, text->actualWidth(), 1e-9);
  EXPECT_EQ(3u, exploded(text.get()).size());
  // A defined height that holds one line sends each paragraph to the next column.
  OdDbMTextPtr narrow = make("ab\\Pcd\\Pef", 1.0, 4.0);
  narrow->setDefinedHeight(1.5);
  narrow->setStaticColumns(4.0, 1.0, 3);
  const std::vector<OdDbTextPtr> texts = exploded(narrow.get());
  ASSERT_EQ(3u, texts.size());
  EXPECT_NEAR(0.0, texts[0]->position().x, 1e-9);
  EXPECT_NEAR(5.0, texts[1]->position().x, 1e-9);
  EXPECT_NEAR(10.0, texts[2]->position().x, 1e-9);
  EXPECT_NEAR(texts[0]->position().y, texts[2]->position().y, 1e-9);
}

TEST_F(MTextLayoutTest, ExtentsOfARotatedTextAreTheBoxOfItsCorners)
{
  OdDbMTextPtr text = make("ab", 1.0, 10.0);
  text->setDefinedHeight(4.0);
  text->setRotation(3.14159265358979323846 / 2.0);
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, text->getGeomExtents(extents));
  EXPECT_NEAR(0.0, extents.minPoint().x, 1e-9);
  EXPECT_NEAR(4.0, extents.maxPoint().x, 1e-9);
  EXPECT_NEAR(0.0, extents.minPoint().y, 1e-9);
  EXPECT_NEAR(10.0, extents.maxPoint().y, 1e-9);
}

TEST_F(MTextLayoutTest, DatabaseDefaultsGiveTheDrawingsStyleAndSize)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(m_db->database());
  EXPECT_EQ(m_db->database()->getTEXTSTYLE(), text->textStyle());
  EXPECT_NEAR(m_db->database()->getTEXTSIZE(), text->textHeight(), 1e-12);
}

TEST_F(MTextLayoutTest, ContentsThatBreakTheRulesAreLaidOutAndKept)
{
  struct Case
  {
    const char* contents;
    const char* words;  // the exploded texts joined by "|"
  };
  const Case cases[] = {
      {"{\\H2;ab", "ab"},          // a brace never closed
      {"ab}} cd", "ab|cd"},        // braces closed twice
      {"ab\\H", "ab"},             // a code cut off at the end
      {"ab\\Hx;cd", "abcd"},       // a height without a number
      {"\\S1/2", "1|2"},           // a fraction without its ";"
      {"ab\\", "ab\\"},            // a lone backslash at the end
      {"a\\Zb", "a\\Zb"},          // not a code: kept as written
      {"\\pxi-5,l3;ab", "ab"},     // indents
      {"a\tb", "a|b"},             // a tab between two words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    OdDbMTextPtr text = make(c.contents, 1.0, 5.0);
    std::string joined;
    for (const OdDbTextPtr& t : exploded(text.get())) {
      if (!joined.empty()) joined += "|";
      const OdString s = t->textString();
      for (int i = 0; i < s.getLength(); ++i) joined += char(s[i]);
    }
    EXPECT_EQ(std::string(c.words), joined);
    EXPECT_EQ(OdString(c.contents), text->contents());
  }
  // A column count of zero in the record is laid out as one column.
  OdDbMTextPtr text = make("ab\\Pcd", 1.0, 4.0);
  text->setColumnType(2);
  EXPECT_EQ(0, text->columnCount());
  EXPECT_EQ(2u, exploded(text.get()).size());
}

TEST_F(MTextLayoutTest, ParagraphIndentsOfHorizontalTextOnly)
{
  OdDbMTextPtr text = make("\\pi-2,l3,t4,8;ab\\Pcd\\P\\pi1,l-1;ef");
  OdArray<OdDbMTextIndent> indents;
  text->getParagraphsIndent(indents);
  ASSERT_EQ(3u, indents.size());
  EXPECT_EQ(3.0, indents[0].paragraphIndent);
  EXPECT_EQ(1.0, indents[0].firstLineIndent);
  ASSERT_EQ(2u, indents[0].tabs.size());
  EXPECT_EQ(8.0, indents[0].tabs[1]);
  EXPECT_EQ(3.0, indents[1].paragraphIndent);  // a paragraph takes over the one before
  EXPECT_EQ(0.0, indents[2].paragraphIndent);
  EXPECT_EQ(0.0, indents[2].firstLineIndent);
  text->setFlowDirection(OdDbMText::kTtoB);
  text->getParagraphsIndent(indents);
  EXPECT_TRUE(indents.isEmpty());
}

TEST_F(MTextLayoutTest, VerticalTextRunsDownInColumns)
{
  OdDbMTextPtr text = make("ab\\Pcd", 1.0);
  text->setFlowDirection(OdDbMText::kTtoB);
  const std::vector<OdDbTextPtr> texts = exploded(text.get());
  ASSERT_EQ(2u, texts.size());
  EXPECT_LT(texts[0]->position().x, texts[1]->position().x);  // the second paragraph to the right
  EXPECT_NEAR(texts[0]->position().y, texts[1]->position().y, 1e-9);
}

TEST_F(MTextLayoutTest, VerticalWordsJoinedByNonBreakingBlanksRunDownOneBelowTheOther)
{
  OdDbMTextPtr text = make("ab\\~cd", 1.0);
  text->setFlowDirection(OdDbMText::kTtoB);
  const std::vector<OdDbTextPtr> texts = exploded(text.get());
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ(OdString(OD_T("ab")), texts[0]->textString());
  EXPECT_EQ(OdString(OD_T("cd")), texts[1]->textString());
  EXPECT_NEAR(texts[0]->position().x, texts[1]->position().x, 1e-9) << "their left edges line up";
  EXPECT_GT(texts[0]->position().y, texts[1]->position().y) << "the second word below the first";
}

TEST_F(MTextLayoutTest, ContentsMadeOfFormatCharactersNeverBreakTheLayout)
{
  // Texts of characters that start, end and cut codes, from a fixed sequence.
  const char alphabet[] = "\\{}PpSsHhWwQqTtCcAaFfLlOoN~;/#^%dU+0123456789x,. \tab";
  unsigned state = 12345;
  for (int n = 0; n < 300; ++n) {
    std::string contents;
    const int length = 1 + int(state % 24);
    for (int i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      contents += alphabet[(state >> 16) % (sizeof(alphabet) - 1)];
    }
    SCOPED_TRACE(contents);
    OdDbMTextPtr text = make(contents.c_str(), 1.0, 3.0);
    text->setLineSpacingStyle(1 + n % 2);
    if (n % 3 == 0) text->setStaticColumns(3.0, 1.0, 2);
    OdResult result = eOk;
    exploded(text.get(), &result);
    EXPECT_TRUE(result == eOk || result == eCanNotExplodeEntity);
    EXPECT_EQ(OdString(contents.c_str()), text->contents());
    EXPECT_TRUE(std::isfinite(text->actualWidth()) && std::isfinite(text->actualHeight()));
  }
}

TEST_F(MTextLayoutTest, ParagraphSpaceAboveAndBelowMovesTheLinesAndGrowsTheBox)
{
  // Two lines in at-least spacing, then the same with two heights above and one below each
  // paragraph (the second paragraph takes the first one's properties).
  OdDbMTextPtr plain = make("ab\\Pcd");
  OdDbMTextPtr spaced = make("\\pxb2,a1;ab\\Pcd");
  const std::vector<double> ys = baselines(plain.get()), spacedYs = baselines(spaced.get());
  ASSERT_EQ(2u, ys.size());
  ASSERT_EQ(2u, spacedYs.size());
  EXPECT_NEAR(ys[0] - 2.0, spacedYs[0], 1e-9);
  EXPECT_NEAR(ys[1] - 2.0 - 1.0 - 2.0, spacedYs[1], 1e-9);
  EXPECT_NEAR(plain->actualHeight() + 6.0, spaced->actualHeight(), 1e-9);
  // A column that starts at a paragraph drops the space above it.
  OdDbMTextPtr columns = make("\\pxb2;ab\\Pcd", 1.0, 4.0);
  columns->setDefinedHeight(3.5);
  columns->setStaticColumns(4.0, 1.0, 2);
  const std::vector<OdDbTextPtr> texts = exploded(columns.get());
  ASSERT_EQ(2u, texts.size());
  EXPECT_NEAR(5.0, texts[1]->position().x, 1e-9);
  EXPECT_NEAR(texts[0]->position().y + 2.0, texts[1]->position().y, 1e-9);
}

namespace
{
struct Decoration
{
  std::string text;
  bool underlined;
  double from, to;
};
std::vector<Decoration> decorations(const OdDbMText* text)
{
  std::vector<Decoration> seen;
  text->explodeFragments(
      [](MTextFragment* f, void* user) {
        std::string t;
        for (int i = 0; i < f->text.getLength(); ++i) t += char(f->text[i]);
        static_cast<std::vector<Decoration>*>(user)->push_back({t, f->underlined, f->underPoints[0].x, f->underPoints[1].x});
        return 1;
      },
      &seen);
  return seen;
}
}  // namespace

TEST_F(MTextLayoutTest, UnderlinesRunUnderTheBlanksBetweenWordsAndEndWithTheLine)
{
  // Box glyphs: each character advances 1, its ink ends at 0.8.
  const std::vector<Decoration> line = decorations(make("\\Lab cd  \\l").get());
  ASSERT_EQ(2u, line.size());
  EXPECT_EQ("ab ", line[0].text);
  EXPECT_TRUE(line[0].underlined);
  EXPECT_NEAR(0.0, line[0].from, 1e-9);
  EXPECT_NEAR(3.0, line[0].to, 1e-9);  // on to the next word
  EXPECT_EQ("cd", line[1].text);        // the blanks that end the line go
  EXPECT_NEAR(3.0, line[1].from, 1e-9);
  EXPECT_NEAR(4.8, line[1].to, 1e-9);
  // Each line of a wrapped text ends its underline at its last character.
  const std::vector<Decoration> wrapped = decorations(make("\\Lab cd\\l", 1.0, 3.5).get());
  ASSERT_EQ(2u, wrapped.size());
  EXPECT_EQ("ab", wrapped[0].text);
  EXPECT_NEAR(1.8, wrapped[0].to, 1e-9);
  // Blanks alone at the end of a line lose their underline.
  const std::vector<Decoration> blanks = decorations(make("ab\\L   \\l").get());
  ASSERT_EQ(2u, blanks.size());
  EXPECT_FALSE(blanks[1].underlined);
}

namespace
{
class PolygonCounter : public RecordingWorldDraw
{
public:
  int polygons = 0;
  std::vector<OdGePoint3d> corners;
  void polygon(OdInt32 n, const OdGePoint3d* points) override
  {
    ++polygons;
    corners.insert(corners.end(), points, points + n);
  }
};
}  // namespace

namespace
{
// Notes how many users the text's section of the drawing's pool has while its text is drawn.
class SectionWatcher : public RecordingWorldDraw
{
public:
  OdDbStubLockTable* table = nullptr;
  OdDbStub* stub = nullptr;
  std::vector<OdInt32> users;
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
            const OdGiTextStyle*) override
  {
    users.push_back(table->users(stub));
  }
};
}  // namespace

// In multi-threaded regeneration the text is laid out and drawn holding its own section of
// the drawing's pool, given back afterwards; otherwise no section is taken.
TEST_F(MTextLayoutTest, AMultiThreadedRegenerationDrawsTheTextInItsOwnSection)
{
  OdDbMTextPtr text = make("ab");
  OdDbDatabase* db = m_db->database();
  OdStaticRxObject<SectionWatcher> draw;
  draw.table = OdDbAccess::stubLockTable(db);
  draw.stub = text->objectId().stub();
  ASSERT_NE(nullptr, draw.table);
  EXPECT_TRUE(text->worldDraw(&draw));
  db->setThreadMode(1);
  EXPECT_TRUE(text->worldDraw(&draw));
  EXPECT_EQ(0, draw.table->users(draw.stub));
  db->setThreadMode(0);
  EXPECT_EQ((std::vector<OdInt32>{0, 1}), draw.users);
}

TEST_F(MTextLayoutTest, ABackgroundOfColumnsIsDrawnBehindEachColumn)
{
  OdDbMTextPtr text = make("ab\\Pcd\\Pef", 1.0, 4.0);
  text->setDefinedHeight(1.5);
  text->setStaticColumns(4.0, 1.0, 3);
  text->setBackgroundFill(true);
  text->setBackgroundScaleFactor(1.5);
  OdStaticRxObject<PolygonCounter> draw;
  EXPECT_TRUE(text->worldDraw(&draw));
  ASSERT_EQ(3, draw.polygons);
  // Each box is its column widened by half a text height: 0..4, 5..9, 10..14.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(5.0 * k - 0.5, draw.corners[unsigned(4 * k)].x, 1e-9);
    EXPECT_NEAR(5.0 * k + 4.5, draw.corners[unsigned(4 * k + 1)].x, 1e-9);
    EXPECT_NEAR(0.5, draw.corners[unsigned(4 * k)].y, 1e-9);
    EXPECT_NEAR(-2.0, draw.corners[unsigned(4 * k + 2)].y, 1e-9);
  }
  // Without columns one box.
  OdDbMTextPtr single = make("ab\\Pcd", 1.0, 4.0);
  single->setBackgroundFill(true);
  OdStaticRxObject<PolygonCounter> once;
  EXPECT_TRUE(single->worldDraw(&once));
  EXPECT_EQ(1, once.polygons);
}

// Top to bottom in a face whose glyphs only advance across (as a TrueType face without a
// vertical form): each paragraph is a column and each run is drawn across, hanging from its
// place. The box that the bounding points, the background and a multileader's frame take is
// the one of the columns: across the columns' pitches, down the longest column, and the ink
// of every run lies in it.
TEST_F(MTextLayoutTest, TopToBottomTextInAFaceWithoutAVerticalFormLiesInItsBox)
{
  struct Case
  {
    const char* contents;
    int attachment;
  };
  const Case cases[] = {{"ab\\Pcd", 1}, {"ab\\Pcd", 5}, {"ab\\Pcd", 9}, {"ab\\~cd", 1}, {"ab\\~cd\\Pef", 3},
                        {"abc", 7}};
  const double h = 2.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.contents) + " attachment " + std::to_string(c.attachment));
    OdDbMTextPtr text = make(c.contents, h, 0.0, c.attachment);
    text->setFlowDirection(OdDbMText::kTtoB);
    text->setLocation(OdGePoint3d(100.0, 50.0, 0.0));
    text->setBackgroundFill(true);
    text->setBackgroundScaleFactor(1.5);
    OdStaticRxObject<BoxInkRecorder> draw;
    EXPECT_TRUE(text->worldDraw(&draw));
    const OdGeExtents3d ink = draw.ink;
    ASSERT_TRUE(ink.isValidExtents());
    OdGePoint3dArray corners;
    text->getBoundingPoints(corners);
    ASSERT_EQ(4u, corners.size());
    OdGeExtents3d box;
    for (const OdGePoint3d& p : corners) box.addPoint(p);
    EXPECT_NEAR(text->actualWidth(), box.maxPoint().x - box.minPoint().x, 1e-9) << "across the columns";
    EXPECT_NEAR(text->actualHeight(), box.maxPoint().y - box.minPoint().y, 1e-9) << "down the longest column";
    const double slack = 1e-9;
    EXPECT_GE(ink.minPoint().x, box.minPoint().x - slack);
    EXPECT_LE(ink.maxPoint().x, box.maxPoint().x + slack);
    EXPECT_GE(ink.minPoint().y, box.minPoint().y - slack);
    EXPECT_LE(ink.maxPoint().y, box.maxPoint().y + slack);
    // Snug: less than a text height of the box is left beside the ink.
    EXPECT_LT((box.maxPoint().x - box.minPoint().x) - (ink.maxPoint().x - ink.minPoint().x), h);
    EXPECT_LT((box.maxPoint().y - box.minPoint().y) - (ink.maxPoint().y - ink.minPoint().y), h);
    // The background is that box widened by half a text height.
    ASSERT_EQ(4u, draw.polygonCorners.size());
    OdGeExtents3d fill;
    for (const OdGePoint3d& p : draw.polygonCorners) fill.addPoint(p);
    EXPECT_TRUE(fill.minPoint().isEqualTo(box.minPoint() - OdGeVector3d(1.0, 1.0, 0.0), OdGeTolerance{1e-9, 1e-9}));
    EXPECT_TRUE(fill.maxPoint().isEqualTo(box.maxPoint() + OdGeVector3d(1.0, 1.0, 0.0), OdGeTolerance{1e-9, 1e-9}));
  }
}

TEST_F(MTextLayoutTest, AChangedTextStyleLaysTheTextOutAgain)
{
  OdDbMTextPtr text = make("ab");
  EXPECT_NEAR(1.8, text->actualWidth(), 1e-9);
  {
    OdDbTextStyleTableRecordPtr style = m_db->database()->getFirstTextStyleId().openObject(OdDbObject::kForWrite);
    style->setXScale(2.0);
  }
  EXPECT_NEAR(3.6, text->actualWidth(), 1e-9);
}

TEST_F(MTextLayoutTest, BlanksThatStartALineGoWhenTheNextWordDoesNotFitAfterThem)
{
  // After the line break the blanks open the second line, and "cd" does not fit after them:
  // it takes the second line alone instead of a third one.
  OdDbMTextPtr text = make("ab\n   cd", 1.0, 3.5);
  const std::vector<OdDbTextPtr> texts = exploded(text.get());
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ(OdString("cd"), texts[1]->textString());
  EXPECT_NEAR(0.0, texts[1]->position().x, 1e-9);
  EXPECT_EQ(baselines(make("ab\ncd", 1.0, 3.5).get()), baselines(text.get()));
}

TEST_F(MTextLayoutTest, TextOfATableBlockCutsWordsWiderThanItsCell)
{
  OdDbBlockTableRecordPtr cell = OdDbBlockTableRecord::createObject();
  cell->setName(OD_T("*T"));  // the anonymous block of a table
  const OdDbObjectId cellId = m_db->add(cell.get());
  OdDbMTextPtr text = OdDbMText::createObject();
  m_db->add(text.get(), cellId);
  text->setTextStyle(m_db->database()->getFirstTextStyleId());
  text->setTextHeight(1.0);
  text->setWidth(3.5);
  text->setContents(OD_T("abcdefghij x"));
  std::vector<std::string> strings;
  for (const OdDbTextPtr& t : exploded(text.get())) {
    std::string s;
    for (int i = 0; i < t->textString().getLength(); ++i) s += char(t->textString()[i]);
    strings.push_back(s);
  }
  // Three box glyphs have their ink at 2.8, four at 3.8: three to a line.
  const std::vector<std::string> expected = {"abc", "def", "ghi", "j", "x"};
  EXPECT_EQ(expected, strings);
  EXPECT_EQ(4u, baselines(text.get()).size());  // "j x" share the last line
  // Elsewhere the word stays whole on a line of its own.
  OdDbMTextPtr plain = make("abcdefghij x", 1.0, 3.5);
  EXPECT_EQ(2u, exploded(plain.get()).size());
}

TEST_F(MTextLayoutTest, TheGeometryExplodeGivesEachTextAStyleOfItsFonts)
{
  OdDbDatabase* db = m_db->database();
  // A style of that name with other fonts takes the first number.
  OdDbTextStyleTableRecordPtr taken = OdDbTextStyleTableRecord::createObject();
  taken->setName(OD_T("EXPLODED0"));
  taken->setFileName(OD_T("third.shx"));
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  table->add(taken.get());
  taken = nullptr;
  table = nullptr;

  auto styleNames = [&](const OdDbMText* text, bool geometry) {
    OdRxObjectPtrArray parts;
    EXPECT_EQ(eOk, geometry ? text->explodeGeometry(parts) : text->explode(parts));
    std::vector<std::string> names;
    for (const OdRxObjectPtr& part : parts) {
      OdDbTextPtr t = OdDbText::castFrom(part.get());
      if (t.isNull()) continue;
      OdDbTextStyleTableRecordPtr style = t->textStyle().openObject();
      std::string name;
      for (int i = 0; !style.isNull() && i < style->getName().getLength(); ++i) name += char(style->getName()[i]);
      names.push_back(name);
    }
    return names;
  };
  OdDbMTextPtr text = make("ab {\\Fother.shx;cd} {\\Fother.shx;ef}");
  const std::vector<std::string> geometry = {"Standard", "EXPLODED1", "EXPLODED1"};
  EXPECT_EQ(geometry, styleNames(text.get(), true));
  // A second text finds the style made for the first.
  OdDbMTextPtr again = make("{\\Fother.shx;gh}");
  EXPECT_EQ(std::vector<std::string>{"EXPLODED1"}, styleNames(again.get(), true));
  // The ordinary explode keeps the text's own style.
  const std::vector<std::string> plain = {"Standard", "Standard", "Standard"};
  EXPECT_EQ(plain, styleNames(text.get(), false));
}

// The laid-out items of one format share one text style: a long text in two formats holds two
// styles for all its items, not one an item; each item still reads its own format's height.
TEST_F(MTextLayoutTest, ItemsOfOneFormatShareTheirStyle)
{
  std::string contents;
  for (int i = 0; i < 500; ++i) contents += "ab\\P";
  contents += "{\\H2x;";
  for (int i = 0; i < 500; ++i) contents += "cd\\P";
  contents += "}";
  OdDbMTextPtr text = make(contents.c_str());
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, text->getGeomExtents(extents));
  const OdDbMTextImpl* impl = static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text.get()));
  ASSERT_EQ(1000u, impl->m_fragmentCache.size());
  std::set<const OdGiTextStyle*> styles;
  for (unsigned i = 0; i < impl->m_fragmentCache.size(); ++i) {
    const MTextItem& item = impl->m_fragmentCache[i];
    EXPECT_EQ(i < 500 ? 1.0 : 2.0, item.style->textSize()) << i;
    styles.insert(&item.style.get());
  }
  EXPECT_EQ(2u, styles.size());
}

}  // namespace
