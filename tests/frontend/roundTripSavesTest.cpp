// What a DWG save writes for the records that older or later readers keep of a drawing, judged
// from the written file's own records (written_kinds.h), and what a read of that output takes
// back: the same drawing as the read of the genuine file.
#include <gtest/gtest.h>

#include <string>

#include "frontend/sheetmill.h"
#include "tests/frontend/temp_folder.h"
#include "tests/frontend/written_kinds.h"
#include "tests/support/test_data.h"

namespace
{
int countOf(const written_kinds::Written& file, const char* kind)
{
  const auto found = file.kinds.find(kind);
  return found == file.kinds.end() ? 0 : found->second;
}

// The record's bits before its handle stream (2010 and later keep the handles at the end).
std::string dataPart(const written_kinds::Record& record)
{
  const OdUInt64 bits = OdUInt64(record.data.size()) * 8;
  if (record.handleBits > bits) return std::string();
  const OdUInt64 dataBits = bits - record.handleBits;
  std::string part(record.data.begin(), record.data.begin() + long(dataBits / 8));
  if (dataBits % 8) part += char(record.data[size_t(dataBits / 8)] >> (8 - dataBits % 8));
  return part;
}
}  // namespace

class RoundTripSaves : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(folder.path.empty());
    ASSERT_EQ(0, init_sheetmill(0, folder.path.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  // The input converted with the switches into the folder's file of the name; its records.
  written_kinds::Written converted(const std::string& input, const std::string& name, const char* switches)
  {
    const std::string output = folder.path + name;
    testing::internal::CaptureStdout();
    const int result = exec_sheetmill((" \"" + input + "\" \"" + output + "\" " + switches).c_str(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, result) << printed;
    return written_kinds::read(output);
  }
  TempFolder folder{"roundtripsaves"};
};

// example_2010.dwg's table 4F2 holds a round-trip record (its content copy, table geometry,
// xrecord and dictionary): the 2010 save writes them again, and the read of that output builds
// the table the read of the genuine file built, so that a second 2010 save files the same
// table record (its handles aside: the record's dictionary is made anew by each save).
TEST_F(RoundTripSaves, A2010SaveKeepsATablesRecordAndItsReadGivesTheSameTable)
{
  MC_REQUIRE_SAMPLE("dwg/r2010/example_2010.dwg");
  const std::string input = mc_data_path("dwg/r2010/example_2010.dwg");
  const written_kinds::Written genuine = written_kinds::read(input);
  ASSERT_EQ("", genuine.fault);
  const written_kinds::Written first = converted(input, "first.dwg", "/2010");
  ASSERT_EQ("", first.fault);
  for (const char* kind : {"TABLECONTENT", "TABLEGEOMETRY", "DICTIONARY", "XRECORD"})
    EXPECT_EQ(countOf(genuine, kind), countOf(first, kind)) << kind;
  const written_kinds::Written second = converted(folder.path + "first.dwg", "second.dwg", "/2010");
  ASSERT_EQ("", second.fault);
  const auto before = first.records.find(0x4F2), after = second.records.find(0x4F2);
  ASSERT_TRUE(before != first.records.end() && after != second.records.end());
  ASSERT_EQ("ACAD_TABLE", after->second.kind);
  EXPECT_EQ(before->second.data.size(), after->second.data.size());
  EXPECT_EQ(before->second.handleBits, after->second.handleBits);
  EXPECT_TRUE(dataPart(before->second) == dataPart(after->second));
}
