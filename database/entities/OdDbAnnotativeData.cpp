// Annotative entities: their mark, the annotative test, the current scale's context data and
// the removal of the mark for R12 files.
#include "database/entities/OdDbAnnotativeData.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filers/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/annotation/OdDbObjectContextData.h"

const OdChar* const kOdDbAnnotativeApp = OD_T("AcadAnnotative");
const OdChar* const kOdDbAnnotativeDecompositionApp = OD_T("AcadAnnotativeDecomposition");

namespace
{
const OdChar* const kScales = OD_T("ACDB_ANNOTATIONSCALES");

OdResBufPtr group(int code)
{
  return OdResBuf::newRb(code);
}

OdDbContextDataSubManager* scalesOf(const OdDbObject* object)
{
  OdDbContextDataManager* manager = object ? OdDbObjectImpl::getImpl(object)->contextDataManager() : nullptr;
  return manager ? manager->getSubManager(OdString(kScales)) : nullptr;
}
}  // namespace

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
  return object && !OdDbObjectImpl::getImpl(object)->xData(application, false).isNull();
}

bool odDbIsAnnotativeByXData(const OdDbObject* object)
{
  if (!object) return false;
  const OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  OdResBufPtr item = impl->xData(OdString(kOdDbAnnotativeApp), false);
  if (item.isNull()) item = impl->xData(OdString(kOdDbAnnotativeDecompositionApp), false);
  for (int i = 0; i < 4 && !item.isNull(); ++i) item = item->next();
  return !item.isNull() && item->getInt16() == 1;
}

bool odDbIsAnnotative(const OdDbObject* object)
{
  OdDbContextDataSubManager* scales = scalesOf(object);
  return scales && scales->entryCount() > 0 && odDbHasAnnotativeMark(object, OdString(kOdDbAnnotativeApp));
}

OdDbObjectContextDataPtr odDbCurrentAnnotationContextData(const OdDbObject* object)
{
  OdDbContextDataSubManager* scales = scalesOf(object);
  if (!scales) return OdDbObjectContextDataPtr();
  OdDbDatabase* db = object->database();
  OdDbAnnotationScalePtr current = db ? OdDbAnnotationScale::castFrom(db->getCANNOSCALE().get()) : OdDbAnnotationScalePtr();
  OdDbObjectContextDataPtr fallback;
  for (unsigned i = 0; i < scales->entryCount(); ++i) {
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(scales->entryAt(i).m_pData.get());
    if (data.isNull()) continue;
    OdDbObjectContext* context = data->context();
    if (!current.isNull() && context && context->uniqueIdentifier() == current->uniqueIdentifier()) return data;
    if (fallback.isNull() && data->isDefaultContext()) fallback = data;
  }
  return fallback;
}

void odDbPrepareAnnotativeForSave(OdDbEntityImpl& impl, OdDbObject* object, int version)
{
  if (version > 16) return;
  const OdString application(kOdDbAnnotativeApp);
  if (impl.xData(application, false).isNull()) return;
  const bool graphicsModified = impl.flag(kOdDbImplGraphicsModified);
  OdResBufPtr head = group(1001);
  head->setString(application);
  object->setXData(head.get());
  if (!graphicsModified) impl.setFlag(kOdDbImplGraphicsModified, false);
}
