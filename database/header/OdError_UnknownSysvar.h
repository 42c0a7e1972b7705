// OdError_UnknownSysvar: a system-variable name that no variable has (code 5), with the name;
// and the context of a variable that only model space takes.
#pragma once
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"

// "Unknown System Variable %ls" with the name.
class OdErrorContextUnknownSysvar : public OdErrorContext
{
public:
  OdString description() const override;
  OdResult code() const override { return eInvalidInput; }
  OdString name() const { return m_name; }

protected:
  explicit OdErrorContextUnknownSysvar(const OdString& name) : m_name(name) {}

private:
  template <class, class>
  friend class OdRxObjectImpl;
  OdString m_name;
};

// "%ls only valid in Model Space." with the name; carried by a plain OdError.
class OdErrorContextModelSpaceSysvar : public OdErrorContext
{
public:
  OdString description() const override;
  OdResult code() const override { return eInvalidInput; }
  OdString name() const { return m_name; }
  // A new context (one reference) for an OdError.
  static OdErrorContextPtr createObject(const OdString& name);

protected:
  explicit OdErrorContextModelSpaceSysvar(const OdString& name) : m_name(name) {}

private:
  template <class, class>
  friend class OdRxObjectImpl;
  OdString m_name;
};

class OdError_UnknownSysvar : public OdError
{
public:
  explicit OdError_UnknownSysvar(const OdString& name);
  // The name as the error gives it.
  OdString sysvarName() const;
};
