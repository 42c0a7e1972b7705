/*
 * Cuts a TrueType font down to the glyphs a document shows and writes the result as a font file of
 * its own. Tables come through a reader callback, from a font file's bytes or elsewhere, into a
 * map keyed by tag, and buildTrueTypeSubset turns that map into the new program. subsetFontFile
 * runs the whole path from character codes: read the tables, check the embedding bits, look up
 * glyphs, build. Numbers in the font are big-endian, so they are read and written byte by byte
 * through the small helpers. Failure is reported by a false result, with the program left empty.
 */
#include "export/2d/Od2dFontSubset.h"

#include <algorithm>

#include "export/2d/Od2dTrueTypeFontData.h"

namespace RI_ZAZ {

namespace {

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
void put16(std::vector<uint8_t>& out, uint32_t v)
{
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}
// Overwrites bytes that are already there, unlike put16, which appends; at + 1 must lie inside the
// vector.
void set16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
  out[at] = uint8_t(v >> 8);
  out[at + 1] = uint8_t(v);
}
void set32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
  set16(out, at, v >> 16);
  set16(out, at + 2, v & 0xFFFF);
}

// The sum of the big-endian 32-bit words of the data, the last word padded with zeros.
uint32_t checksum(const uint8_t* data, size_t size)
{
  // The sum wraps modulo 2^32, as the font format expects. The five bytes 00 00 00 01 80 give 1 +
  // 0x80000000 = 0x80000001.
  uint32_t sum = 0;
  size_t i = 0;
  for (; i + 4 <= size; i += 4) sum += u32(data + i);
  if (i < size) {
    uint8_t last[4] = {0, 0, 0, 0};
    std::copy(data + i, data + size, last);
    sum += u32(last);
  }
  return sum;
}

// Null when the table is missing. Otherwise the pointer leads into the caller's map and lives no
// longer than that entry.
const std::vector<uint8_t>* table(const TrueTypeTables& tables, const char* name)
{
  const auto found = tables.find(trueTypeTag(name));
  return found == tables.end() ? nullptr : &found->second;
}

// The byte offsets of the component glyph numbers of a composite outline; false when the
// records run past the outline.
bool componentPlaces(const uint8_t* glyph, size_t size, std::vector<size_t>& out)
{
  enum { kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080 };
  // The component records start after the ten-byte outline header. Each holds flags, a glyph
  // number, arguments and perhaps a transform. With flags 0x0021 (word arguments, more to come)
  // the first record's glyph number is at 12 and the next record starts at 10 + 4 + 4 = 18.
  size_t at = 10;
  for (;;) {
    if (at + 4 > size) return false;
    const uint16_t flags = u16(glyph + at);
    out.push_back(at + 2);
    at += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale)
      at += 2;
    else if (flags & kXYScale)
      at += 4;
    else if (flags & kTwoByTwo)
      at += 8;
    if (at > size) return false;
    if (!(flags & kMore)) return true;
  }
}

}  // namespace

uint32_t trueTypeTag(const char* name)
{
  // The name must have at least four characters, so short ones are padded with a space, as in "cvt
  // ". "head" becomes 0x68656164, and numeric order of tags equals the byte order of their names.
  return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
         uint8_t(name[3]);
}

TrueTypeTables readSubsetTables(const TrueTypeTableReader& read, bool withCharMap)
{
  // The tables a viewer needs to draw the glyphs: outlines, metrics, hinting programs; the
  // character map only for simple fonts, which are addressed by character code.
  static const char* const kTags[] = {"head", "hhea", "maxp", "loca", "glyf", "hmtx", "cvt ", "fpgm", "prep", "OS/2", "post", "cmap"};
  TrueTypeTables tables;
  for (const char* tag : kTags) {
    // This compares pointers, not text: it works because tag comes from the same array. "cmap"
    // therefore has to stay at index 11.
    if (!withCharMap && tag == kTags[11]) continue;
    std::vector<uint8_t> bytes;
    // A table that can't be read or is empty gets no entry, so later lookups treat both cases as
    // missing.
    if (read(tag, bytes) && !bytes.empty()) tables[trueTypeTag(tag)] = std::move(bytes);
  }
  return tables;
}

// With newNumbers null, glyphs keep their numbers and the ones left out become empty. Otherwise
// the kept glyphs are packed together and newNumbers receives old-to-new numbers, written only on
// success. A cmap is copied unchanged, so it matches the result only without renumbering.
bool buildTrueTypeSubset(const TrueTypeTables& tables, const std::vector<bool>& used, std::vector<uint8_t>& program,
                         std::vector<uint16_t>* newNumbers)
{
  program.clear();
  const bool renumber = newNumbers != nullptr;
  const std::vector<uint8_t>* head = table(tables, "head");
  const std::vector<uint8_t>* maxp = table(tables, "maxp");
  const std::vector<uint8_t>* loca = table(tables, "loca");
  const std::vector<uint8_t>* glyf = table(tables, "glyf");
  if (!head || head->size() < 54 || !maxp || maxp->size() < 6 || !loca || !glyf || !table(tables, "hhea") ||
      !table(tables, "hmtx"))
    return false;
  const bool longOffsets = u16(head->data() + 50) != 0;
  const uint32_t glyphCount = u16(maxp->data() + 4);
  // loca has one entry more than there are glyphs, the last marking the end of the last outline:
  // 10 glyphs need 44 bytes with long offsets, 22 with short ones.
  if (glyphCount == 0 || loca->size() < size_t(glyphCount + 1) * (longOffsets ? 4 : 2)) return false;
  std::vector<uint32_t> offsets(glyphCount + 1);
  for (uint32_t g = 0; g <= glyphCount; ++g) {
    // Short offsets are stored halved: a stored 0x0010 means byte 32.
    offsets[g] = longOffsets ? u32(loca->data() + 4 * g) : uint32_t(u16(loca->data() + 2 * g)) * 2;
    // Offsets that never descend and stay inside glyf make the later size subtractions and outline
    // ranges valid.
    if (offsets[g] > glyf->size() || (g > 0 && offsets[g] < offsets[g - 1])) return false;
  }

  // The glyphs shown, glyph 0 and, through composite outlines, the glyphs those are made of.
  std::vector<bool> keep(glyphCount, false);
  std::vector<uint16_t> pending{0};
  for (size_t g = 0; g < used.size() && g < glyphCount; ++g)
    if (used[g]) pending.push_back(uint16_t(g));
  while (!pending.empty()) {
    const uint16_t g = pending.back();
    pending.pop_back();
    // A glyph can be queued more than once, by several composites or by ones that refer to each
    // other. Expanding it only the first time makes the loop end.
    if (g >= glyphCount || keep[g]) continue;
    keep[g] = true;
    const uint32_t size = offsets[g + 1] - offsets[g];
    const uint8_t* outline = glyf->data() + offsets[g];
    // A negative contour count marks a composite outline.
    if (size >= 10 && int16_t(u16(outline)) < 0) {
      std::vector<size_t> places;
      if (!componentPlaces(outline, size, places)) return false;
      for (size_t place : places) pending.push_back(u16(outline + place));
    }
  }

  // With renumbering the kept glyphs are numbered in their order, and composite outlines get
  // the new numbers of their components.
  std::vector<uint16_t> numbers(glyphCount, 0);
  // If glyphs 0, 3 and 7 are kept, renumbering gives them 0, 1 and 2. Glyph 0 is always kept and
  // comes first, so it stays 0.
  uint32_t kept = 0;
  for (uint32_t g = 0; g < glyphCount; ++g)
    if (keep[g]) numbers[g] = uint16_t(renumber ? kept++ : g);
  const uint32_t newCount = renumber ? kept : glyphCount;
  std::vector<uint8_t> newGlyf, newLoca;
  newLoca.reserve(size_t(newCount + 1) * 4);
  for (uint32_t g = 0; g < glyphCount; ++g) {
    if (!keep[g]) {
      // Repeating the current offset gives the glyph a length of zero, while the glyphs after it
      // keep their numbers.
      if (!renumber) put32(newLoca, uint32_t(newGlyf.size()));
      continue;
    }
    put32(newLoca, uint32_t(newGlyf.size()));
    const size_t at = newGlyf.size();
    newGlyf.insert(newGlyf.end(), glyf->begin() + offsets[g], glyf->begin() + offsets[g + 1]);
    const uint32_t size = offsets[g + 1] - offsets[g];
    if (renumber && size >= 10 && int16_t(u16(newGlyf.data() + at)) < 0) {
      std::vector<size_t> places;
      // The result needs no check, as the same bytes were walked successfully while marking.
      // Places are gathered before any number is changed.
      componentPlaces(newGlyf.data() + at, size, places);
      for (size_t place : places) set16(newGlyf, at + place, numbers[u16(newGlyf.data() + at + place)]);
    }
    while (newGlyf.size() % 4) newGlyf.push_back(0);
  }
  put32(newLoca, uint32_t(newGlyf.size()));
  if (newGlyf.empty()) newGlyf.assign(4, 0);  // a table is never empty

  TrueTypeTables out;
  // Tables not rebuilt below go along as they are, such as the hinting programs or a naming table
  // the caller added.
  for (const auto& entry : tables) out[entry.first] = entry.second;
  out[trueTypeTag("glyf")] = std::move(newGlyf);
  out[trueTypeTag("loca")] = std::move(newLoca);
  std::vector<uint8_t>& newHead = out[trueTypeTag("head")];
  set32(newHead, 8, 0);      // checkSumAdjustment, set below
  set16(newHead, 50, 1);     // long loca offsets
  if (renumber) {
    // One long metric per kept glyph: its advance and left side bearing.
    const std::vector<uint8_t>& hhea = *table(tables, "hhea");
    const std::vector<uint8_t>& hmtx = *table(tables, "hmtx");
    if (hhea.size() < 36) return false;
    const uint32_t longMetrics = u16(hhea.data() + 34);
    // The zero test also keeps longMetrics - 1 below from wrapping around.
    if (longMetrics == 0 || hmtx.size() < size_t(longMetrics) * 4) return false;
    std::vector<uint8_t> newHmtx;
    newHmtx.reserve(size_t(newCount) * 4);
    for (uint32_t g = 0; g < glyphCount; ++g) {
      if (!keep[g]) continue;
      // Glyphs past the long metrics share the last advance and have only a bearing, stored after
      // them. With longMetrics 3, glyph 5 takes the advance of metric 2 and its bearing at 4 * 3 +
      // 2 * 2 = 16.
      const uint32_t metric = std::min(g, longMetrics - 1);
      put16(newHmtx, u16(hmtx.data() + 4 * metric));
      const size_t bearing = g < longMetrics ? 4 * size_t(g) + 2 : 4 * size_t(longMetrics) + 2 * size_t(g - longMetrics);
      put16(newHmtx, bearing + 2 <= hmtx.size() ? u16(hmtx.data() + bearing) : 0);
    }
    out[trueTypeTag("hmtx")] = std::move(newHmtx);
    // Both counts must agree with the new hmtx and loca, or a reader would take the wrong entries.
    set16(out[trueTypeTag("hhea")], 34, newCount);
    set16(out[trueTypeTag("maxp")], 4, newCount);
    if (newNumbers) *newNumbers = numbers;
  }
  const auto post = out.find(trueTypeTag("post"));
  if (post != out.end()) {
    if (post->second.size() < 32) {
      out.erase(post);
    } else {
      // Version 3: no glyph names, which would name the glyphs that were left out.
      post->second.resize(32);
      set32(post->second, 0, 0x00030000);
    }
  }

  const uint32_t numTables = uint32_t(out.size());
  uint32_t power = 1, log2 = 0;
  // Finds the largest power of two not above the table count, for the header's search fields. 11
  // tables give power 8 and log2 3, so the fields are 128, 3 and 176 - 128 = 48.
  while (power * 2 <= numTables) {
    power *= 2;
    ++log2;
  }
  put32(program, 0x00010000);
  put16(program, numTables);
  put16(program, power * 16);
  put16(program, log2);
  put16(program, numTables * 16 - power * 16);
  size_t offset = 12 + 16 * size_t(numTables), headAt = 0;
  for (const auto& entry : out) {  // the map keeps the tags in ascending order
    put32(program, entry.first);
    put32(program, checksum(entry.second.data(), entry.second.size()));
    put32(program, uint32_t(offset));
    put32(program, uint32_t(entry.second.size()));
    if (entry.first == trueTypeTag("head")) headAt = offset;
    // Tables start on four-byte boundaries, but the directory holds the unpadded length: 54 bytes
    // take up 56. The loop that writes the data must pad the same way and keep the same order.
    offset += (entry.second.size() + 3) & ~size_t(3);
  }
  program.reserve(offset);
  for (const auto& entry : out) {
    program.insert(program.end(), entry.second.begin(), entry.second.end());
    while (program.size() % 4) program.push_back(0);
  }
  // The sum covers the whole file and must be taken while the adjustment field is still zero, so
  // this comes last.
  set32(program, headAt + 8, 0xB1B0AFBAu - checksum(program.data(), program.size()));
  return true;
}

OdAnsiString subsetTag(const std::vector<bool>& used, const OdAnsiString& fontName)
{
  // The tag depends only on the glyphs used and the font name, so the same subset gets the same
  // tag on every run.
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t v) {
    hash ^= v;
    hash *= 1099511628211ull;
  };
  for (size_t g = 0; g < used.size(); ++g)
    if (used[g]) mix(g);
  for (int i = 0; i < fontName.getLength(); ++i) mix(uint8_t(fontName[i]));
  char tag[8];
  for (int i = 0; i < 6; ++i) {
    tag[i] = char('A' + hash % 26);
    hash /= 26;
  }
  tag[6] = '+';
  tag[7] = 0;
  return OdAnsiString(tag);
}

// The returned reader keeps a pointer into bytes without copying them: the string must outlive it
// and stay unchanged.
TrueTypeTableReader fontFileTableReader(const std::string& bytes, unsigned face)
{
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  // The face's table directory: at the start, or where the collection's header places it.
  size_t directory = 0;
  bool found = size >= 12;
  if (found && u32(data) == trueTypeTag("ttcf")) {
    found = size >= 12 && face < u32(data + 8) && 12 + 4 * size_t(face) + 4 <= size;
    directory = found ? u32(data + 12 + 4 * size_t(face)) : 0;
  } else if (face != 0) {
    // A file that is not a collection has face 0 only.
    found = false;
  }
  // The order of the tests matters: size - directory would wrap if directory were larger than
  // size.
  found = found && directory <= size && size - directory >= 12;
  return [data, size, directory, found](const char* tag, std::vector<uint8_t>& out) {
    out.clear();
    if (!found) return false;
    const uint32_t wanted = trueTypeTag(tag);
    const size_t count = u16(data + directory + 4);
    for (size_t i = 0; i < count; ++i) {
      const size_t record = directory + 12 + 16 * i;
      if (record + 16 > size) return false;
      if (u32(data + record) != wanted) continue;
      const size_t offset = u32(data + record + 8), length = u32(data + record + 12);
      // Comparing length with what remains after offset avoids a sum that could overflow.
      if (offset > size || length > size - offset) return false;
      out.assign(data + offset, data + offset + length);
      return true;
    }
    return false;
  };
}

bool fontFileMayEmbed(const std::string& bytes, unsigned face)
{
  const TrueTypeTableReader read = fontFileTableReader(bytes, face);
  TrueTypeTables tables;
  std::vector<uint8_t> os2;
  if (read("OS/2", os2) && !os2.empty()) tables[trueTypeTag("OS/2")] = std::move(os2);
  Od2dTrueTypeFontData data;
  data.loadTables(tables, 0);  // the embedding bits need no other table
  return data.mayEmbed();
}

bool subsetFontFile(const std::string& bytes, const std::vector<bool>& characters, std::string& program, unsigned face)
{
  program.clear();
  const TrueTypeTableReader read = fontFileTableReader(bytes, face);
  TrueTypeTables tables = readSubsetTables(read, true);
  // A font file that stands by itself names its face: its naming table goes with it (a
  // reader of the package finds the family there).
  std::vector<uint8_t> names;
  if (read("name", names) && !names.empty()) tables[trueTypeTag("name")] = std::move(names);
  Od2dTrueTypeFontData data;
  // Embedding bit 8: the font may be embedded only whole.
  if (data.loadTables(tables, 1u << 8) != 0 || (data.embeddingBits() & 0x0100) != 0) return false;
  // The Unicode map; a symbol font maps its characters from 0xF000 on as well.
  const bool unicode = data.selectCharMap(1) == 0;
  if (!unicode && data.selectCharMap(0) != 0) return false;
  std::vector<bool> glyphs;
  for (size_t code = 0; code < characters.size() && code <= 0xFFFF; ++code) {
    if (!characters[code]) continue;
    // For a symbol font, code 0x41 is tried as 0x41 and as 0xF041, and each glyph found is kept. A
    // 0 in the list means nothing to look up.
    for (const OdUInt32 c : {OdUInt32(code), unicode || code >= 0x100 ? 0u : OdUInt32(0xF000 + code)}) {
      const OdUInt16 glyph = c ? data.glyphOfCode(c) : 0;
      if (glyph == 0) continue;
      if (glyphs.size() <= glyph) glyphs.resize(size_t(glyph) + 1, false);
      glyphs[glyph] = true;
    }
  }
  std::vector<uint8_t> built;
  // Passing null keeps the glyph numbers, which the copied character map still refers to.
  if (!buildTrueTypeSubset(tables, glyphs, built, nullptr)) return false;
  program.assign(built.begin(), built.end());
  return true;
}

}  // namespace RI_ZAZ
