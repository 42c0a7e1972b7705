// OdGiDgLinetyper: the linetyper for linetypes of the design-file kind (those the standard
// linetyper marks with OdGiLinetyper::kDesignFileKind): it opens such a linetype's record with
// the design-file traits face and draws its components' strokes and symbols.
#pragma once
#include "graphics/gi/linetyper/OdGiLinetyper.h"

class OdGiDgLinetypeTraits;

class OdGiDgLinetyper : public OdGiLinetyper
{
public:
  KIT_RX_DECLARE(OdGiDgLinetyper);
  // The traits face that a design-file linetype record fills while it is set up (borrowed).
  virtual OdGiDgLinetypeTraits* dgLinetypeTraits() = 0;
};
typedef OdSmartPtr<OdGiDgLinetyper> OdGiDgLinetyperPtr;
