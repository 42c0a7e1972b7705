// The scale information of per-scale copies of annotative objects.
#include "database/blocks/OdDbAnnoScaleInfo.h"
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
