// The view protocol of the view and viewport records: what it reports of a record, the
// explicit view setter, zooming to given extents, to model space and to the limits, and the
// viewport audit's zoom after a lost centre.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Each test drives the protocol object returned by protocol() and checks the result twice: through
// the protocol's getters and on the record's own fields. The protocol object is handed the viewed
// record in every call, so a test fetches it once and keeps passing the record. Records come from
// viewport(), which puts them in the drawing, and addLine() gives model space something to
// measure; without a line the zoom falls back to the limits. The target read through the protocol
// is the stored target plus the centre point, which is why many checks use it instead of
// record->target().
class AbstractViewTest : public SymtabDrawingTest
{
protected:
  AbstractViewTest() : SymtabDrawingTest(true) {}

  // The record is added to the viewport table because zooming without a given box needs a drawing
  // to measure. It comes back still open, so tests can go on setting its fields.
  OdDbViewportTableRecordPtr viewport()
  {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OD_T("ZOOMED"));
    add(record.get(), db->getViewportTableId());
    return record;
  }
  // The block and the line are let go when the helper returns, so neither is still held when a
  // test measures model space. The ASSERT leaves only this helper; the calling test carries on.
  void addLine(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(model.isNull());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    model->appendEntity(line.get());
  }
  // Gives null for an object whose class does not answer the protocol, as a line shows in the
  // first test, so callers can test the result.
  static OdDbAbstractViewportDataPtr protocol(const OdRxObject* object)
  {
    return OdDbAbstractViewportData::castFrom(object);
  }
};

// The tolerance is absolute, so this suits coordinates of ordinary size; the 1e100 range below
// needs its own check.
void expectNear(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

TEST_F(AbstractViewTest, RecordsAnswerTheProtocolAndOtherObjectsAreRefused)
{
  OdDbViewportTableRecordPtr record = viewport();
  OdDbViewTableRecordPtr named = OdDbViewTableRecord::createObject();
  ASSERT_FALSE(protocol(record.get()).isNull());
  ASSERT_FALSE(protocol(named.get()).isNull());
  ASSERT_FALSE(OdAbstractViewPE::castFrom(record.get()).isNull());
  EXPECT_TRUE(protocol(OdDbLine::createObject().get()).isNull());
  // The record extension refuses an object of another class.
  OdDbLinePtr line = OdDbLine::createObject();
  // Getting the protocol object from a valid record is not enough: the class of the object passed
  // is checked again in the call.
  EXPECT_THROW(protocol(record.get())->fieldWidth(line.get()), OdError_NotThatKindOfClass);
  OdGeBoundBlock3d box;
  // A named view answers the protocol too, but through an extension of its own; the one fetched
  // from a viewport record refuses it.
  EXPECT_THROW(protocol(record.get())->viewExtents(named.get(), box), OdError_NotThatKindOfClass);
}

TEST_F(AbstractViewTest, TargetCarriesTheCentreAndSetViewSplitsItOff)
{
  OdDbViewportTableRecordPtr record = viewport();
  OdDbAbstractViewportDataPtr view = protocol(record.get());
  record->setTarget(OdGePoint3d(1, 1, 1));
  record->setCenterPoint(OdGePoint2d(2, 3));
  // With the default plan view the eye axes match the world axes, so target (1, 1, 1) plus centre
  // (2, 3) reads as (3, 4, 1).
  expectNear(OdGePoint3d(3, 4, 1), view->target(record.get()));
  EXPECT_EQ(OdGeVector3d(0, 1, 0), view->upVector(record.get()));
  // A zero direction is reported as looking down.
  record->setViewDirection(OdGeVector3d(0, 0, 0));
  EXPECT_EQ(OdGeVector3d(0, 0, 1), view->direction(record.get()));

  // An offset of 1e-11 counts as none: the target is stored whole and the centre becomes (0, 0).
  view->setView(record.get(), OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0), 4, 3, false,
                OdGeVector2d(1e-11, 0));
  EXPECT_EQ(OdGePoint3d(5, 5, 0), record->target());
  EXPECT_EQ(OdGePoint2d(0, 0), record->centerPoint());
  // A real offset goes into the centre and is taken off the stored target: 5 - 1 = 4 in x with
  // centre (1, 0). The sum, which the protocol reports, is still (5, 5, 0).
  view->setView(record.get(), OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0), 4, 3, false,
                OdGeVector2d(1, 0));
  expectNear(OdGePoint3d(4, 5, 0), record->target());
  EXPECT_EQ(OdGePoint2d(1, 0), record->centerPoint());
  expectNear(OdGePoint3d(5, 5, 0), view->target(record.get()));
  EXPECT_EQ(4.0, record->width());
  EXPECT_EQ(3.0, record->height());
  // An up vector turned a quarter about the direction is kept as the twist.
  view->setView(record.get(), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(-1, 0, 0), 4, 3, false,
                OdGeVector2d(0, 0));
  // The vector is rebuilt from the stored angle, so it is compared within rounding and not
  // exactly.
  const OdGeVector3d up = view->upVector(record.get());
  EXPECT_NEAR(-1.0, up.x, 1e-12);
  EXPECT_NEAR(0.0, up.y, 1e-12);
}

TEST_F(AbstractViewTest, ParallelZoomCentresTheBoxAndScalesByTheFactor)
{
  OdDbViewportTableRecordPtr record = viewport();
  OdDbAbstractViewportDataPtr view = protocol(record.get());
  struct Case
  {
    // A factor within a tiny distance of 1 does not scale at all: 1.00000000005 leaves the width
    // at exactly 8, where multiplying would give 8.0000000004.
    double factor;
    double width, height;
  };
  // The box is in eye coordinates: around the view's target.
  const OdGeBoundBlock3d box(OdGePoint3d(-2, -1, -5), OdGePoint3d(6, 3, 5));
  for (const Case& c : {Case{1.00000000005, 8, 4}, Case{2.0, 16, 8}}) {
    // The box is relative to the target, so both fields are reset for each case. Otherwise the
    // second pass would start from (2, 1) and end at (4, 2).
    record->setTarget(OdGePoint3d(0, 0, 0));
    record->setCenterPoint(OdGePoint2d(0, 0));
    ASSERT_TRUE(view->zoomExtents(record.get(), &box, c.factor));
    EXPECT_DOUBLE_EQ(c.width, record->width());
    EXPECT_DOUBLE_EQ(c.height, record->height());
    expectNear(OdGePoint3d(2, 1, 0), view->target(record.get()));
  }
  // Coordinates beyond 1e101 centre the view within them and size it from the box as it is.
  const OdGeBoundBlock3d huge(OdGePoint3d(-1e102, 0, 0), OdGePoint3d(0, 2, 0));
  record->setTarget(OdGePoint3d(0, 0, 0));
  record->setCenterPoint(OdGePoint2d(0, 0));
  ASSERT_TRUE(view->zoomExtents(record.get(), &huge, 1.0));
  EXPECT_DOUBLE_EQ(1e102, record->width());
  // The low x is held at -1e101 for centring, which puts the centre at -5e100; the unbounded box
  // would give -5e101. The tolerance of 1e86 is only a few rounding steps at this size.
  EXPECT_NEAR(-5e100, view->target(record.get()).x, 1e86);
}

TEST_F(AbstractViewTest, PerspectiveZoomPutsTheEyeWhereTheFieldHoldsTheBox)
{
  OdDbViewportTableRecordPtr record = viewport();
  OdDbAbstractViewportDataPtr view = protocol(record.get());
  record->setPerspectiveEnabled(true);
  record->setTarget(OdGePoint3d(0, 0, 0));
  record->setCenterPoint(OdGePoint2d(0, 0));
  record->setViewDirection(OdGeVector3d(0, 0, 1));
  record->setViewTwist(0);
  record->setWidth(0.0);  // the x sides are parallel: the eye keeps x 0
  record->setHeight(1.0);
  record->setLensLength(42.0);  // the eye distance of the field is 1
  const OdGeBoundBlock3d box(OdGePoint3d(-1, -1, -1), OdGePoint3d(1, 1, 1));
  ASSERT_TRUE(view->zoomExtents(record.get(), &box, 1.02));
  // The field's sides (half-slope 0.5) meet 2 above the box's top face.
  expectNear(OdGePoint3d(0, 0, 0), view->target(record.get()));
  // The box's top face is at z 1 with half-height 1, so the eye sits 1 / 0.5 = 2 above it, at z 3.
  // The eye distance grows from 1 to 3 and the height with it, from 1 to 3. The factor 1.02 does
  // not enter the result in perspective.
  EXPECT_NEAR(3.0, record->height(), 1e-12);
  EXPECT_EQ(0.0, record->width());
  EXPECT_TRUE(record->perspectiveEnabled());
}

TEST_F(AbstractViewTest, ViewportsZoomToModelSpaceOrToTheLimits)
{
  OdDbViewportTableRecordPtr record = viewport();
  // Without entities: the limits.
  db->setLIMMIN(OdGePoint2d(0, 0));
  db->setLIMMAX(OdGePoint2d(12, 9));
  // The call takes no factor; it adds the 2 percent margin itself.
  zoomViewportExtents(record.get());
  EXPECT_DOUBLE_EQ(12 * 1.02, record->width());
  EXPECT_DOUBLE_EQ(9 * 1.02, record->height());
  expectNear(OdGePoint3d(6, 4.5, 0), protocol(record.get())->target(record.get()));
  // Limits that are a point give no extents: nothing changes.
  db->setLIMMAX(OdGePoint2d(0, 0));
  OdGeBoundBlock3d none;
  EXPECT_FALSE(protocol(record.get())->viewExtents(record.get(), none));
  // A null box asks the protocol to measure the extents itself. When it finds none it returns
  // false and leaves the record alone.
  EXPECT_FALSE(protocol(record.get())->zoomExtents(record.get(), nullptr, 1.02));
  EXPECT_DOUBLE_EQ(12 * 1.02, record->width());
  // With entities: what they cover.
  addLine(OdGePoint3d(10, 20, 0), OdGePoint3d(20, 25, 0));
  // The limits are still a point here, so the result can come only from the line: 10 by 5 around
  // (15, 22.5).
  zoomViewportExtents(record.get());
  EXPECT_DOUBLE_EQ(10 * 1.02, record->width());
  EXPECT_DOUBLE_EQ(5 * 1.02, record->height());
  expectNear(OdGePoint3d(15, 22.5, 0), protocol(record.get())->target(record.get()));
  // A record outside a drawing has no extents to zoom to.
  OdDbViewportTableRecordPtr loose = OdDbViewportTableRecord::createObject();
  // Unlike empty extents, which are reported by a false result, a missing drawing is an error.
  EXPECT_THROW(zoomViewportExtents(loose.get()), OdError);
}

TEST_F(AbstractViewTest, NamedViewsHaveNoExtents)
{
  OdDbViewTableRecordPtr named = OdDbViewTableRecord::createObject();
  named->setName(OD_T("NORTH"));
  add(named.get(), db->getViewTableId());
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  named->setWidth(3.0);
  // The line in model space would give a 10 by 10 box, yet a named view is not zoomed to it and
  // its width stays 3.
  EXPECT_FALSE(protocol(named.get())->zoomExtents(named.get(), nullptr, 1.02));
  EXPECT_EQ(3.0, named->width());
}

TEST_F(AbstractViewTest, AuditOfALostViewportCentreZoomsToTheDrawingAndSetsTheStatusFlag)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(8, 2, 0));
  OdDbViewportTableRecordPtr record = viewport();
  // A coordinate of 1e101 is already out of range for the audit.
  record->setCenterPoint(OdGePoint2d(1e101, 0));
  {
    const AuditRun report = auditRun(false);
    // Without fixing, the audit changes neither the centre nor the flag, so the second run below
    // still finds the same fault.
    record->audit(report.info());
    EXPECT_FALSE(report.info()->firstFlag());
    EXPECT_EQ(1e101, record->centerPoint().x);
  }
  const AuditRun audit = auditRun(true);
  record->audit(audit.info());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("Viewport center (1e+101. 0) | Invalid | Set to (0, 0)", audit.printed()[0]);
  EXPECT_EQ(1, audit.fixed());
  EXPECT_TRUE(audit.info()->firstFlag());
  EXPECT_DOUBLE_EQ(8 * 1.02, record->width());
  EXPECT_DOUBLE_EQ(2 * 1.02, record->height());
  // The message names (0, 0), but the zoom that follows the repair moves the view on to the middle
  // of the line, (4, 1).
  expectNear(OdGePoint3d(4, 1, 0), protocol(record.get())->target(record.get()));
}

TEST_F(AbstractViewTest, ViewportsFollowingTheUcsAreZoomedWhenTheyAreReAimed)
{
  db->setLIMMIN(OdGePoint2d(0, 0));
  db->setLIMMAX(OdGePoint2d(12, 9));
  OdDbViewportTableRecordPtr follower = OdDbViewportTableRecord::createObject();
  follower->setName(OD_T("SIDE"));
  follower->setUcsFollowMode(true);
  // The 1 by 1 size makes the later zoom visible, because the limits give a much larger field.
  follower->setWidth(1.0);
  follower->setHeight(1.0);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  const OdDbObjectId followerId = table->add(follower.get());
  // The record and its table are let go before the active viewport's UCS changes, since that
  // change has to write to this record.
  follower.release();
  table.release();
  {
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    active->setUcsPerViewport(true);
    // The axes are turned a quarter, but their cross product is still (0, 0, 1), so the follower
    // is aimed along world z.
    active->setUcs(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  }
  OdDbViewportTableRecordPtr side = OdDbViewportTableRecord::castFrom(followerId.openObject().get());
  ASSERT_FALSE(side.isNull());
  // Looking down the new UCS normal at the limits, whichever way the view is turned.
  EXPECT_EQ(OdGeVector3d(0, 0, 1), side->viewDirection());
  // A quarter turn may swap width and height, so their product is compared: 12.24 * 9.18 =
  // 112.3632 either way.
  EXPECT_NEAR(12 * 9 * 1.02 * 1.02, side->width() * side->height(), 1e-9);
  expectNear(OdGePoint3d(6, 4.5, 0), protocol(side.get())->target(side.get()));
}

}  // namespace
