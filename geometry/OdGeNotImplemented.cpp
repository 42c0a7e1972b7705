// The not-implemented error of the geometry library and its error context.
#include "geometry/OdGeNotImplemented.h"
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeGlobals.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxObjectImpl.h"

// Wide copy of an ASCII literal (method and kind names are plain ASCII).
static OdString widenAscii(const char* text)
{
  OdString result;
  for (const char* p = text; *p; ++p) result += OdChar(static_cast<unsigned char>(*p));
  return result;
}

OdString OdGeNotImplementedAtErrorContext::description() const
{
  // The stored text still holds one %s, which takes the message of code 3.
  OdString text;
  text.format(m_message.c_str(), odErrorMessageText(eNotImplementedYet).c_str());
  return text;
}

OdResult OdGeNotImplementedAtErrorContext::code() const
{
  return eNotImplementedYet;
}

static OdSmartPtr<OdGeNotImplementedAtErrorContext> makeNotImplementedContext(const OdString& message)
{
  OdSmartPtr<OdGeNotImplementedAtErrorContext> context =
      OdRxObjectImpl<OdGeNotImplementedAtErrorContext>::createObject();
  if (context.isNull()) throw OdError(eOutOfMemory);
  context->m_message = message;
  return context;
}

// The error adds its own reference; the creating smart pointer releases its one on return.
OdError_GeNotImplemted::OdError_GeNotImplemted(const OdString& message)
  : OdError(makeNotImplementedContext(message).get())
{
}

void odGeReportNotImplemented(const char* method, int kind)
{
  try {
    odGeErrorFunc(eNotImplementedYet);
  } catch (const OdError& error) {
    if (error.code() != eNotImplementedYet) throw;
    OdString text;
    text.format(OD_T("%s method %s for Ge type %s"), OD_T("%s"), widenAscii(method).c_str(),
                widenAscii(odGeEntityKindNameA(kind)).c_str());
    throw OdError_GeNotImplemted(text);
  }
}
