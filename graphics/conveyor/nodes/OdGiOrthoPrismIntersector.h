// OdGiOrthoPrismIntersector: the conveyor stage that keeps only what lies inside a prism (a
// closed boundary swept along Z, cut by optional Z limits). Polylines, polygons and shells are
// cut exactly (a cut shell stays a shell with its data); curves, texts and meshes are broken
// into them first.
#pragma once
#include "graphics/conveyor/nodes/OdGiClipPrismSettings.h"

class OdGiOrthoPrismIntersector : public OdGiConveyorNode, public OdGiClipPrismSettings
{
public:
  KIT_RX_DECLARE(OdGiOrthoPrismIntersector);
  // Stores the destination without rewiring the sources.
  virtual void setDestinationGeometry(OdGiConveyorGeometry& destGeometry) = 0;
  // While on, a text that crosses the boundary passes whole when some of it is inside.
  virtual void setTextsWhole(bool on) = 0;
};
typedef OdSmartPtr<OdGiOrthoPrismIntersector> OdGiOrthoPrismIntersectorPtr;
