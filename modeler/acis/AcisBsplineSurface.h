// ACIS::BsplineSurface: the B-spline surface block that spline-surface records carry (the shape
// of an exact spline surface, the approximation of a procedural one): its form, degrees,
// rational directions, closure and singularity per direction, the knots of each direction and
// the control net. Read from a record's tokens, written for a target version, and handed out
// as a geometry-library NURBS surface. Internal to modeler/acis/.
#pragma once
#include <cstdint>
#include <vector>

class OdGeNurbSurface;

namespace ACIS {

class Entity;
class FieldCursor;
class File;
class TokenWriter;

struct BsplineSurface
{
  bool null = true;       // "nullbs": no surface
  int degreeU = 0, degreeV = 0;
  bool rationalU = false, rationalV = false;  // "nurbs" and its direction word; "nubs" is neither
  std::int32_t closureU = 0, closureV = 0;    // 0 open, 1 closed, 2 periodic, 3 unknown
  std::int32_t singularityU = 0, singularityV = 0;  // 0 none, 1 low, 2 high, 3 both
  // The knot pairs as written (value and multiplicity; the first and last multiplicity of a
  // direction one less than the knot's), and every knot as often as its multiplicity.
  std::vector<double> pairValuesU, pairValuesV;
  std::vector<std::int32_t> pairCountsU, pairCountsV;
  std::vector<double> knotsU, knotsV;
  int countU = 0, countV = 0;   // control points in each direction
  std::vector<double> points;   // point (i, j) at 3 * (i * countV + j): u index i, v index j
  std::vector<double> weights;  // one per control point (same index) when rational

  bool rational() const { return rationalU || rationalV; }
  // Reads the block at the cursor: the form, then (unless "nullbs") the degrees, the rational
  // directions of "nurbs", the closures and singularities (names below version 200), the
  // distinct knot counts, the knot pairs of u and then of v, and the control net, v rows of u
  // points (each point's weight after it when rational). Counts are checked against the tokens
  // left before anything is allocated; throws ABException (invalid data) for a block that is
  // not sound.
  void read(FieldCursor& f, std::int32_t version);
  // Writes the block for the writer's version (the knot pairs as read); below version 103 the
  // block cannot be written (ABException code 3).
  void write(TokenWriter& w) const;
  // The property word of a direction as the geometry library takes it: closure (1 open, 2
  // closed, 6 periodic), 8 when rational in it, the singularity's bit (16 << value).
  int properties(bool u) const;
  // A new geometry-library NURBS surface with these degrees, properties, knots, control net and
  // weights; null for "nullbs".
  OdGeNurbSurface* newGeSurface() const;

  // The shape of a spline-surface record: the B-spline surface of its procedural sub-type
  // when the record holds it in full, else the one the member makes from its definition
  // (walkSplineDefinition), written in the record or named by reference; reversed tells
  // whether the record's normal runs against the surface's. False for any other record or
  // form, or one that does not read.
  static bool ofSpline(const File& file, const Entity& spline, BsplineSurface& out, bool* reversed);
};

}  // namespace ACIS
