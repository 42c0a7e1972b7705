/*
 * Unmasks the file header, follows it to the page map and the section map, and joins the
 * decompressed pages of one named section. The page map turns page numbers into file addresses,
 * which the section map needs, so the two are read in that order. Truncated or malformed data
 * makes the helpers throw, and the entry function turns those exceptions into an empty string.
 */
#include "tests/database/core/support/DwgR2004Sections.h"
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

namespace
{
// Little-endian read. Running past the end throws, which is what stops the map loops on a
// truncated file.
uint32_t u32(const std::string& s, size_t at)
{
  if (at + 4 > s.size()) throw std::out_of_range("u32");
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
uint64_t u64(const std::string& s, size_t at) { return uint64_t(u32(s, at)) | uint64_t(u32(s, at + 4)) << 32; }

// The 2004 compression: literal runs and back references with several opcode forms.
std::string decompress(const std::string& in, size_t expected)
{
  std::string out;
  // A reservation, not a limit: the output ends where opcode 0x11 stands.
  out.reserve(expected);
  size_t pos = 0;
  auto byte = [&]() -> unsigned {
    if (pos >= in.size()) throw std::out_of_range("compressed data");
    return uint8_t(in[pos++]);
  };
  // A nonzero op of 1 to 15 gives 4 to 18 bytes. Zero means that length bytes follow, each 0x00
  // adding 255: 00 05 gives 15 + 255 + 5 + 3 = 278.
  auto literalLength = [&](unsigned op) -> size_t {
    if (op) return op + 3;
    size_t total = 0x0F;
    unsigned b = byte();
    while (b == 0) total += 0xFF, b = byte();
    return total + b + 3;
  };
  auto longLength = [&]() -> size_t {
    size_t total = 0;
    unsigned b = byte();
    while (b == 0) total += 0xFF, b = byte();
    return total + b;
  };
  auto copyLiteral = [&](size_t count) {
    if (pos + count > in.size()) throw std::out_of_range("literal");
    out.append(in, pos, count);
    pos += count;
  };
  // The data may open with a literal run, told by a zero high nibble; otherwise the first byte is
  // already an opcode.
  unsigned op = byte();
  if ((op & 0xF0) == 0) {
    copyLiteral(literalLength(op));
    op = byte();
  }
  for (;;) {
    if (op == 0x11) break;
    if (op < 0x10) throw std::runtime_error("opcode");
    size_t count = 0, offset = 0, literal = 0;
    // The low two bits of the first byte count the literals after the copy. Bytes 0D 01 give
    // offset 3 | 64 = 67 and one literal.
    auto twoByteOffset = [&]() {
      unsigned a = byte(), b = byte();
      offset = (a >> 2) | (b << 6);
      literal = a & 3;
    };
    if (op == 0x10) {
      count = longLength() + 9;
      twoByteOffset();
      // Two bytes hold offsets up to 0x3FFF, so the far forms start from there.
      offset += 0x3FFF;
    } else if (op < 0x20) {
      count = (op & 0x0F) + 2;
      twoByteOffset();
      offset += 0x3FFF;
    } else if (op == 0x20) {
      count = longLength() + 0x21;
      twoByteOffset();
    } else if (op < 0x40) {
      count = op - 0x1E;
      twoByteOffset();
    } else {
      // Short form: op 0x4D with second byte 02 copies 3 bytes at offset 8 | 3 = 11, then takes 1
      // literal.
      count = ((op & 0xF0) >> 4) - 1;
      unsigned second = byte();
      offset = (second << 2) | ((op & 0x0C) >> 2);
      literal = op & 3;
    }
    // Offset 0 is the last byte written, hence the + 1 here and in the start.
    if (offset + 1 > out.size()) throw std::runtime_error("back reference");
    size_t start = out.size() - offset - 1;
    // Byte by byte, since the source may overlap the output: offset 0 with count 5 repeats the
    // last byte five times.
    for (size_t i = 0; i < count; ++i) out.push_back(out[start + i]);
    // Without literals in the opcode, the next byte may start a longer run; after 1 to 3 literals
    // it has to be an opcode.
    if (literal == 0) {
      op = byte();
      if ((op & 0xF0) == 0) {
        copyLiteral(literalLength(op));
        op = byte();
      }
    } else {
      copyLiteral(literal);
      op = byte();
    }
  }
  return out;
}

// A system page: type, decompressed size, compressed size, compression, checksum, data.
std::string systemPage(const std::string& file, size_t at, uint32_t type)
{
  if (u32(file, at) != type) throw std::runtime_error("page type");
  uint32_t size = u32(file, at + 4), packed = u32(file, at + 8);
  if (at + 20 + packed > file.size()) throw std::out_of_range("page");
  return decompress(file.substr(at + 20, packed), size);
}
}  // namespace

std::string dwgR2004HeaderSection(const std::string& file)
{
  try {
    if (file.size() < 0x100) return std::string();
    std::string header = file.substr(0x80, 0x6C);
    uint32_t seed = 1;
    for (char& c : header) {
      // The multiplication must wrap at 32 bits. From seed 1 the first mask byte is 0x29.
      seed = seed * 0x343FD + 0x269EC3;
      c = char(uint8_t(c) ^ uint8_t(seed >> 16));
    }
    if (header.compare(0, 11, "AcFssFcAJMB") != 0) return std::string();
    const uint32_t sectionMapId = u32(header, 0x5C);
    const uint64_t pageMapAddress = u64(header, 0x54) + 0x100;

    std::string pageMap = systemPage(file, size_t(pageMapAddress), 0x41630E3B);
    std::map<int32_t, uint64_t> pages;
    uint64_t address = 0x100;
    for (size_t i = 0; i + 8 <= pageMap.size();) {
      int32_t number = int32_t(u32(pageMap, i));
      uint32_t size = u32(pageMap, i + 4);
      i += 8;
      if (number < 0)
        i += 16;  // a gap: parent, left, right, zero
      else
        pages[number] = address;
      // Addresses are not stored but summed from the sizes, so a gap has to advance the address as
      // well.
      address += size;
    }
    std::string sectionMap = systemPage(file, size_t(pages.at(int32_t(sectionMapId))), 0x4163003B);
    const uint32_t count = u32(sectionMap, 0);
    size_t i = 20;
    for (uint32_t k = 0; k < count; ++k) {
      const uint64_t size = u64(sectionMap, i);
      const uint32_t pageCount = u32(sectionMap, i + 8);
      const uint32_t compressed = u32(sectionMap, i + 20);
      std::string name = sectionMap.substr(i + 32, 64);
      name = name.substr(0, name.find('\0'));
      i += 96;
      std::string data;
      // Pages of other sections are stepped over too, as the next section's entry starts after
      // them.
      for (uint32_t p = 0; p < pageCount; ++p, i += 16) {
        if (name != "AcDb:Header") continue;
        const uint32_t number = u32(sectionMap, i);
        const uint64_t offset = u64(sectionMap, i + 8);
        const uint64_t at = pages.at(int32_t(number));
        // The page header's eight words are masked with the page's address.
        uint32_t words[8];
        for (int w = 0; w < 8; ++w) words[w] = u32(file, size_t(at) + 4 * w) ^ (0x4164536Bu ^ uint32_t(at));
        if (words[0] != 0x4163043B) return std::string();
        std::string packed = file.substr(size_t(at) + 32, words[2]);
        std::string plain = compressed == 2 ? decompress(packed, words[3]) : packed;
        // Pages land at their own offset, whatever their order; a hole between them stays zero.
        if (data.size() < offset + plain.size()) data.resize(size_t(offset + plain.size()));
        data.replace(size_t(offset), plain.size(), plain);
      }
      // The last page may decompress to more than the section holds, so the surplus is cut.
      if (name == "AcDb:Header") return data.substr(0, size_t(size));
    }
  } catch (const std::exception&) {
  }
  return std::string();
}
