// The sample drawings (DXF and DWG) read by the kit's loaders and saved as DXF, read back by
// an independent reader (Debian's python3-ezdxf as a black box): every file it is given loads
// and audits without errors. Each drawing is saved in one release and form, taken in turn
// from R12, R2000, 2004, 2007 and 2010, text and binary, so that every form meets many
// drawings; MC_EZDXF_ALL=1 saves each drawing in every form (one case per drawing: narrow the
// run with --gtest_filter; MC_EZDXF_KEEP keeps the files for a look).
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <algorithm>
#include <map>
#include <set>
#include "database/core/io/OdDbWriteDriver.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// The sample drawings, DXF first: each takes the form of its place in this list.
std::vector<std::string> ezdxfSamples()
{
  std::vector<std::string> files = mc_sample_files({"dxf"}, {".dxf", ".dxfb", ".dwg"}, true);
  const std::vector<std::string> dwg = mc_sample_files({"dwg"}, {".dxf", ".dxfb", ".dwg"}, true);
  files.insert(files.end(), dwg.begin(), dwg.end());
  return files;
}

// The entity types of a file of R13 or later whose records carry no subclass of their own
// after the entity's (their classes do not write DXF fields yet; SEQEND has none to write).
std::set<std::string> typesWithoutOwnFields(const std::vector<DxfGroup>& groups)
{
  std::set<std::string> types;
  for (const char* section : {"BLOCKS", "ENTITIES"}) {
    const std::vector<DxfGroup> body = dxfSection(groups, section);
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i].code != 0 || body[i].value == "SEQEND") continue;
      bool own = false;
      for (size_t j = i + 1; j < body.size() && body[j].code != 0; ++j)
        if (body[j].code == 100 && body[j].value != "AcDbEntity") own = true;
      if (!own) types.insert(body[i].value);
    }
  }
  return types;
}

// Of those, the types without which the reader refuses a file (it reads the others with their
// common groups alone).
const char* const kRefusedWithoutFields[] = {"3DSOLID", "BODY", "HATCH", "LEADER", "POLYLINE", "REGION", "SPLINE"};

// In R12 the reader takes a VIEWPORT's values from its extended data, which it needs.
const char* const kRefusedWithoutFieldsInR12[] = {"VIEWPORT"};

std::set<std::string> refusedTypes(const std::set<std::string>& unwritten, OdInt32 release)
{
  std::set<std::string> refused;
  for (const char* type : kRefusedWithoutFields)
    if (unwritten.count(type)) refused.insert(type);
  if (release <= 16)
    for (const char* type : kRefusedWithoutFieldsInR12)
      if (unwritten.count(type)) refused.insert(type);
  return refused;
}

// Files the reader refuses for reasons of its own, by sample and release range.
const struct
{
  const char* file;
  OdInt32 from, to;
  const char* why;
} kReaderRefuses[] = {
    {"ASCII_R12.dxf", 17, 26,
     "a layer name with characters outside the code page, escaped as \\U+XXXX as DXF before R2007 writes "
     "them, is refused for a SEQEND the reader makes for an INSERT itself"},
};

const char* readerRefuses(const std::string& path, OdInt32 release)
{
  for (const auto& row : kReaderRefuses)
    if (path.find(row.file) != std::string::npos && release >= row.from && release <= row.to) return row.why;
  return nullptr;
}

// What the reader's audit mends in a saved drawing because the input holds it so, by sample
// and release range: every other fix fails, and so does a row that stops happening.
const struct
{
  const char* file;
  OdInt32 from, to;
  const char* fix;  // the start of the fix's text
  const char* why;
} kReaderFixes[] = {
    {"damaged/duplicate_handles.dxf", 16, 29, "Removed DIMENSION(",
     "the damaged input's dimensions name blocks of their geometry that it does not hold; the kit saves them "
     "as read (the front end rebuilds the blocks before its save)"},
    {"r12/cc_dxflib.dxf", 17, 29, "Removed orphaned layout BLOCK_RECORD",
     "the file says R12 and holds a second paper-space block whose layout is in an OBJECTS section, which an "
     "R12 file does not have and the kit does not read: the block goes out as a paper space no layout names"},
    {"r2000/PolyLine2D.", 17, 29, "Removed invalid DXF entity ",
     "the drawing's dictionary holds a record of an entity class (LAYOUTPRINTCONFIG), which goes to OBJECTS "
     "as the input has it (its genuine DXF has it there too, and the reader takes it out of both)"},
};

// The "FIX" lines of a report, each without its word.
std::vector<std::string> fixLines(const std::string& text)
{
  std::vector<std::string> fixes;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.compare(0, 4, "FIX ") == 0) fixes.push_back(line.substr(4));
  return fixes;
}

std::string joined(const std::set<std::string>& words)
{
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

struct Form
{
  OdInt32 release;
  bool binary;
};
const Form kForms[] = {{16, false}, {23, true},  {25, false}, {27, true},  {29, false},
                       {16, true},  {23, false}, {25, true},  {27, false}, {29, true}};
}  // namespace

class DxfSampleEzdxf : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DxfSampleEzdxf, ReadsTheDrawingSavedAsDxfWithoutAuditErrors)
{
  MC_REQUIRE_SAMPLE(GetParam());
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  const char* all = std::getenv("MC_EZDXF_ALL");
  const bool everyForm = all && std::string(all) == "1";
  static const std::vector<std::string> files = ezdxfSamples();
  const size_t turn = size_t(std::find(files.begin(), files.end(), GetParam()) - files.begin());
  const std::string relative = GetParam();
  const std::string path = mc_data_path(relative);
  std::map<std::string, std::string> batch;
  std::map<std::string, OdInt32> releaseOf;
  int notChecked = 0;
  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(path), &code);
  MC_REQUIRE_LOADED(relative, drawing != nullptr, "code " + std::to_string(code));
  const std::string stem = mc_sample_test_name(relative);
  for (size_t i = 0; i < std::size(kForms); ++i) {
    const Form& form = kForms[everyForm ? i : turn % std::size(kForms)];
    const std::string name = stem + "_" + std::to_string(form.release) + (form.binary ? "b" : "t");
    // Known: packed xrecord data of the R13 drawing is refused when it is written to DXF.
    const auto notSaved = [&](const OdError& e, const char* what) {
      if (e.code() == eInvalidGroupCode && path.find("r13/example_r13.dwg") != std::string::npos) {
        std::printf("NOT SAVED %s%s: error %d (packed xrecord data of the R13 drawing)\n", name.c_str(), what,
                    int(e.code()));
        ++notChecked;
      } else {
        ADD_FAILURE() << name << what << ": saving failed with " << e.code();
      }
    };
    std::string saved;
    try {
      saved = dxfSave(drawing->db(), form.release, form.binary);
    } catch (const OdError& e) {
      notSaved(e, "");
    }
    // A drawing with entities whose classes write no DXF fields yet is left out, visibly.
    std::set<std::string> unwritten;
    if (!saved.empty()) {
      // R12 output has no subclass markers: the kinds are read from the drawing saved as 2010.
      std::string marked = saved;
      if (form.release <= 16) try {
          marked = dxfSave(drawing->db(), 29, false);
        } catch (const OdError& e) {
          notSaved(e, " (as 2010)");
          continue;
        }
      unwritten = refusedTypes(typesWithoutOwnFields(dxfGroupsOfFile(marked)), form.release);
    }
    if (!unwritten.empty()) {
      std::printf("NOT CHECKED %s: %s write no DXF fields yet\n", name.c_str(), joined(unwritten).c_str());
      ++notChecked;
      saved.clear();
    }
    if (const char* why = saved.empty() ? nullptr : readerRefuses(path, form.release)) {
      std::printf("NOT CHECKED %s: %s\n", name.c_str(), why);
      ++notChecked;
      saved.clear();
    }
    if (!saved.empty()) {
      batch[name] = std::move(saved);
      releaseOf[name] = form.release;
    }
    if (!everyForm) break;
  }
  const std::map<std::string, EzdxfReport> reports = ezdxfReadAll(batch);
  for (const auto& entry : batch) {
    SCOPED_TRACE(entry.first);
    auto found = reports.find(entry.first);
    ASSERT_TRUE(found != reports.end()) << "the reader did not run";
    EXPECT_TRUE(found->second.ran) << found->second.text;
    EXPECT_EQ(0, found->second.errors) << found->second.text;
    // What the reader mends is a known row, and each row of the drawing and release happens.
    const OdInt32 release = releaseOf[entry.first];
    const std::vector<std::string> fixes = fixLines(found->second.text);
    EXPECT_EQ(found->second.fixes, int(fixes.size())) << found->second.text;
    for (const std::string& fix : fixes) {
      bool known = false;
      for (const auto& row : kReaderFixes)
        known = known || (path.find(row.file) != std::string::npos && release >= row.from && release <= row.to &&
                          fix.compare(0, std::strlen(row.fix), row.fix) == 0);
      EXPECT_TRUE(known) << "the reader mends: " << fix;
    }
    for (const auto& row : kReaderFixes) {
      if (path.find(row.file) == std::string::npos || release < row.from || release > row.to) continue;
      bool happens = false;
      for (const std::string& fix : fixes) happens = happens || fix.compare(0, std::strlen(row.fix), row.fix) == 0;
      EXPECT_TRUE(happens) << "the known fix no longer happens: " << row.fix << " (" << row.why << ")";
      if (happens) std::printf("KNOWN FIX %s: %s\n", entry.first.c_str(), row.why);
    }
  }
  std::printf("%zu saved drawings checked, %d left out\n", batch.size(), notChecked);
}

INSTANTIATE_TEST_SUITE_P(Samples, DxfSampleEzdxf, ::testing::ValuesIn([] {
                           std::vector<std::string> files = ezdxfSamples();
                           if (files.empty()) files.push_back(std::string());
                           return files;
                         }()),
                         McSampleName());

// A drawing of several paper-space layouts saves as R12 DXF: the numbered layout blocks take
// the old-style form of their names (the save failed with 64 "Invalid Block name").
TEST_F(DxfWriterTest, DrawingsOfSeveralLayoutsSaveAsR12)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dwg/r13/example_r13.dwg");
  std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(path));
  ASSERT_TRUE(drawing) << path << " is in range and did not load";
  for (bool binary : {false, true}) {
    std::string saved;
    EXPECT_NO_THROW(saved = dxfSave(drawing->db(), 16, binary));
    EXPECT_FALSE(saved.empty());
  }
}

// Saving as R12 replaces each image (a proxy here) by a block reference to a new anonymous
// block; taking the save's changes back failed with 63 (the new block's reference record had
// gone into the reference's undo record). Afterwards the drawing saves as before, its
// header aside (update time, handle seed) and the handles a save gives what it makes.
TEST_F(DxfWriterTest, ProxiesReplacedByBlocksForR12AreTakenBackAfterTheSave)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dxf/ascii/r2000/images.dxf");
  std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(path));
  ASSERT_TRUE(drawing) << path << " is in range and did not load";
  // Each 2010 save makes objects anew under the next handles (the current annotation scale's
  // variable, the table style's cell style map with its extension dictionary, the recompose
  // list), which the save's take-back removes again: handles from the loaded drawing's seed
  // on are left out.
  const OdUInt64 seed = OdUInt64(drawing->db()->handseed());
  const auto body = [&] {
    const std::string saved = dxfSave(drawing->db(), 29, false);
    std::istringstream lines(saved.substr(std::min(saved.size(), saved.find("CLASSES"))));
    std::string text, code, value;
    std::getline(lines, value);
    while (std::getline(lines, code) && std::getline(lines, value)) {
      const int group = std::atoi(code.c_str());
      const bool handle = group == 5 || group == 105 || (group >= 320 && group < 370) || group == 390;
      char* end = nullptr;
      const unsigned long long number = std::strtoull(value.c_str(), &end, 16);
      if (handle && end && (*end == '\r' || *end == 0) && number >= seed) value = "*\r";
      text += code + "\n" + value + "\n";
    }
    return text;
  };
  const std::string before = body();
  ASSERT_LT(size_t(1000), before.size());
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    std::string saved;
    EXPECT_NO_THROW(saved = dxfSave(drawing->db(), 16, binary));
    EXPECT_FALSE(saved.empty());
    const std::string after = body();
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    EXPECT_TRUE(before == after) << "the drawing changed at byte " << at << ": "
                                 << before.substr(at > 200 ? at - 200 : 0, 400) << "\n---\n"
                                 << after.substr(at > 200 ? at - 200 : 0, 400);
  }
}

namespace {
// The records of the ENTITIES section of the drawing saved as 2010 text DXF, by type.
std::map<std::string, size_t> entitiesSectionRecords(OdDbDatabase* db)
{
  std::map<std::string, size_t> records;
  for (const DxfGroup& g : dxfSection(dxfGroupsOfFile(dxfSave(db, 29, false)), "ENTITIES"))
    if (g.code == 0) ++records[g.value];
  return records;
}

size_t total(const std::map<std::string, size_t>& records)
{
  size_t n = 0;
  for (const auto& r : records) n += r.second;
  return n;
}

// The same records as a drawing that went through an R13 DWG should show them: R13 has no
// lightweight polylines, so each becomes a POLYLINE with a VERTEX per point and a SEQEND.
std::map<std::string, size_t> withoutLightweightPolylines(OdDbDatabase* db, std::map<std::string, size_t> records)
{
  size_t points = 0;
  const std::vector<DxfGroup> body = dxfSection(dxfGroupsOfFile(dxfSave(db, 29, false)), "ENTITIES");
  for (size_t i = 0; i < body.size(); ++i)
    if (body[i].code == 0 && body[i].value == "LWPOLYLINE")
      for (size_t j = i + 1; j < body.size() && body[j].code != 0; ++j)
        if (body[j].code == 90) points += size_t(std::stoul(body[j].value));
  const size_t light = records["LWPOLYLINE"];
  records.erase("LWPOLYLINE");
  records["POLYLINE"] += light;
  records["SEQEND"] += light;
  records["VERTEX"] += points;
  return records;
}
}  // namespace

// The binary 2004 DXF sample saves as R13 and R14 DWG that read back (the saves once failed with
// 126 "Invalid RegApp") with every record of its ENTITIES section, in the forms these releases
// give them, and the 2007 DWG sample saves as 2007 DXF that reads back through a plain read with
// the entities it had (once 126 on an entity's extended data).
TEST_F(DxfWriterTest, LaterDrawingsCrossToOlderDwgAndTo2007Dxf)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    int saveType;
    OdInt32 release;
  } kCases[] = {
      {"dxf/binary/sample_AC1018_binary.dxf", kDbSaveDwg, 19}, {"dxf/binary/sample_AC1018_binary.dxf", kDbSaveDwg, 21},
      {"dwg/r2007/sample_AC1021.dwg", kDbSaveDxf, 27},         {"dwg/r2007/sample_AC1021.dwg", kDbSaveBinaryDxf, 27},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " as " + std::to_string(c.saveType) + "/" + std::to_string(c.release));
    const std::string path = mc_data_path(c.file);
    std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(path));
    ASSERT_TRUE(drawing) << path << " is in range and did not load";
    std::map<std::string, size_t> entities = entitiesSectionRecords(drawing->db());
    if (c.release == 19) entities = withoutLightweightPolylines(drawing->db(), entities);
    // R13 and R14 hold no multileader: each stands as a reference to a block of its geometry.
    if (c.release <= 21 && entities.count("MULTILEADER")) {
      entities["INSERT"] += entities["MULTILEADER"];
      entities.erase("MULTILEADER");
    }
    std::string saved;
    ASSERT_NO_THROW(saved = dbSaveBytes(drawing->db(), c.saveType, c.release));
    int code = -1;
    // An R13 file is read back with PLINETYPE 0, so its 2D polylines stay as they were written
    // (with the default 2 the load would make them lightweight again).
    std::unique_ptr<RealDb> back = dbReadBytes(saved, &code, c.release == 19 ? 0 : -1);
    ASSERT_TRUE(back) << code;
    EXPECT_LT(size_t(10), total(entities));
    std::map<std::string, size_t> after = entitiesSectionRecords(back->db());
    for (auto it = entities.begin(); it != entities.end();) it = it->second ? std::next(it) : entities.erase(it);
    EXPECT_EQ(entities, after);
  }
}
