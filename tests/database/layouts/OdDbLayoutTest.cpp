// Layouts: the name check and renaming, tab orders, joining the layout dictionary, the header
// values of the current layouts, the viewport lists as filed, audit, and the paper.
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Makes the array type of the viewport lists from a braced list; order, null ids and duplicates
// are kept as given.
OdArray<OdDbObjectId> idList(std::initializer_list<OdDbObjectId> ids)
{
  OdArray<OdDbObjectId> list;
  for (const OdDbObjectId& id : ids) list.append(id);
  return list;
}

// A new drawing of a real database, with the database module started: its model and paper
// space blocks, its layout dictionary (holding Model and Layout1) and its header.
class LayoutTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    model = database->getModelSpaceId();
    paper = database->getPaperSpaceId();
    // With false no dictionary is to be made, so a drawing without one fails in SetUp and not
    // later in some test.
    layouts = database->getLayoutDictionaryId(false);
    ASSERT_FALSE(model.isNull());
    ASSERT_FALSE(paper.isNull());
    ASSERT_FALSE(layouts.isNull());
  }
  // A block that no layout is on yet; a layout put on it is neither the model layout nor the
  // current paper layout.
  OdDbObjectId addBlock() { return drawing->add(OdDbBlockTableRecord::createObject().get()); }
  // A resident layout on the block, open for write.
  OdDbLayoutPtr residentLayout(const OdDbObjectId& block, const char16_t* name = u"Sheet")
  {
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    // Name and block are written straight into the implementation, past the setters and their
    // checks. The layout is added to the database but not to the layout dictionary, so a test can
    // have a second "Model" or "Layout1" without a clash of keys.
    implOf(layout.get())->m_layoutName = OdString(name);
    implOf(layout.get())->m_blockTableRecordId = block;
    drawing->add(layout.get());
    return layout;
  }
  OdDbDictionaryPtr layoutDictionary()
  {
    // Opened for write: callers use it within one statement or in a scope of its own, so that it
    // is closed again before the layout code opens the dictionary.
    return OdDbDictionary::castFrom(layouts.openObject(OdDbObject::kForWrite).get());
  }

  OdDbObjectId model, paper, layouts;
};
}  // namespace

TEST(LayoutName, ForbiddenCharactersAreRefusedAndTheRestPass)
{
  // The empty name passes as well: the check looks for forbidden characters, not for a name that
  // can be used.
  for (const char16_t* name : {u"", u"Layout1", u"Floor plan 2.b", u"East_wing-3"})
    EXPECT_TRUE(odDbIsValidLayoutName(OdString(name))) << OdAnsiString(OdString(name), 0).c_str();
  // Each name has a single forbidden character between two plain letters, so a failure points
  // straight at the character that was let through.
  for (const char16_t* name : {u"a<b", u"a>b", u"a/b", u"a\\b", u"a\"b", u"a:b", u"a;b", u"a?b", u"a*b", u"a|b",
                               u"a,b", u"a=b", u"a`b"})
    EXPECT_FALSE(odDbIsValidLayoutName(OdString(name))) << OdAnsiString(OdString(name), 0).c_str();
  // A name of 65535 characters is not judged at all: the check raises an error where it otherwise
  // returns false, so a caller has to reckon with both.
  const OdString huge(OdChar('x'), 65535);
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbIsValidLayoutName(huge); }));
}

TEST(Layout, NewLayoutHasTheDefaultsAndTakesAnyNameOutsideADatabase)
{
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  EXPECT_TRUE(layout->getLayoutName().isEmpty());
  EXPECT_TRUE(layout->getBlockTableRecordId().isNull());
  EXPECT_TRUE(layout->getPsLtScale());
  EXPECT_FALSE(layout->getLimCheck());
  EXPECT_EQ(0, layout->getTabOrder());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), implOf(layout.get())->m_ucsXAxis);
  // The flags include 0x10, the bit that the paper test further down clears to get at the custom
  // scale.
  EXPECT_EQ(0x2B0, implOf(layout.get())->m_plotLayoutFlags);
  // odDbIsValidLayoutName refuses this name for its comma, yet the setter takes it, because the
  // layout is in no database and has no dictionary key to follow.
  layout->setLayoutName(OD_T("a,b"));
  EXPECT_EQ(OdString(OD_T("a,b")), layout->getLayoutName());
}

TEST(Layout, TabOrderKeepsTheLowSixteenBitsSignExtended)
{
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  struct Case { int given; int stored; };
  // 70000 - 65536 = 4464, and 32768 is 0x8000, whose top bit becomes the sign and gives -32768.
  // Too large a number is cut down, not refused.
  for (const Case& c : {Case{70000, 4464}, Case{-1, -1}, Case{32768, -32768}, Case{5, 5}}) {
    layout->setTabOrder(c.given);
    EXPECT_EQ(c.stored, layout->getTabOrder()) << c.given;
  }
}

TEST(Layout, SettingTheBlockMakesTheViewportListsStale)
{
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  TestDatabase db;
  implOf(layout.get())->m_viewports.append(db.add(newPlainObject().get()));
  layout->setBlockTableRecordId(db.add(newPlainObject().get()));
  EXPECT_TRUE(implOf(layout.get())->m_viewports.isEmpty());
  // Stale has a definite form: no viewports, and an activation list with one null id in it. An
  // empty activation list would not be the same state.
  ASSERT_EQ(1u, implOf(layout.get())->m_activation.size());
  EXPECT_TRUE(implOf(layout.get())->m_activation[0].isNull());
}

namespace
{
TEST_F(LayoutTest, AddedLayoutWithATakenNameIsNumberedFromTheEntryCount)
{
  int entries = 0;
  {
    OdDbDictionaryPtr dictionary = layoutDictionary();
    // A new drawing holds Model and Layout1.
    ASSERT_TRUE(dictionary->has(OD_T("Model")));
    ASSERT_TRUE(dictionary->has(OD_T("Layout1")));
    // A plain object is enough to take the key; that it is no layout makes no difference.
    dictionary->setAt(OD_T("Sheet"), newPlainObject().get());
    // Counted after Sheet went in, because the new name and tab start from this number: with four
    // entries they would be Layout4 and tab 4.
    entries = int(dictionary->numEntries());
  }
  OdString expected(OD_T("Layout"));
  for (char digit : std::to_string(entries)) expected += OdChar(digit);
  // Were this name taken too, the numbering would go past it and the expected name would be wrong.
  ASSERT_FALSE(layoutDictionary()->has(expected));
  const OdDbObjectId block = addBlock();
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(OD_T("SHEET"));  // keys ignore letter case
  // One call does the whole joining: it adds the layout to the database, finds a free name, sets
  // the tab, files the layout under its key and links layout and block both ways.
  layout->addToLayoutDict(database, block);
  EXPECT_EQ(expected, layout->getLayoutName());
  // The tab is the entry count from before the layout joined, with the plain object under Sheet
  // counted in, so it is not a count of layouts.
  EXPECT_EQ(entries, layout->getTabOrder());
  EXPECT_EQ(block, layout->getBlockTableRecordId());
  EXPECT_EQ(layout->objectId(), layoutDictionary()->getAt(expected));
  EXPECT_EQ(layout->objectId(),
            OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForRead).get())->getLayoutId());
}

TEST_F(LayoutTest, RenamingFollowsTheDictionaryAndRefusesWhatItCannotTake)
{
  OdDbLayoutPtr other = OdDbLayout::createObject();
  other->setLayoutName(OD_T("Other"));
  other->addToLayoutDict(database, addBlock());
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(OD_T("Plan"));
  layout->addToLayoutDict(database, addBlock());

  // A refused rename has to leave everything as it was: the layout's name, its own key and the key
  // of the layout that holds the wanted name.
  EXPECT_EQ(eLayoutAlreadyExists, codeOf([&] { layout->setLayoutName(OD_T("Other")); }));
  EXPECT_EQ(OdString(OD_T("Plan")), layout->getLayoutName());
  EXPECT_EQ(layout->objectId(), layoutDictionary()->getAt(OD_T("Plan")));
  EXPECT_EQ(other->objectId(), layoutDictionary()->getAt(OD_T("Other")));
  // Once a layout is in the dictionary its new name is checked, whereas a layout outside a
  // database takes any.
  EXPECT_EQ(eInvalidLayoutName, codeOf([&] { layout->setLayoutName(OD_T("Plan;2")); }));

  layout->setLayoutName(OD_T("Section"));
  EXPECT_EQ(OdString(OD_T("Section")), layout->getLayoutName());
  EXPECT_EQ(layout->objectId(), layoutDictionary()->getAt(OD_T("Section")));
  // The old key has to go, or one layout would be found under two names.
  EXPECT_FALSE(layoutDictionary()->has(OD_T("Plan")));

  // This layout is on the model block but has no entry in the layout dictionary; the rename is
  // refused all the same.
  OdDbLayoutPtr modelLayout = residentLayout(model, u"Model");
  EXPECT_EQ(eModelSpaceLayoutCantBeRenamed, codeOf([&] { modelLayout->setLayoutName(OD_T("Mine")); }));
}

TEST_F(LayoutTest, HeaderValuesOfTheCurrentLayoutsGoToTheHeader)
{
  // The block decides where a setter's value goes: on the model block to LIMMIN and its like, on
  // the current paper block to PLIMMIN and its like, and on another block into the layout's own
  // field.
  OdDbLayoutPtr modelLayout = residentLayout(model, u"Model");
  OdDbLayoutPtr current = residentLayout(paper, u"Layout1");
  OdDbLayoutPtr other = residentLayout(addBlock(), u"Layout2");

  const OdGePoint2d otherLimMin = database->getLIMMIN(), otherPLimMin = database->getPLIMMIN();
  const bool plimcheck = database->getPLIMCHECK();
  // Both start at the opposite of what is expected below, so a value that never reached the header
  // would show.
  database->setPSLTSCALE(true);
  database->setLIMCHECK(false);
  modelLayout->setLimMin(OdGePoint2d(1, 2));
  current->setLimMin(OdGePoint2d(3, 4));
  current->setExtMax(OdGePoint3d(5, 6, 0));
  current->setPsLtScale(false);
  // Comes after the current layout's false on purpose: if the model layout passed its true on,
  // PSLTSCALE would be true again and the check below would fail.
  modelLayout->setPsLtScale(true);  // model space has no PSLTSCALE of its own: nothing happens
  modelLayout->setLimCheck(true);
  other->setLimMin(OdGePoint2d(7, 8));
  other->setLimCheck(true);

  EXPECT_EQ(OdGePoint2d(1, 2), database->getLIMMIN());
  EXPECT_EQ(OdGePoint2d(3, 4), database->getPLIMMIN());
  EXPECT_EQ(OdGePoint3d(5, 6, 0), database->getPEXTMAX());
  EXPECT_FALSE(database->getPSLTSCALE());
  EXPECT_TRUE(database->getLIMCHECK());
  // The other layout's values stay its own.
  EXPECT_NE(OdGePoint2d(7, 8), database->getLIMMIN());
  EXPECT_NE(OdGePoint2d(7, 8), database->getPLIMMIN());
  // Neither limit was (7, 8) before the calls; otherwise the two checks above would say nothing
  // about the setters.
  EXPECT_NE(otherLimMin, OdGePoint2d(7, 8));
  EXPECT_NE(otherPLimMin, OdGePoint2d(7, 8));
  // The other layout's setLimCheck(true) must not get here, whatever value the drawing started
  // with.
  EXPECT_EQ(plimcheck, database->getPLIMCHECK());
  // The current layouts keep their fields until the header's values come back.
  EXPECT_EQ(OdGePoint2d(0, 0), modelLayout->getLimMin());
  EXPECT_EQ(OdGePoint2d(0, 0), current->getLimMin());
  EXPECT_TRUE(modelLayout->getPsLtScale());
  EXPECT_EQ(OdGePoint2d(7, 8), other->getLimMin());
  EXPECT_TRUE(other->getLimCheck());
}

TEST_F(LayoutTest, DwgViewportListsByReleaseAndFilerKind)
{
  OdDbObjectId a = drawing->add(newPlainObject().get());
  OdDbObjectId b = drawing->add(newPlainObject().get());
  OdDbObjectId gone = drawing->add(newPlainObject().get());
  // Erasing leaves the id in both lists, so the writer has to tell live viewports from erased ones
  // by itself.
  gone.openObject(OdDbObject::kForWrite)->erase();
  ASSERT_TRUE(gone.isErased());
  OdDbLayoutPtr layout = residentLayout(paper);
  implOf(layout.get())->m_viewports = idList({a, gone, b});
  // The second list runs in order of activation, not of creation. The erased viewport stands
  // first, so the active one is b, the first that is still live.
  implOf(layout.get())->m_activation = idList({gone, b, a});

  struct Case
  {
    OdDbFiler::FilerType kind;
    OdInt32 version;
    std::vector<OdDbObjectId> viewports;
    std::vector<OdDbObjectId> activation;
  };
  // For a file or a copy at 25 the erased id drops out, and gone, b, a becomes b, a. Undo files
  // both lists untouched, since undoing can bring an erased viewport back. At 23 a file keeps b
  // alone, while a copy carries no viewport and comes back with the one null id that marks stale
  // lists.
  const Case cases[] = {
      // A file keeps the live viewports; the active one (the first live activation) goes in front.
      {OdDbFiler::kFileFiler, 25, {a, b}, {b, a}},
      {OdDbFiler::kCopyFiler, 25, {a, b}, {b, a}},
      {OdDbFiler::kUndoFiler, 25, {a, gone, b}, {gone, b, a}},
      // Before R2004 only the active viewport travels; the lists are rebuilt on first use.
      {OdDbFiler::kFileFiler, 23, {}, {b}},
      {OdDbFiler::kCopyFiler, 23, {}, {OdDbObjectId()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.version));
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(c.kind, c.version);
    layout->writeDwgFields(filer.get());
    filer->rewind();
    OdDbLayoutPtr back = OdDbLayout::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    // Reading has to use up exactly what was written; a field too few or too many would shift all
    // that follows it.
    EXPECT_EQ(filer->size(), size_t(filer->tell()));
    EXPECT_EQ(OdString(OD_T("Sheet")), back->getLayoutName());
    EXPECT_EQ(paper, back->getBlockTableRecordId());
    const OdDbLayoutImpl* impl = implOf(back.get());
    EXPECT_EQ(c.viewports, std::vector<OdDbObjectId>(impl->m_viewports.begin(), impl->m_viewports.end()));
    EXPECT_EQ(c.activation, std::vector<OdDbObjectId>(impl->m_activation.begin(), impl->m_activation.end()));
  }
}

TEST_F(LayoutTest, DwgRoundTripOfTheLayoutValues)
{
  OdDbLayoutPtr layout = residentLayout(paper);
  // The fields are set directly because this layout is on the current paper block: setLimMin or
  // setExtMax would send their values to the header, and the fields that are filed would stay as
  // they were.
  OdDbLayoutImpl* impl = implOf(layout.get());
  impl->m_tabOrder = 7;
  impl->m_layoutFlags = 0x3;
  impl->m_limMin = OdGePoint2d(-1, -2);
  impl->m_limMax = OdGePoint2d(30, 20);
  impl->m_insBase = OdGePoint3d(1, 1, 1);
  impl->m_extMin = OdGePoint3d(-5, -5, 0);
  impl->m_extMax = OdGePoint3d(5, 5, 1);
  impl->m_ucsOrigin = OdGePoint3d(2, 3, 4);
  impl->m_elevation = 1.25;
  impl->m_orthoUcsType = 3;
  impl->m_namedUcsId = drawing->add(newPlainObject().get());
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  layout->writeDwgFields(filer.get());
  filer->rewind();
  OdDbLayoutPtr back = OdDbLayout::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  const OdDbLayoutImpl* got = implOf(back.get());
  EXPECT_EQ(7, got->m_tabOrder);
  EXPECT_EQ(0x3, got->m_layoutFlags);
  EXPECT_EQ(impl->m_limMin, got->m_limMin);
  EXPECT_EQ(impl->m_limMax, got->m_limMax);
  EXPECT_EQ(impl->m_insBase, got->m_insBase);
  EXPECT_EQ(impl->m_extMin, got->m_extMin);
  EXPECT_EQ(impl->m_extMax, got->m_extMax);
  EXPECT_EQ(impl->m_ucsOrigin, got->m_ucsOrigin);
  EXPECT_EQ(1.25, got->m_elevation);
  EXPECT_EQ(3, got->m_orthoUcsType);
  EXPECT_EQ(impl->m_namedUcsId, got->m_namedUcsId);
}

TEST_F(LayoutTest, TheModelLayoutKeepsNoActiveViewportFromAFile)
{
  OdDbLayoutPtr layout = residentLayout(model, u"Model");
  const OdDbObjectId viewport = drawing->add(newPlainObject().get());
  implOf(layout.get())->m_activation = idList({viewport});
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 25);
  layout->writeDwgFields(filer.get());
  filer->rewind();
  OdDbLayoutPtr back = residentLayout(model, u"Other");
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  // The model layout's active viewport is the viewport table's, never the one filed.
  EXPECT_FALSE(implOf(back.get())->m_activation.contains(viewport));
  // The getter is asked as well as the list: an id kept out of the list must not come back through
  // activeViewportId.
  EXPECT_NE(viewport, back->activeViewportId());
}

TEST_F(LayoutTest, DxfRoundTripAndNullIdsLeftOut)
{
  // No block: no viewport lists are rebuilt from one on reading.
  OdDbLayoutPtr layout = residentLayout(OdDbObjectId(), u"Plan");
  OdDbLayoutImpl* impl = implOf(layout.get());
  impl->m_tabOrder = 2;
  impl->m_limMax = OdGePoint2d(420, 297);
  impl->m_extMin = OdGePoint3d(-1, -2, -3);
  impl->m_elevation = 4.5;
  impl->m_orthoUcsType = 2;
  // This value belongs to the plot settings, so the round trip covers the base class's groups as
  // well as the layout's own.
  impl->m_plotPaperUnits = 1;
  TestFiling out = makeAsciiFiling(27);
  layout->writeDxfFields(out.filer.get());
  std::string groups = withoutCr(out.bytes());
  // Searched as one piece to fix the order too: the name is the first group after the subclass
  // marker and the flags, group 70, come next.
  EXPECT_NE(std::string::npos, groups.find("100\nAcDbLayout\n  1\nPlan\n 70\n"));
  // Both UCS ids and the active viewport are null here. Their groups are missing altogether; no
  // zero handle is written in their place.
  EXPECT_EQ(std::string::npos, groups.find("345\n"));
  EXPECT_EQ(std::string::npos, groups.find("346\n"));
  EXPECT_EQ(std::string::npos, groups.find("331\n"));
  // The base class's groups come first, each part under its own marker, because the two parts use
  // some group codes for different values.
  EXPECT_LT(groups.find("100\nAcDbPlotSettings\n"), groups.find("100\nAcDbLayout\n"));
  // The fields were written without anything after them; the added ENDSEC gives the reader a group
  // 0 to stop at.
  TestFiling in = asciiReading(out.bytes() + "  0\nENDSEC\n", 27);
  OdDbLayoutPtr back = OdDbLayout::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  const OdDbLayoutImpl* got = implOf(back.get());
  EXPECT_EQ(OdString(OD_T("Plan")), got->m_layoutName);
  EXPECT_EQ(2, got->m_tabOrder);
  EXPECT_EQ(impl->m_limMax, got->m_limMax);
  EXPECT_EQ(impl->m_extMin, got->m_extMin);
  EXPECT_EQ(4.5, got->m_elevation);
  EXPECT_EQ(2, got->m_orthoUcsType);
  EXPECT_EQ(1, got->m_plotPaperUnits);
}

TEST_F(LayoutTest, DxfTabOrderIsSignExtendedFromSixteenBits)
{
  // Group 1 comes twice: the first belongs to AcDbPlotSettings and the second, Neg, is the
  // layout's name, so only the marker before it tells them apart.
  const std::string text =
      "100\nAcDbPlotSettings\n  1\n\n100\nAcDbLayout\n  1\nNeg\n 71\n-3\n 76\n-1\n  0\nENDSEC\n";
  TestFiling in = asciiReading(text, 27);
  OdDbLayoutPtr back = OdDbLayout::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  // Without the sign extension the 16 bits of -3 would read as 65533.
  EXPECT_EQ(-3, back->getTabOrder());
  EXPECT_EQ(-1, implOf(back.get())->m_orthoUcsType);
}

TEST_F(LayoutTest, AuditFindsAWrongModelTypeFlagAndAnOverallViewportOutsideTheBlock)
{
  // Both rounds share the drawing's audit info and list of printed reports, so the counters are
  // compared as differences and the list is cleared each time.
  OdDbAuditInfo* info = drawing->real().auditInfo();
  std::vector<std::string>& reports = drawing->real().printed;
  struct Case { bool fix; };
  // The first round only reports and the second repairs. Each gets a new layout with the same two
  // faults, so the second owes nothing to the first.
  for (const Case& c : {Case{false}, Case{true}}) {
    info->setFixErrors(c.fix);
    const int found = info->numErrors(), fixed = info->numFixes();
    reports.clear();
    OdDbLayoutPtr layout = residentLayout(paper);
    layout->setModelType(true);
    // The object is no viewport of the paper block; together with the model flag set on a paper
    // layout this makes two faults.
    implOf(layout.get())->m_viewports = idList({drawing->add(newPlainObject().get())});
    layout->audit(info);
    ASSERT_EQ(2u, reports.size());
    // Only the beginning is compared, because the id that follows differs from round to round.
    EXPECT_EQ(0u, reports[0].find("Overall Viewport Id (")) << reports[0];
    EXPECT_EQ("Layout has invalid ModelType flag | Invalid | Set to False", reports[1]);
    EXPECT_EQ(2, info->numErrors() - found);
    EXPECT_EQ(c.fix ? 2 : 0, info->numFixes() - fixed);
    // Repairing clears the flag and empties the viewport list; when only reporting, both stay as
    // they were found.
    EXPECT_EQ(!c.fix, layout->modelType());
    EXPECT_EQ(!c.fix, !implOf(layout.get())->m_viewports.isEmpty());
  }
  OdDbLayoutPtr modelLayout = residentLayout(model, u"Model");
  reports.clear();
  // The fault is the opposite one here: residentLayout leaves the flag unset on a layout of the
  // model block. Its viewport list is empty, so one report is all there is.
  modelLayout->audit(info);
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ("Layout has invalid ModelType flag | Invalid | Set to True", reports[0]);
}

TEST(LayoutPaper, PaperAndMarginCornersFollowUnitsScaleAndRotation)
{
  struct Case
  {
    const char* what;
    OdInt16 units, rotation;
    double width, height, left, bottom, right, top, numerator;
    OdGePoint3d paper0, paper2, margin0, margin2;
  };
  // The origin is the corner of the printable area. A4 landscape: the paper runs from (-7.5, -20)
  // to (297 - 7.5, 210 - 20) = (289.5, 190), the margins to (289.5 - 7.5, 190 - 20) = (282, 170).
  // A quarter turn swaps width with height and the side margins with the bottom and top ones. In
  // inches the millimetres are divided by 25.4, so 215.9 gives 8.5. A scale of 0 collapses all
  // corners to the origin.
  const Case cases[] = {
      {"A4 landscape", 1, 0, 297, 210, 7.5, 20, 7.5, 20, 1,
       {-7.5, -20, 0}, {289.5, 190, 0}, {0, 0, 0}, {282, 170, 0}},
      {"A4 quarter turn", 1, 1, 297, 210, 7.5, 20, 7.5, 20, 1,
       {-20, -7.5, 0}, {190, 289.5, 0}, {0, 0, 0}, {170, 282, 0}},
      {"Letter in inches", 0, 0, 215.9, 279.4, 0, 0, 0, 0, 1,
       {0, 0, 0}, {8.5, 11, 0}, {0, 0, 0}, {8.5, 11, 0}},
      {"no scale", 1, 0, 297, 210, 7.5, 20, 7.5, 20, 0,
       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    OdDbLayoutImpl* impl = implOf(layout.get());
    impl->m_plotLayoutFlags &= ~0x10;  // the custom scale
    // Only the numerator is set; the denominator keeps its default, with which a numerator of 1
    // leaves the paper at its own size.
    impl->m_customScaleNumerator = c.numerator;
    impl->m_plotPaperUnits = c.units;
    impl->m_plotRotation = c.rotation;
    impl->m_paperWidth = c.width;
    impl->m_paperHeight = c.height;
    impl->m_leftMargin = c.left;
    impl->m_bottomMargin = c.bottom;
    impl->m_rightMargin = c.right;
    impl->m_topMargin = c.top;
    OdGePoint3d paper[4], margins[4];
    impl->getPaperImage(paper, margins);
    EXPECT_NEAR(c.paper0.x, paper[0].x, 1e-9);
    EXPECT_NEAR(c.paper0.y, paper[0].y, 1e-9);
    EXPECT_NEAR(c.paper2.x, paper[2].x, 1e-9);
    EXPECT_NEAR(c.paper2.y, paper[2].y, 1e-9);
    // Corner 1 shares x with corner 0 and y with corner 2, so the corners go up the left side
    // first and then across.
    EXPECT_EQ(paper[0].x, paper[1].x);
    EXPECT_EQ(paper[2].y, paper[1].y);
    EXPECT_NEAR(c.margin0.x, margins[0].x, 1e-9);
    EXPECT_NEAR(c.margin0.y, margins[0].y, 1e-9);
    EXPECT_NEAR(c.margin2.x, margins[2].x, 1e-9);
    EXPECT_NEAR(c.margin2.y, margins[2].y, 1e-9);
  }
}

TEST(LayoutPaper, PaperToLimitsScaleUsesTheSideAcrossTheLimitsHeight)
{
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  OdDbLayoutImpl* impl = implOf(layout.get());
  impl->m_paperWidth = 210;
  impl->m_paperHeight = 297;
  // Both limits are still (0, 0); the answer is 0 instead of a division by zero.
  EXPECT_EQ(0.0, impl->paperToLimitsScale());  // limits without height
  impl->m_limMax = OdGePoint2d(100, 99);
  impl->m_limMin = OdGePoint2d(0, 0);
  // Unturned, the paper's height is set against the height of the limits: 297 / 99 = 3.
  EXPECT_EQ(3.0, impl->paperToLimitsScale());
  impl->m_plotRotation = 3;
  // A quarter turn either way puts the width across instead, 210 / 99, about 2.12.
  EXPECT_NEAR(210.0 / 99.0, impl->paperToLimitsScale(), 1e-12);
}

TEST_F(LayoutTest, DefaultPageSetupByMeasurementAndOnlyWithoutPaper)
{
  struct Case { bool metric; double width, height; OdInt16 units; const char* media; OdGePoint2d limits; };
  // The page is turned by 90 degrees, so the long side gives the limits' x: 277 out of 297 mm and
  // 10 out of 11 inches, the margins being taken off.
  for (const Case& c : {Case{true, 210, 297, 1, "ISO_A4_(210.00_x_297.00_MM)", OdGePoint2d(277, 202)},
                        Case{false, 215.9, 279.4, 0, "Letter_(8.50_x_11.00_Inches)", OdGePoint2d(10, 8)}}) {
    database->setMEASUREMENT(c.metric ? 1 : 0);
    // No page gives negative limits, so a header that was not updated would show at once.
    database->setPLIMMAX(OdGePoint2d(-1, -1));
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    ASSERT_TRUE(odDbInitLayoutPageSetup(layout.get(), database));
    double width = 0, height = 0;
    layout->getPlotPaperSize(width, height);
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.height, height);
    EXPECT_EQ(c.units, layout->plotPaperUnits());
    EXPECT_EQ(OdDbPlotSettings::k90degrees, layout->plotRotation());
    EXPECT_EQ(OdString(c.media), layout->getCanonicalMediaName());
    // The paper-space limits follow the paper (whole units).
    EXPECT_EQ(c.limits.x, double(int(database->getPLIMMAX().x)));
    EXPECT_EQ(c.limits.y, double(int(database->getPLIMMAX().y)));
    // A layout that has its paper keeps it, and the header is left alone.
    implOf(layout.get())->m_paperWidth = 100;
    // A paper width alone counts as having paper. The markers differ from each other and from any
    // real page, so writing to either limit would be noticed.
    database->setPLIMMIN(OdGePoint2d(-3, -3));
    database->setPLIMMAX(OdGePoint2d(-2, -2));
    EXPECT_FALSE(odDbInitLayoutPageSetup(layout.get(), database));
    EXPECT_EQ(OdGePoint2d(-3, -3), database->getPLIMMIN());
    EXPECT_EQ(OdGePoint2d(-2, -2), database->getPLIMMAX());
  }
  OdDbLayoutPtr letter = OdDbLayout::createObject();
  database->setMEASUREMENT(0);
  odDbInitLayoutPageSetup(letter.get(), database);
  // The two margins are not quite equal and are compared exactly, so the small difference has to
  // come through unrounded.
  EXPECT_EQ(6.35001, letter->getTopMargin());
  EXPECT_EQ(6.35, letter->getBottomMargin());
}

TEST_F(LayoutTest, AnnotationVisibilityNeedsItsExtendedData)
{
  OdDbLayoutPtr loose = OdDbLayout::createObject();
  EXPECT_FALSE(loose->annoAllVisible());
  // The call raises nothing either, so only the getter tells a caller that the value was not
  // taken.
  loose->setAnnoAllVisible(true);  // without a database nothing changes
  EXPECT_FALSE(loose->annoAllVisible());
}

TEST_F(LayoutTest, CloneHandedToADictionaryKeepsItsBlockOnlyWhenTheBlockWasCloned)
{
  // A layout deep-cloned into the layout dictionary, its block mapped beforehand (to a copy
  // made or not made by this clone) or not mapped at all.
  const OdDbObjectId block = addBlock();
  const OdDbObjectId copy = addBlock();
  OdDbObjectId sourceId;
  {
    OdDbLayoutPtr source = residentLayout(block, u"Sheet");
    sourceId = source->objectId();
    // The source stays under Sheet through all rounds, so every clone finds its name taken. The
    // scope closes it before the cloning starts.
    layoutDictionary()->setAt(OD_T("Sheet"), source.get());
  }
  struct Case { bool mapped, cloned; const char* what; };
  const Case cases[] = {{false, false, "not mapped"}, {true, false, "mapped, not cloned"}, {true, true, "cloned"}};
  // The rounds build on each other: each leaves one more clone in the dictionary, so count and
  // expected name are worked out anew.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbIdMappingPtr map = odDbCreateIdMapping(8);  // a copy of objects
    // The entry is made by hand before the clone runs. Its third argument tells whether the copy
    // was made by cloning, and that alone separates the second round from the third.
    if (c.mapped) map->assign(OdDbIdMapEntry(block, copy, c.cloned, true));
    // The key is taken: numbering starts at the entry count and goes past taken names.
    OdUInt32 entries = 0;
    OdString name;
    {
      OdDbDictionaryPtr dictionary = layoutDictionary();
      entries = dictionary->numEntries();
      // The name is empty at first, so the body runs at least once. With five entries it tries
      // Layout5, and if that is taken, Layout6.
      for (OdUInt32 number = entries; name.isEmpty() || dictionary->has(name); ++number) {
        name = OD_T("Layout");
        for (char digit : std::to_string(number)) name += OdChar(digit);
      }
    }
    OdArray<OdDbObjectId> ids;
    ids.append(sourceId);
    // The block is not among the ids to clone, so only the entry in the map can give the clone
    // one.
    database->deepCloneObjects(ids, layouts, *map, false);
    OdDbIdMapEntry entry(sourceId, OdDbObjectId());
    ASSERT_TRUE(map->lookup(entry));
    ASSERT_FALSE(entry.value().isNull());
    OdDbLayoutPtr clone = OdDbLayout::castFrom(entry.value().openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(clone.isNull());
    // The block is kept (as its copy) only when the clone copied it.
    EXPECT_EQ(c.cloned ? copy : OdDbObjectId(), clone->getBlockTableRecordId());
    EXPECT_EQ(name, clone->getLayoutName()) << clone->getLayoutName().ansiChars();
    // The tab is the entry count itself, not the number in the name: with five entries and Layout5
    // taken the name is Layout6, but the tab is 5.
    EXPECT_EQ(int(entries), clone->getTabOrder());
    EXPECT_EQ(clone->objectId(), layoutDictionary()->getAt(name));
  }
}

}  // namespace
