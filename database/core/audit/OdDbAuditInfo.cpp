// Audit information and the texts that name objects in audit reports.
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
// An object that is not a database object is named by its class with "(0)".
OdString nameOf(const OdRxObject* object)
{
  // The null test must come first, since isA below is called through the pointer.
  if (!object) return OdString(u"Null");
  if (const OdDbObject* dbObject = dynamic_cast<const OdDbObject*>(object)) return odDbObjectToStr(dbObject);
  OdRxClass* cls = object->isA();
  // A class lookup that gives null leaves only the id text, so the report still gets a name.
  return (cls ? cls->getClassName() : OdString()) + odDbObjectIdToStr(OdDbObjectId());
}
}  // namespace

OdAuditInfo::OdAuditInfo() = default;
OdAuditInfo::~OdAuditInfo() = default;

void OdAuditInfo::printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                             const OdString& defaultValue)
{
  // nameOf returns a string, so this call picks the text form. That form is virtual: a subclass
  // that overrides it alone also receives the object reports.
  printError(nameOf(object), value, validation, defaultValue);
}

void OdAuditInfo::printError(const OdString&, const OdString&, const OdString&, const OdString&) {}
void OdAuditInfo::printInfo(const OdString&) {}
// Returns a reference to the stored record, so a later setLastInfo changes what the caller sees.
// The print methods here leave the record alone.
const OdAuditInfo::MsgInfo& OdAuditInfo::getLastInfo() { return m_last; }
void OdAuditInfo::setLastInfo(const MsgInfo& info) { m_last = info; }

OdDbAuditInfo::OdDbAuditInfo() = default;
OdDbAuditInfo::~OdDbAuditInfo() = default;

void OdDbAuditInfo::printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                               const OdString& defaultValue)
{
  // The using declaration in the class keeps the text form visible beside this override; without
  // it the call would find only the object form and not compile.
  printError(nameOf(object), value, validation, defaultValue);
}


namespace
{
OdString generatedPrefix(OdDbHostAppServices* services)
{
  return services ? services->formatMessage(eTDAUDITGENERATED) : OdString(u"$TD_AUDIT_GENERATED");
}
}  // namespace

OdString odDbAuditGeneratedName(const OdDbObjectId& id, OdDbHostAppServices* services)
{
  return generatedPrefix(services) + u"_" + odDbObjectIdToStr(id);
}

OdString odDbAuditGeneratedNameN(int number, OdDbHostAppServices* services)
{
  OdString text;
  // Without host services, number 7 gives "$TD_AUDIT_GENERATED_7".
  text.format(u"%ls_%d", generatedPrefix(services).c_str(), number);
  return text;
}

OdString odDbAuditMessage(OdDbDatabase* database, OdResult code)
{
  // A null database is allowed and leads to the kit's own text.
  OdDbHostAppServices* services = database ? database->appServices() : nullptr;
  return services ? services->formatMessage(code) : odErrorMessageText(code);
}
