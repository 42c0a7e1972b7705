// A viewport and the entity that clips it: the viewport joins and leaves the entity's
// persistent reactors, is erased and unerased with it, takes it along when it is erased
// itself, and follows its extents when it changes; and the viewport's audit with its repairs.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/entities/OdDbCircle.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "graphics/gi/OdGiViewportTraits.h"
#include "runtime/OdStaticRxObject.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Builds a small drawing with undo on and checks how a viewport, the entity that clips it, its
// layout and the drawing's own settings act on one another. Objects are appended to paper space,
// changed through short-lived pointers and then opened again by id. That order matters: much of
// what is checked happens when a changed object closes, so a pointer held too long would hide the
// effect. The clipping tests start from a circle and a viewport of matching size, so expected
// sizes can be worked out from the radius. The audit tests plant bad values in the implementation
// object first and then run a reporting pass and a repairing pass.
class ViewportReactionsTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // lines that follow would use a drawing that may not exist.
    if (HasFatalFailure()) return;
    // Erased objects are kept (for undo) so that they can come back.
    drawing->real().enableUndo();
    paper = database->getPaperSpaceId();
    // The first viewport put into paper space takes the role of the overall viewport, so it has to
    // be appended before any test adds its own.
    overall = append(viewport(20, 10));
  }
  // The block is opened for write in a temporary and closes again at the end of the statement. The
  // entity itself stays open for as long as the caller holds a pointer to it.
  OdDbObjectId append(OdDbEntity* entity)
  {
    return OdDbBlockTableRecord::castFrom(paper.openObject(OdDbObject::kForWrite).get())->appendOdDbEntity(entity);
  }
  // The viewport is not yet in a drawing. Its centre (5, 5) is also the centre of the circle in
  // clipped(), so the two have the same extents when the sizes match.
  static OdDbViewportPtr viewport(double width, double height)
  {
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(5, 5, 0));
    vp->setWidth(width);
    vp->setHeight(height);
    return vp;
  }
  // A viewport clipped by a circle round its centre; both in paper space.
  void clipped(OdDbObjectId& vpId, OdDbObjectId& circleId, double radius = 4)
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(5, 5, 0));
    circle->setRadius(radius);
    circleId = append(circle.get());
    // The circle is closed before the viewport names it, so the link is made to an entity already
    // settled in the drawing.
    circle.release();
    // The sides equal the circle's diameter: radius 4 gives an 8 by 8 viewport that already fits
    // its clip entity, so linking them should change no size.
    OdDbViewportPtr vp = viewport(2 * radius, 2 * radius);
    // A known view height makes the scale testable: 50 model units over 8 paper units.
    vp->setViewHeight(50);
    vpId = append(vp.get());
    // Set after the append, when the viewport has an id to register with the circle. The viewport
    // closes when this function returns. The opposite order has its own test.
    vp->setNonRectClipEntityId(circleId);
  }
  // The second argument of openObject also admits erased objects, which the tests need for
  // inspecting and unerasing a viewport. Used as a temporary, the pointer closes the object at the
  // end of the statement, and the reactions to closing have run by the next line.
  static OdDbViewportPtr open(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    return OdDbViewport::castFrom(id.openObject(mode, true).get());
  }
  // Ids are kept rather than pointers, so the fixture holds nothing open while a test runs.
  OdDbObjectId paper, overall;
};

// Takes the link through being set, replaced, cleared and refused, looking at both the reactor
// list and the clip flag.
TEST_F(ViewportReactionsTest, TheViewportJoinsAndLeavesItsClipEntitysReactors)
{
  OdDbObjectId vpId, circleId;
  clipped(vpId, circleId);
  EXPECT_TRUE(circleId.openObject()->hasPersistentReactor(vpId));
  EXPECT_TRUE(open(vpId)->isNonRectClipOn());

  OdDbCirclePtr other = OdDbCircle::createObject();
  other->setRadius(1);
  const OdDbObjectId otherId = append(other.get());
  other.release();
  // Replacing the entity has to remove the viewport from the old circle as well as add it to the
  // new one. A reactor left behind would tie the viewport to a circle it no longer uses.
  open(vpId, OdDbObject::kForWrite)->setNonRectClipEntityId(otherId);
  EXPECT_FALSE(circleId.openObject()->hasPersistentReactor(vpId));
  EXPECT_TRUE(otherId.openObject()->hasPersistentReactor(vpId));

  open(vpId, OdDbObject::kForWrite)->setNonRectClipEntityId(OdDbObjectId());
  EXPECT_FALSE(otherId.openObject()->hasPersistentReactor(vpId));
  EXPECT_FALSE(open(vpId)->isNonRectClipOn());
  // A layer is a database object but not an entity, so it is refused, and the clip id stays null
  // as it was.
  EXPECT_EQ(eNotThatKindOfClass,
            codeOf([&] { open(vpId, OdDbObject::kForWrite)->setNonRectClipEntityId(database->getLayerZeroId()); }));
  EXPECT_TRUE(open(vpId)->nonRectClipEntityId().isNull());
}

// Before it is appended the viewport has no id that the circle could list as a reactor, so the
// registration has to wait until the viewport closes as a member of the drawing.
TEST_F(ViewportReactionsTest, AClipEntityGivenBeforeTheViewportIsAddedLearnsOfItOnClose)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2);
  const OdDbObjectId circleId = append(circle.get());
  circle.release();
  OdDbViewportPtr vp = viewport(4, 4);
  vp->setNonRectClipEntityId(circleId);
  // The flag depends on the stored id alone here: it is already on while the viewport belongs to
  // no drawing.
  EXPECT_TRUE(vp->isNonRectClipOn());
  const OdDbObjectId vpId = append(vp.get());
  // This release is the close that registers the viewport; the next check would be too early
  // without it.
  vp.release();
  EXPECT_TRUE(circleId.openObject()->hasPersistentReactor(vpId));
  // Shows that the late link works like one made the usual way: erasing the circle takes the
  // viewport with it.
  circleId.openObject(OdDbObject::kForWrite)->erase(true);
  EXPECT_TRUE(vpId.isErased());
}

TEST_F(ViewportReactionsTest, ErasingTheClipEntityErasesTheViewportAndBack)
{
  OdDbObjectId vpId, circleId;
  clipped(vpId, circleId);
  circleId.openObject(OdDbObject::kForWrite)->erase(true);
  EXPECT_TRUE(vpId.isErased());
  // The circle is erased by now, so it must be opened with the flag that admits erased objects
  // before erase(false) can bring it back.
  circleId.openObject(OdDbObject::kForWrite, true)->erase(false);
  EXPECT_FALSE(vpId.isErased());
  EXPECT_FALSE(circleId.isErased());
}

TEST_F(ViewportReactionsTest, UndoingTheErasureBringsBothBackOnce)
{
  OdDbObjectId vpId, circleId;
  clipped(vpId, circleId);
  // The undo size before the erasure marks the point to roll back to. Taken any later, it would
  // leave part of the erasure in place.
  const OdUInt64 before = drawing->real().undoSize();
  circleId.openObject(OdDbObject::kForWrite)->erase(true);
  ASSERT_TRUE(vpId.isErased());
  // One rollback has to restore both objects, although only the circle was erased directly. The
  // reactor must survive too, or the restored pair would no longer act together.
  drawing->real().undo(before);
  EXPECT_FALSE(circleId.isErased());
  EXPECT_FALSE(vpId.isErased());
  EXPECT_TRUE(circleId.openObject()->hasPersistentReactor(vpId));
}

// The opposite direction to erasing the circle: here the viewport starts it and the clip entity
// follows, both for erasing and for unerasing.
TEST_F(ViewportReactionsTest, AViewportErasedTakesItsClipEntityAlongWhenItCloses)
{
  OdDbObjectId vpId, circleId;
  clipped(vpId, circleId);
  // The temporary pointer closes the viewport at the end of this statement, and that close is what
  // erases the circle.
  open(vpId, OdDbObject::kForWrite)->erase(true);
  EXPECT_TRUE(circleId.isErased());
  open(vpId, OdDbObject::kForWrite)->erase(false);
  EXPECT_FALSE(circleId.isErased());
  EXPECT_FALSE(vpId.isErased());
}

TEST_F(ViewportReactionsTest, TheViewportFollowsItsClipEntitysExtents)
{
  OdDbObjectId vpId, circleId;
  clipped(vpId, circleId);
  // Kept from before the move, to show that moving the frame on the sheet does not pan the model
  // inside it.
  const OdGePoint2d viewCentre = open(vpId)->viewCenter();
  // Moved: the centre follows, the size and the view stay.
  OdDbEntity::castFrom(circleId.openObject(OdDbObject::kForWrite).get())
      ->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  OdDbViewportPtr vp = open(vpId);
  // The circle's centre went from x = 5 to 5 + 10 = 15, while y and the diameter of 8 did not
  // change.
  EXPECT_NEAR(15.0, vp->centerPoint().x, 1e-9);
  EXPECT_NEAR(5.0, vp->centerPoint().y, 1e-9);
  EXPECT_NEAR(8.0, vp->width(), 1e-9);
  EXPECT_NEAR(8.0, vp->height(), 1e-9);
  EXPECT_NEAR(50.0, vp->viewHeight(), 1e-9);
  EXPECT_EQ(viewCentre, vp->viewCenter());
  // The viewport is let go before the circle changes again, so that it is free to be written by
  // the reaction.
  vp.release();
  // Grown: the view grows with it (the model keeps its scale).
  OdDbCircle::castFrom(circleId.openObject(OdDbObject::kForWrite).get())->setRadius(8);
  vp = open(vpId);
  EXPECT_NEAR(16.0, vp->width(), 1e-9);
  EXPECT_NEAR(16.0, vp->height(), 1e-9);
  // The diameter doubles from 8 to 16, so the view height goes from 50 to 50 * 16 / 8 = 100. The
  // scale is the same before and after: 8 / 50 = 16 / 100 = 0.16.
  EXPECT_NEAR(100.0, vp->viewHeight(), 1e-9);
  vp.release();
  // A change from an entity that is no longer the clip entity is not followed.
  open(vpId, OdDbObject::kForWrite)->setNonRectClipEntityId(OdDbObjectId());
  OdDbCircle::castFrom(circleId.openObject(OdDbObject::kForWrite).get())->setRadius(2);
  // Had the change been followed, the width would now be 2 * 2 = 4.
  EXPECT_NEAR(16.0, open(vpId)->width(), 1e-9);
}

// The reset needs both conditions: paper space current and the viewport being the overall one. The
// second and third cases each break one of them and expect the settings to stay.
TEST_F(ViewportReactionsTest, TheActiveOverallViewportClosesAsAPlainViewOfTheSheet)
{
  const OdDbObjectId other = append(viewport(4, 4).get());
  struct Case
  {
    const char* name;
    int tilemode;
    bool onOverall;
    bool reset;
  } cases[] = {{"paper space, the overall viewport", 0, true, true},
               {"model space current", 1, true, false},
               {"another viewport", 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    database->setTILEMODE(c.tilemode != 0);
    const OdDbObjectId id = c.onOverall ? overall : other;
    {
      OdDbViewportPtr vp = open(id, OdDbObject::kForWrite);
      // All four settings are changed away from a plain view in every case. The enclosing block
      // then closes the viewport, and a possible reset happens there.
      vp->setViewDirection(OdGeVector3d(1, 0, 0));
      vp->setTwistAngle(0.5);
      vp->setRenderMode(2);
      vp->setPerspectiveOn();
    }
    OdDbViewportPtr vp = open(id);
    EXPECT_EQ(c.reset ? OdGeVector3d::kZAxis : OdGeVector3d(1, 0, 0), vp->viewDirection());
    EXPECT_EQ(c.reset ? 0.0 : 0.5, vp->twistAngle());
    EXPECT_EQ(c.reset ? 0 : 2, vp->renderMode());
    EXPECT_EQ(!c.reset, vp->isPerspectiveOn());
    // The result is 0 for the overall viewport once it is reset, and also 0 for the other
    // viewport, although that one kept its changes. Only an overall viewport that still has them
    // gives 7.
    EXPECT_EQ(c.onOverall && !c.reset ? 7u : 0u, odDbOverallViewportViewChanges(vp.get()));
  }
}

// Covers which drawing variables receive the active viewport's UCS, and which other viewports turn
// with it. A locked follower and the overall viewport must not turn.
TEST_F(ViewportReactionsTest, TheActiveViewportGivesItsUcsToTheDrawing)
{
  database->setTILEMODE(false);
  const OdDbObjectId inner = append(viewport(4, 4).get());
  OdDbViewportPtr followerMade = viewport(4, 4);
  followerMade->setUcsFollowModeOn();
  const OdDbObjectId follower = append(followerMade.get());
  followerMade.release();
  OdDbViewportPtr lockedMade = viewport(4, 4);
  lockedMade->setUcsFollowModeOn();
  // Identical to the follower except for the lock, so a difference in the result can come only
  // from that.
  lockedMade->setLocked();
  const OdDbObjectId locked = append(lockedMade.get());
  lockedMade.release();
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(paper.openObject().get());
    OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForWrite).get());
    // The viewport has to be active before its UCS is changed, because the change is passed on
    // only from the active one. The block closes the layout before the viewport is opened.
    layout->setActiveViewportId(inner);
  }
  // A model viewport: the model-space UCS and ELEVATION, and the followers look along its normal.
  {
    OdDbViewportPtr vp = open(inner, OdDbObject::kForWrite);
    vp->setUcsPerViewport(true);
    // The normal is the cross product of the axes: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). That is the
    // view direction expected of the unlocked follower.
    vp->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
    vp->setElevation(4);
  }
  EXPECT_EQ(OdGePoint3d(1, 2, 3), database->getUCSORG());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), database->getUCSXDIR());
  EXPECT_EQ(4.0, database->getELEVATION());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), open(follower)->viewDirection());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), open(locked)->viewDirection());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), open(overall)->viewDirection());

  // The sheet's viewport made active: the paper-space UCS, PELEVATION and the layout's UCS.
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(paper.openObject().get());
    OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForWrite).get());
    layout->setActiveViewportId(overall);
  }
  {
    OdDbViewportPtr vp = open(overall, OdDbObject::kForWrite);
    vp->setUcsPerViewport(true);
    // Here (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), so the UCS is turned within the sheet and its
    // normal stays along Z.
    vp->setUcs(OdGePoint3d(5, 6, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
    vp->setElevation(2);
  }
  EXPECT_EQ(OdGePoint3d(5, 6, 0), database->getPUCSORG());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), database->getPUCSXDIR());
  EXPECT_EQ(2.0, database->getPELEVATION());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(paper.openObject().get());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject().get());
  // The implementation object belongs to the layout, so the layout pointer must stay alive while
  // these fields are read.
  const OdDbLayoutImpl* layoutImpl = implOf(layout.get());
  EXPECT_EQ(OdGePoint3d(5, 6, 0), layoutImpl->m_ucsOrigin);
  EXPECT_EQ(OdGeVector3d(0, 1, 0), layoutImpl->m_ucsXAxis);
  // The model-space UCS stayed.
  EXPECT_EQ(OdGePoint3d(1, 2, 3), database->getUCSORG());
}

TEST_F(ViewportReactionsTest, TheRenderSetupGoesToViewportTraitsWithTheShadePlotSettings)
{
  OdDbObjectId settingsId, activeId;
  {
    OdDbDictionaryPtr named =
        OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    settingsId = named->setAt(OD_T("SHADE_SETTINGS"), OdDbRenderSettings::createObject().get());
    // This entry is the fallback, expected whenever the viewport's shade plot object is not a
    // render settings object.
    activeId = named->setAt(OD_T("ACAD_RENDER_ACTIVE_SETTINGS"), OdDbRenderSettings::createObject().get());
  }
  struct Case
  {
    const char* name;
    int shadePlot;  // 0 none, 1 the render settings, 2 an object of another kind
    bool lightingOn;
  } cases[] = {{"no shade plot object", 0, true}, {"render settings", 1, false}, {"a layer as shade plot", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbViewportPtr vp = open(overall, OdDbObject::kForWrite);
    // The layer is a valid id of the wrong kind: it is accepted here, but the traits then get the
    // active settings just as with a null id.
    vp->setShadePlot(3, c.shadePlot == 1 ? settingsId : c.shadePlot == 2 ? database->getLayerZeroId() : OdDbObjectId());
    vp->setDefaultLightingOn(c.lightingOn);
    vp->setDefaultLightingType(2);
    vp->setBrightness(7.5);
    // OdStaticRxObject lets a reference-counted class live on the stack, so releasing a reference
    // does not delete it.
    OdStaticRxObject<OdGiViewportTraitsData> traits;
    vp->setAttributes(&traits);
    EXPECT_EQ(c.lightingOn, traits.isDefaultLightingOn());
    // Type 2 is set in every case, but with default lighting off the traits report 0.
    EXPECT_EQ(c.lightingOn ? 2 : 0, traits.defaultLightingType());
    EXPECT_EQ(7.5, traits.brightness());
    EXPECT_EQ(c.shadePlot == 1 ? settingsId.stub() : activeId.stub(), traits.renderSettings());
  }
}

TEST_F(ViewportReactionsTest, ATransformedCopyWantsAUniformScale)
{
  OdDbViewportPtr vp = open(overall);
  OdDbEntityPtr copy;
  // Scaling only x by 2 would distort the view, so the call returns an error and leaves the output
  // pointer null.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, vp->getTransformedCopy(OdGeMatrix3d::scaling(2, 1, 1), copy));
  EXPECT_TRUE(copy.isNull());
  ASSERT_EQ(eOk, vp->getTransformedCopy(OdGeMatrix3d::scaling(2.0), copy));
  OdDbViewportPtr scaled = OdDbViewport::castFrom(copy.get());
  ASSERT_FALSE(scaled.isNull());
  // A uniform factor of 2 turns 20 by 10 into 40 by 20. The source, opened only for reading, keeps
  // its width of 20.
  EXPECT_NEAR(40.0, scaled->width(), 1e-9);
  EXPECT_NEAR(20.0, scaled->height(), 1e-9);
  EXPECT_NEAR(20.0, vp->width(), 1e-9);
}

// Every row plants one kind of damage and states how many errors it counts for. Missing snap steps
// count per direction, so (0, 0) gives 2 and (0, 2) gives 1.
TEST_F(ViewportReactionsTest, TheAuditRepairsSizesSnapStepsTheLayerAndTheSavedUcs)
{
  struct Case
  {
    const char* name;
    double width, height;
    OdGeVector2d snap;
    bool metric;
    bool zeroXAxis, zeroYAxis;
    bool overallOnOtherLayer;
    int problems;
    // One missing step is copied from the other, so (0, 2) becomes (2, 2). With both missing, the
    // measurement system decides: 10 for metric, 0.5 for imperial.
    OdGeVector2d snapAfter;
  } cases[] = {
      {"sound", 10, 5, OdGeVector2d(0.5, 0.5), false, false, false, false, 0, OdGeVector2d(0.5, 0.5)},
      {"no width", 0, 5, OdGeVector2d(0.5, 0.5), false, false, false, false, 1, OdGeVector2d(0.5, 0.5)},
      {"no height", 10, -1, OdGeVector2d(0.5, 0.5), false, false, false, false, 1, OdGeVector2d(0.5, 0.5)},
      {"no snap, metric", 10, 5, OdGeVector2d(0, 0), true, false, false, false, 2, OdGeVector2d(10, 10)},
      {"no snap, imperial", 10, 5, OdGeVector2d(0, 0), false, false, false, false, 2, OdGeVector2d(0.5, 0.5)},
      {"no snap x", 10, 5, OdGeVector2d(0, 2), true, false, false, false, 1, OdGeVector2d(2, 2)},
      {"no snap y", 10, 5, OdGeVector2d(3, 0), false, false, false, false, 1, OdGeVector2d(3, 3)},
      {"no UCS axes", 10, 5, OdGeVector2d(1, 1), false, true, true, false, 1, OdGeVector2d(1, 1)},
      {"no UCS x axis", 10, 5, OdGeVector2d(1, 1), false, true, false, false, 1, OdGeVector2d(1, 1)},
      {"overall viewport off layer 0", 10, 5, OdGeVector2d(1, 1), false, false, false, true, 1, OdGeVector2d(1, 1)},
  };
  const OdDbObjectId other = drawing->real().addLayer(OD_T("OTHER"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    database->setMEASUREMENT(c.metric ? 1 : 0);
    OdDbObjectId vpId = overall;
    // The layer rule is tried on the overall viewport. The other rows get a fresh viewport, so
    // damage from one row cannot reach the next.
    if (!c.overallOnOtherLayer) {
      OdDbViewportPtr made = viewport(10, 5);
      vpId = append(made.get());
    }
    {
      OdDbViewportPtr vp = open(vpId, OdDbObject::kForWrite);
      OdDbViewportImpl* impl = implOf(vp.get());
      // The fields are written directly in the implementation object, so the bad values arrive
      // exactly as given.
      impl->m_width = c.width;
      impl->m_height = c.height;
      impl->m_snapIncrement = c.snap;
      if (c.zeroXAxis) impl->m_ucsXAxis = OdGeVector3d();
      if (c.zeroYAxis) impl->m_ucsYAxis = OdGeVector3d();
      vp->setLayer(c.overallOnOtherLayer ? other : database->getLayerZeroId());
    }
    // The pass without fixing must leave the damage alone, since the fixing pass that follows has
    // to find the same number of errors.
    for (bool fix : {false, true}) {
      OdDbAuditInfo* info = drawing->real().restartAudit(fix);
      open(vpId, OdDbObject::kForWrite)->audit(info);
      EXPECT_EQ(c.problems, info->numErrors()) << fix;
      EXPECT_EQ(fix ? c.problems : 0, info->numFixes()) << fix;
      EXPECT_EQ(size_t(c.problems), drawing->real().printed.size()) << fix;
    }
    OdDbViewportPtr vp = open(vpId);
    EXPECT_GT(vp->width(), 1e-10);
    EXPECT_GT(vp->height(), 1e-10);
    EXPECT_EQ(c.snapAfter, vp->snapIncrement());
    OdGePoint3d origin;
    OdGeVector3d x, y;
    vp->getUcs(origin, x, y);
    EXPECT_FALSE(x.isZeroLength());
    EXPECT_FALSE(y.isZeroLength());
    // Replacing a zero axis is not enough: the pair must also be perpendicular, even when only the
    // x axis was lost.
    EXPECT_TRUE(x.isPerpendicularTo(y));
    EXPECT_EQ(database->getLayerZeroId(), vp->layerId());
    // Repaired, a second run finds nothing.
    OdDbAuditInfo* again = drawing->real().restartAudit(true);
    open(vpId, OdDbObject::kForWrite)->audit(again);
    EXPECT_EQ(0, again->numErrors());
  }
}

// The first listed viewport erased: the next one standing is the overall viewport, for the
// layout's audit (no error for the live overall viewport) and for a new viewport's UCS follow
// (with the overall viewport active, the new one follows the second of the activation list).
TEST_F(ViewportReactionsTest, AnErasedFirstViewportLeavesTheOverallRoleToTheNextOneStanding)
{
  const OdDbObjectId sheet = append(viewport(20, 10).get());
  OdDbViewportPtr followerMade = viewport(4, 4);
  followerMade->setUcsFollowModeOn();
  const OdDbObjectId follower = append(followerMade.get());
  followerMade.release();
  // The list is now the erased viewport, then the sheet-sized one, then the follower.
  open(overall, OdDbObject::kForWrite)->erase();
  const OdDbObjectId layoutId = OdDbBlockTableRecord::castFrom(paper.openObject().get())->getLayoutId();
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
    layout->setActiveViewportId(follower);
    // The later activation goes to the front, so the follower becomes second in the activation
    // list, which is the place a new viewport takes its UCS follow mode from.
    layout->setActiveViewportId(sheet);
    EXPECT_EQ(sheet, layout->overallViewportId());
    // The erased viewport still holds the first place in the list, so the overall viewport cannot
    // be found by taking element 0. Without this the test would prove nothing.
    ASSERT_EQ(overall, implOf(layout.get())->m_viewports[0]);
  }
  OdDbViewportPtr made = viewport(4, 4);
  const OdDbObjectId added = append(made.get());
  made.release();
  // The mode was not set on this viewport, so it can only have come from the follower.
  EXPECT_TRUE(open(added)->isUcsFollowModeOn());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
  for (bool fix : {false, true}) {
    OdDbAuditInfo* info = drawing->real().restartAudit(fix);
    layout->audit(info);
    EXPECT_EQ(0, info->numErrors()) << fix;
    // The streamed part is evaluated only when the check fails, that is when something was
    // printed, so reading element 0 is valid there.
    EXPECT_TRUE(drawing->real().printed.empty()) << fix << " " << drawing->real().printed[0];
  }
}
}  // namespace

namespace
{
// Without undo an erased viewport is gone for good: a viewport added after the viewport whose
// UCS mode a new one would follow was erased still joins the layout's list.
class ViewportJoiningTest : public NewDrawingTest
{
};

TEST_F(ViewportJoiningTest, ANewViewportJoinsTheLayoutWhenTheViewportItWouldFollowIsGone)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  // The new viewport closes when the lambda returns, so it has finished joining the layout by the
  // time the caller has its id.
  const auto add = [&](double size) {
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(5, 5, 0));
    vp->setWidth(size);
    vp->setHeight(size);
    return OdDbBlockTableRecord::castFrom(paper.openObject(OdDbObject::kForWrite).get())->appendOdDbEntity(vp.get());
  };
  add(20);
  // The second viewport is the one whose UCS mode the next new viewport would follow.
  const OdDbObjectId followed = add(4);
  OdDbObjectId layoutId = OdDbBlockTableRecord::castFrom(paper.openObject().get())->getLayoutId();
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    ASSERT_EQ(2u, viewports.size());
  }
  // Undo was not enabled in this fixture, so the id can no longer be opened when the next viewport
  // is added.
  followed.openObject(OdDbObject::kForWrite)->erase();
  const OdDbObjectId added = add(6);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  // The count is 2 again, with the new viewport in second place: the erased one is not listed, and
  // failing to find it did not stop the new one from joining.
  ASSERT_EQ(2u, viewports.size());
  EXPECT_EQ(added, viewports[1]);
}
}  // namespace
