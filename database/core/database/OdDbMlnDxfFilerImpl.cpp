/*
 * Reads strings through the ASCII DXF filer's own reader, then trims their leading blanks in
 * place.
 */
#include "database/core/database/OdDbMlnDxfFilerImpl.h"

#include "runtime/OdRxObjectImpl.h"

OdSmartPtr<OdDbMlnDxfFilerImpl> OdDbMlnDxfFilerImpl::createObject()
{
  return OdRxObjectImpl<OdDbMlnDxfFilerImpl>::createObject();
}

void OdDbMlnDxfFilerImpl::readString(OdString& value)
{
  OdDbAsciiDxfFilerImpl::readString(value);
  value.trimLeft();
}
