// OdGiPlaneProjector: the stage that flattens every primitive onto a plane along the plane's
// normal (the XY plane until another is set). Disabled (as it is made), it is taken out of the
// chain.
#pragma once
#include "geometry/OdGePlane.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiPlaneProjector : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiPlaneProjector);
  virtual void enable() = 0;
  virtual void disable() = 0;
  virtual bool isEnabled() const = 0;
  virtual void setProjectionPlane(const OdGePlane& plane) = 0;
  virtual const OdGePlane& projectionPlane() const = 0;
  // The plane's unit normal.
  virtual const OdGeVector3d& projectionDirection() const = 0;
};
typedef OdSmartPtr<OdGiPlaneProjector> OdGiPlaneProjectorPtr;
