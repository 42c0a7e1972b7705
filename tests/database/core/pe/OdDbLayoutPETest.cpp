// The layout side of the drawing's protocol extensions on a new drawing: the current layout,
// switching layouts by name and through TILEMODE, and the layout adapter.
#include <gtest/gtest.h>

#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "geometry/OdGePoint3d.h"
#include <string>
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace
{
// Each test gets a new drawing in db, with the protocol extensions registered for just as long as
// the drawing lives. currentName and layoutNamed look the layout up anew on each call, so an
// expectation after a switch sees the drawing's state at that moment.
class LayoutPETest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // ASSERT failures and skips in the base only return from its own SetUp, so this has to stop
    // here itself before anything is built on a base that isn't ready.
    if (HasFatalFailure() || IsSkipped()) return;
    // The extensions are registered before the drawing exists, and TearDown undoes the steps in
    // reverse.
    odDbProtocolExtensionsInit();
    odDbLayoutExtensionInit();
    db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), 0);
  }
  void TearDown() override
  {
    // The drawing goes first, while the extensions it may still reach are registered.
    db.release();
    odDbLayoutExtensionUninit();
    odDbProtocolExtensionsUninit();
    CoreModuleTest::TearDown();
  }
  OdString currentName()
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(odDbCurrentLayout(db.get()).get());
    // A current layout that can't be cast gives an empty name, so the calling expectation fails
    // with a readable difference instead of following a null pointer.
    return layout.isNull() ? OdString() : layout->getLayoutName();
  }
  OdDbObjectId layoutNamed(const char16_t* name)
  {
    return odDbOpenAs<OdDbDictionary>(db->getLayoutDictionaryId(false), OdDbObject::kForRead)->getAt(OdString(name));
  }
  // Turns a thrown OdError into its code, and a call that returns normally into eOk, so that a
  // failure can be checked with one EXPECT_EQ. Exceptions of other types pass through and fail the
  // test.
  static OdResult codeOf(void (*call)(OdDbDatabase*, const char16_t*), OdDbDatabase* database, const char16_t* name)
  {
    try {
      call(database, name);
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }

  OdDbDatabasePtr db;
};

// Has exactly the signature that codeOf takes as a function pointer, which is why the name is a
// plain character pointer here and becomes an OdString inside.
void switchTo(OdDbDatabase* database, const char16_t* name) { odDbSetCurrentLayout(database, OdString(name)); }

TEST_F(LayoutPETest, CurrentLayoutFollowsTheNameAndTileMode)
{
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Model")), currentName());
  switchTo(db.get(), u"layout1");  // the dictionary ignores letter case
  EXPECT_FALSE(db->getTILEMODE());
  // The name comes from the layout itself, so it has the stored spelling and not the lower-case
  // one that was asked for.
  EXPECT_EQ(OdString(OD_T("Layout1")), currentName());
  EXPECT_EQ(layoutNamed(u"Layout1"), odDbCurrentLayoutId(db.get()));
  switchTo(db.get(), u"Model");
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Model")), currentName());
  // TILEMODE itself switches through the layouts.
  db->setTILEMODE(false);
  EXPECT_EQ(OdString(OD_T("Layout1")), currentName());
}

// Callers of the database extension reach the same current layout and switch.
TEST_F(LayoutPETest, DatabaseExtensionGetsAndSetsTheCurrentLayout)
{
  OdDbBaseDatabasePEPtr pe = OdDbBaseDatabasePE::castFrom(db.get());
  ASSERT_FALSE(pe.isNull());
  OdDbLayoutPtr current = OdDbLayout::castFrom(pe->currentLayout(db.get()).get());
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(OdString(OD_T("Model")), current->getLayoutName());
  // Lets go of the Model layout so that the test doesn't hold it open while the switch runs.
  current.release();
  pe->setCurrentLayout(db.get(), OD_T("LAYOUT1"));
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Layout1")), currentName());
  try {
    pe->setCurrentLayout(db.get(), OD_T("Nowhere"));
    // Reached only when the call didn't throw; without it a silent success would pass the test.
    ADD_FAILURE() << "an unknown layout was made current";
  } catch (const OdError& e) {
    EXPECT_EQ(eSettingActiveLayoutFailed, e.code());
  }
  // The failed switch must leave the earlier layout current, not fall back to Model.
  EXPECT_EQ(OdString(OD_T("Layout1")), currentName());
  OdDbLayoutPtr model = odDbOpenAs<OdDbLayout>(layoutNamed(u"Model"), OdDbObject::kForRead);
  // The extension takes a general object, so a layout passed in place of a database is refused by
  // its class at run time.
  EXPECT_THROW(pe->currentLayout(model.get()), OdError_NotThatKindOfClass);
}

TEST_F(LayoutPETest, SwitchingFailsForAnUnknownNameAndSwapsThePaperSpaceForAnotherLayout)
{
  EXPECT_EQ(eSettingActiveLayoutFailed, codeOf(&switchTo, db.get(), u"Nowhere"));
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Model")), currentName());

  // The paper-space id is kept from before any switch, to show at the end that the same block
  // comes back and not a new one.
  const OdDbObjectId firstPaper = db->getPaperSpaceId();
  const OdDbObjectId secondBlock =
      odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout2"), OdDbObject::kForRead)->getBlockTableRecordId();
  // If both layouts shared a block, the paper-space checks below would hold without any swap, so
  // the test stops here.
  ASSERT_NE(firstPaper, secondBlock);
  switchTo(db.get(), u"Layout2");
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Layout2")), currentName());
  // Making another paper layout current also changes which block the database reports as its paper
  // space.
  EXPECT_EQ(secondBlock, db->getPaperSpaceId());
  // And back: the first layout's block is the paper space again.
  switchTo(db.get(), u"Layout1");
  EXPECT_EQ(OdString(OD_T("Layout1")), currentName());
  EXPECT_EQ(firstPaper, db->getPaperSpaceId());
  switchTo(db.get(), u"Model");
  EXPECT_TRUE(db->getTILEMODE());
}

TEST_F(LayoutPETest, FirstActivationGivesThePaperLayoutItsPageSetupAndOverallViewport)
{
  {
    // The values are put into the layout before it is first made current, and the block closes the
    // layout, open for write, ahead of the switch. The database can then only have got them from
    // the layout.
    OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout1"), OdDbObject::kForWrite);
    OdDbLayoutImpl* impl = implOf(layout.get());
    impl->m_insBase = OdGePoint3d(1, 2, 0);
    // Assigns the whole flag word, so any flag that was set before is cleared as well.
    impl->m_layoutFlags = kOdDbLayoutLimCheckFlag;  // PSLTSCALE off, LIMCHECK on
  }
  switchTo(db.get(), u"Layout1");
  EXPECT_EQ(OdGePoint3d(1, 2, 0), db->getPINSBASE());
  EXPECT_TRUE(db->getPLIMCHECK());
  EXPECT_FALSE(db->getPSLTSCALE());
  // The imperial page set-up: a Letter sheet and the paper-space limits that match it.
  EXPECT_EQ(OdGePoint2d(-0.25, -0.25), db->getPLIMMIN());
  // The limits span 10.75 + 0.25 = 11 by 8.25 + 0.25 = 8.5, the Letter sheet on its side, with the
  // origin a quarter inch in from the sheet's lower left corner.
  EXPECT_EQ(OdGePoint2d(10.75, 8.25), db->getPLIMMAX());
  OdDbObjectId overallId;
  {
    OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout1"), OdDbObject::kForRead);
    EXPECT_EQ(OdString(OD_T("Letter_(8.50_x_11.00_Inches)")), layout->getCanonicalMediaName());
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    ASSERT_EQ(1u, viewports.size());
    // Kept outside the block so that the second activation can be compared with it.
    overallId = viewports[0];
    EXPECT_EQ(overallId, layout->activeViewportId());
    OdDbViewportPtr overall = odDbOpenAs<OdDbViewport>(overallId, OdDbObject::kForRead);
    EXPECT_EQ(layout->getBlockTableRecordId(), overall->ownerId());
    // The centre is the middle of the limits: (-0.25 + 10.75) / 2 = 5.25 and (-0.25 + 8.25) / 2 =
    // 4.
    EXPECT_NEAR(5.25, overall->centerPoint().x, 1e-12);
    EXPECT_NEAR(4.0, overall->centerPoint().y, 1e-12);
    // The viewport is 5.8 percent larger than the sheet each way, 11.638 by 8.993. The view height
    // equals the height, so the paper is shown at its own size.
    EXPECT_NEAR(11 * 1.058, overall->width(), 1e-12);
    EXPECT_NEAR(8.5 * 1.058, overall->height(), 1e-12);
    EXPECT_NEAR(8.5 * 1.058, overall->viewHeight(), 1e-12);
  }
  // Later activations keep the viewport and take the limits from the layout.
  switchTo(db.get(), u"Model");
  {
    OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout1"), OdDbObject::kForWrite);
    // Changed while Model is current, so the new limit can reach the database only through the
    // next switch.
    implOf(layout.get())->m_limMax = OdGePoint2d(17, 11);
  }
  switchTo(db.get(), u"Layout1");
  EXPECT_EQ(OdGePoint2d(17, 11), db->getPLIMMAX());
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout1"), OdDbObject::kForRead);
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  // Still one viewport, with the same id: the set-up of the first activation isn't repeated.
  ASSERT_EQ(1u, viewports.size());
  EXPECT_EQ(overallId, viewports[0]);
}

TEST_F(LayoutPETest, LayoutAdapterAnswersFromThePlotSettings)
{
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layoutNamed(u"Model"), OdDbObject::kForRead);
  // The adapter holds to no single layout; each call names the one it asks about, and the same
  // pointer serves for Layout1 below.
  OdDbBaseLayoutPEPtr pe = OdDbBaseLayoutPE::castFrom(layout.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_EQ(OdString(OD_T("Model")), pe->getName(layout.get()));
  EXPECT_TRUE(pe->isModelLayout(layout.get()));
  EXPECT_TRUE(pe->printLineweights(layout.get()));
  EXPECT_FALSE(pe->showPlotStyles(layout.get()));
  EXPECT_EQ(0, pe->plotRotation(layout.get()));
  // Starts at an impossible size, so the zero expected for the width must have been written by the
  // call.
  double width = -1, height = -1;
  pe->getPaperSize(layout.get(), width, height);
  EXPECT_EQ(0.0, width);
  OdDbLayoutPtr paper = odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout1"), OdDbObject::kForRead);
  EXPECT_FALSE(pe->isModelLayout(paper.get()));
  // The wrong class and a null pointer are told apart: one throws the class error, the other an
  // OdError with eNullObjectPointer.
  EXPECT_THROW(pe->getName(db.get()), OdError_NotThatKindOfClass);
  try {
    pe->getName(nullptr);
    ADD_FAILURE() << "a null layout passed";
  } catch (const OdError& e) {
    EXPECT_EQ(eNullObjectPointer, e.code());
  }
}

namespace
{
// A metric page setup of the given sheet and margins (left, bottom, right, top).
OdDbPlotSettingsPtr sheet(double width, double height, double left, double bottom, double right, double top,
                          int rotation = 0, int plotType = 5)
{
  // The fields are set straight in the implementation object, so a case can have any sheet and
  // margins without a plot device or media list.
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  OdDbPlotSettingsImpl* impl = implOf(settings.get());
  impl->m_paperWidth = width;
  impl->m_paperHeight = height;
  impl->m_leftMargin = left;
  impl->m_bottomMargin = bottom;
  impl->m_rightMargin = right;
  impl->m_topMargin = top;
  impl->m_plotRotation = OdInt16(rotation);
  impl->m_plotType = OdInt16(plotType);
  impl->m_plotPaperUnits = 1;
  return settings;
}

// Writes a rectangle as "xMin,yMin,xMax,yMax", so one comparison covers four corners and a failure
// prints them all.
std::string text(const OdDbPlotRect& r)
{
  return std::to_string(r.xMin) + "," + std::to_string(r.yMin) + "," + std::to_string(r.xMax) + "," +
         std::to_string(r.yMax);
}
}  // namespace

TEST(PlotPaper, LayoutPlotClipsToThePaperLessItsMarginsInPoints)
{
  // The clip is in whole points, while the field and the target are in the sheet's millimetres.
  struct Case
  {
    const char* what;
    OdDbPlotSettingsPtr settings;
    const char* clip;
    double fieldWidth, fieldHeight, targetX, targetY;
  };
  // Points are millimetres / 25.4 * 72 with the fraction dropped: 210 gives 595.27, so 595, and
  // 297 gives 841.89, so 841. With margins the right edge is 210 - 7.5 = 202.5, or 574, and the
  // field is 210 - 15 = 195 wide with its target at half, 97.5. In the last case the left edge is
  // the old top margin, 4 mm or 11 points, and the field is 297 - 2 - 4 = 291 wide.
  const Case cases[] = {
      {"A4 without margins", sheet(210, 297, 0, 0, 0, 0), "0,0,595,841", 210, 297, 105, 148.5},
      {"quarter turn", sheet(210, 297, 0, 0, 0, 0, 1), "0,0,841,595", 297, 210, 148.5, 105},
      {"margins", sheet(210, 297, 7.5, 20, 7.5, 20), "21,56,574,785", 195, 257, 97.5, 128.5},
      // The quarter turn moves the old top margin to the left and the old left one to the bottom.
      {"quarter turn with margins", sheet(210, 297, 1, 2, 3, 4, 1), "11,2,836,586", 291, 206, 145.5, 103},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbPlotPaper paper = odDbPlotPaper(c.settings.get());
    double width = 0, height = 0;
    OdGePoint3d target;
    odDbPlotLayoutField(paper, width, height, target);
    EXPECT_NEAR(c.fieldWidth, width, 1e-9);
    EXPECT_NEAR(c.fieldHeight, height, 1e-9);
    EXPECT_NEAR(c.targetX, target.x, 1e-9);
    EXPECT_NEAR(c.targetY, target.y, 1e-9);
    OdDbPlotRect clip, device;
    // The field just computed goes back in as the area to plot, so the clip should cover the whole
    // printable paper.
    odDbPlotRectangles(paper, width, height, clip, device);
    EXPECT_EQ(c.clip, text(clip));
    EXPECT_EQ(c.clip, text(device));  // no offsets: the device is the printable paper
  }
}

TEST(PlotPaper, FittedAndCentredFieldsNarrowTheClipAndHalfTurnsSwapTheDeviceCorners)
{
  OdDbPlotSettingsPtr settings = sheet(210, 297, 0, 0, 0, 0, 0, OdDbPlotSettings::kExtents);
  OdDbPlotSettingsImpl* impl = implOf(settings.get());
  impl->m_stdScaleType = 0;  // scaled to fit (the standard scale flag is set by default)
  OdDbPlotPaper paper = odDbPlotPaper(settings.get());
  ASSERT_TRUE(paper.scaleToFit);
  OdDbPlotRect clip, device;
  odDbPlotRectangles(paper, 100, 100, clip, device);
  // The smaller of 210 / 100 and 297 / 100 wins, so the width decides. The scale depends on the
  // 100 by 100 field, which only odDbPlotRectangles is given, so that call stores it in the paper.
  EXPECT_DOUBLE_EQ(2.1, paper.scale);
  // The square is 100 * 2.1 = 210 mm on each side, 595 points, and sits at the lower left corner.
  EXPECT_EQ("0,0,595,595", text(clip));

  impl->m_plotLayoutFlags |= 0x4;  // centred
  paper = odDbPlotPaper(settings.get());
  odDbPlotRectangles(paper, 100, 100, clip, device);
  // The spare height is 297 - 210 = 87 mm, half of it below the square: 43.5 mm is 123 points, and
  // 43.5 + 210 = 253.5 mm is 718.
  EXPECT_EQ("0,123,595,718", text(clip));
  // The device keeps the full sheet height and only moves up by the offset: 43.5 + 297 = 340.5 mm,
  // or 965 points.
  EXPECT_EQ("0,123,595,965", text(device));

  impl->m_plotRotation = 2;
  paper = odDbPlotPaper(settings.get());
  odDbPlotRectangles(paper, 100, 100, clip, device);
  EXPECT_EQ("0,123,595,718", text(clip));
  // A half turn leaves the clip as it was and shows in the device alone, whose minimum and maximum
  // trade places on both axes.
  EXPECT_LT(device.xMax, device.xMin);
  EXPECT_LT(device.yMax, device.yMin);
}

}  // namespace
