// Annotation-scale contexts on their own: the stored record, the unit setters, the ratio,
// copying and the class registration.
#include <gtest/gtest.h>

#include "database/annotation/OdDbAnnotationScale.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace {
// Exercises scale objects through a fixture that makes sure their classes are registered, since
// creating a scale throws while they are not. The fixture registers them only when no class
// descriptor exists yet and remembers having done so, so that teardown undoes just its own
// registration. States that the unit setters refuse are reached by editing a copy of the record
// and handing it back with setRecord. The last test takes the registration down and has to restore
// it before it ends.
class AnnotationScaleTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure or skip in the base SetUp returns only from that function, so it has to be
    // asked for here.
    if (HasFatalFailure() || IsSkipped()) return;
    if (!OdDbAnnotationScale::desc()) {
      odDbAnnotationScaleRxInit();
      m_registered = true;
    }
  }
  void TearDown() override
  {
    if (m_registered) odDbAnnotationScaleRxUninit();
    DbModuleTest::TearDown();
  }
  bool m_registered = false;
};

// Turns a thrown OdError into its code, and a normal return into eOk; other exceptions pass
// through. The parameter is a plain function pointer, so only lambdas without captures fit.
OdResult codeOf(void (*action)())
{
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST_F(AnnotationScaleTest, DetachedContextKeepsItsOwnRecord)
{
  OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
  ASSERT_FALSE(scale.isNull());
  double units = 0, ratio = 0;
  EXPECT_EQ(eOk, scale->getPaperUnits(units));
  EXPECT_EQ(1.0, units);
  EXPECT_EQ(eOk, scale->getDrawingUnits(units));
  EXPECT_EQ(1.0, units);
  EXPECT_TRUE(scale->scaleFlag());
  EXPECT_EQ(0, scale->uniqueIdentifier());
  EXPECT_TRUE(scale->matchScaleId(OdDbObjectId()));
  EXPECT_EQ(eOk, scale->setName(OD_T("1:4")));
  EXPECT_EQ(OdString(OD_T("1:4")), scale->getName());
  EXPECT_EQ(eOk, scale->setDrawingUnits(4.0));
  EXPECT_EQ(eOk, scale->getScale(ratio));
  // 1.0 paper unit over 4.0 drawing units.
  EXPECT_DOUBLE_EQ(0.25, ratio);
  EXPECT_EQ(OdString(OD_T("ACDB_ANNOTATIONSCALES")), scale->collectionName());
  EXPECT_EQ(OdString(OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION")),
            OdDbAnnotationScaleView::createObject()->collectionName());
}

TEST_F(AnnotationScaleTest, UnitsMustBePositive)
{
  struct Case
  {
    double value;
    OdResult code;
  } cases[] = {{0.0, eInvalidInput}, {-1.0, eInvalidInput}, {0.5, eOk}, {1e-12, eOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
    double paper = 0, drawing = 0;
    EXPECT_EQ(c.code, scale->setPaperUnits(c.value));
    EXPECT_EQ(c.code, scale->setDrawingUnits(c.value));
    scale->getPaperUnits(paper);
    scale->getDrawingUnits(drawing);
    // A refused value leaves the initial 1.0 in place: after -1.0 both units still read 1.0.
    const double expected = c.code == eOk ? c.value : 1.0;
    EXPECT_EQ(expected, paper);
    EXPECT_EQ(expected, drawing);
  }
}

TEST_F(AnnotationScaleTest, RatioOfNoDrawingUnitsOverflows)
{
  OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
  OdDbAnnotationScaleImpl record = scale->record();
  record.drawingUnits = 0.0;
  scale->setRecord(record);
  double ratio = 7.0;
  EXPECT_EQ(eAnArithmeticOverflow, scale->getScale(ratio));
  EXPECT_EQ(7.0, ratio);  // untouched
  // Not zero, yet still refused: the ratio is guarded by a tolerance, although the setter accepts
  // even 1e-12.
  record.drawingUnits = 1e-11;
  scale->setRecord(record);
  EXPECT_EQ(eAnArithmeticOverflow, scale->getScale(ratio));
}

TEST_F(AnnotationScaleTest, CopyTakesTheWholeRecordOfAnotherScaleOnly)
{
  // The source is of the view class and the target is a plain scale, so the copy must not depend
  // on equal classes.
  OdDbAnnotationScalePtr from = OdDbAnnotationScaleView::createObject();
  OdDbAnnotationScaleImpl record;
  record.name = OD_T("2:1");
  record.paperUnits = 2.0;
  record.isUnitScale = true;
  record.scaleFlag = false;
  from->setRecord(record);
  OdDbAnnotationScalePtr to = OdDbAnnotationScale::createObject();
  to->copyFrom(from.get());
  EXPECT_EQ(OdString(OD_T("2:1")), to->getName());
  EXPECT_FALSE(to->scaleFlag());
  EXPECT_TRUE(to->record().isUnitScale);
  EXPECT_EQ(2.0, to->record().paperUnits);
  // No scale reader knows a plain run-time object: nothing changes.
  OdDbAnnotationScalePtr untouched = OdDbAnnotationScale::createObject();
  untouched->copyFrom(OdDbAnnotationScale::desc());
  untouched->copyFrom(nullptr);
  EXPECT_TRUE(untouched->getName().isEmpty());
  EXPECT_TRUE(untouched->scaleFlag());
}

TEST_F(AnnotationScaleTest, RegistrationIsOnceAndCreationNeedsIt)
{
  EXPECT_EQ(eExtendedError, codeOf([] { OdDbAnnotationScale::rxInit(); }));
  EXPECT_TRUE(OdDbAnnotationScaleView::desc()->isDerivedFrom(OdDbAnnotationScale::desc()));
  EXPECT_TRUE(OdDbAnnotationScale::desc()->isDerivedFrom(OdDbObjectContext::desc()));
  // A context of the view class is a scale too.
  EXPECT_FALSE(OdDbAnnotationScale::castFrom(OdDbAnnotationScaleView::createObject().get()).isNull());
  odDbAnnotationScaleRxUninit();
  EXPECT_EQ(eNotInitializedYet, codeOf([] { OdDbAnnotationScale::createObject(); }));
  EXPECT_EQ(eNotInitializedYet, codeOf([] { OdDbAnnotationScale::rxUninit(); }));
  // Later tests need the classes, and TearDown may unregister them again, which rxUninit refuses
  // with an exception when they are not registered.
  odDbAnnotationScaleRxInit();
}

}  // namespace
