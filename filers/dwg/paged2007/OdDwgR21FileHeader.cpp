// Reading of the 2007-format file header block.
#include "filers/dwg/paged2007/OdDwgR21FileHeader.h"
#include <cstring>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "runtime/OdError.h"

namespace {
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

OdUInt64 rotateLeft(OdUInt64 x, OdUInt64 n)
{
  n &= 31;
  return n ? (x << n) | (x >> (64 - n)) : x;
}

[[noreturn]] void crcMismatch() { throw OdError(eCRCDoesNotMatch); }
}  // namespace

OdUInt64 OdDwgR21HeaderData::pageMapSeed() const
{
  return crcSeed ? OdDwgR21RandomGenerator::decodeSeed(pageMapCrcSeed) : 0;
}

OdUInt64 OdDwgR21HeaderData::sectionMapSeed() const
{
  return crcSeed ? OdDwgR21RandomGenerator::decodeSeed(sectionMapCrcSeed) : 0;
}

void odDwgR21SerializeHeaderData(const OdDwgR21HeaderData& header, bool preRelease, OdUInt8* bytes)
{
  const Field* order = preRelease ? kPreReleaseOrder : kReleaseOrder;
  const int count = preRelease ? 29 : 34;
  for (int i = 0; i < count; ++i) odPutLe64(bytes + 8 * i, order[i] ? header.*order[i] : 0);
}

void odDwgR21ParseHeaderData(const OdUInt8* bytes, bool preRelease, OdDwgR21HeaderData& header)
{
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
  OdUInt8 payload[3 * 239];
  decodeInterleaved(payload, block, sizeof(payload), 3, OdDwgR21ReedSolomonCoder::systemCode());
  const OdInt32 dataSize = preRelease ? kOdDwgR21PreReleaseHeaderDataSize : kOdDwgR21HeaderDataSize;
  OdUInt64 key, check, storedCrc;
  OdInt32 length, flag;
  OdUInt8 keys[16];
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
    odPutLe64(keys + 8, rotateLeft(key, key % 32));
    if (calcSeededCrcN(keys, 16, 0) != check) crcMismatch();
  }
  const bool compressed = flag == 0 && length >= 0 && length <= dataSize;
  const bool stored = flag == -1 && length == -dataSize;
  if (!compressed && !stored) throw OdError(eInvalidInput);
  const OdUInt32 storedLength = OdUInt32(compressed ? length : dataSize);
  const OdUInt8* data = payload + 32;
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
  const OdUInt64 kept = odLe64(bytes + crcAt);
  odPutLe64(bytes + crcAt, 0);
  const OdUInt64 own = preRelease ? calcSeededCrcN(bytes, OdUInt32(dataSize), 0) : calcSeededCrcN2(bytes, OdUInt32(dataSize), 0);
  if (own != kept) crcMismatch();
  odPutLe64(bytes + crcAt, kept);
  odDwgR21ParseHeaderData(bytes, preRelease, header);
}
