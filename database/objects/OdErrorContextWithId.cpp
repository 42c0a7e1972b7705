// OdErrorContextWithId: error texts that name the object by its handle.
#include "database/objects/OdErrorContextWithId.h"
#include "database/objects/OdDbHandle.h"
#include "runtime/OdRxObjectImpl.h"

#include <string>

OdErrorContextWithId::OdErrorContextWithId(OdResult code, const OdDbObjectId& id)
    : m_id(id), m_handle(id.getHandle()), m_code(code)
{
}

OdResult OdErrorContextWithId::code() const { return m_code; }

OdString OdErrorContextWithId::description() const
{
  OdString message = odErrorMessageText(m_code);
  OdString handle = OdDbHandle(m_handle).ascii();
  std::u16string text(message.c_str(), size_t(message.getLength()));
  text += u" object: (";
  text.append(handle.c_str(), size_t(handle.getLength()));
  text += u')';
  return OdString(text.c_str(), int(text.size()));
}

OdErrorContextPtr OdErrorContextWithId::create(OdResult code, const OdDbObjectId& id)
{
  return OdRxObjectImpl<OdErrorContextWithId, OdErrorContext>::createObject(code, id);
}

OdError odErrorWithId(OdResult code, const OdDbObjectId& id)
{
  OdErrorContextPtr context = OdErrorContextWithId::create(code, id);
  return OdError(context.get());
}

OdError_WasOpenForWrite::OdError_WasOpenForWrite(const OdDbObjectId& id)
    : OdError(odErrorWithId(eWasOpenForWrite, id))
{
}

OdError_DuplicateRecordName::OdError_DuplicateRecordName(const OdDbObjectId& id)
    : OdError(odErrorWithId(eDuplicateRecordName, id))
{
}

OdError_XdataSizeExceeded::OdError_XdataSizeExceeded(const OdDbObjectId& id)
    : OdError(odErrorWithId(eXDataSizeExceeded, id))
{
}
