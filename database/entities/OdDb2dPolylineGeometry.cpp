// OdDb2dPolyline as a curve, its drawing, explode and transform. The path (the vertices that
// are not frame points) is handed to a lightweight polyline for the segment work.
#include <cmath>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineCache.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb2dVertexImpl.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

namespace
{

// Slack for parameters and distances, so that a value a rounding error below 0 is still accepted.
const double kGeometryTol = 1e-10;

// The world positions of the path vertices.
OdGePoint3dArray polyline2dPathOf(const OdDb2dPolyline* polyline)
{
  // Opening the vertices here rebuilds those that a vertex cache had unloaded. The number of
  // points returned also fixes the parameter range and the marker range used below.
  OdGePoint3dArray points;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
    if (!vertex.isNull() && vertex->vertexType() != k2dSplineCtlVertex) points.push_back(polyline->vertexPosition(*vertex));
  }
  return points;
}

// The path as a lightweight polyline (two vertices or more).
OdDbPolylinePtr lightweightOf(const OdDb2dPolyline* polyline)
{
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  lightweight->copyFrom2dPolyline(polyline, true);
  return lightweight;
}

// A path of one point: a curve of no length that is only that point (closed: one segment).
OdResult singlePoint(double value, bool closed, const char* what, double& out)
{
  const double end = closed ? 1.0 : 0.0;
  if (value < -kGeometryTol || value > end + kGeometryTol) return eInvalidInput;
  // The first letter of what selects the result: "d" asks for a distance, which is 0 at any
  // accepted parameter; otherwise the parameter itself is returned. Closed with value 0.5, "d"
  // gives 0 and "p" gives 0.5.
  out = what[0] == 'd' ? 0.0 : value;
  return eOk;
}
}  // namespace

bool OdDb2dPolyline::isPeriodic() const { return false; }

OdResult OdDb2dPolyline::getStartParam(double& param) const
{
  readImpl(this);
  param = 0.0;
  return eOk;
}

OdResult OdDb2dPolyline::getEndParam(double& param) const
{
  const int n = int(polyline2dPathOf(this).size());
  // The end parameter is the number of segments: four path vertices give 3 when open and 4 when
  // closed. A single open point gives 0, which is reported as degenerate.
  param = n == 0 ? 0.0 : (isClosed() ? n : n - 1);
  return param == 0.0 ? eDegenerateGeometry : eOk;
}

OdResult OdDb2dPolyline::getStartPoint(OdGePoint3d& point) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  if (path.isEmpty()) return eDegenerateGeometry;
  point = path[0];
  return eOk;
}

OdResult OdDb2dPolyline::getEndPoint(OdGePoint3d& point) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  if (path.isEmpty()) return eDegenerateGeometry;
  // A closed path ends where it starts, at its first vertex and not its last.
  point = isClosed() ? path[0] : path.last();
  return eOk;
}

OdResult OdDb2dPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  if (path.isEmpty()) return eInvalidInput;
  if (path.size() == 1) {
    double unused = 0.0;
    // The point is set before the range check, so it is filled in even when the parameter is
    // refused.
    point = path[0];
    return singlePoint(param, isClosed(), "p", unused);
  }
  return lightweightOf(this)->getPointAtParam(param, point);
}

OdResult OdDb2dPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  param = 0.0;
  if (path.isEmpty()) return eInvalidInput;
  // param keeps the 0 set above: the one point lies at the start of the curve.
  if (path.size() == 1) return path[0].isEqualTo(point) ? eOk : eInvalidInput;
  return lightweightOf(this)->getParamAtPoint(point, param);
}

OdResult OdDb2dPolyline::getDistAtParam(double param, double& dist) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  dist = 0.0;
  // Checked ahead of the path, so a negative parameter on an empty path gives eInvalidInput and
  // not eDegenerateGeometry.
  if (param < -kGeometryTol) return eInvalidInput;
  if (path.isEmpty()) return eDegenerateGeometry;
  if (path.size() == 1) return singlePoint(param, isClosed(), "d", dist);
  return lightweightOf(this)->getDistAtParam(param, dist);
}

OdResult OdDb2dPolyline::getParamAtDist(double dist, double& param) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  param = 0.0;
  if (dist < -kGeometryTol) return eInvalidInput;
  if (path.isEmpty()) return eDegenerateGeometry;
  // A path of one point has no length, so the only distance on it is 0, within the tolerance.
  if (path.size() == 1) return std::fabs(dist) <= kGeometryTol ? eOk : eInvalidInput;
  return lightweightOf(this)->getParamAtDist(dist, param);
}

OdResult OdDb2dPolyline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  // One point has no direction, so a derivative needs at least two path vertices.
  if (param < -kGeometryTol || polyline2dPathOf(this).size() < 2) return eInvalidInput;
  return lightweightOf(this)->getFirstDeriv(param, deriv);
}

OdResult OdDb2dPolyline::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
  if (param < -kGeometryTol || polyline2dPathOf(this).size() < 2) return eInvalidInput;
  return lightweightOf(this)->getSecondDeriv(param, deriv);
}

OdResult OdDb2dPolyline::getArea(double& area) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  area = 0.0;
  if (path.isEmpty()) return eDegenerateGeometry;
  if (path.size() == 1) return eOk;
  return lightweightOf(this)->getArea(area);
}

// ---- drawing, explode, transform -------------------------------------------------------------

bool OdDb2dPolyline::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDb2dPolylineImpl* impl = readImpl(this);
  // With a vertex cache the path is drawn from it and the vertices stay unloaded.
  OdDbPolylinePtr cached = OdDbPolyline::createObject();
  // The cache pointer also steers the frame code below. Counting path points is left to the branch
  // without a cache, since that would open the vertices.
  const OdDb2dPolylineCache* cache = odDb2dPolylineCacheOf(impl);
  if (cache && odDb2dPolylineFillFromCache(cached.get(), this)) {
    // The cached path can be empty when the entries are all control vertices; then nothing is
    // drawn for it.
    if (cached->numVerts() > 0) cached->worldDraw(worldDraw);
  } else if (!polyline2dPathOf(this).isEmpty()) {
    lightweightOf(this)->worldDraw(worldDraw);
  }
  // The frame belongs to a spline fit without a curve fit. A spline fitted with a negative segment
  // count has both bits set and so shows no frame.
  if (!(impl->m_polyFlags & 0x04) || (impl->m_polyFlags & 0x02)) return true;
  OdDbDatabase* db = odDbDrawingDatabase(impl, worldDraw);
  if (!db || !db->getSPLFRAME()) return true;
  // The spline frame through the control vertices.
  OdGePoint3dArray frame;
  // An absent flags array means that all flags are 0, so there are no control vertices to collect.
  if (cache && !cache->m_flags.isEmpty()) {
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(impl->m_normal);
    for (OdUInt32 i = 0; i < cache->m_points.length(); ++i) {
      if (!(cache->m_flags[i] & 0x10)) continue;
      const OdGePoint2d& p = cache->m_points[i];
      // Cached points lie in the polyline's own plane: the elevation supplies z, and the matrix
      // from the normal takes them to world space.
      frame.push_back(OdGePoint3d(p.x, p.y, impl->m_elevation).transformBy(toWorld));
    }
  }
  // Skipped whenever there is a cache, even if it gave no frame points, so that drawing does not
  // bring the vertices back.
  for (OdDbObjectIteratorPtr it = vertexIterator(); !cache && !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
    if (!vertex.isNull() && vertex->vertexType() == k2dSplineCtlVertex) frame.push_back(vertexPosition(*vertex));
  }
  if (frame.isEmpty()) return true;
  if (isClosed()) {
    // A copy is taken because push_back may move the array's storage while a reference into it is
    // still in use.
    const OdGePoint3d first = frame[0];
    frame.push_back(first);
  }
  worldDraw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  worldDraw->geometry().polyline(OdInt32(frame.size()), frame.getPtr(), &impl->m_normal, -1);
  return true;
}

// Markers 1 to the number of path vertices name edges and vertices.
OdResult OdDb2dPolyline::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                     const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                     const OdDbObjectIdArray* entAndInsertStack) const
{
  return odDbIndexMarkerToPath(this, type, gsMark, OdInt32(polyline2dPathOf(this).size()), entAndInsertStack,
                               subentPaths);
}

OdResult OdDb2dPolyline::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath,
                                                     OdArray<OdInt32>& gsMarkers) const
{
  // The count must be the one subGetSubentPathsAtGsMarker uses, or markers and paths would not map
  // back to each other.
  return odDbIndexPathToMarker(subPath, OdInt32(polyline2dPathOf(this).size()), gsMarkers);
}

OdResult OdDb2dPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdGePoint3dArray path = polyline2dPathOf(this);
  if (path.isEmpty()) return eDegenerateGeometry;
  OdDbPolylinePtr lightweight = lightweightOf(this);
  // One point gives one line from it to itself, closed or not.
  if (path.size() == 1) lightweight->setClosed(false);
  return lightweight->subExplode(entitySet);
}

OdResult OdDb2dPolyline::subTransformBy(const OdGeMatrix3d& xform)
{
  // Uneven scaling would turn the arcs into ellipses, which a bulge cannot describe.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDb2dPolylineImpl* impl = writeImpl(this);
  const double scale = xform.scale();
  impl->m_defaultStartWidth *= scale;
  impl->m_defaultEndWidth *= scale;
  // Must be taken before transformBy, as that call may change m_normal and q needs both the old
  // and the new plane.
  const OdGeMatrix3d before = OdGeMatrix3d::planeToWorld(impl->m_normal);
  impl->OdDb2dEntityImpl::transformBy(xform);
  // From the old object system to the new one.
  const OdGeMatrix3d q = OdGeMatrix3d::worldToPlane(impl->m_normal) * xform * before;
  // With the normal along z, a move by 5 in z takes elevation 3 to 8, and a scale of 2 takes it to
  // 6.
  impl->m_elevation = OdGePoint3d(0.0, 0.0, impl->m_elevation).transformBy(q).z;
  // Runs over the whole vertex list, spline frame points included, so that the frame stays with
  // its curve.
  for (OdDbObjectIteratorPtr it = impl->newIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity(OdDbObject::kForWrite).get());
    if (vertex.isNull()) continue;
    // Vertex positions are in the object system and take q, while the extended data is given the
    // world matrix.
    implOf(vertex.get())->transformBy(q);
    vertex->xDataTransformBy(xform);
    vertex->downgradeOpen();
  }
  xDataTransformBy(xform);
  return eOk;
}
