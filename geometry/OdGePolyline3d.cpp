// Public 3D polyline: construction from its pool and forwarding.
#include "geometry/OdGePolyline3d.h"
#include "geometry/impl/OdGePolyline3dImpl.h"

const OdGePolyline3dImpl* OdGePolyline3d::impl() const { return static_cast<const OdGePolyline3dImpl*>(m_pImpl); }
OdGePolyline3dImpl* OdGePolyline3d::impl() { return static_cast<OdGePolyline3dImpl*>(m_pImpl); }

OdGePolyline3d::OdGePolyline3d() { setImpl(new OdGePolyline3dImpl()); }

OdGePolyline3d::OdGePolyline3d(const OdGePolyline3d& other) : OdGeSplineEnt3d()
{
  setImpl(new OdGePolyline3dImpl(*other.impl()));
}

OdGePolyline3d::OdGePolyline3d(const OdGePoint3dArray& points) { setImpl(new OdGePolyline3dImpl(points)); }

OdGePolyline3d::OdGePolyline3d(int numPoints, const OdGePoint3d* points)
{
  setImpl(new OdGePolyline3dImpl(numPoints, points));
}

OdGePolyline3d::OdGePolyline3d(const OdGeCurve3d& curve, double approxEps)
{
  setImpl(new OdGePolyline3dImpl(*static_cast<const OdGeCurve3dImpl*>(getImpl(&curve)), approxEps));
}

OdGePolyline3d::OdGePolyline3d(const OdGeKnotVector& knots, const OdGePoint3dArray& points)
{
  setImpl(new OdGePolyline3dImpl(knots, points));
}

OdGePolyline3d& OdGePolyline3d::operator=(const OdGePolyline3d& other)
{
  if (!odGeAssignInPlace<OdGePolyline3dImpl>(m_pImpl, other.m_pImpl, OdGe::kPolyline3d)) OdGeEntity3d::operator=(other);
  return *this;
}

int OdGePolyline3d::numVertices() const { return impl()->numVertices(); }
OdGePoint3d OdGePolyline3d::vertexAt(int index) const { return impl()->vertexAt(index); }

OdGePolyline3d& OdGePolyline3d::setVertexAt(int index, const OdGePoint3d& point)
{
  impl()->setVertexAt(index, point);
  return *this;
}

OdGePoint3d OdGePolyline3d::pointAtParam(double param, int& segment) const
{
  return impl()->pointAtParam(param, segment);
}
