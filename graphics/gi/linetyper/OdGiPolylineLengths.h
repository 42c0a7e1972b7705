// OdGiPolylineLengths: a polyline parameterised by arc length, as the linetype applier walks it:
// the length at each vertex, the point at a length, and the points between two lengths.
#pragma once
#include <cmath>
#include "geometry/OdGeArrays.h"
#include "geometry/OdGePoint3d.h"

class OdGiPolylineLengths
{
public:
  // Borrows the points; false when the polyline has no finite length.
  bool set(OdInt32 n, const OdGePoint3d* points)
  {
    m_points = points;
    m_lengths.resize(OdUInt32(n));
    double sum = 0.0;
    m_lengths[0] = 0.0;
    for (OdInt32 i = 1; i < n; ++i) {
      sum += points[i].distanceTo(points[i - 1]);
      m_lengths[OdUInt32(i)] = sum;
    }
    m_hint = 0;
    return std::isfinite(sum);
  }
  double length() const { return m_lengths.last(); }
  double lengthAt(OdUInt32 vertex) const { return m_lengths[vertex]; }
  OdUInt32 numPoints() const { return m_lengths.size(); }
  const OdGePoint3d* points() const { return m_points; }
  // Walks forward from the last piece: pieces come in order along the polyline.
  void restart() { m_hint = 0; }
  // The vertex index of the segment holding the length (found from `from` on).
  OdUInt32 segmentOf(double t, OdUInt32 from) const
  {
    OdUInt32 i = from;
    while (i + 2 < m_lengths.size() && m_lengths[i + 1] < t) ++i;
    return i;
  }
  OdUInt32 segmentOf(double t) const { return segmentOf(t, m_hint); }
  OdGePoint3d pointAt(double t, OdUInt32 segment) const
  {
    if (m_lengths.size() < 2) return m_points[0];
    const double a = m_lengths[segment], b = m_lengths[segment + 1];
    const double f = b > a ? (t - a) / (b - a) : 0.0;
    return m_points[segment] + (m_points[segment + 1] - m_points[segment]) * f;
  }
  OdGePoint3d pointAt(double t) const { return pointAt(t, segmentOf(t)); }
  // The points from length `from` to length `to`: both ends and the vertices between, with
  // their lengths when asked for.
  void sample(double from, double to, OdGePoint3dArray& out, OdGeDoubleArray* lengths = nullptr)
  {
    out.clear();
    if (lengths) lengths->clear();
    const OdUInt32 first = segmentOf(from, m_hint);
    out.append(pointAt(from, first));
    if (lengths) lengths->append(from);
    OdUInt32 k = first + 1;
    for (; k + 1 < m_lengths.size() && m_lengths[k] < to; ++k) {
      out.append(m_points[k]);
      if (lengths) lengths->append(m_lengths[k]);
    }
    m_hint = k - 1;
    out.append(pointAt(to, segmentOf(to, m_hint)));
    if (lengths) lengths->append(to);
  }

private:
  const OdGePoint3d* m_points = nullptr;
  OdGeDoubleArray m_lengths;   // arc length at each vertex
  OdUInt32 m_hint = 0;
};
