// Locating the real sample files and the test fixtures from tests.
#pragma once
#include <string>

// Folder of the shared sample data: $MC_DATA_DIR when set, else ../shared/data beside
// the source tree. Empty when the folder does not exist.
std::string mc_data_dir();

// Full path of a file below the sample data folder (empty when the folder is absent).
std::string mc_data_path(const std::string& relative);

// Root of the source tree (fixtures live below tests/).
std::string mc_source_dir();

// Skips the current test when the sample data folder is absent.
#define MC_REQUIRE_DATA()                                                     \
  do {                                                                        \
    if (mc_data_dir().empty()) GTEST_SKIP() << "sample data folder absent";   \
  } while (0)
