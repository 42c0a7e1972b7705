// Viewport filing: the DWG fields by release and filer kind, DXF and R12 DXF groups, the numbers
// a layout gives its viewports, and the data older releases carry in extended data and the
// round-trip xrecord.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
using Impl = OdDbViewportImpl;

// A memory filer that writes one 32-bit value as another.
class SwappingFiler : public OdDbDwgMemoryFiler
{
public:
  // With both values 0 the filer changes nothing, so a test sets them just before the write it
  // wants to alter.
  OdInt32 m_from = 0, m_to = 0;
  // The swap goes by value and not by position: any 32-bit integer equal to m_from is changed, so
  // m_from has to be chosen to suit the data written.
  void writeInt32(OdInt32 value) override { OdDbDwgMemoryFiler::writeInt32(value == m_from ? m_to : value); }
};

class ViewportFilingTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is asked for here
    // before drawing is used.
    if (HasFatalFailure()) return;
    // Set for all tests of the fixture, since several of them look for the round-trip xrecord that
    // a save to an older release leaves.
    drawing->real().host()->setSAVEROUNDTRIP(true);
  }
  // A viewport of the paper-space block with values unlike the defaults, open for write.
  OdDbViewportPtr paperViewport()
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    paper->appendOdDbEntity(vp.get());
    // A field lost on the way would come back as its default, so the values differ from those:
    // grid major is 7 where a new viewport has 5, and brightness is 0.4 where it has 0.
    vp->setCenterPoint(OdGePoint3d(5, 4, 0));
    vp->setWidth(8);
    vp->setHeight(6);
    vp->setViewTarget(OdGePoint3d(1, 2, 3));
    vp->setViewDirection(OdGeVector3d(0, -1, 1));
    vp->setViewHeight(40);
    vp->setViewCenter(OdGePoint2d(7, 9));
    vp->setTwistAngle(0.25);
    vp->setLensLength(35);
    vp->setSnapAngle(0.5);
    vp->setSnapBase(OdGePoint2d(1, 1));
    vp->setSnapIncrement(OdGeVector2d(2, 3));
    vp->setGridIncrement(OdGeVector2d(4, 5));
    vp->setCircleSides(250);
    vp->setGridMajor(7);
    vp->setSnapOn();
    vp->setPerspectiveOn();
    vp->setRenderMode(3);
    // The axes are the world axes turned by 90 degrees about Z: X points along (0, 1, 0) and Y
    // along (-1, 0, 0).
    vp->setUcs(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
    vp->setElevation(2.5);
    vp->setShadePlot(2);
    vp->setPlotStyleSheet(OD_T("mono.ctb"));
    vp->setBrightness(0.4);
    return vp;
  }
  // A new viewport of the paper-space block, open for write.
  OdDbViewportPtr residentViewport()
  {
    // The same steps as in paperViewport, but the defaults are kept, so what differs after a read
    // came from the filer.
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    paper->appendOdDbEntity(vp.get());
    return vp;
  }
  OdDbObjectId layer(const char16_t* name) { return drawing->real().addLayer(OdString(name)); }

};

// The fields every release carries and those from R2000, as text.
std::string rectangle(const OdDbViewport* v)
{
  char text[128];
  // Whole groups of fields are compared as text, so a failure prints the values side by side. %g
  // keeps six significant digits, enough for the short numbers used here.
  std::snprintf(text, sizeof text, "%g,%g,%g %gx%g", v->centerPoint().x, v->centerPoint().y, v->centerPoint().z,
                v->width(), v->height());
  return text;
}
std::string view(const OdDbViewport* v)
{
  char text[512];
  // The letters before the numbers name the fields, such as t for target and d for direction, and
  // the status word closes the text in hexadecimal. Flags such as snap and perspective are thus
  // compared together.
  std::snprintf(text, sizeof text, "t%g,%g,%g d%g,%g,%g h%g c%g,%g tw%g l%g sa%g sb%g,%g si%g,%g gi%g,%g cs%d f%x",
                v->viewTarget().x, v->viewTarget().y, v->viewTarget().z, v->viewDirection().x, v->viewDirection().y,
                v->viewDirection().z, v->viewHeight(), v->viewCenter().x, v->viewCenter().y, v->twistAngle(),
                v->lensLength(), v->snapAngle(), v->snapBase().x, v->snapBase().y, v->snapIncrement().x,
                v->snapIncrement().y, v->gridIncrement().x, v->gridIncrement().y, int(v->circleSides()),
                unsigned(implOf(v)->m_status));
  return text;
}
std::string ucs(const OdDbViewport* v)
{
  OdGePoint3d o;
  OdGeVector3d x, y;
  // getUcs fills the origin and both axes at once; the text holds the origin and the X axis,
  // followed by the elevation and the render mode.
  v->getUcs(o, x, y);
  char text[160];
  std::snprintf(text, sizeof text, "o%g,%g,%g x%g,%g,%g e%g r%d", o.x, o.y, o.z, x.x, x.y, x.z, v->elevation(),
                v->renderMode());
  return text;
}

// The codes of a DXF text, in order.
std::vector<int> codesOf(const std::string& dxf)
{
  std::vector<int> codes;
  size_t at = 0;
  // Lines of a DXF text alternate between code and value. "100\nAcDbViewport\n 10\n1\n" gives 100
  // and 10; atoi skips the blanks before a code.
  bool code = true;
  while (at < dxf.size()) {
    size_t end = dxf.find('\n', at);
    // A last line without a line break still counts; at then moves past the end and the loop
    // stops.
    if (end == std::string::npos) end = dxf.size();
    if (code) codes.push_back(std::atoi(dxf.substr(at, end - at).c_str()));
    code = !code;
    at = end + 1;
  }
  return codes;
}
// The value of the first group of the code, as an integer (-999 when there is none).
int valueAfter(const std::string& dxf, int wanted)
{
  size_t at = 0;
  bool code = true;
  bool take = false;
  while (at < dxf.size()) {
    size_t end = dxf.find('\n', at);
    if (end == std::string::npos) end = dxf.size();
    const int value = std::atoi(dxf.substr(at, end - at).c_str());
    if (!code && take) return value;
    // Set only on a code line, so a value that happens to equal the wanted code is not taken for
    // it. The next line is then the value to return.
    take = code && value == wanted;
    code = !code;
    at = end + 1;
  }
  return -999;
}
int countOf(const std::vector<int>& codes, int code)
{
  int n = 0;
  // The comparison counts as 1 or 0 when added.
  for (int c : codes) n += c == code;
  return n;
}

TEST_F(ViewportFilingTest, DwgFieldsByRelease)
{
  OdDbViewportPtr vp = paperViewport();
  // A plain object is enough, because only its id is filed and compared.
  implOf(vp.get())->m_entityHeaderId = drawing->add(newPlainObject().get());
  // This viewport is never filed; it shows the values that must survive when a release carries no
  // view fields.
  const OdDbViewportPtr fresh = OdDbViewport::createObject();
  struct Case
  {
    OdInt32 version;
    // One flag for each group of fields a release may or may not hold. The groups do not simply
    // grow: the header record is present only up to 23, and version 26 lacks the snap angle and
    // base that 25 and 27 have.
    bool view, snapAngleAndBase, shadePlot, gridMajor, headerRecord;
  };
  const Case cases[] = {
      {21, false, false, false, false, true}, {23, true, true, false, false, true}, {25, true, true, true, false, false},
      {26, true, false, true, true, false},   {27, true, true, true, true, false},  {29, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    // Kind, database and version are set before the write because they decide which fields go out;
    // the same filer then serves the read, so both sides agree.
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setDatabase(database);
    filer.setVersion(c.version);
    ASSERT_EQ(eOk, codeOf([&] { vp->writeDwgFields(&filer); }));
    filer.rewind();
    OdDbViewportPtr back = residentViewport();
    // A failed read can show as a returned code or as a thrown error, so the two are caught and
    // checked apart.
    OdResult read = eOk;
    const OdResult thrown = codeOf([&] { read = back->readDwgFields(&filer); });
    ASSERT_EQ(eOk, thrown);
    ASSERT_EQ(eOk, read);
    // The read must end exactly at the last byte written. One field too few or too many would show
    // here even if the values compared below agreed.
    EXPECT_EQ(filer.bytes().size(), size_t(filer.tell()));
    EXPECT_EQ(rectangle(vp.get()), rectangle(back.get()));
    // Where the release has no header record, the id stays null in the viewport read back.
    EXPECT_EQ(c.headerRecord ? implOf(vp.get())->m_entityHeaderId : OdDbObjectId(), implOf(back.get())->m_entityHeaderId);
    if (!c.view) {
      // The rest stays as it was: an R14 file carries it in extended data.
      EXPECT_EQ(view(fresh.get()), view(back.get()));
      EXPECT_EQ(ucs(fresh.get()), ucs(back.get()));
      continue;
    }
    // The expected view is a copy of the source in which the fields missing from this release are
    // put back to zero. For version 26 that clears snap angle 0.5 and base (1, 1).
    OdDbViewportPtr expected = OdDbViewport::createObject();
    expected->copyFrom(vp.get());
    if (!c.snapAngleAndBase) {
      expected->setSnapAngle(0);
      expected->setSnapBase(OdGePoint2d(0, 0));
    }
    EXPECT_EQ(view(expected.get()), view(back.get()));
    EXPECT_EQ(ucs(vp.get()), ucs(back.get()));
    EXPECT_EQ(OdString(OD_T("mono.ctb")), back->plotStyleSheet());
    // A release without the field leaves the default: shade plot 0 for version 23, grid major 5
    // and brightness 0 for versions 23 and 25.
    EXPECT_EQ(c.shadePlot ? 2 : 0, back->shadePlot());
    EXPECT_EQ(c.gridMajor ? 7 : 5, back->gridMajor());
    EXPECT_EQ(c.gridMajor ? 0.4 : 0.0, back->brightness());
  }
}

TEST_F(ViewportFilingTest, ViewportOutsidePaperSpaceWritesANullHeaderRecord)
{
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbViewportPtr vp = OdDbViewport::createObject();
  model->appendOdDbEntity(vp.get());
  // The viewport does own a header record, so a null id after the read is due to its block and not
  // to a missing value.
  implOf(vp.get())->m_entityHeaderId = drawing->add(newPlainObject().get());
  // Of the versions filed above, these are the two that carry a header record.
  for (OdInt32 version : {21, 23}) {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setDatabase(database);
    filer.setVersion(version);
    vp->writeDwgFields(&filer);
    filer.rewind();
    OdDbViewportPtr back = residentViewport();
    ASSERT_EQ(eOk, back->readDwgFields(&filer));
    EXPECT_TRUE(implOf(back.get())->m_entityHeaderId.isNull()) << version;
  }
}

TEST_F(ViewportFilingTest, ErasedFrozenLayersGoToCopiesButNotToFiles)
{
  OdDbViewportPtr vp = paperViewport();
  const OdDbObjectId a = layer(u"A"), gone = layer(u"Gone"), b = layer(u"B");
  OdArray<OdDbObjectId> ids;
  for (const OdDbObjectId& id : {a, gone, b}) ids.append(id);
  vp->freezeLayersInViewport(ids);
  // Erasing the layer does not take its id out of the viewport's list, so the writer has to decide
  // what to do with it.
  gone.openObject(OdDbObject::kForWrite)->erase();
  struct Case
  {
    OdDbFiler::FilerType kind;
    unsigned count;
  };
  // The file gets the ids of A and B only; the copy gets all three, the erased one included.
  for (const Case& c : {Case{OdDbFiler::kFileFiler, 2}, Case{OdDbFiler::kCopyFiler, 3}}) {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(c.kind);
    filer.setDatabase(database);
    filer.setVersion(29);
    vp->writeDwgFields(&filer);
    filer.rewind();
    OdDbViewportPtr back = OdDbViewport::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(&filer));
    EXPECT_EQ(c.count, implOf(back.get())->m_frozenLayers.size()) << c.kind;
  }
  // A file's count larger than the ids present fails without reserving room for it.
  OdStaticRxObject<SwappingFiler> filer;
  filer.setFilerKind(OdDbFiler::kFileFiler);
  filer.setDatabase(database);
  filer.setVersion(29);
  filer.m_from = 2;  // the file's count of live layers
  // Only two ids follow the count, so a reader that believes it runs out of data long before
  // 3000000.
  filer.m_to = 3000000;
  vp->writeDwgFields(&filer);
  filer.rewind();
  OdDbViewportPtr back = OdDbViewport::createObject();
  // A returned error is thrown on, so both ways of failing end in one code.
  const OdResult code = codeOf([&] {
    const OdResult read = back->readDwgFields(&filer);
    if (read != eOk) throw OdError(read);
  });
  EXPECT_NE(eOk, code);
  // physicalLength is the room reserved and not the number of ids read. It has to stay within
  // 65537 although the count asks for 3000000.
  EXPECT_LE(implOf(back.get())->m_frozenLayers.physicalLength(), 65535u + 2u);
}

TEST_F(ViewportFilingTest, DxfGroupsByReleaseAndTheNumbersOfTheLayout)
{
  OdDbViewportPtr a = paperViewport();
  OdDbViewportPtr gone = paperViewport();
  OdDbViewportPtr c = paperViewport();
  OdDbLayoutPtr layout = OdDbLayout::castFrom(
      OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject().get())->getLayoutId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(layout.isNull());
  // The layout's lists are filled by hand, so the numbers depend on this order alone: a, gone, c.
  implOf(layout.get())->m_viewports.clear();
  for (const OdDbViewportPtr& v : {a, gone, c}) implOf(layout.get())->m_viewports.append(v->objectId());
  implOf(layout.get())->m_activation = implOf(layout.get())->m_viewports;
  // The erased viewport stays in the lists but takes no number, so c is 2 and not 3.
  gone->erase();
  c->setOff();
  EXPECT_EQ(1, a->number());
  EXPECT_EQ(-1, c->number());  // off
  // With true the number is given even for a viewport that is off; without it the answer is -1.
  EXPECT_EQ(2, c->number(true));
  EXPECT_EQ(1, a->status());
  EXPECT_EQ(0, c->status());
  struct Case
  {
    int version;
    // How often group 68 is expected: twice for version 19, once for the later ones.
    int count68;
  };
  for (const Case& k : {Case{19, 2}, Case{21, 1}, Case{29, 1}}) {
    SCOPED_TRACE(k.version);
    TestFiling out = makeAsciiFiling(k.version);
    a->writeDxfFields(out.filer.get());
    const std::vector<int> codes = codesOf(out.bytes());
    EXPECT_EQ(k.count68, countOf(codes, 68));
    // Group 12 is written only above version 21.
    EXPECT_EQ(k.version > 21 ? 1 : 0, countOf(codes, 12));
    // None of these groups may appear, as this viewport has nothing to put in them.
    for (int code : {340, 345, 346, 332, 333, 348, 361}) EXPECT_EQ(0, countOf(codes, code)) << code;
  }
  // The off viewport: no 68 with defaults left out, its 69 counts live viewports only.
  TestFiling out = makeAsciiFiling(29);
  c->writeDxfFields(out.filer.get());
  const std::string text = out.bytes();
  EXPECT_EQ(0, countOf(codesOf(text), 68));
  EXPECT_EQ(2, valueAfter(text, 69)) << text;
  // Read back: the fields, and 68 = 0 in the paper-space block makes the viewport start off.
  TestFiling end = makeAsciiFiling(29);
  // The fields were written without anything after them, so a 0 ENDSEC group is added to give the
  // reader a place to stop.
  end.filer->writeString(0, OD_T("ENDSEC"));
  TestFiling in = asciiReading(text + end.bytes(), 29);
  OdDbViewportPtr back = OdDbViewport::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  EXPECT_EQ(view(c.get()), view(back.get()));
  EXPECT_EQ(ucs(c.get()), ucs(back.get()));
  // The number from group 69 is kept apart, as it was read, since this viewport is in no layout
  // that could number it.
  EXPECT_EQ(2, implOf(back.get())->m_numberAsRead);
}

TEST_F(ViewportFilingTest, DxfReadingRepairsRenderModeAndTakesAnyNonZeroFlag)
{
  // The groups are written by hand to hold values a save would not give: render mode 9 in 281 and
  // 2 for the flag in 71. There is no group 68.
  const std::string groups = "100\nAcDbViewport\n 10\n1\n 20\n2\n 30\n0\n 40\n3\n 41\n4\n281\n9\n 71\n2\n 74\n0\n";
  TestFiling end = makeAsciiFiling(29);
  end.filer->writeString(0, OD_T("ENDSEC"));
  TestFiling in = asciiReading(groups + end.bytes(), 29);
  OdDbViewportPtr back = OdDbViewport::createObject();
  // Switched off first, so that the true expected below can only come from group 71.
  back->setUcsPerViewport(false);
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  // 9 is not a valid render mode and is read as 0 instead of failing.
  EXPECT_EQ(0, back->renderMode());
  EXPECT_TRUE(back->isUcsSavedWithViewport());
  EXPECT_EQ(3.0, back->width());
  // With no 68 in the text, m_stackingAsRead is -1, which is distinct from a 68 of 0.
  EXPECT_EQ(-1, implOf(back.get())->m_stackingAsRead);
}

TEST_F(ViewportFilingTest, R12GroupsCarryTheRectangleAndTheNumbers)
{
  OdDbViewportPtr vp = paperViewport();
  TestFiling out = makeAsciiFiling(16);
  vp->writeDxfFieldsR12(out.filer.get());
  const std::vector<int> codes = codesOf(out.bytes());
  // Center, width, height and the two numbers must appear once each; a repeated group would fail
  // as well as a missing one.
  for (int code : {10, 20, 30, 40, 41, 68, 69}) EXPECT_EQ(1, countOf(codes, code)) << code;
  // Neither the view center of group 12 nor a subclass marker of group 100 belongs to this form.
  EXPECT_EQ(0, countOf(codes, 12));
  EXPECT_EQ(0, countOf(codes, 100));
}

TEST_F(ViewportFilingTest, R14SaveCarriesTheViewInExtendedDataAndTheLoadTakesItBack)
{
  OdDbViewportPtr vp = paperViewport();
  // Adds the origin flag to the icon settings, which gives the 3 checked in the extended data
  // below.
  vp->setUcsIconAtOrigin();
  const OdDbObjectId frozen = layer(u"Frozen");
  OdArray<OdDbObjectId> ids;
  ids.append(frozen);
  vp->freezeLayersInViewport(ids);
  // Both texts are taken before the save is prepared and serve as the measure for the viewport
  // loaded at the end.
  const std::string viewBefore = view(vp.get()), ucsBefore = ucs(vp.get());
  Impl* d = implOf(vp.get());
  // Save type 0 is DWG and 21 is R14: the fields which that file cannot hold go into extended data
  // and into the round-trip xrecord.
  d->prepareForSave(vp.get(), 0, 21);
  OdResBufPtr data = vp->xData(OD_T("ACAD"));
  ASSERT_FALSE(data.isNull());
  // One frozen layer adds one name, so the chain has 4 leading items, 2 points, 7 reals, 8
  // integers, 7 reals, 1 flag, 3 items for the layer list and 1 closing brace: 33.
  std::vector<std::string> items;
  for (OdResBufPtr rb = data; !rb.isNull(); rb = rb->next()) items.push_back(std::to_string(rb->restype()));
  // 1001 ACAD, 1000 MVIEW, "{", 16, target and direction, 7 reals, 8 integers, 7 reals, hidden
  // lines, "{", one layer name, "}", "}".
  ASSERT_EQ(33u, items.size());
  OdResBufPtr rb = data->next();
  EXPECT_EQ(OdString(OD_T("MVIEW")), rb->getString());
  // Steps over the opening brace to the 16.
  rb = rb->next()->next();
  EXPECT_EQ(16, rb->getInt16());
  // Ten steps from the 16: target, direction, seven reals, then the first of the eight integers.
  for (int i = 0; i < 10; ++i) rb = rb->next();
  EXPECT_EQ(1, rb->getInt16());  // view mode: perspective
  EXPECT_EQ(250, rb->next()->getInt16());
  EXPECT_EQ(3, rb->next()->next()->next()->getInt16());  // icon visible and at origin
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(
      OdDbDictionary::castFrom(vp->extensionDictionary().openObject().get())->getAt(OD_T("ACAD_XREC_ROUNDTRIP")).openObject().get());
  ASSERT_FALSE(xrecord.isNull());
  std::vector<std::string> markers;
  // A 102 item opens a run of data and names it. Both the names and their order are checked.
  for (OdResBufPtr r = xrecord->rbChain(); !r.isNull(); r = r->next())
    if (r->restype() == 102) markers.push_back(OdAnsiString(r->getString(), 0).c_str());
  EXPECT_EQ((std::vector<std::string>{"UCS", "VIEW", "NEWVIEWCONTROL", "SHADEPLOT"}), markers);
  xrecord.release();

  // What an R14 file brings back: the rectangle and the header record, the rest in the data.
  OdDbViewportPtr loaded = OdDbViewport::createObject();
  // The new viewport joins the same paper space, so the ids in the data, such as that of the
  // frozen layer, mean the same objects.
  OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject(OdDbObject::kForWrite).get())
      ->appendOdDbEntity(loaded.get());
  // Neither view() nor ucs() prints the rectangle, so what they show must come from the extended
  // data and the xrecord.
  loaded->setCenterPoint(vp->centerPoint());
  loaded->setXData(data.get());
  loaded->createExtensionDictionary();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(loaded->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  OdDbXrecordPtr copy = OdDbXrecord::createObject();
  dictionary->setAt(OD_T("ACAD_XREC_ROUNDTRIP"), copy.get());
  // The saved runs are copied item by item into an xrecord of the loaded viewport, as if they had
  // come from the file.
  copy->setFromRbChain(OdDbXrecord::castFrom(OdDbDictionary::castFrom(vp->extensionDictionary().openObject().get())
                                                 ->getAt(OD_T("ACAD_XREC_ROUNDTRIP"))
                                                 .openObject()
                                                 .get())
                           ->rbChain()
                           .get());
  // Both are closed before completeLoad, which has to open them and take them away.
  copy.release();
  dictionary.release();
  // Takes the same save type and version as prepareForSave did, since these decide which data is
  // looked for.
  implOf(loaded.get())->completeLoad(loaded.get(), 0, 21);
  EXPECT_EQ(viewBefore, view(loaded.get()));
  EXPECT_EQ(ucsBefore, ucs(loaded.get()));
  EXPECT_TRUE(loaded->isLayerFrozenInViewport(frozen));
  // The data is used up: either nothing is left or just the application name without items.
  EXPECT_TRUE(loaded->xData(OD_T("ACAD")).isNull() || loaded->xData(OD_T("ACAD"))->next().isNull());
  // The round-trip xrecord was the only entry, and the dictionary goes with it.
  EXPECT_TRUE(loaded->extensionDictionary().isNull());
}

TEST_F(ViewportFilingTest, SaveFormsOfTheRoundTripRuns)
{
  struct Case
  {
    int saveType, version;
    std::vector<std::string> markers;
    // Whether the ACAD extended data is expected; the markers are the runs expected in the
    // xrecord, in order.
    bool mview;
  };
  // Version 23 has the view in its own fields but not the shade plot, so that run alone remains.
  // From 25 on the shade plot is a field too and nothing extra is written.
  const Case cases[] = {
      {1, 21, {}, true},                                   // DXF: the extended data only
      {0, 19, {"VIEW", "NEWVIEWCONTROL", "SHADEPLOT"}, true},  // no UCS run before R14
      {0, 23, {"SHADEPLOT"}, false},
      {0, 25, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.saveType) + " " + std::to_string(c.version));
    // A new viewport for each case, so data left by an earlier save cannot be mistaken for that of
    // this one.
    OdDbViewportPtr vp = paperViewport();
    implOf(vp.get())->prepareForSave(vp.get(), c.saveType, c.version);
    std::vector<std::string> markers;
    if (!vp->extensionDictionary().isNull()) {
      OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(OdDbDictionary::castFrom(vp->extensionDictionary().openObject().get())
                                                         ->getAt(OD_T("ACAD_XREC_ROUNDTRIP"))
                                                         .openObject()
                                                         .get());
      // A missing xrecord gives an empty chain and so no markers, the same as a missing
      // dictionary.
      for (OdResBufPtr r = xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain(); !r.isNull(); r = r->next())
        if (r->restype() == 102) markers.push_back(OdAnsiString(r->getString(), 0).c_str());
    }
    EXPECT_EQ(c.markers, markers);
    EXPECT_EQ(c.mview, !vp->xData(OD_T("ACAD")).isNull());
  }
}

TEST_F(ViewportFilingTest, MalformedExtendedDataKeepsWhatWasReadAndGoes)
{
  OdDbViewportPtr vp = paperViewport();
  // Remembered because the snap increment would come later in the data than the point where it
  // breaks off.
  const OdGeVector2d increment = vp->snapIncrement();
  // Extended data belongs to a registered application, so the name is registered before the data
  // is attached.
  OdDbObjectId app = drawing->real().addRegApp(OdString(OD_T("ACAD")));
  ASSERT_FALSE(app.isNull());
  // Ends after the target: the target is taken, the rest stays, the data goes.
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(OD_T("ACAD"));
  OdResBufPtr at = head;
  // Appends an item at the end, moves at to it and returns it, so its value can be set in the same
  // line.
  const auto add = [&](int code) {
    OdResBufPtr rb = OdResBuf::newRb(code);
    at->setNext(rb.get());
    at = rb;
    return rb;
  };
  add(1000)->setString(OD_T("MVIEW"));
  add(1002)->setString(OD_T("{"));
  add(1070)->setInt16(16);
  add(1010)->setPoint3d(OdGePoint3d(9, 8, 7));
  vp->setXData(head.get());
  implOf(vp.get())->completeLoad(vp.get(), 0, 21);
  EXPECT_EQ(OdGePoint3d(9, 8, 7), vp->viewTarget());
  // The direction would be the next item. As it is missing, the value set by paperViewport stays.
  EXPECT_EQ(OdGeVector3d(0, -1, 1), vp->viewDirection());
  EXPECT_EQ(increment, vp->snapIncrement());
  OdResBufPtr left = vp->xData(OD_T("ACAD"));
  EXPECT_TRUE(left.isNull() || left->next().isNull());
}

// Releases before R11 hold viewports in paper space only: before a save to them a viewport of
// model space or of an ordinary block is erased, one of a layout's block stays; later
// releases keep all three.
TEST_F(ViewportFilingTest, SavesBeforeR11EraseTheViewportsOutsideTheLayouts)
{
  OdDbBlockTableRecordPtr plain = OdDbBlockTableRecord::createObject();
  plain->setName(OD_T("PLAIN"));
  // The block has no layout, which is what sets it apart from paper space here.
  const OdDbObjectId plainId = drawing->real().add(plain.get(), database->getBlockTableId());
  plain.release();
  const struct
  {
    const char* owner;
    OdDbObjectId block;
  } owners[] = {{"model space", database->getModelSpaceId()}, {"a plain block", plainId},
                {"paper space", database->getPaperSpaceId()}};
  // 13 is the last version for which viewports are erased; 14 and 16 must keep all three.
  for (const int version : {13, 14, 16}) {
    for (const auto& owner : owners) {
      SCOPED_TRACE(std::string(owner.owner) + " version " + std::to_string(version));
      OdDbBlockTableRecordPtr block =
          OdDbBlockTableRecord::castFrom(owner.block.openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(block.isNull());
      OdDbViewportPtr vp = OdDbViewport::createObject();
      block->appendOdDbEntity(vp.get());
      // The block is closed before the save is prepared, since that step may have to erase an
      // entity in it.
      block.release();
      // The id is kept because it can still be asked about erasure once the viewport is gone.
      const OdDbObjectId id = vp->objectId();
      implOf(vp.get())->prepareForSave(vp.get(), 1, version);
      const bool outside = owner.block != database->getPaperSpaceId();
      // Both conditions are needed: model space at 13 gives true, model space at 14 and paper
      // space at 13 give false.
      EXPECT_EQ(version <= 13 && outside, id.isErased());
      // A viewport that stays gets the data of the older releases.
      if (!id.isErased()) {
        EXPECT_FALSE(vp->xData(OD_T("ACAD")).isNull());
      }
    }
  }
}

TEST_F(ViewportFilingTest, LayersOfAnotherAnnotationScaleAreFrozenBeforeASave)
{
  // Two stand-ins for scale objects: scales are told apart by their ids.
  OdDbDictionaryPtr named =
      OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId ownScale = named->setAt(OD_T("SCALE_A"), OdDbXrecord::createObject().get());
  const OdDbObjectId otherScale = named->setAt(OD_T("SCALE_B"), OdDbXrecord::createObject().get());
  named.release();
  // Stores one reference under the key. Layers and viewports use different keys, so the key is
  // passed in.
  const auto nameScale = [](OdDbObject* object, const OdChar* key, const OdDbObjectId& scale) {
    OdResBufPtr item = OdResBuf::newRb(340);
    item->setObjectId(scale);
    object->getOrCreateXrecord(key)->setFromRbChain(item.get());
  };
  // Three layers: one with the viewport's scale, one with another scale and one with none. Only
  // the second may be frozen.
  const OdDbObjectId ofOwnScale = layer(u"OWN_SCALE"), ofOtherScale = layer(u"OTHER_SCALE"), plain = layer(u"PLAIN");
  for (const OdDbObjectId& id : {ofOwnScale, ofOtherScale}) {
    OdDbObjectPtr record = id.openObject(OdDbObject::kForWrite);
    nameScale(record.get(), OD_T("ASDK_XREC_ANNO_SCALE_INFO"), id == ofOwnScale ? ownScale : otherScale);
  }
  // Both viewports get the same scale, so the different outcome at the end is due to this one
  // being the overall viewport, which is added first.
  OdDbViewportPtr overall = residentViewport();
  OdDbViewportPtr vp = residentViewport();
  for (OdDbViewport* each : {overall.get(), vp.get()})
    nameScale(each, OD_T("ASDK_XREC_ANNOTATION_SCALE_INFO"), ownScale);

  struct Case
  {
    int fidelity, saveType, version;
    bool frozen;
  };
  // Freezing needs fidelity 1 and a version that is late enough, and the limit depends on the save
  // type: 21 is enough for type 0, while type 1 refuses 21 and accepts 23.
  for (const Case& c : {Case{0, 0, 29, false}, Case{1, 1, 21, false}, Case{1, 0, 16, false}, Case{1, 0, 21, true},
                        Case{1, 1, 23, true}}) {
    SCOPED_TRACE(std::to_string(c.fidelity) + " " + std::to_string(c.saveType) + " " + std::to_string(c.version));
    // Clears what an earlier case froze, so each result is that of its own save.
    vp->thawAllLayersInViewport();
    drawing->real().host()->setSAVEFIDELITY(OdInt16(c.fidelity));
    implOf(vp.get())->prepareForSave(vp.get(), c.saveType, c.version);
    EXPECT_EQ(c.frozen, vp->isLayerFrozenInViewport(ofOtherScale));
    EXPECT_FALSE(vp->isLayerFrozenInViewport(ofOwnScale));
    EXPECT_FALSE(vp->isLayerFrozenInViewport(plain));
  }
  // A second save adds nothing twice; the overall viewport keeps its list.
  implOf(vp.get())->prepareForSave(vp.get(), 0, 29);
  OdArray<OdDbObjectId> frozen;
  vp->getFrozenLayerList(frozen);
  EXPECT_EQ(1u, frozen.size());
  // The same settings and scale that froze the layer in vp leave this viewport's list alone.
  implOf(overall.get())->prepareForSave(overall.get(), 0, 29);
  EXPECT_FALSE(overall->isLayerFrozenInViewport(ofOtherScale));
}

}  // namespace
