// Audit information and the texts that name objects in audit reports.
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxClass.h"

OdAuditInfo::OdAuditInfo() = default;
OdAuditInfo::~OdAuditInfo() = default;

void OdAuditInfo::printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                             const OdString& defaultValue)
{
  printError(odDbObjectToStr(object), value, validation, defaultValue);
}

void OdAuditInfo::printError(const OdString&, const OdString&, const OdString&, const OdString&) {}
void OdAuditInfo::printInfo(const OdString&) {}
const OdAuditInfo::MsgInfo& OdAuditInfo::getLastInfo() { return m_last; }
void OdAuditInfo::setLastInfo(const MsgInfo& info) { m_last = info; }

OdDbAuditInfo::OdDbAuditInfo() = default;
OdDbAuditInfo::~OdDbAuditInfo() = default;

void OdDbAuditInfo::printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                               const OdString& defaultValue)
{
  printError(odDbObjectToStr(object), value, validation, defaultValue);
}

OdString odDbObjectIdToStr(const OdDbObjectId& id)
{
  OdString text(u"(");
  text += id.isNull() ? OdString(u"0") : id.getHandle().ascii();
  text += u")";
  return text;
}

OdString odDbObjectToStr(const OdRxObject* object)
{
  if (!object) return OdString(u"Null");
  OdRxClass* cls = object->isA();
  OdString text = cls ? cls->getClassName() : OdString();
  OdDbObjectPtr dbObject = OdDbObject::castFrom(object);
  text += odDbObjectIdToStr(dbObject.isNull() ? OdDbObjectId() : dbObject->objectId());
  return text;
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
  text.format(u"%ls_%d", generatedPrefix(services).c_str(), number);
  return text;
}
