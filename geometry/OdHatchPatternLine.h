// OdHatchPatternLine: one line family of a hatch pattern (direction, a point on one line, the
// offset from one line to the next, and the dash pattern: dash > 0, gap < 0, dot 0).
#pragma once
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdArray.h"

struct OdHatchPatternLine
{
  double m_angle = 0.0;  // radians
  OdGePoint2d m_basePoint;
  OdGeVector2d m_offset;
  OdArray<double> m_dashes;
};
