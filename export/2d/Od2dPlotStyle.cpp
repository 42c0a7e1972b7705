/*
 * Looks a style up for the traits, resolves it against the palette, and reduces it to the one
 * colour and lineweight a plot draws with.
 */
#include "export/2d/Od2dPlotStyle.h"

#include <cmath>

#include "graphics/gi/OdGiContext.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gs/OdGsPlotStyle.h"

bool od2dEffectivePlotStyle(const OdGiContext* context, OdGiRenderMode mode, const OdGiSubEntityTraitsValues& traits,
                            const OdArray<OdUInt32>& palette, OdPsPlotStyleData& style)
{
  const bool applies = odGsPlotStyleOfTraits(context, mode, traits, style);
  // Runs whatever the lookup answered, so the style is resolved in both cases.
  odGsResolvePlotStyle(traits, palette, style);
  return applies;
}

void od2dPlottedColorAndWeight(const OdGiContext* context, OdGiRenderMode mode, const OdGiSubEntityTraitsValues& traits,
                               const OdArray<OdUInt32>& palette, OdUInt32& color, double& lineweightMm)
{
  OdPsPlotStyleData style;
  bool styled = false;
  // The object's own weight is in hundredths of a millimetre: 25 gives 0.25, and the negative
  // special values give 0.
  if (palette.isEmpty())
    style.lineweight = traits.m_lineWeight < 0 ? 0.0 : double(traits.m_lineWeight) / 100.0;
  else
    styled = od2dEffectivePlotStyle(context, mode, traits, palette, style);
  color = styled && context->plotGeneration() ? style.color : traits.m_color.color();
  lineweightMm = std::fabs(style.lineweight);
}
