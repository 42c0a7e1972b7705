// The record implementation base and the font, registered-application and viewport entity
// header records.
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"

void OdDbSymbolTableRecordImpl::checkName(const OdString& name) const
{
  if (name.isEmpty()) throw OdError(eInvalidSymbolTableName);
}

bool OdDbSymbolTableRecordImpl::auditFindsEmptyName() const { return m_name.isEmpty(); }

void OdDbSymbolTableRecordImpl::setDependentOnXref(const OdDbObjectId& xrefBlockId)
{
  m_xrefBlockId = xrefBlockId;
  setFlagBit(0x10, !xrefBlockId.isNull());
}

bool OdDbSymbolTableRecordImpl::renameForXref(const OdString& xrefName, bool insert, int number)
{
  if (!insert) {
    m_name = xrefName + OD_T("|") + m_name;
    return true;
  }
  OdString infix;
  infix.format(OD_T("$%d$"), number);
  m_name = xrefName + infix + m_name;
  return true;
}

void OdDbFontTableRecordImpl::checkName(const OdString&) const {}
bool OdDbFontTableRecordImpl::auditFindsEmptyName() const { return false; }

void OdDbRegAppTableRecordImpl::setDependentOnXref(const OdDbObjectId&) {}
bool OdDbRegAppTableRecordImpl::renameForXref(const OdString&, bool, int) { return false; }

void OdDbVXTableRecordImpl::checkName(const OdString&) const {}
bool OdDbVXTableRecordImpl::auditFindsEmptyName() const { return false; }

OdString odDbSymbolTableRecordName(const OdDbObjectId& id)
{
  OdSmartPtr<OdDbObject> object;
  try {
    if (id.openObjectResult(object, 0, true) != eOk || object.isNull()) return OdString();
  } catch (const OdError&) {
    return OdString();
  }
  if (OdDbSymbolTableRecord::castFrom(object.get()).isNull()) return OdString();
  const OdDbSymbolTableRecordImpl* record =
      dynamic_cast<const OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(object.get()));
  return record ? record->m_name : OdString();
}
