// OdPolyPolygon3d: contours held as one point array plus one point count per contour.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdPolyPolygon3d
{
public:
  OdPolyPolygon3d() = default;
  OdPolyPolygon3d(const OdPolyPolygon3d& other) = default;  // shares both arrays
  OdPolyPolygon3d& operator=(const OdPolyPolygon3d& other) = default;
  virtual ~OdPolyPolygon3d();

  // Points grow by n at a time, counts by n / 10 (at least 1); a negative n grows both by
  // -n percent.
  void setGrowLength(int n);
  void startContour() { m_counts.append(0); }
  // Appends a vertex to the last contour (startContour must have run).
  void addPoint(const OdGePoint3d& point);
  void clear();

  const OdArray<OdGePoint3d>& points() const { return m_points; }
  const OdArray<OdInt32>& counts() const { return m_counts; }
  OdInt32 numContours() const { return OdInt32(m_counts.length()); }

private:
  OdArray<OdGePoint3d> m_points;
  OdArray<OdInt32> m_counts;
};
