// odErrorWithDetail: a coded error context with a text of its own after the code's message.
#include "database/objects/OdErrorWithDetail.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
class DetailContext : public OdErrorContext
{
public:
  DetailContext(OdResult code, const OdString& detail) : m_code(code), m_detail(detail) {}
  OdResult code() const override { return m_code; }
  OdString description() const override { return odErrorMessageText(m_code) + m_detail; }

private:
  OdResult m_code;
  OdString m_detail;
};
}  // namespace

OdError odErrorWithDetail(OdResult code, const OdString& detail)
{
  OdErrorContextPtr context = OdRxObjectImpl<DetailContext, OdErrorContext>::createObject(code, detail);
  return OdError(context.get());
}
