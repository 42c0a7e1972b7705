// The viewport table: records of one name side by side (the first "*Active" in table order is
// the active viewport, a new one enters the name index ahead of the others), records without
// a name or of another class refused, and a sample drawing whose VPORT table holds a second
// "*Active" record and one without a name read from DXF.
#include <gtest/gtest.h>
#include <string>
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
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
