// Sampling, sampled length and arc-length parameters shared by the 2D and 3D curve bases.
#pragma once
#include <algorithm>
#include <cmath>

#include "geometry/OdGeArrays.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeInterval.h"

// Steps of an arc of the given radius so that no chord strays more than approxEps from it: at most
// a sixteenth of a turn per step, between 1 and 10000 steps.
inline int odGeArcSampleCount(double radius, double sweep, double approxEps)
{
  double step = 3.14159265358979323846 / 8;
  if (approxEps > 0 && radius > approxEps) step = std::min(step, 2.0 * std::acos(1.0 - approxEps / radius));
  int count = int(std::ceil(std::fabs(sweep) / step));
  return std::max(1, std::min(count, 10000));
}

// count + 1 points at even parameter steps from `from` to `to`.
template <class Curve, class PointArray>
void odGeAppendEvenSamples(const Curve& curve, double from, double to, int count, PointArray& points,
                           OdGeDoubleArray* params)
{
  if (count < 1) count = 1;
  for (int i = 0; i <= count; ++i) {
    const double t = from + (to - from) * i / count;
    points.append(curve.evalPoint(t));
    if (params) params->append(t);
  }
}

// Sum of the chords of getSamplePoints(from, to, 0).
template <class PointArray, class Curve>
double odGeSampledLength(const Curve& curve, double from, double to)
{
  PointArray points;
  curve.getSamplePoints(from, to, 0.0, points, nullptr);
  double sum = 0.0;
  for (unsigned i = 1; i < points.length(); ++i) sum += points[i - 1].distanceTo(points[i]);
  return sum;
}

// The parameter `length` along the curve from `datum` (bisection on the curve's length); the
// datum for an unbounded interval or a length not above 0, the interval's end when it is shorter.
template <class Curve, class Tolerance>
double odGeParamAtLengthByBisection(const Curve& curve, const OdGeInterval& interval, double datum, double length,
                                    bool forward, const Tolerance& tol)
{
  if (!interval.isBounded() || length <= 0.0) return datum;
  double lo = datum, hi = forward ? interval.upperBound() : interval.lowerBound();
  const double available = std::fabs(curve.length(forward ? datum : hi, forward ? hi : datum, tol));
  if (available <= length) {
    // Past the end is the end; before the start by more than the tolerance is refused.
    if (!forward && length > available + tol.equalPoint()) odGeErrorFunc(eInvalidInput);
    return hi;
  }
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    const double l = forward ? curve.length(datum, mid, tol) : curve.length(mid, datum, tol);
    (l < length ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// True, with the line through the first and last sample, when every sample lies on that line.
template <class Line, class PointArray, class Tolerance>
bool odGeSamplesOnLine(const PointArray& points, const Tolerance& tol, Line& line)
{
  if (points.length() < 2) return false;
  const Line candidate(points.first(), points.last());
  if (candidate.direction().isZeroLength(tol)) return false;
  for (unsigned i = 0; i < points.length(); ++i)
    if (!candidate.isOn(points[i], tol)) return false;
  line = candidate;
  return true;
}

// Arc length of the elliptic arc E(t) = a cos t U + b sin t V (unit axes with U . V = axesCos)
// between two angles: 16-point Gauss-Legendre on pieces of at most a sixteenth of a turn.
inline double odGeEllipseArcLength(double a, double b, double axesCos, double from, double to)
{
  static const double x[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274, 0.6178762444026438,
                              0.7554044083550030, 0.8656312023878318, 0.9445750230732326, 0.9894009349916499};
  static const double w[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025, 0.1495959888165767,
                              0.1246289712555339, 0.0951585116824928, 0.0622535239386479, 0.0271524594117541};
  auto speed = [&](double t) {
    const double s = std::sin(t), c = std::cos(t);
    return std::sqrt(std::max(0.0, a * a * s * s + b * b * c * c - 2 * a * b * s * c * axesCos));
  };
  const double span = to - from;
  const int pieces = std::max(1, int(std::ceil(std::fabs(span) / (3.14159265358979323846 / 8))));
  double sum = 0.0;
  for (int p = 0; p < pieces; ++p) {
    const double lo = from + span * p / pieces, hi = from + span * (p + 1) / pieces;
    const double mid = (lo + hi) / 2, half = (hi - lo) / 2;
    for (int i = 0; i < 8; ++i) sum += w[i] * (speed(mid - half * x[i]) + speed(mid + half * x[i])) * half;
  }
  return std::fabs(sum);
}
