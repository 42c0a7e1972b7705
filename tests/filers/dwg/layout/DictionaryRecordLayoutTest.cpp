// The root dictionary of R2000 saves read from the record's bits: every entry has a name and
// names an object the file holds (another reader takes an empty name with a null handle for a
// broken entry, and a DXF it writes from such a file no longer loads).
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"

namespace
{
// Bits of a record, most significant bit of each byte first; a read past the end sets bad.
struct RecordBits
{
  explicit RecordBits(const DwgBytes& bytes) : data(bytes) {}
  const DwgBytes& data;
  size_t at = 0;
  bool bad = false;

  unsigned bit()
  {
    if (at >= 8 * data.size()) {
      bad = true;
      return 0;
    }
    const unsigned b = (data[at / 8] >> (7 - at % 8)) & 1;
    ++at;
    return b;
  }
  OdUInt32 bits(int n)
  {
    OdUInt32 v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | bit();
    return v;
  }
  OdUInt8 rc() { return OdUInt8(bits(8)); }
  OdUInt16 rs() { return OdUInt16(rc() | (rc() << 8)); }
  OdUInt32 rl() { return OdUInt32(rs()) | (OdUInt32(rs()) << 16); }
  OdUInt16 bs()
  {
    switch (bits(2)) {
    case 0: return rs();
    case 1: return rc();
    case 2: return 0;
    default: return 256;
    }
  }
  OdUInt32 bl()
  {
    switch (bits(2)) {
    case 0: return rl();
    case 1: return rc();
    case 2: return 0;
    default: bad = true; return 0;
    }
  }
  // A handle reference: code and counter nibbles, then counter bytes, most significant first.
  OdUInt64 handle(unsigned* code = nullptr)
  {
    const unsigned c = bits(4);
    const unsigned n = bits(4);
    if (code) *code = c;
    OdUInt64 h = 0;
    for (unsigned i = 0; i < n; ++i) h = (h << 8) | rc();
    return h;
  }
  // R2000 text: BS length, then that many bytes.
  std::string tv()
  {
    const OdUInt16 n = bs();
    std::string s;
    for (OdUInt16 i = 0; i < n && !bad; ++i) s += char(rc());
    return s;
  }
};

struct DictionaryEntry
{
  std::string name;
  OdUInt64 handle;
};

// The entries of an R2000 dictionary record: the common part (type, data size, handle,
// extended data, reactor count), count, merge style, ownership, names; in the handle stream
// owner, reactors, extension dictionary and one reference per entry.
std::vector<DictionaryEntry> dictionaryEntries(const DwgBytes& record)
{
  std::vector<DictionaryEntry> entries;
  RecordBits b(record);
  EXPECT_EQ(42u, b.bs()) << "object type DICTIONARY";
  const OdUInt32 dataBits = b.rl();
  b.handle();
  for (OdUInt16 size = b.bs(); size && !b.bad; size = b.bs()) {
    b.handle();
    for (OdUInt16 i = 0; i < size; ++i) b.rc();
  }
  const OdUInt32 reactors = b.bl();
  const OdUInt32 count = b.bl();
  EXPECT_LT(count, record.size()) << "entry count";
  if (count >= record.size()) return entries;
  b.bs();  // merge style
  b.rc();  // hard owner
  for (OdUInt32 i = 0; i < count && !b.bad; ++i) entries.push_back(DictionaryEntry{b.tv(), 0});
  EXPECT_LE(b.at, dataBits) << "names run into the handle stream";
  b.at = dataBits;
  b.handle();  // owner
  for (OdUInt32 i = 0; i < reactors; ++i) b.handle();
  b.handle();  // extension dictionary
  for (DictionaryEntry& e : entries) e.handle = b.handle();
  EXPECT_FALSE(b.bad) << "record too short";
  return entries;
}

class DictionaryRecordLayout : public DwgWriterTest
{
};

// R13 and R14 DXF of later programs name entries of the root dictionary that such a file has
// no object for, or that the conversion to R2000 removes: the R2000 save lists neither.
TEST_F(DictionaryRecordLayout, RootDictionaryEntriesOfAnR2000SaveHaveANameAndAnObject)
{
  MC_REQUIRE_DATA();
  for (const char* sample : {"dxf/ascii/r14/Leader.dxf", "dxf/ascii/r14/example_r14.dxf", "dxf/ascii/r14/small_r14.dxf",
                             "dxf/ascii/r13/example_r13.dxf"}) {
    SCOPED_TRACE(sample);
    DwgBytes input = dwgFileBytes(mc_data_path(sample));
    ASSERT_FALSE(input.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
    const OdUInt64 root = OdUInt64(loaded.db()->getNamedObjectsDictionaryId().getHandle());
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(loaded.db()->getNamedObjectsDictionaryId().openObject().get());
    ASSERT_FALSE(named.isNull());
    const OdUInt32 live = named->numEntries();
    named.release();
    const DwgWrittenFile file = dwgParse(dwgSave(loaded.db(), 23));
    const std::map<OdUInt64, DwgBytes> records = dwgRecordsByHandle(file);
    ASSERT_EQ(1u, records.count(root));
    const std::vector<DictionaryEntry> entries = dictionaryEntries(records.at(root));
    EXPECT_GE(entries.size(), size_t(live) > 0 ? 1u : 0u);
    for (const DictionaryEntry& e : entries) {
      EXPECT_FALSE(e.name.empty()) << "entry of handle " << std::hex << e.handle << " without a name";
      EXPECT_NE(0u, e.handle) << e.name << " names no object";
      EXPECT_EQ(1u, records.count(e.handle)) << e.name << " names " << std::hex << e.handle << ", not in the file";
    }
  }
}
}  // namespace
