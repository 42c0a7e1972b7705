/*
 * Reads metrics, names, character maps and glyph widths out of big-endian TrueType tables, which
 * come either from a font object or from a map of whole tables. Loading picks the source and reads
 * the header tables first, because the em size and the metric count found there serve the later
 * width and height calls. The width methods select a character map themselves, turn codes into
 * glyphs with it and look up the advances; that selection stays in the object until the next one.
 * The other readers fetch their table anew on each call.
 */
#include "export/2d/Od2dTrueTypeFontData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/font/OdFont.h"

namespace {

// Packs the first character into the low byte ("head" gives 0x64616568), the order used for the
// font's table access. The keys of the table map have the first character high, so the two forms
// cannot be exchanged.
OdUInt32 packTag(const char* tag)
{
  return OdUInt32(OdUInt8(tag[0])) | OdUInt32(OdUInt8(tag[1])) << 8 | OdUInt32(OdUInt8(tag[2])) << 16 |
         OdUInt32(OdUInt8(tag[3])) << 24;
}
OdUInt16 readU16(const OdUInt8* p) { return OdUInt16(p[0] << 8 | p[1]); }
OdInt16 s16(const OdUInt8* p) { return OdInt16(readU16(p)); }
OdUInt32 readU32(const OdUInt8* p) { return OdUInt32(p[0]) << 24 | OdUInt32(p[1]) << 16 | OdUInt32(p[2]) << 8 | p[3]; }

}  // namespace

bool Od2dTrueTypeFontData::read(const char* tag, OdUInt32 offset, void* buffer, OdUInt32 size) const
{
  if (m_tables) {
    const auto found = m_tables->find(RI_ZAZ::trueTypeTag(tag));
    // The offset is tested first so that the unsigned subtraction cannot wrap. Of a 10-byte table,
    // 4 bytes at offset 8 are refused, as only 2 remain.
    if (found == m_tables->end() || offset > found->second.size() || size > found->second.size() - offset) return false;
    if (size) memcpy(buffer, found->second.data() + offset, size);
    return true;
  }
  if (!m_font) return false;
  if (size == 0) return true;
  return m_font->fontTableData(packTag(tag), offset, buffer, size) == OdInt32(size);
}

bool Od2dTrueTypeFontData::readAtLeast(const char* tag, void* buffer, OdUInt32 size, OdUInt32 needed) const
{
  // Cleared first, so a short table leaves zeros behind it: a 78-byte "OS/2" read into 88 bytes
  // ends in ten zeros.
  memset(buffer, 0, size);
  if (m_tables) {
    const auto found = m_tables->find(RI_ZAZ::trueTypeTag(tag));
    if (found == m_tables->end()) return false;
    const size_t got = std::min<size_t>(size, found->second.size());
    if (got) memcpy(buffer, found->second.data(), got);
    return got >= needed;
  }
  if (!m_font) return false;
  const OdInt32 got = m_font->fontTableData(packTag(tag), 0, buffer, size);
  // Compared as signed numbers, so a negative result fails as well.
  return got >= OdInt32(needed);
}

OdUInt16 Od2dTrueTypeFontData::encodingOfCharset(int charset) { return charset == 2 ? 0 : (charset == 128 ? 2 : 1); }

int Od2dTrueTypeFontData::load(const OdFont* font, OdUInt32 descriptor)
{
  // Exactly one source is set, since the readers turn to the table map whenever it is there. Only
  // the pointer is kept, so the font must outlive the use of this object.
  m_font = font;
  m_tables = nullptr;
  return loadHeaders(descriptor);
}

int Od2dTrueTypeFontData::loadTables(const RI_ZAZ::TrueTypeTables& tables, OdUInt32 descriptor)
{
  m_font = nullptr;
  m_tables = &tables;
  return loadHeaders(descriptor);
}

int Od2dTrueTypeFontData::loadHeaders(OdUInt32 descriptor)
{
  m_descriptor = descriptor;
  OdUInt8 head[56], hhea[36];
  if (!readAtLeast("head", head, sizeof(head), 54) || !readAtLeast("hhea", hhea, sizeof(hhea), 36)) return 3;
  unitsPerEm = readU16(head + 18);
  // The metrics below are divided by the em, so a zero one ends the load.
  if (unitsPerEm <= 0.0) return 3;
  // Metrics are kept in thousandths of the em; the box is cut toward zero, so -431 in an em of
  // 2048 gives -210.
  bboxXMin = int(s16(head + 36) * 1000 / unitsPerEm);
  bboxYMin = int(s16(head + 38) * 1000 / unitsPerEm);
  bboxXMax = int(s16(head + 40) * 1000 / unitsPerEm);
  bboxYMax = int(s16(head + 42) * 1000 / unitsPerEm);
  ascent = s16(hhea + 4) * 1000 / unitsPerEm;
  descent = s16(hhea + 6) * 1000 / unitsPerEm;
  stemWidth = 0.0;
  // The number of full entries in "hmtx"; glyphs beyond it have no advance of their own.
  m_numberOfHMetrics = readU16(hhea + 34);
  return 0;
}

int Od2dTrueTypeFontData::selectCharMap(OdUInt16 encodingId)
{
  // The old selection is dropped before anything is read, so after a failure no map is selected
  // rather than a stale one.
  m_format = 0xFFFF;
  m_format0.clear();
  m_endCount.clear();
  m_startCount.clear();
  m_idDelta.clear();
  m_idRangeOffset.clear();
  m_glyphIds.clear();
  OdUInt8 header[4];
  if (!read("cmap", 0, header, 4)) return 3;
  const OdUInt16 numTables = readU16(header + 2);
  std::vector<OdUInt8> records(size_t(numTables) * 8);
  if (!read("cmap", 4, records.data(), OdUInt32(records.size()))) return 3;
  for (OdUInt16 i = 0; i < numTables; ++i) {
    const OdUInt8* r = records.data() + size_t(i) * 8;
    // Platform 3 is Windows. A matching record that cannot be read or has another format is passed
    // over, and the search goes on to the next.
    if (readU16(r) != 3 || readU16(r + 2) != encodingId) continue;
    const OdUInt32 offset = readU32(r + 4);
    OdUInt8 fmt[2];
    if (!read("cmap", offset, fmt, 2)) continue;
    if (readU16(fmt) == 0) {
      // A 6-byte header followed by one glyph byte for each of the 256 codes.
      OdUInt8 table[262];
      if (!read("cmap", offset, table, sizeof(table))) continue;
      m_format0.resize(256);
      memcpy(&m_format0[0], table + 6, 256);
      m_format = 0;
      return 0;
    }
    if (readU16(fmt) == 4) {
      OdUInt8 head[14];
      if (!read("cmap", offset, head, sizeof(head))) continue;
      const OdUInt16 length = readU16(head + 2);
      const OdUInt32 segCount = readU16(head + 6) / 2;
      // The four segment arrays and the pad must lie within the subtable.
      if (segCount == 0 || length < 16 + 8 * segCount) continue;
      std::vector<OdUInt8> table(length);
      if (!read("cmap", offset, table.data(), length)) continue;
      const OdUInt8* p = table.data() + 14;
      // Each call moves the shared pointer on, so the calls below must stay in the order of the
      // arrays in the table.
      auto fill = [&p](OdArray<OdUInt16>& out, OdUInt32 n) {
        out.resize(n);
        for (OdUInt32 k = 0; k < n; ++k, p += 2) out[k] = readU16(p);
      };
      fill(m_endCount, segCount);
      p += 2;  // reservedPad
      fill(m_startCount, segCount);
      fill(m_idDelta, segCount);
      fill(m_idRangeOffset, segCount);
      // What is left after the header, pad and segment arrays: a length of 40 with 2 segments
      // leaves 4 glyph words.
      fill(m_glyphIds, (length - 16 - 8 * segCount) / 2);
      m_format = 4;
      return 0;
    }
  }
  return 3;
}

// Finds the first segment whose end is not below the code, then checks that the segment also
// starts at or before it; a code in a gap gives glyph 0.
OdUInt16 Od2dTrueTypeFontData::glyphOf(OdUInt32 code) const
{
  if (m_format == 0) return code < 256 ? m_format0[code] : 0;
  // Segment lookup (a binary search; the segments are sorted by end code).
  OdUInt32 lo = 0, hi = m_endCount.length();
  while (lo < hi) {
    const OdUInt32 mid = (lo + hi) / 2;
    if (m_endCount[mid] < code) lo = mid + 1; else hi = mid;
  }
  if (lo >= m_endCount.length()) return 0;
  const OdUInt32 index = lo;
  // A segment ending at 0xFFFF is taken as the closing one and maps nothing.
  if (code < m_startCount[index] || m_endCount[index] == 0xFFFF) return 0;
  // The sum wraps at 16 bits, which lets a delta act as negative: 0xFFE3 with code 65 gives glyph
  // 36.
  if (m_idRangeOffset[index] == 0) return OdUInt16((m_idDelta[index] + code) & 0xFFFF);
  // The word idRangeOffset/2 + (c - start) words after idRangeOffset[index] itself.
  const OdUInt32 segCount = m_endCount.length();
  // The offset counts from its own place in the offset array, so the rest of that array is taken
  // off to get an index into the glyph words. With 3 segments, index 1, offset 4 and the third
  // code of the segment, the word is 5 and the glyph index 2.
  const OdUInt32 word = index + m_idRangeOffset[index] / 2 + (code - m_startCount[index]);
  if (word < segCount) return 0;
  const OdUInt32 glyphIndex = word - segCount;
  if (glyphIndex >= m_glyphIds.length()) return 0;
  const OdUInt16 glyph = m_glyphIds[glyphIndex];
  // Glyph 0 means no glyph and must stay 0, so the delta is added to the others only.
  return glyph ? OdUInt16((glyph + m_idDelta[index]) & 0xFFFF) : 0;
}

bool Od2dTrueTypeFontData::buildGlyphMap(OdUInt32 lastCode, OdArray<OdUInt16>& glyphs, bool swap) const
{
  if (m_format != 4) return false;
  glyphs.resize(lastCode + 1);
  for (OdUInt32 c = 0; c <= lastCode; ++c) {
    const OdUInt16 g = glyphOf(c);
    glyphs[c] = swap ? OdUInt16((g >> 8) | (g << 8)) : g;
  }
  return true;
}

bool Od2dTrueTypeFontData::readHorizontalMetrics(OdUInt32 count, OdArray<OdUInt16>& advances) const
{
  // Refusing zero entries means that a successful read leaves at least one advance, which the
  // width lookup relies on.
  if (count == 0) return false;
  std::vector<OdUInt8> bytes(size_t(count) * 4);
  if (!read("hmtx", 0, bytes.data(), OdUInt32(bytes.size()))) return false;
  advances.resize(count);
  // An entry holds the advance and then the side bearing, 2 bytes each; the bearing is skipped.
  for (OdUInt32 i = 0; i < count; ++i) advances[i] = readU16(bytes.data() + size_t(i) * 4);
  return true;
}

bool Od2dTrueTypeFontData::widthOf(const OdArray<OdUInt16>& advances, OdUInt32 glyph, int& width) const
{
  // Glyphs past the last entry share its advance, as TrueType lays down. The array must not be
  // empty, or the last index would wrap.
  const OdUInt32 index = glyph < advances.length() ? glyph : advances.length() - 1;
  width = int(advances[index] * 1000 / unitsPerEm);
  return true;
}

bool Od2dTrueTypeFontData::simpleWidths(OdArray<int>& widths, OdUInt32 firstCode, OdUInt32 lastCode,
                                    OdArray<OdUInt16>* glyphs)
{
  // The upper bound also keeps the direct index into the 256 entries of a format 0 map in range.
  if (firstCode > lastCode || lastCode > 255) return false;
  OdUInt16 encoding = descriptorEncoding();
  // Falls back to the symbol map and records that choice, because it decides how codes are looked
  // up below.
  if (selectCharMap(encoding) != 0) {
    if (selectCharMap(0) != 0) return false;
    encoding = 0;
  }
  OdArray<OdUInt16> advances;
  if (!readHorizontalMetrics(m_numberOfHMetrics, advances)) return false;
  widths.resize(lastCode - firstCode + 1);
  if (glyphs) glyphs->resize(widths.length());
  for (OdUInt32 i = 0; i < widths.length(); ++i) {
    const OdUInt32 code = firstCode + i;
    // Symbol fonts keep their characters from 0xF000 on, so code 65 is looked up as 0xF041.
    const OdUInt32 glyph = m_format == 4 ? glyphOf(encoding == 0 ? code + 0xF000 : code) : m_format0[code];
    widthOf(advances, glyph, widths[i]);
    if (glyphs) (*glyphs)[i] = OdUInt16(glyph);
  }
  return true;
}

bool Od2dTrueTypeFontData::cidWidths(OdUInt32 lastCode, OdArray<OdInt16>& widths)
{
  // The Unicode map is tried before the symbol one, whatever the character set of the descriptor.
  // Codes are looked up as they are, without the symbol shift.
  if (selectCharMap(1) != 0 && selectCharMap(0) != 0) return false;
  if (m_format != 4) return false;
  OdArray<OdUInt16> glyphs, advances;
  if (!buildGlyphMap(lastCode, glyphs, false) || !readHorizontalMetrics(m_numberOfHMetrics, advances)) return false;
  widths.resize(lastCode + 1);
  for (OdUInt32 c = 0; c <= lastCode; ++c) {
    int width = 0;
    widthOf(advances, glyphs[c], width);
    widths[c] = OdInt16(width);
  }
  return true;
}

void Od2dTrueTypeFontData::fontStretch(OdAnsiString& name) const
{
  static const char* const kNames[] = {"UltraCondensed", "ExtraCondensed", "Condensed", "SemiCondensed", "Normal",
                                       "SemiExpanded", "Expanded", "ExtraExpanded", "UltraExpanded"};
  name.empty();
  OdUInt8 os2[88];
  if (!readAtLeast("OS/2", os2, sizeof(os2), 78)) return;
  const OdUInt16 widthClass = readU16(os2 + 6);
  // A class outside 1 to 9 leaves the name empty, as a missing table does; 5 gives "Normal".
  if (widthClass >= 1 && widthClass <= 9) name = kNames[widthClass - 1];
}

bool Od2dTrueTypeFontData::fontWeight(int& weight) const
{
  OdUInt8 os2[88];
  if (!readAtLeast("OS/2", os2, sizeof(os2), 78)) return false;
  weight = readU16(os2 + 4);
  return true;
}

bool Od2dTrueTypeFontData::italicAngle(double& angle) const
{
  angle = 0.0;
  OdUInt8 post[32];
  if (!readAtLeast("post", post, sizeof(post), 32)) return false;
  // A 16.16 fixed number: only the high word carries the sign and the fraction is added to it, so
  // -12.5 is stored as -13 and 0.5.
  angle = s16(post + 4) + readU16(post + 6) / 65536.0;
  return true;
}

bool Od2dTrueTypeFontData::capHeight(double& height) const
{
  height = 0.0;
  OdUInt8 pclt[56];
  if (!readAtLeast("PCLT", pclt, sizeof(pclt), 54)) return false;
  height = readU16(pclt + 16) * 1000 / unitsPerEm;
  return true;
}

bool Od2dTrueTypeFontData::xHeight(double& height) const
{
  height = 0.0;
  OdUInt8 pclt[56];
  if (!readAtLeast("PCLT", pclt, sizeof(pclt), 54)) return false;
  height = readU16(pclt + 10) * 1000 / unitsPerEm;
  return true;
}

bool Od2dTrueTypeFontData::descriptorFlags(int& flags) const
{
  flags = 32;
  if ((m_descriptor & 3) == 2) flags += 1;
  if ((m_descriptor & 0xF0) == 0x40) flags += 8;
  // A missing table does not stop the work: the flags from the other sources are still set, and
  // the result tells that some could not be determined.
  bool complete = true;
  OdUInt8 os2[88];
  if (readAtLeast("OS/2", os2, sizeof(os2), 78)) {
    if (os2[33] == 1) flags += 2;
  } else {
    complete = false;
  }
  OdUInt8 post[32];
  if (readAtLeast("post", post, sizeof(post), 32)) {
    if (readU32(post + 4) != 0) flags += 64;
  } else {
    complete = false;
  }
  return complete;
}

int Od2dTrueTypeFontData::embeddingBits() const
{
  OdUInt8 os2[88];
  // 255 stands for a missing table; being neither 2 nor 4, it lets the font be embedded.
  if (!readAtLeast("OS/2", os2, sizeof(os2), 78)) return 255;
  return s16(os2 + 8);
}

bool Od2dTrueTypeFontData::mayEmbed() const
{
  const int bits = embeddingBits();
  return bits != 2 && bits != 4;
}

bool Od2dTrueTypeFontData::nameSearch(OdUInt16 encodingId, OdAnsiString& name) const
{
  name.empty();
  OdUInt8 header[6];
  if (!read("name", 0, header, 6)) return false;
  const OdUInt16 count = readU16(header + 2), stringOffset = readU16(header + 4);
  std::vector<OdUInt8> records(size_t(count) * 12);
  if (!read("name", 6, records.data(), OdUInt32(records.size()))) return false;
  for (OdUInt16 i = 0; i < count; ++i) {
    const OdUInt8* r = records.data() + size_t(i) * 12;
    // Windows platform, US English, name 6 (the PostScript name). The first such record decides;
    // later ones are not tried.
    if (readU16(r) != 3 || readU16(r + 2) != encodingId || readU16(r + 4) != 0x409 || readU16(r + 6) != 6) continue;
    std::vector<OdUInt8> text(readU16(r + 8));
    if (!read("name", OdUInt32(stringOffset) + readU16(r + 10), text.data(), OdUInt32(text.size()))) return false;
    for (size_t k = 0; k + 1 < text.size(); k += 2) {
      // The text is UTF-16 with the high byte first. A character that does not fit one byte voids
      // the whole name, so no partly converted name is returned.
      if (text[k] != 0) {
        name.empty();
        break;
      }
      name += char(text[k + 1]);
    }
    return !name.isEmpty();
  }
  return false;
}

bool Od2dTrueTypeFontData::postScriptName(OdAnsiString& name) const
{
  // The second search starts by emptying the name, so nothing of a failed first one remains.
  return nameSearch(descriptorEncoding(), name) || nameSearch(0, name);
}

double od2dTrueTypeEmPerCapitalHeight(const OdGiTextStyle& style)
{
  OdFont* font = style.getFont();
  Od2dTrueTypeFontData data;
  OdArray<int> widths;
  if (!font || !style.fontsLoaded() || data.load(font, style.ttfDescriptor().flags()) != 0 ||
      !data.simpleWidths(widths, 'A', 'A') || widths.size() != 1 || widths[0] <= 0)
    return 0.0;
  // Measured on a copy, at size 1 without stretch or slant, so that the advance differs from the
  // one in the table by the em alone.
  OdGiTextStyle unit(style);
  unit.setTextSize(1.0);
  unit.setXScale(1.0);
  unit.setObliquingAngle(0.0);
  OdGePoint3d low, high, end;
  const OdChar letter[2] = {u'A', 0};
  odGiTextExtents(unit, nullptr, letter, 1, low, high, end);
  // The drawn advance over its share of the em gives the em, which is then divided by the letter's
  // height: 0.92 drawn, 667 in the table and height 1 give about 1.38.
  return high.y > 0.0 && end.x > 0.0 ? end.x * 1000.0 / widths[0] / high.y : 0.0;
}
