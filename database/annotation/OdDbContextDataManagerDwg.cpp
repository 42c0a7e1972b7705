// The context-data map on in-memory DWG filers (copy and undo): written after the entity's
// common fields and read back into the copy.
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The entry's data when it can be written: context data with a context.
OdDbObjectContextData* writableData(OdDbObject* object)
{
  // A null object, an object of another class and data without a context all end up as null here,
  // so the count and the write loop skip the same entries.
  OdDbObjectContextData* data = dynamic_cast<OdDbObjectContextData*>(object);
  return data && data->context() ? data : nullptr;
}

OdDbObjectId contextIdOf(const OdDbObjectContext* context)
{
  // The identifier is taken to be the address of the context's database stub, which is what lets
  // readDwg look the context up again by id.
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(context->uniqueIdentifier()));
}

// A count read from the filer; each item takes at least minBytes more of it.
OdUInt32 checkedCount(OdDbDwgFiler* filer, OdInt32 count, OdUInt64 minBytes)
{
  // A negative count is treated as an empty list. The bound divides the bytes left instead of
  // multiplying the count, so a huge count cannot overflow: with 100 bytes left and 8 per item, 12
  // items pass and 13 raise the error.
  if (count <= 0) return 0;
  if (OdUInt64(count) > filer->bytesLeft() / minBytes) throw OdError(eObjectImproperlyRead);
  return OdUInt32(count);
}
}  // namespace

void OdDbContextDataManager::writeToFiler(OdDbDwgFiler* filer) const
{
  filer->writeHardPointerId(m_dictionaryId);
  filer->writeInt32(OdInt32(m_subManagers.size()));
  for (const OdDbContextDataSubManager* subManager : m_subManagers) {
    filer->writeString(subManager->collectionName());
    filer->writeHardPointerId(subManager->dictionaryId());
    // The count goes ahead of the entries, so a first walk finds it with the same test as the
    // writing walk. If the two tests ever differed, the reader would lose its place in the stream.
    OdInt32 count = 0;
    for (auto it = subManager->newIterator(); !it.isDone(); it.next())
      if (writableData(it.contextData().get())) ++count;
    filer->writeInt32(count);
    for (auto it = subManager->newIterator(); !it.isDone(); it.next()) {
      const OdSmartPtr<OdDbObject> held = it.contextData();
      const OdDbObjectContextData* data = writableData(held.get());
      if (!data) continue;
      filer->writeHardPointerId(contextIdOf(data->context()));
      filer->writeHardPointerId(it.id());
      // No length is stored with the fields, so the reader has to make data of the same kind to
      // consume exactly what is written here.
      data->writeContextFields(filer);
    }
  }
}

OdResult OdDbContextDataManager::readDwg(OdDbObject* owner, OdDbObjectContextPE* contextPE, OdDbDwgFiler* filer)
{
  const bool copy = filer->filerKind() == OdDbFiler::kCopyFiler;
  const OdDbObjectId dictionary = filer->readHardPointerId();
  // The id is read even for a copy and dropped only afterwards, which keeps the stream position
  // right.
  m_dictionaryId = copy ? OdDbObjectId() : dictionary;
  // A collection takes at least its count and a name's length.
  const OdUInt32 collections = checkedCount(filer, filer->readInt32(), 8);
  // The owner's database comes first; the filer's serves an owner that is not in a database.
  OdDbDatabase* database = owner && owner->database() ? owner->database() : filer->database();
  for (OdUInt32 c = 0; c < collections; ++c) {
    const OdString name = filer->readString();
    const OdDbObjectId collectionDictionary = filer->readHardPointerId();
    OdDbContextDataSubManager* subManager = getSubManager(name);
    if (subManager) {
      subManager->clear();
    } else {
      subManager = new OdDbContextDataSubManager(name);
      // The name was just looked up and not found, so a duplicate key cannot occur, and the map
      // owns the new sub-manager from here on.
      addSubManager(subManager);
    }
    subManager->setDictionaryId(copy ? OdDbObjectId() : collectionDictionary);
    // An entry takes at least its two ids.
    const OdUInt32 entries = checkedCount(filer, filer->readInt32(), 2);
    // The entries stay null until setEntry fills them, so an exception part-way leaves null ones
    // behind; writeToFiler skips those.
    subManager->resize(entries);
    if (!entries) continue;
    OdDbObjectContextManagerPtr contexts = database ? database->objectContextManager() : OdDbObjectContextManagerPtr();
    OdDbObjectContextCollection* collection = contexts.isNull() ? nullptr : contexts->contextCollection(name);
    for (OdUInt32 e = 0; e < entries; ++e) {
      const OdDbObjectId contextId = filer->readHardPointerId();
      const OdDbObjectId dataId = filer->readHardPointerId();
      OdDbObjectContextPtr context = collection ? collection->contextForId(contextId) : OdDbObjectContextPtr();
      if (context.isNull()) throw OdError(eKeyNotFound);
      if (!contextPE)
        throw OdError_NotThatKindOfClass(owner ? owner->isA() : nullptr, OdDbObjectContextPE::desc());
      OdDbObjectContextDataPtr data = contextPE->createContextData(owner, *context);
      if (data.isNull()) throw OdError(eKeyNotFound);
      const OdResult read = data->readContextFields(filer);
      if (read != eOk) throw OdError(read);
      // The entry takes its own reference, so the data outlive the local pointer.
      subManager->setEntry(e, copy ? OdDbObjectId() : dataId, data.get());
    }
  }
  return eOk;
}

void OdDbContextDataManager::readFromFiler(OdDbDwgFiler* filer, OdDbObject* object)
{
  OdDbObjectContextPEPtr contextPE = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(object).get());
  // The result can be dropped because readDwg reports failures by throwing and otherwise returns
  // eOk. The local smart pointer keeps the extension alive during the call.
  readDwg(object, contextPE.get(), filer);
}
