// PDF font resources for TrueType text: a composite font (Type0, Identity-H, one CIDFontType2
// descendant with a CIDToGIDMap) or, when that cannot be made, a simple TrueType font; both with
// a font descriptor from the font's own tables, width arrays and, when asked and permitted, the
// embedded font program. Fonts live in the shared Font resources and are made once per document.
#pragma once
#include <vector>

#include "export/2d/Od2dFontSubset.h"
#include "export/pdf/model/PdfDocument.h"

class OdGiTextStyle;
class Od2dTrueTypeFontData;

namespace RI_ZAZ {

class PDFFont : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFFont, kPDFFont, PDFDictionary)
  void init() override;
  // Cuts the font's tables to the codes first to last; false when the font does not trim.
  virtual bool trimToUsedRange(OdUInt16 first, OdUInt16 last) { return false; }
  // Replaces the embedded font program by the subset of the glyphs of the codes marked in
  // `usedCodes` and tags the font's names; false when the font keeps what it has.
  virtual bool embedSubset(const std::vector<bool>&) { return false; }
  PDFName* subtype() const { return static_cast<PDFName*>(requireItem("Subtype", kPDFName)); }
  PDFName* baseFont() const { return static_cast<PDFName*>(requireItem("BaseFont", kPDFName)); }
  void setBaseFont(const char* name) { setItem("BaseFont", PDFName::createObject(document(), false, name).get()); }
};
typedef PDFSmartPtr<PDFFont> PDFFontPtr;

class PDFTrueTypeFont : public PDFFont
{
  PDF_DECLARE_OBJECT(PDFTrueTypeFont, kPDFTrueTypeFont, PDFFont)
  void init() override;
  bool trimToUsedRange(OdUInt16, OdUInt16) override { return true; }
  // The subset keeps the glyph numbers and the character map, so the codes stay valid.
  bool embedSubset(const std::vector<bool>& usedCodes) override;
  // The glyph of each one-byte code 0 to 255, as the font's character map gives it.
  void setCodeGlyphs(const OdArray<OdUInt16>& glyphs) { m_codeGlyphs = glyphs; }

private:
  OdArray<OdUInt16> m_codeGlyphs;
};

class PDFType0Font : public PDFFont
{
  PDF_DECLARE_OBJECT(PDFType0Font, kPDFType0Font, PDFFont)
  void init() override;
  bool trimToUsedRange(OdUInt16 first, OdUInt16 last) override;
  bool embedSubset(const std::vector<bool>& usedCodes) override;
  PDFArray* descendantFonts() const { return static_cast<PDFArray*>(requireItem("DescendantFonts", kPDFArray)); }
};

class PDFCIDFont : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFCIDFont, kPDFCIDFont, PDFDictionary)
  void init() override;
  virtual bool trimToUsedRange(OdUInt16, OdUInt16) { return false; }
};

class PDFCIDFont2;
class PDFCIDFontWidthsArray;
class PDFCID2GIDStream;

class PDFCIDFont2 : public PDFCIDFont
{
  PDF_DECLARE_OBJECT(PDFCIDFont2, kPDFCIDFont2, PDFCIDFont)
  void init() override;
  bool trimToUsedRange(OdUInt16 first, OdUInt16 last) override;
  PDFCID2GIDStream* cidToGidMap() const;
  PDFCIDFontWidthsArray* widths() const;
};

class PDFFontDescriptor : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFFontDescriptor, kPDFFontDescriptor, PDFDictionary)
  void init() override;
};

class PDFFontDescriptor4CIDFont : public PDFFontDescriptor
{
  PDF_DECLARE_OBJECT(PDFFontDescriptor4CIDFont, kPDFFontDescriptor4CIDFont, PDFFontDescriptor)
  virtual bool setCIDSet(PDFObject*, PDFObject*) { return true; }
};

// Font flags; bits count from 1 as in PDF.
class PDFFontDescriptorFlags : public PDFInteger
{
  PDF_DECLARE_OBJECT(PDFFontDescriptorFlags, kPDFFontDescriptorFlags, PDFInteger)
  void setFlag(int bit, bool on);
  bool isFlagSet(int bit) const;
};

class PDFFontWidthsArray : public PDFArray
{
  PDF_DECLARE_OBJECT(PDFFontWidthsArray, kPDFFontWidthsArray, PDFArray)
  void setWidths(const int* widths, OdUInt32 count);
};

// [first [w(first) w(first + 1) ...]]
class PDFCIDFontWidthsArray : public PDFArray
{
  PDF_DECLARE_OBJECT(PDFCIDFontWidthsArray, kPDFCIDFontWidthsArray, PDFArray)
  void setWidths(const OdArray<OdInt16>& widths);
  void addWidthRun(OdUInt16 first, const OdArray<OdInt16>& widths);
  bool trimWidths(OdUInt16 first, OdUInt16 last);
};

// One big-endian glyph id per CID, CID 0 first.
class PDFCID2GIDStream : public PDFStream
{
  PDF_DECLARE_OBJECT(PDFCID2GIDStream, kPDFCID2GIDStream, PDFStream)
  void getGlyphMap(OdArray<OdUInt16>& entries) const;
  void setGlyphMap(const OdArray<OdUInt16>& entries);
};

class PDFCIDSystemInfo : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFCIDSystemInfo, kPDFCIDSystemInfo, PDFDictionary)
};

class PDFEmbeddedFontStreamDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_OBJECT(PDFEmbeddedFontStreamDictionary, kPDFEmbeddedFontStreamDictionary, PDFStreamDictionary)
};

// The embedded font program; Length1 follows Length.
class PDFFontFileStream : public PDFStream
{
  PDF_DECLARE_OBJECT(PDFFontFileStream, kPDFFontFileStream, PDFStream)
  void init() override;
  OdUInt32 updateLength() override;
  void setFontProgram(const void* bytes, OdUInt32 length);
  // The face's tables, kept until the document knows which glyphs it shows.
  void setSubsetSource(TrueTypeTables tables) { m_source = std::move(tables); }
  // Replaces the program by the subset of the marked glyphs, renumbered when `newNumbers` is
  // given (see buildTrueTypeSubset); false (program unchanged) when there is no source or it
  // is no TrueType outline font.
  bool replaceBySubset(const std::vector<bool>& usedGlyphs, std::vector<uint16_t>* newNumbers);

private:
  TrueTypeTables m_source;
};

// The base font name: the PostScript name (or the typeface), blanks removed, with ",Bold",
// ",Italic" or ",BoldItalic".
OdAnsiString makeBaseFontName(const Od2dTrueTypeFontData& data, const OdGiTextStyle& style);
// Fills the descriptor (and, given a simple font, its widths); 3 when the widths of a simple
// font cannot be computed.
int fillFontMetrics(PDFDocument& document, Od2dTrueTypeFontData& data, PDFFont* simpleFont, PDFFontDescriptor* descriptor);

// The resource name of a composite font for the style (made or found), with the font in `font`;
// empty (font untouched) when the composite form cannot be made.
OdAnsiString createType0TrueTypeFont(PDFDocument& document, const OdGiTextStyle& style, bool embed, PDFFontPtr& font);
// The same for a simple TrueType font; PdfExceptionEx 0x10009 when its widths cannot be computed.
OdAnsiString createSimpleTrueTypeFont(PDFDocument& document, const OdGiTextStyle& style, bool embed, PDFFontPtr& font);

// The one-byte codes of a simple TrueType font for characters: a character below 256 is its own
// code, a symbol font's private-use character U+F000 to U+F0FF its low byte; any other character
// has no glyph in a font of 256 codes and becomes code 0 (the font's missing glyph).
OdArray<OdUInt16> simpleFontCodes(const OdArray<OdUInt16>& characters);

}  // namespace RI_ZAZ
