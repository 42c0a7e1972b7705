// OdGiOrthoClipper: a composite of a spatial filter and a prism intersector. Curves, texts and
// meshes go through the filter (outside dropped, crossing cut, inside cut only when the boundary
// is not an axis-aligned rectangle); polylines, shells, lines, images and metafiles go straight
// to the intersector.
#include "graphics/conveyor/nodes/OdGiOrthoClipper.h"
#include <algorithm>
#include <cfloat>
#include <vector>
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "graphics/conveyor/OdGiConveyorConnector.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiOrthoPrismIntersector.h"
#include "graphics/conveyor/nodes/OdGiSpatialFilter.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
// Clips drawing primitives by chaining two inner nodes behind one conveyor entry. The emit methods
// hand a primitive to one of the nodes through two connectors, and what the filter finds crossing
// reaches the intersector through the intersector's connector too. Setting a boundary runs apply,
// which gives it to both nodes, works out the flags that the emit methods and the outputs depend
// on, reattaches the connectors and ends in wireOutputs. A new destination needs only wireOutputs
// again. The node offers itself as input geometry only while there is something to clip.
const OdGeVector2d kX(1.0, 0.0), kY(0.0, 1.0);

// True when the boundary equals its own bounding box, which is what lets apply send the filter's
// inside output straight on. The sides must alternate between the two axes and none may have zero
// length: (0,0), (4,0), (4,3), (0,3) gives sides along X, Y, X, Y and passes, while a square
// turned by 45 degrees fails.
bool isRectangle(OdUInt32 n, const OdGePoint2d* p)
{
  // Two points are opposite corners, so the rectangle is axis-aligned by definition.
  if (n == 2) return true;
  if (n != 4) return false;
  const OdGeVector2d e0 = p[0] - p[1], e1 = p[1] - p[2], e2 = p[2] - p[3], e3 = p[3] - p[0];
  auto par = [](const OdGeVector2d& e, const OdGeVector2d& axis) { return !e.isZeroLength() && e.isParallelTo(axis); };
  return (par(e0, kX) && par(e2, kX) && par(e1, kY) && par(e3, kY)) ||
         (par(e0, kY) && par(e2, kY) && par(e1, kX) && par(e3, kX));
}

class OdGiOrthoClipperImpl : public OdGiConveyorNodeImpl<OdGiOrthoClipper>, public OdGiConveyorGeometry
{
public:
  OdGiOrthoClipperImpl()
  {
    // Both inner classes must be registered before a clipper is created; otherwise construction
    // fails here, before either node exists.
    if (!OdGiOrthoPrismIntersector::desc() || !OdGiSpatialFilter::desc()) throw OdError(eNotInitializedYet);
    m_pIntersector = OdGiOrthoPrismIntersector::createObject();
    m_pFilter = OdGiSpatialFilter::createObject();
    m_pIntersector->input().addSource(m_intersectorFeed);
    m_pFilter->input().addSource(m_filterFeed);
  }
  // The feeds are declared after the nodes and so are destroyed before them; detaching them first
  // keeps the nodes' inputs from holding a source that is gone.
  ~OdGiOrthoClipperImpl() override
  {
    m_pIntersector->input().removeSource(m_intersectorFeed);
    m_pFilter->input().removeSource(m_filterFeed);
  }

  void setBoundary(const OdGePoint2dArray& points, bool clipLower, double lowerZ, bool clipUpper,
                   double upperZ) override
  {
    // This overload does not record what it was given, so the record of the other overload must
    // stop standing, or a later call there could match an outdated boundary and be skipped.
    m_given = false;
    apply(points.size(), points.getPtr(), clipLower, lowerZ, clipUpper, upperZ);
    updateLinks();
  }
  void setBoundary(OdUInt32 n, const OdGePoint2d* points, bool clipLower, double lowerZ, bool clipUpper,
                   double upperZ) override
  {
    // Every view gives its field again at each update: the same boundary leaves all as it is.
    if (m_given && n == m_givenPoints.size() && clipLower == m_givenLower && clipUpper == m_givenUpper &&
        (!clipLower || lowerZ == m_givenLowerZ) && (!clipUpper || upperZ == m_givenUpperZ) &&
        std::equal(points, points + n, m_givenPoints.begin(),
                   [](const OdGePoint2d& a, const OdGePoint2d& b) { return a.x == b.x && a.y == b.y; }))
      return;
    // Taken before apply changes m_clipping, so that the links are renewed only when the node
    // starts or stops clipping, not when one boundary replaces another.
    const bool had = inputGeometry() != nullptr;
    // Dropped before apply, which may throw (a single point is refused): after a failure the next
    // call is then applied in full, even with the boundary that stood before.
    m_given = false;
    apply(n, points, clipLower, lowerZ, clipUpper, upperZ);
    if (had != (inputGeometry() != nullptr)) updateLinks();
    // Recorded only once apply has succeeded. The Z values are stored even when their flags are
    // off, but the comparison above ignores them then: a lowerZ going from 5 to 7 with clipLower
    // false is still the same boundary.
    m_givenPoints.assign(points, points + n);
    m_givenLower = clipLower;
    m_givenUpper = clipUpper;
    m_givenLowerZ = lowerZ;
    m_givenUpperZ = upperZ;
    m_given = true;
  }
  // The points come back as they were given, so two corners stay two and are not expanded to four;
  // a limit that is off comes back as -DBL_MAX or DBL_MAX.
  bool getBoundary(OdGePoint2dArray& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                   double& upperZ) const override
  {
    return m_pIntersector->getBoundary(points, clipLower, lowerZ, clipUpper, upperZ);
  }
  // Both nodes need it, as a curve sorted by the filter may go on to be broken down by the
  // intersector.
  void setDeviation(const OdGiDeviation* deviation) override
  {
    m_pIntersector->setDeviation(deviation);
    m_pFilter->setDeviation(deviation);
  }
  void setDeviation(const OdGeDoubleArray& deviations) override
  {
    m_pIntersector->setDeviation(deviations);
    m_pFilter->setDeviation(deviations);
  }
  // The intersector uses its own context to set the fill of a cut text, and emitNurbs asks the
  // filter for the context's flags, so both must follow this node's context.
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiConveyorNodeWiring::setDrawContext(drawContext);
    m_pIntersector->setDrawContext(drawContext);
    m_pFilter->setDrawContext(drawContext);
  }
  void setDestination(OdGiConveyorGeometry& destGeometry) override
  {
    // Must come first: wireOutputs reads destGeometry(), which has to be the new destination by
    // then.
    OdGiConveyorNodeWiring::setDestination(destGeometry);
    wireOutputs();
  }
  void setMeasuredInside(bool on) override { m_pFilter->setMeasuredInside(on); }
  OdUInt32 takeMeasuredApart() override { return m_pFilter->takeMeasuredApart(); }
  void setTextPieces(OdGiTextPieces* pieces, bool keep) override { m_pFilter->setTextPieces(pieces, keep); }
  // Goes to the intersector because a crossing text is cut there, after the filter has sorted it.
  void setTextsWhole(bool on) override { m_pIntersector->setTextsWhole(on); }

  // Through the filter.
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                 OdUInt32 endIndex) override
  {
    if (!m_rejectAll) filter().emitPline(polyline, xfm, fromIndex, endIndex);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitPolygon(n, points, normal, extrusion);
  }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    if (!m_rejectAll) filter().emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitCircleThroughPoints(a, b, c, extrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitCircle(center, radius, normal, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitArcThroughPoints(a, b, c, arcType, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitEllipArc(arc, ends, arcType, extrusion);
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitText(position, direction, upVector, msg, length, raw, style, extrusion);
  }
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    if (!m_rejectAll)
      filter().emitTextWithExtents(position, direction, upVector, msg, length, raw, style, extrusion, extents);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    if (!m_rejectAll) filter().emitShape(position, direction, upVector, shapeNumber, style, extrusion);
  }
  void emitNurbs(const OdGeNurbCurve3d& curve) override
  {
    if (m_rejectAll) return;
    // Only with this context flag is a NURBS curve sorted by the filter first; without it the
    // intersector breaks it down and finds for itself whether it passes whole.
    if (m_pFilter->hasDrawContextFlags(2)) filter().emitNurbs(curve);
    else intersector().emitNurbs(curve);
  }
  // Straight to the intersector; a polyline whose points lie strictly inside a boundary given
  // by two corners passes as the intersector would pass it, whole.
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    if (m_rejectAll) return;
    // The shortcut needs m_corners, since only then are m_low and m_high the boundary itself. With
    // corners (0,0) and (10,5) and no Z limits, a polyline from (1,1) to (9,4) passes here with
    // its marker, while one that touches x = 10 goes to the intersector.
    if (m_corners && n > 0 && points && strictlyInside(n, points)) destGeometry().emitPolyline(n, points, normal, extrusion, marker);
    else intersector().emitPolyline(n, points, normal, extrusion, marker);
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    // An infinite line has no finite extents to be sorted by, so it skips the filter.
    if (!m_rejectAll) intersector().emitXline(a, b);
  }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    if (!m_rejectAll) intersector().emitRay(a, b);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    // The intersector tests the vertices itself and passes a shell whole when one convex region
    // holds them all.
    if (!m_rejectAll)
      intersector().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    if (!m_rejectAll)
      intersector().emitRasterImage(origin, u, v, image, boundary, count, transparency, brightness, contrast, fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    if (!m_rejectAll) intersector().emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
  }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    if (!m_rejectAll)
      intersector().emitTrueTypeOutline(numVertices, vertices, faceListSize, faceList, pointTypes, faceData);
  }

protected:
  // Asked at every rewiring: answered from what the last boundary left, not by copying it.
  OdGiConveyorGeometry* inputGeometry() override { return m_clipping ? static_cast<OdGiConveyorGeometry*>(this) : nullptr; }

private:
  OdGiConveyorGeometry& filter() { return m_filterFeed.destination(); }
  OdGiConveyorGeometry& intersector() { return m_intersectorFeed.destination(); }

  // Every point finite and strictly between the corners and the Z limits: no edge or limit
  // meets a segment between two of them.
  bool strictlyInside(OdInt32 n, const OdGePoint3d* points) const
  {
    for (OdInt32 i = 0; i < n; ++i) {
      const OdGePoint3d& p = points[i];
      // Written as a negated conjunction so that a NaN coordinate, for which each comparison is
      // false, counts as not inside.
      if (!(p.x > m_low.x && p.x < m_high.x && p.y > m_low.y && p.y < m_high.y && p.z > m_lowZ && p.z < m_highZ))
        return false;
    }
    return true;
  }

  // Order matters: the intersector comes first because it may refuse the points by throwing, and
  // nothing in this object's clipping state has changed by then. The flags follow, then the
  // filter's box, and the wiring last, as it depends on m_rectangular.
  void apply(OdUInt32 n, const OdGePoint2d* points, bool clipLower, double lowerZ, bool clipUpper, double upperZ)
  {
    m_pIntersector->setBoundary(n, points, clipLower, lowerZ, clipUpper, upperZ);   // refuses one point
    {
      OdGePoint2dArray kept;
      bool lower = false, upper = false;
      double lowZ = 0.0, upZ = 0.0;
      m_pIntersector->getBoundary(kept, lower, lowZ, upper, upZ);
      // Read back from the intersector rather than taken from the arguments, because it reports a
      // limit at -DBL_MAX (lower) or DBL_MAX (upper) as no limit even when the flag was passed as
      // true.
      m_clipping = !kept.isEmpty() || lower || upper;
    }
    // Without a boundary (Z limits alone) what the filter finds inside lies inside: it passes
    // whole, as inside a rectangle (the intersector would break meshes into their edges).
    m_rectangular = n == 0 || isRectangle(n, points);
    // Set when the second corner lies to the right of and below the first: (0,10) then (10,0) sets
    // it, (0,0) then (10,10) does not. Later boundaries leave it set, and the emit methods then
    // drop what they get.
    if (n == 2 && points[1].x > points[0].x && points[0].y > points[1].y) m_rejectAll = true;
    m_corners = n == 2;
    if (m_corners) {
      // The corners may come in either order, so they are sorted per axis: (10,5) and (0,0) give
      // low (0,0) and high (10,5). A missing Z limit becomes the widest finite range, which lets
      // strictlyInside test all three axes alike.
      m_low.set(std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y));
      m_high.set(std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y));
      m_lowZ = clipLower ? lowerZ : -DBL_MAX;
      m_highZ = clipUpper ? upperZ : DBL_MAX;
    }
    // The filter knows only the bounding box of the boundary. For a triangle, a primitive can lie
    // inside this box and still be outside the boundary, which is why wireOutputs looks at
    // m_rectangular.
    OdGeExtents2d box;
    for (OdUInt32 i = 0; i < n; ++i) box.addPoint(points[i]);
    m_pFilter->set(box, clipLower, lowerZ, clipUpper, upperZ);
    // Each feed is reattached after its node has the new boundary and before wireOutputs, which
    // takes the intersector feed's destination as it stands at that moment.
    m_pIntersector->input().removeSource(m_intersectorFeed);
    m_pIntersector->input().addSource(m_intersectorFeed);
    m_pFilter->input().removeSource(m_filterFeed);
    m_pFilter->input().addSource(m_filterFeed);
    wireOutputs();
  }
  void wireOutputs()
  {
    m_pIntersector->setDestinationGeometry(destGeometry());
    m_pIntersector->output().setDestination(destGeometry());
    m_pFilter->outsideOutput().setDestination(OdGiEmptyGeometry::kVoid());
    m_pFilter->intersectsOutput().setDestination(m_intersectorFeed.destination());
    // Inside the box means inside the boundary only for a rectangle, or when there are Z limits
    // alone; for other shapes the intersector still has to cut what the filter found inside.
    m_pFilter->insideOutput().setDestination(m_rectangular ? destGeometry() : m_intersectorFeed.destination());
  }

  OdGiOrthoPrismIntersectorPtr m_pIntersector;
  OdGiSpatialFilterPtr m_pFilter;
  OdGiConveyorConnector m_intersectorFeed;
  OdGiConveyorConnector m_filterFeed;
  bool m_rectangular = false;
  // Set in apply and not cleared anywhere in this class.
  bool m_rejectAll = false;
  bool m_clipping = false;   // the intersector holds a boundary or a Z limit
  bool m_corners = false;    // the boundary was given by two corners: m_low, m_high
  // Meaningful only while m_corners is true; other boundaries leave the old values in place.
  OdGePoint2d m_low, m_high;
  double m_lowZ = -DBL_MAX, m_highZ = DBL_MAX;
  // The last boundary given by points and a count (m_given: it stands).
  bool m_given = false;
  // A copy of the points, since the caller's array need not outlive the call; compared by exact
  // coordinates, without tolerance.
  std::vector<OdGePoint2d> m_givenPoints;
  bool m_givenLower = false, m_givenUpper = false;
  double m_givenLowerZ = 0.0, m_givenUpperZ = 0.0;
};

OdRxObjectPtr createOrthoClipper()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiOrthoClipperImpl, OdGiOrthoClipper>::createObject().get());
}
}  // namespace

// Registers the class with createOrthoClipper as its creator, so that callers get the
// implementation through the abstract class alone.
KIT_RX_DEFINE_CONS(OdGiOrthoClipper, OdGiConveyorNode, createOrthoClipper);
