// The dimension style records of the real DXF files: each record's groups are read by its
// class, written out, read back into a second record and written again with the same groups.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "tests/database/symtab/RealDxfRecords.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/test_data.h"

namespace
{
class DimStyleRealFiles : public SymtabDrawingTest
{
};

TEST_F(DimStyleRealFiles, RecordsOfEveryAsciiDxfFileFileOutAndBackAlike)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf/ascii"))) GTEST_SKIP() << "no ASCII DXF folder in the sample data";
  // The record's own groups: its handle (105), references into the file's objects and
  // extended data left out; the arrows stay by name.
  const int records = forEachSampleDxfRecord(
      [](const std::string& type) { return type == "DIMSTYLE"; },
      [](int code) {
        return !(code == 105 || code == 102 || code == 330 || code == 360 || code >= 1000 || (code >= 340 && code <= 349));
      },
      [](const std::string&, const std::string& text, int version) {
        OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
        ASSERT_TRUE(readRecordDxf(record.get(), text, version)) << text;
        const std::string first = writeRecordDxf(record.get(), version);
        OdDbDimStyleTableRecordPtr twin = OdDbDimStyleTableRecord::createObject();
        ASSERT_TRUE(readRecordDxf(twin.get(), first, version)) << first;
        EXPECT_EQ(first, writeRecordDxf(twin.get(), version));
      });
  EXPECT_LT(0, records);
}

}  // namespace
