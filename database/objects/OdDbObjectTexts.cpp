// The texts that name ids and objects, and the messages of the result-code table.
#include "database/objects/OdDbObjectTexts.h"

#include <cstdarg>

#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

OdString odDbObjectIdToStr(const OdDbObjectId& id)
{
  OdString text(OD_T("("));
  text += id.isNull() ? OdString(OD_T("0")) : id.getHandle().ascii();
  text += OD_T(")");
  return text;
}

OdString odDbObjectToStr(const OdDbObject* object)
{
  if (!object) return OdString(OD_T("Null"));
  OdRxClass* cls = object->isA();
  OdString text = cls ? cls->getClassName() : OdString(OD_T("OdDbObject"));
  OdDbObjectId id = object->isReadEnabled() ? object->objectId() : OdDbObjectId();
  text += odDbObjectIdToStr(id);
  return text;
}

OdString odDbFormatMessage(int code, ...)
{
  const OdChar* fmt = odResultMessage(code);
  if (!fmt) return OdString();
  va_list args;
  va_start(args, code);
  OdString text;
  text.formatV(fmt, args);
  va_end(args);
  return text;
}
