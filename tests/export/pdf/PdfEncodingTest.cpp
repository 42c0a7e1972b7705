/*
 * Checks the text of ToUnicode maps and the serialized form of the encoding objects. The map tests
 * set a code list on a map and compare its stream data with the expected blocks, or check that a
 * bad list returns its own code and leaves the stream alone. The last test compares the direct
 * bytes of a differences array and of a new encoding dictionary.
 */
#include "export/pdf/PdfEncoding.h"

#include <gtest/gtest.h>

#include "export/pdf/model/PdfDocument.h"
#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

namespace {
OdArray<PDFCodePair> pairsOf(std::initializer_list<PDFCodePair> list)
{
  OdArray<PDFCodePair> pairs;
  for (const PDFCodePair& p : list) pairs.append(p);
  return pairs;
}
}  // namespace

TEST(PdfEncoding, ToUnicodeMapText)
{
  PDFDocument doc;
  PDFToUnicodeCMapPtr map = PDFToUnicodeCMap::createObject(&doc, true);
  // setCodeMap returns 0 on success; the refusals below have their own non-zero codes.
  ASSERT_EQ(map->setCodeMap(pairsOf({{0x41, 0x41}})), 0);
  const std::string one = pdftest::streamData(map.get());
  // With one code, the code space range begins and ends at that code. Codes take two digits here,
  // their Unicode values four.
  EXPECT_NE(one.find("\n1 begincodespacerange\n<41> <41>\nendcodespacerange\n1 beginbfchar\n<41> <0041>\nendbfchar\n"),
            std::string::npos) << one;
  EXPECT_EQ(one.substr(one.size() - 6), "\nend \n");
  // The range runs from the lowest to the highest code. 0x1F4 needs three digits and is written
  // with three, while 0x41 keeps two in the same map.
  ASSERT_EQ(map->setCodeMap(pairsOf({{0x41, 0x4E2D}, {0x1F4, 0x42}})), 0);
  const std::string two = pdftest::streamData(map.get());
  EXPECT_NE(two.find("<41> <1F4>"), std::string::npos);
  EXPECT_NE(two.find("<41> <4E2D>\n<1F4> <0042>\n"), std::string::npos);
  EXPECT_EQ(two.find("<41> <0041>"), std::string::npos);  // replaced whole
}

// A block of pairs holds at most 100 of them: 255 codes (a full Type3 font) take three blocks.
TEST(PdfEncoding, ToUnicodeMapsOfManyCodesAreSplitIntoBlocksOfAHundred)
{
  PDFDocument doc;
  PDFToUnicodeCMapPtr map = PDFToUnicodeCMap::createObject(&doc, true);
  OdArray<PDFCodePair> pairs;
  // Codes 0 to 254 split as 100 + 100 + 55, so the blocks begin at 00, 64 and C8 in hexadecimal
  // and the last code is FE.
  for (OdUInt16 code = 0; code < 255; ++code) pairs.append(PDFCodePair{code, OdUInt16(0x100 + code)});
  ASSERT_EQ(map->setCodeMap(pairs), 0);
  const std::string text = pdftest::streamData(map.get());
  for (const char* block : {"\n100 beginbfchar\n<00> <0100>\n", "<63> <0163>\nendbfchar\n100 beginbfchar\n<64> <0164>\n",
                            "<C7> <01C7>\nendbfchar\n55 beginbfchar\n<C8> <01C8>\n", "<FE> <01FE>\nendbfchar\nendcmap\n"})
    EXPECT_NE(text.find(block), std::string::npos) << block << "\n" << text;
  EXPECT_EQ(text.find("255 beginbfchar"), std::string::npos);
}

// A simple TrueType font's codes 00 to FF are their own characters.
TEST(PdfEncoding, OneByteIdentityMap)
{
  PDFDocument doc;
  PDFToUnicodeCMapPtr map = PDFToUnicodeCMap::createObject(&doc, true);
  map->setOneByteIdentityMap();
  const std::string text = pdftest::streamData(map.get());
  // A single range does for all 256 codes: the value grows with the code from 0000, so 41 maps to
  // 0041.
  EXPECT_NE(text.find("\n1 begincodespacerange\n<00> <FF>\nendcodespacerange\n1 beginbfrange\n<00> <FF> <0000>\nendbfrange\n"),
            std::string::npos) << text;
}

TEST(PdfEncoding, ToUnicodeMapRefusesBadLists)
{
  PDFDocument doc;
  PDFToUnicodeCMapPtr map = PDFToUnicodeCMap::createObject(&doc, true);
  map->setCodeMap(pairsOf({{1, 1}}));
  const std::string before = pdftest::streamData(map.get());
  // An empty list gives 2, descending codes 3 and a repeated code 4. Codes must therefore rise
  // strictly; the values may repeat.
  EXPECT_EQ(map->setCodeMap(OdArray<PDFCodePair>()), 2);
  EXPECT_EQ(map->setCodeMap(pairsOf({{5, 1}, {3, 1}})), 3);
  EXPECT_EQ(map->setCodeMap(pairsOf({{5, 1}, {5, 2}})), 4);
  // A refused list leaves the earlier map in place, so a caller still has a usable stream.
  EXPECT_EQ(pdftest::streamData(map.get()), before);
  EXPECT_EQ(pdftest::directBytes(map->dictionary().get()), "<<\r\n/Length 0\r\n>>");
}

TEST(PdfEncoding, DifferencesPutACodeBeforeEveryName)
{
  PDFDocument doc;
  PDFSmartPtr<PDFDifferencesArray> differences = PDFDifferencesArray::createObject(&doc);
  differences->addDifference(32, "space");
  differences->addDifference(33, "exclam");
  // The format lets one number stand before a run of names, but here the consecutive codes 32 and
  // 33 are both written out.
  EXPECT_EQ(pdftest::directBytes(differences.get()), "[32 /space 33 /exclam ]");
  EXPECT_EQ(pdftest::directBytes(PDFEncodingDictionary::createObject(&doc).get()), "<<\r\n/Type /Encoding\r\n>>");
}
