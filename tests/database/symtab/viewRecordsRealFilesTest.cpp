// The view, viewport and UCS records of the real DXF files: each record's groups are read by
// its class, written out, read back into a second record and written again with the same
// groups.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/test_data.h"

namespace
{
struct Group
{
  int code;
  std::string value;
};

std::string trimmed(std::string text)
{
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\n')) text.pop_back();
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The file's groups; empty when a code line is not a number.
std::vector<Group> groupsOf(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::vector<Group> groups;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    try {
      groups.push_back({std::stoi(trimmed(code)), trimmed(value)});
    } catch (const std::exception&) {
      return {};
    }
  }
  return groups;
}

int versionOf(const std::vector<Group>& groups)
{
  const std::pair<const char*, int> rows[] = {{"AC1009", 16}, {"AC1012", 19}, {"AC1014", 21}, {"AC1015", 23},
                                              {"AC1018", 25}, {"AC1021", 27}, {"AC1024", 29}};
  for (size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code != 9 || groups[i].value != "$ACADVER") continue;
    for (const auto& row : rows)
      if (groups[i + 1].value == row.first) return row.second;
    return groups[i + 1].value > "AC1024" ? 29 : 0;
  }
  return 16;  // no header version: an R12 file
}

OdDbSymbolTableRecordPtr newRecord(const std::string& type)
{
  if (type == "VPORT") return OdDbViewportTableRecord::createObject();
  if (type == "VIEW") return OdDbViewTableRecord::createObject();
  if (type == "UCS") return OdDbUCSTableRecord::createObject();
  return OdDbSymbolTableRecordPtr();
}

std::string write(const OdDbSymbolTableRecord* record, int version)
{
  TestFiling out = makeAsciiFiling(version);
  if (version <= 16) record->writeDxfFieldsR12(out.filer.get());
  else record->writeDxfFields(out.filer.get());
  return out.bytes();
}

// Reads the record from the groups; ok when it took them all.
bool read(OdDbSymbolTableRecord* record, const std::string& text, int version)
{
  TestFiling in = asciiReading(text + "  0\nENDTAB\n", version);
  const OdResult result = version <= 16 ? record->readDxfFieldsR12(in.filer.get()) : record->readDxfFields(in.filer.get());
  return result == eOk && in.filer->nextCode() == 0;
}

class ViewRecordsRealFiles : public SymtabDrawingTest
{
};
}  // namespace

TEST_F(ViewRecordsRealFiles, RecordsOfEveryAsciiDxfFileFileOutAndBackAlike)
{
  MC_REQUIRE_DATA();
  const std::filesystem::path folder = mc_data_path("dxf/ascii");
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no ASCII DXF folder in the sample data";
  int records = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::vector<Group> groups = groupsOf(entry.path().string());
    const int version = versionOf(groups);
    if (groups.empty() || version < 16) continue;
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].code != 0) continue;
      const std::string type = groups[i].value;
      OdDbSymbolTableRecordPtr record = newRecord(type);
      if (record.isNull()) continue;
      SCOPED_TRACE(entry.path().string() + " " + type + " at group " + std::to_string(i));
      // The record's own groups: references into the file's objects and extended data left out.
      std::string text;
      size_t j = i + 1;
      for (; j < groups.size() && groups[j].code != 0; ++j) {
        const int code = groups[j].code;
        if (code == 5 || code == 102 || code == 330 || code == 360 || code >= 1000 || (code >= 340 && code <= 349)) continue;
        text += std::to_string(code) + "\n" + groups[j].value + "\n";
      }
      i = j - 1;
      ++records;
      ASSERT_TRUE(read(record.get(), text, version)) << text;
      const std::string first = write(record.get(), version);
      OdDbSymbolTableRecordPtr twin = newRecord(type);
      ASSERT_TRUE(read(twin.get(), first, version)) << first;
      EXPECT_EQ(first, write(twin.get(), version));
    }
  }
  EXPECT_LT(0, records);
}
