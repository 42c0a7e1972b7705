// Damaged DWG files of release R12 and older: truncations, byte changes, wrong CRCs, record
// indices and handles that do not fit. The ordinary load ends with a code; the recovering
// load reports each problem, passes over it and keeps the rest. The suite runs under the
// sanitizers, which catch a read past a buffer.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbEntity.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "runtime/OdError.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace {
OdUInt16 u16(const std::string& b, size_t at) { return OdUInt16(OdUInt8(b[at]) | (OdUInt8(b[at + 1]) << 8)); }
OdUInt32 u32(const std::string& b, size_t at) { return OdUInt32(u16(b, at)) | (OdUInt32(u16(b, at + 2)) << 16); }
void put16(std::string& b, size_t at, OdUInt16 v)
{
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}

// The header CRC of an "AC1009" file made to fit its bytes again.
void resealHeader(std::string& b)
{
  const OdUInt16 crc = odCrc16Update(0, reinterpret_cast<const OdUInt8*>(b.data()), 0x6BD);
  put16(b, 0x6BD, OdUInt16(crc ^ 0x6718));
}

// The CRC of the entity record at the offset made to fit its bytes again.
void resealRecord(std::string& b, size_t at)
{
  const OdUInt16 length = u16(b, at + 2);
  put16(b, at + length - 2, odCrc16Update(0xC0C1, reinterpret_cast<const OdUInt8*>(b.data()) + at, length - 2u));
}

// The offset of the first record of the type in the entity section (0 when there is none).
size_t firstRecordOfType(const std::string& b, int type)
{
  for (size_t at = u32(b, 0x14); at + 4 <= u32(b, 0x18) && at + 4 <= b.size();) {
    if (OdUInt8(b[at]) == type) return at;
    const OdUInt16 length = u16(b, at + 2);
    if (!length) break;
    at += length;
  }
  return 0;
}

bool printedHas(const std::vector<std::string>& printed, const std::string& text)
{
  return std::any_of(printed.begin(), printed.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class R12DwgBadInputTest : public DxfLoadTest
{
protected:
  std::string sample(const char* name)
  {
    const std::string bytes = dxfFileBytes(mc_data_path(name));
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
  }
  int entityCount()
  {
    int total = 0;
    for (const auto& e : entityCounts()) total += e.second;
    return total;
  }
};

const char* const kSamples[] = {"dwg/r12/entities-2d.dwg",      "dwg/r12/JUMP1.DWG",
                                "dwg/r12/TD1.DWG",              "dwg/r12/DIM1.DWG",
                                "dwg/r12/SHAPE1.DWG",           "dwg/pre-r12/r10-entities.dwg",
                                "dwg/pre-r12/r9-entities.dwg"};

TEST_F(R12DwgBadInputTest, AWrongHeaderCrcFailsTheLoadAndIsReportedByRecovery)
{
  MC_REQUIRE_DATA();
  std::string bytes = sample("dwg/r12/LINE1.DWG");
  ASSERT_EQ(205, u16(bytes, 0x11)) << "the header CRC is checked for this count";
  bytes[0x6BD] ^= 0x55;
  EXPECT_EQ(int(eCRCDoesNotMatch), load(bytes));
  EXPECT_EQ(0, load(bytes, true));
  EXPECT_TRUE(printedHas(drawing->printed, "CRC does not match in Header")) << warnings();
  EXPECT_EQ(1, entityCount());
  EXPECT_EQ(0, writes);
}

// A LINE record turned into an invalid type: with its length intact it is skipped by that
// length; with length 0 the next record whose CRC matches is searched for. Either way the
// records after it load.
TEST_F(R12DwgBadInputTest, AnEntityOfAnInvalidTypeIsSkipped)
{
  MC_REQUIRE_DATA();
  const std::string original = sample("dwg/r12/entities-2d.dwg");
  ASSERT_EQ(0, load(original));
  const int all = entityCount();
  for (bool zeroLength : {false, true}) {
    SCOPED_TRACE(zeroLength ? "length 0" : "length kept");
    std::string bytes = original;
    const size_t line = firstRecordOfType(bytes, 1);
    ASSERT_NE(0u, line);
    bytes[line] = 5;
    if (zeroLength) put16(bytes, line + 2, 0);
    else resealRecord(bytes, line);
    EXPECT_EQ(int(eIllegalEntityType), load(bytes));
    EXPECT_EQ(0, load(bytes, true));
    EXPECT_EQ(all - 1, entityCount());
    char address[64];
    std::snprintf(address, sizeof address, "on address %X error", unsigned(line));
    EXPECT_TRUE(printedHas(drawing->printed, address)) << warnings();
  }
}

TEST_F(R12DwgBadInputTest, AnEntityOnALayerIndexThatNamesNoLayerGetsAGeneratedLayer)
{
  MC_REQUIRE_DATA();
  std::string bytes = sample("dwg/r12/entities-2d.dwg");
  // Two entities on layer index 7 of a file with fewer layers.
  const size_t point = firstRecordOfType(bytes, 2), line = firstRecordOfType(bytes, 1);
  ASSERT_NE(0u, point);
  ASSERT_NE(0u, line);
  for (size_t at : {point, line}) {
    put16(bytes, at + 4, 7);
    resealRecord(bytes, at);
  }
  EXPECT_EQ(int(eInvalidIndex), load(bytes));
  EXPECT_EQ(0, load(bytes, true));
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(drawing->db()->getLayerTableId().openObject().get());
  const OdDbObjectId generated = layers->getAt(OD_T("$TD_AUDIT_GENERATED_7"));
  ASSERT_FALSE(generated.isNull()) << warnings();
  int onGenerated = 0;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject().get());
    if (!entity.isNull() && entity->layerId() == generated) ++onGenerated;
  }
  EXPECT_EQ(2, onGenerated);
  EXPECT_TRUE(printedHas(drawing->printed, "Invalid record index 7 | $TD_AUDIT_GENERATED_7"));
}

TEST_F(R12DwgBadInputTest, AnEntityWhoseHandleIsTakenGetsANewOne)
{
  MC_REQUIRE_DATA();
  std::string bytes = sample("dwg/r12/LINE1.DWG");
  const size_t line = firstRecordOfType(bytes, 1);
  ASSERT_NE(0u, line);
  ASSERT_EQ(0x24, OdUInt8(bytes[line + 1])) << "a handle, no z values";
  // Common part: the handle's byte count and bytes follow the options.
  const size_t count = line + 8;
  const int n = OdUInt8(bytes[count]);
  ASSERT_GT(n, 0);
  // The drawing's own records take handles from the file's seed up: the block table's
  // handle is one of them.
  ASSERT_EQ(0, load(bytes));
  const OdUInt64 taken = OdUInt64(drawing->db()->getBlockTableId().getHandle());
  ASSERT_LT(taken, OdUInt64(1) << (8 * n)) << "the handle fits the record's bytes";
  for (int i = 0; i < n; ++i) bytes[count + 1 + size_t(i)] = char((taken >> (8 * (n - 1 - i))) & 0xFF);
  resealRecord(bytes, line);
  EXPECT_NE(0, load(bytes));
  EXPECT_EQ(0, load(bytes, true));
  EXPECT_EQ(1, entityCount());
  char report[64];
  std::snprintf(report, sizeof report, "Duplicate or invalid handle (%llX)", (unsigned long long)taken);
  EXPECT_TRUE(printedHas(drawing->printed, report)) << warnings();
}

// Every cut of the first bytes, then cuts evenly through each sample: the ordinary load ends
// with a code while the header is cut, and neither load reads past the bytes it has.
TEST_F(R12DwgBadInputTest, EveryTruncationEndsTheLoad)
{
  MC_REQUIRE_DATA();
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    const std::string bytes = sample(name);
    const size_t headerEnd = std::min<size_t>(u32(bytes, 0x14), bytes.size());
    std::vector<size_t> cuts;
    for (size_t cut = 0; cut < 80; ++cut) cuts.push_back(cut);
    for (size_t k = 0; k < 60; ++k) cuts.push_back(80 + (bytes.size() - 81) * k / 60);
    for (size_t cut : cuts) {
      const std::string cutBytes = bytes.substr(0, cut);
      const int code = load(cutBytes, cut % 2 == 1);
      if (cut % 2 == 0 && cut < headerEnd) {
        EXPECT_NE(0, code) << "cut at " << cut;
      }
    }
  }
  EXPECT_EQ(0, writes);
}

// Random byte changes anywhere, read with and without recovery: each load ends.
TEST_F(R12DwgBadInputTest, RandomByteChangesEndTheLoadWithoutACrash)
{
  MC_REQUIRE_DATA();
  std::mt19937 gen(20261216);
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    const std::string bytes = sample(name);
    for (int round = 0; round < 120; ++round) {
      std::string damaged = bytes;
      const int changes = 1 + int(gen() % 4);
      for (int k = 0; k < changes; ++k) damaged[gen() % damaged.size()] = char(gen());
      load(damaged, round % 2 == 1);
    }
  }
  EXPECT_EQ(0, writes);
}

// A sample of the random changes, made inside the entity section's records of simple entities
// (lines, points, circles, texts, arcs, solids, 3D faces; their data and CRC, not the type,
// flags and length a walk needs), 300 rounds: the ordinary load refuses each
// file (a record fails its CRC), and the recovering load keeps the sound file's entities but at
// most those of the records hit, counted from the file's own records, and makes none.
TEST_F(R12DwgBadInputTest, ChangesInsideEntityRecordsCostThoseRecordsAtMost)
{
  MC_REQUIRE_DATA();
  std::mt19937 gen(20270102);
  int compared = 0;
  for (const char* name : {"dwg/r12/entities-2d.dwg", "dwg/r12/entities-3d.dwg"}) {
    SCOPED_TRACE(name);
    const std::string bytes = sample(name);
    ASSERT_EQ(0, load(bytes));
    const int sound = entityCount();
    std::vector<std::pair<size_t, size_t>> records;  // start and length of each simple record
    for (size_t at = u32(bytes, 0x14); at + 4 <= u32(bytes, 0x18) && at + 4 <= bytes.size();) {
      const OdUInt16 length = u16(bytes, at + 2);
      if (length < 8 || at + length > bytes.size()) break;
      const int type = OdUInt8(bytes[at]);
      if (type == 1 || type == 2 || type == 3 || type == 7 || type == 8 || type == 11 || type == 22)
        records.emplace_back(at, length);
      at += length;
    }
    ASSERT_GE(records.size(), 5u);
    for (int round = 0; round < 150; ++round) {
      SCOPED_TRACE(round);
      std::string damaged = bytes;
      std::set<size_t> hit;
      const int changes = 1 + int(gen() % 3);
      for (int k = 0; k < changes; ++k) {
        const auto& r = records[gen() % records.size()];
        damaged[r.first + 4 + gen() % (r.second - 4)] ^= char(1 + gen() % 255);
        hit.insert(r.first);
      }
      EXPECT_NE(0, load(damaged));
      ASSERT_EQ(0, load(damaged, true));
      EXPECT_LE(entityCount(), sound);
      EXPECT_GE(entityCount(), sound - int(hit.size()));
      ++compared;
    }
  }
  EXPECT_EQ(300, compared);
  EXPECT_EQ(0, writes);
}

// A first header whose section offsets and table headers point past the end of the file: the
// ordinary load fails, the recovering load reports the header and takes those values from the
// second header, so the drawing comes back whole.
TEST_F(R12DwgBadInputTest, SectionsOutsideTheFileAreTakenFromTheSecondHeader)
{
  MC_REQUIRE_DATA();
  // (JUMP1.DWG is left out: its extra entities lie inside its second-header sentinel.)
  for (const char* name : {"dwg/r12/entities-2d.dwg", "dwg/r12/entities-3d.dwg", "dwg/r12/TD1.DWG"}) {
    SCOPED_TRACE(name);
    const std::string original = sample(name);
    ASSERT_EQ(0, load(original));
    const auto counts = entityCounts();
    const auto tableSizes = [this] {
      std::vector<int> sizes;
      for (const OdDbObjectId& id : {drawing->db()->getBlockTableId(), drawing->db()->getLayerTableId(),
                                     drawing->db()->getTextStyleTableId(), drawing->db()->getLinetypeTableId(),
                                     drawing->db()->getViewportTableId(), drawing->db()->getRegAppTableId()}) {
        int n = 0;
        for (OdDbSymbolTableIteratorPtr it = OdDbSymbolTable::castFrom(id.openObject().get())->newIterator(); !it->done();
             it->step())
          ++n;
        sizes.push_back(n);
      }
      return sizes;
    };
    const std::vector<int> sizes = tableSizes();
    std::string bytes = original;
    const OdUInt32 far = OdUInt32(bytes.size()) + 0x1000;
    const auto put32 = [&](size_t at, OdUInt32 v) {
      put16(bytes, at, OdUInt16(v & 0xFFFF));
      put16(bytes, at + 2, OdUInt16(v >> 16));
    };
    for (size_t at : {0x14, 0x18, 0x1C, 0x24}) put32(at, far);
    for (size_t at : {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F}) put32(at + 6, far);
    resealHeader(bytes);
    EXPECT_NE(0, load(bytes));
    ASSERT_EQ(0, load(bytes, true)) << warnings();
    EXPECT_TRUE(printedHas(drawing->printed, "File header has errors")) << warnings();
    EXPECT_FALSE(printedHas(drawing->printed, "Second file header has errors")) << warnings();
    EXPECT_EQ(counts, entityCounts());
    EXPECT_EQ(sizes, tableSizes());
  }
  EXPECT_EQ(0, writes);
}

}  // namespace
