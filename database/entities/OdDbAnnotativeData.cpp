// Annotative entities: their mark, the annotative test, the current scale's context data and
// the removal of the mark for R12 files.
#include "database/entities/OdDbAnnotativeData.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "database/blocks/OdDbAnnoScaleInfo.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/table/OdDbRecomposeData.h"
#include "runtime/OdError.h"

// Decides whether an object is annotative, picks the context data for a scale, and rewrites
// annotative entities when they are saved to releases before 2010. An entity counts as annotative
// when it has extended data under the application name and at least one entry in the scale
// collection of its context data manager. odDbPrepareAnnotativeForSave starts the save path: it
// strips the mark for R12, or hands the entity to decompose, which makes a clone per scale, or to
// keepCurrentScale. Both take geometry from odDbApplyContextData and layers from
// odDbDecompositionLayer, so a change to either shows in both results.
const OdChar* const kOdDbAnnotativeApp = OD_T("AcadAnnotative");
// Marks what a save puts in place of annotative objects: decomposition layers and the reference
// made by decompose. This mark does not make an object annotative for odDbIsAnnotative, while
// odDbIsAnnotativeByXData falls back to it.
const OdChar* const kOdDbAnnotativeDecompositionApp = OD_T("AcadAnnotativeDecomposition");

namespace
{
const OdChar* const kScales = OD_T("ACDB_ANNOTATIONSCALES");

OdResBufPtr group(int code)
{
  return OdResBuf::newRb(code);
}

// Null for a null object, for a map not made yet and for a map without the scale collection, so
// callers have one test to make. The pointer is borrowed from the manager.
OdDbContextDataSubManager* scalesOf(const OdDbObject* object)
{
  // A look-up only: a map not made yet holds no collection.
  OdDbContextDataManager* manager = object ? OdDbObjectImpl::getImpl(object)->contextDataManagerIfMade() : nullptr;
  return manager ? manager->getSubManager(OdString(kScales)) : nullptr;
}
}  // namespace

// The order of the chain is a contract with odDbIsAnnotativeByXData, which finds the flag by
// position: an item put in before the second 1070 would make it read the wrong one.
void odDbMarkAnnotative(OdDbObject* object, const OdString& application)
{
  if (OdDbDatabase* db = object->database()) db->newRegApp(application);
  OdResBufPtr head = group(1001);
  head->setString(application);
  OdResBufPtr tag = group(1000);
  tag->setString(OD_T("AnnotativeData"));
  OdResBufPtr open = group(1002);
  open->setString(OD_T("{"));
  OdResBufPtr first = group(1070);
  first->setInt16(1);
  OdResBufPtr second = group(1070);
  second->setInt16(1);
  OdResBufPtr close = group(1002);
  close->setString(OD_T("}"));
  head->setNext(tag.get());
  tag->setNext(open.get());
  open->setNext(first.get());
  first->setNext(second.get());
  second->setNext(close.get());
  object->setXData(head.get());
}

bool odDbHasAnnotativeMark(const OdDbObject* object, const OdString& application)
{
  // Data under the name count whatever their values; the flag itself is read by
  // odDbIsAnnotativeByXData.
  return object && !OdDbObjectImpl::getImpl(object)->xData(application, false).isNull();
}

bool odDbIsAnnotativeByXData(const OdDbObject* object)
{
  if (!object) return false;
  const OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  if (!impl->m_pXData) return false;
  OdResBufPtr item = impl->xData(OdString(kOdDbAnnotativeApp), false);
  if (item.isNull()) item = impl->xData(OdString(kOdDbAnnotativeDecompositionApp), false);
  // Four steps lead from the 1001 head over the 1000 tag, the opening brace and the first 1070 to
  // the second 1070, which is the flag. A shorter chain makes item null, and that ends the loop
  // before next() is called on it.
  for (int i = 0; i < 4 && !item.isNull(); ++i) item = item->next();
  return !item.isNull() && item->getInt16() == 1;
}

bool odDbIsAnnotative(const OdDbObject* object)
{
  OdDbContextDataSubManager* scales = scalesOf(object);
  // An empty collection does not count, nor does a filled one whose object has lost its mark, as
  // after a save to R12.
  return scales && scales->getDataCount() > 0 && odDbHasAnnotativeMark(object, OdString(kOdDbAnnotativeApp));
}

OdDbObjectContextDataPtr odDbCurrentAnnotationContextData(const OdDbObject* object)
{
  OdDbContextDataSubManager* scales = scalesOf(object);
  if (!scales) return OdDbObjectContextDataPtr();
  OdDbDatabase* db = object->database();
  OdDbAnnotationScalePtr current = db ? OdDbAnnotationScale::castFrom(db->getCANNOSCALE().get()) : OdDbAnnotationScalePtr();
  // One pass serves both answers: a match on the current scale returns at once, while the first
  // default entry met is just remembered, because the matching entry may still come later.
  OdDbObjectContextDataPtr fallback;
  for (auto it = scales->newIterator(); !it.isDone(); it.next()) {
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(it.contextData().get());
    if (data.isNull()) continue;
    OdDbObjectContext* context = data->context();
    // Comparing identifiers instead of pointers finds the scale even when the database and the
    // entry hold separate objects for it.
    if (!current.isNull() && context && context->uniqueIdentifier() == current->uniqueIdentifier()) return data;
    if (fallback.isNull() && data->isDefaultContext()) fallback = data;
  }
  return fallback;
}

void odDbApplyContextData(OdDbEntity* entity, const OdDbObjectContextData* data)
{
  if (!entity || !data) return;
  // The class of the data picks the branch, and the entity's kind is tested after that: text data
  // given to a block reference, for example, return without a change. Writes that go straight to
  // the implementation bypass the public setters, so assertWriteEnabled() comes before them.
  if (const OdDbTextObjectContextData* text = dynamic_cast<const OdDbTextObjectContextData*>(data)) {
    if (OdDbText::castFrom(entity).isNull()) return;
    entity->assertWriteEnabled();
    static_cast<OdDbTextImpl*>(OdDbObjectImpl::getImpl(entity))->loadFromContextData(text, nullptr);
  } else if (const OdDbBlkRefObjectContextData* placement = dynamic_cast<const OdDbBlkRefObjectContextData*>(data)) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
    if (reference.isNull()) return;
    reference->setPosition(placement->position());
    reference->setRotation(placement->rotation());
    reference->setScaleFactors(placement->scaleFactors());
  } else if (const OdDbMTextObjectContextData* mtext = dynamic_cast<const OdDbMTextObjectContextData*>(data)) {
    // Written to the text's own fields: its setters would go to the current scale's record.
    if (OdDbMText* text = odDbKindOf<OdDbMText>(entity)) odMTextTakeScaleGeometry(text, mtext);
  } else if (const OdDbDimensionObjectContextData* dimension = dynamic_cast<const OdDbDimensionObjectContextData*>(data)) {
    odDbApplyDimensionContextData(odDbKindOf<OdDbDimension>(entity), dimension);
  } else if (const OdDbFcfObjectContextData* frame = dynamic_cast<const OdDbFcfObjectContextData*>(data)) {
    if (OdDbFcf* own = odDbKindOf<OdDbFcf>(entity)) {
      own->assertWriteEnabled();
      static_cast<OdDbFcfImpl*>(OdDbObjectImpl::getImpl(own))->setFromContextData(frame);
    }
  } else if (odDbIsLeaderContextData(data)) {
    if (OdDbLeader* leader = odDbKindOf<OdDbLeader>(entity)) {
      leader->assertWriteEnabled();
      static_cast<OdDbLeaderImpl*>(OdDbObjectImpl::getImpl(leader))->setFromContextData(data);
    }
  }
}

namespace
{
const OdChar* const kScaleInfo = OD_T("ASDK_XREC_ANNO_SCALE_INFO");

// The scale id that a layer's scale information names, or null.
OdDbObjectId scaleOfLayer(const OdDbObjectId& layer)
{
  return layer.isNull() ? OdDbObjectId() : odDbReadAnnoScaleInfo(layer);
}

OdDbObjectId newDecompositionLayer(OdDbSymbolTable* layers, const OdDbLayerTableRecord* source, const OdString& name,
                                   const OdDbAnnotationScale& scale)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(source->clone().get());
  if (layer.isNull()) throw OdError(eNotThatKindOfClass);
  // A 1001 item with nothing after it removes that application's data, so an annotative mark
  // cloned from the source layer does not stay on the copy.
  layer->setXData(odResBufText(1001, kOdDbAnnotativeApp).get());
  layer->setName(name);
  // The layer joins the table before the steps below: odDbMarkAnnotative registers its application
  // name through the layer's database, and the extension dictionary is an object of that database
  // too.
  const OdDbObjectId id = layers->add(layer.get());
  odDbMarkAnnotative(layer.get(), OdString(kOdDbAnnotativeDecompositionApp));
  layer->createExtensionDictionary();
  OdDbDictionaryPtr extension =
      OdDbDictionary::castFrom(layer->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (extension.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbXrecordPtr info = OdDbXrecord::createObject();
  extension->setAt(OdString(kScaleInfo), info.get());
  OdResBufPtr version = group(70);
  version->setInt16(1);
  OdResBufPtr scaleItem = group(340);
  scaleItem->setObjectId(scale.scaleId());
  OdResBufPtr sourceItem = group(340);
  sourceItem->setObjectId(source->objectId());
  // The scale and the source layer share group code 340, so position alone tells them apart: the
  // scale comes first.
  version->setNext(scaleItem.get());
  scaleItem->setNext(sourceItem.get());
  info->setFromRbChain(version.get(), layer->database());
  return id;
}
}  // namespace

OdDbObjectId odDbDecompositionLayer(OdDbDatabase* database, const OdDbObjectId& sourceLayer,
                                    const OdDbAnnotationScale& scale)
{
  if (!database) throw OdError(eNoDatabase);
  // A null layer id falls back to layer zero here, and an id that does not open as a layer does so
  // below. An error is raised when layer zero does not open either.
  OdDbObjectId sourceId = sourceLayer.isNull() ? database->getLayerZeroId() : sourceLayer;
  OdDbLayerTableRecordPtr source = OdDbLayerTableRecord::castFrom(sourceId.openObject().get());
  if (source.isNull()) {
    sourceId = database->getLayerZeroId();
    source = OdDbLayerTableRecord::castFrom(sourceId.openObject().get());
  }
  if (source.isNull()) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr layers =
      OdDbSymbolTable::castFrom(database->getLayerTableId().openObject(OdDbObject::kForWrite).get());
  if (layers.isNull()) throw OdError(eNoDatabase);
  double factor = 1.0;
  scale.getScale(factor);
  OdString number;
  // Four significant digits: a factor of 1/96 gives "0.01042", so a layer "Walls" leads to "Walls
  // @ 0.01042". Different scales can round to the same text, which is why a layer found by name is
  // also checked for its scale id before it is reused.
  number.format(OD_T("%.4g"), factor);
  OdString base;
  base.format(OD_T("%ls @ %ls"), source->getName().c_str(), number.c_str());
  const OdDbObjectId wanted = scale.scaleId();
  const OdDbObjectId plain = layers->getAt(base);
  const OdDbObjectId plainScale = scaleOfLayer(plain);
  // The null test is needed beside the comparison: a missing layer yields a null scale id, which
  // would equal the id of a scale that has none.
  if (!plain.isNull() && plainScale == wanted) return plain;
  OdString first;
  first.format(OD_T("%ls (1)"), base.c_str());
  const OdDbObjectId numbered = layers->getAt(first);
  // Example with the base "Walls @ 0.5": the first scale gets the plain name. A second scale of
  // the same factor finds it taken, renames that layer to "(1)" and gets "(2)" from the loop. A
  // third finds the plain name free but "(1)" in use, so it also goes to the loop, passes "(2)"
  // and gets "(3)".
  if (numbered.isNull()) {
    if (plain.isNull()) return newDecompositionLayer(layers.get(), source.get(), base, scale);
    // The first layer of the name becomes "(1)" when it holds another scale's form; a layer of
    // the user's own that happens to have the name keeps it.
    if (!plainScale.isNull()) {
      OdDbLayerTableRecordPtr taken = OdDbLayerTableRecord::castFrom(plain.openObject(OdDbObject::kForWrite).get());
      if (!taken.isNull()) taken->setName(first);
    }
  } else if (scaleOfLayer(numbered) == wanted) {
    return numbered;
  }
  // Once "(1)" is there, the numbered names are tried from 2 on.
  for (int n = 2;; ++n) {
    OdString name;
    name.format(OD_T("%ls (%d)"), base.c_str(), n);
    const OdDbObjectId existing = layers->getAt(name);
    if (existing.isNull()) return newDecompositionLayer(layers.get(), source.get(), name, scale);
    if (scaleOfLayer(existing) == wanted) return existing;
  }
}

namespace
{
OdDbAnnotationScalePtr scaleOfData(const OdDbObjectContextData* data)
{
  return data ? OdDbAnnotationScalePtr(OdDbAnnotationScale::castFrom(data->context())) : OdDbAnnotationScalePtr();
}

// A dimension or feature-control frame drawn for the scale: its dimension scale ("Dimscale",
// group 40) overridden by 1 / the scale's factor.
void setScaleOverride(OdDbEntity* entity, const OdDbAnnotationScale& scale)
{
  if (OdDbDimension::castFrom(entity).isNull() && OdDbFcf::castFrom(entity).isNull()) return;
  double factor = 0.0;
  // A factor near zero has no usable reciprocal, so the entity keeps the dimension scale it has.
  // For 1:50 the factor 0.02 gives an override of 1 / 0.02 = 50.
  if (scale.getScale(factor) != eOk || std::fabs(factor) < 1e-10) return;
  OdResBufPtr value = OdResBuf::newRb(1040);
  value->setDouble(1.0 / factor);
  odDbSetDimOverride(entity, 40, value.get());
}

// One copy of the entity per scale in a new "*U" block, inserted by a reference that takes
// over the entity's identity.
void decompose(OdDbEntity* entity, OdDbContextDataSubManager& scales, int saveType, int version)
{
  OdDbDatabase* database = entity->database();
  OdDbSymbolTablePtr table =
      OdDbSymbolTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*U"));
  const OdDbObjectId blockId = table->add(block.get());
  table.release();
  try {
    for (auto it = scales.newIterator(); !it.isDone(); it.next()) {
      OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(it.contextData().get());
      OdDbAnnotationScalePtr scale = scaleOfData(data.get());
      // An entry whose context is not an annotation scale gets no copy in the block.
      if (scale.isNull()) continue;
      // Each pass clones the original, which the loop leaves unchanged, so the values of one scale
      // cannot carry over into the copy for the next.
      OdDbEntityPtr copy = OdDbEntity::castFrom(entity->clone().get());
      if (copy.isNull()) continue;
      odDbApplyContextData(copy.get(), data.get());
      // The bare 1001 item takes the mark off the clone: inside the block it is an ordinary entity
      // fixed at one scale.
      copy->setXData(odResBufText(1001, kOdDbAnnotativeApp).get());
      copy->setLayer(odDbDecompositionLayer(database, entity->layerId(), *scale), true, true);
      setScaleOverride(copy.get(), *scale);
      block->appendOdDbEntity(copy.get());
      // Attributes are objects of their own, so a block reference needs them copied separately.
      // This happens once the copy is in the block, and they are then brought to the same scale.
      if (OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(copy.get())) {
        odDbCopyAttributes(OdDbBlockReference::castFrom(entity).get(), reference.get());
        odDbApplyScaleToCopyAttributes(reference.get(), *scale);
      }
    }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setPropertiesFrom(entity, true);
    reference->setBlockTableRecord(blockId);
    block.release();
    // The reference takes the entity's identity by an exchange of ids, not by a hand-over: the
    // save's take-back then gives the drawing the very entity again, context data and all; a
    // reference taken back from a hand-over would come without its attributes.
    OdDbBlockTableRecordPtr owner =
        OdDbBlockTableRecord::castFrom(entity->ownerId().openObject(OdDbObject::kForWrite).get());
    if (owner.isNull()) throw OdError(eNotThatKindOfClass);
    // Appending gives the reference an id of its own, the placeholder. After the swap the
    // reference answers to the entity's id, so pointers held elsewhere in the drawing reach it.
    // The erase has to follow the swap, when the entity stands under the placeholder; before it,
    // the id that others refer to would be struck.
    const OdDbObjectId placeholder = owner->appendOdDbEntity(reference.get());
    owner.release();
    entity->swapIdWith(placeholder, false, false);
    entity->erase();
    // The caller stops after a replacement, so the new reference gets its own preparation here.
    OdDbObjectImpl::getImpl(reference.get())->prepareForSave(reference.get(), saveType, version);
    odDbMarkAnnotative(reference.get(), OdString(kOdDbAnnotativeDecompositionApp));
    odMarkForRecompose(database, reference->objectId());
  } catch (...) {
    // Nothing of a failed decomposition stays in the drawing.
    if (block.isNull()) block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    if (!block.isNull() && !block->isErased()) {
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr copy = it->entity(OdDbObject::kForWrite);
        if (!copy.isNull()) copy->erase();
      }
      block->erase();
    }
    throw;
  }
}

// A block holds the entity: an attribute goes with its reference.
bool decomposable(const OdDbEntity* entity)
{
  OdDbObjectPtr owner = entity->ownerId().openObject();
  return !OdDbBlockTableRecord::castFrom(owner.get()).isNull();
}

// The entity shows the current scale's data, which becomes its default.
void keepCurrentScale(OdDbEntity* entity, OdDbContextDataSubManager& scales, bool fidelity)
{
  OdDbObjectContextDataPtr current = odDbCurrentAnnotationContextData(entity);
  // With neither data for the current scale nor default data, the entity keeps its fields and is
  // not listed for recomposing.
  if (current.isNull()) return;
  OdDbAnnotationScalePtr scale = scaleOfData(current.get());
  // Data that are already the default are taken to be what the entity shows, so values and flags
  // stay as they are.
  if (!current->isDefaultContext()) {
    odDbApplyContextData(entity, current.get());
    // The data are opened for write one at a time, with no other reference held, so that each
    // closes again.
    const OdDbObject* chosen = current.get();
    current.release();
    for (unsigned i = 0; i < scales.getDataCount(); ++i) {
      const bool isChosen = scales.entryAt(i).m_pData.get() == chosen;
      {
        OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(scales.writableAt(i).get());
        // The flag is written for the entries that are not chosen as well, so the former default
        // is cleared in the same pass and the collection does not end up with two.
        if (!data.isNull()) data->setIsDefaultContext(isChosen);
      }
      scales.closeAt(i);
    }
  }
  current.release();
  if (fidelity && !scale.isNull()) {
    // This also holds when the data were the default already: an entity with a single scale still
    // moves to that scale's layer.
    entity->setLayer(odDbDecompositionLayer(entity->database(), entity->layerId(), *scale), true, true);
    setScaleOverride(entity, *scale);
  }
  odMarkForRecompose(entity->database(), entity->objectId());
}
}  // namespace

bool odDbPrepareAnnotativeForSave(OdDbEntityImpl& impl, OdDbObject* object, int saveType, int version)
{
  if (version >= kDbRelease2010) return false;
  if (version <= kDbRelease12) {
    const OdString application(kOdDbAnnotativeApp);
    if (impl.xData(application, false).isNull()) return false;
    // Setting extended data can raise the graphics-modified flag. Its state is read first and a
    // cleared flag is put back, or removing a mark would pass for a change of the graphics.
    const bool graphicsModified = impl.flag(kOdDbImplGraphicsModified);
    object->setXData(odResBufText(1001, application).get());
    if (!graphicsModified) impl.setFlag(kOdDbImplGraphicsModified, false);
    return false;
  }
  OdDbEntity* entity = odDbKindOf<OdDbEntity>(object);
  OdDbDatabase* database = impl.database();
  // The steps below make layers and may swap ids, so they need an entity that lives in a database
  // under an id. odDbIsAnnotative() also ensures that scalesOf() on the next line is not null.
  if (!entity || !database || impl.m_id.isNull() || !odDbIsAnnotative(object)) return false;
  OdDbContextDataSubManager* scales = scalesOf(object);
  OdDbHostAppServices* host = database->appServices();
  const bool fidelity = host && host->getSAVEFIDELITY() != 0;
  // Both ways below write to the entity, which may have been opened for read.
  if (!entity->isWriteEnabled()) entity->upgradeOpen();
  // One scale needs no block, and an entity not owned by a block record, such as an attribute,
  // cannot be replaced on its own; these cases go to keepCurrentScale.
  if (fidelity && scales->getDataCount() > 1 && decomposable(entity)) {
    decompose(entity, *scales, saveType, version);
    return true;
  }
  keepCurrentScale(entity, *scales, fidelity);
  // The entity is still there under its own id, so the caller goes on preparing it.
  return false;
}
