// OdDwgFileSectionsInfo: the section-locator table of a DWG file: where each section starts and
// how long it is, as the file header (or a paged file's section map) lists them.
#pragma once
#include "platform/PlatformTypes.h"

struct OdDwgFileSectionsInfo
{
  OdUInt32 headerAddress = 0;
  OdUInt32 headerSize = 0;
  OdUInt32 classesAddress = 0;
  OdUInt32 classesSize = 0;
  // Object records lie below this address; the paged loaders set it to their objects
  // section's length.
  OdUInt32 objectMapAddress = 0;
  OdUInt32 objectsStart = 0;      // set only by the object free-space reader
  OdUInt32 objectMapSize = 0;
  OdUInt32 freeSpaceAddress = 0;
  OdUInt32 freeSpaceSize = 0;
  OdUInt32 templateAddress = 0;
  OdUInt32 templateSize = 0;
  OdUInt32 auxHeaderAddress = 0;
  OdUInt32 auxHeaderSize = 0;
  OdUInt32 previewAddress = 0;
  OdUInt32 reserved[3] = {0, 0, 0};  // used by the writers of the later formats
};

// The constant that the file header's CRC is XORed with for its number of locator records
// (3 to 6; 0 for any other count).
OdUInt16 odDwgLocatorCrcConstant(OdUInt32 count);
