// Test helper: the SAT text of an elbow, one face on the torus of major radius 2 and tube radius
// 0.5 about the z axis, facing out, bounded by the two circles of the tube at the angles 0 and
// pi/2 about the axis: the quarter of the tube over the first quadrant. Each loop runs round the
// tube; none turns about the axis.
#pragma once
#include <string>
#include "tests/modeler/acis/acisTestText.h"

inline std::string brepTorusElbowSat()
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
      "face $-1 -1 $-1 $-1 $4 $2 $-1 $6 forward single #\n"
      "loop $-1 -1 $-1 $5 $7 $3 #\n"
      "loop $-1 -1 $-1 $-1 $8 $3 #\n"
      "torus-surface $-1 -1 $-1 0 0 0 0 0 1 2 0.5 1 0 0 forward_v I I I I #\n"
      "coedge $-1 -1 $-1 $7 $7 $-1 $9 forward $4 $-1 #\n"
      "coedge $-1 -1 $-1 $8 $8 $-1 $10 forward $5 $-1 #\n"
      "edge $-1 -1 $-1 $11 0 $11 6.283185307179586 $7 $13 forward @7 unknown #\n"
      "edge $-1 -1 $-1 $12 0 $12 6.283185307179586 $8 $14 forward @7 unknown #\n"
      "vertex $-1 -1 $-1 $9 $15 #\n"
      "vertex $-1 -1 $-1 $10 $16 #\n"
      "ellipse-curve $-1 -1 $-1 2 0 0 0 1 0 0.5 0 0 1 I I #\n"
      "ellipse-curve $-1 -1 $-1 0 2 0 1 0 0 0 0.5 0 1 I I #\n"
      "point $-1 -1 $-1 2.5 0 0 #\n"
      "point $-1 -1 $-1 0 2.5 0 #\n";
  return acisSat700(records, "700 0 1 0");
}
