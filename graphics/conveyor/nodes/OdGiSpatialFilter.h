// OdGiSpatialFilter: the conveyor stage that sorts whole primitives by their extents against a
// rectangle in XY and optional Z limits: wholly inside to the first output, crossing the border
// to the second, wholly outside to the third (which also gets everything while no region is set).
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGeExtents2d;

class OdGiSpatialFilter : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiSpatialFilter);
  // output() is the inside output.
  virtual OdGiConveyorOutput& insideOutput() = 0;
  virtual OdGiConveyorOutput& intersectsOutput() = 0;
  virtual OdGiConveyorOutput& outsideOutput() = 0;
  virtual void set(const OdGeExtents2d& rect, bool clipLower, double lowerZ, bool clipUpper, double upperZ) = 0;
  virtual void get(OdGeExtents2d& rect, bool& clipLower, double& lowerZ, bool& clipUpper, double& upperZ) const = 0;
  // True when a context is bound and its draw-context flags share a bit with flags (1: break
  // lightweight polylines first, 2: NURBS by their bounding blocks, 4: texts, 8: shapes).
  virtual bool hasDrawContextFlags(OdUInt32 flags) const = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
};
typedef OdSmartPtr<OdGiSpatialFilter> OdGiSpatialFilterPtr;
