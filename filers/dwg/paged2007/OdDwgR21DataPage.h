// A data page of a 2007-format section in its stored form and back: checksum of the data,
// optional compression and encryption, CRC of the stored bytes, and the Reed-Solomon encoding
// of the section (interleaved data code, or appended parity).
#pragma once
#include <vector>
#include "platform/PlatformTypes.h"

class OdDwgPageCrypt;
class OdDwgR21Compressor;

// How the pages of one section are stored.
struct OdDwgR21PageFormat
{
  OdUInt64 encoding = 4;              // 4: interleaved data code; others: parity appended
  OdUInt64 streamVersion = 0x60100;   // below 0x60100 other encodings carry no parity
  OdUInt64 crcSeed = 0;
  bool compressed = true;
  bool encrypted = false;             // encryption 1 (reading: and maintenance release above 1)
  OdDwgPageCrypt* crypt = nullptr;    // not owned
  const OdUInt8* pad = nullptr;       // the file's 512 pad bytes
};

// The descriptor fields of a page.
struct OdDwgR21PageInfo
{
  OdUInt64 dataSize = 0;
  OdUInt64 storedSize = 0;
  OdUInt64 checksum = 0;
  OdUInt64 crc = 0;
};

// The stored form of dataSize bytes (before the page is rounded up to 32 bytes in the file),
// and the descriptor fields. 307 when encryption is asked for and not done.
void odDwgR21EncodeDataPage(const OdUInt8* data, OdUInt32 dataSize, const OdDwgR21PageFormat& format,
                            OdDwgR21Compressor& codec, std::vector<OdUInt8>& stored, OdDwgR21PageInfo& info);
// Restores the info.dataSize bytes of a page from its bytes in the file into data, which holds
// dataCapacity bytes: 81 when the CRC of the stored bytes or the checksum of the data does not
// match, 307 when decryption is refused, 5 for a data size above the capacity, a page too short
// for its stored size, or stored data that does not decode to exactly the data size.
void odDwgR21DecodeDataPage(const OdUInt8* page, OdUInt32 pageLength, const OdDwgR21PageInfo& info,
                            const OdDwgR21PageFormat& format, OdDwgR21Compressor& codec, OdUInt8* data,
                            OdUInt32 dataCapacity);
