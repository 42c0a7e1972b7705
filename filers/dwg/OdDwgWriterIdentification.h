// The writer identification block: sixteen bytes after the end sentinel of the header-variables
// section that name the kit that wrote a DWG file and its version. Each byte is chained to the
// one before it, the first to the low byte of the header section's CRC, so that the block
// reads as noise to other programs.
#pragma once
#include "platform/PlatformTypes.h"

class OdStreamBuf;

// The four version bytes written into the block; the hook, when a host installs one, fills
// them instead of the kit's own version.
typedef void (*OdDwgWriterVersionHook)(OdUInt8 version[4]);
void odDwgSetWriterVersionHook(OdDwgWriterVersionHook hook);

// Writes the block at the stream's position.
void odDwgWriteWriterIdentification(OdStreamBuf& stream, OdUInt16 headerCrc);
// Decodes the block at the stream's position: the four version bytes, lowest first, as one
// value when the block carries this kit's current or former identification text; 0 for any
// other bytes and when fewer than nine bytes are left. Never fails.
OdUInt32 odDwgReadWriterIdentification(OdStreamBuf& stream, OdUInt16 headerCrc);
