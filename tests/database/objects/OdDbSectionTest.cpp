// Section planes, their settings and the section manager: vertex and direction rules, the
// DWG and DXF filing (counted section and back lines, nested settings records), the
// registration on the first close and the manager's rebuild, and what a section draws.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbSection.h"
#include "database/objects/OdDbSectionManager.h"
#include "database/objects/OdDbSectionSettings.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSectionTestFile {

namespace
{
// Exercises section planes from geometry to drawing. Most tests build a section from the points
// made here, then look at it through its getters, its DXF text or a recording draw object, so that
// filed output serves as the measure of state. The fixture starts the database module and owns one
// drawing per test; closing a section in its model space brings the section manager and the
// settings into being. The manager tests depend on that order, since the manager's list stays
// empty until something makes it rebuild.
OdArray<OdGePoint3d> pointsAlongX(int n)
{
  OdArray<OdGePoint3d> points;
  // The first two points lie on y = 0 and the rest on y = 5, so 4 gives (0,0), (10,0), (20,5),
  // (30,5). The first two form the section line and the others the back line.
  for (int i = 0; i < n; ++i) points.append(OdGePoint3d(10.0 * i, i > 1 ? 5.0 : 0.0, 0.0));
  return points;
}

// Records the selection markers, visual styles and layers a section sets, with its primitives.
class SectionDraw : public RecordingWorldDraw
{
public:
  void setSelectionMarker(OdGsMarker marker) override
  {
    // Logged before the base class takes the call, so the entry stands ahead of the primitives
    // drawn under this setting.
    add("marker " + std::to_string(marker));
    RecordingWorldDraw::setSelectionMarker(marker);
  }
  void setVisualStyle(OdDbStub* id) override
  {
    add("visual style");
    RecordingWorldDraw::setVisualStyle(id);
  }
  void setLayer(OdDbStub* id) override
  {
    add("layer");
    RecordingWorldDraw::setLayer(id);
  }
};

class SectionTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // After a fatal failure in the base set-up no drawing is made; TearDown copes, because
    // resetting an empty pointer does nothing.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The drawing has to go while the module that serves its objects is still running.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  OdDbDatabase* db() { return drawing->database(); }
  // A section in model space, closed once (which registers it).
  OdDbObjectId inModelSpace(const OdString& name, int vertices = 2)
  {
    OdDbSectionPtr section = OdDbSection::createObject(pointsAlongX(vertices), OdGeVector3d(0.0, 0.0, 1.0));
    section->setName(name);
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    const OdDbObjectId id = model->appendEntity(section.get());
    // Giving up the write open is the section's first close, and it happens while the block record
    // is still open for write.
    section->downgradeOpen();
    return id;
  }
  std::string dxf(const OdDbObject* object, const char* marker) { return dxfFieldsFrom(object, marker); }
  OdResult readDxf(OdDbObject* object, const std::string& text) { return readDxfFieldsText(object, text); }
  std::unique_ptr<TestDatabase> drawing;
};

std::string handleText(const OdDbObjectId& id)
{
  const OdString hex = id.getHandle().ascii();
  std::string out;
  // Handles are hexadecimal digits, so narrowing each character to char loses nothing.
  for (int i = 0; i < hex.getLength(); ++i) out += char(hex[i]);
  return out;
}

int count(const std::string& text, const std::string& what)
{
  int n = 0;
  // The search resumes one character after the last match, so matches that overlap count
  // separately: "aa" occurs twice in "aaa". Patterns that begin and end with a newline rely on
  // this when two of them share one.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(SectionTest, ANewSectionHasItsDefaultsAndNoPlane)
{
  OdDbSectionPtr s = OdDbSection::createObject();
  EXPECT_EQ(0, s->numVertices());
  EXPECT_EQ(1, s->state());
  EXPECT_EQ(9, s->indicatorFillColor().colorIndex());
  EXPECT_EQ(70, s->indicatorTransparency());
  EXPECT_TRUE(s->normal().isZeroLength());
  OdGeVector3d u, v;
  EXPECT_EQ(eDegenerateGeometry, s->getPlane(u, v));
  // Without vertices there is no plane to judge a direction against, so even a sensible vector
  // gets the degenerate answer and not eInvalidInput.
  EXPECT_EQ(eDegenerateGeometry, s->setViewingDirection(OdGeVector3d(0, 1, 0)));
  const std::string text = dxf(s.get(), "AcDbSection");
  // Both counts are zero and adjacent: no point groups stand between them.
  EXPECT_NE(std::string::npos, text.find(" 92\n        0\n 93\n        0\n")) << text;
}

TEST_F(SectionTest, VerticesDirectionsAndHeightsFollowTheirRules)
{
  OdDbSectionPtr s = OdDbSection::createObject(pointsAlongX(2), OdGeVector3d(0.0, 0.0, 1.0));
  // The normal is the section line crossed with the vertical direction and is not normalised:
  // (10,0,0) x (0,0,1) = (0,-10,0). The vectors from getPlane below do have unit length.
  EXPECT_EQ(OdGeVector3d(0.0, -10.0, 0.0), s->normal());
  OdGeVector3d u, v;
  ASSERT_EQ(eOk, s->getPlane(u, v));
  EXPECT_EQ(OdGeVector3d(1, 0, 0), u);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), v);
  EXPECT_EQ(eInvalidInput, s->setVerticalDirection(OdGeVector3d(2.0, 0.0, 0.0))) << "parallel to the line";
  // The viewing direction chooses a side of the plane, so the normal and its opposite are both
  // accepted. A vector lying in the plane chooses neither side and is refused.
  EXPECT_EQ(eOk, s->setViewingDirection(s->normal()));
  EXPECT_EQ(s->normal(), s->viewingDirection());
  EXPECT_EQ(eOk, s->setViewingDirection(-s->normal()));
  EXPECT_EQ(-s->normal(), s->viewingDirection());
  EXPECT_EQ(eInvalidInput, s->setViewingDirection(OdGeVector3d(1.0, 0.0, 0.0))) << "in the plane";

  // The height functions report a bad selector by throwing, unlike the setters above that return a
  // result. This turns a thrown OdError into its code and gives eOk when nothing is thrown.
  auto code = [](const std::function<void()>& step) {
    try {
      step();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  };
  EXPECT_EQ(eInvalidInput, code([&] { s->height(0); }));
  EXPECT_EQ(eInvalidInput, code([&] { s->setHeight(3, 1.0); }));
  s->setHeight(OdDbSection::kHeightBelowSectionLine, -5.0);
  EXPECT_EQ(-5.0, s->height(OdDbSection::kHeightBelowSectionLine));

  s->setVertices(pointsAlongX(4));
  EXPECT_EQ(eOk, s->addVertex(1, OdGePoint3d(5, 5, 5)));  // the old vertex 1 starts the back line
  OdGePoint3d p;
  // Four vertices plus the inserted one make five, so index 5 is one past the end. It becomes
  // valid after the append below.
  EXPECT_EQ(eInvalidIndex, s->getVertex(5, p));
  EXPECT_EQ(eOk, s->addVertex(-1, OdGePoint3d(7, 7, 7)));  // appends
  EXPECT_EQ(6, s->numVertices());
  ASSERT_EQ(eOk, s->getVertex(5, p));
  EXPECT_EQ(OdGePoint3d(7, 7, 7), p);
  EXPECT_EQ(eOk, s->removeVertex(3));  // above the section line: the count stays 2
  EXPECT_EQ(eOk, s->removeVertex(0));  // the count becomes 1
  // Six vertices less two leave four, so 4 is already past the end.
  EXPECT_EQ(eInvalidIndex, s->removeVertex(4));
  const std::string text = dxf(s.get(), "AcDbSection");
  // The point inserted at index 1 took the second place on the section line and pushed the old
  // vertex 1 to the back line. Removing index 3 took a back vertex; removing index 0 shortened the
  // section line from 2 to 1. That leaves one section vertex and three back vertices.
  EXPECT_NE(std::string::npos, text.find(" 92\n        1\n 11\n")) << text;
  EXPECT_NE(std::string::npos, text.find(" 93\n        3\n")) << text;
}

TEST_F(SectionTest, SectionAndBackLinesComeBackThroughDwgAndDxf)
{
  OdDbSectionPtr s = OdDbSection::createObject(pointsAlongX(5), OdGeVector3d(0.0, 0.0, 1.0));
  s->setName(OD_T("B"));
  s->setState(OdDbSection::kBoundary);
  s->enableLiveSection(true);
  s->setIndicatorTransparency(-3);
  drawing->add(s.get());
  // This text is the reference: each DWG round trip below must give an object that writes the same
  // text, which compares all the filed fields at once.
  const std::string text = dxf(s.get(), "AcDbSection");
  EXPECT_EQ(2, count(text, "\n 11\n"));
  EXPECT_EQ(3, count(text, "\n 12\n"));
  for (int version : {23, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kFileFiler);
    filer->setDatabase(db());
    filer->setVersion(version);
    s->writeDwgFields(filer.get());
    filer->rewind();
    OdDbSectionPtr back = OdDbSection::createObject();
    drawing->add(back.get());
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    // The reader must end exactly at the last byte; a field read in the wrong size would show here
    // even if the values happened to agree.
    EXPECT_EQ(filer->bytes().size(), filer->tell()) << "the full colour form in every release";
    EXPECT_EQ(text, dxf(back.get(), "AcDbSection"));
  }
  // A section-line count larger than its vertices stays; the uses clamp it.
  OdDbSectionPtr short11 = OdDbSection::createObject();
  // Group 92 announces three section vertices but two 11 points follow, and two 12 points come
  // after them. All four points are kept, and the count of 3 is written back as it was read.
  ASSERT_EQ(eOk, readDxf(short11.get(), "100\nAcDbSection\n 92\n3\n 11\n0\n 21\n0\n 31\n0\n 11\n1\n 21\n0\n 31\n0\n"
                                        " 93\n2\n 12\n2\n 22\n0\n 32\n0\n 12\n3\n 22\n0\n 32\n0\n"));
  EXPECT_EQ(4, short11->numVertices());
  EXPECT_NE(std::string::npos, dxf(short11.get(), "AcDbSection").find(" 92\n        3\n"));
}

// A record whose entity part fails (stored graphics longer than what is left) fails the read,
// even where what follows would read as a section.
TEST_F(SectionTest, AFailedEntityPartFailsTheRead)
{
  OdDbSectionPtr s = OdDbSection::createObject(pointsAlongX(2), OdGeVector3d(0.0, 0.0, 1.0));
  drawing->add(s.get());
  // The graphics are made large enough for the cut below to fall inside them.
  OdDbEntityImpl::getImpl(s.get())->graphicsDataForWrite().resize(4096, 0);
  OdDbDwgMemoryFilerPtr whole = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  whole->setFilerKind(OdDbFiler::kCopyFiler);
  whole->setDatabase(db());
  whole->setVersion(29);
  s->writeDwgFields(whole.get());
  // The cut falls among the graphics bytes (the section's own fields take far fewer than 2048
  // bytes): fewer are left than their count says.
  OdDbDwgMemoryFilerPtr cut = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  cut->setFilerKind(OdDbFiler::kCopyFiler);
  cut->setDatabase(db());
  cut->setVersion(29);
  // Guards the unsigned subtraction below, which would wrap to a huge length if fewer than 2048
  // bytes had been written.
  ASSERT_GT(whole->bytes().size(), 2048u);
  // The graphics come ahead of the section's own fields. If those took 100 bytes, the cut would
  // drop them and the last 1948 graphics bytes.
  cut->writeBytes(whole->bytes().data(), OdUInt32(whole->bytes().size()) - 2048);
  cut->rewind();
  OdDbSectionPtr back = OdDbSection::createObject();
  drawing->add(back.get());
  EXPECT_EQ(eObjectImproperlyRead, back->readDwgFields(cut.get()));
}

TEST_F(SectionTest, TheFirstCloseCreatesTheManagerWhichRebuildsItsListOnItsFirstQuery)
{
  const OdDbObjectId upper = inModelSpace(OD_T("A"));
  // The two names differ in case alone, so the lookups below show that the manager tells them
  // apart.
  const OdDbObjectId lower = inModelSpace(OD_T("a"));
  OdDbDictionaryPtr named =
      OdDbDictionary::castFrom(db()->getNamedObjectsDictionaryId().openObject().get());
  const OdDbObjectId managerId = named->getAt(OD_T("ACAD_SECTION_MANAGER"));
  ASSERT_FALSE(managerId.isNull());
  OdDbSectionManagerPtr manager = OdDbSectionManager::castFrom(managerId.openObject().get());
  ASSERT_FALSE(manager.isNull());
  // A new manager has its update flag set: nothing was appended; the query finds both.
  EXPECT_TRUE(manager->newIterator()->done());
  // This query runs the rebuild, so the check on the empty iterator has to come before it.
  EXPECT_EQ(2, manager->numSections());
  EXPECT_EQ(lower, manager->getSectionId(OD_T("a")));
  EXPECT_EQ(upper, manager->getSectionId(OD_T("A")));
  EXPECT_TRUE(manager->getLiveSectionId().isNull());
  // The section's settings came with the first close.
  OdDbSectionPtr section = OdDbSection::castFrom(upper.openObject(OdDbObject::kForWrite).get());
  EXPECT_FALSE(section->getSettings(OdDbObject::kForRead).isNull());
  // Later sections register themselves.
  section.release();
  // Section and manager are let go before another section is closed, because that close has to add
  // to the manager's list.
  manager.release();
  const OdDbObjectId third = inModelSpace(OD_T("C"));
  manager = OdDbSectionManager::castFrom(managerId.openObject().get());
  OdDbSectionManagerIteratorPtr it = manager->newIterator();
  std::vector<OdDbObjectId> order;
  for (; !it->done(); it->step()) order.push_back(it->objectId());
  // The first two come from the rebuild and the third was added behind them by its own close.
  EXPECT_EQ((std::vector<OdDbObjectId>{upper, lower, third}), order);
  // An iterator that has run off the end answers a null id.
  EXPECT_TRUE(it->objectId().isNull());

  // A DXF list of two with the flag set gets the third after them.
  OdDbSectionManagerPtr read = OdDbSectionManager::createObject();
  drawing->add(read.get());
  const std::string text = "100\nAcDbSectionManager\n 70\n1\n 90\n2\n330\n" + handleText(third) +
                           "\n330\n" + handleText(upper) + "\n";
  ASSERT_EQ(eOk, readDxf(read.get(), text));
  EXPECT_EQ(3, read->numSections());
  order.clear();
  for (it = read->newIterator(); !it->done(); it->step()) order.push_back(it->objectId());
  // The rebuild keeps the order that was read, third then upper, and adds the missing lower at the
  // end; it does not sort or start afresh.
  EXPECT_EQ((std::vector<OdDbObjectId>{third, upper, lower}), order);
}

// A manager whose list is stale (its update flag set) writes the rebuilt list in both formats.
TEST_F(SectionTest, AStaleManagerWritesItsRebuiltListToDxfAsToDwg)
{
  const OdDbObjectId first = inModelSpace(OD_T("A"));
  const OdDbObjectId second = inModelSpace(OD_T("B"));
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db()->getNamedObjectsDictionaryId().openObject().get());
  OdDbSectionManagerPtr manager =
      OdDbSectionManager::castFrom(named->getAt(OD_T("ACAD_SECTION_MANAGER")).openObject().get());
  ASSERT_FALSE(manager.isNull());
  // Making an iterator does not rebuild the list, so the manager is still stale when it is filed
  // below.
  ASSERT_TRUE(manager->newIterator()->done()) << "a new manager lists nothing until it is rebuilt";
  const std::string text = dxf(manager.get(), "AcDbSectionManager");
  // The flag is written as 0: the rebuild happens before the groups go out and clears it.
  EXPECT_NE(std::string::npos, text.find(" 70\n     0\n")) << text;
  EXPECT_NE(std::string::npos, text.find("330\n" + handleText(first) + "\n330\n" + handleText(second) + "\n")) << text;
}

TEST_F(SectionTest, SettingsRecordsAreMadeOnAccessAndFiledWithTheirMarkers)
{
  OdDbSectionSettingsPtr s = OdDbSectionSettings::createObject();
  drawing->add(s.get());
  EXPECT_NE(std::string::npos, dxf(s.get(), "AcDbSectionSettings").find(" 90\n        2\n 91\n        0\n"));
  // A mere query creates records: asking for kind 4 of type 2 adds that type with this one
  // geometry record, as the next text shows.
  EXPECT_TRUE(s->layer(2, 4).isEmpty());
  std::string text = dxf(s.get(), "AcDbSectionSettings");
  EXPECT_NE(std::string::npos, text.find(" 91\n        1\n  1\nSectionTypeSettings\n 90\n        2\n 91\n       17\n"))
      << text;
  EXPECT_NE(std::string::npos, text.find(" 91\n        4\n 92\n        8\n")) << text;

  OdCmColor red;
  red.setColorIndex(1);
  // 0x1F is the mask 1 + 2 + 4 + 8 + 16, so one call makes five geometry records under type 1.
  s->setColor(1, 0x1F, red);
  // 0x20 names no geometry kind. The record for type 3 is still made, but it holds no geometry.
  s->setColor(3, 0x20, red);
  s->setLineWeight(1, 2, -3);
  s->setFaceTransparency(1, 2, 40000);
  s->setHatchPattern(1, 2, 2, OD_T("ANSI31"));
  OdInt32 type = 7;
  OdString name(OD_T("kept"));
  // Mask 6 covers kinds 2 and 4. The pattern was set on kind 2 alone, and that is the one
  // returned.
  s->getHatchPattern(1, 6, type, name);
  EXPECT_EQ(2, type);
  EXPECT_EQ(OdString(OD_T("ANSI31")), name);
  s->getHatchPattern(1, 0, type, name);
  EXPECT_EQ(2, type) << "no kind in the mask: the outputs stay";
  text = dxf(s.get(), "AcDbSectionSettings");
  // The newline in the pattern keeps the closing markers out of the count, since they continue
  // with "End".
  EXPECT_EQ(1 + 5 + 0, count(text, "SectionGeometrySettings\n")) << "kind 4 of type 2, five of type 1, none of type 3";
  EXPECT_EQ(3, count(text, "SectionTypeSettings\n"));

  OdDbSectionSettingsPtr back = OdDbSectionSettings::createObject();
  drawing->add(back.get());
  ASSERT_EQ(eOk, readDxf(back.get(), text));
  EXPECT_EQ(text, dxf(back.get(), "AcDbSectionSettings"));
  EXPECT_EQ(-3, back->lineWeight(1, 2));
  // The value passes through a 16-bit group, so 40000 comes back as 40000 - 65536 = -25536.
  EXPECT_EQ(OdInt32(OdInt16(40000)), back->faceTransparency(1, 2));

  // A type record must open with group 1, a geometry record with group 2.
  OdDbSectionSettingsPtr bad = OdDbSectionSettings::createObject();
  // Each text announces one record and then opens it with the wrong group: a 2 where the type
  // record's 1 is due, and below it a 1 where the geometry record's 2 is due.
  EXPECT_EQ(eBadDxfSequence, readDxf(bad.get(), "100\nAcDbSectionSettings\n 90\n1\n 91\n1\n  2\nx\n"));
  EXPECT_EQ(eBadDxfSequence, readDxf(bad.get(), "100\nAcDbSectionSettings\n 91\n1\n  1\nSectionTypeSettings\n"
                                                " 90\n5\n 93\n1\n  1\nx\n"));
  // The second record of a type replaces the first; a geometry record goes under its own kind.
  OdDbSectionSettingsPtr twice = OdDbSectionSettings::createObject();
  ASSERT_EQ(eOk, readDxf(twice.get(), "100\nAcDbSectionSettings\n 91\n2\n"
                                      "  1\nSectionTypeSettings\n 90\n1\n 91\n5\n  3\nSectionTypeSettingsEnd\n"
                                      "  1\nSectionTypeSettings\n 90\n1\n 91\n6\n 93\n1\n"
                                      "  2\nSectionGeometrySettings\n 91\n8\n  8\nL\n  3\nSectionGeometrySettingsEnd\n"
                                      "  3\nSectionTypeSettingsEnd\n"));
  // The options are 6 and not 5, so nothing of the first record is left. The layer is found under
  // kind 8, although its record came first in the list.
  EXPECT_EQ(6, twice->generationOptions(1));
  EXPECT_EQ(OdString(OD_T("L")), twice->layer(1, 8));
}

TEST_F(SectionTest, DrawingEmitsFacesLinesAndOutlinesByState)
{
  struct Case
  {
    OdInt32 state;
    int vertices;
    OdGiRegenType regen;
    std::vector<std::string> starts;  // the start of each logged line, in order
  };
  // In the last case the four vertices split two and two. Markers 2 and 3 each cover one two-point
  // polyline, and marker 4 covers two more.
  const Case cases[] = {
      {1, 2, kOdGiForExtents, {"marker 1", "visual style", "shell 4", "marker 2", "polyline 2"}},
      // The active viewport of a new drawing shows the 2D-optimised mode: no faces.
      {1, 2, kOdGiStandardDisplay, {"marker 1", "marker 2", "polyline 2"}},
      {2, 4, kOdGiForExtents,
       {"marker 1", "visual style", "shell 4", "marker 2", "polyline 2", "layer", "marker 3", "polyline 2",
        "marker 4", "polyline 2", "polyline 2"}},
  };
  // The boundary case expects a layer to be set, so the Defpoints layer is requested before
  // anything is drawn.
  db()->getLayerDefpointsId(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    OdDbSectionPtr s = OdDbSection::createObject(pointsAlongX(c.vertices), OdGeVector3d(0.0, 0.0, 1.0));
    s->setState(c.state);
    s->setHeight(OdDbSection::kHeightAboveSectionLine, 2.0);
    s->setHeight(OdDbSection::kHeightBelowSectionLine, 1.0);
    drawing->add(s.get());
    OdStaticRxObject<SectionDraw> draw;
    draw.m_regenType = c.regen;
    draw.m_context.m_database = db();
    ASSERT_TRUE(s->worldDraw(&draw));
    std::vector<std::string> got;
    // The log also holds entries that do not matter here; the filter keeps markers, shells,
    // polylines, visual styles and layers in the order they were logged.
    for (const std::string& line : draw.log)
      if (line.compare(0, 6, "marker") == 0 || line.compare(0, 5, "shell") == 0 || line.compare(0, 8, "polyline") == 0 ||
          line == "visual style" || line == "layer")
        got.push_back(line.substr(0, 10));
    std::vector<std::string> want;
    // Both sides are cut to ten characters. "polyline 2" is exactly that long, so anything logged
    // after the point count is ignored, and "visual style" is compared as "visual sty".
    for (const std::string& start : c.starts) want.push_back(start.substr(0, 10));
    EXPECT_EQ(want, got);
  }
  // A volume of four vertices: the rings take markers 5 to 12, the vertical edges 13 and 14.
  OdDbSectionPtr volume = OdDbSection::createObject(pointsAlongX(4), OdGeVector3d(0.0, 0.0, 1.0));
  volume->setState(OdDbSection::kVolume);
  drawing->add(volume.get());
  OdStaticRxObject<SectionDraw> draw;
  draw.m_regenType = kOdGiForExtents;
  draw.m_context.m_database = db();
  volume->worldDraw(&draw);
  std::vector<std::string> markers;
  // Seven characters make up "marker " with its blank, so what remains is the number.
  for (const std::string& line : draw.log)
    if (line.compare(0, 6, "marker") == 0) markers.push_back(line.substr(7));
  // Four markers as for a boundary, eight for the rings and two for the vertical edges make 14,
  // each set once and in rising order.
  EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}),
            markers);
  // A boundary without vertices fails at its closing segment.
  OdDbSectionPtr empty = OdDbSection::createObject();
  empty->setState(OdDbSection::kBoundary);
  OdStaticRxObject<SectionDraw> none;
  none.m_regenType = kOdGiForExtents;
  EXPECT_THROW(empty->worldDraw(&none), OdError);
}
}  // namespace

}  // namespace odDbSectionTestFile
}  // namespace
