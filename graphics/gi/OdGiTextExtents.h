// odGiTextExtents: the box and the advance of a string drawn in a text style, measured from the
// glyphs of the style's loaded font. What the text entities measure their alignment with; a
// drawing context's own measurement may refine it (kerning, control codes, big fonts).
#pragma once
#include "runtime/OdString.h"

class OdGePoint3d;
class OdGiTextStyle;
class OdRxObject;

// Loads the style's fonts (database: the drawing of the style, or null), then measures length
// characters of text (-1: up to the terminating zero) at the style's size, width factor and
// obliquing angle: min and max are the corners of the glyphs' box, end the pen position after
// the last advance. Without a font, or for a string without strokes, all three are at the
// origin except end, which still takes the advances. Control codes are not decoded.
void odGiTextExtents(OdGiTextStyle& style, OdRxObject* database, const OdChar* text, OdInt32 length,
                     OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d& end);
// Whether odGiTextExtents takes the boxes the fonts keep of their glyphs (the default) or sends
// every glyph's geometry through its measuring sink: the same figures either way, the second
// the slower; for the checks that compare the two.
void odGiTextExtentsUseKeptBoxes(bool use);
