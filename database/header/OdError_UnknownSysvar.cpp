// OdError_UnknownSysvar and the texts of the unknown-name and model-space contexts.
#include "database/header/OdError_UnknownSysvar.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Words the messages for an unknown variable name and for a variable limited to model space, and
// builds their contexts. Both descriptions use one helper that puts the name into the message
// text. The model-space context is created on its own, for a caller to wrap in an OdError.
OdString withName(OdResult message, const OdString& name)
{
  OdString text;
  text.format(odErrorMessageText(message).c_str(), name.c_str());
  return text;
}
}  // namespace

OdString OdErrorContextUnknownSysvar::description() const { return withName(eUnknownSystemVariable, m_name); }

OdString OdErrorContextModelSpaceSysvar::description() const { return withName(eOnlyValidInModelSpace, m_name); }

OdErrorContextPtr OdErrorContextModelSpaceSysvar::createObject(const OdString& name)
{
  return OdRxObjectImpl<OdErrorContextModelSpaceSysvar, OdErrorContext>::createObject(name);
}

OdError_UnknownSysvar::OdError_UnknownSysvar(const OdString& name)
    : OdError(OdRxObjectImpl<OdErrorContextUnknownSysvar, OdErrorContext>::createObject(name).get())
{
}

OdString OdError_UnknownSysvar::sysvarName() const
{
  // Null, and so an empty name, for a context of another class.
  const OdErrorContextUnknownSysvar* c = dynamic_cast<const OdErrorContextUnknownSysvar*>(context());
  return c ? c->name() : OdString();
}
