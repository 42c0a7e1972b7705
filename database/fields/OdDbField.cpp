// OdDbField: run-time class, construction, the stored settings, child fields and posting
// into a database.
#include "database/fields/OdDbField.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbField, OdDbFieldImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbField, OdDbField_pseudoConstructor)

OdDbField::OdDbField(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbField::~OdDbField() = default;

void OdDbFieldImpl::attachChild(OdDbObject* child)
{
  OdDbObjectId childId = OdDbObjectImpl::getImpl(child)->m_id;
  if (!m_childIds.contains(childId)) m_childIds.append(childId);
  child->setOwnerId(m_id);
}

bool OdDbFieldImpl::detachChild(const OdDbObjectId& childId)
{
  OdUInt32 index = 0;
  if (!m_childIds.find(childId, index)) return false;
  m_childIds.removeAt(index);
  return true;
}

OdString OdDbField::evaluatorId() const { return readImpl(this)->m_evaluatorId; }
void OdDbField::setEvaluatorId(const OdString& evaluatorId) { writeImpl(this)->m_evaluatorId = evaluatorId; }
OdString OdDbField::format() const { return readImpl(this)->m_format; }
void OdDbField::setFormat(const OdString& format) { writeImpl(this)->m_format = format; }
OdInt32 OdDbField::evaluationOption() const { return readImpl(this)->m_evaluationOption; }
OdInt32 OdDbField::filingOption() const { return readImpl(this)->m_filingOption; }
OdInt32 OdDbField::state() const { return readImpl(this)->m_state; }
OdInt32 OdDbField::evaluationStatus() const { return readImpl(this)->m_evaluationStatus; }
OdString OdDbField::valueText() const { return readImpl(this)->m_valueText; }

OdResult OdDbField::setEvaluationOption(OdInt32 option)
{
  // The mask holds six bits; negative values are outside it too.
  if (OdUInt32(option) > 63) return eNotApplicable;
  writeImpl(this)->m_evaluationOption = option;
  return eOk;
}

OdResult OdDbField::setFilingOption(OdInt32 option)
{
  if (OdUInt32(option) > 1) return eNotApplicable;
  writeImpl(this)->m_filingOption = option;
  return eOk;
}

OdUInt32 OdDbField::childCount() const { return readImpl(this)->m_childIds.size(); }

OdDbFieldPtr OdDbField::getChild(OdUInt32 index, OpenMode mode) const
{
  const OdDbFieldImpl* impl = readImpl(this);
  if (index >= impl->m_childIds.size() || impl->m_childIds[index].isNull()) return OdDbFieldPtr();
  return OdDbField::castFrom(impl->m_childIds[index].openObject(mode).get());
}

bool OdDbField::isTextField() const
{
  const OdDbFieldImpl* impl = readImpl(this);
  return impl->m_evaluatorId == OdString(u"_text") && !impl->m_childIds.empty();
}

OdResult OdDbField::postInDatabase(OdDbDatabase* database)
{
  OdDbFieldImpl* impl = implOf(this);
  if (!impl->m_id.isNull()) return eAlreadyInDatabase;
  if (!database) return eNoDatabase;
  return OdDbAccess::addObject(database, this, OdDbObjectId()).isNull() ? eNoDatabase : eOk;
}

OdResult OdDbField::setInObject(OdDbObject* object, const OdString& propertyName)
{
  assertWriteEnabled();
  if (!object) return eInvalidInput;
  OdDbDatabase* database = object->database();
  if (!database) return eNotApplicable;
  postInDatabase(database);  // a field with an id keeps it
  object->setField(propertyName, this);
  return eOk;
}
