// The 2004-format file state: header block and system pages written then read, the page map
// with gap entries, and the damage each check catches (the sample drawings are read in
// OdDwgR18SampleFilesTest).
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <vector>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "runtime/OdError.h"
#include "tests/filers/dwg/DwgTestSupport.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgR18FileControllerTestFile {

namespace {
// Each test drives a controller over bytes built in memory, so the layout under test is spelled
// out by the test itself. Valid data is written or assembled first and read back, then one thing
// is damaged and the result code compared, which ties each refusal to its cause. The page map and
// the header block depend on each other: the map gives page numbers and sizes, while the header
// holds the array size, last page number and end address the map must agree with. The last test
// joins the parts in the order a writer needs: data pages, section map, page map, header block.
typedef std::vector<OdUInt8> Bytes;


OdBinaryData binary(const Bytes& b)
{
  OdBinaryData d;
  d.resize(OdUInt32(b.size()));
  // An empty vector may give a null data pointer, which memcpy must not receive even for a length
  // of zero.
  if (!b.empty()) std::memcpy(d.mutableData(), b.data(), b.size());
  return d;
}

// Appends one 8-byte page map entry, number then size, both little-endian. An entry holds no
// address: the reader gets that by adding up the sizes before it. A negative number marks a gap
// and is stored in two's complement.
void putEntry(Bytes& map, OdInt32 number, OdInt32 size)
{
  OdUInt8 b[8];
  odPutLe32(b, OdUInt32(number));
  odPutLe32(b + 4, OdUInt32(size));
  map.insert(map.end(), b, b + 8);
}

// The values differ enough that a field read from a wrong offset shows up in the checks. The page
// map address is above 0x100 because the block stores it less that amount.
OdDwgR18HeaderBlock sampleHeader()
{
  OdDwgR18HeaderBlock h;
  h.lastPageNumber = 30;
  h.lastPageEndAddress = 0x9E00;
  h.secondHeaderAddress = 0x9F20;
  h.pageCount = 29;
  h.pageMapPageNumber = 30;
  h.pageMapAddress = 0x9E00;
  h.sectionMapPageNumber = 29;
  h.pageArraySize = 30;
  return h;
}
}  // namespace

TEST(OdDwgR18FileController, MaskSequenceComesFromTheGenerator)
{
  OdDwgR18FileController c;
  // state 1 -> 1 * 214013 + 2531011 = 0x0029E2C0: bits 16-23 are 0x29.
  EXPECT_EQ(0x29, c.maskSequence()[0]);
  // Masking twice restores; a length is taken in whole words.
  Bytes b(10, 0xAA);
  // Ten bytes hold two whole 4-byte words, so bytes 0 to 7 are masked and bytes 8 and 9 stay 0xAA.
  c.maskHeaderBlock(b.data(), 10);
  EXPECT_EQ(0xAA ^ 0x29, b[0]);
  EXPECT_EQ(0xAA, b[8]);
  c.maskHeaderBlock(b.data(), 10);
  EXPECT_EQ(Bytes(10, 0xAA), b);
}

TEST(OdDwgR18FileController, HeaderBlockWriteThenReadAndItsChecks)
{
  OdDwgR18FileController writer;
  writer.headerBlock() = sampleHeader();
  Bytes block(0x6C);
  writer.writeHeaderBlock(block.data());
  {
    OdDwgR18FileController reader;
    Bytes copy = block;
    // The reader unmasks the buffer in place, which is why the raw fields can be checked in the
    // copy below and why every read gets a fresh copy of the block.
    reader.readHeaderBlock(copy.data());
    const OdDwgR18HeaderBlock& h = reader.headerBlock();
    EXPECT_EQ(0x9E00u, h.pageMapAddress);
    EXPECT_EQ(29u, h.sectionMapPageNumber);
    EXPECT_EQ(0x9F20u, h.secondHeaderAddress);
    EXPECT_EQ(30u, h.pageArraySize);
    // Unmasked, the page-map address is stored less 0x100 and the identifier leads.
    EXPECT_EQ(0, std::memcmp(copy.data(), "AcFssFcAJMB", 12));
    EXPECT_EQ(0x9D00u, odLe64(&copy[0x54]));
    EXPECT_EQ(0x6Cu, odLe32(&copy[0x10]));
  }
  // One byte changed after unmasking gives 81; the identifier, 169.
  for (size_t at : {size_t(0x10), size_t(0x2C), size_t(0x54), size_t(0x68)}) {
    Bytes copy = block;
    // The mask is an exclusive or, so a bit flipped in the masked block is the same bit flipped in
    // the unmasked one.
    copy[at] ^= 1;
    OdDwgR18FileController reader;
    EXPECT_EQ(eCRCDoesNotMatch, dwgErrorOf([&] { reader.readHeaderBlock(copy.data()); })) << at;
  }
  Bytes copy = block;
  // Offset 2 lies in the 12 bytes of the identifier, and its own code must come out rather than
  // that of a checksum mismatch.
  copy[2] ^= 1;
  OdDwgR18FileController reader;
  EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { reader.readHeaderBlock(copy.data()); }));
}

TEST(OdDwgR18FileController, SystemPageWriteThenReadAndItsChecks)
{
  OdDwgR18FileController c;
  OdMemoryStreamPtr file = OdMemoryStream::createNew();
  // The length 0x105 is deliberately no multiple of 32: the page must start on one, so 27 filler
  // bytes go in before 0x120.
  const Bytes head(0x105, 0);
  file->putBytes(head.data(), OdUInt32(head.size()));
  c.setFileStream(file.get());
  Bytes map;
  for (int i = 1; i <= 40; ++i) putEntry(map, i, 0x7420);
  const OdUInt64 address = c.writeSystemPage(OdDwgR18FileController::kPageMapType, binary(map));
  EXPECT_EQ(0x120u, address);  // padded to 32 with the mask sequence
  file->seek(0x105, kOdSeekFromStart);
  EXPECT_EQ(c.maskSequence()[0], file->getByte());
  OdBinaryData back;
  c.readSystemPage(address, OdDwgR18FileController::kPageMapType, back);
  EXPECT_EQ(map, Bytes(back.getPtr(), back.getPtr() + back.length()));
  // The trailer: same type, sizes 0, compression 2, checksum 0.
  file->seek(-20, kOdSeekFromEnd);
  // The last 20 bytes have the field order of the page's own header: type at 0, the sizes at 4 and
  // 8, compression at 12, checksum at 16.
  EXPECT_EQ(OdUInt32(OdDwgR18FileController::kPageMapType), odReadLe32(*file));
  EXPECT_EQ(0u, odReadLe32(*file));
  EXPECT_EQ(0u, odReadLe32(*file));
  EXPECT_EQ(2u, odReadLe32(*file));
  EXPECT_EQ(0u, odReadLe32(*file));

  EXPECT_EQ(eDwgFileNeedsRecovery,
            dwgErrorOf([&] { c.readSystemPage(address, OdDwgR18FileController::kSectionMapType, back); }));
  // One byte each of the decompressed size, the stored checksum and the data, which begins after
  // the 20-byte header. The map is 40 * 8 = 320 bytes, so flipping 0x08 in its size claims 328.
  for (OdUInt64 at : {address + 4, address + 16, address + 21}) {
    file->seek(OdInt64(at), kOdSeekFromStart);
    const OdUInt8 old = file->getByte();
    // Reading the old byte moved the position on, so it is set back before the write.
    file->seek(OdInt64(at), kOdSeekFromStart);
    file->putByte(OdUInt8(old ^ 0x08));
    const OdResult r = dwgErrorOf([&] { c.readSystemPage(address, OdDwgR18FileController::kPageMapType, back); });
    // A changed decompressed size reaches the codec, which may refuse the data (5).
    EXPECT_TRUE(r == eDwgFileNeedsRecovery || (at == address + 4 && (r == eInvalidInput || r == eOk))) << at;
    file->seek(OdInt64(at), kOdSeekFromStart);
    // The byte is put back so that the next round starts from an intact page with a single change.
    file->putByte(old);
  }
}

TEST(OdDwgR18FileController, PageMapAddressesCountGapEntries)
{
  OdDwgR18FileController c;
  c.headerBlock().pageArraySize = 4;
  c.headerBlock().lastPageNumber = 4;
  Bytes map;
  putEntry(map, 1, 0x40);
  putEntry(map, -2, 0x60);  // a gap: four more words, ignored, its size counted
  map.insert(map.end(), 16, 0xEE);
  putEntry(map, 2, 0x80);
  putEntry(map, 4, 0x20);
  // Pages start at 0x100 and the header keeps the end less 0x100. The sizes, gap included, add up
  // to 0x140, so the last page ends at 0x240.
  c.headerBlock().lastPageEndAddress = 0x100 + 0x40 + 0x60 + 0x80 + 0x20 - 0x100;
  c.readPageMap(binary(map));
  // The list is indexed by page number with slot 0 unused, so an array size of 4 gives 5 slots.
  ASSERT_EQ(5u, c.pageListSize());
  EXPECT_EQ(0x100, c.page(1).address);
  // Page 1 ends at 0x140 and the gap takes 0x60 more, giving 0x1A0. Were the gap's size skipped,
  // page 2 would be looked for at 0x140, inside the gap.
  EXPECT_EQ(0x1A0, c.page(2).address);
  EXPECT_EQ(0x220, c.page(4).address);
  EXPECT_EQ(0, c.page(3).number);  // not in the map
  EXPECT_EQ(eInvalidIndex, dwgErrorOf([&] { c.page(5); }));

  struct Case
  {
    const char* what;
    std::function<void(OdDwgR18FileController&, Bytes&)> damage;
  } cases[] = {
      {"number above the array size", [](OdDwgR18FileController&, Bytes& m) { odPutLe32(&m[0], 9); }},
      {"end address disagrees", [](OdDwgR18FileController& h, Bytes&) { h.headerBlock().lastPageEndAddress += 32; }},
      {"last page number not in the map", [](OdDwgR18FileController& h, Bytes&) { h.headerBlock().lastPageNumber = 3; }},
      {"map ends inside an entry", [](OdDwgR18FileController&, Bytes& m) { m.resize(m.size() - 3); }},
      {"gap entry cut off", [](OdDwgR18FileController&, Bytes& m) { m.resize(8 + 8 + 10); }},
  };
  // The intact map has 48 bytes. Cutting 3 leaves 5 of the last entry's 8 bytes; cutting to 26
  // leaves 10 of the 16 bytes that follow the gap entry.
  for (const Case& k : cases) {
    OdDwgR18FileController d;
    d.headerBlock() = c.headerBlock();
    Bytes m = map;
    k.damage(d, m);
    EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { d.readPageMap(binary(m)); })) << k.what;
  }
}

TEST(OdDwgR18FileController, MapsAndThePageArrayAreBoundedByTheFile)
{
  // A file of 0x400 bytes holds at most 33 pages of 32 bytes.
  OdMemoryStreamPtr file = OdMemoryStream::createNew();
  const Bytes room(0x400, 0);
  file->putBytes(room.data(), OdUInt32(room.size()));
  Bytes pageMap;
  putEntry(pageMap, 1, 0x40);
  // 0x400 / 32 is 32, and one page more is allowed: 33 passes and 34 is the first refusal. The
  // bound keeps a header in a small file from asking for a huge array.
  for (OdUInt32 arraySize : {33u, 34u, 1000000u}) {
    OdDwgR18FileController c;
    c.setFileStream(file.get());
    c.headerBlock().pageArraySize = arraySize;
    c.headerBlock().lastPageNumber = 1;
    c.headerBlock().lastPageEndAddress = 0x40;
    EXPECT_EQ(arraySize <= 33 ? eOk : eDwgFileNeedsRecovery, dwgErrorOf([&] { c.readPageMap(binary(pageMap)); }))
        << arraySize;
  }
  // System pages whose data, all zeros, is far larger than any map of the file they lie in:
  // a page map of 24 bytes a page, a section map of 256 descriptions and 16 bytes a page.
  struct Case
  {
    OdUInt32 type, size;
    OdResult expected;
  } cases[] = {
      {OdDwgR18FileController::kPageMapType, 0x1000, eDwgFileNeedsRecovery},
      {OdDwgR18FileController::kSectionMapType, 0x10000, eDwgFileNeedsRecovery},
      {OdDwgR18FileController::kPageMapType, 24 * 10, eOk},
      {OdDwgR18FileController::kSectionMapType, 20 + 256 * 96, eOk},
  };
  for (const Case& k : cases) {
    // A new file for each case, since pages left by earlier cases would make it longer and raise
    // the bound.
    OdMemoryStreamPtr small = OdMemoryStream::createNew();
    small->putBytes(room.data(), 0x100);
    OdDwgR18FileController c;
    c.setFileStream(small.get());
    const OdUInt64 address = c.writeSystemPage(k.type, binary(Bytes(k.size, 0)));
    OdBinaryData back;
    EXPECT_EQ(k.expected, dwgErrorOf([&] { c.readSystemPage(address, k.type, back); })) << k.type << " " << k.size;
  }
  // A section map of more than 256 descriptions, all of them of empty sections.
  for (OdUInt32 count : {256u, 257u}) {
    OdMemoryStreamPtr map = OdMemoryStream::createNew();
    // The five words are the 20-byte head of a section map, and the first is the number of
    // descriptions.
    for (OdUInt32 v : {count, 2u, 0x7400u, 0u, count}) odWriteLe32(*map, v);
    // The page count at offset 8 stays zero, so no page entries follow and the descriptions lie
    // exactly 96 bytes apart.
    Bytes description(96, 0);
    odPutLe32(&description[12], 0x7400);
    odPutLe32(&description[20], 2);
    for (OdUInt32 i = 0; i < count; ++i) map->putBytes(description.data(), 96);
    OdBinaryData bytes;
    bytes.resize(OdUInt32(map->length()));
    map->rewind();
    map->getBytes(bytes.mutableData(), bytes.length());
    OdDwgR18FileController c;
    EXPECT_EQ(count <= 256 ? eOk : eDwgFileNeedsRecovery, dwgErrorOf([&] { c.readSectionMap(bytes); })) << count;
  }
}

TEST(OdDwgR18FileController, AWrittenContainerReadsBack)
{
  // Sections written through paged streams, then the section map, the page map and the header
  // block as a writer lays them out; a second controller reads the whole structure back.
  OdMemoryStreamPtr file = OdMemoryStream::createNew();
  const Bytes head(0x100, 0);
  file->putBytes(head.data(), 0x100);
  OdDwgR18FileController w;
  w.setFileStream(file.get());
  struct Section
  {
    const char* name;
    OdUInt32 pageSize, compression;
    size_t size;
  } sections[] = {{"", 0x7400, 2, 0}, {"AcDb:Preview", 0x400, 1, 0x300}, {"AcDb:AcDbObjects", 0x7400, 2, 0x12345},
                  {"AcDb:Header", 0x7400, 2, 700}};
  std::vector<Bytes> contents;
  std::vector<OdDwgR18PagedStreamPtr> streams;
  OdUInt32 id = 3;
  for (const Section& sec : sections) {
    OdDwgR18PagedStreamPtr s = OdRxObjectImpl<OdDwgR18PagedStream>::createObject();
    s->setController(&w);
    s->setPageSize(sec.pageSize);
    s->setCompression(sec.compression);
    // Ids run down from 3 in the order written, and the empty-named section takes 0 without using
    // one up.
    s->setSectionId(*sec.name ? id-- : 0);
    s->setName(OdString(sec.name, 0));
    s->beginWrite();
    Bytes data(sec.size);
    // A page of 0x7400 bytes is 116 * 256, so i * 7 alone would repeat identically on each page.
    // The shifted term changes every 512 bytes, so pages read in the wrong order fail the
    // comparison.
    for (size_t i = 0; i < data.size(); ++i) data[i] = OdUInt8((i * 7) ^ (i >> 9));
    if (!data.empty()) s->putBytes(data.data(), OdUInt32(data.size()));
    s->truncate();
    contents.push_back(data);
    streams.push_back(s);
  }
  OdMemoryStreamPtr map = OdMemoryStream::createNew();
  for (OdUInt32 v : {4u, 2u, 0x7400u, 0u, 4u}) odWriteLe32(*map, v);
  for (const OdDwgR18PagedStreamPtr& s : streams) s->writeSectionInfo(*map);
  auto bytesOf = [](OdStreamBuf& m) {
    OdBinaryData b;
    b.resize(OdUInt32(m.length()));
    m.rewind();
    m.getBytes(b.mutableData(), b.length());
    return b;
  };
  const OdUInt64 sectionMapAt = w.writeSystemPage(OdDwgR18FileController::kSectionMapType, bytesOf(*map));
  // The position still stands at the end of the page just written, so the difference is its
  // length, rounded up to 32: 0x1A5 becomes 0x1C0. Moving the stream before this line would record
  // a wrong size.
  const OdUInt32 sectionMapNumber = w.appendSystemPage(OdInt32((file->tell() - sectionMapAt + 31) & ~31ull));
  EXPECT_EQ(w.pageListSize(), sectionMapNumber);  // data pages 1..N, N + 1 unused
  // The page map lists itself, since the header names it as the last page and that number must be
  // found in the map. Its record is therefore added before its bytes exist, with a size worked out
  // from the entry count.
  const OdUInt32 pageMapNumber = w.appendSystemPage(OdInt32((8 * (w.pageListSize() - 1) + 31) & ~31u));
  OdMemoryStreamPtr pages = OdMemoryStream::createNew();
  for (OdUInt32 i = 1; i < w.pageListSize(); ++i) {
    // The number comes from the record, not from i: after the unused number, a record's index is
    // one less than its page number.
    odWriteLe32(*pages, OdUInt32(w.page(i).number));
    odWriteLe32(*pages, OdUInt32(w.page(i).size));
  }
  const OdDwgR18FileController::PageRecord pageMapRecord = w.page(w.pageListSize() - 1);
  file->seek(0, kOdSeekFromEnd);
  w.padToMultiple(*file, 32);
  // The address recorded in advance must be where the page really lands, or the reader would place
  // it wrongly.
  EXPECT_EQ(OdUInt64(pageMapRecord.address), file->tell());
  const OdUInt64 pageMapAt = w.writeSystemPage(OdDwgR18FileController::kPageMapType, bytesOf(*pages));
  OdDwgR18HeaderBlock& h = w.headerBlock();
  h.lastPageNumber = pageMapNumber;
  h.lastPageEndAddress = OdUInt64(pageMapRecord.address + pageMapRecord.size) - 0x100;
  // This counts the records, while the array size below is the highest page number and so also
  // covers the unused one.
  h.pageCount = w.pageListSize() - 1;
  h.pageMapPageNumber = pageMapNumber;
  h.pageMapAddress = pageMapAt;
  h.sectionMapPageNumber = sectionMapNumber;
  h.pageArraySize = pageMapNumber;
  // Taken before the block is built, because the block contains the address at which its own copy
  // is about to be written.
  h.secondHeaderAddress = file->tell();
  Bytes block(0x6C);
  w.writeHeaderBlock(block.data());
  file->putBytes(block.data(), 0x6C);
  // The block goes in last, when all its fields are known. At 0x80 its 0x6C bytes end at 0xEC,
  // inside the 0x100 bytes set aside before the first page.
  file->seek(0x80, kOdSeekFromStart);
  file->putBytes(block.data(), 0x6C);

  OdDwgR18FileController r;
  r.setFileStream(file.get());
  ASSERT_EQ(eOk, dwgErrorOf([&] { r.readStructure(); }));
  ASSERT_EQ(3u, r.sectionCount());  // the empty-named section is not kept
  for (size_t i = 1; i < 4; ++i) {
    OdDwgR18PagedStream* s = r.findSection(OdString(sections[i].name, 0));
    ASSERT_NE(nullptr, s) << sections[i].name;
    // Index 1 has id 3, index 2 has 2 and index 3 has 1, the descending order given at writing.
    EXPECT_EQ(OdUInt32(4 - i), s->sectionId());
    Bytes back(contents[i].size());
    // The objects section, 0x12345 bytes, is longer than two pages of 0x7400, so this one read has
    // to cross page borders.
    s->getBytes(back.data(), OdUInt32(back.size()));
    EXPECT_EQ(contents[i], back) << sections[i].name;
  }
}

}  // namespace odDwgR18FileControllerTestFile
}  // namespace
