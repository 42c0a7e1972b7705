// Test helper: the SAT text of a closed body, a cylinder of radius 1 and height 1 about the z
// axis whose side is a spline surface closed round the axis (rational quadratic circles in the
// closed direction, straight in the other) and whose ends are planar caps. With exchanged the
// spline's u runs round the axis and v up it (else u up, v round). With cone the top circle of
// control points shrinks to the axis: the side closes in a pole and the top cap goes.
#pragma once
#include <cstdio>
#include <string>
#include "tests/modeler/acis/acisTestText.h"

inline std::string brepClosedSplineCylinderSat(bool exchanged, bool cone = false)
{
  const double w = 0.7071067811865476;
  const double circle[9][3] = {{1, 0, 1}, {1, 1, w},   {0, 1, 1},  {-1, 1, w}, {-1, 0, 1},
                               {-1, -1, w}, {0, -1, 1}, {1, -1, w}, {1, 0, 1}};
  std::string net;
  char point[128];
  // The net in rows of v, u running fastest: round the axis in the closed direction.
  for (int outer = 0; outer < (exchanged ? 2 : 9); ++outer)
    for (int inner = 0; inner < (exchanged ? 9 : 2); ++inner) {
      const int k = exchanged ? inner : outer, z = exchanged ? outer : inner;
      const double r = cone && z == 1 ? 0.0 : 1.0;
      std::snprintf(point, sizeof(point), "%.17g %.17g %d %.17g ", r * circle[k][0], r * circle[k][1], z, circle[k][2]);
      net += point;
    }
  const std::string round = "0 2 0.25 2 0.5 2 0.75 2 1 2 ", straight = "0 1 1 1 ";
  const std::string block = exchanged ? "nurbs 2 1 u closed open none none 5 2 " + round + straight
                                      : "nurbs 1 2 v open closed none none 2 5 " + straight + round;
  // u up and v round gives an inward normal (u x v): the side face is reversed to face out.
  const std::string side = std::string("spline-surface $-1 -1 $-1 forward { exactsur full ") + block + net +
                           "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #";
  const std::string sideSense = exchanged ? "forward" : "reversed";
  std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
      "face $-1 -1 $-1 $9 $4 $2 $-1 $6 " + sideSense + " single #\n" +
      (cone ? "loop $-1 -1 $-1 $-1 $7 $3 #\n" : "loop $-1 -1 $-1 $5 $7 $3 #\n") +
      "loop $-1 -1 $-1 $-1 $8 $3 #\n" + side + "\n" +
      "coedge $-1 -1 $-1 $7 $7 $12 $17 forward $4 $-1 #\n"
      "coedge $-1 -1 $-1 $8 $8 $15 $19 reversed $5 $-1 #\n"
      "face $-1 -1 $-1 " + (cone ? "$-1" : "$13") + " $10 $2 $-1 $11 reversed single #\n"
      "loop $-1 -1 $-1 $-1 $12 $9 #\n"
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
      "coedge $-1 -1 $-1 $12 $12 $7 $17 reversed $10 $-1 #\n"
      "face $-1 -1 $-1 $-1 $14 $2 $-1 $16 forward single #\n"
      "loop $-1 -1 $-1 $-1 $15 $13 #\n"
      "coedge $-1 -1 $-1 $15 $15 $8 $19 forward $14 $-1 #\n"
      "plane-surface $-1 -1 $-1 0 0 1 0 0 1 1 0 0 forward_v I I I I #\n"
      "edge $-1 -1 $-1 $21 0 $21 6.283185307179586 $7 $18 forward @7 unknown #\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I #\n"
      "edge $-1 -1 $-1 $23 0 $23 6.283185307179586 $8 $20 forward @7 unknown #\n"
      "ellipse-curve $-1 -1 $-1 0 0 1 0 0 1 1 0 0 1 I I #\n"
      "vertex $-1 -1 $-1 $17 $22 #\n"
      "point $-1 -1 $-1 1 0 0 #\n"
      "vertex $-1 -1 $-1 $19 $24 #\n"
      "point $-1 -1 $-1 1 0 1 #\n";
  return acisSat700(records, "700 0 1 0");
}

// Test helper: the spline-surface record of the torus of major radius 2 and tube radius 0.5
// about the z axis (or the radii given), closed in both directions: rational quadratic circles
// round the tube in u (from the outer equator upwards, or with fromInside from the inner one
// downwards) and round the axis in v. u x v points into the tube: faces on it are reversed to
// face out. With exchanged u runs round the axis and v round the tube, u x v pointing out.
inline std::string brepSplineTorusSurface(double major = 2.0, double minor = 0.5, bool fromInside = false,
                                          bool exchanged = false)
{
  const double w = 0.7071067811865476;
  const double circle[9][3] = {{1, 0, 1}, {1, 1, w},   {0, 1, 1},  {-1, 1, w}, {-1, 0, 1},
                               {-1, -1, w}, {0, -1, 1}, {1, -1, w}, {1, 0, 1}};
  const double turn = fromInside ? -1.0 : 1.0;
  std::string net;
  char point[160];
  for (int outer = 0; outer < 9; ++outer)    // v, the outer rows
    for (int inner = 0; inner < 9; ++inner) {  // u, running fastest
      const int i = exchanged ? outer : inner;  // round the tube
      const int j = exchanged ? inner : outer;  // round the axis
      const double x = major + turn * minor * circle[i][0], z = turn * minor * circle[i][1];
      std::snprintf(point, sizeof(point), "%.17g %.17g %.17g %.17g ", x * circle[j][0], x * circle[j][1], z,
                    circle[i][2] * circle[j][2]);
      net += point;
    }
  const std::string round = "0 2 0.25 2 0.5 2 0.75 2 1 2 ";
  return "spline-surface $-1 -1 $-1 forward { exactsur full nurbs 2 2 both closed closed none none 5 5 " + round + round +
         net + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #\n";
}

// Test helper: the SAT text of the horn torus of radii 1 and 1 about the z axis as a spline
// closed both ways whose u seam is the inner equator, shrunk to a pole at the origin; cut along
// the outer equator into its upper and lower halves, each bounded by that one circle and closed
// at the pole.
inline std::string brepSplineHornTorusSat()
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
      "face $-1 -1 $-1 $4 $5 $2 $-1 $7 reversed single #\n"
      "face $-1 -1 $-1 $-1 $6 $2 $-1 $7 reversed single #\n"
      "loop $-1 -1 $-1 $-1 $8 $3 #\n"
      "loop $-1 -1 $-1 $-1 $9 $4 #\n" +
      brepSplineTorusSurface(1.0, 1.0, true) +
      "coedge $-1 -1 $-1 $8 $8 $9 $10 forward $5 $-1 #\n"
      "coedge $-1 -1 $-1 $9 $9 $8 $10 reversed $6 $-1 #\n"
      "edge $-1 -1 $-1 $11 0 $11 6.283185307179586 $8 $12 forward @7 unknown #\n"
      "vertex $-1 -1 $-1 $10 $13 #\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I #\n"
      "point $-1 -1 $-1 2 0 0 #\n";
  return acisSat700(records, "700 0 1 0");
}

// Test helper: the SAT text of a body of one face on the spline torus: without loops (whole)
// or, with patch, the quarter between the outer equator and the top circle and between the x
// and y axes, bounded by four circular arcs.
inline std::string brepSplineTorusSat(bool patch = false)
{
  const std::string start =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n";
  if (!patch) return acisSat700(start + "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 reversed single #\n" + brepSplineTorusSurface());
  // Corners A (2.5, 0, 0), B (0, 2.5, 0), C (0, 2, 0.5), D (2, 0, 0.5); the loop runs A B C D,
  // the edges A-B, B-C, D-C and A-D, each a quarter of its circle.
  const std::string records = start +
      "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 reversed single #\n"
      "loop $-1 -1 $-1 $-1 $6 $3 #\n" +
      brepSplineTorusSurface() +
      "coedge $-1 -1 $-1 $7 $9 $-1 $10 forward $4 $-1 #\n"
      "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #\n"
      "coedge $-1 -1 $-1 $9 $7 $-1 $12 reversed $4 $-1 #\n"
      "coedge $-1 -1 $-1 $6 $8 $-1 $13 reversed $4 $-1 #\n"
      "edge $-1 -1 $-1 $14 0 $15 1.5707963267948966 $6 $18 forward @7 unknown #\n"
      "edge $-1 -1 $-1 $15 0 $16 1.5707963267948966 $7 $19 forward @7 unknown #\n"
      "edge $-1 -1 $-1 $17 0 $16 1.5707963267948966 $8 $20 forward @7 unknown #\n"
      "edge $-1 -1 $-1 $14 0 $17 1.5707963267948966 $9 $21 forward @7 unknown #\n"
      "vertex $-1 -1 $-1 $10 $22 #\n"
      "vertex $-1 -1 $-1 $10 $23 #\n"
      "vertex $-1 -1 $-1 $11 $24 #\n"
      "vertex $-1 -1 $-1 $12 $25 #\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2.5 0 0 1 I I #\n"
      "ellipse-curve $-1 -1 $-1 0 2 0 1 0 0 0 0.5 0 1 I I #\n"
      "ellipse-curve $-1 -1 $-1 0 0 0.5 0 0 1 2 0 0 1 I I #\n"
      "ellipse-curve $-1 -1 $-1 2 0 0 0 -1 0 0.5 0 0 1 I I #\n"
      "point $-1 -1 $-1 2.5 0 0 #\n"
      "point $-1 -1 $-1 0 2.5 0 #\n"
      "point $-1 -1 $-1 0 2 0.5 #\n"
      "point $-1 -1 $-1 2 0 0.5 #\n";
  return acisSat700(records, "700 0 1 0");
}

// Test helper: the SAT text of the spline torus cut along its outer and inner equators into two
// faces, the upper and the lower half, each a band between the two circles.
inline std::string brepSplineTorusHalvesSat()
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
      "face $-1 -1 $-1 $4 $5 $2 $-1 $9 reversed single #\n"
      "face $-1 -1 $-1 $-1 $7 $2 $-1 $9 reversed single #\n"
      "loop $-1 -1 $-1 $6 $10 $3 #\n"
      "loop $-1 -1 $-1 $-1 $11 $3 #\n"
      "loop $-1 -1 $-1 $8 $12 $4 #\n"
      "loop $-1 -1 $-1 $-1 $13 $4 #\n" +
      brepSplineTorusSurface() +
      "coedge $-1 -1 $-1 $10 $10 $12 $14 forward $5 $-1 #\n"
      "coedge $-1 -1 $-1 $11 $11 $13 $15 reversed $6 $-1 #\n"
      "coedge $-1 -1 $-1 $12 $12 $10 $14 reversed $7 $-1 #\n"
      "coedge $-1 -1 $-1 $13 $13 $11 $15 forward $8 $-1 #\n"
      "edge $-1 -1 $-1 $16 0 $16 6.283185307179586 $10 $18 forward @7 unknown #\n"
      "edge $-1 -1 $-1 $17 0 $17 6.283185307179586 $11 $19 forward @7 unknown #\n"
      "vertex $-1 -1 $-1 $14 $20 #\n"
      "vertex $-1 -1 $-1 $15 $21 #\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2.5 0 0 1 I I #\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1.5 0 0 1 I I #\n"
      "point $-1 -1 $-1 2.5 0 0 #\n"
      "point $-1 -1 $-1 1.5 0 0 #\n";
  return acisSat700(records, "700 0 1 0");
}

// Test helper: the SAT text of a body of one face covering the whole torus of radii 2 and 0.5
// about the z axis (the spline torus, or with analytic the torus surface), cut open along its
// outer equator (or with inner its inner one): one loop of one coedge on that circle. With
// exchanged the spline runs round the axis in u, so the circle is one of constant v.
inline std::string brepTorusCutOpenSat(bool analytic, bool inner, bool exchanged = false)
{
  const std::string radius = inner ? "1.5" : "2.5";
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n" +
      std::string(analytic || exchanged ? "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\n"
                                        : "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 reversed single #\n") +
      "loop $-1 -1 $-1 $-1 $6 $3 #\n" +
      (analytic ? std::string("torus-surface $-1 -1 $-1 0 0 0 0 0 1 2 0.5 1 0 0 forward_v I I I I #\n")
                : brepSplineTorusSurface(2.0, 0.5, false, exchanged)) +
      "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
      "edge $-1 -1 $-1 $8 0 $8 6.283185307179586 $6 $9 forward @7 unknown #\n"
      "vertex $-1 -1 $-1 $7 $10 #\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 " + radius + " 0 0 1 I I #\n"
      "point $-1 -1 $-1 " + radius + " 0 0 #\n";
  return acisSat700(records, "700 0 1 0");
}
