// Compound files and OLE presentation pictures: streams read from the mini stream and from
// whole sectors, damaged files refused before anything is allocated, bitmaps stretched over the
// picture and metafiles played into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ole/compound_file.h"
#include "platform/ole/ole_presentation.h"

namespace ole_presentation_test {

// The builders make test input byte by byte in memory, each wrapping the one before: a bitmap goes
// into a metafile record, that into a presentation stream, and streams into the sectors of a
// compound file. The tests open or draw the result and compare stream bytes or single pixels.
// Damaged input is made from a good one by overwriting a field at a fixed offset, so the offsets
// in the tests hold only as long as the builders keep their layout.
typedef std::vector<std::uint8_t> Bytes;

// Low byte first, and bits above the sixteenth are dropped; the other writers rest on this order.
void put16(Bytes& out, unsigned v)
{
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& out, std::uint32_t v)
{
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// Overwrites four bytes that must already exist; the vector is neither grown nor checked.
void set32(Bytes& out, std::size_t at, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
}

struct Stream
{
  std::u16string name;
  Bytes data;
};

// In the tables kEnd closes a chain and kFatSector marks the sector that holds the table itself.
// kFree means unused, and in a directory entry it means no sibling or child.
const std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;

// A version 3 compound file: one allocation-table sector, one directory sector (root and up to
// three streams, chained as right siblings), streams under 4096 bytes in the mini stream.
Bytes compoundFile(const std::vector<Stream>& streams)
{
  // The header also fills 512 bytes, so sector n starts at byte 512 + 512 * n. A single table
  // sector has 128 entries, so the callers must keep the file within 128 sectors and the mini
  // stream within 128 units of 64 bytes.
  const std::size_t ss = 512;
  std::vector<std::uint32_t> fat(ss / 4, kFree), miniFat(ss / 4, kFree);
  std::vector<Bytes> sectors;  // after the header
  auto addChain = [&](const Bytes& data) {
    const std::uint32_t first = std::uint32_t(sectors.size());
    // Empty data still takes one zeroed sector; without it the line after the loop would end some
    // other chain. 5000 bytes take ten sectors, the last one padded with zeros.
    for (std::size_t at = 0; at < data.size() || at == 0; at += ss) {
      Bytes s(ss, 0);
      for (std::size_t i = 0; i < ss && at + i < data.size(); ++i) s[i] = data[at + i];
      // Each sector points to the one after it, and the last link is replaced by kEnd once the
      // loop is done.
      fat[sectors.size()] = std::uint32_t(sectors.size() + 1);
      sectors.push_back(s);
    }
    fat[sectors.size() - 1] = kEnd;
    return first;
  };
  // Sectors 0 to 2 are reserved before any data because the header refers to them by number, so
  // the first chain added starts at sector 3.
  sectors.push_back(Bytes(ss, 0));  // 0: the allocation table, filled last
  fat[0] = kFatSector;
  sectors.push_back(Bytes(ss, 0));  // 1: directory
  fat[1] = kEnd;
  sectors.push_back(Bytes(ss, 0));  // 2: mini allocation table
  fat[2] = kEnd;
  Bytes mini;
  std::vector<std::uint32_t> starts;
  for (const Stream& s : streams) {
    if (s.data.size() >= 4096) {
      starts.push_back(addChain(s.data));
      continue;
    }
    // The mini stream is padded after each stream, so its size is a multiple of 64 here and the
    // division gives the next free unit.
    const std::uint32_t first = std::uint32_t(mini.size() / 64);
    // 100 bytes take two units; an empty stream takes none and starts at kEnd.
    const std::size_t units = (s.data.size() + 63) / 64;
    for (std::size_t u = 0; u < units; ++u) miniFat[first + u] = u + 1 == units ? kEnd : std::uint32_t(first + u + 1);
    mini.insert(mini.end(), s.data.begin(), s.data.end());
    // 100 bytes leave a remainder of 36, so 28 zeros bring them to 128; the outer remainder adds
    // nothing to an exact multiple.
    mini.resize(mini.size() + (64 - mini.size() % 64) % 64, 0);
    starts.push_back(units ? first : kEnd);
  }
  // The mini stream is itself stored as an ordinary chain, and only now, when all small streams
  // are in it.
  const std::uint32_t miniStart = mini.empty() ? kEnd : addChain(mini);
  // This reference points into the vector of sectors, so no chain may be added from here on:
  // growth could move the sectors and leave it dangling.
  Bytes& directory = sectors[1];
  auto entry = [&](std::size_t n, const std::u16string& name, std::uint8_t type, std::uint32_t right,
                   std::uint32_t child, std::uint32_t start, std::uint32_t size) {
    // Entries are 128 bytes, so the one directory sector holds four.
    const std::size_t at = n * 128;
    for (std::size_t i = 0; i < name.size(); ++i) directory[at + 2 * i] = std::uint8_t(name[i]),
                                                   directory[at + 2 * i + 1] = std::uint8_t(name[i] >> 8);
    // The length is in bytes and counts the terminator: "small" gives 12. A name has to stay under
    // 32 characters to end before this field.
    directory[at + 64] = std::uint8_t((name.size() + 1) * 2);
    directory[at + 66] = type;
    set32(directory, at + 68, kFree);
    set32(directory, at + 72, right);
    set32(directory, at + 76, child);
    set32(directory, at + 116, start);
    set32(directory, at + 120, size);
  };
  // The root entry carries the start and size of the mini stream, and its child is the first
  // stream's entry.
  entry(0, u"Root Entry", 5, kFree, streams.empty() ? kFree : 1, miniStart, std::uint32_t(mini.size()));
  // Stream i is entry i + 1 and points right to entry i + 2, which makes the tree a plain list in
  // the given order, not sorted by name.
  for (std::size_t i = 0; i < streams.size(); ++i)
    entry(i + 1, streams[i].name, 2, i + 1 < streams.size() ? std::uint32_t(i + 2) : kFree, kFree, starts[i],
          std::uint32_t(streams[i].data.size()));
  for (std::size_t i = 0; i < ss / 4; ++i) set32(sectors[2], 4 * i, miniFat[i]), set32(sectors[0], 4 * i, fat[i]);

  Bytes out(ss, 0);
  const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) out[i] = signature[i];
  // The 9 and 6 are powers of two for the 512-byte sectors and 64-byte units used above, and must
  // change with them.
  out[24] = 0x3E, out[26] = 3, out[28] = 0xFE, out[29] = 0xFF, out[30] = 9, out[32] = 6;
  // These fields repeat the layout above: one table sector, the directory in sector 1, the
  // 4096-byte limit and the mini table in sector 2.
  set32(out, 44, 1);
  set32(out, 48, 1);
  set32(out, 56, 4096);
  set32(out, 60, 2);
  set32(out, 64, 1);
  set32(out, 68, kEnd);
  // The first slot names sector 0 as the allocation table; 109 slots from byte 76 end exactly at
  // 512.
  for (int i = 0; i < 109; ++i) set32(out, 76 + 4 * i, i == 0 ? 0 : kFree);
  for (const Bytes& s : sectors) out.insert(out.end(), s.begin(), s.end());
  return out;
}

// A 24-bit bitmap of w x h pixels, bottom row first, each pixel from the function.
template <class F>
Bytes dib24(int w, int h, F colour)
{
  Bytes out;
  put32(out, 40), put32(out, std::uint32_t(w)), put32(out, std::uint32_t(h));
  put16(out, 1), put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  // Here y counts from the bottom, so in a bitmap of two rows y == 1 is the top one.
  for (int y = 0; y < h; ++y) {
    // Rows are padded to four bytes, so two pixels take 6 bytes and 2 of padding. Testing the
    // whole size works because the header is 40 bytes, a multiple of four.
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colour(x, y);  // 0xRRGGBB
      out.push_back(std::uint8_t(c)), out.push_back(std::uint8_t(c >> 8)), out.push_back(std::uint8_t(c >> 16));
    }
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

// A presentation stream: standard clipboard format, no target device, content aspect.
Bytes presentation(std::uint32_t format, const Bytes& data)
{
  Bytes out;
  put32(out, 0xFFFFFFFF), put32(out, format), put32(out, 4);
  put32(out, 1), put32(out, 0xFFFFFFFF), put32(out, 2), put32(out, 0), put32(out, 1000), put32(out, 500);
  // The size lands at byte 36, after nine 32-bit values, and the data follows at 40.
  put32(out, std::uint32_t(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

void record(Bytes& out, unsigned function, const std::vector<int>& params, const Bytes& tail = Bytes())
{
  // Sizes are in 16-bit words and count the size field and the function number, which are the 3.
  // With ten parameters and a 56-byte bitmap that is 3 + 10 + 28 = 41.
  put32(out, std::uint32_t(3 + params.size() + (tail.size() + 1) / 2));
  put16(out, function);
  // The mask keeps negative values in two's complement: -100 goes out as 0xFF9C.
  for (int p : params) put16(out, unsigned(p) & 0xFFFF);
  out.insert(out.end(), tail.begin(), tail.end());
  if (tail.size() % 2) out.push_back(0);
}

// A metafile whose window is 0,0 to (200, -100) (y up) holding the bitmap stretched over its
// right half.
Bytes metafile(const Bytes& bitmap)
{
  Bytes out;
  // The header is 18 bytes, stated as 9 words in its second value, so the first record starts at
  // byte 18.
  put16(out, 1), put16(out, 9), put16(out, 0x300), put32(out, 0), put16(out, 0), put32(out, 0), put16(out, 0);
  record(out, 0x0103, {8});
  record(out, 0x020B, {0, 0});
  // Parameters are stored last argument first, so the height of -100 comes before the width of
  // 200.
  record(out, 0x020C, {-100, 200});
  // raster operation (two words), source h, w, y, x, destination h, w, y, x
  record(out, 0x0B41, {0x0020, 0x00CC, 2, 2, 0, 0, -100, 100, 0, 100}, bitmap);
  record(out, 0x0000, {});
  return out;
}

// Red on the left column, blue on the right; green in the top row.
std::uint32_t quadrants(int x, int y) { return y == 1 ? 0x00FF00 : (x == 0 ? 0xFF0000 : 0x0000FF); }

std::uint32_t at(const ole_picture& p, std::uint32_t x, std::uint32_t yFromTop)
{
  // Rows are stored bottom first without padding, three bytes a pixel with blue first. The
  // position must lie inside a picture that was drawn, as nothing checks it.
  const std::uint8_t* q = &p.bgr[(std::size_t(p.height - 1 - yFromTop) * p.width + x) * 3];
  return std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
}

TEST(OleCompoundFile, StreamsComeBackFromTheMiniStreamAndFromWholeSectors)
{
  // One size is under the 4096-byte limit and one over it, and neither fills its last unit or
  // sector, so the reader has to cut the padding off.
  Bytes small(100), large(5000);
  for (std::size_t i = 0; i < small.size(); ++i) small[i] = std::uint8_t(i * 7);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = std::uint8_t(i * 13);
  const Bytes file = compoundFile({{u"small", small}, {u"large", large}});
  ole_compound_file reader;
  ASSERT_TRUE(reader.open(file.data(), file.size()));
  EXPECT_EQ((std::vector<std::u16string>{u"small", u"large"}), reader.streamNames());
  Bytes out;
  ASSERT_TRUE(reader.readStream(u"small", out));
  EXPECT_EQ(small, out);
  ASSERT_TRUE(reader.readStream(u"large", out));
  EXPECT_EQ(large, out);
  EXPECT_FALSE(reader.readStream(u"absent", out));
}

TEST(OleCompoundFile, DamagedFilesAndStreamsAreRefused)
{
  // The large stream comes first so that it is directory entry 1 and starts at sector 3, which the
  // offsets in the cases count on. 512 + 512 + 128 + 120 skips the header, sector 0 and the root
  // entry to reach its size field.
  const Bytes good = compoundFile({{u"large", Bytes(5000, 1)}, {u"small", Bytes(10, 2)}});
  struct Case
  {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    bool opens;  // the file opens, the stream "large" does not read
  } cases[] = {
      {"signature", 0, 0, false},
      {"allocation table sector past the file", 76, 5000, false},
      {"allocation table count past the file", 44, 0x7FFFFFFF, false},
      {"directory sector past the file", 48, 4000, false},
      {"stream size past its chain", 512 + 512 + 128 + 120, 9000, true},
      {"stream size of 4 GiB", 512 + 512 + 128 + 120, 0xFFFFFFF0, true},
      {"directory sibling loops to itself", 512 + 512 + 128 + 72, 1, false},
      {"chain that loops", 512 + 4 * 3, 3, true},  // the large stream's first sector points to itself
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damage from adding up.
    Bytes file = good;
    set32(file, c.at, c.value);
    ole_compound_file reader;
    const bool opened = reader.open(file.data(), file.size());
    EXPECT_EQ(c.opens, opened) << c.what;
    Bytes out;
    if (opened) {
      EXPECT_FALSE(reader.readStream(u"large", out)) << c.what;
    }
  }
  ole_compound_file reader;
  EXPECT_FALSE(reader.open(good.data(), 300)) << "cut inside the header";
  EXPECT_FALSE(reader.open(nullptr, 0));
}

TEST(OlePresentation, ABitmapIsStretchedOverThePicture)
{
  // Stretched to 40 x 20, each source pixel covers 20 x 10, so the points below fall well inside
  // the top left, bottom left and bottom right blocks.
  const Bytes stream = presentation(8, dib24(2, 2, quadrants));
  ole_picture picture;
  std::string why;
  ASSERT_EQ(kOlePresentationDrawn, ole_draw_presentation_stream(stream, 40, 20, picture, why)) << why;
  ASSERT_EQ(40u, picture.width);
  ASSERT_EQ(20u, picture.height);
  EXPECT_EQ(0x00FF00u, at(picture, 5, 2)) << "the bitmap's top row on top";
  EXPECT_EQ(0xFF0000u, at(picture, 5, 15));
  EXPECT_EQ(0x0000FFu, at(picture, 35, 15));
}

TEST(OlePresentation, AMetafilePlacesItsBitmapsInItsWindowAndTheRestStaysWhite)
{
  // A hex escape in a literal runs on while hex digits follow; these end where they should because
  // O is not one.
  const Bytes document = compoundFile(
      {{u"\x0001Ole", Bytes(20, 0)}, {u"\x0002OlePres000", presentation(3, metafile(dib24(2, 2, quadrants)))}});
  ole_compound_file reader;
  ASSERT_TRUE(reader.open(document.data(), document.size()));
  ole_picture picture;
  std::string why;
  ASSERT_EQ(kOlePresentationDrawn, ole_draw_presentation(reader, 200, 100, picture, why)) << why;
  // The window is as large as the picture, one unit to a pixel, and the bitmap starts at x = 100.
  EXPECT_EQ(0xFFFFFFu, at(picture, 50, 50)) << "left half outside the bitmap";
  EXPECT_EQ(0x00FF00u, at(picture, 120, 10));
  EXPECT_EQ(0xFF0000u, at(picture, 120, 90));
  EXPECT_EQ(0x0000FFu, at(picture, 180, 90));
}

// The whole picture of a metafile is drawn, not only its bitmaps: a filled rectangle and a line
// of a Windows metafile, a filled polygon of an enhanced one.
TEST(OlePresentation, AMetafilesShapesAreDrawnAsWellAsItsBitmaps)
{
  Bytes wmf;
  put16(wmf, 1), put16(wmf, 9), put16(wmf, 0x300), put32(wmf, 0), put16(wmf, 2), put32(wmf, 0), put16(wmf, 0);
  record(wmf, 0x0103, {8});
  record(wmf, 0x020B, {0, 0});
  record(wmf, 0x020C, {100, 100});
  // The colour is stored low word first: 0x0000 and 0x00FF make 0x00FF0000, which at() returns as
  // 0x0000FF.
  record(wmf, 0x02FC, {0, 0x0000, 0x00FF, 0});  // a solid blue brush (0x00BBGGRR)
  record(wmf, 0x012D, {0});
  record(wmf, 0x041B, {50, 50, 10, 10});  // rectangle: bottom, right, top, left
  record(wmf, 0x0214, {90, 0});           // move to (0, 90), line to (100, 90)
  record(wmf, 0x0213, {90, 100});
  record(wmf, 0x0000, {});
  ole_picture picture;
  std::string why;
  ASSERT_EQ(kOlePresentationDrawn, ole_draw_presentation_stream(presentation(3, wmf), 100, 100, picture, why)) << why;
  EXPECT_EQ(0x0000FFu, at(picture, 30, 30)) << "inside the rectangle";
  // No pen is created, so the border and the line show the default black one.
  EXPECT_EQ(0x000000u, at(picture, 10, 30)) << "the rectangle's border";
  EXPECT_EQ(0x000000u, at(picture, 60, 90)) << "the line";
  EXPECT_EQ(0xFFFFFFu, at(picture, 70, 30)) << "outside both";

  // An enhanced metafile: a frame of 10 x 10 mm on a surface of 1 pixel a millimetre (header),
  // the grey stock brush, a rectangle over the frame's left half, the end.
  Bytes emf;
  put32(emf, 1), put32(emf, 88);
  // The second four values are the frame in hundredths of a millimetre: 1000 is 10 mm.
  for (int v : {0, 0, 9, 9, 0, 0, 1000, 1000}) put32(emf, std::uint32_t(v));
  put32(emf, 0x464D4520), put32(emf, 0x10000), put32(emf, 0), put32(emf, 4), put16(emf, 1), put16(emf, 0);
  for (std::uint32_t v : {0u, 0u, 0u, 10u, 10u, 10u, 10u}) put32(emf, v);
  put32(emf, 37), put32(emf, 12), put32(emf, 0x80000002);
  // The rectangle ends at 5 of the frame's 10 units, so in a picture 100 pixels wide it covers the
  // left 50.
  put32(emf, 43), put32(emf, 24), put32(emf, 0), put32(emf, 0), put32(emf, 5), put32(emf, 10);
  put32(emf, 14), put32(emf, 20), put32(emf, 0), put32(emf, 16), put32(emf, 20);
  // The file size is known only after the last record, so the zero written at byte 48 is replaced
  // here.
  set32(emf, 48, std::uint32_t(emf.size()));
  ASSERT_EQ(kOlePresentationDrawn, ole_draw_presentation_stream(presentation(14, emf), 100, 100, picture, why)) << why;
  EXPECT_EQ(0x808080u, at(picture, 20, 50)) << "filled with the grey brush";
  EXPECT_EQ(0x000000u, at(picture, 0, 50)) << "outlined with the black pen";
  EXPECT_EQ(0xFFFFFFu, at(picture, 80, 50));
}

TEST(OlePresentation, WhatCannotBeDrawnSaysWhy)
{
  const Bytes bitmap = dib24(2, 2, quadrants);
  Bytes tooTall = bitmap;
  set32(tooTall, 8, 1000000);  // rows the bytes do not hold
  Bytes bigRecord = metafile(bitmap);
  // Byte 18 is where the metafile header ends.
  set32(bigRecord, 18, 0x7FFFFFFF);  // the first record's size
  struct Case
  {
    const char* what;
    Bytes stream;
    std::uint32_t width, height;
    ole_presentation_result expected;
  } cases[] = {
      {"enhanced metafile of zeros", presentation(14, Bytes(100, 0)), 10, 10, kOlePresentationDamaged},
      {"metafile of another header size", [] {
         Bytes m = metafile(dib24(2, 2, quadrants));
         // States a header of 8 words where 9 were written.
         m[2] = 8;
         return presentation(3, m);
       }(), 10, 10, kOlePresentationDamaged},
      {"named clipboard format", [] {
         Bytes s = presentation(8, Bytes(10, 0));
         set32(s, 0, 5);
         return s;
       }(), 10, 10, kOlePresentationUnreadable},
      {"bitmap taller than its bytes", presentation(8, tooTall), 10, 10, kOlePresentationDamaged},
      {"metafile record past its bytes", presentation(3, bigRecord), 10, 10, kOlePresentationDamaged},
      {"data size past the stream", [] {
         Bytes s = presentation(8, Bytes(10, 0));
         set32(s, 36, 1000);
         return s;
       }(), 10, 10, kOlePresentationDamaged},
      {"stream cut in its header", Bytes(6, 0xFF), 10, 10, kOlePresentationDamaged},
      {"picture too large", presentation(8, bitmap), 100000, 10, kOlePresentationUnreadable},
  };
  for (const Case& c : cases) {
    ole_picture picture;
    std::string why;
    // Bytes that contradict themselves count as damaged, while a named format or an oversized
    // picture counts as unreadable.
    EXPECT_EQ(c.expected, ole_draw_presentation_stream(c.stream, c.width, c.height, picture, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    // A refusal must leave no pixels behind, not even a partly drawn picture.
    EXPECT_TRUE(picture.bgr.empty()) << c.what;
  }
  const Bytes document = compoundFile({{u"\x0001Ole", Bytes(20, 0)}});
  ole_compound_file reader;
  ASSERT_TRUE(reader.open(document.data(), document.size()));
  ole_picture picture;
  std::string why;
  EXPECT_EQ(kOlePresentationMissing, ole_draw_presentation(reader, 10, 10, picture, why));
}

}  // namespace ole_presentation_test
