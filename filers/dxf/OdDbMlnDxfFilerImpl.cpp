// OdDbMlnDxfFilerImpl: the blank-trimming text filer of the multiline-style library files.
#include "filers/dxf/OdDbMlnDxfFilerImpl.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE_DYNAMIC(OdDbMlnDxfFilerImpl, OdDbAsciiDxfFilerImpl);

OdDbMlnDxfFilerImpl::OdDbMlnDxfFilerImpl() = default;
OdDbMlnDxfFilerImpl::~OdDbMlnDxfFilerImpl() = default;

void OdDbMlnDxfFilerImpl::readString(OdString& value)
{
  OdDbAsciiDxfFilerImpl::readString(value);
  value.trimRight();
}
