// OdGiWorldGeometry: the geometry interface of world drawing.
#pragma once
#include "graphics/gi/OdGiGeometry.h"

class OdGiWorldGeometry : public OdGiGeometry
{
public:
  KIT_RX_DECLARE(OdGiWorldGeometry);
  // The drawable states its extents (minimum and maximum corner); an extents calculator may stop
  // measuring the drawable then.
  virtual void setExtents(const OdGePoint3d* newExtents) = 0;
  // The geometry that follows belongs to the attributes of a block reference.
  virtual void startAttributesSegment();
};
typedef OdSmartPtr<OdGiWorldGeometry> OdGiWorldGeometryPtr;
