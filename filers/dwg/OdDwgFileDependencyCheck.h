// The strict check of a file-dependency list section of the 2004 and later formats.
#pragma once
#include <string>
#include "platform/PlatformTypes.h"

// Empty when the bytes hold the list whole, else what is wrong: RL feature count and that many
// counted names (RL length, then the bytes); RL entry count and per entry four counted texts
// (full name, found path, fingerprint and version GUIDs), RL feature index below the feature
// count, RL time stamp, RL file size, RS affects-graphics and RL reference count. Each
// count and length is checked against the bytes left before it is walked; what follows the
// list is the zero fill of its page.
std::string odDwgFileDependencyListFault(const OdUInt8* data, OdUInt64 size);
