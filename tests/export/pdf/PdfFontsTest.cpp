/*
 * Turns text styles into PDF font objects and checks the result, both as objects and as written
 * bytes. The TrueType tests build a composite or simple font in a skeleton document, register the
 * character codes in use with the optimizer, let it finish, and then look at names, widths, glyph
 * map and embedded program. The SHX tests ask a second optimizer for a Type3 font per character
 * and collect the codes it hands out. Registration has to come before finishing, because the set
 * of registered codes decides what the finished font holds. Tests that need an installed face or
 * the sample SHX file are skipped when it is not there.
 */
#include "export/pdf/PdfFonts.h"

#include <gtest/gtest.h>

#include "export/2d/Od2dTrueTypeFontData.h"
#include "export/pdf/PdfFontOptimizer.h"
#include "export/pdf/PdfType3.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/font/OdFont.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/support/test_data.h"

using namespace RI_ZAZ;

namespace {

// A TrueType style over an installed face, or no font when none is installed.
bool trueTypeStyle(OdGiTextStyle& style)
{
  // Filled in by the lookup together with the path, then given to both the style and the opener,
  // so that the descriptor and the opened font name the same face.
  OdString typeface;
  const std::string file = pdftest::installedTrueTypeFile(typeface);
  if (file.empty()) return false;
  style.setTrueTypeFont(typeface, false, false, 0, 34);
  style.setFont(pdftest::openTrueTypeFile(file, typeface).get());
  return style.getFont() != nullptr;
}

// Gives false when the sample file cannot be opened, so that callers can skip. The bare file name
// set here, without its folder, reappears in the Type3 font names, such as T3kst32b.shxHorzN0.
bool shxStyle(OdGiTextStyle& style)
{
  const std::string path = mc_data_path("shx/kst32b.shx");
  OdSmartPtr<OdFont> font = pdftest::openShxFile(path);
  if (!font) return false;
  style.setFileName(OdString(u"kst32b.shx"));
  style.setFont(font.get());
  style.setShxFont(true);
  return true;
}

// The object text of the first FontFile2 stream of a written file, and its Length; -1 without one.
int fontFileLength(const std::string& file, std::string& program)
{
  // The key with its space is 11 characters long, so the number read behind it is the object
  // number of the reference: "/FontFile2 12 0 R" gives 12, as atoi stops at the blank.
  const size_t fontFile = file.find("/FontFile2 ");
  if (fontFile == std::string::npos) return -1;
  program = pdftest::objectText(file, std::atoi(file.c_str() + fontFile + 11));
  // The trailing space matters: it keeps "/Length1 " from matching. The 8 added below is the
  // length of this key.
  const size_t length = program.find("/Length ");
  return length == std::string::npos ? -1 : std::atoi(program.c_str() + length + 8);
}

}  // namespace

TEST(PdfFonts, CompositeFontOfATrueTypeStyle)
{
  pdftest::ensureFontKit();
  OdGiTextStyle style;
  if (!trueTypeStyle(style)) GTEST_SKIP() << "no DejaVu Sans or Liberation Sans installed (fontconfig)";
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFFontPtr font;
  // The third argument asks for embedding. The simple font test passes false for it and expects no
  // font program in the file.
  const OdAnsiString name = createType0TrueTypeFont(doc, style, true, font);
  EXPECT_EQ(name, "Type0TTF0");
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->isKindOf(kPDFType0Font));
  // The same style finds the same font.
  PDFFontPtr again;
  EXPECT_EQ(createType0TrueTypeFont(doc, style, true, again), "Type0TTF0");
  EXPECT_EQ(again.get(), font.get());
  const std::string dict = pdftest::directBytes(font.get());
  EXPECT_NE(dict.find("/Type /Font\r\n/Subtype /Type0\r\n/BaseFont /"), std::string::npos) << dict;
  EXPECT_NE(dict.find("/Encoding /Identity-H\r\n/ToUnicode "), std::string::npos) << dict;
  // ToUnicode is a CMap stream mapping each two-byte code to itself.
  PDFObject* toUnicode = font->findItem("ToUnicode");
  ASSERT_TRUE(toUnicode && toUnicode->isKindOf(kPDFToUnicodeCMap) && toUnicode->isIndirect());
  const std::string cmap = pdftest::streamData(static_cast<PDFStream*>(toUnicode));
  // Each range covers one high byte. The eight surrogate high bytes D8 to DF are left out, hence
  // the step from D7FF to E000, which leaves 256 - 8 = 248 ranges. They are written in blocks of
  // at most 100, the CMap limit, as 100 + 100 + 48.
  for (const char* line : {"\n<0000> <FFFF>\nendcodespacerange\n100 beginbfrange\n<0000> <00FF> <0000>\n",
                           "\n<D700> <D7FF> <D700>\n<E000> <E0FF> <E000>\n", "\n48 beginbfrange\n", "<FF00> <FFFF> <FF00>\nendbfrange\nendcmap\n"})
    EXPECT_NE(cmap.find(line), std::string::npos) << line << "\n" << cmap;

  PDFCIDFont2* descendant = static_cast<PDFCIDFont2*>((*static_cast<PDFType0Font*>(font.get())->descendantFonts())[0].get());
  OdArray<OdUInt16> map;
  descendant->cidToGidMap()->getGlyphMap(map);
  // Before the optimizer runs, the map has an entry for every two-byte code.
  EXPECT_EQ(map.length(), 65536u);
  // 'A' maps to a glyph (big-endian in the map).
  EXPECT_NE(map[0x41], 0);

  PDFFontOptimizer optimizer;
  OdArray<OdUInt16> codes;
  for (OdUInt16 c = 65; c <= 90; ++c) codes.append(c);
  // The second registration, with no codes, must neither add an entry for the same font nor
  // disturb the codes already noted.
  optimizer.registerCodes(font.get(), codes);
  optimizer.registerCodes(font.get(), OdArray<OdUInt16>());
  EXPECT_EQ(optimizer.entryCount(), 1u);
  optimizer.finish();
  descendant->cidToGidMap()->getGlyphMap(map);
  // The map now ends at the highest registered code: 'Z' is 90, so entries 0 to 90 remain.
  EXPECT_EQ(map.length(), 91u);
  PDFCIDFontWidthsArray* w = descendant->widths();
  // The widths array has the form [first code [widths]]: one unbroken run from 65 needs two
  // elements, the number 65 and an inner array of 26 widths.
  ASSERT_EQ(w->length(), 2u);
  EXPECT_EQ(static_cast<PDFInteger*>((*w)[0].get())->value(), 65);
  EXPECT_EQ(static_cast<PDFArray*>((*w)[1].get())->length(), 26u);

  // The descriptor carries the subset of the font program holding the 26 capitals: Length and
  // Length1 equal its size, a small part of the font's; the names carry the subset tag.
  const std::string file = pdftest::writeToBytes(doc);
  EXPECT_EQ(pdftest::checkStructure(file), "");
  std::string program;
  const int length = fontFileLength(file, program);
  // Nine is the length of "/Length1 ". The stream holds the font program uncompressed, so both
  // lengths must agree.
  const int length1 = std::atoi(program.c_str() + program.find("/Length1 ") + 9);
  EXPECT_EQ(length, length1);
  EXPECT_GT(length, 0);
  // Asking for table 0 without a buffer gives the size of the whole font file. The subset has to
  // stay below a quarter of it.
  EXPECT_LT(length * 4, style.getFont()->fontTableData(0, 0, nullptr, 0));
  const std::string base = static_cast<PDFName*>(font->findItem("BaseFont"))->text().c_str();
  // Six letters and '+' make 7 characters, so something must follow them. The check also guards
  // the index used on the next line.
  ASSERT_GT(base.size(), 7u);
  EXPECT_EQ(base[6], '+') << base;
  EXPECT_EQ(static_cast<PDFName*>(descendant->findItem("BaseFont"))->text().c_str(), base);
  // The map now leads to the subset's own numbers: 'A' to 'Z' become glyphs 1 to 26 in some order.
  descendant->cidToGidMap()->getGlyphMap(map);
  // Read byte by byte because the entries are big-endian: on a little-endian machine, glyph 1 read
  // as a 16-bit number would come out as 256.
  const OdUInt8* raw = reinterpret_cast<const OdUInt8*>(map.getPtr());
  for (int c = 65; c <= 90; ++c) {
    const int glyph = raw[2 * c] << 8 | raw[2 * c + 1];
    // Glyph 0 is the font's missing-glyph outline and stays in front, so the capitals can only
    // start at 1.
    EXPECT_GE(glyph, 1);
    EXPECT_LE(glyph, 26);
  }
}

TEST(PdfFonts, SimpleFontAndNames)
{
  pdftest::ensureFontKit();
  OdGiTextStyle style;
  if (!trueTypeStyle(style)) GTEST_SKIP() << "no DejaVu Sans or Liberation Sans installed (fontconfig)";
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFFontPtr font;
  const OdAnsiString name = createSimpleTrueTypeFont(doc, style, false, font);
  EXPECT_EQ(name, "TrueType0");
  const std::string dict = pdftest::directBytes(font.get());
  // Position 0 is demanded, so the order of the keys is tested as well as their presence.
  EXPECT_EQ(dict.find("<<\r\n/Type /Font\r\n/Subtype /TrueType\r\n/Name /TrueType0\r\n/BaseFont /"), 0u) << dict;
  EXPECT_NE(dict.find("/FirstChar 0\r\n/LastChar 255\r\n/Widths ["), std::string::npos);
  // Not embedded: no FontFile2.
  EXPECT_EQ(pdftest::writeToBytes(doc).find("/FontFile2"), std::string::npos);
  EXPECT_TRUE(font->trimToUsedRange(32, 40));

  // A bold italic style without a PostScript name lookup hit keeps its suffix.
  Od2dTrueTypeFontData data;
  // Zero means loaded. A null font gives 3 instead, as checked in StyleWithoutAFontGivesNoFont.
  ASSERT_EQ(data.load(style.getFont(), 0x3000000), 0);
  OdGiTextStyle bold = style;
  bold.ttfDescriptor().setFlags(OdTrueTypeFontDescriptor::kBold | OdTrueTypeFontDescriptor::kItalic);
  const OdAnsiString base = makeBaseFontName(data, bold);
  // A PDF name cannot hold a plain space, so the spaces of a typeface such as "DejaVu Sans" must
  // be gone.
  EXPECT_EQ(base.find(' '), -1);
  EXPECT_EQ(base.right(11), ",BoldItalic");
}

// An embedded simple font keeps the glyphs of its codes (numbers and character map kept), tagged.
TEST(PdfFonts, AnEmbeddedSimpleFontIsASubsetOfItsCodes)
{
  pdftest::ensureFontKit();
  OdGiTextStyle style;
  if (!trueTypeStyle(style)) GTEST_SKIP() << "no DejaVu Sans or Liberation Sans installed (fontconfig)";
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFFontPtr font;
  ASSERT_EQ(createSimpleTrueTypeFont(doc, style, true, font), "TrueType0");
  PDFFontOptimizer optimizer;
  OdArray<OdUInt16> codes;
  for (OdUInt16 c : {0x41, 0x42, 0x43}) codes.append(c);
  optimizer.registerCodes(font.get(), codes);
  optimizer.finish();
  const std::string base = static_cast<PDFName*>(font->findItem("BaseFont"))->text().c_str();
  ASSERT_GT(base.size(), 7u);
  EXPECT_EQ(base[6], '+') << base;
  const std::string file = pdftest::writeToBytes(doc);
  EXPECT_EQ(pdftest::checkStructure(file), "");
  // The font descriptor has to carry the same tagged name as the font dictionary, which is why the
  // tag is looked for in the written file too.
  EXPECT_NE(file.find("/FontName /" + base), std::string::npos);
  std::string program;
  const int length = fontFileLength(file, program);
  EXPECT_GT(length, 0);
  EXPECT_LT(length * 4, style.getFont()->fontTableData(0, 0, nullptr, 0));
  // The character map goes with it: a simple font is addressed by its codes.
  EXPECT_NE(program.find("cmap"), std::string::npos);
}

namespace {
// A font that answers the tables of another, with the "no subsetting" bit (0x0100) in fsType.
class NoSubsetFont : public OdFont
{
public:
  // Must be set before the font is used, since the metric and table calls go straight to it. The
  // smart pointer keeps the wrapped font alive after the style has been given the wrapper.
  OdSmartPtr<OdFont> inner;
  // Loading and drawing are refused: the test embeds the font and shows no text with it.
  OdResult loadFromStream(OdStreamBuf*) override { return eNotImplementedYet; }
  OdResult emitCharGeometry(OdUInt16, OdGePoint2d&, OdGiConveyorGeometry*, const OdCharDrawProps&) override
  {
    return eNotImplementedYet;
  }
  OdResult drawChar(OdUInt16, OdGePoint2d&, OdGiCommonDraw*, const OdCharDrawProps&) override { return eNotImplementedYet; }
  double aboveHeight() const override { return inner->aboveHeight(); }
  double belowDepth() const override { return inner->belowDepth(); }
  OdInt32 listCharacters(OdArray<OdUInt16>& characters) const override { return inner->listCharacters(characters); }
  bool containsChar(OdUInt16 character) const override { return inner->containsChar(character); }
  OdInt32 fontTableData(OdUInt32 tag, OdUInt32 offset, void* buffer, OdUInt32 size) const override
  {
    const OdInt32 got = inner->fontTableData(tag, offset, buffer, size);
    // Tags are passed with the first character in the lowest byte, so this is 0x322F534F, the
    // reverse of the big-endian order in the font file.
    const OdUInt32 os2 = 'O' | 'S' << 8 | '/' << 16 | '2' << 24;
    // fsType is the big-endian field at bytes 8 and 9 of the OS/2 table. It is changed only in a
    // read that starts at 0 and really delivered those bytes; size queries without a buffer and
    // reads of other tables, or of the whole file, pass through unchanged.
    if (tag == os2 && buffer && offset == 0 && got >= 10) {
      static_cast<OdUInt8*>(buffer)[8] = 0x01;
      static_cast<OdUInt8*>(buffer)[9] = 0x00;
    }
    return got;
  }
};
}  // namespace

// A font whose embedding bits forbid subsets is embedded whole and keeps its plain name.
TEST(PdfFonts, AFontThatForbidsSubsetsIsEmbeddedWhole)
{
  pdftest::ensureFontKit();
  OdGiTextStyle style;
  if (!trueTypeStyle(style)) GTEST_SKIP() << "no DejaVu Sans or Liberation Sans installed (fontconfig)";
  OdSmartPtr<OdRxObjectImpl<NoSubsetFont>> font = OdRxObjectImpl<NoSubsetFont>::createObject();
  // Taken before the style gets the wrapper. The other way round, inner would be the wrapper
  // itself and each table call would recurse without end.
  font->inner = style.getFont();
  style.setFont(font.get());
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFFontPtr type0;
  ASSERT_EQ(createType0TrueTypeFont(doc, style, true, type0), "Type0TTF0");
  PDFFontOptimizer optimizer;
  OdArray<OdUInt16> codes;
  codes.append(0x41);
  optimizer.registerCodes(type0.get(), codes);
  optimizer.finish();
  const std::string base = static_cast<PDFName*>(type0->findItem("BaseFont"))->text().c_str();
  EXPECT_EQ(base.find('+'), std::string::npos) << base;
  const std::string file = pdftest::writeToBytes(doc);
  std::string program;
  // The embedded length equals the size of the whole font file, although only one code was
  // registered.
  EXPECT_EQ(fontFileLength(file, program), font->inner->fontTableData(0, 0, nullptr, 0));
}

TEST(PdfFonts, StyleWithoutAFontGivesNoFont)
{
  pdftest::ensureFontKit();
  // A font file that cannot be read leaves the style without a font object.
  EXPECT_FALSE(pdftest::openTrueTypeFile("/nonexistent/missing.ttf", OdString(u"Missing")));
  OdGiTextStyle style;
  style.setTrueTypeFont(OdString(u"Missing"), false, false, 0, 34);
  style.setFont(nullptr);
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFFontPtr font;
  // Failure shows as an empty name, and the font pointer stays null.
  EXPECT_TRUE(createType0TrueTypeFont(doc, style, true, font).isEmpty());
  EXPECT_TRUE(createSimpleTrueTypeFont(doc, style, true, font).isEmpty());
  EXPECT_FALSE(font);
  // The Font resources exist afterwards, empty.
  EXPECT_EQ(doc.sharedResources()->fonts()->entryCount(), 0u);
  Od2dTrueTypeFontData data;
  EXPECT_EQ(data.load(nullptr, 0), 3);
  // No SHX font: no Type3 font, and a glyph cannot be registered.
  PDFType3FontPtr type3;
  EXPECT_TRUE(getType3Font(doc, style, type3, 0).isEmpty());
  PDFType3Optimizer optimizer;
  OdAnsiString name;
  // The lookup reports a missing font by a nonzero result, while registerGlyph below throws.
  EXPECT_EQ(optimizer.findFont(doc, style, 65, type3, name), 0x10001);
  // Made directly in the document, so that registerGlyph gets a valid Type3 font and the style
  // without a font is the only thing wrong.
  PDFType3FontPtr loose = PDFType3Font::createObject(&doc, true);
  OdAnsiString code;
  EXPECT_THROW(optimizer.registerGlyph(style, loose.get(), 65, code, false), OdError);
}

TEST(PdfFonts, ShxTextAsType3Font)
{
  pdftest::ensureFontKit();
  OdGiTextStyle style;
  if (!shxStyle(style)) GTEST_SKIP() << "shx/kst32b.shx of the sample data is not there";
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFType3Optimizer optimizer;
  OdAnsiString run;
  OdAnsiString fontName;
  for (char16_t c : std::u16string(u"ABCA")) {
    PDFType3FontPtr font;
    // The font is looked up anew for each character, because a full font makes the optimizer move
    // on to another one.
    ASSERT_EQ(optimizer.findFont(doc, style, OdUInt16(c), font, fontName), 0);
    OdAnsiString code;
    optimizer.registerGlyph(style, font.get(), OdUInt16(c), code, false);
    run += code;
  }
  EXPECT_EQ(fontName, "T3kst32b.shxHorzN0");
  // Each code is the text of an octal escape for a PDF string, a backslash and three digits, not a
  // raw byte. The second 'A' gets code 0 again instead of a new one.
  EXPECT_EQ(run, "\\000\\001\\002\\000");
  ASSERT_EQ(optimizer.entryCount(), 1u);
  const PDFType3Optimizer::Entry& entry = optimizer.entryAt(0);
  const std::string glyph = pdftest::streamData(entry.procedures[0].get());
  // d1 gives the glyph's width and box and leaves the colour to the text state. The outline then
  // starts with a move and ends in a stroke, as SHX shapes are lines, not filled areas.
  EXPECT_NE(glyph.find(" d1\r\n"), std::string::npos) << glyph;
  EXPECT_NE(glyph.find(" m\r\n"), std::string::npos) << glyph;
  EXPECT_EQ(glyph.substr(glyph.size() - 3), "S\r\n");
  // The last code, the widths and the encoding depend on the full set of glyphs, so the fonts are
  // completed after the last registration and before the dictionary is read.
  optimizer.completeFonts();
  const std::string dict = pdftest::directBytes(entry.font.get());
  EXPECT_EQ(dict.find("<<\r\n/Type /Font\r\n/Subtype /Type3\r\n/FontBBox ["), 0u) << dict;
  for (const char* key : {"/FontMatrix", "/Name /T3kst32b.shxHorzN0", "/BaseFont /kst32b", "/CharProcs", "/Encoding", "/FirstChar 0",
                          "/LastChar 2", "/Widths", "/ToUnicode"})
    EXPECT_NE(dict.find(key), std::string::npos) << key;
  const std::string differences = pdftest::directBytes(
      static_cast<PDFDictionary*>(entry.font->findItem("Encoding"))->findItem("Differences"));
  // Each code is followed by a glyph name made of U and the character in four hex digits: code 0
  // is 'A', 0x41.
  EXPECT_EQ(differences, "[0 /U0041 1 /U0042 2 /U0043 ]");
  EXPECT_NE(pdftest::streamData(static_cast<PDFStream*>(entry.font->findItem("ToUnicode"))).find("<02> <0043>"),
            std::string::npos);
  EXPECT_EQ(pdftest::checkStructure(pdftest::writeToBytes(doc)), "");
}

TEST(PdfFonts, Type3FontsHold255GlyphsEach)
{
  pdftest::ensureFontKit();
  OdGiTextStyle style;
  if (!shxStyle(style)) GTEST_SKIP() << "shx/kst32b.shx of the sample data is not there";
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  PDFType3Optimizer optimizer;
  OdAnsiString name, code;
  // 300 different characters: the first 255 fill font N0 with codes 0 to 254, and the remaining 45
  // go to N1, beginning with 0x21 + 255 = 0x120.
  for (OdUInt16 c = 0x21; c < 0x21 + 300; ++c) {
    PDFType3FontPtr font;
    ASSERT_EQ(optimizer.findFont(doc, style, c, font, name), 0);
    optimizer.registerGlyph(style, font.get(), c, code, false);
  }
  EXPECT_EQ(name, "T3kst32b.shxHorzN1");
  ASSERT_EQ(optimizer.entryCount(), 2u);
  EXPECT_EQ(optimizer.entryAt(0).codes.length(), 255u);
  EXPECT_EQ(optimizer.entryAt(1).codes.length(), 45u);
  // A character of the first font is still shown from it.
  PDFType3FontPtr font;
  ASSERT_EQ(optimizer.findFont(doc, style, 0x22, font, name), 0);
  EXPECT_EQ(name, "T3kst32b.shxHorzN0");
  optimizer.registerGlyph(style, font.get(), 0x22, code, false);
  // 0x22 was the second character registered, so it keeps code 1 in the first font even though the
  // second is now the one being filled.
  EXPECT_EQ(code, "\\001");
}
