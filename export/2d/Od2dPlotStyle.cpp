#include "export/2d/Od2dPlotStyle.h"

#include "graphics/gs/OdGsPlotStyle.h"

bool od2dEffectivePlotStyle(const OdGiContext* context, OdGiRenderMode mode, const OdGiSubEntityTraitsValues& traits,
                            const OdArray<OdUInt32>& palette, OdPsPlotStyleData& style)
{
  const bool applies = odGsPlotStyleOfTraits(context, mode, traits, style);
  odGsResolvePlotStyle(traits, palette, style);
  return applies;
}
