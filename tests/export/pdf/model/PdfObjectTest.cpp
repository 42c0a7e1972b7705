/*
 * Pins the exact bytes that each kind of value writes, then the rules of the containers built from
 * them: arrays, dictionaries, resource dictionaries and memory streams. Most cases create objects
 * for a fresh document and compare their direct bytes, so spaces and line ends count too. Object
 * numbers depend on the order of asking, which makes the order of the checks matter there. The
 * last case compares the content number format with a slower formatter over many generated values.
 */
#include "export/pdf/model/PdfObject.h"
#include "runtime/OdNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "export/pdf/model/PdfDocument.h"
#include "runtime/OdError.h"
#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;
using pdftest::directBytes;

TEST(PdfObject, ValuesWriteTheirExactBytes)
{
  PDFDocument doc;
  EXPECT_EQ(directBytes(PDFNullObject::createObject(&doc).get()), "null");
  EXPECT_EQ(directBytes(PDFBoolean::createObject(&doc, false, true).get()), "true");
  EXPECT_EQ(directBytes(PDFInteger::createObject(&doc, false, -17).get()), "-17");
  // Reals have two decimals, and the sign survives rounding to zero. 2.675 gives 2.67 because the
  // nearest double lies just below the tie.
  const struct { double value; const char* text; } reals[] = {
      {0.5, "0.50"}, {612, "612.00"}, {-0.25, "-0.25"}, {1e-7, "0.00"}, {-1e-7, "-0.00"}, {2.675, "2.67"}, {-0.0, "-0.00"}};
  for (const auto& r : reals) EXPECT_EQ(directBytes(PDFNumber::createObject(&doc, false, r.value).get()), r.text) << r.value;
  PDFSmartPtr<PDFRectangle> box = PDFRectangle::createObject(&doc);
  box->set(0, 0, 612, 792);
  EXPECT_EQ(directBytes(box.get()), "[0 0 612 792]");
  EXPECT_EQ(directBytes(PDFName::createObject(&doc, false, "Type").get()), "/Type");
  // A literal string writes its text as it stands, without escaping the parenthesis.
  EXPECT_EQ(directBytes(PDFLiteralString::createObject(&doc, false, "a(b").get()), "(a(b)");
}

TEST(PdfObject, TextStringForms)
{
  PDFDocument doc;
  PDFTextStringPtr s = PDFTextString::createObject(&doc, false, OdString(u"A(B"));
  s->setHex(true);
  // Asking for hex changes nothing for plain ASCII text, which stays a literal with its
  // parenthesis escaped.
  EXPECT_EQ(directBytes(s.get()), "(A\\(B)");
  s->setWide(OdString(u"\u4E2D"));
  EXPECT_EQ(directBytes(s.get()), "<feff4e2d>");
  s->setByteOrderMark(false);
  EXPECT_EQ(directBytes(s.get()), "<4e2d>");
  s->setHex(false);
  // The literal form puts the low byte first, the reverse of hex: 4E2D becomes 2D 4E.
  EXPECT_EQ(directBytes(s.get()), std::string("(\x2D\x4E)"));
  PDFTextStringPtr bytes = PDFTextString::createObject(&doc, false, OdAnsiString("a(b\\c"));
  // Strings made from bytes are escaped only on request, apart from the end-of-line bytes below.
  EXPECT_EQ(directBytes(bytes.get()), "(a(b\\c)");
  bytes->setEscape(true);
  EXPECT_EQ(directBytes(bytes.get()), "(a\\(b\\\\c)");
  // End-of-line bytes are escaped in every form: a reader takes a raw one for a line feed.
  const struct
  {
    const char* what;
    PDFTextStringPtr string;
    const char* expected;
    size_t size;
  } endOfLines[] = {
      {"bytes", PDFTextString::createObject(&doc, false, OdAnsiString("a\rb\nc")), "(a\\rb\\nc)", 9},
      {"units", PDFTextString::createObject(&doc, false, OdString(u"\u0D0A\u010D")), "(\\n\\r\\r\x01)", 9},
  };
  // For the units, 0D0A becomes the bytes 0A 0D and 010D becomes 0D 01. Three of these are escaped
  // to two characters each, which with the 01 byte and the parentheses makes 9.
  for (const auto& e : endOfLines) {
    e.string->setByteOrderMark(false);
    EXPECT_EQ(std::string(e.expected, e.size), directBytes(e.string.get())) << e.what;
  }
  // The byte-order mark of the low-byte-first form.
  PDFTextStringPtr wide = PDFTextString::createObject(&doc, false, OdString(u"A"));
  // The literal is split because \xFE followed by A would be read as one longer hex escape. The
  // length 6 keeps the zero byte of the letter.
  EXPECT_EQ(directBytes(wide.get()), std::string("(\xFF\xFE" "A\0)", 6));
}

TEST(PdfObject, ArraysAndDictionaries)
{
  PDFDocument doc;
  PDFArrayPtr array = PDFArray::createObject(&doc);
  EXPECT_EQ(directBytes(array.get()), "[]");
  // A null element keeps its place and writes nothing but its separating space, hence the space
  // before the 5.
  array->append(PDFObjectPtr());
  array->appendInteger(5);
  EXPECT_EQ(directBytes(array.get()), "[ 5 ]");

  PDFDictionaryPtr dict = PDFDictionary::createObject(&doc);
  EXPECT_EQ(directBytes(dict.get()), "<<\r\n>>");
  dict->setInteger("Length", 0);
  dict->setInteger("Length", 480);
  // Adding does not look for an existing key, so K is there twice; setting replaces the first K
  // and leaves the second.
  dict->addItem("K", PDFInteger::createObject(&doc, false, 1).get());
  dict->addItem("K", PDFInteger::createObject(&doc, false, 2).get());
  dict->setItem("K", PDFInteger::createObject(&doc, false, 3).get());
  dict->addItem("N", nullptr);
  EXPECT_EQ(directBytes(dict.get()), "<<\r\n/Length 480\r\n/K 3\r\n/K 2\r\n/N \r\n>>");
  EXPECT_EQ(static_cast<PDFInteger*>(dict->findItem("K"))->value(), 3);
  // Finding and removing both take the first match, so the second K, with value 2, comes to light
  // after the removal.
  EXPECT_TRUE(dict->removeItem("K"));
  EXPECT_EQ(static_cast<PDFInteger*>(dict->findItem("K"))->value(), 2);
  EXPECT_FALSE(dict->removeItem("Missing"));
  EXPECT_THROW(dict->requireItem("Missing"), PdfException);
}

TEST(PdfObject, KindsAnswerTheirAncestors)
{
  PDFDocument doc;
  PDFNamePtr name = PDFName::createObject(&doc, false, "x");
  // A name answers to its own kind and to those it derives from; 44 is shared with the memory
  // stream below.
  for (int kind : {47, 1, 45, 44}) EXPECT_TRUE(name->isKindOf(kind)) << kind;
  EXPECT_FALSE(name->isKindOf(3));
  PDFTextStringPtr text = PDFTextString::createObject(&doc, false, OdString(u"x"));
  EXPECT_TRUE(text->isKindOf(34));
  EXPECT_FALSE(text->isKindOf(1));
  PDFIStreamPtr memory(new PDFMemoryStream());
  for (int kind : {48, 51, 44}) EXPECT_TRUE(memory->isKindOf(kind)) << kind;
}

// What is put into a memory stream is there, in order, for whatever reads, measures, moves
// or copies it next, across small puts and puts larger than its write buffer.
TEST(PdfObject, AMemoryStreamReadsBackWhatWasPutBetweenOtherCalls)
{
  PDFIStreamPtr memory(new PDFMemoryStream());
  std::string expected;
  const std::string big(20000, 'x');
  for (int i = 0; i < 3000; ++i) {
    const std::string line = std::to_string(i) + " l";
    memory->putChars(line.data(), OdUInt32(line.size()));
    memory->putNewLine();
    expected += line + "\r\n";
    // True for i = 500, 1500 and 2500, so the large puts fall between runs of small ones.
    if (i % 1000 == 500) {
      memory->putBytes(big.data(), OdUInt32(big.size()));
      memory->putByte('!');
      expected += big + "!";
      // Length and position must include bytes still waiting in the write buffer.
      EXPECT_EQ(memory->length(), expected.size());
      EXPECT_EQ(memory->tell(), expected.size());
    }
  }
  PDFIStreamPtr copy(new PDFMemoryStream());
  copy->putString("head ");
  // The source stands at its end here, so the copy has to take the content from the start by
  // itself. It goes after the 5 bytes of the head already written.
  memory->copyTo(copy.get());
  ASSERT_EQ(copy->length(), expected.size() + 5);
  std::string read(expected.size() + 5, '\0');
  copy->rewind();
  copy->getBytes(&read[0], OdUInt32(read.size()));
  EXPECT_EQ(read, "head " + expected);
  // Put after a rewind and a truncation, then read.
  memory->rewind();
  // Truncation cuts at the current position, so the rewind before it is what empties the stream.
  memory->truncate();
  memory->putString("q");
  memory->rewind();
  EXPECT_EQ(memory->length(), 1u);
  EXPECT_EQ(char(memory->getByte()), 'q');
}

TEST(PdfObject, IndirectObjectsAreNumberedWhenFirstAsked)
{
  PDFDocument doc;
  PDFDictionaryPtr a = PDFDictionary::createObject(&doc, true);
  PDFDictionaryPtr b = PDFDictionary::createObject(&doc, true);
  // b is asked first and gets 1, although a was created first; asking again must not give a new
  // number.
  EXPECT_EQ(b->objectNumber(), 1u);
  EXPECT_EQ(a->objectNumber(), 2u);
  EXPECT_EQ(b->objectNumber(), 1u);
  PDFDictionaryPtr holder = PDFDictionary::createObject(&doc);
  holder->setItem("Parent", b.get());
  // An indirect value is written as a reference, not as its content.
  EXPECT_EQ(directBytes(holder.get()), "<<\r\n/Parent 1 0 R\r\n>>");
  // A direct object has no number and answers 0.
  EXPECT_EQ(PDFDictionary::createObject(&doc)->objectNumber(), 0u);
}

TEST(PdfObject, ResourceNamesCountEntries)
{
  PDFDocument doc;
  PDFSmartPtr<PDFPatternSubDictionary> patterns = PDFPatternSubDictionary::createObject(&doc);
  for (int i = 0; i < 3; ++i) patterns->addResource(nullptr, PDFNullObject::createObject(&doc).get());
  // The suffix is the number of entries already held, three here.
  EXPECT_EQ(patterns->makeName("Pn")->text(), "Pn3");
  PDFSmartPtr<PDFShadingSubDictionary> shadings = PDFShadingSubDictionary::createObject(&doc);
  // Without a name the shading dictionary makes its own, and an entry with a null resource still
  // counts for the next one.
  EXPECT_EQ(shadings->addResource(nullptr, nullptr)->text(), "Sh0");
  EXPECT_EQ(shadings->addResource(nullptr, nullptr)->text(), "Sh1");
  PDFSmartPtr<PDFColorSpaceSubDictionary> spaces = PDFColorSpaceSubDictionary::createObject(&doc);
  try {
    // Colour spaces have no name of their own to fall back on: the call throws and must leave the
    // dictionary unchanged.
    spaces->addResource(nullptr, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const PdfException& e) {
    EXPECT_EQ(e.code(), 7);
  }
  EXPECT_EQ(spaces->entryCount(), 0u);
}

TEST(PdfObject, ContentNumberFormat)
{
  // At most six decimals, without trailing zeros. A negative fraction that rounds to zero keeps
  // its sign: -0.0000001 gives -0.
  const struct { double value; const char* text; } cases[] = {
      {0.35, "0.35"}, {2.0, "2"}, {1.0 / 3.0, "0.333333"}, {-0.0000001, "-0"}, {1e-7, "0"}, {-12, "-12"}, {1.25, "1.25"}};
  for (const auto& c : cases) EXPECT_EQ(pdfContentNumber(c.value), c.text) << c.value;
  // Any value, near ties of the sixth decimal and far out too, reads as the kit's six-decimal
  // text without trailing zeros.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  for (int i = 0; i < 20000; ++i) {
    // Runs from 1e-4 to 1e9, so both tiny fractions and large numbers occur.
    const double magnitude = std::pow(10.0, (i % 14) - 4);
    double value = spread(random) * magnitude;
    // These values lie above 2147483647, the largest signed 32-bit integer.
    if (i % 5 == 4) value = std::copysign(2.2e9 + std::fabs(value) * 1.8, value);  // 2.2e9 to 4e9 and beyond
    if (i % 3 == 0) value = std::round(value * 1e6) / 1e6 + 5e-7;  // a tie, as near as a double gets
    if (i % 7 == 0) value = std::round(value);                      // integral
    // Six decimals always bring a point, so stripping zeros stops there: 100.000000 becomes 100.
    // and then 100.
    std::string expected = odFormatDoubleText(value, 'f', 6, 0);
    while (expected.back() == '0') expected.pop_back();
    if (expected.back() == '.') expected.pop_back();
    // The integer conversion drops the sign of a negative zero, whereas a small negative fraction
    // above keeps its minus.
    if (value == std::trunc(value)) expected = std::to_string(static_cast<long long>(value));  // -0 is 0
    ASSERT_EQ(expected, std::string(pdfContentNumber(value).c_str())) << value;
  }
}
