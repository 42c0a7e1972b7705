// DXF as another program writes it: every DXF of the data folder that Debian's python3-ezdxf (a
// black box) reads is saved again by ezdxf in its own release (into a temporary folder), then
// converted by the front end to DXF of that release ("/0"), which ezdxf reads and counts again
// (ezdxf writes a drawing it read from R13 or R14 DXF as R2000).
// Every entity type and every object type ezdxf counted in its own file must be there at least as
// often in the conversion: a count that fell is a loss. A proxy counts as the class it stands for
// (a reader that has the class reads the proxy as that class). A conversion that does not meet this and
// has a row in kKnown is printed with the row's reason; a row that no longer happens fails.
// Files of releases the front end refuses by design (after 2010, the interchange file before
// R2.5) are left out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frontend/in_process_run.h"
#include "tests/frontend/layouts_left_out.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace
{
namespace ezdxfResavedTestFile
{
typedef std::map<std::string, int> Counts;

// What ezdxf reported of one file.
struct Report
{
  bool read = false;
  std::string saved;  // where ezdxf wrote it again (resave)
  std::string why;    // why it did not read
  Counts entities, objects;
};

std::map<std::string, Report> ezdxfReports(const std::vector<std::string>& args, const std::string& out)
{
  const std::string script = mc_source_dir() + "/tests/frontend/ezdxf_resave.py";
  const int status = mc_python(script, args, out);
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
  std::map<std::string, Report> reports;
  std::ifstream in(out);
  Report* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      current = &reports[line.substr(5)];
      current->read = true;
      continue;
    }
    if (!current) continue;
    if (word == "READFAIL") {
      current->read = false;
      current->why = line.substr(9);
    } else if (word == "SAVED") {
      current->saved = line.substr(6);
    } else if (word == "ENTITY" || word == "OBJECT") {
      std::string type;
      int n = 0;
      words >> type >> n;
      (word == "ENTITY" ? current->entities : current->objects)[type] = n;
    }
  }
  return reports;
}

// The types whose count fell from the input to the output, as " TYPE a -> b".
std::string losses(const char* kind, const Counts& input, const Counts& output)
{
  std::string lost;
  for (const auto& e : input) {
    const auto found = output.find(e.first);
    const int got = found == output.end() ? 0 : found->second;
    if (got < e.second) lost += std::string(" ") + kind + " " + e.first + " " + std::to_string(e.second) + " -> " + std::to_string(got);
  }
  return lost;
}

// Conversions known not to keep everything, each with its reason: the inputs (paths below the
// data folder, separated by spaces) and a part of the fault it explains. Every input of a row
// must show the fault, or the test fails: the row goes when it is mended.
const char kSameAsOriginal[] =
    "the same count is lost when the original file is converted: records the reader takes into the objects they "
    "belong to, which the save leaves out or writes in another form (round-trip records the save makes for the "
    "release in place of those read), not ezdxf's form";
const struct Known
{
  const char* files;
  const char* fault;
  const char* reason;
} kKnown[] = {
    {"dxf/ascii/pre-r12/r10-entities.dxf dxf/ascii/pre-r12/r2.6-entities.dxf",
     "entity 3DLINE", "a 3DLINE of releases before R11 is read as the LINE that replaced it (the LINE count grows by one)"},
    {"dxf/ascii/r13/example_r13.dxf",
     "entity LINE", "ezdxf writes the R13 drawing as R2000 and keeps the hatch stand-in block *X17 (1297 lines) with its INSERT; "
     "the reader drops that block and its reference (the original R13 file converts whole)"},
    {"dxf/ascii/r13/example_r13.dxf",
     "entity INSERT", "the INSERT of *X17 (see the LINE row)"},
    {"dxf/ascii/r13/example_r13.dxf",
     "object ACAD_PROXY_OBJECT_WRAPPER", "three of the R13 file's proxies (a persistent subentity manager, its associative "
     "one and an associative network) name the class ACAD_PROXY_OBJECT_WRAPPER; the conversion keeps the three, naming in "
     "CLASSES the class each one wraps, under which ezdxf counts them: the count moves to those classes, nothing is lost"},
    {"dxf/ascii/r14/Leader.dxf dxf/ascii/r14/example_r14.dxf dxf/ascii/r14/small_r14.dxf",
     "object XRECORD", "ezdxf writes R14 drawings as R2000 and keeps the xrecords in which R14 holds header values of later "
     "releases (UCSORG*, PUCS*, INSUNITS, ...): the reader takes them into the header"},
    {"dxf/ascii/r2004/example_2004.dxf",
     "object XRECORD", kSameAsOriginal},
    {"dxf/ascii/r2004/example_2004.dxf",
     "object DICTIONARY", kSameAsOriginal},
};

// Whether the list of paths separated by spaces holds the path.
bool listed(const std::string& list, const std::string& relative)
{
  std::istringstream words(list);
  for (std::string word; words >> word;)
    if (word == relative) return true;
  return false;
}

const Known* knownFault(const std::string& relative, const std::string& fault)
{
  for (const Known& row : kKnown)
    if (listed(row.files, relative) && fault.find(row.fault) != std::string::npos) return &row;
  return nullptr;
}

class EzdxfResaved : public InProcessRun, public ::testing::WithParamInterface<const char*>
{
protected:
  EzdxfResaved() : InProcessRun("feezresave") {}
};

TEST_P(EzdxfResaved, TheConversionKeepsWhatEzdxfCounted)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  const std::string root = mc_data_path("");
  std::vector<std::string> args{"resave", dir};
  for (const std::string& path : mc_sample_paths({GetParam()}, {".dxf", ".dxfb"}, true)) {
    const std::string why = mc_refused_by_design(path);
    if (why.compare(0, 9, "a DXF of ") == 0 || why.compare(0, 23, "not a DXF group stream") == 0) continue;
    args.push_back(path);
  }
  if (args.size() == 2) GTEST_SKIP() << "no DXF of " << GetParam() << " that the front end reads";
  const std::map<std::string, Report> inputs = ezdxfReports(args, dir + "resave.txt");
  std::set<std::pair<const Known*, std::string>> used;
  std::vector<std::string> outputs;
  std::map<std::string, std::string> outputOf;  // the conversion of each input that ezdxf saved
  for (size_t i = 2; i < args.size(); ++i) {
    const auto found = inputs.find(args[i]);
    ASSERT_NE(found, inputs.end()) << args[i];
    if (!found->second.read || found->second.saved.empty()) {
      std::printf("NOT READ BY EZDXF %s: %s\n", args[i].c_str(), found->second.why.c_str());
      continue;
    }
    const std::string output = dir + "out-" + std::to_string(i) + ".dxf";
    const int result = convert(found->second.saved, output, "/0");
    const std::string relative = args[i].substr(root.size());
    // An empty further layout's block, which R12 DXF does not hold, is named: no fault.
    if (result != 0 && !onlyLayoutsLeftOut(result, printed)) {
      const std::string fault = "conversion result " + std::to_string(result) + ":" + printed;
      if (const Known* row = knownFault(relative, fault)) {
        used.insert({row, relative});
        std::printf("KNOWN %s: %s\n", relative.c_str(), row->reason);
      } else {
        ADD_FAILURE() << relative << " saved by ezdxf: " << fault;
      }
      if (result < 0) continue;
    }
    outputs.push_back(output);
    outputOf[args[i]] = output;
  }
  std::vector<std::string> countArgs{"count"};
  countArgs.insert(countArgs.end(), outputs.begin(), outputs.end());
  const std::map<std::string, Report> converted = ezdxfReports(countArgs, dir + "count.txt");
  for (const auto& pair : outputOf) {
    const std::string relative = pair.first.substr(root.size());
    const Report& input = inputs.at(pair.first);
    const auto found = converted.find(pair.second);
    std::string fault;
    if (found == converted.end() || !found->second.read) {
      fault = "ezdxf does not read the conversion: " + (found == converted.end() ? std::string() : found->second.why);
    } else {
      fault = losses("entity", input.entities, found->second.entities) +
              losses("object", input.objects, found->second.objects);
    }
    // Each type lost is explained by a row of its own.
    std::istringstream parts(fault);
    std::string unexplained;
    for (std::string kind, type, a, arrow, b; parts >> kind >> type >> a >> arrow >> b;) {
      const std::string one = kind + " " + type + " " + a + " -> " + b;
      if (const Known* row = knownFault(relative, one)) {
        used.insert({row, relative});
        std::printf("KNOWN %s: %s (%s)\n", relative.c_str(), one.c_str(), row->reason);
      } else {
        unexplained += " " + one;
      }
    }
    if (found == converted.end() || !found->second.read) unexplained = fault;
    if (!unexplained.empty()) ADD_FAILURE() << relative << " saved by ezdxf, then converted, lost:" << unexplained;
  }
  // Every input of this folder that a row names must show the row's fault.
  const std::string folder = GetParam();
  for (const Known& row : kKnown) {
    std::istringstream words(row.files);
    for (std::string file; words >> file;)
      if (file.compare(0, folder.size() + 1, folder + "/") == 0 && !used.count({&row, file}))
        ADD_FAILURE() << "passes now: " << file << " " << row.fault << " (known as: " << row.reason
                      << "); take the file out of the row";
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, EzdxfResaved,
                         ::testing::Values("dxf/ascii/pre-r12", "dxf/ascii/r12", "dxf/ascii/r13", "dxf/ascii/r14",
                                           "dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010",
                                           "dxf/binary", "dxf/damaged"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return mc_sample_test_name(info.param); });

}  // namespace ezdxfResavedTestFile
}  // namespace
