// Elliptical and spline edges of planar regions cut where they meet the other region's edges.
// Such an edge enters the planar boolean as a chain of chords (the pieces of one source); the
// points where the true curves meet are found, put into the chains as corners, and each piece
// of a curve that comes out of the boolean is read back as a range of its curve.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "modeler/geometry/OdModelerPlanarBoolean.h"

// A curve in the plane's coordinates: its point at a parameter of its range, from its start to
// its end (the same point for a closed curve).
struct OdPlanarCurve
{
  std::function<OdGePoint2d(double)> at;
  double from = 0.0, to = 1.0;
  bool closed = false;
};

// One corner of a curve's chain: its point and parameter; fixed for the curve's ends and the
// points where it meets the other region.
struct OdPlanarChainCorner
{
  OdGePoint2d at;
  double t = 0.0;
  bool fixed = false;
};
typedef std::vector<OdPlanarChainCorner> OdPlanarChain;

// The chain of each curve: pieces chords the same parameter step apart.
std::vector<OdPlanarChain> odPlanarCurveChains(const std::vector<OdPlanarCurve>& curves, int pieces);

// Finds where each curve's chain (the edges of source n run over chains[n]) meets an edge of the
// other operand, the point on both true curves; puts those points into the chains (as new
// corners, or moving a corner that lies near) and the operands' edges after the chains. The
// points go to meetings (the operands' edges are first laid over the chains as they are). False with the reason when a meeting cannot be found on the curves
// (they touch, or run along each other), or for more edge pairs than the work bound.
bool odPlanarCutCurves(std::vector<OdPlanarFace>& a, std::vector<OdPlanarFace>& b, const std::vector<OdPlanarCurve>& curves,
                       std::vector<OdPlanarChain>& chains, double tolerance, std::vector<OdGePoint2d>& meetings,
                       std::string& reason);

// A run of a curve's pieces out of the boolean, by its corners in order: the ranges of the
// curve it covers in its order. Each range runs from its first to its second parameter (the
// second smaller when the run goes against the curve); a run over the end of a closed curve
// gives two ranges. False when a corner is not on the chain or the corners do not follow it.
bool odPlanarChainRun(const OdPlanarChain& chain, bool closed, const std::vector<OdGePoint2d>& corners, double tolerance,
                      std::vector<std::pair<double, double>>& ranges);

// How far the curve strays from its chain's piece from p to q (found by points along it, a
// quarter more); 0 when p starts no piece.
double odPlanarPieceStray(const OdPlanarCurve& curve, const OdPlanarChain& chain, const OdGePoint2d& p, const OdGePoint2d& q);

// The pieces given (by their source and ends) halved at their middle parameter. False when a
// chain would pass the number of corners given.
bool odPlanarHalvePieces(std::vector<OdPlanarChain>& chains, const std::vector<OdPlanarCurve>& curves,
                         const std::vector<OdPlanarPiece>& pieces, size_t most);
