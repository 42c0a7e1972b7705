// Reading and writing of the 2007-format file header block.
#include "filers/dwg/paged2007/OdDwgR21FileHeader.h"
#include <cstring>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "runtime/OdError.h"

namespace {
// Converts the header fields between a struct, a flat byte image and the coded 1024-byte block.
// Two tables of member pointers fix the file order, so one loop serves both layouts in each
// direction. Reading undoes the interleaved code, checks the key, checks the CRC of the stored
// bytes, expands them, checks the CRC of the data itself and parses last, so a failed check leaves
// the caller's header as it was. Writing goes the opposite way, for the release layout alone.
typedef OdUInt64 OdDwgR21HeaderData::*Field;
typedef OdDwgR21HeaderData H;

// "AC1021": 34 fields.
const Field kReleaseOrder[34] = {
    &H::headerDataSize, &H::fileSize, &H::pageMapStoredCrc, &H::pageMapRepeatCount, &H::pageMapCrcSeed,
    &H::pageMapCopyOffset, &H::pageMapCopyId, &H::pageMapOffset, &H::pageMapId, &H::headerCopyOffset,
    &H::pageMapStoredSize, &H::pageMapDataSize, &H::pageCount, &H::maxPageId, &H::reserved112, &H::reserved120,
    &H::pageMapDataCrc, &H::reserved136, &H::reserved144, &H::reserved152, &H::sectionCount, &H::sectionMapDataCrc,
    &H::sectionMapStoredSize, &H::sectionMapCopyId, &H::sectionMapId, &H::sectionMapDataSize,
    &H::sectionMapStoredCrc, &H::sectionMapRepeatCount, &H::sectionMapCrcSeed, &H::streamVersion, &H::crcSeed,
    &H::crcSeedCoded, &H::randomSeed, &H::headerCrc};

// "AC701a": 29 fields; null stands for a reserved field.
const Field kPreReleaseOrder[29] = {
    &H::headerDataSize, &H::fileSize, nullptr, nullptr, nullptr, nullptr, &H::headerCrc, &H::pageMapId,
    &H::pageMapOffset, &H::pageMapCopyId, &H::pageMapCopyOffset, &H::headerCopyOffset, &H::pageMapDataSize,
    &H::pageMapStoredSize, &H::pageCount, &H::maxPageId, nullptr, nullptr, &H::pageMapRepeatCount,
    &H::pageMapStoredCrc, &H::pageMapDataCrc, &H::sectionMapId, &H::sectionMapCopyId, &H::sectionMapDataCrc,
    &H::sectionMapDataSize, &H::sectionMapStoredCrc, &H::sectionMapStoredSize, nullptr, &H::sectionMapRepeatCount};

// Uses just the low five bits of n, although the word has 64: n = 33 rotates by 1 and n = 32 not
// at all. The zero case returns early because a shift by 64 is undefined.
OdUInt64 rotateLeft(OdUInt64 x, OdUInt64 n)
{
  n &= 31;
  return n ? (x << n) | (x >> (64 - n)) : x;
}

[[noreturn]] void crcMismatch() { throw OdError(eCRCDoesNotMatch); }
}  // namespace

OdUInt64 OdDwgR21HeaderData::pageMapSeed() const
{
  // crcSeed is a mere switch here; its value does not enter the decoding.
  return crcSeed ? OdDwgR21RandomGenerator::decodeSeed(pageMapCrcSeed) : 0;
}

OdUInt64 OdDwgR21HeaderData::sectionMapSeed() const
{
  return crcSeed ? OdDwgR21RandomGenerator::decodeSeed(sectionMapCrcSeed) : 0;
}

OdDwgR21SystemPageInfo OdDwgR21HeaderData::pageMapInfo() const
{
  // The values are matched by position: stored size, data size, stored CRC, data CRC, repeat
  // count.
  return {pageMapStoredSize, pageMapDataSize, pageMapStoredCrc, pageMapDataCrc, pageMapRepeatCount};
}

OdDwgR21SystemPageInfo OdDwgR21HeaderData::sectionMapInfo() const
{
  return {sectionMapStoredSize, sectionMapDataSize, sectionMapStoredCrc, sectionMapDataCrc, sectionMapRepeatCount};
}

// Sets the five values that pageMapInfo returns; the map's ids, offsets and coded seed are not
// touched and must be set separately.
void OdDwgR21HeaderData::setPageMapInfo(const OdDwgR21SystemPageInfo& info)
{
  pageMapStoredSize = info.storedSize;
  pageMapDataSize = info.dataSize;
  pageMapStoredCrc = info.storedCrc;
  pageMapDataCrc = info.dataCrc;
  pageMapRepeatCount = info.repeatCount;
}

void OdDwgR21HeaderData::setSectionMapInfo(const OdDwgR21SystemPageInfo& info)
{
  sectionMapStoredSize = info.storedSize;
  sectionMapDataSize = info.dataSize;
  sectionMapStoredCrc = info.storedCrc;
  sectionMapDataCrc = info.dataCrc;
  sectionMapRepeatCount = info.repeatCount;
}

// bytes must have room for 8 bytes per table entry: 34 * 8 = 272, or 29 * 8 = 232. Entry i lands
// at byte 8 * i, so moving a table entry changes the file layout; a null entry is written as 0.
void odDwgR21SerializeHeaderData(const OdDwgR21HeaderData& header, bool preRelease, OdUInt8* bytes)
{
  const Field* order = preRelease ? kPreReleaseOrder : kReleaseOrder;
  const int count = preRelease ? 29 : 34;
  for (int i = 0; i < count; ++i) odPutLe64(bytes + 8 * i, order[i] ? header.*order[i] : 0);
}

void odDwgR21ParseHeaderData(const OdUInt8* bytes, bool preRelease, OdDwgR21HeaderData& header)
{
  // A new header has defaults other than 0. The fields that the pre-release table does not fill
  // are cleared next, so that they do not pass for values of the file; headerDataSize needs no
  // clearing, as both tables read it.
  header = OdDwgR21HeaderData();
  header.streamVersion = 0;  // absent from the pre-release layout
  header.reserved112 = header.reserved120 = header.reserved136 = header.reserved144 = header.reserved152 = 0;
  const Field* order = preRelease ? kPreReleaseOrder : kReleaseOrder;
  const int count = preRelease ? 29 : 34;
  for (int i = 0; i < count; ++i)
    if (order[i]) header.*order[i] = odLe64(bytes + 8 * i);
}

void odDwgR21ReadFileHeaderBlock(const OdUInt8* block, bool preRelease, OdDwgR21Compressor& codec,
                                 OdDwgR21HeaderData& header)
{
  // The 32 bytes before the data and at most 272 bytes of data take 304 of these 717, so a length
  // accepted below stays inside the payload.
  OdUInt8 payload[3 * 239];
  decodeInterleaved(payload, block, sizeof(payload), 3, OdDwgR21ReedSolomonCoder::systemCode());
  const OdInt32 dataSize = preRelease ? kOdDwgR21PreReleaseHeaderDataSize : kOdDwgR21HeaderDataSize;
  OdUInt64 key, check, storedCrc;
  OdInt32 length, flag;
  OdUInt8 keys[16];
  // Both layouts begin with the same five values in a different order: the pre-release has the key
  // before its check value and the CRC last, the release has the check value first and the CRC
  // before length and flag.
  if (preRelease) {
    key = odLe64(payload);
    check = odLe64(payload + 8);
    length = OdInt32(odLe32(payload + 16));
    flag = OdInt32(odLe32(payload + 20));
    storedCrc = odLe64(payload + 24);
    odPutLe64(keys, key);
    odPutLe64(keys + 8, key);
    if (calcSeededCrcR(keys, 16, 0) != check) crcMismatch();
  } else {
    check = odLe64(payload);
    key = odLe64(payload + 8);
    storedCrc = odLe64(payload + 16);
    length = OdInt32(odLe32(payload + 24));
    flag = OdInt32(odLe32(payload + 28));
    odPutLe64(keys, key);
    // The second half of the key bytes is the key rotated by its own low five bits: key 5 gives 5
    // << 5 = 160. The pre-release repeats the key unchanged.
    odPutLe64(keys + 8, rotateLeft(key, key % 32));
    if (calcSeededCrcN(keys, 16, 0) != check) crcMismatch();
  }
  // Both forms bound the stored length by dataSize, which keeps the CRC and the copy below in
  // range. A compressed length equal to dataSize is accepted too, although the writer stores such
  // data plain.
  const bool compressed = flag == 0 && length >= 0 && length <= dataSize;
  const bool stored = flag == -1 && length == -dataSize;
  if (!compressed && !stored) throw OdError(eInvalidInput);
  const OdUInt32 storedLength = OdUInt32(compressed ? length : dataSize);
  const OdUInt8* data = payload + 32;
  // Taken over the stored bytes, so damage is found before the decompressor sees them.
  const OdUInt64 crc = preRelease ? calcSeededCrcN(data, storedLength, 0) : calcSeededCrcN2(data, storedLength, 0);
  if (crc != storedCrc) crcMismatch();
  OdUInt8 bytes[kOdDwgR21HeaderDataSize] = {};
  if (compressed) {
    if (codec.decompress(data, storedLength, bytes, OdUInt32(dataSize)) != OdUInt32(dataSize))
      throw OdError(eInvalidInput);  // header data cut short
  } else
    std::memcpy(bytes, data, size_t(dataSize));
  // The header CRC covers the data with its own field as 0.
  const size_t crcAt = preRelease ? 6 * 8 : 33 * 8;
  // The offset follows the place of headerCrc in the tables: entry 6 gives byte 48, entry 33 gives
  // byte 264. The value is read before the field is cleared and put back afterwards, so the parsed
  // header holds the CRC of the file.
  const OdUInt64 kept = odLe64(bytes + crcAt);
  odPutLe64(bytes + crcAt, 0);
  const OdUInt64 own = preRelease ? calcSeededCrcN(bytes, OdUInt32(dataSize), 0) : calcSeededCrcN2(bytes, OdUInt32(dataSize), 0);
  if (own != kept) crcMismatch();
  odPutLe64(bytes + crcAt, kept);
  odDwgR21ParseHeaderData(bytes, preRelease, header);
}

// Each pass builds eight words, where each word after the first is rotated by the count in the
// word before it, and takes a CRC over their 64 bytes. v1 must be finished before the second pass,
// which mixes it in.
void odDwgR21CheckValues(OdUInt64 r1, OdUInt64 r2, OdUInt64& v1, OdUInt64& v2)
{
  OdUInt64 b[8];
  OdUInt8 bytes[64];
  // Reads b as it stands at the call and lays it out in little-endian order, so the result does
  // not depend on the machine.
  auto crcOver = [&](bool normal, OdUInt64 init) {
    for (int i = 0; i < 8; ++i) odPutLe64(bytes + 8 * i, b[i]);
    return normal ? calcCrc64N(bytes, 64, init) : calcCrc64R(bytes, 64, init);
  };
  // With r1 = 1 and r2 = 4 the words become 16, 0x100000, 4, 64, 1, 2, 8 and 2048; the low five
  // bits of 0x100000 are 0, so r2 passes into b[2] unrotated.
  b[0] = rotateLeft(r1, r2);
  b[1] = rotateLeft(b[0], b[0]);
  b[2] = rotateLeft(r2, b[1]);
  b[3] = rotateLeft(b[2], b[2]);
  b[4] = rotateLeft(r1, b[3]);
  b[5] = rotateLeft(b[4], b[4]);
  b[6] = rotateLeft(b[5], b[5]);
  b[7] = rotateLeft(b[6], b[6]);
  v1 = crcOver(true, ~r2);
  b[0] = rotateLeft(r1, r2);
  b[1] = rotateLeft(v1, b[0]);
  b[2] = rotateLeft(r2, b[1]);
  b[3] = rotateLeft(v1, b[2]);
  b[4] = rotateLeft(r1, b[3]);
  b[5] = rotateLeft(v1, b[4]);
  b[6] = rotateLeft(r2, b[5]);
  b[7] = rotateLeft(b[6], b[6]);
  v2 = crcOver(false, ~r1);
}

void odDwgR21WriteFileHeaderBlock(const OdDwgR21HeaderData& header, OdDwgR21RandomGenerator& random,
                                  OdDwgR21Compressor& codec, OdUInt8* block)
{
  OdUInt8 data[kOdDwgR21HeaderDataSize];
  OdDwgR21HeaderData copy = header;
  // The CRC is computed while its own field is 0, the state in which the reader computes it again.
  // The result goes into the bytes alone; the caller's header keeps its old headerCrc.
  copy.headerCrc = 0;
  odDwgR21SerializeHeaderData(copy, false, data);
  odPutLe64(data + 33 * 8, calcSeededCrcN2(data, kOdDwgR21HeaderDataSize, 0));

  OdBinaryData packed;
  codec.compress(data, kOdDwgR21HeaderDataSize, packed);
  // An empty result, or one of 272 bytes or more, is dropped for the plain data.
  const bool compressed = packed.length() && packed.length() < kOdDwgR21HeaderDataSize;
  const OdUInt8* stored = compressed ? packed.getPtr() : data;
  const OdUInt32 storedLength = compressed ? packed.length() : OdUInt32(kOdDwgR21HeaderDataSize);

  OdUInt8 payload[3 * 239];
  // Rounded up to a multiple of 8: plain data gives 32 + 272 = 304, which fits twice and leaves
  // 109 pad bytes; 100 packed bytes give 136, which fits five times and leaves 37.
  const OdUInt32 copyLength = (32 + storedLength + 7) & ~7u;
  // Clears the up to 7 bytes that the rounding adds behind the data.
  std::memset(payload, 0, copyLength);
  const OdUInt64 key = random.next();
  OdUInt8 keys[16];
  odPutLe64(keys, key);
  odPutLe64(keys + 8, rotateLeft(key, key % 32));
  odPutLe64(payload, calcSeededCrcN(keys, 16, 0));
  odPutLe64(payload + 8, key);
  odPutLe64(payload + 16, calcSeededCrcN2(stored, storedLength, 0));
  // Minus 272 is written as 0xFFFFFEF0, which the reader turns back into a signed length.
  odPutLe32(payload + 24, compressed ? storedLength : OdUInt32(-OdInt32(kOdDwgR21HeaderDataSize)));
  odPutLe32(payload + 28, compressed ? 0 : 0xFFFFFFFFu);
  std::memcpy(payload + 32, stored, storedLength);
  // The copy repeats as often as it fits; the pad bytes fill what is left.
  const OdUInt32 copies = sizeof(payload) / copyLength;
  for (OdUInt32 i = 1; i < copies; ++i) std::memcpy(payload + i * copyLength, payload, copyLength);
  const OdUInt32 used = copies * copyLength;
  std::memcpy(payload + used, random.padBytes(), sizeof(payload) - used);

  const OdDwgR21ReedSolomonCoder& coder = OdDwgR21ReedSolomonCoder::systemCode();
  encodeInterleaved(block, payload, sizeof(payload), coder, random.padBytes());
  const OdUInt32 coded = 3 * OdDwgR21ReedSolomonCoder::kLength;
  const OdUInt32 checkAt = kOdDwgR21FileHeaderBlockSize - 40;
  // Fills the space between the codewords and the check block at byte 984.
  std::memcpy(block + coded, random.padBytes(), checkAt - coded);
  // Separate statements keep the draws in a fixed order, so the same generator state gives the
  // same block.
  const OdUInt64 r1 = random.next();
  const OdUInt64 r2 = random.next();
  const OdUInt64 r3 = OdDwgR21RandomGenerator::encodeSeed(0, random.next());
  OdUInt64 v1 = 0, v2 = 0;
  odDwgR21CheckValues(r1, r2, v1, v2);
  // r1 and r2 are stored beside the values computed from them, so those can be computed again from
  // the block; r3 does not enter them.
  const OdUInt64 check[5] = {v1, v2, r1, r2, r3};
  for (int i = 0; i < 5; ++i) odPutLe64(block + checkAt + 8 * i, check[i]);
}
