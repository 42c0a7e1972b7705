// The file-dependency list section of the 2004 and later formats: its strict check, and its
// read into the list the drawing keeps as the file held it.
#pragma once
#include <string>
#include "platform/PlatformTypes.h"

struct OdFileDependenciesAsRead;

// Empty when the bytes hold the list whole, else what is wrong: RL feature count and that many
// counted names (RL length, then the bytes); RL entry count and per entry four counted texts
// (full name, found path, fingerprint and version GUIDs), RL feature index below the feature
// count, RL time stamp, RL file size, RS affects-graphics and RL reference count. Each
// count and length is checked against the bytes left before it is walked; what follows the
// list is the zero fill of its page.
std::string odDwgFileDependencyListFault(const OdUInt8* data, OdUInt64 size);

// The list the bytes hold, in the layout above: texts of 8-bit characters in the code page,
// or (wide) of UTF-16 units with lengths counting bytes. False, with the list left empty, when
// the bytes do not hold it whole or an entry names a feature the list lacks.
bool odDwgReadFileDependencyList(const OdUInt8* data, OdUInt64 size, bool wide, int codePage,
                                 OdFileDependenciesAsRead& list);
