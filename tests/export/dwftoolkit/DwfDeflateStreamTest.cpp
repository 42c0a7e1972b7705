// Parts deflated as they are written: a member added from its deflated bytes reads back as the
// bytes that went in (CRC and size in the archive right, unzip finds no fault), also when they
// came in many pieces and are larger than one piece of the fixed page; a fixed page deflated as
// it is drawn, or streamed into its member of a package, holds what the same page kept whole
// holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "export/dwftoolkit/DwfDeflateStream.h"
#include "export/dwftoolkit/DwfXamlWriter.h"
#include "export/dwftoolkit/DwfxPackageWriter.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace {

TEST(DwfDeflateStream, AMemberAddedDeflatedReadsBackWhole)
{
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "M " + std::to_string(i) + "," + std::to_string(i % 977) + " l 3,4 ";
  const struct Case
  {
    const char* what;
    std::string bytes;
    size_t piece;
  } cases[] = {{"nothing", "", 1}, {"one piece", "<FixedPage/>", 1000}, {"many pieces", text, 4093}};
  for (const Case& c : cases) {
    DwfDeflateStream deflated(1);
    for (size_t at = 0; at < c.bytes.size(); at += c.piece)
      deflated.write(c.bytes.data() + at, std::min(c.piece, c.bytes.size() - at));
    deflated.finish();
    EXPECT_EQ(c.bytes.size(), deflated.size()) << c.what;
    DwfZipWriter zip;
    zip.addDeflated("Documents/1/Pages/1.fpage", deflated);
    zip.add("other.xml", "<x/>", 1);
    const std::string path = dwftest::tempPath("deflated.zip");
    dwftest::writeFile(path, zip.finish());
    DwfZipReader reader;
    std::string error, back;
    ASSERT_TRUE(reader.open(path, error)) << c.what << ": " << error;
    ASSERT_TRUE(reader.read("Documents/1/Pages/1.fpage", back, 1u << 28, error)) << c.what << ": " << error;
    EXPECT_TRUE(back == c.bytes) << c.what;
    if (!pdftest::findTool("unzip").empty()) {
      int status = 0;
      const std::string out = pdftest::runCommand("unzip -tq '" + path + "'", status);
      EXPECT_EQ(0, status) << c.what << ": " << out;
    }
  }
}

TEST(DwfDeflateStream, APageDeflatedAsItIsDrawnHoldsTheSamePage)
{
  const auto draw = [](DwfXamlWriter& page) {
    for (int i = 0; i < 40000; ++i) {
      const DwfPoint line[3] = {{i, 2 * i}, {i + 50, 2 * i - 7}, {i + 90, 2 * i + 11}};
      page.setColor(i % 3 ? 0xFF000000u : 0xFFFF0000u);
      page.polyline(line, 3);
    }
    page.close();
  };
  DwfXamlWriter whole(1056, 816, 360000, 240000, "/Documents/1/Resources/");
  draw(whole);
  DwfXamlWriter packed(1056, 816, 360000, 240000, "/Documents/1/Resources/");
  packed.packPage(1);
  draw(packed);
  EXPECT_TRUE(packed.page().empty());
  const std::unique_ptr<DwfDeflateStream> deflated = packed.takePackedPage();
  ASSERT_TRUE(deflated);
  ASSERT_GT(whole.page().size(), size_t(2) << 20) << "more than one piece";
  EXPECT_EQ(whole.page().size(), deflated->size());
  DwfZipWriter zip;
  zip.addDeflated("1.fpage", *deflated);
  const std::string path = dwftest::tempPath("page.zip");
  dwftest::writeFile(path, zip.finish());
  DwfZipReader reader;
  std::string error, back;
  ASSERT_TRUE(reader.open(path, error)) << error;
  ASSERT_TRUE(reader.read("1.fpage", back, 1u << 28, error)) << error;
  EXPECT_TRUE(back == whole.page());
}

// A page streamed into its member of a package as it is drawn reads back as the page kept
// whole, with its companions after it; a second page of the same index is refused.
TEST(DwfDeflateStream, APageStreamedIntoItsMemberHoldsTheSamePage)
{
  const auto draw = [](DwfXamlWriter& page) {
    for (int i = 0; i < 40000; ++i) {
      const DwfPoint line[2] = {{i, 3 * i}, {i + 70, 3 * i - 9}};
      page.setColor(i % 5 ? 0xFF000000u : 0xFF00FF00u);
      page.polyline(line, 2);
      page.outlineEllipse({i, i}, 400, 300, 0, 0, 0);
    }
    page.close();
  };
  DwfXamlWriter whole(1056, 816, 360000, 240000, "/Documents/1/Resources/");
  draw(whole);
  ASSERT_GT(whole.page().size(), size_t(2) << 20) << "more than one piece";
  DwfxPackageWriter package;
  DwfXamlWriter streamed(1056, 816, 360000, 240000, "/Documents/1/Resources/");
  streamed.streamPage(package.beginPage(0, 1));
  draw(streamed);
  EXPECT_TRUE(streamed.page().empty());
  package.endPage(0, streamed.w2x(), {}, 1);
  EXPECT_THROW(package.beginPage(0, 1), std::runtime_error);
  DwfPackageSection section;
  section.title = "Model";
  package.addSection(section);
  const std::string path = dwftest::tempPath("streamed.dwfx");
  dwftest::writeFile(path, package.write({"maker", "product", "1", "provider", "2"}, 1));
  DwfZipReader reader;
  std::string error, back, w2x;
  ASSERT_TRUE(reader.open(path, error)) << error;
  ASSERT_TRUE(reader.read(DwfxPackageWriter::pageName(0).substr(1), back, 1u << 28, error)) << error;
  EXPECT_TRUE(back == whole.page());
  ASSERT_TRUE(reader.read("Documents/1/Resources/1.w2x.xml", w2x, 1u << 20, error)) << error;
  EXPECT_EQ(whole.w2x(), w2x);
}

// The compression method (0 stored, 8 deflated) of each member, from the archive's central
// directory.
std::map<std::string, int> methodsOf(const std::string& zip)
{
  std::map<std::string, int> methods;
  const std::string entry("PK\x01\x02", 4);
  const auto u16 = [&](size_t at) { return int(std::uint8_t(zip[at])) | int(std::uint8_t(zip[at + 1])) << 8; };
  for (size_t at = zip.find(entry); at != std::string::npos && at + 46 <= zip.size(); at = zip.find(entry, at + 46))
    methods[zip.substr(at + 46, size_t(u16(at + 28)))] = u16(at + 10);
  return methods;
}

// A page's small pictures are stored (their bytes are compressed already), a larger one, its
// text parts and the page deflated; each reads back as it went in.
TEST(DwfDeflateStream, PicturePartsAreStoredAndTheTextDeflated)
{
  std::string picture;
  for (int i = 0; i < 700; ++i) picture += char(i % 7 ? 0 : i);
  DwfPackageSection::Part jpeg, png;
  jpeg.name = "/Documents/1/Resources/a.jpg", jpeg.contentType = "image/jpeg", jpeg.bytes = picture;
  png.name = "/Documents/1/Resources/b.png", png.contentType = "image/png", png.bytes = picture + "png";
  DwfPackageSection::Part large = jpeg;
  large.name = "/Documents/1/Resources/c.jpg", large.bytes = std::string(8000, 'x');
  DwfxPackageWriter package;
  DwfXamlWriter page(1056, 816, 360000, 240000, "/Documents/1/Resources/");
  page.streamPage(package.beginPage(0, 9));
  page.close();
  package.endPage(0, page.w2x(), {jpeg, png, large}, 9);
  DwfPackageSection section;
  section.title = "Model";
  package.addSection(section);
  const std::string bytes = package.write({"maker", "product", "1", "provider", "2"}, 9);
  const std::map<std::string, int> methods = methodsOf(bytes);
  EXPECT_EQ(0, methods.at("Documents/1/Resources/a.jpg"));
  EXPECT_EQ(0, methods.at("Documents/1/Resources/b.png"));
  EXPECT_EQ(8, methods.at("Documents/1/Resources/c.jpg"));
  EXPECT_EQ(8, methods.at(DwfxPackageWriter::pageName(0).substr(1)));
  EXPECT_EQ(8, methods.at("Documents/1/Resources/1.w2x.xml"));
  const std::string path = dwftest::tempPath("pictures.dwfx");
  dwftest::writeFile(path, bytes);
  DwfZipReader reader;
  std::string error, back;
  ASSERT_TRUE(reader.open(path, error)) << error;
  ASSERT_TRUE(reader.read("Documents/1/Resources/a.jpg", back, 1u << 20, error)) << error;
  EXPECT_EQ(picture, back);
  ASSERT_TRUE(reader.read("Documents/1/Resources/b.png", back, 1u << 20, error)) << error;
  EXPECT_EQ(picture + "png", back);
}

}  // namespace
