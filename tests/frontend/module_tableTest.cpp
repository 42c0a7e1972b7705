// Tests of the front end's static module table and the raster services module.
#include "frontend/module_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/ExRasterModule.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdString.h"
#include "runtime/raster/OdGiRasterImage.h"

// The walk ends at the entry whose name is null, so the table must keep that terminator. Names are
// compared by position: adding, removing or moving a module means changing the expected list in
// the same way.
TEST(ModuleTable, TheModulesOfThisBuildInTheTablesOrder)
{
  const OdStaticModuleEntry* table = frontend_static_modules();
  ASSERT_NE(nullptr, table);
  const char16_t* expected[] = {u"AutoSurfServices", u"DbCommands",      u"OdOleItemHandler", u"WinGDI.txv",
                                u"WinBitmap.txv",     u"RxRasterServices",
                                u"TD_Dwf7Import",    u"ModelerGeometry",   u"RasterProcessor",
                                u"RecomputeDimBlock", u"OdBagFiler",       u"AcIdViewObj",
                                u"ModlerCommandsModule", u"ExCustObjs"};
  const int count = int(sizeof expected / sizeof expected[0]);
  int n = 0;
  for (const OdStaticModuleEntry* e = table; e->name; ++e, ++n) {
    // Checked before expected[n] is read: a table longer than the list stops the test here instead
    // of indexing past the array.
    ASSERT_LT(n, count);
    EXPECT_EQ(OdString(expected[n]), OdString(e->name));
    ASSERT_NE(nullptr, e->entryPoint);
  }
  // Catches the opposite case, a table that ends early, which the loop alone would pass.
  EXPECT_EQ(count, n);
}

// A name is found as the table spells it, or with ".tx" added; case matters. The ".txv" of
// WinGDI.txv is part of the table's own name, not an added ending.
TEST(ModuleTable, NamesMatchExactlyOrWithTx)
{
  // The lookup works on a table registered for the whole process, so it is set here and cleared at
  // the end. The checks in between are EXPECTs, which let the test run on to that reset after a
  // failure.
  odRuntimeSetStaticModules(frontend_static_modules());
  struct Case
  {
    const char16_t* name;
    bool found;
  } cases[] = {{u"RxRasterServices", true}, {u"RxRasterServices.tx", true}, {u"rxrasterservices", false},
               {u"OdBagFiler.tx", true},    {u"WinBitmap.txv", true},       {u"RasterProcessor", true},
               {u"TD_Dwf7Import.tx", true}, {u"DbCommands", true},   {u"AcIdViewObj.tx", true},
               {u"acidviewobj", false}, {u"AutoSurfServices.tx", true}, {u"ExCustObjs.tx", true},
               {u"excustobjs.tx", false}, {u"OdOleItemHandler", true}, {u"WinGDI.txv", true}, {u"wingdi.txv", false},
               {u"ExFieldEvaluator", false}};
  for (const Case& c : cases) {
    OdRxModule* module = odFindStaticModule(OdString(c.name));
    EXPECT_EQ(c.found, module != nullptr) << OdString(c.name).ansiChars();
    if (module) {
      // The module reports the name it was asked for, ending included: a lookup of
      // "RxRasterServices.tx" gives that name, not the table's shorter one.
      EXPECT_EQ(OdString(c.name), module->moduleName());
      module->deleteModuleObject();
    }
  }
  odRuntimeSetStaticModules(nullptr);
}

TEST(ExRasterModule, AMissingFileGivesNoPictureAndNothingIsConverted)
{
  OdRxModule* module = exRasterModuleEntry(OdString(u"RxRasterServices"));
  ASSERT_NE(nullptr, module);
  ExRasterModule* raster = dynamic_cast<ExRasterModule*>(module);
  ASSERT_NE(nullptr, raster);
  EXPECT_TRUE(raster->loadRasterImage(OdString(u"/tmp/none.bmp")).isNull());
  // The cast selects the overload that takes a stream; the call above goes through the one that
  // takes a path.
  EXPECT_TRUE(raster->loadRasterImage(static_cast<OdStreamBuf*>(nullptr)).isNull());
  EXPECT_FALSE(raster->convertRasterImage(nullptr, 2, nullptr));
  module->deleteModuleObject();
}

namespace bmp_files {

// Stores v low byte first, as bitmap headers need: 40 becomes 28 00 00 00 in hex. The string must
// already reach at + 4, since nothing is appended.
void put32(std::string& s, size_t at, OdUInt32 v)
{
  for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (8 * i));
}

// A Windows bitmap file: 14-byte file header, 40-byte information header, palette, pixel rows.
std::string bmpFile(OdInt32 width, OdInt32 height, OdUInt16 bits, const std::string& palette,
                    const std::string& rows, OdUInt32 compression = 0)
{
  // Header fields not set below stay zero, among them the count of palette colours used.
  std::string s(54, '\0');
  s[0] = 'B', s[1] = 'M';
  put32(s, 2, OdUInt32(54 + palette.size() + rows.size()));
  // Where the pixels start: 54 without a palette, 62 with one of 8 bytes.
  put32(s, 10, OdUInt32(54 + palette.size()));
  put32(s, 14, 40);
  put32(s, 18, OdUInt32(width));
  // A negative height marks rows stored top first; the cast keeps its bits, so -2 is filed as FE
  // FF FF FF.
  put32(s, 22, OdUInt32(height));
  // One plane, then the low byte of the bit count; its high byte stays zero, which is enough for
  // depths up to 32.
  s[26] = 1, s[28] = char(bits);
  put32(s, 30, compression);
  // Rows are appended as given: the caller pads them to 4 bytes, and may pass too few to make a
  // damaged file.
  return s + palette + rows;
}

std::string writeFile(const std::string& name, const std::string& bytes)
{
  const std::string path = testing::TempDir() + name;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

struct LoadedBmp
{
  OdGiRasterImagePtr image;
  std::vector<OdUInt8> rows;
};

// Runs one file through a fresh module and removes both before the pixels are fetched, so the
// picture must stay readable without them. A failed read leaves the image null and the rows empty.
LoadedBmp loadBmp(const std::string& name, const std::string& bytes)
{
  OdRxModule* module = exRasterModuleEntry(OdString(u"RxRasterServices"));
  ExRasterModule* raster = dynamic_cast<ExRasterModule*>(module);
  const std::string path = writeFile(name, bytes);
  LoadedBmp loaded;
  // No kit runs here, so the picture is cast without the class descriptors.
  OdRxObjectPtr read = raster ? raster->loadRasterImage(OdString(path.c_str())) : OdRxObjectPtr();
  loaded.image = dynamic_cast<OdGiRasterImage*>(read.get());
  if (module) module->deleteModuleObject();
  std::remove(path.c_str());
  if (!loaded.image.isNull()) {
    // Widened before multiplying, so the product is not formed in 32 bits. These rows carry no
    // file padding: 3 pixels of 24 bits take 9 bytes, not 12.
    loaded.rows.resize(size_t(loaded.image->scanLineSize()) * loaded.image->pixelHeight());
    loaded.image->scanLines(loaded.rows.data(), 0, loaded.image->pixelHeight());
  }
  return loaded;
}

}  // namespace bmp_files

using bmp_files::bmpFile;
using bmp_files::loadBmp;
using bmp_files::LoadedBmp;

TEST(ExRasterModule, BmpFilesOfOneEightAndTwentyFourBitsAreRead)
{
  // 3 x 2, one bit: palette black, white; bottom row 1 0 1, top row 0 1 0 (rows padded to 4).
  const std::string bw("\0\0\0\0\xFF\xFF\xFF\0", 8);
  LoadedBmp one = loadBmp("one.bmp", bmpFile(3, 2, 1, bw, std::string("\xA0\0\0\0\x40\0\0\0", 8)));
  ASSERT_FALSE(one.image.isNull());
  EXPECT_EQ(3u, one.image->pixelWidth());
  EXPECT_EQ(1u, one.image->colorDepth());
  ASSERT_EQ(2u, one.image->numColors());
  EXPECT_EQ(0xFFFFFFu, one.image->color(1));
  // A0 is 1010 0000 and 40 is 0100 0000: the leftmost pixel is the highest bit.
  EXPECT_EQ(std::vector<OdUInt8>({0xA0, 0x40}), one.rows);  // bottom row first, bits packed
  // 2 x 2, eight bits, two palette colours (blue, green, red order) stored top row first.
  const std::string redBlue("\0\0\xFF\0\xFF\0\0\0", 8);
  LoadedBmp eight = loadBmp("eight.bmp", bmpFile(2, -2, 8, redBlue, std::string("\0\1\0\0\1\1\0\0", 8)));
  ASSERT_FALSE(eight.image.isNull());
  EXPECT_EQ(8u, eight.image->colorDepth());
  // The header's colour count is zero, yet 2 is expected and not 256: the palette has room for two
  // entries of 4 bytes before the pixels.
  ASSERT_EQ(2u, eight.image->numColors());
  EXPECT_EQ(0x0000FFu, eight.image->color(0));  // red in the low byte
  EXPECT_EQ(0xFF0000u, eight.image->color(1));
  // The file holds 0 1 and then 1 1, each padded to 4 bytes; the top-first order is turned round.
  EXPECT_EQ(std::vector<OdUInt8>({1, 1, 0, 1}), eight.rows);  // bottom row first
  // 3 x 2, 24 bits: pixels stored blue, green, red become red, green, blue; 3 pad bytes a row.
  const std::string pixels24 = std::string("\1\2\3\4\5\6\7\x08\x09\0\0\0", 12) +
                               std::string("\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\0\0\0", 12);
  LoadedBmp rgb = loadBmp("rgb.bmp", bmpFile(3, 2, 24, "", pixels24));
  ASSERT_FALSE(rgb.image.isNull());
  EXPECT_EQ(2u, rgb.image->pixelHeight());
  EXPECT_EQ(24u, rgb.image->colorDepth());
  EXPECT_EQ(
      std::vector<OdUInt8>({3, 2, 1, 6, 5, 4, 9, 8, 7, 0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10}),
      rgb.rows);
  // 3 x 1, four bits: indices 1, 2, 3 become bytes.
  LoadedBmp four = loadBmp("four.bmp", bmpFile(3, 1, 4, std::string(16, '\0'), std::string("\x12\x30\0\0", 4)));
  ASSERT_FALSE(four.image.isNull());
  // The high half of a byte is the left pixel: 12 gives 1 and 2, 30 gives 3 and an unused half.
  EXPECT_EQ(std::vector<OdUInt8>({1, 2, 3}), four.rows);
  // 32 bits without alpha values is opaque.
  LoadedBmp rgba = loadBmp("rgba.bmp", bmpFile(1, 1, 32, "", std::string("\1\2\3\0", 4)));
  ASSERT_FALSE(rgba.image.isNull());
  EXPECT_EQ(std::vector<OdUInt8>({3, 2, 1, 0xFF}), rgba.rows);
}

TEST(ExRasterModule, DamagedOrUnsupportedBmpFilesGiveNoPicture)
{
  const std::string row("\1\2\3\0", 4);
  // The first case needs two rows of 4 bytes and has one. The huge one has the lowest 32-bit
  // height, whose negation does not fit in 32 bits. The last stops at byte 30, inside the
  // information header.
  const struct
  {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"pixels cut short", bmpFile(1, 2, 24, "", row)},
      {"run-length compressed", bmpFile(1, 1, 8, std::string(8, '\0'), row, 1)},
      {"sixteen bits", bmpFile(1, 1, 16, "", row)},
      {"zero width", bmpFile(0, 1, 24, "", row)},
      {"width and height far past the file", bmpFile(0x7FFFFFFF, -0x7FFFFFFF - 1, 24, "", row)},
      {"header only", bmpFile(1, 1, 24, "", "").substr(0, 30)},
  };
  for (const auto& c : cases) EXPECT_TRUE(loadBmp("bad.bmp", c.bytes).image.isNull()) << c.what;
}
