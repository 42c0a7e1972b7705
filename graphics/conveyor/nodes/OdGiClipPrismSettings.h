// OdGiClipPrismSettings: what the stages that clip against a prism are told: the boundary in the
// XY plane of their input (two points are opposite corners of a rectangle, one point is OdError
// eInvalidInput), the optional lower and upper Z limits, the deviations and the draw context.
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiClipPrismSettings
{
public:
  virtual ~OdGiClipPrismSettings() = default;
  // Without points and limits the stage is bypassed.
  virtual void setBoundary(const OdGePoint2dArray& points, bool clipLower, double lowerZ, bool clipUpper,
                           double upperZ) = 0;
  virtual void setBoundary(OdUInt32 numPoints, const OdGePoint2d* points, bool clipLower, double lowerZ,
                           bool clipUpper, double upperZ) = 0;
  // The points as given (two stay two); answers clipUpper.
  virtual bool getBoundary(OdGePoint2dArray& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                           double& upperZ) const = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
};
