// OdGiDgLinetyper: the linetyper for linetypes of the design-file kind (those the standard
// linetyper marks with OdGiLinetyper::kDesignFileKind). It sets such a linetype up and dashes
// with it where the standard one leaves it aside.
#pragma once
#include "graphics/gi/linetyper/OdGiLinetyper.h"

class OdGiDgLinetyper : public OdGiLinetyper
{
public:
  KIT_RX_DECLARE(OdGiDgLinetyper);
  // The traits face that a design-file linetype record fills while it is set up.
  virtual OdGiLinetypeTraits& dgOperation() = 0;
};
typedef OdSmartPtr<OdGiDgLinetyper> OdGiDgLinetyperPtr;
