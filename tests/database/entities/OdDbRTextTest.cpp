// RText: the shown text of a file or an expression, the layout's height and extents, the
// transformation rules, the replacement for older files and the DXF contents in parts.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbRText.h"
#include "database/entities/OdDbRTextImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/support/BoxFontDrawingTest.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

namespace
{

// Records the texts drawn and the extents set.
class RTextRecorder : public RecordingWorldDraw
{
public:
  std::vector<std::string> texts;
  std::vector<OdGePoint3d> extents;
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar* msg, OdInt32 length, bool,
            const OdGiTextStyle*) override
  {
    texts.push_back(textOf(OdString(msg, length)));
  }
  void setExtents(const OdGePoint3d* box) override
  {
    extents.push_back(box[0]);
    extents.push_back(box[1]);
  }
};

class RTextTest : public BoxFontDrawingTest
{
protected:
  // An expression RText (shown as written) in the drawing.
  OdDbRTextPtr rtext(const OdChar* contents)
  {
    OdDbRTextPtr made = OdDbRText::createObject();
    add(made.get());
    made->setExpression(true);
    made->setContents(contents);
    // A height of 1.0 makes the expected layout heights below easy to read: the first line counts
    // 1 and a further line adds a pitch of 5/3.
    made->setHeight(1.0);
    return made;
  }
  static OdDbRTextImpl* impl(OdDbRText* t) { return static_cast<OdDbRTextImpl*>(OdDbObjectImpl::getImpl(t)); }
};

// A stream that claims a length it does not hold.
class LongStream : public OdFlatMemStream
{
public:
  OdUInt64 length() override { return 2147483647u; }
};

TEST_F(RTextTest, AFileThatCannotBeReadShowsTheErrorText)
{
  OdDbRTextPtr t = rtext(OD_T("no such file.txt"));
  // With the flag off the same contents are taken as a file name, and a file that does not exist
  // gives the error text instead of an exception.
  t->setExpression(false);
  EXPECT_EQ("RTEXT: file open error", textOf(t->shownText()));
  // The stream's bytes become the text; an empty file shows nothing; one too long for the
  // text buffer shows the error text.
  char bytes[] = "line one\r\nline two";
  // sizeof counts the closing zero of the array, 19 in all, so one is taken off and the stream
  // holds the 18 bytes of the text.
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes, sizeof bytes - 1);
  EXPECT_EQ("line one\r\nline two", textOf(odDbRTextStreamText(stream.get(), 0)));
  OdFlatMemStreamPtr empty = OdFlatMemStream::createNew(bytes, 0);
  EXPECT_TRUE(odDbRTextStreamText(empty.get(), 0).isEmpty());
  OdStaticRxObject<LongStream> tooLong;
  // One real byte backs a claimed 2147483647, so the expected error text answers the length and
  // not the content.
  tooLong.init(bytes, 1);
  EXPECT_EQ("RTEXT: file open error", textOf(odDbRTextStreamText(&tooLong, 0)));
}

TEST_F(RTextTest, TheLayoutTakesTheStyleHeightForAHeightOfZero)
{
  OdDbTextStyleTableRecordPtr style =
      OdDbTextStyleTableRecord::castFrom(db->getFirstTextStyleId().openObject(OdDbObject::kForWrite).get());
  style->setTextSize(2.5);
  style.release();
  // A negative height is laid out as it stands; the multiline layout measures its one line as
  // no height at all, and the text is still drawn.
  struct Case { const char* name; double height; double expected; };
  // 1e-11 is not zero but still takes the style's 2.5, while -3.0 is neither replaced nor made
  // positive and ends as 0.0; 1.5 is used unchanged.
  const Case kCases[] = {
      {"zero", 0.0, 2.5}, {"within the tolerance", 1e-11, 2.5}, {"negative", -3.0, 0.0}, {"own", 1.5, 1.5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbRTextPtr t = rtext(OD_T("AB"));
    t->setHeight(c.height);
    OdStaticRxObject<RTextRecorder> draw;
    t->subWorldDraw(&draw);
    EXPECT_EQ(c.expected, t->actualHeight());
    EXPECT_EQ(std::vector<std::string>{"AB"}, draw.texts);
  }
}

TEST_F(RTextTest, PlainTextShowsCodesLiterallyAndBreaksOnlyAtLineEnds)
{
  // The literal holds the characters a\Pb{c}, then one line end of two characters and one of a
  // single character; both must break the text and \P must not.
  OdDbRTextPtr t = rtext(OD_T("a\\Pb{c}\r\nsecond\nthird"));
  OdStaticRxObject<RTextRecorder> draw;
  EXPECT_TRUE(t->subWorldDraw(&draw));
  const std::vector<std::string> expected = {"a\\Pb{c}", "second", "third"};
  EXPECT_EQ(expected, draw.texts);
  // Three lines: the first line's height and two pitches.
  EXPECT_NEAR(1.0 + 2 * 5.0 / 3.0, t->actualHeight(), 1e-12);
  EXPECT_GT(t->actualWidth(), 0.0);
}

TEST_F(RTextTest, WithCodesOnTheTextIsFormattedLikeMultilineText)
{
  OdDbRTextPtr t = rtext(OD_T("a\\Pb{c}"));
  t->setUseMTextCodes(true);
  OdStaticRxObject<RTextRecorder> draw;
  EXPECT_TRUE(t->subWorldDraw(&draw));
  // The same characters that stay one line in plain text now split at \P, and the braces vanish
  // because they mark a group: two lines, so one pitch is added, 1 + 5/3.
  const std::vector<std::string> expected = {"a", "bc"};
  EXPECT_EQ(expected, draw.texts);
  EXPECT_NEAR(1.0 + 5.0 / 3.0, t->actualHeight(), 1e-12);
}

TEST_F(RTextTest, ExtentsAreTheBoxOfTheLayout)
{
  OdDbRTextPtr blank = rtext(OD_T(""));
  blank->setPosition(OdGePoint3d(1, 2, 3));
  OdStaticRxObject<RTextRecorder> draw;
  // The regen type is set before the draw because it makes subWorldDraw hand over its box; an
  // empty text still reports one, with both corners at its position.
  draw.m_regenType = kOdGiForExtents;
  EXPECT_TRUE(blank->subWorldDraw(&draw));
  ASSERT_EQ(2u, draw.extents.size());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), draw.extents[0]);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), draw.extents[1]);
  EXPECT_TRUE(draw.texts.empty());

  OdDbRTextPtr t = rtext(OD_T("AB"));
  t->setPosition(OdGePoint3d(1, 2, 0));
  OdStaticRxObject<RTextRecorder> box;
  box.m_regenType = kOdGiForExtents;
  t->subWorldDraw(&box);
  ASSERT_EQ(2u, box.extents.size());
  // The text runs right of the position and down from it.
  EXPECT_NEAR(1.0, box.extents[0].x, 1e-12);
  // The position is the top left corner of the box, so the height is taken off y = 2 and the width
  // is added to x = 1.
  EXPECT_NEAR(2.0 - t->actualHeight(), box.extents[0].y, 1e-12);
  EXPECT_NEAR(1.0 + t->actualWidth(), box.extents[1].x, 1e-12);
  EXPECT_NEAR(2.0, box.extents[1].y, 1e-12);
}

TEST_F(RTextTest, TransformsKeepTheRotationAndFollowTheScale)
{
  OdDbRTextPtr t = rtext(OD_T("AB"));
  t->setRotation(0.25);
  ASSERT_EQ(eOk, t->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis)));
  // The quarter turn about z leaves the stored angle at 0.25 and does not make it 0.25 + pi/2.
  EXPECT_EQ(0.25, t->rotation());
  EXPECT_TRUE(t->normal().isEqualTo(OdGeVector3d::kZAxis));
  ASSERT_EQ(eOk, t->transformBy(OdGeMatrix3d::scaling(2.0)));
  EXPECT_NEAR(2.0, t->height(), 1e-12);
  ASSERT_EQ(eOk, t->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis)));
  EXPECT_TRUE(t->normal().isEqualTo(OdGeVector3d(0, -1, 0)));
  OdDbEntityPtr copy;
  // Factors 1, 2 and 1 differ, so no copy is made and the pointer stays null for the check after
  // it.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, t->getTransformedCopy(OdGeMatrix3d::scaling(1, 2, 1), copy));
  EXPECT_TRUE(copy.isNull());
  EXPECT_EQ(eOk, t->getTransformedCopy(OdGeMatrix3d::scaling(3.0), copy));
  ASSERT_FALSE(copy.isNull());
  // The height was already doubled to 2 above, so the copy scaled by 3 has 6.
  EXPECT_NEAR(6.0, OdDbRText::castFrom(copy.get())->height(), 1e-12);
}

// An expression is shown evaluated, its error marks included.
TEST_F(RTextTest, AnExpressionIsShownEvaluated)
{
  // The first $(+,1,2) becomes 3, while the quoted one stays as written and loses its quotes.
  EXPECT_EQ("width 3 of $(+,1,2)", textOf(rtext(u"width $(+,1,2) of \"$(+,1,2)\"")->shownText()));
  // An unknown function is no failure: its name comes back in capitals with two question marks and
  // a space at either end.
  EXPECT_EQ(" $(NOSUCH)?? ", textOf(rtext(u"$(nosuch)")->shownText()));
}

TEST_F(RTextTest, StyleNamesNeedADrawing)
{
  OdDbRTextPtr loose = OdDbRText::createObject();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setTextStyleName(OD_T("Standard")); }));
  OdDbRTextPtr t = rtext(OD_T("AB"));
  t->setTextStyleName(OD_T("no such style"));
  EXPECT_EQ(db->getFirstTextStyleId(), t->textStyle());
  EXPECT_FALSE(t->textStyleName().isEmpty());
}

TEST_F(RTextTest, ReleasesBeforeR2000GetABlockOfItsParts)
{
  // One older release only: the block table does not number a second "*X" of a drawing yet.
  for (int version : {21, 23}) {
    SCOPED_TRACE(version);
    OdDbRTextPtr t = OdDbRText::createObject();
    t->setExpression(true);
    t->setContents(OD_T("one\ntwo"));
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    // The id is kept because a save may put another object in the entity's place; opening it later
    // shows which one is there.
    const OdDbObjectId id = model->appendEntity(t.get());
    model.release();
    impl(t.get())->prepareForSave(t.get(), 0, version);
    t.release();
    OdDbObjectPtr now = id.openObject();
    ASSERT_FALSE(now.isNull());
    if (version <= 21) EXPECT_FALSE(OdDbBlockReference::castFrom(now.get()).isNull());
    else EXPECT_FALSE(OdDbRText::castFrom(now.get()).isNull());
  }
}

TEST_F(RTextTest, LongContentsGoToDxfInPartsAndComeBackWhole)
{
  struct Case { int length; std::vector<int> codes; };
  // Contents of 249 characters fit one group 1; from 250 on, parts go out as group 3 and the last
  // one as group 1, so 600 gives 3, 3, 1.
  const Case kCases[] = {{249, {1}}, {250, {3, 1}}, {251, {3, 1}}, {600, {3, 3, 1}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    std::u16string text;
    // The letters repeat after 26, and 250 is no multiple of 26, so a lost or swapped part would
    // change the sequence and fail the final comparison.
    for (int i = 0; i < c.length; ++i) text += char16_t(u'a' + i % 26);
    OdDbRTextPtr t = rtext(OD_T(""));
    t->setContents(OdString(text.c_str()));
    TestFiling out = makeAsciiFiling(29);
    t->writeDxfFields(out.filer.get());
    const std::vector<DxfGroup> groups = dxfGroupsOfText(out.bytes());
    std::vector<int> codes;
    bool inRText = false;
    for (const DxfGroup& g : groups) {
      // Codes 1 and 3 may mean something else under another subclass marker, so they are counted
      // from the RText marker up to the next group 100.
      if (g.code == 100) inRText = g.value == "RText";
      if (inRText && (g.code == 1 || g.code == 3)) codes.push_back(g.code);
    }
    EXPECT_EQ(c.codes, codes);
    // The closing group 0 comes after the codes were collected and gives the reader a place to
    // stop.
    out.filer->writeString(0, OD_T("ENDSEC"));
    TestFiling in = inDrawing(asciiReading(out.bytes(), 29));
    OdDbRTextPtr back = OdDbRText::createObject();
    add(back.get());
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(t->contents(), back->contents());
  }
}

}  // namespace
