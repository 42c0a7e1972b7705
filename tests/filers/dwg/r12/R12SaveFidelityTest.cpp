// What an R12 save keeps and how other readers take it: multiline texts become their
// single-line texts in every block, the table area is laid out as the original release lays
// it (sentinels, order, second header) and Glyphwright's toolkit reads it, polyline
// sequences are recorded as the sample files record them, solids and traces keep their
// corners through every output, and an aligned text keeps the height its file stores.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/entities/OdDbTrace.h"
#include "database/entities/OdDbTraceImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"
#include "tests/filers/dwg/DwgFilersLoadTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace r12SaveFidelityTestFile {

namespace {
// ---- reading the bytes of an R12 DWG file ----------------------------------------------------

int s16(const std::string& b, size_t at) { return at + 2 <= b.size() ? int(int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8)) : INT_MIN; }
int u16(const std::string& b, size_t at) { return at + 2 <= b.size() ? int(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8) : -1; }
long long s32(const std::string& b, size_t at)
{
  if (at + 4 > b.size()) return -1;
  return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
                 uint32_t(uint8_t(b[at + 3])) << 24);
}
std::string hex(const std::string& b, long long at, size_t n)
{
  if (at < 0 || size_t(at) + n > b.size()) return "(outside the file)";
  std::string text;
  char two[4];
  for (size_t i = 0; i < n; ++i) std::snprintf(two, sizeof two, "%02x", unsigned(uint8_t(b[size_t(at) + i]))), text += two;
  return text;
}

// The header's table descriptors, in file order: size, count and address of each table.
const char* const kTableNames[10] = {"BLOCK", "LAYER", "STYLE", "LTYPE", "VIEW", "UCS", "VPORT", "APPID", "DIMSTYLE", "VX"};
const size_t kDescriptorAt[10] = {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
struct TableDesc
{
  int size = 0;
  long long count = 0, address = 0;
};
TableDesc tableDesc(const std::string& b, int t)
{
  TableDesc d;
  d.size = s16(b, kDescriptorAt[t]);
  d.count = s32(b, kDescriptorAt[t] + 2) & 0xFFFF;
  d.address = s32(b, kDescriptorAt[t] + 6);
  return d;
}

// One line a table of the file: its record size, the sentinel before its records and the one
// after the space its records take (the count the second header gives, as it may keep room
// for records the count leaves out).
std::string tableFrame(const std::string& b, int t)
{
  const TableDesc d = tableDesc(b, t);
  return std::string(kTableNames[t]) + " size " + std::to_string(d.size) + " before " + hex(b, d.address - 16, 16);
}

// The second header's table entries, in its order: "code size count address".
std::vector<std::string> secondHeaderTables(const std::string& b)
{
  std::vector<std::string> entries;
  // Without an extras section the second header follows the block section's end sentinels.
  long long extra = s32(b, 0x24) & 0x7FFFFFFF;
  if (extra == 0) extra = s32(b, 0x1C) + (s32(b, 0x20) & 0x3FFFFFFF) + 32;
  const size_t at = size_t(extra + 32);
  if (s16(b, at) != 16 || s16(b, at + 2) != 138) return entries;
  size_t p = at + 2 + 2 + 16 + 2 + 8 + 2;
  for (int i = 0; i < 10; ++i, p += 10)
    entries.push_back(std::to_string(s16(b, p)) + " " + std::to_string(s16(b, p + 2)) + " " +
                      std::to_string(s16(b, p + 4)) + " " + std::to_string(s32(b, p + 6)));
  return entries;
}

// An entity record: where it starts, type, flags, options, elevation and the bytes after
// the common part (without the CRC).
struct EntityRecord
{
  long long at = 0;
  int type = 0, flags = 0, options = 0;
  double elevation = 0.0;
  std::string body;
};

std::vector<EntityRecord> entityRecords(const std::string& b, long long start, long long end)
{
  std::vector<EntityRecord> list;
  long long at = start;
  while (at + 8 <= end) {
    EntityRecord r;
    r.at = at;
    r.type = uint8_t(b[size_t(at)]) & 0x7F;
    r.flags = uint8_t(b[size_t(at) + 1]);
    const int length = u16(b, size_t(at) + 2);
    if (length < 8 || at + length > end) break;
    size_t p = size_t(at) + 4;
    r.options = u16(b, p + 2);
    p += 4;
    int extension = 0;
    if (r.flags & 0x40) {
      extension = uint8_t(b[p++]);
      if (extension & 2) p += 2 + size_t(s16(b, p));
    }
    if (r.flags & 0x01) p += 1;
    if (r.flags & 0x02) p += 2;
    if (r.flags & 0x04) std::memcpy(&r.elevation, b.data() + p, 8), p += 8;
    if (r.flags & 0x08) p += 8;
    if (r.flags & 0x20) p += 1 + size_t(uint8_t(b[p]));
    if (extension & 4) p += 2;
    const size_t bodyEnd = size_t(at) + size_t(length) - 2;
    if (p <= bodyEnd) r.body = b.substr(p, bodyEnd - p);
    list.push_back(r);
    at += length;
  }
  return list;
}

std::vector<EntityRecord> modelRecords(const std::string& b) { return entityRecords(b, s32(b, 0x14), s32(b, 0x18)); }

std::string num(double v)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return text;
}
std::string pt(const OdGePoint3d& p) { return "(" + num(p.x) + " " + num(p.y) + " " + num(p.z) + ")"; }

// The path of gw_driver beside this test program's build folder; empty when it is not built.
std::string gwDriverPath()
{
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::string();
  std::string dir(self, size_t(n));
  for (int up = 0; up < 3; ++up) dir = dir.substr(0, dir.rfind('/'));  // .../tests/filers/dxf -> .../tests
  const std::string path = dir + "/glyphwright/engine/driver/gw_driver";
  return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

// The DXF filers' drawings with the DWG filers of R13 to 2010 started as well.
class R12SaveFidelityTest : public DwgFilersLoadTest
{
protected:
  OdDbBlockTableRecordPtr openBlock(const OdDbObjectId& id)
  {
    return OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  // Every entity of every block, block by block in table order.
  template <class Fn>
  void forEachEntity(Fn fn)
  {
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
        OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
        if (!entity.isNull()) fn(entity.get());
      }
    }
  }
  // The texts of every block by their strings.
  std::map<std::string, int> texts()
  {
    std::map<std::string, int> found;
    forEachEntity([&](OdDbEntity* entity) {
      if (entity->isA() == OdDbText::desc())
        ++found[std::string(static_cast<OdDbText*>(entity)->textString().ansiChars())];
    });
    return found;
  }
  int count(const char* className)
  {
    const auto counts = entityCounts();
    const auto it = counts.find(className);
    return it == counts.end() ? 0 : it->second;
  }
  // One line a solid or trace: its class, corners, thickness and normal.
  std::string tracesSummary(int* n = nullptr)
  {
    std::string text;
    forEachEntity([&](OdDbEntity* entity) {
      const auto* t = dynamic_cast<const OdDbTraceImpl*>(OdDbObjectImpl::getImpl(entity));
      if (!t || (entity->isA() != OdDbSolid::desc() && entity->isA() != OdDbTrace::desc())) return;
      text += std::string(entity->isA()->getClassName().ansiChars());
      for (const OdGePoint3d& p : t->m_corners) text += " " + pt(p);
      text += " th " + num(t->m_thickness) + " n (" + num(t->m_normal.x) + " " + num(t->m_normal.y) + " " +
              num(t->m_normal.z) + ")\n";
      if (n) ++*n;
    });
    return text;
  }
  std::string saveAs(int type, int version)
  {
    int code = 0;
    const std::string bytes = saved(type, version, code);
    EXPECT_EQ(0, code) << warnings();
    return bytes;
  }
};

// ---- multiline texts -------------------------------------------------------------------------

// A multiline text of three paragraphs in model space and one of two in a block referenced from
// model space: each line becomes one TEXT record of that line's characters (the rule: one text a
// run of like-formatted characters on a line; these lines have one run each), in R12 DWG and R12
// DXF, and no multiline text is left. The drawing itself keeps its multiline texts.
TEST_F(R12SaveFidelityTest, MTextBecomesItsLinesInEveryBlock)
{
  drawing.reset(new RealDb(true));
  OdDbDatabase* db = drawing->db();
  OdDbObjectId blockId;
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("LINES"));
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    blockId = blocks->add(block.get());
  }
  const struct
  {
    OdDbObjectId owner;
    const char* contents;
  } placed[] = {{db->getModelSpaceId(), "ONE\\PTWO\\PTHREE"}, {blockId, "ALPHA\\PBETA"}};
  for (const auto& p : placed) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setLocation(OdGePoint3d(1, 2, 0));
    text->setTextHeight(0.5);
    text->setContents(OdString(p.contents));
    openBlock(p.owner)->appendOdDbEntity(text.get());
  }
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(blockId);
    openBlock(db->getModelSpaceId())->appendOdDbEntity(ref.get());
  }
  const std::map<std::string, int> lines = {{"ALPHA", 1}, {"BETA", 1}, {"ONE", 1}, {"THREE", 1}, {"TWO", 1}};
  std::unique_ptr<RealDb> source;
  for (int type : {kDbSaveDwg, kDbSaveDxf}) {
    SCOPED_TRACE(type == kDbSaveDwg ? "R12 DWG" : "R12 DXF");
    if (source) drawing = std::move(source);
    ASSERT_EQ(2, count("AcDbMText"));
    const std::string bytes = saveAs(type, 16);
    // The save leaves the drawing as it was.
    EXPECT_EQ(2, count("AcDbMText"));
    EXPECT_EQ(0, count("AcDbText"));
    source = std::move(drawing);
    ASSERT_EQ(0, load(bytes)) << warnings();
    EXPECT_EQ(0, count("AcDbMText"));
    EXPECT_EQ(lines, texts());
  }
}

// The multiline texts of the R2000 sample (in model space, paper space and the dimensions'
// blocks): none is lost in R12 DWG. Saved with them, the file holds as many more TEXT records
// than saved without them as their lines (their explode into single-line texts) number (the
// tables erased first: a table's R12 stand-in draws its block's texts again).
TEST_F(R12SaveFidelityTest, SampleMTextBecomesTextsInR12)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r2000/sample_AC1015.dwg")))) << warnings();
  // The tables go: each would draw the texts of its block again in its R12 stand-in block.
  std::vector<OdDbObjectId> tables;
  forEachEntity([&](OdDbEntity* entity) {
    if (entity->isA()->getClassName() == OdString(OD_T("AcDbTable"))) tables.push_back(entity->objectId());
  });
  EXPECT_EQ(2u, tables.size());
  for (const OdDbObjectId& id : tables) id.openObject(OdDbObject::kForWrite)->erase();
  std::vector<OdDbObjectId> mtexts;
  int lines = 0;
  forEachEntity([&](OdDbEntity* entity) {
    if (entity->isA() != OdDbMText::desc()) return;
    mtexts.push_back(entity->objectId());
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, entity->explode(parts));
    for (const OdRxObjectPtr& part : parts)
      if (part->isA() == OdDbText::desc()) ++lines;
  });
  ASSERT_EQ(36u, mtexts.size());
  EXPECT_GE(lines, 36);
  const auto textRecords = [](const std::string& b) {
    int n = 0;
    for (const EntityRecord& r : modelRecords(b)) n += r.type == 7;
    for (const EntityRecord& r : entityRecords(b, s32(b, 0x1C), s32(b, 0x1C) + (s32(b, 0x20) & 0x3FFFFFFF))) n += r.type == 7;
    return n;
  };
  const std::string with = saveAs(kDbSaveDwg, 16);
  for (const OdDbObjectId& id : mtexts) id.openObject(OdDbObject::kForWrite)->erase();
  const std::string without = saveAs(kDbSaveDwg, 16);
  EXPECT_EQ(textRecords(without) + lines, textRecords(with));
}

// ---- the table area --------------------------------------------------------------------------

// Drawings saved as R12 DWG: each table has the record size, the sentinel before its records and
// the sentinel after them that the original release writes (BLANK.DWG's), in its order; the
// second header lists the tables in that order with the header's sizes, counts and addresses;
// and Glyphwright's toolkit reads the file to the end.
class R12TableAreaTest : public R12SaveFidelityTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(R12TableAreaTest, TablesAreFramedAsTheOriginalReleaseFramesThem)
{
  MC_REQUIRE_DATA();
  const std::string original = dxfFileBytes(mc_data_path("dwg/r12/BLANK.DWG"));
  ASSERT_FALSE(original.empty());
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(GetParam())))) << warnings();
  const std::string bytes = saveAs(kDbSaveDwg, 16);
  ASSERT_FALSE(bytes.empty());
  // The extras section starts where the original's does: after the block section's end.
  const auto extrasAfterBlocks = [](const std::string& b) { return s32(b, 0x24) - s32(b, 0x1C) - (s32(b, 0x20) & 0x3FFFFFFF); };
  EXPECT_EQ(extrasAfterBlocks(original), extrasAfterBlocks(bytes));
  long long previous = 0;
  const std::vector<std::string> second = secondHeaderTables(bytes);
  const std::vector<std::string> originalSecond = secondHeaderTables(original);
  ASSERT_EQ(10u, second.size());
  ASSERT_EQ(10u, originalSecond.size());
  for (int t = 0; t < 10; ++t) {
    SCOPED_TRACE(kTableNames[t]);
    const TableDesc d = tableDesc(bytes, t), o = tableDesc(original, t);
    EXPECT_EQ(tableFrame(original, t), tableFrame(bytes, t));
    EXPECT_EQ(hex(original, o.address + o.size * o.count, 16), hex(bytes, d.address + d.size * d.count, 16));
    EXPECT_GT(d.address, previous);
    previous = d.address;
    // The same code and size as the original's entry, and the header's count and address.
    const std::string& entry = originalSecond[size_t(t)];
    const std::string code = entry.substr(0, entry.find(' ', entry.find(' ') + 1));
    EXPECT_EQ(code + " " + std::to_string(d.count) + " " + std::to_string(d.address), second[size_t(t)]);
  }
  // The toolkit reads the file as it reads the input: the same panel and exit status.
  const std::string driver = gwDriverPath();
  if (driver.empty()) GTEST_SKIP() << "gw_driver is not built";
  char dir[] = "/tmp/r12tablesXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string folder = dir;
  const std::string input = dxfFileBytes(mc_data_path(GetParam()));
  const auto toolkitRead = [&](const std::string& bytes, const std::string& name, int* status) {
    const std::string in = folder + "/" + name, log = folder + "/log";
    std::ofstream(in, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    *status = std::system(("'" + driver + "' 4 '" + in + "' '" + folder + "/out.dwg' > '" + log + "' 2>&1").c_str());
    std::ifstream logFile(log);
    return std::string((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  };
  int inputStatus = 0, savedStatus = 0;
  const std::string inputPanel =
      toolkitRead(input, std::string(GetParam()).find(".dxf") != std::string::npos ? "in.dxf" : "in.dwg", &inputStatus);
  const std::string savedPanel = toolkitRead(bytes, "saved.dwg", &savedStatus);
  std::system(("rm -rf '" + folder + "'").c_str());
  EXPECT_EQ(inputPanel, savedPanel);
  EXPECT_EQ(inputStatus, savedStatus);
  EXPECT_EQ(std::string::npos, savedPanel.find("sentinel")) << savedPanel;
}

INSTANTIATE_TEST_SUITE_P(Samples, R12TableAreaTest,
                         ::testing::Values("dwg/r12/BLANK.DWG", "dwg/r12/LINE1.DWG", "dwg/r12/CIRCLE1.DWG",
                                           "dwg/r12/TEXT1.DWG", "dwg/r12/SHAPE1.DWG", "dxf/ascii/r12/entities-2d.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// ---- polyline sequences ----------------------------------------------------------------------

// The sample files' POLYLINE, VERTEX and SEQEND records come back from an R12 DWG save field by
// field: the flags (vertices follow, elevation; handles aside, which the samples do not
// keep), options, elevation and body; a SEQEND names its sequence's head by the head's offset
// in the file, and an insert's SEQEND likewise.
TEST_F(R12SaveFidelityTest, PolylineSequencesAreRecordedAsTheSamplesRecordThem)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dwg/r12/PL1.DWG", "dwg/r12/entities-2d.dwg", "dwg/r12/entities-3d.dwg"}) {
    SCOPED_TRACE(file);
    const std::string original = dxfFileBytes(mc_data_path(file));
    ASSERT_EQ(0, load(original)) << warnings();
    const std::string bytes = saveAs(kDbSaveDwg, 16);
    const auto sequenceRecords = [](const std::vector<EntityRecord>& all) {
      std::vector<EntityRecord> kept;
      bool inSequence = false;
      for (const EntityRecord& r : all) {
        if (r.type == 19 || (r.type == 14 && (r.flags & 0x80))) inSequence = true;
        if (inSequence) kept.push_back(r);
        if (r.type == 17) inSequence = false;
      }
      return kept;
    };
    const std::vector<EntityRecord> want = sequenceRecords(modelRecords(original));
    const std::vector<EntityRecord> got = sequenceRecords(modelRecords(bytes));
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(want.size(), got.size());
    long long head = -1;
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i) + " of type " + std::to_string(want[i].type));
      EXPECT_EQ(want[i].type, got[i].type);
      EXPECT_EQ(want[i].flags & ~0x20, got[i].flags & ~0x20);
      EXPECT_EQ(want[i].options, got[i].options);
      EXPECT_EQ(want[i].elevation, got[i].elevation);
      if (got[i].type != 17) {
        if (got[i].type == 19 || got[i].type == 14) head = got[i].at;
        if (got[i].type != 14) { EXPECT_EQ(hex(want[i].body, 0, want[i].body.size()), hex(got[i].body, 0, got[i].body.size())); }
        continue;
      }
      ASSERT_EQ(4u, got[i].body.size());
      EXPECT_EQ(head, s32(got[i].body, 0));
    }
  }
}

// ---- solids and traces -----------------------------------------------------------------------

// A solid and a trace with every field off its default keep their corners, thickness,
// elevation and normal through R12 DWG, R12 DXF and DWG and DXF of later releases; so do the
// solids and traces of the R12 samples (the arrowheads of their dimensions among them).
TEST_F(R12SaveFidelityTest, SolidsAndTracesKeepTheirCornersInEveryOutput)
{
  drawing.reset(new RealDb(true));
  int seed = 0;
  for (OdDbEntityPtr made : {OdDbEntityPtr(OdDbSolid::createObject()), OdDbEntityPtr(OdDbTrace::createObject())}) {
    auto* t = dynamic_cast<OdDbTraceImpl*>(OdDbObjectImpl::getImpl(made.get()));
    ASSERT_NE(nullptr, t);
    for (int i = 0; i < 4; ++i) t->m_corners[i] = OdGePoint3d(1 + i + seed, 2 * i - seed, 1.5);
    t->m_thickness = 0.25 + seed;
    t->m_normal = OdGeVector3d(0, 0.6, 0.8);
    openBlock(drawing->db()->getModelSpaceId())->appendOdDbEntity(made.get());
    ++seed;
  }
  struct Output
  {
    int type;
    int version;
  };
  std::vector<Output> outputs = {{kDbSaveDwg, 16}, {kDbSaveDxf, 16}, {kDbSaveDwg, 19}, {kDbSaveDwg, 21},
                                 {kDbSaveDwg, 23}, {kDbSaveDwg, 25}, {kDbSaveDwg, 27}, {kDbSaveDwg, 29},
                                 {kDbSaveDxf, 19}, {kDbSaveDxf, 23}, {kDbSaveDxf, 29}};
  const auto throughEveryOutput = [&](const std::string& label) {
    int n = 0;
    const std::string before = tracesSummary(&n);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string::npos, before.find("(0 0 0) (0 0 0) (0 0 0)")) << before;
    std::unique_ptr<RealDb> source = std::move(drawing);
    for (const auto& o : outputs) {
      SCOPED_TRACE(label + (o.type == kDbSaveDwg ? " DWG " : " DXF ") + std::to_string(o.version));
      drawing = std::move(source);
      const std::string bytes = saveAs(o.type, o.version);
      source = std::move(drawing);
      ASSERT_EQ(0, load(bytes)) << warnings();
      EXPECT_EQ(before, tracesSummary()) << before;
    }
  };
  throughEveryOutput("made");
  if (mc_data_dir().empty()) GTEST_SKIP() << "sample data folder absent";
  // The samples through R12 and R2000, DWG and DXF.
  outputs = {{kDbSaveDwg, 16}, {kDbSaveDxf, 16}, {kDbSaveDwg, 23}, {kDbSaveDxf, 23}};
  for (const char* file : {"dwg/r12/entities-2d.dwg", "dwg/r12/DIM1.DWG", "dxf/ascii/r12/entities-2d.dxf"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(file)))) << warnings();
    throughEveryOutput(file);
  }
}

// ---- record indexes --------------------------------------------------------------------------

// Entities name their layer and linetype by index in the written tables: an erased record
// ahead of the used one is not written and takes no index, so the line keeps its own records.
TEST_F(R12SaveFidelityTest, AnErasedRecordAheadTakesNoIndex)
{
  drawing.reset(new RealDb(true));
  OdDbDatabase* db = drawing->db();
  const auto addRecord = [&](const OdDbObjectId& tableId, OdDbSymbolTableRecord* record, const char* name) {
    record->setName(OdString(name));
    return OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForWrite).get())->add(record);
  };
  const OdDbObjectId goneLayer = addRecord(db->getLayerTableId(), OdDbLayerTableRecord::createObject().get(), "GONE");
  const OdDbObjectId keptLayer = addRecord(db->getLayerTableId(), OdDbLayerTableRecord::createObject().get(), "KEPT");
  const OdDbObjectId goneType = addRecord(db->getLinetypeTableId(), OdDbLinetypeTableRecord::createObject().get(), "GONELT");
  const OdDbObjectId keptType = addRecord(db->getLinetypeTableId(), OdDbLinetypeTableRecord::createObject().get(), "KEPTLT");
  goneLayer.openObject(OdDbObject::kForWrite)->erase();
  goneType.openObject(OdDbObject::kForWrite)->erase();
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    line->setLayer(keptLayer);
    line->setLinetype(keptType);
    openBlock(db->getModelSpaceId())->appendOdDbEntity(line.get());
  }
  ASSERT_EQ(0, load(saveAs(kDbSaveDwg, 16))) << warnings();
  int lines = 0;
  forEachEntity([&](OdDbEntity* entity) {
    if (entity->isA() != OdDbLine::desc()) return;
    ++lines;
    EXPECT_EQ(std::string("KEPT"), std::string(entity->layer().ansiChars()));
    EXPECT_EQ(std::string("KEPTLT"), std::string(entity->linetype().ansiChars()));
  });
  EXPECT_EQ(1, lines);
}

// ---- text height -----------------------------------------------------------------------------

// TEXT1.DWG holds an aligned text ("FOO" from (1, 4) to (3, 4)) whose record stores the height
// 0.75: the text reads with that height, and keeps it through R12 DWG. With fonts at hand (box
// glyphs, which fit the text between its points at another height) nothing aligns it again.
TEST_F(R12SaveFidelityTest, AlignedTextKeepsItsStoredHeight)
{
  MC_REQUIRE_DATA();
  MTextFontScope fonts;
  const std::string original = dxfFileBytes(mc_data_path("dwg/r12/TEXT1.DWG"));
  const std::vector<EntityRecord> records = modelRecords(original);
  ASSERT_EQ(1u, records.size());
  double stored = 0.0;
  std::memcpy(&stored, records[0].body.data() + 16, 8);
  ASSERT_EQ(0.75, stored);
  ASSERT_EQ(0, load(original)) << warnings();
  const auto heights = [&]() {
    std::vector<double> found;
    forEachEntity([&](OdDbEntity* entity) {
      if (entity->isA() == OdDbText::desc()) found.push_back(static_cast<OdDbText*>(entity)->height());
    });
    return found;
  };
  EXPECT_EQ(std::vector<double>{stored}, heights());
  const std::string bytes = saveAs(kDbSaveDwg, 16);
  ASSERT_EQ(0, load(bytes)) << warnings();
  EXPECT_EQ(std::vector<double>{stored}, heights());
}
}  // namespace

}  // namespace r12SaveFidelityTestFile
}  // namespace
