// OdError, the error contexts of the runtime and the texts they describe.
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdError_FileException.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Builds, shares and prints the kit's errors. An error value is one counted pointer to a context;
// copies of the error share that context, which supplies the code and text. Contexts keep a code,
// names or user text and compose the description on request, so a newly installed message source
// also changes the text of existing default errors. The derived errors here add no fields: they
// create a special context and find it again by a cast. Contexts chain to earlier ones, and
// description() walks the chain.
static OdErrorMessageSource s_messageSource = nullptr;

void odSetErrorMessageSource(OdErrorMessageSource source)
{
  s_messageSource = source;
}

// Replaces the first "%ls" or "%d" placeholders in order; used when no formatter
// of the system services is available.
static OdString substitute(const OdChar* text, const OdString* args, int count)
{
  OdString out;
  int used = 0;
  for (const OdChar* p = text; *p; ++p) {
    // Both placeholder forms take the next argument in turn. The && chain stops at the terminating
    // zero, so a trailing % reads nothing beyond it. Once the arguments run out, placeholders are
    // copied as they stand, and inserted text is not scanned again.
    if (p[0] == '%' && p[1] == 'l' && p[2] == 's' && used < count) {
      out += args[used++];
      p += 2;
    } else if (p[0] == '%' && p[1] == 'd' && used < count) {
      out += args[used++];
      p += 1;
    } else {
      out += *p;
    }
  }
  return out;
}

static OdString decimal(OdInt32 value)
{
  OdChar digits[16];
  int n = 0;
  // 64 bits wide, so negating the smallest 32-bit value does not overflow.
  OdInt64 v = value;
  bool negative = v < 0;
  if (negative) v = -v;
  do {
    // Lowest digit first: -305 stores 5, 0, 3, which the loop below appends backwards after the
    // sign. The do loop runs once for 0 and gives "0".
    digits[n++] = OdChar('0' + v % 10);
    v /= 10;
  } while (v);
  OdString out;
  if (negative) out += OdChar('-');
  while (n) out += digits[--n];
  return out;
}

OdString odErrorMessageText(OdResult code)
{
  if (s_messageSource) return s_messageSource(code);
  if (const OdChar* text = odResultMessage(code)) return OdString(text);
  OdString number = decimal(code);
  return substitute(kOdUnknownMessageFormat, &number, 1);
}

OdString odCastErrorText(const OdString& objectClass, const OdString& requestedClass)
{
  OdString names[2] = {objectClass, requestedClass};
  return substitute(odResultMessage(eObjectOfClassCantBeCastTo), names, 2);
}

OdErrorContext::~OdErrorContext() = default;

namespace
{
class OdDefaultErrorContext : public OdErrorContext
{
public:
  explicit OdDefaultErrorContext(OdResult code) : m_code(code) {}
  OdString description() const override { return odErrorMessageText(m_code); }
  OdResult code() const override { return m_code; }

private:
  OdResult m_code;
};

class OdFileExceptionContext : public OdDefaultErrorContext
{
public:
  OdFileExceptionContext(OdResult code, const OdString& fileName) : OdDefaultErrorContext(code), m_fileName(fileName)
  {
  }
  OdString description() const override
  {
    // Code 57 with a.dwg and no source installed gives: File not found: "a.dwg"
    return OdDefaultErrorContext::description() + OD_T(": \"") + m_fileName + OD_T("\"");
  }
  OdString m_fileName;
};

class OdUserErrorContext : public OdErrorContext
{
public:
  OdUserErrorContext(const OdString& text, OdErrorContext* previous) : OdErrorContext(previous), m_text(text) {}
  OdString description() const override { return m_text; }
  OdResult code() const override { return eExtendedError; }

private:
  OdString m_text;
};

class OdError_NotThatKindOfClassContext : public OdErrorContext
{
public:
  OdError_NotThatKindOfClassContext(const OdString& objectClass, const OdString& requestedClass)
      : m_objectClass(objectClass), m_requestedClass(requestedClass)
  {
  }
  OdString description() const override { return odCastErrorText(m_objectClass, m_requestedClass); }
  OdResult code() const override { return eNotThatKindOfClass; }
  OdString m_objectClass;
  OdString m_requestedClass;
};

// The error takes the only reference of a new context; a failed allocation of the
// context is reported as out of memory through a context of static storage.
OdErrorContext* holdNew(OdErrorContext* context)
{
  if (!context) throw std::bad_alloc();
  return context;
}

// detach() takes the reference out of the temporary smart pointer, so the caller gets a raw
// pointer with one reference that it must release or hand on.
template <class T, class... Args>
OdErrorContext* makeContext(Args&&... args)
{
  return holdNew(OdRxObjectImpl<T>::createObject(std::forward<Args>(args)...).detach());
}

OdString className(const OdRxClass* cls)
{
  return cls ? cls->getClassName() : OdString();
}
}  // namespace

OdError::OdError(OdResult code) : m_pContext(makeContext<OdDefaultErrorContext>(code)) {}

OdError::OdError(const OdString& text) : m_pContext(makeContext<OdUserErrorContext>(text, nullptr)) {}

// The new context holds its own reference to the previous one, so the chain stays readable after
// previous is destroyed.
OdError::OdError(const OdString& text, const OdError& previous)
    : m_pContext(makeContext<OdUserErrorContext>(text, previous.m_pContext))
{
}

OdError::OdError(OdErrorContext* context) : m_pContext(context)
{
  // Replacing null here keeps m_pContext non-null, which the other methods rely on without
  // checking.
  if (!m_pContext) m_pContext = makeContext<OdDefaultErrorContext>(eNullObjectPointer);
  else m_pContext->addRef();
}

OdError::OdError(const OdError& other) : m_pContext(other.m_pContext)
{
  m_pContext->addRef();
}

OdError& OdError::operator=(const OdError& other)
{
  // The order matters in self-assignment: with a count of 1, releasing first would destroy the
  // context that is about to be kept.
  other.m_pContext->addRef();
  m_pContext->release();
  m_pContext = other.m_pContext;
  return *this;
}

OdError::~OdError()
{
  m_pContext->release();
}

OdResult OdError::code() const
{
  return m_pContext->code();
}

OdString OdError::description() const
{
  OdString text = m_pContext->description();
  for (OdErrorContext* p = m_pContext->getPreviousError(); p; p = p->getPreviousError()) {
    text += OD_T("\n Previous error: ");
    text += p->description();
  }
  return text;
}

void OdError::setPreviousError(const OdError& previous)
{
  // The link is stored in the shared context, so it shows in the copies of this error too.
  m_pContext->setPreviousError(previous.m_pContext);
}

// makeContext hands over one reference, which the temporary smart pointer adopts; the OdError
// constructor then adds its own. The temporary releases the first when it ends, leaving a count of
// 1.
OdError_FileException::OdError_FileException(OdResult code, const OdString& fileName)
    : OdError(OdErrorContextPtr(makeContext<OdFileExceptionContext>(code, fileName), kOdRxObjAttach).get())
{
}

OdString OdError_FileException::getFileName() const
{
  // An assignment through an OdError reference can put another kind of context here; the cast then
  // gives null and the name is empty.
  const OdFileExceptionContext* c = dynamic_cast<const OdFileExceptionContext*>(context());
  return c ? c->m_fileName : OdString();
}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* requestedClass)
    : OdError(OdErrorContextPtr(makeContext<OdError_NotThatKindOfClassContext>(className(objectClass),
                                                                                className(requestedClass)),
                                kOdRxObjAttach)
                  .get())
{
}

OdString OdError_NotThatKindOfClass::objectClassName() const
{
  const auto* c = dynamic_cast<const OdError_NotThatKindOfClassContext*>(context());
  return c ? c->m_objectClass : OdString();
}

OdString OdError_NotThatKindOfClass::requestedClassName() const
{
  const auto* c = dynamic_cast<const OdError_NotThatKindOfClassContext*>(context());
  return c ? c->m_requestedClass : OdString();
}
