// The box a plain curve entity draws within, told without drawing it.
#include "database/entities/OdDbDrawnBounds.h"

#include <algorithm>
#include <cmath>

#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"

namespace
{
// The linetype draws dashes along the curve only: none of its dashes is a shape or a text,
// which stand beside the curve.
bool dashesOnly(const OdDbObjectId& id)
{
  if (id.isNull()) return false;
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::castFrom(object.get());
  if (record.isNull()) return false;
  for (int i = 0; i < record->numDashes(); ++i)
    if (!record->shapeStyleAt(i).isNull() || record->shapeNumberAt(i) != 0 || !record->textAt(i).isEmpty())
      return false;
  return true;
}

// The linetype the entity, drawn at the top of a space, draws with: kSolid for Continuous,
// kDashes for dashes only, kOther otherwise. By block it takes its owner's linetype, and a
// layer with an extension dictionary may give another linetype in a viewport: neither is told.
enum LinetypeKind { kOther, kDashes, kSolid };
LinetypeKind linetypeKind(const OdDbEntity& entity)
{
  OdDbDatabase* db = entity.database();
  if (!db) return kOther;
  OdDbObjectId linetype = entity.linetypeId();
  if (linetype == db->getLinetypeByBlockId()) return kOther;
  if (linetype == db->getLinetypeByLayerId()) {
    OdDbObjectPtr object = entity.layerId().openObject(OdDbObject::kForRead);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object.get());
    if (layer.isNull() || !layer->extensionDictionary().isNull()) return kOther;
    linetype = layer->linetypeObjectId();
  }
  if (linetype == db->getLinetypeContinuousId()) return kSolid;
  return dashesOnly(linetype) ? kDashes : kOther;
}

// A circle of the radius about the centre in the plane of the normal: its half size along each
// axis is r sqrt(1 - n_k^2), for a unit normal.
void addCircle(OdGeExtents3d& box, const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  const double length = normal.length();
  if (!(length > 0.0)) {
    box.addPoint(center - OdGeVector3d(1, 1, 1) * std::fabs(radius));
    box.addPoint(center + OdGeVector3d(1, 1, 1) * std::fabs(radius));
    return;
  }
  const OdGeVector3d n = normal / length;
  const auto half = [&](double k) { return std::fabs(radius) * std::sqrt(std::max(0.0, 1.0 - k * k)); };
  const OdGeVector3d reach(half(n.x), half(n.y), half(n.z));
  box.addPoint(center - reach);
  box.addPoint(center + reach);
}

// The box moved by the entity's thickness along its normal joins the box.
void addThickness(OdGeExtents3d& box, double thickness, const OdGeVector3d& normal)
{
  const double length = normal.length();
  if (thickness == 0.0 || !box.isValidExtents() || !(length > 0.0)) return;
  const OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  for (const OdGeVector3d& along : {normal * (thickness / length), normal * thickness}) {
    box.addPoint(lo + along);
    box.addPoint(hi + along);
  }
}

// A lightweight polyline without widths: its vertices and, for each bulge, the whole circle
// of the bulge's arc, in its plane, taken to the world.
bool polylineBox(const OdDbPolyline& polyline, OdGeExtents3d& box)
{
  if (polyline.hasWidth() || polyline.getConstantWidth() != 0.0) return false;
  const unsigned count = polyline.numVerts();
  if (count == 0) return false;
  OdGeExtents3d plane;
  for (unsigned i = 0; i < count; ++i) {
    OdGePoint2d p, q;
    polyline.getPointAt(i, p);
    plane.addPoint(OdGePoint3d(p.x, p.y, 0.0));
    const double bulge = polyline.getBulgeAt(i);
    if (bulge == 0.0) continue;
    polyline.getPointAt((i + 1) % count, q);
    const OdGeVector2d chord = q - p;
    const double length = chord.length();
    if (!(length > 0.0)) continue;
    const OdGePoint2d mid(p.x + chord.x / 2, p.y + chord.y / 2);
    const OdGeVector2d perp(-chord.y / length, chord.x / length);
    const OdGePoint2d center = mid + perp * (length / 2 * (1 - bulge * bulge) / (2 * bulge));
    const double radius = length * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    plane.addPoint(OdGePoint3d(center.x - radius, center.y - radius, 0.0));
    plane.addPoint(OdGePoint3d(center.x + radius, center.y + radius, 0.0));
  }
  const OdGeVector3d normal = polyline.normal();
  const double elevation = polyline.elevation();
  const OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(normal);
  const OdGePoint3d lo = plane.minPoint(), hi = plane.maxPoint();
  for (int i = 0; i < 4; ++i) {
    const OdGePoint3d corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, elevation);
    box.addPoint(normal == OdGeVector3d::kZAxis ? corner : place * corner);
  }
  addThickness(box, polyline.thickness(), normal);
  return true;
}
}  // namespace

bool odDbDrawnWithin(const OdDbEntity* entity, OdGeExtents3d& box, unsigned& metAxes)
{
  if (!entity) return false;
  const OdRxClass* kind = entity->isA();
  OdGeExtents3d own;
  // The sides whose bounds are points drawn as they are, with a solid linetype (dashes end at
  // interpolated points, which may round past an end).
  bool straight = false;
  if (kind == OdDbLine::desc()) {
    const OdDbLine* line = static_cast<const OdDbLine*>(entity);
    own.addPoint(line->startPoint());
    own.addPoint(line->endPoint());
    straight = line->thickness() == 0.0;
    addThickness(own, line->thickness(), line->normal());
  } else if (kind == OdDbCircle::desc()) {
    const OdDbCircle* circle = static_cast<const OdDbCircle*>(entity);
    addCircle(own, circle->center(), circle->radius(), circle->normal());
    addThickness(own, circle->thickness(), circle->normal());
  } else if (kind == OdDbArc::desc()) {
    // The whole circle holds the arc.
    const OdDbArc* arc = static_cast<const OdDbArc*>(entity);
    addCircle(own, arc->center(), arc->radius(), arc->normal());
    addThickness(own, arc->thickness(), arc->normal());
  } else if (kind == OdDbPolyline::desc()) {
    const OdDbPolyline* polyline = static_cast<const OdDbPolyline*>(entity);
    if (!polylineBox(*polyline, own)) return false;
    straight = polyline->thickness() == 0.0 && polyline->normal() == OdGeVector3d::kZAxis;
    for (unsigned i = 0; straight && i < polyline->numVerts(); ++i) straight = polyline->getBulgeAt(i) == 0.0;
  } else {
    return false;
  }
  if (!own.isValidExtents()) return false;
  const OdGePoint3d lo = own.minPoint(), hi = own.maxPoint();
  for (const OdGePoint3d& p : {lo, hi})
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  const LinetypeKind linetype = linetypeKind(*entity);
  if (linetype == kOther) return false;
  box = own;
  metAxes = 0;
  for (unsigned k = 0; k < 3; ++k)
    if (lo[k] == hi[k] || (straight && linetype == kSolid)) metAxes |= 1u << k;
  return true;
}
