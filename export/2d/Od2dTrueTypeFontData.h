// The TrueType tables the exporters need, read through the font's raw table access: metrics of
// the font descriptor, the PostScript name, the Windows character map (formats 0 and 4) and the
// glyph widths (the PDF fonts, and the DWF text's height). Every read is checked against what
// the table holds.
#pragma once
#include "export/2d/Od2dFontSubset.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdArray.h"

class OdFont;
class OdGiTextStyle;

// The em of a TrueType text style's font in units of its capitals' height: "A" measured in the
// font's outlines (its top and its advance) and in its metrics table (its advance in thousandths
// of the em). 0 when the font is not loaded or cannot tell.
double od2dTrueTypeEmPerCapitalHeight(const OdGiTextStyle& style);

class Od2dTrueTypeFontData
{
public:
  Od2dTrueTypeFontData() = default;
  Od2dTrueTypeFontData(const Od2dTrueTypeFontData&) = delete;
  Od2dTrueTypeFontData& operator=(const Od2dTrueTypeFontData&) = delete;

  // 0, or 3 when "head" or "hhea" cannot be read. `descriptor`: bits 0-1 pitch, 4-7 family,
  // 8-15 character set.
  int load(const OdFont* font, OdUInt32 descriptor);
  // The same over the whole tables of a face (a font file's, readFontFileTables), which the
  // caller keeps while this is used.
  int loadTables(const RI_ZAZ::TrueTypeTables& tables, OdUInt32 descriptor);
  // 0 when a Windows subtable of the encoding in format 0 or 4 was selected, else 3.
  int selectCharMap(OdUInt16 encodingId);
  // The glyph of every code 0 to lastCode of the selected format-4 map; with `swap` each entry
  // has its bytes exchanged (big-endian in memory).
  bool buildGlyphMap(OdUInt32 lastCode, OdArray<OdUInt16>& glyphs, bool swap) const;
  // The glyph of a code in the selected character map; 0 when it maps none or none is selected.
  OdUInt16 glyphOfCode(OdUInt32 code) const { return m_format == 0xFFFF ? 0 : glyphOf(code); }
  bool readHorizontalMetrics(OdUInt32 count, OdArray<OdUInt16>& advances) const;
  // With `glyphs`, also the glyph of each code.
  bool simpleWidths(OdArray<int>& widths, OdUInt32 firstCode, OdUInt32 lastCode, OdArray<OdUInt16>* glyphs = nullptr);
  bool cidWidths(OdUInt32 lastCode, OdArray<OdInt16>& widths);
  void fontStretch(OdAnsiString& name) const;
  bool fontWeight(int& weight) const;
  bool italicAngle(double& angle) const;
  bool capHeight(double& height) const;
  bool xHeight(double& height) const;
  bool descriptorFlags(int& flags) const;
  int embeddingBits() const;
  bool mayEmbed() const;
  bool postScriptName(OdAnsiString& name) const;

  // The Windows encoding of a character set: symbol 0, Shift-JIS 2, others 1.
  static OdUInt16 encodingOfCharset(int charset);
  OdUInt16 descriptorEncoding() const { return encodingOfCharset(int((m_descriptor >> 8) & 0xFF)); }

  int bboxXMin = 0, bboxYMin = 0, bboxXMax = 0, bboxYMax = 0;
  double descent = 0.0;
  double ascent = 0.0;
  double stemWidth = 0.0;
  double unitsPerEm = 1000.0;

private:
  // Reads `size` bytes of the table at the offset; false unless all of them came.
  bool read(const char* tag, OdUInt32 offset, void* buffer, OdUInt32 size) const;
  // Reads up to `size` bytes; false unless at least `needed` came (the rest is zero).
  bool readAtLeast(const char* tag, void* buffer, OdUInt32 size, OdUInt32 needed) const;
  OdUInt16 glyphOf(OdUInt32 code) const;
  bool widthOf(const OdArray<OdUInt16>& advances, OdUInt32 glyph, int& width) const;
  bool nameSearch(OdUInt16 encodingId, OdAnsiString& name) const;
  int loadHeaders(OdUInt32 descriptor);

  const OdFont* m_font = nullptr;
  const RI_ZAZ::TrueTypeTables* m_tables = nullptr;
  OdUInt32 m_descriptor = 0;
  OdUInt16 m_numberOfHMetrics = 0;
  // The selected subtable: format 0 glyph bytes, or the format-4 arrays in host order.
  OdUInt16 m_format = 0xFFFF;
  OdArray<OdUInt8> m_format0;
  OdArray<OdUInt16> m_endCount, m_startCount, m_idDelta, m_idRangeOffset, m_glyphIds;
};
