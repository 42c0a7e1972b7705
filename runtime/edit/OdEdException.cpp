// The input exceptions and their error contexts.
#include "runtime/edit/OdEdException.h"

#include "runtime/OdErrorContext.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Gives each input exception an error context of its own, from which the accessors later read the
// values back. A constructor builds the context with makeContext and hands the raw pointer to its
// base while the temporary smart pointer still holds the object. The contexts share one code,
// eExtendedError, so a handler tells a cancel from a keyword by the exception type or the
// description, not by the code.
class EdExceptionCtx : public OdErrorContext
{
public:
  OdResult code() const override { return eExtendedError; }
};

class CancelException : public EdExceptionCtx
{
public:
  OdString description() const override { return odErrorMessageText(OdResult(805)); }
};

class EmptyInput : public EdExceptionCtx
{
public:
  OdString description() const override { return OdString(u"Exception: OdEdEmptyInput()"); }
};

class KeywordException : public EdExceptionCtx
{
public:
  KeywordException(OdInt32 index, const OdString& keyword) : m_index(index), m_keyword(keyword) {}
  OdString description() const override
  {
    // The keyword "Undo" gives "Exception: OdEdKeyword(Undo)"; the index is left out of the text.
    OdString text(u"Exception: OdEdKeyword(");
    text += m_keyword;
    text += u")";
    return text;
  }
  OdInt32 m_index;
  OdString m_keyword;
};

class OtherInput : public EdExceptionCtx
{
public:
  explicit OtherInput(const OdString& text) : m_text(text) {}
  OdString description() const override
  {
    OdString text(u"Exception: OdEdOtherInput(");
    text += m_text;
    text += u")";
    return text;
  }
  OdString m_text;
};

// A context whose only reference goes to the exception made from it.
template <class T, class... Args>
OdErrorContextPtr makeContext(Args&&... args)
{
  // Attaching takes over the reference the new object starts with; counting another one would keep
  // the context alive for good.
  return OdErrorContextPtr(new OdRxObjectImpl<T>(std::forward<Args>(args)...), kOdRxObjAttach);
}
}  // namespace

OdEdCancel::OdEdCancel() : OdEdException(makeContext<CancelException>().get())
{
}

// Derives from OdEdCancel, so a handler for cancel also catches empty input unless a handler for
// OdEdEmptyInput stands before it.
OdEdEmptyInput::OdEdEmptyInput() : OdEdCancel(makeContext<EmptyInput>().get())
{
}

OdEdKeyword::OdEdKeyword(OdInt32 index, const OdString& keyword)
    : OdEdException(makeContext<KeywordException>(index, keyword).get())
{
}

OdInt32 OdEdKeyword::keywordIndex() const
{
  // The cast is unchecked and relies on the constructor above, which installs a KeywordException.
  return static_cast<const KeywordException*>(context())->m_index;
}

const OdString& OdEdKeyword::keyword() const
{
  // The reference points into the context, so copy the text if it must outlive the exception.
  return static_cast<const KeywordException*>(context())->m_keyword;
}

OdEdOtherInput::OdEdOtherInput(const OdString& text) : OdEdException(makeContext<OtherInput>(text).get())
{
}

const OdString& OdEdOtherInput::string() const
{
  return static_cast<const OtherInput*>(context())->m_text;
}
