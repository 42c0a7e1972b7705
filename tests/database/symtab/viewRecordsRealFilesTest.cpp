// The view, viewport and UCS records of the real DXF files: each record's groups are read by
// its class, written out, read back into a second record and written again with the same
// groups; the record also goes through DWG of the file's release and through a copy and
// comes back with the same groups.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/RealDxfRecords.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/test_data.h"

namespace
{
OdDbSymbolTableRecordPtr newRecord(const std::string& type)
{
  if (type == "VPORT") return OdDbViewportTableRecord::createObject();
  if (type == "VIEW") return OdDbViewTableRecord::createObject();
  if (type == "UCS") return OdDbUCSTableRecord::createObject();
  return OdDbSymbolTableRecordPtr();
}

class ViewRecordsRealFiles : public SymtabDrawingTest
{
};

TEST_F(ViewRecordsRealFiles, RecordsOfEveryAsciiDxfFileFileOutAndBackAlike)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf/ascii"))) GTEST_SKIP() << "no ASCII DXF folder in the sample data";
  // The record's own groups: references into the file's objects and extended data left out.
  const int records = forEachSampleDxfRecord(
      [](const std::string& type) { return !newRecord(type).isNull(); },
      [](int code) {
        return !(code == 5 || code == 102 || code == 330 || code == 360 || code >= 1000 || (code >= 340 && code <= 349));
      },
      [](const std::string& type, const std::string& text, int version) {
        OdDbSymbolTableRecordPtr record = newRecord(type);
        ASSERT_TRUE(readRecordDxf(record.get(), text, version)) << text;
        const std::string first = writeRecordDxf(record.get(), version);
        OdDbSymbolTableRecordPtr twin = newRecord(type);
        ASSERT_TRUE(readRecordDxf(twin.get(), first, version)) << first;
        EXPECT_EQ(first, writeRecordDxf(twin.get(), version));
        // DWG of the file's release (R12 files go as R13, the oldest DWG the records file),
        // and a copy filer of the current release.
        for (OdDbFiler::FilerType kind : {OdDbFiler::kFileFiler, OdDbFiler::kCopyFiler}) {
          SCOPED_TRACE(kind == OdDbFiler::kFileFiler ? "DWG file" : "copy");
          RecordingDwgFilerPtr dwg = RecordingDwgFiler::create(kind, kind == OdDbFiler::kFileFiler ? std::max(version, 19) : 29);
          record->writeDwgFields(dwg.get());
          dwg->rewind();
          OdDbSymbolTableRecordPtr back = newRecord(type);
          ASSERT_EQ(eOk, back->readDwgFields(dwg.get()));
          EXPECT_EQ(first, writeRecordDxf(back.get(), version));
        }
      });
  EXPECT_LT(0, records);
}

}  // namespace
