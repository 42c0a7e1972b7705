// The entity records of the sample DXF files.
#include "tests/database/entities/SampleDxfEntities.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include "database/filers/OdDxfGroupCodeKind.h"
#include "database/filers/OdResBuf.h"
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
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  std::istringstream in(text);
  std::vector<DxfGroup> groups;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    char* end = nullptr;
    const std::string c = trimmed(code);
    const long number = std::strtol(c.c_str(), &end, 10);
    if (c.empty() || *end) return {};
    groups.push_back({int(number), trimmed(value)});
  }
  return groups;
}

SampleDxfWalk forEachSampleDxfEntity(const std::function<bool(const std::string& type)>& picks,
                                     const std::function<void(const std::string& where, const std::string& type,
                                                              const std::string& text, int version)>& visit)
{
  SampleDxfWalk walk;
  const std::filesystem::path folder = mc_data_path("dxf");
  if (!std::filesystem::exists(folder)) return walk;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().string().find("damaged") != std::string::npos) continue;
    const std::string bytes = fileBytes(entry.path());
    const bool binary = bytes.compare(0, 18, "AutoCAD Binary DXF") == 0;
    const std::vector<DxfGroup> groups = binary ? dxfGroupsOfBinary(bytes) : dxfGroupsOfText(bytes);
    const int version = dxfVersionOf(groups);
    if (groups.empty() || version < 16) continue;
    if (binary) ++walk.binaryFiles;
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].code != 0 || !picks(groups[i].value)) continue;
      std::string text;
      size_t j = i + 1;
      for (; j < groups.size() && groups[j].code != 0; ++j)
        if (!isFileReference(groups[j].code)) text += std::to_string(groups[j].code) + "\n" + groups[j].value + "\n";
      visit(entry.path().string() + " at group " + std::to_string(i), groups[i].value, text, version);
      ++walk.records;
      if (binary) ++walk.binaryRecords;
      i = j - 1;
    }
  }
  return walk;
}
