// Union, intersection and subtraction of planar regions bounded by straight edges, worked in
// the coordinates of their common plane.
#pragma once
#include <string>
#include <vector>
#include "geometry/OdGePoint2d.h"

// A closed loop of straight edges through its corners (the last joins the first).
typedef std::vector<OdGePoint2d> OdPlanarLoop;
// The loops of one face. Given in any order and sense: the loop of the largest area bounds the
// face and the others are its holes. Handed out: the outer loop first and counter-clockwise,
// then its holes clockwise.
typedef std::vector<OdPlanarLoop> OdPlanarFace;

// The operations of odPlanarBoolean.
const int kPlanarUnion = 0, kPlanarIntersection = 1, kPlanarSubtraction = 2;

// The faces of a united with b, a intersected with b, or a less b (empty when nothing is
// left). Points nearer than tolerance are one. The faces of one operand must not overlap
// (adjacent faces are joined). False with the reason for an operation above 2, operands of
// more edges than the work bound, or loops that do not nest into faces.
bool odPlanarBoolean(int operation, const std::vector<OdPlanarFace>& a, const std::vector<OdPlanarFace>& b,
                     double tolerance, std::vector<OdPlanarFace>& out, std::string& reason);

// Twice the signed area of the loop: positive when it runs counter-clockwise.
double odPlanarLoopArea2(const OdPlanarLoop& loop);
