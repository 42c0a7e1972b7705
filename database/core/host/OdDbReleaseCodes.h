// Drawing release codes: the 32-bit numbers that name a drawing file release, and the
// conversions between them and the six-character version strings of the files.
#pragma once
#include "platform/PlatformTypes.h"

// Codes compared throughout the kit.
enum OdDbReleaseCode : OdInt32
{
  kDbReleasePre210 = 0,
  kDbRelease210 = 5,
  kDbRelease25 = 9,
  kDbRelease26 = 10,
  kDbRelease9 = 11,
  kDbRelease10 = 13,
  kDbRelease12 = 16,
  kDbRelease13 = 19,
  kDbRelease14 = 21,
  kDbRelease2000 = 23,
  kDbRelease2004Early = 24,
  kDbRelease2004 = 25,
  kDbRelease2007 = 27,
  kDbRelease2010 = 29,
  kDbReleaseUnknown = 32766
};

// The narrow version string written for a release code ("AC1015" for 23); an empty
// string for a code that no file is written as. Never null.
const char* odDbReleaseName(OdInt32 release);

// The release code of a version string, compared exactly and with case; 32766 for a
// string that is not a known version. A null string gives 32766.
OdInt32 odDbReleaseCode(const char* versionString);
