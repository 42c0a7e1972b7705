// The symbol-table records of the real DXF files.
#include "tests/database/symtab/RealDxfRecords.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// Strips blanks and line ends at the back but only blanks at the front: "  2\r" becomes "2", and a
// line of blanks becomes empty.
std::string trimmed(std::string text)
{
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\n')) text.pop_back();
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}
}  // namespace

// The file's groups; empty when a code line is not a number.
std::vector<DxfGroup> dxfGroupsOf(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::vector<DxfGroup> groups;
  std::string code, value;
  // A group is two lines, code then value; a single line left over at the end is dropped.
  while (std::getline(in, code) && std::getline(in, value)) {
    try {
      groups.push_back({std::stoi(trimmed(code)), trimmed(value)});
    } catch (const std::exception&) {
      // One bad code line discards the whole file, since the pairing of codes and values can no
      // longer be relied on.
      return {};
    }
  }
  return groups;
}

int dxfVersionOf(const std::vector<DxfGroup>& groups)
{
  const std::pair<const char*, int> rows[] = {{"AC1009", 16}, {"AC1012", 19}, {"AC1014", 21}, {"AC1015", 23},
                                              {"AC1018", 25}, {"AC1021", 27}, {"AC1024", 29}};
  for (size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code != 9 || groups[i].value != "$ACADVER") continue;
    for (const auto& row : rows)
      if (groups[i + 1].value == row.first) return row.second;
    // The names compare as text: "AC1027" is greater than "AC1024" and gives 29, while an unlisted
    // name below it gives 0, which the sample walk skips.
    return groups[i + 1].value > "AC1024" ? 29 : 0;
  }
  return 16;  // no header version: an R12 file
}

std::string writeRecordDxf(const OdDbSymbolTableRecord* record, int version)
{
  TestFiling out = makeAsciiFiling(version);
  // Reading branches at the same version, so that a record is read back by the counterpart of the
  // method that wrote it.
  if (version <= 16) record->writeDxfFieldsR12(out.filer.get());
  else record->writeDxfFields(out.filer.get());
  return out.bytes();
}

// Reads the record from the groups; ok when it took them all.
bool readRecordDxf(OdDbSymbolTableRecord* record, const std::string& text, int version)
{
  // The added group 0 gives the reader a place to stop. If it left a field unread, nextCode would
  // give that field's code instead of 0.
  TestFiling in = asciiReading(text + "  0\nENDTAB\n", version);
  const OdResult result = version <= 16 ? record->readDxfFieldsR12(in.filer.get()) : record->readDxfFields(in.filer.get());
  return result == eOk && in.filer->nextCode() == 0;
}

int forEachSampleDxfRecord(const std::function<bool(const std::string& type)>& picks,
                           const std::function<bool(int code)>& keep,
                           const std::function<void(const std::string& type, const std::string& text, int version)>& visit)
{
  const std::filesystem::path folder = mc_data_path("dxf/ascii");
  int records = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::vector<DxfGroup> groups = dxfGroupsOf(entry.path().string());
    const int version = dxfVersionOf(groups);
    // A file that could not be parsed has no groups and would count as version 16, so the version
    // test alone would not skip it.
    if (groups.empty() || version < 16) continue;
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].code != 0 || !picks(groups[i].value)) continue;
      const std::string type = groups[i].value;
      SCOPED_TRACE(entry.path().string() + " " + type + " at group " + std::to_string(i));
      std::string text;
      size_t j = i + 1;
      for (; j < groups.size() && groups[j].code != 0; ++j)
        if (keep(groups[j].code)) text += std::to_string(groups[j].code) + "\n" + groups[j].value + "\n";
      // Steps back by one because the loop adds one: with the next group 0 at 9, i becomes 8 and
      // then 9, so a record that follows directly is not missed.
      i = j - 1;
      ++records;
      visit(type, text, version);
    }
  }
  // The count lets a caller notice that no record was visited at all.
  return records;
}
