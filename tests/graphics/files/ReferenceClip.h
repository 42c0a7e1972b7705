// A block reference clipped to a boundary in its block's coordinates (the unit square unless
// given), the clip enabled or not: the clip's filter, open for write.
#pragma once
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"

inline OdDbSpatialFilterPtr clipReference(OdDbBlockReference& r, const OdGePoint2dArray& boundary, bool enabled)
{
  if (r.extensionDictionary().isNull()) r.createExtensionDictionary();
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(r.extensionDictionary().openObject(OdDbObject::kForWrite).get());
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  extension->setAt(OD_T("ACAD_FILTER"), filters.get());
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  filters->setAt(OD_T("SPATIAL"), filter.get());
  filter->defineClip(boundary, OdGeVector3d::kZAxis, 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane,
                     enabled);
  return filter;
}

inline OdDbSpatialFilterPtr clipReference(OdDbBlockReference& r, bool enabled = true)
{
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1), OdGePoint2d(0, 1)})
    square.append(p);
  return clipReference(r, square, enabled);
}
