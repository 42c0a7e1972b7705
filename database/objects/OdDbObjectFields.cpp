// Fields attached to an object under property names: in the "ACAD_FIELD" dictionary of its
// extension dictionary, or in run-time dictionaries held in its place before it is resident.
#include "database/objects/OdDbDictionary.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/fields/OdDbFieldList.h"
#include "database/core/database/OdDbDatabaseAccess.h"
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
const OdChar kFieldListKey[] = u"ACAD_FIELDLIST";

// A field of a non-resident object: its id when the field is resident, else the field itself.
class FieldContainer : public OdRxObject
{
public:
  OdDbObjectId id;
  OdDbObjectPtr field;
};
typedef OdRxObjectImpl<FieldContainer> FieldContainerImpl;

OdDbDictionaryPtr openFieldsDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  return odDbOpenDictionary(id, mode);
}

OdRxDictionary* heldFields(const OdDbObjectImpl* impl)
{
  OdRxDictionary* held = static_cast<OdRxDictionary*>(impl->heldDictionary());
  if (!held) return nullptr;
  OdRxObjectPtr entry = held->valueByKey(OdString(kFieldKey));
  return dynamic_cast<OdRxDictionary*>(entry.get());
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

// Gives a field without an id one in the database (no owner yet); a field with an id keeps it.
void prepareField(OdDbObject* field, OdDbDatabase* database)
{
  if (OdDbField* asField = dynamic_cast<OdDbField*>(field)) {
    asField->postInDatabase(database);
  } else if (OdDbObjectImpl::getImpl(field)->m_id.isNull()) {
    OdDbAccess::addObject(database, field, OdDbObjectId());
  }
}

// The database's field list opened for write, made under "ACAD_FIELDLIST" in the
// named-objects dictionary when create asks for it. Null when the database has no
// named-objects dictionary, or no list and none is to be made.
OdDbFieldListPtr openFieldList(OdDbDatabase* database, bool create)
{
  OdDbObjectId namedId = database ? OdDbAccess::namedObjectsDictionaryId(database) : OdDbObjectId();
  if (namedId.isNull()) return OdDbFieldListPtr();
  OdDbDictionaryPtr named = openFieldsDictionary(namedId, create ? OdDbObject::kForWrite : OdDbObject::kForRead);
  OdDbObjectId listId = named->getAt(OdString(kFieldListKey));
  if (!listId.isNull() && !listId.isErased()) {
    OdDbObjectPtr object = listId.openObjectOrThrow(OdDbObject::kForWrite);
    OdDbFieldList* list = dynamic_cast<OdDbFieldList*>(object.get());
    if (!list) throw OdError_NotThatKindOfClass(object->isA(), OdDbFieldList::desc());
    return OdDbFieldListPtr(list);
  }
  if (!create) return OdDbFieldListPtr();
  if (!OdDbFieldList::desc()) throw OdError(eNotInitializedYet);
  OdDbFieldListPtr list = OdDbFieldList::createObject();
  if (list.isNull()) throw OdError(eOutOfMemory);
  named->setAt(OdString(kFieldListKey), list.get());
  return list;
}


// A field of a non-resident object waits in the held run-time dictionaries: its id when the
// field is resident, else the field itself.
void holdField(OdDbObjectImpl* impl, const OdString& name, OdDbObject* field)
{
  if (!impl->heldDictionary()) impl->extras().m_pHeldDictionary = odCreateRxDictionary(false, false);
  OdRxDictionary* held = static_cast<OdRxDictionary*>(impl->heldDictionary());
  OdRxObjectPtr entry = held->valueByKey(OdString(kFieldKey));
  OdRxDictionary* fields = entry.isNull() ? nullptr : dynamic_cast<OdRxDictionary*>(entry.get());
  if (!entry.isNull() && !fields) throw OdError_NotThatKindOfClass(entry->isA(), nullptr);
  if (!fields) {
    OdRxDictionaryPtr made = odCreateRxDictionary(false, false);
    held->insertOrReplace(OdString(kFieldKey), made.get());
    fields = made.get();
  }
  OdSmartPtr<FieldContainer> container = FieldContainerImpl::createObject();
  const OdDbObjectId& fieldId = OdDbObjectImpl::getImpl(field)->m_id;
  if (!fieldId.isNull()) container->id = fieldId;
  else container->field = field;
  fields->insertOrReplace(name, container.get());
}
}  // namespace

void odDbListField(OdDbDatabase* database, const OdDbObjectId& fieldId)
{
  OdDbFieldListPtr list = openFieldList(database, true);
  if (!list.isNull()) list->add(fieldId);
}

OdDbObjectId OdDbObject::getFieldDictionary() const
{
  OdDbObjectId ext = extensionDictionary();  // checks read access
  if (ext.isNull()) return OdDbObjectId();
  return openFieldsDictionary(ext, kForRead)->getAt(OdString(kFieldKey));
}

OdDbObjectPtr OdDbObject::openFieldDictionary(OpenMode mode) const
{
  OdDbObjectId id = getFieldDictionary();
  if (id.isNull()) return OdDbObjectPtr();
  return OdDbObjectPtr(openFieldsDictionary(id, mode).get());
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
  return openFieldsDictionary(dictionaryId, kForRead)->getAt(name);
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
  OdDbDatabase* database = impl->database();
  if (!database) throw OdError(eNoDatabase);
  if (!field) throw OdError(eInvalidInput);
  OdDbObjectImpl* fieldImpl = OdDbObjectImpl::getImpl(field);
  const bool resident = !impl->m_id.isNull();
  if (resident) prepareField(field, database);

  if (OdDbField* parent = dynamic_cast<OdDbField*>(this)) {
    // A field owns its nested fields through its child ids, not through a dictionary.
    if (!resident) return OdDbObjectId();
    implOf(parent)->attachChild(field);
  } else if (resident) {
    createExtensionDictionary();
    OdDbDictionaryPtr ext = openFieldsDictionary(impl->m_extensionDictionary, kForWrite);
    OdDbObjectId fieldsId = ext->getAt(OdString(kFieldKey));
    OdDbDictionaryPtr fields;
    if (fieldsId.isNull()) {
      fields = newHardDictionary();
      ext->setAt(OdString(kFieldKey), fields.get());
    } else {
      fields = openFieldsDictionary(fieldsId, kForWrite);
    }
    fields->setAt(name, field);
  } else {
    holdField(impl, name, field);
  }
  if (!fieldImpl->m_id.isNull()) odDbListField(database, fieldImpl->m_id);
  return fieldImpl->m_id;
}

OdDbObjectId OdDbObject::removeField(const OdString& name)
{
  assertWriteEnabled();
  OdDbObjectImpl* impl = m_pImpl;
  if (impl->m_id.isNull()) {
    // Before the object is resident its fields are held here; the entry goes with its name.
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
  if (OdDbField* parent = dynamic_cast<OdDbField*>(this)) {
    // Only a child of this field is let go: another field keeps its owner.
    OdDbFieldImpl* parentImpl = implOf(parent);
    if (!parentImpl->m_childIds.contains(fieldId)) return eOk;
    OdDbObjectPtr child = fieldId.openObjectOrThrow(kForWrite);
    child->setOwnerId(OdDbObjectId());
    parentImpl->detachChild(fieldId);
    return eOk;
  }
  OdDbObjectId fieldsId = getFieldDictionary();
  if (fieldsId.isNull()) return eOk;
  OdDbDictionaryPtr fields = openFieldsDictionary(fieldsId, kForWrite);
  fields->removeId(fieldId);
  if (fields->numEntries() == 0) {
    // The emptied dictionary leaves the extension dictionary and is erased with it, so that
    // no object remains whose owner does not list it.
    openFieldsDictionary(impl->m_extensionDictionary, kForWrite)->remove(OdString(kFieldKey));
    fields->erase(true);
  }
  OdDbFieldListPtr list = openFieldList(impl->database(), false);
  if (!list.isNull()) list->removeField(fieldId);
  return eOk;
}

void odDbMakeHeldDictionariesResident(OdDbObject* object)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  OdRxObjectPtr held = impl->takeHeldDictionary();
  OdRxDictionary* dictionary = static_cast<OdRxDictionary*>(held.get());
  if (!dictionary || impl->m_id.isNull()) return;
  OdRxObjectPtr entry = dictionary->valueByKey(OdString(kFieldKey));
  OdRxDictionary* fields = dynamic_cast<OdRxDictionary*>(entry.get());
  if (!fields) return;
  object->createExtensionDictionary();
  OdDbDictionaryPtr ext = openFieldsDictionary(impl->m_extensionDictionary, OdDbObject::kForWrite);
  OdDbDictionaryPtr resident = newHardDictionary();
  ext->setAt(OdString(kFieldKey), resident.get());
  for (OdRxDictionaryIteratorPtr it = fields->createIterator(kOdRxDictIterSequential); !it->atEnd(); it->advance()) {
    FieldContainer* container = dynamic_cast<FieldContainer*>(it->currentObject().get());
    if (!container) continue;
    OdDbObjectPtr field = container->id.isNull() ? container->field : container->id.openObjectOrThrow(OdDbObject::kForWrite);
    if (field.isNull()) continue;
    resident->setAt(it->currentKey(), field.get());
    // Fields that became resident with the object join the database's field list as well.
    odDbListField(impl->database(), OdDbObjectImpl::getImpl(field.get())->m_id);
  }
}
