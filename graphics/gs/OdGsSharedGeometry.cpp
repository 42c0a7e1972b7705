// OdGsSharedGeometry: a block entity's primitives kept for playing under other references.
#include "graphics/gs/OdGsSharedGeometry.h"
#include <algorithm>
#include <cmath>

// Records the simple curves an entity emits and later replays them through the same conveyor
// interface. The recorder passes every call on to the next stage, so the entity is still drawn
// while its copy is made; add() opens a primitive under the traits in force, and the emit method
// fills in the fields its kind needs. One call that cannot be kept drops the whole recording,
// never just that primitive. playOne() is the mirror of the emit methods: the kind decides which
// fields are read, so a field stored for a kind must be handed back here. measure() boxes the
// finished list.
void OdGsSharedGeometry::playOne(const Primitive& p, OdGiConveyorGeometry& geometry)
{
  // Optional arguments are kept as a flag and a value, so an absent extrusion is replayed as null
  // and not as a zero vector.
  const OdGeVector3d* extrusion = p.hasExtrusion ? &p.extrusion : nullptr;
  const OdGePoint3d* points = p.points.data();
  switch (p.kind) {
    case kPolyline:
      // The marker is kept for polylines alone; emitPolygon receives none, so a polygon's stays at
      // -1 and is not read.
      geometry.emitPolyline(OdInt32(p.points.size()), points, p.hasNormal ? &p.normal : nullptr, extrusion, p.marker);
      break;
    case kPolygon:
      geometry.emitPolygon(OdInt32(p.points.size()), points, p.hasNormal ? &p.normal : nullptr, extrusion);
      break;
    case kXline: geometry.emitXline(points[0], points[1]); break;
    case kRay: geometry.emitRay(points[0], points[1]); break;
    // For circles and arcs given by a centre, the normal is a required argument, so it is passed
    // without looking at hasNormal, which the recorder leaves false for them.
    case kCircle: geometry.emitCircle(points[0], p.radius, p.normal, extrusion); break;
    case kCircle3: geometry.emitCircleThroughPoints(points[0], points[1], points[2], extrusion); break;
    case kArc:
      geometry.emitCircularArc(points[0], p.radius, p.normal, p.startVector, p.sweep, p.arcType, extrusion);
      break;
    case kArc3: geometry.emitArcThroughPoints(points[0], points[1], points[2], p.arcType, extrusion); break;
    // The points hold exactly two end overrides when hasEnds is set and are empty otherwise, hence
    // the null.
    case kEllipArc: geometry.emitEllipArc(p.ellipse, p.hasEnds ? points : nullptr, p.arcType, extrusion); break;
  }
}

// Builds the box afresh from the primitives and replaces the old one, so it has to run again if
// primitives are added later. An empty recording leaves a default box.
void OdGsSharedGeometry::measure()
{
  OdGeExtents3d box;
  // An extruded point sweeps a segment, and boxing both its ends covers all between them. For
  // example, (1, 2, 0) with extrusion (0, 0, 5) adds z from 0 to 5.
  const auto addPoint = [&box](const OdGePoint3d& point, const Primitive& p) {
    box.addPoint(point);
    if (p.hasExtrusion) box.addPoint(point + p.extrusion);
  };
  // A round curve lies within the cube about its centre reaching as far as its largest radius.
  const auto addRound = [&](const OdGePoint3d& center, double radius, const Primitive& p) {
    // The cube ignores the plane and the sweep, so it may be larger than the curve but never
    // smaller. Centre (10, 0, 0) with radius 2 gives (8, -2, -2) to (12, 2, 2), whatever the
    // normal.
    const OdGeVector3d reach(radius, radius, radius);
    addPoint(center - reach, p);
    addPoint(center + reach, p);
  };
  for (const Primitive& p : m_primitives) {
    switch (p.kind) {
      case kPolyline:
      case kPolygon:
        for (const OdGePoint3d& point : p.points) addPoint(point, p);
        break;
      case kCircle:
      case kArc:
        // The absolute value keeps the reach positive, so the first corner stays the lower one for
        // a negative radius too.
        addRound(p.points[0], std::fabs(p.radius), p);
        break;
      case kEllipArc:
        // The larger of the two radii bounds the whole ellipse: radii 4 and 1 give a reach of 4 on
        // each axis.
        addRound(p.ellipse.center(),
                 std::max(std::fabs(p.ellipse.majorRadius()), std::fabs(p.ellipse.minorRadius())), p);
        // The end overrides are the caller's own points and need not lie on the ellipse, so they
        // are boxed as well.
        for (const OdGePoint3d& point : p.points) addPoint(point, p);
        break;
      // Unbounded, or a circle given by points: no box.
      case kXline:
      case kRay:
      case kCircle3:
      case kArc3:
        // One such primitive voids the box for the whole recording. Keeping what was gathered so
        // far would give a box that looks usable but leaves this primitive out.
        m_extents = OdGeExtents3d();
        return;
    }
  }
  m_extents = box;
}

namespace
{
// Holds the flag true for the length of one forwarded call. Being cleared by the destructor, the
// flag also drops when the next stage throws.
struct Forwarding
{
  bool& flag;
  explicit Forwarding(bool& f) : flag(f) { flag = true; }
  ~Forwarding() { flag = false; }
};
}  // namespace

// Used to decide whether a primitive can reuse the traits stored before it. Traits with a mapper
// never compare as alike, not even with themselves. A field left out here would let primitives
// that differ in it be replayed with the wrong value.
bool odGsSameTraits(const OdGiSubEntityTraitsValues& a, const OdGiSubEntityTraitsValues& b)
{
  return a.m_layerFlags == b.m_layerFlags && a.m_color == b.m_color && a.m_layer == b.m_layer &&
         a.m_lineType == b.m_lineType && a.m_fillType == b.m_fillType && a.m_lineWeight == b.m_lineWeight &&
         a.m_lineTypeScale == b.m_lineTypeScale && a.m_thickness == b.m_thickness &&
         a.m_plotStyleNameType == b.m_plotStyleNameType && a.m_plotStyleNameId == b.m_plotStyleNameId &&
         a.m_material == b.m_material && !a.m_hasMapper && !b.m_hasMapper && a.m_visualStyle == b.m_visualStyle &&
         a.m_transparency == b.m_transparency && a.m_drawFlags == b.m_drawFlags &&
         a.m_shadowFlags == b.m_shadowFlags && a.m_flags == b.m_flags;
}

// The next stage and the context are held by reference and must outlive the recorder. The geometry
// is created at once, so add() can write to it without a check for as long as recording goes on.
OdGsSharedRecorder::OdGsSharedRecorder(OdGiConveyorGeometry& next, const OdGiConveyorContext& context)
    : m_next(next), m_context(context), m_pGeometry(new OdGsSharedGeometry)
{
}

// The caller must fill in the primitive before the next add(), because growth of the vector can
// move it and leave the returned pointer dangling.
OdGsSharedGeometry::Primitive* OdGsSharedRecorder::add(OdGsSharedGeometry::Kind kind, const OdGeVector3d* extrusion)
{
  // Once abandoned, the recorder keeps nothing more but still forwards, so the entity draws in
  // full.
  if (!m_recording) return nullptr;
  const OdGiSubEntityTraitsValues& traits = m_context.effectiveTraits();
  // A mapper is kept by reference elsewhere: an entity with one is not shared.
  if (traits.m_hasMapper) {
    abandon();
    return nullptr;
  }
  std::vector<OdGiSubEntityTraitsValues>& kept = m_pGeometry->m_traits;
  // Only the last stored traits are compared, which keeps drawing order and avoids a search.
  // Primitives under A, A, B, A store three entries and get the indices 0, 0, 1, 2; play() then
  // sets traits three times for the four.
  if (kept.empty() || !odGsSameTraits(kept.back(), traits)) kept.push_back(traits);
  m_pGeometry->m_primitives.emplace_back();
  OdGsSharedGeometry::Primitive& p = m_pGeometry->m_primitives.back();
  p.kind = kind;
  // Whether the traits were just stored or matched the last ones, the last entry is the right one.
  // An index is kept because the vector may move its elements as it grows.
  p.traits = kept.size() - 1;
  p.hasExtrusion = extrusion != nullptr;
  if (extrusion) p.extrusion = *extrusion;
  return &p;
}

void OdGsSharedRecorder::emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                                   OdUInt32 endIndex)
{
  // The polyline object is not copied, so nothing is left to share. The order is the same in every
  // method that abandons: drop the recording, then forward the call unchanged.
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitPline(polyline, xfm, fromIndex, endIndex);
}

void OdGsSharedRecorder::emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                      const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker)
{
  // An empty or null vertex list is not recorded but is still passed on, and the recording
  // continues. playOne() can therefore count on at least one vertex.
  if (numPoints > 0 && vertexList)
    if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kPolyline, extrusion)) {
      // The vertices are copied, since the list belongs to the caller and the recording is played
      // after this call has returned.
      p->points.assign(vertexList, vertexList + numPoints);
      p->hasNormal = normal != nullptr;
      if (normal) p->normal = *normal;
      p->marker = baseSubEntMarker;
    }
  // The guard is set only after the copy is made, so the traits are read before the later stages
  // run and the flag covers their work alone.
  const Forwarding forwarding(m_forwarding);
  m_next.emitPolyline(numPoints, vertexList, normal, extrusion, baseSubEntMarker);
}

void OdGsSharedRecorder::emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                     const OdGeVector3d* extrusion)
{
  if (numPoints > 0 && vertexList)
    if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kPolygon, extrusion)) {
      p->points.assign(vertexList, vertexList + numPoints);
      p->hasNormal = normal != nullptr;
      if (normal) p->normal = *normal;
    }
  const Forwarding forwarding(m_forwarding);
  m_next.emitPolygon(numPoints, vertexList, normal, extrusion);
}

void OdGsSharedRecorder::emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint)
{
  // An infinite line has no extrusion argument, so add() gets null and the stored flag stays
  // false.
  if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kXline, nullptr)) p->points = {firstPoint, secondPoint};
  const Forwarding forwarding(m_forwarding);
  m_next.emitXline(firstPoint, secondPoint);
}

void OdGsSharedRecorder::emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint)
{
  if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kRay, nullptr)) p->points = {basePoint, throughPoint};
  const Forwarding forwarding(m_forwarding);
  m_next.emitRay(basePoint, throughPoint);
}

void OdGsSharedRecorder::emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                                  const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                  const OdGiVertexData* vertexData)
{
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitMesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
}

void OdGsSharedRecorder::emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                   const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                   const OdGiVertexData* vertexData)
{
  // A shell ends the recording even when simple curves came before it; replaying those alone would
  // show only part of the entity.
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
}

void OdGsSharedRecorder::emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                                 const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion)
{
  // The three points are kept as given, with no centre or radius worked out, so the replay makes
  // the same call as the entity did.
  if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kCircle3, extrusion))
    p->points = {firstPoint, secondPoint, thirdPoint};
  const Forwarding forwarding(m_forwarding);
  m_next.emitCircleThroughPoints(firstPoint, secondPoint, thirdPoint, extrusion);
}

void OdGsSharedRecorder::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                    const OdGeVector3d* extrusion)
{
  if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kCircle, extrusion)) {
    p->points = {center};
    p->radius = radius;
    p->normal = normal;
  }
  const Forwarding forwarding(m_forwarding);
  m_next.emitCircle(center, radius, normal, extrusion);
}

void OdGsSharedRecorder::emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                              const OdGePoint3d& thirdPoint, OdGiArcType arcType,
                                              const OdGeVector3d* extrusion)
{
  if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kArc3, extrusion)) {
    p->points = {firstPoint, secondPoint, thirdPoint};
    p->arcType = arcType;
  }
  const Forwarding forwarding(m_forwarding);
  m_next.emitArcThroughPoints(firstPoint, secondPoint, thirdPoint, arcType, extrusion);
}

void OdGsSharedRecorder::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                         const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                         const OdGeVector3d* extrusion)
{
  // Every argument that shapes the arc is stored, because a field missed here would replay with
  // the default from Primitive, such as a sweep of 0.
  if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kArc, extrusion)) {
    p->points = {center};
    p->radius = radius;
    p->normal = normal;
    p->startVector = startVector;
    p->sweep = sweepAngle;
    p->arcType = arcType;
  }
  const Forwarding forwarding(m_forwarding);
  m_next.emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
}

void OdGsSharedRecorder::emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides,
                                      OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  if (OdGsSharedGeometry::Primitive* p = add(OdGsSharedGeometry::kEllipArc, extrusion)) {
    p->ellipse = ellipArc;
    // The flag has to agree with the points: playOne() passes the point data on only when it is
    // set, and the receiver then reads two ends.
    p->hasEnds = endPointOverrides != nullptr;
    if (endPointOverrides) p->points = {endPointOverrides[0], endPointOverrides[1]};
    p->arcType = arcType;
  }
  const Forwarding forwarding(m_forwarding);
  m_next.emitEllipArc(ellipArc, endPointOverrides, arcType, extrusion);
}

void OdGsSharedRecorder::emitNurbs(const OdGeNurbCurve3d& nurbsCurve)
{
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitNurbs(nurbsCurve);
}

void OdGsSharedRecorder::emitText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                  const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                  const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  // Text of any kind ends the recording, as do shapes, images and metafiles below.
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
}

void OdGsSharedRecorder::emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction,
                                             const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length,
                                             bool raw, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion,
                                             const OdGeExtents3d* extents)
{
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitTextWithExtents(position, direction, upVector, msg, length, raw, textStyle, extrusion, extents);
}

void OdGsSharedRecorder::emitShape(const OdGePoint3d& position, const OdGeVector3d& direction,
                                   const OdGeVector3d& upVector, OdInt32 shapeNumber, const OdGiTextStyle* textStyle,
                                   const OdGeVector3d* extrusion)
{
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitShape(position, direction, upVector, shapeNumber, textStyle, extrusion);
}

void OdGsSharedRecorder::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                         OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                         double fade)
{
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitRasterImage(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast, fade);
}

void OdGsSharedRecorder::emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                      const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
}

void OdGsSharedRecorder::emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                             const OdInt32* faceList, const OdUInt8* pointTypes,
                                             const OdGiFaceData* faceData)
{
  // Outlines count as unshareable too, although their vertices arrive as plain points.
  abandon();
  const Forwarding forwarding(m_forwarding);
  m_next.emitTrueTypeOutline(numVertices, vertexList, faceListSize, faceList, pointTypes, faceData);
}
