// OdGiLayerTraitsData: the layer values by-layer traits resolve to, as a layer record writes them.
#pragma once
#include "graphics/gi/OdGiLayerTraits.h"

struct OdGiLayerTraitsData
{
  OdUInt32 m_flags = OdGiLayerTraits::kPlottable;   // plottable, on, thawed
  OdDb::LineWeight m_lineweight = OdDb::kLnWtByLwDefault;
  OdDb::PlotStyleNameType m_plotStyleNameType = OdDb::kPlotStyleNameById;
  OdCmEntityColor m_color = OdCmEntityColor::fromIndex(7);
  OdDbStub* m_linetype = nullptr;
  OdDbStub* m_plotStyleNameId = nullptr;
  OdDbStub* m_material = nullptr;
  OdUInt32 m_transparency = kOdGiTransparencyOpaque;
};
