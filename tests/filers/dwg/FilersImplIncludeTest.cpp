// The filers reach the database through its public and filing interfaces: no file of filers/
// includes a database implementation header, but for the rows of the table below.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include "tests/support/test_data.h"

namespace
{
// file below filers/, included header: why it stays.
struct KnownInclude
{
  const char* file;
  const char* header;
  const char* reason;
};
const KnownInclude kKnown[] = {
    // The placeholder classes are entity classes defined in the DXF loader; a class's object is
    // built joined with its implementation, which needs the implementation's complete type.
    {"filers/dxf/loader/OdDbDxfPlaceholders.cpp", "database/entities/OdDbEntityImpl.h", "joined construction"},
};

bool isDatabaseImplInclude(const std::string& line, std::string& header)
{
  const size_t at = line.find("#include \"database/");
  if (at == std::string::npos) return false;
  const size_t start = at + 10;
  const size_t end = line.find('"', start);
  if (end == std::string::npos) return false;
  header = line.substr(start, end - start);
  return header.size() > 6 && header.compare(header.size() - 6, 6, "Impl.h") == 0;
}
}  // namespace

TEST(FilersImplInclude, NoFilerIncludesADatabaseImplHeader)
{
  namespace fs = std::filesystem;
  const fs::path root = fs::path(mc_source_dir());
  if (!fs::is_directory(root / "filers")) GTEST_SKIP() << "no filers/ below " << root.string();
  std::set<std::pair<std::string, std::string>> found;
  for (const auto& entry : fs::recursive_directory_iterator(root / "filers")) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::string line, header;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    while (std::getline(in, line))
      if (isDatabaseImplInclude(line, header)) found.insert({file, header});
  }
  for (const KnownInclude& row : kKnown) {
    EXPECT_EQ(found.erase({row.file, row.header}), 1u)
        << row.file << " no longer includes " << row.header << " (" << row.reason << "): drop the row";
  }
  for (const auto& left : found) ADD_FAILURE() << left.first << " includes " << left.second;
}
