// 2D polyline: vertices, bulges and the closed flag.
#include "geometry/impl/OdGePolyline2dImpl.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/impl/OdGeVertexChain.h"
#include "runtime/OdError_InvalidIndex.h"
#include <cmath>

// Stores a 2D polyline as vertices, optional bulges and a closed flag, and handles construction,
// comparison, transformation and vertex access. A bulge is the tangent of a quarter of the arc's
// sweep and belongs to the segment that starts at the vertex of the same index. No lengths are
// cached, so edits to the vertices need no follow-up step.
OdGePolyline2dImpl::OdGePolyline2dImpl(const OdGePoint2dArray& points) : m_vertices(points)
{
  // The length test keeps a single point, which equals itself, from counting as closed. The
  // repeated vertex is kept: A, B, C, A has a closing segment from A to A of zero length.
  m_closed = m_vertices.length() > 1 && m_vertices.last().isEqualTo(m_vertices.first());
}

OdGePolyline2dImpl::OdGePolyline2dImpl(const OdGeCurve2dImpl& curve, double approxEps)
{
  OdGeInterval range(1e-12);
  curve.getInterval(range);
  // An unbounded curve has no finite range to sample, so the polyline stays empty if the handler
  // returns.
  if (!range.isBounded()) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  curve.getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, m_vertices, nullptr);
}

OdGePolyline2dImpl::OdGePolyline2dImpl(const OdGeKnotVector&, const OdGePoint2dArray&)
{
  notImplemented("OdGePolyline2dImpl::OdGePolyline2dImpl");
}

OdGePolyline2dImpl::~OdGePolyline2dImpl() = default;

bool OdGePolyline2dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kPolyline2d || OdGeSplineEnt2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGePolyline2dImpl::type() const
{
  return OdGe::kPolyline2d;
}

OdGeEntity2dImpl* OdGePolyline2dImpl::copy() const
{
  return new OdGePolyline2dImpl(*this);
}

bool OdGePolyline2dImpl::isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != OdGe::kPolyline2d) return false;
  const OdGePolyline2dImpl& o = *static_cast<const OdGePolyline2dImpl*>(other);
  // Equal counts are required first because the loops below index both objects with the same i.
  if (m_closed != o.m_closed || m_bulges.length() != o.m_bulges.length() ||
      m_vertices.length() != o.m_vertices.length())
    return false;
  for (OdUInt32 i = 0; i < m_bulges.length(); ++i)
    if (std::fabs(m_bulges[i] - o.m_bulges[i]) > tol.equalPoint()) return false;
  for (OdUInt32 i = 0; i < m_vertices.length(); ++i)
    if (!m_vertices[i].isEqualTo(o.m_vertices[i], tol)) return false;
  return true;
}

OdGeEntity2dImpl& OdGePolyline2dImpl::transformBy(const OdGeMatrix2d& m)
{
  for (OdGePoint2d* p = m_vertices.begin(); p != m_vertices.end(); ++p) p->transformBy(m);
  // A bulge depends only on the sweep angle, so moves, rotations and uniform scaling leave it
  // alone. A mirror turns a half circle of bulge 1 into one of bulge -1.
  if (m.det() < 0.0)  // a reflection turns every arc the other way
    for (double* b = m_bulges.begin(); b != m_bulges.end(); ++b) *b = -*b;
  return *this;
}

bool OdGePolyline2dImpl::hasStartPoint(OdGePoint2d& point) const
{
  return odGeChainEnd(m_vertices, false, point);
}

bool OdGePolyline2dImpl::hasEndPoint(OdGePoint2d& point) const
{
  return odGeChainEnd(m_vertices, true, point);
}

OdGePoint2d OdGePolyline2dImpl::startPoint() const
{
  return m_vertices.first();
}

OdGePoint2d OdGePolyline2dImpl::endPoint() const
{
  return m_vertices.last();
}

OdGePoint2d OdGePolyline2dImpl::vertexAt(int index) const
{
  return odGeChainVertex(m_vertices, index);
}

void OdGePolyline2dImpl::setVertexAt(int index, const OdGePoint2d& point)
{
  if (index < 0 || index >= numVertices()) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  m_vertices[OdUInt32(index)] = point;
}

bool OdGePolyline2dImpl::hasBulges() const
{
  // Bulges within the tolerance count as straight, so an array holding only zeros gives false.
  for (OdUInt32 i = 0; i < m_bulges.length(); ++i)
    if (std::fabs(m_bulges[i]) > odGeDefaultTolerance.equalVector()) return true;
  return false;
}
