// stLoop: a closed sequence of parameter-space nodes (a face loop, a cell or a triangle of the
// face mesher) with its kind word, and the measures that decide a loop's orientation and whether
// it is degenerate; wrUvBox, the (u, v) extents of loops.
#pragma once
#include "geometry/OdGeArrays.h"
#include "modeler/brep/mesh/stNode.h"
#include "runtime/OdArray.h"

class stNodePool;

typedef OdArray<stNode*, OdMemoryAllocator<stNode*>> stNodePtrArray;

// Kind bits of a loop. Bit 8 and the value 10 are given by the face loop context and the seam
// splitter.
enum
{
  kLoopCounterClockwise = 1,
  kLoopClockwise = 2,      // or of zero area
  kLoopDegenerate = 4,     // area within the tolerance, or winding around a closed direction
  kLoopSynthetic = 8,      // made from the parameter rectangle, not from B-rep edges
  kLoopParameterRect = 10  // the parameter rectangle itself
};

struct stLoop
{
  // The closing point is not repeated except where the face loop context says so.
  stNodePtrArray nodes;
  OdInt32 kind = 0;
  OdUInt8 flag = 0;  // cut by the seam splitter

  OdUInt32 length() const { return nodes.length(); }
  stNode* nodeAt(OdUInt32 i) const { return nodes.at(i); }
  // One new node (vertex index -1) per parameter point of [begin, end), appended in order; the
  // pool's block size is raised to the number of points first.
  void appendPoints(const OdGePoint2d* begin, const OdGePoint2d* end, stNodePool& pool);
};

typedef OdArray<stLoop, OdObjectsAllocator<stLoop>> stLoopArray;

// Twice the signed area of the loop's polygon in (u, v) (positive counter-clockwise); the closing
// side is counted unless the last point equals the first. An empty loop raises OdError_InvalidIndex.
double doubledSignedArea(const stLoop& loop);
// Kind bits of the loop: 1 counter-clockwise or 2 clockwise (also for zero area), plus 4 when the
// measure (the true area of a three-node loop, else the doubled area) lies within the tolerance.
// A loop with a non-finite coordinate is clockwise and degenerate.
OdInt32 classifyLoop(const stLoop& loop, double tol);
// Signed area of the triangle, positive when counter-clockwise.
double triangleArea(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c);
// 1 for a positive value, else 2.
inline OdInt32 orientationOf(double value) { return value > 0.0 ? kLoopCounterClockwise : kLoopClockwise; }

// (u, v) extents: minimum u, minimum v, maximum u, maximum v. All four at minus infinity: empty
// (not computed yet).
struct wrUvBox
{
  double minU;
  double minV;
  double maxU;
  double maxV;

  wrUvBox() { setEmpty(); }
  wrUvBox(double u0, double v0, double u1, double v1) : minU(u0), minV(v0), maxU(u1), maxV(v1) {}
  void setEmpty();
  bool isEmpty() const;
  double area() const { return (maxV - minV) * (maxU - minU); }
};

inline double boxArea(const wrUvBox& box) { return box.area(); }
inline void emptyBox(wrUvBox& box) { box.setEmpty(); }
// Appends an empty box and returns it (valid until the array changes).
wrUvBox* appendEmptyBox(OdArray<wrUvBox>& boxes);
