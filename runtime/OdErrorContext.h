// OdErrorContext: the reference-counted part of an error that knows its result code,
// builds its text and links to the context of an earlier error.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdErrorContext;
typedef OdSmartPtr<OdErrorContext> OdErrorContextPtr;

class OdErrorContext : public OdRxObject
{
public:
  // This context's own text (without the previous contexts).
  virtual OdString description() const = 0;
  virtual OdResult code() const = 0;

  // The context of the error that was being handled when this one arose; borrowed.
  OdErrorContext* getPreviousError() const { return m_pPreviousError.get(); }
  void setPreviousError(OdErrorContext* previous) { m_pPreviousError = previous; }

protected:
  // Adds a reference to the previous context (may be null).
  explicit OdErrorContext(OdErrorContext* previous = nullptr) : m_pPreviousError(previous) {}
  ~OdErrorContext() override;

private:
  OdErrorContextPtr m_pPreviousError;
};
