// OdGiSpatialFilter: each primitive is measured by an inner extents accumulator, its box
// classified against the region, and the primitive forwarded whole to the output of its class.
#include "graphics/conveyor/nodes/OdGiSpatialFilter.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorConnector.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include "graphics/conveyor/nodes/OdGiTextPieces.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
// Routes primitives from its sources to one of three destinations, picked by how their boxes lie
// against the region. A finite primitive enters through an emit method, gets a box either from its
// own points or from the accumulator behind m_feed, and classify turns that box into a Place,
// which indexes m_dest. Under draw-context flags, lightweight polylines, texts, shapes and
// crossing NURBS go through the simplifier instead, and its pieces return to be sorted singly.
// With no region the sources are wired past the filter to the outside destination, so connect that
// output before calling addSource or set.
enum Place { kInside = 0, kCrossing = 1, kOutside = 2 };

// One of the three outputs: it reads and writes one of the filter's destination pointers.
class FilterOutput : public OdGiConveyorOutput
{
public:
  // Points at the filter's m_dest slot and not at the geometry, so a destination set through the
  // output is at once the one that forwardTo reads.
  OdGiConveyorGeometry** m_pDest = nullptr;
  void setDestination(OdGiConveyorGeometry& destGeometry) override { *m_pDest = &destGeometry; }
  OdGiConveyorGeometry& destination() override { return **m_pDest; }
};

// Plays three parts at once: the node, the input that sources attach to, and the geometry those
// sources draw into. Being a simplifier itself, it gets the pieces of what it breaks down through
// its own polylineOut and polygonOut.
class OdGiSpatialFilterImpl : public OdGiSpatialFilter, public OdGiConveyorInput, public OdGiGeometrySimplifier
{
public:
  OdGiSpatialFilterImpl()
  {
    // Unconnected outputs start at the shared void geometry, so m_dest never holds null and
    // forwardTo can tell an unused output by its address.
    for (int i = 0; i < 3; ++i) {
      m_dest[i] = &OdGiEmptyGeometry::kVoid();
      m_outputs[i].m_pDest = &m_dest[i];
    }
    // The accumulator is made only when something is measured, so its class is checked here: a
    // missing registration shows at creation and not in the middle of a drawing.
    if (!OdGiExtAccum::desc()) throw OdError(eNotInitializedYet);
  }
  ~OdGiSpatialFilterImpl() override
  {
    // The accumulator's input was given m_feed as a source, and m_feed, declared after m_pAccum,
    // is destroyed before it. Detaching here keeps the accumulator from holding a source that is
    // gone.
    if (!m_pAccum.isNull()) m_pAccum->input().removeSource(m_feed);
  }

  OdGiConveyorInput& input() override { return *this; }
  OdGiConveyorOutput& output() override { return m_outputs[kInside]; }
  OdGiConveyorOutput& insideOutput() override { return m_outputs[kInside]; }
  OdGiConveyorOutput& intersectsOutput() override { return m_outputs[kCrossing]; }
  OdGiConveyorOutput& outsideOutput() override { return m_outputs[kOutside]; }

  void addSource(OdGiConveyorOutput& source) override
  {
    m_sources.append(&source);
    // The source gets the destination that is right at this moment; set() hands it out again when
    // the region changes.
    source.setDestination(target());
  }
  void removeSource(OdGiConveyorOutput& source) override
  {
    // Takes out the first match only, so a source added twice needs two removals. The destination
    // of the source itself is left as it was.
    for (OdUInt32 i = 0; i < m_sources.size(); ++i)
      if (m_sources[i] == &source) {
        m_sources.removeAt(i);
        return;
      }
  }

  void set(const OdGeExtents2d& rect, bool clipLower, double lowerZ, bool clipUpper, double upperZ) override
  {
    m_rect = rect;
    m_clipLower = clipLower;
    m_clipUpper = clipUpper;
    m_lowerZ = lowerZ;
    m_upperZ = upperZ;
    // The new region may turn the filter on or off, which changes target(), so the sources must be
    // wired again. Without this they would go on drawing past the filter, or into it with no
    // region left.
    for (OdUInt32 i = 0; i < m_sources.size(); ++i) m_sources[i]->setDestination(target());
  }
  void get(OdGeExtents2d& rect, bool& clipLower, double& lowerZ, bool& clipUpper, double& upperZ) const override
  {
    rect = m_rect;
    clipLower = m_clipLower;
    clipUpper = m_clipUpper;
    lowerZ = m_lowerZ;
    upperZ = m_upperZ;
  }
  bool hasDrawContextFlags(OdUInt32 flags) const override
  {
    // Without a context no flag counts as set, so primitives are then sorted whole.
    return drawContext() && (drawContext()->drawContextFlags() & flags) != 0;
  }
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    // Only an accumulator that exists needs telling; one made later takes the context from
    // drawContext() in start().
    if (!m_pAccum.isNull()) m_pAccum->setDrawContext(drawContext);
    OdGiGeometrySimplifier::setDrawContext(drawContext);
  }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  void setMeasuredInside(bool on) override { m_measuredInside = on; }
  OdUInt32 takeMeasuredApart() override
  {
    const OdUInt32 n = m_measuredApart;
    // Reading clears the count, so each call reports only what was measured since the one before.
    m_measuredApart = 0;
    return n;
  }
  void setTextPieces(OdGiTextPieces* pieces, bool keep) override
  {
    // The pointer is kept and not owned: the pieces must outlive its use here, or be taken away by
    // passing null.
    m_pTexts = pieces;
    m_keepTexts = keep;
  }

  // Measured, classified and forwarded whole; points are measured here, as the accumulator
  // would measure them.
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    // The box comes straight from the points, so the accumulator is not touched, setMeasuredInside
    // has no effect here, and m_measuredApart does not count the primitive.
    if (OdGiConveyorGeometry* to = destOfPoints(n, points, extrusion))
      to->emitPolyline(n, points, normal, extrusion, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    if (OdGiConveyorGeometry* to = destOfPoints(n, points, extrusion)) to->emitPolygon(n, points, normal, extrusion);
  }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    // The measure must come before dest(): measures() empties the accumulator, the feed draws the
    // mesh into it, and dest() then reads the box of this mesh alone. Shells, circles, arcs,
    // images and metafiles go through the same two steps.
    if (measures()) m_feed.destination().emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
    if (OdGiConveyorGeometry* to = dest()) to->emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    if (measures()) m_feed.destination().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
    if (OdGiConveyorGeometry* to = dest())
      to->emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    if (measures()) m_feed.destination().emitCircle(center, radius, normal, extrusion);
    if (OdGiConveyorGeometry* to = dest()) to->emitCircle(center, radius, normal, extrusion);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    if (measures()) m_feed.destination().emitCircleThroughPoints(a, b, c, extrusion);
    if (OdGiConveyorGeometry* to = dest()) to->emitCircleThroughPoints(a, b, c, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    if (measures()) m_feed.destination().emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
    if (OdGiConveyorGeometry* to = dest())
      to->emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    if (measures()) m_feed.destination().emitArcThroughPoints(a, b, c, arcType, extrusion);
    if (OdGiConveyorGeometry* to = dest()) to->emitArcThroughPoints(a, b, c, arcType, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    if (measures()) m_feed.destination().emitEllipArc(arc, ends, arcType, extrusion);
    if (OdGiConveyorGeometry* to = dest()) to->emitEllipArc(arc, ends, arcType, extrusion);
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    if (measures()) m_feed.destination().emitRasterImage(origin, u, v, image, boundary, count, transparency, brightness, contrast,
                                         fade);
    if (OdGiConveyorGeometry* to = dest())
      to->emitRasterImage(origin, u, v, image, boundary, count, transparency, brightness, contrast, fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    if (measures()) m_feed.destination().emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
    if (OdGiConveyorGeometry* to = dest()) to->emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
  }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    if (measures()) m_feed.destination().emitTrueTypeOutline(numVertices, vertices, faceListSize, faceList, pointTypes, faceData);
    if (OdGiConveyorGeometry* to = dest())
      to->emitTrueTypeOutline(numVertices, vertices, faceListSize, faceList, pointTypes, faceData);
  }
  // Infinite: always crossing.
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { forwardTo(kCrossing)->emitXline(a, b); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { forwardTo(kCrossing)->emitRay(a, b); }
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                 OdUInt32 endIndex) override
  {
    // The base class breaks the polyline down, and its pieces are sorted one by one, so a long
    // polyline may be split among several outputs.
    if (hasDrawContextFlags(1)) {
      OdGiGeometrySimplifier::emitPline(polyline, xfm, fromIndex, endIndex);
      return;
    }
    if (measures()) m_feed.destination().emitPline(polyline, xfm, fromIndex, endIndex);
    if (OdGiConveyorGeometry* to = dest()) to->emitPline(polyline, xfm, fromIndex, endIndex);
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    // Broken down, the text reaches drawTextCharacters, where kept pieces can stand in for the
    // drawing of its characters.
    if (hasDrawContextFlags(4)) {
      OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, style, extrusion);
      return;
    }
    if (measures()) m_feed.destination().emitText(position, direction, upVector, msg, length, raw, style, extrusion);
    if (OdGiConveyorGeometry* to = dest())
      to->emitText(position, direction, upVector, msg, length, raw, style, extrusion);
  }
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    // Without a usable box the text has to be measured by drawing it, which emitText does.
    if (!extents || !extents->isValidExtents()) {
      emitText(position, direction, upVector, msg, length, raw, style, extrusion);
      return;
    }
    const bool measured = measures();
    const OdGePoint3d& lo = extents->minPoint();
    const OdGePoint3d& hi = extents->maxPoint();
    // The extents are in the text's own axes, so the corners are laid out along direction and
    // upVector from the position. With position (10,0,0), direction (1,0,0), upVector (0,1,0) and
    // extents (0,0) to (4,2), the corners run from (10,0,0) to (14,2,0); against a rectangle with
    // x from 0 to 12 and y from 0 to 10 the text is crossing.
    const OdGePoint3d box[4] = {position + direction * lo.x + upVector * lo.y,
                                position + direction * hi.x + upVector * lo.y,
                                position + direction * hi.x + upVector * hi.y,
                                position + direction * lo.x + upVector * hi.y};
    // The rectangle stands in for the text, so the accumulator need not draw any characters; the
    // extrusion goes along so that the thickness is measured too.
    if (measured) m_feed.destination().emitPolygon(4, box, nullptr, extrusion);
    if (OdGiConveyorGeometry* to = dest())
      to->emitTextWithExtents(position, direction, upVector, msg, length, raw, style, extrusion, extents);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    if (hasDrawContextFlags(8)) {
      OdGiGeometrySimplifier::emitShape(position, direction, upVector, shapeNumber, style, extrusion);
      return;
    }
    if (measures()) m_feed.destination().emitShape(position, direction, upVector, shapeNumber, style, extrusion);
    if (OdGiConveyorGeometry* to = dest()) to->emitShape(position, direction, upVector, shapeNumber, style, extrusion);
  }
  // With flag 2 the control points bound the curve (it lies in their hull); a crossing curve is
  // broken into polylines that are sorted one by one.
  void emitNurbs(const OdGeNurbCurve3d& curve) override
  {
    if (hasDrawContextFlags(2)) {
      // A curve with no control points has no hull to sort by and is dropped.
      if (curve.numControlPoints() <= 0) return;
      OdGeExtents3d box;
      for (int i = 0; i < curve.numControlPoints(); ++i) box.addPoint(curve.controlPointAt(i));
      const Place place = classify(box);
      // Only a crossing curve is worth breaking up: if the hull is wholly inside or wholly
      // outside, so is the curve, and it goes on unbroken.
      if (place == kCrossing) OdGiGeometrySimplifier::emitNurbs(curve);
      else if (OdGiConveyorGeometry* to = forwardTo(place)) to->emitNurbs(curve);
      return;
    }
    if (measures()) m_feed.destination().emitNurbs(curve);
    if (OdGiConveyorGeometry* to = dest()) to->emitNurbs(curve);
  }
  // The simplifier's pieces of broken primitives.
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { emitPolyline(n, points, nullptr, nullptr, -1); }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal) override
  {
    emitPolygon(n, points, normal, nullptr);
  }

protected:
  void drawTextCharacters(OdGiContext& context, const OdGePoint3d& position, const OdGeVector3d& direction,
                          const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                          const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    // Without a store there is nothing to keep or play, and the store's calls take the style by
    // reference, so a null style has to be drawn the plain way.
    if (!m_pTexts || !style) {
      OdGiGeometrySimplifier::drawTextCharacters(context, position, direction, upVector, msg, length, raw, style, extrusion);
      return;
    }
    OdGiTextPieces& texts = *m_pTexts;
    if (!m_keepTexts) {
      // Played pieces enter this filter as ordinary polylines and polygons and are sorted against
      // the present region. A miss costs only time, as the characters are then drawn.
      if (!texts.play(*this, position, direction, upVector, msg, length, raw, *style, extrusion))
        OdGiGeometrySimplifier::drawTextCharacters(context, position, direction, upVector, msg, length, raw, style, extrusion);
      return;
    }
    // Drawn into the capture, then played from what it took down (the same calls in the same
    // order); characters that drew anything else are drawn again here.
    m_pTexts = nullptr;
    // With m_pTexts null, a nested call to this method draws plainly and cannot restart the
    // capture under way. The pointer is put back on both ways out, so an exception does not switch
    // the store off.
    try {
      context.drawTextInPlane(&texts.capture(), position, direction, upVector, msg, length, raw, style,
                              extrusion);
    } catch (...) {
      m_pTexts = &texts;
      throw;
    }
    m_pTexts = &texts;
    // The capture sends nothing to the outputs, so when keep() refuses the text, drawing it again
    // below gives no duplicates. On success playLast must follow directly, since it plays
    // whichever text was added last.
    if (texts.keep(position, direction, upVector, msg, length, raw, *style, extrusion)) {
      texts.playLast(*this);
    } else {
      OdGiGeometrySimplifier::drawTextCharacters(context, position, direction, upVector, msg, length, raw, style, extrusion);
    }
  }

private:
  // Any one limit is enough to make a region: a lower Z alone turns the filter on even with an
  // empty rectangle.
  bool active() const { return m_clipLower || m_clipUpper || m_rect.isValidExtents(); }
  OdGiConveyorGeometry& target()
  {
    // While inactive the sources draw straight into the outside destination, and nothing is
    // measured or classified.
    return active() ? static_cast<OdGiConveyorGeometry&>(static_cast<OdGiGeometrySimplifier&>(*this))
                    : *m_dest[kOutside];
  }
  // The accumulator is made for the first primitive measured: most filters (one in each clipper
  // of every view) never measure one.
  void start()
  {
    if (m_pAccum.isNull()) {
      m_pAccum = OdGiExtAccum::createObject();
      m_pAccum->setDrawContext(drawContext());
      // Adding m_feed as a source lets the accumulator's input set its destination, which the emit
      // methods then draw into.
      m_pAccum->input().addSource(m_feed);
    }
    // Emptied for each primitive; otherwise the box would still cover the earlier ones, and a
    // small primitive could be sorted as crossing because of them.
    m_pAccum->setExtents(OdGeExtents3d());
  }
  // Starts the measure of a primitive; false when it passes unmeasured as inside.
  bool measures()
  {
    if (m_measuredInside) return false;
    start();
    return true;
  }
  // The destination of the class of the measured box, or null when it swallows everything.
  OdGiConveyorGeometry* dest()
  {
    // Must agree with measures(): in this mode nothing was measured, and the accumulator may not
    // even exist.
    if (m_measuredInside) return forwardTo(kInside);
    OdGeExtents3d box;
    // A primitive that left no extents, such as an empty mesh, gets an empty box.
    if (!m_pAccum->getExtents(box)) box = OdGeExtents3d();
    const Place place = classify(box);
    // Counted before the destination is looked up, so a primitive sorted to an unconnected output
    // counts as well.
    if (place != kInside) ++m_measuredApart;
    return forwardTo(place);
  }
  // The box of the points, moved along the extrusion too.
  OdGiConveyorGeometry* destOfPoints(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* extrusion)
  {
    OdGeExtents3d box;
    for (OdInt32 i = 0; i < n; ++i) box.addPoint(points[i]);
    if (extrusion && box.isValidExtents()) {
      // Copied because the first addPoint may move the corners of the box. Moving both old corners
      // covers the swept box: (0,0,0) to (2,1,0) with extrusion (0,0,5) becomes (0,0,0) to
      // (2,1,5).
      const OdGePoint3d minPoint = box.minPoint(), maxPoint = box.maxPoint();
      box.addPoint(minPoint + *extrusion);
      box.addPoint(maxPoint + *extrusion);
    }
    if (!box.isValidExtents()) box = OdGeExtents3d();
    return forwardTo(classify(box));
  }
  OdGiConveyorGeometry* forwardTo(Place place)
  {
    OdGiConveyorGeometry* to = m_dest[place];
    // Null tells the emit methods that the output is unconnected, which spares them the call.
    return to == &OdGiEmptyGeometry::kVoid() ? nullptr : to;
  }
  Place classify(const OdGeExtents3d& box) const
  {
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    // Written as a negated test so that a NaN coordinate, for which every comparison is false,
    // ends up outside together with the empty boxes.
    if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return kOutside;
    bool insideXY = true, outsideXY = false;
    // An empty rectangle sets no limit in XY: the starting values then leave the decision to Z
    // alone.
    if (m_rect.isValidExtents()) {
      const OdGePoint2d& rmin = m_rect.minPoint();
      const OdGePoint2d& rmax = m_rect.maxPoint();
      // The border belongs to the region, and the outside test is strict. With x from 0 to 10 and
      // y within limits, a box from 2 to 10 is inside, 8 to 12 is crossing, 10 to 12 only touches
      // and is still crossing, and 11 to 12 is outside.
      insideXY = lo.x >= rmin.x && hi.x <= rmax.x && lo.y >= rmin.y && hi.y <= rmax.y;
      outsideXY = rmax.x < lo.x || hi.x < rmin.x || rmax.y < lo.y || hi.y < rmin.y;
    }
    // A limit that is off holds for any box in the inside test and rules out none in the outside
    // test. With limits -1 and 1, a box with z from 0 to 3 is neither inside nor outside.
    const bool insideZ = (!m_clipLower || lo.z >= m_lowerZ) && (!m_clipUpper || hi.z <= m_upperZ);
    const bool outsideZ = (m_clipUpper && m_upperZ < lo.z) || (m_clipLower && hi.z < m_lowerZ);
    if (insideXY && insideZ) return kInside;
    // Being outside in either XY or Z is enough to be outside. Crossing speaks of the box only: a
    // diagonal line that misses a corner of the rectangle is still crossing if its box overlaps
    // it.
    if (!outsideXY && !outsideZ) return kCrossing;
    return kOutside;
  }

  OdArray<OdGiConveyorOutput*, OdMemoryAllocator<OdGiConveyorOutput*>> m_sources;   // not owned
  // Indexed by Place, so the order of the enum values must match the order of the outputs.
  OdGiConveyorGeometry* m_dest[3];
  OdGeExtents2d m_rect;
  bool m_clipLower = false;
  bool m_clipUpper = false;
  double m_lowerZ = 0.0;
  double m_upperZ = 0.0;
  FilterOutput m_outputs[3];
  OdGiExtAccumPtr m_pAccum;
  // Stands as the source in front of the accumulator; its destination is set only once start() has
  // attached it, so measures() has to run before it is used.
  OdGiConveyorConnector m_feed;
  bool m_measuredInside = false;
  OdUInt32 m_measuredApart = 0;
  OdGiTextPieces* m_pTexts = nullptr;   // not owned
  bool m_keepTexts = false;
};

// The implementation is hidden in this namespace, so users reach it only through the abstract
// class and this function.
OdRxObjectPtr createSpatialFilter()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiSpatialFilterImpl, OdGiSpatialFilter>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiSpatialFilter, OdGiConveyorNode, createSpatialFilter);
