// ACIS::BsplineCurve: the B-spline curve block that spline-based records carry (the
// approximation of an intcurve, the parameter-space curves beside it): its form, degree,
// closure, knots and control points, read from a record's tokens. Internal to modeler/acis/.
#pragma once
#include <cstdint>
#include <vector>

namespace ACIS {

class Entity;
class FieldCursor;
class File;
class TokenWriter;

struct BsplineCurve
{
  int degree = 0;         // 0 for "nullbs" (no curve)
  bool rational = false;  // "nurbs"; "nubs" is not
  std::int32_t closure = 0;  // 0 open, 1 closed, 2 periodic, 3 unknown
  std::vector<double> knots;    // every knot, each as often as its multiplicity
  std::vector<double> points;   // the control points' coordinates, dimension values each
  std::vector<double> weights;  // one per control point when rational

  // Reads the block at the cursor: the form, then (unless "nullbs") the degree, the closure
  // (a name below version 200), the distinct knots with their multiplicities (the first and the
  // last one more than written) and the control points (x, y and for dimension 3 z, then the
  // weight of a rational curve). Counts are checked against the tokens left before anything is
  // allocated; throws ABException (invalid data) for a block that is not sound.
  void read(FieldCursor& f, int dimension, std::int32_t version);
  // Writes the block for the writer's version: the closure a name below version 200, the knots
  // as distinct values with their multiplicities (the first and last one less; a multiplicity
  // above the degree split into pairs of the degree and one of the rest, the rest first for the
  // last knot), x, y (and z) and the weight of each control point. Below version 103 the block
  // cannot be written (ABException code 3).
  void write(TokenWriter& w, int dimension) const;

  // The approximation of an intcurve record whose sub-type is given in the record (not by
  // reference) and keeps it in full (its shared part: revision from version 21500, the level
  // from 500, the block); reversed tells whether the record runs against it. False for any
  // other record or form, or one that does not read.
  static bool ofIntcurve(const File& file, const Entity& intcurve, BsplineCurve& out, bool* reversed);
};

}  // namespace ACIS
