// The images of a W2D sheet: the BMP file made of an uncompressed image, the definitions by
// identifier and their dictionary keys, and the raster images an import places over the
// images' rectangles.
#include <gtest/gtest.h>

#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/objects/OdDbDictionary.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "export/dwftoolkit/DwfPngEncoder.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "import/dwf/w2d/DwfImageCache.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace {

// Checks image handling at two levels. The DwfImageFile tests call the static functions of
// DwfImageCache directly and read the resulting BMP bytes at fixed offsets with the little-endian
// readers. The DwfImageImport tests write a W2D stream with DwfW2dWriter, import it from a
// temporary file, and then inspect the raster images in model space and the definitions in the
// image dictionary. Their drawing is a member of the fixture: imports add to it until SetUp is
// called again, which some tests do inside a loop to start over.
std::uint32_t le32(const std::string& b, size_t at)
{
  // Each byte goes through unsigned char first, since a plain char of 0x80 or more could be
  // negative and would set all the higher bits. The bytes 36 04 00 00 give 0x36 + 0x04 * 256 =
  // 1078. The string must reach at least to at + 3.
  return std::uint32_t((unsigned char)b[at]) | std::uint32_t((unsigned char)b[at + 1]) << 8 |
         std::uint32_t((unsigned char)b[at + 2]) << 16 | std::uint32_t((unsigned char)b[at + 3]) << 24;
}
unsigned le16(const std::string& b, size_t at) { return unsigned((unsigned char)b[at]) | unsigned((unsigned char)b[at + 1]) << 8; }

TEST(DwfImageFile, AnRgbImageIsABottomUpBmpOfBlueGreenRedRows)
{
  DwfImage image;
  image.format = DwfImage::kRgb;
  image.columns = 3, image.rows = 2;
  // Top row 1..9, bottom row 11..19: red, green, blue per pixel.
  image.data = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x11\x12\x13\x14\x15\x16\x17\x18\x19", 18);
  const std::string bmp = DwfImageCache::imageFileBytes(image);
  // 54 bytes of headers and two rows of 12: three pixels take 9 bytes, and a BMP row is filled up
  // to a multiple of 4. The test stops here on another size, because the offsets below count on
  // it.
  ASSERT_EQ(78u, bmp.size());
  EXPECT_EQ("BM", bmp.substr(0, 2));
  EXPECT_EQ(78u, le32(bmp, 2));
  EXPECT_EQ(54u, le32(bmp, 10));
  EXPECT_EQ(40u, le32(bmp, 14));
  EXPECT_EQ(3u, le32(bmp, 18));
  // A positive height is what marks a BMP as stored from the bottom row up.
  EXPECT_EQ(2u, le32(bmp, 22));
  EXPECT_EQ(1u, le16(bmp, 26));
  EXPECT_EQ(24u, le16(bmp, 28));
  // The bottom row first, each pixel blue, green, red, then 3 bytes of padding.
  EXPECT_EQ(std::string("\x13\x12\x11\x16\x15\x14\x19\x18\x17", 9), bmp.substr(54, 9));
  // The second stored row starts at 54 + 12 = 66 and is the top row of the image.
  EXPECT_EQ(std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9), bmp.substr(66, 9));
  EXPECT_EQ(OdString(OD_T(".bmp")), DwfImageCache::imageFileExtension(image.format));
}

TEST(DwfImageFile, FormatsKeepTheirBytesOrBecomeBmps)
{
  // A mapped image's palette comes first: 256 entries put the pixels at 1078.
  DwfImage mapped;
  mapped.format = DwfImage::kMapped;
  mapped.columns = 5, mapped.rows = 1;
  mapped.data = "\x00\x01\x02\x03\x04";
  mapped.data.resize(5);
  mapped.colorMap.assign(256, 0xFF102030u);
  const std::string bmp = DwfImageCache::imageFileBytes(mapped);
  // The pixels follow 14 + 40 bytes of headers and 256 palette entries of 4 bytes: 54 + 1024 =
  // 1078.
  EXPECT_EQ(1078u, le32(bmp, 10));
  EXPECT_EQ(8u, le16(bmp, 28));
  EXPECT_EQ(1078u + 8u, bmp.size()) << "5 bytes padded to 8";
  // The colour map holds alpha in the top byte, then red, green and blue, so 0xFF102030 written
  // low byte first is 30 20 10 FF.
  EXPECT_EQ(std::string("\x30\x20\x10\xFF", 4), bmp.substr(54, 4)) << "entries as blue, green, red, alpha";
  // An RGBA pixel is blue, green, red, alpha.
  DwfImage rgba;
  rgba.format = DwfImage::kRgba;
  rgba.columns = 1, rgba.rows = 1;
  rgba.data = "\x01\x02\x03\x04";
  // Taking everything from 54 to the end also checks the length: a 4-byte pixel fills its row, so
  // no padding may follow.
  EXPECT_EQ(std::string("\x03\x02\x01\x04", 4), DwfImageCache::imageFileBytes(rgba).substr(54));
  // A bitonal image: one bit a pixel after its two entries, each row padded to 4 bytes.
  DwfImage bitonal;
  bitonal.format = DwfImage::kBitonal;
  bitonal.columns = 10, bitonal.rows = 2;
  // Ten columns need two bytes a row: F0 40 is the top row and 0F C0 the bottom one.
  bitonal.data = std::string("\xF0\x40\x0F\xC0", 4);
  bitonal.colorMap = {0xFFFFFFFFu, 0xFF000000u};
  const std::string one = DwfImageCache::imageFileBytes(bitonal);
  EXPECT_EQ(1u, le16(one, 28));
  // Two palette entries of 4 bytes after the 54 bytes of headers: 54 + 8 = 62.
  EXPECT_EQ(62u, le32(one, 10));
  ASSERT_EQ(62u + 8u, one.size());
  EXPECT_EQ(std::string("\x0F\xC0", 2), one.substr(62, 2)) << "rows from the bottom";
  EXPECT_EQ(std::string("\xF0\x40", 2), one.substr(66, 2));

  const struct
  {
    DwfImage::Format format;
    const char16_t* extension;
    // The two flags are independent: kGroup3x keeps its bytes but is not transparent, while kRgba
    // is rewritten as a BMP and is.
    bool asIs, transparent;
  } cases[] = {
      {DwfImage::kBitonal, u".bmp", false, false}, {DwfImage::kGroup3x, u".g3x", true, false},
      {DwfImage::kIndexed, u".bmp", false, false}, {DwfImage::kMapped, u".bmp", false, false},
      {DwfImage::kRgb, u".bmp", false, false},     {DwfImage::kRgba, u".bmp", false, true},
      {DwfImage::kJpeg, u".jpg", true, false},     {DwfImage::kGroup4, u".tif", true, true},
      {DwfImage::kPng, u".png", true, true},       {DwfImage::kGroup4x, u".tif", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.format));
    DwfImage image;
    image.format = c.format;
    image.columns = 4, image.rows = 1;
    // Sixteen bytes are enough for four columns of the widest uncompressed format, RGBA at 4 bytes
    // a pixel. A compressed format need not hold a real picture here, since its bytes are only
    // passed on.
    image.data = "\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\xFF";
    EXPECT_EQ(OdString(c.extension), DwfImageCache::imageFileExtension(c.format));
    EXPECT_EQ(c.asIs, DwfImageCache::imageFileBytes(image) == image.data);
    EXPECT_EQ(c.transparent, DwfImageCache::transparentFormat(c.format));
  }
}

// The kit is declared before the drawing, so the drawing is released first when a test ends.
class DwfImageImport : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  std::string m_problems;
  // Also called by tests in the middle of a loop: it replaces m_db with a new drawing, so images
  // and dictionary keys of the pass before do not count in the next.
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
  }
  // A 2 by 2 image whose 12 bytes (2 * 2 pixels * 3) are all 0x40, placed over a rectangle 200
  // wide and 100 high: rgb(7, 300) covers x from 300 to 500. The tests use identifier 0 for an
  // image that has none.
  static DwfImage rgb(std::uint32_t identifier, std::int32_t x)
  {
    DwfImage image;
    image.format = DwfImage::kRgb;
    image.columns = 2, image.rows = 2;
    image.data = std::string(12, '\x40');
    image.minCorner = {x, 0}, image.maxCorner = {x + 200, 100};
    image.identifier = identifier;
    return image;
  }
  // Runs one whole import into the current m_db and returns its result code. The drawing is not
  // reset, so a second call adds to what the first one made. The problems replace those of the
  // call before, one to a line, for failure messages and for searching.
  OdInt32 importStream(const std::string& bytes, bool stableNames = true)
  {
    const std::string path = dwftest::tempPath("images.w2d");
    dwftest::writeFile(path, bytes);
    OdDwfImportPtr importer = odDwfCreateImporter();
    OdRxVariantPtr value = OdRxObjectImpl<OdRxVariant>::createObject();
    *value = OdVariant(from_utf8(path));
    // Path, drawing and naming are all handed over through the property dictionary, and have to be
    // in it before import() runs.
    importer->properties()->insertOrReplace(u"DwfPath", value.get());
    importer->properties()->insertOrReplace(u"Database", m_db.get());
    OdRxVariantPtr stable = OdRxObjectImpl<OdRxVariant>::createObject();
    *stable = OdVariant(stableNames);
    importer->properties()->insertOrReplace(u"UseStableImageNames", stable.get());
    const OdInt32 r = importer->import();
    m_problems.clear();
    for (const OdString& p : importer->problems()) m_problems += to_utf8(p) + "\n";
    return r;
  }
  // Keeps the order of model space and passes over entities of other kinds; the tests rely on the
  // i-th result being the i-th image written that could be placed.
  std::vector<OdDbRasterImagePtr> images()
  {
    std::vector<OdDbRasterImagePtr> out;
    OdDbBlockTableRecordPtr space = m_db->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbRasterImagePtr image = OdDbRasterImage::castFrom(it->objectId().openObject().get())) out.push_back(image);
    return out;
  }
  // Looks the dictionary up in the current m_db each time, so the result has to be fetched again
  // after SetUp.
  OdDbDictionaryPtr dictionary()
  {
    return OdDbDictionary::castFrom(OdDbRasterImageDef::imageDictionaryId(m_db.get()).openObject().get());
  }
};

TEST_F(DwfImageImport, ImagesBecomeRasterImagesOverTheirRectangles)
{
  // Identifier 7 twice shares a definition; two without one get two; a PNG decodes.
  DwfImage png;
  png.format = DwfImage::kPng;
  png.columns = 3, png.rows = 2;
  DwfImage pixels = rgb(0, 0);
  pixels.columns = 3, pixels.rows = 2, pixels.format = DwfImage::kRgb;
  // Three columns by two rows by three bytes make 18; the PNG entry above states the same size as
  // the pixels encoded into it.
  pixels.data = std::string(18, '\x20');
  png.data = dwfEncodePng(pixels);
  ASSERT_FALSE(png.data.empty());
  png.minCorner = {1000, 0}, png.maxCorner = {1300, 200};
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    // Without a new drawing the second pass would find ten images, and its keys would not start at
    // Image1.
    SetUp();
    DwfW2dWriter w(600, binary);
    w.image(rgb(7, 0));
    w.image(rgb(7, 300));
    w.image(rgb(0, 600));
    w.image(rgb(0, 900));
    w.image(png);
    w.close();
    ASSERT_EQ(0, importStream(w.bytes())) << m_problems;
    EXPECT_TRUE(m_problems.empty()) << m_problems;
    const std::vector<OdDbRasterImagePtr> placed = images();
    ASSERT_EQ(5u, placed.size());
    EXPECT_EQ(placed[0]->definitionId(), placed[1]->definitionId());
    EXPECT_NE(placed[1]->definitionId(), placed[2]->definitionId());
    EXPECT_NE(placed[2]->definitionId(), placed[3]->definitionId());
    OdDbDictionaryPtr dict = dictionary();
    ASSERT_FALSE(dict.isNull());
    // Keys count definitions, not placed images: the five images make Image1 to Image4, because
    // the first two share identifier 7.
    EXPECT_EQ(placed[0]->definitionId(), dict->getAt(OD_T("Image1")));
    EXPECT_EQ(placed[2]->definitionId(), dict->getAt(OD_T("Image2")));
    EXPECT_EQ(placed[3]->definitionId(), dict->getAt(OD_T("Image3")));
    EXPECT_EQ(placed[4]->definitionId(), dict->getAt(OD_T("Image4")));
    // Each covers its rectangle: twice as wide as high, side by side.
    for (size_t i = 0; i < 4; ++i) {
      OdGePoint3d origin;
      OdGeVector3d u, v;
      placed[i]->placement(origin, u, v);
      // u runs along the width and v along the height, so a rectangle of 200 by 100 gives 2.
      // Ratios are compared because the import may scale the sheet's units.
      EXPECT_NEAR(2.0, u.length() / v.length(), 1e-6);
      EXPECT_NEAR(0.0, u.y, 1e-9);
      EXPECT_NEAR(0.0, v.x, 1e-9);
      if (i) {
        OdGePoint3d before;
        // This overwrites u and v with those of the previous image, which does no harm as all four
        // rectangles are equally wide. Their origins lie 300 apart at a width of 200, hence the
        // factor 1.5 below.
        placed[i - 1]->placement(before, u, v);
        EXPECT_NEAR(origin.x - before.x, 1.5 * u.length(), 1e-6);
      }
      EXPECT_FALSE(placed[i]->hasDisplayFlag(OdDbRasterImage::kTransparent)) << "RGB";
      EXPECT_TRUE(placed[i]->hasDisplayFlag(OdDbRasterImage::kShow));
    }
    EXPECT_TRUE(placed[4]->hasDisplayFlag(OdDbRasterImage::kTransparent)) << "PNG";
    // An RGB image's picture is its BMP read by the host's raster services; the PNG is decoded.
    OdDbRasterImageDefPtr own = OdDbRasterImageDef::castFrom(placed[0]->definitionId().openObject().get());
    EXPECT_EQ(OdGeVector2d(2, 2), own->sizeInPixels());
    OdGiRasterImagePtr ownPicture = own->image(false);
    ASSERT_FALSE(ownPicture.isNull());
    ASSERT_EQ(24u, ownPicture->colorDepth());
    // Two pixels of 3 bytes: the picture's rows come without the padding that would make them 8
    // bytes in the BMP.
    ASSERT_EQ(6u, ownPicture->scanLineSize());
    OdUInt8 row[6] = {};
    ownPicture->scanLines(row, 0);
    // All the channels are equal, so this shows that the pixels arrive but not their order; the
    // RGBA test below settles the order for its format.
    EXPECT_EQ(std::string(6, '\x40'), std::string(reinterpret_cast<char*>(row), 6));
    OdDbRasterImageDefPtr decoded = OdDbRasterImageDef::castFrom(placed[4]->definitionId().openObject().get());
    EXPECT_EQ(OdGeVector2d(3, 2), decoded->sizeInPixels());
    OdGiRasterImagePtr picture = decoded->image(false);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture->scanLineSize(), 0u);
  }
}

// A sheet's picture (a shaded view's, say) comes back without a frame of lines round it: a frame
// the drawing showed is in the sheet as lines already. A drawing with a frame setting of its own
// keeps it.
TEST_F(DwfImageImport, PicturesComeWithoutFramesOfTheirOwn)
{
  // A negative value stands for a drawing without a setting of its own. It cannot be 0, as that is
  // the setting the import is expected to make.
  for (const OdInt16 own : {OdInt16(-2), OdInt16(2)}) {
    SCOPED_TRACE(own);
    SetUp();
    if (own >= 0) OdDbRasterVariables::openImageVariables(m_db.get(), OdDbObject::kForWrite, true)->setImageFrame(own);
    DwfW2dWriter w(600, true);
    w.image(rgb(0, 0));
    w.close();
    ASSERT_EQ(0, importStream(w.bytes())) << m_problems;
    ASSERT_EQ(1u, images().size());
    // Opened for reading without asking for the object to be made, so finding one in the first
    // pass means that the import made it.
    OdDbRasterVariablesPtr variables = OdDbRasterVariables::openImageVariables(m_db.get(), OdDbObject::kForRead, false);
    ASSERT_FALSE(variables.isNull()) << "without a setting a picture's frame is drawn";
    EXPECT_EQ(own >= 0 ? own : OdInt16(0), variables->imageFrame());
  }
}

// An RGBA image's picture is its BMP read back: rows from the bottom, red, green, blue and alpha.
TEST_F(DwfImageImport, AnRgbaImageKeepsItsPixelsAndTheirAlpha)
{
  DwfImage image = rgb(0, 0);
  image.format = DwfImage::kRgba;
  image.columns = 1, image.rows = 2;
  // The length has to be given: the alpha of the first pixel is a zero byte, and the string would
  // otherwise end after three bytes.
  image.data = std::string("\x01\x02\x03\x00\x04\x05\x06\xFF", 8);   // top row clear, bottom opaque
  DwfW2dWriter w(600, true);
  w.image(image);
  w.close();
  ASSERT_EQ(0, importStream(w.bytes())) << m_problems;
  const std::vector<OdDbRasterImagePtr> placed = images();
  ASSERT_EQ(1u, placed.size());
  OdDbRasterImageDefPtr definition = OdDbRasterImageDef::castFrom(placed[0]->definitionId().openObject().get());
  ASSERT_FALSE(definition.isNull());
  OdGiRasterImagePtr picture = definition->image(false);
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(32u, picture->colorDepth());
  ASSERT_EQ(2u, picture->pixelHeight());
  OdUInt8 rows[8] = {};
  picture->scanLines(rows, 0, 2);
  // Offsets are in bits: red at 0 is the first byte of a pixel and alpha at 24 the fourth.
  EXPECT_EQ(0, picture->pixelFormat().redOffset);
  EXPECT_EQ(24, picture->pixelFormat().alphaOffset);
  // Row 0 is the bottom one, so the opaque pixel comes first. The BMP holds blue before red, and
  // reading it back has to undo that.
  EXPECT_EQ(std::string("\x04\x05\x06\xFF\x01\x02\x03\x00", 8), std::string(reinterpret_cast<char*>(rows), 8));
}

TEST_F(DwfImageImport, TheSameIdentifierOnAnotherSheetOrImportGetsItsOwnDefinitionUnderTheNextKey)
{
  DwfW2dWriter w(600, true);
  w.image(rgb(7, 0));
  w.close();
  ASSERT_EQ(0, importStream(w.bytes()));
  // The same bytes go into the same drawing again. Identifier 7 joins images within one import
  // only, so the second import makes a new definition, and with Image1 taken it goes under Image2.
  ASSERT_EQ(0, importStream(w.bytes()));
  const std::vector<OdDbRasterImagePtr> placed = images();
  ASSERT_EQ(2u, placed.size());
  EXPECT_NE(placed[0]->definitionId(), placed[1]->definitionId());
  EXPECT_EQ(placed[1]->definitionId(), dictionary()->getAt(OD_T("Image2")));
}

TEST_F(DwfImageImport, AnImageWithoutPixelsOrAreaIsLeftOutAndSaid)
{
  DwfImage empty = rgb(0, 0);
  // No pixels, though the rectangle still has an area; the next image is the reverse, with pixels
  // over a rectangle of no height.
  empty.columns = 0, empty.rows = 0, empty.data.clear();
  DwfImage flat = rgb(0, 0);
  flat.maxCorner.y = flat.minCorner.y;
  DwfW2dWriter w(600, true);
  w.image(empty);
  w.image(flat);
  w.image(rgb(0, 300));
  w.close();
  // Images left out do not fail the import: it still returns 0 and places the third one.
  ASSERT_EQ(0, importStream(w.bytes()));
  EXPECT_EQ(1u, images().size());
  // Both kinds are counted together in one message.
  EXPECT_NE(std::string::npos, m_problems.find("2 raster image(s)")) << m_problems;
}

}  // namespace
