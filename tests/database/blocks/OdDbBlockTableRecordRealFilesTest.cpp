// The block records of the real DXF files: each record's groups read by its class and written
// back give the file's groups (references into the file's other objects and extended data
// left out), and a second reading writes the same again.
#include <gtest/gtest.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/RealDxfRecords.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/test_data.h"

namespace
{
bool kept(int code)
{
  return !(code == 5 || code == 102 || code == 330 || code == 331 || code == 332 || code == 360 || code >= 1000 ||
           (code >= 340 && code <= 349));
}

// The groups of DXF text with trimmed values, those kept only.
std::string keptGroups(const std::string& text)
{
  std::istringstream in(text);
  std::string code, value, out;
  const auto trim = [](std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    const size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    const int number = std::stoi(trim(code));
    if (kept(number)) out += std::to_string(number) + "\n" + trim(value) + "\n";
  }
  return out;
}

class BlockRecordsRealFiles : public SymtabDrawingTest
{
};

TEST_F(BlockRecordsRealFiles, EveryBlockRecordOfTheAsciiFilesWritesBackItsGroups)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf/ascii"))) GTEST_SKIP() << "no ASCII DXF folder in the sample data";
  const int records = forEachSampleDxfRecord(
      [](const std::string& type) { return type == "BLOCK_RECORD"; }, &kept,
      [](const std::string&, const std::string& text, int version) {
        // R12 has no block records: a file without a release that holds some is of a writer
        // of its own, and its records are read by the later releases' loader.
        if (version <= 16) return;
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        ASSERT_TRUE(readRecordDxf(record.get(), text, version)) << text;
        const std::string first = writeRecordDxf(record.get(), version);
        EXPECT_EQ(text, keptGroups(first));
        OdDbBlockTableRecordPtr twin = OdDbBlockTableRecord::createObject();
        ASSERT_TRUE(readRecordDxf(twin.get(), first, version)) << first;
        EXPECT_EQ(first, writeRecordDxf(twin.get(), version));
        EXPECT_EQ(record->getName(), twin->getName());
      });
  EXPECT_LT(0, records);
}

TEST_F(BlockRecordsRealFiles, EveryBlockRecordOfTheBinaryFilesWritesBackItsGroups)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf/binary"))) GTEST_SKIP() << "no binary DXF folder in the sample data";
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "BLOCK_RECORD"; },
      [&](const std::string& where, const std::string&, const std::string& text, int version) {
        if (where.find("binary") == std::string::npos || version <= 16) return;
        SCOPED_TRACE(where);
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        ASSERT_TRUE(readRecordDxf(record.get(), text, version)) << text;
        EXPECT_EQ(keptGroups(text), keptGroups(writeRecordDxf(record.get(), version)));
      });
  EXPECT_LT(0, walk.binaryRecords);
}

}  // namespace
