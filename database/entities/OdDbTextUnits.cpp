// The character units of drawing texts: escapes, control codes and surrogate pairs.
#include "database/entities/OdDbTextUnits.h"

namespace
{
bool isHex(OdChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool isDigit(OdChar c) { return c >= u'0' && c <= u'9'; }

// Each test stops at the first unit that does not fit, so the zero is never passed.
bool hexRun(const OdChar* p, int count)
{
  for (int i = 0; i < count; ++i)
    if (!isHex(p[i])) return false;
  return true;
}
}  // namespace

int odDbTextCharUnits(const OdChar* text, bool controlCodes)
{
  const OdChar* p = text;
  if (p[0] == 0) return 0;
  if (p[0] == u'\\' && (p[1] == u'U' || p[1] == u'u') && p[2] == u'+' && hexRun(p + 3, 4)) return 7;
  if (p[0] == u'\\' && (p[1] == u'M' || p[1] == u'm') && p[2] == u'+' && p[3] >= u'0' && p[3] <= u'5' && hexRun(p + 4, 4))
    return 8;
  if (controlCodes && p[0] == u'%' && p[1] == u'%') {
    if (isDigit(p[2]) && isDigit(p[3]) && isDigit(p[4])) return 5;
    return p[2] != 0 ? 3 : 2;
  }
  if (p[0] >= 0xD800 && p[0] <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) return 2;
  return 1;
}
