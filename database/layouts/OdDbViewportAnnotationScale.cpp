// The annotation scale of a viewport: an xrecord of its extension dictionary names an entry of
// the drawing's scale list, and the drawing's annotation-scale collection gives the scale.
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/OdDbDictionary.h"

namespace
{
// setAnnotationScale writes under this key and annotationScaleId reads under it, so drawings
// already saved lose their scale link if the text changes.
const OdChar kScaleInfo[] = OD_T("ASDK_XREC_ANNOTATION_SCALE_INFO");
}  // namespace

// Walks the xrecord's chain in one of two ways. With lastOf340 the last group 340 wins; otherwise
// the first group from 330 to 369 ends the search. For a chain 90, 340 (A), 340 (B), the first way
// gives B and the second gives A. The id is null when the dictionary or the xrecord is missing, is
// of another class, or holds no such group.
OdDbObjectId odDbScaleIdNamedBy(const OdDbObject* object, const OdChar* key, bool lastOf340)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForRead).get());
  if (dictionary.isNull()) return OdDbObjectId();
  OdSmartPtr<OdDbXrecord> xrecord = OdDbXrecord::castFrom(dictionary->openAt(OdString(key)).get());
  if (xrecord.isNull()) return OdDbObjectId();
  OdDbObjectId scale;
  for (OdResBufPtr item = xrecord->rbChain(object->database()); !item.isNull(); item = item->next()) {
    const int code = item->restype();
    if (lastOf340 ? code != 340 : !(code >= 330 && code <= 369)) continue;
    scale = item->getObjectId(object->database());
    if (!lastOf340) break;
  }
  return scale;
}

OdDbObjectId OdDbViewportImpl::annotationScaleId(const OdDbViewport* viewport)
{
  return odDbScaleIdNamedBy(viewport, kScaleInfo, true);
}

OdDbAnnotationScalePtr OdDbViewport::annotationScale() const
{
  assertReadEnabled();
  OdDbDatabase* db = database();
  if (!db) return OdDbAnnotationScalePtr();
  // A named object that is no scale (or is gone) names no scale.
  OdDbScalePtr scale = OdDbScale::castFrom(OdDbViewportImpl::annotationScaleId(this).openObject(kForRead).get());
  if (scale.isNull()) return OdDbAnnotationScalePtr();
  // The xrecord's id serves only to find the scale's name; the annotation scale itself is looked
  // up by that name.
  return odDbAnnotationScaleByName(db->getScaleListDictionaryId(false), scale->scaleName());
}

OdResult OdDbViewport::setAnnotationScale(const OdDbAnnotationScale* scale)
{
  assertWriteEnabled();
  if (!scale) return eInvalidInput;
  const OdString name = scale->getName();
  OdDbDatabase* db = database();
  if (!db) return eNoDatabase;
  OdDbDictionaryPtr list = OdDbDictionary::castFrom(db->getScaleListDictionaryId(true).openObject(kForRead).get());
  if (list.isNull()) return eInvalidInput;
  OdDbObjectId match;
  // Names are compared in full and the first equal one ends the walk; entries of another class are
  // passed over.
  for (OdDbDictionaryIteratorPtr it = list->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    OdDbScalePtr entry = OdDbScale::castFrom(it->getObject().get());
    if (!entry.isNull() && entry->scaleName() == name) {
      match = it->objectId();
      break;
    }
  }
  if (match.isNull()) return eInvalidInput;
  // The chain is a 90 holding 1, then the 340 that annotationScaleId looks for.
  OdResBufPtr flag = OdResBuf::newRb(90);
  flag->setInt32(1);
  OdResBufPtr id = OdResBuf::newRb(340);
  id->setObjectId(match);
  flag->setNext(id.get());
  // Reached only once a match is found, so a rejected scale neither creates nor overwrites the
  // xrecord.
  getOrCreateXrecord(kScaleInfo)->setFromRbChain(flag.get(), db);
  return eOk;
}
