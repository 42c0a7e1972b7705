// The plot style of an object resolved for output: the context's plot style for the object's
// colour index (colour-dependent tables) or plot style name (named tables), its colour made
// concrete (the object's own colour where the style keeps it, a colour equal to a white or black
// background inverted), screened over the background, turned grey when the style asks, and its
// lineweight in millimetres.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "runtime/OdArray.h"

class OdGiContext;
class OdGiSubEntityTraitsValues;

// The context's plot style for the traits: of their plot style name with a named table, of
// their colour index with a colour-dependent one, in a 2D view (render mode k2DOptimized) only.
// False, with the default style, when no plot style of a table applies.
bool odGsPlotStyleOfTraits(const OdGiContext* context, OdGiRenderMode mode, const OdGiSubEntityTraitsValues& traits,
                           OdPsPlotStyleData& style);
// Makes the style's colour, flags and lineweight concrete for the traits; `palette` holds the
// device's colours, red in the low byte, entry 0 the background. OdError eInvalidIndex for an
// empty palette or a colour index beyond it.
void odGsResolvePlotStyle(const OdGiSubEntityTraitsValues& traits, const OdArray<OdUInt32>& palette,
                          OdPsPlotStyleData& style);
