/*
 * Fills PDF encoding objects and writes ToUnicode character maps as PostScript text into a stream.
 * The three map writers share one frame: beginCMapText empties the stream and opens the map, the
 * method adds its code space and mapping blocks, and endCMapText closes it. A later call therefore
 * replaces the text of an earlier one. Every line of the map ends in a single newline added by
 * putLine.
 */
#include "export/pdf/PdfEncoding.h"

#include <cstdio>
#include <initializer_list>

namespace RI_ZAZ {

void PDFEncodingDictionary::init() { setItem("Type", PDFName::createObject(document(), false, "Encoding").get()); }

void PDFDifferencesArray::addDifference(OdUInt16 code, const char* glyphName)
{
  appendInteger(code);
  append(PDFName::createObject(document(), false, glyphName));
}

void PDFCMap::init()
{
  PDFStream::init();
  setDictionary(PDFStreamDictionary::createObject(document(), false).get());
}

namespace {

void putLine(PDFIStream* data, const char* text)
{
  data->putString(text);
  data->putByte('\n');
}

// Empties the stream and opens the CMap's text.
void beginCMapText(PDFIStream* data)
{
  data->rewind();
  data->truncate();
  putLine(data, "/CIDInit /ProcSet findresource begin");
  putLine(data, "12 dict begin");
  putLine(data, "begincmap");
}

void endCMapText(PDFIStream* data)
{
  putLine(data, "endcmap");
  putLine(data, "CMapName currentdict /CMap defineresource pop");
  putLine(data, "end");
  putLine(data, "end ");
}

}  // namespace

// The whole list is checked before the stream is touched. Strictly rising codes are required
// because the code space below is taken from the first and last pair alone.
int PDFToUnicodeCMap::setCodeMap(const OdArray<PDFCodePair>& pairs)
{
  if (pairs.isEmpty()) return 2;
  for (OdUInt32 i = 1; i < pairs.length(); ++i) {
    if (pairs[i].code < pairs[i - 1].code) return 3;
    if (pairs[i].code == pairs[i - 1].code) return 4;
  }
  PDFIStream* data = m_data.get();
  const auto line = [data](const char* text) { putLine(data, text); };
  beginCMapText(data);
  char text[64];
  line("/CIDSystemInfo 3 dict dup begin");
  line("/Registry null def");
  line("/Ordering null def");
  line("/Supplement null def");
  line("end def");
  line("1 begincodespacerange");
  // Codes 20, 41 and 7A (hexadecimal) give the range <20> <7A>; codes between them without a pair
  // stay unmapped.
  snprintf(text, sizeof(text), "<%.2X> <%.2X>", unsigned(pairs[0].code), unsigned(pairs.last().code));
  line(text);
  line("endcodespacerange");
  // A bfchar block holds at most 100 pairs.
  for (OdUInt32 first = 0; first < pairs.length(); first += 100) {
    // With 250 pairs the blocks announce 100, 100 and 50; the announced count has to equal the
    // lines that follow.
    const OdUInt32 end = first + 100 < pairs.length() ? first + 100 : pairs.length();
    snprintf(text, sizeof(text), "%d beginbfchar", int(end - first));
    line(text);
    for (OdUInt32 i = first; i < end; ++i) {
      snprintf(text, sizeof(text), "<%.2X> <%.4X>", unsigned(pairs[i].code), unsigned(pairs[i].unicode));
      line(text);
    }
    line("endbfchar");
  }
  endCMapText(data);
  return 0;
}

void PDFToUnicodeCMap::setTwoByteIdentityMap()
{
  PDFIStream* data = m_data.get();
  const auto line = [data](const char* text) { putLine(data, text); };
  beginCMapText(data);
  line("/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def");
  line("/CMapName /Adobe-Identity-UCS def");
  line("/CMapType 2 def");
  line("1 begincodespacerange");
  line("<0000> <FFFF>");
  line("endcodespacerange");
  // A range may only vary the last byte, and a block holds at most 100 ranges.
  OdUInt32 highBytes[256], count = 0;
  // Leaving out the eight surrogate rows D8 to DF keeps 248 rows, written below as blocks of 100,
  // 100 and 48.
  for (OdUInt32 high = 0; high < 256; ++high)
    if (high < 0xD8 || high > 0xDF) highBytes[count++] = high;
  char text[64];
  for (OdUInt32 first = 0; first < count; first += 100) {
    const OdUInt32 end = first + 100 < count ? first + 100 : count;
    snprintf(text, sizeof(text), "%u beginbfrange", unsigned(end - first));
    line(text);
    for (OdUInt32 i = first; i < end; ++i) {
      // Row 41 becomes <4100> <41FF> <4100>, so code 4123 maps to U+4123.
      snprintf(text, sizeof(text), "<%.2X00> <%.2XFF> <%.2X00>", highBytes[i], highBytes[i], highBytes[i]);
      line(text);
    }
    line("endbfrange");
  }
  endCMapText(data);
}

void PDFToUnicodeCMap::setOneByteIdentityMap()
{
  PDFIStream* data = m_data.get();
  beginCMapText(data);
  // One range is enough here, as only a single byte varies: it starts at 0000, so code E9 maps to
  // U+00E9.
  for (const char* text : {"/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def",
                           "/CMapName /Adobe-Identity-UCS def", "/CMapType 2 def", "1 begincodespacerange",
                           "<00> <FF>", "endcodespacerange", "1 beginbfrange", "<00> <FF> <0000>", "endbfrange"})
    putLine(data, text);
  endCMapText(data);
}

}  // namespace RI_ZAZ
