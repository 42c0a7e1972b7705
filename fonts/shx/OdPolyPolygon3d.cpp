/*
 * Keeps the flat point array and the per-contour counts in step: a point added also raises the
 * last count by one.
 */
#include "fonts/shx/OdPolyPolygon3d.h"

OdPolyPolygon3d::~OdPolyPolygon3d() = default;

void OdPolyPolygon3d::setGrowLength(int n)
{
  m_points.setGrowLength(n);
  if (n < 0) m_counts.setGrowLength(n);
  else m_counts.setGrowLength(n / 10 > 1 ? n / 10 : 1);
}

void OdPolyPolygon3d::addPoint(const OdGePoint3d& point)
{
  m_points.append(point);
  ++m_counts.last();
}

void OdPolyPolygon3d::clear()
{
  m_points.clear();
  m_counts.clear();
}
