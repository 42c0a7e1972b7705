// Fields attached to an object under property names: in the "ACAD_FIELD" dictionary of its
// extension dictionary, or in run-time dictionaries held in its place before it is resident.
#include "database/containers/OdDbDictionary.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
const OdChar kFieldKey[] = u"ACAD_FIELD";

// A field of a non-resident object: its id when the field is resident, else the field itself.
class FieldContainer : public OdRxObject
{
public:
  OdDbObjectId id;
  OdDbObjectPtr field;
};
typedef OdRxObjectImpl<FieldContainer> FieldContainerImpl;

OdDbDictionaryPtr openDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  return odDbOpenDictionary(id, mode);
}

bool isField(const OdDbObject* object)
{
  for (OdRxClass* cls = object->isA(); cls; cls = cls->getParentClass())
    if (cls->getClassName() == OdString(u"AcDbField") || cls->getClassName() == OdString(u"OdDbField")) return true;
  return false;
}

OdRxDictionary* heldFields(const OdDbObjectImpl* impl)
{
  OdRxDictionary* held = static_cast<OdRxDictionary*>(impl->m_pHeldDictionary.get());
  if (!held) return nullptr;
  OdRxObjectPtr entry = held->valueByKey(OdString(kFieldKey));
  return static_cast<OdRxDictionary*>(entry.get());
}

FieldContainer* heldField(const OdDbObjectImpl* impl, const OdString& name)
{
  OdRxDictionary* fields = heldFields(impl);
  if (!fields) return nullptr;
  OdRxObjectPtr entry = fields->valueByKey(name);
  return dynamic_cast<FieldContainer*>(entry.get());
}

OdDbDictionaryPtr newHardDictionary()
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  if (dictionary.isNull()) throw OdError(eOutOfMemory);
  dictionary->setTreatElementsAsHard(true);
  return dictionary;
}
}  // namespace

OdDbObjectId OdDbObject::getFieldDictionary() const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  OdDbObjectId ext = extensionDictionary();
  if (ext.isNull()) return OdDbObjectId();
  (void)impl;
  return openDictionary(ext, kForRead)->getAt(OdString(kFieldKey));
}

OdDbObjectPtr OdDbObject::openFieldDictionary(OpenMode mode) const
{
  OdDbObjectId id = getFieldDictionary();
  if (id.isNull()) return OdDbObjectPtr();
  return OdDbObjectPtr(openDictionary(id, mode).get());
}

bool OdDbObject::hasFields() const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) return heldFields(impl) != nullptr;
  return !getFieldDictionary().isNull();
}

OdDbObjectId OdDbObject::getFieldId(const OdString& name) const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) {
    FieldContainer* container = heldField(impl, name);
    return container ? container->id : OdDbObjectId();
  }
  OdDbObjectId dictionaryId = getFieldDictionary();
  if (dictionaryId.isNull()) return OdDbObjectId();
  return openDictionary(dictionaryId, kForRead)->getAt(name);
}

OdDbObjectPtr OdDbObject::getField(const OdString& name, OpenMode mode) const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) {
    FieldContainer* container = heldField(impl, name);
    if (!container) return OdDbObjectPtr();
    if (!container->id.isNull()) return container->id.openObjectOrThrow(mode);
    return container->field;
  }
  OdDbObjectId id = getFieldId(name);
  return id.isNull() ? OdDbObjectPtr() : id.openObjectOrThrow(mode);
}

OdDbObjectId OdDbObject::setField(const OdString& name, OdDbObject* field)
{
  assertWriteEnabled();
  OdDbObjectImpl* impl = assertReadEnabled();
  if (!impl->m_pDatabase) throw OdError(eNoDatabase);
  if (!field) throw OdError(eInvalidInput);
  OdDbObjectImpl* fieldImpl = OdDbObjectImpl::getImpl(field);
  if (isField(this)) {
    // A field owns its child fields; the child-field list itself is the field engine's.
    if (impl->m_id.isNull()) return OdDbObjectId();
    if (!fieldImpl->m_id.isNull()) fieldImpl->m_id.stub()->setOwnerId(impl->m_id);
    return fieldImpl->m_id;
  }
  if (!impl->m_id.isNull()) {
    createExtensionDictionary();
    OdDbDictionaryPtr ext = openDictionary(impl->m_extensionDictionary, kForWrite);
    OdDbObjectId fieldsId = ext->getAt(OdString(kFieldKey));
    OdDbDictionaryPtr fields;
    if (fieldsId.isNull()) {
      fields = newHardDictionary();
      ext->setAt(OdString(kFieldKey), fields.get());
    } else {
      fields = openDictionary(fieldsId, kForWrite);
    }
    return fields->setAt(name, field);
  }
  if (impl->m_pHeldDictionary.isNull()) impl->m_pHeldDictionary = odCreateRxDictionary(false, false);
  OdRxDictionary* held = static_cast<OdRxDictionary*>(impl->m_pHeldDictionary.get());
  OdRxObjectPtr entry = held->valueByKey(OdString(kFieldKey));
  OdRxDictionary* fields = entry.isNull() ? nullptr : dynamic_cast<OdRxDictionary*>(entry.get());
  if (!entry.isNull() && !fields) throw OdError_NotThatKindOfClass(entry->isA(), nullptr);
  if (!fields) {
    OdRxDictionaryPtr made = odCreateRxDictionary(false, false);
    held->insertOrReplace(OdString(kFieldKey), made.get());
    fields = made.get();
  }
  OdSmartPtr<FieldContainer> container = FieldContainerImpl::createObject();
  if (!fieldImpl->m_id.isNull()) container->id = fieldImpl->m_id;
  else container->field = field;
  fields->insertOrReplace(name, container.get());
  return fieldImpl->m_id;
}

OdDbObjectId OdDbObject::removeField(const OdString& name)
{
  assertWriteEnabled();
  OdDbObjectImpl* impl = m_pImpl;
  if (impl->m_id.isNull()) {
    FieldContainer* container = heldField(impl, name);
    if (!container) return OdDbObjectId();
    OdDbObjectId id = container->id;
    heldFields(impl)->eraseByKey(name);
    return id;
  }
  OdDbObjectId id = getFieldId(name);
  if (!id.isNull()) removeField(id);
  return id;
}

OdResult OdDbObject::removeField(const OdDbObjectId& fieldId)
{
  if (fieldId.isNull()) return eInvalidInput;
  assertWriteEnabled();
  OdDbObjectImpl* impl = assertReadEnabled();
  if (isField(this)) {
    OdDbObjectPtr field = fieldId.openObjectOrThrow(kForWrite);
    field->setOwnerId(OdDbObjectId());
    return eOk;
  }
  OdDbObjectId fieldsId = getFieldDictionary();
  if (fieldsId.isNull()) return eOk;
  OdDbDictionaryPtr fields = openDictionary(fieldsId, kForWrite);
  fields->removeId(fieldId);
  if (fields->numEntries() == 0) openDictionary(impl->m_extensionDictionary, kForWrite)->remove(OdString(kFieldKey));
  return eOk;
}

void odDbMakeHeldDictionariesResident(OdDbObject* object)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  OdRxObjectPtr held = impl->m_pHeldDictionary;
  impl->m_pHeldDictionary.release();
  OdRxDictionary* dictionary = static_cast<OdRxDictionary*>(held.get());
  if (!dictionary || impl->m_id.isNull()) return;
  OdRxObjectPtr entry = dictionary->valueByKey(OdString(kFieldKey));
  OdRxDictionary* fields = dynamic_cast<OdRxDictionary*>(entry.get());
  if (!fields) return;
  object->createExtensionDictionary();
  OdDbDictionaryPtr ext = openDictionary(impl->m_extensionDictionary, OdDbObject::kForWrite);
  OdDbDictionaryPtr resident = newHardDictionary();
  ext->setAt(OdString(kFieldKey), resident.get());
  for (OdRxDictionaryIteratorPtr it = fields->createIterator(kOdRxDictIterSequential); !it->atEnd(); it->advance()) {
    FieldContainer* container = dynamic_cast<FieldContainer*>(it->currentObject().get());
    if (!container) continue;
    OdDbObjectPtr field = container->id.isNull() ? container->field : container->id.openObjectOrThrow(OdDbObject::kForWrite);
    if (!field.isNull()) resident->setAt(it->currentKey(), field.get());
  }
}
