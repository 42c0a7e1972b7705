// Classification of a parametric surface's closure and collapsed edges by sampling.
#pragma once
#include "geometry/OdGeTolerance.h"

class OdGeSurface;

// Flag words per direction: 1 open or 2 closed; 16 no collapsed edge, 32 the first edge, 64 the
// last, 128 both; 8 for a NURBS surface whose weights vary along that direction. False, writing
// nothing, when the envelope is not bounded in both directions.
bool odGeClassifySurface(const OdGeSurface& surface, int& uFlags, int& vFlags, const OdGeTolerance& tol);
