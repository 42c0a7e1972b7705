// wrRenderParams: the tessellation parameters of the B-rep renderer, copied whole by value.
// Two records are equal when the counts, the four tolerances and the grid settings are; the
// two flags do not count.
#pragma once

struct wrRenderParams
{
  int gridLineLimit = 10000;    // most grid lines of one face
  double maxEdgeLength = 0.0;   // longest mesh edge (0: any)
  double normalAngle = 15.0;    // largest angle between neighbouring normals, in degrees
  double auxTolerance1 = 0.0;
  double auxTolerance2 = 0.0;
  int gridMode = 2;
  int gridOption = 0;
  bool flagA = false;
  bool wireFlag = false;        // carried to the isoline request

  bool operator==(const wrRenderParams& other) const
  {
    return gridLineLimit == other.gridLineLimit && maxEdgeLength == other.maxEdgeLength &&
           normalAngle == other.normalAngle && auxTolerance1 == other.auxTolerance1 &&
           auxTolerance2 == other.auxTolerance2 && gridOption == other.gridOption && gridMode == other.gridMode;
  }
  bool operator!=(const wrRenderParams& other) const { return !(*this == other); }
};
