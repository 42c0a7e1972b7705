// The system pages of the 2007 format (page map and section map): the map data, compressed when
// that is shorter, repeated as often as fits, coded with the system Reed-Solomon code and
// filled up with pad bytes; with the CRCs of the stored and of the uncompressed data.
#pragma once
#include <vector>
#include "platform/PlatformTypes.h"

class OdDwgR21Compressor;

// The header-data fields that describe a system page.
struct OdDwgR21SystemPageInfo
{
  OdUInt64 storedSize = 0;
  OdUInt64 dataSize = 0;
  OdUInt64 storedCrc = 0;
  OdUInt64 dataCrc = 0;
  OdUInt64 repeatCount = 0;
};

// The page size for a size estimate e: 2 * (e rounded up to 8) coded in whole codewords, at
// least 1024, rounded up to 32.
OdUInt32 odDwgR21SystemPageSize(OdUInt64 estimate);
// Bytes of the page a reader reads: the codewords of repeatCount copies, rounded up to 32.
OdUInt64 odDwgR21SystemPageReadLength(const OdDwgR21SystemPageInfo& info);

// The pageSize bytes of a page holding data; 5 when one copy of the stored data does not fit.
void odDwgR21EncodeSystemPage(const OdUInt8* data, OdUInt32 n, OdUInt32 pageSize, OdUInt64 seed, const OdUInt8* pad,
                              OdDwgR21Compressor& codec, std::vector<OdUInt8>& page, OdDwgR21SystemPageInfo& info);
// The map data from the page's bytes: 81 when either CRC does not match, 5 when the bytes are
// too few for the codewords, the sizes do not fit together, the stored data does not decode to
// exactly the data size, or the data size is above maxDataSize (the most the caller's map can
// need for its file; checked before anything is allocated).
void odDwgR21DecodeSystemPage(const OdUInt8* page, OdUInt64 length, const OdDwgR21SystemPageInfo& info, OdUInt64 seed,
                              OdUInt64 maxDataSize, OdDwgR21Compressor& codec, std::vector<OdUInt8>& data);
