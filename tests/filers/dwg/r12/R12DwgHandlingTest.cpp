// An R12 DWG saved as R12 DWG keeps its handling: a drawing read from a file whose handling
// is off is written without handles (no seed in either header, no entity handle), its entity
// records those of the genuine file byte for byte; a drawing with handles, and one of a later
// release, keeps them.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "runtime/OdMemoryStream.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dwg/r12/R12DwgRecordWalk.h"
#include "tests/support/test_data.h"

// The helpers and tests in a namespace of their own: the folder's files are compiled as one.
namespace r12_handling {
std::uint32_t word(const std::string& b, size_t at)
{
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + size_t(i)]);
  return v;
}

size_t half(const std::string& b, size_t at) { return std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8); }

std::string hex(const std::string& bytes)
{
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

// The entity records of one section of an R12 DWG in the order a reader meets them: a jump
// into the extras section is followed there and back, an erased record (type bit 0x80) is
// passed over. Each record without its CRC; a sequence end's owner offset replaced by the
// number of the record it names (a jump names the record that follows it), so that records
// compare whatever the sections' layout. Empty, with FAULT set, when the walk goes astray.
std::vector<std::string> sectionRecords(const std::string& b, size_t start, size_t end, size_t base, size_t extras,
                                        std::string& fault)
{
  std::vector<std::string> records;
  std::map<size_t, size_t> ordinal;  // a record's offset (from BASE) to its number
  std::vector<size_t> pending;       // offsets of jumps that name the next record
  size_t at = start;
  bool inExtras = false;
  size_t back = 0;
  for (int guard = 0; guard < 100000; ++guard) {
    if (!inExtras && at >= end) break;
    if (at + 4 > b.size()) {
      fault = "a record passes the file's end";
      return {};
    }
    const int type = std::uint8_t(b[at]);
    const size_t length = half(b, at + 2);
    if (type == 18 && at + 8 <= b.size()) {
      const std::uint32_t target = word(b, at + 4);
      if (!inExtras && (target & 0x80000000u)) {
        pending.push_back(at - base);
        back = at + length;
        at = extras + (target & 0xFFFFFF);
        inExtras = true;
      } else {
        at = target;
        inExtras = false;
      }
      continue;
    }
    if (length < 8 || at + length > b.size()) {
      fault = "a record of length " + std::to_string(length) + " at " + std::to_string(at);
      return {};
    }
    if (!(type & 0x80)) {
      for (size_t jump : pending) ordinal[jump] = records.size();
      pending.clear();
      if (!inExtras) ordinal[at - base] = records.size();
      records.push_back(b.substr(at, length - 2));
    }
    at += length;
    if (inExtras && at > b.size()) at = back;
  }
  for (std::string& r : records) {
    if (std::uint8_t(r[0]) != 17 || r.size() < 4) continue;
    const auto owner = ordinal.find(word(r, r.size() - 4));
    r = r.substr(0, r.size() - 4) + "#" + (owner == ordinal.end() ? std::string("?") : std::to_string(owner->second));
  }
  return records;
}

struct R12Sections
{
  std::vector<std::string> entities, blocks;
  std::string fault;
};

R12Sections r12Sections(const std::string& b)
{
  R12Sections s;
  if (b.size() < 0x6BD) {
    s.fault = "no header";
    return s;
  }
  const size_t entitiesAt = word(b, 0x14), entitiesEnd = word(b, 0x18), blocksAt = word(b, 0x1C);
  const size_t blocksEnd = blocksAt + (word(b, 0x20) & 0xFFFFFF), extras = word(b, 0x24);
  s.entities = sectionRecords(b, entitiesAt, entitiesEnd, 0, extras, s.fault);
  if (s.fault.empty()) s.blocks = sectionRecords(b, blocksAt, blocksEnd, blocksAt, extras, s.fault);
  return s;
}

// The header's handling variable and handle seed, and those of the second header, as hex.
std::string handling(const std::string& b)
{
  if (b.size() < 0x6BD) return "no header";
  std::string text = hex(b.substr(0x4EC, 10));
  std::string mark = b.substr(0x14, 4);
  const size_t second = b.find(std::string("\x10\x00\x8a\x00", 4) + mark, 0x6BD);
  text += second == std::string::npos || second + 30 > b.size() ? " none" : " " + hex(b.substr(second + 20, 10));
  return text;
}

// Records of the genuine files that our save writes otherwise, for reasons that are not the
// handles: by file, section and record type.
struct KnownDifference
{
  const char* file;
  const char* section;
  int type;
  const char* reason;
};
const KnownDifference kKnown[] = {
    {"DIM1.DWG", "entities", 23, "the dimension names its dimension style (option 0x8000), the genuine record does not"},
    {"DIM1.DWG", "blocks", 12, "the dimension's block is named afresh (*D2 for *D)"},
    {"entities-2d.dwg", "entities", 23, "the dimension names its dimension style (option 0x8000)"},
    {"entities-2d.dwg", "blocks", 12, "the dimension's block is named afresh (*D2 for *D)"},
    {"entities-3d.dwg", "entities", 23, "the dimension names its dimension style (option 0x8000)"},
    {"entities-3d.dwg", "blocks", 12, "the dimension's block is named afresh (*D2 for *D)"},
};

// Every entity of every block, with the sub-entities of each.
std::map<std::string, int> allEntities(OdDbDatabase* db)
{
  std::map<std::string, int> counts;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbObjectPtr entity = e->objectId().openObject();
      ++counts[std::string(entity->isA()->getClassName().ansiChars())];
      for (const OdDbObjectId& sub : OdDbLoaderAccess::subEntityIds(entity.get()))
        ++counts[std::string(sub.openObject()->isA()->getClassName().ansiChars())];
    }
  }
  return counts;
}

std::string describe(const std::map<std::string, int>& counts)
{
  std::string text;
  for (const auto& e : counts) text += " " + e.first + "=" + std::to_string(e.second);
  return text;
}

std::string savedAsR12(OdDbDatabase* db)
{
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  odDbWriteStream(db, out.get(), {kDbSaveDwg, 16, false, 16});
  std::string bytes(size_t(out->length()), '\0');
  out->seek(0, kOdSeekFromStart);
  if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
  return bytes;
}

bool hasHandleFlag(const std::vector<std::string>& records)
{
  for (const std::string& r : records)
    if (r.size() > 1 && (std::uint8_t(r[1]) & 0x20)) return true;
  return false;
}
// Every R12 DWG of the data folder saved as R12: its entity records, those of the entities and
// of the blocks section, equal the genuine file's byte for byte (a handle-less file's records
// then have no handle either, a file with handles keeps them), its handling variable and seed
// are the genuine ones when the handling is off, and the output reads back with every entity.
TEST_F(DxfLoadTest, R12DwgSavedAsR12KeepsItsRecordsAndHandling)
{
  MC_REQUIRE_DATA();
  const std::vector<std::string> files = mc_sample_files({"dwg/r12"}, {".dwg"});
  ASSERT_FALSE(files.empty());
  std::set<const KnownDifference*> seen;
  int withoutHandles = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string name = file.substr(file.rfind('/') + 1);
    const std::string input = dxfFileBytes(mc_data_path(file));
    ASSERT_EQ(0, load(input)) << warnings();
    const std::map<std::string, int> counts = allEntities(drawing->db());
    const std::string output = savedAsR12(drawing->db());
    ASSERT_EQ("", r12LayoutFault(output));
    const R12Sections genuine = r12Sections(input), saved = r12Sections(output);
    ASSERT_EQ("", genuine.fault);
    ASSERT_EQ("", saved.fault);
    const bool handles = half(input, 0x4EC) != 0;
    if (!handles) {
      ++withoutHandles;
      EXPECT_EQ(handling(input), handling(output));
      EXPECT_FALSE(hasHandleFlag(saved.entities) || hasHandleFlag(saved.blocks));
    } else {
      EXPECT_EQ(1u, half(output, 0x4EC));
    }
    const struct
    {
      const char* section;
      const std::vector<std::string>& genuine;
      const std::vector<std::string>& saved;
    } sections[] = {{"entities", genuine.entities, saved.entities}, {"blocks", genuine.blocks, saved.blocks}};
    for (const auto& s : sections) {
      ASSERT_EQ(s.genuine.size(), s.saved.size()) << s.section;
      for (size_t i = 0; i < s.genuine.size(); ++i) {
        if (s.genuine[i] == s.saved[i]) continue;
        const KnownDifference* known = nullptr;
        for (const KnownDifference& k : kKnown)
          if (name == k.file && std::string(s.section) == k.section && std::uint8_t(s.genuine[i][0]) == k.type)
            known = &k;
        if (known) seen.insert(known);
        else ADD_FAILURE() << s.section << " record " << i << "\n genuine " << hex(s.genuine[i]) << "\n saved   " << hex(s.saved[i]);
      }
    }
    ASSERT_EQ(0, load(output)) << warnings();
    EXPECT_EQ(describe(counts), describe(allEntities(drawing->db())));
  }
  EXPECT_GE(withoutHandles, 10);
  for (const KnownDifference& k : kKnown)
    EXPECT_TRUE(seen.count(&k)) << k.file << " " << k.section << " type " << k.type << " no longer differs: " << k.reason;
}

// A drawing of a later release saved as R12 DWG keeps its handles: the handling variable on, a
// seed, and a handle in every entity record.
TEST_F(DxfLoadTest, LaterReleaseSavedAsR12DwgKeepsItsHandles)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dxf/ascii/r2000/entities-2d.dxf")))) << warnings();
  const std::string output = savedAsR12(drawing->db());
  const R12Sections saved = r12Sections(output);
  ASSERT_EQ("", saved.fault);
  ASSERT_FALSE(saved.entities.empty());
  EXPECT_EQ(1u, half(output, 0x4EC));
  EXPECT_NE(std::string(8, '\0'), output.substr(0x4EE, 8));
  for (const std::string& r : saved.entities) EXPECT_TRUE(std::uint8_t(r[1]) & 0x20) << hex(r);
}
}  // namespace r12_handling
