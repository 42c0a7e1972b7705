// DWG files that follow the format with the least it allows, as other programs write them:
// our saves with optional sections left out of the file header or the section map. They read
// without recovery and keep every entity.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbCircle.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/entities/OdDbLine.h"
#include "database/text/OdDbText.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/paged2007/R21FileTestSupport.h"
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"

namespace
{
class ToleratedLayout : public DwgWriterTest
{
protected:
  // A drawing of a few entities of model space; with gaps an erased line after each entity,
  // so that the save leaves a gap in the handles there and the entities name their neighbours.
  void makeDrawing(OdDbDatabase* db, bool gaps = false)
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    const auto append = [&](OdDbEntity* entity) {
      space->appendOdDbEntity(entity);
      if (!gaps) return;
      OdDbLinePtr gap = OdDbLine::createObject();
      space->appendOdDbEntity(gap.get());
      gap->erase();
    };
    for (int i = 0; i < 5; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i, 0, 0));
      line->setEndPoint(OdGePoint3d(i, 5, 0));
      append(line.get());
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setCenter(OdGePoint3d(i, i, 0));
      circle->setRadius(1.0 + i);
      append(circle.get());
    }
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(OdString(u"left out"));
    append(text.get());
  }
  // A file made from a save, named for the reports.
  struct ReadCase
  {
    const char* what;
    std::function<DwgBytes()> make;
  };
  // Each case's file reads without recovery with every entity of model space, and passes the
  // further check when one is given.
  template <size_t N>
  static void expectEachReads(const ReadCase (&cases)[N], int entities, const std::function<void(OdDbDatabase*)>& more)
  {
    for (const ReadCase& c : cases) {
      SCOPED_TRACE(c.what);
      DwgBytes bytes = c.make();
      RealDb read(false);
      ASSERT_EQ(eOk, dwgReadInto(read.db(), bytes));
      EXPECT_EQ(entities, modelEntities(read.db()));
      if (more) more(read.db());
    }
  }
  // The objects of a drawing read, by class.
  static std::map<std::string, int> classes(OdDbDatabase* db)
  {
    std::map<std::string, int> out;
    OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
      if (stub->object() && !stub->flagsSet(kOdDbStubNotLoaded1) && !stub->flagsSet(kOdDbStubErasedMask))
        ++out[dwgNarrow(stub->object()->isA()->getClassName())];
    });
    return out;
  }
  static int modelEntities(OdDbDatabase* db)
  {
    int n = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};

// The R13 to R2000 file header with only the locator records given (in that order), its CRC
// made for their count; the records' place is kept, the bytes after them are left.
DwgBytes withLocators(const DwgBytes& file, const std::vector<int>& numbers)
{
  DwgWrittenFile parsed = dwgParse(file);
  DwgBytes out = file;
  size_t at = 0x15;
  const auto put = [&](OdUInt32 v, int n) {
    for (int i = 0; i < n; ++i) out[at++] = OdUInt8(v >> (8 * i));
  };
  put(OdUInt32(numbers.size()), 4);
  for (int n : numbers) {
    out[at++] = OdUInt8(n);
    put(parsed.locators[n].seeker, 4);
    put(parsed.locators[n].size, 4);
  }
  // The constants of the record counts the format has: three, five and six records.
  const OdUInt16 constant = numbers.size() == 3 ? 0xA598 : numbers.size() == 5 ? 0x3CC4 : 0x8461;
  const OdUInt16 crc = OdUInt16(odCrc16Update(0, out.data(), OdUInt32(at)) ^ constant);
  put(crc, 2);
  for (OdUInt8 b : kDwgFileHeaderSentinel) out[at++] = b;
  return out;
}

// The 2004-format file with the named sections taken out of its section map.
DwgBytes withoutSections(const DwgBytes& file, const std::vector<std::string>& names)
{
  return r18RewriteMaps(file, [&](DwgBytes& map) {
    for (const std::string& name : names) {
      const long at = r18FindDescription(map, name.c_str());
      if (at < 0) continue;
      const size_t length = 96 + 16 * size_t(odLe32(&map[size_t(at) + 8]));
      map.erase(map.begin() + at, map.begin() + at + long(length));
      odPutLe32(map.data(), odLe32(map.data()) - 1);
      odPutLe32(map.data() + 16, odLe32(map.data() + 16) - 1);
    }
  });
}

// The bits of a record or section, most significant bit of each byte first, as the DWG data
// streams store them.
struct BitCursor
{
  const DwgBytes& bytes;
  size_t bit = 0;

  OdUInt32 bits(int n)
  {
    OdUInt32 v = 0;
    for (int i = 0; i < n; ++i, ++bit) {
      if (bit / 8 >= bytes.size()) {
        ADD_FAILURE() << "read past the end of " << bytes.size() << " bytes";
        return v;
      }
      v = (v << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1);
    }
    return v;
  }
  OdUInt32 rl()
  {
    OdUInt32 v = 0;
    for (int i = 0; i < 4; ++i) v |= bits(8) << (8 * i);
    return v;
  }
  OdUInt32 bs()
  {
    switch (bits(2)) {
    case 0: return bits(8) | (bits(8) << 8);
    case 1: return bits(8);
    case 2: return 0;
    default: return 256;
    }
  }
  OdUInt32 bl()
  {
    switch (bits(2)) {
    case 0: return rl();
    case 1: return bits(8);
    default: return 0;
    }
  }
  void text()
  {
    const OdUInt32 n = bs();
    bit += 8 * size_t(n);
  }
  // A handle reference; the bit where its value bytes start and their count.
  OdUInt64 handle(size_t* valueAt = nullptr, int* counter = nullptr)
  {
    bits(4);
    const int n = int(bits(4));
    if (valueAt) *valueAt = bit;
    if (counter) *counter = n;
    OdUInt64 v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | bits(8);
    return v;
  }
};

// Appends bits to a byte array, most significant bit first.
struct BitSink
{
  DwgBytes bytes;
  size_t bit = 0;
  void put(OdUInt32 bitValue)
  {
    if (bit % 8 == 0) bytes.push_back(0);
    if (bitValue) bytes.back() |= OdUInt8(0x80 >> (bit % 8));
    ++bit;
  }
  void copy(const DwgBytes& from, size_t begin, size_t end)
  {
    for (size_t b = begin; b < end; ++b) put((from[b / 8] >> (7 - b % 8)) & 1);
  }
};

// A record of the object map: its handle, where its record starts and the record's bytes
// (size, body and CRC).
struct MapRecord
{
  OdUInt64 handle = 0;
  OdInt64 offset = 0;
  size_t length = 0;
};

std::vector<MapRecord> mapRecords(const DwgWrittenFile& file)
{
  std::vector<MapRecord> out;
  for (const auto& entry : dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size)) {
    size_t end = 0;
    dwgRecordAt(file, size_t(entry.second), &end);
    out.push_back({entry.first, entry.second, end - size_t(entry.second)});
  }
  return out;
}

void putModular(DwgBytes& out, OdUInt64 v)
{
  while (v >= 0x80) {
    out.push_back(OdUInt8(0x80 | (v & 0x7F)));
    v >>= 7;
  }
  out.push_back(OdUInt8(v));
}

void putSignedModular(DwgBytes& out, OdInt64 v)
{
  const bool negative = v < 0;
  OdUInt64 m = OdUInt64(negative ? -v : v);
  while (m >= 0x40) {
    out.push_back(OdUInt8(0x80 | (m & 0x7F)));
    m >>= 7;
  }
  out.push_back(OdUInt8(m | (negative ? 0x40 : 0)));
}

// Object map pages of the entries (each page's handles ascending, as the deltas are unsigned),
// the pages in the order given, closed by the empty page.
DwgBytes mapPages(const std::vector<std::vector<std::pair<OdUInt64, OdInt64>>>& pages)
{
  DwgBytes out;
  const auto page = [&](const DwgBytes& pairs) {
    const size_t at = out.size();
    const size_t size = pairs.size() + 2;
    out.push_back(OdUInt8(size >> 8));
    out.push_back(OdUInt8(size));
    out.insert(out.end(), pairs.begin(), pairs.end());
    const OdUInt16 crc = odCrc16Update(0xC0C1, out.data() + at, OdUInt32(size));
    out.push_back(OdUInt8(crc >> 8));
    out.push_back(OdUInt8(crc));
  };
  for (const auto& entries : pages) {
    DwgBytes pairs;
    OdUInt64 handle = 0;
    OdInt64 offset = 0;
    for (const auto& e : entries) {
      if (pairs.size() > 2000) {
        page(pairs);
        pairs.clear();
        handle = 0;
        offset = 0;
      }
      putModular(pairs, e.first - handle);
      putSignedModular(pairs, e.second - offset);
      handle = e.first;
      offset = e.second;
    }
    page(pairs);
  }
  page(DwgBytes());
  return out;
}

// The file with its object map replaced by the pages, put at the end of the file.
DwgBytes withMap(const DwgBytes& file, const DwgBytes& map)
{
  DwgBytes out = file;
  const size_t at = out.size();
  out.insert(out.end(), map.begin(), map.end());
  const size_t locator = dwgLocatorAt(out, 2);
  dwgPutLong(out, locator + 1, OdUInt32(at));
  dwgPutLong(out, locator + 5, OdUInt32(map.size()));
  dwgResealFileHeader(out);
  return out;
}

// The file with its records laid out again in the order of the handles given (each record
// keeps its bytes), and a map of them.
DwgBytes withRecordOrder(const DwgBytes& file, const std::vector<MapRecord>& records, const std::vector<size_t>& order)
{
  size_t begin = SIZE_MAX, end = 0, total = 0;
  for (const MapRecord& r : records) {
    begin = std::min(begin, size_t(r.offset));
    end = std::max(end, size_t(r.offset) + r.length);
    total += r.length;
  }
  EXPECT_EQ(end - begin, total) << "the records lie side by side";
  DwgBytes out(file.begin(), file.begin() + long(begin));
  std::vector<std::pair<OdUInt64, OdInt64>> entries;
  for (size_t i : order) {
    entries.emplace_back(records[i].handle, OdInt64(out.size()));
    out.insert(out.end(), file.begin() + records[i].offset, file.begin() + records[i].offset + long(records[i].length));
  }
  out.insert(out.end(), file.begin() + long(end), file.end());
  std::sort(entries.begin(), entries.end());
  return withMap(out, mapPages({entries}));
}

// Where an R2000 entity record keeps what the edits below change: the bit of its owner mode
// (two bits) and, for each of its links (previous, next entity), the bit where the code of
// the handle reference starts and its count of value bytes.
struct EntityBits
{
  size_t modeAt = 0;
  size_t linkAt[2] = {0, 0};
  int linkBytes[2] = {0, 0};
};

// Edits an R2000 entity record of one of the types in place and makes its CRC again; false
// when the record is of another type or holds no links (links implied by the handles).
bool editEntity(DwgBytes& file, const MapRecord& record, const std::vector<OdUInt16>& entityTypes,
                const std::function<void(DwgBytes&, const EntityBits&)>& edit)
{
  size_t pos = size_t(record.offset);
  const OdUInt32 size = OdUInt32(file[pos] | (file[pos + 1] << 8));
  if (size & 0x8000) return false;
  pos += 2;
  DwgBytes body(file.begin() + long(pos), file.begin() + long(pos + size));
  BitCursor in{body};
  const OdUInt32 type = in.bs();
  if (std::find(entityTypes.begin(), entityTypes.end(), type) == entityTypes.end()) return false;
  const OdUInt32 dataBits = in.rl();
  in.handle();
  for (OdUInt32 eed = in.bs(); eed; eed = in.bs()) {
    in.handle();
    in.bit += 8 * size_t(eed);
  }
  if (in.bits(1)) in.bit += 8 * size_t(in.rl());
  EntityBits bits;
  bits.modeAt = in.bit;
  const OdUInt32 mode = in.bits(2);
  const OdUInt32 reactors = in.bl();
  if (in.bits(1)) return false;  // links implied by the handles
  BitCursor refs{body, dataBits};
  if (mode == 0) refs.handle();
  for (OdUInt32 i = 0; i < reactors + 1; ++i) refs.handle();  // the reactors and the extension dictionary
  for (int link = 0; link < 2; ++link) {
    bits.linkAt[link] = refs.bit;
    refs.handle(nullptr, &bits.linkBytes[link]);
  }
  edit(body, bits);
  std::copy(body.begin(), body.end(), file.begin() + long(pos));
  const OdUInt16 crc = odCrc16Update(0xC0C1, file.data() + record.offset, OdUInt32(size + 2));
  file[pos + size] = OdUInt8(crc);
  file[pos + size + 1] = OdUInt8(crc >> 8);
  return true;
}

void putBits(DwgBytes& body, size_t at, int count, OdUInt64 value)
{
  for (int i = 0; i < count; ++i, ++at) {
    const OdUInt8 mask = OdUInt8(0x80 >> (at % 8));
    if ((value >> (count - 1 - i)) & 1) body[at / 8] |= mask;
    else body[at / 8] &= OdUInt8(~mask);
  }
}

// The R2000 record's entity links (previous and next entity) zeroed in place; false when the
// record holds none (no entity, or links implied).
bool zeroLinks(DwgBytes& file, const MapRecord& record, const std::vector<OdUInt16>& entityTypes)
{
  return editEntity(file, record, entityTypes, [](DwgBytes& body, const EntityBits& bits) {
    for (int link = 0; link < 2; ++link) putBits(body, bits.linkAt[link] + 8, 8 * bits.linkBytes[link], 0);
  });
}

// The bits of a classes section's data with its class records (from the bit FIRST on) in
// reverse order, each keeping its number; the records of 2004 have five numbers more. The
// number of records goes to COUNT; the data keeps its size.
DwgBytes withRecordsReversed(const DwgBytes& body, size_t first, bool r2004, size_t* count)
{
  BitCursor in{body, first};
  const size_t end = (body.size() - 1) * 8;
  std::vector<std::pair<size_t, size_t>> records;
  while (in.bit < end) {
    const size_t begin = in.bit;
    in.bs();
    in.bs();
    for (int i = 0; i < 3; ++i) in.text();
    in.bits(1);
    in.bs();
    for (int i = 0; r2004 && i < 5; ++i) in.bl();
    records.emplace_back(begin, in.bit);
  }
  *count = records.size();
  BitSink out;
  out.copy(body, 0, first);
  for (size_t i = records.size(); i > 0; --i) out.copy(body, records[i - 1].first, records[i - 1].second);
  out.copy(body, in.bit, body.size() * 8);
  return out.bytes;
}

// The R2000 file with its class records in reverse order (each keeps its number), and the
// number of records; the section keeps its size.
DwgBytes withClassesReversed(const DwgBytes& file, size_t* count)
{
  const DwgWrittenFile parsed = dwgParse(file);
  const size_t at = parsed.locators[1].seeker;
  const DwgBytes body = parsed.framedBody(at, kDwgClassesSentinel);
  const DwgBytes reversed = withRecordsReversed(body, 0, false, count);
  DwgBytes bytes = file;
  std::copy(reversed.begin(), reversed.end(), bytes.begin() + long(at + 20));
  const OdUInt16 crc = dwgCrc16(0xC0C1, bytes, at + 16, 4 + body.size());
  bytes[at + 20 + body.size()] = OdUInt8(crc);
  bytes[at + 21 + body.size()] = OdUInt8(crc >> 8);
  return bytes;
}

// The 2004 file with its class records in reverse order, the same way: the section's page
// holds the sentinel, the data's size, the data (the highest class number, two zero bytes and
// a flag before the records) and the CRC.
DwgBytes with2004ClassesReversed(const DwgBytes& file, size_t* count)
{
  DwgBytes bytes = file;
  const bool edited = dwgEditPagedFirstPage(bytes, u"AcDb:Classes", [&](std::vector<OdUInt8>& page) {
    const size_t size = size_t(page[16] | (page[17] << 8) | (page[18] << 16) | (size_t(page[19]) << 24));
    const DwgBytes body(page.begin() + 20, page.begin() + long(20 + size));
    BitCursor head{body};
    head.bs();
    head.bits(17);
    const DwgBytes reversed = withRecordsReversed(body, head.bit, true, count);
    std::copy(reversed.begin(), reversed.end(), page.begin() + 20);
    const OdUInt16 crc = odCrc16Update(0xC0C1, page.data() + 16, OdUInt32(4 + size));
    page[20 + size] = OdUInt8(crc);
    page[21 + size] = OdUInt8(crc >> 8);
  });
  EXPECT_TRUE(edited);
  return bytes;
}

// The classes section of a 2007 or 2010 file with its class records in reverse order, each
// keeping its number: the records' bits in the data stream and their three texts in the string
// stream are each laid out again in reverse, so both streams, the string trailer and the
// section keep their sizes. The section: sentinel, the data's size (for 2010 a second word
// after it: the data starts at DATAAT), the data, its CRC and the end sentinel.
DwgBytes withStringClassesReversed(const DwgBytes& section, size_t dataAt, size_t* count)
{
  const size_t size = size_t(odLe32(&section[16]));
  const DwgBytes data(section.begin() + long(dataAt), section.begin() + long(dataAt + size));
  const OdBinaryData held = dwgBinary(data);
  OdStaticRxObject<OdDwgR21FileSplitStream> in;
  in.openForReadBytes(held, nullptr);
  in.useHandleStream(true);
  in.locateStringStream();
  in.readInt32();
  in.readBool();
  // Each record's bits: [data begin, data end) and [strings begin, strings end).
  struct Bits
  {
    OdUInt64 data, dataEnd;
    OdInt64 strings, stringsEnd;
  };
  std::vector<Bits> records;
  OdUInt64 at = 0, handles = 0;
  OdInt64 strings = 0;
  in.streamPositions(at, strings, handles);
  while (at < in.endBits()) {
    Bits r{at, 0, strings, 0};
    in.readBitShort();
    in.readBitShort();
    for (int i = 0; i < 3; ++i) in.readString();
    in.readBool();
    in.readBitShort();
    for (int i = 0; i < 5; ++i) in.readInt32();
    in.streamPositions(at, strings, handles);
    r.dataEnd = at;
    r.stringsEnd = strings;
    records.push_back(r);
  }
  *count = records.size();
  if (records.empty()) return section;
  BitSink out;
  out.copy(data, 0, size_t(records.front().data));
  for (size_t i = records.size(); i > 0; --i) out.copy(data, size_t(records[i - 1].data), size_t(records[i - 1].dataEnd));
  out.copy(data, size_t(records.back().dataEnd), size_t(records.front().strings));
  for (size_t i = records.size(); i > 0; --i)
    out.copy(data, size_t(records[i - 1].strings), size_t(records[i - 1].stringsEnd));
  out.copy(data, size_t(records.back().stringsEnd), data.size() * 8);
  DwgBytes bytes = section;
  std::copy(out.bytes.begin(), out.bytes.end(), bytes.begin() + long(dataAt));
  const OdUInt16 crc = odCrc16Update(0xC0C1, bytes.data() + 16, OdUInt32(dataAt - 16 + size));
  bytes[dataAt + size] = OdUInt8(crc);
  bytes[dataAt + size + 1] = OdUInt8(crc >> 8);
  return bytes;
}

TEST_F(ToleratedLayout, OptionalSectionsLeftOutReadWithoutRecovery)
{
  RealDb drawing;
  makeDrawing(drawing.db());
  const int entities = modelEntities(drawing.db());
  const DwgBytes r2000 = dwgSave(drawing.db(), 23), r2004 = dwgSave(drawing.db(), 25), r2010 = dwgSave(drawing.db(), 29);
  const std::vector<std::string> optional = {"AcDb:Template", "AcDb:Preview",    "AcDb:AuxHeader", "AcDb:ObjFreeSpace",
                                             "AcDb:RevHistory", "AcDb:AppInfo", "AcDb:FileDepList", "AcDb:SummaryInfo"};
  const ReadCase cases[] = {
      {"R2000 with the header, classes and object map only", [&] { return withLocators(r2000, {0, 1, 2}); }},
      {"R2000 with the locators in another order", [&] { return withLocators(r2000, {2, 1, 0, 5, 4, 3}); }},
      {"R2000 without the auxiliary header", [&] { return withLocators(r2000, {0, 1, 2, 3, 4}); }},
      {"2004 without its optional sections", [&] { return withoutSections(r2004, optional); }},
      {"2010 without its optional sections", [&] { return withoutSections(r2010, optional); }},
  };
  expectEachReads(cases, entities, nullptr);
}
}  // namespace

namespace
{
TEST_F(ToleratedLayout, OtherWritersMapsAndRecordsReadWithoutRecovery)
{
  RealDb drawing;
  makeDrawing(drawing.db());
  const int entities = modelEntities(drawing.db());
  const DwgBytes r2000 = dwgSave(drawing.db(), 23), r2004 = dwgSave(drawing.db(), 25);
  const DwgWrittenFile parsed = dwgParse(r2000);
  const std::vector<MapRecord> records = mapRecords(parsed);
  ASSERT_GT(records.size(), 20u);
  const auto classesRead = [&](const DwgBytes& file) {
    DwgBytes bytes = file;
    RealDb read(false);
    EXPECT_EQ(eOk, dwgReadInto(read.db(), bytes));
    return classes(read.db());
  };
  // A file with its class records in reverse order, by the release's own edit.
  const auto reversedClasses = [](DwgBytes (*reverse)(const DwgBytes&, size_t*), const DwgBytes& file) {
    size_t count = 0;
    DwgBytes out = reverse(file, &count);
    EXPECT_GE(count, 3u);
    return out;
  };
  std::map<std::string, int> objects = classesRead(r2000);
  std::vector<std::pair<OdUInt64, OdInt64>> entries;
  for (const MapRecord& r : records) entries.emplace_back(r.handle, r.offset);
  std::vector<size_t> reversed(records.size());
  for (size_t i = 0; i < reversed.size(); ++i) reversed[i] = reversed.size() - 1 - i;
  const ReadCase cases[] = {
      {"the map's pages in reverse handle order",
       [&] {
         std::vector<std::vector<std::pair<OdUInt64, OdInt64>>> pages;
         for (size_t i = 0; i < entries.size(); i += 7)
           pages.emplace(pages.begin(), entries.begin() + long(i), entries.begin() + long(std::min(i + 7, entries.size())));
         return withMap(r2000, mapPages(pages));
       }},
      {"one map page for each record", [&] {
         std::vector<std::vector<std::pair<OdUInt64, OdInt64>>> pages;
         for (const auto& e : entries) pages.push_back({e});
         return withMap(r2000, mapPages(pages));
       }},
      {"the records in reverse handle order", [&] { return withRecordOrder(r2000, records, reversed); }},
      {"a map entry of handle zero", [&] {
         std::vector<std::pair<OdUInt64, OdInt64>> withZero = entries;
         withZero.insert(withZero.begin(), {0, entries.front().second});
         return withMap(r2000, mapPages({withZero}));
       }},
      {"the class records in reverse order", [&] { return reversedClasses(withClassesReversed, r2000); }},
  };
  expectEachReads(cases, entities, [&](OdDbDatabase* read) { EXPECT_EQ(objects, classes(read)); });
  // The class records of a 2004 file, in its compressed section, the same way.
  objects = classesRead(r2004);
  const ReadCase cases2004[] = {
      {"the class records of a 2004 file in reverse order",
       [&] { return reversedClasses(with2004ClassesReversed, r2004); }},
  };
  expectEachReads(cases2004, entities, [&](OdDbDatabase* read) { EXPECT_EQ(objects, classes(read)); });
  // And those of 2007 and 2010 files, whose texts lie in the string stream.
  const DwgBytes r2007 = dwgSave(drawing.db(), 27), r2010 = dwgSave(drawing.db(), 29);
  const auto reverseSection = [](DwgBytes& section, size_t dataAt) {
    size_t count = 0;
    section = withStringClassesReversed(section, dataAt, &count);
    EXPECT_GE(count, 3u);
  };
  objects = classesRead(r2007);
  EXPECT_EQ(objects, classesRead(r2010));
  const ReadCase casesStrings[] = {
      {"the class records of a 2007 file in reverse order", [&] {
         return r21CopySections(r2007, [&](const OdString& name, DwgBytes& bytes) {
           if (name == OdString(u"AcDb:Classes")) reverseSection(bytes, 20);
           return true;
         });
       }},
      {"the class records of a 2010 file in reverse order", [&] {
         DwgBytes bytes = r2010;
         EXPECT_TRUE(dwgEditPagedFirstPage(bytes, u"AcDb:Classes", [&](std::vector<OdUInt8>& page) {
           DwgBytes section(page.begin(), page.end());
           reverseSection(section, 24);
           std::copy(section.begin(), section.end(), page.begin());
         }));
         return bytes;
       }},
  };
  expectEachReads(casesStrings, entities, [&](OdDbDatabase* read) { EXPECT_EQ(objects, classes(read)); });
}
}  // namespace

namespace
{
// The object map of a 2004, 2007 or 2010 file, from its handles section, with an entry of
// handle zero put first (at the place of the first record).
DwgBytes mapWithZeroEntry(const DwgBytes& handles)
{
  std::vector<std::pair<OdUInt64, OdInt64>> entries = dwgObjectMap(DwgFileBytes{handles}, 0, handles.size());
  EXPECT_GT(entries.size(), 20u);
  entries.insert(entries.begin(), {0, entries.empty() ? 0 : entries.front().second});
  return mapPages({entries});
}

// The 2004 or 2010 file with its handles section replaced by that map: the section's one page
// holds it, and the section map states the new size.
DwgBytes pagedWithZeroEntry(const DwgBytes& file)
{
  DwgBytes bytes = file;
  R18ReadFile read(bytes);
  EXPECT_EQ(eOk, read.readAll());
  const DwgBytes map = mapWithZeroEntry(read.sectionBytes("AcDb:Handles"));
  EXPECT_TRUE(dwgEditPagedFirstPage(bytes, u"AcDb:Handles", [&](std::vector<OdUInt8>& page) {
    ASSERT_LE(map.size(), page.size());
    std::fill(page.begin(), page.end(), OdUInt8(0));
    std::copy(map.begin(), map.end(), page.begin());
  }));
  return r18RewriteMaps(bytes, [&](DwgBytes& sections) {
    const long at = r18FindDescription(sections, "AcDb:Handles");
    ASSERT_GE(at, 0);
    ASSERT_EQ(1u, odLe32(&sections[size_t(at) + 8]));
    odPutLe64(&sections[size_t(at)], map.size());
  });
}

// An object-map entry of handle zero, as other writers leave one, in the paged files of 2004,
// 2007 and 2010: each reads without recovery with every entity and object of the save.
TEST_F(ToleratedLayout, PagedFilesWithAMapEntryOfHandleZeroReadWithoutRecovery)
{
  RealDb drawing;
  makeDrawing(drawing.db());
  const int entities = modelEntities(drawing.db());
  for (const OdInt32 release : {25, 27, 29}) {
    SCOPED_TRACE(release);
    DwgBytes saved = dwgSave(drawing.db(), release);
    RealDb plain(false);
    ASSERT_EQ(eOk, dwgReadInto(plain.db(), saved));
    DwgBytes edited = release == 27 ? r21CopySections(saved, [](const OdString& name, DwgBytes& bytes) {
      if (name == OdString(u"AcDb:Handles")) bytes = mapWithZeroEntry(bytes);
      return true;
    })
                                    : pagedWithZeroEntry(saved);
    RealDb read(false);
    ASSERT_EQ(eOk, dwgReadInto(read.db(), edited));
    EXPECT_EQ(entities, modelEntities(read.db()));
    EXPECT_EQ(classes(plain.db()), classes(read.db()));
  }
}
}  // namespace

namespace
{
// Entities that name no neighbour (zero handles for the previous and the next entity), across
// gaps in the handles: the block's first and last entity and the owner of each still give
// the whole list.
TEST_F(ToleratedLayout, EntitiesWithZeroLinksAreKept)
{
  RealDb drawing;
  makeDrawing(drawing.db(), true);
  const int entities = modelEntities(drawing.db());
  DwgBytes r2000 = dwgSave(drawing.db(), 23);
  // Errors a later audit finds in the drawing read plainly.
  const auto auditErrors = [](OdDbDatabase* db) {
    OdDbAuditInfo info;
    info.setFixErrors(false);
    odDbAuditDatabase(db, &info);
    return info.numErrors();
  };
  {
    SCOPED_TRACE("handle gaps");
    DwgBytes bytes = r2000;
    RealDb read(false);
    ASSERT_EQ(eOk, dwgReadInto(read.db(), bytes));
    EXPECT_EQ(entities, modelEntities(read.db()));
    EXPECT_EQ(0, auditErrors(read.db()));
  }
  int zeroed = 0;
  for (const MapRecord& r : mapRecords(dwgParse(r2000)))
    if (zeroLinks(r2000, r, {1, 18, 19})) ++zeroed;
  ASSERT_EQ(entities, zeroed);
  {
    SCOPED_TRACE("zero links, plain read");
    DwgBytes bytes = r2000;
    RealDb read(false);
    ASSERT_EQ(eOk, dwgReadInto(read.db(), bytes));
    EXPECT_EQ(entities, modelEntities(read.db()));
    // The entities found by their owner are kept in handle order, and the read says so.
    OdUInt64 previous = 0;
    OdDbBlockTableRecordPtr space = read.db()->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      EXPECT_LT(previous, OdUInt64(it->objectId().getHandle()));
      previous = OdUInt64(it->objectId().getHandle());
    }
    EXPECT_EQ(1, auditErrors(read.db()));
  }
  {
    SCOPED_TRACE("zero links, recovering read");
    DwgRecordingAudit audit;
    RealDb read(false);
    OdStreamBufPtr stream = dwgStreamOver(r2000);
    ASSERT_EQ(eOk, dwgErrorOf([&] { odDbReadStream(read.db(), stream.get(), false, &audit, OdString(), false); }));
    EXPECT_EQ(entities, modelEntities(read.db()));
    EXPECT_GE(audit.numErrors(), 1);
  }
}
}  // namespace

namespace
{
// Neighbour links that are wrong without being zero, as other writers leave them: a link that
// skips an entity (the chain still ends at the block's last entity), and an entity that the
// chain of model space leads to while it names paper space as its owner. A plain read keeps
// every entity, each in the block it names, and a later audit finds what the read repaired.
TEST_F(ToleratedLayout, EntitiesThatWrongLinksSkipOrThatNameAnotherBlockAreKept)
{
  RealDb drawing;
  makeDrawing(drawing.db(), true);
  const int entities = modelEntities(drawing.db());
  const DwgBytes r2000 = dwgSave(drawing.db(), 23);
  std::vector<MapRecord> chain;
  for (const MapRecord& r : mapRecords(dwgParse(r2000))) {
    DwgBytes probe = r2000;
    if (editEntity(probe, r, {1, 18, 19}, [](DwgBytes&, const EntityBits&) {})) chain.push_back(r);
  }
  ASSERT_EQ(size_t(entities), chain.size());
  const auto paperEntities = [](OdDbDatabase* db) {
    int n = 0;
    OdDbBlockTableRecordPtr space = db->getPaperSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++n;
    return n;
  };
  int paper = 0;
  {
    DwgBytes bytes = r2000;
    RealDb read(false);
    ASSERT_EQ(eOk, dwgReadInto(read.db(), bytes));
    paper = paperEntities(read.db());
  }
  struct Case
  {
    const char* what;
    std::function<bool(DwgBytes&)> edit;
    int model, paper;
  };
  const Case cases[] = {
      {"the fourth entity's next link names the sixth",
       [&](DwgBytes& file) {
         return editEntity(file, chain[3], {1, 18, 19}, [&](DwgBytes& body, const EntityBits& bits) {
           ASSERT_GE(bits.linkBytes[1], 1);
           putBits(body, bits.linkAt[1], 4, 4);  // an absolute soft pointer of the same length
           putBits(body, bits.linkAt[1] + 8, 8 * bits.linkBytes[1], chain[5].handle);
         });
       },
       entities, paper},
      {"the fifth entity names paper space as its owner",
       [&](DwgBytes& file) {
         return editEntity(file, chain[4], {1, 18, 19},
                           [](DwgBytes& body, const EntityBits& bits) { putBits(body, bits.modeAt, 2, 1); });
       },
       entities - 1, paper + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DwgBytes bytes = r2000;
    ASSERT_TRUE(c.edit(bytes));
    RealDb read(false);
    ASSERT_EQ(eOk, dwgReadInto(read.db(), bytes));
    EXPECT_EQ(c.model, modelEntities(read.db()));
    EXPECT_EQ(c.paper, paperEntities(read.db()));
    OdDbAuditInfo info;
    info.setFixErrors(false);
    odDbAuditDatabase(read.db(), &info);
    EXPECT_GE(info.numErrors(), 1);
  }
}
}  // namespace

namespace
{
// The sub-entities of a polyline and of a block reference (vertices, attributes) with zero
// links, across gaps in the handles: each keeps every sub-entity that names it as owner.
TEST_F(ToleratedLayout, SubEntitiesWithZeroLinksAreKept)
{
  RealDb drawing;
  OdDbDatabase* db = drawing.db();
  OdDbObjectId polylineId, referenceId;
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    const auto gap = [&] {
      OdDbLinePtr line = OdDbLine::createObject();
      space->appendOdDbEntity(line.get());
      line->erase();
    };
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polylineId = space->appendOdDbEntity(polyline.get());
    for (int i = 0; i < 6; ++i) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(i, i * i, 0));
      polyline->appendVertex(vertex.get());
      gap();
    }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(u"TAGS"));
    OdDbBlockTablePtr blocks = db->getBlockTableId().openObject(OdDbObject::kForWrite);
    reference->setBlockTableRecord(blocks->add(block.get()));
    referenceId = space->appendOdDbEntity(reference.get());
    for (int i = 0; i < 4; ++i) {
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setTag(OdString(u"T") + OdString(std::to_string(i).c_str()));
      attribute->setTextString(OdString(u"value"));
      reference->appendAttribute(attribute.get());
      gap();
    }
  }
  const auto counts = [&](OdDbDatabase* in) {
    std::vector<int> out;
    for (const OdDbObjectId& owner : {polylineId, referenceId}) {
      OdDbObjectId id = OdDbAccess::idFromHandle(in, OdUInt64(owner.getHandle()), false);
      OdDbObjectPtr object = id.openObject();
      out.push_back(object.isNull() ? -1 : int(OdDbLoaderAccess::subEntityIds(object.get()).size()));
    }
    return out;
  };
  const std::vector<int> expected = counts(db);
  ASSERT_EQ((std::vector<int>{6, 4}), expected);
  DwgBytes r2000 = dwgSave(db, 23);
  int zeroed = 0;
  for (const MapRecord& r : mapRecords(dwgParse(r2000)))
    if (zeroLinks(r2000, r, {2, 10})) ++zeroed;
  ASSERT_EQ(10, zeroed);
  for (bool recovering : {false, true}) {
    SCOPED_TRACE(recovering ? "recovering read" : "plain read");
    DwgBytes bytes = r2000;
    RealDb read(false);
    DwgRecordingAudit audit;
    OdStreamBufPtr stream = dwgStreamOver(bytes);
    ASSERT_EQ(eOk, dwgErrorOf([&] {
      odDbReadStream(read.db(), stream.get(), false, recovering ? &audit : nullptr, OdString(), false);
    }));
    EXPECT_EQ(expected, counts(read.db()));
    // The read says what it gave back: one finding for each owner.
    if (recovering) {
      EXPECT_EQ(2u, audit.containing("not in its chain of entities").size());
    }
  }
}
}  // namespace
