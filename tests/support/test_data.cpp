// Locating the real sample files and the test fixtures from tests.
#include "tests/support/test_data.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

static bool is_folder(const std::string& path)
{
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string mc_data_dir()
{
  const char* env = std::getenv("MC_DATA_DIR");
  std::string dir = env && *env ? env : MC_DEFAULT_DATA_DIR;
  return is_folder(dir) ? dir : std::string();
}

std::string mc_data_path(const std::string& relative)
{
  std::string dir = mc_data_dir();
  return dir.empty() ? dir : dir + "/" + relative;
}

std::string mc_source_dir()
{
  return MC_SOURCE_DIR;
}

bool mc_has_extension(const std::string& path, std::initializer_list<const char*> extensions)
{
  for (const char* extension : extensions) {
    const size_t n = std::strlen(extension);
    if (path.size() <= n) continue;
    size_t i = 0;
    while (i < n && std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) ==
                        std::tolower(static_cast<unsigned char>(extension[i])))
      ++i;
    if (i == n) return true;
  }
  return false;
}

std::vector<std::string> mc_sample_files(std::initializer_list<const char*> folders,
                                         std::initializer_list<const char*> extensions, bool damaged)
{
  std::vector<std::string> out;
  const std::string root = mc_data_dir();
  if (root.empty()) return out;
  for (const char* folder : folders) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root + "/" + folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const std::string relative = std::filesystem::relative(it->path(), root, ec).string();
      if (it->is_directory(ec)) {
        if (!damaged && it->path().filename() == "damaged") it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file(ec)) continue;
      if (mc_has_extension(relative, extensions)) out.push_back(relative);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> mc_sample_paths(std::initializer_list<const char*> folders,
                                         std::initializer_list<const char*> extensions, bool damaged)
{
  std::vector<std::string> out = mc_sample_files(folders, extensions, damaged);
  for (std::string& relative : out) relative = mc_data_path(relative);
  return out;
}

std::vector<std::string> mc_sample_params(std::initializer_list<const char*> folders,
                                          std::initializer_list<const char*> extensions, bool damaged)
{
  std::vector<std::string> out = mc_sample_files(folders, extensions, damaged);
  if (out.empty()) out.push_back(std::string());
  return out;
}

std::string mc_sample_test_name(const std::string& relative)
{
  std::string name = relative.empty() ? std::string("none") : relative;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

namespace
{
template <class Out>
Out readWhole(const std::string& path)
{
  Out out;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return out;
  const std::streamoff size = in.tellg();
  if (size <= 0) return out;
  out.resize(size_t(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(&out[0]), size)) out.clear();
  return out;
}
}  // namespace

std::string mc_read_file(const std::string& path) { return readWhole<std::string>(path); }

std::vector<unsigned char> mc_read_bytes(const std::string& path) { return readWhole<std::vector<unsigned char>>(path); }
