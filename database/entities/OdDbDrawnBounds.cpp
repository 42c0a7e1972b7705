// The box a plain curve entity draws within, told without drawing it.
#include "database/entities/OdDbDrawnBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbChangeStamp.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbFace.h"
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

enum LinetypeKind { kOther, kDashes, kSolid };

// Values measured from records, by record, kept while the process-wide change count stays
// what it was when they were measured (a database's end counts as a change: its stubs may be
// made again). A measure that changed something itself (an object loaded on demand) is not kept.
// Each is a thread's own; the values are on the heap, for the thread-local storage of a library
// opened into a running program is a few hundred bytes.
template <class Value>
class KeptByRecord
{
public:
  template <class Measure>
  const Value& get(const OdDbObjectId& id, Measure measure)
  {
    const std::uint64_t now = odDbChangeStamp();
    if (!m_kept) m_kept.reset(new Kept());
    Kept& kept = *m_kept;
    if (m_stamp != now) {
      kept.values.clear();
      m_stamp = now;
    }
    auto found = kept.values.find(id.stub());
    if (found != kept.values.end()) return found->second;
    kept.last = measure();
    if (odDbChangeStamp() != now) return kept.last;
    return kept.values.emplace(id.stub(), kept.last).first->second;
  }

private:
  struct Kept
  {
    std::unordered_map<const OdDbStub*, Value> values;
    Value last{};
  };
  std::uint64_t m_stamp = 0;
  std::unique_ptr<Kept> m_kept;
};

// A linetype record: kSolid for Continuous, kDashes for dashes only, kOther otherwise.
LinetypeKind recordKind(OdDbDatabase& db, const OdDbObjectId& linetype)
{
  if (linetype == db.getLinetypeContinuousId()) return kSolid;
  thread_local KeptByRecord<LinetypeKind> kept;
  return kept.get(linetype, [&] { return dashesOnly(linetype) ? kDashes : kOther; });
}

// The linetype of a layer, as recordKind; a layer with an extension dictionary may give another
// linetype in a viewport: kOther.
LinetypeKind layerLinetypeKind(OdDbDatabase& db, const OdDbObjectId& layerId)
{
  thread_local KeptByRecord<LinetypeKind> kept;
  return kept.get(layerId, [&] {
    OdDbObjectPtr object = layerId.openObject(OdDbObject::kForRead);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object.get());
    if (layer.isNull() || !layer->extensionDictionary().isNull()) return kOther;
    return recordKind(db, layer->linetypeObjectId());
  });
}

// The linetype the entity draws with, drawn at the top of a space: kSolid for Continuous,
// kDashes for dashes only, kOther otherwise. Inside a block (nested) a by-block linetype, and a
// by-layer one on layer "0" (which takes the reference's layer), depend on the reference:
// `inherits` says so; on its own a by-block linetype is not told.
LinetypeKind linetypeKind(const OdDbEntity& entity, bool nested, bool& inherits)
{
  OdDbDatabase* db = entity.database();
  if (!db) return kOther;
  const OdDbObjectId linetype = entity.linetypeId();
  if (linetype == db->getLinetypeByBlockId()) {
    inherits = true;
    return nested ? kDashes : kOther;
  }
  if (linetype == db->getLinetypeByLayerId()) {
    if (nested && entity.layerId() == db->getLayerZeroId()) inherits = true;
    return layerLinetypeKind(*db, entity.layerId());
  }
  return recordKind(*db, linetype);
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
  // Along the axis of a normal along an axis the circle is flat: its points have the centre's
  // coordinate there exactly. Otherwise no side is taken as flat, however close to it.
  const bool axial = (normal.x == 0.0) + (normal.y == 0.0) + (normal.z == 0.0) == 2;
  const OdGeVector3d n = normal / length;
  const auto half = [&](double k) {
    if (axial) return k == 0.0 ? std::fabs(radius) : 0.0;
    return std::fabs(radius) * (std::sqrt(std::max(0.0, 1.0 - k * k)) + 1e-12);
  };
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
  const bool plan = normal == OdGeVector3d::kZAxis;
  const OdGeMatrix3d place = plan ? OdGeMatrix3d::kIdentity : OdGeMatrix3d::planeToWorld(normal);
  const OdGePoint3d lo = plane.minPoint(), hi = plane.maxPoint();
  for (int i = 0; i < 4; ++i) {
    const OdGePoint3d corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, elevation);
    box.addPoint(plan ? corner : place * corner);
  }
  addThickness(box, polyline.thickness(), normal);
  return true;
}

bool plainBound(const OdDbEntity* entity, bool nested, OdGeExtents3d& box, unsigned& metAxes, bool& inherits);

// What the entities of a block draw within, in the block's coordinates: kept per block with the
// change count it was measured at.
struct BlockBound
{
  bool plain = false;      // every entity is a plain curve (nothing else, no reference)
  bool inherits = false;   // some entity's linetype is the reference's or its layer's
  bool flatZero = false;   // every point drawn has z exactly 0
  bool annotative = false; // references draw it per viewport, at the viewport's scale
  OdGeExtents3d box;
};

BlockBound measureBlock(const OdDbBlockTableRecord& block)
{
  BlockBound bound;
  bool flat = true;
  for (OdDbObjectIteratorPtr it = block.createEntityIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull()) continue;
    OdGeExtents3d own;
    unsigned met = 0;
    if (!plainBound(entity.get(), true, own, met, bound.inherits)) return BlockBound();
    bound.box.addPoint(own.minPoint());
    bound.box.addPoint(own.maxPoint());
    flat = flat && (met & 4u) && own.minPoint().z == 0.0 && own.maxPoint().z == 0.0;
  }
  bound.plain = bound.box.isValidExtents();
  bound.flatZero = bound.plain && flat;
  bound.annotative = odDbIsAnnotativeByXData(&block);
  return bound;
}

const BlockBound& blockBound(const OdDbBlockTableRecord& block)
{
  thread_local KeptByRecord<BlockBound> kept;
  return kept.get(block.objectId(), [&] { return measureBlock(block); });
}

// A reference of a block of plain curves, without attributes, not annotative, to a block that
// is no external drawing: the block's box under the reference's transform.
bool referenceBound(const OdDbBlockReference& reference, OdGeExtents3d& box, unsigned& metAxes)
{
  const OdDbBlockReferenceImpl* impl = readImpl(&reference);
  if (impl->attributes()) return false;
  OdDbBlockTableRecordPtr block = impl->openBlock(OdDbObject::kForRead);
  if (block.isNull() || block->objectId().isNull() || block->isFromExternalReference() || block->isLayout())
    return false;
  const BlockBound& bound = blockBound(*block);
  if (!bound.plain || bound.annotative) return false;
  if (bound.inherits) {
    OdDbDatabase* db = reference.database();
    bool unused = false;
    if (!db || linetypeKind(reference, false, unused) == kOther || layerLinetypeKind(*db, reference.layerId()) == kOther)
      return false;
  }
  const OdGeMatrix3d xform = impl->drawnBlockTransform();
  // The box's corners under the transform, axis by axis: the translation and, of each axis of
  // the block, the lesser and the greater of its bounds' products.
  const OdGePoint3d lo = bound.box.minPoint(), hi = bound.box.maxPoint();
  OdGePoint3d placedLo, placedHi;
  for (unsigned axis = 0; axis < 3; ++axis) {
    double low = xform(axis, 3), high = low;
    for (unsigned k = 0; k < 3; ++k) {
      const double p = xform(axis, k) * lo[k], q = xform(axis, k) * hi[k];
      low += std::min(p, q);
      high += std::max(p, q);
    }
    placedLo[axis] = low;
    placedHi[axis] = high;
  }
  box.set(placedLo, placedHi);
  // A block drawn in z 0 placed by a transform that keeps z 0: every point drawn has z 0.
  metAxes = bound.flatZero && xform(2, 0) == 0.0 && xform(2, 1) == 0.0 && xform(2, 3) == 0.0 ? 4u : 0u;
  return true;
}

bool plainBound(const OdDbEntity* entity, bool nested, OdGeExtents3d& box, unsigned& metAxes, bool& inherits)
{
  if (!entity) return false;
  const OdRxClass* kind = entity->isA();
  OdGeExtents3d own;
  // The sides whose bounds are points drawn as they are, with a solid linetype (dashes end at
  // interpolated points, which may round past an end); a thickness claims no side (its offset,
  // added in the eye, may round otherwise).
  bool straight = false, thick = false;
  if (kind == OdDbLine::desc()) {
    const OdDbLine* line = static_cast<const OdDbLine*>(entity);
    own.addPoint(line->startPoint());
    own.addPoint(line->endPoint());
    thick = line->thickness() != 0.0;
    straight = true;
    addThickness(own, line->thickness(), line->normal());
  } else if (kind == OdDbCircle::desc()) {
    const OdDbCircle* circle = static_cast<const OdDbCircle*>(entity);
    addCircle(own, circle->center(), circle->radius(), circle->normal());
    thick = circle->thickness() != 0.0;
    addThickness(own, circle->thickness(), circle->normal());
  } else if (kind == OdDbArc::desc()) {
    // The whole circle holds the arc.
    const OdDbArc* arc = static_cast<const OdDbArc*>(entity);
    addCircle(own, arc->center(), arc->radius(), arc->normal());
    thick = arc->thickness() != 0.0;
    addThickness(own, arc->thickness(), arc->normal());
  } else if (kind == OdDbEllipse::desc()) {
    // The circle of the major radius in the ellipse's plane holds it; flat only where the plane
    // and the major axis lie along the axes exactly.
    const OdDbEllipse* ellipse = static_cast<const OdDbEllipse*>(entity);
    const OdGeVector3d normal = ellipse->normal(), major = ellipse->majorAxis();
    const double radius = major.length() * std::max(1.0, std::fabs(ellipse->radiusRatio()));
    const bool plan = normal.x == 0.0 && normal.y == 0.0 && normal.z != 0.0 && major.z == 0.0;
    if (plan) {
      addCircle(own, ellipse->center(), radius, normal);
    } else {
      own.addPoint(ellipse->center() - OdGeVector3d(radius, radius, radius) * (1 + 1e-12));
      own.addPoint(ellipse->center() + OdGeVector3d(radius, radius, radius) * (1 + 1e-12));
    }
  } else if (kind == OdDbFace::desc()) {
    const OdDbFace* face = static_cast<const OdDbFace*>(entity);
    for (OdUInt16 i = 0; i < 4; ++i) {
      OdGePoint3d p;
      face->getVertexAt(i, p);
      own.addPoint(p);
    }
    straight = true;
  } else if (kind == OdDbPolyline::desc()) {
    const OdDbPolyline* polyline = static_cast<const OdDbPolyline*>(entity);
    if (!polylineBox(*polyline, own)) return false;
    thick = polyline->thickness() != 0.0;
    straight = polyline->normal() == OdGeVector3d::kZAxis;
    for (unsigned i = 0; straight && i < polyline->numVerts(); ++i) straight = polyline->getBulgeAt(i) == 0.0;
  } else if (kind == OdDbBlockReference::desc() && !nested) {
    unsigned met = 0;
    if (!referenceBound(*static_cast<const OdDbBlockReference*>(entity), own, met)) return false;
    for (const OdGePoint3d& p : {own.minPoint(), own.maxPoint()})
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    box = own;
    metAxes = met;
    return true;
  } else {
    return false;
  }
  if (!own.isValidExtents()) return false;
  const OdGePoint3d lo = own.minPoint(), hi = own.maxPoint();
  for (const OdGePoint3d& p : {lo, hi})
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  const LinetypeKind linetype = linetypeKind(*entity, nested, inherits);
  if (linetype == kOther) return false;
  box = own;
  metAxes = 0;
  for (unsigned k = 0; k < 3 && !thick; ++k)
    if (lo[k] == hi[k] || (straight && linetype == kSolid)) metAxes |= 1u << k;
  return true;
}
}  // namespace

bool odDbDrawnWithin(const OdDbEntity* entity, OdGeExtents3d& box, unsigned& metAxes)
{
  bool inherits = false;
  return plainBound(entity, false, box, metAxes, inherits);
}
