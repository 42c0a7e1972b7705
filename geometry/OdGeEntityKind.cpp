// Names of the geometry entity kinds.
#include "geometry/OdGeEntityKind.h"
#include "runtime/OdString.h"

// Turns an entity kind code into its name by using the code as an index into one table. The names
// therefore have to stand in the order of the enumeration's values. The narrow lookup does the
// range check, and the string form goes through it.
static const char* const s_kindNames[] = {
  "kEntity2d", "kEntity3d", "kPointEnt2d", "kPointEnt3d", "kPosition2d", "kPosition3d",
  "kPointOnCurve2d", "kPointOnCurve3d", "kPointOnSurface", "kBoundedPlane", "kCircArc2d",
  "kCircArc3d", "kConic2d", "kConic3d", "kCurve2d", "kCurve3d", "kEllipArc2d", "kEllipArc3d",
  "kLine2d", "kLine3d", "kLinearEnt2d", "kLinearEnt3d", "kLineSeg2d", "kLineSeg3d", "kPlanarEnt",
  "kPlane", "kRay2d", "kRay3d", "kSurface", "kSpunSurface", "kSphere", "kCylinder", "kTorus",
  "kCone", "kSplineEnt2d", "kPolyline2d", "kAugPolyline2d", "kNurbCurve2d", "kDSpline2d",
  "kCubicSplineCurve2d", "kSplineEnt3d", "kPolyline3d", "kAugPolyline3d", "kNurbCurve3d",
  "kDSpline3d", "kCubicSplineCurve3d", "kTrimmedCrv2d", "kCompositeCrv2d", "kCompositeCrv3d",
  "kExternalSurface", "kNurbSurface", "kTrimmedSurface", "kOffsetSurface", "kEnvelope2d",
  "kCurveBoundedSurface", "kExternalCurve3d", "kExternalCurve2d", "kSurfaceCurve2dTo3d",
  "kSurfaceCurve3dTo2d", "kExternalBoundedSurface", "kCurveCurveInt2d", "kCurveCurveInt3d",
  "kBoundBlock2d", "kBoundBlock3d", "kOffsetCurve2d", "kOffsetCurve3d", "kPolynomCurve3d",
  "kBezierCurve3d", "kObject", "kFitData3d", "kHatch", "kTrimmedCurve2d", "kTrimmedCurve3d",
  "kCurveSampleData", "kEllipCone", "kEllipCylinder", "kIntervalBoundBlock", "kClipBoundary2d",
  "kExternalObject", "kCurveSurfaceInt", "kSurfaceSurfaceInt", "kHelix"};

// Compares the count only: a kind added without a name stops the build, but two swapped names
// still compile.
static_assert(sizeof(s_kindNames) / sizeof(s_kindNames[0]) == OdGe::kHelix + 1, "one name per kind");

const char* odGeEntityKindNameA(int kind)
{
  // Unsigned comparison: negative codes are unknown as well.
  if (unsigned(kind) > unsigned(OdGe::kHelix)) return "???";
  // Here kind lies in 0..kHelix, so the index stays inside the table.
  return s_kindNames[kind];
}

OdString odGeEntityKindName(int kind)
{
  return OdString(odGeEntityKindNameA(kind));
}
