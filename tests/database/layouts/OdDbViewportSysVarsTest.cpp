// The variables of the active viewport through the variable dictionary of a new drawing: the
// model-space record with TILEMODE on, the layout's active viewport entity otherwise; on/off
// values stored as 0 or 1, range checks of UCSICON and SNAPUNIT, the view in UCS coordinates,
// the view mode bits, perspective with its render mode and visual style, read-only names.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdDbViewportSysVars.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/layouts/SysVarTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

// Each test runs on a fresh drawing with a reactor attached that counts header variable
// announcements. Variables are set and read by name, and the outcome is compared with the active
// viewport record, or with the viewport entity once TILEMODE is off. A refused set comes back as
// an OdResult code, so a test can check the code, the counters and the stored value side by side.
// The counters are not reset within a test, so some checks compare with a count saved just before.
class ViewportSysVarsTest : public NewDrawingTest
{
protected:
  struct WillChange : OdDbDatabaseReactor
  {
    void onHeaderVarWillChange(const OdDbDatabase*, const OdString&) override { ++will; }
    void onHeaderVarChanged(const OdDbDatabase*, const OdString&) override { ++changed; }
    int will = 0, changed = 0;
  };
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this test the next
    // line could use a database that was never made.
    if (HasFatalFailure()) return;
    database->addDatabaseReactor(&heard);
  }
  void TearDown() override
  {
    // The reactor is a member of this fixture, so it must be detached while the database still
    // exists. The pointer may be null when SetUp stopped early.
    if (database) database->removeDatabaseReactor(&heard);
    NewDrawingTest::TearDown();
  }

  OdResBufPtr get(const OdChar* name) { return odDbGetSysVarByName(database, name); }
  OdResult set(const OdChar* name, const OdResBufPtr& value)
  {
    return codeOf([&] { odDbSetSysVarByName(database, name, value.get()); });
  }
  OdResBufPtr int16(OdInt16 v) { return sysVarInt16(v); }
  OdResBufPtr point2d(double x, double y) { return sysVarPoint2d(x, y); }
  // Opens the active record anew on each call. Used as a temporary, the pointer is released at the
  // end of the statement, so a following get or set does not meet a record still held for writing.
  OdDbViewportTableRecordPtr record(OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    OdDbViewportTablePtr table = OdDbViewportTable::castFrom(database->getViewportTableId().openObject().get());
    return OdDbViewportTableRecord::castFrom(table->activeViewportId().openObject(mode).get());
  }

  OdStaticRxObject<WillChange> heard;
};

TEST_F(ViewportSysVarsTest, OnOffValuesAreStoredAsOneAndAnUnchangedValueAnnouncesNothing)
{
  // The grid starts off so that the first set below is a real change.
  record(OdDbObject::kForWrite)->setGridEnabled(false);
  EXPECT_EQ(0, get(OD_T("GRIDMODE"))->getInt16());
  EXPECT_EQ(eOk, set(OD_T("GRIDMODE"), int16(5)));
  EXPECT_TRUE(record()->gridEnabled());
  EXPECT_EQ(1, get(OD_T("GRIDMODE"))->getInt16());
  EXPECT_EQ(1, heard.will);
  EXPECT_EQ(1, heard.changed);
  // 5 counts as 1, which is already stored, so no second announcement comes. Comparing the raw 5
  // with the stored 1 would have raised will to 2.
  EXPECT_EQ(eOk, set(OD_T("GRIDMODE"), int16(5)));
  EXPECT_EQ(1, heard.will);

  EXPECT_EQ(eOk, set(OD_T("SNAPSTYL"), int16(1)));
  EXPECT_TRUE(record()->isometricSnapEnabled());
  // Unlike the on/off variables, this one keeps its number: 2 stays 2.
  EXPECT_EQ(eOk, set(OD_T("SNAPISOPAIR"), int16(2)));
  EXPECT_EQ(2, record()->snapPair());
}

TEST_F(ViewportSysVarsTest, UcsIconAndSnapUnitAreCheckedAfterTheAnnouncement)
{
  EXPECT_EQ(eOk, set(OD_T("UCSICON"), int16(3)));
  EXPECT_TRUE(record()->iconEnabled());
  EXPECT_TRUE(record()->iconAtOrigin());
  EXPECT_EQ(3, get(OD_T("UCSICON"))->getInt16());
  // Whether setting 3 was announced depends on the value the drawing started with, so the count is
  // taken only here.
  const int before = heard.will;
  EXPECT_EQ(eInvalidInput, set(OD_T("UCSICON"), int16(4)));
  EXPECT_EQ(eInvalidInput, set(OD_T("UCSICON"), int16(-1)));
  // 4 and -1 lie just outside 0 to 3. Each was announced before it was refused, hence two more
  // calls with the value still 3.
  EXPECT_EQ(before + 2, heard.will);
  EXPECT_EQ(3, get(OD_T("UCSICON"))->getInt16());

  const OdGePoint2d spacing = record()->snapIncrements();
  // One zero component refuses the whole point; the valid 0.5 is not stored either.
  EXPECT_EQ(eInvalidInput, set(OD_T("SNAPUNIT"), point2d(0.5, 0)));
  EXPECT_EQ(spacing, record()->snapIncrements());
  EXPECT_EQ(eOk, set(OD_T("SNAPUNIT"), point2d(1e-12, 1e-12)));
  EXPECT_EQ(OdGePoint2d(1e-12, 1e-12), get(OD_T("SNAPUNIT"))->getPoint2d());
}

TEST_F(ViewportSysVarsTest, TheViewInUcsCoordinatesAndTheViewModeBits)
{
  {
    // The inner block releases the record opened for writing before the variables are read.
    OdDbViewportTableRecordPtr vp = record(OdDbObject::kForWrite);
    vp->setTarget(OdGePoint3d(3, 4, 0));
    vp->setViewDirection(OdGeVector3d(0, 0, 1));
    vp->setPerspectiveEnabled(false);
    vp->setFrontClipEnabled(false);
    vp->setBackClipEnabled(false);
    vp->setUcsFollowMode(false);
    vp->setFrontClipAtEye(true);
  }
  EXPECT_EQ(0, get(OD_T("VIEWMODE"))->getInt32());
  EXPECT_EQ(5010, get(OD_T("VIEWMODE"))->restype());
  // This bit is inverted: 16 is present when the front clip is not at the eye. With the other
  // modes off, VIEWMODE goes from 0 to 16.
  record(OdDbObject::kForWrite)->setFrontClipAtEye(false);
  EXPECT_EQ(16, get(OD_T("VIEWMODE"))->getInt32());
  EXPECT_EQ(OdGePoint3d(3, 4, 0), get(OD_T("VIEWCTR"))->getPoint3d());
  EXPECT_EQ(OdGePoint3d(3, 4, 0), get(OD_T("TARGET"))->getPoint3d());
  EXPECT_EQ(OdGePoint3d(0, 0, 1), get(OD_T("VIEWDIR"))->getPoint3d());

  {
    OdDbViewportTableRecordPtr vp = record(OdDbObject::kForWrite);
    vp->setViewDirection(OdGeVector3d(1, 0, 0));
    // The UCS X axis is world Y and its Y axis is world -X. The world direction (1, 0, 0)
    // therefore has components 0 along X, -1 along Y and 0 along Z, which gives the (0, -1, 0)
    // expected below.
    vp->setUcs(OdGePoint3d::kOrigin, OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  }
  EXPECT_TRUE(get(OD_T("VIEWDIR"))->getPoint3d().isEqualTo(OdGePoint3d(0, -1, 0)));
  // A side view: the line of sight runs along the UCS plane, so it meets the ZX plane.
  EXPECT_EQ(5009, get(OD_T("VIEWCTR"))->restype());
}

TEST_F(ViewportSysVarsTest, PerspectiveRaisesTheRenderModeAndTakesTheWireframeStyle)
{
  record(OdDbObject::kForWrite)->setRenderMode(0);
  // The code is kept instead of being required to be eOk: the set may end with eNullObjectId when
  // it finds no visual style. Perspective and render mode must have changed in both cases.
  const OdResult code = set(OD_T("PERSPECTIVE"), int16(1));
  EXPECT_TRUE(record()->perspectiveEnabled());
  EXPECT_EQ(1, record()->renderMode());
  if (code == eOk) EXPECT_FALSE(record()->visualStyle().isNull());
  else EXPECT_EQ(eNullObjectId, code);
  EXPECT_EQ(1, get(OD_T("PERSPECTIVE"))->getInt16());
  EXPECT_EQ(eOk, set(OD_T("PERSPECTIVE"), int16(0)));
  EXPECT_FALSE(record()->perspectiveEnabled());
  // Switching perspective off does not bring back render mode 0.
  EXPECT_EQ(1, record()->renderMode());
}

TEST_F(ViewportSysVarsTest, PaperSpaceUsesTheLayoutsActiveViewportAndLeavesItsOwnViewportAlone)
{
  database->setTILEMODE(false);
  OdDbObjectPtr active = odDbActiveViewportObject(database);
  ASSERT_TRUE(OdDbViewport::castFrom(active.get()).get() != nullptr);
  const OdDbObjectId overall = active->objectId();
  // Only the id is kept. The pointer is let go before the sets, which have to open the same entity
  // themselves.
  active.release();
  EXPECT_EQ(eOk, set(OD_T("ELEVATION"), sysVarReal(2.5)));
  EXPECT_EQ(2.5, OdDbViewport::castFrom(overall.openObject().get())->elevation());
  const int before = heard.will;
  EXPECT_EQ(eOk, set(OD_T("PERSPECTIVE"), int16(1)));
  // The set succeeds and is announced, yet the entity's perspective stays off.
  EXPECT_EQ(before + 1, heard.will);
  EXPECT_FALSE(OdDbViewport::castFrom(overall.openObject().get())->isPerspectiveOn());
}

TEST_F(ViewportSysVarsTest, TheViewValuesAreReadOnly)
{
  for (const OdChar* name : {OD_T("BACKZ"), OD_T("FRONTZ"), OD_T("LENSLENGTH"), OD_T("TARGET"), OD_T("VIEWCTR"),
                             OD_T("VIEWDIR"), OD_T("VIEWMODE"), OD_T("VIEWSIZE"), OD_T("VIEWTWIST")}) {
    // Writing back the variable's own value shows that the name is refused, not the type or range
    // of the value.
    OdResBufPtr value = get(name);
    // The first and fifth characters tell all nine names apart, and the shortest name, BACKZ, has
    // just five.
    EXPECT_EQ(eNotApplicable, set(name, value)) << int(name[0]) << int(name[4]);
  }
  EXPECT_EQ(record()->height(), get(OD_T("VIEWSIZE"))->getDouble());
  EXPECT_EQ(record()->lensLength(), get(OD_T("LENSLENGTH"))->getDouble());
}
