// OdGeExtents3d: an axis-aligned 3D box given by its minimum and maximum points.
#pragma once
#include "geometry/OdGePoint3d.h"

class OdGeExtents3d
{
public:
  // The default is empty: minimum above maximum.
  OdGeExtents3d() : m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20) {}
  OdGeExtents3d(const OdGePoint3d& min, const OdGePoint3d& max) : m_min(min), m_max(max) {}

  static const OdGeExtents3d kInvalid;

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  OdGePoint3d center() const;
  void set(const OdGePoint3d& min, const OdGePoint3d& max) { m_min = min; m_max = max; }
  bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z; }

  // An empty box becomes the point; otherwise each coordinate grows to include it.
  void addPoint(const OdGePoint3d& p);
  void addExt(const OdGeExtents3d& e);
  void expandBy(const OdGeVector3d& v);
  void transformBy(const OdGeMatrix3d& m);

  // min - tp <= p <= max + tp in every coordinate.
  bool contains(const OdGePoint3d& p, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool contains(const OdGeExtents3d& other, const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isDisjoint(const OdGeExtents3d& other, const OdGeTolerance& tol = odGeDefaultTolerance) const;

  enum IntersectionStatus { kIntersectUnknown = 0, kIntersectNot = 1, kIntersectOpIn = 2, kIntersectOpOut = 3, kIntersectOk = 4 };
  // Without a result: 1 disjoint, 2 this contains the other, 3 the other contains this, 4 overlap.
  // With a result: the overlap box and 4, or 0 when it is empty.
  IntersectionStatus intersectWith(const OdGeExtents3d& other, OdGeExtents3d* result = nullptr) const;

private:
  OdGePoint3d m_min;
  OdGePoint3d m_max;
};
