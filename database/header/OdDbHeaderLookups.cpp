// Lookups of standard dictionaries, handle binding and classes of a drawing.
#include "database/header/OdDbHeaderLookups.h"

#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"

namespace {
// These creators are shared by every drawing in the process. One is read only when a lookup runs,
// so installing another later leaves dictionaries already made as they are.
OdDbStandardDictionaryCreator s_materialCreator = nullptr;
OdDbStandardDictionaryCreator s_visualStyleCreator = nullptr;

// Throws for a null database as well as for one without an implementation, so callers use the
// result unchecked.
OdDbDatabaseImpl* implOf(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl) throw OdError(eNullObjectPointer);
  return impl;
}

// Valid: not null, its stub holds an object, not erased.
bool isValid(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }

OdDbObjectId standardDictionary(OdDbDatabase* database, int slot, const OdChar* key, bool create,
                                OdDbStandardDictionaryCreator creator)
{
  OdDbDatabaseImpl* impl = implOf(database);
  // A reference into the drawing's own slot: each assignment to it below also updates what the
  // next call sees. A null or erased id left there fails the validity test, so that call searches
  // again.
  OdDbObjectId& cache = impl->m_dictionaryIds[slot];
  if (isValid(cache)) return cache;
  // With no named-objects dictionary there is nowhere to add an entry, so the result is null even
  // when create is true.
  if (impl->m_namedObjectsDictionaryId.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(impl->m_namedObjectsDictionaryId, OdDbObject::kForRead);
  const OdString name(key);
  cache = named->getAt(name);
  if (!isValid(cache) && create) {
    // A counter rather than a flag, so suspensions can nest: entered at 1, it goes to 2 here and
    // back to 1. Both the normal and the throwing path must lower it, or undo would stay suspended
    // for this drawing.
    ++impl->m_undoSuppression;
    try {
      if (creator) {
        named.release();  // the creator opens it for write itself
        cache = creator(database);
      } else {
        OdDbDictionaryPtr made = odDbCreateObject<OdDbDictionary>();
        // The dictionary was opened for read because most calls need no more; adding the entry
        // needs write access.
        named->upgradeOpen();
        cache = named->setAt(name, made.get());
      }
    } catch (...) {
      if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
      throw;
    }
    if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
  }
  return cache;
}
}  // namespace

OdDbObjectId odDbGetMaterialDictionaryId(OdDbDatabase* database, bool create)
{
  return standardDictionary(database, kMaterialDict, OD_T("ACAD_MATERIAL"), create, s_materialCreator);
}

OdDbObjectId odDbGetVisualStyleDictionaryId(OdDbDatabase* database, bool create)
{
  return standardDictionary(database, kVisualStyleDict, OD_T("ACAD_VISUALSTYLE"), create, s_visualStyleCreator);
}

void odDbSetMaterialDictionaryCreator(OdDbStandardDictionaryCreator creator) { s_materialCreator = creator; }
void odDbSetVisualStyleDictionaryCreator(OdDbStandardDictionaryCreator creator) { s_visualStyleCreator = creator; }

OdDbObjectId odDbGetSectionManagerId(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = implOf(database);
  if (impl->m_namedObjectsDictionaryId.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(impl->m_namedObjectsDictionaryId, OdDbObject::kForRead);
  return named->getAt(OdString(OD_T("ACAD_SECTION_MANAGER")));
}

void odDbBindObjectToHandle(OdDbDatabase* database, OdDbObject* object, OdUInt64& handle)
{
  OdDbDatabaseImpl* impl = implOf(database);
  if (!object) throw OdError(eInvalidInput);
  if (handle == 0) handle = impl->newHandle();
  if (handle == 0) throw OdError(eInvalidInput);
  // An existing stub is reused, so ids already referring to this handle reach the object too.
  OdDbObjectId id = impl->handleMap()->find(handle);
  if (id.isNull()) id = impl->handleMap()->insert(database, handle);
  id.stub()->setObject(object);
}

OdRxClassPtr odDbFindDatabaseClass(OdDbDatabase* database, const OdString& name)
{
  if (!database) throw OdError(eNullObjectPointer);
  OdRxDictionary* classes = database->classDictionary();
  if (!classes) return OdRxClassPtr();
  OdRxObjectPtr found = classes->valueByKey(name);
  // Absence gives null, but an entry of the wrong kind throws below; this test also makes found
  // safe to dereference there.
  if (found.isNull()) return OdRxClassPtr();
  OdRxClassPtr cls = OdRxClass::castFrom(found.get());
  if (cls.isNull()) throw OdError_NotThatKindOfClass(found->isA(), OdRxClass::desc());
  return cls;
}
