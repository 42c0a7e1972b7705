// Builds one shell from closed 2D loops given in any order: every outer loop becomes a face and
// the loops directly inside it its holes, by point containment and the hatch fill style.
#pragma once
#include "geometry/OdGeArrays.h"

struct OdGeTolerance;

// style: 0 normal (faces, holes and islands alternate), 1 outer (roots and their holes),
// 2 ignore (roots only). vertices receives every point of every loop (never shared between
// loops); faces holds per face n and n indices, per hole -m and m indices after its face.
// Returns 0.
OdInt32 buildShellFromLoops(const OdArray<OdGePoint2dArray>& loops, OdInt16 style, OdGePoint2dArray& vertices,
                            OdArray<OdInt32>& faces, const OdGeTolerance& tol);
