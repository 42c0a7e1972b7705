// An annotative single-line text with the scales 1:1 (its default) and 1:2: what its getters,
// setters, alignment, transform, copy and drawing give as the drawing's current annotation
// scale switches.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextContextRecord.h"
#include "database/text/OdDbTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbTextAnnotativeTestFile {

namespace
{
const double kPi = 3.14159265358979323846;

// Compares each coordinate within an absolute 1e-9, because turned and scaled points carry
// rounding error. The 2d points held by records and fields are compared exactly elsewhere with
// EXPECT_EQ.
void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

// Keeps the text primitives a draw sends.
class TextPrimitives : public RecordingWorldDraw
{
public:
  // One entry per text call. The tests look at how many entries there are and at what place,
  // direction and size they were sent.
  struct Sent
  {
    OdGePoint3d position;
    OdGeVector3d direction;
    // The size set in the text style handed to the draw call, or 0.0 when the call came without a
    // style.
    double size;
  };
  std::vector<Sent> sent;
  // The normal, the characters, the length and the raw flag are dropped, so a test built on this
  // class says nothing about which characters were drawn.
  void text(const OdGePoint3d& p, const OdGeVector3d&, const OdGeVector3d& d, const OdChar*, OdInt32, bool,
            const OdGiTextStyle* style) override
  {
    sent.push_back({p, d, style ? style->textSize() : 0.0});
  }
};

// Passes viewport text on to the world recorder, so both drawing passes end up in the one `sent`
// list. A test that runs both must clear the list in between to tell them apart.
class TextViewportPrimitives : public RecordingViewportDraw
{
public:
  // The same world object serves the base class and the forwarding, and it is held by reference,
  // so it has to outlive this object. The tests declare it first for that reason.
  explicit TextViewportPrimitives(TextPrimitives& world) : RecordingViewportDraw(world), m_primitives(world) {}
  void text(const OdGePoint3d& p, const OdGeVector3d& n, const OdGeVector3d& d, const OdChar* msg, OdInt32 length,
            bool raw, const OdGiTextStyle* style) override
  {
    m_primitives.text(p, n, d, msg, length, raw, style);
  }
  TextPrimitives& m_primitives;
};

// Gives every test a database of its own, with the scales 1:1, 1:2 and 1:4 looked up and 1:1
// current. The tests then switch the current scale and compare three views of a text: its getters,
// its per-scale records and its stored fields.
class AnnotativeTextTest : public DbModuleTest
{
protected:
  std::unique_ptr<TestDatabase> db;
  OdDbAnnotationScalePtr one, half, quarter;

  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function alone, so it has to
    // be asked for here before a database is built on a setup that did not finish.
    if (HasFatalFailure() || IsSkipped()) return;
    db = std::make_unique<TestDatabase>(true);
    one = scale(OD_T("1:1"));
    half = scale(OD_T("1:2"));
    quarter = scale(OD_T("1:4"));
    // The tests dereference these pointers without a further check, so a missing scale has to stop
    // the test here.
    ASSERT_FALSE(one.isNull() || half.isNull() || quarter.isNull());
    // Texts are made annotative at the current scale, so 1:1 must be current before a test makes
    // its first one. That is what makes the 1:1 record the default one.
    database()->setCANNOSCALE(one.get());
  }
  void TearDown() override
  {
    // The scales come from the database's scale list, so the fixture lets go of its pointers
    // before it destroys the database.
    one.release();
    half.release();
    quarter.release();
    db.reset();
    DbModuleTest::TearDown();
  }
  OdDbDatabase* database() { return db->database(); }
  OdDbAnnotationScalePtr scale(const OdChar* name)
  {
    return odDbAnnotationScaleByName(database()->getScaleListDictionaryId(true), name);
  }
  // A resident text at (1, 2), height 2, rotation 0.5, made annotative at 1:1 (its default
  // record) and given 1:2 with the same values.
  OdDbTextPtr annotativeText(bool marked = true)
  {
    OdDbTextPtr text = OdDbText::createObject();
    db->add(text.get());
    // The values are set before any record exists, so the 1:1 and the 1:2 record both start from
    // them: position (1, 2) and rotation 0.5.
    text->setTextString(OD_T("abc"));
    text->setPosition(OdGePoint3d(1, 2, 0));
    text->setHeight(2.0);
    text->setRotation(0.5);
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
    if (marked) {
      EXPECT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setAnnotative(text.get(), true));
    } else {
      // The unmarked variant gets its 1:1 record by hand. The text then has the same two records
      // but was never set annotative, so a test can tell the effect of the mark from that of the
      // records.
      EXPECT_EQ(eOk, pe->addContext(text.get(), *one));
    }
    EXPECT_EQ(eOk, pe->addContext(text.get(), *half));
    return text;
  }
  // Fetches the record by scale whatever scale is current, so a test can look at the 1:2 record
  // while the text shows 1:1.
  OdDbTextObjectContextDataPtr record(OdDbText* text, const OdDbAnnotationScale& at)
  {
    return OdDbTextObjectContextData::castFrom(odDbObjectContextPE(text)->getContextData(text, at).get());
  }
  // Reaches the stored fields behind the getters, which for an annotative text may answer from a
  // record instead. The cast is unchecked and relies on the parameter being a single-line text.
  static OdDbTextImpl* impl(OdDbText* text) { return static_cast<OdDbTextImpl*>(OdDbObjectImpl::getImpl(text)); }
};
}  // namespace

TEST_F(AnnotativeTextTest, GettersShowTheCurrentScalesRecord)
{
  OdDbTextPtr text = annotativeText();
  // The 1:2 record gets values of its own.
  OdDbTextObjectContextDataPtr halfRecord = record(text.get(), *half);
  ASSERT_FALSE(halfRecord.isNull());
  // These values go straight into the record and not through the text's setters, so the test
  // depends on the getters alone.
  halfRecord->setPosition(OdGePoint2d(5, 6));
  halfRecord->setAlignmentPoint(OdGePoint2d(7, 8));
  halfRecord->setRotation(1.5);
  // Records keep the mode as a plain number. 2 is the one the getter reports as kTextRight once
  // 1:2 is current.
  halfRecord->setHorizontalMode(2);

  expectPoint(OdGePoint3d(1, 2, 0), text->position());
  EXPECT_DOUBLE_EQ(0.5, text->rotation());
  EXPECT_DOUBLE_EQ(2.0, text->height());
  EXPECT_EQ(OdDb::kTextLeft, text->horizontalMode());
  EXPECT_TRUE(text->isDefaultAlignment());

  database()->setCANNOSCALE(half.get());
  // A record's points have no z. The 0 here is the text's own elevation, which all scales share.
  expectPoint(OdGePoint3d(5, 6, 0), text->position());
  expectPoint(OdGePoint3d(7, 8, 0), text->alignmentPoint());
  EXPECT_DOUBLE_EQ(1.5, text->rotation());
  // Twice the stored height: default scale 1 over 0.5.
  EXPECT_DOUBLE_EQ(4.0, text->height());
  EXPECT_EQ(OdDb::kTextRight, text->horizontalMode());
  EXPECT_FALSE(text->isDefaultAlignment());
  // A scale without a record shows the default record's values, which are the text's own.
  database()->setCANNOSCALE(quarter.get());
  expectPoint(OdGePoint3d(1, 2, 0), text->position());
  EXPECT_DOUBLE_EQ(2.0, text->height());
  EXPECT_DOUBLE_EQ(0.5, text->rotation());
}

TEST_F(AnnotativeTextTest, ATextWithoutTheMarkShowsItsOwnValues)
{
  OdDbTextPtr text = annotativeText(false);
  // The record differs from the text on purpose. If the getters took it, the position would be (5,
  // 6) and the height 4.0.
  record(text.get(), *half)->setPosition(OdGePoint2d(5, 6));
  database()->setCANNOSCALE(half.get());
  expectPoint(OdGePoint3d(1, 2, 0), text->position());
  EXPECT_DOUBLE_EQ(2.0, text->height());
}

TEST_F(AnnotativeTextTest, SettersWriteToTheCurrentRecordAndToTheTextAtTheDefaultScale)
{
  OdDbTextPtr text = annotativeText();
  OdDbTextImpl* fields = impl(text.get());

  database()->setCANNOSCALE(half.get());
  // x and y go to the 1:2 record, while z = 3 goes to the text's single elevation.
  text->setPosition(OdGePoint3d(5, 6, 3));
  // The alignment point writes the same elevation, so its z = 4 replaces the 3 set just before.
  // The check of m_elevation below therefore expects 4.0.
  text->setAlignmentPoint(OdGePoint3d(7, 8, 4));
  text->setRotation(1.25);
  text->setHorizontalMode(OdDb::kTextCenter);
  text->setVerticalMode(OdDb::kTextTop);
  // The height is given as shown at 1:2 and stored for the default scale: 4.0 * 0.5 = 2.0, which
  // happens to be the value the text had already.
  text->setHeight(4.0);
  // Only the 1:2 record takes the per-scale values; the elevation, the vertical mode and the
  // height (kept at the default scale) are the text's.
  OdDbTextObjectContextDataPtr halfRecord = record(text.get(), *half);
  EXPECT_EQ(OdGePoint2d(5, 6), halfRecord->position());
  EXPECT_EQ(OdGePoint2d(7, 8), halfRecord->alignmentPoint());
  EXPECT_DOUBLE_EQ(1.25, halfRecord->rotation());
  EXPECT_EQ(1, halfRecord->horizontalMode());
  EXPECT_EQ(OdGePoint2d(1, 2), fields->m_position);
  // The helper never sets an alignment point, so (0, 0) shows that the text's own field was not
  // touched by the 1:2 setter.
  EXPECT_EQ(OdGePoint2d(0, 0), fields->m_alignmentPoint);
  EXPECT_DOUBLE_EQ(0.5, fields->m_rotation);
  EXPECT_EQ(0, fields->m_horizontalMode);
  EXPECT_DOUBLE_EQ(2.0, fields->m_height);
  EXPECT_DOUBLE_EQ(4.0, fields->m_elevation);
  EXPECT_EQ(3, fields->m_verticalMode);
  // A second height rules out that the 2.0 above was merely left over: 6.0 * 0.5 = 3.0 is stored,
  // and the getter multiplies it back to 6.0.
  text->setHeight(6.0);
  EXPECT_DOUBLE_EQ(3.0, fields->m_height);
  EXPECT_DOUBLE_EQ(6.0, text->height());

  // At the default scale both the text and the default record change.
  database()->setCANNOSCALE(one.get());
  // The height belongs to the text and not to a record, so the change made at 1:2 shows here as
  // well, as the stored 3.0 with no factor.
  EXPECT_DOUBLE_EQ(3.0, text->height());
  // x and y are still those of the default record, but z is the elevation 4 that was set while 1:2
  // was current.
  expectPoint(OdGePoint3d(1, 2, 4), text->position());
  text->setPosition(OdGePoint3d(9, 9, 0));
  // An angle this large is not kept as given: both the record and the text end up with 0.0, as
  // checked below.
  text->setRotation(2e16);
  text->setHorizontalMode(OdDb::kTextRight);
  OdDbTextObjectContextDataPtr oneRecord = record(text.get(), *one);
  ASSERT_TRUE(oneRecord->isDefaultContext());
  EXPECT_EQ(OdGePoint2d(9, 9), oneRecord->position());
  EXPECT_EQ(OdGePoint2d(9, 9), fields->m_position);
  EXPECT_DOUBLE_EQ(0.0, oneRecord->rotation());
  EXPECT_DOUBLE_EQ(0.0, fields->m_rotation);
  EXPECT_EQ(2, oneRecord->horizontalMode());
  EXPECT_EQ(2, fields->m_horizontalMode);
  // The 1:2 record kept its values.
  EXPECT_EQ(OdGePoint2d(5, 6), halfRecord->position());
  EXPECT_DOUBLE_EQ(1.25, halfRecord->rotation());
}

TEST_F(AnnotativeTextTest, AlignmentWorksOnTheCurrentScalesValues)
{
  OdDbTextPtr text = annotativeText();
  // The vertical mode is shared by all scales and set once. The rotation and the alignment point
  // are per scale and have to be set again after the switch to 1:2.
  text->setVerticalMode(OdDb::kTextTop);
  // With no rotation the shift from alignment point to position runs straight down the y axis,
  // which keeps the expected numbers simple.
  text->setRotation(0.0);
  text->setAlignmentPoint(OdGePoint3d(1, 2, 0));
  database()->setCANNOSCALE(half.get());
  text->setRotation(0.0);
  text->setAlignmentPoint(OdGePoint3d(5, 6, 0));
  // Top aligned: the position lies the shown height (4 at 1:2) below the alignment point.
  text->adjustAlignment();
  // The alignment point (5, 6) less the shown height 4 gives (5, 2). Using the stored height 2
  // would give (5, 4).
  expectPoint(OdGePoint3d(5, 2, 0), text->position());
  EXPECT_EQ(OdGePoint2d(5, 2), record(text.get(), *half)->position());
  // The adjusted position went to the 1:2 record. The text's own position stays, and so does the
  // stored height, although the adjustment worked with twice its value.
  EXPECT_EQ(OdGePoint2d(1, 2), impl(text.get())->m_position);
  EXPECT_DOUBLE_EQ(2.0, impl(text.get())->m_height);

  database()->setCANNOSCALE(one.get());
  text->adjustAlignment();
  // At 1:1 the shown height is the stored 2, so (1, 2) goes down to (1, 0). The 1:2 record keeps
  // the result of its own adjustment.
  expectPoint(OdGePoint3d(1, 0, 0), text->position());
  EXPECT_EQ(OdGePoint2d(1, 0), record(text.get(), *one)->position());
  EXPECT_EQ(OdGePoint2d(5, 2), record(text.get(), *half)->position());
}

TEST_F(AnnotativeTextTest, TransformMovesEveryRecordAndTheSharedValuesOnce)
{
  OdDbTextPtr text = annotativeText();
  database()->setCANNOSCALE(half.get());
  // Gives the 1:2 record a place and a rotation that differ from the default record's, so a
  // transform that mixes the two records up would show.
  text->setPosition(OdGePoint3d(5, 6, 0));
  text->setRotation(0.0);
  database()->setCANNOSCALE(one.get());
  text->setThickness(1.0);

  ASSERT_EQ(eOk, text->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 1))));
  // At 1:1 (1, 2, 0) moves to (11, 2, 1), with the z going into the shared elevation.
  expectPoint(OdGePoint3d(11, 2, 1), text->position());
  database()->setCANNOSCALE(half.get());
  // The 1:2 record was moved though it was not current. z is 1 and not 2: there are two records,
  // but the elevation took the translation once.
  expectPoint(OdGePoint3d(15, 6, 1), text->position());

  // A scale of 2 about the origin, then a quarter turn: heights and thickness double once.
  ASSERT_EQ(eOk, text->transformBy(OdGeMatrix3d::scaling(2.0)));
  ASSERT_EQ(eOk, text->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis)));
  // (15, 6, 1) doubles to (30, 12, 2), and the quarter turn maps (x, y) to (-y, x), giving (-12,
  // 30, 2).
  expectPoint(OdGePoint3d(-12, 30, 2), text->position());
  EXPECT_NEAR(kPi / 2, text->rotation(), 1e-9);
  // The stored height goes from 2 to 4 and shows as 8 at 1:2. Doubling it for each of the two
  // records would show 16.
  EXPECT_NEAR(8.0, text->height(), 1e-9);
  database()->setCANNOSCALE(one.get());
  // The default record takes the same path: (11, 2, 1) to (22, 4, 2) to (-4, 22, 2).
  expectPoint(OdGePoint3d(-4, 22, 2), text->position());
  EXPECT_NEAR(0.5 + kPi / 2, text->rotation(), 1e-9);
  EXPECT_NEAR(4.0, text->height(), 1e-9);
  EXPECT_NEAR(2.0, text->thickness(), 1e-9);
  // A uniform scaling changes height and thickness but leaves the proportions of the characters
  // alone.
  EXPECT_NEAR(1.0, text->widthFactor(), 1e-9);
}

TEST_F(AnnotativeTextTest, ATransformedCopysOwnRecordsAreTransformed)
{
  OdDbTextPtr text = annotativeText();
  database()->setCANNOSCALE(half.get());
  text->setPosition(OdGePoint3d(5, 6, 0));
  database()->setCANNOSCALE(one.get());
  OdDbEntityPtr made;
  // The copy is made while 1:1 is current, so the moved 1:2 record checked below shows that all
  // its records are transformed and not just the one shown.
  ASSERT_EQ(eOk, text->getTransformedCopy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 1)), made));
  OdDbTextPtr copy = OdDbText::castFrom(made.get());
  ASSERT_FALSE(copy.isNull());
  OdDbTextObjectContextDataPtr copiedHalf = record(copy.get(), *half), copiedOne = record(copy.get(), *one);
  ASSERT_FALSE(copiedHalf.isNull());
  ASSERT_FALSE(copiedOne.isNull());
  // The copy must own separate record objects. Sharing them would let the translation reach the
  // original.
  EXPECT_NE(record(text.get(), *half).get(), copiedHalf.get());
  EXPECT_EQ(OdGePoint2d(15, 6), copiedHalf->position());
  EXPECT_EQ(OdGePoint2d(11, 2), copiedOne->position());
  // The getter joins the copied 1:1 record's (11, 2) with the copy's own elevation, which the
  // translation raised from 0 to 1.
  expectPoint(OdGePoint3d(11, 2, 1), copy->position());
  // The original keeps its records.
  EXPECT_EQ(OdGePoint2d(5, 6), record(text.get(), *half)->position());
  EXPECT_EQ(OdGePoint2d(1, 2), record(text.get(), *one)->position());
}

TEST_F(AnnotativeTextTest, CopyingATextDuplicatesItsRecords)
{
  OdDbTextPtr source = annotativeText();
  // Makes the two records differ, so that a copy which rebuilt both from the text's own fields
  // would fail.
  record(source.get(), *half)->setPosition(OdGePoint2d(5, 6));
  OdDbTextPtr target = OdDbText::createObject();
  db->add(target.get());
  // The target starts as a new text with no scales added, so the records found on it below come
  // from this call.
  impl(target.get())->copyTextFrom(*impl(source.get()));
  OdDbTextObjectContextDataPtr copiedOne = record(target.get(), *one);
  OdDbTextObjectContextDataPtr copiedHalf = record(target.get(), *half);
  ASSERT_FALSE(copiedOne.isNull());
  ASSERT_FALSE(copiedHalf.isNull());
  EXPECT_NE(record(source.get(), *half).get(), copiedHalf.get());
  EXPECT_EQ(OdDbTextObjectContextData::desc(), copiedHalf->isA());
  // The default mark has to come across with the values, because a scale without a record falls
  // back on the record that carries it.
  EXPECT_TRUE(copiedOne->isDefaultContext());
  EXPECT_FALSE(copiedHalf->isDefaultContext());
  EXPECT_EQ(OdGePoint2d(5, 6), copiedHalf->position());
  EXPECT_EQ(OdGePoint2d(1, 2), copiedOne->position());
  EXPECT_DOUBLE_EQ(0.5, copiedHalf->rotation());
}

TEST_F(AnnotativeTextTest, LoadingARecordScalesTheHeightByTheDefaultScale)
{
  OdDbTextPtr text = annotativeText();
  OdDbTextObjectContextDataPtr oneRecord = record(text.get(), *one), halfRecord = record(text.get(), *half);
  halfRecord->setPosition(OdGePoint2d(5, 6));
  // The default record still has mode 0, so any other number shows which of the two records was
  // loaded.
  halfRecord->setHorizontalMode(4);
  // The height is multiplied by the default record's scale over the loaded record's scale: 2.0 *
  // (1 / 0.5) = 4.0 in the first row and 2.0 * (0.5 / 1) = 1.0 in the last. With no default record
  // the height stays as it is.
  const struct
  {
    const char* name;
    OdDbTextObjectContextData* loaded;
    OdDbTextObjectContextData* base;
    double height;
  } rows[] = {{"half at default 1:1", halfRecord.get(), oneRecord.get(), 4.0},
              {"half without a default", halfRecord.get(), nullptr, 2.0},
              {"one at default 1:2", oneRecord.get(), halfRecord.get(), 1.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    OdDbTextImpl* fields = impl(text.get());
    // Loading overwrites the text's own height, so it is put back for each row. Without this the
    // 4.0 of the first row would be the start of the second.
    fields->m_height = 2.0;
    fields->loadFromContextData(row.loaded, row.base);
    EXPECT_DOUBLE_EQ(row.height, fields->m_height);
    EXPECT_EQ(row.loaded->position(), fields->m_position);
    EXPECT_EQ(row.loaded->horizontalMode(), fields->m_horizontalMode);
  }
}

TEST_F(AnnotativeTextTest, DrawingIsPerViewportAtTheViewportsScale)
{
  OdDbTextPtr text = annotativeText();
  database()->setCANNOSCALE(half.get());
  text->setPosition(OdGePoint3d(5, 6, 0));
  text->setRotation(0.0);

  OdStaticRxObject<TextPrimitives> world;
  world.m_context.m_database = database();
  // Viewport draws add to world.sent, so the world recorder is the one to check and to clear.
  TextViewportPrimitives viewport(world);
  // A display asks for viewport drawing and draws nothing itself.
  EXPECT_FALSE(text->worldDraw(&world));
  EXPECT_TRUE(world.sent.empty());
  // The recording viewport has no scale of its own at this point, so the drawing's current 1:2
  // decides which record is used.
  text->viewportDraw(&viewport);
  ASSERT_EQ(1u, world.sent.size());
  expectPoint(OdGePoint3d(5, 6, 0), world.sent[0].position);
  EXPECT_TRUE(world.sent[0].direction.isEqualTo(OdGeVector3d::kXAxis));
  // The style's size is the height shown at 1:2, 2.0 * (1 / 0.5), and not the stored height.
  EXPECT_DOUBLE_EQ(4.0, world.sent[0].size);

  // Explode draws in the world with the text's own values.
  world.sent.clear();
  world.m_regenType = kOdGiForExplode;
  // Here the return value is true: the world draw did the whole job and no viewport pass is
  // wanted. The current scale is still 1:2, yet its record is not used.
  EXPECT_TRUE(text->worldDraw(&world));
  ASSERT_EQ(1u, world.sent.size());
  expectPoint(OdGePoint3d(1, 2, 0), world.sent[0].position);
  EXPECT_DOUBLE_EQ(2.0, world.sent[0].size);
  // The same recorder serves the rest of the test, so the explode setting must not stay on.
  world.m_regenType = kOdGiStandardDisplay;

  // At 1:1 the default record: the text's own values.
  database()->setCANNOSCALE(one.get());
  world.sent.clear();
  text->viewportDraw(&viewport);
  ASSERT_EQ(1u, world.sent.size());
  expectPoint(OdGePoint3d(1, 2, 0), world.sent[0].position);
  EXPECT_DOUBLE_EQ(2.0, world.sent[0].size);

  // At 1:4 there is no record: drawn only when annotative objects show at every scale.
  database()->setCANNOSCALE(quarter.get());
  // Either setting is enough by itself: the drawing-wide one or the flag on the object. With both
  // off nothing is drawn. The values drawn are the default record's.
  const struct
  {
    bool allVisible, visibleFlag;
    size_t drawn;
  } rows[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.allVisible) + std::to_string(row.visibleFlag));
    database()->setANNOALLVISIBLE(row.allVisible);
    ASSERT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setVisibleAtAllScales(text.get(), row.visibleFlag));
    world.sent.clear();
    text->viewportDraw(&viewport);
    // Stops the test on a wrong count, so that sent[0] below is not read from an empty list.
    ASSERT_EQ(row.drawn, world.sent.size());
    if (row.drawn) {
      expectPoint(OdGePoint3d(1, 2, 0), world.sent[0].position);
      EXPECT_DOUBLE_EQ(2.0, world.sent[0].size);
    }
  }

  // In paper space the active layout's own setting counts, not the drawing's.
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setVisibleAtAllScales(text.get(), false));
  // The drawing's setting is left on, so an empty draw for a layout that says false can come only
  // from the layout being asked.
  database()->setANNOALLVISIBLE(true);
  // Turning tile mode off makes paper space active, which is when the layout's setting takes over.
  database()->setTILEMODE(false);
  OdDbBlockTableRecordPtr paper =
      OdDbBlockTableRecord::castFrom(database()->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(layout.isNull());
  for (bool layoutShowsAll : {false, true}) {
    SCOPED_TRACE(layoutShowsAll);
    layout->setAnnoAllVisible(layoutShowsAll);
    world.sent.clear();
    text->viewportDraw(&viewport);
    EXPECT_EQ(layoutShowsAll ? 1u : 0u, world.sent.size());
  }
}

// An annotative multiline text, like the single-line one, is drawn per viewport: at 1:2 with
// the 1:2 record's location and twice the height, into a layout of its own that leaves the
// text's laid-out items and sizes as they were; explode draws the text's own values.
TEST_F(AnnotativeTextTest, AMultilineTextIsDrawnPerViewportAtTheViewportsScale)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  db->add(text.get());
  text->setContents(OD_T("abc"));
  text->setLocation(OdGePoint3d(1, 2, 0));
  text->setTextHeight(2.0);
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setAnnotative(text.get(), true));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  OdDbMTextObjectContextDataPtr halfRecord =
      OdDbMTextObjectContextData::castFrom(pe->getContextData(text.get(), *half).get());
  ASSERT_FALSE(halfRecord.isNull());
  // Set on the record directly, so the text's own location stays (1, 2, 0) and the explode draw
  // below can be told from the viewport draw.
  halfRecord->setLocation(OdGePoint3d(5, 6, 0));
  database()->setCANNOSCALE(half.get());
  // Points at the text's stored layout fields, to show that drawing at another scale does not
  // write to them.
  const OdDbMTextImpl* own = static_cast<const OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text.get()));

  OdStaticRxObject<TextPrimitives> world;
  world.m_context.m_database = database();
  TextViewportPrimitives viewport(world);
  EXPECT_FALSE(text->worldDraw(&world));
  EXPECT_TRUE(world.sent.empty());
  // Read before the viewport draw and compared exactly afterwards, since the point is that the
  // fields are not touched at all.
  const double width = own->m_actualWidth, height = own->m_actualHeight;
  text->viewportDraw(&viewport);
  ASSERT_EQ(1u, world.sent.size());
  EXPECT_DOUBLE_EQ(5.0, world.sent[0].position.x);
  // The text hangs from its top left corner, so the line is sent from somewhere below the record's
  // y of 6. How far below depends on the font, hence an inequality.
  EXPECT_LT(world.sent[0].position.y, 6.0);
  EXPECT_DOUBLE_EQ(4.0, world.sent[0].size);
  // An empty cache after a draw shows that the fragments were laid out in another object and not
  // in the text itself.
  EXPECT_TRUE(own->m_fragmentCache.isEmpty());
  EXPECT_EQ(width, own->m_actualWidth);
  EXPECT_EQ(height, own->m_actualHeight);

  world.sent.clear();
  world.m_regenType = kOdGiForExplode;
  EXPECT_TRUE(text->worldDraw(&world));
  ASSERT_EQ(1u, world.sent.size());
  EXPECT_DOUBLE_EQ(1.0, world.sent[0].position.x);
  EXPECT_DOUBLE_EQ(2.0, world.sent[0].size);

  // A text that is not annotative draws in the world as ever.
  OdDbMTextPtr plain = OdDbMText::createObject();
  db->add(plain.get());
  plain->setContents(OD_T("abc"));
  plain->setTextHeight(2.0);
  world.sent.clear();
  world.m_regenType = kOdGiStandardDisplay;
  EXPECT_TRUE(plain->worldDraw(&world));
  EXPECT_EQ(1u, world.sent.size());
}

// The sizes asked of an annotative text are those of its layout at the drawing's current scale;
// the text's own layout stays as it was.
TEST_F(AnnotativeTextTest, AMultilineTextsSizesAreThoseAtTheCurrentScale)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  db->add(text.get());
  text->setContents(OD_T("abc"));
  text->setTextHeight(2.0);
  database()->setCANNOSCALE(one.get());
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setAnnotative(text.get(), true));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  // Asked at 1:1, these are the sizes of the text's own layout. The sizes at 1:2 are compared with
  // twice their values, and at the end they must still stand in the text's own fields.
  const double width = text->actualWidth(), height = text->actualHeight();
  // A zero height would make the doubling checks pass without showing anything, and would bring
  // the tolerance for the height down to zero.
  ASSERT_GT(height, 0.0);
  OdGeExtents3d ownBox;
  ASSERT_EQ(eOk, text->getGeomExtents(ownBox));

  database()->setCANNOSCALE(half.get());
  // The text has no width to wrap at, so twice the character height gives twice the line width.
  // The added 1 keeps the tolerance above zero for a very narrow text.
  EXPECT_NEAR(2 * width, text->actualWidth(), 1e-9 * (1 + width));
  EXPECT_NEAR(2 * height, text->actualHeight(), 1e-9 * height);
  // The box and the extents are those of the scale's layout too.
  OdGeExtents3d scaled;
  ASSERT_EQ(eOk, text->getGeomExtents(scaled));
  EXPECT_NEAR(2 * (ownBox.maxPoint().x - ownBox.minPoint().x), scaled.maxPoint().x - scaled.minPoint().x, 1e-9 * (1 + width));
  EXPECT_NEAR(2 * (ownBox.maxPoint().y - ownBox.minPoint().y), scaled.maxPoint().y - scaled.minPoint().y, 1e-9 * (1 + height));
  // A new attachment moves the scale's text by the scale's box; the text's own place stays.
  const OdDbMTextImpl* own = static_cast<const OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text.get()));
  // Taken at 1:2, where the record still has the location it was made with. It therefore also
  // equals the text's own location, as checked after the change.
  const OdGePoint3d kept = text->location();
  ASSERT_EQ(eOk, text->setAttachmentMovingLocation(OdDbMText::kBottomRight));
  EXPECT_EQ(kept, own->m_location);
  EXPECT_EQ(OdDbMText::kTopLeft, own->m_attachment);
  // Fetches the record for the scale that is current now, which is 1:2.
  OdDbMTextObjectContextDataPtr record =
      OdDbMTextObjectContextData::castFrom(odDbCurrentAnnotationContextData(text.get()).get());
  ASSERT_FALSE(record.isNull());
  EXPECT_EQ(OdDbMText::kBottomRight, record->attachment());
  EXPECT_EQ(OdDbMText::kBottomRight, text->attachment());
  // The anchor goes from the top left to the bottom right corner of the 1:2 box, so it moves right
  // by 2 * width and down by 2 * height while the characters stay where they are.
  EXPECT_NEAR(kept.x + 2 * width, text->location().x, 1e-9 * (1 + width));
  EXPECT_NEAR(kept.y - 2 * height, text->location().y, 1e-9 * (1 + height));
  // The text's own layout still has the 1:1 sizes, though both the sizes and the new attachment
  // were worked out with the 1:2 layout.
  EXPECT_EQ(width, own->m_actualWidth);
  EXPECT_EQ(height, own->m_actualHeight);
}

// Column settings go through the record of the current scale: at the default scale both the
// text and its record change, at another scale only that scale's record, which the getters
// then answer from; each record is checked on its own.
TEST_F(AnnotativeTextTest, ColumnSettingsGoThroughTheCurrentScalesRecord)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  db->add(text.get());
  text->setContents(OD_T("abc"));
  database()->setCANNOSCALE(one.get());
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setAnnotative(text.get(), true));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  const OdDbMTextImpl* own = static_cast<const OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text.get()));
  // Fetches the record anew on every call, so it follows each change of the current scale. A
  // pointer kept from 1:1 would go on showing the default record.
  const auto record = [&]() {
    return OdDbMTextObjectContextData::castFrom(odDbCurrentAnnotationContextData(text.get()).get());
  };

  // Column width 5, gutter 1 and three columns. The checks at 1:2 look for these same numbers in
  // the text's own fields to show they were left alone.
  text->setStaticColumns(5.0, 1.0, 3);
  EXPECT_EQ(1, own->m_columns.type);
  EXPECT_EQ(3, own->m_columns.count);
  // Static columns keep one height per column, so the list has to have as many entries as the
  // count.
  EXPECT_EQ(3u, own->m_columns.heights.size());
  ASSERT_FALSE(record().isNull());
  EXPECT_TRUE(record()->isDefaultContext());
  EXPECT_EQ(1, record()->columnType());
  EXPECT_EQ(3, record()->columnCount());

  database()->setCANNOSCALE(half.get());
  ASSERT_FALSE(record()->isDefaultContext());
  EXPECT_EQ(0, text->columnType());  // the 1:2 record was taken before the columns were set
  // The record decides, not the text: the text's own fields have columns by now, but the 1:2
  // record has none and refuses a column width.
  EXPECT_THROW(text->setColumnWidth(7.0), OdError);
  // Gives the 1:2 record columns of its own, after which the getters answer 7 and 2 while the text
  // keeps 5 and 3.
  text->setStaticColumns(7.0, 2.0, 2);
  EXPECT_EQ(7.0, text->columnWidth());
  EXPECT_EQ(2, text->columnCount());
  EXPECT_EQ(5.0, own->m_columns.width);
  EXPECT_EQ(3, own->m_columns.count);
  // A refusing record leaves everything as it was.
  text->setColumnType(0);
  EXPECT_EQ(1, own->m_columns.type);
  // Written out as try and catch because EXPECT_THROW checks the exception's class but not its
  // error code.
  try {
    text->setColumnGutter(3.0);
    ADD_FAILURE() << "no columns at this scale";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  EXPECT_EQ(1.0, own->m_columns.gutter);

  database()->setCANNOSCALE(one.get());
  EXPECT_EQ(5.0, text->columnWidth());
  EXPECT_EQ(3, text->columnCount());
  // The call refused at 1:2 succeeds here, since the default record has columns, and the value
  // reaches both the record and the text.
  text->setColumnGutter(3.0);
  EXPECT_EQ(3.0, own->m_columns.gutter);
  EXPECT_EQ(3.0, text->columnGutter());
  database()->setCANNOSCALE(half.get());
  // The change made at 1:1 did not bring columns back to the 1:2 record.
  EXPECT_EQ(0, text->columnType());
}

// Location, direction, rotation, width and attachment go through the current scale's record:
// at the default scale the text and its record change, at another scale only that record,
// which the getters and the plane then answer from.
TEST_F(AnnotativeTextTest, AMultilineTextsPlacementGoesThroughTheCurrentScalesRecord)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  db->add(text.get());
  text->setContents(OD_T("abc"));
  database()->setCANNOSCALE(one.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setAnnotative(text.get(), true));
  ASSERT_EQ(eOk, odDbObjectContextPE(text.get())->addContext(text.get(), *half));
  const OdDbMTextImpl* own = static_cast<const OdDbMTextImpl*>(OdDbObjectImpl::getImpl(text.get()));
  const auto record = [&]() {
    return OdDbMTextObjectContextData::castFrom(odDbCurrentAnnotationContextData(text.get()).get());
  };
  struct Placement
  {
    OdGePoint3d location;
    OdGeVector3d direction;
    double width;
    int attachment;
  };
  // Works on the renderer data type that the text's own fields and the record's geometry can both
  // be passed as, so one check serves either of them as well as the getters' answers.
  const auto expectPlacement = [](const Placement& expected, const OdMTextRendererData& actual) {
    expectPoint(expected.location, actual.m_location);
    EXPECT_TRUE(expected.direction.isEqualTo(actual.m_xDirection)) << actual.m_xDirection.x << " " << actual.m_xDirection.y;
    EXPECT_EQ(expected.width, actual.m_definedWidth);
    EXPECT_EQ(expected.attachment, actual.m_attachment);
  };
  // Packs what the getters answer at the current scale into the same type, so it can go through
  // the same check as the stored data.
  const auto shown = [&]() {
    OdMTextRendererData data;
    data.m_location = text->location();
    data.m_xDirection = text->direction();
    data.m_definedWidth = text->width();
    data.m_attachment = OdUInt8(text->attachment());
    return data;
  };

  // The expected form of the calls below: a rotation of a quarter turn is kept as the direction
  // (0, 1, 0), and kMiddleCenter is 5.
  const Placement atOne = {OdGePoint3d(1, 2, 0), OdGeVector3d(0, 1, 0), 8.0, 5};
  text->setLocation(atOne.location);
  text->setRotation(kPi / 2);
  text->setWidth(atOne.width);
  text->setAttachment(OdDbMText::kMiddleCenter);
  ASSERT_TRUE(record()->isDefaultContext());
  expectPlacement(atOne, *own);
  expectPlacement(atOne, implOf(record().get())->m_textGeometry);

  database()->setCANNOSCALE(half.get());
  ASSERT_FALSE(record()->isDefaultContext());
  // What the 1:2 calls below should leave behind: a half turn gives the direction (-1, 0, 0), the
  // tiny width becomes exactly 0.0, and kBottomRight is 9.
  const Placement atHalf = {OdGePoint3d(5, 6, 0), OdGeVector3d(-1, 0, 0), 0.0, 9};
  text->setLocation(atHalf.location);
  // The length of 3 does not matter for the angle, which reads as 0. The rotation set next
  // replaces this direction.
  text->setDirection(OdGeVector3d(3, 0, 0));
  EXPECT_NEAR(0.0, text->rotation(), 1e-12);
  text->setRotation(kPi);
  // A width as small as 1e-11 is stored as 0, and the placement check compares widths exactly.
  text->setWidth(1e-11);
  text->setAttachment(OdDbMText::kBottomRight);
  // Both refused calls come before the placement check, which thereby also shows that they changed
  // nothing. 0 is not an attachment, and a zero vector has no direction.
  EXPECT_THROW(text->setAttachment(OdDbMText::AttachmentPoint(0)), OdError);
  EXPECT_THROW(text->setDirection(OdGeVector3d()), OdError);
  expectPlacement(atHalf, shown());
  EXPECT_NEAR(kPi, text->rotation(), 1e-12);
  expectPlacement(atOne, *own);
  OdGePlane plane;
  int planarity = 0;
  // The plane must start at the location shown at 1:2 and not at the text's own (1, 2, 0).
  ASSERT_EQ(eOk, text->getPlane(plane, planarity));
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.get(origin, u, v);
  expectPoint(atHalf.location, origin);

  database()->setCANNOSCALE(one.get());
  expectPlacement(atOne, shown());
  EXPECT_NEAR(kPi / 2, text->rotation(), 1e-12);

  // Applying the 1:2 record gives the text's own fields its values.
  database()->setCANNOSCALE(half.get());
  // This is the one step that writes 1:2 values into the text's own fields, so those fields no
  // longer match atOne afterwards. It comes last for this text.
  odDbApplyContextData(text.get(), record().get());
  expectPlacement(atHalf, *own);

  // A record of another class is refused by getters and setters alike.
  OdDbMTextPtr other = OdDbMText::createObject();
  db->add(other.get());
  OdDbTextObjectContextDataPtr foreign = OdDbTextObjectContextData::createObject();
  // The record is given no scale here. The default mark is what makes it the one the text falls
  // back on.
  foreign->setIsDefaultContext(true);
  OdDbContextDataManager* manager = OdDbObjectImpl::getImpl(other.get())->contextDataManager();
  ASSERT_NE(nullptr, manager);
  // Adds the record through the manager itself, which is how a single-line text's record gets into
  // a multiline text's collection.
  manager->subManagerFor(OdDbTextContextRecord::collectionName())->addContextData(foreign.get());
  // Two getters and two setters, wrapped as functions so that the loop can put all four through
  // the same check of the error code.
  const std::function<void()> uses[] = {[&] { other->location(); }, [&] { other->setWidth(2.0); },
                                        [&] { other->rotation(); }, [&] { other->setAttachment(OdDbMText::kTopRight); }};
  for (const auto& use : uses) {
    try {
      use();
      ADD_FAILURE() << "a single-line text's record was taken";
    } catch (const OdError& e) {
      EXPECT_EQ(eNotThatKindOfClass, e.code());
    }
  }
}

TEST_F(AnnotativeTextTest, EachPaperViewportDrawsItsOwnScalesRecord)
{
  OdDbTextPtr text = annotativeText();
  database()->setCANNOSCALE(half.get());
  text->setPosition(OdGePoint3d(5, 6, 0));
  // With 1:1 current again, a draw that gives the 1:2 values can have got them only from the
  // viewport's own scale.
  database()->setCANNOSCALE(one.get());

  // Paper-space viewports at 1:2, at 1:1 and at no scale of their own.
  OdDbObjectId atHalf, atOne, unscaled;
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(database()->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(paper.isNull());
    // Goes over the addresses of the ids, so the loop can fill each one in and also tell which
    // viewport it is making.
    for (auto* each : {&atHalf, &atOne, &unscaled}) {
      OdDbViewportPtr vp = OdDbViewport::createObject();
      // The viewport joins the database here and gets its object id, which is read at the end of
      // the loop body.
      paper->appendOdDbEntity(vp.get());
      if (each == &atHalf) {
        ASSERT_EQ(eOk, vp->setAnnotationScale(half.get()));
      }
      if (each == &atOne) {
        ASSERT_EQ(eOk, vp->setAnnotationScale(one.get()));
      }
      *each = vp->objectId();
    }
  }
  // The viewport's own scale counts in a display draw with tile mode off. The last two rows pass
  // the 1:2 viewport and still expect the 1:1 values, because model space and an extents pass take
  // the current scale.
  const struct
  {
    const char* name;
    bool tileMode;
    OdGiRegenType regen;
    OdDbObjectId* viewport;
    OdGePoint3d position;
    double size;
  } rows[] = {{"1:2 viewport", false, kOdGiStandardDisplay, &atHalf, OdGePoint3d(5, 6, 0), 4.0},
              {"1:1 viewport", false, kOdGiStandardDisplay, &atOne, OdGePoint3d(1, 2, 0), 2.0},
              {"a viewport without a scale takes the current one", false, kOdGiStandardDisplay, &unscaled,
               OdGePoint3d(1, 2, 0), 2.0},
              {"model space takes the current scale", true, kOdGiStandardDisplay, &atHalf, OdGePoint3d(1, 2, 0), 2.0},
              {"extents take the current scale", false, kOdGiForExtents, &atHalf, OdGePoint3d(1, 2, 0), 2.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    database()->setTILEMODE(row.tileMode);
    // A new recorder for each row, so that the count of one cannot include a draw from an earlier
    // row.
    OdStaticRxObject<TextPrimitives> world;
    world.m_context.m_database = database();
    world.m_regenType = row.regen;
    TextViewportPrimitives viewport(world);
    // Tells the draw which viewport it is for. The text finds the scale through this id.
    viewport.m_viewportObject = *row.viewport;
    text->viewportDraw(&viewport);
    ASSERT_EQ(1u, world.sent.size());
    expectPoint(row.position, world.sent[0].position);
    EXPECT_DOUBLE_EQ(row.size, world.sent[0].size);
  }
}

TEST_F(AnnotativeTextTest, APlainTextDrawsOnceInTheWorld)
{
  OdDbTextPtr text = OdDbText::createObject();
  db->add(text.get());
  text->setTextString(OD_T("abc"));
  OdStaticRxObject<TextPrimitives> world;
  world.m_context.m_database = database();
  // A text without scales is done after the world pass, as the true result says. An annotative one
  // returns false here and waits for the viewport pass.
  EXPECT_TRUE(text->worldDraw(&world));
  EXPECT_EQ(1u, world.sent.size());
}

TEST_F(AnnotativeTextTest, OnlyAFirst1070OfOneOrientsTheTextToTheLayout)
{
  OdDbTextPtr text = annotativeText();
  // Extended data can be attached only under an application name that the drawing has registered,
  // so this must come before setXData.
  database()->newRegApp(OD_T("AcadAnnoPO"));
  OdStaticRxObject<TextPrimitives> world;
  world.m_context.m_database = database();
  TextViewportPrimitives viewport(world);
  // The third row has the right value under the wrong group code, so it shows that the code is
  // checked as well as the value.
  const struct
  {
    const char* name;
    int code;
    int value;
    bool oriented;
  } rows[] = {{"1070 = 1", 1070, 1, true}, {"1070 = 0", 1070, 0, false}, {"1071 = 1", 1071, 1, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Group 1001 opens a block of extended data and carries the application name. The flag has to
    // follow it in the chain.
    OdResBufPtr head = OdResBuf::newRb(1001);
    head->setString(OD_T("AcadAnnoPO"));
    OdResBufPtr flag = OdResBuf::newRb(row.code);
    // Group 1070 holds a 16-bit integer and 1071 a 32-bit one, so the setter has to match the
    // code.
    if (row.code == 1070) flag->setInt16(OdInt16(row.value));
    else flag->setInt32(row.value);
    head->setNext(flag.get());
    // Setting data for the same application replaces what the previous row left, so a row's flag
    // stands alone.
    ASSERT_EQ(eOk, text->setXData(head.get()));
    EXPECT_EQ(row.oriented, odTextIsOrientedToLayout(text.get()));
    world.sent.clear();
    text->viewportDraw(&viewport);
    ASSERT_EQ(1u, world.sent.size());
    // The view's x axis (the test viewport's eye and model coordinates coincide), else the
    // text's own direction.
    const OdGeVector3d expected = row.oriented ? OdGeVector3d::kXAxis : OdGeVector3d(std::cos(0.5), std::sin(0.5), 0);
    EXPECT_TRUE(world.sent[0].direction.isEqualTo(expected));
  }
}

}  // namespace odDbTextAnnotativeTestFile
}  // namespace
