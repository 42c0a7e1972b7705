// OdGiExtAccum: the conveyor stage that swallows every primitive and grows one box with it.
// Arcs, circles and ellipses are measured exactly; lightweight polylines and NURBS curves through
// their tessellation; text through the drawing context's text measuring.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "geometry/OdGeArrays.h"

class OdGeExtents3d;

class OdGiExtAccum : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiExtAccum);
  // Binds the stage's geometry to the context (null unbinds).
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  // The geometry the sources feed.
  virtual OdGiConveyorGeometry& geometry() = 0;
  // False while nothing was added.
  virtual bool getExtents(OdGeExtents3d& extents) const = 0;
  virtual void setExtents(const OdGeExtents3d& extents) = 0;
  virtual void addExtents(const OdGeExtents3d& extents) = 0;
};
typedef OdSmartPtr<OdGiExtAccum> OdGiExtAccumPtr;
