// The scale information of per-scale copies of annotative objects.
#include "database/blocks/OdDbAnnoScaleInfo.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/hatches/OdDbHatchR14.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"

namespace
{
// Tells whether a result buffer of this code holds an object id: the pointer and owner groups or
// the two runtime id codes. So 340 is accepted, while 70 and 320 are not.
bool isReference(int code)
{
  return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481 ||
         code == kRtObjectId || code == kRtEntName;
}
}  // namespace

// Looks up the scale record in the object's extension dictionary and returns the first id it
// holds. A null result covers a missing object, dictionary or record, a record without ids, and a
// first id that is itself null.
OdDbObjectId odDbReadAnnoScaleInfo(const OdDbObjectId& objectId, OdDbObjectId* second)
{
  // Opened for write and even when erased, because erase(false) below needs a writable object and
  // may have an erased one to bring back.
  OdDbObjectPtr object = objectId.openObject(OdDbObject::kForWrite, true);
  if (object.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
  if (extension.isNull()) return OdDbObjectId();
  OdDbXrecordPtr info = OdDbXrecord::castFrom(extension->getAt(OD_T("ASDK_XREC_ANNO_SCALE_INFO")).openObject().get());
  if (info.isNull()) return OdDbObjectId();
  // The ids in order; the leading 70 that the decomposition writes is not one.
  OdDbObjectId ids[2];
  int found = 0;
  // Null ids count as found too, so the second id keeps its place when the first is null.
  for (OdResBufPtr item = info->rbChain(object->database()); !item.isNull() && found < 2; item = item->next())
    if (isReference(item->restype())) ids[found++] = item->getObjectId(object->database());
  if (found == 0) return OdDbObjectId();
  const OdDbObjectId first = ids[0];
  // Written only when the record holds two ids. Otherwise the caller's value stays, so callers
  // should pass in a null id to tell the cases apart.
  if (second && found > 1) *second = ids[1];
  if (first.isNull()) object->erase(false);
  return first;
}

OdDbAnnotationScalePtr odDbAnnoScaleFromInfo(const OdDbObjectId& objectId)
{
  const OdDbObjectId scaleId = odDbReadAnnoScaleInfo(objectId);
  if (scaleId.isNull()) return OdDbAnnotationScalePtr();
  // Without a registered class no scale object can be created, so this is reported as an error and
  // not as a missing scale.
  if (!OdDbAnnotationScale::desc()) throw OdError(eNotInitializedYet);
  OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
  scale->setScaleId(scaleId);
  return scale;
}

namespace
{
const OdChar* const kScales = OD_T("ACDB_ANNOTATIONSCALES");
const OdChar* const kDecompositionApps[] = {OD_T("AcadAnnotativeDecomposition"),
                                            OD_T("AcadAnnotativeMTextDecomposition"),
                                            OD_T("AcadNonAnnoHatchDecomposition")};

OdDbObjectContextPEPtr contextProtocol(const OdDbObject* object)
{
  return OdDbObjectContextPE::castFrom(odDbObjectContextInterface(object).get());
}

// The placement of the reference without its scaling: each axis brought to unit length.
OdGeMatrix3d withoutScaling(const OdGeMatrix3d& transform)
{
  // Axes of lengths 2, 3 and 1 all come out with length 1, while the origin and directions stay, a
  // mirrored axis included. An axis of 1e-10 or shorter has no usable direction and is left as it
  // is.
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  transform.getCoordSystem(origin, x, y, z);
  for (OdGeVector3d* axis : {&x, &y, &z})
    if (axis->length() > 1e-10) axis->normalize();
  OdGeMatrix3d out;
  out.setCoordSystem(origin, x, y, z);
  return out;
}

bool uniformlyScaledOrthogonal(const OdGeMatrix3d& transform)
{
  if (!transform.isScaledOrthogonal()) return false;
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  transform.getCoordSystem(origin, x, y, z);
  // The tolerance grows with lengths above 1: for an x axis of length 1000 the others may differ
  // by 1e-7, for one of length 0.5 by 1e-10.
  const double length = x.length();
  return std::fabs(y.length() - length) <= 1e-10 * std::max(1.0, length) &&
         std::fabs(z.length() - length) <= 1e-10 * std::max(1.0, length);
}
}  // namespace

// Returns the extended data of the first decomposition application found, in the order of
// kDecompositionApps, or null. The chain begins with the application name, which
// odDbRestoreDecomposition reads from its head.
OdResBufPtr odDbDecompositionXData(const OdDbObject* object)
{
  if (!object) return OdResBufPtr();
  const OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  if (!impl->m_pXData) return OdResBufPtr();
  for (const OdChar* application : kDecompositionApps) {
    OdResBufPtr data = impl->xData(OdString(application), false);
    if (!data.isNull()) return data;
  }
  return OdResBufPtr();
}

// Gives the copy the scale when it lacks it, then brings each attribute to its own data for that
// scale. Attributes that do not have the scale are not given it.
void odDbApplyScaleToCopyAttributes(OdDbBlockReference* copy, const OdDbObjectContext& context)
{
  if (!copy) return;
  if (OdDbObjectContextInterfacePtr own = odDbObjectContextInterface(copy))
    if (!own->hasContext(copy, context)) own->addContext(copy, context);
  const OdString marker(OD_T("AcadMAttdefInAnnoBlockDecomposition"));
  for (OdDbObjectIteratorPtr it = copy->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::castFrom(it->entity(OdDbObject::kForWrite).get());
    if (attribute.isNull()) continue;
    OdDbObjectContextPEPtr pe = contextProtocol(attribute.get());
    if (!pe.isNull() && pe->hasContext(attribute.get(), context)) pe->setDefaultContext(attribute.get(), context);
    if (attribute->hasMTextForm()) {
      // The application name has to be registered in the drawing before extended data can be
      // attached under it.
      if (OdDbDatabase* database = attribute->database()) database->newRegApp(marker);
      OdResBufPtr head = OdResBuf::newRb(1001);
      head->setString(marker);
      attribute->setXData(head.get());
    }
    // The data of the current annotation context are the fallback; the attribute's data for the
    // requested scale replace them when it has that scale.
    OdDbObjectContextDataPtr data = odDbCurrentAnnotationContextData(attribute.get());
    if (!pe.isNull() && pe->hasContext(attribute.get(), context)) data = pe->getContextData(attribute.get(), context);
    odDbApplyContextData(attribute.get(), data.get());
  }
}

// Appends clones in the source's order and leaves the source's attributes alone. The order
// matters: odDbRestoreDecomposition matches collected data to the new attributes by position.
void odDbCopyAttributes(const OdDbBlockReference* from, OdDbBlockReference* to)
{
  if (!from || !to) return;
  for (OdDbObjectIteratorPtr it = from->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::castFrom(it->entity().get());
    if (attribute.isNull()) continue;
    OdDbAttributePtr copy = OdDbAttribute::castFrom(attribute->clone().get());
    if (!copy.isNull()) to->appendAttribute(copy.get());
  }
}

namespace
{
// The data of each attribute of a per-scale copy for its scale, appended to the list of its
// position: the attribute's own data for the scale, else new data made from it.
void collectAttributeData(const OdDbBlockReference* copy, const OdDbObjectContext& scale, bool first,
                          std::vector<OdArray<OdDbObjectContextDataPtr>>& positions)
{
  size_t position = 0;
  for (OdDbObjectIteratorPtr it = copy->attributeIterator(); !it->done(); it->step(), ++position) {
    // The list grows before any attribute is passed over, so positions stay aligned between
    // copies. If the second of three attributes has no context protocol, index 1 stays empty and
    // the third still uses index 2.
    if (positions.size() <= position) positions.resize(position + 1);
    OdDbEntityPtr attribute = it->entity();
    OdDbObjectContextPEPtr pe = attribute.isNull() ? OdDbObjectContextPEPtr() : contextProtocol(attribute.get());
    if (pe.isNull()) continue;
    OdDbObjectContextDataPtr data = pe->getContextData(attribute.get(), scale);
    if (data.isNull()) data = pe->createContextData(attribute.get(), scale);
    if (data.isNull()) continue;
    // Only data from the first copy become the default, so an attribute does not end up with one
    // default per scale.
    data->setIsDefaultContext(first);
    positions[position].append(data);
  }
}

// The annotation-scale collection of the object's map, made when missing; null when it cannot
// be added.
OdDbContextDataSubManager* annotationScalesOf(OdDbObject* object)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  // Only entities carry a context data map, so any other object gets null.
  OdDbEntityImpl* entityImpl = dynamic_cast<OdDbEntityImpl*>(impl);
  if (!entityImpl) return nullptr;
  if (!entityImpl->contextDataManager()) entityImpl->createContextDataMap();
  OdDbContextDataManager* map = entityImpl->contextDataManager();
  OdDbContextDataSubManager* scales = map->getSubManager(OdString(kScales));
  if (scales) return scales;
  scales = new OdDbContextDataSubManager(OdString(kScales));
  // The map owns the collection once it has accepted it; a refused one still belongs to this
  // function and is deleted.
  if (map->addSubManager(scales) == eOk) return scales;
  delete scales;
  return nullptr;
}

// The collected data become the object's annotation scales, and are saved with it. The map
// takes them, and no other reference to them stays, so that they close once stored.
void storeCollected(OdDbObject* object, OdArray<OdDbObjectContextDataPtr>& collected, bool replace)
{
  if (OdDbContextDataSubManager* scales = annotationScalesOf(object)) {
    if (replace) scales->removeAll(true);
    for (const OdDbObjectContextDataPtr& each : collected) scales->addContextData(each.get());
  }
  // Emptied even when there was no collection to take the data, so the caller's array comes back
  // empty either way.
  collected.clear();
  if (OdDbContextDataManager* map = OdDbObjectImpl::getImpl(object)->contextDataManager()) map->saveToExtensionDictionary(object);
}
}  // namespace

// Turns a reference to a block of per-scale copies back into one object. A clone of the first copy
// becomes that object, every copy contributes data for its scale, and the object then takes over
// the reference's identity while the block is erased. Past the hatch test, each return of false
// comes before handOverTo, so the reference is still in place then.
bool odDbRestoreDecomposition(OdDbBlockReference* reference)
{
  if (odDbRestoreR14Hatch(reference)) return true;
  OdResBufPtr xdata = odDbDecompositionXData(reference);
  if (xdata.isNull()) return false;
  const OdString application = xdata->getString();
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::castFrom(reference->blockTableRecord().openObject(OdDbObject::kForWrite).get());
  if (block.isNull()) return false;
  OdDbEntityPtr restored;
  OdDbBlockReferencePtr firstCopy;  // the first copy when it is a reference: its attributes go over
  OdArray<OdDbObjectContextDataPtr> collected;
  std::vector<OdArray<OdDbObjectContextDataPtr>> attributeData;  // per attribute position
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    if (entity.isNull()) continue;
    // The scale is recorded on the layer of each copy, not on the copy itself.
    OdDbAnnotationScalePtr scale = odDbAnnoScaleFromInfo(entity->layerId());
    if (scale.isNull()) return false;  // a block that is not a decomposition stays as it is
    // Must be read before restored is assigned below, as both the attribute data and the cloning
    // depend on it.
    const bool first = restored.isNull();
    OdDbBlockReferencePtr copy = OdDbBlockReference::castFrom(entity.get());
    if (!copy.isNull()) collectAttributeData(copy.get(), *scale, first, attributeData);
    if (first) {
      // A clone is used because the copy itself belongs to the block that is erased at the end.
      restored = OdDbEntity::castFrom(entity->clone().get());
      if (restored.isNull()) return false;
      firstCopy = copy;
      // The second id of the layer's record is the layer to go back to; when there is none, the
      // clone keeps the layer of the copy.
      OdDbObjectId source;
      odDbReadAnnoScaleInfo(entity->layerId(), &source);
      if (!source.isNull()) restored->setLayer(source, true, true);
    }
    OdDbObjectContextPEPtr pe = contextProtocol(restored.get());
    if (pe.isNull()) return false;
    OdDbObjectContextDataPtr data = pe->getContextData(restored.get(), *scale);
    // Made from the copy at hand, not from the clone, so that each scale keeps the placement and
    // size its own copy had.
    if (data.isNull()) data = pe->createContextData(entity.get(), *scale);
    if (data.isNull()) continue;
    // The first data actually collected are the default, even if the first copy yielded none.
    data->setIsDefaultContext(collected.isEmpty());
    collected.append(data);
  }
  if (restored.isNull()) return false;
  // The id outlives the released pointer, and the block is opened anew through it for the erase.
  const OdDbObjectId blockId = block->objectId();
  block.release();

  // Taken before the handover, after which the reference no longer stands in the drawing.
  const OdGeMatrix3d transform = reference->blockTransform();
  if (!reference->isWriteEnabled()) reference->upgradeOpen();
  // From here on the restored object holds the reference's place in the drawing, which saving data
  // to its extension dictionary relies on.
  reference->handOverTo(restored.get(), false, false);
  storeCollected(restored.get(), collected, false);
  // A restored reference takes the first copy's attributes, now that it is in the drawing; each
  // holds the data its position had in every copy, instead of those its copy came with.
  if (OdDbBlockReferencePtr restoredReference = OdDbBlockReference::castFrom(restored.get())) {
    odDbCopyAttributes(firstCopy.get(), restoredReference.get());
    size_t position = 0;
    for (OdDbObjectIteratorPtr it = restoredReference->attributeIterator(); !it->done(); it->step(), ++position) {
      // Attributes beyond the collected positions keep the data they were cloned with.
      if (position >= attributeData.size()) break;
      OdDbEntityPtr attribute = it->entity(OdDbObject::kForWrite);
      if (!attribute.isNull()) storeCollected(attribute.get(), attributeData[position], true);
    }
  }
  firstCopy.release();
  attributeData.clear();
  // The reference's other extended data go with the object; its decomposition mark does not.
  OdResBufPtr all = reference->xData();
  // Cuts the chain into one piece per application, each starting at its 1001 item. For 1001 A,
  // 1000, 1001 B, 1070 the first pass detaches A with its 1000, and the second handles B with its
  // 1070.
  while (!all.isNull()) {
    OdResBufPtr end = all;
    while (!end->next().isNull() && end->next()->restype() != 1001) end = end->next();
    OdResBufPtr rest = end->next();
    end->setNext(nullptr);
    bool mark = false;
    for (const OdChar* each : kDecompositionApps) mark = mark || all->getString() == OdString(each);
    if (all->restype() == 1001 && !mark) restored->setXData(all.get());
    all = rest;
  }
  // A hatch under this mark was not annotative, so it is the one kind not switched to annotative
  // here.
  if (application != OdString(OD_T("AcadNonAnnoHatchDecomposition")))
    if (OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(restored.get()))
      annotative->setAnnotative(restored.get(), true);
  if (OdDbObjectPtr stub = blockId.openObject(OdDbObject::kForWrite)) stub->erase();
  // Done after the context data are stored. A uniform scaling of 2, 2, 2 is applied whole; with 2,
  // 3, 1 only the position and axis directions are applied, and the sizes stay as they were in the
  // block.
  if (!transform.isEqualTo(OdGeMatrix3d::kIdentity))
    restored->transformBy(uniformlyScaledOrthogonal(transform) ? transform : withoutScaling(transform));
  // A dimension's block was drawn for one scale of the decomposition: it is built again.
  if (OdDbDimension* dimension = odDbKindOf<OdDbDimension>(restored.get())) odDimRecomputeBlock(dimension, true);
  // Closed as an object opened for write is: it took its identity without being opened.
  restored->downgradeOpen();
  return true;
}
