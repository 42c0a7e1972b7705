// OdResult: the message table of the result codes.
#include "runtime/OdResult.h"

namespace
{
const OdChar* const s_messages[] = {
#define KIT_RESULT(name, code, text) text,
#include "runtime/OdResult.def"
#undef KIT_RESULT
};

// Each row's code must equal its place in the table.
constexpr OdInt32 s_codes[] = {
#define KIT_RESULT(name, code, text) code,
#include "runtime/OdResult.def"
#undef KIT_RESULT
};

constexpr bool codesInOrder()
{
  for (OdInt32 i = 0; i < OdInt32(sizeof s_codes / sizeof s_codes[0]); ++i)
    if (s_codes[i] != i) return false;
  return true;
}
}  // namespace

static_assert(sizeof s_messages / sizeof s_messages[0] == kOdResultMessageCount,
              "one message per result code");
static_assert(codesInOrder(), "result rows are in code order without gaps");

const OdChar* const kOdUnknownMessageFormat = OD_T("Unknown message (code: %d)");

const OdChar* odResultMessage(OdInt32 code)
{
  if (OdUInt32(code) >= OdUInt32(kOdResultMessageCount)) return nullptr;
  return s_messages[code];
}
