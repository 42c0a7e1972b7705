// The input controller: the counted texts of byte-aligned sections and the preview image block.
#include "filers/dwg/OdDwgInController.h"
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/filers/dwg/DwgTestSupport.h"

namespace {
// Appends v low byte first, the order in which the block stores its numbers: 0x0102 becomes 02 01
// 00 00.
void putLong(DwgBytes& b, OdUInt32 v)
{
  for (int i = 0; i < 4; ++i) b.push_back(OdUInt8(v >> (8 * i)));
}

// A controller reading the bytes (which must outlive it).
OdDwgFileLoaderPtr controllerOver(DwgBytes& bytes)
{
  OdDwgFileLoaderPtr controller = OdRxObjectImpl<OdDwgFileLoader>::createObject();
  controller->setStream(OdFlatMemStream::createNew(bytes.data(), bytes.size()).get());
  return controller;
}

struct Entry
{
  OdUInt8 code;
  DwgBytes data;  // placed after the entry list
};

// A preview block at offset 4 (after four filler bytes): sentinel, overall size, count and
// the entries, then each entry's data.
DwgBytes previewBlock(OdUInt8 count, const std::vector<Entry>& entries)
{
  // The filler keeps the block off offset 0, so the reader has to go by previewAddress to find it.
  DwgBytes b(4, 0xEE);
  b.insert(b.end(), 16, 0x11);
  putLong(b, 0);
  b.push_back(count);
  // Data addresses count from the start of the buffer, not of the block. The bytes so far are 4 +
  // 16 + 4 + 1 = 25 and an entry takes 1 + 4 + 4 = 9, so with three entries the first data lies at
  // 25 + 27 = 52.
  OdUInt32 at = OdUInt32(b.size() + entries.size() * 9);
  for (const Entry& e : entries) {
    b.push_back(e.code);
    putLong(b, at);
    putLong(b, OdUInt32(e.data.size()));
    at += OdUInt32(e.data.size());
  }
  for (const Entry& e : entries) b.insert(b.end(), e.data.begin(), e.data.end());
  return b;
}

OdDwgPreviewImage readPreview(DwgBytes& bytes)
{
  OdDwgFileLoaderPtr controller = controllerOver(bytes);
  controller->previewAddress = 4;
  OdDwgPreviewImage preview;
  controller->readPreviewImage(preview);
  return preview;
}

DwgBytes bytesOf(const OdBinaryData& data) { return DwgBytes(data.getPtr(), data.getPtr() + data.length()); }
}  // namespace

TEST(OdDwgInController, PreviewEntriesOfARepeatedCodeAreReadOnce)
{
  // Code 2 comes twice with different data: the first part must win, and the entry of code 3 after
  // the repeat must still be read.
  DwgBytes bytes = previewBlock(3, {{2, {1, 2, 3}}, {2, {9, 9}}, {3, {4, 5}}});
  const OdDwgPreviewImage preview = readPreview(bytes);
  EXPECT_TRUE(preview.header.isEmpty());
  EXPECT_EQ((DwgBytes{1, 2, 3}), bytesOf(preview.bitmap));
  EXPECT_EQ((DwgBytes{4, 5}), bytesOf(preview.wmf));
}

TEST(OdDwgInController, PreviewReadingStopsAtAnUnknownCodeOrCount)
{
  struct Case
  {
    const char* name;
    DwgBytes bytes;
    DwgBytes header, bitmap;
  };
  // An unknown code keeps the parts read before it and drops those after it, while a count of 0 or
  // 4 refuses the whole block, even its valid first entry.
  Case cases[] = {
      {"code 7 ends the entries", previewBlock(3, {{1, {7, 7}}, {7, {1}}, {2, {3}}}), {7, 7}, {}},
      {"count 0", previewBlock(0, {{1, {7}}}), {}, {}},
      {"count 4", previewBlock(4, {{1, {7}}, {2, {8}}, {3, {9}}, {1, {1}}}), {}, {}},
      {"a part beyond the file", [] {
         DwgBytes b = previewBlock(1, {{2, {1, 2}}});
         // The data starts at 25 + 9 = 34 and takes two bytes, so a buffer cut from 36 to 35 bytes
         // ends one byte short of it.
         b.resize(b.size() - 1);
         return b;
       }(), {}, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDwgPreviewImage preview = readPreview(c.bytes);
    EXPECT_EQ(c.header, bytesOf(preview.header));
    EXPECT_EQ(c.bitmap, bytesOf(preview.bitmap));
    EXPECT_TRUE(preview.wmf.isEmpty());
  }
}

TEST(OdDwgInController, PreviewOfAHugeAnnouncedSizeIsRefusedWithoutAllocating)
{
  DwgBytes bytes = previewBlock(1, {{2, {1, 2}}});
  // Index 33 is the top byte of the little-endian size that follows the code and the address,
  // which turns 2 into 0x7F000002.
  bytes[4 + 16 + 4 + 1 + 1 + 4 + 3] = 0x7F;  // the entry's size becomes about 2 GB
  const OdDwgPreviewImage preview = readPreview(bytes);
  EXPECT_TRUE(preview.bitmap.isEmpty());
}

TEST(OdDwgInController, TerminatedAndCountedTexts)
{
  struct Case
  {
    const char* name;
    DwgBytes bytes;
    bool terminated;
    OdResult code;
    const char16_t* text;
  };
  // A terminated text has a two-byte length that counts its terminator, so 4 stands for "abc" and
  // both 1 and 0 give an empty text. A counted text has a four-byte length and no terminator.
  const Case cases[] = {
      {"terminator only", {1, 0, 0}, true, eOk, u""},
      {"length 0", {0, 0}, true, eOk, u""},
      {"three bytes and the terminator", {4, 0, 'a', 'b', 'c', 0}, true, eOk, u"abc"},
      {"negative length", {0xFF, 0xFF, 'a'}, true, eObjectImproperlyRead, u""},
      {"beyond the stream", {9, 0, 'a'}, true, eUnexpectedEndOfFile, u""},
      {"counted", {2, 0, 0, 0, 'x', 'y'}, false, eOk, u"xy"},
      {"counted negative", {0xFE, 0xFF, 0xFF, 0xFF}, false, eObjectImproperlyRead, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The controller reads this copy in place, so it is declared first and outlives the
    // controller.
    DwgBytes bytes = c.bytes;
    OdDwgFileLoaderPtr controller = controllerOver(bytes);
    OdString text;
    const OdResult code = dwgErrorOf([&] {
      text = c.terminated ? controller->readTerminatedText() : controller->readCountedText();
    });
    EXPECT_EQ(c.code, code);
    // After a throw the assignment has not happened, so the text is compared on success alone.
    if (code == eOk) {
      EXPECT_EQ(OdString(c.text), text);
    }
  }
}
