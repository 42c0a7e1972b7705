// OdGiOrthoClipper: the conveyor stage that clips against a prism. Whole primitives are first
// sorted by their extents (outside ones dropped, inside ones of a rectangular boundary passed on
// untouched); the rest is cut exactly. Two corners given right-to-left and top-to-bottom make
// the stage drop everything from then on.
#pragma once
#include "graphics/conveyor/nodes/OdGiClipPrismSettings.h"

class OdGiOrthoClipper : public OdGiConveyorNode, public OdGiClipPrismSettings
{
public:
  KIT_RX_DECLARE(OdGiOrthoClipper);
};
typedef OdSmartPtr<OdGiOrthoClipper> OdGiOrthoClipperPtr;
