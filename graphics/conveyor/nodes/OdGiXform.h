// OdGiXform: the conveyor stage that applies one transformation to every primitive. An identity
// matrix takes it out of the chain; conformal matrices keep circles and arcs, others turn them
// into elliptical arcs.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiXform : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiXform);
  virtual void setTransform(const OdGeMatrix3d& xfm) = 0;
  virtual OdGeMatrix3d transform() const = 0;
};
typedef OdSmartPtr<OdGiXform> OdGiXformPtr;
