// Encoding dictionaries with their Differences arrays, and ToUnicode character maps generated
// from (code, Unicode) pairs, so that text drawn with these fonts can be searched and copied.
#pragma once
#include "export/pdf/model/PdfStream.h"

namespace RI_ZAZ {

class PDFEncodingDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFEncodingDictionary, kPDFEncodingDictionary, PDFDictionary)
  void init() override;
};

class PDFDifferencesArray : public PDFArray
{
  PDF_DECLARE_OBJECT(PDFDifferencesArray, kPDFDifferencesArray, PDFArray)
  // Appends the code and then /glyphName.
  void addDifference(OdUInt16 code, const char* glyphName);
};

class PDFCMap : public PDFStream
{
  PDF_DECLARE_OBJECT(PDFCMap, kPDFCMap, PDFStream)
  void init() override;
};

struct PDFCodePair
{
  OdUInt16 code;
  OdUInt16 unicode;
};

class PDFToUnicodeCMap : public PDFCMap
{
  PDF_DECLARE_OBJECT(PDFToUnicodeCMap, kPDFToUnicodeCMap, PDFCMap)
  // 0 when the map was written; 2 for an empty list, 3 for a code below the one before, 4 for a
  // repeated code (the stream is then left as it was).
  int setCodeMap(const OdArray<PDFCodePair>& pairs);
  // Two-byte codes that are their own UTF-16 unit (the CIDs of a composite TrueType font):
  // every code from 0000 to FFFF but the surrogates maps to itself.
  void setTwoByteIdentityMap();
  // One-byte codes that are their own character (a simple TrueType font's codes 00 to FF,
  // U+0000 to U+00FF).
  void setOneByteIdentityMap();
};
typedef PDFSmartPtr<PDFToUnicodeCMap> PDFToUnicodeCMapPtr;

}  // namespace RI_ZAZ
