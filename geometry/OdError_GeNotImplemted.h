// OdError_GeNotImplemted: the error of a base geometry method that a class does not provide.
#pragma once
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"

// Carries a message of the form "%s method <method> for Ge type <kind>"; its description puts the
// message of code 3 in place of the %s. Its code is always 3.
class OdGeNotImplementedAtErrorContext : public OdErrorContext
{
public:
  OdString description() const override;
  OdResult code() const override;

  OdString m_message;  // empty when created
};

// Thrown by value; a handler for OdError catches it.
class OdError_GeNotImplemted : public OdError
{
public:
  explicit OdError_GeNotImplemted(const OdString& message);
};
