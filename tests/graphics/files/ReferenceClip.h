// A block reference clipped to the unit square of its block (the clip enabled or not).
#pragma once
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"

// Stores the clip as a spatial filter reached through the reference's extension dictionary, under
// ACAD_FILTER and then SPATIAL; r must be open for write.
inline void clipReference(OdDbBlockReference& r, bool enabled = true)
{
  if (r.extensionDictionary().isNull()) r.createExtensionDictionary();
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(r.extensionDictionary().openObject(OdDbObject::kForWrite).get());
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  // Attached before it is filled, so the filter below goes into a dictionary that already has its
  // owner.
  extension->setAt(OD_T("ACAD_FILTER"), filters.get());
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  filters->setAt(OD_T("SPATIAL"), filter.get());
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1), OdGePoint2d(0, 1)})
    square.append(p);
  // With neither a front nor a back plane, depth cuts nothing: when enabled, block point (0.5,
  // 0.5, 9) stays and (2, 0.5, 0) goes.
  filter->defineClip(square, OdGeVector3d::kZAxis, 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane,
                     enabled);
}
