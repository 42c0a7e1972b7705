/*
 * Turns the geometry of a drawing's views into flat calls on output hooks that an exporter
 * overrides. The emit methods hand a shape over whole where the capability bits and fill rules
 * allow it, and otherwise pass it to the simplifier base, whose pieces come back through
 * polylineOut and triangleOut. Text takes its own path: shape fonts go to a hook or to placed
 * glyphs, TrueType text to the first view with a font record and its character codes. Shaded
 * viewports are rendered on a second device before the ordinary update and put out as images. The
 * current traits and a few reused point buffers are shared between these calls.
 */
#include "export/2d/Od2dExportDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "database/text/OdTextIterator.h"
#include "export/2d/Od2dExportView.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/simplifier/OdGiFillTypeRestorer.h"
#include "graphics/gsdb/OdGiDefaultContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "runtime/OdCharDrawProps.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/font/OdFont.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/font/OdFont.h"

namespace {

// An absolute tolerance, used for radii, sweep angles, font heights and slants alike. It does not
// scale with the drawing.
const double kRadiusTolerance = 1e-10;
const double kTwoPi = 6.283185307179586;

// A null vector and one of zero length both mean a flat shape. With a real extrusion the emit
// methods leave the shape to the simplifier.
bool hasExtrusion(const OdGeVector3d* extrusion) { return extrusion && !extrusion->isZeroLength(); }

bool isZeroRadius(double radius) { return radius >= -kRadiusTolerance && radius <= kRadiusTolerance; }

// A sweep angle as an arc end: 0 near 0, exactly 2 pi near 2 pi.
double normalizedSweep(double sweep)
{
  if (std::fabs(sweep) <= kRadiusTolerance) return 0.0;
  // For example 6.2831853071 is about 8e-11 short of a full turn and becomes exactly kTwoPi. A
  // sweep such as -1.5 passes unchanged.
  if (std::fabs(sweep - kTwoPi) <= kRadiusTolerance) return kTwoPi;
  return sweep;
}

}  // namespace

// The device draws through the graphics system's classes: its first base holds the graphics
// core module from before its parts are made until after they went.
Od2dExportDevice::Od2dExportDevice(OdUInt32 capabilities) : m_capabilities(capabilities) {}

Od2dExportDevice::~Od2dExportDevice() = default;

// The views of this device must stand in the same order as those of the export device, since
// exportShadedViewports pairs them by index. With a null device update only vectorizes.
void Od2dExportDevice::setRasterDevice(OdGsDevice* device) { m_pRasterDevice = device; }

void Od2dExportDevice::update(OdGsDeviceRect* updatedRect)
{
  // Has to come first: it hides the shaded views of this device, so that the vectorizing below
  // does not draw them a second time as lines and faces.
  exportShadedViewports();
  OdGsBaseVectorizeDevice::update(updatedRect);
}

void Od2dExportDevice::setSimplifierDeviation(const OdGiDeviation* deviation) { setDeviation(deviation); }

// These hooks raise until an exporter overrides them. Circles and ellipse arcs are asked for only
// when their capability bit is set, but polylines and polygons are reached whatever the bits say.
void Od2dExportDevice::outputPolyline(OdUInt32, const OdGePoint2d*) { throw OdError(eNotImplementedYet); }
void Od2dExportDevice::outputPolygon(OdUInt32, const OdGePoint2d*) { throw OdError(eNotImplementedYet); }
void Od2dExportDevice::outputCircle(const OdGeEllipArc3d&) { throw OdError(eNotImplementedYet); }
void Od2dExportDevice::outputEllipseArc(const OdGeEllipArc3d&) { throw OdError(eNotImplementedYet); }
void Od2dExportDevice::outputGouraudTriangles(const OdGePoint3d*, OdUInt32, const OdInt32*, const OdCmEntityColor*)
{
  throw OdError(eNotImplementedYet);
}
void Od2dExportDevice::outputRasterImage(OdGiRasterImagePtr, const OdGeExtents2d&)
{
  throw OdError(eNotImplementedYet);
}
void Od2dExportDevice::setCurrentRgb(OdUInt32) { throw OdError(eNotImplementedYet); }
void Od2dExportDevice::pushClipRegion(OdUInt32, const OdInt32*, const OdInt32*) { throw OdError(eNotImplementedYet); }
void Od2dExportDevice::popClipRegion() { throw OdError(eNotImplementedYet); }

OdUInt32 Od2dExportDevice::supportedBitsPerPixel(OdUInt32 bitsPerPixel, bool) const
{
  // A depth is raised to the next one supported: 4 becomes 8 and 16 becomes 24. A depth not
  // listed, 1 included, gives 1.
  switch (bitsPerPixel) {
    case 4:
    case 8:
      return 8;
    case 16:
    case 24:
      return 24;
    case 32:
      return 32;
    default:
      return 1;
  }
}

// Does nothing rather than raise, so flat shape-font text leaves no output unless an exporter
// overrides this, for instance by calling drawShxGlyphs.
void Od2dExportDevice::outputShxText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*,
                                     OdInt32, bool, const OdGiTextStyle*, const OdGeVector3d*)
{
}

// Kept as a copy: emitPolygon reads its draw flags later, and its colour when there is no draw
// context.
void Od2dExportDevice::setTraits(const OdGiSubEntityTraitsValues& traits) { m_traits = traits; }

// Points of the conveyor become 2D points of the hooks: Z is dropped (the view has flattened them).
void Od2dExportDevice::outputPoints(OdInt32 numPoints, const OdGePoint3d* vertexList, bool polygon)
{
  if (numPoints <= 0) return;
  // The buffer is a member that the next call refills, so a hook must copy the points it wants to
  // keep beyond its own return.
  m_points2d.resize(OdUInt32(numPoints));
  for (OdInt32 i = 0; i < numPoints; ++i) m_points2d[OdUInt32(i)].set(vertexList[i].x, vertexList[i].y);
  if (polygon)
    outputPolygon(OdUInt32(numPoints), m_points2d.getPtr());
  else
    outputPolyline(OdUInt32(numPoints), m_points2d.getPtr());
}

void Od2dExportDevice::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
  outputPoints(numPoints, vertexList, false);
}

// Gives one triangle of the current vertex list either as a Gouraud face, when the vertices carry
// true colours, or as a filled polygon of three points.
void Od2dExportDevice::triangleOut(const OdInt32* vertices, const OdGeVector3d*)
{
  // Checked before use, because the indices go straight into m_vertexList below and into the face
  // list given to the hook.
  for (int i = 0; i < 3; ++i)
    if (vertices[i] < 0 || vertices[i] >= m_vertexCount) throw OdError(eInvalidIndex);
  if (m_vertexData && m_vertexData->trueColors()) {
    // A face is its corner count followed by its indices: the triangle 5, 6, 9 is passed as 3, 5,
    // 6, 9, with the whole vertex and colour lists beside it.
    const OdInt32 faces[4] = {3, vertices[0], vertices[1], vertices[2]};
    outputGouraudTriangles(m_vertexList, 1, faces, m_vertexData->trueColors());
    return;
  }
  const OdGePoint3d corners[3] = {m_vertexList[vertices[0]], m_vertexList[vertices[1]], m_vertexList[vertices[2]]};
  outputPoints(3, corners, true);
}

bool Od2dExportDevice::fillsAlways() const { return fillsClosedCurves(); }

// Draws a flat polygon as an outline, as a fill, or as a fill with an outline over it. The fill
// mode, the draw flags of the traits and the kPolygonsAlone bit decide between them; an extruded
// polygon belongs to the simplifier.
void Od2dExportDevice::emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                   const OdGeVector3d* extrusion)
{
  if (hasExtrusion(extrusion)) {
    OdGiGeometrySimplifier::emitPolygon(numPoints, vertexList, normal, extrusion);
    return;
  }
  if (numPoints <= 0) return;
  bool drawEdges = false, secondaryFill = false;
  if (!faceFillMode(drawEdges, secondaryFill)) {
    // An unfilled polygon becomes a polyline, which does not close itself, so the first point is
    // repeated at the end: a triangle gives four points.
    OdGePoint3dArray closed;
    closed.reserve(OdUInt32(numPoints) + 1);
    for (OdInt32 i = 0; i < numPoints; ++i) closed.append(vertexList[i]);
    closed.append(vertexList[0]);
    emitPolyline(OdInt32(closed.size()), closed.getPtr(), normal, nullptr, -1);
    return;
  }
  const bool fillAndOutline = (m_traits.m_drawFlags & kFillAndOutline) != 0;
  // With kPolygonsAlone the exporter gets just the polygon, even where fill and outline are both
  // asked for.
  if (!fillAndOutline || (m_capabilities & kPolygonsAlone)) {
    outputPoints(numPoints, vertexList, true);
    return;
  }
  // Filled in the secondary colour, outlined in the primary one.
  OdGiConveyorContext* context = drawContext();
  OdGiSubEntityTraits* entityTraits = context ? &context->subEntityTraits() : nullptr;
  // Without a context there are no entity traits to switch, and fill and outline both go out in
  // the current colour.
  const OdCmEntityColor saved = entityTraits ? entityTraits->trueColor() : m_traits.m_color;
  if (entityTraits) {
    entityTraits->setTrueColor(entityTraits->secondaryTrueColor());
    // The change has to be announced before the polygon goes out, or the fill would still be drawn
    // with the traits reported earlier.
    context->onTraitsModified();
  }
  outputPoints(numPoints, vertexList, true);
  if (entityTraits) {
    // The primary colour is put back before the outline is drawn, which also leaves the entity's
    // traits as they were for whatever follows.
    entityTraits->setTrueColor(saved);
    context->onTraitsModified();
  }
  OdGePoint3dArray closed;
  closed.reserve(OdUInt32(numPoints) + 1);
  for (OdInt32 i = 0; i < numPoints; ++i) closed.append(vertexList[i]);
  closed.append(vertexList[0]);
  // Drawn after the fill, so that the line lies on top of it.
  outputPoints(OdInt32(closed.size()), closed.getPtr(), false);
}

// The two points are taken as the ends of a plain segment; nothing is lengthened here, so an
// endless line has to arrive already cut to the view. The same holds for emitRay.
void Od2dExportDevice::emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint)
{
  const OdGePoint3d points[2] = {firstPoint, secondPoint};
  emitPolyline(2, points, nullptr, nullptr, -1);
}

void Od2dExportDevice::emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint)
{
  const OdGePoint3d points[2] = {basePoint, throughPoint};
  emitPolyline(2, points, nullptr, nullptr, -1);
}

// Builds the circle as an ellipse with equal radii and a full sweep, then uses the best form the
// capability bits offer: circle, ellipse arc, tessellation. With none of the three bits set
// nothing is drawn.
void Od2dExportDevice::emitCircleAsEllipse(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                           const OdGeVector3d* extrusion)
{
  if (isZeroRadius(radius)) {
    // A circle without size still leaves a mark: a polyline of two equal points.
    const OdGePoint3d points[2] = {center, center};
    emitPolyline(2, points, &normal, extrusion, -1);
    return;
  }
  OdGeVector3d major = OdGeVector3d::kXAxis;
  major.transformBy(OdGeMatrix3d::planeToWorld(normal));
  major *= radius;
  // Taken from the vector before it is normalized, so the radius comes out positive. A radius of
  // -2 about the Z axis gives r = 2 with the major axis along -X and the minor along -Y.
  const double r = major.length();
  OdGeVector3d minor = normal.crossProduct(major);
  major.normalize();
  minor.normalize();
  const OdGeEllipArc3d circle(center, major, minor, r, r, 0.0, kTwoPi);
  if (m_capabilities & kCircles)
    outputCircle(circle);
  else if (m_capabilities & kEllipseArcs)
    outputEllipseArc(circle);
  else if (m_capabilities & kTessellateCurves)
    OdGiGeometrySimplifier::emitCircle(center, radius, normal, extrusion);
}

void Od2dExportDevice::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d* extrusion)
{
  // A circle that must be filled or extruded goes to the simplifier. The call names the base
  // class; a plain emitCircle would come back to this method without end.
  if (hasExtrusion(extrusion) || fillsAlways()) {
    OdGiGeometrySimplifier::emitCircle(center, radius, normal, extrusion);
    return;
  }
  emitCircleAsEllipse(center, radius, normal, extrusion);
}

void Od2dExportDevice::emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                               const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion)
{
  OdGeCircArc3d arc;
  int status = 0;
  arc.set(firstPoint, secondPoint, thirdPoint, status);
  // Three points that define no circle, such as points on one line, are left to the simplifier.
  if (status != 0) {
    OdGiGeometrySimplifier::emitCircleThroughPoints(firstPoint, secondPoint, thirdPoint, extrusion);
    return;
  }
  emitCircle(arc.center(), arc.radius(), arc.normal(), extrusion);
}

void Od2dExportDevice::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                       const OdGeVector3d* extrusion)
{
  // A simple arc encloses no area, so it can be kept whole even where closed curves are filled.
  // The other arc types can be filled and then need the simplifier.
  if (hasExtrusion(extrusion) || (arcType != kOdGiArcSimple && fillsAlways())) {
    OdGiGeometrySimplifier::emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
    return;
  }
  if (isZeroRadius(radius)) {
    const OdGePoint3d points[2] = {center, center};
    emitPolyline(2, points, &normal, extrusion, -1);
    return;
  }
  // The start vector becomes the major axis, so the arc's angles run from 0 to the sweep and no
  // separate start angle is needed.
  OdGeVector3d major = startVector;
  major.normalize();
  major *= radius;
  const double r = major.length();
  OdGeVector3d minor = normal.crossProduct(major);
  major.normalize();
  minor.normalize();
  OdGeEllipArc3d arc(center, major, minor, r, r);
  arc.setAngles(0.0, normalizedSweep(sweepAngle));
  outputEllipse(arc);
}

void Od2dExportDevice::emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                            const OdGePoint3d& thirdPoint, OdGiArcType arcType,
                                            const OdGeVector3d* extrusion)
{
  OdGeCircArc3d arc;
  int status = 0;
  arc.set(firstPoint, secondPoint, thirdPoint, status);
  if (status != 0) {
    OdGiGeometrySimplifier::emitArcThroughPoints(firstPoint, secondPoint, thirdPoint, arcType, extrusion);
    return;
  }
  // The reference vector marks angle 0, so it is turned to the start of the arc first. An arc from
  // 0.5 to 2.0 is passed on as a start vector turned by 0.5 with a sweep of 1.5.
  OdGeVector3d start = arc.refVec();
  start.rotateBy(arc.startAng(), arc.normal());
  emitCircularArc(arc.center(), arc.radius(), arc.normal(), start, arc.endAng() - arc.startAng(), arcType,
                  extrusion);
}

// Keeps an elliptical arc whole when it can. A circular one is sent on as a circle or circular
// arc, another has its axes made perpendicular first, and whatever fails a check goes to the
// simplifier. The end point overrides are used only on the simplifier's path.
void Od2dExportDevice::emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides,
                                    OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  // Zero radii are excluded because such an arc has no usable axes or normal for the steps below.
  const bool takeWhole = !hasExtrusion(extrusion) && (arcType == kOdGiArcSimple || !fillsAlways()) &&
                         !isZeroRadius(ellipArc.majorRadius()) && !isZeroRadius(ellipArc.minorRadius());
  if (!takeWhole) {
    OdGiGeometrySimplifier::emitEllipArc(ellipArc, endPointOverrides, arcType, extrusion);
    return;
  }
  OdGeEllipArc3d arc(ellipArc);
  OdGeVector3d normal = arc.normal();
  int status = 0;
  normal.normalize(odGeDefaultTolerance, status);
  if (status != 0) {
    OdGiGeometrySimplifier::emitEllipArc(arc, endPointOverrides, arcType, extrusion);
    return;
  }
  if (arc.isCircular()) {
    // The two radii may differ slightly within the tolerance of isCircular; the larger one is
    // taken.
    const double radius = arc.majorRadius() > arc.minorRadius() ? arc.majorRadius() : arc.minorRadius();
    const double sweep = arc.endAng() - arc.startAng();
    // A full turn has no start or end worth keeping and becomes a circle. Otherwise the vector
    // from the centre to the start point fixes where the arc begins.
    if (std::fabs(sweep - kTwoPi) <= kRadiusTolerance) {
      emitCircle(arc.center(), radius, normal, extrusion);
      return;
    }
    emitCircularArc(arc.center(), radius, normal, arc.startPoint() - arc.center(), sweep, arcType, extrusion);
    return;
  }
  // Principal axes; accepted only when the arc stays where it was.
  OdGeExtents3d before, after;
  // The extreme points alone may miss the ends of a partial arc, so both ends are added before the
  // box is measured.
  OdGePoint3dArray extremes;
  arc.getExtremePoints(extremes);
  extremes.append(arc.startPoint());
  extremes.append(arc.endPoint());
  for (const OdGePoint3d& p : extremes) before.addPoint(p);
  OdGeEllipArc3d orthogonal(arc);
  int orthoStatus = 0;
  orthogonal.orthogonalizeAxes(odGeDefaultTolerance, orthoStatus);
  bool accepted = orthoStatus == 0;
  if (accepted) {
    extremes.clear();
    orthogonal.getExtremePoints(extremes);
    extremes.append(orthogonal.startPoint());
    extremes.append(orthogonal.endPoint());
    for (const OdGePoint3d& p : extremes) after.addPoint(p);
    // Each corner of the box may move by a tenth of its diagonal in x and in y. A box of 30 by 40
    // has the diagonal 50, so a shift of up to 5 is accepted. Z is not compared.
    const double limit = 0.1 * (before.maxPoint() - before.minPoint()).length();
    accepted = std::fabs(before.minPoint().x - after.minPoint().x) <= limit &&
               std::fabs(before.minPoint().y - after.minPoint().y) <= limit &&
               std::fabs(before.maxPoint().x - after.maxPoint().x) <= limit &&
               std::fabs(before.maxPoint().y - after.maxPoint().y) <= limit;
    // The new axes and normal must have a direction as well; an axis that cannot be normalized
    // rejects the result.
    int s1 = 0, s2 = 0, s3 = 0;
    OdGeVector3d a = orthogonal.majorAxis(), b = orthogonal.minorAxis(), n = orthogonal.normal();
    a.normalize(odGeDefaultTolerance, s1);
    b.normalize(odGeDefaultTolerance, s2);
    n.normalize(odGeDefaultTolerance, s3);
    accepted = accepted && s1 == 0 && s2 == 0 && s3 == 0;
  }
  if (!accepted) {
    // The arc goes on as it was received, not in the form with changed axes.
    OdGiGeometrySimplifier::emitEllipArc(ellipArc, endPointOverrides, arcType, extrusion);
    return;
  }
  outputEllipse(orthogonal);
}

// Last step for whole arcs: turns the arc so that its normal does not point down, then gives it to
// the hook or, lacking that capability, to the simplifier as a simple arc. With neither bit set it
// is dropped.
void Od2dExportDevice::outputEllipse(const OdGeEllipArc3d& ellipse)
{
  OdGeEllipArc3d arc(ellipse);
  if (arc.normal().z < 0.0) {
    // The same points walked the other way round: the minor axis flips, the angles mirror.
    const double start = arc.startAng(), end = arc.endAng();
    // The angles are read before the axes change. An arc from 0 to a quarter turn becomes one from
    // three quarters to a full turn about the flipped minor axis, which covers the same points.
    arc.set(arc.center(), arc.majorAxis(), -arc.minorAxis(), arc.majorRadius(), arc.minorRadius());
    arc.setAngles(kTwoPi - end, kTwoPi - start);
  }
  if (m_capabilities & kEllipseArcs)
    outputEllipseArc(arc);
  else if (m_capabilities & kTessellateCurves)
    OdGiGeometrySimplifier::emitEllipArc(arc, nullptr, kOdGiArcSimple, nullptr);
}

// The height that the text's up vector stands for, in font units. No font or a height near zero
// gives 1, so callers can divide by the result.
double Od2dExportDevice::fontHeight(const OdGiTextStyle& style)
{
  const OdFont* font = style.getFont();
  const double height = font ? font->aboveHeight() : 1.0;
  return std::fabs(height) <= kRadiusTolerance ? 1.0 : height;
}

// Null when there is no view or the first is of another class. emitText then still draws
// underlines and overlines, but puts out no TrueType run.
Od2dExportView* Od2dExportDevice::firstExportView()
{
  if (numViews() == 0) return nullptr;
  return dynamic_cast<Od2dExportView*>(viewAt(0));
}

// Steps through the text once and collects what the walk asks for: characters or codes, positions,
// and line segments. It returns false only for a seven-bit walk that meets a code above 127; the
// walk is then half filled, so the caller has to start a new one.
bool Od2dExportDevice::walkText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                const OdGiTextStyle* style, TextWalk& walk)
{
  OdFont* font = style->getFont();
  // The text's frame in font units: X along the baseline, Y up.
  const double scale = 1.0 / fontHeight(*style);
  OdGeMatrix3d frame;
  // Scales font units to the drawing: with a font height of 500, a point 500 units up lands at the
  // tip of the up vector. A walk for codes alone needs no frame and leaves the vectors unread.
  if (!walk.codesOnly) frame.setCoordSystem(position, direction * scale, upVector * scale, direction.crossProduct(upVector));
  const OdString text(msg, length);
  OdTextIterator iterator(text.c_str(), length, raw, style->codePage(), font, style->getBigFont());
  OdGePoint2d pen(0.0, 0.0);
  OdCharDrawProps props;
  props.trackingFactor = style->trackingPercent();
  props.quality = 50;
  std::u16string sevenBitText;
  for (OdUInt16 code = iterator.nextChar(); code != 0; code = iterator.nextChar()) {
    if (walk.sevenBit) {
      // The code 233, for example, ends the walk here, and emitText falls back to passing
      // character codes.
      if (code > 127) return false;
      sevenBitText += char16_t(code);
    } else {
      walk.codes.append(code);
      // One flag for each code, at the same index.
      walk.bigFontFlags.append(OdUInt8(iterator.bigFontChar() ? 1 : 0));
    }
    if (walk.codesOnly) continue;
    const OdGePoint3d at = OdGePoint3d(pen.x, pen.y, 0.0).transformBy(frame);
    walk.positions.append(OdGePoint2d(at.x, at.y));
    // In raw text the control codes are ordinary characters, so they switch no lines on.
    const bool under = !raw && iterator.underline(), over = !raw && iterator.overline();
    props.flags = style->isVertical() ? OdCharDrawProps::kVertical : 0;
    if (under) props.flags |= OdCharDrawProps::kUnderline;
    if (over) props.flags |= OdCharDrawProps::kOverline;
    // A character of the big font has to be measured with that font, or the pen would advance by
    // the wrong width.
    OdFont* drawing = iterator.bigFontChar() && style->getBigFont() ? style->getBigFont() : font;
    OdGePoint2d advance(0.0, 0.0);
    OdGePoint3d underline[2], overline[2];
    if (drawing) drawing->measureChar(code, advance, over ? overline : nullptr, under ? underline : nullptr, props);
    for (int which = 0; which < 2; ++which) {
      if (!(which == 0 ? under : over)) continue;
      const OdGePoint3d* segment = which == 0 ? underline : overline;
      // The segment is relative to the character, so the pen is added before the frame is applied.
      // Each segment appends two points, the pairs that drawTextLines relies on.
      for (int k = 0; k < 2; ++k)
        walk.lines.append(OdGePoint3d(segment[k].x + pen.x, segment[k].y + pen.y, 0.0).transformBy(frame));
    }
    // Moved only after the position and lines of this character are stored. The y advance matters
    // for vertical text.
    pen.x += advance.x;
    pen.y += advance.y;
  }
  if (walk.sevenBit) walk.text = OdString(sevenBitText.c_str(), OdInt32(sevenBitText.size()));
  return true;
}

// Tells whether the text holds a character that its TrueType face lacks but another face can
// supply. What is learnt about a font is cached under its pointer, so later texts in it need only
// lookups. Shape fonts and a missing font give false.
bool Od2dExportDevice::faceLacksCharacter(const OdGiTextStyle& style, const OdChar* msg, OdInt32 length, bool raw)
{
  OdFont* font = style.getFont();
  if (!font || font->isShapeFont()) return false;
  auto found = m_faceCharacters.find(font);
  if (found == m_faceCharacters.end()) {
    FaceCharacters entry;
    entry.font = font;
    // One flag for each 16-bit code, so a code can index the table without a range check.
    entry.has.assign(0x10000, false);
    OdArray<OdUInt16> characters;
    font->listCharacters(characters);
    for (OdUInt16 c : characters) entry.has[c] = true;
    // A face that lists nothing cannot tell: its text runs as it is.
    if (characters.isEmpty()) entry.has.assign(0x10000, true);
    found = m_faceCharacters.emplace(font, std::move(entry)).first;
  }
  const std::vector<bool>& has = found->second.has;
  // The characters as the text shows them (control codes and escapes such as "\\U+4E2D" read).
  const OdString text(msg, length);
  OdTextIterator iterator(text.c_str(), length, raw, style.codePage(), font, style.getBigFont());
  std::map<OdUInt16, bool>& fallback = found->second.fallback;
  for (OdUInt16 code = iterator.nextChar(); code != 0; code = iterator.nextChar()) {
    // Control characters and those drawn by the big font say nothing about this face.
    if (code < 0x20 || iterator.bigFontChar() || has[code]) continue;
    // Only where another face has it: else the run shows the face's own missing glyph as the
    // glyphs would.
    auto known = fallback.find(code);
    // The font is asked once per missing code; the answer, yes or no, is kept for later texts.
    if (known == fallback.end()) known = fallback.emplace(code, font->drawsFromAnotherFace(code)).first;
    if (known->second) return true;
  }
  return false;
}

namespace {

// The strokes of placed glyphs as device points for the polyline hook. A stroke that starts
// exactly where the last one of the same character ended (in the font's units) continues its
// polyline, as the page's stream would join them; every other primitive, and the next
// character, starts a new one.
class DeviceStrokes : public OdGiStrokePlacement
{
public:
  // Borrows the device's buffer and empties it, so that repeated texts can reuse its storage. Only
  // one such object may use the buffer at a time.
  DeviceStrokes(Od2dExportDevice& device, std::vector<OdGePoint2d>& points)
      : OdGiStrokePlacement(device), m_device(device), m_points(points)
  {
    m_points.clear();
  }
  OdGiConveyorGeometry* place(const OdGeMatrix3d& matrix) override
  {
    // Ends the polyline of the previous character, so that strokes of two characters are not
    // joined even where they touch.
    flush();
    return OdGiStrokePlacement::place(matrix);
  }
  // Has to be called once more after the last glyph, as drawShxGlyphs does, since the last
  // polyline is otherwise still waiting in the buffer.
  void flush()
  {
    if (m_points.empty()) return;
    m_device.outputPolyline(OdUInt32(m_points.size()), m_points.data());
    m_points.clear();
  }

private:
  void stroke(OdInt32 n, const OdGePoint3d* points) override
  {
    if (n <= 0) return;
    // It continues the polyline (its first point, the polyline's last, left out) or the
    // polyline goes out before it.
    OdInt32 first = 1;
    // The emptiness test comes first because m_last means something only while a polyline is open.
    // Strokes (0,0)-(0,5) and (0,5)-(3,5) give one polyline of three points; a second stroke
    // starting at (1,5) would send out the first.
    if (m_points.empty() || points[0].x != m_last.x || points[0].y != m_last.y || points[0].z != m_last.z) {
      flush();
      first = 0;
    }
    const OdGiXformPointMap& map = pointMap();
    for (OdInt32 i = first; i < n; ++i) {
      const OdGePoint3d p = map(points[i]);
      m_points.emplace_back(p.x, p.y);
    }
    // Kept before mapping, so that the exact comparison above is not upset by rounding in the
    // transform.
    m_last = points[n - 1];
  }
  void beforeOther() override { flush(); }

  Od2dExportDevice& m_device;
  std::vector<OdGePoint2d>& m_points;  // the polyline being continued
  OdGePoint3d m_last;                  // where its last stroke ended, in the font's units
};

}  // namespace

// Draws shape-font text as joined polylines through outputPolyline. False means that the text
// could not be placed and no stroke was put out, so the caller may choose another way.
bool Od2dExportDevice::drawShxGlyphs(const OdGePoint3d& position, const OdGeVector3d& direction,
                                     const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                     const OdGiTextStyle* style)
{
  DeviceStrokes strokes(*this, m_strokePoints);
  if (!placeShxGlyphs(strokes, position, direction, upVector, msg, length, raw, style)) return false;
  strokes.flush();
  return true;
}

// Places the glyphs of a shape-font text in the text's plane through the given placer. It returns
// false before placing anything when there is no context or style, the font is no shape font,
// quick text applies in the optimized 2D mode, or the context is not an OdGiDefaultContext.
bool Od2dExportDevice::placeShxGlyphs(OdGiGlyphPlacer& placer, const OdGePoint3d& position,
                                      const OdGeVector3d& direction, const OdGeVector3d& upVector, const OdChar* msg,
                                      OdInt32 length, bool raw, const OdGiTextStyle* style)
{
  OdGiConveyorContext* drawing = OdGiGeometrySimplifier::drawContext();
  if (!drawing || !style || !(style->flags() & OdGiTextStyle::kShxFont)) return false;
  const OdGiContext& context = drawing->giContext();
  if (OdGiGeometrySimplifier::renderMode() == k2DOptimized && context.quickTextMode()) return false;
  const OdGiDefaultContext* placing = dynamic_cast<const OdGiDefaultContext*>(&context);
  if (!placing) return false;
  // The fill of the traits as the simplifier sets it for the glyphs of a shape font.
  OdGiFillTypeRestorer fill(OdGiGeometrySimplifier::traits(), drawing);
  const OdFont* font = style->getFont();
  // Must be set before the glyphs are placed. A font with the kOwnSymbols flag keeps the fill it
  // has.
  if (!font || !(font->getFlags() & OdFont::kOwnSymbols)) fill.set(kOdGiFillNever);
  placing->placeTextInPlane(placer, position, direction, upVector, msg, length, raw, style);
  return true;
}

void Od2dExportDevice::drawTextLines(const TextWalk& walk)
{
  // Points are taken two at a time, each pair one underline or overline; the condition keeps a
  // lone last point from being read as a pair.
  for (OdUInt32 i = 0; i + 1 < walk.lines.size(); i += 2) emitPolyline(2, walk.lines.getPtr() + i, nullptr, nullptr, -1);
}

// Derives the font's typeface, size, rotation, width, slant and mirroring from the style and the
// two text vectors. The mirroring is taken out first, because the rotation, width factor and slant
// below are measured on the unmirrored frame.
Od2dExportTextFont Od2dExportDevice::trueTypeFontRecord(const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                                       const OdGiTextStyle& style)
{
  Od2dExportTextFont record;
  const double upLength = OdGeVector2d(upVector.x, upVector.y).length();
  const OdTrueTypeFontDescriptor& descriptor = style.ttfDescriptor();
  // A style that gives only a font file is known by that file's name.
  record.typeface = descriptor.typeface().isEmpty() ? descriptor.fileName() : descriptor.typeface();
  // The descriptor packs several values in one word: 0x02000022 reads as bold, not italic, charset
  // 0, pitch 2 and family 32.
  const OdUInt32 flags = descriptor.flags();
  record.bold = OdUInt8((flags >> 25) & 1);
  record.italic = OdUInt8((flags >> 24) & 1);
  record.styleBit3 = OdUInt8((style.flags() & 0x8) ? 1 : 0);
  record.charset = OdInt32((flags >> 8) & 0xFF);
  record.pitch = OdInt32(flags & 3);
  record.family = OdInt32(flags & 0xF0);
  // A mirrored text (backward, upside down, or drawn through a mirroring transform) comes as
  // a left-handed frame: the vectors carry the mirroring, the style no longer does. The font
  // takes the frame unmirrored with the flag that mirrors it back: upside down where the
  // baseline runs rightwards, backward (the baseline turned round) where it runs leftwards, so
  // that an unturned text keeps the rotation 0. The style's own mirroring flags are not read:
  // the vectors hold them already.
  OdGeVector3d baseline = direction, up = upVector;
  OdInt32 mirrored = 0;
  // The sign of the cross product tells the handedness. Direction (1,0) with up (0,-1) gives -1
  // and becomes upside down with up (0,1); direction (-1,0) with up (0,1) also gives -1 and
  // becomes backward with baseline (1,0). Both end with rotation 0.
  if (direction.x * upVector.y - direction.y * upVector.x < 0.0) {
    if (direction.x >= 0.0) {
      up = -up;
      mirrored = Od2dExportTextFont::kUpsideDown;
    } else {
      baseline = -baseline;
      mirrored = Od2dExportTextFont::kBackward;
    }
  }
  double rotation = std::atan2(baseline.y, baseline.x);
  if (rotation < 0.0) rotation += kTwoPi;
  record.rotation = rotation / 3.141592653589793 * 180.0;
  // A tiny negative angle plus a full turn can round to exactly 360, which is brought back to 0.
  if (record.rotation >= 360.0) record.rotation -= 360.0;
  record.widthFactor = baseline.length() / up.length();
  // The angle from baseline to up vector, brought into one turn. An up vector 75 degrees above the
  // baseline gives a slant of 15 degrees; an upright one gives 0.
  double between = std::atan2(up.y, up.x) - std::atan2(baseline.y, baseline.x);
  while (between < 0.0) between += kTwoPi;
  while (between >= kTwoPi) between -= kTwoPi;
  record.oblique = 3.141592653589793 / 2.0 - between;
  // A text is slanted before it is mirrored: the slant seen in the unmirrored frame is the
  // mirror image of the font's.
  if (mirrored) record.oblique = -record.oblique;
  double height = upLength;
  if (std::fabs(record.oblique) > kRadiusTolerance) {
    // The height perpendicular to the baseline.
    const OdGeVector2d d(baseline.x, baseline.y), u(up.x, up.y);
    const double dl = d.length();
    // The cross product over the baseline's length. Baseline (1,0) with up (1,2) gives 2, where
    // the up vector itself is about 2.24 long.
    if (dl > 0.0) height = std::fabs(d.x * u.y - d.y * u.x) / dl;
  }
  // From the height above the baseline to the full height with the part below it: 750 above and
  // 250 below turn a height of 3 into 4.
  if (const OdFont* font = style.getFont()) height *= (font->aboveHeight() + font->belowDepth()) / fontHeight(style);
  record.height = height;
  const OdUInt16 styleFlags = style.flags();
  if (styleFlags & OdGiTextStyle::kVertical) record.flags |= Od2dExportTextFont::kVertical;
  record.flags |= mirrored;
  if (styleFlags & 0x8) record.flags |= Od2dExportTextFont::kStyleBit8;
  if (styleFlags & 0x10) record.flags |= Od2dExportTextFont::kStyleBit10;
  return record;
}

// Sends a text one of three ways: shape fonts to outputShxText or the simplifier, TrueType text
// drawn as glyphs to the simplifier between the two searchable-copy calls, and other TrueType text
// to the first view, with its underlines and overlines drawn as polylines.
void Od2dExportDevice::emitText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  if (length == 0 || !msg || !textStyle) return;
  // A length below 0 runs up to the terminating zero: measured here, so that every output of
  // the text (its walk, its codes, its TrueType run) holds its characters.
  if (length < 0) {
    length = 0;
    while (msg[length] && length < 0x7FFFFFFF) ++length;
    if (length == 0) return;
  }
  if (textStyle->isShxFont()) {
    if (hasExtrusion(extrusion))
      OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
    else
      outputShxText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
    return;
  }
  const double upLength = OdGeVector2d(upVector.x, upVector.y).length();
  // An up vector with no length in the XY plane means the text is seen edge-on. It would have no
  // height, and the font record could not be worked out from it.
  if (upVector.isZeroLength() || upLength == 0.0) return;
  if ((drawsTextsAsGlyphsWhereTheFaceLacksThem() && faceLacksCharacter(*textStyle, msg, length, raw)) ||
      drawsStyleAsGlyphs(*textStyle)) {
    // The copy is opened before the glyphs and closed after them, so an override of the pair can
    // enclose the glyph output.
    outputSearchableCopy(position, direction, upVector, msg, length, raw, *textStyle);
    OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
    endSearchableCopy();
    return;
  }
  const Od2dExportTextFont record = trueTypeFontRecord(direction, upVector, *textStyle);
  Od2dExportView* view = firstExportView();
  // An exporter that did not ask for codes gets plain characters with a null code list, as long as
  // all are seven-bit.
  if (!(m_capabilities & kTextCodes)) {
    TextWalk walk;
    walk.sevenBit = true;
    if (walkText(position, direction, upVector, msg, length, raw, textStyle, walk)) {
      // Drawn only after the walk has succeeded; a failed walk leaves no lines behind, so the
      // second walk below does not draw them twice.
      drawTextLines(walk);
      if (view)
        view->outputTrueTypeText(position, direction, upVector, walk.text.c_str(), walk.text.getLength(), true,
                                 textStyle, true, record, nullptr);
      return;
    }
  }
  // A fresh walk, because the failed one may hold part of the text. This one collects codes and
  // does not stop at those above 127.
  TextWalk walk;
  walkText(position, direction, upVector, msg, length, raw, textStyle, walk);
  drawTextLines(walk);
  if (view) view->outputTrueTypeText(position, direction, upVector, msg, length, true, textStyle, true, record, &walk.codes);
}

namespace {

// A rectangle of another image's rows (whole bytes per pixel), copied out.
class CroppedImage : public OdGiRasterImage
{
public:
  // Copies the rectangle, so the source is not needed afterwards. The rectangle must lie inside
  // the source and the depth be a multiple of 8; exportShadedViewports checks both before calling.
  void set(const OdGiRasterImage& source, OdUInt32 firstColumn, OdUInt32 firstRow, OdUInt32 width, OdUInt32 height)
  {
    m_format = source.pixelFormat();
    m_depth = source.colorDepth();
    // A frame of three bytes a pixel may describe its channels as a 32-bit value with alpha;
    // the cut-out tells the bytes it holds.
    if (m_depth == 24 && m_format.bitsPerPixel == 32) {
      m_format.bitsPerPixel = 24;
      m_format.alphaOffset = 0;
      m_format.numAlphaBits = 0;
    }
    m_width = width;
    m_height = height;
    const OdUInt32 bytesPerPixel = m_depth / 8;
    m_rowSize = odBitmapRowSize(width, m_depth);
    m_rows.resize(m_rowSize * height);
    OdArray<OdUInt8> row;
    // Whole source rows are read one at a time and only the wanted bytes kept: at 24 bits, 4
    // columns from column 10 on are bytes 30 to 41.
    row.resize(source.scanLineSize());
    for (OdUInt32 y = 0; y < height; ++y) {
      source.scanLines(row.mutableData(), firstRow + y, 1);
      std::copy(row.getPtr() + firstColumn * bytesPerPixel, row.getPtr() + (firstColumn + width) * bytesPerPixel,
                m_rows.mutableData() + y * m_rowSize);
    }
  }
  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return m_depth; }
  // The pixels hold their colours directly, so the palette methods report an empty palette.
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  OdUInt32 scanLineSize() const override { return m_rowSize; }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override
  {
    // Written with a subtraction because firstRow + numRows could overflow and pass the test. Zero
    // rows at the very end are allowed.
    if (firstRow > m_height || numRows > m_height - firstRow) throw OdError(eInvalidIndex);
    std::copy(m_rows.getPtr() + firstRow * m_rowSize, m_rows.getPtr() + (firstRow + numRows) * m_rowSize, bytes);
  }
  const OdUInt8* scanLinesAddress() const override { return m_rows.getPtr(); }
  PixelFormatInfo pixelFormat() const override { return m_format; }
  OdUInt32 scanLinesAlignment() const override { return 4; }

private:
  PixelFormatInfo m_format;
  OdUInt32 m_depth = 24, m_width = 0, m_height = 0, m_rowSize = 0;
  OdArray<OdUInt8> m_rows;
};

}  // namespace

// Chooses the longer side of the shaded rendering, in pixels, from the paper's size. Paper up to
// 842 long gets 1000; longer paper gets proportionally more, so 1684 gives 2000, until the pixel
// limit holds it back.
double Od2dExportDevice::shadedRasterSideOfPaper(double width, double height)
{
  const double w = std::fabs(width), h = std::fabs(height);
  const double longer = std::max(w, h), shorter = std::min(w, h);
  const double a4Longer = 842.0, a4Side = 1000.0, mostPixels = 50331648.0;
  // The negated comparison also catches a longer side that is not a number; an infinite one gets
  // the same default.
  if (!(longer > a4Longer) || !std::isfinite(longer)) return a4Side;
  double side = a4Side * longer / a4Longer;
  // The rendering is `side` by `side * shorter / longer` pixels.
  const double pixels = side * side * shorter / longer;
  // The pixel count grows with the square of the side, hence the root. A square paper of 8420 asks
  // for 10000 by 10000 pixels and is brought down to about 7094 a side.
  if (pixels > mostPixels) side *= std::sqrt(mostPixels / pixels);
  return std::max(a4Side, side);
}

// Renders the shaded viewports together on the raster device, then cuts each one out of the
// picture and puts it out as an image at the place of the matching view. Without a raster device,
// or with no visible shaded view, it changes no output.
void Od2dExportDevice::exportShadedViewports()
{
  if (m_pRasterDevice.isNull() || m_pRasterDevice->numViews() == 0) return;
  int shaded = 0;
  for (int i = 0; i < m_pRasterDevice->numViews(); ++i) {
    OdGsView* raster = m_pRasterDevice->viewAt(i);
    OdGsView* own = i < numViews() ? viewAt(i) : nullptr;
    if (own && own->mode() > kHiddenLine && own->isVisible()) {
      // Exactly one device draws each view: a shaded one moves to the raster device, and the
      // others are hidden there.
      own->hide();
      raster->show();
      ++shaded;
    } else {
      raster->hide();
    }
  }
  if (shaded == 0) return;
  // So many pixels on the longer side (1000 unless the exporter's paper asks for more), the
  // device's own size scaled up or down to it.
  const double W = width(), H = height();
  const double longer = W > H ? W : H;
  const double most = shadedRasterLongerSide();
  // A device of 2000 by 1000 with a longer side of 1000 asked for gives 0.5 and a rendering of
  // 1000 by 500. A size of zero keeps the scale at 1.
  const double scale = longer > 0.0 && most > 0.0 ? most / longer : 1.0;
  const int rasterWidth = odRoundToInt(W * scale), rasterHeight = odRoundToInt(H * scale);
  m_pRasterDevice->onSize(OdGsDeviceRect(0, rasterHeight, rasterWidth, 0));
  m_pRasterDevice->update();
  // The finished picture is handed over as a property of the device, so it can be read only after
  // the update. A missing property or one of another class raises.
  OdRxObjectPtr property = m_pRasterDevice->properties()->valueByKey(OD_T("RasterImage"));
  OdGiRasterImagePtr rendered = OdGiRasterImage::castFrom(property.get());
  if (rendered.isNull())
    throw OdError_NotThatKindOfClass(property.isNull() ? nullptr : property->isA(), OdGiRasterImage::desc());
  if (rendered->colorDepth() < 8 || rendered->colorDepth() % 8 != 0) return;
  for (int j = 0; j < m_pRasterDevice->numViews(); ++j) {
    OdGsView* raster = m_pRasterDevice->viewAt(j);
    // Visible raster views are those chosen in the first loop.
    if (!raster->isVisible() || j >= numViews()) continue;
    const OdGsDeviceRectDouble r = Od2dExportView::placedRect(*raster);
    double x0 = r.xMin < 0.0 ? 0.0 : r.xMin, x1 = r.xMax < 0.0 ? 0.0 : r.xMax;
    double y0 = r.yMin < 0.0 ? 0.0 : r.yMin, y1 = r.yMax < 0.0 ? 0.0 : r.yMax;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const int pixelWidth = odRoundToInt(x1 - x0), pixelHeight = odRoundToInt(y1 - y0);
    // The cut-out is two pixels narrower and lower than the view, so a smaller view would leave
    // nothing to copy.
    if (pixelWidth <= 2 || pixelHeight <= 2) continue;
    const int firstColumn = odRoundToInt(x0) + 1;
    // Turns y, counted from the bottom, into a row counted from the top: in an image 500 high, a
    // view from y 100 to 300 starts at row 200.
    const int firstRow = odRoundToInt(rendered->pixelHeight() - y0) - pixelHeight;
    // The negative values are ruled out first, since the casts to unsigned would make them huge. A
    // view that does not fit the picture is skipped.
    if (firstColumn < 0 || firstRow < 0 || OdUInt32(firstColumn + pixelWidth - 2) > rendered->pixelWidth() ||
        OdUInt32(firstRow + pixelHeight - 2) > rendered->pixelHeight())
      continue;
    OdSmartPtr<OdRxObjectImpl<CroppedImage>> part = OdRxObjectImpl<CroppedImage>::createObject();
    part->set(*rendered, OdUInt32(firstColumn), OdUInt32(firstRow), OdUInt32(pixelWidth - 2), OdUInt32(pixelHeight - 2));
    OdGsView* own = viewAt(j);
    // The place comes from this device's own view, as the raster view is measured in the pixels of
    // the scaled rendering.
    const OdGsDeviceRectDouble placed = Od2dExportView::placedRect(*own);
    OdGeExtents2d extents;
    extents.addPoint(OdGePoint2d(placed.xMin, placed.yMin));
    extents.addPoint(OdGePoint2d(placed.xMax, placed.yMax));
    // Counts the clip regions pushed for this view, so that just as many are popped after its
    // image and the next view starts unclipped.
    int pushed = 0;
    OdArray<int> counts;
    OdGePoint2dArray loops;
    own->viewportClipRegion(counts, loops);
    if (!counts.isEmpty()) {
      // The hook takes the points of all loops as one flat list of x, y pairs, with the point
      // count of each loop beside it: one rectangular loop is the count 4 and eight numbers.
      OdArray<OdInt32> points;
      for (const OdGePoint2d& p : loops) {
        points.append(odRoundToIntClamped(p.x));
        points.append(odRoundToIntClamped(p.y));
      }
      OdArray<OdInt32> loopCounts;
      for (int c : counts) loopCounts.append(c);
      pushClipRegion(loopCounts.size(), loopCounts.getPtr(), points.getPtr());
      ++pushed;
    }
    if (odRoundToInt(extents.minPoint().x) < 0 || odRoundToInt(extents.minPoint().y) < 0 ||
        odRoundToInt(extents.maxPoint().x) > rasterWidth || odRoundToInt(extents.maxPoint().y) > rasterHeight) {
      // The output rectangle goes in as a single loop of four corners. If the viewport has a clip
      // of its own, this one is pushed on top of it.
      const OdGsDeviceRect& out = outputRect();
      const OdInt32 corners[8] = {out.m_min.x, out.m_min.y, out.m_max.x, out.m_min.y,
                                  out.m_max.x, out.m_max.y, out.m_min.x, out.m_max.y};
      const OdInt32 four = 4;
      pushClipRegion(1, &four, corners);
      ++pushed;
    }
    outputRasterImage(OdGiRasterImagePtr(part.get()), extents);
    while (pushed-- > 0) popClipRegion();
  }
}
