// Recovery of damaged DWG files through the read driver: real drawings of R13 to 2010 cut,
// with the object map zeroed, a section CRC broken or single bytes changed come back as
// drawings that audit clean, save as DWG and read back; bad input ends with a code. The
// suite runs under the sanitizers, which catch a read past a buffer.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {
// The damages tried on a file.
enum DamageKind { kCut, kMapZeroed, kSectionCrc, kByte };
const char* const kDamageNames[] = {"cut", "object map zeroed", "section CRC", "single byte"};

bool isPaged(const DwgBytes& bytes) { return bytes.size() > 6 && (bytes[4] != '1' || bytes[5] > '5'); }

// The object map's pages zeroed, or the first page of the header variables made unreadable
// (2004 and 2010: one byte, which the page checksum finds; 2007: every fourth byte, more than
// the page's error correction mends).
bool damagePaged(DwgBytes& bytes, DamageKind kind)
{
  const bool map = kind == kMapZeroed;
  const std::vector<DwgFileRange> pages = dwgPagedSectionPages(bytes, map ? u"AcDb:Handles" : u"AcDb:Header");
  if (pages.empty()) return false;
  if (map) {
    for (const DwgFileRange& page : pages) std::fill_n(bytes.begin() + page.offset, page.count, OdUInt8(0));
    return true;
  }
  const DwgFileRange& page = pages.front();
  if (page.count < 8) return false;
  const bool r21 = bytes[4] == '2' && bytes[5] == '1';
  if (!r21) {
    bytes[page.offset + page.count / 2] ^= 0x5A;
    return true;
  }
  for (size_t i = 0; i < page.count; i += 4) bytes[page.offset + i] ^= 0x5A;
  return true;
}

// The n-th of count damages of the kind to the file; false when the kind does not apply.
bool damage(DwgBytes& bytes, DamageKind kind, int n, int count)
{
  const size_t start = 0x80;  // past the file header and its locators
  if (bytes.size() <= start + 16) return false;
  switch (kind) {
  case kCut: {
    // Past the header variables and the classes, which the file needs to be a drawing.
    size_t from = start;
    if (!isPaged(bytes)) {
      const DwgWrittenFile file = dwgParse(bytes);
      for (int section : {0, 1})
        from = std::max(from, size_t(file.locators[section].seeker) + file.locators[section].size);
    }
    if (from >= bytes.size()) return false;
    bytes.resize(from + (bytes.size() - from) * size_t(n + 1) / size_t(count + 1));
    return true;
  }
  case kMapZeroed:
  case kSectionCrc: {
    if (n > 0) return false;
    if (isPaged(bytes)) return damagePaged(bytes, kind);
    const DwgWrittenFile file = dwgParse(bytes);
    if (kind == kMapZeroed) {
      const DwgLocator& map = file.locators[2];
      for (size_t i = map.seeker; i < size_t(map.seeker) + map.size && i < bytes.size(); ++i) bytes[i] = 0;
    } else {
      const DwgLocator& header = file.locators[0];
      const size_t crc = header.seeker + 20 + file.rl(header.seeker + 16);
      if (crc + 2 > bytes.size()) return false;
      bytes[crc] ^= 0x5A;
    }
    return true;
  }
  case kByte: {
    std::mt19937 random(OdUInt32(n) * 7919u + OdUInt32(bytes.size()));
    const size_t at = start + random() % (bytes.size() - start);
    bytes[at] ^= OdUInt8(1 + random() % 255);
    return true;
  }
  }
  return false;
}

// Whether a cut paged file still holds objects that recovery can find: its maps read, or
// (2004, 2010) the first page of its objects section lies before the cut. R13-R2000 files
// are cut past their objects' start.
bool cutKeepsObjects(const DwgBytes& original, const DwgBytes& cut)
{
  if (!isPaged(original) || !dwgPagedSectionPages(cut, u"AcDb:AcDbObjects").empty()) return true;
  if (original[4] == '2' && original[5] == '1') return false;
  const std::vector<DwgFileRange> pages = dwgPagedSectionPages(original, u"AcDb:AcDbObjects");
  return !pages.empty() && pages.front().offset + pages.front().count <= cut.size();
}

struct RecoverRow
{
  const char* name;
};
// A few files of each release; the one-off run below takes every file.
const RecoverRow kFiles[] = {
    {"dwg/r14/v.dwg"}, {"dwg/r2000/entities-2d.dwg"}, {"dwg/r2000/entities-3d.dwg"},
    {"dwg/r2004/Text.dwg"}, {"dwg/r2007/Text.dwg"}, {"dwg/r2010/Text.dwg"},
};

}  // namespace

TEST_F(DwgWriterTest, UndamagedFilesRecoverWithoutDefects)
{
  MC_REQUIRE_DATA();
  for (const RecoverRow& row : kFiles) {
    SCOPED_TRACE(row.name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(row.name));
    ASSERT_FALSE(bytes.empty());
    DwgRecordingAudit audit;
    const DwgRecoverOutcome out = dwgRecover(bytes, true, &audit);
    dwgExpectRecoveredClean(out, dwgSavesAfterPlainLoad(bytes));
    EXPECT_TRUE(audit.hasInfo("Recover .dwg file."));
    EXPECT_TRUE(audit.hasInfo("Total errors found during recover: 0."));
    for (size_t i = 0; i < audit.recoveryErrors; ++i) ADD_FAILURE() << audit.lines[i];
    EXPECT_TRUE(audit.hasInfo("Audit recovered Database."));
  }
}

TEST_F(DwgWriterTest, DamagedFilesRecoverToDrawingsThatAuditCleanAndSave)
{
  MC_REQUIRE_DATA();
  const int perKind[] = {3, 1, 1, 4};
  for (const RecoverRow& row : kFiles) {
    const DwgBytes original = dwgFileBytes(mc_data_path(row.name));
    ASSERT_FALSE(original.empty());
    const bool saves = dwgSavesAfterPlainLoad(original);
    for (int kind = kCut; kind <= kByte; ++kind) {
      for (int n = 0; n < perKind[kind]; ++n) {
        DwgBytes bytes = original;
        if (!damage(bytes, DamageKind(kind), n, perKind[kind])) continue;
        SCOPED_TRACE(std::string(row.name) + " " + kDamageNames[kind] + " " + std::to_string(n));
        const DwgRecoverOutcome out = dwgRecover(bytes, true);
        if (kind == kCut && !cutKeepsObjects(original, bytes)) {
          EXPECT_EQ(eRecoveryFailed, out.code);
          continue;
        }
        dwgExpectRecoveredClean(out, saves);
      }
    }
  }
}

TEST_F(DwgWriterTest, AZeroedObjectMapOrABrokenHeaderCrcCostsNoObject)
{
  MC_REQUIRE_DATA();
  struct Case
  {
    const char* file;
    DamageKind kind;
    const char* error;  // a part of an error line
    const char* info;   // a part of an information line, or null
  };
  const char* const rebuilt = "Handle table (ObjectMap) was reconstructed from objects.";
  // A 2004 or 2010 header page that fails its checksum is still read (as the R2000 header
  // section is); the 2007 page damage of this test is past the page's correction.
  const Case cases[] = {
      {"dwg/r2000/entities-2d.dwg", kMapZeroed, "ObjectMap has errors|", rebuilt},
      {"dwg/r2000/entities-2d.dwg", kSectionCrc, "CRC does not match in Header", nullptr},
      {"dwg/r2004/Text.dwg", kMapZeroed, "ObjectMap has errors|", rebuilt},
      {"dwg/r2004/Text.dwg", kSectionCrc, "CRC does not match in AcDb:Header", nullptr},
      {"dwg/r2007/Text.dwg", kMapZeroed, "ObjectMap has errors|", rebuilt},
      {"dwg/r2010/Text.dwg", kMapZeroed, "ObjectMap has errors|", rebuilt},
      {"dwg/r2010/Text.dwg", kSectionCrc, "CRC does not match in AcDb:Header", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + kDamageNames[c.kind]);
    const DwgBytes original = dwgFileBytes(mc_data_path(c.file));
    ASSERT_FALSE(original.empty());
    // Recovery that counted a defect leaves the VX table of an R13-R2000 file out (the save
    // builds it again from the layout's viewports); every other object comes back.
    const DwgRecoverOutcome undamaged = dwgRecover(original, false);
    DwgBytes bytes = original;
    ASSERT_TRUE(damage(bytes, c.kind, 0, 1));
    DwgRecordingAudit audit;
    const DwgRecoverOutcome out = dwgRecover(bytes, true, &audit);
    dwgExpectRecoveredClean(out, true);
    EXPECT_TRUE(audit.hasError(c.error));
    if (c.info) {
      EXPECT_TRUE(audit.hasInfo(c.info));
    }
    EXPECT_EQ(0u, out.vxObjects);
    EXPECT_EQ(undamaged.objects - undamaged.vxObjects, out.objects);
    // Every error line, the recovery's own and the audit's after it, is counted once: the
    // counts are what a caller tells the user ("Recover found N error(s)").
    EXPECT_EQ(int(audit.lines.size()), audit.numErrors());
  }
}

TEST_F(DwgWriterTest, BadInputEndsWithACodeAndAReport)
{
  std::mt19937 random(12345);
  struct Case
  {
    std::string name;
    DwgBytes bytes;
    bool recovered;  // recovery starts (a DWG of R13 to 2010 as far as its first bytes go)
    bool mayFail;
    OdUInt32 objects = 0;  // when not 0: the objects the recovered drawing holds
  };
  std::vector<Case> cases;
  DwgBytes noise(4096);
  for (OdUInt8& b : noise) b = OdUInt8(random());
  cases.push_back({"noise", noise, false, true});
  // Noise behind the version text of every release recovery takes, short and long.
  for (const char* version : {"AC1012", "AC1014", "AC1015", "AC1018", "AC1021", "AC1024"}) {
    for (size_t size : {size_t(4096), size_t(1) << 18}) {
      DwgBytes tagged(size);
      for (OdUInt8& b : tagged) b = OdUInt8(random());
      std::copy_n(version, 6, tagged.begin());
      cases.push_back({std::string("noise after ") + version + ", " + std::to_string(size) + " bytes", tagged, true,
                       true});
    }
  }
  DwgBytes tagged = noise;
  std::copy_n("AC1015", 6, tagged.begin());
  cases.push_back({"version text only", DwgBytes(tagged.begin(), tagged.begin() + 12), false, true});
  for (OdInt32 release : {19, 21, 23}) {
    RealDb rdb;
    DwgBytes saved = dwgSave(rdb.db(), release);
    const DwgWrittenFile file = dwgParse(saved);
    const std::string at = " (" + std::to_string(release) + ")";
    cases.push_back({"valid file header and nothing behind" + at,
                     DwgBytes(saved.begin(), saved.begin() + file.headerEnd + 18), true, true});
    // Every map entry points at the same record, and handles repeat.
    DwgBytes looped = saved;
    const DwgLocator& map = file.locators[2];
    const size_t firstPair = map.seeker + 2;
    for (size_t i = firstPair + 2; i + 2 < size_t(map.seeker) + map.size; i += 2) {
      looped[i] = 0x01;
      looped[i + 1] = 0x00;
    }
    cases.push_back({"map entries pointing at each other" + at, looped, true, false});
  }
  // The same for the paged releases: the file header alone, and an object map whose entries
  // all point at the first record (its page CRC made right, so that the map is taken as read).
  for (OdInt32 release : {25, 27, 29}) {
    RealDb rdb;
    DwgBytes saved = dwgSave(rdb.db(), release);
    const size_t header = release == 27 ? 0x480 : 0x100;
    const std::string at = " (" + std::to_string(release) + ")";
    cases.push_back({"valid paged file header and nothing behind" + at, DwgBytes(saved.begin(), saved.begin() + header),
                     true, true});
    if (release == 27) continue;
    DwgBytes looped = saved;
    const bool edited = dwgEditPagedFirstPage(looped, u"AcDb:Handles", [](std::vector<OdUInt8>& map) {
      const size_t size = (size_t(map[0]) << 8) | map[1];
      if (size < 8 || size + 2 > map.size()) return;
      for (size_t i = 4; i + 1 < size; i += 2) {
        map[i] = 0x01;
        map[i + 1] = 0x00;
      }
      const OdUInt16 crc = odCrc16Update(0xC0C1, map.data(), OdUInt32(size));
      map[size] = OdUInt8(crc >> 8);
      map[size + 1] = OdUInt8(crc);
    });
    EXPECT_TRUE(edited) << release;
    // The map is rebuilt from the records: nothing is lost.
    cases.push_back({"paged map entries pointing at each other" + at, looped, true, false, dwgRecover(saved, false).objects});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgRecordingAudit audit;
    const DwgRecoverOutcome out = dwgRecover(c.bytes, true, &audit);
    // Every input that reaches recovery gets its reports, whatever the outcome.
    if (c.recovered) {
      EXPECT_FALSE(audit.lines.empty() && !audit.hasInfo("Recovery failed."));
    }
    if (out.code == eOk) {
      dwgExpectRecoveredClean(out, false);
      if (c.objects) {
        EXPECT_EQ(c.objects, out.objects);
        EXPECT_TRUE(audit.hasError("ObjectMap has errors||Reconstruct"));
      }
    } else {
      EXPECT_TRUE(c.mayFail);
    }
  }
}

// Every DWG sample of R13 to 2010 (and the other writers' files) damaged in each way: a cut
// that leaves the objects, a zeroed object map, a broken header CRC and single byte changes
// each recover; what recovers audits without failing, saves as R2000 DWG that reads back (when
// the undamaged file does), and writes DXF of a release in turn that the kit reads back and
// ezdxf reads without errors. What the figures run below counts, asserted for each file; the
// second audit's remaining errors are the figures' "clean" count, checked for a few files by
// DamagedFilesRecoverToDrawingsThatAuditCleanAndSave.
class DwgRecoveredSamples : public DwgWriterTest, public ::testing::WithParamInterface<std::string>
{
};

// Files whose recovered drawing, undamaged, does not save: the recovery takes their object map
// for damaged (an object at 0x1CB9 of size 21343), rebuilds it from the objects, and the header's
// VX table id then names the dictionary of handle B, so that the R2000 save fails with 63 where
// it builds the VX table. The plain load of these files saves.
struct RecoverDifference
{
  const char* file;
  OdResult saveCode;
};
const RecoverDifference kRecoverDifferences[] = {
    {"other-writer/r2000-images-as-r2000.dwg", eNotThatKindOfClass},
    {"other-writer/r2000-mtext_columns_R2000-as-r2000.dwg", eNotThatKindOfClass},
    {"other-writer/r2004-text_alignments-as-r14.dwg", eNotThatKindOfClass},
    {"other-writer/r2004-text_alignments-as-r2000.dwg", eNotThatKindOfClass},
};

TEST_P(DwgRecoveredSamples, RecoverFromEachDamageToDrawingsThatSaveAndReadBack)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const DwgBytes original = dwgFileBytes(mc_data_path(GetParam()));
  ASSERT_FALSE(original.empty());
  bool saves = dwgSavesAfterPlainLoad(original);
  for (const RecoverDifference& row : kRecoverDifferences) {
    if (GetParam() != row.file) continue;
    // The row fails when it stops happening; the saves of its damaged forms are not asked for.
    EXPECT_EQ(row.saveCode, dwgRecover(original, true).saveCode) << "the known difference no longer happens";
    saves = false;
  }
  const int perKind[] = {2, 1, 1, 3};
  const OdInt32 dxfReleases[] = {23, 25, 27, 29};
  std::map<std::string, std::string> dxfs;
  int recovered = 0;
  for (int kind = kCut; kind <= kByte; ++kind) {
    for (int n = 0; n < perKind[kind]; ++n) {
      DwgBytes bytes = original;
      if (!damage(bytes, DamageKind(kind), n, perKind[kind])) continue;
      const std::string name = std::string(kind == kCut ? "cut" : kind == kMapZeroed ? "map" : kind == kSectionCrc ? "crc" : "byte") +
                               std::to_string(n);
      SCOPED_TRACE(name);
      const DwgRecoverOutcome out = dwgRecover(bytes, true, nullptr, dxfReleases[(kind + n) % 4]);
      if (kind == kCut && !cutKeepsObjects(original, bytes)) {
        EXPECT_EQ(eRecoveryFailed, out.code);
        continue;
      }
      ASSERT_EQ(eOk, out.code);
      ++recovered;
      EXPECT_GE(out.auditErrors, 0) << "the second audit failed";
      if (saves) {
        EXPECT_EQ(eOk, out.saveCode);
        EXPECT_EQ(eOk, out.rereadCode);
      }
      EXPECT_EQ(eOk, out.dxfCode);
      EXPECT_EQ(eOk, out.dxfRereadCode);
      if (out.dxfCode == eOk) dxfs[name] = out.dxf;
    }
  }
  EXPECT_GT(recovered, 0);
  if (!mc_ezdxf_available() || dxfs.empty()) return;
  for (const auto& report : ezdxfReadAll(dxfs)) {
    EXPECT_TRUE(report.second.ran) << report.first << ": " << report.second.text.substr(0, 300);
    EXPECT_EQ(0, report.second.errors) << report.first << ": " << report.second.text.substr(0, 300);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, DwgRecoveredSamples,
                         ::testing::ValuesIn(mc_sample_params({"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004", "dwg/r2007",
                                                               "dwg/r2010", "other-writer"},
                                                              {".dwg"})),
                         McSampleName());

// The recovery figures over every sample file and many damages of each kind; a one-off run
// (MC_RECOVER_REPORT=1), as it takes long under the sanitizers. What it counts is asserted per
// file, with fewer damages, by DwgRecoveredSamples above.
TEST_F(DwgWriterTest, RecoveryFiguresOfEverySampleFile)
{
  MC_REQUIRE_DATA();
  const char* only = std::getenv("MC_RECOVER_REPORT");
  if (!only)
    GTEST_SKIP() << "set MC_RECOVER_REPORT=1 (or to one folder or file, such as dwg/r2000) for the full run";
  const char* bytesWanted = std::getenv("MC_RECOVER_BYTES");
  const std::vector<std::string> folders = std::string(only) != "1" ? std::vector<std::string>{only}
      : std::vector<std::string>{"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004", "dwg/r2007", "dwg/r2010",
                                 "other-writer"};
  const int perKind[] = {10, 1, 1, bytesWanted ? std::atoi(bytesWanted) : 100};
  const bool withEzdxf = mc_ezdxf_available();
  if (!withEzdxf) printf("RECOVER ezdxf is not available: the DXF files are read by the kit only\n");
  for (const std::string& folder : folders) {
    std::vector<std::string> paths;
    if (std::filesystem::is_regular_file(mc_data_path(folder)))
      paths.push_back(mc_data_path(folder));
    else
      for (const auto& file : std::filesystem::directory_iterator(mc_data_path(folder)))
        if (file.path().extension() == ".dwg") paths.push_back(file.path().string());
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
      const DwgBytes original = dwgFileBytes(path);
      const DwgRecoverOutcome whole = dwgRecover(original, false);
      const bool saves = dwgSavesAfterPlainLoad(original);
      for (int kind = kCut; kind <= kByte; ++kind) {
        int runs = 0, clean = 0, failed = 0, dxfClean = 0;
        unsigned long long objects = 0, wholeObjects = 0;
        std::map<std::string, std::string> dxfs;
        for (int n = 0; n < perKind[kind]; ++n) {
          DwgBytes bytes = original;
          if (!damage(bytes, DamageKind(kind), n, perKind[kind])) continue;
          ++runs;
          // The DXF forms rotate over the releases the writer takes.
          const OdInt32 dxfReleases[] = {23, 25, 27, 29};
          const DwgRecoverOutcome out = dwgRecover(bytes, true, nullptr, dxfReleases[n % 4]);
          if (out.code != eOk) {
            ++failed;
            continue;
          }
          if (out.auditErrors == 0 && (!saves || (out.saveCode == eOk && out.rereadCode == eOk))) ++clean;
          if (out.dxfCode == eOk && out.dxfRereadCode == eOk) {
            ++dxfClean;
            dxfs[std::string(kind == kCut    ? "cut"
                             : kind == kByte ? "byte"
                                             : "one") +
                 std::to_string(n)] = out.dxf;
          }
          objects += out.objects;
          wholeObjects += whole.objects;
        }
        if (!runs) continue;
        int ezClean = 0;
        std::string ezFirst, ezRefused;
        if (withEzdxf && !dxfs.empty()) {
          std::map<std::string, EzdxfReport> reports;
          if (dxfs.size() == 1) reports[dxfs.begin()->first] = ezdxfRead(dxfs.begin()->second, dxfs.begin()->first);
          else reports = ezdxfReadAll(dxfs);
          for (const auto& report : reports) {
            if (report.second.ran && report.second.errors == 0) {
              ++ezClean;
              continue;
            }
            ezRefused += " " + report.first;
            if (ezFirst.empty()) ezFirst = report.second.text.substr(0, 200);
          }
        }
        printf(
            "RECOVER %s | %s | runs %d clean %d failed %d | objects %llu of %llu | saves %d | dxf %d ezdxf "
            "%d%s%s%s\n",
            path.c_str(), kDamageNames[kind], runs, clean, failed, objects, wholeObjects, int(saves),
            dxfClean, ezClean, ezRefused.c_str(), ezFirst.empty() ? "" : " | ", ezFirst.c_str());
      }
    }
  }
}

// The ByLayer linetype record made unreadable (its type names no class): the linetype table's
// slot gets a new record, so that the audit that follows does not give the table up.
TEST_F(DwgWriterTest, AnUnreadableLinetypeSlotRecordIsMadeAgain)
{
  MC_REQUIRE_DATA();
  DwgBytes bytes = dwgFileBytes(mc_data_path("dwg/r14/v.dwg"));
  ASSERT_FALSE(bytes.empty());
  OdUInt64 byLayer = 0;
  {
    RealDb plain(false);
    ASSERT_EQ(eOk, dwgReadInto(plain.db(), bytes));
    byLayer = OdUInt64(plain.db()->getLinetypeByLayerId().getHandle());
  }
  ASSERT_TRUE(dwgMakeRecordTypeless(bytes, byLayer));
  DwgRecordingAudit audit;
  const DwgRecoverOutcome out = dwgRecover(bytes, true, &audit);
  EXPECT_EQ(eOk, out.code);
  EXPECT_TRUE(audit.hasError("LineType ByLayer||Created"));
  EXPECT_FALSE(audit.hasError("AcDbLinetypeTable(5)|Audit Failed"));
  EXPECT_EQ(0, out.auditErrors);
}
