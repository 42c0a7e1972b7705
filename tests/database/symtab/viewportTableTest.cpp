// The viewport table: records of one name side by side (the first "*Active" in table order is
// the active viewport, a new one enters the name index ahead of the others), records without
// a name or of another class refused, and a sample drawing whose VPORT table holds a second
// "*Active" record and one without a name read from DXF.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/symtab/OdDbViewportTableImpl.h"
#include "database/symtab/OdDbViewportTableRecordImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/filers/dwg/DwgFilersLoadTest.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace
{
OdDbViewportTablePtr viewportTable(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbViewportTable::castFrom(db->getViewportTableId().openObject(mode).get());
}

// The names of the live records in table order, each followed by its handle.
std::string recordsOf(OdDbDatabase* db)
{
  std::string out;
  OdDbViewportTablePtr table = viewportTable(db);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    out += std::string(out.empty() ? "" : " ") + record->getName().ansiChars() + "/" +
           record->objectId().getHandle().ascii().ansiChars();
  }
  return out;
}

class ViewportTableTest : public NewDrawingTest
{
protected:
  OdDbObjectId addRecord(const char* name)
  {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OdString(name));
    return viewportTable(database, OdDbObject::kForWrite)->add(record.get());
  }
};

// The records' newer properties ride in the table's round-trip xrecord for R14 to 2004, under
// the record's corners; a load gives them back and takes the xrecord and its dictionary away.
TEST_F(ViewportTableTest, NewerPropertiesTravelInTheTablesRoundTripRecord)
{
  drawing->real().host()->setSAVEROUNDTRIP(true);
  OdDbViewportTablePtr table = viewportTable(database, OdDbObject::kForWrite);
  OdDbViewportTableImpl* tableImpl = static_cast<OdDbViewportTableImpl*>(OdDbObjectImpl::getImpl(table.get()));
  const OdDbObjectId active = table->activeViewportId();
  const OdDbObjectId twin = addRecord("Twin");  // the same corners: only the first is kept
  const OdDbObjectId live = database->getLayerZeroId();  // any live object stands for the style
  const auto recordImpl = [](const OdDbObjectId& id) {
    return implOf(OdDbViewportTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get()).get());
  };
  const auto set = [&](const OdDbObjectId& id, double brightness) {
    OdDbViewportTableRecordImpl* impl = recordImpl(id);
    impl->m_visualStyleId = live;
    impl->m_gridFlags = 6;
    impl->m_gridMajor = 9;
    impl->m_defaultLightingOn = false;
    impl->m_defaultLightingType = 0xC8;
    impl->m_brightness = brightness;
    impl->m_contrast = -0.5;
  };
  set(active, 0.25);
  set(twin, 0.75);
  const auto items = [&]() {
    std::vector<std::string> out;
    if (table->extensionDictionary().isNull()) return out;
    OdDbDictionaryPtr dictionary = table->extensionDictionary().openObject();
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->getAt(OD_T("ACAD_XREC_ROUNDTRIP")).openObject().get());
    for (OdResBufPtr rb = xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain(); !rb.isNull(); rb = rb->next())
      out.push_back(std::to_string(rb->restype()) + (rb->restype() == 102 ? std::string(" ") + rb->getString().ansiChars() : ""));
    return out;
  };
  for (int version : {19, 27}) {
    tableImpl->prepareForSave(table.get(), 0, version);
    EXPECT_TRUE(items().empty()) << version;
  }
  tableImpl->prepareForSave(table.get(), 1, 25);
  const std::string key = "102 VTR_0.000_0.000_1.000_1.000_";
  const std::vector<std::string> expected = {key + "VISUALSTYLE", "340", key + "GRIDDISPLAY", "70",
                                             key + "GRIDMAJOR", "70", key + "DEFAULTLIGHTING", "280",
                                             key + "DEFAULTLIGHTINGTYPE", "70", key + "BRIGHTNESS", "141",
                                             key + "CONTRAST", "142"};
  ASSERT_EQ(expected, items());

  // Back to the defaults; the load restores the first record only, and a brightness whose value
  // item has another code loses its key but keeps the item.
  for (const OdDbObjectId& id : {active, twin}) {
    OdDbViewportTableRecordImpl* impl = recordImpl(id);
    impl->m_visualStyleId = OdDbObjectId();
    impl->m_gridFlags = 3;
    impl->m_gridMajor = 5;
    impl->m_defaultLightingOn = true;
    impl->m_defaultLightingType = 1;
    impl->m_brightness = 0.0;
    impl->m_contrast = 0.0;
  }
  tableImpl->completeLoad(table.get(), 0, 25);
  EXPECT_TRUE(items().empty());
  EXPECT_TRUE(table->extensionDictionary().isNull() || table->extensionDictionary().isErased());
  const OdDbViewportTableRecordImpl* first = recordImpl(active);
  EXPECT_EQ(live, first->m_visualStyleId);
  EXPECT_EQ(6, first->m_gridFlags);
  EXPECT_EQ(9, first->m_gridMajor);
  EXPECT_FALSE(first->m_defaultLightingOn);
  EXPECT_EQ(0xC8, first->m_defaultLightingType);
  EXPECT_EQ(0.25, first->m_brightness);
  EXPECT_EQ(-0.5, first->m_contrast);
  EXPECT_EQ(0.0, recordImpl(twin)->m_brightness);

  OdResBufPtr chain = OdResBuf::newRb(102);
  chain->setString(OdString((key.substr(4) + "BRIGHTNESS").c_str()));
  OdResBufPtr wrong = OdResBuf::newRb(40);
  wrong->setDouble(3.0);
  chain->setNext(wrong.get());
  table->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"))->setFromRbChain(chain.get());
  tableImpl->completeLoad(table.get(), 0, 25);
  EXPECT_EQ((std::vector<std::string>{"40"}), items());
  EXPECT_EQ(0.25, recordImpl(active)->m_brightness);
}

TEST_F(ViewportTableTest, RecordsOfOneNameStandSideBySide)
{
  const OdDbObjectId first = viewportTable(database)->activeViewportId();
  ASSERT_FALSE(first.isNull());
  const OdDbObjectId second = addRecord("*ACTIVE");
  const OdDbObjectId third = addRecord("*active");
  EXPECT_NE(second, third);
  EXPECT_EQ(first, viewportTable(database)->activeViewportId());
  // The name finds the newest record first: it entered the index ahead of the others.
  EXPECT_EQ(third, viewportTable(database)->getAt(OD_T("*Active")));
  // A configuration moved to the front is first in the table, yet not the active viewport.
  const OdDbObjectId config = addRecord("Config1");
  viewportTable(database, OdDbObject::kForWrite)->setActiveViewport(config);
  EXPECT_EQ(config, viewportTable(database)->newIterator()->getRecordId());
  EXPECT_EQ(second, viewportTable(database)->activeViewportId());
}

TEST_F(ViewportTableTest, ARecordWithoutANameOrOfAnotherClassIsRefused)
{
  OdDbViewportTablePtr table = viewportTable(database, OdDbObject::kForWrite);
  OdDbViewportTableRecordPtr unnamed = OdDbViewportTableRecord::createObject();
  EXPECT_EQ(eEmptyRecordName, codeOf([&] { table->add(unnamed.get()); }));
  EXPECT_FALSE(unnamed->isDatabaseResident());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(OD_T("L"));
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { table->add(layer.get()); }));
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { table->add(nullptr); }));
  table.release();
  OdDbViewportTableRecordPtr named = OdDbViewportTableRecord::createObject();
  named->setName(OD_T("*Active"));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { viewportTable(database)->add(named.get()); }));
}

TEST_F(ViewportTableTest, ARecordMadeActiveGivesTheDrawingItsUcsWhileModelSpaceIsCurrent)
{
  struct Case
  {
    const char* name;
    bool tilemode;
    bool pushed;
  } cases[] = {{"model space current", true, true}, {"paper space current", false, false}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    database->setTILEMODE(c.tilemode);
    const double x = ++round * 10.0;
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OD_T("*Active"));
    record->setUcsPerViewport(true);
    record->setUcs(OdGePoint3d(x, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
    const OdDbObjectId id = viewportTable(database, OdDbObject::kForWrite)->add(record.get());
    record.release();
    const OdGePoint3d before = database->getUCSORG();
    viewportTable(database, OdDbObject::kForWrite)->setActiveViewport(id);
    EXPECT_EQ(id, viewportTable(database)->activeViewportId());
    EXPECT_EQ(c.pushed ? OdGePoint3d(x, 2, 3) : before, database->getUCSORG());
  }
}

// A table changed while model space is current hands the drawing the active record's UCS
// when it closes; with paper space current, or a table that was only read, the header stays.
TEST_F(ViewportTableTest, AChangedTableGivesTheDrawingTheActiveRecordsUcsWhileModelSpaceIsCurrent)
{
  {
    OdDbViewportTableRecordPtr active = viewportTable(database)->activeViewportId().openObject(OdDbObject::kForWrite);
    active->setUcsPerViewport(true);
    active->setUcs(OdGePoint3d(4, 5, 6), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  }
  const OdGePoint3d elsewhere(-1, -2, -3);
  struct Case
  {
    const char* name;
    bool tilemode;
    bool change;
    bool pushed;
  } cases[] = {{"model space, a record added", true, true, true},
               {"model space, only read", true, false, false},
               {"paper space, a record added", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    database->setTILEMODE(c.tilemode);
    database->setModelSpaceUcs(elsewhere, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdDbObjectId(), 0);
    ASSERT_EQ(elsewhere, database->getUCSORG());
    {
      OdDbViewportTablePtr table = viewportTable(database, OdDbObject::kForWrite);
      if (c.change) {
        OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
        record->setName(OD_T("Config1"));
        table->add(record.get());
      }
    }
    EXPECT_EQ(c.pushed ? OdGePoint3d(4, 5, 6) : elsewhere, database->getUCSORG());
  }
}

// The VPORT record of a sample with handle 53, repeated under other handles: once as a second
// "*Active" record with other corners and once without its name.
std::string withMoreViewports(const std::string& text)
{
  const std::string nl = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  const std::string start = "  0" + nl + "VPORT" + nl + "  5" + nl + "53" + nl;
  const size_t from = text.find(start);
  if (from == std::string::npos) return std::string();
  const size_t to = text.find("  0" + nl + "ENDTAB", from);
  if (to == std::string::npos) return std::string();
  const std::string record = text.substr(from, to - from);
  std::string second = record;
  second.replace(0, start.size(), "  0" + nl + "VPORT" + nl + "  5" + nl + "FFF1" + nl);
  const std::string corner = " 11" + nl + "1.0" + nl;
  const size_t at = second.find(corner);
  if (at == std::string::npos) return std::string();
  second.replace(at, corner.size(), " 11" + nl + "0.5" + nl);
  std::string unnamed = record;
  unnamed.replace(0, start.size(), "  0" + nl + "VPORT" + nl + "  5" + nl + "FFF2" + nl);
  const std::string name = "  2" + nl + "*Active" + nl;
  const size_t named = unnamed.find(name);
  if (named == std::string::npos) return std::string();
  unnamed.erase(named, name.size());
  std::string out = text;
  out.insert(to, second + unnamed);
  return out;
}

using ViewportTableRealFile = DxfLoadTest;
using ViewportTableSaved = DwgFilersLoadTest;

// Another writer's R14 to 2004 file keeps the records' newer properties and sun in the table's
// round-trip record: read from DWG as from DXF, the active record gets them and owns the sun,
// and the record is gone from the table.
TEST_F(ViewportTableSaved, ASamplesRoundTripRecordGivesTheActiveRecordItsSun)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"dwg/r14/example_r14.dwg", "dwg/r2000/example_2000.dwg", "dxf/binary/bin_dxf_r14.dxf"}) {
    SCOPED_TRACE(name);
    const std::string bytes = dxfFileBytes(mc_data_path(name));
    if (bytes.empty()) GTEST_SKIP() << name << " missing";
    ASSERT_EQ(0, load(bytes)) << warnings();
    OdDbViewportTablePtr table = viewportTable(drawing->db());
    OdDbViewportTableRecordPtr active = table->activeViewportId().openObject();
    ASSERT_FALSE(active.isNull());
    OdDbObjectPtr sun = readImpl(active.get())->m_sunId.openObject();
    ASSERT_FALSE(sun.isNull());
    EXPECT_EQ(active->objectId(), sun->ownerId());
    OdDbDictionaryPtr dictionary = table->extensionDictionary().openObject();
    EXPECT_TRUE(dictionary.isNull() || !dictionary->has(OD_T("ACAD_XREC_ROUNDTRIP")));
  }
}

// Saved for R14 to 2004, the records' newer properties come back when the file is read again,
// DWG (the loader completes the table it reads, recovering or not) as DXF, and the table keeps
// no round-trip record.
TEST_F(ViewportTableSaved, NewerPropertiesComeBackFromAnOlderFile)
{
  struct Case
  {
    const char* name;
    int type;
    int version;
    bool recover;
  } cases[] = {{"2004 DWG", kDbSaveDwg, 25, false},
               {"2004 DWG recovered", kDbSaveDwg, 25, true},
               {"R14 DWG", kDbSaveDwg, 21, false},
               {"R14 DWG recovered", kDbSaveDwg, 21, true},
               {"2004 DXF", kDbSaveDxf, 25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawing = std::make_unique<RealDb>();
    OdDbDatabase* db = drawing->db();
    const OdDbObjectId active = viewportTable(db)->activeViewportId();
    const OdDbHandle styleHandle = db->getLayerZeroId().getHandle();  // any live object stands for the style
    {
      OdDbViewportTableRecordPtr record = active.openObject(OdDbObject::kForWrite);
      OdDbViewportTableRecordImpl* impl = implOf(record.get());
      impl->m_visualStyleId = db->getLayerZeroId();
      impl->m_gridMajor = 7;
      impl->m_brightness = 0.25;
      impl->m_contrast = -0.5;
    }
    int code = 0;
    const std::string bytes = saved(c.type, c.version, code);
    ASSERT_EQ(0, code);
    ASSERT_EQ(0, load(bytes, c.recover)) << warnings();
    db = drawing->db();
    OdDbViewportTablePtr table = viewportTable(db);
    OdDbViewportTableRecordPtr back = table->activeViewportId().openObject();
    ASSERT_FALSE(back.isNull());
    const OdDbViewportTableRecordImpl* impl = readImpl(back.get());
    EXPECT_EQ(styleHandle, impl->m_visualStyleId.getHandle());
    EXPECT_EQ(7, impl->m_gridMajor);
    EXPECT_EQ(0.25, impl->m_brightness);
    EXPECT_EQ(-0.5, impl->m_contrast);
    OdDbDictionaryPtr dictionary = table->extensionDictionary().openObject();
    EXPECT_TRUE(dictionary.isNull() || !dictionary->has(OD_T("ACAD_XREC_ROUNDTRIP")));
  }
}

TEST_F(ViewportTableRealFile, ASecondActiveRecordIsKeptAndOneWithoutANameIsLeftOut)
{
  MC_REQUIRE_DATA();
  const std::string original = dxfFileBytes(mc_data_path("dxf/ascii/r2000/entities-2d.dxf"));
  if (original.empty()) GTEST_SKIP() << "sample entities-2d.dxf missing";
  const std::string bytes = withMoreViewports(original);
  ASSERT_FALSE(bytes.empty()) << "the sample's VPORT record 53 is not where it was";
  ASSERT_EQ(0, load(bytes));
  OdDbDatabase* db = drawing->db();
  EXPECT_EQ("*Active/53 *Active/FFF1", recordsOf(db));
  EXPECT_EQ(OdDbHandle(0x53), viewportTable(db)->activeViewportId().getHandle());
  EXPECT_NE(std::string::npos, warnings().find("Record name is empty")) << warnings();

  // Under recover the record left out counts one error found and one fixed.
  ASSERT_EQ(0, load(bytes, true));
  EXPECT_EQ("*Active/53 *Active/FFF1", recordsOf(drawing->db()));
  bool reported = false;
  for (const std::string& line : drawing->printed)
    if (line.find("Record name is empty") != std::string::npos) reported = true;
  EXPECT_TRUE(reported);
}
}  // namespace
