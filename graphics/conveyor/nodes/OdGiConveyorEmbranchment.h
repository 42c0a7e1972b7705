// OdGiConveyorEmbranchment: one input, two outputs. What reaches the input goes to the main
// output's destination and then, with the same arguments, to the second output's. With only one
// output connected the sources write straight into that output's destination. When the drawing
// context asks for it (draw-context flags 32 and 16), NURBS curves and texts are broken down once,
// before the split.
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiConveyorEmbranchment : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiConveyorEmbranchment);
  virtual OdGiConveyorOutput& secondOutput() = 0;
  // A drawing context is set and its draw-context flags have a bit of the mask.
  virtual bool isDrawContextFlagSet(OdUInt32 mask) const = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
};
typedef OdSmartPtr<OdGiConveyorEmbranchment> OdGiConveyorEmbranchmentPtr;
