// The file header block of the 2007 format (1024 bytes at 0x80): three interleaved system-code
// codewords whose payload holds a key with its check value and the header data (272 bytes for
// "AC1021", 232 for "AC701a"), compressed or stored, with its CRCs.
#pragma once
#include "filers/dwg/paged2007/OdDwgR21SystemPage.h"

class OdDwgR21Compressor;
class OdDwgR21RandomGenerator;

// The header data; fields absent from the "AC701a" layout read as 0.
struct OdDwgR21HeaderData
{
  OdUInt64 headerDataSize = 0x70, fileSize = 0, pageMapStoredCrc = 0, pageMapRepeatCount = 0, pageMapCrcSeed = 0,
           pageMapCopyOffset = 0, pageMapCopyId = 0, pageMapOffset = 0, pageMapId = 0, headerCopyOffset = 0,
           pageMapStoredSize = 0, pageMapDataSize = 0, pageCount = 0, maxPageId = 0, reserved112 = 0x20,
           reserved120 = 0x40, pageMapDataCrc = 0, reserved136 = 0xF800, reserved144 = 4, reserved152 = 1,
           sectionCount = 0, sectionMapDataCrc = 0, sectionMapStoredSize = 0, sectionMapCopyId = 0, sectionMapId = 0,
           sectionMapDataSize = 0, sectionMapStoredCrc = 0, sectionMapRepeatCount = 0, sectionMapCrcSeed = 0,
           streamVersion = 0x60100, crcSeed = 0, crcSeedCoded = 0, randomSeed = 0, headerCrc = 0;
  // The map seeds as the reader uses them: decoded from their coded fields when crcSeed is not
  // 0, else 0.
  OdUInt64 pageMapSeed() const;
  OdUInt64 sectionMapSeed() const;
  // The fields that describe the page map's and the section map's system pages.
  OdDwgR21SystemPageInfo pageMapInfo() const;
  OdDwgR21SystemPageInfo sectionMapInfo() const;
  void setPageMapInfo(const OdDwgR21SystemPageInfo& info);
  void setSectionMapInfo(const OdDwgR21SystemPageInfo& info);
};

enum : OdUInt32
{
  kOdDwgR21FileHeaderBlockSize = 1024,
  kOdDwgR21HeaderDataSize = 272,
  kOdDwgR21PreReleaseHeaderDataSize = 232,
};

// Decodes and checks the 1024-byte block: 81 when the key check value, the stored-data CRC or
// the header data's own CRC does not match; 5 for a stored length and flag outside the two
// forms (flag 0 with 0 to the data size bytes compressed, flag -1 with minus the data size) and
// for compressed data that does not decode to the whole header data.
// preRelease selects the "AC701a" layout.
void odDwgR21ReadFileHeaderBlock(const OdUInt8* block, bool preRelease, OdDwgR21Compressor& codec,
                                 OdDwgR21HeaderData& header);
// The header data in file order; writes headerCrc as it is held.
void odDwgR21SerializeHeaderData(const OdDwgR21HeaderData& header, bool preRelease, OdUInt8* bytes);
void odDwgR21ParseHeaderData(const OdUInt8* bytes, bool preRelease, OdDwgR21HeaderData& header);

// The "AC1021" block for the header data: a key drawn from random with its check value, the
// header data (its headerCrc computed here) compressed when that is shorter, as many copies of
// the payload as fit, pad bytes and the check block.
void odDwgR21WriteFileHeaderBlock(const OdDwgR21HeaderData& header, OdDwgR21RandomGenerator& random,
                                  OdDwgR21Compressor& codec, OdUInt8* block);
// The two check values of the block's last 40 bytes, from its random numbers r1 and r2.
void odDwgR21CheckValues(OdUInt64 r1, OdUInt64 r2, OdUInt64& v1, OdUInt64& v2);
