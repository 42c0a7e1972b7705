// A run of bytes led by its 32-bit count, read from a DWG filer with the count checked first.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "runtime/OdResult.h"

class OdDbDwgFiler;

// Reads a 32-bit byte count and that many bytes into out. A negative count gives
// eInvalidInput and a count beyond what the filer still holds eObjectImproperlyRead, both
// before anything is allocated or read (out is then empty). Filer errors raise.
OdResult odDbReadCountedBytes(OdDbDwgFiler* filer, OdBinaryData& out);
