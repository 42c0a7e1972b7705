// A solid of planes less a round cylinder that runs through it from one face to another across
// its axis: the solid's faces with a round hole in each of those two, and the bore's face between.
#pragma once
#include <string>
#include <vector>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "modeler/geometry/OdModelerPolyhedra.h"

// Whether the point lies within the solid the polygons bound (facing out): their solid angle
// about it, a whole turn or none.
bool odPolyhedronEncloses(const std::vector<OdPolyPolygon>& boundary, const OdGePoint3d& point);

// The distance from the origin to the convex polygon of the plane (its corners in order); 0 when
// the origin lies within.
double odDistanceToConvexPolygon(const std::vector<OdGePoint2d>& polygon);

// The part of the convex polygon between the planes across the axis at the heights low and high
// above the origin (the axis of unit length); empty when none is.
std::vector<OdGePoint3d> odPolygonBetweenPlanes(const std::vector<OdGePoint3d>& polygon, const OdGePoint3d& origin,
                                                const OdGeVector3d& axis, double low, double high);

// SAT text of version 700 of the solid the polygons bound (facing out) less the round cylinder
// of the radius about the axis from base to top: made when the cylinder goes in and out through
// two faces across its axis, its ends beyond them, and meets no other face (each at least the
// tolerance away). False with the reason for another placement (the case is not one it makes),
// or when the solid's faces do not make a solid.
bool odModelerBoredSolidSat(const std::vector<OdPolyPolygon>& boundary, double tolerance, const OdGePoint3d& base,
                            const OdGePoint3d& top, double radius, std::string& sat, std::string& reason);
