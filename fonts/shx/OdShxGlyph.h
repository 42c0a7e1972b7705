// OdShxGlyph: one cached result of a shape program: advance, box and the exact geometry
// (polylines, three-point arcs and circles) in shape units.
#pragma once
#include "fonts/shx/OdPolyPolygon3d.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdArray.h"
#include "runtime/font/OdFont.h"

struct OdShxArc
{
  OdGePoint2d start, middle, end;
};

struct OdShxCircle
{
  OdGePoint2d center;
  double radius = 0.0;
};

struct OdShxGlyph
{
  bool valid = false;  // may be reused without running the program again
  OdGePoint2d advance;
  OdGePoint2d boxMin;
  OdGePoint2d boxMax;
  OdPolyPolygon3d contours;
  OdArray<OdShxArc> arcs;
  OdArray<OdShxCircle> circles;
  // The box of the points the geometry sends a sink, kept on the first measure of the glyph
  // and forgotten when the glyph is built again (see OdShxFont::strokeBox).
  mutable bool strokeBoxKnown = false;
  mutable OdFontPointBox strokeBox;
};

// An index entry of a shape font: where the definition starts (its name) and the five
// glyph slots (horizontal, horizontal with pen-ups, vertical, vertical with pen-ups, and
// the scratch slot for builds under a persistent scale other than 1).
struct OdShxShapeEntry
{
  OdInt32 offset = 0;
  OdArray<OdShxGlyph> glyphs;
};
