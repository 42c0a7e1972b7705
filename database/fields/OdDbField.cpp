// OdDbField: run-time class, construction, the stored settings, child fields and posting
// into a database.
#include "database/fields/OdDbField.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdError.h"

namespace
{
// A child placeholder with its index.
OdString childReference(OdUInt32 index)
{
  OdString text;
  text.format(u"%%<\\_FldIdx %d>%%", int(index));
  return text;
}
}  // namespace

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

OdString OdDbField::fieldCode(OdInt32 options) const
{
  const OdDbFieldImpl* impl = readImpl(this);
  const OdInt32 childOptions = (options & kEvaluatedChildren) ? ((options & ~kEvaluatedChildren) | kEvaluatedText) : options;
  OdString result = impl->m_fieldCode;
  const bool textField = impl->m_evaluatorId == OdString(u"_text");
  if (!textField && (options & kEvaluatedText)) {
    result = impl->m_valueText.isEmpty() ? OdString(u"----") : impl->m_valueText;
  } else {
    for (OdUInt32 i = 0; i < impl->m_childIds.size(); ++i) {
      if (impl->m_childIds[i].isNull()) continue;
      OdDbFieldPtr child = OdDbField::castFrom(impl->m_childIds[i].openObject(kForRead).get());
      if (!child.isNull()) result.replace(childReference(i).c_str(), child->fieldCode(childOptions).c_str());
    }
    if (textField) return result;
  }
  const bool marked = result.getLength() >= 2 && (result[0] == u'%' || result[1] == u'<');
  if ((options & kAddMarkers) && !marked) result = OdString(u"%<") + result + OdString(u">%");
  return result;
}

OdResult OdDbField::setFieldCode(const OdString& code, OdInt32 options, const OdDbObjectIdArray* childIds)
{
  OdDbFieldImpl* impl = writeImpl(this);
  impl->m_fieldCode = code;
  if (options & kTextField) impl->m_evaluatorId = OdString(u"_text");
  if (!(options & kPreserveFields)) impl->m_childIds.clear();
  if (!(options & kTextField) && !childIds && !code.isEmpty() && code[0] == u'\\') {
    const int blank = code.find(u' ');
    if (blank >= 0) {
      OdString evaluator = code.left(blank);
      evaluator.remove(u'\\');
      impl->m_evaluatorId = evaluator;
      const int format = code.findFrom(u"\\f ", blank);
      if (format >= 0) {
        OdString text = code.mid(format + 3);
        text.remove(u'"');
        impl->m_format = text;
      }
    }
  }
  if (childIds) {
    for (const OdDbObjectId& id : *childIds) {
      OdDbObjectPtr child = id.openObject(kForWrite);
      if (!child.isNull()) impl->attachChild(child.get());
    }
  }
  impl->m_state = OdDbFieldImpl::kCodeChanged;
  return eOk;
}
