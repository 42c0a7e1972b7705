// The geometry globals: tolerances, the default error handler and the arbitrary-axis rule.
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include <cmath>

// Defines the shared tolerances and the two replaceable function pointers, preset to the default
// functions implemented here.
const OdGeTolerance odGeDefaultTolerance = {1e-10, 1e-10};
const OdGeTolerance odGeZeroTolerance = {0.0, 0.0};

OdGeErrorFuncPtr odGeErrorFunc = odGeThrowError;
OdGeOrthoVectorFuncPtr odGeOrthoVectorFunc = odGeArbitraryAxisOrtho;

void odGeThrowError(OdResult code)
{
  throw OdError(code);
}

OdGeVector3d& odGeArbitraryAxisOrtho(const OdGeVector3d& in, OdGeVector3d& out)
{
  // Copied before out is written, so both arguments may be the same vector.
  const OdGeVector3d n = in.normal(odGeDefaultTolerance);
  // Input (0,0,1) gives (1,0,0); input (1,0,0) gives (0,1,0).
  if (std::fabs(n.x) < 1.0 / 64.0 && std::fabs(n.y) < 1.0 / 64.0)
    out.set(n.z, 0.0, -n.x);
  else
    out.set(-n.y, n.x, 0.0);
  return out.normalize(odGeDefaultTolerance);
}
