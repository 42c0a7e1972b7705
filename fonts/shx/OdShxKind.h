// The kind of an SHX file from its header line.
#pragma once
#include "platform/PlatformTypes.h"

class OdStreamBuf;

// The font kind bits of an SHX stream, read from its start: "bigfont" 1, "unifont 1.0" 2,
// "shapes 1.1" 0x108, "1.0" 4, "1.1" 8, else 0. The stream is left after the header line
// (after its 0x1A byte, or after byte 40 when there is none).
OdInt32 detectShxKind(OdStreamBuf* stream);
