// The pass after a read that fills the context-data maps of annotative entities from their
// extension dictionaries.
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"

namespace
{
bool hasContextData(const OdDbObject* object)
{
  const OdDbObjectId extension = object->extensionDictionary();
  if (extension.isNull()) return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(extension.openObject().get());
  return !dictionary.isNull() && dictionary->has(OdString(OD_T("AcDbContextDataManager")));
}

void loadMap(OdDbEntity* entity)
{
  if (!hasContextData(entity)) return;
  OdDbEntityImpl* impl = static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(entity));
  if (!impl->contextDataManager()) impl->createContextDataMap();
  try {
    impl->contextDataManager()->loadFromDictionary(entity);
  } catch (const OdError& error) {
    // The drawing stays readable: this entity shows without its per-context data.
    impl->createContextDataMap();
    if (OdDbDatabase* database = entity->database())
      if (OdDbHostAppServices* host = database->appServices()) host->warningForError(error);
  }
}

// A reference to an annotative block without annotation-scale data gets those of the current
// annotation scale, saved with it.
void completeAnnotativeReference(OdDbBlockReference* reference)
{
  OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(reference);
  if (annotative.isNull() || !annotative->isAnnotative(reference)) return;
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(reference).get());
  OdDbDatabase* database = reference->database();
  if (pe.isNull() || !database) return;
  OdRxObjectPtr current = database->getCANNOSCALE();
  OdDbObjectContextPtr scale = OdDbObjectContext::castFrom(current.get());
  if (scale.isNull()) return;
  OdDbContextDataManager* map = OdDbObjectImpl::getImpl(reference)->contextDataManager();
  if (!map) return;
  OdDbContextDataSubManager* scales = map->getSubManager(scale->collectionName());
  if (scales && scales->entryCount() > 0) return;
  reference->upgradeOpen();
  if (pe->addContext(reference, *scale) == eOk) map->saveToObject(reference);
}

}  // namespace

void odDbLoadContextDataMaps(OdDbDatabase* database)
{
  if (!database) return;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(database->getBlockTableId().openObject().get());
  if (blocks.isNull()) return;
  for (OdDbSymbolTableIteratorPtr record = blocks->newIterator(); !record->done(); record->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(record->getRecord().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (entity.isNull()) continue;
      loadMap(entity.get());
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
      if (reference.isNull()) continue;
      completeAnnotativeReference(reference.get());
      for (OdDbObjectIteratorPtr attribute = reference->attributeIterator(); !attribute->done(); attribute->step()) {
        OdDbEntityPtr owned = attribute->entity();
        if (!owned.isNull()) loadMap(owned.get());
      }
    }
  }
}
