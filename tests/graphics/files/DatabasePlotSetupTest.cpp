// The database extension's device set-up through a real drawing and real layout helpers: the
// helper of the active layout, the plot of the current layout onto it (camera, device size,
// clip rectangle) and the fitting of its view to a device rectangle.
#include <gtest/gtest.h>
#include <cstdlib>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/kit.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace {
namespace database_plot_setup_tests {
// A concrete device that ends its geometry in a simplifier and shows nothing, so the tests read
// only the size it was given and the views laid over it.
class PlotSetupDevice : public OdGsBaseVectorizeDevice
{
public:
  OdGiGeometrySimplifier m_terminal;
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
};

// Holds one drawing, the context over it and the protocol extension under test. The kit is
// declared first and so destroyed last, after everything made through its host.
class DatabasePlotSetup : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
  OdDbBaseDatabasePEPtr m_pe;

  // Must bear being run twice in a row: one test calls it again by hand for each case, and the new
  // drawing then takes the place of the one in m_db.
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    m_context.setDatabase(m_db.get());
    // The attach flag takes over the reference that queryProtocol hands out instead of adding
    // another; m_pe then takes a reference of its own, so the extension outlives this local.
    OdRxObjectPtr pe(m_db->queryProtocol(OdDbBaseDatabasePE::desc()), kOdRxObjAttach);
    m_pe = OdDbBaseDatabasePEPtr(static_cast<OdDbBaseDatabasePE*>(pe.get()));
    ASSERT_FALSE(m_pe.isNull());
  }
  void TearDown() override
  {
    // The context lets go of the database first, so it is not left pointing at a drawing that the
    // next line may destroy.
    m_context.setDatabase(nullptr);
    m_db.release();
  }
  // Wraps a new device in the helper for the layout that is active at this moment, so TILEMODE
  // must be set before the call. The caller holds only the helper; the device is reached again
  // through it, as sizeOf does.
  OdGsDevicePtr helper()
  {
    auto device = OdRxObjectImpl<PlotSetupDevice>::createObject();
    return m_pe->makeLayoutViewHelper(device.get(), &m_context);
  }
  // Takes only what helper() returns: the static cast relies on the wrapped device being a
  // PlotSetupDevice. The rectangle keeps its direction, so a half turn shows as a first corner
  // greater than the second.
  static OdGsDeviceRect sizeOf(OdGsDevice* device)
  {
    OdGsDevicePtr drawing = dynamic_cast<OdGsLayoutHelper*>(device)->underlyingDevice();
    return static_cast<PlotSetupDevice*>(drawing.get())->outputRect();
  }
  // A paper layout shows its sheet through the overall view, while its active view may be another
  // one. The pointer is borrowed and holds only as long as the device does.
  OdGsView* wholeView(OdGsDevice* device)
  {
    if (OdGsPaperLayoutHelper* paper = dynamic_cast<OdGsPaperLayoutHelper*>(device)) return paper->overallView().get();
    return dynamic_cast<OdGsLayoutHelper*>(device)->activeView().get();
  }
  // The current layout's page: A4 in millimetres, no margins.
  void setPage(int plotType, int rotation)
  {
    // Whichever layout is current gets the page, so a test of a paper layout must switch TILEMODE
    // off before it calls setPage.
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_db->currentLayoutId().openObject(OdDbObject::kForWrite).get());
    // A fatal assertion here leaves only setPage; the calling test would still run on.
    ASSERT_FALSE(layout.isNull());
    OdDbLayoutImpl* impl = implOf(layout.get());
    impl->m_paperWidth = 210, impl->m_paperHeight = 297;
    impl->m_leftMargin = impl->m_bottomMargin = impl->m_rightMargin = impl->m_topMargin = 0;
    // Counted in quarter turns: 1 exchanges the page's width and height, 2 turns it upside down.
    impl->m_plotRotation = OdInt16(rotation);
    impl->m_plotType = OdInt16(plotType);
    impl->m_plotPaperUnits = 1;
    // A window of 40 by 20 units, set for every plot type, though of the cases below only those of
    // type 4 are expected to follow it.
    impl->m_plotWindowMinX = 10, impl->m_plotWindowMinY = 20;
    impl->m_plotWindowMaxX = 50, impl->m_plotWindowMaxY = 40;
  }
};

TEST_F(DatabasePlotSetup, TheHelperFollowsTheSpaceOfTheActiveLayout)
{
  OdGsDevicePtr model = helper();
  EXPECT_NE(nullptr, dynamic_cast<OdGsModelLayoutHelper*>(model.get()));
  // The helper's kind is settled when it is made, so a second one is asked for after the switch.
  m_db->setTILEMODE(false);
  OdGsDevicePtr paper = helper();
  EXPECT_NE(nullptr, dynamic_cast<OdGsPaperLayoutHelper*>(paper.get()));
}

TEST_F(DatabasePlotSetup, ThePlotOfTheLayoutSizesTheDeviceToThePaperAndAimsTheViewAtIt)
{
  struct Case
  {
    int plotType, rotation;
    // The clip is listed with its smaller corner first even where the device's corners are
    // exchanged.
    OdGsDeviceRect clip, device;
    double cornerX, cornerY;  // the plotted field's first corner in the drawing
    double scale;             // millimetres of paper per drawing unit
  };
  // 210 by 297 mm are 595.27 by 841.88 points; a half turn exchanges the device's corners;
  // model space plots scaled to fit: its 40 by 20 window fills the paper's width (scale 5.25)
  // and 105 mm (297.6 points) of its height from the paper's corner (the top right one after
  // a half turn). The view shows the whole device at the plot scale, with the field's corner
  // at the device's first corner: its target is the device's centre seen from there.
  const Case cases[] = {
      {5, 0, {0, 0, 595, 841}, {0, 0, 595, 841}, 0, 0, 1},
      {5, 1, {0, 0, 841, 595}, {0, 0, 841, 595}, 0, 0, 1},
      {5, 2, {0, 0, 595, 841}, {595, 841, 0, 0}, 0, 0, 1},
      {4, 0, {0, 0, 595, 297}, {0, 0, 595, 841}, 10, 20, 5.25},
      {4, 2, {0, 544, 595, 841}, {595, 841, 0, 0}, 10, 20, 5.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.plotType) + " " + std::to_string(c.rotation));
    setPage(c.plotType, c.rotation);
    // A new device for each case, so that no size or camera is carried over from the one before.
    OdGsDevicePtr device = helper();
    OdGsDeviceRect clip;
    m_pe->applyPlotSetup(clip, device.get(), m_db.get());
    EXPECT_TRUE(c.clip == clip) << clip.m_min.x << " " << clip.m_min.y << " " << clip.m_max.x << " " << clip.m_max.y;
    const OdGsDeviceRect sized = sizeOf(device.get());
    EXPECT_TRUE(c.device == sized) << sized.m_min.x << " " << sized.m_min.y << " " << sized.m_max.x << " "
                                   << sized.m_max.y;
    OdGsView* view = wholeView(device.get());
    // Device units are points, 72 to the inch of 25.4 mm. At scale 5.25 a drawing unit takes 14.88
    // points, so 595 points show 39.98 units, just under the window's 40 because 595.27 was cut to
    // 595.
    const double pointsPerUnit = c.scale * 72 / 25.4;
    // The absolute value is needed for the half turn, where max lies below min. For the unturned
    // window: 10 + 39.98 / 2 = 29.99.
    EXPECT_NEAR(c.cornerX + std::abs(c.device.m_max.x - c.device.m_min.x) / pointsPerUnit / 2, view->target().x, 1e-9);
    EXPECT_NEAR(c.cornerY + std::abs(c.device.m_max.y - c.device.m_min.y) / pointsPerUnit / 2, view->target().y, 1e-9);
    EXPECT_NEAR(std::abs(c.device.m_max.x - c.device.m_min.x) / pointsPerUnit, view->fieldWidth(), 1e-9);
    EXPECT_NEAR(0.0, view->target().z, 1e-9);
    if (c.plotType != 4) continue;
    // The window's corners land on the clip's corners (the lower left one on the anchoring
    // corner of the device); nothing of the window is cut.
    const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
    const OdGePoint3d low = toDevice * OdGePoint3d(10, 20, 0), high = toDevice * OdGePoint3d(50, 40, 0);
    const bool turned = c.rotation == 2;
    // One unit of slack covers the whole-number clip. Turned, the window's top lies at 841 -
    // 297.64 = 543.36, against 544 in the clip.
    EXPECT_NEAR(turned ? c.clip.m_max.x : c.clip.m_min.x, low.x, 1.0);
    EXPECT_NEAR(turned ? c.clip.m_max.y : c.clip.m_min.y, low.y, 1.0);
    EXPECT_NEAR(turned ? c.clip.m_min.x : c.clip.m_max.x, high.x, 1.0);
    EXPECT_NEAR(turned ? c.clip.m_min.y : c.clip.m_max.y, high.y, 1.0);
  }
}

TEST_F(DatabasePlotSetup, FittingZoomsToWhatModelSpaceHoldsExactlyOrWithABorder)
{
  {
    // The inner scope closes the space and the line, both open for write, before the fit reads the
    // drawing.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(10, 5, 0));
    space->appendOdDbEntity(line.get());
  }
  double widths[2] = {0, 0};
  for (const bool exact : {true, false}) {
    OdGsDevicePtr device = helper();
    // Twice as wide as high, like the 10 by 5 contents, so an exact fit leaves no slack on either
    // side.
    const OdGsDeviceRect rect(0, 0, 1000, 500);
    m_pe->fitViewToDevice(rect, device.get(), m_db.get(), exact);
    EXPECT_TRUE(rect == sizeOf(device.get()));
    OdGsView* view = wholeView(device.get());
    EXPECT_NEAR(5.0, view->target().x, 1e-6);
    EXPECT_NEAR(2.5, view->target().y, 1e-6);
    widths[exact ? 0 : 1] = view->fieldWidth();
  }
  EXPECT_NEAR(10.0, widths[0], 1e-6);
  // The border adds 2 percent to the field: 10.2 units for contents 10 wide.
  EXPECT_NEAR(1.02, widths[1] / widths[0], 1e-9);
}

TEST_F(DatabasePlotSetup, FittingAPointOrAStraightLineGivesTheFlatSideTheSmallestField)
{
  struct Case
  {
    const char* what;
    OdGePoint3d start, end;
    double targetX, targetY, width;  // width 0: the smallest field
  };
  const Case cases[] = {
      {"one point", {3, 4, 0}, {3, 4, 0}, 3, 4, 0},
      {"a line across", {0, 2, 0}, {10, 2, 0}, 5, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a drawing of its own, or the second line would be fitted together with the
    // first.
    SetUp();
    {
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(c.start);
      line->setEndPoint(c.end);
      space->appendOdDbEntity(line.get());
    }
    OdGsDevicePtr device = helper();
    ASSERT_NO_THROW(m_pe->fitViewToDevice(OdGsDeviceRect(0, 0, 1000, 500), device.get(), m_db.get(), true));
    OdGsView* view = wholeView(device.get());
    EXPECT_NEAR(c.targetX, view->target().x, 1e-6);
    EXPECT_NEAR(c.targetY, view->target().y, 1e-6);
    // Checked for both sides even where the contents have no extent, since a field of zero could
    // not be scaled to the device.
    EXPECT_GT(view->fieldWidth(), 0.0);
    EXPECT_GT(view->fieldHeight(), 0.0);
    if (c.width > 0)
      EXPECT_NEAR(c.width, view->fieldWidth(), 1e-6);
    else
      EXPECT_LT(view->fieldWidth(), 1e-6);
    // The helper must go before the drawing it was made over; left to the end of the iteration, it
    // would outlive TearDown.
    device.release();
    // The framework runs TearDown once more after the test, then on a pointer already released.
    TearDown();
  }
}

TEST_F(DatabasePlotSetup, ALimitsPlotOfAViewOffThePlanIsAnExtentsPlotAndAPaperLayoutPlotsItsSheet)
{
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(10, 5, 3));
    space->appendOdDbEntity(line.get());
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(m_db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    // Tilts the active model view off the plan; the line's end at z 3 gives the contents depth in
    // that view too.
    active->setViewDirection(OdGeVector3d(1, 1, 1));
  }
  OdGePoint3d targets[2];
  double widths[2] = {0, 0};
  for (const int type : {1, 2}) {
    setPage(type, 0);
    OdGsDevicePtr device = helper();
    OdGsDeviceRect clip;
    m_pe->applyPlotSetup(clip, device.get(), m_db.get());
    targets[type - 1] = wholeView(device.get())->target();
    widths[type - 1] = wholeView(device.get())->fieldWidth();
  }
  EXPECT_TRUE(targets[0].isEqualTo(targets[1])) << targets[1].x << " " << targets[1].y << " " << targets[1].z;
  EXPECT_NEAR(widths[0], widths[1], 1e-9);
  // Two empty fields would also agree, so the common width must be a real one.
  EXPECT_GT(widths[0], 0.0);

  // The sheet of a paper layout: the printable paper from its corner, through the overall view.
  m_db->setTILEMODE(false);
  setPage(5, 0);
  OdGsDevicePtr paper = helper();
  ASSERT_NE(nullptr, dynamic_cast<OdGsPaperLayoutHelper*>(paper.get()));
  OdGsDeviceRect clip;
  m_pe->applyPlotSetup(clip, paper.get(), m_db.get());
  EXPECT_TRUE(OdGsDeviceRect(0, 0, 595, 841) == clip);
  // At one millimetre to the unit, half of 595 points is 104.95 mm, the middle of the sheet's
  // width.
  EXPECT_NEAR(595 * 25.4 / 72 / 2, wholeView(paper.get())->target().x, 1e-9);
  EXPECT_NEAR(841 * 25.4 / 72 / 2, wholeView(paper.get())->target().y, 1e-9);
  m_pe->fitViewToDevice(OdGsDeviceRect(0, 0, 100, 100), paper.get(), m_db.get(), true);
  EXPECT_TRUE(OdGsDeviceRect(0, 0, 100, 100) == sizeOf(paper.get()));
}

TEST_F(DatabasePlotSetup, ADeviceThatIsNoLayoutHelperOrAMissingDatabaseRaise)
{
  // A valid device, but not wrapped in a helper, so it has no layout view to aim.
  auto plain = OdRxObjectImpl<PlotSetupDevice>::createObject();
  OdGsDeviceRect clip;
  EXPECT_EQ(eNotThatKindOfClass, resultOf([&] { m_pe->applyPlotSetup(clip, plain.get(), m_db.get()); }));
  EXPECT_EQ(eNotThatKindOfClass,
            resultOf([&] { m_pe->fitViewToDevice(OdGsDeviceRect(0, 0, 10, 10), plain.get(), m_db.get(), true); }));
  OdGsDevicePtr device = helper();
  // A real helper is passed here, so that the missing database is the only thing left to refuse.
  EXPECT_EQ(eNoDatabase, resultOf([&] { m_pe->applyPlotSetup(clip, device.get(), nullptr); }));
  EXPECT_EQ(eNoDatabase, resultOf([&] { m_pe->makeLayoutViewHelper(plain.get(), nullptr); }));
}
}  // namespace database_plot_setup_tests
}  // namespace
