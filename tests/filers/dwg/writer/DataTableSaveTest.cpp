// Data tables through whole saves: a made table of every column kind through DWG of each
// release that holds it and DXF (text and binary), read back with equal content, and left out
// of R12 files and of text DXF of R14 and older (R13 and R14 DXF naming the loss); the data
// tables of the sample drawings through every save with equal content.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXrecord.h"
#include "tests/database/datatable/DataTableTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/tables/TableTestSupport.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dataTableSaveTestFile {

// The content of every data table of the drawing, by handle.
std::map<OdUInt64, std::string> dataTables(OdDbDatabase* db)
{
  std::map<OdUInt64, std::string> found;
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (!stub->isErased()) ids.push_back(OdDbObjectId(stub));
  });
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (const OdDbDataTable* table = dynamic_cast<const OdDbDataTable*>(object.get()))
      found[OdUInt64(id.getHandle())] = dataTableContents(table);
  }
  return found;
}

struct SaveForm
{
  const char* name;
  int saveType;
  OdInt32 release;
};

TEST_F(DxfWriterTest, AMadeDataTableOfEveryKindKeepsThroughEverySaveThatHoldsIt)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  {
    OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbDataTablePtr table = OdDbDataTable::createObject();
    root->setAt(OdString("DATATABLE_TEST"), table.get());
    // The ids name records of the drawing; the owned ones are records of the table's own.
    OdDbObjectId ids[5] = {db->getLayerZeroId(), OdDbObjectId(), OdDbObjectId(), db->getModelSpaceId(),
                           db->getLinetypeContinuousId()};
    for (int k : {1, 2}) {
      OdDbXrecordPtr owned = OdDbXrecord::createObject();
      ids[k] = db->addObject(owned.get(), table->objectId());
    }
    dataTableFillEveryKind(table.get(), ids);
  }
  const std::map<OdUInt64, std::string> want = dataTables(db);
  ASSERT_EQ(1u, want.size());

  const SaveForm kept[] = {{"dwg R13", kDbSaveDwg, 19},       {"dwg R14", kDbSaveDwg, 21},
                           {"dwg 2000", kDbSaveDwg, 23},      {"dwg 2004", kDbSaveDwg, 25},
                           {"dwg 2007", kDbSaveDwg, 27},      {"dwg 2010", kDbSaveDwg, 29},
                           {"dxf 2000", kDbSaveDxf, 23},      {"dxf 2010", kDbSaveDxf, 29},
                           {"binary dxf R14", kDbSaveBinaryDxf, 21}, {"binary dxf 2000", kDbSaveBinaryDxf, 23},
                           {"binary dxf 2010", kDbSaveBinaryDxf, 29}};
  std::map<std::string, std::string> textDxf;
  for (const SaveForm& form : kept) {
    SCOPED_TRACE(form.name);
    int code = 0;
    const std::string bytes = dbSaveBytes(db, form.saveType, form.release);
    if (form.saveType == kDbSaveDxf) textDxf[std::string(form.name).replace(3, 1, "_")] = bytes;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_EQ(want, dataTables(read->db()));
  }
  const SaveForm leftOut[] = {{"dxf R14", kDbSaveDxf, 21}, {"dxf R13", kDbSaveDxf, 19}, {"dxf R12", kDbSaveDxf, 16},
                              {"dwg R12", kDbSaveDwg, 16}};
  for (const SaveForm& form : leftOut) {
    SCOPED_TRACE(form.name);
    source.warnings.clear();
    const std::string bytes = dbSaveBytes(db, form.saveType, form.release);
    // R13 and R14 DXF, which hold other objects, say the loss.
    if (form.release > kDbRelease12) {
      EXPECT_NE(std::find(source.warnings.begin(), source.warnings.end(),
                          "1 DATATABLE record(s) left out: R13 and R14 text DXF hold no data tables"),
                source.warnings.end());
    }
    std::map<std::string, int> counts = dxfRecordCounts(bytes, {"DATATABLE", "ACDBDATATABLE"});
    EXPECT_EQ(0, counts["DATATABLE"] + counts["ACDBDATATABLE"]);
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_TRUE(dataTables(read->db()).empty());
  }
  // The save that left it out did not touch the drawing.
  EXPECT_EQ(want, dataTables(db));

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  // Files of 2000 and older name the record as the original program does there.
  dxfExpectEzdxfObjectCounts(textDxf, [](const std::string& name) {
    return std::map<std::string, int>{{name == "dxf_2000" ? "ACDBDATATABLE" : "DATATABLE", 1}};
  });
}

// R13 and R14 DXF write a table as a block reference of its graphics: the data table of its
// cells, which an R13 or R14 DWG of the same drawing carries, is named as left out (once per
// table, in text and binary form); the DWG of the release says nothing of it.
TEST_F(DxfWriterTest, R13AndR14DxfNameTheTablesCellDataAsLeftOut)
{
  RealDb source;
  tableInModelSpace(source.db(), 2, 3);
  tableInModelSpace(source.db(), 1, 1);
  const std::string line = "2 DATATABLE record(s) left out: R13 and R14 DXF write a table as a block reference "
                           "of its graphics, without the data table of its cells";
  const SaveForm forms[] = {{"dxf R14", kDbSaveDxf, 21}, {"binary dxf R14", kDbSaveBinaryDxf, 21},
                            {"dxf R13", kDbSaveDxf, 19}, {"dwg R14", kDbSaveDwg, 21}};
  for (const SaveForm& form : forms) {
    SCOPED_TRACE(form.name);
    source.warnings.clear();
    dbSaveBytes(source.db(), form.saveType, form.release);
    const bool named = std::find(source.warnings.begin(), source.warnings.end(), line) != source.warnings.end();
    EXPECT_EQ(form.saveType != kDbSaveDwg, named);
  }
}
}  // namespace dataTableSaveTestFile
}  // namespace

namespace {
namespace dataTableSaveTestFile {
// The sample drawings holding data tables: the cell data tables of the round-trip records of
// tables that earlier releases wrote, and a data table of an application's own (gh209_1).
const char* const kSamples[] = {"dwg/r13/example_r13.dwg",    "dwg/r14/example_r14.dwg",     "dwg/r14/sample_AC1014.dwg",
                                "dwg/r2000/example_2000.dwg", "dwg/r2000/sample_AC1015.dwg", "dwg/r2000/TS1.dwg",
                                "dwg/r2004/example_2004.dwg", "dwg/r2010/gh209_1.dwg",       "dxf/ascii/r2000/example_2000.dxf"};

// The saves that write a table of 2007 and later in its own form and no round-trip record of
// the older one: the cell data table of such a record goes with the record. (A 2010 DWG save of
// a table without break data leaves the record as it was read.)
bool dropsRoundTripRecord(const SaveForm& form)
{
  return form.release == 27 || (form.release >= 27 && form.saveType != kDbSaveDwg);
}

TEST_F(DxfWriterTest, TheSamplesDataTablesComeBackThroughEverySave)
{
  MC_REQUIRE_DATA();
  const SaveForm forms[] = {{"dwg 2000", kDbSaveDwg, 23},       {"dwg 2004", kDbSaveDwg, 25},
                            {"dwg 2007", kDbSaveDwg, 27},       {"dwg 2010", kDbSaveDwg, 29},
                            {"dxf 2000", kDbSaveDxf, 23},       {"dxf 2010", kDbSaveDxf, 29},
                            {"binary dxf 2010", kDbSaveBinaryDxf, 29}};
  for (const char* file : kSamples) {
    SCOPED_TRACE(file);
    std::ifstream in(mc_data_path(file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    const std::map<OdUInt64, std::string> tables = dataTables(read->db());
    const bool ofRoundTrip = std::string(file).find("gh209_1") == std::string::npos;
    // A cell data table of a table's round-trip record goes with the record when the load takes
    // the record back; another stays, read as a data table, not a proxy.
    if (!ofRoundTrip) {
      ASSERT_FALSE(tables.empty()) << "read as data tables, not proxies";
    }
    for (const SaveForm& form : forms) {
      SCOPED_TRACE(form.name);
      std::unique_ptr<RealDb> again = dbReadBytes(dbSaveBytes(read->db(), form.saveType, form.release), &code);
      ASSERT_NE(nullptr, again) << "code " << code;
      const std::map<OdUInt64, std::string> back = dataTables(again->db());
      // A DWG save up to 2004 writes each table's record with a cell data table of its own and
      // lists the table for recompose, so the load takes the record back with its data table.
      if (ofRoundTrip && (dropsRoundTripRecord(form) || (form.release <= 25 && form.saveType == kDbSaveDwg))) {
        EXPECT_TRUE(back.empty());
      } else {
        EXPECT_EQ(tables, back);
      }
    }
  }
}
}  // namespace dataTableSaveTestFile
}  // namespace
