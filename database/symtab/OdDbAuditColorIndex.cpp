// The audit of an indexed colour.
#include "database/symtab/OdDbAuditColorIndex.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdCmColor.h"
#include "runtime/OdError.h"

namespace
{
// Puts one colour through a test of its method, a test of its index and then the report, whose
// texts are looked up by result code; the colour is changed only where the audit fixes errors.
OdString messageOf(OdDbHostAppServices* services, OdResult code)
{
  return services ? services->formatMessage(code) : odErrorMessageText(code);
}
}  // namespace

bool odDbAuditColorIndex(OdCmColor& color, OdDbAuditInfo* info, OdDbHostAppServices* services)
{
  if (color.colorMethod() != 0xC3) return true;
  const int index = color.colorIndex();
  if (index >= 0 && index <= 256) return true;
  // Without an audit object a bad index, 257 say, is still answered with false, but nothing is
  // reported or repaired.
  if (!info) return false;
  OdString value;
  value.format(messageOf(services, eColorIndex).c_str(), index);
  info->errorsFound(1);
  info->printError(OdString(), value, messageOf(services, eNot1To255ByBlockOrByLayer),
                   messageOf(services, eSetToByLayer));
  if (info->fixErrors()) {
    color.setColorMethod(0xC0);
    info->errorsFixed(1);
  }
  return false;
}
