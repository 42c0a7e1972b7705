#include "export/pdf/PdfFonts.h"

#include <cstring>
#include <new>
#include <vector>

#include "export/2d/Od2dTrueTypeFontData.h"
#include "export/pdf/PdfEncoding.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
#include "runtime/font/OdFont.h"

namespace RI_ZAZ {

namespace {
PDFNamePtr name(PDFDocument* document, const char* text) { return PDFName::createObject(document, false, text); }
}  // namespace

// Classes

void PDFFont::init() { setItem("Type", name(document(), "Font").get()); }

void PDFTrueTypeFont::init()
{
  PDFFont::init();
  setItem("Subtype", name(document(), "TrueType").get());
  setItem("Name", name(document(), "").get());
  setItem("BaseFont", name(document(), "").get());
}

void PDFType0Font::init()
{
  PDFFont::init();
  setItem("Subtype", name(document(), "Type0").get());
}

bool PDFType0Font::trimToUsedRange(OdUInt16 first, OdUInt16 last)
{
  PDFArray* descendants = static_cast<PDFArray*>(itemOfKind("DescendantFonts", kPDFArray));
  if (!descendants || descendants->isEmpty() || !(*descendants)[0] || !(*descendants)[0]->isKindOf(kPDFCIDFont))
    return false;
  return static_cast<PDFCIDFont*>((*descendants)[0].get())->trimToUsedRange(first, last);
}

namespace {
// The subset tag before every name of the font: its base font name, `others` of its parts.
void tagFontNames(PDFFont& font, const std::vector<bool>& glyphs, std::initializer_list<std::pair<PDFDictionary*, const char*>> others)
{
  PDFName* base = static_cast<PDFName*>(font.itemOfKind("BaseFont", kPDFName));
  const OdAnsiString plain = base ? base->text() : OdAnsiString();
  const OdAnsiString tagged = subsetTag(glyphs, plain) + plain;
  font.setBaseFont(tagged.c_str());
  for (const auto& other : others) other.first->setItem(other.second, name(font.document(), tagged.c_str()).get());
}
}  // namespace

bool PDFTrueTypeFont::embedSubset(const std::vector<bool>& usedCodes)
{
  PDFFontDescriptor* descriptor = static_cast<PDFFontDescriptor*>(itemOfKind("FontDescriptor", kPDFFontDescriptor));
  PDFObject* file = descriptor ? descriptor->itemOfKind("FontFile2", kPDFFontFileStream) : nullptr;
  if (!file || m_codeGlyphs.length() != 256) return false;
  // The codes shown are the font's one-byte codes.
  std::vector<bool> glyphs(65536, false);
  for (size_t code = 0; code < usedCodes.size() && code < 256; ++code)
    if (usedCodes[code]) glyphs[m_codeGlyphs[OdUInt32(code)]] = true;
  if (!static_cast<PDFFontFileStream*>(file)->replaceBySubset(glyphs, nullptr)) return false;
  tagFontNames(*this, glyphs, {{descriptor, "FontName"}});
  return true;
}

bool PDFType0Font::embedSubset(const std::vector<bool>& usedCodes)
{
  PDFArray* descendants = static_cast<PDFArray*>(itemOfKind("DescendantFonts", kPDFArray));
  if (!descendants || descendants->isEmpty() || !(*descendants)[0] || !(*descendants)[0]->isKindOf(kPDFCIDFont2))
    return false;
  PDFCIDFont2* descendant = static_cast<PDFCIDFont2*>((*descendants)[0].get());
  PDFFontDescriptor* descriptor = static_cast<PDFFontDescriptor*>(descendant->itemOfKind("FontDescriptor", kPDFFontDescriptor));
  PDFObject* file = descriptor ? descriptor->itemOfKind("FontFile2", kPDFFontFileStream) : nullptr;
  PDFCID2GIDStream* map = static_cast<PDFCID2GIDStream*>(descendant->itemOfKind("CIDToGIDMap", kPDFCID2GIDStream));
  if (!file || !map) return false;
  // The map's entries are big-endian glyph numbers, one per code.
  OdArray<OdUInt16> entries;
  map->getGlyphMap(entries);
  const OdUInt8* bytes = reinterpret_cast<const OdUInt8*>(entries.getPtr());
  std::vector<bool> glyphs(65536, false);
  for (size_t code = 0; code < usedCodes.size() && code < entries.length(); ++code)
    if (usedCodes[code]) glyphs[OdUInt16(bytes[2 * code] << 8 | bytes[2 * code + 1])] = true;
  std::vector<uint16_t> numbers;
  if (!static_cast<PDFFontFileStream*>(file)->replaceBySubset(glyphs, &numbers)) return false;
  // The subset numbers its glyphs anew; the map follows.
  OdUInt8* out = reinterpret_cast<OdUInt8*>(entries.asArrayPtr() ? &entries[0] : nullptr);
  for (OdUInt32 code = 0; code < entries.length(); ++code) {
    const OdUInt16 old = OdUInt16(out[2 * code] << 8 | out[2 * code + 1]);
    const OdUInt16 now = old < numbers.size() ? numbers[old] : 0;
    out[2 * code] = OdUInt8(now >> 8);
    out[2 * code + 1] = OdUInt8(now);
  }
  map->setGlyphMap(entries);
  tagFontNames(*this, glyphs, {{descendant, "BaseFont"}, {descriptor, "FontName"}});
  return true;
}

void PDFCIDFont::init() { setItem("Type", name(document(), "Font").get()); }

void PDFCIDFont2::init()
{
  PDFCIDFont::init();
  setItem("Subtype", name(document(), "CIDFontType2").get());
}

PDFCID2GIDStream* PDFCIDFont2::cidToGidMap() const
{
  return static_cast<PDFCID2GIDStream*>(requireItem("CIDToGIDMap", kPDFCID2GIDStream));
}
PDFCIDFontWidthsArray* PDFCIDFont2::widths() const
{
  return static_cast<PDFCIDFontWidthsArray*>(requireItem("W", kPDFCIDFontWidthsArray));
}

bool PDFCIDFont2::trimToUsedRange(OdUInt16 first, OdUInt16 last)
{
  // A font registered without codes keeps its tables.
  if (first > last) return false;
  PDFCID2GIDStream* map = cidToGidMap();
  PDFCIDFontWidthsArray* w = widths();
  OdArray<OdUInt16> entries;
  map->getGlyphMap(entries);
  const OdUInt32 oldLength = entries.length();
  entries.resize(OdUInt32(last) + 1);
  for (OdUInt32 i = oldLength; i < entries.length(); ++i) entries[i] = 0;
  map->setGlyphMap(entries);
  return w->trimWidths(first, last);
}

void PDFFontDescriptor::init() { setItem("Type", name(document(), "FontDescriptor").get()); }

void PDFFontDescriptorFlags::setFlag(int bit, bool on)
{
  const OdUInt32 mask = 1u << ((bit - 1) & 31);
  set(int(on ? OdUInt32(value()) | mask : OdUInt32(value()) & ~mask));
}
bool PDFFontDescriptorFlags::isFlagSet(int bit) const { return (OdUInt32(value()) & (1u << ((bit - 1) & 31))) != 0; }

void PDFFontWidthsArray::setWidths(const int* widths, OdUInt32 count)
{
  if (!widths || count == 0) return;
  clear();
  for (OdUInt32 i = 0; i < count; ++i) appendInteger(widths[i]);
}

void PDFCIDFontWidthsArray::setWidths(const OdArray<OdInt16>& widths)
{
  if (widths.isEmpty()) return;
  clear();
  addWidthRun(0, widths);
}

void PDFCIDFontWidthsArray::addWidthRun(OdUInt16 first, const OdArray<OdInt16>& widths)
{
  appendInteger(first);
  PDFArrayPtr run = PDFArray::createObject(document(), false);
  run->reserve(widths.length());
  for (OdUInt32 i = 0; i < widths.length(); ++i) run->appendInteger(widths[i]);
  append(run);
}

bool PDFCIDFontWidthsArray::trimWidths(OdUInt16 first, OdUInt16 last)
{
  if (length() != 2 || !(*this)[0] || !(*this)[0]->isKindOf(kPDFInteger) || !(*this)[1] ||
      !(*this)[1]->isKindOf(kPDFArray) || first > last)
    return false;
  static_cast<PDFInteger*>((*this)[0].get())->set(first);
  PDFArray* run = static_cast<PDFArray*>((*this)[1].get());
  const OdUInt32 keep = OdUInt32(last) - first + 1;
  OdArray<PDFObjectPtr> kept;
  kept.reserve(keep);
  for (OdUInt32 i = first; i < run->length() && kept.length() < keep; ++i) kept.append((*run)[i]);
  static_cast<OdArray<PDFObjectPtr>&>(*run) = kept;
  return true;
}

void PDFCID2GIDStream::getGlyphMap(OdArray<OdUInt16>& entries) const
{
  const OdUInt32 bytes = OdUInt32(m_data->length());
  entries.resize(bytes / 2);
  m_data->rewind();
  if (entries.length()) m_data->getBytes(&entries[0], entries.length() * 2);
}

void PDFCID2GIDStream::setGlyphMap(const OdArray<OdUInt16>& entries)
{
  if (entries.isEmpty()) return;
  m_data->rewind();
  m_data->truncate();
  m_data->putBytes(entries.getPtr(), entries.length() * 2);
}

void PDFFontFileStream::init()
{
  PDFStream::init();
  setDictionary(PDFEmbeddedFontStreamDictionary::createObject(document(), false).get());
}

OdUInt32 PDFFontFileStream::updateLength()
{
  const OdUInt32 length = PDFStream::updateLength();
  if (m_dictionary) m_dictionary->setInteger("Length1", int(length));
  return length;
}

void PDFFontFileStream::setFontProgram(const void* bytes, OdUInt32 length)
{
  if (!bytes || length == 0) return;
  m_data->putBytes(bytes, length);
}

bool PDFFontFileStream::replaceBySubset(const std::vector<bool>& usedGlyphs, std::vector<uint16_t>* newNumbers)
{
  if (m_source.empty()) return false;
  std::vector<uint8_t> program;
  const bool built = buildTrueTypeSubset(m_source, usedGlyphs, program, newNumbers);
  m_source.clear();
  if (!built) return false;
  m_data->rewind();
  m_data->truncate();
  m_data->putBytes(program.data(), OdUInt32(program.size()));
  return true;
}

PDFFont* PDFFontSubDictionary::findFont(const char* baseFontName, OdAnsiString& key, const char* subtype) const
{
  for (OdUInt32 i = 0; i < entryCount(); ++i) {
    PDFObject* value = entryAt(i).value.get();
    if (!value || !value->isKindOf(kPDFFont)) continue;
    PDFFont* font = static_cast<PDFFont*>(value);
    PDFName* type = static_cast<PDFName*>(font->itemOfKind("Subtype", kPDFName));
    if (!type || type->text() != subtype) continue;
    bool match = false;
    if (font->isKindOf(kPDFType0Font) || font->isKindOf(kPDFTrueTypeFont)) {
      PDFName* base = static_cast<PDFName*>(font->itemOfKind("BaseFont", kPDFName));
      match = base && base->text() == baseFontName;
    } else if (font->isKindOf(kPDFType3Font)) {
      match = entryAt(i).key->text() == baseFontName;
    }
    if (match) {
      key = entryAt(i).key->text();
      return font;
    }
  }
  return nullptr;
}

// Builders

OdAnsiString makeBaseFontName(const Od2dTrueTypeFontData& data, const OdGiTextStyle& style)
{
  OdAnsiString result;
  if (!data.postScriptName(result)) result = OdAnsiString(style.typeface(), 0);
  result.remove(' ');
  const bool bold = style.ttfDescriptor().isBold(), italic = style.ttfDescriptor().isItalic();
  if (bold && italic)
    result += ",BoldItalic";
  else if (bold)
    result += ",Bold";
  else if (italic)
    result += ",Italic";
  return result;
}

int fillFontMetrics(PDFDocument& document, Od2dTrueTypeFontData& data, PDFFont* simpleFont, PDFFontDescriptor* descriptor)
{
  PDFDocument* doc = &document;
  if (simpleFont) {
    OdArray<int> widths;
    if (!data.simpleWidths(widths, 0, 255)) return 3;
    PDFSmartPtr<PDFFontWidthsArray> array = PDFFontWidthsArray::createObject(doc, false);
    array->setWidths(widths.getPtr(), widths.length());
    simpleFont->setInteger("FirstChar", 0);
    simpleFont->setInteger("LastChar", 255);
    simpleFont->setItem("Widths", array.get());
  }
  PDFSmartPtr<PDFRectangle> box = PDFRectangle::createObject(doc, false);
  box->set(data.bboxXMin, data.bboxYMin, data.bboxXMax, data.bboxYMax);
  int flagValue = 0;
  data.descriptorFlags(flagValue);
  PDFSmartPtr<PDFFontDescriptorFlags> flags = PDFFontDescriptorFlags::createObject(doc, false);
  flags->set(flagValue);
  OdAnsiString stretch;
  data.fontStretch(stretch);
  if (!stretch.isEmpty()) descriptor->setItem("FontStretch", name(doc, stretch.c_str()).get());
  int weight = 0;
  if (data.fontWeight(weight)) descriptor->setItem("FontWeight", PDFNumber::createObject(doc, false, double(weight)).get());
  descriptor->setItem("Flags", flags.get());
  descriptor->setItem("FontBBox", box.get());
  double angle = 0.0, cap = 0.0, xh = 0.0;
  data.italicAngle(angle);
  data.capHeight(cap);
  data.xHeight(xh);
  const struct { const char* key; double value; } numbers[] = {
      {"ItalicAngle", angle}, {"Ascent", data.ascent}, {"Descent", data.descent},
      {"CapHeight", cap},     {"XHeight", xh},         {"StemV", 0.0}};
  for (const auto& n : numbers) descriptor->setItem(n.key, PDFNumber::createObject(doc, false, n.value).get());
  return 0;
}

namespace {

PDFFontSubDictionary* fontResources(PDFDocument& document) { return document.sharedResources()->fonts(); }

// The FontFile2 stream: the whole font program, unfiltered (empty when it cannot be fetched),
// and, unless the font's embedding bits forbid subsets (0x0100), the face's tables, from which
// the end of the export makes the subset (a simple font's with its character map).
void embedFontProgram(PDFDocument& document, const Od2dTrueTypeFontData& data, const OdFont* font,
                      PDFFontDescriptor* descriptor, bool simpleFont)
{
  PDFSmartPtr<PDFFontFileStream> file = PDFFontFileStream::createObject(&document, true);
  const OdInt32 size = font->fontTableData(0, 0, nullptr, 0);
  if (size > 0) {
    std::vector<OdUInt8> program;
    try {
      program.resize(size_t(size));
    } catch (const std::bad_alloc&) {
      throw OdError(eOutOfMemory);
    }
    const OdInt32 got = font->fontTableData(0, 0, program.data(), OdUInt32(size));
    if (got == size) file->setFontProgram(program.data(), OdUInt32(size));
  }
  const auto readTable = [font](const char* tag, std::vector<uint8_t>& bytes) {
    // The table access packs the tag first character low.
    const OdUInt32 packed = OdUInt32(OdUInt8(tag[0])) | OdUInt32(OdUInt8(tag[1])) << 8 |
                            OdUInt32(OdUInt8(tag[2])) << 16 | OdUInt32(OdUInt8(tag[3])) << 24;
    const OdInt32 length = font->fontTableData(packed, 0, nullptr, 0);
    if (length <= 0) return false;
    try {
      bytes.resize(size_t(length));
    } catch (const std::bad_alloc&) {
      throw OdError(eOutOfMemory);
    }
    return font->fontTableData(packed, 0, bytes.data(), OdUInt32(length)) == length;
  };
  if ((data.embeddingBits() & 0x0100) == 0) file->setSubsetSource(readSubsetTables(readTable, simpleFont));
  descriptor->setItem("FontFile2", file.get());
}

}  // namespace

OdAnsiString createType0TrueTypeFont(PDFDocument& document, const OdGiTextStyle& style, bool embed, PDFFontPtr& font)
{
  if ((style.flags() & OdGiTextStyle::kShxFont) || !style.getFont()) return OdAnsiString();
  Od2dTrueTypeFontData data;
  if (data.load(style.getFont(), style.ttfDescriptor().flags()) != 0) return OdAnsiString();
  PDFFontSubDictionary* fonts = fontResources(document);
  const OdAnsiString baseFont = makeBaseFontName(data, style);
  OdAnsiString key;
  if (PDFFont* found = fonts->findFont(baseFont.c_str(), key, "Type0")) {
    font = found;
    return key;
  }
  OdArray<OdInt16> widths;
  if (!data.cidWidths(0xFFFF, widths)) return OdAnsiString();
  OdArray<OdUInt16> glyphMap;
  if (!data.buildGlyphMap(0xFFFF, glyphMap, true)) return OdAnsiString();
  const OdAnsiString resourceName = fonts->makeName("Type0TTF")->text();

  PDFDocument* doc = &document;
  PDFSmartPtr<PDFCIDSystemInfo> info = PDFCIDSystemInfo::createObject(doc, true);
  info->setItem("Registry", PDFLiteralString::createObject(doc, false, "Adobe").get());
  info->setItem("Ordering", PDFLiteralString::createObject(doc, false, "Identity").get());
  info->setInteger("Supplement", 0);
  PDFSmartPtr<PDFType0Font> type0 = PDFType0Font::createObject(doc, true);
  type0->setBaseFont(baseFont.c_str());
  type0->setItem("Encoding", name(doc, "Identity-H").get());
  // A ToUnicode entry must be a CMap stream: the CIDs are the characters' UTF-16 units.
  PDFToUnicodeCMapPtr toUnicode = PDFToUnicodeCMap::createObject(doc, true);
  toUnicode->setTwoByteIdentityMap();
  if (document.compressStreams()) toUnicode->addFilter("FlateDecode");
  type0->setItem("ToUnicode", toUnicode.get());
  PDFSmartPtr<PDFCIDFont2> descendant = PDFCIDFont2::createObject(doc, true);
  descendant->setItem("BaseFont", name(doc, baseFont.c_str()).get());
  descendant->setItem("CIDSystemInfo", info.get());
  PDFSmartPtr<PDFCIDFontWidthsArray> w = PDFCIDFontWidthsArray::createObject(doc, true);
  w->setWidths(widths);
  descendant->setItem("W", w.get());
  PDFSmartPtr<PDFFontDescriptor4CIDFont> descriptor = PDFFontDescriptor4CIDFont::createObject(doc, true);
  fillFontMetrics(document, data, nullptr, descriptor.get());
  descriptor->setItem("FontName", name(doc, baseFont.c_str()).get());
  descendant->setItem("FontDescriptor", descriptor.get());
  PDFSmartPtr<PDFCID2GIDStream> map = PDFCID2GIDStream::createObject(doc, true);
  map->setGlyphMap(glyphMap);
  descendant->setItem("CIDToGIDMap", map.get());
  PDFArrayPtr descendants = PDFArray::createObject(doc, true);
  descendants->append(PDFObjectPtr(descendant.get()));
  type0->setItem("DescendantFonts", descendants.get());
  if (embed && data.mayEmbed()) embedFontProgram(document, data, style.getFont(), descriptor.get(), false);
  fonts->setItem(resourceName.c_str(), type0.get());
  font = type0.get();
  return resourceName;
}

OdAnsiString createSimpleTrueTypeFont(PDFDocument& document, const OdGiTextStyle& style, bool embed, PDFFontPtr& font)
{
  PDFFontSubDictionary* fonts = fontResources(document);
  if (!style.getFont()) return OdAnsiString();
  Od2dTrueTypeFontData data;
  if (data.load(style.getFont(), style.ttfDescriptor().flags()) != 0) return OdAnsiString();
  const OdAnsiString baseFont = makeBaseFontName(data, style);
  OdAnsiString key;
  if (PDFFont* found = fonts->findFont(baseFont.c_str(), key, "TrueType")) {
    font = found;
    return key;
  }
  const OdAnsiString resourceName = fonts->makeName("TrueType")->text();
  PDFDocument* doc = &document;
  PDFSmartPtr<PDFTrueTypeFont> simple = PDFTrueTypeFont::createObject(doc, true);
  simple->setItem("Name", name(doc, resourceName.c_str()).get());
  simple->setBaseFont(baseFont.c_str());
  PDFSmartPtr<PDFFontDescriptor> descriptor = PDFFontDescriptor::createObject(doc, true);
  if (fillFontMetrics(document, data, simple.get(), descriptor.get()) != 0) throw PdfExceptionEx(0x10009);
  descriptor->setItem("FontName", name(doc, baseFont.c_str()).get());
  PDFFontDescriptorFlags* flags = static_cast<PDFFontDescriptorFlags*>(descriptor->requireItem("Flags", kPDFFontDescriptorFlags));
  flags->setFlag(6, true);
  flags->setFlag(3, false);
  if (embed && data.mayEmbed()) {
    embedFontProgram(document, data, style.getFont(), descriptor.get(), true);
    OdArray<int> widths;
    OdArray<OdUInt16> glyphs;
    if (data.simpleWidths(widths, 0, 255, &glyphs)) simple->setCodeGlyphs(glyphs);
  }
  simple->setItem("FontDescriptor", descriptor.get());
  // The codes are the characters U+0000 to U+00FF (simpleFontCodes), so that the text can be
  // searched and copied.
  PDFToUnicodeCMapPtr toUnicode = PDFToUnicodeCMap::createObject(doc, true);
  toUnicode->setOneByteIdentityMap();
  if (document.compressStreams()) toUnicode->addFilter("FlateDecode");
  simple->setItem("ToUnicode", toUnicode.get());
  fonts->setItem(resourceName.c_str(), simple.get());
  font = simple.get();
  return resourceName;
}

OdArray<OdUInt16> simpleFontCodes(const OdArray<OdUInt16>& characters)
{
  OdArray<OdUInt16> codes;
  codes.reserve(characters.length());
  for (OdUInt16 c : characters) codes.append(c < 0x100 ? c : (c >= 0xF000 && c <= 0xF0FF) ? OdUInt16(c & 0xFF) : 0);
  return codes;
}

}  // namespace RI_ZAZ
