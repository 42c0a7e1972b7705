// Public 2D polyline: construction from its pool and forwarding.
#include "geometry/OdGePolyline2d.h"
#include "geometry/impl/OdGePolyline2dImpl.h"

const OdGePolyline2dImpl* OdGePolyline2d::impl() const { return static_cast<const OdGePolyline2dImpl*>(m_pImpl); }
OdGePolyline2dImpl* OdGePolyline2d::impl() { return static_cast<OdGePolyline2dImpl*>(m_pImpl); }

OdGePolyline2d::OdGePolyline2d() { setImpl(new OdGePolyline2dImpl()); }

OdGePolyline2d::OdGePolyline2d(const OdGePolyline2d& other) : OdGeSplineEnt2d()
{
  setImpl(new OdGePolyline2dImpl(*other.impl()));
}

OdGePolyline2d::OdGePolyline2d(const OdGePoint2dArray& points) { setImpl(new OdGePolyline2dImpl(points)); }

OdGePolyline2d::OdGePolyline2d(const OdGeCurve2d& curve, double approxEps)
{
  setImpl(new OdGePolyline2dImpl(*static_cast<const OdGeCurve2dImpl*>(getImpl(&curve)), approxEps));
}

OdGePolyline2d::OdGePolyline2d(const OdGeKnotVector& knots, const OdGePoint2dArray& points)
{
  setImpl(new OdGePolyline2dImpl(knots, points));
}

OdGePolyline2d& OdGePolyline2d::operator=(const OdGePolyline2d& other)
{
  if (!odGeAssignInPlace<OdGePolyline2dImpl>(m_pImpl, other.m_pImpl, OdGe::kPolyline2d)) OdGeEntity2d::operator=(other);
  return *this;
}

int OdGePolyline2d::numVertices() const { return impl()->numVertices(); }
OdGePoint2d OdGePolyline2d::vertexAt(int index) const { return impl()->vertexAt(index); }

OdGePolyline2d& OdGePolyline2d::setVertexAt(int index, const OdGePoint2d& point)
{
  impl()->setVertexAt(index, point);
  return *this;
}

OdGePolyline2d& OdGePolyline2d::setClosed(bool closed)
{
  impl()->setClosed(closed);
  return *this;
}

const OdGePoint2dArray& OdGePolyline2d::vertices() const { return impl()->m_vertices; }
OdGePoint2dArray& OdGePolyline2d::vertices() { return impl()->m_vertices; }
const OdGeDoubleArray& OdGePolyline2d::bulges() const { return impl()->m_bulges; }
OdGeDoubleArray& OdGePolyline2d::bulges() { return impl()->m_bulges; }
bool OdGePolyline2d::hasBulges() const { return impl()->hasBulges(); }
