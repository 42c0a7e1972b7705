// The scale information of per-scale copies of annotative objects.
#include "database/blocks/OdDbAnnoScaleInfo.h"
#include <algorithm>
#include <cmath>
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/filers/OdDbXrecord.h"
#include "database/filers/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"

namespace
{
bool isReference(int code)
{
  return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481 ||
         code == kRtObjectId || code == kRtEntName;
}
}  // namespace

OdDbObjectId odDbReadAnnoScaleInfo(const OdDbObjectId& objectId, OdDbObjectId* second)
{
  OdDbObjectPtr object = objectId.openObject(OdDbObject::kForWrite, true);
  if (object.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
  if (extension.isNull()) return OdDbObjectId();
  OdDbXrecordPtr info = OdDbXrecord::castFrom(extension->getAt(OD_T("ASDK_XREC_ANNO_SCALE_INFO")).openObject().get());
  if (info.isNull()) return OdDbObjectId();
  // The ids in order; the leading 70 that the decomposition writes is not one.
  OdDbObjectId ids[2];
  int found = 0;
  for (OdResBufPtr item = info->rbChain(object->database()); !item.isNull() && found < 2; item = item->next())
    if (isReference(item->restype())) ids[found++] = item->getObjectId(object->database());
  if (found == 0) return OdDbObjectId();
  const OdDbObjectId first = ids[0];
  if (second && found > 1) *second = ids[1];
  if (first.isNull()) object->erase(false);
  return first;
}

OdDbAnnotationScalePtr odDbAnnoScaleFromInfo(const OdDbObjectId& objectId)
{
  const OdDbObjectId scaleId = odDbReadAnnoScaleInfo(objectId);
  if (scaleId.isNull()) return OdDbAnnotationScalePtr();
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
  const double length = x.length();
  return std::fabs(y.length() - length) <= 1e-10 * std::max(1.0, length) &&
         std::fabs(z.length() - length) <= 1e-10 * std::max(1.0, length);
}
}  // namespace

OdResBufPtr odDbDecompositionXData(const OdDbObject* object)
{
  if (!object) return OdResBufPtr();
  const OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  for (const OdChar* application : kDecompositionApps) {
    OdResBufPtr data = impl->xData(OdString(application), false);
    if (!data.isNull()) return data;
  }
  return OdResBufPtr();
}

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
      if (OdDbDatabase* database = attribute->database()) database->newRegApp(marker);
      OdResBufPtr head = OdResBuf::newRb(1001);
      head->setString(marker);
      attribute->setXData(head.get());
    }
    OdDbObjectContextDataPtr data = odDbCurrentAnnotationContextData(attribute.get());
    if (!pe.isNull() && pe->hasContext(attribute.get(), context)) data = pe->getContextData(attribute.get(), context);
    odDbApplyContextData(attribute.get(), data.get());
  }
}

bool odDbRestoreDecomposition(OdDbBlockReference* reference)
{
  OdResBufPtr xdata = odDbDecompositionXData(reference);
  if (xdata.isNull()) return false;
  const OdString application = xdata->getString();
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::castFrom(reference->blockTableRecord().openObject(OdDbObject::kForWrite).get());
  if (block.isNull()) return false;
  OdDbEntityPtr restored;
  OdArray<OdDbObjectContextDataPtr> collected;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    if (entity.isNull()) continue;
    OdDbAnnotationScalePtr scale = odDbAnnoScaleFromInfo(entity->layerId());
    if (scale.isNull()) return false;  // a block that is not a decomposition stays as it is
    // A copy of a reference with attributes would share them with the object made from it: such
    // a reference stays as it is.
    if (OdDbBlockReferencePtr copy = OdDbBlockReference::castFrom(entity.get()))
      if (!copy->attributeIterator()->done()) return false;
    if (restored.isNull()) {
      restored = OdDbEntity::castFrom(entity->clone().get());
      if (restored.isNull()) return false;
      OdDbObjectId source;
      odDbReadAnnoScaleInfo(entity->layerId(), &source);
      if (!source.isNull()) restored->setLayer(source, true, true);
    }
    OdDbObjectContextPEPtr pe = contextProtocol(restored.get());
    if (pe.isNull()) return false;
    OdDbObjectContextDataPtr data = pe->getContextData(restored.get(), *scale);
    if (data.isNull()) data = pe->createContextData(entity.get(), *scale);
    if (data.isNull()) continue;
    data->setIsDefaultContext(collected.isEmpty());
    collected.append(data);
  }
  if (restored.isNull()) return false;
  const OdDbObjectId blockId = block->objectId();
  block.release();

  const OdGeMatrix3d transform = reference->blockTransform();
  if (!reference->isWriteEnabled()) reference->upgradeOpen();
  reference->handOverTo(restored.get(), false, false);
  // The map takes the data, and no other reference to them stays, so that they close once
  // stored.
  OdDbEntityImpl* impl = static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(restored.get()));
  if (!impl->contextDataManager()) impl->createContextDataMap();
  OdDbContextDataManager* map = impl->contextDataManager();
  OdDbContextDataSubManager* scales = map->getSubManager(OdString(kScales));
  if (!scales) {
    scales = new OdDbContextDataSubManager(OdString(kScales));
    if (map->addSubManager(scales) != eOk) {
      delete scales;
      scales = nullptr;
    }
  }
  if (scales)
    for (const OdDbObjectContextDataPtr& each : collected) scales->addContextData(each.get());
  collected.clear();
  map->saveToObject(restored.get());
  // The reference's other extended data go with the object; its decomposition mark does not.
  OdResBufPtr all = reference->xData();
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
  if (application != OdString(OD_T("AcadNonAnnoHatchDecomposition")))
    if (OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(restored.get()))
      annotative->setAnnotative(restored.get(), true);
  if (OdDbObjectPtr stub = blockId.openObject(OdDbObject::kForWrite)) stub->erase();
  if (!transform.isEqualTo(OdGeMatrix3d::kIdentity))
    restored->transformBy(uniformlyScaledOrthogonal(transform) ? transform : withoutScaling(transform));
  // Closed as an object opened for write is: it took its identity without being opened.
  restored->downgradeOpen();
  return true;
}
