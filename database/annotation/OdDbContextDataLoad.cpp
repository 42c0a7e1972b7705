// The pass after a read that fills the context-data maps of annotative entities from their
// extension dictionaries.
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAnnoScaleInfo.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/objects/OdDbStub.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"

#include <atomic>
#include <map>
#include <unordered_map>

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

// What the pass asks of the blocks that references insert, answered once per block and
// protocol: whether the annotative protocol calls a reference of the block annotative (the
// kit's protocol answers as the block's extended data say, so every reference of one block
// gets the same answer; asking it opens and closes the block). A reference that holds a block
// of its own is asked itself. Forgotten when a decomposition is restored, which erases its
// block.
class AnnotativeBlocks
{
public:
  bool annotative(const OdDbAnnotativeObjectPE* protocol, const OdDbBlockReference* reference)
  {
    const OdDbBlockReferenceImpl* impl = static_cast<const OdDbBlockReferenceImpl*>(OdDbObjectImpl::getImpl(reference));
    if (!impl->m_pHeldBlock.isNull()) return protocol->isAnnotative(reference);
    const Key key(protocol, impl->m_blockId.stub());
    auto known = m_known.find(key);
    if (known != m_known.end()) return known->second;
    ++s_asked;
    const bool answer = protocol->isAnnotative(reference);
    m_known.emplace(key, answer);
    return answer;
  }
  void forget() { m_known.clear(); }
  static std::atomic<unsigned long> s_asked;

private:
  typedef std::pair<const void*, const void*> Key;
  std::map<Key, bool> m_known;
};

std::atomic<unsigned long> AnnotativeBlocks::s_asked{0};

// A reference to an annotative block without annotation-scale data gets those of the current
// annotation scale, saved with it.
void completeAnnotativeReference(OdDbBlockReference* reference, AnnotativeBlocks& blocks)
{
  OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(reference);
  if (annotative.isNull() || !blocks.annotative(annotative.get(), reference)) return;
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(reference).get());
  OdDbDatabase* database = reference->database();
  if (pe.isNull() || !database) return;
  OdRxObjectPtr current = database->getCANNOSCALE();
  OdDbObjectContextPtr scale = OdDbObjectContext::castFrom(current.get());
  if (scale.isNull()) return;
  OdDbContextDataManager* map = OdDbObjectImpl::getImpl(reference)->contextDataManager();
  if (!map) return;
  OdDbContextDataSubManager* scales = map->getSubManager(scale->collectionName());
  if (scales && scales->getDataCount() > 0) return;
  reference->upgradeOpen();
  if (pe->addContext(reference, *scale) == eOk) map->saveToExtensionDictionary(reference);
}

// A decomposed copy inside its "*U" block: owned by an anonymous block whose first reference
// carries the decomposition mark, or that no reference inserts.
bool isDecomposedCopy(const OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(entity->ownerId().openObject().get());
  if (owner.isNull() || !owner->isAnonymous()) return false;
  OdArray<OdDbObjectId> references;
  owner->getBlockReferenceIds(references);
  if (references.isEmpty()) return true;
  OdDbObjectPtr first = references[0].openObject();
  return !first.isNull() && odDbHasAnnotativeMark(first.get(), OdString(kOdDbAnnotativeDecompositionApp));
}

// Whether the reference's list of attributes holds anything (ids or held entities): a walk
// over an empty list is not made.
bool hasAttributes(const OdDbBlockReference* reference)
{
  const OdEntityContainer* list = static_cast<const OdDbBlockReferenceImpl*>(OdDbObjectImpl::getImpl(reference))->attributes();
  return list && (!list->isEmpty() || !list->isResolved());
}

// What the pass asks of the drawing's layers, answered once per layer: whether a layer
// carries the mark of a decomposition layer (a mark is only added when such a layer is made,
// never during the pass).
class DecompositionLayers
{
public:
  explicit DecompositionLayers(OdDbDatabase* database) : m_application(kOdDbAnnotativeDecompositionApp)
  {
    OdDbSymbolTablePtr layers =
        database ? OdDbSymbolTable::castFrom(database->getLayerTableId().openObject().get()) : OdDbSymbolTablePtr();
    if (layers.isNull()) {
      m_anyMarked = true;  // nothing known: every sequence end is looked at
      return;
    }
    for (OdDbSymbolTableIteratorPtr it = layers->newIterator(true, false); !it->done(); it->step())
      if (marked(it->getRecordId())) m_anyMarked = true;
  }

  const OdString& application() const { return m_application; }

  // Whether the object that the layer id names (erased or not) carries the mark.
  bool marked(const OdDbObjectId& layerId)
  {
    auto known = m_marked.find(layerId.stub());
    if (known != m_marked.end()) return known->second;
    ++m_opened;
    OdDbObjectPtr layer = layerId.openObject(OdDbObject::kForRead, true);
    const bool mark = !layer.isNull() && odDbHasAnnotativeMark(layer.get(), m_application);
    if (mark) m_anyMarked = true;
    m_marked.emplace(layerId.stub(), mark);
    return mark;
  }

  // False while no layer of the drawing is a decomposition layer: then no entity is on one.
  bool anyMarked() const { return m_anyMarked; }
  unsigned long opened() const { return m_opened; }

private:
  const OdString m_application;
  std::unordered_map<const OdDbStub*, bool> m_marked;
  bool m_anyMarked = false;
  unsigned long m_opened = 0;
};

std::atomic<unsigned long> s_layerOpens{0};

// An entity left on the layer of one scale of a decomposition (a file of an older release
// kept only the current scale's form) becomes annotative again, with that scale, on the layer
// it came from. Whether it is a decomposed copy is asked of the entity that the block holds
// (a sequence end goes with its owner).
void completeDecompositionLayer(OdDbEntity* entity, const OdDbEntity* held, DecompositionLayers& layers)
{
  const OdDbObjectId layerId = entity->layerId();
  if (layerId.isNull() || !layers.marked(layerId)) return;
  if (isDecomposedCopy(held)) return;
  const bool layerErased = layerId.isErased();
  OdDbObjectId source;
  if (odDbReadAnnoScaleInfo(layerId, &source).isNull()) {
    if (!layerErased) return;
    OdDbObjectPtr erased = layerId.openObject(OdDbObject::kForWrite, true);
    entity->upgradeOpen();
    if (!erased.isNull() && !OdDbLayerTableRecord::castFrom(erased.get()).isNull()) erased->erase(false);
    else entity->setLayer(entity->database()->getLayerZeroId(), true, true);
    return;
  }
  OdDbAnnotationScalePtr scale = odDbAnnoScaleFromInfo(layerId);
  if (scale.isNull()) return;
  entity->upgradeOpen();
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(entity).get());
  OdDbContextDataManager* map = OdDbObjectImpl::getImpl(entity)->contextDataManager();
  if (!pe.isNull() && map && !pe->hasContext(entity, *scale)) {
    pe->addContext(entity, *scale);
    map->saveToExtensionDictionary(entity);
    if (OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(entity)) annotative->setAnnotative(entity, true);
  }
  // The decomposition layer may be erased: it is not looked at.
  if (!source.isNull()) entity->setLayer(source, true, true);
  // A dimension's block was drawn for the one scale it was saved at: it is built again.
  if (OdDbDimension* dimension = odDbKindOf<OdDbDimension>(entity)) odDimRecomputeBlock(dimension, true);
}

// The sequence end that closes the entity's sub-entities takes the same completion: a
// reference does not pass its layer on to it. Only looked for while a decomposition layer
// is there for it to be on.
void completeSequenceEnd(const OdDbEntity* owner, DecompositionLayers& layers)
{
  if (!layers.anyMarked()) return;
  OdEntitySeqEndContainer* list = OdDbObjectImpl::getImpl(owner)->subEntityList(false);
  if (!list || list->m_sequenceEndId.isNull()) return;
  OdDbSequenceEndPtr end = list->openSeqEnd(OdDbObject::kForRead);
  if (!end.isNull()) completeDecompositionLayer(end.get(), owner, layers);
}
}  // namespace

namespace
{
// Whether the entity is loaded and the pass has nothing to do with it, found without opening
// it: not a reference, no extension dictionary to hold context data, not on a decomposition
// layer, and no decomposition layer for its sequence end to be on.
bool nothingToDo(const OdDbObjectId& id, DecompositionLayers& layers)
{
  OdDbStub* stub = id.stub();
  if (!stub || stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2) || layers.anyMarked()) return false;
  OdDbEntity* entity = odDbResidentObjectAs<OdDbEntity>(stub);
  if (!entity || odDbKindOf<OdDbBlockReference>(entity)) return false;
  OdDbEntityImpl* impl = static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(entity));
  if (!impl->m_extensionDictionary.isNull()) return false;
  const OdDbObjectId layer = impl->layerId();
  return layer.isNull() || !layers.marked(layer);
}
}  // namespace

void odDbLoadContextDataMaps(OdDbDatabase* database)
{
  if (!database) return;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(database->getBlockTableId().openObject().get());
  if (blocks.isNull()) return;
  DecompositionLayers layers(database);
  AnnotativeBlocks annotativeBlocks;
  for (OdDbSymbolTableIteratorPtr record = blocks->newIterator(); !record->done(); record->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(record->getRecord().get());
    if (block.isNull()) continue;
    // The block's walk visits the list as it was when it began (the pass may change it); a
    // resolved external reference walks the drawing attached.
    for (OdDbObjectIteratorPtr it = block->newIterator(true, false); !it->done(); it->step(true, false)) {
      const OdDbObjectId id = it->objectId();
      if (id.isNull() || id.isErased() || nothingToDo(id, layers)) continue;
      OdDbObjectPtr object;
      if (id.openObjectResult(object, OdDbObject::kForRead, false) != eOk) continue;
      OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
      if (entity.isNull()) continue;
      // A reference that stands for a decomposed object becomes that object again; the
      // restored object comes with its map.
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
      if (!reference.isNull() && odDbRestoreDecomposition(reference.get())) {
        annotativeBlocks.forget();
        continue;
      }
      loadMap(entity.get());
      completeDecompositionLayer(entity.get(), entity.get(), layers);
      completeSequenceEnd(entity.get(), layers);
      if (reference.isNull()) continue;
      completeAnnotativeReference(reference.get(), annotativeBlocks);
      if (!hasAttributes(reference.get())) continue;
      for (OdDbObjectIteratorPtr attribute = reference->attributeIterator(); !attribute->done(); attribute->step()) {
        OdDbEntityPtr owned = attribute->entity();
        if (!owned.isNull()) loadMap(owned.get());
      }
    }
  }
  s_layerOpens += layers.opened();
}

unsigned long odDbContextDataLayerOpens() { return s_layerOpens.load(std::memory_order_relaxed); }

unsigned long odDbContextDataBlockQuestions() { return AnnotativeBlocks::s_asked.load(std::memory_order_relaxed); }
