// OdDbVisualSelection: a selection made in a view, with its selection mode.
#pragma once
#include "database/selection/OdDbSelectionMethod.h"

class OdDbVisualSelection : public OdDbSelectionMethod
{
public:
  KIT_RX_DECLARE(OdDbVisualSelection);

  enum Mode
  {
    kPoint = 0,      // a pick point
    kBox = 1,        // window or crossing by the direction of the two points
    kWindow = 2,
    kCrossing = 3,
    kWPoly = 4,      // window polygon
    kCPoly = 5,      // crossing polygon
    kFence = 6,
  };
  enum SubentSelectionMode
  {
    kDisableSubents = 0,  // whole entities
    kEnableSubents = 1,   // sub-entity paths
  };

  ~OdDbVisualSelection() override;

protected:
  OdDbVisualSelection();
};
typedef OdSmartPtr<OdDbVisualSelection> OdDbVisualSelectionPtr;
