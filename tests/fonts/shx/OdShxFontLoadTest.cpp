/*
 * Feeds small font files built in memory to the shape font loaders and checks what they make of
 * headers, index, information record and names. Most tests go through loadFontBytes, which picks
 * the font class and gives null for bytes that are no font. Tests of damaged files create the font
 * object themselves and call loadFromStream, to see the error and the state left behind. Damage
 * shows in two ways: a file that is refused returns an error code, while an index that breaks off
 * throws.
 */
#include "fonts/shx/OdShxFont.h"

#include <gtest/gtest.h>

#include "fonts/shx/OdShxBigFont.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "tests/fonts/FontTestSupport.h"

namespace {
// Loads the bytes into the font directly and expects the invalid-index error.
void expectLoadThrowsInvalidIndex(OdShxFont* font, Bytes& file)
{
  // The stream is given a pointer to the caller's bytes, so they must stay in place while it is
  // read.
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(file.data(), file.size());
  try {
    font->loadFromStream(stream.get());
    // Reached when the load returns normally, whatever code it returns: an error code is not
    // enough here.
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
}

// Widens the 16-bit codes into a plain vector, so that a test can compare the whole list, order
// included, with a literal.
std::vector<unsigned> codesOf(OdFont* font)
{
  OdArray<OdUInt16> codes;
  font->listCharacters(codes);
  return std::vector<unsigned>(codes.begin(), codes.end());
}
}  // namespace

TEST(OdShxFontLoad, ShapesFileWithInformation)
{
  // The record with code 0 is the information record: 21 above the baseline, 6 below, and a mode
  // of 2, which makes the font support vertical text.
  OdSmartPtr<OdFont> font = loadFontBytes(
      buildShapesFile({{0, "info", {21, 6, 2}}, {65, "A", {0x14}}, {66, "B", {0x10}}}));
  ASSERT_FALSE(font.isNull());
  EXPECT_EQ(font->aboveHeight(), 21.0);
  EXPECT_EQ(font->belowDepth(), 6.0);
  EXPECT_TRUE(font->supportsVertical());
  // Files of this kind report 4, while the unifont below reports 2 and the big font 1.
  EXPECT_EQ(font->getFlags(), 4u);
  EXPECT_EQ(shx(font)->firstCode(), 0);
  EXPECT_EQ(shx(font)->lastCode(), 66);
  // The information record is listed as code 0 along with the characters.
  EXPECT_EQ(codesOf(font.get()), (std::vector<unsigned>{0, 65, 66}));
  EXPECT_TRUE(font->containsChar(65));
  EXPECT_FALSE(font->containsChar(67));
}

// A height of 0 discards the whole record: the second file gives 6 as its depth, but the font
// reports 0, just as without a record.
TEST(OdShxFontLoad, MissingOrZeroInformationGivesHeightOne)
{
  for (const Bytes& file : {buildShapesFile({{65, "A", {0x14}}}),
                            buildShapesFile({{0, "info", {0, 6, 0}}, {65, "A", {0x14}}})}) {
    OdSmartPtr<OdFont> font = loadFontBytes(file);
    ASSERT_FALSE(font.isNull());
    EXPECT_EQ(font->aboveHeight(), 1.0);
    EXPECT_EQ(font->belowDepth(), 0.0);
    EXPECT_TRUE(font->containsChar(65));
  }
}

TEST(OdShxFontLoad, Unifont)
{
  OdSmartPtr<OdFont> font = loadFontBytes(buildUnifontFile("uni", 30, 10, 0, {{0x4E2D, "zh", {0x14}}}));
  ASSERT_FALSE(font.isNull());
  EXPECT_EQ(font->getFlags(), 2u);
  EXPECT_EQ(font->aboveHeight(), 30.0);
  EXPECT_EQ(font->belowDepth(), 10.0);
  EXPECT_FALSE(font->supportsVertical());
  // Only one character was passed in; the 0 is the information record that the builder adds from
  // the name and the numbers.
  EXPECT_EQ(codesOf(font.get()), (std::vector<unsigned>{0, 0x4E2D}));
}

TEST(OdShxFontLoad, UnifontWithoutInformationRecord)
{
  Bytes file = buildUnifontFile("uni", 30, 10, 0, {{65, "A", {0x14}}});
  // Byte 27 is the third byte of the 32-bit count. Read as a 16-bit count followed by a record, it
  // is the low byte of that record's code, which turns from 0 to 1, so the record no longer passes
  // for information.
  file[25 + 2] = 1;  // a 32-bit count of 65536 or more: the first record's code is not 0
  OdSmartPtr<OdFont> font = loadFontBytes(file);
  ASSERT_FALSE(font.isNull());
  EXPECT_EQ(font->aboveHeight(), 1.0);
  EXPECT_EQ(font->belowDepth(), 0.0);
}

// The flag takes both codes and the 1.0 header. The second case lacks code 248, and the third has
// both codes under a 1.1 header.
TEST(OdShxFontLoad, DegreeFlagNeedsBoth127And248)
{
  struct Case
  {
    std::vector<TestShape> shapes;
    std::string header;
    bool flag;
  };
  const Case cases[] = {
      {{{127, "a", {}}, {248, "b", {}}}, "AutoCAD-86 shapes 1.0", true},
      {{{127, "a", {}}}, "AutoCAD-86 shapes 1.0", false},
      {{{127, "a", {}}, {248, "b", {}}}, "AutoCAD-86 shapes 1.1", false},
  };
  for (const Case& c : cases) {
    OdSmartPtr<OdFont> font = loadFontBytes(buildShapesFile(c.shapes, c.header));
    ASSERT_FALSE(font.isNull());
    EXPECT_EQ((font->getFlags() & OdFont::kShx127And248) != 0, c.flag) << c.header;
  }
}

// The later entry of a repeated code is dropped, so its name is not found and the code is listed
// once.
TEST(OdShxFontLoad, FirstListingOfACodeWins)
{
  OdSmartPtr<OdFont> font = loadFontBytes(buildShapesFile({{65, "first", {0x14}}, {65, "second", {0x10}}}));
  EXPECT_EQ(shx(font)->shapeName(65), OdString(OD_T("first")));
  EXPECT_EQ(codesOf(font.get()), (std::vector<unsigned>{65}));
}

TEST(OdShxFontLoad, TextFileIsNoFont)
{
  std::string text = "this is a text file\r\n";
  OdSmartPtr<OdFont> font = loadFontBytes(Bytes(text.begin(), text.end()));
  EXPECT_TRUE(font.isNull());

  ensureFontClasses();
  OdShxFontPtr direct = OdShxFont::createObject();
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(&text[0], text.size());
  // Loaded directly, a file without a known header gives an error code rather than an exception,
  // and the font stays empty.
  EXPECT_EQ(direct->loadFromStream(stream.get()), eFileInternalError);
  EXPECT_EQ(direct->getFlags(), 0u);
  OdArray<OdUInt16> codes;
  EXPECT_EQ(direct->listCharacters(codes), 0);
}

TEST(OdShxFontLoad, CutInsideTheIndexThrowsInvalidIndex)
{
  Bytes file = buildShapesFile({{65, "A", {0x14}}, {66, "B", {0x14}}});
  // A header of 24 bytes, 6 bytes before the index, the whole first entry of 4 bytes and 3 of the
  // 4 bytes of the second: 37 in all.
  file.resize(24 + 6 + 4 + 3);  // inside the second entry
  ensureFontClasses();
  OdShxFontPtr font = OdShxFont::createObject();
  expectLoadThrowsInvalidIndex(font.get(), file);
  EXPECT_TRUE(font->containsChar(65));  // entries read before the failure stay
}

// The largest index a shapes file can hold: 65535 entries of 32767 bytes each, whose data would
// start past 2^31 bytes, in a file of the index alone. Read as it stands, the offsets overflow.
TEST(OdShxFontLoad, IndexOffsetsPastTheFileAreRejected)
{
  Bytes file = buildShapesFile({});
  // With no shapes the builder still writes 6 bytes after the header; they are replaced by hand
  // below.
  file.resize(file.size() - 6);  // the header alone
  // Appends a 16-bit number with the low byte first, as the file stores it.
  const auto put16 = [](Bytes& b, unsigned v) {
    b.push_back(OdUInt8(v & 0xFF));
    b.push_back(OdUInt8(v >> 8));
  };
  // First code, last code and number of entries, so the index claims codes 1 to 65535.
  put16(file, 1);
  put16(file, 0xFFFF);
  put16(file, 0xFFFF);
  // The counter must be wider than 16 bits: a 16-bit one would wrap after 0xFFFF and the loop
  // would not end.
  for (unsigned code = 1; code <= 0xFFFF; ++code) {
    put16(file, code);
    // The last entry would start after 65534 * 32767 = 2147352578 bytes of data, plus 262170 bytes
    // of header and index. That is 2147614748, above the signed 32-bit limit of 2147483647.
    put16(file, 0x7FFF);
  }
  // One byte follows the index, so the file does not end with it, and the refusal is expected as
  // an error code.
  file.push_back(0);
  ensureFontClasses();
  OdShxFontPtr font = OdShxFont::createObject();
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(file.data(), file.size());
  EXPECT_EQ(font->loadFromStream(stream.get()), eFileInternalError);
}

TEST(OdShxFontLoad, ShapeNamesAndCodes)
{
  OdSmartPtr<OdFont> font = loadFontBytes(buildShapesFile({{65, "ALPHA", {0x14}}, {66, "beta", {}}}));
  OdShxFont* f = shx(font);
  EXPECT_EQ(f->shapeName(65), OdString(OD_T("ALPHA")));
  EXPECT_TRUE(f->shapeName(67).isEmpty());
  EXPECT_EQ(f->shapeCode(OdString(OD_T("beta"))), 66);
  // Names must match in case and in full length; 0 means that no shape has the name.
  EXPECT_EQ(f->shapeCode(OdString(OD_T("BETA"))), 0);
  EXPECT_EQ(f->shapeCode(OdString(OD_T("ALPH"))), 0);

  // A name that runs to the end of the bytes without its zero.
  Bytes cut = buildShapesFile({{65, "A", {0x14}}, {66, "LAST", {}}});
  cut.resize(cut.size() - 2);  // drops the end byte and the name's zero
  OdSmartPtr<OdFont> g = loadFontBytes(cut);
  ASSERT_FALSE(g.isNull());
  EXPECT_EQ(shx(g)->shapeName(66), OdString(OD_T("LAST")));
  // Reading the name takes the bytes up to the end, but the search by name wants the closing zero
  // and so does not find it.
  EXPECT_EQ(shx(g)->shapeCode(OdString(OD_T("LAST"))), 0);
}

TEST(OdShxBigFont, LoadsRangesIndexAndInformation)
{
  struct Case
  {
    Bytes info;
    unsigned height, modes, width;
  };
  // The height is the first byte, or 8 where that is 0. The last number is the fourth byte when it
  // is set, as 24 in the first case, and otherwise the second byte, as 4 in the other two.
  const Case cases[] = {
      {{20, 0, 2, 24, 0}, 20, 2, 24},
      {{16, 4, 0, 0, 0}, 16, 0, 4},
      {{0, 4, 0, 0, 0}, 8, 0, 4},
  };
  for (const Case& c : cases) {
    OdSmartPtr<OdFont> font =
        loadFontBytes(buildBigFontFile({{0x81, 0x9F}, {0xE0, 0xFC}}, c.info, {{0x8140, "a", {0x14}}}));
    ASSERT_FALSE(font.isNull());
    OdShxBigFont* big = static_cast<OdShxBigFont*>(font.get());
    EXPECT_EQ(big->typeCode(), 3);
    EXPECT_EQ(big->getFlags(), 1u);
    EXPECT_EQ(big->characterHeight(), c.height);
    EXPECT_EQ(big->modes(), c.modes);
    EXPECT_EQ(big->widthOrBelow(), c.width);
    EXPECT_EQ(big->aboveHeight(), double(c.height));
    EXPECT_TRUE(big->containsChar(0x8140));
    EXPECT_EQ(big->shapeName(0x8140), OdString(OD_T("a")));
    // Both ends of a range belong to it: 0x81 and 0x9F are escape bytes, while 0xA0, just past the
    // end, is not.
    for (unsigned yes : {0x81u, 0x9Fu, 0xE0u}) EXPECT_TRUE(big->isEscapeByte(OdUInt16(yes)));
    for (unsigned no : {0xA0u, 0x7Fu}) EXPECT_FALSE(big->isEscapeByte(OdUInt16(no)));
  }
  // A font that lists no ranges has no escape bytes, not even 0x81.
  OdSmartPtr<OdFont> none = loadFontBytes(buildBigFontFile({}, {8, 0, 0, 8, 0}, {{0x8140, "a", {0x14}}}));
  EXPECT_FALSE(static_cast<OdShxBigFont*>(none.get())->isEscapeByte(0x81));
}

TEST(OdShxBigFont, IndexWithoutDataThrows)
{
  Bytes file = buildBigFontFile({{0x81, 0x9F}}, {8, 0, 0, 8, 0}, {});
  // A header of 25 bytes, 6 fixed bytes, one range of 4 and one index entry of 8 make 43. The
  // index is therefore complete, but the file stops where the data it points to would begin.
  size_t dataStart = 25 + 6 + 4 + 8;
  file.resize(dataStart);
  ensureFontClasses();
  OdShxBigFontPtr font = OdShxBigFont::createObject();
  expectLoadThrowsInvalidIndex(font.get(), file);
}
