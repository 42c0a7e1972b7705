// The annotation-scale collection over the drawing's scale list, and the behaviour it shares
// with the view collection and the iterators.
#include "database/annotation/OdDbAnnotationScaleCollection.h"
#include <cstdio>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbAnnotationScaleCollectionImpl.h"
#include "database/annotation/OdDbAnnotationScaleCollectionIterator.h"
#include "database/annotation/OdDbScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyObject.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// The scale list of the drawing (made with the default scales when missing), open for the
// mode; null when there is no drawing or the list does not open as a dictionary.
OdDbDictionaryPtr openScaleList(OdDbDatabase* database, OdDbObject::OpenMode mode)
{
  if (!database) return OdDbDictionaryPtr();
  // Passing true means that even a plain question such as hasContext can add a scale list to a
  // drawing that had none.
  const OdDbObjectId id = database->getScaleListDictionaryId(true);
  return OdDbDictionary::castFrom(id.openObject(mode).get());
}

// The entry as a scale; OdError_NotThatKindOfClass for another object.
OdDbScalePtr requireScale(const OdDbObjectPtr& object)
{
  OdDbScalePtr scale = OdDbScale::castFrom(object.get());
  // A null object is let through as a null scale, so callers still have to test the result.
  if (scale.isNull() && !object.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbScale::desc());
  return scale;
}

// The key of a new scale: a letter for the tens and a digit, "A0" for the first entry.
OdString scaleKey(OdUInt32 index)
{
  char text[32];
  // Index 0 gives "A0", 12 gives "B2" and 25 gives "C5".
  std::snprintf(text, sizeof text, "%c%u", char('A' + index / 10), index % 10);
  return OdString(text);
}
}  // namespace

OdDbAnnotationScaleCollectionImpl::~OdDbAnnotationScaleCollectionImpl() = default;

// Settles both which class createContext makes and which contexts addContext accepts; null while
// the class is not registered.
OdRxClass* OdDbAnnotationScaleCollectionImpl::contextClass() const { return OdDbAnnotationScale::desc(); }

OdDbObjectContextPtr OdDbAnnotationScaleCollectionImpl::createContext(const OdDbObjectId& scaleId) const
{
  OdRxClass* cls = contextClass();
  if (!cls) throw OdError(eNotInitializedYet);
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::castFrom(cls->createInstance().get());
  if (context.isNull()) throw OdError(eNotInitializedYet);
  // Only the id is filled in. The stored name stays empty, so the context depends on the scale
  // object for its name and units.
  context->setScaleId(scaleId);
  return OdDbObjectContextPtr(context.get());
}

OdDbObjectContextPtr OdDbAnnotationScaleCollectionImpl::currentContext(const OdDbObject* requestingObject)
{
  // Once a context is held it is answered as it is: neither the requesting object nor CANNOSCALE
  // is consulted until m_pCurrent is released or replaced. A null result is not remembered, so the
  // next call asks the drawing again.
  if (m_pCurrent.isNull()) {
    OdDbDatabase* database = requestingObject ? requestingObject->database() : nullptr;
    if (!database) database = m_pDatabase;
    if (database) m_pCurrent = OdDbObjectContext::castFrom(database->getCANNOSCALE().get());
  }
  return m_pCurrent;
}

OdResult OdDbAnnotationScaleCollectionImpl::setCurrentContext(const OdDbObjectContext* context)
{
  if (!context) return eInvalidInput;
  const OdString name = context->getName();
  if (name.isEmpty()) return eInvalidInput;
  if (!hasContext(name)) return eKeyNotFound;
  // The context kept is a new one for the entry of this drawing's list, not the caller's, which
  // may be detached or belong to another drawing. CANNOSCALE itself is not written here.
  m_pCurrent = getContext(name);
  return eOk;
}

OdResult OdDbAnnotationScaleCollectionImpl::addContext(const OdDbObjectContext* context)
{
  OdRxClass* cls = contextClass();
  // The class check is what makes the static_cast below valid.
  if (!context || !cls || !context->isA() || !context->isA()->isDerivedFrom(cls)) return eInvalidInput;
  const OdDbAnnotationScale* scale = static_cast<const OdDbAnnotationScale*>(context);
  const OdString name = scale->getName();
  if (name.isEmpty()) return eInvalidInput;
  // The name alone decides: an existing scale of that name keeps its units even when the given
  // context has others.
  if (hasContext(name)) return eOk;
  OdDbDictionaryPtr list = openScaleList(m_pDatabase, OdDbObject::kForWrite);
  if (list.isNull()) return eNullObjectPointer;
  OdDbScalePtr made = OdDbScale::createObject();
  double units = 1.0;
  // The values are copied through the getters, so a detached context works as well as one that
  // stands for a scale object elsewhere.
  scale->getDrawingUnits(units);
  made->setDrawingUnits(units);
  scale->getPaperUnits(units);
  made->setPaperUnits(units);
  made->setScaleFlag(false);
  made->setIsUnitScale(false);
  made->setScaleName(name);
  // A key already taken (a list whose keys are not contiguous) is not replaced: that would
  // drop the scale stored under it.
  OdUInt32 index = list->numEntries();
  while (!list->getAt(scaleKey(index)).isNull()) ++index;
  // With 17 entries from "A0" to "B6" the new key is "B7". After "A3" is removed there are 16, the
  // search starts at the taken "B6" and again ends at "B7".
  list->setAt(scaleKey(index), made.get());
  return eOk;
}

OdResult OdDbAnnotationScaleCollectionImpl::removeContext(const OdString& contextName)
{
  // Must come before the entry is removed, since the current context reads its name from the scale
  // object. The current context is dropped even if the list turns out to have no such entry; the
  // next currentContext call then goes back to CANNOSCALE.
  if (!m_pCurrent.isNull() && m_pCurrent->getName() == contextName) m_pCurrent.release();
  OdDbDictionaryPtr list = openScaleList(m_pDatabase, OdDbObject::kForWrite);
  if (list.isNull()) return eKeyNotFound;
  OdDbObjectId found;
  for (OdDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next()) {
    OdDbScalePtr scale = requireScale(it->getObject(OdDbObject::kForRead));
    if (!scale.isNull() && scale->scaleName() == contextName) {
      found = it->objectId();
      break;
    }
  }
  if (found.isNull()) return eKeyNotFound;
  // Done after the loop, so the dictionary does not change under its iterator.
  list->removeId(found);
  return eOk;
}

OdDbObjectContextPtr OdDbAnnotationScaleCollectionImpl::contextForId(const OdDbObjectId& id) const
{
  // The object is not checked to be a scale. If it is something else, the context is still made
  // and its getters raise OdError_NotThatKindOfClass later.
  if (!id.isValid()) return OdDbObjectContextPtr();
  return createContext(id);
}

OdDbObjectContextPtr OdDbAnnotationScaleCollectionImpl::getContext(const OdString& contextName) const
{
  OdDbDictionaryPtr list = openScaleList(m_pDatabase, OdDbObject::kForRead);
  if (list.isNull()) return OdDbObjectContextPtr();
  for (OdDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr object = it->getObject(OdDbObject::kForRead);
    OdDbScalePtr scale = OdDbScale::castFrom(object.get());
    if (scale.isNull() && !object.isNull()) {
      // A scale kept as a proxy becomes a scale again once its load is completed.
      object.release();
      // The read access had to be given up first, as an object open for read cannot simply be
      // opened again for write. Through this branch a lookup by name can change the drawing.
      OdDbObjectPtr writable = it->getObject(OdDbObject::kForWrite);
      if (OdDbProxyObject* proxy = dynamic_cast<OdDbProxyObject*>(writable.get()))
        OdDbObjectImpl::getImpl(proxy)->completeLoad(proxy, 0, m_pDatabase->originalFileVersion());
      writable.release();
      // Opened anew because completing the load replaces the proxy. An entry that is still no
      // scale leaves this null and is passed over by the next test.
      scale = OdDbScale::castFrom(it->getObject(OdDbObject::kForRead).get());
    }
    if (scale.isNull() || scale->scaleName() != contextName) continue;
    return createContext(it->objectId());
  }
  return OdDbObjectContextPtr();
}

bool OdDbAnnotationScaleCollectionImpl::hasContext(const OdString& contextName) const
{
  OdDbDictionaryPtr list = openScaleList(m_pDatabase, OdDbObject::kForRead);
  if (list.isNull()) return false;
  for (OdDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next()) {
    // Stricter than getContext: an entry of another class reached before the name is found raises
    // an error and is not skipped.
    OdDbScalePtr scale = requireScale(it->getObject(OdDbObject::kForRead));
    if (!scale.isNull() && scale->scaleName() == contextName) return true;
  }
  return false;
}

OdDbDictionaryIteratorPtr OdDbAnnotationScaleCollectionImpl::scaleListIterator() const
{
  OdDbDictionaryPtr list = openScaleList(m_pDatabase, OdDbObject::kForRead);
  // A drawing without a usable list gives a null iterator, which the functions below treat as
  // already at its end.
  return list.isNull() ? OdDbDictionaryIteratorPtr() : list->newIterator();
}

bool odDbScaleListIteratorNext(OdRxObject* holder)
{
  // The cast is unchecked, so the holder must be null or the dictionary iterator that
  // scaleListIterator returned.
  OdDbDictionaryIterator* it = static_cast<OdDbDictionaryIterator*>(holder);
  return it && it->next();
}

bool odDbScaleListIteratorDone(const OdRxObject* holder)
{
  const OdDbDictionaryIterator* it = static_cast<const OdDbDictionaryIterator*>(holder);
  return !it || it->done();
}

OdDbObjectContextPtr odDbScaleListIteratorContext(const OdRxObject* holder)
{
  const OdDbDictionaryIterator* it = static_cast<const OdDbDictionaryIterator*>(holder);
  if (!it || it->done()) return OdDbObjectContextPtr();
  // Null here does not mean the end of the list: the iterator may stand on an entry that is no
  // scale, so a loop must rely on odDbScaleListIteratorDone.
  if (OdDbScale::castFrom(it->getObject(OdDbObject::kForRead).get()).isNull()) return OdDbObjectContextPtr();
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
  context->setScaleId(it->objectId());
  return OdDbObjectContextPtr(context.get());
}

KIT_RX_DEFINE_DYNAMIC(OdDbAnnotationScaleCollection, OdDbObjectContextCollection)
OD_DB_SCALE_COLLECTION_MEMBERS(OdDbAnnotationScaleCollection, OdDbAnnotationScaleCollectionImpl,
                               OdDbAnnotationScaleCollectionIterator, OD_T("ACDB_ANNOTATIONSCALES"))

KIT_RX_DEFINE_DYNAMIC(OdDbAnnotationScaleCollectionIterator, OdDbObjectContextCollectionIterator)
OD_DB_SCALE_ITERATOR_MEMBERS(OdDbAnnotationScaleCollectionIterator)

OdDbAnnotationScaleCollectionPtr odDbCreateAnnotationScaleCollection(OdDbDatabase* database)
{
  // A drawing made before the database module has registered its classes still gets its
  // collection, made by the class's own constructor.
  OdRxClass* cls = OdDbAnnotationScaleCollection::desc();
  OdDbAnnotationScaleCollectionPtr collection =
      cls ? OdDbAnnotationScaleCollection::castFrom(cls->createInstance().get()) : OdDbAnnotationScaleCollection::createObject();
  if (collection.isNull()) throw OdError(eNotInitializedYet);
  // A class descriptor creates objects without arguments, so the drawing can only be handed over
  // afterwards.
  collection->setDatabase(database);
  return collection;
}
