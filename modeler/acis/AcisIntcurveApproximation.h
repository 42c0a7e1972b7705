// The approximations of intcurves that a record does not hold: one kept at the level "summary"
// only, rebuilt from one of its parameter-space curves (an iso-parametric curve on its surface's
// NURBS form is the surface's iso-parameter curve over the curve's span), and a helix's, made
// from its turns. Internal to modeler/acis/.
#pragma once
#include <cstdint>
#include <vector>

namespace ACIS {

class FieldCursor;
struct BsplineCurve;

// supports is a cursor at the intcurve's two surface definitions and the two parameter-space
// curves after them (read on the copy); summary holds the summary's values. The first curve on
// the first surface's NURBS form with both ranges open (a spline's B-spline form, a sphere's or
// a torus's whole surface: meridian or tube circle revolved), else the second curve on the
// second surface's (a plane's over the box of the curve's control points, a cone's over its u
// range, which a cone of cosine above 0 runs negated). A curve of constant u (or else of
// constant v, consecutive control points within 1e-6) gives the iso-parameter curve at that
// value (moved into the surface's range by whole periods where the surface is closed),
// restricted to the span of the other coordinate (brought into the range where the surface is
// closed the other way, the closed curve taken over three periods when it does not cover the
// span), running from the curve's first point to its last, its knots mapped onto the summary's
// first and last values when its span is theirs. The curve lies at depth (0 for a record; its
// spline surfaces one deeper, bounded as every nesting is). False when neither curve gives one;
// throws ABException (code 2) for data that does not read or nest too deep, code 7 for a span
// the curve cannot be restricted to.
bool rebuildIntcurveApproximation(FieldCursor supports, std::int32_t version, const std::vector<double>& summary, BsplineCurve& out,
                                  int depth = 0);

// A helix over [start, end] about the axis through root along pitch: n samples (20 a turn, at
// least 10), sample i at t = start + i (end - start) / (n - 1) the root plus radius1 turned by t
// (against the turn from pitch to radius1 when radius2 does not point along pitch x radius1)
// and moved by (i turns / (n - 1) + start / 2 pi) pitches; the cubic B-spline ("nubs") whose
// control points they are, on n + 4 knots clamped at both ends and spread evenly between.
// False for an empty or unbounded range, no pitch, or more than 5,000 turns.
bool helixApproximation(const double root[3], const double radius1[3], const double radius2[3], const double pitch[3], double start, double end,
                        BsplineCurve& out);
// That of the helix intcurve whose fields (after its sub-type name) are at the cursor: its data
// version from 21500, its range, root, radius and pitch vectors; the cursor left after them.
// False as above; throws ABException for fields that do not read.
bool helixIntcurveApproximation(FieldCursor& f, std::int32_t version, BsplineCurve& out);

}  // namespace ACIS
