// ACIS geometry values as geometry-library objects: the surfaces and curves that the B-rep
// query interfaces hand out (new objects, owned by the caller).
#pragma once

class OdGeCurve3d;
class OdGeNurbCurve3d;
class OdGeNurbSurface;
class OdGeNurbCurve2d;
class OdGeSurface;

namespace ACIS {

class Entity;
class File;
struct CurveGeometry;
struct SurfaceGeometry;

// A plane (origin, u axis, v axis: its parameters those of SurfaceGeometry::planeParameters),
// a circular or elliptical cylinder or cone (base centre, axis, reference axis along the base
// major axis, angles [-pi, pi], unbounded height: a cone's from its apex to its base), a sphere
// (latitudes [-pi/2, pi/2], longitudes [-pi, pi]) or a torus (tube angles [-pi, pi], cut to the
// outer part of a lemon and the inner part of an apple; angles around the axis [-pi, pi]). A
// cylinder's radius is negative when the cone record's cosine is. Null for any other kind.
OdGeSurface* newGeSurface(const SurfaceGeometry& surface);
// A line segment or an elliptical arc over [start, end] in the curve's own parameter (a line's
// point at t is origin + t * direction; an ellipse's angle as in CurveGeometry), running from
// end to start when reversed (a reversed ellipse: its minor axis turned round, over the negated
// range). Null for any other kind, a range or point that is not finite, or a degenerate
// ellipse (an axis or normal of length at most 1e-12).
OdGeCurve3d* newGeCurve(const CurveGeometry& curve);
// The NURBS curve of an intcurve record's approximation (over its knots; the parameter negated,
// knots and control points in reverse order, when the record is reversed). Null for a record
// whose approximation the model does not read (see BsplineCurve::ofIntcurve).
OdGeNurbCurve3d* newGeIntcurve(const File& file, const Entity& intcurve);

// The NURBS surface of a spline-surface record (see BsplineSurface::ofSpline), its normal
// reversed when the record is. Null for a record whose B-spline surface the model does not read.
OdGeNurbSurface* newGeSpline(const File& file, const Entity& spline);

// The 2D NURBS curve of a pcurve record in its surface's parameter space (see Pcurve::read):
// the curve of its own definition, reversed (parameter negated) when its reverse logical says
// so, or the intcurve's parameter-space curve it names; moved by the record's u and v offsets.
// Null for a record whose curve the model does not read.
OdGeNurbCurve2d* newGePcurve(const File& file, const Entity& pcurve);

}  // namespace ACIS
