/*
 * Creates optional content groups in a small skeleton document, looks them up by layer name and
 * compares the bytes of the written file. The group list of that file gives the object numbers,
 * and the later checks build their expected text from them. A last case passes a configuration
 * that belongs to no document and expects an exception.
 */
#include "export/pdf/PdfOptionalContent.h"

#include <gtest/gtest.h>

#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

namespace {
// An absent key gives an empty string, so a comparison with "" tests that the entry does not
// exist.
std::string catalogEntry(PDFDocument& doc, const char* key)
{
  PDFObject* value = doc.root()->findItem(key);
  return value ? pdftest::directBytes(value) : std::string();
}
}  // namespace

TEST(PdfOptionalContent, GroupsPerLayerSharedByPages)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}, {200, 200}});
  // Looking up a name must not create anything: the catalog still has no OCProperties afterwards.
  EXPECT_TRUE(findOptionalContentGroup(OdString(u"B"), doc).isEmpty());
  EXPECT_EQ(catalogEntry(doc, "OCProperties"), "");
  EXPECT_EQ(createOptionalContentGroup(OdString(u"B"), doc, true), "OC0");
  EXPECT_EQ(createOptionalContentGroup(OdString(u"A"), doc, true), "OC1");
  // Names differ by case, so a is a third group beside A; the false puts it on the OFF list.
  EXPECT_EQ(createOptionalContentGroup(OdString(u"a"), doc, false), "OC2");
  EXPECT_EQ(findOptionalContentGroup(OdString(u"B"), doc), "OC0");
  EXPECT_EQ(findOptionalContentGroup(OdString(u"A"), doc), "OC1");
  EXPECT_TRUE(findOptionalContentGroup(OdString(u"b"), doc).isEmpty());

  const std::string file = pdftest::writeToBytes(doc);
  EXPECT_EQ(pdftest::checkStructure(file), "");
  // Groups: B, A, a in order of creation; ON B, A; OFF a; Order A, B, a.
  const size_t ocgs = file.find("/OCGs [");
  ASSERT_NE(ocgs, std::string::npos);
  int b = 0, a = 0, lower = 0;
  // The object numbers are read from the written file rather than assumed; b, a and lower follow
  // the order of creation.
  ASSERT_EQ(sscanf(file.c_str() + ocgs, "/OCGs [%d 0 R %d 0 R %d 0 R ]", &b, &a, &lower), 3);
  char expect[160];
  snprintf(expect, sizeof(expect), "/D <<\r\n/ON [%d 0 R %d 0 R ]\r\n/Order [%d 0 R %d 0 R %d 0 R ]\r\n", b, a, a, b, lower);
  EXPECT_NE(file.find(expect), std::string::npos) << expect;
  snprintf(expect, sizeof(expect), "/OFF [%d 0 R ]\r\n>>", lower);
  EXPECT_NE(file.find(expect), std::string::npos) << expect;
  EXPECT_NE(pdftest::objectText(file, b).find("/Type /OCG\r\n/Name (B)"), std::string::npos);
  // Printing follows the groups' states: each says it for viewing and printing, and the
  // configuration applies both usages to every group.
  EXPECT_NE(pdftest::objectText(file, b).find("/PrintState /ON"), std::string::npos) << pdftest::objectText(file, b);
  EXPECT_NE(pdftest::objectText(file, lower).find("/PrintState /OFF"), std::string::npos);
  EXPECT_NE(pdftest::objectText(file, lower).find("/ViewState /OFF"), std::string::npos);
  for (const char* event : {"View", "Print"}) {
    snprintf(expect, sizeof(expect), "/Event /%s\r\n/Category [/%s ]\r\n/OCGs [%d 0 R %d 0 R %d 0 R ]", event, event, b, a,
             lower);
    EXPECT_NE(file.find(expect), std::string::npos) << expect << "\n" << file.substr(file.find("/D <<"), 600);
  }
  EXPECT_NE(file.find("/Properties <<\r\n/OC0 "), std::string::npos);
}

TEST(PdfOptionalContent, NonAsciiLayerNameIsHex)
{
  PDFDocument doc;
  pdftest::buildSkeleton(doc, {{200, 200}});
  createOptionalContentGroup(OdString(u"W\u00E4nde"), doc, true);
  // The second letter is outside ASCII, so the name is written as hex of 16-bit units, high byte
  // first, after the mark feff: W is 0057, U+00E4 is 00e4.
  EXPECT_NE(pdftest::writeToBytes(doc).find("/Name <feff005700e4006e00640065>"), std::string::npos);
  EXPECT_EQ(findOptionalContentGroup(OdString(u"W\u00E4nde"), doc), "OC0");
}

TEST(PdfOptionalContent, ConfigurationWithoutDocumentThrows)
{
  PDFSmartPtr<PDFOCConfigurationDictionary> loose = PDFOCConfigurationDictionary::createObject(nullptr);
  try {
    addOptionalContentGroup(OdString(u"L"), loose.get(), true);
    // Reached only if the call returns, so a missing exception cannot pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const PdfException& e) {
    EXPECT_EQ(e.code(), 5);
  }
}
