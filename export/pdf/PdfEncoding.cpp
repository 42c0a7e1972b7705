#include "export/pdf/PdfEncoding.h"

#include <cstdio>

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

int PDFToUnicodeCMap::setCodeMap(const OdArray<PDFCodePair>& pairs)
{
  if (pairs.isEmpty()) return 2;
  for (OdUInt32 i = 1; i < pairs.length(); ++i) {
    if (pairs[i].code < pairs[i - 1].code) return 3;
    if (pairs[i].code == pairs[i - 1].code) return 4;
  }
  PDFIStream* data = m_data.get();
  data->rewind();
  data->truncate();
  auto line = [data](const char* text) {
    data->putString(text);
    data->putByte('\n');
  };
  char text[64];
  line("/CIDInit /ProcSet findresource begin");
  line("12 dict begin");
  line("begincmap");
  line("/CIDSystemInfo 3 dict dup begin");
  line("/Registry null def");
  line("/Ordering null def");
  line("/Supplement null def");
  line("end def");
  line("1 begincodespacerange");
  snprintf(text, sizeof(text), "<%.2X> <%.2X>", unsigned(pairs[0].code), unsigned(pairs.last().code));
  line(text);
  line("endcodespacerange");
  snprintf(text, sizeof(text), "%d beginbfchar", int(pairs.length()));
  line(text);
  for (OdUInt32 i = 0; i < pairs.length(); ++i) {
    snprintf(text, sizeof(text), "<%.2X> <%.4X>", unsigned(pairs[i].code), unsigned(pairs[i].unicode));
    line(text);
  }
  line("endbfchar");
  line("endcmap");
  line("CMapName currentdict /CMap defineresource pop");
  line("end");
  line("end ");
  return 0;
}

}  // namespace RI_ZAZ
