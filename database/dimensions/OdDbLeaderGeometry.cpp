// OdDbLeader: its plane, its answers as a curve, its transform, drawing and explode.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdGiDrawObjectForExplodeLeader.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "database/entities/OdDbAnnotativeData.h"

namespace
{

const OdArray<OdGePoint3d>& leaderVerticesOf(const OdDbLeader* leader)
{
  return readImpl(leader)->contextData(leader).m_vertices;
}

OdGeVector3d unit(OdGeVector3d v)
{
  if (!v.isZeroLength()) v.normalize();
  return v;
}

// The spline through the points (degree 3, the tangents normalised, the default tolerance);
// false when fewer than two distinct points remain.
bool fitSpline(const OdDbLeaderImpl& d, const OdDbLeaderObjectContextDataImpl& record,
               OdGePoint3dArray points, OdGeNurbCurve3d& curve)
{
  if (points.size() < 2) return false;
  OdGeVector3d end = points[points.size() - 1] - points[points.size() - 2];
  if (!d.m_annotationId.isNull() && !d.m_annotationId.isErased())
    end = record.m_hookLineOnXDir ? -record.m_xDirection : record.m_xDirection;
  OdGePoint3dArray distinct;
  distinct.reserve(points.size());
  for (const OdGePoint3d& point : points)
    if (distinct.isEmpty() || !distinct.last().isEqualTo(point)) distinct.append(point);
  if (distinct.size() < 2) return false;
  const OdGeVector3d start = distinct[1] - distinct[0];
  curve.setFitData(distinct, unit(start), unit(end), OdGeTolerance());
  return true;
}

// Runs fn(curve, start parameter) on the spline fitted through the leader's vertices; 147 when
// none can be fitted.
template <class Fn>
OdResult onSpline(const OdDbLeader* leader, Fn fn)
{
  OdGeNurbCurve3d curve;
  const OdDbLeaderImpl& d = *readImpl(leader);
  const OdDbLeaderObjectContextDataImpl& record = d.contextData(leader);
  if (!fitSpline(d, record, record.m_vertices, curve)) return eDegenerateGeometry;
  OdGeInterval range;
  curve.getInterval(range);
  return fn(curve, range.lowerBound());
}

// The effective scale: DIMSCALE, or 1 when it is zero.
double effectiveScale(const OdDbLeader* leader)
{
  const double scale = leader->dimscale();
  return std::fabs(scale) <= 1e-10 ? 1.0 : scale;
}

// An arrow block that starts the line at the tip: the line is not trimmed for it.
bool keepsTip(const OdDbObjectId& block)
{
  if (block.isNull()) return false;
  const OdString name = OdString(OD_T("_")) + odDbGetArrowheadName(block);
  for (const OdChar* small : {OD_T("_None"), OD_T("_Oblique"), OD_T("_ArchTick"), OD_T("_DotSmall"), OD_T("_Integral"),
                              OD_T("_Small")})
    if (name.compareNoCase(small) == 0) return true;
  return false;
}

// Draws the leader's path into the geometry: the hook line and the underline added, the
// arrowhead (marker 3), the segments (markers 4 on) or the spline (4) with its straight tail
// (5).
void drawLeader(const OdDbLeader* leader, OdGiCommonDraw* draw, OdGiGeometry& geometry, OdGiSubEntityTraits& traits)
{
  const OdDbLeaderImpl& d = *readImpl(leader);
  // The record of the scale drawn: that of the viewport drawn into, else the current one.
  const auto& record = d.contextData(leader, draw);
  if (record.m_vertices.size() < 2) return;
  OdGePoint3dArray path = record.m_vertices;
  OdDbDatabase* db = leader->database();
  const OdCmColor lineColor = leader->dimclrd();
  const bool byBlock = lineColor.isByBlock() || (lineColor.isByACI() && lineColor.colorIndex() == 0);
  if (!byBlock) traits.setTrueColor(OdCmEntityColor(lineColor.color()));
  else if (d.m_leaderColorIndex != -1) traits.setColor(OdUInt16(d.m_leaderColorIndex));
  const double s = effectiveScale(leader);
  const double a = leader->dimasz() * s * record.m_scaleRatio;
  const double gap = leader->dimgap();
  const OdInt16 above = leader->dimtad();

  // The hook line and the underline run from the last vertex along the annotation.
  const bool underline = above != 0 && d.m_annotationType == OdDbLeader::kMText;
  if (d.m_hasHookLine || underline) {
    double width = d.m_annotationWidth;
    if (std::fabs(width) <= 1e-10 && underline) {
      OdDbMTextPtr text = OdDbMText::castFrom(d.m_annotationId.openObject().get());
      if (!text.isNull()) width = text->actualWidth();
    }
    const double h = record.m_hookLineOnXDir ? a : -a;
    const OdGePoint3d last = path.last();
    path.append(last);
    if (d.m_hasHookLine) path[path.size() - 2] = last + record.m_xDirection * h;
    if (underline && gap >= 0.0) {
      double k = std::fabs(gap) * s + width;
      if (!record.m_hookLineOnXDir) k = -k;
      path.last() = last - record.m_xDirection * k;
    }
  }

  // The arrowhead at the tip, and the line trimmed behind it.
  const OdDbObjectId arrowBlock = leader->dimldrblk();
  if (d.m_arrowHeadOn && std::fabs(a) > 1e-10 && path[0].distanceTo(path[1]) >= 2.0 * a) {
    const OdGeVector3d u = path[0] - path[1];
    const OdGeVector3d reference = d.m_normal.isEqualTo(OdGeVector3d::kZAxis)
                                       ? OdGeVector3d::kXAxis
                                       : OdGeVector3d(OdGeVector3d::kXAxis).transformBy(OdGeMatrix3d::planeToWorld(d.m_normal));
    const double rotation = reference.angleTo(u, d.m_normal);
    traits.setSelectionMarker(3);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(arrowBlock.openObject().get());
    if (!block.isNull()) {
      OdDbBlockReferencePtr arrow = OdDbBlockReference::createObject();
      arrow->setPropertiesFrom(leader, false);
      if (!byBlock) arrow->setColor(lineColor);
      arrow->setBlockTableRecord(arrowBlock);
      arrow->setNormal(d.m_normal);
      arrow->setPosition(path[0]);
      arrow->setScaleFactors(OdGeScale3d(a, a, a));
      arrow->setRotation(rotation);
      OdDbEntityDrawable nested(arrow.get());
      geometry.draw(&nested);
    } else {
      OdGePoint3d head[3] = {OdGePoint3d(-1.0, 0.16666666666666666, 0.0), OdGePoint3d(0.0, 0.0, 0.0),
                             OdGePoint3d(-1.0, -0.16666666666666666, 0.0)};
      const OdGeMatrix3d place = OdGeMatrix3d::translation(path[0].asVector()) * OdGeMatrix3d::scaling(a) *
                                 OdGeMatrix3d::planeToWorld(d.m_normal) *
                                 OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis);
      for (OdGePoint3d& point : head) point.transformBy(place);
      traits.setFillType(!db || db->getFILLMODE() ? kOdGiFillAlways : kOdGiFillNever);
      geometry.polygon(3, head);
      traits.setFillType(kOdGiFillNever);
    }
    if (!keepsTip(arrowBlock)) path[0] -= unit(path[0] - path[1]) * a;
  }

  if (!d.m_splined) {
    for (unsigned i = 0; i + 1 < path.size(); ++i) {
      traits.setSelectionMarker(OdGsMarker(4 + i));
      geometry.polyline(2, &path[i], &d.m_normal);
    }
    return;
  }
  const unsigned n = record.m_vertices.size();
  if (path.size() > n) {
    traits.setSelectionMarker(5);
    geometry.polyline(OdInt32(path.size() - (n - 1)), &path[n - 1], &d.m_normal);
    path.resize(n);
  }
  OdGeNurbCurve3d curve;
  if (!fitSpline(d, record, path, curve)) return;
  traits.setSelectionMarker(4);
  geometry.nurbs(curve);
  if (!db || !db->getSPLFRAME() || draw->regenType() == kOdGiForExplode) return;
  OdGePoint3dArray frame;
  for (int i = 0; i < curve.numControlPoints(); ++i) frame.append(curve.controlPointAt(i));
  traits.setLineType(db->getLinetypeContinuousId().stub());
  geometry.polyline(OdInt32(frame.size()), frame.asArrayPtr(), &d.m_normal);
}
}  // namespace

// ---- following the annotation ------------------------------------------------------------------

namespace
{
// The point in the annotation's frame at the vertex before the last (x along the annotation's
// direction, z the leader's normal).
OdGePoint3d inAnnotationFrame(OdGePoint3d point, const OdGePoint3d& origin, const OdGeVector3d& direction,
                              const OdGeVector3d& normal)
{
  OdGeMatrix3d frame;
  frame.setCoordSystem(origin, direction, normal.crossProduct(direction), normal);
  return point.transformBy(frame.inverse());
}

bool annotationInLeaderPlane(const OdGeVector3d& normal, const OdGePoint3d& location, const OdDbLeaderImpl& d)
{
  return normal.isParallelTo(d.m_normal) &&
         std::fabs(OdGePlane(d.m_planeOrigin, d.m_normal).signedDistanceTo(location)) <= 1e-10;
}

void replaceLastVertex(OdDbLeaderObjectContextDataImpl& record, const OdGePoint3d& point)
{
  record.m_vertices.removeLast();
  record.m_vertices.append(point);
}
}  // namespace

OdResult OdDbLeaderImpl::followAnnotation(OdDbLeaderObjectContextDataImpl& record, OdDbObject* annotation,
                                          OdDbLeader* leader)
{
  const unsigned n = record.m_vertices.size();
  switch (m_annotationType) {
  case OdDbLeader::kMText: {
    OdDbMText* text = dynamic_cast<OdDbMText*>(annotation);
    if (!text) return eNotApplicable;
    if (!annotationInLeaderPlane(text->normal(), text->location(), *this)) return eNotApplicable;
    const double gap = std::fabs(leader->dimgap()) * effectiveScale(leader);
    if (n < 2) return eDegenerateGeometry;
    const OdGeVector3d direction = unit(text->direction());
    record.m_xDirection = direction;
    OdGePoint3d e = inAnnotationFrame(text->location(), record.m_vertices[n - 2], direction, m_normal);
    const double width = std::max(text->width(), text->actualWidth());
    m_annotationHeight = text->actualHeight();
    m_annotationWidth = text->actualWidth();
    if (m_annotationHeight == 0.0 && m_annotationWidth == 0.0) return eNotApplicable;
    int attachment = int(text->attachment());
    const int column = (attachment - 1) % 3;
    if (column == 0) {
      e.x += width / 2.0;
      record.m_hookLineOnXDir = e.x < 0.0;
      if (e.x < 0.0) attachment = OdDbMText::kMiddleRight;
    } else if (column == 1) {
      record.m_hookLineOnXDir = !(e.x > 0.0);
      attachment = e.x > 0.0 ? OdDbMText::kMiddleLeft : OdDbMText::kMiddleRight;
    } else {
      e.x -= width / 2.0;
      record.m_hookLineOnXDir = !(e.x > 0.0);
      if (e.x > 0.0) attachment = OdDbMText::kMiddleLeft;
    }
    // The text turns to the leader's side; a text the caller holds only for read keeps its
    // attachment (the leader still ends on the side it gives).
    if (attachment != int(text->attachment()) && text->isWriteEnabled())
      text->setAttachment(OdDbMText::AttachmentPoint(attachment));
    OdGePoint3d p = text->location() + record.m_annotationOffset;
    p += e.x < 0.0 ? direction * gap : -direction * gap;
    if (leader->dimtad() != 0) {
      const double t = attachment <= 3 ? m_annotationHeight : attachment <= 6 ? m_annotationHeight / 2.0 : 0.0;
      p += unit(direction.crossProduct(m_normal)) * (t + gap);
    }
    replaceLastVertex(record, p);
    break;
  }
  case OdDbLeader::kFcf:
    // The frame's size comes from its layout, which is not measured here.
    if (n < 2) return eDegenerateGeometry;
    return eNotImplementedYet;
  case OdDbLeader::kBlockRef: {
    OdDbBlockReference* reference = dynamic_cast<OdDbBlockReference*>(annotation);
    if (!reference) return eNotApplicable;
    m_annotationHeight = 0.0;
    m_annotationWidth = 0.0;
    if (n == 0) return eDegenerateGeometry;
    replaceLastVertex(record, reference->position() + record.m_blockOffset + record.m_annotationOffset);
    break;
  }
  default:
    break;
  }
  updateHookLineFlag(record);
  return eOk;
}

OdResult OdDbLeader::evaluateLeader()
{
  OdDbLeaderImpl* impl = writeImpl(this);
  if (impl->m_annotationType == kNoAnno || impl->m_annotationId.isNull()) return eNotApplicable;
  OdDbObjectPtr annotation = impl->m_annotationId.openObject(OdDbObject::kForWrite);
  if (annotation.isNull()) return eNotApplicable;
  return impl->followAnnotation(impl->contextData(this), annotation.get(), this);
}

// ---- plane and transform ---------------------------------------------------------------------

bool OdDbLeader::isPlanar() const { return true; }

OdResult OdDbLeader::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbLeaderImpl* impl = readImpl(this);
  plane.set(impl->m_planeOrigin, impl->m_normal);
  planarity = 1;
  return eOk;
}

OdResult OdDbLeader::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbLeaderImpl* impl = writeImpl(this);
  // Offsets and vertices move, the direction turns and stays of unit length; its length
  // before that.
  const auto move = [&](OdDbLeaderObjectContextDataImpl& record) {
    record.m_annotationOffset.transformBy(xform);
    record.m_blockOffset.transformBy(xform);
    for (OdGePoint3d& vertex : record.m_vertices) vertex.transformBy(xform);
    record.m_xDirection.transformBy(xform);
    const double length = record.m_xDirection.length();
    if (std::fabs(length) > 1e-10) record.m_xDirection /= length;
    return length;
  };
  auto& record = impl->m_defaultContext;
  OdGeVector3d y = impl->m_normal.crossProduct(record.m_xDirection);
  const double length = move(record);
  impl->m_planeOrigin.transformBy(xform);
  impl->m_normal.transformBy(xform);
  impl->m_normal = unit(impl->m_normal);
  impl->m_annotationWidth *= length;
  impl->m_annotationHeight *= y.transformBy(xform).length();
  xDataTransformBy(xform);
  // Every scale's own record moves the same way.
  if (odDbIsAnnotative(this)) impl->forEachScaleRecord([&](OdDbLeaderObjectContextDataImpl& scaled) { move(scaled); });
  return eOk;
}

OdGePoint3d OdDbLeader::setPlane(const OdGePlane& plane)
{
  OdDbLeaderImpl* impl = writeImpl(this);
  const OdGeVector3d x = unit(impl->m_normal.perpVector());
  OdGePoint3d origin;
  OdGeVector3d axis1, axis2;
  plane.getCoordSystem(origin, axis1, axis2);
  const OdGeMatrix3d move = OdGeMatrix3d::alignCoordSys(impl->m_planeOrigin, x, impl->m_normal.crossProduct(x),
                                                        impl->m_normal, origin, axis1, axis2, plane.normal());
  for (OdGePoint3d& vertex : impl->contextData(this).m_vertices) vertex.transformBy(move);
  impl->m_planeOrigin = origin;
  impl->m_normal = plane.normal();
  return origin;
}

OdResult OdDbLeader::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  assertReadEnabled();
  if (!xform.isUniformlyScaledOrthogonal()) return eExplodeBeforeTransform;
  OdDbLeaderPtr made = OdDbLeader::castFrom(clone().get());
  if (made.isNull()) throw OdError(eNotThatKindOfClass);
  made->subTransformBy(xform);
  copy = made;
  return eOk;
}

namespace
{
// Whether the marker names a part of the leader as drawn: the arrowhead when there is one; a
// spline's curve or tail; a straight leader's segment (the drawn path has up to three points
// more than the vertices).
bool isLeaderMarker(const OdDbLeader* leader, OdInt32 marker)
{
  const OdDbLeaderImpl& d = *readImpl(leader);
  if (marker < 1) return false;
  if (marker == 3) return d.m_arrowHeadOn != 0;
  if (d.m_splined) return marker == 4 || marker == 5;
  return OdInt64(d.contextData(leader).m_vertices.size()) >= OdInt64(marker) - 3;
}
}  // namespace

OdResult OdDbLeader::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                 const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                 const OdDbObjectIdArray* entAndInsertStack) const
{
  readImpl(this);
  if (type != OdDb::kClassSubentType) return eWrongSubentityType;
  if (!isLeaderMarker(this, gsMark)) return eInvalidInput;
  // The path names the leader alone, whatever references it was picked through.
  OdDbObjectIdArray ids;
  ids.append(objectId());
  subentPaths.append(OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kClassSubentType, gsMark)));
  return eOk;
}

OdResult OdDbLeader::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const
{
  const OdDbLeaderImpl& d = *readImpl(this);
  const OdInt32 index = OdInt32(subPath.subentId().index());
  if (subPath.subentId().type() != OdDb::kClassSubentType || index < 1) return eInvalidInput;
  if (index == 3 || d.m_splined) {
    if (!isLeaderMarker(this, index)) return eInvalidInput;
    gsMarkers.append(index);
    return eOk;
  }
  if (isLeaderMarker(this, index)) gsMarkers.append(index);
  return eOk;
}

// ---- drawing and explode ---------------------------------------------------------------------

OdUInt32 OdDbLeader::subSetAttributes(OdGiDrawableTraits* traits) const
{
  return OdDbCurve::subSetAttributes(traits) | kDrawableIsCompoundObject;
}

bool OdDbLeader::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (worldDraw->regenType() == kOdGiForExtents) {
    const OdArray<OdGePoint3d>& vertices = leaderVerticesOf(this);
    OdGeExtents3d box;
    for (const OdGePoint3d& vertex : vertices) box.addPoint(vertex);
    if (vertices.isEmpty()) return true;
    const OdGePoint3d corners[2] = {box.minPoint(), box.maxPoint()};
    worldDraw->geometry().setExtents(corners);
    return true;
  }
  // Display regenerations of an annotative leader go per viewport, at the viewport's scale; the
  // explode collector asks for no viewport draw, so explode and the later kinds draw here.
  if (worldDraw->regenType() < kOdGiForExplode && odDbIsAnnotative(this)) return false;
  drawLeader(this, worldDraw, worldDraw->geometry(), worldDraw->subEntityTraits());
  return true;
}

void OdDbLeader::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  drawLeader(this, viewportDraw, viewportDraw->geometry(), viewportDraw->subEntityTraits());
}

OdResult OdDbLeader::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return OdGiDrawObjectForExplodeLeader().explode(this, entitySet);
}

// ---- curve queries ---------------------------------------------------------------------------

bool OdDbLeader::isClosed() const { return false; }
bool OdDbLeader::isPeriodic() const { return false; }

OdResult OdDbLeader::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return eOk;
}

OdResult OdDbLeader::getEndParam(double& param) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (v.size() < 2) return eDegenerateGeometry;
  if (!isSplined()) {
    param = double(v.size() - 1);
    return eOk;
  }
  param = 0.0;
  for (unsigned i = 1; i < v.size(); ++i) param += v[i].distanceTo(v[i - 1]);
  return eOk;
}

OdResult OdDbLeader::getStartPoint(OdGePoint3d& point) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (v.isEmpty()) return eDegenerateGeometry;
  point = v.first();
  return eOk;
}

OdResult OdDbLeader::getEndPoint(OdGePoint3d& point) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (v.isEmpty()) return eDegenerateGeometry;
  point = v.last();
  return eOk;
}

OdResult OdDbLeader::getPointAtParam(double param, OdGePoint3d& point) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (isSplined())
    return onSpline(this, [&](const OdGeNurbCurve3d& curve, double) {
      point = curve.evalPoint(param);
      return eOk;
    });
  const double whole = std::floor(param);
  const int n = int(v.size());
  if (whole < 0.0 || whole > double(n - 1)) return eInvalidInput;
  const int i = int(whole);
  point = i == n - 1 ? v[unsigned(i)] : v[unsigned(i)] + (v[unsigned(i) + 1] - v[unsigned(i)]) * (param - whole);
  return eOk;
}

OdResult OdDbLeader::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (isSplined())
    return onSpline(this, [&](const OdGeNurbCurve3d& curve, double) {
      param = curve.paramOf(point);
      return eOk;
    });
  const double tol = odGeDefaultTolerance.equalPoint();
  for (unsigned i = 0; i + 1 < v.size(); ++i) {
    const double length = v[i].distanceTo(v[i + 1]);
    if (std::fabs(point.distanceTo(v[i]) + point.distanceTo(v[i + 1]) - length) > tol) continue;
    param = double(i) + (length > 0.0 ? point.distanceTo(v[i]) / length : 0.0);
    return eOk;
  }
  return eInvalidInput;
}

OdResult OdDbLeader::getDistAtParam(double param, double& dist) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (v.size() < 2) return eDegenerateGeometry;
  if (isSplined())
    return onSpline(this, [&](const OdGeNurbCurve3d& curve, double start) {
      dist = curve.length(start, param);
      return eOk;
    });
  dist = 0.0;
  if (param < -1e-10) return eOk;
  const double n = double(v.size());
  if (param > n + 1e-10) param = n;
  for (unsigned i = 0; i + 1 < v.size(); ++i) {
    const double length = v[i].distanceTo(v[i + 1]);
    if (param >= 1.0000000001) {
      dist += length;
      param -= 1.0;
      continue;
    }
    dist += param * length;
    break;
  }
  return eOk;
}

OdResult OdDbLeader::getParamAtDist(double dist, double& param) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (v.size() < 2) return eDegenerateGeometry;
  if (isSplined())
    return onSpline(this, [&](const OdGeNurbCurve3d& curve, double start) {
      param = curve.paramAtLength(start, dist);
      return eOk;
    });
  if (dist < -1e-10) return eInvalidInput;
  param = 0.0;
  for (unsigned i = 0; i + 1 < v.size(); ++i) {
    const double length = v[i].distanceTo(v[i + 1]);
    if (dist < length + 1e-10) {
      param += length > 0.0 ? dist / length : 0.0;
      return eOk;
    }
    param += 1.0;
    dist -= length;
  }
  return dist > 1e-10 ? eInvalidInput : eOk;
}

OdResult OdDbLeader::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  const OdArray<OdGePoint3d>& v = leaderVerticesOf(this);
  if (v.size() < 2) return eDegenerateGeometry;
  if (isSplined())
    return onSpline(this, [&](const OdGeNurbCurve3d& curve, double) {
      OdGeVector3dArray derivatives;
      curve.evalPoint(param, 1, derivatives);
      if (derivatives.isEmpty()) return eDegenerateGeometry;
      deriv = derivatives[0];
      return eOk;
    });
  const double n = double(v.size());
  if (param < -1e-10 || param > n + 1e-10) return eInvalidInput;
  const unsigned i = unsigned(param < 0.0 ? 0.0 : param);
  if (std::fabs(param - n) <= 1e-10 || i + 1 >= v.size()) deriv = v[v.size() - 1] - v[v.size() - 2];
  else deriv = v[i + 1] - v[i];
  return eOk;
}

OdResult OdDbLeader::getSecondDeriv(double, OdGeVector3d&) const { return eNotApplicable; }

OdResult OdDbLeader::getArea(double& area) const
{
  assertReadEnabled();
  area = 0.0;
  return eOk;
}
