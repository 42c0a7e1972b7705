/*
 * Writes skeleton documents to memory and checks the frame of the file: header, object numbers,
 * page tree, trailer and information dictionary. Other cases pin how a document refuses a call, by
 * false, null, an empty result or an exception, and the text forms of dates and titles. Many
 * expected strings hold object numbers, so a change in the order in which objects are numbered
 * shows up here.
 */
#include "export/pdf/model/PdfDocument.h"

#include <gtest/gtest.h>

#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

TEST(PdfDocument, FileFrameOfAMinimalDocument)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{595.3, 842.9}});
  const std::string file = pdftest::writeToBytes(doc, 14);
  EXPECT_EQ(file.compare(0, 10, "%PDF-1.4\r\n"), 0);
  EXPECT_EQ(pdftest::checkStructure(file), "");
  // The root node is object 1 and the page, referring to it last, object 2.
  EXPECT_NE(pdftest::objectText(file, 1).find("/Type /Pages\r\n/Kids [2 0 R ]\r\n/Count 1\r\n/Resources 3 0 R"),
            std::string::npos) << pdftest::objectText(file, 1);
  const std::string page = pdftest::objectText(file, 2);
  // The page size loses its fraction instead of being rounded: 842.9 becomes 842.
  EXPECT_NE(page.find("/MediaBox [0 0 595 842]\r\n/Contents 4 0 R\r\n/Parent 1 0 R\r\n>>"), std::string::npos) << page;
  EXPECT_NE(file.find("trailer\r\n<<\r\n/Root 5 0 R\r\n/Info 6 0 R\r\n/Size "), std::string::npos);
  EXPECT_NE(pdftest::objectText(file, 6).find("/Producer (VUZ PDF Export v3.5.1.0 (v3.5.1.0))"), std::string::npos);
  EXPECT_NE(pdftest::objectText(file, 6).find("/Title (Export test)"), std::string::npos);
  // A page written twice gives the same bytes: its Parent is removed after each write.
  PDFDictionary* firstPage = static_cast<PDFDictionary*>((*doc.root()->pages()->kids())[0].get());
  const std::string once = pdftest::directBytes(firstPage);
  EXPECT_EQ(pdftest::directBytes(firstPage), once);
  EXPECT_FALSE(firstPage->hasItem("Parent"));
}

TEST(PdfDocument, VersionsAndRefusals)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{100, 100}});
  EXPECT_EQ(pdftest::writeToBytes(doc, 15).compare(0, 10, "%PDF-1.5\r\n"), 0);
  // Version 0 leaves the output empty, without even a header.
  EXPECT_EQ(pdftest::writeToBytes(doc, 0), "");
  EXPECT_FALSE(doc.exportTo(nullptr, 14));
  // The catalog offered is a direct object, and the skeleton has already given the document a
  // root.
  EXPECT_FALSE(doc.setRoot(PDFCatalogDictionary::createObject(&doc, false).get()));
  PDFDocument empty;
  // Without a root the call throws, while missing information is only a null pointer, which a
  // caller has to test for.
  EXPECT_THROW(empty.root(), PdfException);
  EXPECT_EQ(empty.info(), nullptr);
  // A new document already knows FlateDecode, so another filter of that kind is turned down.
  EXPECT_FALSE(empty.registerFilter(new PDFFlateDecodeFilter()));
  EXPECT_FALSE(empty.registerFilter(nullptr));
}

TEST(PdfDocument, PageTreeCountsItsKids)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{100, 100}, {200, 100}, {300, 100}});
  const std::string file = pdftest::writeToBytes(doc);
  EXPECT_EQ(pdftest::checkStructure(file), "");
  EXPECT_NE(pdftest::objectText(file, 1).find("/Kids [2 0 R 3 0 R 4 0 R ]\r\n/Count 3"), std::string::npos)
      << pdftest::objectText(file, 1);
}

TEST(PdfDocument, DateText)
{
  PDFDocument doc;
  PDFSmartPtr<PDFDate> date = PDFDate::createObject(&doc);
  // The third field, 2, is the weekday and does not reach the text; day 5 and 14:03:09 give
  // 05140309.
  const platform::SystemTime time = {2024, 3, 2, 5, 14, 3, 9, 0};
  // A zone out of range (100) or with hours and minutes of opposite signs (3, -15) is left out of
  // the text; a zero zone is written as Z.
  const struct { int hours, minutes; const char* text; } zones[] = {
      {100, 100, "(D:20240305140309)"}, {2, 0, "(D:20240305140309+02'00')"}, {-5, -30, "(D:20240305140309-05'30')"},
      {0, 0, "(D:20240305140309Z)"}, {3, -15, "(D:20240305140309)"}};
  for (const auto& z : zones) {
    date->setDate(time, z.hours, z.minutes);
    EXPECT_EQ(pdftest::directBytes(date.get()), z.text) << z.hours << " " << z.minutes;
  }
}

TEST(PdfDocument, DocumentInformationTexts)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{100, 100}});
  PdfDocumentTexts texts;
  texts.title = OdString(u"Plan (A)");
  texts.author = OdString(u"\u00C9mile");
  texts.producer = OdString(u"Survey");
  createDocumentInformation(doc, texts);
  const std::string info = pdftest::directBytes(doc.info());
  EXPECT_NE(info.find("/Title (Plan \\(A\\))"), std::string::npos) << info;
  EXPECT_NE(info.find("/Author <feff00c9006d0069006c0065>"), std::string::npos) << info;
  EXPECT_NE(info.find("/Producer (Survey)"), std::string::npos) << info;
  // Only the start is compared, since the date is not among the texts passed in.
  EXPECT_NE(info.find("/CreationDate (D:"), std::string::npos) << info;
}
