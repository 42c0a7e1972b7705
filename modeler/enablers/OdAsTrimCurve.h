// OdAsTrimCurve: one trim curve of an AutoSurf body, a 2D NURBS curve in the (u, v) parameter
// space of the body's NURBS surface with a tag; the loops are arrays of them.
#pragma once
#include "geometry/OdGeNurbCurve2d.h"
#include "runtime/OdArray.h"

struct OdAsTrimCurve
{
  OdInt16 tag = 0;        // kept and filed, not interpreted
  OdGeNurbCurve2d curve;  // in the parameter space of the body's surface
};
typedef OdArray<OdAsTrimCurve> OdAsTrimLoop;
typedef OdArray<OdAsTrimLoop> OdAsTrimLoopArray;
