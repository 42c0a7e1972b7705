// OdGiXYProjector: the stage that flattens every primitive onto the world XY plane along Z
// (points, vectors and normals projected; curves that leave their plane become elliptical arcs).
// Disabled (as it is made), it is taken out of the chain.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiXYProjector : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiXYProjector);
  virtual void enable() = 0;
  virtual void disable() = 0;
  virtual bool isEnabled() const = 0;
};
typedef OdSmartPtr<OdGiXYProjector> OdGiXYProjectorPtr;
