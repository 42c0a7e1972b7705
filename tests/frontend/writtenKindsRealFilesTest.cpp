// Every genuine drawing of the data folder converted, as a user would, to the forms of other
// releases and formats: each DWG of R13 to 2010 to DWG of R14, 2000, 2004, 2007 and 2010 and
// to text DXF of its own release; each
// R12 DWG to R12 DWG, 2010 DWG and text and binary R12 DXF; each DXF to text and binary DXF of
// its own release (so every DXF release the converter writes, in both forms) and, from R12 and
// older, to R12 DWG. The records of each kind that the written file holds, read from its bytes
// (a DWG of R13 or later by its own object map and class list, an R12 DWG by its entity and
// table sections, a DXF by its groups: written_kinds.h; no object of our reader is made, so
// none made fresh on the way is counted), are not fewer than the input held (read from its
// bytes the same way) unless the release holds them in another form or not at all (an object
// of a class the release does not know goes as a proxy: a proxy that says its class (every
// proxy of a DXF, a DWG's proxy objects) stands for a record of that class, the others (a DWG's
// proxy entities) for as many records of any class; 2004 and later DWG and every DXF hold no viewport-entity table; R12 holds entities
// and tables only, and of them its own kinds: the others go as their parts or are named), the
// log names the kind ("N KIND record(s) left out: ...", which makes the run's result say a
// loss), or a row of kKnown names the file, the release, the kind and the reason. A loss
// without a row fails, and so does a row that no longer happens. Each case prints a FIGURE
// line (kept, named, known) for the table of the check.
//
// Where the data folder holds the drawing saved by the original program in the release of a DWG
// form (its twin), that genuine file is the measure: a count at or above the twin's is what the
// release holds, one below it is a loss even where it is not below the input's. A TWIN line
// says each kind where the twin decided otherwise than the input would.
//
// Each drawing is counted once for all its forms, and read for each form as the converter
// reads it; each form is saved as the converter saves (its pre-save pass, then the save).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/objects/OdDbDictionary.h"
#include "database/tables/OdDbTable.h"
#include "frontend/ExHostAppServices.h"
#include "frontend/kit.h"
#include "frontend/presave_call.h"
#include "frontend/sheetmill.h"
#include "frontend/switches.h"
#include "frontend/text_utf8.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/sheetmill_run.h"
#include "tests/frontend/temp_folder.h"
#include "tests/frontend/written_kinds.h"
#include "tests/support/test_data.h"

namespace written_walk
{
// A form a drawing is saved to.
struct Release
{
  const char* name;  // "R2000 DWG" and the like; empty: the input's own release of DXF
  int release;       // the kit's release code, -1 the input's own
  int saveType;      // kDbSaveDwg, kDbSaveDxf or kDbSaveBinaryDxf
};

const Release kReleases[] = {
    {"R14 DWG", kDbRelease14, kDbSaveDwg},     {"R2000 DWG", kDbRelease2000, kDbSaveDwg},
    {"2004 DWG", kDbRelease2004, kDbSaveDwg},  {"2007 DWG", kDbRelease2007, kDbSaveDwg},
    {"2010 DWG", kDbRelease2010, kDbSaveDwg},
};
const Release kOwnDxf = {"", -1, kDbSaveDxf}, kOwnBinaryDxf = {"", -1, kDbSaveBinaryDxf};
const Release kR12Dwg = {"R12 DWG", kDbRelease12, kDbSaveDwg}, k2010Dwg = {"2010 DWG", kDbRelease2010, kDbSaveDwg};
const Release kR12Dxf = {"R12 DXF", kDbRelease12, kDbSaveDxf}, kR12BinaryDxf = {"R12 binary DXF", kDbRelease12, kDbSaveBinaryDxf};

// A loss known and left: the sample, the release, the kind, and why.
struct Known
{
  const char* file;
  const char* release;
  const char* kind;
  const char* reason;
};

#include "tests/frontend/written_kinds_known.h"
#include "tests/frontend/written_kinds_known_dxf.h"

// The row of the loss, or null.
const Known* knownRow(const std::string& sample, const std::string& release, const std::string& kind)
{
  for (const Known* rows : {&kKnown[0], &kKnownDxf[0]}) {
    const Known* end = rows == kKnown ? std::end(kKnown) : std::end(kKnownDxf);
    for (const Known* row = rows; row != end; ++row)
      if (sample == row->file && release == row->release && kind == row->kind) return row;
  }
  return nullptr;
}

// The rows of the sample and release.
std::vector<const Known*> knownRows(const std::string& sample, const std::string& release)
{
  std::vector<const Known*> out;
  for (const Known& row : kKnown)
    if (sample == row.file && release == row.release) out.push_back(&row);
  for (const Known& row : kKnownDxf)
    if (sample == row.file && release == row.release) out.push_back(&row);
  return out;
}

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

// A drawing and the forms it is saved to, in the order of their saves.
struct Case
{
  std::string sample;
  std::vector<const Release*> forms;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.sample; }

std::vector<Case> cases()
{
  std::vector<Case> out;
  for (const std::string& sample : mc_sample_params({"dwg"}, {".dwg"})) {
    if (sample.empty()) return {{sample, {}}};
    if (sample.find("/r12/") == 3) out.push_back({sample, {&k2010Dwg, &kR12Dwg, &kR12Dxf, &kR12BinaryDxf}});
    else if (sample.find("/r1") == 3 || sample.find("/r20") == 3) {
      Case c{sample, {}};
      for (const Release& release : kReleases) c.forms.push_back(&release);
      c.forms.push_back(&kOwnDxf);
      out.push_back(c);
    }
  }
  // The DXF of the releases read (not the damaged ones, nor those the converter refuses: newer
  // than 2010, or the R1.4 interchange file).
  for (const std::string& sample : mc_sample_params({"dxf"}, {".dxf", ".dxfb"})) {
    if (sample.find("/newer/") != std::string::npos || sample.find("2018") != std::string::npos ||
        sample.find("r1.4-") != std::string::npos)
      continue;
    const bool old = sample.find("/r12/") != std::string::npos || sample.find("/pre-r12/") != std::string::npos ||
                     sample.find("_r12") != std::string::npos;
    Case c{sample, {&kOwnDxf, &kOwnBinaryDxf}};
    if (old) c.forms.push_back(&kR12Dwg);
    out.push_back(c);
  }
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return mc_sample_test_name(info.param.sample); }

bool isProxy(const std::string& kind) { return kind == "ACAD_PROXY_OBJECT" || kind == "ACAD_PROXY_ENTITY"; }

// The kinds of records an R12 file holds (its entities and tables; no objects).
bool r12Kind(const std::string& kind)
{
  static const std::set<std::string> kinds = {
      "LINE",   "POINT",  "CIRCLE", "SHAPE",    "TEXT",  "ARC",   "TRACE", "SOLID",     "BLOCK",
      "ENDBLK", "INSERT", "ATTDEF", "ATTRIB",   "SEQEND", "POLYLINE", "VERTEX", "3DFACE", "DIMENSION",
      "VIEWPORT", "LAYER", "STYLE", "LTYPE", "VIEW", "UCS", "VPORT", "APPID", "DIMSTYLE", "VX_TABLE_RECORD"};
  return kinds.count(kind) != 0;
}

// The records of the kind the form holds of the input's count: 2004 and later DWG and every DXF
// hold no viewport-entity table (its records and its control object go, when the input had
// them), R12 only its own kinds (the others are written as their parts, or named); else the
// input's count.
int heldByRelease(const std::string& kind, int count, bool inputHasVx, int version, int saveType)
{
  if (version <= kDbRelease12 && (!r12Kind(kind) || kind == "TABLE")) return 0;
  if (version <= kDbRelease12 && kind == "VX_TABLE_RECORD" && saveType != kDbSaveDwg) return 0;
  if (!inputHasVx || (version < kDbRelease2004 && saveType == kDbSaveDwg)) return count;
  if (kind == "VX_TABLE_RECORD") return 0;
  if (kind == "TABLE") return count - 1;
  return count;
}

// The twins of the data folder: one drawing saved by the original program in several releases
// (the same entities, kind by kind, in each; the 2010 Leader.dwg holds one leader and one
// tolerance more and is another drawing, as the R13 example is: they are in no family). The
// genuine file of a release is what a save of its twin to that release should hold. The kinds a
// family's files differ in by their content, not their release, are not compared: the 2004
// example holds a named view the others lack.
struct Twin
{
  std::string file;
  const char* form;  // the release's DWG form, as kReleases names it
};

struct Family
{
  std::vector<Twin> files;
  std::set<std::string> differing;
};

const std::vector<Family>& families()
{
  static const std::vector<Family> out = [] {
    std::vector<Family> all = {
        {{{"dwg/r14/Leader.dwg", "R14 DWG"}, {"dwg/r2000/Leader.dwg", "R2000 DWG"},
          {"dwg/r2004/Leader.dwg", "2004 DWG"}, {"dwg/r2007/Leader.dwg", "2007 DWG"}},
         {}},
        {{{"dwg/r14/example_r14.dwg", "R14 DWG"}, {"dwg/r2000/example_2000.dwg", "R2000 DWG"},
          {"dwg/r2004/example_2004.dwg", "2004 DWG"}, {"dwg/r2007/example_2007.dwg", "2007 DWG"},
          {"dwg/r2010/example_2010.dwg", "2010 DWG"}},
         {"VIEW"}},
        {{{"dwg/r14/sample_AC1014.dwg", "R14 DWG"}, {"dwg/r2000/sample_AC1015.dwg", "R2000 DWG"},
          {"dwg/r2007/sample_AC1021.dwg", "2007 DWG"}},
         {}},
    };
    static const std::string names[] = {"Arc",        "Constraints", "Ellipse", "Line", "Multiline", "PolyLine3D",
                                        "Polyline",   "Spline",      "Text",    "circle"};
    for (const std::string& name : names) {
      Family family;
      for (const Twin& release : {Twin{"r2000", "R2000 DWG"}, Twin{"r2004", "2004 DWG"}, Twin{"r2007", "2007 DWG"},
                                  Twin{"r2010", "2010 DWG"}})
        family.files.push_back({"dwg/" + release.file + "/" + name + ".dwg", release.form});
      all.push_back(family);
    }
    return all;
  }();
  return out;
}

// The genuine files of the sample's family by the form of their release (the sample's own
// release left out), with the kinds compared; read once, kinds only.
struct Twins
{
  std::map<std::string, written_kinds::Written> byForm;
  std::map<std::string, std::string> fileOf;
  const std::set<std::string>* differing = nullptr;
};

Twins twinsOf(const std::string& sample)
{
  Twins out;
  for (const Family& family : families()) {
    bool member = false;
    for (const Twin& twin : family.files) member = member || sample == twin.file;
    if (!member) continue;
    out.differing = &family.differing;
    for (const Twin& twin : family.files) {
      if (sample == twin.file) continue;
      out.byForm[twin.form] = written_kinds::read(mc_data_path(twin.file), false);
      out.fileOf[twin.form] = twin.file;
    }
  }
  return out;
}

// The paths of the records of the kind that from holds and to does not (as many times as from
// holds a path more often).
std::vector<std::string> pathsGone(const written_kinds::Written& from, const written_kinds::Written& to,
                                   const std::string& kind)
{
  // Paths compare as keys do: R13 and R14 files hold their keys in capitals, without spaces.
  const auto key = [](std::string path) {
    for (char& letter : path) letter = letter == ' ' ? '_' : char(std::toupper((unsigned char)letter));
    return path;
  };
  std::map<std::string, int> paths;
  for (const auto& record : from.records)
    if (record.second.kind == kind && !record.second.entity) ++paths[key(written_kinds::pathOf(from.records, record.first))];
  for (const auto& record : to.records)
    if (record.second.kind == kind && !record.second.entity) --paths[key(written_kinds::pathOf(to.records, record.first))];
  std::vector<std::string> out;
  for (const auto& path : paths)
    for (int i = 0; i < path.second; ++i) out.push_back(path.first);
  return out;
}

}  // namespace written_walk

using written_walk::Case;
using written_walk::isProxy;
using written_walk::namedInLog;

class WrittenKinds : public SheetmillRun, public ::testing::WithParamInterface<written_walk::Case>
{
};

TEST_P(WrittenKinds, EveryRecordIsKeptOrItsLossNamed)
{
  MC_REQUIRE_SAMPLE(GetParam().sample);
  const Case& c = GetParam();
  const std::string input = mc_data_path(c.sample);
  const written_kinds::Written in = written_kinds::read(input, false);
  ASSERT_EQ("", in.fault) << input;
  // A DWG before 2004 holds a viewport-entity table (an R12 DWG its records, without a
  // control object counted).
  const written_kinds::Bytes head = written_kinds::fileBytes(input);
  const bool inputHasVx = head.size() > 6 && head[0] == 'A' && head[1] == 'C' && written_kinds::dwgVersion(head) < 25;
  const written_walk::Twins twins = written_walk::twinsOf(c.sample);
  for (const auto& twin : twins.byForm) ASSERT_EQ("", twin.second.fault) << twins.fileOf.at(twin.first);
  // The input and the twins with their records' data, read when a known loss asks for them.
  std::map<std::string, written_kinds::Written> read;
  const auto withData = [&read](const std::string& path) -> const written_kinds::Written& {
    auto at = read.find(path);
    if (at == read.end()) at = read.emplace(path, written_kinds::read(path)).first;
    return at->second;
  };
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  for (const written_walk::Release* form : c.forms) {
    // Read for each form, as the converter reads for each conversion: a save changes the drawing
    // for its release, and a second save of one drawing is not one of a fresh read.
    OdDbDatabasePtr db = kit.host().createDatabase(false);
    db->setRetainOriginalPreview(true);
    db->readFile(from_utf8(input));
    const int inputVersion = db->originalFileVersion();
    odDimRecomputeMissingBlocks(db.get());
    // The drawing is dropped after its one save, as the converter's is.
    odDbSetDiscardedAfterSave(db.get(), true);
    kit.host().takeWarnings();
    const int release = form->release < 0 ? inputVersion : form->release;
    const bool dwg = form->saveType == kDbSaveDwg;
    // Named as the releases are ("R12", "R2000", "2004"), then the form.
    const std::string name =
        *form->name ? form->name
                    : std::string(release <= kDbRelease2000 ? "R" : "") + release_text(release) +
                          (form->saveType == kDbSaveBinaryDxf ? " binary DXF" : " DXF");
    SCOPED_TRACE(name);
    const std::string output = folder.path + (dwg ? "out.dwg" : "out.dxf");
    testing::internal::CaptureStdout();
    const ConversionOptions options;
    run_presave_pass(db.get(), options, !dwg, release, input, output);
    OdDbSaveOptions save;
    save.saveType = form->saveType;
    save.release = release;
    save.preview = dwg;
    save.dxfPrecision = options.dxfPrecision;
    std::string printed;
    try {
      odDbWriteFile(db.get(), from_utf8(output), save, &kit.system());
    } catch (const OdError& e) {
      printed = "save failed: " + to_utf8(e.description()) + "\n";
    }
    printed += testing::internal::GetCapturedStdout();
    for (const auto& warning : kit.host().takeWarnings()) printed += to_utf8(warning.first) + "\n";
    ASSERT_EQ(std::string::npos, printed.find("save failed")) << printed;
    const written_kinds::Written out = written_kinds::read(output, false);
    ASSERT_EQ("", out.fault) << printed;
    // A warning naming a kind as left out makes the converter's result say a loss (exit 3).
    const std::set<std::string> named = namedInLog(printed);

    // The proxies the save made stand for records of classes the release does not know: each
    // whose class the file says for a record of that class (below), the others (a DWG's proxy
    // entities) for records of any class.
    int proxies = 0;
    for (const auto& kind : out.kinds)
      if (isProxy(kind.first)) proxies += kind.second;
    for (const auto& kind : in.kinds)
      if (isProxy(kind.first)) proxies -= kind.second;
    for (const auto& stood : out.proxiesOf) proxies -= stood.second;
    for (const auto& stood : in.proxiesOf) proxies += stood.second;
    // The genuine file of the form's release, when the drawing has one: what it holds of a kind
    // is what the release holds (a count at or above it is no loss, one below it is, even where
    // it is not below the input's). Its kinds the input lacks are compared too.
    const auto twinAt = twins.byForm.find(name);
    const written_kinds::Written* twin = twinAt == twins.byForm.end() ? nullptr : &twinAt->second;
    std::map<std::string, int> compared = in.kinds;
    if (twin)
      for (const auto& kind : twin->kinds)
        if (!twins.differing->count(kind.first)) compared.emplace(kind.first, 0);
    std::vector<std::pair<std::string, std::string>> losses;  // kind, "in -> out"
    int namedLosses = 0;
    for (const auto& kind : compared) {
      const auto found = out.kinds.find(kind.first);
      int left = found == out.kinds.end() ? 0 : found->second;
      // A DXF's proxies say which class each stands for: those of the kind that the save made
      // are records of the kind kept (and no longer stand for others).
      const auto proxied = out.proxiesOf.find(kind.first);
      if (!isProxy(kind.first) && proxied != out.proxiesOf.end()) {
        const auto before = in.proxiesOf.find(kind.first);
        const int made = proxied->second - (before == in.proxiesOf.end() ? 0 : before->second);
        if (made > 0) left += made;
      }
      const int byInput = written_walk::heldByRelease(kind.first, kind.second, inputHasVx, release, form->saveType);
      int held = byInput;
      std::string figures = std::to_string(kind.second) + " -> " + std::to_string(left);
      if (twin && !twins.differing->count(kind.first)) {
        held = written_kinds::countOf(*twin, kind.first.c_str());
        figures += ", genuine " + std::to_string(held);
        if ((left >= held) != (left >= byInput))
          std::printf("TWIN %s %s %s %s (%s): %s\n", c.sample.c_str(), name.c_str(), kind.first.c_str(),
                      figures.c_str(), twins.fileOf.at(name).c_str(),
                      left >= held ? "what the release holds" : "fewer than the genuine file holds");
      }
      if (left >= held) continue;
      // The 2D polylines of a file of R14 or older are read as light ones (their vertices and
      // ends go with them): the light polylines grew by as many.
      if (inputVersion <= kDbRelease14 && (kind.first == "POLYLINE" || kind.first == "VERTEX" || kind.first == "SEQEND")) {
        const int polylinesGone = written_kinds::countOf(in, "POLYLINE") - written_kinds::countOf(out, "POLYLINE");
        if (written_kinds::countOf(out, "LWPOLYLINE") - written_kinds::countOf(in, "LWPOLYLINE") >= polylinesGone) continue;
      }
      // A block's end record goes with the block.
      if (named.count(kind.first) || (kind.first == "ENDBLK" && named.count("BLOCK"))) {
        ++namedLosses;
        std::printf("NAMED %s %s %s %d -> %d\n", c.sample.c_str(), name.c_str(), kind.first.c_str(), kind.second, left);
        continue;
      }
      // A class's records gone into proxies (the fixed kinds and proxies themselves are no
      // class the release could lack), of the proxies whose class the file does not say.
      const bool classKind = kind.first.find("ACDB") == 0 || kind.first.find("ACAD_") == 0 ||
                             kind.first.find("ACSH_") == 0 || !written_kinds::fixedKindNamed(kind.first);
      if (classKind && !isProxy(kind.first) && proxies >= held - left) {
        proxies -= held - left;
        continue;
      }
      losses.emplace_back(kind.first, figures);
    }

    std::unique_ptr<written_kinds::Written> outData;  // the written file with its records' data
    std::set<const written_walk::Known*> used;
    for (const auto& loss : losses) {
      const written_walk::Known* row = written_walk::knownRow(c.sample, name, loss.first);
      if (row) {
        used.insert(row);
        // The records of a known loss of a DWG's objects, by their paths: those the genuine file
        // of the release (else the input) holds and the written file does not.
        if (dwg && release > kDbRelease12) {
          const written_kinds::Written& measure = withData(twin ? mc_data_path(twins.fileOf.at(name)) : input);
          if (!outData) outData.reset(new written_kinds::Written(written_kinds::read(output)));
          for (const std::string& path : written_walk::pathsGone(measure, *outData, loss.first))
            std::printf("GONE %s %s %s\n", c.sample.c_str(), name.c_str(), path.c_str());
        }
        std::printf("KNOWN %s %s %s %s: %s\n", c.sample.c_str(), name.c_str(), loss.first.c_str(),
                    loss.second.c_str(), row->reason);
        continue;
      }
      ADD_FAILURE() << c.sample << " " << name << ": " << loss.first << " " << loss.second
                    << " without a line naming it and result 3, and no row: {\"" << c.sample << "\", \"" << name
                    << "\", \"" << loss.first << "\", reason},";
    }
    for (const written_walk::Known* known : written_walk::knownRows(c.sample, name))
      if (!used.count(known))
        ADD_FAILURE() << c.sample << " " << name << ": the row " << known->kind << " no longer happens ("
                      << known->reason << "); remove it";
    std::printf("FIGURE %s %s %s\n", name.c_str(), !losses.empty() ? "KNOWN" : namedLosses ? "NAMED" : "KEPT",
                c.sample.c_str());
  }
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

namespace
{
// The round-trip xrecords (ACAD_XREC_ROUNDTRIP of an extension dictionary) of the named
// dictionary's entries under the prefix that a file of the release holds, by path (as keys
// compare: R14 files hold their keys in capitals), and their packed data as the file holds it.
std::map<std::string, std::vector<written_kinds::Bytes>> roundTripsUnder(const written_kinds::Written& file,
                                                                         const std::string& prefix, int version)
{
  std::map<std::string, std::vector<written_kinds::Bytes>> out;
  for (const auto& record : file.records) {
    if (record.second.kind != "XRECORD") continue;
    std::string path = written_kinds::pathOf(file.records, record.first);
    for (char& letter : path) letter = letter == ' ' ? '_' : char(std::toupper((unsigned char)letter));
    // Of the entries only: the dictionary's own extension dictionary is not one.
    if (path.find(prefix) != 0 || path.compare(prefix.size(), 1, "<") == 0 ||
        path.find("/ACAD_XREC_ROUNDTRIP_XRECORD") == std::string::npos)
      continue;
    bool fault = false;
    out[path].push_back(written_kinds::xrecordData(record.second, version, fault));
    EXPECT_FALSE(fault) << path;
  }
  return out;
}

std::map<std::string, std::vector<written_kinds::Bytes>> layoutRoundTrips(const written_kinds::Written& file)
{
  return roundTripsUnder(file, "<DICTIONARY>/ACAD_LAYOUT/", kDbRelease2000);
}
}  // namespace

// An R2000 save writes each layout's shaded-plot runs as the original program's R2000 file of
// the drawing holds them (the same xrecord bytes under the same paths, defaults included), for a
// drawing of a later release; a drawing read from that R2000 file gets its records back once.
TEST(R2000LayoutRoundTrip, IsTheGenuineFilesXrecord)
{
  MC_REQUIRE_DATA();
  const written_kinds::Written genuine = written_kinds::read(mc_data_path("dwg/r2000/Arc.dwg"));
  ASSERT_EQ("", genuine.fault);
  const auto expected = layoutRoundTrips(genuine);
  ASSERT_EQ(3u, expected.size());  // Model, Layout1, Layout2
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  TempFolder folder{"r2000layouts"};
  for (const char* sample : {"dwg/r2004/Arc.dwg", "dwg/r2000/Arc.dwg"}) {
    SCOPED_TRACE(sample);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(sample)));
    const written_kinds::Written saved = written_walk::savedAs(db.get(), kit, folder.path + "out.dwg", kDbRelease2000);
    ASSERT_EQ("", saved.fault);
    EXPECT_EQ(expected, layoutRoundTrips(saved));
  }
}

// An R14 save writes each visual style's round-trip xrecord, under the paths the original
// program's R14 file of the drawing holds them, for a 2010 drawing too, whose styles hold their
// operation codes themselves and no record: the record of the operation codes an R2000 save
// writes (the genuine file's records hold further runs of properties the drawing does not hold).
TEST(R14VisualStyleRoundTrip, IsWrittenForEachStyle)
{
  MC_REQUIRE_DATA();
  const char prefix[] = "<DICTIONARY>/ACAD_VISUALSTYLE/";
  const written_kinds::Written genuine = written_kinds::read(mc_data_path("dwg/r14/example_r14.dwg"));
  ASSERT_EQ("", genuine.fault);
  std::set<std::string> paths;
  for (const auto& record : roundTripsUnder(genuine, prefix, kDbRelease14)) paths.insert(record.first);
  ASSERT_EQ(24u, paths.size());
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  TempFolder folder{"r14visualstyles"};
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dwg/r2010/example_2010.dwg")));
  const written_kinds::Written r14 = written_walk::savedAs(db.get(), kit, folder.path + "r14.dwg", kDbRelease14);
  ASSERT_EQ("", r14.fault);
  const written_kinds::Written r2000 = written_walk::savedAs(db.get(), kit, folder.path + "r2000.dwg", kDbRelease2000);
  ASSERT_EQ("", r2000.fault);
  const auto written = roundTripsUnder(r14, prefix, kDbRelease14);
  std::set<std::string> writtenPaths;
  for (const auto& record : written) writtenPaths.insert(record.first);
  EXPECT_EQ(paths, writtenPaths);
  EXPECT_EQ(roundTripsUnder(r2000, prefix, kDbRelease2000), written);
}

// The owners and dictionary entries written_kinds reads from a file's bytes are those our reader
// makes of the same file, in every layout of the common part (R13, R14, 2000, 2004, 2007 with its
// string stream, 2010 with its handle stream's size): each object the read keeps has the owner
// the bytes name, and each dictionary it keeps the entries the bytes give it.
TEST(WrittenLinks, AreTheOwnersAndEntriesOfTheReader)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  for (const char* sample : {"dwg/r13/example_r13.dwg", "dwg/r14/Leader.dwg", "dwg/r2000/Arc.dwg", "dwg/r2004/Arc.dwg",
                             "dwg/r2007/Arc.dwg", "dwg/r2010/Arc.dwg"}) {
    SCOPED_TRACE(sample);
    const std::string path = mc_data_path(sample);
    const written_kinds::Written bytes = written_kinds::read(path);
    ASSERT_EQ("", bytes.fault);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    int owners = 0, dictionaries = 0, entries = 0, notKept = 0;
    for (const auto& record : bytes.records) {
      if (record.second.entity) continue;
      OdDbObjectPtr object = db->idFromHandle(OdDbHandle(record.first)).openObject();
      if (object.isNull()) continue;
      EXPECT_EQ(record.second.owner, OdUInt64(object->ownerId().getHandle())) << std::hex << record.first << " " << record.second.kind;
      ++owners;
      OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
      if (dictionary.isNull()) continue;
      // Names compare as keys do (the read gives some keys their objects' case, and R13 and R14
      // files hold no spaces in them; their plot style "Normal" has an empty key). Every entry
      // the read holds is one of the bytes; the bytes' entries whose records the read takes
      // back into other objects (round-trip records, CANNOSCALE), and holes, are not in it.
      const bool r14 = std::string(sample).find("/r1") != std::string::npos;
      const auto key = [r14](std::string name) {
        for (char& letter : name) letter = r14 && letter == ' ' ? '_' : char(std::toupper((unsigned char)letter));
        return name;
      };
      std::map<OdUInt64, std::string> given;
      for (const auto& entry : record.second.entries) given[entry.second] = key(entry.first);
      int kept = 0;
      for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next(), ++kept) {
        const auto at = given.find(OdUInt64(it->objectId().getHandle()));
        ASSERT_NE(given.end(), at) << std::hex << record.first << " " << written_kinds::narrow(it->name());
        if (!at->second.empty()) {
          EXPECT_EQ(at->second, key(written_kinds::narrow(it->name()))) << std::hex << record.first;
        }
      }
      entries += kept;
      notKept += int(given.size()) - kept;
      ++dictionaries;
    }
    std::printf("LINKS %s: %d owners, %d dictionaries, %d entries (%d of the bytes not in the read)\n", sample, owners,
                dictionaries, entries, notKept);
    EXPECT_LT(100, owners);
    EXPECT_LT(100, entries);
  }
}
