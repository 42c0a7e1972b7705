// Built-in byte tables of the single-byte code pages (internal to the code page mapper).
#pragma once
#include "platform/PlatformTypes.h"

// The 128 wide characters of bytes 0x80 to 0xFF of a code page id, 0 where the byte has
// no character; null for an id without a table of its own.
const OdChar* odBuiltInCodePageTable(int id);
