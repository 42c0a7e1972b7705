// Every DWG of release R12 and older in the sample folder read through the read driver, with
// and without recovery: the entity counts per class equal those of the same drawings' DXF
// where the folder has one, and those of the one-entity drawings what their names say. The
// releases before 2.5 are refused with 317.
#include <gtest/gtest.h>
#include <dirent.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdMemoryStream.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dwg/r12/R12DwgRecordWalk.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"
#include "tests/filers/dwg/DwgFilersLoadTest.h"

namespace {
typedef std::map<std::string, int> Counts;

std::string describe(const Counts& counts)
{
  std::string text;
  for (const auto& e : counts) text += " " + e.first + "=" + std::to_string(e.second);
  return text;
}
}  // namespace

TEST_F(DxfLoadTest, R12DwgFilesHoldWhatTheirDxfHolds)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* dwg;
    const char* dxf;
  } pairs[] = {
      {"dwg/r12/entities-2d.dwg", "dxf/ascii/r12/entities-2d.dxf"},
      {"dwg/r12/entities-3d.dwg", "dxf/ascii/r12/entities-3d.dxf"},
      {"dwg/pre-r12/r10-entities.dwg", "dxf/ascii/pre-r12/r10-entities.dxf"},
      {"dwg/pre-r12/r2.6-entities.dwg", "dxf/ascii/pre-r12/r2.6-entities.dxf"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.dwg);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(pair.dxf))));
    const Counts expected = entityCounts();
    ASSERT_FALSE(expected.empty());
    for (int audit = 0; audit < 2; ++audit) {
      EXPECT_EQ(0, load(dxfFileBytes(mc_data_path(pair.dwg)), audit != 0)) << warnings();
      EXPECT_EQ(describe(expected), describe(entityCounts())) << "audit " << audit;
    }
  }
}

TEST_F(DxfLoadTest, R12DwgOneEntityFilesHoldTheirEntity)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    const char* counts;
  } cases[] = {
      {"dwg/r12/3DFACE1.DWG", " AcDbFace=1"},
      {"dwg/r12/ARC1.DWG", " AcDbArc=1"},
      {"dwg/r12/BLANK.DWG", ""},
      {"dwg/r12/CIRCLE1.DWG", " AcDbCircle=1"},
      // The dimension and its block: two arrows, three definition points, four lines, the text.
      {"dwg/r12/DIM1.DWG", " AcDbAlignedDimension=1 AcDbLine=4 AcDbPoint=3 AcDbSolid=2 AcDbText=1"},
      // The reference and the line of its block.
      {"dwg/r12/INSERT1.DWG", " AcDbBlockReference=1 AcDbLine=1"},
      {"dwg/r12/JUMP1.DWG", " AcDb2dPolyline=1"},
      {"dwg/r12/LINE1.DWG", " AcDbLine=1"},
      {"dwg/r12/PL1.DWG", " AcDb2dPolyline=1"},
      {"dwg/r12/POINT1.DWG", " AcDbPoint=1"},
      {"dwg/r12/SHAPE1.DWG", " AcDbShape=1"},
      // A line and the paper-space viewport.
      {"dwg/r12/TD1.DWG", " AcDbLine=1 AcDbViewport=1"},
      {"dwg/r12/TEXT1.DWG", " AcDbText=1"},
      {"dwg/r12/UM1.DWG", ""},
      {"dwg/pre-r12/r9-entities.dwg",
       " AcDb2dPolyline=2 AcDbAlignedDimension=1 AcDbArc=1 AcDbAttributeDefinition=2 AcDbBlockReference=2 AcDbCircle=1"
       " AcDbFace=1 AcDbLine=7 AcDbPoint=4 AcDbShape=1 AcDbSolid=3 AcDbText=1 AcDbTrace=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    for (int audit = 0; audit < 2; ++audit) {
      EXPECT_EQ(0, load(dxfFileBytes(mc_data_path(c.file)), audit != 0)) << warnings();
      EXPECT_EQ(std::string(c.counts), describe(entityCounts())) << "audit " << audit;
      EXPECT_TRUE(drawing->warnings.empty()) << warnings();
    }
  }
}

TEST_F(DxfLoadTest, R12DwgOfReleasesBefore2Point5IsRefused)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dwg/pre-r12/r1.4-entities.dwg", "dwg/pre-r12/r2.10-entities.dwg"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(int(eUnsupportedEarlyDwgFileVersion), load(dxfFileBytes(mc_data_path(file))));
    EXPECT_EQ(int(eUnsupportedEarlyDwgFileVersion), load(dxfFileBytes(mc_data_path(file)), true));
  }
}

// The paper-space viewport of TD1 is linked to the VX record that names its record's offset.
TEST_F(DxfLoadTest, R12DwgViewportIsLinkedToItsVxRecord)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/TD1.DWG"))));
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(drawing->db()->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  OdDbObjectId viewport;
  for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
    if (OdDbViewport::castFrom(it->objectId().openObject().get()).get()) viewport = it->objectId();
  ASSERT_FALSE(viewport.isNull());
  OdDbSymbolTablePtr vx =
      OdDbSymbolTable::castFrom(OdDbDatabaseImpl::getImpl(drawing->db())->m_tableIds[kVXTable].openObject().get());
  ASSERT_FALSE(vx.isNull());
  int linked = 0;
  for (OdDbSymbolTableIteratorPtr it = vx->newIterator(); !it->done(); it->step()) {
    OdDbVXTableRecordPtr record = OdDbVXTableRecord::castFrom(it->getRecord().get());
    if (!record.isNull() && record->viewportId() == viewport) ++linked;
  }
  EXPECT_EQ(1, linked);
}

// Every DWG of release 2.5 to R12 in the sample folder: saved as R12 DWG and read again it
// holds the same entities per class; saved as R12 DXF, the kit reads the same entities back
// and Debian's python3-ezdxf (a black box) reads it without audit errors and finds the same
// entities per DXF type.
class R12DwgSample : public DxfLoadTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(R12DwgSample, SavesAsR12DwgAndAsR12Dxf)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string file = GetParam();
  const auto saved = [this](int type) {
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    odDbWriteStream(drawing->db(), out.get(), {type, 16, false, 16});
    std::string bytes(size_t(out->length()), '\0');
    out->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  };
  const std::string input = dxfFileBytes(mc_data_path(file.c_str()));
  ASSERT_EQ(0, load(input)) << warnings();
  const Counts counts = entityCounts();
  const std::string dwg = saved(kDbSaveDwg);
  EXPECT_EQ("", r12RecordChainFault(dwg));
  ASSERT_EQ(0, load(dwg)) << warnings();
  EXPECT_EQ(describe(counts), describe(entityCounts())) << "R12 DWG";
  ASSERT_EQ(0, load(input));
  const std::string dxf = saved(kDbSaveDxf);
  ASSERT_EQ(0, load(dxf)) << warnings();
  EXPECT_EQ(describe(counts), describe(entityCounts())) << "R12 DXF";
  // The same entities by DXF type, every block included, as the reader will count them.
  Counts byType;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
      ++byType[std::string(e->objectId().openObject()->isA()->getDxfClassName().ansiChars())];
  }
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed: the R12 DXF is not read";
  const EzdxfReport report = ezdxfRead(dxf, mc_sample_test_name(file));
  EXPECT_TRUE(report.ran) << report.text;
  EXPECT_EQ(0, report.errors) << report.text;
  Counts back;
  for (const auto& count : report.counts) back[count.first.substr(count.first.find(' ') + 1)] += count.second;
  EXPECT_EQ(describe(byType), describe(back));
}

// Every DWG of release 2.5 to R12 in the sample folder: saved as R12 DWG and read again it
// holds the same entities per class; saved as R12 DXF, the kit reads the same entities back
// and Debian's python3-ezdxf (a black box) reads it without audit errors and finds the same
// entities per DXF type. (Releases before 2.5 are refused, see above.)
INSTANTIATE_TEST_SUITE_P(Samples, R12DwgSample, ::testing::ValuesIn([] {
                           std::vector<std::string> files;
                           for (const std::string& file : mc_sample_files({"dwg/r12", "dwg/pre-r12"}, {".dwg"}))
                             if (file.find("r1.4-entities") == std::string::npos &&
                                 file.find("r2.10-entities") == std::string::npos)
                               files.push_back(file);
                           if (files.empty()) files.push_back(std::string());
                           return files;
                         }()),
                         McSampleName());

namespace {
// The R12 entity record types by their DXF names.
const char* const kR12Types[] = {"LINE", "POINT",  "CIRCLE", "ARC",      "TRACE",  "SOLID",    "TEXT",     "SHAPE",
                                 "INSERT", "ATTDEF", "ATTRIB", "POLYLINE", "3DFACE", "VIEWPORT", "DIMENSION"};

bool isR12Type(const std::string& type)
{
  for (const char* each : kR12Types)
    if (type == each) return true;
  return false;
}

// Entities per DXF record name over every block of the drawing.
Counts countsByDxfName(OdDbDatabase* db)
{
  Counts counts;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbObjectPtr entity = e->objectId().openObject();
      if (!entity.isNull()) ++counts[std::string(entity->isA()->getDxfClassName().ansiChars())];
    }
  }
  return counts;
}

// Empty when the R12 drawing holds what the input's entities become in R12, else what
// differs. The R12 types count as themselves and LWPOLYLINE as POLYLINE; every other type is
// replaced by R12 records (an anonymous block of them and its INSERT), so with one in the
// input each R12 type must reach at least the input's count. Nothing outside R12 is read back.
std::string r12Differences(const Counts& input, const Counts& output)
{
  std::string faults;
  for (const auto& e : output) {
    // A hatch comes back from the record its block reference carries in the R12 file.
    const auto hatches = input.find("HATCH");
    if (e.first == "HATCH" && hatches != input.end() && hatches->second == e.second) continue;
    if (!isR12Type(e.first)) faults += " " + e.first + " read back from R12";
  }
  Counts expected;
  bool replaced = false;
  for (const auto& e : input) {
    if (isR12Type(e.first)) expected[e.first] += e.second;
    else if (e.first == "LWPOLYLINE") expected["POLYLINE"] += e.second;
    else replaced = true;
  }
  if (!replaced) {
    if (expected != output) faults += " expected" + describe(expected) + ", got" + describe(output);
    return faults;
  }
  for (const auto& e : expected) {
    auto found = output.find(e.first);
    if (found == output.end() || found->second < e.second)
      faults += " fewer " + e.first + " (" + std::to_string(e.second) + " expected at least)";
  }
  return faults;
}

// The DXF filers' drawings with the DWG filers of R13 to 2010 started as well.
class R12DwgOfLaterReleasesTest : public DwgFilersLoadTest
{
protected:

  // The files of the folder with one of the suffixes (in any case), sorted.
  static std::vector<std::string> filesOf(const char* folder, std::initializer_list<const char*> suffixes)
  {
    std::vector<std::string> files;
    DIR* dir = opendir(mc_data_path(folder).c_str());
    EXPECT_NE(nullptr, dir) << folder;
    if (!dir) return files;
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
      for (const char* suffix : suffixes) {
        const std::string end = suffix;
        if (name.size() > end.size() && name.substr(name.size() - end.size()) == end) {
          files.push_back(std::string(folder) + "/" + entry->d_name);
          break;
        }
      }
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
  }

  // The file saved as R12 DWG: its records must follow one another by their lengths, the
  // file must read back with its CRCs checked and hold the drawing's R12-representable
  // entities (counted by the rule above) over every block. False when the file itself does
  // not read; the failure is added to the test.
  bool savesAsR12Dwg(const std::string& file)
  {
    SCOPED_TRACE(file);
    const int read = load(dxfFileBytes(mc_data_path(file.c_str())));
    if (!MC_LOADED_OR_REFUSED(file, read == 0, "code " + std::to_string(read))) return false;
    const Counts input = countsByDxfName(drawing->db());
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    std::string fault;
    try {
      odDbWriteStream(drawing->db(), out.get(), {kDbSaveDwg, 16, false, 16});
    } catch (const OdError& e) {
      fault = "the save fails with " + std::to_string(int(e.code()));
    }
    std::string bytes(size_t(out->length()), '\0');
    out->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    if (fault.empty() && bytes.substr(0, 6) != "AC1009") fault = "not an R12 file";
    if (fault.empty()) fault = r12RecordChainFault(bytes);
    if (fault.empty()) {
      // What the R12 file holds is counted: the reading host keeps its 2D polylines.
      plinetype = 0;
      const int code = load(bytes);
      plinetype = 2;
      if (code != 0) fault = "the R12 file does not read back: " + std::to_string(code);
    }
    if (fault.empty()) {
      const Counts output = countsByDxfName(drawing->db());
      fault = r12Differences(input, output);
      if (!fault.empty()) fault += "; read back" + describe(output);
    }
    if (!fault.empty()) ADD_FAILURE() << fault << "; input" << describe(input) << "\n" << warnings();
    return true;
  }
};

class R12DwgOfLaterSample : public R12DwgOfLaterReleasesTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(R12DwgOfLaterSample, SavesAsR12Dwg)
{
  MC_REQUIRE_SAMPLE(GetParam());
  if (!savesAsR12Dwg(GetParam()) && !HasFailure())
    GTEST_SKIP() << mc_load_verdict(GetParam(), false).message << ": nothing to save as R12";
}

// Every readable DWG of R13 to 2010 saved as R12 DWG (the layouts that are not current keep
// their entities in their blocks), those another program wrote too, and every readable DXF of
// every release, text and binary.
INSTANTIATE_TEST_SUITE_P(Samples, R12DwgOfLaterSample,
                         ::testing::ValuesIn(mc_sample_params({"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004",
                                                               "dwg/r2007", "dwg/r2010", "other-writer", "dxf/ascii",
                                                               "dxf/binary"},
                                                              {".dwg", ".dxf", ".dxfb"})),
                         McSampleName());

}  // namespace

namespace
{
std::uint32_t r12Word(const std::string& b, size_t at)
{
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + size_t(i)]);
  return v;
}

// The BLOCK table records of an R12 file (flags, name, the field after the address; the address
// and the CRC differ with the block section's layout) and, for each, the BLOCK entity record
// the address leads to from its type up to its CRC, with the entity's flag 0x20 and handle (a
// drawing that keeps handles has them) left out.
std::vector<std::string> r12BlockRecords(const std::string& b)
{
  std::vector<std::string> out;
  if (b.size() < 0x36) return out;
  const size_t blocks = r12Word(b, 0x1C);
  const size_t size = std::uint8_t(b[0x2C]) | (std::uint8_t(b[0x2D]) << 8);
  const size_t count = r12Word(b, 0x2E), at = r12Word(b, 0x32);
  for (size_t i = 0; i < count && at + (i + 1) * size <= b.size(); ++i) {
    const std::string record = b.substr(at + i * size, size);
    std::string kept = record.substr(0, 35) + record.substr(39, size - 41);
    const size_t entity = blocks + (r12Word(record, 35) & 0x3FFFFFF);
    if (entity + 4 > b.size()) break;
    const size_t length = std::uint8_t(b[entity + 2]) | (std::uint8_t(b[entity + 3]) << 8);
    std::string begin = b.substr(entity, length - 2);
    if (begin[1] & 0x20) {
      begin[1] = char(begin[1] & ~0x20);
      const size_t handle = 8 + 1 + std::uint8_t(begin[8]);
      begin.erase(8, handle - 8);
      begin[2] = char(begin.size() + 2);
    }
    out.push_back(kept + "|" + begin);
  }
  return out;
}

std::string hexOf(const std::vector<std::string>& records)
{
  std::string text;
  for (const std::string& r : records) {
    for (unsigned char c : r) {
      char two[4];
      std::snprintf(two, sizeof two, "%02x", c);
      text += two;
    }
    text += "\n";
  }
  return text;
}
}  // namespace

// The BLOCK table records and BLOCK entity records of an R12 DWG saved as R12 are those of the
// genuine file byte for byte: the record's bit 0x40 and the -1 after its address, the entity's
// block name (option 0x04), as an independent reader expects them to find the blocks' entities.
TEST_F(DxfLoadTest, R12DwgBlockRecordsAreLaidOutAsGenuineFiles)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"dwg/r12/INSERT1.DWG", "dwg/r12/entities-2d.dwg"}) {
    SCOPED_TRACE(name);
    const std::string input = dxfFileBytes(mc_data_path(name));
    if (input.empty()) continue;
    ASSERT_EQ(0, load(input)) << warnings();
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    odDbWriteStream(drawing->db(), out.get(), {kDbSaveDwg, 16, false, 16});
    std::string bytes(size_t(out->length()), '\0');
    out->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    std::vector<std::string> genuine = r12BlockRecords(input), saved = r12BlockRecords(bytes);
    ASSERT_FALSE(genuine.empty());
    // A dimension's block is named afresh by the save ("*D2" for "*D"): compared without its
    // names (the record's, and the entity's with its length), its options kept.
    for (auto* list : {&genuine, &saved})
      for (std::string& r : *list)
        if (r[1] == '*') {
          const size_t bar = r.find('|');
          const std::string entity = r.substr(bar + 1);
          r = r.substr(0, 1) + r.substr(33, bar - 33) + "|" + entity.substr(0, 2) + entity.substr(4, 20);
        }
    EXPECT_EQ(hexOf(genuine), hexOf(saved));
  }
}
