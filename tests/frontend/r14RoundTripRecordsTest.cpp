// An R14 DWG save writes the round-trip records that the original program's R14 file of the
// drawing holds: a genuine R14 drawing saved as R14 keeps them, and the drawing's 2000 and 2007
// twins saved as R14 write the records of the genuine R14 twin. Each case compares, from the
// bytes of both files (written_tree.h: no object of our reader is made), the round-trip xrecords
// ("ACAD_XREC_ROUNDTRIP") below the named dictionaries the case names, by their place in the
// tree (owner chain and keys, upper case as R14 names them) and their data; and no round-trip
// record of the output holds a run (its 102 marker) twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "frontend/sheetmill.h"
#include "tests/frontend/sheetmill_run.h"
#include "tests/frontend/written_tree.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace r14RoundTripRecordsTestFile {
struct R14Case
{
  const char* input;      // below the data folder
  const char* reference;  // the genuine R14 file of the drawing (null: none)
  // The named dictionaries whose records are compared ("|" between them).
  const char* below;
};

const R14Case kCases[] = {
    // The visual styles' records of a later layout, the layouts' and the table style's key
    // record, which the read takes back into the objects.
    {"dwg/r14/Leader.dwg", "dwg/r14/Leader.dwg", "ACAD_VISUALSTYLE|ACAD_LAYOUT|ACAD_TABLESTYLE|ACAD_MLEADERSTYLE"},
    // The 2000 twin holds the same visual style and layout records.
    {"dwg/r2000/Leader.dwg", "dwg/r14/Leader.dwg", "ACAD_VISUALSTYLE|ACAD_LAYOUT|ACAD_TABLESTYLE|ACAD_MLEADERSTYLE"},
    // The 2007 twin's layouts hold their shade plot in their own fields.
    {"dwg/r2007/Leader.dwg", "dwg/r14/Leader.dwg", "ACAD_VISUALSTYLE|ACAD_TABLESTYLE|ACAD_MLEADERSTYLE"},
    // Another writer's R14 file whose table style keeps its cell style map under the full key
    // (no genuine twin: only no run twice, the key's long name among them).
    {"other-writer/r2007-Line-as-r14.dwg", nullptr, ""},
};

void PrintTo(const R14Case& c, std::ostream* os) { *os << c.input; }

std::string upper(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

// The round-trip records below the dictionaries, by path, each with its data (a path held
// twice keeps both).
std::multimap<std::string, written_kinds::Bytes> roundTripRecords(const written_tree::Tree& tree, const std::string& below)
{
  std::vector<std::string> roots;
  for (size_t at = 0; at <= below.size();) {
    const size_t bar = std::min(below.find('|', at), below.size());
    roots.push_back(below.substr(at, bar - at) + "/");
    at = bar + 1;
  }
  std::multimap<std::string, written_kinds::Bytes> records;
  const std::string key = "/ACAD_XREC_ROUNDTRIP";
  for (const written_tree::Node& node : tree.nodes) {
    const std::string path = upper(node.path);
    if (node.kind != "XRECORD" || path.size() < key.size() || path.compare(path.size() - key.size(), key.size(), key) != 0)
      continue;
    for (const std::string& root : roots)
      if (path.compare(0, root.size(), root) == 0) records.emplace(path, node.data);
  }
  return records;
}

class R14RoundTripRecords : public SheetmillRun, public ::testing::WithParamInterface<R14Case>
{
};

TEST_P(R14RoundTripRecords, AreWrittenAsTheGenuineR14FileHoldsThem)
{
  MC_REQUIRE_DATA();
  const R14Case& c = GetParam();
  const written_kinds::Bytes input = written_kinds::fileBytes(mc_data_path(c.input));
  const written_kinds::Bytes reference = c.reference ? written_kinds::fileBytes(mc_data_path(c.reference)) : input;
  if (input.empty() || reference.empty()) GTEST_SKIP() << c.input << " or its genuine twin absent";
  const std::string output = folder.path + "out.dwg";
  testing::internal::CaptureStdout();
  const int result = exec_sheetmill((" \"" + mc_data_path(c.input) + "\" \"" + output + "\" /14").c_str(), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  // 2: the multileader goes as a block reference, and the log says so.
  ASSERT_TRUE(result == 0 || (result == 2 && printed.find(" left out: the release has no ") != std::string::npos)) << printed;

  const written_tree::Tree genuine = written_tree::read(reference);
  const written_tree::Tree written = written_tree::read(written_kinds::fileBytes(output));
  ASSERT_EQ("", genuine.fault);
  ASSERT_EQ("", written.fault);
  const auto expected = roundTripRecords(genuine, c.below);
  const auto got = roundTripRecords(written, c.below);
  EXPECT_GE(expected.size(), c.reference ? 25u : 0u);
  for (auto at = expected.begin(); at != expected.end(); at = expected.upper_bound(at->first)) {
    const auto want = expected.equal_range(at->first);
    const auto have = got.equal_range(at->first);
    ASSERT_EQ(std::distance(want.first, want.second), std::distance(have.first, have.second)) << at->first;
    for (auto w = want.first, h = have.first; w != want.second; ++w, ++h)
      EXPECT_TRUE(w->second == h->second) << at->first << ": " << w->second.size() << " bytes, written " << h->second.size();
  }
  for (const auto& entry : got)
    EXPECT_EQ(expected.count(entry.first), got.count(entry.first)) << entry.first << " written, not in the genuine file";

  // No run twice in any round-trip record written (the viewports' and the viewport table's
  // records among them, which the save makes and the kept runs complete).
  for (const written_tree::Node& node : written.nodes) {
    if (node.kind != "XRECORD" || upper(node.path).find("ACAD_XREC_ROUNDTRIP") == std::string::npos) continue;
    std::map<std::string, int> runs;
    for (const std::string& marker : written_tree::markers(node.data))
      EXPECT_EQ(1, ++runs[marker]) << node.path << ": the run " << marker << " twice";
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, R14RoundTripRecords, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<R14Case>& info) { return mc_sample_test_name(info.param.input); });
}  // namespace r14RoundTripRecordsTestFile
}  // namespace
