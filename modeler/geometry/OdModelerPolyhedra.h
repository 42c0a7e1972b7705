// Solids bounded by planes: union, intersection and subtraction of their boundaries as convex
// polygons (through binary space partitions), and the solid body of such a boundary, its
// faces joined plane by plane.
#pragma once
#include <string>
#include <vector>
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

// A plane: the points p with normal . p = offset; the normal of unit length points out of the
// solid.
struct OdPolyPlane
{
  OdGeVector3d normal;
  double offset = 0.0;
};

// A convex polygon of a solid's boundary, counter-clockwise about its plane's normal.
struct OdPolyPolygon
{
  std::vector<OdGePoint3d> points;
  OdPolyPlane plane;
};

// The boundary of a united with b (0), a intersected with b (1) or a less b (2); each operand
// the closed boundary of a solid. Points nearer than tolerance to a plane lie on it. False with
// the reason for another operation, or when the partition grows past its work bound.
bool odPolyhedralBoolean(int operation, const std::vector<OdPolyPolygon>& a, const std::vector<OdPolyPolygon>& b,
                         double tolerance, std::vector<OdPolyPolygon>& out, std::string& reason);

// The volume the polygons enclose (negative when they face inwards).
double odPolyhedralVolume(const std::vector<OdPolyPolygon>& polygons);

// SAT text of version 700 of the solid the polygons bound: the polygons of one plane joined
// into faces with holes (corners where an edge goes straight on dropped), straight edges each
// shared by two faces, one lump per connected piece (a cavity a shell of the lump around it).
// Points nearer than tolerance are one. False with the reason when the faces do not close
// into a solid whose every edge two faces share, or the work grows past its bound.
bool odPolyhedralSolidSat(const std::vector<OdPolyPolygon>& polygons, double tolerance, std::string& sat,
                          std::string& reason);
