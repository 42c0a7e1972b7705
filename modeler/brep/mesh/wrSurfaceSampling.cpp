// Edge sampling into a face's parameter plane: the 3D samples of an edge (taken once and shared
// by the faces of the edge) mapped to (u,v) through the edge's pcurve or by inverting each
// point, and repaired where the polyline crosses a seam.
#include <algorithm>
#include <cmath>
#include <limits>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

namespace {

// Most points a seam repair inserts into one edge.
const OdUInt32 kMaxSeamInsertions = 10000;

// A u of minus infinity marks a point that could not be inverted; v is not looked at.
bool failed(const OdGePoint2d& uv) { return uv.x == -kWrInfinity; }

// Six samples at even parameters when the curve's own gave fewer.
void evenSamples(const OdGeCurve3d& curve, double t0, double t1, double below, wrEdgeSampleArrays& samples)
{
  samples.points.clear();
  samples.params.clear();
  // From 0 to 10 this gives 0, 2, 4, 6, 8 and then 10. The limit stops the even steps before they
  // reach the end point, which is added exactly once. An empty or descending range leaves the end
  // point alone.
  const double s = (t1 - t0) / 5.0;
  for (int k = 0; k < 5; ++k) {
    const double t = t0 + k * s;
    if (!(t < below)) break;
    samples.points.append(curve.evalPoint(t));
    samples.params.append(t);
  }
  samples.points.append(curve.evalPoint(t1));
  samples.params.append(t1);
}

void reverseFrom(OdGePoint2dArray& points, OdUInt32 first)
{
  // Points before first were in the array already and must keep their order.
  if (points.length() > first) std::reverse(points.begin() + first, points.end());
}

}  // namespace

void wrSurfaceImpl::unwrapEllipseRange(double& t0, double& t1, const OdGeCurve3d& curve)
{
  if (curve.type() != OdGe::kEllipArc3d || !std::isfinite(t0) || !std::isfinite(t1)) return;
  OdGeInterval i;
  curve.getInterval(i);
  const double lo = i.lowerBound(), hi = i.upperBound();
  // The count is used only for a positive gap, so it is at least one turn.
  auto turns = [](double gap) { return std::ceil(gap / kWrTwoPi); };
  if (lo > t0) {
    const double n = turns(lo - t0);
    t0 += n * kWrTwoPi;
    t1 += n * kWrTwoPi;
  }
  if (lo > t1) {
    const double n = turns(lo - t1);
    t0 += n * kWrTwoPi;
    t1 += n * kWrTwoPi;
  }
  // The upper bound is tested after the lower one and wins, so a range that crosses it can end up
  // starting below lo. The length of the range does not change.
  if (hi < t0) {
    const double n = turns(t0 - hi);
    t0 -= n * kWrTwoPi;
    t1 -= n * kWrTwoPi;
  }
  if (hi < t1) {
    const double n = turns(t1 - hi);
    t0 -= n * kWrTwoPi;
    t1 -= n * kWrTwoPi;
  }
}

void wrSurfaceImpl::sampleEdge(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, bool sameSense,
                               bool loopSense, const OdGeCurve3d& curve, const OdGeCurve2d* pcurve,
                               wrEdgeSampleArrays& samples, OdGePoint2dArray* out)
{
  double period = 0.0;
  // From here on a period of 0 means that the curve does not repeat, and it switches off every
  // shift below.
  if (!closedCurvePeriod(curve, period) || !(period > 0.0) || !std::isfinite(period)) period = 0.0;
  const OdGeTolerance fine{1e-8, 1e-8};
  const bool closedEdge = startPoint.isEqualTo(endPoint, fine);
  double t0 = 0.0, t1 = 0.0;
  if (closedEdge) {
    t0 = curve.paramOf(startPoint, fine);
    // Equal ends would give an empty range, so the edge is taken as one full period from its
    // vertex. The pair then moves by whole periods towards the curve's interval.
    t1 = t0 + period;
    if (period > 0.0 && std::isfinite(t0)) {
      OdGeInterval range(1e-12);
      curve.getInterval(range);
      if (range.lowerBound() > t0) {
        const double n = std::ceil((range.lowerBound() - t0) / period);
        t0 += n * period;
        t1 += n * period;
      }
      if (range.upperBound() < t1) {
        const double n = std::ceil((t1 - range.upperBound()) / period);
        t0 -= n * period;
        t1 -= n * period;
      }
    }
  } else {
    // The range follows the curve, not the edge: an edge against its curve starts at endPoint. The
    // point order is put right only at the end, by reversal.
    t0 = curve.paramOf(sameSense ? startPoint : endPoint, fine);
    t1 = curve.paramOf(sameSense ? endPoint : startPoint, fine);
    if (t1 < t0 && period > 0.0) t1 += std::ceil((t0 - t1) / period) * period;
    unwrapEllipseRange(t0, t1, curve);
  }
  // Nothing has been written yet, so a failed inversion leaves both the samples and the output
  // untouched.
  if (!std::isfinite(t0) || !std::isfinite(t1)) return;

  // The (u,v) of the range's ends.
  OdGePoint2d startUv, endUv;
  if (pcurve) {
    double s0 = t0, s1 = t1;
    shiftRangeIntoCurve(*pcurve, period, s0, s1);
    startUv = pcurve->evalPoint(s0);
    endUv = closedEdge ? startUv : pcurve->evalPoint(s1);
  } else {
    startUv = paramOf(sameSense ? startPoint : endPoint);
    endUv = closedEdge ? startUv : paramOf(sameSense ? endPoint : startPoint);
  }

  // The output may already hold points; only those added from here on may be reversed.
  const OdUInt32 first = out ? out->length() : 0;
  if (pcurve) {
    // Samples that are already there came from an earlier call for the edge and are used as they
    // stand, so that its faces share the same 3D points.
    if (samples.points.isEmpty()) {
      samples.params.clear();
      curve.getSamplePoints(t0, t1, deviation, samples.points, &samples.params);
      if (samples.points.length() < 6 || samples.params.length() != samples.points.length())
        evenSamples(curve, t0, t1, t1, samples);
    }
    if (out && !samples.params.isEmpty()) {
      const double s0 = samples.params.first(), s1 = samples.params.last();
      // One shift serves all samples, which keeps them on one continuous stretch of the pcurve.
      // With samples from 7 to 9 and a pcurve over [0, 6.283] it is -6.283, so evaluation runs
      // from 0.717 to 2.717.
      const double shift = -shiftAndReport(*pcurve, period, s0, s1);  // new first - old first
      const OdGeSurface& s = *geSurface();
      OdGeInterval iu, iv;
      s.getEnvelope(iu, iv);
      const bool closedU = s.isClosedInU(), closedV = s.isClosedInV();
      out->reserve(out->length() + samples.params.length());
      for (double t : samples.params) {
        OdGePoint2d uv = pcurve->evalPoint(t + shift);
        // A pcurve may run outside the envelope in a closed direction, so each coordinate is
        // folded back by itself. Neighbours can then land on opposite sides of the seam, and this
        // branch does not call fixSeamCrossings.
        if (closedU) uv.x = wrShiftIntoRange(uv.x, iu.lowerBound(), iu.upperBound(), iu.length());
        if (closedV) uv.y = wrShiftIntoRange(uv.y, iv.lowerBound(), iv.upperBound(), iv.length());
        out->append(uv);
      }
    }
    // Only the (u,v) points are turned; the shared samples stay in curve order for the edge's
    // other faces.
    if (out && sameSense != loopSense) reverseFrom(*out, first);
    return;
  }

  bool swapped = false;
  switch (curve.type()) {
    case OdGe::kEllipArc3d:
      sampleEllipseEdge(t0, t1, startUv, endUv, curve, samples, out);
      break;
    case OdGe::kLineSeg3d:
      sampleLineEdge(t0, t1, startUv, endUv, curve, samples, out);
      break;
    case OdGe::kNurbCurve3d:
    case OdGe::kCompositeCrv3d:
    case OdGe::kExternalCurve3d:
      // Splines are sampled upwards. Exchanging the ends turns the point order round, which the
      // final reversal must allow for.
      if (t0 > t1) {
        std::swap(t0, t1);
        std::swap(startUv, endUv);
        swapped = true;
      }
      sampleSplineEdge(t0, t1, startUv, endUv, curve, samples, out);
      break;
    default:
      // Other curve kinds add neither samples nor points.
      return;
  }
  // After an exchange the points already run the opposite way, so the condition is inverted.
  if (out && (swapped ? sameSense == loopSense : sameSense != loopSense)) reverseFrom(*out, first);
}

// The samples of an edge sampled adaptively (at least six of them when asked), mapped point
// by point into (u,v) between the given end values.
static void mapSamples(const wrSurfaceImpl& wrapper, double t0, double t1, const OdGePoint2d& startUv,
                       const OdGePoint2d& endUv, const OdGeCurve3d& curve, double deviation, bool atLeastSix,
                       wrEdgeSampleArrays& samples, OdGePoint2dArray* out)
{
  if (samples.points.isEmpty()) {
    samples.params.clear();
    curve.getSamplePoints(t0, t1, deviation, samples.points, &samples.params);
    if ((atLeastSix && samples.points.length() < 6) || samples.params.length() != samples.points.length())
      evenSamples(curve, t0, t1, t1 - (t1 - t0) / 10.0, samples);
  }
  // Without an output the call only fills the samples, and no seam repair takes place.
  if (!out) return;
  const OdUInt32 n = samples.points.length();
  if (n == 0) return;
  if (n == 1) {
    out->append(startUv);
    return;
  }
  // A (u,v) per sample, so that the seam repair keeps the three arrays in step; failed
  // inversions are left out afterwards.
  OdGePoint2dArray uv;
  uv.reserve(n);
  uv.append(startUv);
  // Only the inner points are inverted; the ends keep the values found by the caller.
  for (OdUInt32 i = 1; i + 1 < n; ++i) uv.append(wrapper.paramOf(samples.points[i]));
  uv.append(endUv);
  // Inserted points stay in the shared samples, so a later face of the edge receives them too.
  wrapper.fixSeamCrossings(uv, samples.points, samples.params, curve);
  out->reserve(out->length() + uv.length());
  for (const OdGePoint2d& p : uv)
    if (!failed(p)) out->append(p);
}

void wrSurfaceImpl::sampleEllipseEdge(double t0, double t1, const OdGePoint2d& startUv,
                                      const OdGePoint2d& endUv, const OdGeCurve3d& curve,
                                      wrEdgeSampleArrays& samples, OdGePoint2dArray* out)
{
  mapSamples(*this, t0, t1, startUv, endUv, curve, deviation, true, samples, out);
}

void wrSurfaceImpl::sampleSplineEdge(double t0, double t1, const OdGePoint2d& startUv,
                                     const OdGePoint2d& endUv, const OdGeCurve3d& curve,
                                     wrEdgeSampleArrays& samples, OdGePoint2dArray* out)
{
  // Unlike ellipses, splines pass 0.0 instead of the wrapper's deviation and accept a short sample
  // list, provided each point has its parameter.
  mapSamples(*this, t0, t1, startUv, endUv, curve, 0.0, false, samples, out);
}

void wrSurfaceImpl::sampleLineEdge(double t0, double t1, const OdGePoint2d& startUv, const OdGePoint2d& endUv,
                                   const OdGeCurve3d& curve, wrEdgeSampleArrays& samples,
                                   OdGePoint2dArray* out)
{
  // A straight edge needs no points between its ends except where it meets a seam.
  if (samples.points.isEmpty()) {
    samples.params.clear();
    samples.points.append(curve.evalPoint(t0));
    samples.points.append(curve.evalPoint(t1));
    samples.params.append(t0);
    samples.params.append(t1);
  }
  if (!out) return;
  OdGePoint2dArray uv;
  uv.append(startUv);
  uv.append(endUv);
  // The repair may add points between the two where the line crosses a seam.
  if (samples.points.length() == 2) fixSeamCrossings(uv, samples.points, samples.params, curve);
  out->append(uv);
}

void wrSurfaceImpl::fixSeamCrossings(OdGePoint2dArray& uv, OdGePoint3dArray& points, OdGeDoubleArray& params,
                                     const OdGeCurve3d& curve) const
{
  // A finite value is the largest step between neighbours that still counts as ordinary; one that
  // is not finite means there is no seam to repair in that direction.
  const double jump[2] = {seamJumpU(), seamJumpV()};
  const bool closed[2] = {std::isfinite(jump[0]), std::isfinite(jump[1])};
  if (!closed[0] && !closed[1]) return;
  if (uv.isEmpty() || points.isEmpty() || params.isEmpty()) return;
  // Insertions go into all three arrays at the same index, which makes sense only if they start in
  // step.
  if (uv.length() != points.length() || params.length() != points.length()) return;
  OdGeInterval envelope[2] = {OdGeInterval(1e-12), OdGeInterval(1e-12)};
  geSurface()->getEnvelope(envelope[0], envelope[1]);
  const double fullTurn[2] = {0.99999 * envelope[0].length(), 0.99999 * envelope[1].length()};
  OdGeExtents3d box;
  for (const OdGePoint3d& p : points) box.addPoint(p);
  // The tolerance for coinciding points scales with the edge: 1e-5 of the diagonal of its samples'
  // box.
  const double size = 1e-5 * (box.maxPoint() - box.minPoint()).length();
  const OdGeTolerance tol{size, size};
  OdUInt32 insertions = 0;
  for (OdUInt32 i = 0; i + 1 < uv.length();) {
    bool inserted = false;
    for (unsigned d = 0; d < 2 && !inserted; ++d) {
      if (failed(uv[i]) || failed(uv[i + 1]) || !closed[d]) continue;
      const double delta = std::fabs(uv[i + 1][d] - uv[i][d]);
      if (!(delta > jump[d])) continue;
      const double mid = (params[i] + params[i + 1]) / 2.0;
      // A large jump is narrowed by halving the parameter step. On a period of 6.283, u = 6.0
      // followed by 0.3 gets a midpoint near 0.008, and the pair 6.0 and 0.008 is split again near
      // 6.146. Halving stops when the jump is almost a full turn, the 3D points coincide, the
      // midpoint equals an end in floating point, or the insertion limit is reached.
      if (delta <= fullTurn[d] && !points[i].isEqualTo(points[i + 1], tol) && mid != params[i] &&
          mid != params[i + 1] && insertions < kMaxSeamInsertions) {
        const OdGePoint3d p = curve.evalPoint(mid);
        const OdGePoint2d q = paramOf(p, tol);
        // A midpoint that cannot be inverted is not inserted, and the jump in this direction
        // stays.
        if (failed(q)) continue;
        if (insertions == 0) {
          uv.reserve(2 * uv.length());
          points.reserve(2 * points.length());
          params.reserve(2 * params.length());
        }
        ++insertions;
        uv.insertAt(i + 1, q);
        points.insertAt(i + 1, p);
        params.insertAt(i + 1, mid);
        inserted = true;  // the first half again
      } else {
        // On the seam: the larger coordinate goes to the upper bound.
        const bool firstUpper = !(uv[i + 1][d] > uv[i][d]);
        // Both points are taken to lie on the seam, so each is set exactly on its own side:
        // 6.28318 and 0.00001 become the upper and the lower bound.
        uv[firstUpper ? i : i + 1][d] = envelope[d].upperBound();
        uv[firstUpper ? i + 1 : i][d] = envelope[d].lowerBound();
      }
    }
    // After an insertion i stays, because the new pair at i may still jump; the second half
    // follows once the first is settled.
    if (!inserted) ++i;
  }
  if (insertions) {
    // The room reserved for insertions is given back.
    uv.setPhysicalLength(uv.length());
    points.setPhysicalLength(points.length());
    params.setPhysicalLength(params.length());
  }
}
