// OdGiOrthoClipper: the conveyor stage that clips against a prism. Whole primitives are first
// sorted by their extents (outside ones dropped, inside ones of a rectangular boundary passed on
// untouched); the rest is cut exactly. Two corners given right-to-left and top-to-bottom make
// the stage drop everything from then on.
#pragma once
#include "graphics/conveyor/nodes/OdGiClipPrismSettings.h"

class OdGiTextPieces;

class OdGiOrthoClipper : public OdGiConveyorNode, public OdGiClipPrismSettings
{
public:
  KIT_RX_DECLARE(OdGiOrthoClipper);
  // While on, what the stage measures to sort it passes unmeasured as inside (the caller plays
  // again what it saw sorted inside); what the stage cuts exactly is cut as before.
  virtual void setMeasuredInside(bool on) = 0;
  // The number of measured primitives sorted crossing or outside since the last call.
  virtual OdUInt32 takeMeasuredApart() = 0;
  // The pieces the characters of texts it breaks down are kept in (keep) or played again from
  // where the call is equal (null: none).
  virtual void setTextPieces(OdGiTextPieces* pieces, bool keep) = 0;
  // While on, a text that crosses the boundary passes whole when some of it is inside, not as
  // its parts inside: for an output that clips texts by the same boundary itself.
  virtual void setTextsWhole(bool on) = 0;
};
typedef OdSmartPtr<OdGiOrthoClipper> OdGiOrthoClipperPtr;
