// The extension dictionary of an object and the xrecords kept in it.
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace {
// Keeps an object's extension dictionary behind a single id field that may be null, live or
// erased, and treats an erased dictionary as absent when asked for it but as reusable when one is
// to be created. Opening goes through a class check that lets null pass and throws for an object
// of another class. The xrecord access builds on creation, so it can rely on a live dictionary.
OdDbDictionary* asDictionary(OdDbObject* object)
{
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object);
  if (object && !dictionary) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return dictionary;
}

OdDbDictionaryPtr openDictionary(const OdDbObjectId& id, OdDbObject::OpenMode mode, bool openErased = false)
{
  return odDbOpenDictionary(id, mode, openErased);
}
}  // namespace

// Throws when the id cannot be opened, so the result is never null.
OdDbDictionaryPtr odDbOpenDictionary(const OdDbObjectId& id, int mode, bool openErased)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode, openErased);
  return OdDbDictionaryPtr(asDictionary(object.get()));
}

OdDbObjectId OdDbObject::extensionDictionary() const
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull() || impl->m_extensionDictionary.isErased()) return OdDbObjectId();
  return impl->m_extensionDictionary;
}

// A live dictionary is left alone, an erased one is revived and emptied, and otherwise a new one
// is added with this object as owner.
void OdDbObject::createExtensionDictionary()
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) throw OdError(eNoDatabase);
  OdDbDictionaryPtr dictionary;
  if (!impl->m_extensionDictionary.isNull()) {
    if (!impl->m_extensionDictionary.isErased()) return;
    OdDbObjectPtr object = impl->m_extensionDictionary.openObject(kForWrite, true);
    if (!object.isNull()) {
      dictionary = asDictionary(object.get());
      dictionary->assertWriteEnabled();
      dictionary->erase(false);
      // The keys are gathered first because removing entries during the walk would disturb the
      // iterator.
      OdArray<OdString> keys;
      for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) keys.append(it->name());
      for (unsigned i = 0; i < keys.size(); ++i) dictionary->remove(keys[i]);
    }
  }
  if (dictionary.isNull()) {
    // Write access is demanded only here, where the id field changes; reviving keeps the same id.
    if (!impl->flag(kOdDbImplWriteEnabled)) throw OdError(eNotOpenedForWrite);
    dictionary = OdDbDictionary::createObject();
    if (dictionary.isNull()) throw OdError(eOutOfMemory);
    OdDbObjectId id = OdDbAccess::addObject(impl->database(), dictionary.get(), impl->m_id);
    if (id.isNull()) throw OdError(eNoDatabase);
    impl->m_extensionDictionary = id;
  }
  dictionary->setTreatElementsAsHard(true);
}

// True means no live dictionary remains, including when there was none; false means it still has
// entries and was kept.
bool OdDbObject::releaseExtensionDictionary()
{
  OdDbObjectImpl* impl = assertReadEnabled();
  if (impl->m_id.isNull()) return true;
  OdDbObjectPtr object;
  if (impl->m_extensionDictionary.openObjectResult(object, kForRead, false) != eOk) return true;
  OdDbDictionary* dictionary = asDictionary(object.get());
  if (dictionary->numEntries() != 0) return false;
  // Write access is taken only once the dictionary is known to be empty.
  dictionary->upgradeOpen();
  dictionary->erase(true);
  return true;
}

OdSmartPtr<OdDbXrecord> OdDbObject::getOrCreateXrecord(const OdString& key, int mergeStyle)
{
  assertReadEnabled();
  createExtensionDictionary();
  OdDbDictionaryPtr dictionary = openDictionary(m_pImpl->m_extensionDictionary, kForWrite);
  OdDbObjectPtr entry = dictionary->openAt(key, kForWrite);
  // An entry of another class does not count as found, and setAt below puts the new xrecord under
  // its key.
  if (OdDbXrecord* found = dynamic_cast<OdDbXrecord*>(entry.get())) {
    found->setMergeStyle(mergeStyle);
    return OdSmartPtr<OdDbXrecord>(found);
  }
  OdSmartPtr<OdDbXrecord> xrecord = OdDbXrecord::createObject();
  if (xrecord.isNull()) throw OdError(eNotInitializedYet);
  dictionary->setAt(key, xrecord.get());
  return xrecord;
}
