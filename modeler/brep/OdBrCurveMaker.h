// odBrNewCurve: the geometry-library curve of a curve the model evaluates (a line segment or an
// elliptical arc over its range, in the direction it runs).
#pragma once

class OdGeCurve3d;
namespace ACIS {
struct CurveGeometry;
}

// A new curve the caller deletes; null for a curve the model does not evaluate or a
// degenerate one (a zero direction or axis).
OdGeCurve3d* odBrNewCurve(const ACIS::CurveGeometry& curve);
