// OdResult: the kit's result codes and the table of their message texts.
#pragma once
#include "platform/PlatformTypes.h"

// Every outcome of a kit operation: 0 is success, every other value names one failure or
// one report line. The values 0 to 826 have messages (see odResultMessage).
enum OdResult : OdInt32
{
#define KIT_RESULT(name, code, text) name = code,
#include "runtime/OdResult.def"
#undef KIT_RESULT
};

// Number of codes that have a message: 0 to kOdResultMessageCount - 1.
const OdInt32 kOdResultMessageCount = 827;

// The text shown for a code past the end of the table; %d takes the code.
extern const OdChar* const kOdUnknownMessageFormat;   // "Unknown message (code: %d)"

// The stored message of a code, placeholders included (constant storage, never freed).
// Returns null for a code outside 0 to 826 (the bound is tested unsigned, so negative
// codes are outside too).
const OdChar* odResultMessage(OdInt32 code);
