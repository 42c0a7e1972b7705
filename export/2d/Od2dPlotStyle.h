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

// Fills `style` for the traits; `palette` holds the device's colours, red in the low byte,
// entry 0 the background. Plot styles apply only to 2D views (render mode k2DOptimized) of a
// context that uses a plot style table; otherwise the default style is resolved, which keeps
// the object's colour and lineweight. True when a plot style of the table applies.
// OdError eInvalidIndex for an empty palette or a colour index beyond it.
bool od2dEffectivePlotStyle(const OdGiContext* context, OdGiRenderMode mode, const OdGiSubEntityTraitsValues& traits,
                            const OdArray<OdUInt32>& palette, OdPsPlotStyleData& style);

// What a plot draws the traits with: the colour (a packed kit colour, by colour or by palette
// index) of the plot style where one applies in plot generation, else the object's own (a
// palette colour keeps its index), and the lineweight in millimetres (not negative). Without a
// palette, the object's own lineweight.
void od2dPlottedColorAndWeight(const OdGiContext* context, OdGiRenderMode mode, const OdGiSubEntityTraitsValues& traits,
                               const OdArray<OdUInt32>& palette, OdUInt32& color, double& lineweightMm);
