// OdGiViewport: the viewport a viewport draw context reports.
#pragma once
#include "runtime/OdRxObject.h"

class OdGeMatrix3d;
class OdGePoint2d;
class OdGePoint3d;

class OdGiViewport : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiViewport);
  virtual OdGeMatrix3d getModelToEyeTransform() const = 0;
  virtual OdGeMatrix3d getEyeToModelTransform() const = 0;
  virtual OdGeMatrix3d getWorldToEyeTransform() const = 0;
  // Maps eye coordinates to world coordinates; a viewport height in eye units becomes world units.
  virtual OdGeMatrix3d getEyeToWorldTransform() const = 0;
  // Lower-left and upper-right corners of the viewport in normalised device coordinates.
  virtual void getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
  // Where the viewport's camera stands, in world coordinates (the base: the origin).
  virtual OdGePoint3d getCameraLocation() const;
  // Device pixels per drawing unit in x and y at the world point, perspective included
  // (the base: none, (0, 0)).
  virtual void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelArea) const;
};
typedef OdSmartPtr<OdGiViewport> OdGiViewportPtr;
