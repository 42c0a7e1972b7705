// The kind of a DWF input told from its first twelve bytes.
#pragma once
#include <string>

enum DwfInputKind
{
  kDwfInputPackage = 0,     // "(DWF V06.00)" or a later version: a DWF 6 package
  kDwfInputW2d = 2,         // "(W2D V06.00)" or later: a bare W2D stream
  kDwfInputOldW2d = 3,      // "(DWF V" below 6.00: a classic single-stream DWF, read as W2D
  kDwfInputZip = 4,         // a ZIP archive: a DWFx package
  kDwfInputUnknown = 5      // anything else, a malformed version, "(W2D V" below 6.00
};
// The version is the four digits as one number (6.00 is 600); `head` may be shorter than twelve.
DwfInputKind dwfInputKind(const std::string& head);
