// Every DWG and DXF sample (and the other writer's DWG) converted, as a user would, to DXF of
// its own release ("/0"), and the objects per class, the entities per kind, the xrecords per
// owner class and the dictionary entries per owner class that Debian's python3-ezdxf (a black
// box) finds in the output compared with what it finds in the input: a DXF input itself, a
// DWG input the genuine DXF twin that the data folder holds beside it (dwg/r2000/a.dwg and
// dxf/ascii/r2000/a.dxf or a_ascii.dxf; a DWG without a twin has its output read only). A DWG
// is converted to DWG of its own release as well, and our DXF of that DWG compared with our
// DXF of the input (rows "DWG <kind>").
// Every difference (a count, a failed conversion, an output ezdxf cannot read or audits with
// more errors or fixes than the input) is a row of kept_objects::kKeptObjectsKnown (kept_objects_known.h)
// naming the file, the class or kind, both counts and the reason; a difference without a row
// fails, and so does a row that no longer happens (the fault was mended: remove the row).
// An in-range input the kit does not load fails; inputs refused by design skip, and inputs
// ezdxf cannot read are not compared.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/sheetmill.h"
#include "tests/frontend/kept_objects_known.h"
#include "tests/frontend/layouts_left_out.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace keptObjectsRealFilesTestFile {

namespace
{
// What ezdxf made of one file.
struct Counted
{
  bool read = false;                // false: ezdxf could not read it (see text)
  int errors = 0;                   // its audit's errors
  int fixes = 0;                    // what its audit mended
  // "OBJECT XRECORD", "ENTITY LINE", "XRECORD MATERIAL" (xrecords per owner class), "ENTRIES
  // VISUALSTYLE" (dictionary entries per owner class), "GRAPHICS ENTITIES" (entities with
  // stored graphics) and so on
  std::map<std::string, int> counts;
  std::string text;
};

std::map<std::string, Counted> ezdxfCounted(const std::vector<std::string>& files, const std::string& folder)
{
  std::map<std::string, Counted> out;
  const std::string report = folder + "counts.txt";
  const std::string script = mc_source_dir() + "/tests/frontend/ezdxf_kept_counts.py";
  const int status = mc_python(script, files, report);
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
  std::ifstream in(report);
  std::string line;
  Counted* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      current = &out[line.substr(5)];
      continue;
    }
    if (!current) continue;
    current->text += line + "\n";
    if (word == "ERRORS") {
      current->read = true;
      words >> current->errors;
    } else if (word == "FIXES") {
      words >> current->fixes;
    } else if (word == "OBJECT" || word == "ENTITY" || word == "XRECORD" || word == "ENTRIES" || word == "GRAPHICS") {
      std::string type;
      int n = 0;
      words >> type >> n;
      current->counts[word + " " + type] = n;
    }
  }
  return out;
}

bool fileExists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The genuine DXF twin of a DWG sample's name (dwg/r2000/a.dwg: dxf/ascii/r2000/a.dxf, else
// dxf/ascii/r2000/a_ascii.dxf); "" for a DXF name or a DWG without a twin.
std::string twinOf(const std::string& relative)
{
  if (relative.compare(0, 4, "dwg/") != 0) return std::string();
  const std::string stem = "dxf/ascii/" + relative.substr(4, relative.size() - 8);
  for (const char* ending : {".dxf", "_ascii.dxf"})
    if (fileExists(mc_data_path(stem + ending))) return stem + ending;
  return std::string();
}

struct Difference
{
  std::string kind;
  int input, output;
};

// Each kind whose count differs between the two, named with the prefix.
void compareCounts(const Counted& in, const Counted& out, const std::string& prefix, std::vector<Difference>& differences)
{
  std::set<std::string> kinds;
  for (const auto& each : in.counts) kinds.insert(each.first);
  for (const auto& each : out.counts) kinds.insert(each.first);
  for (const std::string& kind : kinds) {
    const auto a = in.counts.find(kind), b = out.counts.find(kind);
    const int n = a == in.counts.end() ? 0 : a->second, m = b == out.counts.end() ? 0 : b->second;
    if (n != m) differences.push_back({prefix + kind, n, m});
  }
}
}  // namespace

class KeptObjectsRealFile : public ::testing::TestWithParam<std::string>
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(0, init_sheetmill(0, dir.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  TempFolder folder{"keptobj"};
  const std::string& dir = folder.path;
};

TEST_P(KeptObjectsRealFile, ItsOwnReleaseOfDxfHoldsWhatTheInputHeld)
{
  MC_REQUIRE_SAMPLE(GetParam());
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: nothing reads the files";
  const std::string relative = GetParam();
  const std::string input = mc_data_path(relative);
  const std::string output = dir + "out.dxf";
  testing::internal::CaptureStdout();
  const int result = exec_sheetmill((" \"" + input + "\" \"" + output + "\" /0").c_str(), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  // A load or kit error gives -100 minus the kit's code: an in-range sample that does not load
  // fails; one refused by design skips naming why.
  MC_REQUIRE_LOADED(input, result > -100, "exit " + std::to_string(result) + "\n" + printed);
  std::vector<Difference> differences;
  std::string reference = relative.compare(0, 4, "dwg/") == 0 ? twinOf(relative) : relative;
  std::vector<std::string> files;
  if (!reference.empty()) files.push_back(mc_data_path(reference));
  // A positive result converted, and said what it repaired or left out: the counts are compared.
  // A layout the file's own release of DXF cannot hold (R13, R14) is named and counted as left
  // out: its entities are not in the input's own DXF either, and the result needs no row.
  const bool converted = result >= 0;
  if (result != 0 && result != 3 && !onlyLayoutsLeftOut(result, printed)) differences.push_back({"RESULT", 0, result});
  if (converted) files.push_back(output);
  const bool dwg = relative.size() > 4 && (relative.compare(relative.size() - 4, 4, ".dwg") == 0 ||
                                           relative.compare(relative.size() - 4, 4, ".DWG") == 0);
  const std::string dwgOutput = dir + "out-dwg.dxf";
  int dwgResult = 0;
  if (dwg && result >= 0) {
    const std::string saved = dir + "out.dwg";
    testing::internal::CaptureStdout();
    dwgResult = exec_sheetmill((" \"" + input + "\" \"" + saved + "\" /0").c_str(), 0);
    // A positive result converted, and said what it left out.
    if (dwgResult >= 0) {
      const int back = exec_sheetmill((" \"" + saved + "\" \"" + dwgOutput + "\" /0").c_str(), 0);
      if (back >= 0) files.push_back(dwgOutput);
      else dwgResult = back;
    }
    testing::internal::GetCapturedStdout();
  }
  const std::map<std::string, Counted> counted = ezdxfCounted(files, dir);
  const Counted none;
  const auto found = [&](const std::string& path) -> const Counted& {
    auto at = counted.find(path);
    return at == counted.end() ? none : at->second;
  };
  const Counted& in = reference.empty() ? none : found(mc_data_path(reference));
  if (!reference.empty() && !in.read) {
    std::printf("NOT COMPARED %s: ezdxf does not read %s\n", relative.c_str(), reference.c_str());
    reference.clear();
  }
  if (converted) {
    const Counted& out = found(output);
    if (!out.read) differences.push_back({"READFAIL", 0, 1});
    else if (out.errors > in.errors) differences.push_back({"ERRORS", in.errors, out.errors});
    // What the reader mends in the output and not in the input is a fault of the output.
    if (out.read && out.fixes > in.fixes) differences.push_back({"FIXES", in.fixes, out.fixes});
    if (out.read && !reference.empty()) compareCounts(in, out, "", differences);
    if (!out.read) ADD_FAILURE() << "ezdxf does not read the output:\n" << out.text;
    // A DWG goes to DWG of its own release too: our DXF of that DWG holds what our DXF of the
    // input holds (rows "DWG <kind>").
    if (dwg && out.read) {
      const Counted& again = found(dwgOutput);
      if (dwgResult != 0) differences.push_back({"DWG RESULT", 0, dwgResult});
      if (dwgResult < 0) {
      } else if (!again.read) {
        differences.push_back({"DWG READFAIL", 0, 1});
      } else {
        compareCounts(out, again, "DWG ", differences);
      }
    }
  }
  std::set<const KeptObjectsKnown*> used;
  for (const Difference& d : differences) {
    const KeptObjectsKnown* row = nullptr;
    for (const KeptObjectsKnown& known : kept_objects::kKeptObjectsKnown)
      if (relative == known.file && d.kind == known.kind && d.input == known.input && d.output == known.output)
        row = &known;
    if (row) {
      used.insert(row);
      std::printf("KNOWN %s %s %d -> %d: %s\n", relative.c_str(), d.kind.c_str(), d.input, d.output,
                  row->reason);
      continue;
    }
    ADD_FAILURE() << relative << ": " << d.kind << " " << d.input << " in the input, " << d.output
                  << " in the output, and no row: {\"" << relative << "\", \"" << d.kind << "\", " << d.input
                  << ", " << d.output << ", reason}" << (d.kind == "RESULT" && d.output < 0 ? "\n" + printed : std::string());
  }
  for (const KeptObjectsKnown& known : kept_objects::kKeptObjectsKnown)
    if (relative == known.file && !used.count(&known))
      ADD_FAILURE() << relative << ": the row " << known.kind << " " << known.input << " -> " << known.output
                    << " no longer happens (" << known.reason << "); remove it";
}

INSTANTIATE_TEST_SUITE_P(Samples, KeptObjectsRealFile,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf", "other-writer"}, {".dwg", ".dxf"}, true)),
                         McSampleName());

}  // namespace keptObjectsRealFilesTestFile
}  // namespace
