// OdGeExtents2d: an axis-aligned 2D box given by its minimum and maximum points.
#pragma once
#include "geometry/OdGePoint2d.h"

class OdGeExtents2d
{
public:
  OdGeExtents2d() : m_min(1e20, 1e20), m_max(-1e20, -1e20) {}
  OdGeExtents2d(const OdGePoint2d& min, const OdGePoint2d& max) : m_min(min), m_max(max) {}

  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  void set(const OdGePoint2d& min, const OdGePoint2d& max) { m_min = min; m_max = max; }
  // All four values 0.
  void clear() { m_min = OdGePoint2d(); m_max = OdGePoint2d(); }
  bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y; }
  void addPoint(const OdGePoint2d& p);
  void addExt(const OdGeExtents2d& e);
  // Grows to take in both corners moved by the vector (nothing for invalid extents).
  void expandBy(const OdGeVector2d& v);

  // Exact comparisons, no tolerance.
  bool contains(const OdGePoint2d& p) const;
  bool contains(const OdGeExtents2d& other) const;
  bool isDisjoint(const OdGeExtents2d& other) const;
  // As the 3D form on two axes with exact comparisons: 1, 2, 3, 4; with a result 4 or 0.
  int intersectWith(const OdGeExtents2d& other, OdGeExtents2d* result = nullptr) const;

private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};
