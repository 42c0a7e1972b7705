// The paged section stream over a controller with an in-memory file: write-then-read of
// sections of every size around the page boundaries, compressed or stored, encrypted or not;
// pages left out of the file; seeking; masked page headers; and damaged pages, which fail
// with 169 (or 307 / 28) and stay unloaded.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <vector>
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdError.h"
#include "tests/filers/dwg/DwgTestSupport.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgR18PagedStreamTestFile {

namespace {
typedef std::vector<OdUInt8> Bytes;



Bytes sectionData(size_t n, unsigned seed)
{
  // Compressible in parts, random in others, with zero stretches.
  std::mt19937 gen(seed);
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t block = (i / 700) % 3;
    b[i] = block == 0 ? OdUInt8(gen()) : block == 1 ? OdUInt8(i / 13) : 0;
  }
  return b;
}

// A controller whose file already holds the 0x100 bytes of the file header, so that the
// first page lands at 0x100 as the page list expects.
class PagedFile
{
public:
  PagedFile()
  {
    file = OdMemoryStream::createNew();
    const Bytes head(0x100, 0);
    file->putBytes(head.data(), 0x100);
    controller.setFileStream(file.get());
  }

  OdDwgR18PagedStreamPtr newSection(OdUInt32 pageSize, OdUInt32 compression, OdUInt32 encryption)
  {
    OdDwgR18PagedStreamPtr s = OdRxObjectImpl<OdDwgR18PagedStream>::createObject();
    s->setController(&controller);
    s->setPageSize(pageSize);
    s->setCompression(compression);
    s->setEncryption(encryption);
    s->setSectionId(5);
    s->setName(OD_T("AcDb:Test"));
    return s;
  }

  // Writes the data as a whole section and returns its description.
  Bytes write(OdDwgR18PagedStream& s, const Bytes& data, OdUInt32 chunk = 1000)
  {
    s.beginWrite();
    for (size_t at = 0; at < data.size(); at += chunk) {
      const OdUInt32 n = OdUInt32(std::min<size_t>(chunk, data.size() - at));
      s.putBytes(data.data() + at, n);
    }
    s.truncate();
    OdMemoryStreamPtr info = OdMemoryStream::createNew();
    s.writeSectionInfo(*info);
    Bytes bytes(static_cast<size_t>(info->length()));
    info->rewind();
    if (!bytes.empty()) info->getBytes(bytes.data(), OdUInt32(bytes.size()));
    return bytes;
  }

  OdDwgR18PagedStreamPtr reopen(const Bytes& info)
  {
    OdDwgR18PagedStreamPtr s = OdRxObjectImpl<OdDwgR18PagedStream>::createObject();
    s->setController(&controller);
    OdMemoryStreamPtr in = OdMemoryStream::createNew();
    in->putBytes(info.data(), OdUInt32(info.size()));
    in->rewind();
    s->readSectionInfo(*in);
    return s;
  }

  Bytes fileBytes()
  {
    Bytes b(static_cast<size_t>(file->length()));
    file->seek(0, kOdSeekFromStart);
    file->getBytes(b.data(), OdUInt32(b.size()));
    return b;
  }
  void setFileByte(OdUInt64 at, OdUInt8 value)
  {
    file->seek(OdInt64(at), kOdSeekFromStart);
    file->putByte(value);
    file->seek(0, kOdSeekFromEnd);
  }
  OdUInt8 fileByte(OdUInt64 at)
  {
    file->seek(OdInt64(at), kOdSeekFromStart);
    return file->getByte();
  }

  OdMemoryStreamPtr file;
  OdDwgR18FileController controller;
  DwgXorCrypt crypt;
};

Bytes readAll(OdDwgR18PagedStream& s)
{
  Bytes b(static_cast<size_t>(s.length()));
  s.rewind();
  if (!b.empty()) s.getBytes(b.data(), OdUInt32(b.size()));
  return b;
}

// A description built by hand: pages as {number, stored size, start}.
Bytes describe(OdUInt64 size, OdUInt32 pageSize, OdUInt32 compression,
               std::initializer_list<std::array<OdUInt64, 3>> pages)
{
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  odWriteLe64(*out, size);
  odWriteLe32(*out, OdUInt32(pages.size()));
  odWriteLe32(*out, pageSize);
  odWriteLe32(*out, 1);
  odWriteLe32(*out, compression);
  odWriteLe32(*out, 5);
  odWriteLe32(*out, 0);
  char name[64] = "AcDb:Hand";
  out->putBytes(name, 64);
  for (const auto& p : pages) {
    odWriteLe32(*out, OdUInt32(p[0]));
    odWriteLe32(*out, OdUInt32(p[1]));
    odWriteLe64(*out, p[2]);
  }
  Bytes b(static_cast<size_t>(out->length()));
  out->rewind();
  out->getBytes(b.data(), OdUInt32(b.size()));
  return b;
}
}  // namespace

TEST(OdDwgR18PagedStream, WriteThenReadEverySizeAndMode)
{
  const OdUInt32 page = 0x100;
  const size_t sizes[] = {0, 1, 10, page - 1, page, page + 1, 3 * page + 17, 8 * page};
  for (OdUInt32 compression : {1u, 2u}) {
    for (OdUInt32 encryption : {0u, 1u}) {
      for (size_t size : sizes) {
        PagedFile f;
        f.controller.setPageCrypt(&f.crypt);
        OdDwgR18PagedStreamPtr w = f.newSection(page, compression, encryption);
        const Bytes data = sectionData(size, unsigned(size));
        const Bytes info = f.write(*w, data, 77);
        EXPECT_EQ(size, w->length());
        OdDwgR18PagedStreamPtr r = f.reopen(info);
        EXPECT_EQ(OD_T("AcDb:Test"), r->name());
        EXPECT_EQ(5u, r->sectionId());
        EXPECT_EQ(compression, r->compression());
        EXPECT_EQ(encryption, r->encryption());
        EXPECT_EQ(size, r->length());
        EXPECT_EQ((size + page - 1) / page, r->pageRecordCount());
        EXPECT_EQ(data, readAll(*r)) << compression << encryption << " size " << size;
        EXPECT_TRUE(r->isEof());
      }
    }
  }
}

TEST(OdDwgR18PagedStream, LastRecordHoldsTheRestOfTheSection)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x7400, 2, 0);
  const Bytes data = sectionData(0x7400 + 1, 3);
  OdDwgR18PagedStreamPtr r = f.reopen(f.write(*w, data));
  ASSERT_EQ(2u, r->pageRecordCount());
  EXPECT_EQ(0x7400u, r->pageRecord(0).validSize);
  EXPECT_EQ(1u, r->pageRecord(1).validSize);
  EXPECT_EQ(data, readAll(*r));
}

TEST(OdDwgR18PagedStream, AllZeroLastPageIsLeftOutAndReadsBackAsZeros)
{
  {
    PagedFile f;
    OdDwgR18PagedStreamPtr w = f.newSection(0x7400, 2, 0);
    const Bytes info = f.write(*w, Bytes(0x7400, 0));
    EXPECT_EQ(2u, f.controller.pageListSize());  // a full page is written even when all zero
    EXPECT_EQ(1u, odLe32(&info[8]));
  }
  {
    // A section's only page is stored even when all zero: a reader finds a section by its
    // pages.
    PagedFile f;
    OdDwgR18PagedStreamPtr w = f.newSection(0x7400, 2, 0);
    const Bytes info = f.write(*w, Bytes(10, 0));
    EXPECT_EQ(2u, f.controller.pageListSize());
    EXPECT_EQ(1u, odLe32(&info[8]));
    OdDwgR18PagedStreamPtr r = f.reopen(info);
    EXPECT_EQ(Bytes(10, 0), readAll(*r));
  }
  {
    // Pages after a written one that are all zero: only the first is stored.
    PagedFile f;
    OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
    Bytes data(0x180, 0);
    data[3] = 9;
    const Bytes info = f.write(*w, data);
    EXPECT_EQ(1u, odLe32(&info[8]));
    EXPECT_EQ(data, readAll(*f.reopen(info)));
  }
}

TEST(OdDwgR18PagedStream, PagesSitOn32ByteBoundariesWithTheirRecordedSizes)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
  f.write(*w, sectionData(0x100 * 5 + 3, 8));
  ASSERT_EQ(7u, f.controller.pageListSize());
  for (OdUInt32 n = 1; n < f.controller.pageListSize(); ++n) {
    const OdDwgR18FileController::PageRecord& rec = f.controller.page(n);
    EXPECT_EQ(0, rec.address % 32);
    const OdDwgR18PagedStream::PageHeader h = OdDwgR18PagedStream::readPageHeader(*f.file, OdUInt64(rec.address));
    EXPECT_EQ(5u, h.sectionId);
    EXPECT_EQ(OdUInt64(n - 1) * 0x100, h.start);
    EXPECT_EQ(32 + ((h.dataSize + 31) & ~31u), h.pageSize);  // e.g. 100 data bytes take 160
    EXPECT_EQ(OdInt32(h.pageSize), rec.size);
    EXPECT_EQ(f.controller.page(n - 1).address + f.controller.page(n - 1).size, rec.address);
  }
  const OdDwgR18FileController::PageRecord& last = f.controller.page(6);
  EXPECT_EQ(OdUInt64(last.address + last.size), f.file->length());
}

TEST(OdDwgR18PagedStream, PageHeaderIsMaskedWithItsFileOffset)
{
  OdMemoryStreamPtr file = OdMemoryStream::createNew();
  const Bytes room(0x2040, 0);
  file->putBytes(room.data(), OdUInt32(room.size()));
  OdDwgR18PagedStream::PageHeader h;
  h.type = 0x4163043B;
  h.sectionId = 3;
  h.dataSize = 100;
  h.pageSize = 160;
  h.start = 0x7400;
  h.headerChecksum = 0x12345678;
  h.dataChecksum = 0x9ABCDEF0;
  OdDwgR18PagedStream::writePageHeader(*file, 0x1000, h);
  Bytes raw(32);
  file->seek(0x1000, kOdSeekFromStart);
  file->getBytes(raw.data(), 32);
  const OdUInt32 plain[8] = {0x4163043B, 3, 100, 160, 0x7400, 0, 0x12345678, 0x9ABCDEF0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(plain[i] ^ 0x4164536Bu ^ 0x1000u, odLe32(&raw[4 * i])) << i;
  const OdDwgR18PagedStream::PageHeader back = OdDwgR18PagedStream::readPageHeader(*file, 0x1000);
  EXPECT_EQ(h.start, back.start);
  EXPECT_EQ(h.dataChecksum, back.dataChecksum);
  // Read at another offset the type does not unmask to a data page.
  OdDwgR18PagedStream::writePageHeader(*file, 0x2000, h);
  file->seek(0x2000, kOdSeekFromStart);
  file->getBytes(raw.data(), 32);
  file->seek(0x2020, kOdSeekFromStart);
  file->putBytes(raw.data(), 32);
  EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { OdDwgR18PagedStream::readPageHeader(*file, 0x2020); }));
}

TEST(OdDwgR18PagedStream, SeekingAndReadingAtTheEnd)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
  const Bytes data = sectionData(0x300, 4);
  OdDwgR18PagedStreamPtr r = f.reopen(f.write(*w, data));
  EXPECT_EQ(0x150u, r->seek(0x150, kOdSeekFromStart));
  EXPECT_EQ(data[0x150], r->getByte());
  EXPECT_EQ(0x14Fu, r->seek(-2, kOdSeekFromCurrent));
  EXPECT_EQ(data[0x14F], r->getByte());
  EXPECT_EQ(0x2FFu, r->seek(-1, kOdSeekFromEnd));
  EXPECT_EQ(data[0x2FF], r->getByte());
  EXPECT_TRUE(r->isEof());
  r->getBytes(nullptr, 0);  // 0 bytes succeed at the end
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { r->getByte(); }));
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { r->seek(1, kOdSeekFromEnd); }));
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { r->seek(-1, kOdSeekFromStart); }));
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { r->seek(0, 3); }));
  r->seek(0x2F0, kOdSeekFromStart);
  Bytes tail(0x20);
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { r->getBytes(tail.data(), 0x20); }));
  EXPECT_EQ(0x2F0u, r->tell());  // a refused read does not move
  EXPECT_EQ(0u, r->seek(0, kOdSeekFromStart));
  EXPECT_EQ(data[0], r->getByte());
}

TEST(OdDwgR18PagedStream, SeekToTheLengthOnAPageBoundaryStartsANewPageOnPut)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 1, 0);
  w->beginWrite();
  const Bytes first = sectionData(0x100, 6);
  w->putBytes(first.data(), 0x100);
  EXPECT_EQ(1u, w->pageRecordCount());
  EXPECT_EQ(0x100u, w->seek(0, kOdSeekFromEnd));
  EXPECT_EQ(0x100u, w->tell());
  w->putByte(7);
  EXPECT_EQ(2u, w->pageRecordCount());
  EXPECT_EQ(0x100u, w->pageRecord(1).start);
  // Bytes for a page already in the file are refused rather than lost.
  w->seek(0x10, kOdSeekFromStart);
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { w->putByte(1); }));
  // Within the open page a seek back overwrites, and a truncate keeps every byte written.
  w->seek(0x101, kOdSeekFromStart);
  w->putByte(8);
  w->putByte(9);
  w->seek(0x101, kOdSeekFromStart);
  w->putByte(10);
  w->truncate();
  Bytes expected = first;
  expected.insert(expected.end(), {7, 10, 9});
  OdMemoryStreamPtr info = OdMemoryStream::createNew();
  w->writeSectionInfo(*info);
  Bytes bytes(static_cast<size_t>(info->length()));
  info->rewind();
  info->getBytes(bytes.data(), OdUInt32(bytes.size()));
  EXPECT_EQ(expected, readAll(*f.reopen(bytes)));
}

TEST(OdDwgR18PagedStream, GapsInTheDescriptionReadAsZeros)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
  const Bytes data = sectionData(0x200, 12);
  f.write(*w, data);
  // Page 1 holds the data's first page, page 2 its second; describe them at 0x100 and 0x300
  // of a section of 0x480 bytes: zeros before, between and after.
  OdDwgR18PagedStreamPtr r = f.reopen(describe(0x480, 0x100, 2, {{1, OdUInt64(f.controller.page(1).size), 0x100},
                                                                   {2, OdUInt64(f.controller.page(2).size), 0x300}}));
  // The page headers carry their own starts; the stream places pages by the description.
  ASSERT_EQ(5u, r->pageRecordCount());
  EXPECT_EQ(0u, r->pageRecord(0).number);
  EXPECT_EQ(0x80u, r->pageRecord(4).validSize);
  Bytes expected(0x480, 0);
  std::memcpy(&expected[0x100], &data[0], 0x100);
  std::memcpy(&expected[0x300], &data[0x100], 0x100);
  EXPECT_EQ(expected, readAll(*r));
}

TEST(OdDwgR18PagedStream, DamagedPagesNeedRecoveryAndStayUnloaded)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
  const Bytes info = f.write(*w, sectionData(0x100, 13));
  const OdUInt64 address = OdUInt64(f.controller.page(1).address);
  struct Case
  {
    const char* what;
    OdUInt64 at;
  } cases[] = {
      {"page type", address},
      {"data size", address + 8},
      {"start (covered by the header checksum)", address + 16},
      {"header checksum", address + 24},
      {"data checksum", address + 28},
      {"first data byte", address + 32},
  };
  for (const Case& c : cases) {
    const OdUInt8 old = f.fileByte(c.at);
    f.setFileByte(c.at, OdUInt8(old ^ 0x40));
    OdDwgR18PagedStreamPtr r = f.reopen(info);
    EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { r->getByte(); })) << c.what;
    EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { r->getByte(); })) << c.what;
    EXPECT_FALSE(bool(r->pageRecord(0).data)) << c.what;
    f.setFileByte(c.at, old);
    EXPECT_EQ(eOk, dwgErrorOf([&] { r->getByte(); })) << c.what;
  }
  // A page number outside the controller's list.
  OdDwgR18PagedStreamPtr r = f.reopen(describe(0x100, 0x100, 2, {{99, 10, 0}}));
  EXPECT_EQ(eInvalidIndex, dwgErrorOf([&] { r->getByte(); }));
}

TEST(OdDwgR18PagedStream, EncryptionFailuresAndMissingDecryptor)
{
  PagedFile f;
  f.controller.setPageCrypt(&f.crypt);
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 1);
  const Bytes data = sectionData(0x100, 14);
  const Bytes info = f.write(*w, data);
  f.crypt.refuse = true;
  EXPECT_EQ(eHostAppCannotDecryptData, dwgErrorOf([&] { f.reopen(info)->getByte(); }));
  f.crypt.refuse = false;
  EXPECT_EQ(data, readAll(*f.reopen(info)));
  // Without the decryptor the stored bytes fail their data checksum.
  f.controller.setPageCrypt(nullptr);
  EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { f.reopen(info)->getByte(); }));
  // Writing an encrypted section needs an encryptor that succeeds.
  OdDwgR18PagedStreamPtr w2 = f.newSection(0x100, 2, 1);
  w2->beginWrite();
  const Bytes page(0x100, 1);
  EXPECT_EQ(eHostAppCannotDecryptData, dwgErrorOf([&] { w2->putBytes(page.data(), 0x100); }));
}

TEST(OdDwgR18PagedStream, ParallelReaderLoadsEachPageUnderItsLock)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
  const Bytes data = sectionData(0x100 * 4 + 9, 15);
  OdDwgR18PagedStreamPtr r = f.reopen(f.write(*w, data));
  r->createPageLocks();
  std::vector<OdUInt8> scratch;
  OdDwgR18Compressor workerCodec;
  for (OdUInt32 i = r->pageRecordCount(); i-- > 0;) {
    OdDwgR18PagedStream::Page& page = r->pageRecord(i);
    ASSERT_NE(nullptr, page.lock);
    page.lock->lock();
    r->loadPageLocked(page, scratch, workerCodec);
    page.lock->unlock();
  }
  // Every page is in memory now: reading needs the file no more.
  f.controller.setFileStream(nullptr);
  EXPECT_EQ(data, readAll(*r));
}

// A long section read through holds a few decompressed pages of the file, not all of them (pages
// of zeros left out of the file stay); a page read again after it was given back loads again
// from the file with the same bytes.
TEST(OdDwgR18PagedStream, ReadingHoldsAFewPagesAndLoadsOthersAgain)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
  const Bytes data = sectionData(0x100 * 40 + 5, 21);
  OdDwgR18PagedStreamPtr r = f.reopen(f.write(*w, data));
  ASSERT_EQ(41u, r->pageRecordCount());
  const auto heldPages = [&r] {
    OdUInt32 held = 0;
    for (OdUInt32 i = 0; i < r->pageRecordCount(); ++i) held += r->pageRecord(i).number && r->pageRecord(i).data;
    return held;
  };
  EXPECT_EQ(data, readAll(*r));
  EXPECT_GE(heldPages(), 1u);
  EXPECT_LE(heldPages(), 16u);
  // Backwards, a page at a time: every page again, the first ones from the file.
  for (OdUInt32 k = r->pageRecordCount(); k-- > 0;) {
    const size_t at = size_t(k) * 0x100, n = std::min<size_t>(0x100, data.size() - at);
    Bytes piece(n);
    r->seek(OdInt64(at), kOdSeekFromStart);
    r->getBytes(piece.data(), OdUInt32(n));
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), data.begin() + std::ptrdiff_t(at))) << "page " << k;
  }
  EXPECT_LE(heldPages(), 16u);
}

TEST(OdDwgR18PagedStream, DamagedDescriptionsAreRefused)
{
  PagedFile f;
  struct Case
  {
    const char* what;
    Bytes info;
  } cases[] = {
      {"page off a page boundary", describe(0x200, 0x100, 2, {{1, 10, 0x80}})},
      {"pages out of order", describe(0x300, 0x100, 2, {{1, 10, 0x100}, {2, 10, 0}})},
      {"page size 0 with data", describe(0x200, 0, 2, {})},
      {"a section too large for any file", describe(OdUInt64(1) << 40, 0x20, 2, {})},
  };
  for (const Case& c : cases) EXPECT_EQ(eDwgFileNeedsRecovery, dwgErrorOf([&] { f.reopen(c.info); })) << c.what;
  Bytes cut = describe(0x100, 0x100, 2, {{1, 10, 0}});
  cut.resize(cut.size() - 4);
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { f.reopen(cut); }));
}

TEST(OdDwgR18PagedStream, DescriptionsBeyondTheFormatOrTheFileAreRefused)
{
  // The file holds 0x100 bytes; nothing here may make a page record or a page buffer.
  PagedFile f;
  auto listing = [](Bytes info, OdUInt32 pageCount) {
    odPutLe32(&info[8], pageCount);
    return info;
  };
  struct Case
  {
    const char* what;
    Bytes info;
    OdResult expected;
  } cases[] = {
      {"compressed page above 0x7400", describe(1, 0x7420, 2, {}), eDwgFileNeedsRecovery},
      {"compressed page of nearly 4 GiB", describe(1, 0xFFFFFFE0u, 2, {}), eDwgFileNeedsRecovery},
      {"stored page larger than the file", describe(1, 0x120, 1, {}), eDwgFileNeedsRecovery},
      {"page size 1 and a long zero stretch", describe(4096, 1, 2, {}), eDwgFileNeedsRecovery},
      {"zero pages before the one listed page", describe(0x1000, 0x100, 2, {{1, 10, 0x800}}), eDwgFileNeedsRecovery},
      {"a page count far above the entries that follow", listing(describe(0x100, 0x100, 2, {}), 0x10000000u),
       eUnexpectedEndOfFile},
      {"compressed page of 0x7400", describe(0x7400, 0x7400, 2, {{1, 10, 0}}), eOk},
      {"stored page as large as the file", describe(0x100, 0x100, 1, {{1, 0x100, 0}}), eOk},
      {"one zero page either side of the listed one", describe(0x300, 0x100, 2, {{1, 10, 0x100}}), eOk},
      {"an empty section with any page size", describe(0, 0xFFFFFFE0u, 1, {}), eOk},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, dwgErrorOf([&] { f.reopen(c.info); })) << c.what;
}

TEST(OdDwgR18PagedStream, ACompressedPageThatDoesNotFillItsPageIsRefused)
{
  PagedFile f;
  OdDwgR18PagedStreamPtr w = f.newSection(0x100, 2, 0);
  f.write(*w, sectionData(0x100, 15));
  // The same stored page described as the first of a section of 0x200-byte pages: it decodes
  // to 0x100 bytes only.
  OdDwgR18PagedStreamPtr r = f.reopen(describe(0x200, 0x200, 2, {{1, OdUInt64(f.controller.page(1).size), 0}}));
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { r->getByte(); }));
  EXPECT_FALSE(bool(r->pageRecord(0).data));
}

}  // namespace odDwgR18PagedStreamTestFile
}  // namespace
