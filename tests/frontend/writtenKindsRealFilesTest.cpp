// Every genuine DWG of the data folder of R13 to 2010 (dwg/r13 to dwg/r2010) converted, as a
// user would, to DWG of R14, 2000, 2004, 2007 and 2010: the records of each kind that the
// written file holds, read from its bytes (its own object map and class list, written_kinds.h;
// no object of our reader is made, so none made fresh on the way is counted), are not fewer
// than the input held (read from its bytes the same way) unless the release holds them in
// another form or not at all (an object of a class the release does not know goes as a proxy
// object: the proxies it gained stand for as many; 2004 and later hold no viewport-entity
// table), the log names the kind ("N KIND record(s) left out: ...") and the result says a
// loss, or a row of kKnown names the file, the release, the kind and the reason. A loss
// without a row fails, and so does a row that no longer happens. Each case prints a FIGURE
// line (kept, named, known) for the table of the check.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/tables/OdDbTable.h"
#include "frontend/kit.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/temp_folder.h"
#include "tests/frontend/written_kinds.h"
#include "tests/support/test_data.h"

namespace written_walk
{
struct Release
{
  const char* name;      // "R2000 DWG" and the like
  const char* switches;  // the release
  int version;           // the file's version number (21 R14, 23 R2000, 25 2004, 27 2007, 29 2010)
};

const Release kReleases[] = {
    {"R14 DWG", "/14", 21}, {"R2000 DWG", "/2000", 23}, {"2004 DWG", "/2004", 25},
    {"2007 DWG", "/2007", 27}, {"2010 DWG", "/2010", 29},
};

// A loss known and left: the sample, the release, the kind, and why.
struct Known
{
  const char* file;
  const char* release;
  const char* kind;
  const char* reason;
};

#include "tests/frontend/written_kinds_known.h"

// The kinds the log names as left out ("N KIND record(s) left out: ").
std::set<std::string> namedInLog(const std::string& printed)
{
  std::set<std::string> kinds;
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);) {
    const size_t note = line.find(" record(s) left out: ");
    if (note == std::string::npos) continue;
    const size_t space = line.rfind(' ', note - 1);
    if (space != std::string::npos) kinds.insert(line.substr(space + 1, note - space - 1));
  }
  return kinds;
}

struct Case
{
  std::string sample;
  const Release* release;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.sample << " " << c.release->name; }

// The DWG samples of a release this kit reads and from which it saves (R13 to 2010), each to
// every release it writes.
std::vector<Case> cases()
{
  std::vector<Case> out;
  for (const std::string& sample : mc_sample_params({"dwg"}, {".dwg"})) {
    const bool read = sample.empty() || sample.find("/r1") == 3 || sample.find("/r20") == 3;
    if (!read || sample.find("/r12/") == 3) continue;
    for (const Release& release : kReleases) out.push_back({sample, &release});
  }
  return out;
}

// The records of the kind the release holds of the input's count: 2004 and later hold no
// viewport-entity table (its records and its control object go); else the input's count.
int heldByRelease(const std::string& kind, int count, int inputVersion, int version)
{
  if (version < 25 || inputVersion >= 25) return count;
  if (kind == "VX_TABLE_RECORD") return 0;
  if (kind == "TABLE") return count - 1;
  return count;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
  return mc_sample_test_name(info.param.sample + "_" + info.param.release->switches);
}

bool isProxy(const std::string& kind) { return kind == "ACAD_PROXY_OBJECT" || kind == "ACAD_PROXY_ENTITY"; }
}  // namespace written_walk

using written_walk::Case;
using written_walk::isProxy;
using written_walk::namedInLog;

class WrittenKinds : public ::testing::TestWithParam<written_walk::Case>
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(folder.path.empty());
    ASSERT_EQ(0, init_sheetmill(0, folder.path.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  TempFolder folder{"writtenkinds"};
};

TEST_P(WrittenKinds, EveryRecordIsKeptOrItsLossNamed)
{
  MC_REQUIRE_SAMPLE(GetParam().sample);
  const Case& c = GetParam();
  const std::string input = mc_data_path(c.sample);
  const written_kinds::Written in = written_kinds::read(input);
  const int inputVersion = written_kinds::dwgVersion(written_kinds::fileBytes(input));
  ASSERT_EQ("", in.fault) << input;
  const std::string output = folder.path + "out.dwg";
  testing::internal::CaptureStdout();
  const int result = exec_sheetmill((" \"" + input + "\" \"" + output + "\" " + c.release->switches).c_str(), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(result == 0 || result == 2 || result == 3) << printed;
  const written_kinds::Written out = written_kinds::read(output);
  ASSERT_EQ("", out.fault) << printed;
  const std::set<std::string> named = namedInLog(printed);

  // The proxies the save made stand for records of classes the release does not know.
  int proxies = 0;
  for (const auto& kind : out.kinds)
    if (isProxy(kind.first)) proxies += kind.second;
  for (const auto& kind : in.kinds)
    if (isProxy(kind.first)) proxies -= kind.second;
  std::vector<std::pair<std::string, std::string>> losses;  // kind, "in -> out"
  int namedLosses = 0;
  for (const auto& kind : in.kinds) {
    const auto found = out.kinds.find(kind.first);
    const int left = found == out.kinds.end() ? 0 : found->second;
    if (left >= written_walk::heldByRelease(kind.first, kind.second, inputVersion, c.release->version)) continue;
    // The 2D polylines of an R13 file are read as light ones (their vertices and ends go with
    // them): the light polylines grew by as many.
    if (inputVersion == 21 && (kind.first == "POLYLINE" || kind.first == "VERTEX" || kind.first == "SEQEND")) {
      const auto light = [](const written_kinds::Written& w) {
        const auto at = w.kinds.find("LWPOLYLINE");
        return at == w.kinds.end() ? 0 : at->second;
      };
      const auto before = in.kinds.find("POLYLINE"), after = out.kinds.find("POLYLINE");
      const int polylinesGone = (before == in.kinds.end() ? 0 : before->second) - (after == out.kinds.end() ? 0 : after->second);
      if (light(out) - light(in) >= polylinesGone) continue;
    }
    if (named.count(kind.first) && result != 0) {
      ++namedLosses;
      std::printf("NAMED %s %s %s %d -> %d\n", c.sample.c_str(), c.release->name, kind.first.c_str(), kind.second, left);
      continue;
    }
    // A class's records gone into proxies (the fixed kinds and proxies themselves are no
    // class the release could lack).
    const bool classKind = kind.first.find("ACDB") == 0 || kind.first.find("ACAD_") == 0 ||
                           kind.first.find("ACSH_") == 0 || !written_kinds::fixedKindNamed(kind.first);
    if (classKind && !isProxy(kind.first) && proxies >= kind.second - left) {
      proxies -= kind.second - left;
      continue;
    }
    losses.emplace_back(kind.first, std::to_string(kind.second) + " -> " + std::to_string(left));
  }

  std::set<const written_walk::Known*> used;
  for (const auto& loss : losses) {
    const written_walk::Known* row = nullptr;
    for (const written_walk::Known& known : written_walk::kKnown)
      if (c.sample == known.file && std::string(c.release->name) == known.release && loss.first == known.kind)
        row = &known;
    if (row) {
      used.insert(row);
      std::printf("KNOWN %s %s %s %s: %s\n", c.sample.c_str(), c.release->name, loss.first.c_str(),
                  loss.second.c_str(), row->reason);
      continue;
    }
    ADD_FAILURE() << c.sample << " " << c.release->name << ": " << loss.first << " " << loss.second
                  << " without a line naming it and result 3, and no row: {\"" << c.sample << "\", \""
                  << c.release->name << "\", \"" << loss.first << "\", reason},";
  }
  for (const written_walk::Known& known : written_walk::kKnown)
    if (c.sample == known.file && std::string(c.release->name) == known.release && !used.count(&known))
      ADD_FAILURE() << c.sample << " " << c.release->name << ": the row " << known.kind << " no longer happens ("
                    << known.reason << "); remove it";
  std::printf("FIGURE %s %s %s\n", c.release->name, !losses.empty() ? "KNOWN" : namedLosses ? "NAMED" : "KEPT",
              c.sample.c_str());
}

INSTANTIATE_TEST_SUITE_P(Samples, WrittenKinds, ::testing::ValuesIn(written_walk::cases()), written_walk::caseName);

namespace written_walk
{
// The drawing of the data folder saved as DWG of the release into the folder; the file's records.
written_kinds::Written savedAs(OdDbDatabase* db, FrontEndKit& kit, const std::string& path, int release)
{
  {
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(path), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, release, false, 16);
  }
  return written_kinds::read(path);
}

// The stored graphics of the file's tables, by handle.
std::map<OdUInt64, written_kinds::Bytes> tableGraphics(const written_kinds::Written& file, int version)
{
  std::map<OdUInt64, written_kinds::Bytes> out;
  for (const auto& record : file.records) {
    if (record.second.kind != "ACAD_TABLE") continue;
    bool fault = false;
    out[record.first] = written_kinds::entityGraphics(record.second, version, fault);
    EXPECT_FALSE(fault) << std::hex << record.first;
  }
  return out;
}
}  // namespace written_walk

class TableGraphics : public ::testing::Test
{
protected:
  TempFolder folder{"tablegraphics"};
};

// A table keeps the graphics the file stored for it through DWG saves of 2000 to 2010 while it
// is as read: the same bytes under the same handle. A table changed since goes without them.
TEST_F(TableGraphics, AreKeptAsReadWhileTheTableIsUnchanged)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r2010/example_2010.dwg");
  const written_kinds::Written genuine = written_kinds::read(input);
  ASSERT_EQ("", genuine.fault);
  const auto read = written_walk::tableGraphics(genuine, 29);
  ASSERT_EQ(1u, read.size());
  // The graphics start with their own size.
  const written_kinds::Bytes& graphics = read.begin()->second;
  ASSERT_LT(8u, graphics.size());
  EXPECT_EQ(graphics.size(), written_kinds::le32(graphics, 0));
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(input));
  for (int release : {kDbRelease2000, kDbRelease2004, kDbRelease2007, kDbRelease2010}) {
    SCOPED_TRACE(release);
    const written_kinds::Written saved = written_walk::savedAs(db.get(), kit, folder.path + "out.dwg", release);
    ASSERT_EQ("", saved.fault);
    EXPECT_EQ(read, written_walk::tableGraphics(saved, release));
  }
  OdDbTablePtr table = OdDbTable::castFrom(db->idFromHandle(OdDbHandle(read.begin()->first)).openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(table.isNull());
  table->setTextString(0, 0, OD_T("changed"));
  table.release();
  const written_kinds::Written changed = written_walk::savedAs(db.get(), kit, folder.path + "changed.dwg", kDbRelease2010);
  const auto after = written_walk::tableGraphics(changed, 29);
  ASSERT_EQ(1u, after.size());
  EXPECT_TRUE(after.begin()->second.empty());
}
