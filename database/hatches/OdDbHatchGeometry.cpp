// OdDbHatch geometry: the filled area and the transformation of the plane, loops and pattern.
#include <cmath>
#include "database/hatches/OdDbHatch.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/annotation/OdDbHatchScaleContextData.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{

// Half the cross product of the segment's ends about p0: the segment's share of the area of
// a polygon fanned from p0.
double fanArea(const OdGePoint2d& p0, const OdGePoint2d& s, const OdGePoint2d& e)
{
  return (s - p0).crossProduct(e - p0) / 2.0;
}

bool isClockwiseArc(const OdGeCurve2d& edge)
{
  if (edge.type() == OdGe::kCircArc2d) return static_cast<const OdGeCircArc2d&>(edge).isClockWise();
  return edge.type() == OdGe::kEllipArc2d && static_cast<const OdGeEllipArc2d&>(edge).isClockWise();
}

// The area of an edge loop: the fan of its chords from the first start point, plus what each
// curved edge holds between itself and its chord.
bool edgeLoopArea(const OdDbHatchImpl::Loop& loop, double& area)
{
  const OdArray<OdGeCurve2d*>& edges = loop.edges();
  OdGePoint2d p0;
  if (edges.isEmpty() || !edges[0] || !edges[0]->hasStartPoint(p0)) return false;
  double sum = 0.0;
  for (const OdGeCurve2d* edge : edges) {
    if (!edge) continue;
    OdGeInterval interval;
    OdGePoint2d s, e;
    edge->getInterval(interval, s, e);
    const OdGeEntityKind kind = edge->type();
    if (kind != OdGe::kLineSeg2d) {
      double segment = 0.0;
      if (edge->area(interval.lowerBound(), interval.upperBound(), segment)) {
        if (isClockwiseArc(*edge)) segment = -segment;
        sum += segment;
      }
    }
    sum += fanArea(p0, s, e);
  }
  area = std::fabs(sum);
  return true;
}

// The 2D matrix of the plane coordinates that a 3D matrix P of the plane gives at elevation e.
OdGeMatrix2d planeMatrix(const OdGeMatrix3d& p, double e)
{
  OdGeMatrix2d t;
  t.entry[0][0] = p.entry[0][0];
  t.entry[0][1] = p.entry[0][1];
  t.entry[0][2] = p.entry[0][2] * e + p.entry[0][3];
  t.entry[1][0] = p.entry[1][0];
  t.entry[1][1] = p.entry[1][1];
  t.entry[1][2] = p.entry[1][2] * e + p.entry[1][3];
  return t;
}

// A direction at an angle through the linear part of T: its new angle and its length.
double turnedAngle(const OdGeMatrix2d& t, double angle, double& length)
{
  OdGeVector2d direction(std::cos(angle), std::sin(angle));
  direction.transformBy(t);
  length = direction.length();
  return std::atan2(direction.y, direction.x);
}

// The edges of a polyline with bulges: a line segment for a bulge below 1e-10, else the
// circular arc with that bulge; a closed polyline also gets its closing edge. Repeated
// vertices give no edge.
OdArray<OdGeCurve2d*> polylineEdges(const OdGePolyline2d& polyline)
{
  OdArray<OdGeCurve2d*> edges;
  const int n = polyline.numVertices();
  const OdGeDoubleArray& bulges = polyline.bulges();
  const int segments = n < 2 ? 0 : (polyline.isClosed() ? n : n - 1);
  for (int i = 0; i < segments; ++i) {
    const OdGePoint2d a = polyline.vertexAt(i), b = polyline.vertexAt((i + 1) % n);
    if (a.isEqualTo(b)) continue;  // no edge between repeated vertices
    const double bulge = OdUInt32(i) < bulges.length() ? bulges[OdUInt32(i)] : 0.0;
    if (std::fabs(bulge) < 1e-10)
      edges.append(new OdGeLineSeg2d(a, b));
    else
      edges.append(new OdGeCircArc2d(a, b, bulge));
  }
  return edges;
}

// A matrix that is no similarity leaves the images of an elliptical arc's axes conjugate
// but not perpendicular; the arc gets its principal axes back (as the loop records store it),
// its parameters shifted so that every point stays where it is.
void restorePrincipalAxes(OdGeEllipArc2d& arc)
{
  const OdGeVector2d a = arc.majorAxis() * arc.majorRadius(), b = arc.minorAxis() * arc.minorRadius();
  double t0 = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.dotProduct(a) - b.dotProduct(b));
  OdGeVector2d major = a * std::cos(t0) + b * std::sin(t0), minor = b * std::cos(t0) - a * std::sin(t0);
  if (minor.length() > major.length()) {
    t0 += M_PI / 2.0;
    major = a * std::cos(t0) + b * std::sin(t0);
    minor = b * std::cos(t0) - a * std::sin(t0);
  }
  const double majorRadius = major.length(), minorRadius = minor.length();
  if (!(majorRadius > 0.0) || !(minorRadius > 0.0)) return;  // flattened: left as the matrix made it
  arc.set(arc.center(), major, minor, majorRadius, minorRadius, arc.startAng() - t0, arc.endAng() - t0);
}

void transformLoop(OdDbHatchImpl::Loop& loop, const OdGeMatrix2d& t)
{
  // Under a matrix that is no similarity, a polyline with bulges becomes edges and circular
  // arcs become elliptical arcs; otherwise a polyline stays a polyline and arcs stay arcs.
  const bool similar = t.isUniformlyScaledOrthogonal();
  if (!similar && loop.polyline() && loop.polyline()->hasBulges()) {
    loop.setEdges(polylineEdges(*loop.polyline()));
    loop.setPolyline(false);
  }
  if (!similar) {
    OdArray<OdGeCurve2d*> edges;
    for (const OdGeCurve2d* edge : loop.edges()) {
      if (edge && edge->type() == OdGe::kCircArc2d)
        edges.append(new OdGeEllipArc2d(static_cast<const OdGeCircArc2d&>(*edge)));
      else
        edges.append(edge ? static_cast<OdGeCurve2d*>(edge->copy()) : nullptr);
    }
    const OdArray<OdDbHatchImpl::Loop::SplineFit> fits = loop.m_splineFits;
    if (!edges.isEmpty()) loop.setEdges(edges);
    loop.m_splineFits = fits;
  }
  if (const OdGePolyline2d* polyline = loop.polyline()) const_cast<OdGePolyline2d*>(polyline)->transformBy(t);
  for (OdGeCurve2d* edge : loop.edges()) {
    if (edge) edge->transformBy(t);
    if (edge && !similar && edge->type() == OdGe::kEllipArc2d)
      restorePrincipalAxes(*static_cast<OdGeEllipArc2d*>(edge));
  }
  for (OdDbHatchImpl::Loop::SplineFit& fit : loop.m_splineFits) {
    for (OdGePoint2d& point : fit.points) point.transformBy(t);
    fit.startTangent.transformBy(t);
    fit.endTangent.transformBy(t);
  }
}
}  // namespace

OdResult OdDbHatch::getArea(double& area) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  area = 0.0;
  for (const OdDbHatchImpl::Loop& loop : impl->m_loops) {
    if (impl->m_solidFill && (loop.isNotClosed() || loop.isDuplicate())) continue;
    if (loop.isTextIsland() && loop.isTextbox()) continue;
    double part = 0.0;
    if (loop.isPolyline()) {
      const OdGePolyline2d* polyline = loop.polyline();
      if (!polyline) continue;
      OdGeInterval interval;
      polyline->getInterval(interval);
      if (!polyline->area(interval.lowerBound(), interval.upperBound(), part)) continue;
    } else if (!edgeLoopArea(loop, part)) {
      continue;
    }
    area += (loop.m_loopType & kOutermost) ? -part : part;
  }
  return eOk;
}

OdResult OdDbHatch::subTransformBy(const OdGeMatrix3d& xform)
{
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  transformAny(xform);
  return eOk;
}

OdResult OdDbHatch::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  OdRxObjectPtr clone = this->clone();
  OdDbHatchPtr hatch = OdDbHatch::castFrom(clone.get());
  if (hatch.isNull()) throw OdError(eNotThatKindOfClass);
  hatch->transformAny(xform);
  copy = hatch;
  return eOk;
}

void OdDbHatch::transformAny(const OdGeMatrix3d& xform)
{
  OdDbHatchImpl* impl = writeImpl(this);
  OdGeVector3d normal = impl->m_normal;
  normal.transformBy(xform);
  normal.normalize();
  const OdGeMatrix3d plane = OdGeMatrix3d::worldToPlane(normal) * xform * OdGeMatrix3d::planeToWorld(impl->m_normal);
  const double e = impl->m_elevation;
  OdGePoint3d lifted(0.0, 0.0, e);
  lifted.transformBy(plane);
  const OdGeMatrix2d t = planeMatrix(plane, e);
  impl->m_normal = normal;
  impl->m_elevation = lifted.z;
  impl->transformCache(t, xform.scale());
  for (OdGePoint2d& seed : impl->m_seedPoints) seed.transformBy(t);
  if (!impl->m_solidFill) {
    double length = 1.0;
    impl->m_patternAngle = turnedAngle(t, impl->m_patternAngle, length);
    impl->m_patternScale *= length;
    for (OdHatchPatternLine& line : impl->m_patternLines) {
      line.m_basePoint.transformBy(t);
      line.m_offset = OdGeVector2d(t.entry[0][0] * line.m_offset.x + t.entry[0][1] * line.m_offset.y,
                                   t.entry[1][0] * line.m_offset.x + t.entry[1][1] * line.m_offset.y);
      line.m_angle = turnedAngle(t, line.m_angle, length);
      for (double& dash : line.m_dashes) dash *= length;
    }
  }
  for (OdDbHatchImpl::Loop& loop : impl->m_loops) transformLoop(loop, t);
  // The per-scale and per-view representations move with the hatch.
  if (OdDbContextDataManager* manager = impl->contextDataManager()) {
    const auto moveData = [&](const OdChar* collection, const OdRxClass* kind) {
      OdDbContextDataSubManager* entries = manager->getSubManager(OdString(collection));
      if (!entries) return;
      entries->editEach(nullptr, [&](OdDbObject* object) {
        if (!object->isA()->isDerivedFrom(kind)) return;
        static_cast<OdDbHatchScaleContextData*>(object)->transformBy(t);
      });
    };
    moveData(OD_T("ACDB_ANNOTATIONSCALES"), OdDbHatchScaleContextData::desc());
    moveData(OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"), OdDbHatchViewContextData::desc());
  }
  xDataTransformBy(xform);
}
