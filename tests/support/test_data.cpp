// Locating the real sample files and the test fixtures from tests.
#include "tests/support/test_data.h"

#include <cstdlib>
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
