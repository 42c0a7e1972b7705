// Drawing release codes: the 32-bit numbers that name a drawing file release, and the
// conversions between them and the six-character version strings of the files.
#pragma once
#include "platform/PlatformTypes.h"

// Codes compared throughout the kit. An "Early" code is a form of the release's format that
// came before it.
enum OdDbReleaseCode : OdInt32
{
  kDbReleasePre210 = 0,
  kDbRelease210 = 5,
  kDbRelease25 = 9,
  kDbRelease26 = 10,
  kDbRelease9 = 11,
  kDbRelease10Early = 12,    // "AC1005", an early form of R10
  kDbRelease10 = 13,
  kDbRelease11Early = 14,    // "AC1007", an early form of R11
  kDbRelease12 = 16,
  kDbRelease13Early = 17,    // "AC1010", an early form of R13
  kDbRelease13Early2 = 18,   // "AC1011", the second early form of R13
  kDbRelease13 = 19,
  kDbRelease14Early = 20,    // "AC1013", an early form of R14
  kDbRelease14 = 21,
  kDbRelease2000Early = 22,  // "AC1500", an early form of 2000
  kDbRelease2000 = 23,
  kDbRelease2004Early = 24,
  kDbRelease2004 = 25,
  kDbRelease2007Early = 26,  // "AC701a", an early form of 2007
  kDbRelease2007 = 27,
  kDbRelease2010Early = 28,  // the first code of the 2010 format (no version string)
  kDbRelease2010 = 29,
  kDbReleaseUnknown = 32766
};

// The narrow version string written for a release code ("AC1015" for 23); an empty
// string for a code that no file is written as. Never null.
const char* odDbReleaseName(OdInt32 release);

// The release code of a version string, compared exactly and with case; 32766 for a
// string that is not a known version. A null string gives 32766.
OdInt32 odDbReleaseCode(const char* versionString);
