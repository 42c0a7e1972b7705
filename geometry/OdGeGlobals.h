// Process-wide geometry values: the two tolerances, the replaceable error handler and the
// replaceable perpendicular-vector function.
#pragma once
#include "geometry/OdGeTolerance.h"
#include "runtime/OdResult.h"

class OdGeVector3d;

// 1e-10 / 1e-10: used wherever a caller gives no tolerance. Never written.
extern const OdGeTolerance odGeDefaultTolerance;
// 0 / 0: where only an exactly zero length must be refused. Never written.
extern const OdGeTolerance odGeZeroTolerance;

typedef void (*OdGeErrorFuncPtr)(OdResult code);
typedef OdGeVector3d& (*OdGeOrthoVectorFuncPtr)(const OdGeVector3d& in, OdGeVector3d& out);

// Called with a result code by every operation that cannot produce a result; the default throws.
// A host may assign its own handler; operations go on with their stated fall-back value when the
// handler returns.
extern OdGeErrorFuncPtr odGeErrorFunc;
// Produces a unit vector perpendicular to its input; reached through OdGeVector3d::perpVector.
extern OdGeOrthoVectorFuncPtr odGeOrthoVectorFunc;

// Default handler: throws OdError with the code. Never returns.
[[noreturn]] void odGeThrowError(OdResult code);

// Default perpendicular: the arbitrary-axis rule (world Y x n when n is within 1/64 of the Z axis
// in x and y, else world Z x n), normalized.
OdGeVector3d& odGeArbitraryAxisOrtho(const OdGeVector3d& in, OdGeVector3d& out);
