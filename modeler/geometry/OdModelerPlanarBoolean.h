// Union, intersection and subtraction of planar regions bounded by straight edges and arcs of
// circles, worked in the coordinates of their common plane.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "geometry/OdGePoint2d.h"

// One edge of a loop, from its start to the start of the next edge (of the same edge when it is
// alone in its loop): straight, or an arc about its centre through a signed sweep (radians,
// counter-clockwise when positive; a full circle alone in its loop sweeps 2 pi).
struct OdPlanarEdge
{
  OdGePoint2d start;
  bool arc = false;
  OdGePoint2d center;
  double sweep = 0.0;
  // The caller's curve this straight edge is a piece of (-1: none): pieces of one curve are
  // never joined with other edges, and come out with their number.
  int source = -1;
};
// A closed loop of edges.
typedef std::vector<OdPlanarEdge> OdPlanarLoop;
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

// The faces joined where they lie side by side (an edge of one may end on an edge of another):
// the outline of their union, as odPlanarBoolean hands faces out. The faces must not overlap.
// False with the reason for more edges than the work bound or loops that do not nest.
bool odPlanarMerge(const std::vector<OdPlanarFace>& faces, double tolerance, std::vector<OdPlanarFace>& out,
                   std::string& reason);

// How far the caller's curve (of the source given) may stray from its piece from p to q.
typedef std::function<double(int source, const OdGePoint2d& p, const OdGePoint2d& q)> OdPlanarStray;

// Whether every edge of either operand that is a piece of a curve (source 0 or more) keeps
// clear of every edge of the other (farther than the two may stray from their curves, and 100
// times the tolerance), but where it ends at one of the meeting points given (within the
// tolerance) and leaves that edge: its other end clear of it. Then the operands' curves meet
// at those points only. With close given, every piece of a curve found too near is put there
// (its source and ends).
struct OdPlanarPiece
{
  int source = -1;
  OdGePoint2d p, q;
};
bool odPlanarCurvesApart(const std::vector<OdPlanarFace>& a, const std::vector<OdPlanarFace>& b, const OdPlanarStray& stray,
                         const std::vector<OdGePoint2d>& meetings, double tolerance, std::vector<OdPlanarPiece>* close = nullptr);

// The points where the edge from its start to end meets the other edge from its start to its
// end: where they cross or touch, and the ends of a stretch they share.
void odPlanarEdgeMeetings(const OdPlanarEdge& edge, const OdGePoint2d& end, const OdPlanarEdge& other,
                          const OdGePoint2d& otherEnd, double tolerance, std::vector<OdGePoint2d>& out);

// Twice the signed area of the loop: positive when it runs counter-clockwise.
double odPlanarLoopArea2(const OdPlanarLoop& loop);

// The integrals over the area a loop encloses, in the plane's coordinates: the area, the first
// moments (of x and of y) and the second moments (of x squared, y squared and x y). Negative
// for a loop that runs clockwise.
struct OdPlanarMoments
{
  double area = 0.0, x = 0.0, y = 0.0, xx = 0.0, yy = 0.0, xy = 0.0;
};
// The loop's integrals added to sum.
void odPlanarLoopMoments(const OdPlanarLoop& loop, OdPlanarMoments& sum);
