// OdError: the exception value of the kit; it holds one reference to an error context.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdErrorContext;

class OdError
{
public:
  // A default context with the code.
  explicit OdError(OdResult code);
  // A user context with the text (code 312), optionally linked to a previous error.
  explicit OdError(const OdString& text);
  OdError(const OdString& text, const OdError& previous);
  // Holds the given context and adds a reference.
  explicit OdError(OdErrorContext* context);
  OdError(const OdError& other);
  OdError& operator=(const OdError& other);
  ~OdError();

  OdResult code() const;
  // The context's text, then "\n Previous error: " and the text of each earlier
  // context, newer to older.
  OdString description() const;
  // Borrowed; never null.
  OdErrorContext* context() const { return m_pContext; }
  // Replaces the context's link to a previous context.
  void setPreviousError(const OdError& previous);

private:
  OdErrorContext* m_pContext;
};

// The text of a result code through the system services when the kit runs, else
// straight from the message table; never throws for an unknown code.
OdString odErrorMessageText(OdResult code);

// The kit start installs the system services' message formatter here; null restores
// the message table.
typedef OdString (*OdErrorMessageSource)(OdResult code);
void odSetErrorMessageSource(OdErrorMessageSource source);

// Text of message 794 ("Object of class %ls can't be cast to %ls.") for two names.
OdString odCastErrorText(const OdString& objectClass, const OdString& requestedClass);
