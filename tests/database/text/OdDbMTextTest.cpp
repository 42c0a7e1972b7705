// Multiline text: made through its registered class, new objects hold the defaults, and the
// checked accessors keep, normalise or refuse their values.
#include <gtest/gtest.h>
#include <malloc.h>
#include <cmath>
#include <functional>
#if defined(MC_SANITIZED_BUILD)
// Declared by hand with C linkage, so the name must match the sanitizer runtime exactly; it is
// declared and called just in builds that define MC_SANITIZED_BUILD.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#include "geometry/OdGeExtents3d.h"
#include "database/text/OdDbMText.h"
#include "database/mtext/MTextRuns.h"
#include "database/text/OdDbMTextImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace
{
class MTextTest : public DbModuleTest
{
protected:
  // Looks the class up by name in the runtime dictionary instead of calling createObject, so a
  // class that is not registered fails here. The result can be null, which is why the callers
  // check it before use.
  OdDbMTextPtr make()
  {
    OdRxClass* cls = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbMText")).get());
    EXPECT_NE(nullptr, cls);
    // EXPECT_NE records the failure but goes on, and the ASSERT forms cannot be used in a function
    // that returns a value, so this return keeps the null class from being used.
    if (!cls) return OdDbMTextPtr();
    OdRxObjectPtr made = cls->createInstance();
    EXPECT_FALSE(made.isNull());
    return OdDbMText::castFrom(made.get());
  }
};

// Gives the code of the OdError the action throws, or 0 when it throws nothing. An exception of
// another type passes through and fails the test.
int errorOf(const std::function<void()>& action)
{
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return 0;
}

TEST_F(MTextTest, IsMadeThroughItsClassWithTheDefaults)
{
  OdDbMTextPtr text = make();
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(OdDbMText::desc(), text->isA());
  EXPECT_FALSE(OdDbEntity::castFrom(text.get()).isNull());
  EXPECT_EQ(OdGePoint3d(), text->location());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), text->direction());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), text->normal());
  EXPECT_EQ(0.0, text->width());
  // A new text has height 0 although setTextHeight refuses 0, so code that reads the height must
  // be ready for it.
  EXPECT_EQ(0.0, text->textHeight());
  EXPECT_EQ(1.0, text->lineSpacingFactor());
  EXPECT_EQ(1, text->lineSpacingStyle());
  EXPECT_EQ(OdDbMText::kTopLeft, text->attachment());
  EXPECT_EQ(OdDbMText::kLtoR, text->flowDirection());
  EXPECT_TRUE(text->textStyle().isNull());
  EXPECT_TRUE(text->contents().isEmpty());
  EXPECT_FALSE(text->backgroundFillOn());
  EXPECT_FALSE(text->useBackgroundColorOn());
  EXPECT_EQ(1.5, text->backgroundScaleFactor());
  EXPECT_EQ(0xC8, text->backgroundFillColor().colorMethod());
  EXPECT_EQ(0, text->columnType());
  EXPECT_EQ(0, text->columnCount());
  EXPECT_EQ(0.0, text->columnHeight(0));
  OdDbMTextImpl* impl = static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text.get()));
  EXPECT_EQ(1, impl->m_lastColumn);
  EXPECT_EQ(0, impl->m_layoutFlag);
}

TEST_F(MTextTest, KeepsItsFieldsAndClearsTheCachedLayout)
{
  OdDbMTextPtr text = make();
  ASSERT_FALSE(text.isNull());
  OdDbMTextImpl* impl = static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text.get()));
  // A made-up item stands in for a finished layout, so that the clearing by setLocation can be
  // seen without laying anything out.
  impl->m_fragmentCache.append(MTextItem());
  text->setLocation(OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(impl->m_fragmentCache.isEmpty());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), text->location());
  // The result is the number of characters stored: a, b, the backslash, P and c make 5, with the
  // paragraph code counted as its two characters.
  EXPECT_EQ(5, text->setContents(OD_T("ab\\Pc")));
  EXPECT_EQ(OdString(OD_T("ab\\Pc")), text->contents());
  text->setTextHeight(2.5);
  EXPECT_EQ(2.5, text->textHeight());
  // A width this close to zero is stored as exactly 0.
  text->setWidth(1e-11);
  EXPECT_EQ(0.0, text->width());
  text->setDefinedHeight(4.0);
  EXPECT_EQ(4.0, text->definedHeight());
  text->setNormal(OdGeVector3d(0, 0, 5));
  EXPECT_EQ(OdGeVector3d(0, 0, 1), text->normal());
  text->setDirection(OdGeVector3d(0, 3, 0));
  EXPECT_EQ(OdGeVector3d(0, 1, 0), text->direction());
  EXPECT_NEAR(M_PI / 2, text->rotation(), 1e-12);
  text->setRotation(-M_PI / 2);  // below zero reads back in [0, 2 pi)
  EXPECT_NEAR(3 * M_PI / 2, text->rotation(), 1e-12);
  text->setLineSpacingFactor(4.0);
  text->setLineSpacingStyle(2);
  text->setFlowDirection(OdDbMText::kByStyle);
  EXPECT_EQ(4.0, text->lineSpacingFactor());
  EXPECT_EQ(2, text->lineSpacingStyle());
  EXPECT_EQ(OdDbMText::kByStyle, text->flowDirection());
}

TEST_F(MTextTest, RefusesValuesOutsideTheirRangesAndKeepsTheOldOnes)
{
  OdDbMTextPtr text = make();
  ASSERT_FALSE(text.isNull());
  OdDbMText* t = text.get();
  // The actions hold the plain pointer t, so text has to outlive them. A refused horizontal or
  // vertical mode gives eNotApplicable, the other refusals eInvalidInput.
  struct Case
  {
    const char* what;
    std::function<void()> action;
    int code;
  } cases[] = {
      {"zero height", [t] { t->setTextHeight(0.0); }, eInvalidInput},
      {"zero normal", [t] { t->setNormal(OdGeVector3d()); }, eInvalidInput},
      {"zero direction", [t] { t->setDirection(OdGeVector3d()); }, eInvalidInput},
      {"attachment 0", [t] { t->setAttachment(OdDbMText::AttachmentPoint(0)); }, eInvalidInput},
      {"attachment 10", [t] { t->setAttachment(OdDbMText::AttachmentPoint(10)); }, eInvalidInput},
      {"flow 2", [t] { t->setFlowDirection(OdDbMText::FlowDirection(2)); }, eInvalidInput},
      {"spacing style 3", [t] { t->setLineSpacingStyle(3); }, eInvalidInput},
      {"spacing factor", [t] { t->setLineSpacingFactor(0.2); }, eInvalidInput},
      {"horizontal 3", [t] { t->setHorizontalMode(3); }, eNotApplicable},
      {"vertical baseline", [t] { t->setVerticalMode(0); }, eNotApplicable},
      {"background scale", [t] { t->setBackgroundScaleFactor(0.5); }, eInvalidInput},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, errorOf(c.action)) << c.what;
  EXPECT_EQ(0.0, text->textHeight());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), text->normal());
  EXPECT_EQ(OdDbMText::kTopLeft, text->attachment());
  EXPECT_EQ(1.5, text->backgroundScaleFactor());
  // A negative scale is kept with its sign, while 0.5 is refused above, so the check is not a
  // plain lower limit.
  text->setBackgroundScaleFactor(-1.25);
  EXPECT_EQ(-1.25, text->backgroundScaleFactor());
}

TEST_F(MTextTest, ModeSettersKeepTheOtherAxisOfTheAttachment)
{
  OdDbMTextPtr text = make();
  ASSERT_FALSE(text.isNull());
  for (int a = 1; a <= 9; ++a) {
    text->setAttachment(OdDbMText::AttachmentPoint(a));
    int h = text->horizontalMode(), v = text->verticalMode();
    for (int mode = 0; mode <= 2; ++mode) {
      // The attachment is set again before each mode because the setter under test moves it; h and
      // v were read from the untouched attachment and hold for the whole inner loop.
      text->setAttachment(OdDbMText::AttachmentPoint(a));
      text->setHorizontalMode(mode);
      EXPECT_EQ(mode, text->horizontalMode()) << a;
      EXPECT_EQ(v, text->verticalMode()) << a;
    }
    // Vertical modes start at 1 because 0, the baseline, is refused for multiline text; 1 is the
    // bottom row, as the last check shows.
    for (int mode = 1; mode <= 3; ++mode) {
      text->setAttachment(OdDbMText::AttachmentPoint(a));
      text->setVerticalMode(mode);
      EXPECT_EQ(mode, text->verticalMode()) << a;
      EXPECT_EQ(h, text->horizontalMode()) << a;
    }
  }
  text->setAttachment(OdDbMText::kBottomRight);
  EXPECT_EQ(2, text->horizontalMode());
  EXPECT_EQ(1, text->verticalMode());
}

TEST_F(MTextTest, BackgroundFlagsFollowTheFillAndColour)
{
  OdDbMTextPtr text = make();
  ASSERT_FALSE(text.isNull());
  text->setBackgroundFill(true);  // colour method None: the background colour is used too
  EXPECT_TRUE(text->backgroundFillOn());
  EXPECT_TRUE(text->useBackgroundColorOn());
  EXPECT_EQ(200, text->backgroundFillColor().red());
  // Turning the fill off leaves the use of the background colour as it was; the two flags are
  // separate.
  text->setBackgroundFill(false);
  EXPECT_FALSE(text->backgroundFillOn());
  EXPECT_TRUE(text->useBackgroundColorOn());
  OdCmColor red;
  red.setRGB(255, 0, 0);
  // Giving a real colour does two things: it turns the fill back on, which was off here, and it
  // ends the use of the background colour.
  text->setBackgroundFillColor(red);
  EXPECT_TRUE(text->backgroundFillOn());
  EXPECT_FALSE(text->useBackgroundColorOn());
  text->setBackgroundFillColor(OdCmColor::constructWithMethod(0xC8));
  EXPECT_TRUE(text->backgroundFillOn());
  EXPECT_TRUE(text->useBackgroundColorOn());
  text->setBackgroundTransparency(0x2000080);
  EXPECT_EQ(0x2000080, text->backgroundTransparency());
}

// The bytes the heap hands out now (the sanitizer's allocator counts its own).
size_t heapInUse()
{
#if defined(MC_SANITIZED_BUILD)
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks are mapped by the allocator apart from the ordinary heap and counted in hblkhd.
  // Without that part the big arrays of a long text could be missing from the sum.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// A text laid out keeps its laid-out items: a paragraph of two letters keeps a few hundred
// bytes, not the whole format state and measures of each fragment (an item holds what is drawn,
// its text style is shared with the items of its format, and the underline segments are kept
// only by items that have them).
TEST_F(MTextTest, ALaidOutParagraphKeepsWhatItHolds)
{
  OdDbMTextPtr text = make();
  ASSERT_FALSE(text.isNull());
  // So many paragraphs make one-time costs vanish in the average: 60,000 bytes of them add 3 to
  // each paragraph, against a limit of 300.
  const int paragraphs = 20000;
  OdString contents;
  for (int i = 0; i < paragraphs; ++i) contents += OD_T("ab\\P");
  text->setContents(contents);
  // Read after the contents are stored, so that the difference covers what getGeomExtents leaves
  // behind and not the text itself.
  const size_t before = heapInUse();
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, text->getGeomExtents(extents));
  const size_t after = heapInUse();
  // The sizes are unsigned: if the heap had shrunk, the subtraction below would wrap round to a
  // huge number.
  ASSERT_GE(after, before);
  EXPECT_LT((after - before) / paragraphs, 300u) << (after - before) / paragraphs << " bytes a paragraph";
}

// The runs of a text hold each format and each set of paragraph properties once: a paragraph
// of two letters costs its two runs (the letters and the paragraph end, each with the index of
// its format) and the index of its properties.
TEST(MTextRunsHeld, AParagraphCostsWhatItHolds)
{
  const int paragraphs = 20000;
  OdString contents;
  for (int i = 0; i < paragraphs; ++i) contents += OD_T("ab\\P");
  OdGiTextStyle style;
  style.setTextSize(1.0);
  const size_t before = heapInUse();
  {
    // The runs live in a scope of their own between the two readings: built after the first, and
    // still held when the second is taken, so their memory is in the difference.
    MTextRuns runs;
    odMTextBuildRuns(nullptr, contents, 0, style, false, runs);
    const size_t after = heapInUse();
    // 20000 paragraphs give 40000 runs, so the paragraph end that closes the contents adds no
    // empty run after it. One format and one set of properties serve them all, as nothing changes
    // between paragraphs.
    ASSERT_EQ(unsigned(2 * paragraphs), runs.runs.size());
    EXPECT_EQ(1u, runs.formats.size());
    EXPECT_EQ(1u, runs.paragraphProps.size());
    ASSERT_GE(after, before);
    EXPECT_LT((after - before) / paragraphs, 250u) << (after - before) / paragraphs << " bytes a paragraph";
  }
}

TEST(MTextCodes, FormatCodesAreTheirInlineForms)
{
  EXPECT_EQ(OdString(OD_T("\\P")), OdDbMText::paragraphBreak());
  EXPECT_EQ(OdString(OD_T("\\~")), OdDbMText::nonBreakSpace());
  // The opening brace stands alone, without the backslash that begins the other three codes.
  EXPECT_EQ(OdString(OD_T("{")), OdDbMText::blockBegin());
  EXPECT_EQ(OdString(OD_T("\\S")), OdDbMText::stackStart());
}

}  // namespace
