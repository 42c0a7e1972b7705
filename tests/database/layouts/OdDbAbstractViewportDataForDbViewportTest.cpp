// The view protocol over the viewport entity: registration, the field fitted to the
// viewport's aspect, the sheet's own viewport, the drawing's UCS for viewports without one,
// the drawing aids, copies from and to the records, zero sizes and zero directions.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbAbstractViewportDataForDbViewport.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// The tests append viewports to paper space and then work on the open entity, through the protocol
// object from data() and through the entity's own methods, so a value set on one side is checked
// on the other. The order of creation matters: the first viewport of the layout becomes number 1,
// the overall one, which follows different rules for size, target and UCS. Tests about ordinary
// viewports therefore start from floating(), and those about the overall one call viewport()
// first.
class ViewportViewDataTest : public NewDrawingTest
{
protected:
  // A viewport of the paper layout, appended and closed, then opened for write. The first one
  // a layout gets is its overall viewport.
  OdDbViewportPtr viewport(double width, double height)
  {
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setWidth(width);
    vp->setHeight(height);
    // The id is kept because the pointer is given up on the next line; the entity is reached again
    // through it.
    const OdDbObjectId id = block->appendOdDbEntity(vp.get());
    vp.release();
    block.release();
    return OdDbViewport::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  // The overall viewport (closed again) and a second viewport of the size.
  OdDbViewportPtr floating(double width, double height)
  {
    // The returned pointer is a temporary that ends with this statement, which closes the entity.
    // Without this call the next viewport would be number 1 and would take the field as its own
    // size.
    viewport(20.0, 10.0);
    return viewport(width, height);
  }
  static OdDbAbstractViewportDataPtr data(const OdRxObject* object) { return OdDbAbstractViewportData::castFrom(object); }
};

void expectNearPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

TEST_F(ViewportViewDataTest, TheEntityAnswersBothProtocolsThroughOneExtension)
{
  OdDbViewportPtr vp = OdDbViewport::createObject();
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  ASSERT_FALSE(viewData.isNull());
  OdAbstractViewPEPtr view = OdAbstractViewPE::castFrom(vp.get());
  // Both casts lead to one and the same object, so the addresses are compared and not just the
  // classes.
  EXPECT_EQ(viewData.get(), view.get());
  EXPECT_EQ(OdDbAbstractViewportDataForDbViewport::desc(), viewData->isA());
  EXPECT_EQ(OdDbAbstractViewportData::desc(), OdDbAbstractViewportDataForDbViewport::desc()->getParentClass());
  // Another class is refused, as viewed object and as the source of a copy.
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_THROW(viewData->fieldHeight(line.get()), OdError_NotThatKindOfClass);
  // The viewed object is valid here and the source is not: a copy checks both arguments.
  EXPECT_THROW(viewData->setView(vp.get(), line.get()), OdError_NotThatKindOfClass);
  EXPECT_THROW(viewData->setProps(vp.get(), line.get()), OdError_NotThatKindOfClass);
  // Outside a drawing there is nothing to measure.
  OdGeBoundBlock3d box;
  // A viewport that is not in a drawing raises an error here; the result is not simply false.
  EXPECT_EQ(eNoDatabase, codeOf([&] { viewData->viewExtents(vp.get(), box); }));
}

TEST_F(ViewportViewDataTest, TheFieldIsFittedToTheViewportsAspect)
{
  struct Case
  {
    // The viewport is 4 by 2, an aspect of 2, and the view height is the larger of h and w / 2. So
    // 10 by 2 gives 5, 2 by 10 gives 10, 10 by 0 gives 5 and 0 by 0 gives 0.
    double w, h, expectedViewHeight;
  } cases[] = {{10, 2, 5}, {2, 10, 10}, {10, 0, 5}, {0, 0, 0}};
  OdDbViewportPtr vp = floating(4.0, 2.0);
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  for (const Case& c : cases) {
    viewData->setView(vp.get(), OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, c.w, c.h, false,
                      OdGeVector2d());
    EXPECT_DOUBLE_EQ(c.expectedViewHeight, vp->viewHeight()) << c.w << " x " << c.h;
    // Fitting changes the view height only; the size of the viewport on the sheet stays as it was.
    EXPECT_DOUBLE_EQ(4.0, vp->width());
  }
  vp->setViewHeight(5.0);
  // The field width is not stored but worked out from the view height and the aspect: 5 * 4 / 2 =
  // 10.
  EXPECT_DOUBLE_EQ(10.0, viewData->fieldWidth(vp.get()));
  EXPECT_DOUBLE_EQ(5.0, viewData->fieldHeight(vp.get()));
  // A viewport of no height has no field width; its view height is kept as given.
  vp->setHeight(0.0);
  EXPECT_EQ(0.0, viewData->fieldWidth(vp.get()));
  // With a height of 0 there is no aspect to fit to, so the field width of 10 is left out and the
  // given height of 0 is stored, not the 5 from the table above.
  viewData->setView(vp.get(), OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 10, 0, false, OdGeVector2d());
  EXPECT_EQ(0.0, vp->viewHeight());
}

TEST_F(ViewportViewDataTest, TheOverallViewportTakesTheFieldAsItsSizeAndTheTargetAsItsCentre)
{
  OdDbViewportPtr overall = viewport(4.0, 2.0);
  ASSERT_EQ(1, overall->number());
  OdDbAbstractViewportDataPtr viewData = data(overall.get());
  viewData->setView(overall.get(), OdGePoint3d(3, 4, 0), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 10, 2, false,
                    OdGeVector2d(7, 7));
  // The 10 by 2 field is not fitted to the old 4 by 2 shape, which would give a view height of 5.
  // The viewport itself becomes 10 by 2.
  EXPECT_DOUBLE_EQ(2.0, overall->viewHeight());
  EXPECT_DOUBLE_EQ(10.0, overall->width());
  EXPECT_DOUBLE_EQ(2.0, overall->height());
  // The target's x and y go into the view centre, and the stored target stays at the origin. The
  // offset (7, 7) leaves no trace in either.
  EXPECT_EQ(OdGePoint3d(0, 0, 0), overall->viewTarget());
  EXPECT_EQ(OdGePoint2d(3, 4), overall->viewCenter());
  // The place on the sheet is separate from the view centre and does not move.
  EXPECT_EQ(OdGePoint3d(0, 0, 0), overall->centerPoint());
  expectNearPoint(OdGePoint3d(3, 4, 0), viewData->target(overall.get()));
}

TEST_F(ViewportViewDataTest, ViewRoundTripsThroughTheProtocol)
{
  OdDbViewportPtr vp = floating(8.0, 4.0);
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  const OdGeVector3d direction = OdGeVector3d(1, -1, 1).normal();
  // This is world z projected onto the view plane of the direction: (0, 0, 1) minus a third of (1,
  // -1, 1) is parallel to (-1, 1, 2). The two vectors are perpendicular, so the pair can come back
  // unchanged.
  const OdGeVector3d up = OdGeVector3d(-1, 1, 2).normal();
  viewData->setView(vp.get(), OdGePoint3d(10, 20, 30), direction, up, 8, 4, true, OdGeVector2d(1, 2));
  EXPECT_TRUE(viewData->isPerspective(vp.get()));
  // The reported target is the point passed in, even though an offset is given with it.
  expectNearPoint(OdGePoint3d(10, 20, 30), viewData->target(vp.get()));
  EXPECT_TRUE(viewData->direction(vp.get()).isEqualTo(direction, OdGeTolerance{1e-12, 1e-12}));
  // The up vector gets a wider tolerance than the direction, 1e-9 against 1e-12.
  EXPECT_TRUE(viewData->upVector(vp.get()).isEqualTo(up, OdGeTolerance{1e-9, 1e-9}));
  EXPECT_EQ(OdGeVector2d(1, 2), viewData->viewOffset(vp.get()));
  // The viewport is 8 by 4, the same aspect as the field, so fitting leaves the width of 8 as it
  // is.
  EXPECT_DOUBLE_EQ(8.0, viewData->fieldWidth(vp.get()));
  // The clipping flags, the inverted front-clip-at-eye flag, distances, lens and render setup.
  viewData->setFrontClipOn(vp.get(), true);
  viewData->setBackClipOn(vp.get(), true);
  viewData->setFrontClipAtEye(vp.get(), false);
  viewData->setFrontClipDistance(vp.get(), 3.0);
  viewData->setBackClipDistance(vp.get(), -2.0);
  viewData->setLensLength(vp.get(), 35.0);
  viewData->setRenderMode(vp.get(), 3);
  EXPECT_TRUE(vp->isFrontClipOn());
  EXPECT_TRUE(vp->isBackClipOn());
  EXPECT_FALSE(vp->isFrontClipAtEyeOn());
  EXPECT_FALSE(viewData->isFrontClipAtEye(vp.get()));
  EXPECT_EQ(3.0, viewData->frontClipDistance(vp.get()));
  EXPECT_EQ(-2.0, viewData->backClipDistance(vp.get()));
  EXPECT_EQ(35.0, viewData->lensLength(vp.get()));
  EXPECT_EQ(3, viewData->renderMode(vp.get()));
  // The rectangle is the whole view and stays so.
  viewData->setViewport(vp.get(), OdGePoint2d(0.2, 0.2), OdGePoint2d(0.5, 0.5));
  EXPECT_EQ(OdGePoint2d(0, 0), viewData->lowerLeftCorner(vp.get()));
  EXPECT_EQ(OdGePoint2d(1, 1), viewData->upperRightCorner(vp.get()));
}

TEST_F(ViewportViewDataTest, AZeroDirectionReadsAsAPlanView)
{
  OdDbViewportPtr vp = floating(4.0, 2.0);
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  // A direction of length 1e-11 is treated like a zero one, so the stored vector is not normalized
  // into a direction.
  for (const OdGeVector3d& stored : {OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 1e-11)}) {
    vp->setViewDirection(stored);
    EXPECT_EQ(OdGeVector3d(0, 0, 1), viewData->direction(vp.get()));
    EXPECT_TRUE(viewData->upVector(vp.get()).isEqualTo(OdGeVector3d::kYAxis));
  }
  // Setting a zero direction, or an up vector along the direction, is refused before anything changes.
  vp->setViewDirection(OdGeVector3d(0, 0, 1));
  // This differs from the target passed below, so a call that wrote the target before refusing the
  // vectors would show.
  vp->setViewTarget(OdGePoint3d(7, 7, 7));
  for (const OdGeVector3d& up : {OdGeVector3d::kYAxis, OdGeVector3d::kZAxis}) {
    // The up vector picks the bad input: y goes with a zero direction, and z goes with (0, 0, 2),
    // which is parallel to it. Neither pair defines a view plane.
    const OdGeVector3d direction = up == OdGeVector3d::kYAxis ? OdGeVector3d(0, 0, 0) : OdGeVector3d(0, 0, 2);
    EXPECT_EQ(eInvalidInput, codeOf([&] {
                viewData->setView(vp.get(), OdGePoint3d(1, 1, 1), direction, up, 4, 2, false, OdGeVector2d());
              }));
    EXPECT_EQ(OdGeVector3d(0, 0, 1), vp->viewDirection());
    EXPECT_EQ(OdGePoint3d(7, 7, 7), vp->viewTarget());
  }
  // A zoom of a viewport with a zero direction works in plan (the box in eye coordinates).
  vp->setViewDirection(OdGeVector3d(0, 0, 0));
  vp->setViewTarget(OdGePoint3d(0, 0, 0));
  OdGeBoundBlock3d box(OdGePoint3d(-1, -1, 0), OdGePoint3d(3, 1, 0));
  // The target is at the origin, so the middle of the box, (1, 0), becomes the new target
  // directly. The stored zero direction does not stop the zoom.
  EXPECT_TRUE(viewData->zoomExtents(vp.get(), &box, 1.0));
  expectNearPoint(OdGePoint3d(1, 0, 0), viewData->target(vp.get()));
}

TEST_F(ViewportViewDataTest, AViewportWithoutItsOwnUcsReportsTheDrawingsUcsOfItsSpace)
{
  // Created first so that it gets number 1; it is closed while the second viewport is added and
  // then opened again by its id.
  OdDbViewportPtr overall = viewport(20.0, 10.0);
  const OdDbObjectId overallId = overall->objectId();
  overall.release();
  OdDbViewportPtr vp = viewport(4.0, 2.0);
  overall = OdDbViewport::castFrom(overallId.openObject(OdDbObject::kForWrite).get());
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  // The two drawing elevations differ from each other and from the 1 stored on the entities, so
  // each value read below shows where it came from.
  database->setELEVATION(3.0);
  database->setPELEVATION(7.0);
  for (OdDbViewport* each : {vp.get(), overall.get()}) {
    each->setUcs(OdGePoint3d(5, 5, 5), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    each->setElevation(1.0);
  }
  OdGePoint3d origin;
  OdGeVector3d x, y;
  viewData->getUcs(vp.get(), origin, x, y);
  EXPECT_EQ(OdGePoint3d(5, 5, 5), origin);
  EXPECT_EQ(1.0, viewData->elevation(vp.get()));
  EXPECT_TRUE(viewData->hasUcs(vp.get()));

  // From here on the UCS stored on the entities is passed over, although it has not been cleared.
  viewData->setUcsSavedWithViewport(vp.get(), false);
  viewData->setUcsSavedWithViewport(overall.get(), false);
  EXPECT_FALSE(vp->isUcsSavedWithViewport());
  viewData->getUcs(vp.get(), origin, x, y);
  // An ordinary viewport falls back to the model space variables, here with elevation 3.
  EXPECT_EQ(database->getUCSORG(), origin);
  EXPECT_EQ(database->getUCSXDIR(), x);
  EXPECT_EQ(database->getUCSYDIR(), y);
  EXPECT_EQ(3.0, viewData->elevation(vp.get()));
  EXPECT_EQ(0, viewData->orthoUcs(vp.get(), database));
  // The overall viewport belongs to the sheet, so it falls back to the paper space variables, here
  // with elevation 7.
  viewData->getUcs(overall.get(), origin, x, y);
  EXPECT_EQ(database->getPUCSORG(), origin);
  EXPECT_EQ(database->getPUCSXDIR(), x);
  EXPECT_EQ(7.0, viewData->elevation(overall.get()));
}

TEST_F(ViewportViewDataTest, DrawingAidsMapOneToOneAndATinySnapIncrementIsIgnored)
{
  OdDbViewportPtr vp = floating(4.0, 2.0);
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  viewData->setUcsFollowModeOn(vp.get(), true);
  viewData->setGridOn(vp.get(), true);
  viewData->setUcsIconVisible(vp.get(), false);
  viewData->setUcsIconAtOrigin(vp.get(), false);
  viewData->setSnapOn(vp.get(), true);
  viewData->setSnapIsometric(vp.get(), true);
  viewData->setCircleSides(vp.get(), 500);
  viewData->setGridIncrement(vp.get(), OdGeVector2d(2, 3));
  viewData->setSnapAngle(vp.get(), 0.25);
  viewData->setSnapBase(vp.get(), OdGePoint2d(1, 1));
  viewData->setSnapIncrement(vp.get(), OdGeVector2d(0.25, 0.75));
  viewData->setSnapIsoPair(vp.get(), 2);
  EXPECT_TRUE(vp->isUcsFollowModeOn());
  EXPECT_TRUE(vp->isGridOn());
  EXPECT_FALSE(vp->isUcsIconVisible());
  EXPECT_FALSE(vp->isUcsIconAtOrigin());
  EXPECT_TRUE(vp->isSnapOn());
  EXPECT_TRUE(vp->isSnapIsometric());
  EXPECT_EQ(500, viewData->circleSides(vp.get()));
  EXPECT_EQ(OdGeVector2d(2, 3), viewData->gridIncrement(vp.get()));
  EXPECT_EQ(0.25, viewData->snapAngle(vp.get()));
  EXPECT_EQ(OdGePoint2d(1, 1), viewData->snapBase(vp.get()));
  EXPECT_EQ(2, viewData->snapIsoPair(vp.get()));
  // One component near zero is enough to drop the whole increment: the 0.5 is not stored either,
  // and (0.25, 0.75) remains.
  viewData->setSnapIncrement(vp.get(), OdGeVector2d(0.5, 1e-14));
  EXPECT_EQ(OdGeVector2d(0.25, 0.75), viewData->snapIncrement(vp.get()));

  // The settings copy onto a viewport record, and back onto another viewport.
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
  OdDbAbstractViewportDataPtr recordData = data(record.get());
  // The object written to comes first and the source second. The protocol object must be the one
  // for the class written to; the source may be of the other class.
  recordData->setProps(record.get(), vp.get());
  EXPECT_TRUE(record->gridEnabled());
  EXPECT_EQ(500, record->circleSides());
  // The record keeps the increments as a point and the entity as a vector, hence the different
  // type in this check.
  EXPECT_EQ(OdGePoint2d(0.25, 0.75), record->snapIncrements());
  EXPECT_EQ(2, record->snapPair());
  OdDbViewportPtr other = OdDbViewport::createObject();
  // The protocol object fetched from the first viewport serves another one as well, even one that
  // is in no drawing.
  viewData->setProps(other.get(), record.get());
  EXPECT_TRUE(other->isSnapIsometric());
  EXPECT_EQ(0.25, other->snapAngle());
  EXPECT_EQ(OdGeVector2d(2, 3), other->gridIncrement());
}

TEST_F(ViewportViewDataTest, FrozenLayersAreReplacedAndTheGraphicsViewNeedsOnlyReading)
{
  OdDbViewportPtr vp = floating(4.0, 2.0);
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  const OdDbObjectId a = drawing->real().addLayer(OD_T("A")), b = drawing->real().addLayer(OD_T("B"));
  OdArray<OdDbObjectId> first, second;
  first.push_back(a);
  second.push_back(b);
  // Layer A is frozen on the entity first, so that the single entry found below proves it was
  // thawed and not just joined by B.
  vp->freezeLayersInViewport(first);
  viewData->setFrozenLayers(vp.get(), second);
  OdArray<OdDbObjectId> frozen;
  viewData->frozenLayers(vp.get(), frozen);
  ASSERT_EQ(1u, frozen.size());
  EXPECT_EQ(b, frozen[0]);
  const OdDbObjectId id = vp->objectId();
  // Given up so that the entity can be opened again, this time for reading only.
  vp.release();
  OdDbViewportPtr reading = OdDbViewport::castFrom(id.openObject(OdDbObject::kForRead).get());
  // This is only an address to store and compare; the test never uses it as a view.
  OdGsView* marker = reinterpret_cast<OdGsView*>(&frozen);
  viewData->setGsView(reading.get(), marker);
  EXPECT_EQ(marker, viewData->gsView(reading.get()));
  // Cleared before the test ends, because the stored address is that of a local array.
  viewData->setGsView(reading.get(), nullptr);
}

TEST_F(ViewportViewDataTest, CopiesBetweenEntityAndRecord)
{
  OdDbViewportPtr vp = floating(4.0, 2.0);
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  // The 8 by 4 field has the viewport's own aspect of 2, so fitting does not change it and the
  // record can receive exactly 8 by 4.
  viewData->setView(vp.get(), OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 8, 4, false,
                    OdGeVector2d());
  vp->setFrontClipDistance(2.0);
  vp->setBackClipDistance(2.0);
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
  // A corner other than the usual (0, 0), so that a copy that overwrote the rectangle would be
  // noticed.
  record->setLowerLeftCorner(OdGePoint2d(0.5, 0.5));
  OdDbAbstractViewportDataPtr recordData = data(record.get());
  recordData->setView(record.get(), vp.get());
  expectNearPoint(OdGePoint3d(1, 2, 3), recordData->target(record.get()));
  EXPECT_EQ(8.0, record->width());
  EXPECT_EQ(4.0, record->height());
  // The entity gives no rectangle; equal clip distances leave the back one at 0.
  EXPECT_EQ(OdGePoint2d(0.5, 0.5), record->lowerLeftCorner());
  // The front distance is copied as 2 while the equal back distance becomes 0. This applies to
  // equal positive distances; the negative pair below comes through whole.
  EXPECT_EQ(2.0, record->frontClipDistance());
  EXPECT_EQ(0.0, record->backClipDistance());
  // Equal negative distances are copied as they are.
  vp->setFrontClipDistance(-2.0);
  vp->setBackClipDistance(-2.0);
  recordData->setView(record.get(), vp.get());
  EXPECT_EQ(-2.0, record->frontClipDistance());
  EXPECT_EQ(-2.0, record->backClipDistance());

  // The record's UCS onto the entity: its axes and elevation.
  record->setUcs(OdGePoint3d(1, 1, 1), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  record->setElevation(4.0);
  // The copy works in this direction too: the record is the source, and the entity receives its
  // origin, axes and elevation.
  viewData->setUcs(vp.get(), record.get());
  OdGePoint3d origin;
  OdGeVector3d x, y;
  vp->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(1, 1, 1), origin);
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kYAxis));
  EXPECT_EQ(4.0, vp->elevation());
}

TEST_F(ViewportViewDataTest, ZoomToExtentsOfModelSpaceAndOfAZeroSizeViewport)
{
  {
    // The inner scope closes the block and the line before anything measures model space.
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 20, 0));
    model->appendOdDbEntity(line.get());
  }
  OdDbViewportPtr vp = floating(4.0, 2.0);
  OdDbAbstractViewportDataPtr viewData = data(vp.get());
  ASSERT_TRUE(viewData->zoomExtents(vp.get(), nullptr, 1.0));
  expectNearPoint(OdGePoint3d(50, 10, 0), viewData->target(vp.get()));
  // 100 wide at an aspect of 2: the field is 50 high.
  EXPECT_NEAR(50.0, vp->viewHeight(), 1e-9);
  OdGeBoundBlock3d box;
  // The extents are in eye coordinates around the target, which the zoom has just moved to (50,
  // 10). The line from (0, 0) to (100, 20) therefore runs from (-50, -10) to (50, 10).
  ASSERT_TRUE(viewData->viewExtents(vp.get(), box));
  OdGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  EXPECT_NEAR(-50.0, low.x, 1e-9);
  EXPECT_NEAR(10.0, high.y, 1e-9);

  // The entity's own zoom, and scale to fit, leave a margin of 2 percent.
  vp->setViewHeight(1.0);
  vp->zoomExtents();
  // The width decides: 100 / 2 = 50, which is more than the line's height of 20, and the margin
  // makes it 50 * 1.02 = 51.
  EXPECT_NEAR(51.0, vp->viewHeight(), 1e-9);
  vp->setViewHeight(1.0);
  // Setting the scale to fit also moves the view, so it must give the same field and target as
  // zoomExtents().
  vp->setStandardScale(0);
  EXPECT_NEAR(51.0, vp->viewHeight(), 1e-9);
  expectNearPoint(OdGePoint3d(50, 10, 0), viewData->target(vp.get()));

  // A viewport of no size zooms without dividing by its size.
  OdDbViewportPtr empty = viewport(0.0, 0.0);
  EXPECT_TRUE(viewData->zoomExtents(empty.get(), nullptr, 1.0));
  EXPECT_EQ(0.0, viewData->fieldWidth(empty.get()));
  expectNearPoint(OdGePoint3d(50, 10, 0), viewData->target(empty.get()));
}
}  // namespace
