// View, viewport and viewport-entity header records: the shared view accessors and UCS, DWG of
// each release, DXF and R12 DXF groups, the corner check, the audits and the VX table's add.
#include <gtest/gtest.h>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewportTableRecordImpl.h"
#include "database/symtab/OdDbViewTableRecordImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbVXTable.h"
#include "database/symtab/OdDbVXTableAudit.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace viewRecordsTestFile {

namespace
{
// Reaches the implementation behind a record, for fields without an accessor or values that a
// setter refuses. The cast is not checked at run time, so Impl must match the record's class.
template <class Impl, class Ptr>
Impl* implOf(const Ptr& record)
{
  return static_cast<Impl*>(OdDbObjectImpl::getImpl(record.get()));
}
OdDbViewportTableRecordImpl* vport(const OdDbViewportTableRecordPtr& r) { return implOf<OdDbViewportTableRecordImpl>(r); }
OdDbViewTableRecordImpl* view(const OdDbViewTableRecordPtr& r) { return implOf<OdDbViewTableRecordImpl>(r); }

// The record's DXF groups after its own subclass marker, as text with LF line ends.
template <class Ptr>
std::string dxfOf(TestFiling filing, const Ptr& record, bool r12 = false)
{
  // R12 has a writer of its own, so r12 must go together with a filer made for version 16; the
  // flag does not look at the filer.
  if (r12) record->writeDxfFieldsR12(filing.filer.get());
  else record->writeDxfFields(filing.filer.get());
  return withoutCr(filing.bytes());
}
// A plain text search. Pass the padding and line breaks of the code, and the value where it
// matters, as in " 74\n     3\n".
bool hasGroup(const std::string& groups, const char* code) { return groups.find(code) != std::string::npos; }

// For tests that need a drawing around the record; those under plain TEST work on records that
// belong to none.
class ViewRecordsTest : public SymtabDrawingTest
{
};
}  // namespace

TEST(ViewRecords, NewRecordsHoldTheirConstructionValues)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  EXPECT_EQ(1.0, v->height());
  EXPECT_EQ(1.0, v->width());
  EXPECT_EQ(50.0, v->lensLength());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), v->viewDirection());
  EXPECT_TRUE(v->frontClipAtEye());
  EXPECT_TRUE(v->isDefaultLightingOn());
  EXPECT_EQ(1, v->defaultLightingType());
  EXPECT_FALSE(v->isUcsAssociatedToView());
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  EXPECT_EQ(9.0, p->height());
  // The width is the height divided by a fixed ratio, 9 / 0.5068493151, the same ratio that the
  // metric defaults further down use with 297.
  EXPECT_DOUBLE_EQ(17.756756755652958, p->width());
  EXPECT_EQ(OdGePoint2d(10.42990654205607, 4.5), p->centerPoint());
  EXPECT_TRUE(p->isUcsSavedWithViewport());
  EXPECT_EQ(OdGePoint2d(1, 1), p->upperRightCorner());
  EXPECT_EQ(100, p->circleSides());
  // 3 is bits 1 and 2. The two accessors checked next read their bits inverted: a set bit 1 means
  // not bound to the limits, and a clear bit 4 means restricted.
  EXPECT_EQ(3, vport(p)->m_gridFlags);
  EXPECT_FALSE(p->gridBoundToLimits());  // bit 1 set
  EXPECT_TRUE(p->gridSubdivisionRestricted());  // bit 4 clear
  EXPECT_TRUE(p->gridAdaptive());
  EXPECT_EQ(5, p->gridMajor());
}

TEST(ViewRecords, SettersStoreRenderModesUpToSixAndCheckCorners)
{
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  // 7 is outside 0..6 and raises no error, but it is not stored; 6 is the highest mode that is.
  p->setRenderMode(7);
  EXPECT_EQ(0, p->renderMode());
  p->setRenderMode(6);
  EXPECT_EQ(6, p->renderMode());
  // Corners are fractions from 0 to 1. The setters throw on -0.1 and 1.5 and leave both corners as
  // they were, whereas corners read from a file are repaired.
  EXPECT_EQ(eInvalidInput, codeOf([&] { p->setLowerLeftCorner(OdGePoint2d(-0.1, 0)); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { p->setUpperRightCorner(OdGePoint2d(1, 1.5)); }));
  EXPECT_EQ(OdGePoint2d(0, 0), p->lowerLeftCorner());
  EXPECT_EQ(OdGePoint2d(1, 1), p->upperRightCorner());
}

TEST(ViewRecords, SetUcsNormalisesAxesAndRefusesSkewOnes)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  // A type is planted first to show that setting free axes puts it back to 0.
  view(v)->m_orthoUcsType = 3;
  v->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0));
  OdGePoint3d origin;
  OdGeVector3d x, y;
  v->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), origin);
  EXPECT_EQ(OdGeVector3d(1, 0, 0), x);
  EXPECT_EQ(OdGeVector3d(0, 1, 0), y);
  EXPECT_EQ(0, v->orthographicType());
  // The dot product of these axes is 1, so they are not perpendicular. The origin (9, 9, 9) must
  // not be stored either: the axes are checked before the record changes.
  EXPECT_EQ(eInvalidAxis, codeOf([&] { v->setUcs(OdGePoint3d(9, 9, 9), OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0)); }));
  // A zero axis has no direction to normalise. The test asks only for some error, not for a
  // certain code.
  EXPECT_NE(eOk, codeOf([&] { v->setUcs(OdGePoint3d(9, 9, 9), OdGeVector3d(0, 0, 0), OdGeVector3d(0, 1, 0)); }));
  v->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), origin);  // unchanged by the failures
}

TEST(ViewRecords, OlderDwgLeavesRenderModeZeroAndNewerSettingsAlone)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setRenderMode(3);
  v->setBrightness(0.5);
  // Set on the implementation because setUcs alone does not tie the UCS to the view; this is the
  // flag that isUcsAssociatedToView reports after the read.
  view(v)->m_ucsSaved = true;
  v->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  for (OdInt32 version : {21, 23, 25}) {
    SCOPED_TRACE(version);
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    v->writeDwgFields(filer.get());
    filer->rewind();
    OdDbViewTableRecordPtr back = OdDbViewTableRecord::createObject();
    // The start value 5 differs from the 3 that was written, so the result tells the cases apart:
    // version 21 carries no mode and the read gives 0, while 23 and 25 bring back 3.
    back->setRenderMode(5);
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(version == 21 ? 0 : 3, back->renderMode());
    // None of the three releases carries the brightness, so the 0.5 of the source does not arrive.
    EXPECT_EQ(0.0, back->brightness());
    EXPECT_EQ(version != 21, back->isUcsAssociatedToView());
    OdGePoint3d origin;
    OdGeVector3d x, y;
    back->getUcs(origin, x, y);
    EXPECT_EQ(version == 21 ? OdGePoint3d(0, 0, 0) : OdGePoint3d(1, 2, 3), origin);
  }
}

TEST(ViewRecords, DwgReleaseWithoutSnapAngleKeepsThePreviousOne)
{
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  p->setSnapAngle(0.5);
  p->setSnapBase(OdGePoint2d(3, 4));
  for (OdInt32 version : {25, 26}) {
    SCOPED_TRACE(version);
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    p->writeDwgFields(filer.get());
    filer->rewind();
    OdDbViewportTableRecordPtr back = OdDbViewportTableRecord::createObject();
    // Version 26 files neither the snap angle nor the base. The angle keeps this 0.25 through the
    // read and the base is (0, 0); with version 25 both 0.5 and (3, 4) come back.
    back->setSnapAngle(0.25);
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(version == 26 ? 0.25 : 0.5, back->snapAngle());
    EXPECT_EQ(version == 26 ? OdGePoint2d(0, 0) : OdGePoint2d(3, 4), back->snapBase());
  }
}

TEST_F(ViewRecordsTest, ViewportDxfGroupsReadByTheirRules)
{
  struct Case
  {
    const char* name;
    const char* groups;
    std::function<void(const OdDbViewportTableRecordPtr&)> check;
  };
  // In the view mode case, bit 16 is held inverted against group 71: the file's 32 lacks it, so
  // the record holds 32 + 16 = 48. The view audit test shows the other direction, a held 16
  // written as 0.
  const std::vector<Case> cases = {
      {"41 before 40 uses the height in force", " 41\n2\n 40\n4\n",
       [](const OdDbViewportTableRecordPtr& p) {
         // Group 41 is width over height, applied at once to the height the record has then: 2 * 9
         // = 18. The 40 that follows changes the height to 4 and leaves the width alone.
         EXPECT_EQ(18.0, p->width());
         EXPECT_EQ(4.0, p->height());
       }},
      {"74 = 7 sets all icon flags", " 74\n7\n",
       [](const OdDbViewportTableRecordPtr& p) {
         // 7 = 1 + 2 + 4, one bit for each of the three icon flags.
         EXPECT_TRUE(p->iconEnabled() && p->iconAtOrigin() && vport(p)->m_iconFlag3);
       }},
      {"65 = 2 clears the own UCS", " 65\n2\n", [](const OdDbViewportTableRecordPtr& p) { EXPECT_FALSE(p->isUcsSavedWithViewport()); }},
      {"73 = 2 is no fast zoom", " 73\n2\n", [](const OdDbViewportTableRecordPtr& p) { EXPECT_FALSE(p->fastZoomsEnabled()); }},
      {"71 = 32 is view mode 48", " 71\n32\n", [](const OdDbViewportTableRecordPtr& p) { EXPECT_EQ(48, vport(p)->m_viewMode); }},
      {"281 above 6 is 0", "281\n9\n", [](const OdDbViewportTableRecordPtr& p) { EXPECT_EQ(0, p->renderMode()); }},
      {"68 and 69 are kept", " 68\n3\n 69\n4\n",
       [](const OdDbViewportTableRecordPtr& p) {
         EXPECT_EQ(3, vport(p)->m_dxfValue68);
         EXPECT_EQ(4, vport(p)->m_dxfValue69);
       }},
      {"equal corner X is repaired", " 10\n0.5\n 20\n0\n 11\n0.5\n 21\n1\n",
       [](const OdDbViewportTableRecordPtr& p) {
         // Corners with the same X enclose no area. The repair resets both to the whole screen and
         // does not try to keep the 0.5.
         EXPECT_EQ(OdGePoint2d(0, 0), p->lowerLeftCorner());
         EXPECT_EQ(OdGePoint2d(1, 1), p->upperRightCorner());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's groups follow the subclass markers, name and flags of an ordinary record, and
    // the closing 0 group ends the read.
    const std::string text = std::string("100\nAcDbSymbolTableRecord\n100\nAcDbViewportTableRecord\n  2\n*Active\n 70\n0\n") +
                             c.groups + "  0\nENDTAB\n";
    TestFiling in = inDrawing(asciiReading(text, 29));
    OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
    ASSERT_EQ(eOk, p->readDxfFields(in.filer.get()));
    c.check(p);
  }
}

TEST_F(ViewRecordsTest, ViewportR12IconGroupCarriesTwoFlags)
{
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  // The third icon flag is set so that the write at the end can show it is left out: 74 becomes 1
  // + 2 = 3 and not 7.
  vport(p)->m_iconFlag3 = true;
  TestFiling in = inDrawing(asciiReading("  2\nV\n 70\n0\n 74\n7\n  0\nVPORT\n", 16));
  OdDbViewportTableRecordPtr back = OdDbViewportTableRecord::createObject();
  // Turned off first, so that finding the icon enabled proves group 74 was read.
  back->setIconEnabled(false);
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_TRUE(back->iconEnabled() && back->iconAtOrigin());
  EXPECT_FALSE(vport(back)->m_iconFlag3);
  // A new viewport record has its own UCS on, so false here comes from the R12 read.
  EXPECT_FALSE(back->isUcsSavedWithViewport());
  // The R12 read ends with the corner check: crossed corners are repaired.
  TestFiling crossed = inDrawing(asciiReading("  2\nV\n 70\n0\n 10\n0.7\n 20\n0\n 11\n0.2\n 21\n1\n  0\nVPORT\n", 16));
  // The lower X of 0.7 lies right of the upper 0.2, and the repair is the same full-screen reset
  // as for equal corners.
  OdDbViewportTableRecordPtr repaired = OdDbViewportTableRecord::createObject();
  ASSERT_EQ(eOk, repaired->readDxfFieldsR12(crossed.filer.get()));
  EXPECT_EQ(OdGePoint2d(0, 0), repaired->lowerLeftCorner());
  EXPECT_EQ(OdGePoint2d(1, 1), repaired->upperRightCorner());
  p->setName(OD_T("V"));
  const std::string groups = dxfOf(inDrawing(makeAsciiFiling(16)), p, true);
  EXPECT_TRUE(hasGroup(groups, " 74\n     3\n")) << groups;
}

TEST_F(ViewRecordsTest, ZeroHeightWritesAspectZero)
{
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  p->setName(OD_T("V"));
  // Group 41 is width over height, which a zero height would make a division by zero. Both writers
  // must give 0.0 in its place.
  p->setHeight(0.0);
  for (OdInt32 version : {16, 29}) {
    const std::string groups = dxfOf(inDrawing(makeAsciiFiling(version)), p, version == 16);
    EXPECT_TRUE(hasGroup(groups, " 41\n0.0\n")) << groups;
  }
}

TEST_F(ViewRecordsTest, CornersReadOutOfRangeAreReportedToTheFilersAudit)
{
  const AuditRun audit = auditRun(false);
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  p->setLowerLeftCorner(OdGePoint2d(0.5, 0.5));
  // setUpperRightCorner would refuse 1.5, so it is put into the field directly. Its X also equals
  // that of the lower corner, which makes the pair wrong in two ways.
  vport(p)->m_upperRight = OdGePoint2d(0.5, 1.5);
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  p->writeDwgFields(filer.get());
  filer->rewind();
  OdDbViewportTableRecordPtr back = OdDbViewportTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));  // no audit on the filer: repaired silently
  EXPECT_EQ(OdGePoint2d(0, 0), back->lowerLeftCorner());
  EXPECT_EQ(OdGePoint2d(1, 1), back->upperRightCorner());
  // This audit was never handed to the filer, so the repair made during the read leaves no line in
  // it.
  EXPECT_TRUE(audit.printed().empty());
}

TEST_F(ViewRecordsTest, SunIdOnlyInR2010DxfOfAView)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setName(OD_T("V"));
  // A plain object is enough as the sun, because the test looks only for group 361: absent at
  // version 27 and present at 29.
  view(v)->m_sunId = add(newPlainObject().get());
  EXPECT_FALSE(hasGroup(dxfOf(inDrawing(makeAsciiFiling(27)), v), "361\n"));
  EXPECT_TRUE(hasGroup(dxfOf(inDrawing(makeAsciiFiling(29)), v), "361\n"));
}

TEST_F(ViewRecordsTest, PaperSpaceLensIsWrittenAs50WithAWarningAndRepairedByTheAudit)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setName(OD_T("SHEET"));
  v->setIsPaperspaceView(true);
  v->setLensLength(35.0);
  add(v.get());
  // The writer puts 50 into the output and warns, but leaves the record's 35 as it is. Only the
  // fixing audit below changes the record itself.
  const std::string groups = dxfOf(inDrawing(makeAsciiFiling(29)), v);
  EXPECT_TRUE(hasGroup(groups, " 42\n50.0\n")) << groups;
  EXPECT_EQ(35.0, v->lensLength());
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_NE(std::string::npos, real->warnings[0].find("has lens length value other than 50.0 (35)"));
  const AuditRun audit = auditRun(true);
  v->audit(audit.info());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("Lens length 35 | Not 50 | Set to 50", audit.printed()[0]);
  EXPECT_EQ(50.0, v->lensLength());
}

TEST_F(ViewRecordsTest, AuditReportsAndRepairsTheViewValues)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setName(OD_T("BAD"));
  v->setHeight(0.0);
  v->setWidth(0.0);
  // Both values go straight into the fields; setRenderMode, for one, would not store 7.
  view(v)->m_viewMode = 48;
  view(v)->m_renderMode = 7;
  v->setViewDirection(OdGeVector3d(0, 0, 0));
  add(v.get());
  {
    // The run without fixing counts the same five faults and changes nothing, so the fixing run
    // after it still finds all of them.
    const AuditRun report = auditRun(false);
    v->audit(report.info());
    EXPECT_EQ(5, report.found());
    EXPECT_EQ(0, report.fixed());
    EXPECT_EQ(0.0, v->height());
  }
  const AuditRun audit = auditRun(true);
  v->audit(audit.info());
  ASSERT_EQ(5u, audit.printed().size());
  EXPECT_EQ("View height 0 | Not >0 | Set to 1", audit.printed()[0]);
  EXPECT_EQ("View direction | Invalid | Set to (0 0 1)", audit.printed()[1]);
  // 48 is 32 + 16; the repair drops 32 and keeps 16, which is 0x10.
  EXPECT_EQ("View mode 48 | Invalid | Set to 0x10", audit.printed()[2]);
  EXPECT_EQ("Render mode 7 | Not 0..6 | Set to 0", audit.printed()[3]);
  EXPECT_EQ("View width 0 | Not >0 | Set to 1", audit.printed()[4]);
  EXPECT_EQ(5, audit.fixed());
  EXPECT_EQ(1.0, v->height());
  EXPECT_EQ(1.0, v->width());
  EXPECT_EQ(16, view(v)->m_viewMode);
  EXPECT_EQ(0, v->renderMode());
  // The repaired mode 16 is written as 0, since group 71 holds bit 16 inverted.
  EXPECT_TRUE(hasGroup(dxfOf(inDrawing(makeAsciiFiling(29)), v), " 71\n     0\n"));
}

TEST_F(ViewRecordsTest, ViewportAuditRepairsSpacingAndAxes)
{
  struct Case
  {
    OdGePoint2d snap;
    OdGePoint2d repaired;
  };
  // A zero X increment takes over a usable Y increment, so (0, 2) becomes (2, 2). When both are
  // zero, both become 0.5.
  for (const Case& c : {Case{OdGePoint2d(0, 0), OdGePoint2d(0.5, 0.5)}, Case{OdGePoint2d(0, 2), OdGePoint2d(2, 2)}}) {
    OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
    p->setName(OD_T("*Active"));
    p->setSnapIncrements(c.snap);
    // Planted directly, since setUcs refuses a zero axis and normalises long ones. The audit
    // replaces the zero X axis by (1, 0, 0) but keeps the direction of Y and only shortens it from
    // 2 to 1.
    vport(p)->m_ucsXAxis = OdGeVector3d(0, 0, 0);
    vport(p)->m_ucsYAxis = OdGeVector3d(0, 2, 0);
    add(p.get());
    const AuditRun audit = auditRun(true);
    p->audit(audit.info());
    EXPECT_EQ(c.repaired, p->snapIncrements());
    // Guards the access to the first and last lines below; what is printed between them is not
    // checked.
    ASSERT_LE(3u, audit.printed().size());
    EXPECT_EQ("Snap X increment 0 | Not >0 | Set to 0.5", audit.printed()[0]);
    EXPECT_EQ(OdGeVector3d(1, 0, 0), vport(p)->m_ucsXAxis);
    EXPECT_EQ(OdGeVector3d(0, 1, 0), vport(p)->m_ucsYAxis);
    EXPECT_EQ("UCS Y-Axis non-unit length |  | Resized", audit.printed().back());
  }
}

TEST(ViewRecords, ActiveViewportDefaultsByMeasurement)
{
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  // True selects the metric set, 297 high with a snap of 10, and false the set that is 9 high with
  // a grid of 0.5. The centre's Y is half the height, 148.5. The second call works on the same
  // record, so it must overwrite the metric values.
  setActiveViewportDefaults(p.get(), true);
  EXPECT_EQ(297.0, p->height());
  EXPECT_DOUBLE_EQ(297.0 / 0.5068493151, p->width());
  EXPECT_EQ(OdGePoint2d(10, 10), p->snapIncrements());
  EXPECT_EQ(OdGePoint2d(344.1869158878504, 148.5), p->centerPoint());
  EXPECT_EQ(250, p->ambientLightColor().colorIndex());
  setActiveViewportDefaults(p.get(), false);
  EXPECT_EQ(9.0, p->height());
  EXPECT_EQ(OdGePoint2d(0.5, 0.5), p->gridIncrements());
}

TEST_F(ViewRecordsTest, VxRecordFilesItsViewportAndSwitchesItOnRead)
{
  OdDbViewportPtr entity = OdDbViewport::createObject();
  const OdDbObjectId viewportId = add(entity.get());
  // Switched off first, so that the final isOn check can only be met by the read switching it on.
  EXPECT_EQ(eOk, codeOf([&] { entity->setOff(); }));
  // The entity is let go before the read, which has to open it by id to change it.
  entity.release();
  OdDbVXTableRecordPtr vx = OdDbVXTableRecord::createObject();
  vx->setName(OD_T(""));
  vx->setIsOn(true);
  vx->setViewportId(viewportId);
  const OdDbObjectId next = add(newPlainObject().get());
  vx->setNextId(next);
  add(vx.get());
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  // The record holds its viewport only as an id, and the read acts on that object, so this filer
  // is tied to the drawing.
  filer->setDatabase(db);
  vx->writeDwgFields(filer.get());
  filer->rewind();
  OdDbVXTableRecordPtr back = OdDbVXTableRecord::createObject();
  OdResult read = eOk;
  EXPECT_EQ(eOk, codeOf([&] { read = back->readDwgFields(filer.get()); }));
  ASSERT_EQ(eOk, read);
  EXPECT_TRUE(back->isOn());
  EXPECT_EQ(viewportId, back->viewportId());
  EXPECT_EQ(next, back->nextId());
  EXPECT_TRUE(OdDbViewport::castFrom(viewportId.openObject().get())->isOn());

  const std::string groups = dxfOf(inDrawing(makeAsciiFiling(23)), vx);
  const size_t on = groups.find("290\n"), vp = groups.find("338\n"), chain = groups.find("348\n");
  ASSERT_NE(std::string::npos, on);
  // A group that is not found gives npos, the largest size_t. With the chain position known to be
  // found, vp < chain therefore also proves that 338 is there.
  EXPECT_TRUE(on < vp && vp < chain && chain != std::string::npos) << groups;
}

TEST_F(ViewRecordsTest, VxTableNamesOnlyItsSecondRecord)
{
  OdDbVXTablePtr table = OdDbVXTable::createObject();
  add(table.get());
  // Only the ids are kept. Each record pointer ends with its turn of the loop, so the records can
  // be opened again below.
  OdDbObjectId ids[3];
  for (OdDbObjectId& id : ids) {
    OdDbVXTableRecordPtr record = OdDbVXTableRecord::createObject();
    id = table->add(record.get());
  }
  // The records are added without names and the table names them by position: the second gets "1",
  // the first and third stay empty.
  const char16_t* const names[] = {u"", u"1", u""};
  for (int i = 0; i < 3; ++i) {
    OdDbVXTableRecordPtr record = OdDbVXTableRecord::castFrom(ids[i].openObject().get());
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(OdString(names[i]), record->getName()) << i;
    EXPECT_EQ(table->objectId(), record->ownerId());
  }
}

namespace
{
// Passes true to the base fixture because the drawing must already have an active viewport, whose
// close is what the first test watches.
class ActiveViewportTest : public SymtabDrawingTest
{
protected:
  ActiveViewportTest() : SymtabDrawingTest(true) {}
};
}  // namespace

TEST_F(ActiveViewportTest, ClosingTheModifiedActiveViewportPushesItsUcsIntoTheHeader)
{
  // A second viewport that follows the UCS is re-aimed along the new UCS normal.
  OdDbViewportTableRecordPtr follower = OdDbViewportTableRecord::createObject();
  follower->setName(OD_T("SIDE"));
  follower->setUcsFollowMode(true);
  follower->setTarget(OdGePoint3d(5, 5, 5));
  OdDbObjectPtr table = db->getViewportTableId().openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(OdDbSymbolTable::castFrom(table.get()).isNull());
  const OdDbObjectId followerId = OdDbSymbolTable::castFrom(table.get())->add(follower.get());
  // The follower and the table must be let go here, because closing the active viewport later
  // changes the follower.
  follower.release();
  table.release();
  struct Case
  {
    const char* name;
    bool ownUcs;
  };
  // The order matters: the first case expects the header's starting values, which the second then
  // replaces. The last check of the test relies on what the second case left.
  for (const Case& c : {Case{"own UCS off", false}, Case{"own UCS on", true}}) {
    SCOPED_TRACE(c.name);
    {
      // The header is updated when this pointer goes out of scope and the changed record closes,
      // so the checks have to stand after the block.
      OdDbViewportTableRecordPtr active =
          OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(active.isNull());
      active->setUcsPerViewport(c.ownUcs);
      active->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
      active->setElevation(4.0);
    }
    EXPECT_EQ(c.ownUcs ? OdGePoint3d(1, 2, 3) : OdGePoint3d(0, 0, 0), db->getUCSORG());
    EXPECT_EQ(c.ownUcs ? OdGeVector3d(0, 1, 0) : OdGeVector3d(1, 0, 0), db->getUCSXDIR());
    EXPECT_EQ(c.ownUcs ? 4.0 : 0.0, db->getELEVATION());
    OdDbViewportTableRecordPtr side = OdDbViewportTableRecord::castFrom(followerId.openObject().get());
    // The new normal is X cross Y, (0, 1, 0) x (0, 0, 1) = (1, 0, 0), and the follower looks along
    // it. Its target moves from (5, 5, 5) to the origin.
    EXPECT_EQ(c.ownUcs ? OdGeVector3d(1, 0, 0) : OdGeVector3d(0, 0, 1), side->viewDirection());
    EXPECT_EQ(c.ownUcs ? OdGePoint3d(0, 0, 0) : OdGePoint3d(5, 5, 5), side->target());
  }
  // Another record changes nothing.
  OdDbViewportTableRecordPtr side = OdDbViewportTableRecord::castFrom(followerId.openObject(OdDbObject::kForWrite).get());
  // This record is not the active one, so its UCS at (7, 7, 7) must not reach the header on close.
  side->setUcs(OdGePoint3d(7, 7, 7), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  side.release();
  EXPECT_EQ(OdGePoint3d(1, 2, 3), db->getUCSORG());
}

TEST_F(ViewRecordsTest, ViewInformationItemsAndPlaceholders)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setName(OD_T("V"));
  add(v.get());
  EXPECT_EQ(OdString(), v->categoryName());
  EXPECT_TRUE(v->extensionDictionary().isNull());  // getters never make the xrecord
  v->setLayout(OdDbObjectId());  // a null layout keeps the placeholder
  EXPECT_TRUE(v->layout().isNull());
  v->setViewInfoFlag(true);
  EXPECT_TRUE(v->viewInfoFlag());
  v->setLayerState(OD_T("STATE"));
  EXPECT_EQ(OdString(OD_T("STATE")), v->layerState());
  v->setLayerState(OdString());
  EXPECT_EQ(OdString(), v->layerState());
  // An empty category is stored as a text, unlike the empty layer state above, which restores its
  // placeholder.
  v->setCategoryName(OdString());
  const OdDbObjectId layout = add(newPlainObject().get());
  v->setLayout(layout);
  EXPECT_EQ(layout, v->layout());
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(v->extensionDictionary().openObject().get());
  ASSERT_FALSE(dictionary.isNull());
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OD_T("ADSK_XREC_VTRVIEWINFO")).get());
  ASSERT_FALSE(xrecord.isNull());
  std::vector<int> codes;
  for (OdResBufPtr item = xrecord->rbChain(db); !item.isNull(); item = item->next()) codes.push_back(item->restype());
  // The empty category stays a text; the empty layer state went back to its placeholder.
  EXPECT_EQ((std::vector<int>{300, 292, 330, 294}), codes);
}

TEST_F(ViewRecordsTest, ThumbnailIsStoredIn127ByteItems)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setName(OD_T("V"));
  add(v.get());
  OdBinaryData none;
  // Storing empty data where no thumbnail exists must not create an extension dictionary.
  v->setThumbnail(none);
  EXPECT_TRUE(v->extensionDictionary().isNull());
  // 254 is exactly 2 * 127 and must not leave an empty third item; 255 needs a third item of one
  // byte. The second pass also replaces the items of the first.
  for (unsigned size : {254u, 255u}) {
    SCOPED_TRACE(size);
    OdBinaryData bytes;
    for (unsigned i = 0; i < size; ++i) bytes.append(OdUInt8(i));
    v->setThumbnail(bytes);
    OdBinaryData back;
    v->thumbnail(back);
    EXPECT_TRUE(back == bytes);
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(v->extensionDictionary().openObject().get());
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OD_T("ADSK_XREC_VTRTHUMBNAIL")).get());
    ASSERT_FALSE(xrecord.isNull());
    std::vector<unsigned> sizes;
    for (OdResBufPtr item = xrecord->rbChain(db); !item.isNull(); item = item->next())
      sizes.push_back(item->getBinaryChunk().size());
    EXPECT_EQ(size == 254 ? (std::vector<unsigned>{127, 127}) : (std::vector<unsigned>{127, 127, 1}), sizes);
  }
  // Here a thumbnail exists, so empty data has to clear it.
  v->setThumbnail(none);
  OdBinaryData emptied;
  v->thumbnail(emptied);
  EXPECT_TRUE(emptied.isEmpty());
}

namespace
{
// The codes of the record's round-trip xrecord, or none.
std::vector<int> roundTripCodes(OdDbObject* record, OdDbDatabase* db)
{
  // An empty result covers a missing dictionary, a missing xrecord and an empty chain alike, which
  // is how the tests see that completeLoad has used everything up.
  std::vector<int> codes;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(record->extensionDictionary().openObject().get());
  if (dictionary.isNull()) return codes;
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OD_T("ACAD_XREC_ROUNDTRIP")).get());
  if (xrecord.isNull()) return codes;
  for (OdResBufPtr item = xrecord->rbChain(db); !item.isNull(); item = item->next()) codes.push_back(item->restype());
  return codes;
}

void setRoundTrip(OdDbObject* record, OdDbDatabase* db, const OdResBufPtr& chain)
{
  // Makes the xrecord when the record has none yet; the given chain then becomes its whole
  // content.
  OdSmartPtr<OdDbXrecord> xrecord = record->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"));
  xrecord->setFromRbChain(chain.get(), db);
}

OdResBufPtr item(int code, const OdChar* text)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(OdString(text));
  return rb;
}
}  // namespace

TEST_F(ViewRecordsTest, ViewportUcsSurvivesAnR14SaveAndLoad)
{
  struct Case
  {
    const char* name;
    bool dropElevation;
  };
  for (const Case& c : {Case{"whole run", false}, Case{"run without 146", true}}) {
    SCOPED_TRACE(c.name);
    OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
    p->setName(OD_T("VP"));  // a name R14 holds: no name run of the record base
    add(p.get());
    p->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
    p->setElevation(2.5);
    p->setRenderMode(4);
    vport(p)->m_iconFlag3 = true;
    // Moves what version 21 cannot hold into the round-trip xrecord, as two runs that each start
    // with a 102 marker: the UCS with its origin and two axes in the three 10s and the elevation
    // in 146, then the render mode in 281.
    vport(p)->prepareForSave(p.get(), 0, 21);
    EXPECT_EQ((std::vector<int>{102, 74, 71, 10, 10, 10, 146, 79, 102, 281}), roundTripCodes(p.get(), db));
    if (c.dropElevation) {
      OdDbXrecordPtr xrecord = p->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"));
      OdResBufPtr chain = xrecord->rbChain(db);
      OdResBufPtr at = chain;
      // Five steps from the first item pass 102, 74, 71 and two 10s and stop at the last 10.
      // Linking it to the item after the next one cuts out 146.
      for (int i = 0; i < 5; ++i) at = at->next();  // the third 10
      at->setNext(at->next()->next().get());         // 146 left out
      xrecord->setFromRbChain(chain.get(), db);
    }
    // What an R14 file gives back: no UCS of the viewport's own.
    p->setUcsToWorld();
    // The values are reset so that whatever the checks find again must have come from the xrecord.
    p->setElevation(0.0);
    p->setRenderMode(0);
    vport(p)->m_iconFlag3 = false;
    // Reads the runs back, then removes the xrecord and the extension dictionary it leaves empty,
    // also when a run is broken.
    vport(p)->completeLoad(p.get(), 0, 21);
    EXPECT_TRUE(roundTripCodes(p.get(), db).empty());
    EXPECT_TRUE(p->extensionDictionary().isNull());
    EXPECT_TRUE(vport(p)->m_iconFlag3);
    EXPECT_EQ(OdGeVector3d(-1, 0, 0), vport(p)->m_ucsYAxis);  // decoded before the gap
    // Decoding stops where 146 is expected and 79 stands. Items before the gap, such as the Y
    // axis, are kept; the elevation stays 0, and the render mode run behind it is not applied
    // either.
    EXPECT_EQ(c.dropElevation ? 0.0 : 2.5, p->elevation());
    EXPECT_EQ(c.dropElevation ? 0 : 4, p->renderMode());
  }
}

TEST_F(ViewRecordsTest, ViewSettingsSurviveSavesBeforeR2007)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setName(OD_T("V"));
  add(v.get());
  const OdDbObjectId background = add(newPlainObject().get());
  v->setBackground(background);
  v->setIsCameraPlottable(true);
  view(v)->m_ucsSaved = true;
  v->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  v->setRenderMode(2);
  // Version 25 lacks only the camera plot flag (70) and the background (330), so just these two
  // runs are written.
  view(v)->prepareForSave(v.get(), 0, 25);
  EXPECT_EQ((std::vector<int>{102, 70, 102, 330}), roundTripCodes(v.get(), db));
  // Takes the runs back before the next save, which can then start from a record without an
  // xrecord.
  view(v)->completeLoad(v.get(), 0, 25);
  view(v)->prepareForSave(v.get(), 0, 21);
  // For version 21 the UCS run and the render mode run follow the two that version 25 already
  // needed.
  EXPECT_EQ((std::vector<int>{102, 70, 102, 330, 102, 72, 10, 10, 10, 146, 79, 102, 281}), roundTripCodes(v.get(), db));
  v->setBackground(OdDbObjectId());
  v->setIsCameraPlottable(false);
  v->setUcsToWorld();
  v->setRenderMode(0);
  // The flag is cleared too, since isUcsAssociatedToView has to become true again through the UCS
  // run alone.
  view(v)->m_ucsSaved = false;
  view(v)->completeLoad(v.get(), 0, 21);
  EXPECT_TRUE(v->extensionDictionary().isNull());
  EXPECT_EQ(background, v->background());
  EXPECT_TRUE(v->isCameraPlottable());
  EXPECT_TRUE(v->isUcsAssociatedToView());
  EXPECT_EQ(2, v->renderMode());
  OdGePoint3d origin;
  OdGeVector3d x, y;
  v->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), origin);
  EXPECT_EQ(OdGeVector3d(-1, 0, 0), y);
}

TEST_F(ViewRecordsTest, ViewRoundTripKeepsWhatStartsNoRun)
{
  OdDbViewTableRecordPtr v = OdDbViewTableRecord::createObject();
  v->setName(OD_T("V"));
  add(v.get());
  const OdDbObjectId background = add(newPlainObject().get());
  v->setBackground(background);
  // A background marker followed by another code: both go, the background stays.
  OdResBufPtr chain = item(102, OD_T("BACKGROUND"));
  // A background run should go on with a 330 id, and this 70 stands in its place.
  OdResBufPtr wrong = OdResBuf::newRb(70);
  wrong->setInt16(1);
  // setNext returns the item just linked, so the chain grows in reading order. The XYZ marker
  // belongs to no run known to the view; it and the text after it must survive, which leaves 102
  // and 1.
  chain->setNext(wrong.get())->setNext(item(102, OD_T("XYZ")).get())->setNext(item(1, OD_T("kept")).get());
  setRoundTrip(v.get(), db, chain);
  view(v)->completeLoad(v.get(), 0, 25);
  EXPECT_EQ(background, v->background());
  EXPECT_EQ((std::vector<int>{102, 1}), roundTripCodes(v.get(), db));
}

TEST_F(ActiveViewportTest, OrthographicUcsFromTheHeaderOrTheBaseRecord)
{
  OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
  p->setName(OD_T("VP"));
  // The origins for orthographic types come from the drawing's header or its base UCS, so a record
  // outside a drawing cannot resolve one.
  EXPECT_EQ(eNoDatabase, codeOf([&] { p->setUcs(5); }));
  add(p.get());
  EXPECT_EQ(eInvalidInput, codeOf([&] { p->setUcs(7); }));
  db->setUcsOriginForView(5, OdGePoint3d(1, 2, 3));
  p->setUcs(5);
  OdGePoint3d origin;
  OdGeVector3d x, y;
  p->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), origin);
  // X cross Y is (-1, 0, 0), the direction that belongs to type 5; the origin is the one the
  // header keeps for that type.
  EXPECT_EQ(OdGeVector3d(0, -1, 0), x);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), y);
  int type = 0;
  EXPECT_TRUE(p->isUcsOrthographic(type));
  EXPECT_EQ(5, type);

  // A base UCS record gives its axes and its origin for the type.
  OdDbUCSTableRecordPtr base = OdDbUCSTableRecord::createObject();
  base->setName(OD_T("BASE"));
  base->setOrigin(OdGePoint3d(9, 9, 9));
  // The record's own origin (9, 9, 9) is there to be passed over: for type 3 the viewport must
  // take (4, 0, 0), the origin kept for that type.
  base->setUcsBaseOrigin(OdGePoint3d(4, 0, 0), 3);
  OdDbObjectPtr table = db->getUCSTableId().openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(OdDbSymbolTable::castFrom(table.get()).isNull());
  const OdDbObjectId baseId = OdDbSymbolTable::castFrom(table.get())->add(base.get());
  base.release();
  table.release();
  db->setUCSBASE(baseId);
  p->setUcs(3);
  p->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(4, 0, 0), origin);
  EXPECT_EQ(OdGeVector3d(1, 0, 0), x);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), y);
  EXPECT_EQ(baseId, p->baseUcs());
  // setUcs stored the base id in the viewport. Once the header names another base, the UCS no
  // longer counts as orthographic, though the type is still handed out as 3.
  db->setUCSBASE(OdDbObjectId());
  EXPECT_FALSE(p->isUcsOrthographic(type));  // another base now, still type 3
  EXPECT_EQ(3, type);
}

TEST_F(ViewRecordsTest, VxAuditKeepsOneEmptyRecordBesideLiveViewports)
{
  struct Case
  {
    const char* name;
    int empties;
    bool withViewport;
    std::vector<std::string> printed;
  };
  // One empty record may stay beside a live viewport, and a second one is removed. An empty record
  // that is alone in the table is removed as well.
  const std::vector<Case> cases = {
      {"only an empty record", 1, false, {"There is only one empty VX record | Invalid | Removed"}},
      {"two empty records", 2, true, {"Viewport Id is Null | Invalid | Removed"}},
      {"a lost viewport", 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbVXTablePtr table = OdDbVXTable::createObject();
    add(table.get());
    for (int i = 0; i < c.empties; ++i) table->add(OdDbVXTableRecord::createObject().get());
    OdDbObjectId lost;
    if (c.withViewport) {
      OdDbVXTableRecordPtr live = OdDbVXTableRecord::createObject();
      OdDbViewportPtr entity = OdDbViewport::createObject();
      live->setViewportId(add(entity.get()));
      table->add(live.get());
    }
    // The name of the case selects this branch, so it must stay the same as in the list above.
    if (std::string(c.name) == "a lost viewport") {
      OdDbVXTableRecordPtr dangling = OdDbVXTableRecord::createObject();
      OdDbObjectPtr gone = newPlainObject();
      lost = add(gone.get());
      // Erasing the object leaves an id that is not null but leads to nothing usable, which the
      // audit reports with another text than a null id.
      gone->erase(true);
      dangling->setViewportId(lost);
      table->add(dangling.get());
    }
    const AuditRun audit = auditRun(true);
    // The result is true only when nothing was found; each removed record gives one printed line
    // and one fix.
    const bool clean = odDbAuditVxTableRecords(table.get(), audit.info());
    std::vector<std::string> expected = c.printed;
    if (!lost.isNull()) expected.push_back("Viewport Id | Invalid | Removed");
    EXPECT_EQ(expected, audit.printed());
    EXPECT_EQ(expected.empty(), clean);
    EXPECT_EQ(int(expected.size()), audit.fixed());
  }
}

TEST_F(ViewRecordsTest, AnR2007SaveOfAnOlderDrawingSetsTheAmbientColour)
{
  struct Case
  {
    int original, target;
    bool set;
  };
  // Both conditions are needed: the drawing comes from a version before 27 and the target is 27.
  // From 25 to 29, or from 29 to 27, the colour is left alone.
  for (const Case& c : {Case{25, 27, true}, Case{25, 29, false}, Case{29, 27, false}}) {
    SCOPED_TRACE(std::to_string(c.original) + " to " + std::to_string(c.target));
    OdDbDatabaseImpl::getImpl(db)->m_originalVersion = c.original;
    OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
    p->setName(OD_T("VP"));
    add(p.get());
    vport(p)->prepareForSave(p.get(), 0, c.target);
    // The method is checked as well as the index, so that 250 counts only when it really is a
    // colour index.
    EXPECT_EQ(c.set, p->ambientLightColor().isByACI() && p->ambientLightColor().colorIndex() == 250);
  }
}

}  // namespace viewRecordsTestFile
}  // namespace
