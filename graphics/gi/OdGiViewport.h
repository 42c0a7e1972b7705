// OdGiViewport: the viewport a viewport draw context reports.
#pragma once
#include "runtime/OdRxObject.h"

class OdGeMatrix3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;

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
  // The point the camera looks at, its up vector and the unit direction from the target towards
  // the camera, in world coordinates (the base: the origin, +Y and +Z).
  virtual OdGePoint3d getCameraTarget() const;
  virtual OdGeVector3d getCameraUpVector() const;
  virtual OdGeVector3d viewDirection() const;
  // The viewport's number and the client's window id (the base: -1 and -1).
  virtual OdUInt32 viewportId() const;
  virtual OdInt16 windowId() const;
  // Whether front and back clipping are on and their distances from the target along the view
  // direction; answers whether either is on (the base: neither, 0 and 0).
  virtual bool getFrontAndBackClipValues(bool& frontOn, bool& backOn, double& front, double& back) const;
  // The multiplier of linetype scales (the base: 1) and the length of 0.3 pixel in drawing
  // units (the base: 0, no pixel known).
  virtual double linetypeScaleMultiplier() const;
  virtual double subPixelSize() const;
  // Device pixels per drawing unit in x and y at the world point, perspective included
  // (the base: none, (0, 0)).
  virtual void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelArea) const;
  // Whether what is drawn now is measured for the extents of the view rather than shown: marks
  // sized by the viewport (points) then count only where they stand (the base: no).
  virtual bool measuringExtents() const;
};
typedef OdSmartPtr<OdGiViewport> OdGiViewportPtr;
