// OdGiViewportTraitsImpl: the viewport traits object the graphics system creates by class and
// hands to a viewport (or view record) to fill with its render setup; it keeps the values.
#pragma once
#include "graphics/gi/OdGiViewportTraits.h"

class OdGiViewportTraitsImpl : public OdGiViewportTraitsData
{
public:
  KIT_RX_DECLARE(OdGiViewportTraitsImpl);
};
typedef OdSmartPtr<OdGiViewportTraitsImpl> OdGiViewportTraitsImplPtr;
