// Every drawing of the data folder (dwg/, dxf/ and the other writer's DWG) converted, as a user
// would, to DXF of R12 ("/12"), of R13 ("/13"), of R14 ("/14") and of its own release ("/0"),
// and to R12 and R14 DWG:
// the entities of each kind, counted in the input and in the output by this kit's reader and,
// for DXF, by Debian's python3-ezdxf (a black box), are not fewer in the output unless the log
// names the kind ("N KIND record(s) left out: ...") and the result is 2, the release writes the
// kind in an ordinary form of other kinds (release_kinds_known.h), or the log names the layouts
// the release cannot hold (their entities go with them). Any other loss is a row of
// release_kinds::kKnown naming the file, the output, the reader, the kind and the reason; a
// loss without a row fails, and so does a row that no longer happens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/kit.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/frontend/release_kinds_known.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace release_walk
{
using Counts = std::map<std::string, int>;

// The entities per DXF class name of every block (model and paper spaces included), as this
// kit reads the file; false when it does not read.
bool kitKindCounts(const std::string& path, Counts& counts)
{
  counts.clear();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
    if (blocks.isNull()) return false;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
      if (block.isNull()) continue;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
        OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
        if (!entity.isNull()) ++counts[to_utf8(entity->isA()->getDxfClassName())];
      }
    }
  } catch (const OdError&) {
    return false;
  }
  return true;
}

// The entities per type of every block layout, as ezdxf reads each file (its ENTITY lines);
// a file ezdxf does not read has no entry.
std::map<std::string, Counts> ezdxfKindCounts(const std::vector<std::string>& files, const std::string& folder)
{
  std::map<std::string, Counts> out;
  if (files.empty()) return out;
  const std::string report = folder + "counts.txt";
  const std::string script = mc_source_dir() + "/tests/frontend/ezdxf_kept_counts.py";
  const int status = mc_python(script, files, report);
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
  std::ifstream in(report);
  std::string line, file;
  bool read = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      file = line.substr(5);
      read = false;
    } else if (word == "ERRORS") {
      read = true;
      out[file];
    } else if (word == "ENTITY" && read) {
      std::string type;
      int n = 0;
      words >> type >> n;
      out[file][type] = n;
    }
  }
  return out;
}

// The kinds the log names as left out ("N KIND record(s) left out: "), and the entities of the
// layouts it names as left out ("... left out with its N entities").
void namedInLog(const std::string& printed, std::set<std::string>& kinds, int& layoutEntities)
{
  std::istringstream lines(printed);
  layoutEntities = 0;
  for (std::string line; std::getline(lines, line);) {
    const size_t note = line.find(" record(s) left out: ");
    if (note != std::string::npos) {
      const size_t space = line.rfind(' ', note - 1);
      if (space != std::string::npos) kinds.insert(line.substr(space + 1, note - space - 1));
    }
    const std::string layout = " left out with its ";
    const size_t at = line.find(layout);
    if (at != std::string::npos) layoutEntities += std::atoi(line.c_str() + at + layout.size());
  }
}

struct Output
{
  const char* name;      // "R12 DXF" and the like
  const char* file;      // its file name
  const char* switches;  // the release
  bool ownRelease;
};

const Output kOutputs[] = {
    {"R12 DXF", "out12.dxf", "/12", false},
    {"R12 DWG", "out12.dwg", "/12", false},
    {"R13 DXF", "out13.dxf", "/13", false},
    {"R14 DXF", "out14.dxf", "/14", false},
    {"R14 DWG", "out14.dwg", "/14", false},
    {"own DXF", "out0.dxf", "/0", true},
};

// One kind fewer in an output, as one reader counted it.
struct Loss
{
  std::string output, reader, kind;
  int input, left;
};
}  // namespace release_walk

using namespace release_walk;

class ReleaseKindsRealFile : public ::testing::TestWithParam<std::string>
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(0, init_sheetmill(0, dir.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  TempFolder folder{"relkinds"};
  const std::string& dir = folder.path;
};

TEST_P(ReleaseKindsRealFile, EveryKindGoneFewerIsNamed)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string relative = GetParam();
  const std::string input = mc_data_path(relative);
  Counts kitIn;
  const bool read = kitKindCounts(input, kitIn);
  MC_REQUIRE_LOADED(input, read, "this kit's reader");
  const bool dxfInput = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".dxf") == 0;
  const bool ezdxf = mc_ezdxf_available();

  struct Run
  {
    const Output* output;
    int result;
    std::string printed, path;
  };
  std::vector<Run> runs;
  std::vector<std::string> ezdxfFiles;
  if (ezdxf && dxfInput) ezdxfFiles.push_back(input);
  for (const Output& output : kOutputs) {
    Run run{&output, 0, "", dir + output.file};
    testing::internal::CaptureStdout();
    run.result = exec_sheetmill((" \"" + input + "\" \"" + run.path + "\" " + output.switches).c_str(), 0);
    run.printed = testing::internal::GetCapturedStdout();
    if (ezdxf && run.result >= 0 && std::string(output.file).find(".dxf") != std::string::npos)
      ezdxfFiles.push_back(run.path);
    runs.push_back(run);
  }
  const std::map<std::string, Counts> byEzdxf = ezdxfKindCounts(ezdxfFiles, dir);
  const auto ezdxfOf = [&](const std::string& path) -> const Counts* {
    auto at = byEzdxf.find(path);
    return at == byEzdxf.end() ? nullptr : &at->second;
  };

  std::vector<Loss> losses;
  std::vector<std::string> failures;
  for (const Run& run : runs) {
    const Output& output = *run.output;
    if (run.result < 0) {
      losses.push_back({output.name, "result", "FAILED", 0, run.result});
      continue;
    }
    std::set<std::string> named;
    int layoutEntities = 0;
    namedInLog(run.printed, named, layoutEntities);
    const bool saidLost = run.result == 2;
    // The counts of both readers: this kit's always, ezdxf's of DXF input and output.
    struct Pair
    {
      const char* reader;
      const Counts* in;
      Counts out;
      bool have;
    };
    std::vector<Pair> pairs;
    Counts kitOut;
    pairs.push_back({"kit", &kitIn, Counts(), kitKindCounts(run.path, kitOut)});
    pairs.back().out = kitOut;
    if (const Counts* ezIn = dxfInput ? ezdxfOf(input) : nullptr)
      if (const Counts* ezOut = ezdxfOf(run.path)) pairs.push_back({"ezdxf", ezIn, *ezOut, true});
    for (const Pair& pair : pairs) {
      if (!pair.have) {
        losses.push_back({output.name, pair.reader, "UNREAD", 0, 0});
        continue;
      }
      // Kinds fewer and not named, and what the layouts left out may explain.
      int unexplained = 0;
      std::vector<Loss> pending;
      for (const auto& each : *pair.in) {
        const auto found = pair.out.find(each.first);
        const int left = found == pair.out.end() ? 0 : found->second;
        if (left >= each.second) continue;
        if (named.count(each.first) && saidLost) continue;
        if (release_kinds::hasOrdinaryForm(each.first.c_str(), output.switches, output.file)) continue;
        // A kind read back as another (this kit reads the 2D polylines of R12 and R13 files as
        // lightweight ones, a 3DLINE of a release before R11 is the LINE that replaced it): the
        // other grew by as many.
        if (const char* other = release_kinds::readBackAs(each.first.c_str())) {
          const auto in = pair.in->find(other), out = pair.out.find(other);
          const int before = in == pair.in->end() ? 0 : in->second, after = out == pair.out.end() ? 0 : out->second;
          if (after - before >= each.second - left) continue;
        }
        pending.push_back({output.name, pair.reader, each.first, each.second, left});
        unexplained += each.second - left;
      }
      // The layouts the log names went with their entities.
      if (layoutEntities > 0 && saidLost && unexplained <= layoutEntities) continue;
      losses.insert(losses.end(), pending.begin(), pending.end());
    }
  }

  std::set<const release_kinds::Known*> used;
  for (const Loss& loss : losses) {
    const release_kinds::Known* row = nullptr;
    for (const release_kinds::Known& known : release_kinds::kKnown)
      if (relative == known.file && loss.output == known.output && loss.reader == known.reader && loss.kind == known.kind)
        row = &known;
    if (row) {
      used.insert(row);
      std::printf("KNOWN %s %s %s %s %d -> %d: %s\n", relative.c_str(), loss.output.c_str(), loss.reader.c_str(),
                  loss.kind.c_str(), loss.input, loss.left, row->reason);
      continue;
    }
    ADD_FAILURE() << relative << " " << loss.output << ": " << loss.kind << " " << loss.input << " -> " << loss.left
                  << " (" << loss.reader << ") without a line naming it and result 2, and no row: {\"" << relative
                  << "\", \"" << loss.output << "\", \"" << loss.reader << "\", \"" << loss.kind << "\", reason},";
  }
  for (const release_kinds::Known& known : release_kinds::kKnown)
    if (relative == known.file && !used.count(&known))
      ADD_FAILURE() << relative << ": the row " << known.output << " " << known.reader << " " << known.kind
                    << " no longer happens (" << known.reason << "); remove it";
  // What the runs printed, for the figures of the note: per output, kept whole or each loss named.
  for (const Run& run : runs) {
    bool whole = true;
    for (const Loss& loss : losses) whole = whole && loss.output != run.output->name;
    std::printf("FIGURE %s %s %s\n", run.output->name, whole ? "NAMED-OR-KEPT" : "LOSS", relative.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, ReleaseKindsRealFile,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf", "other-writer"}, {".dwg", ".dxf"}, true)),
                         McSampleName());
