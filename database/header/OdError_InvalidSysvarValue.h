// OdError_InvalidSysvarValue: a system-variable value outside what the variable takes (code 5),
// with the variable's name and, when the check had them, its bounds.
#pragma once
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"

// Name and two bounds (result buffers of type 5010 for integers, 5001 for reals).
class OdInvalidSysvarValueErrCtx : public OdErrorContext
{
public:
  // "Requires %d or %d only." for neighbouring integers, "Requires an integer between %d and
  // %d.", "Requires a real between %g and %g.", else the text of code 5.
  OdString description() const override;
  OdResult code() const override { return eInvalidInput; }
  OdString name() const { return m_name; }
  OdResBufPtr lowerBound() const { return m_lower; }
  OdResBufPtr upperBound() const { return m_upper; }

protected:
  OdInvalidSysvarValueErrCtx(const OdString& name, const OdResBufPtr& lower, const OdResBufPtr& upper)
      : m_name(name), m_lower(lower), m_upper(upper)
  {
  }

private:
  template <class, class>
  friend class OdRxObjectImpl;
  OdString m_name;
  OdResBufPtr m_lower, m_upper;
};

// Name only, no bounds: "Cannot set %s to that value.".
class OdInvalidSysvarValueDefErrCtx : public OdInvalidSysvarValueErrCtx
{
public:
  OdString description() const override;

protected:
  explicit OdInvalidSysvarValueDefErrCtx(const OdString& name)
      : OdInvalidSysvarValueErrCtx(name, OdResBufPtr(), OdResBufPtr())
  {
  }

private:
  template <class, class>
  friend class OdRxObjectImpl;
};

class OdError_InvalidSysvarValue : public OdError
{
public:
  OdError_InvalidSysvarValue(const OdString& name, int lower, int upper);
  OdError_InvalidSysvarValue(const OdString& name, double lower, double upper);
  explicit OdError_InvalidSysvarValue(const OdString& name);
  // The variable's name as the error gives it.
  OdString sysvarName() const;
  // The bounds (another reference each); null when the check had none.
  OdResBufPtr lowerLimit() const;
  OdResBufPtr upperLimit() const;

private:
  const OdInvalidSysvarValueErrCtx* valueContext() const;
};
