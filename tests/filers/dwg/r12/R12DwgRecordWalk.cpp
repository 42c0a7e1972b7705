// The entity records of an R12 DWG file walked by their lengths, and the layout its header
// states checked against what the file holds.
#include "tests/filers/dwg/r12/R12DwgRecordWalk.h"
#include <cstdint>
#include "filers/dwg/OdStreamWithCrc.h"

namespace {
// Two checks share these helpers, and both return an empty string for success or the text of the
// first fault. The chain check bounds the two record sections against the file size and steps
// through them by record length. The layout check runs it first, since its own reads rely on those
// bounds, then walks the sections again for CRCs and record starts. Those starts let table records
// be matched to the entity records they point at. The byte readers test no bounds, so a caller
// must know that the bytes exist.
uint32_t headerField(const std::string& b, size_t at)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

uint16_t word(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

uint16_t crcOf(uint16_t seed, const std::string& b, size_t at, size_t count)
{
  return odCrc16Update(seed, reinterpret_cast<const OdUInt8*>(b.data() + at), OdUInt32(count));
}

// The records from..to by their lengths; the starts and types of the records in starts.
std::string walkRecords(const std::string& file, uint32_t from, uint32_t to, std::map<uint32_t, int>* starts = nullptr,
                        bool crcs = false)
{
  uint32_t at = from;
  while (at < to) {
    if (to - at < 4) return "a record cut off at " + std::to_string(at);
    const uint32_t length = uint8_t(file[at + 2]) | (uint32_t(uint8_t(file[at + 3])) << 8);
    // Also guarantees progress: a length of 0 would leave at unchanged and loop forever.
    if (length < 8) return "a record of length " + std::to_string(length) + " at " + std::to_string(at);
    // An overrunning record leaves at short of to, so the comparison after the loop reports it.
    if (uint64_t(at) + length > to) break;
    // The CRC fills the record's last two bytes and covers everything before them: a 40-byte
    // record is summed over 38 bytes and compared with the word at offset 38.
    if (crcs && crcOf(0xC0C1, file, at, length - 2) != word(file, at + length - 2))
      return "the CRC of the record at " + std::to_string(at);
    if (starts) (*starts)[at] = uint8_t(file[at]);
    at += length;
  }
  if (at != to) return "the records pass their section's end " + std::to_string(to);
  return std::string();
}

// The tables in file order: their table header's offset in the file header, the record
// size the release writes and their code in the second header.
struct TableRow
{
  const char* name;
  size_t header;
  uint16_t recordSize;
  // Also selects the tables whose records r12LayoutFault follows to an entity record: 1 and 11.
  uint16_t secondCode;
};
const TableRow kTables[] = {{"BLOCK", 0x2C, 45, 1},  {"LAYER", 0x36, 41, 2},    {"STYLE", 0x40, 198, 3},
                            {"LTYPE", 0x4A, 191, 5}, {"VIEW", 0x54, 153, 6},    {"UCS", 0x3EF, 109, 7},
                            {"VPORT", 0x500, 253, 8}, {"APPID", 0x512, 37, 9},  {"DIMSTYLE", 0x522, 324, 10},
                            {"VX", 0x69F, 43, 11}};
}  // namespace

std::string r12RecordChainFault(const std::string& file)
{
  if (file.size() < 0x2C) return "no header";
  const uint32_t entitiesStart = headerField(file, 0x14), entitiesEnd = headerField(file, 0x18);
  const uint32_t blocksStart = headerField(file, 0x1C), blocksSize = headerField(file, 0x20) & 0x3FFFFFFF;
  // The sum is taken in 64 bits so that a large start and size cannot wrap round to a small end
  // and pass.
  if (entitiesStart > entitiesEnd || entitiesEnd > file.size() || uint64_t(blocksStart) + blocksSize > file.size())
    return "sections past the end of the file";
  const std::string entities = walkRecords(file, entitiesStart, entitiesEnd);
  if (!entities.empty()) return "entities: " + entities;
  const std::string blocks = walkRecords(file, blocksStart, blocksStart + blocksSize);
  return blocks.empty() ? blocks : "blocks: " + blocks;
}

std::string r12LayoutFault(const std::string& file)
{
  const std::string chain = r12RecordChainFault(file);
  if (!chain.empty()) return chain;
  // 0x6BF takes in the CRC word at 0x6BD and every table header in kTables, so the reads below
  // stay inside the file.
  if (file.size() < 0x6BF || file.compare(0, 6, "AC1009") != 0) return "not a whole AC1009 header";
  if ((crcOf(0, file, 0, 0x6BD) ^ 0x6718) != word(file, 0x6BD)) return "the header CRC";
  const uint32_t entitiesStart = headerField(file, 0x14), entitiesEnd = headerField(file, 0x18);
  const uint32_t blocksStart = headerField(file, 0x1C), blocksSize = headerField(file, 0x20) & 0x3FFFFFFF;
  std::map<uint32_t, int> entities, blocks;
  std::string fault = walkRecords(file, entitiesStart, entitiesEnd, &entities, true);
  if (fault.empty()) fault = walkRecords(file, blocksStart, blocksStart + blocksSize, &blocks, true);
  if (!fault.empty()) return fault;
  // The tables lie in their order behind the entities' end sentinel, each followed by a
  // 32-byte sentinel (the original release leaves gaps between some), and the blocks follow
  // the last.
  uint64_t next = uint64_t(entitiesEnd) + 32;
  for (const TableRow& t : kTables) {
    const uint16_t size = word(file, t.header);
    const uint32_t count = headerField(file, t.header + 2), offset = headerField(file, t.header + 6);
    const std::string which = std::string(t.name) + " table: ";
    if (size != t.recordSize) return which + "record size " + std::to_string(size);
    // A gap is accepted, an overlap is not. A LAYER table of 3 records at 5000 gives 5000 + 41 * 3
    // + 32 = 5155, the lowest offset allowed for STYLE.
    if (offset < next) return which + "at " + std::to_string(offset) + ", before " + std::to_string(next);
    next = uint64_t(offset) + uint64_t(size) * count + 32;
    // Must come before the record loop, which reads fields without testing bounds.
    if (next > file.size()) return which + "past the end of the file";
    for (uint32_t i = 0; i < count; ++i) {
      const size_t record = size_t(offset) + size_t(i) * size;
      if (t.secondCode == 1) {
        const uint32_t block = headerField(file, record + 35) & 0x3FFFFFF;
        // The field counts from the start of the blocks section while the map is keyed by file
        // offset: with blocksStart 9000, a field of 120 looks up 9120.
        const auto found = blocks.find(blocksStart + block);
        if (found == blocks.end() || found->second != 12) return which + "record " + std::to_string(i) + " names no BLOCK record";
      } else if (t.secondCode == 11) {
        const uint32_t viewport = headerField(file, record + 35);
        const auto found = entities.find(viewport);
        // A viewport is looked up by its file offset as it stands; 0xFFFFFFFF stands for none.
        if (viewport != 0xFFFFFFFFu && (found == entities.end() || found->second != 24))
          return which + "record " + std::to_string(i) + " names no VIEWPORT record";
      }
    }
  }
  if (blocksStart < next) return "the blocks at " + std::to_string(blocksStart) + ", before " + std::to_string(next);
  // The second header, behind its 64-byte begin sentinel near the end of the file, repeats
  // the sections and tables.
  static const char kSecondBegin[8] = {char(0x8D), char(0xD4), char(0x82), char(0x13), char(0xC1), char(0x73), char(0x77), char(0x93)};
  const size_t sentinel = file.rfind(std::string(kSecondBegin, 8));
  // The last match in the file is used, and one inside the blocks section or earlier does not
  // count.
  if (sentinel == std::string::npos || sentinel < size_t(blocksStart) + blocksSize) return "no second header";
  const size_t second = sentinel + 64;
  // The entries begin 32 bytes into the second header, with the table count in the two bytes just
  // before them.
  const size_t entries = second + 4 + 16 + 2 + 8 + 2;
  if (entries + 10 * 10 + 2 > file.size()) return "no whole second header";
  if (headerField(file, second + 4) != entitiesStart || headerField(file, second + 8) != entitiesEnd ||
      headerField(file, second + 12) != blocksStart)
    return "the second header's sections";
  if (word(file, entries - 2) != 10) return "the second header's table count";
  for (size_t i = 0; i < 10; ++i) {
    const TableRow& t = kTables[i];
    const size_t e = entries + 10 * i;
    // An entry is 10 bytes: code, record size and count as words, then a 32-bit offset. Its count
    // has only 16 bits, so the header's count is cut to match: 65537 compares as 1.
    if (word(file, e) != t.secondCode || word(file, e + 2) != word(file, t.header) ||
        word(file, e + 4) != (headerField(file, t.header + 2) & 0xFFFF) || headerField(file, e + 6) != headerField(file, t.header + 6))
      return std::string("the second header's ") + t.name + " entry";
  }
  return std::string();
}
