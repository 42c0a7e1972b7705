// The 2007-format file structure through its controller and section streams: the sample
// drawings located and read section by section, files of the controller's own making read back
// equal, the stream positions of a section, and damaged files refused with a result code.
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "filers/dwg/paged2007/OdDwgR21PagedStreamMTHelper.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/filers/dwg/DwgTestSupport.h"
#include "tests/support/test_data.h"

namespace {
DwgBytes readFile(const std::string& path)
{
  const std::vector<unsigned char> bytes = mc_read_bytes(path);
  return DwgBytes(bytes.begin(), bytes.end());
}

// Every section of the controller's file, by name, read through its stream.
std::vector<std::pair<OdString, DwgBytes>> sectionContents(OdDwgR21FileController& file)
{
  std::vector<std::pair<OdString, DwgBytes>> out;
  for (OdUInt32 i = 0; i < file.sectionCount(); ++i) {
    OdDwgR21FileSection* section = file.section(i);
    DwgBytes bytes(static_cast<size_t>(section->length()));
    section->rewind();
    if (!bytes.empty()) section->getBytes(bytes.data(), OdUInt32(bytes.size()));
    out.emplace_back(section->name(), bytes);
  }
  return out;
}

// The structure of a file in memory read, and every section read to its end; the code.
OdResult readAll(DwgBytes& bytes)
{
  return dwgErrorOf([&] {
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    file.readStructure();
    sectionContents(file);
  });
}

struct SectionSpec
{
  const char16_t* name;
  OdUInt64 pageSize;
  bool compressed;
  OdUInt64 encoding;
  size_t length;
};

// A file of the controller's making with random contents in the sections the descriptions list (those of
// length 0 are created and stay empty).
DwgBytes makeFile(const std::vector<SectionSpec>& specs, unsigned seed,
                  std::vector<DwgBytes>* contents = nullptr)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  std::vector<OdDwgR21FileSection*> sections;
  for (const SectionSpec& s : specs)
    sections.push_back(file.addSection(OdString(s.name), 0x1234, s.pageSize, 0, s.encoding, s.compressed));
  file.beginFile();
  for (size_t i = 0; i < specs.size(); ++i) {
    // Half random, half repeated text, so that compression has work to do.
    DwgBytes data = dwgRandomBytes(specs[i].length, seed + unsigned(i));
    for (size_t k = 0; k < data.size() / 2; ++k) data[k] = OdUInt8("section text "[k % 13]);
    // Written in uneven pieces.
    for (size_t at = 0; at < data.size();) {
      const size_t step = std::min<size_t>(data.size() - at, 1 + (at * 7919 + 13) % 3001);
      sections[i]->putBytes(data.data() + at, OdUInt32(step));
      at += step;
    }
    sections[i]->truncate();
    if (contents) contents->push_back(data);
  }
  file.finishFile();
  DwgBytes bytes(static_cast<size_t>(stream->length()));
  stream->rewind();
  stream->getBytes(bytes.data(), OdUInt32(bytes.size()));
  return bytes;
}

const std::vector<SectionSpec> kSmallFile = {
    {u"AcDb:Preview", 1024, false, 1, 700},
    {u"AcDb:Header", 2048, true, 4, 5000},
    {u"AcDb:Empty", 2048, true, 4, 0},
    {u"AcDb:Objects", 0xF800, true, 4, 70000},
};

// A file that rewrites its primary header block from changed header data.
DwgBytes withHeaderData(DwgBytes bytes, const std::function<void(OdDwgR21HeaderData&)>& change)
{
  OdDwgR21Compressor codec;
  OdDwgR21HeaderData header;
  odDwgR21ReadFileHeaderBlock(&bytes[0x80], false, codec, header);
  change(header);
  OdDwgR21RandomGenerator random(header.randomSeed);
  odDwgR21WriteFileHeaderBlock(header, random, codec, &bytes[0x80]);
  return bytes;
}
}  // namespace

TEST(OdDwgR21FileController, EverySampleFileIsLocatedAndEverySectionRead)
{
  MC_REQUIRE_DATA();
  const char* names[] = {"ATMOS-DC22S.dwg",  "Arc.dwg",          "Constraints.dwg", "Ellipse.dwg",
                         "Leader.dwg",       "Line.dwg",         "Multiline.dwg",   "PolyLine3D.dwg",
                         "Polyline.dwg",     "Spline.dwg",       "Text.dwg",        "circle.dwg",
                         "example_2007.dwg", "sample_AC1021.dwg"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string path = mc_data_path(std::string("dwg/r2007/") + name);
    DwgBytes bytes = readFile(path);
    ASSERT_GT(bytes.size(), 0x880u);
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    ASSERT_EQ(eOk, dwgErrorOf([&] { file.readStructure(); }));
    EXPECT_EQ(27, file.fileVersion());
    EXPECT_EQ(bytes.size(), file.headerData().fileSize);
    // The page records lie one after another up to the second header block.
    OdUInt64 end = 0;
    for (const OdDwgR21FileController::PageEntry& entry : file.pageRecords()) {
      EXPECT_EQ(end, entry.offset);
      end += entry.size;
    }
    EXPECT_EQ(file.headerData().headerCopyOffset, end);
    EXPECT_EQ(0, std::memcmp(&bytes[0x80], &bytes[bytes.size() - 0x400], 0x400)) << "second header block";
    // The check values of the block's last 40 bytes follow from its random numbers.
    OdUInt64 v1 = 0, v2 = 0;
    odDwgR21CheckValues(odLe64(&bytes[0x80 + 1000]), odLe64(&bytes[0x80 + 1008]), v1, v2);
    EXPECT_EQ(odLe64(&bytes[0x80 + 984]), v1);
    EXPECT_EQ(odLe64(&bytes[0x80 + 992]), v2);
    for (const char16_t* required : {u"AcDb:Header", u"AcDb:Classes", u"AcDb:Handles", u"AcDb:AcDbObjects"})
      EXPECT_NE(nullptr, file.findSection(OdString(required)));
    OdUInt64 total = 0;
    EXPECT_EQ(eOk, dwgErrorOf([&] {
                for (const auto& section : sectionContents(file)) total += section.second.size();
              }));
    EXPECT_GT(total, 0u);
    // The preview address of the fixed header is the file position of the preview's page.
    OdDwgR21FileSection* preview = file.findSection(OdString(u"AcDb:Preview"));
    ASSERT_NE(nullptr, preview);
    ASSERT_GT(preview->pageCount(), 0u);
    EXPECT_EQ(file.fixedHeader().previewAddress, file.pageById(preview->page(0).id).offset + 0x480);
  }
}

TEST(OdDwgR21FileController, WrittenFilesReadBackWithEqualSections)
{
  struct Case
  {
    const char* what;
    std::vector<SectionSpec> specs;
  } cases[] = {
      {"few pages: the page map in the reserved pages", kSmallFile},
      {"many pages: the page map appended",
       {{u"AcDb:Small", 256, true, 4, 20000},
        {u"AcDb:Parity", 512, false, 1, 9000},
        {u"AcDb:Big", 4096, true, 4, 60000}}},
      {"one byte", {{u"AcDb:One", 32, true, 4, 1}}},
      {"exact pages", {{u"AcDb:Exact", 1024, true, 4, 4096}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DwgBytes> contents;
    DwgBytes bytes = makeFile(c.specs, 7, &contents);
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    ASSERT_EQ(eOk, dwgErrorOf([&] { file.readStructure(); }));
    EXPECT_EQ(bytes.size(), file.headerData().fileSize);
    EXPECT_EQ(0, std::memcmp(&bytes[0x80], &bytes[bytes.size() - 0x400], 0x400));
    const auto read = sectionContents(file);
    // Sections without data have no entry.
    size_t k = 0;
    for (size_t i = 0; i < c.specs.size(); ++i) {
      if (!c.specs[i].length) {
        EXPECT_EQ(nullptr, file.findSection(OdString(c.specs[i].name)));
        continue;
      }
      ASSERT_LT(k, read.size());
      EXPECT_EQ(OdString(c.specs[i].name), read[k].first);
      EXPECT_TRUE(contents[i] == read[k].second) << "section " << i;
      EXPECT_EQ(c.specs[i].encoding, file.section(OdUInt32(k))->encoding());
      ++k;
    }
    EXPECT_EQ(k, read.size());
    const bool appended = file.pageRecords().front().id < 0;
    const OdDwgR21HeaderData& h = file.headerData();
    if (appended) {
      // The reserved records stay in the map as pages not in use.
      EXPECT_EQ(-OdInt64(file.pageRecords().size() - 2 + 3), file.pageRecords()[0].id);
      EXPECT_EQ(h.pageMapOffset, file.pageRecords()[file.pageRecords().size() - 2].offset);
    } else {
      EXPECT_EQ(0u, h.pageMapOffset);
      EXPECT_EQ(1024u, h.pageMapCopyOffset);
    }
    EXPECT_EQ(std::string(c.what).find("appended") != std::string::npos, appended);
    EXPECT_EQ(h.maxPageId, h.pageMapCopyId);
  }
}

TEST(OdDwgR21FileController, SectionStreamPositions)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  OdDwgR21FileSection* section = file.addSection(OdString(u"AcDb:Test"), 1, 100, 0, 4, true);
  file.beginFile();
  // A section with no pages has length 0 and nothing to read.
  EXPECT_EQ(0u, section->length());
  EXPECT_TRUE(section->isEof());
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { section->getByte(); }));
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { section->seek(1, kOdSeekFromStart); }));
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { section->seek(0, 7); }));

  const DwgBytes data = dwgRandomBytes(250, 3);
  section->putBytes(data.data(), 150);
  EXPECT_EQ(150u, section->tell());
  // At the length of a half-full last page, writing continues that page.
  section->seek(0, kOdSeekFromStart);
  EXPECT_EQ(150u, section->seek(0, kOdSeekFromEnd));
  section->putBytes(data.data() + 150, 100);
  EXPECT_EQ(250u, section->length());
  EXPECT_EQ(3u, section->pageCount());
  // A full page in the file gives its bytes back: only the page being filled is held.
  EXPECT_EQ(nullptr, section->page(0).data);
  EXPECT_EQ(nullptr, section->page(1).data);
  EXPECT_NE(nullptr, section->page(2).data);
  // A page already in the file takes no more bytes.
  section->seek(10, kOdSeekFromStart);
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { section->putByte(1); }));
  section->truncate();
  EXPECT_TRUE(section->isEof());
  EXPECT_EQ(nullptr, section->page(2).data);
  // Reading loads the pages again from the file.
  section->seek(-50, kOdSeekFromEnd);
  DwgBytes back(50);
  section->getBytes(back.data(), 50);
  EXPECT_TRUE(DwgBytes(data.begin() + 200, data.end()) == back);
  section->seek(99, kOdSeekFromStart);
  EXPECT_EQ(data[99], section->getByte());
  EXPECT_EQ(100u, section->tell());
  EXPECT_EQ(data[100], section->getByte());
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] {
              section->seek(240, kOdSeekFromStart);
              section->getBytes(back.data(), 11);
            }));
  EXPECT_EQ(240u, section->tell()) << "a read that fails reads nothing";
}

TEST(OdDwgR21FileController, GapsBetweenListedPagesReadAsZeros)
{
  // An entry of 30 bytes whose only page starts at 12 and is 8 bytes long: the bytes before and
  // after it are not in the file.
  std::vector<OdUInt8> entry;
  auto put = [&](OdUInt64 v) {
    for (int i = 0; i < 8; ++i) entry.push_back(OdUInt8(v >> (8 * i)));
  };
  for (OdUInt64 v : {30u, 0x100u, 0u, 0x99u, 6u, 0u, 4u, 1u}) put(v);
  for (int c : {int('G'), 0, int('a'), 0, 0, 0}) entry.push_back(OdUInt8(c));
  for (OdUInt64 v : {12u, 0x100u, 5u, 8u, 8u, 0u, 0u}) put(v);
  OdDwgR21FileSectionPtr section = OdRxObjectImpl<OdDwgR21FileSection>::createObject();
  size_t at = 0;
  section->readEntry(entry, at);
  EXPECT_EQ(entry.size(), at);
  EXPECT_EQ(OdString(u"Ga"), section->name());
  EXPECT_EQ(30u, section->length());
  ASSERT_EQ(3u, section->pageCount());
  EXPECT_TRUE(section->page(0).gap);
  EXPECT_FALSE(section->page(1).gap);
  EXPECT_TRUE(section->page(2).gap);
  DwgBytes head(12, 0xEE), tail(10, 0xEE);
  section->getBytes(head.data(), 12);
  section->seek(20, kOdSeekFromStart);
  section->getBytes(tail.data(), 10);
  EXPECT_TRUE(DwgBytes(12, 0) == head);
  EXPECT_TRUE(DwgBytes(10, 0) == tail);
  // Only the listed page's bytes are in the file.
  EXPECT_EQ(8u, section->listedBytesFrom(0));
  EXPECT_EQ(3u, section->listedBytesFrom(17));
  EXPECT_EQ(0u, section->listedBytesFrom(20));

  // Entries whose sizes do not fit what the map holds.
  struct Bad
  {
    const char* what;
    size_t field;  // byte offset of the field changed
    OdUInt64 value;
  } bad[] = {
      {"page count beyond the map", 56, 2},
      {"name longer than the map", 32, 1000},
      {"name of an odd length", 32, 5},
      {"page size above the largest page", 8, OdUInt64(1) << 40},
      {"page ending beyond the data size", 0, 19},
      {"page data above the largest page", 70 + 24, OdUInt64(1) << 40},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    std::vector<OdUInt8> damaged = entry;
    for (int i = 0; i < 8; ++i) damaged[b.field + size_t(i)] = OdUInt8(b.value >> (8 * i));
    OdDwgR21FileSectionPtr s = OdRxObjectImpl<OdDwgR21FileSection>::createObject();
    size_t pos = 0;
    EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { s->readEntry(damaged, pos); }));
  }
}

TEST(OdDwgR21FileController, DamagedHeaderDataIsRefusedWithItsCode)
{
  const DwgBytes good = makeFile(kSmallFile, 11);
  struct Case
  {
    const char* what;
    std::function<void(OdDwgR21HeaderData&)> change;
    OdResult expected;
  } cases[] = {
      {"page map past the end of the file", [](OdDwgR21HeaderData& h) { h.pageMapOffset = 1u << 30; },
       eUnexpectedEndOfFile},
      {"section map id outside the page table",
       [](OdDwgR21HeaderData& h) { h.sectionMapId = h.maxPageId + 5; }, eInvalidIndex},
      {"largest page id beyond the file", [](OdDwgR21HeaderData& h) { h.maxPageId = OdUInt64(1) << 40; },
       eInvalidInput},
      {"page map data size beyond the file",
       [](OdDwgR21HeaderData& h) { h.pageMapDataSize = OdUInt64(1) << 40; }, eInvalidInput},
      {"wrong page map CRC", [](OdDwgR21HeaderData& h) { h.pageMapStoredCrc ^= 1; }, eCRCDoesNotMatch},
      {"wrong section map CRC", [](OdDwgR21HeaderData& h) { h.sectionMapDataCrc ^= 1; }, eCRCDoesNotMatch},
      {"page map repeat count beyond its page", [](OdDwgR21HeaderData& h) { h.pageMapRepeatCount = 1000; },
       eUnexpectedEndOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DwgBytes bytes = withHeaderData(good, c.change);
    EXPECT_EQ(c.expected, readAll(bytes));
  }
  DwgBytes unchanged = withHeaderData(good, [](OdDwgR21HeaderData&) {});
  EXPECT_EQ(eOk, readAll(unchanged));
}

TEST(OdDwgR21FileController, APageWithAWrongChecksumFailsWithCrcMismatch)
{
  DwgBytes bytes = makeFile(kSmallFile, 5);
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  file.readStructure();
  OdDwgR21FileSection* objects = file.findSection(OdString(u"AcDb:Objects"));
  ASSERT_NE(nullptr, objects);
  ASSERT_GT(objects->pageCount(), 0u);
  // Three bytes of one codeword: more than the data code corrects.
  const OdUInt64 at = 0x480 + file.pageById(objects->page(0).id).offset;
  const OdUInt64 blocks = (((objects->page(0).storedSize + 7) & ~OdUInt64(7)) + 250) / 251;
  for (OdUInt64 i = 0; i < 3; ++i) bytes[size_t(at + 5 * blocks * i)] ^= 0x5A;
  EXPECT_EQ(eCRCDoesNotMatch, readAll(bytes));
}

TEST(OdDwgR21FileController, TruncationsAndRandomFlipsGiveACodeNeverACrash)
{
  DwgBytes good = makeFile(kSmallFile, 21);
  // The section map's page is read up to its last codeword; its copy and the header block's
  // copy at the end are never read.
  OdUInt64 readEnd = 0;
  {
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(good.data(), good.size());
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    file.readStructure();
    const OdDwgR21HeaderData& h = file.headerData();
    readEnd = 0x480 + file.pageById(h.sectionMapId).offset + odDwgR21SystemPageReadLength(h.sectionMapInfo());
  }
  // Cuts at 200 points and within the first page area byte by byte in steps.
  std::vector<size_t> cuts;
  for (size_t i = 0; i < 200; ++i) cuts.push_back(good.size() * i / 200);
  for (size_t cut = 0; cut < 0x500; cut += 37) cuts.push_back(cut);
  for (size_t cut : cuts) {
    DwgBytes bytes(good.begin(), good.begin() + long(cut));
    const OdResult r = readAll(bytes);
    if (cut < readEnd) {
      EXPECT_NE(eOk, r) << "cut at " << cut;
    }
  }
  std::mt19937 gen(99);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    DwgBytes bytes = good;
    for (int k = 0; k < 4; ++k) bytes[gen() % bytes.size()] ^= OdUInt8(1 + gen() % 255);
    const OdResult r = readAll(bytes);
    EXPECT_TRUE(r == eOk || r == eInvalidInput || r == eInvalidIndex || r == eUnexpectedEndOfFile ||
                r == eCRCDoesNotMatch || r == eInvalidFileVersion)
        << "round " << round << " code " << int(r);
    refused += r != eOk;
  }
  EXPECT_GT(refused, 0);
}

namespace {
// Encryption that turns every byte over, so that a page decrypted that was not encrypted fails
// its checksum.
class FlipCrypt : public OdDwgPageCrypt
{
public:
  bool encrypt(OdUInt8* bytes, OdUInt32 length) override
  {
    for (OdUInt32 i = 0; i < length; ++i) bytes[i] ^= 0xFF;
    return true;
  }
  bool decrypt(OdUInt8* bytes, OdUInt32 length) override { return encrypt(bytes, length); }
};
}  // namespace

TEST(OdDwgR21FileController, PagesMarkedEncryptedAreDecryptedFromMaintenanceRelease2)
{
  struct Case
  {
    OdUInt8 maintenance;
    bool encryptWhenWriting;
    OdResult expected;
  } cases[] = {
      {0, false, eOk},  // marked but not encrypted: read as stored
      {1, false, eOk},
      {2, false, eCRCDoesNotMatch},  // decrypting plain data breaks the checksum
      {2, true, eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.maintenance));
    FlipCrypt crypt;
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    OdDwgR21FileController file;
    file.setFileStream(stream.get());
    file.setPageCrypt(&crypt);
    file.fixedHeader().maintenanceRelease = c.maintenance;
    OdDwgR21FileSection* section =
        file.addSection(OdString(u"AcDb:Secret"), 1, 1024, c.encryptWhenWriting ? 1 : 0, 4, true);
    file.beginFile();
    const DwgBytes data = dwgRandomBytes(3000, 8);
    section->putBytes(data.data(), OdUInt32(data.size()));
    section->truncate();
    section->setEncryption(1);
    file.finishFile();
    DwgBytes bytes(static_cast<size_t>(stream->length()));
    stream->rewind();
    stream->getBytes(bytes.data(), OdUInt32(bytes.size()));

    OdFlatMemStreamPtr in = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    OdDwgR21FileController reader;
    reader.setFileStream(in.get());
    reader.setPageCrypt(&crypt);
    reader.readStructure();
    EXPECT_EQ(c.maintenance, reader.fixedHeader().maintenanceRelease);
    DwgBytes back(data.size());
    EXPECT_EQ(c.expected, dwgErrorOf([&] {
                OdDwgR21FileSection* s = reader.findSection(OdString(u"AcDb:Secret"));
                s->getBytes(back.data(), OdUInt32(back.size()));
              }));
    if (c.expected == eOk) {
      EXPECT_TRUE(data == back);
    }
  }
}

TEST(OdDwgR21FileController, DamagedSampleFilesGiveACodeNeverACrash)
{
  MC_REQUIRE_DATA();
  const DwgBytes good = readFile(mc_data_path("dwg/r2007/Line.dwg"));
  ASSERT_GT(good.size(), 0x880u);
  // Cuts inside the header block and the first pages, where the maps lie.
  for (size_t i = 0; i < 200; ++i) {
    const size_t cut = 0x80 + (good.size() / 2) * i / 200;
    DwgBytes bytes(good.begin(), good.begin() + long(cut));
    EXPECT_NE(eOk, readAll(bytes)) << "cut at " << cut;
  }
  std::mt19937 gen(7);
  for (int round = 0; round < 200; ++round) {
    DwgBytes bytes = good;
    for (int k = 0; k < 3; ++k) bytes[0x80 + gen() % (bytes.size() - 0x80)] ^= OdUInt8(1 + gen() % 255);
    const OdResult r = readAll(bytes);
    EXPECT_TRUE(r == eOk || r == eInvalidInput || r == eInvalidIndex || r == eUnexpectedEndOfFile ||
                r == eCRCDoesNotMatch)
        << "round " << round << " code " << int(r);
  }
}

// A long section read through holds a few decoded pages, not all of them; a page read again after
// it was given back loads again from the file with the same bytes. A section shared with
// parallel readers keeps every page it loads.
TEST(OdDwgR21FileController, ReadingHoldsAFewPagesAndLoadsOthersAgain)
{
  std::vector<DwgBytes> contents;
  DwgBytes bytes = makeFile({{u"AcDb:Small", 256, true, 4, 20000}}, 5, &contents);
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  file.readStructure();
  OdDwgR21FileSection* section = file.findSection(OdString(u"AcDb:Small"));
  ASSERT_NE(nullptr, section);
  const DwgBytes& data = contents[0];
  ASSERT_GT(section->pageCount(), 40u);
  const auto heldPages = [section] {
    OdUInt32 held = 0;
    for (OdUInt32 i = 0; i < section->pageCount(); ++i) held += section->page(i).data ? 1 : 0;
    return held;
  };
  DwgBytes all(data.size());
  section->getBytes(all.data(), OdUInt32(all.size()));
  EXPECT_TRUE(data == all);
  EXPECT_GE(heldPages(), 1u);
  EXPECT_LE(heldPages(), 16u);
  // Backwards in pieces: every byte again, the first pages from the file.
  for (size_t end = data.size(); end > 0;) {
    const size_t at = end > 300 ? end - 300 : 0;
    DwgBytes piece(end - at);
    section->seek(OdInt64(at), kOdSeekFromStart);
    section->getBytes(piece.data(), OdUInt32(piece.size()));
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), data.begin() + std::ptrdiff_t(at))) << "at " << at;
    end = at;
  }
  EXPECT_LE(heldPages(), 16u);
  // Shared with a parallel reader: what loads stays.
  OdDwgR21PagedStreamMTHelperPtr reader = OdDwgR21PagedStreamMTHelper::createNew(section);
  reader->getBytes(all.data(), OdUInt32(all.size()));
  EXPECT_TRUE(data == all);
  EXPECT_EQ(section->pageCount(), heldPages());
}

TEST(OdDwgR21FileController, ReadersWithPositionsOfTheirOwnShareASection)
{
  std::vector<DwgBytes> contents;
  DwgBytes bytes = makeFile(kSmallFile, 3, &contents);
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  file.readStructure();
  OdDwgR21FileSection* objects = file.findSection(OdString(u"AcDb:Objects"));
  ASSERT_NE(nullptr, objects);
  const DwgBytes& data = contents[3];
  OdDwgR21PagedStreamMTHelperPtr first = OdDwgR21PagedStreamMTHelper::createNew(objects);
  OdDwgR21PagedStreamMTHelperPtr second = OdDwgR21PagedStreamMTHelper::createNew(objects);
  EXPECT_EQ(data.size(), first->length());
  // Interleaved reads, each helper at its own place across the page boundaries.
  second->seek(40000, kOdSeekFromStart);
  DwgBytes a(data.size()), b(data.size() - 40000);
  for (size_t at = 0; at < data.size(); at += 7000) {
    const OdUInt32 n = OdUInt32(std::min<size_t>(7000, data.size() - at));
    first->getBytes(a.data() + at, n);
    if (at < b.size()) second->getBytes(b.data() + at, OdUInt32(std::min<size_t>(n, b.size() - at)));
  }
  EXPECT_TRUE(data == a);
  EXPECT_TRUE(DwgBytes(data.begin() + 40000, data.end()) == b);
  EXPECT_TRUE(first->isEof());
  EXPECT_EQ(0u, objects->tell()) << "the section keeps its own position";
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { first->getByte(); }));
  EXPECT_EQ(eUnexpectedEndOfFile, dwgErrorOf([&] { first->seek(1, kOdSeekFromEnd); }));
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { first->seek(0, 3); }));
  EXPECT_EQ(eUnsupportedMethod, dwgErrorOf([&] { first->putByte(0); }));
  EXPECT_EQ(eUnsupportedMethod, dwgErrorOf([&] { first->truncate(); }));
}
