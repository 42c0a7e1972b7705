// Locating the real sample files and the test fixtures from tests.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Folder of the shared sample data: $MC_DATA_DIR when set, else ../shared/data beside
// the source tree. Empty when the folder does not exist.
std::string mc_data_dir();

// Full path of a file below the sample data folder (empty when the folder is absent).
std::string mc_data_path(const std::string& relative);

// Root of the source tree (fixtures live below tests/).
std::string mc_source_dir();

// The whole content of a file (empty when it does not open), as text or as bytes. One read:
// copying a large sample character by character in an unoptimised test body costs seconds.
std::string mc_read_file(const std::string& path);
std::vector<unsigned char> mc_read_bytes(const std::string& path);

// Skips the current test when the sample data folder is absent.
#define MC_REQUIRE_DATA()                                                     \
  do {                                                                        \
    if (mc_data_dir().empty()) GTEST_SKIP() << "sample data folder absent";   \
  } while (0)

// The sample files below the FOLDERS of the data folder (all their sub-folders too) whose
// names end in one of the EXTENSIONS (".dwg", matched in any letter case), by their path
// relative to the data folder, sorted. Folders named "damaged" are left out unless DAMAGED.
std::vector<std::string> mc_sample_files(std::initializer_list<const char*> folders,
                                         std::initializer_list<const char*> extensions, bool damaged = false);

// The same as full paths (mc_data_path of each), for tests that open the files themselves.
std::vector<std::string> mc_sample_paths(std::initializer_list<const char*> folders,
                                         std::initializer_list<const char*> extensions, bool damaged = false);

// True when the file name ends in one of the EXTENSIONS, in any letter case. Sample folders
// hold notes, backups and other files beside the drawings; listings keep only their format.
bool mc_has_extension(const std::string& path, std::initializer_list<const char*> extensions);

// Why the system does not read the sample by design, or empty when the sample is in range and a
// failure to load it is a fault: a DWG of a release before AC1001 or after 2010, a DXF of a
// release after 2010, a file that is no DXF group stream (the R1.4 interchange file), a file of
// a "damaged" folder (the data folder's README names those as damaged). PATH is a full path or
// one relative to the data folder.
std::string mc_refused_by_design(const std::string& path);

// What a test does after it tried to load a sample: go on checking it, skip it (refused by design
// and not loaded: the skip names why), or fail (an in-range sample did not load, or one refused for
// its release or format loaded: the refusal is gone and the skip with it; a damaged file may load).
struct McLoadVerdict
{
  bool skip = false;
  std::string message;  // the skip's reason or the failure; empty when the checks go on
};
McLoadVerdict mc_load_verdict(const std::string& path, bool loaded, const std::string& detail = std::string());

// In a test body, after the load of a sample (LOADED is evaluated first, then DETAIL, the load's
// error): skips or fails as mc_load_verdict says.
#define MC_REQUIRE_LOADED(path, loaded, detail)                                   \
  do {                                                                            \
    const bool mc_loaded_ = (loaded);                                             \
    const McLoadVerdict mc_verdict_ = mc_load_verdict(path, mc_loaded_, detail);  \
    if (mc_verdict_.skip) GTEST_SKIP() << mc_verdict_.message;                    \
    if (!mc_verdict_.message.empty()) FAIL() << mc_verdict_.message;              \
  } while (0)

// In a loop over samples: true when the sample loaded and is checked further; a failure is added
// when its load failure is a fault, or when a sample refused by design loaded.
#define MC_LOADED_OR_REFUSED(path, loaded, detail)                                               \
  [&]() -> bool {                                                                                \
    const bool mc_loaded_ = (loaded);                                                            \
    const McLoadVerdict mc_verdict_ = mc_load_verdict(path, mc_loaded_, detail);                 \
    if (!mc_verdict_.skip && !mc_verdict_.message.empty()) ADD_FAILURE() << mc_verdict_.message; \
    return mc_verdict_.message.empty();                                                          \
  }()

// The same as parameters of a test that runs once per sample: when there is none (the data
// folder is absent) one empty entry, for which MC_REQUIRE_SAMPLE skips.
std::vector<std::string> mc_sample_params(std::initializer_list<const char*> folders,
                                          std::initializer_list<const char*> extensions, bool damaged = false);

// Whether a sample holds what a test checks: yes, no, or not known (it does not load).
enum class McHolds
{
  kNo,
  kYes,
  kUnknown
};

// The parameters of a test that runs once per sample holding what KIND names (as mc_sample_params
// gives them): HOLDS answers for each sample by its relative path; a sample it answers kNo for is
// no case of the test. A sample refused by design (not asked about) and one HOLDS cannot decide
// stay cases, so that the test skips naming why or fails. The answers are kept beside the test
// program (its name, then ".KIND.samples"), valid while the program and the sample are unchanged,
// so that only the first run of a build loads the samples to find them. When no sample holds it,
// one empty entry, for which MC_REQUIRE_SAMPLE skips.
std::vector<std::string> mc_sample_params_holding(const std::string& kind, std::initializer_list<const char*> folders,
                                                  std::initializer_list<const char*> extensions,
                                                  const std::function<McHolds(const std::string&)>& holds,
                                                  bool damaged = false);

// A test name made of a sample's relative path ("dwg/r2000/Arc.dwg" gives "dwg_r2000_Arc_dwg").
std::string mc_sample_test_name(const std::string& relative);

// The name generator of INSTANTIATE_TEST_SUITE_P for those parameters.
struct McSampleName
{
  template <class Info>
  std::string operator()(const Info& info) const
  {
    return mc_sample_test_name(info.param);
  }
};

// Skips the current test when the data folder is absent (the parameter is empty then) or
// the sample is missing from it.
#define MC_REQUIRE_SAMPLE(relative)                                                    \
  do {                                                                                 \
    MC_REQUIRE_DATA();                                                                 \
    if (std::string(relative).empty()) GTEST_SKIP() << "no sample files";              \
  } while (0)
