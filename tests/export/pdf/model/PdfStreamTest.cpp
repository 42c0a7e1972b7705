#include "export/pdf/model/PdfStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "export/pdf/model/PdfDocument.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"
#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

TEST(PdfStream, ContentOperatorsWriteOneLineEach)
{
  PDFDocument doc;
  doc.setCompressStreams(false);
  PDFContentStreamPtr content = PDFContentStream::createObject(&doc, true);
  content->setStrokeRGB(1, 0, 0);
  const OdGePoint2d square[] = {{10, 10}, {110, 10}, {110, 110}, {10, 110}};
  drawPolyline(content.get(), 4, square);
  content->closePath();
  content->stroke();
  content->setLineWidth(0.35);
  content->setStrokeRGB(1.2, -0.1, 0.5);
  content->concatMatrix(1, 0, 0, 1, 0, 0);
  drawDot(content.get(), OdGePoint2d(5, 5));
  content->setFont(PDFName::createObject(&doc, false, "F1").get(), 9.5);
  content->beginMarkedContent(PDFName::createObject(&doc, false, "OC").get(), PDFName::createObject(&doc, false, "OC0").get());
  content->setFillColorIndex(200);
  content->curveToV(OdGePoint2d(1, 2), OdGePoint2d(3, 4));
  EXPECT_EQ(pdftest::streamData(content.get()),
            "1 0 0 RG\r\n10 10 m\r\n110 10 l\r\n110 110 l\r\n10 110 l\r\nh\r\nS\r\n0.35 w\r\n1 0 0.5 RG\r\n"
            "1 0 0 1 0 0 cm\r\n5 5 m\r\n5 5.0001 l\r\n/F1 9.5 Tf\r\n/OC /OC0 BDC\r\n200 sc\r\n1 2 3 4 v\r\n");
  EXPECT_THROW(drawPolyline(content.get(), 0, square), PdfException);
  pdfDummyContentStream()->moveTo(1, 2);  // silently nothing
}

TEST(PdfStream, OperandsTheLongWayWriteTheSameLine)
{
  // Far numbers and near ties of the sixth decimal take the long way; the line is the same.
  PDFDocument doc;
  doc.setCompressStreams(false);
  PDFContentStreamPtr content = PDFContentStream::createObject(&doc, true);
  const double tie = 0.1234565;  // a double within a hair of a half millionth
  content->setTextMatrix(1e12, -5e9, tie, 2, -0.5, 3.25);
  content->lineTo(7, 1e15);
  EXPECT_EQ(pdftest::streamData(content.get()),
            std::string("1000000000000 -5000000000 ") + pdfContentNumber(tie).c_str() +
                " 2 -0.5 3.25 Tm\r\n7 1000000000000000 l\r\n");
}

TEST(PdfStream, StreamObjectFrame)
{
  PDFDocument doc;
  doc.setCompressStreams(false);
  PDFStreamPtr empty = PDFStream::createObject(&doc, true);
  EXPECT_EQ(pdftest::directBytes(empty.get()), "<<\r\n/Length 0\r\n>>\r\nstream\r\n\r\nendstream");
  PDFContentStreamPtr plain = PDFContentStream::createObject(&doc, true);
  EXPECT_EQ(plain->filterCount(), 0u);
  doc.setCompressStreams(true);
  PDFContentStreamPtr packed = PDFContentStream::createObject(&doc, true);
  packed->moveTo(1, 2);
  const std::string bytes = pdftest::directBytes(packed.get());
  EXPECT_EQ(bytes.compare(0, 12, "<<\r\n/Length "), 0);
  EXPECT_NE(bytes.find("\r\n/Filter /FlateDecode\r\n>>"), std::string::npos);
  // The deflated data inflates back to the operator line.
  const size_t data = bytes.find("stream\r\n") + 8;
  const size_t length = size_t(std::atoi(bytes.c_str() + 12));
  std::string out(64, '\0');
  uLongf outLength = 64;
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&out[0]), &outLength, reinterpret_cast<const Bytef*>(bytes.data() + data),
                       uLong(length)), Z_OK);
  EXPECT_EQ(out.substr(0, outLength), "1 2 m\r\n");
}

// A stream whole within the bytes that wait before the deflate (a form of a few hundred
// bytes) is deflated with a window no larger than it needs, as the zlib header tells
// (CINFO, the window's size as a power of two less 8); a longer one with the whole window.
// Each inflates back to what was written.
TEST(PdfStream, AShortStreamIsDeflatedWithAWindowItsSize)
{
  struct Case
  {
    int lines;    // "i 3 l" lines of 7 to 13 bytes
    int window;   // CINFO
  };
  for (const Case& c : {Case{1, 1}, Case{40, 2}, Case{400, 4}, Case{9000, 7}}) {
    PDFDocument doc;
    doc.setCompressStreams(true);
    PDFContentStreamPtr stream = PDFContentStream::createObject(&doc, true);
    std::string plain;
    for (int i = 0; i < c.lines; ++i) {
      stream->lineTo(i, 3);
      plain += std::to_string(i) + " 3 l\r\n";
    }
    const std::string bytes = pdftest::directBytes(stream.get());
    const size_t data = bytes.find("stream\r\n") + 8;
    const size_t length = size_t(std::atoi(bytes.c_str() + 12));
    ASSERT_LT(data + length, bytes.size() + 1) << c.lines;
    EXPECT_EQ(c.window, std::uint8_t(bytes[data]) >> 4) << c.lines << " lines, " << plain.size() << " bytes";
    std::string out(plain.size() + 16, '\0');
    uLongf outLength = uLongf(out.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&out[0]), &outLength,
                         reinterpret_cast<const Bytef*>(bytes.data() + data), uLong(length)),
              Z_OK);
    EXPECT_EQ(plain, out.substr(0, outLength)) << c.lines;
  }
}

TEST(PdfStream, APageDeflatedAsItIsWrittenGivesTheBytesOfOneDeflate)
{
  // More than the 64 KB that wait before the deflate starts, and less: the same file bytes as
  // a page deflated when it is written out; nothing may be drawn once the page has ended.
  for (int lines : {3, 40000}) {
    PDFDocument doc;
    PDFContentStreamPtr atEnd = PDFContentStream::createObject(&doc, true);
    PDFContentStreamPtr asWritten = PDFContentStream::createObject(&doc, true);
    asWritten->deflateAsWritten();
    for (int i = 0; i < lines; ++i) {
      atEnd->lineTo(i, i % 7);
      asWritten->lineTo(i, i % 7);
    }
    asWritten->endContent();
    EXPECT_LT(asWritten->dataStream()->length(), OdUInt64(lines) * 12) << lines;
    EXPECT_EQ(pdftest::directBytes(atEnd.get()), pdftest::directBytes(asWritten.get())) << lines;
    EXPECT_THROW(asWritten->lineTo(1, 1), OdError) << lines;
  }
  // Without FlateDecode the page stays as it is written.
  PDFDocument doc;
  doc.setCompressStreams(false);
  PDFContentStreamPtr plain = PDFContentStream::createObject(&doc, true);
  plain->deflateAsWritten();
  plain->moveTo(1, 2);
  plain->endContent();
  EXPECT_EQ(pdftest::streamData(plain.get()), "1 2 m\r\n");
}

TEST(PdfStream, FilterOrderAndHexEncoding)
{
  PDFDocument doc;
  PDFStreamPtr stream = PDFStream::createObject(&doc, true);
  stream->addFilter("A");
  stream->addFilter("B");
  stream->addFilter("C");
  EXPECT_EQ(pdftest::directBytes(stream->dictionary()->findItem("Filter")), "[/C /B /A ]");
  // A filter the document does not know: nothing of the stream is written.
  EXPECT_EQ(pdftest::directBytes(stream.get()), "");

  PDFStreamPtr rgb = PDFStream::createObject(&doc, true);
  rgb->addFilter("FlateDecode");
  rgb->addFilter("ASCIIHexDecode");
  const unsigned char two[2] = {1, 171};
  rgb->dataStream()->putBytes(two, 2);
  const std::string bytes = pdftest::directBytes(rgb.get());
  const size_t data = bytes.find("stream\r\n") + 8;
  const std::string hex = bytes.substr(data, bytes.find("\r\nendstream") - data);
  EXPECT_EQ(hex.back(), '>');
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF>"), std::string::npos) << hex;
  EXPECT_NE(bytes.find("/Length " + std::to_string(hex.size())), std::string::npos);
  EXPECT_NE(bytes.find("/Filter [/ASCIIHexDecode /FlateDecode ]"), std::string::npos);
  // The two filters decode back in the array's order.
  PDFASCIIHexDecodeFilter hexFilter;
  PDFFlateDecodeFilter flate;
  ASSERT_TRUE(hexFilter.decode(rgb->dataStream().get(), nullptr));
  ASSERT_TRUE(flate.decode(rgb->dataStream().get(), nullptr));
  EXPECT_EQ(pdftest::streamData(rgb.get()), std::string("\x01\xAB", 2));
}

TEST(PdfStream, FlateOfAnEmptyStreamIsAValidZlibStream)
{
  PDFDocument doc;
  PDFStreamPtr stream = PDFStream::createObject(&doc, true);
  stream->addFilter("FlateDecode");
  const std::string bytes = pdftest::directBytes(stream.get());
  const int length = std::atoi(bytes.c_str() + bytes.find("/Length ") + 8);
  EXPECT_GT(length, 0);
  PDFFlateDecodeFilter flate;
  EXPECT_TRUE(flate.decode(stream->dataStream().get(), nullptr));
  EXPECT_EQ(pdftest::streamData(stream.get()), "");
}
