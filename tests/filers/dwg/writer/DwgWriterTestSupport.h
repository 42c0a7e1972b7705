// Helpers of the DWG writer tests: a started database module with the DWG filers in its
// sequences, a save into memory, and a reader of the written file's sections that checks
// their framing (sentinels, sizes and CRCs) as it goes.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "database/core/io/OdDbWriteDriver.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dwg/OdDwgStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/objects/ObjectModelFixture.h"
#include "tests/filers/dwg/DwgTestSupport.h"

// The database module started with the DWG filers (and so the file writer) in its start.
class DwgWriterTest : public ObjectModelTest
{
protected:
  void SetUp() override
  {
    odDwgFilersAttach();
    ObjectModelTest::SetUp();
  }
  void TearDown() override
  {
    ObjectModelTest::TearDown();
    odDwgFilersDetach();
  }
};

// The bytes of a whole stream.
inline DwgBytes dwgStreamBytes(OdStreamBuf* stream)
{
  const OdUInt64 length = stream->length();
  DwgBytes bytes(static_cast<size_t>(length));
  stream->seek(0, kOdSeekFromStart);
  if (length) stream->getBytes(bytes.data(), OdUInt32(length));
  return bytes;
}

// Saves the database as DWG of the release into memory; the file's bytes.
inline DwgBytes dwgSave(OdDbDatabase* db, OdInt32 release)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  db->writeStream(stream.get(), kDbSaveDwg, release, false, 16);
  return dwgStreamBytes(stream.get());
}

// The bytes as an array the DWG streams read.
inline OdBinaryData dwgBinary(const DwgBytes& bytes)
{
  OdBinaryData out;
  out.reserve(OdUInt32(bytes.size()));
  for (OdUInt8 b : bytes) out.append(b);
  return out;
}

inline OdUInt16 dwgCrc16(OdUInt16 seed, const DwgBytes& bytes, size_t from, size_t count)
{
  return odCrc16Update(seed, bytes.data() + from, OdUInt32(count));
}

// Little-endian reads of the file's bytes (a read past the end fails the test and gives 0).
struct DwgFileBytes
{
  DwgBytes bytes;

  bool has(size_t at, size_t count) const { return at + count <= bytes.size(); }
  OdUInt32 le(size_t at, int count) const
  {
    if (!has(at, size_t(count))) {
      ADD_FAILURE() << "read of " << count << " bytes at " << at << " past the end " << bytes.size();
      return 0;
    }
    OdUInt32 value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + size_t(i)];
    return value;
  }
  OdUInt8 rc(size_t at) const { return OdUInt8(le(at, 1)); }
  OdUInt16 rs(size_t at) const { return OdUInt16(le(at, 2)); }
  OdUInt32 rl(size_t at) const { return le(at, 4); }
  DwgBytes slice(size_t at, size_t count) const
  {
    if (!has(at, count)) {
      ADD_FAILURE() << "slice of " << count << " bytes at " << at << " past the end " << bytes.size();
      return DwgBytes();
    }
    return DwgBytes(bytes.begin() + long(at), bytes.begin() + long(at + count));
  }
  bool sentinelAt(size_t at, const OdUInt8 (&sentinel)[16], bool complement = false) const
  {
    if (!has(at, 16)) return false;
    for (int i = 0; i < 16; ++i)
      if (bytes[at + size_t(i)] != OdUInt8(complement ? sentinel[i] ^ 0xFF : sentinel[i])) return false;
    return true;
  }
};

// The start sentinels of the framed sections.
const OdUInt8 kDwgFileHeaderSentinel[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                            0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
const OdUInt8 kDwgPreviewSentinel[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                         0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
const OdUInt8 kDwgHeaderSentinel[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                        0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
const OdUInt8 kDwgClassesSentinel[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                         0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
const OdUInt8 kDwgSecondHeaderSentinel[16] = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                              0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};

// The locator records of the file header, by record number (size 0: not listed).
struct DwgLocator
{
  OdUInt32 seeker = 0;
  OdUInt32 size = 0;
};

// A written R13 to R2000 file taken apart: the file header and its locators, and the body of
// a framed section, each checked against its sentinels and CRC.
struct DwgWrittenFile : DwgFileBytes
{
  OdUInt32 count = 0;       // locator records listed
  DwgLocator locators[6];
  size_t headerEnd = 0;     // where the file header's CRC starts

  // Reads the file header; false (with failures) when it is not consistent.
  bool parseHeader()
  {
    count = rl(0x15);
    if (count > 6) {
      ADD_FAILURE() << "locator count " << count;
      return false;
    }
    size_t at = 0x19;
    for (OdUInt32 i = 0; i < count; ++i, at += 9) {
      const OdUInt8 number = rc(at);
      if (number > 5) {
        ADD_FAILURE() << "locator number " << int(number);
        return false;
      }
      locators[number].seeker = rl(at + 1);
      locators[number].size = rl(at + 5);
    }
    headerEnd = at;
    return true;
  }

  // The body of a section framed by sentinels at the offset: RL size, body, RS CRC-16 from
  // 0xC0C1 over size and body, end sentinel. Empty (with a failure) when the frame is broken.
  DwgBytes framedBody(size_t at, const OdUInt8 (&sentinel)[16], size_t* end = nullptr) const
  {
    if (!sentinelAt(at, sentinel)) {
      ADD_FAILURE() << "no start sentinel at " << at;
      return DwgBytes();
    }
    const OdUInt32 size = rl(at + 16);
    if (!has(at + 20, size_t(size) + 18)) {
      ADD_FAILURE() << "section at " << at << " of " << size << " bytes runs past the end";
      return DwgBytes();
    }
    EXPECT_EQ(rs(at + 20 + size), dwgCrc16(0xC0C1, bytes, at + 16, 4 + size_t(size))) << "CRC of the section at " << at;
    EXPECT_TRUE(sentinelAt(at + 22 + size, sentinel, true)) << "end sentinel of the section at " << at;
    if (end) *end = at + 38 + size;
    return slice(at + 20, size);
  }
};

inline DwgWrittenFile dwgParse(const DwgBytes& bytes)
{
  DwgWrittenFile file;
  file.bytes = bytes;
  file.parseHeader();
  return file;
}

// The object map of a written file: (handle, record offset) in file order, with every page's
// size and CRC checked; the page sizes in pages. The original program's pages run a few bytes
// over the size our writer keeps to: with theirs, that size is not checked.
inline std::vector<std::pair<OdUInt64, OdInt64>> dwgObjectMap(const DwgFileBytes& file, size_t at, size_t size,
                                                             std::vector<OdUInt32>* pages = nullptr, bool theirs = false)
{
  std::vector<std::pair<OdUInt64, OdInt64>> entries;
  const size_t end = at + size;
  while (at < end) {
    const OdUInt32 pageSize = (OdUInt32(file.rc(at)) << 8) | file.rc(at + 1);
    if (pages) pages->push_back(pageSize);
    if (pageSize < 2 || !file.has(at, pageSize + 2)) {
      ADD_FAILURE() << "map page of size " << pageSize << " at " << at;
      break;
    }
    const OdUInt16 stored = OdUInt16((file.rc(at + pageSize) << 8) | file.rc(at + pageSize + 1));
    EXPECT_EQ(stored, dwgCrc16(0xC0C1, file.bytes, at, pageSize)) << "CRC of the map page at " << at;
    if (!theirs) {
      EXPECT_LE(pageSize - 2u, 2032u);
    }
    dwgMapPageEntries(file.bytes.data() + at + 2, file.bytes.data() + at + pageSize, entries);
    at += pageSize + 2;
    if (pageSize == 2) break;
  }
  EXPECT_EQ(end, at) << "the map ends with its empty page";
  return entries;
}

// The MS size of an object record at pos (16-bit words, 15 bits each, bit 15 set in all but
// the last); pos moves past it.
inline OdUInt32 dwgRecordSize(const DwgFileBytes& file, size_t& pos)
{
  OdUInt32 size = 0;
  for (int shift = 0; file.has(pos, 2); shift += 15) {
    const OdUInt16 word = file.rs(pos);
    pos += 2;
    size |= OdUInt32(word & 0x7FFF) << shift;
    if (!(word & 0x8000) || shift > 30) break;
  }
  return size;
}

// One object record at the offset: its body (size MS, body, RS CRC from 0xC0C1 over both).
inline DwgBytes dwgRecordAt(const DwgFileBytes& file, size_t at, size_t* end = nullptr)
{
  size_t pos = at;
  const OdUInt32 size = dwgRecordSize(file, pos);
  if (!file.has(pos, size_t(size) + 2)) {
    ADD_FAILURE() << "record at " << at << " of " << size << " bytes runs past the end";
    return DwgBytes();
  }
  EXPECT_EQ(file.rs(pos + size), dwgCrc16(0xC0C1, file.bytes, at, pos - at + size)) << "CRC of the record at " << at;
  if (end) *end = pos + size + 2;
  return file.slice(pos, size);
}
