// OdGiExtAccum: the extents accumulator stage.
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include <cmath>
#include <initializer_list>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiArcExtents.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiConveyorContextWrapper.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdRxClass.h"
#include "runtime/font/OdFont.h"
#include "runtime/raster/OdGiRasterImage.h"

// Measures the geometry written into it: each primitive is reduced to points in a box of its own,
// stretched by the extrusion where there is one, and merged into one running total. Primitives
// without an override here, such as NURBS curves and lightweight polylines, are left to the
// simplifier base, which breaks them into simpler ones. The total lasts from one drawing to the
// next until setExtents() replaces it. Texts and shapes can be measured only after a draw context
// is set, while infinite lines and metafiles add nothing.
static const double kTwoPi = 6.283185307179586476925286766559;

namespace
{
// The accumulator's view of its context: the wide-polyline segment mode (flag 0x40) is off, so
// zero-width segments are gathered into runs.
class AccumContext : public OdGiConveyorContextWrapper
{
public:
  // Clears that one bit and passes the others through: 0x70 becomes 0x30.
  OdUInt32 drawContextFlags() const override { return OdGiConveyorContextWrapper::drawContextFlags() & ~0x40u; }
};

// A box that starts empty and is added to the accumulated extents at the end.
void grownBy(OdGeExtents3d& box, const OdGeVector3d* extrusion)
{
  // An empty box has to stay empty. Shifting its placeholder corners would make it look valid, and
  // add() would then let them into the total.
  if (!extrusion || !box.isValidExtents()) return;
  // The corners are copied first because addPoint() changes the box. For x from 0 to 1 and an
  // extrusion of 5 the result is 0 to 6; reading the live maximum after the first addPoint() would
  // give 10.
  const OdGePoint3d minPoint = box.minPoint(), maxPoint = box.maxPoint();
  box.addPoint(minPoint + *extrusion);
  box.addPoint(maxPoint + *extrusion);
}

class OdGiExtAccumImpl : public OdGiConveyorNodeImpl<OdGiExtAccum>, public OdGiGeometrySimplifier
{
public:
  // The wiring keeps the real context, while the simplifier gets the wrapper that hides flag 0x40.
  // A null context is passed on as null and not as a wrapper, because the wrapper forwards without
  // a test and emitText() and emitShape() detect the missing context by that null.
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiConveyorNodeWiring::setDrawContext(drawContext);
    m_context.setOriginalContext(drawContext);
    OdGiGeometrySimplifier::setDrawContext(drawContext ? &m_context : nullptr);
  }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  OdGiConveyorGeometry& geometry() override { return *this; }
  // On false the argument is left untouched, so the caller must check the result before using the
  // box.
  bool getExtents(OdGeExtents3d& extents) const override
  {
    if (!m_extents.isValidExtents()) return false;
    extents = m_extents;
    return true;
  }
  // Replaces the total instead of merging into it; an empty box therefore resets the accumulator.
  void setExtents(const OdGeExtents3d& extents) override { m_extents = extents; }
  // Merges by the two corners without testing them, so the box must be valid. Primitives come
  // through add(), which makes that test.
  void addExtents(const OdGeExtents3d& extents) override
  {
    m_extents.addPoint(extents.minPoint());
    m_extents.addPoint(extents.maxPoint());
  }

  // The vertices alone bound straight segments, so the normal and the marker play no part.
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d*,
                    const OdGeVector3d* extrusion, OdGsMarker) override
  {
    addPoints(numPoints, vertexList, extrusion);
  }
  void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d*,
                   const OdGeVector3d* extrusion) override
  {
    addPoints(numPoints, vertexList, extrusion);
  }
  // Lines without an end have no finite box, and the points that define them say nothing about
  // their size. The empty overrides also keep the simplifier's versions from running.
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override {}
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
  }
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData*) override;
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*) override;
  void emitCircleThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                               const OdGeVector3d* extrusion) override;
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override;
  void emitArcThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                            OdGiArcType arcType, const OdGeVector3d* extrusion) override;
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override;
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override;
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override;
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override;
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion) override;
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;

protected:
  // Returned without a condition: there is no bypass, since a source that wrote elsewhere would go
  // unmeasured.
  OdGiConveyorGeometry* inputGeometry() override { return static_cast<OdGiGeometrySimplifier*>(this); }

private:
  // Filters out primitives that gave no points, such as a polyline of zero vertices or a mesh
  // whose faces are all hidden.
  void add(const OdGeExtents3d& box)
  {
    if (box.isValidExtents()) addExtents(box);
  }
  void addPoints(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d* extrusion)
  {
    // A local box is needed because the extrusion must shift this primitive alone; applied to the
    // running total it would move everything gathered before.
    OdGeExtents3d box;
    for (OdInt32 i = 0; i < numPoints; ++i) box.addPoint(points[i]);
    grownBy(box, extrusion);
    add(box);
  }
  void addThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, bool fullCircle,
                        OdGiArcType arcType, const OdGeVector3d* extrusion);
  void addArc(const OdGeCircArc3d& arc, OdGiArcType arcType, const OdGeVector3d* extrusion)
  {
    OdGeExtents3d box;
    // The two perpendicular radius vectors of the circle: the point at angle t is center + a cos t
    // + b sin t. With normal Z, reference vector X and radius 2 they are (2,0,0) and (0,2,0).
    const OdGeVector3d a = arc.refVec() * arc.radius();
    const OdGeVector3d b = arc.normal().crossProduct(arc.refVec()) * arc.radius();
    odGiAddArcExtents(box, arc.center(), a, b, arc.startAng(), arc.endAng());
    // A sector is also bounded by its two radii. For radius 2 from 45 to 135 degrees the arc spans
    // y from 1.41 to 2, and the center extends that down to 0. A chord needs nothing extra, as it
    // joins two points of the arc.
    if (arcType == kOdGiArcSector) box.addPoint(arc.center());
    grownBy(box, extrusion);
    add(box);
  }
  // The text-space box mapped by origin position and axes direction and upVector.
  void addTextBox(OdGeExtents3d box, const OdGePoint3d& position, const OdGeVector3d& direction,
                  const OdGeVector3d& upVector, const OdGeVector3d* extrusion)
  {
    grownBy(box, extrusion);
    OdGeExtents3d placed;
    // Bit 0 of i picks x and bit 1 picks y, so i = 2 is the corner of minimum x and maximum y. Two
    // opposite corners would not do for turned text: a unit square turned by 45 degrees has a
    // diagonal of zero width, while its four corners span 1.41.
    for (int i = 0; i < 4; ++i) {
      const double x = (i & 1) ? box.maxPoint().x : box.minPoint().x;
      const double y = (i & 2) ? box.maxPoint().y : box.minPoint().y;
      placed.addPoint(position + direction * x + upVector * y);
    }
    add(placed);
  }

  OdGeExtents3d m_extents;
  // A member because the simplifier is given its address and goes on using it after
  // setDrawContext() returns.
  AccumContext m_context;
};

void OdGiExtAccumImpl::emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                                const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData*)
{
  // The counts are of vertices, not cells: 3 rows by 4 columns make 12 vertices and 6 faces.
  if (numRows <= 0 || numColumns <= 0) return;
  const OdInt32 R = numRows, C = numColumns;
  OdGeExtents3d box;
  // Hidden parts do not count. The 2D mode goes by edge visibility and the other modes by face
  // visibility; without the matching array all vertices are taken.
  if (renderMode() != k2DOptimized && faceData && faceData->visibility()) {
    for (OdInt32 r = 0; r + 1 < R; ++r)
      for (OdInt32 c = 0; c + 1 < C; ++c) {
        if (faceData->visibility()[r * (C - 1) + c] == kOdGiInvisible) continue;
        // Faces are numbered with C - 1 per row and vertices with C per row. With C = 4, r = 1 and
        // c = 2, face 5 has its first vertex at 6 and its corners at 6, 7, 10 and 11.
        const OdInt32 h = r * C + c;
        for (OdInt32 v : {h, h + 1, h + C, h + C + 1}) box.addPoint(vertexList[v]);
      }
  } else if (renderMode() == k2DOptimized && edgeData && edgeData->visibility()) {
    const OdUInt8* visible = edgeData->visibility();
    // Edges along the rows come first in the array, C - 1 for each of the R rows.
    for (OdInt32 r = 0; r < R; ++r)
      for (OdInt32 c = 0; c + 1 < C; ++c)
        if (visible[r * (C - 1) + c] != kOdGiInvisible) {
          box.addPoint(vertexList[r * C + c]);
          box.addPoint(vertexList[r * C + c + 1]);
        }
    // Edges along the columns follow, stored column by column. With R = 3 and C = 4 they start at
    // index 9; c = 1 and r = 0 give edge 11, which joins vertices 1 and 5.
    for (OdInt32 c = 0; c < C; ++c)
      for (OdInt32 r = 0; r + 1 < R; ++r)
        if (visible[R * (C - 1) + c * (R - 1) + r] != kOdGiInvisible) {
          box.addPoint(vertexList[r * C + c]);
          box.addPoint(vertexList[(r + 1) * C + c]);
        }
  } else {
    for (OdInt32 i = 0; i < R * C; ++i) box.addPoint(vertexList[i]);
  }
  add(box);
}

void OdGiExtAccumImpl::emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                 const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData*,
                                 const OdGiVertexData*)
{
  if (numVertices <= 0) return;
  OdGeExtents3d box;
  box.addPoint(vertexList[0]);
  for (OdInt32 pos = 0; pos < faceListSize;) {
    // Each loop is a count followed by that many vertex indices. A negative count marks a hole,
    // which lies within its face and cannot enlarge the box, so it is stepped over. In
    // 4,0,1,2,3,-3,4,5,6 the second loop starts at position 5 and the walk ends at 9.
    const OdInt32 n = faceList[pos];
    const OdInt32 count = n < 0 ? -n : n;
    if (n > 0)
      for (OdInt32 k = 1; k <= count && pos + k < faceListSize; ++k) {
        const OdInt32 index = faceList[pos + k];
        if (index >= 0 && index < numVertices) box.addPoint(vertexList[index]);
      }
    // The 1 is for the count itself, so the walk moves on even past a count of zero.
    pos += 1 + count;
  }
  add(box);
}

void OdGiExtAccumImpl::emitCircleThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                               const OdGeVector3d* extrusion)
{
  addThroughPoints(p1, p2, p3, true, kOdGiArcSimple, extrusion);
}

void OdGiExtAccumImpl::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d* extrusion)
{
  // Without a start vector the circle's zero angle may lie anywhere in its plane, which does not
  // matter for a full turn.
  addArc(OdGeCircArc3d(center, normal, radius), kOdGiArcSimple, extrusion);
}

void OdGiExtAccumImpl::emitArcThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                            OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  addThroughPoints(p1, p2, p3, false, arcType, extrusion);
}

void OdGiExtAccumImpl::addThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                        bool fullCircle, OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  int status = 0;
  OdGeCircArc3d arc;
  arc.set(p1, p2, p3, status);
  if (status != 0) {   // collinear: the three points
    const OdGePoint3d points[3] = {p1, p2, p3};
    addPoints(3, points, extrusion);
    return;
  }
  // The arc set from three points runs from the first to the last, so a circle needs its angles
  // opened to the full turn. For (1,0), (0,1) and (-1,0) the arc alone would give y from 0 to 1
  // instead of -1 to 1.
  if (fullCircle) arc.setAngles(0.0, kTwoPi);
  addArc(arc, arcType, extrusion);
}

void OdGiExtAccumImpl::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                       const OdGeVector3d* extrusion)
{
  // Angles count from startVector, so the arc starts at 0 and ends at the sweep angle.
  OdGeCircArc3d arc(center, normal, startVector, radius, 0.0, sweepAngle);
  addArc(arc, arcType, extrusion);
}

void OdGiExtAccumImpl::emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                    OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  OdGeExtents3d box;
  // The axes are scaled to their radii, so the same helper as for circles serves here; the start
  // and end angles are parameters of the ellipse.
  odGiAddArcExtents(box, arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(),
                    arc.startAng(), arc.endAng());
  // The array must hold two points, for the start and the end. They are added to the box and do
  // not replace the computed ends.
  if (endPointOverrides) {
    box.addPoint(endPointOverrides[0]);
    box.addPoint(endPointOverrides[1]);
  }
  if (arcType == kOdGiArcSector) box.addPoint(arc.center());
  grownBy(box, extrusion);
  add(box);
}

void OdGiExtAccumImpl::emitText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  // The measuring is done by the context with the style's font, so without either the text adds
  // nothing.
  if (!OdGiGeometrySimplifier::drawContext() || !textStyle) return;
  OdGePoint3d minPoint, maxPoint, endPoint;
  OdGiGeometrySimplifier::drawContext()->giContext().textExtents(*textStyle, msg, length, raw ? 0x4u : 0u,
                                                                 minPoint, maxPoint, &endPoint);
  // Must come before the TrueType branch, which would give a text of no extent the full height of
  // its font.
  if (minPoint.isEqualTo(maxPoint)) return;
  if (!(textStyle->flags() & OdGiTextStyle::kShxFont)) {
    // TrueType boxes span the font's full height and the advance. A TrueType font gives its
    // depth below the baseline as a negative number, a shape font as a positive one.
    if (const OdFont* font = textStyle->getFont()) {
      // Font units are scaled so that the height above the baseline equals the text size. With
      // 1000 above, a depth of -250 and size 2 the scale is 0.002 and y runs from -0.5 to 2. A
      // height of zero or less would spoil the division, so the scale is then 1.
      const double above = font->aboveHeight();
      const double scale = above > 0.0 ? textStyle->textSize() / above : 1.0;
      minPoint.y = -std::fabs(font->belowDepth()) * scale;
      maxPoint.y = above * scale;
    }
    // Applied even when the style yields no font; y then keeps the measured values.
    minPoint.x = 0.0;
    maxPoint.x = endPoint.x;
  }
  addTextBox(OdGeExtents3d(minPoint, maxPoint), position, direction, upVector, extrusion);
}

void OdGiExtAccumImpl::emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction,
                                           const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length,
                                           bool raw, const OdGiTextStyle* textStyle,
                                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents)
{
  // A box already measured upstream, for instance by the embranchment, saves a second measurement;
  // without a valid one the text is measured here.
  if (!extents || !extents->isValidExtents()) {
    emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
    return;
  }
  if (extents->minPoint().isEqualTo(extents->maxPoint())) return;
  addTextBox(*extents, position, direction, upVector, extrusion);
}

void OdGiExtAccumImpl::emitShape(const OdGePoint3d& position, const OdGeVector3d& direction,
                                 const OdGeVector3d& upVector, OdInt32 shapeNumber, const OdGiTextStyle* textStyle,
                                 const OdGeVector3d* extrusion)
{
  if (!OdGiGeometrySimplifier::drawContext() || !textStyle) return;
  OdGePoint3d minPoint, maxPoint;
  // The shape number is narrowed to 16 bits, so it is expected to lie between 0 and 65535.
  OdGiGeometrySimplifier::drawContext()->giContext().shapeExtents(*textStyle, OdUInt16(shapeNumber), minPoint,
                                                                  maxPoint);
  if (minPoint.isEqualTo(maxPoint)) return;
  addTextBox(OdGeExtents3d(minPoint, maxPoint), position, direction, upVector, extrusion);
}

void OdGiExtAccumImpl::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                       OdUInt32 numBoundPts, bool, double, double, double)
{
  if (!image) return;
  const double W = image->pixelWidth(), H = image->pixelHeight();
  // u and v are the steps of one pixel, and origin is the lower left corner. Pixel rows count
  // downwards, so positions are taken from the upper left corner, H steps of v above.
  const OdGePoint3d base = origin + v * H;
  OdGeExtents3d box;
  // Whole coordinates are pixel centers, hence the half-pixel shift. For a 4 by 2 image at the
  // origin with unit steps, (-0.5, -0.5) lands on (0, 2) and (3.5, 1.5) on (4, 0).
  auto add2d = [&](double x, double y) { box.addPoint(base + u * (x + 0.5) - v * (y + 0.5)); };
  // With no usable boundary the whole image counts, from half a pixel before the first center to
  // half a pixel past the last.
  if (!uvBoundary || numBoundPts < 2) {
    add2d(-0.5, -0.5);
    add2d(W - 0.5, H - 0.5);
    add2d(-0.5, H - 0.5);
    add2d(W - 0.5, -0.5);
  } else if (numBoundPts == 2) {
    // Two points are opposite corners of a rectangle. The other two are added as well, since u and
    // v may be turned against the axes.
    add2d(uvBoundary[0].x, uvBoundary[0].y);
    add2d(uvBoundary[0].x, uvBoundary[1].y);
    add2d(uvBoundary[1].x, uvBoundary[1].y);
    add2d(uvBoundary[1].x, uvBoundary[0].y);
  } else {
    for (OdUInt32 i = 0; i < numBoundPts; ++i) add2d(uvBoundary[i].x, uvBoundary[i].y);
  }
  add(box);
}

OdRxObjectPtr createExtAccum()
{
  // The returned pointer is built while the temporary still holds the new object.
  return OdRxObjectPtr(OdRxObjectImpl<OdGiExtAccumImpl, OdGiExtAccum>::createObject().get());
}
}  // namespace

// Registers the class under its parent together with the factory that creates this implementation.
KIT_RX_DEFINE_CONS(OdGiExtAccum, OdGiConveyorNode, createExtAccum);
