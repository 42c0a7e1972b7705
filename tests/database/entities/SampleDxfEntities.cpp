// The entity records of the sample DXF files.
#include "tests/database/entities/SampleDxfEntities.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
std::string trimmed(std::string text)
{
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\n')) text.pop_back();
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

std::string fileBytes(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(size_t(in.tellg()), '\0');
  in.seekg(0);
  in.read(&bytes[0], std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

bool isFileReference(int code)
{
  return code == 5 || code == 102 || code == 330 || code == 360 || code >= 1000 || (code >= 340 && code <= 349);
}
}  // namespace

std::vector<DxfGroup> dxfGroupsOfBinary(const std::string& bytes)
{
  // References are read into ids of a drawing and written back as their handles: without one
  // the first reference ends the reading.
  std::unique_ptr<TestDatabase> drawing;
  if (!TestDatabase::newest()) drawing.reset(new TestDatabase());
  TestFiling in = binaryReading(bytes, 29);
  if (!asBinary(in)->openBinary()) return {};
  TestFiling out = makeAsciiFiling(29);
  try {
    for (;;) {
      const OdUInt64 start = in.filer->tell();
      const int code = in.filer->nextCode();
      if (code < 0) break;
      in.filer->pushBack();
      OdResBufPtr group = in.filer->nextResBuf();
      if (odDxfGroupCodeKind(code) == kDxfPoint) {
        // The filer reads a point whole; a point of two coordinates (two 2-byte codes and two
        // doubles) stays two groups.
        const OdGePoint3d p = group->getPoint3d();
        out.filer->writeDouble(code, p.x);
        out.filer->writeDouble(code + 10, p.y);
        if (in.filer->tell() - start > 20) out.filer->writeDouble(code + 20, p.z);
      } else {
        out.filer->writeResBuf(group.get());
      }
      if (code == 0 && group->getString() == OD_T("EOF")) break;
    }
  } catch (const OdError&) {
  }
  return dxfGroupsOfText(out.bytes());
}

std::vector<DxfGroup> dxfGroupsOfText(const std::string& text)
{
  std::vector<DxfGroup> groups;
  groups.reserve(text.size() / 16);
  size_t at = 0;
  // The next line without its line end; false past the last line.
  auto nextLine = [&](std::string& line) {
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    line.assign(text, at, end - at);
    at = end + 1;
    return true;
  };
  std::string code, value;
  while (nextLine(code) && nextLine(value)) {
    char* end = nullptr;
    const std::string c = trimmed(code);
    const long number = std::strtol(c.c_str(), &end, 10);
    if (c.empty() || *end) return {};
    groups.push_back({int(number), trimmed(value)});
  }
  return groups;
}

namespace
{
// One record of a sample file: its type and its own groups as text.
struct SampleRecord
{
  size_t group;  // index of its group 0 in the file
  std::string type;
  std::string text;
};

std::vector<SampleRecord> recordsOf(const std::vector<DxfGroup>& groups)
{
  std::vector<SampleRecord> records;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0) continue;
    SampleRecord record{i, groups[i].value, std::string()};
    size_t j = i + 1;
    for (; j < groups.size() && groups[j].code != 0; ++j)
      if (!isFileReference(groups[j].code)) record.text += std::to_string(groups[j].code) + "\n" + groups[j].value + "\n";
    records.push_back(std::move(record));
    i = j - 1;
  }
  return records;
}

// A sample file of R12 or later: a text file with its records, a binary one with its bytes
// (its groups are turned into text by the kit's filers at each walk, since what they write
// depends on the state the calling test has set up).
struct SampleFile
{
  std::string path;
  bool binary = false;
  int version = 0;
  std::string bytes;
  std::vector<SampleRecord> records;
};

// The sample files, read once per test program: several tests walk them, and reading them
// was most of each walk's time.
const std::vector<SampleFile>& sampleFiles()
{
  static const std::vector<SampleFile> files = [] {
    std::vector<SampleFile> result;
    const std::filesystem::path folder = mc_data_path("dxf");
    if (folder.empty() || !std::filesystem::exists(folder)) return result;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().string().find("damaged") != std::string::npos) continue;
      SampleFile file;
      file.path = entry.path().string();
      file.bytes = fileBytes(entry.path());
      file.binary = file.bytes.compare(0, 18, "AutoCAD Binary DXF") == 0;
      if (!file.binary) {
        const std::vector<DxfGroup> groups = dxfGroupsOfText(file.bytes);
        file.version = dxfVersionOf(groups);
        if (groups.empty() || file.version < 16) continue;
        file.records = recordsOf(groups);
        file.bytes.clear();
        file.bytes.shrink_to_fit();
      }
      result.push_back(std::move(file));
    }
    return result;
  }();
  return files;
}
}  // namespace

SampleDxfWalk forEachSampleDxfEntity(const std::function<bool(const std::string& type)>& picks,
                                     const std::function<void(const std::string& where, const std::string& type,
                                                              const std::string& text, int version)>& visit)
{
  SampleDxfWalk walk;
  for (const SampleFile& file : sampleFiles()) {
    int version = file.version;
    std::vector<SampleRecord> converted;
    const std::vector<SampleRecord>* records = &file.records;
    if (file.binary) {
      const std::vector<DxfGroup> groups = dxfGroupsOfBinary(file.bytes);
      version = dxfVersionOf(groups);
      if (groups.empty() || version < 16) continue;
      converted = recordsOf(groups);
      records = &converted;
      ++walk.binaryFiles;
    }
    for (const SampleRecord& record : *records) {
      if (!picks(record.type)) continue;
      visit(file.path + " at group " + std::to_string(record.group), record.type, record.text, version);
      ++walk.records;
      if (file.binary) ++walk.binaryRecords;
    }
  }
  return walk;
}
