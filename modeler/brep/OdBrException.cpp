// OdBrException: the context that carries the B-rep status.
#include "modeler/brep/OdBrException.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdString.h"

namespace
{
class OdBrErrorContext : public OdErrorContext
{
public:
  explicit OdBrErrorContext(int status) : m_status(status) {}
  OdString description() const override
  {
    OdString text;
    text.format(u"BREP error %d", m_status);
    return text;
  }
  OdResult code() const override { return eInvalidInput; }
  int status() const { return m_status; }

private:
  int m_status;
};

OdErrorContext* newBrContext(int status)
{
  return new OdRxObjectImpl<OdBrErrorContext>(status);
}
}  // namespace

// The context is made with one reference, which the error takes over.
OdBrException::OdBrException(int status) : OdError(newBrContext(status))
{
  context()->release();
}

int OdBrException::brepStatus() const
{
  const auto* own = dynamic_cast<const OdBrErrorContext*>(context());
  return own ? own->status() : 0;
}

void odBrThrow(int status)
{
  throw OdBrException(status);
}
