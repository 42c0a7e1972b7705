// EXPLMODE: the editor commands' own system variable, kept for the whole process.
#include "commands/db/DbCommands.h"

#include "database/header/OdError_InvalidSysvarValue.h"

namespace
{
OdInt16 s_explMode = 1;  // not stored in any drawing: every database sees the same value
}  // namespace

OdInt16 odDbExplMode() { return s_explMode; }

OdResBufPtr odDbExplModeGetter(OdResBufPtr& out, OdDbDatabase*)
{
  out = OdResBuf::newRb(5003);
  out->setInt16(s_explMode);
  return out;
}

OdResult odDbExplModeSetter(OdDbDatabase*, const OdResBuf* value)
{
  const OdInt16 mode = value->getInt16();
  if (mode != 0 && mode != 1) throw OdError_InvalidSysvarValue(OdString(u"EXPLMODE"), 0, 1);
  s_explMode = mode;
  return eOk;
}
