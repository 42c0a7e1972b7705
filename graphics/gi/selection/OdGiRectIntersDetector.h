// OdGiRectIntersDetector: decides, as cheaply as it can, whether the geometry passing through
// touches an axis-aligned rectangle (optionally bounded in Z), and signals a touch by sending an
// empty polyline to its output. Segments that classification alone cannot decide go through an
// internal prism intersector whose output is the same destination; a selector behind it marks the
// drawable reported. With equal corners and no Z bound it is taken out of the chain.
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGeExtents2d;

class OdGiRectIntersDetector : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiRectIntersDetector);
  // The first two points are the corners; fewer than two raise OdError_InvalidIndex.
  virtual void setRectangle(const OdGePoint2dArray& points, bool clipLower = false, double lowerZ = 0.0,
                            bool clipUpper = false, double upperZ = 0.0) = 0;
  virtual void setRectangle(const OdGeExtents2d& rectangle, bool clipLower = false, double lowerZ = 0.0,
                            bool clipUpper = false, double upperZ = 0.0) = 0;
  // The two corners (minimum first); each Z value is written only when its flag is set.
  virtual void getRectangle(OdGePoint2dArray& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                            double& upperZ) const = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
};
typedef OdSmartPtr<OdGiRectIntersDetector> OdGiRectIntersDetectorPtr;
