// OdGiXformOptimizer: a stage that can stand in for a transform stage for one class of matrices.
// The transform stage attaches it while its matrix is of that class; the stand-in then has no
// wiring of its own (its sources and destination are the owner's).
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiXform;

class OdGiXformOptimizer : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiXformOptimizer);
  virtual void setTransform(const OdGeMatrix3d& xfm) = 0;
  virtual OdGeMatrix3d transform() const = 0;
  // Null detaches.
  virtual void attachToXform(OdGiXform* owner) = 0;
  // The geometry the owner's sources are to feed (it takes the owner's destination first).
  virtual OdGiConveyorGeometry& ownerInputGeometry() = 0;
};
typedef OdSmartPtr<OdGiXformOptimizer> OdGiXformOptimizerPtr;
