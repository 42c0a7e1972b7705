// The XY and plane projectors: one parallel projection onto a plane along its normal, applied to
// every primitive. Projecting onto z = 0 this way keeps x and y exactly and makes z exactly 0.
#include <cstdlib>
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiPlaneProjector.h"
#include "graphics/conveyor/nodes/OdGiXYProjector.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Flattens primitives on their way down the chain by removing the part of each point and vector
// that lies along the plane's unit normal. setPlane derives the direction, origin and matrix that
// all later calls read; point lists go through point(), whole curves through the matrix, and both
// forms must describe the same projection. Circles and arcs stay circular only when they are
// parallel to the plane, and otherwise leave as elliptical arcs. Results are built in members that
// are reused from call to call, so one object cannot serve two calls at once.
const double kTwoPi = 6.283185307179586476925286766559;

// The shared body of both projectors; Interface is the node interface to implement. Pointers
// passed to the destination lead to scratch members or locals, so they hold good only during that
// call, and a receiver that needs the data later must copy it.
template <class Interface>
class OdGiProjectorImpl : public OdGiConveyorNodeImpl<Interface>, public OdGiConveyorGeometry
{
public:
  OdGiProjectorImpl() { setPlane(OdGePlane::kXYPlane); }

  void enable() override
  {
    // An unchanged state returns early, so the links are not rebuilt for nothing.
    if (m_enabled) return;
    m_enabled = true;
    this->updateLinks();
  }
  void disable() override
  {
    if (!m_enabled) return;
    m_enabled = false;
    this->updateLinks();
  }
  bool isEnabled() const override { return m_enabled; }

  // OdGiConveyorGeometry.
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex, OdUInt32 endIndex) override
  {
    // The polyline itself stays untouched and the projection travels as a matrix. The order
    // matters: the caller's transform is applied first, then the flattening; swapped, the
    // transform could lift the result off the plane again.
    const OdGeMatrix3d m = xfm ? m_matrix * *xfm : m_matrix;
    dest().emitPline(polyline, &m, fromIndex, endIndex);
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    const OdGePoint3d* p = projected(n, points);
    dest().emitPolyline(n, p, snapped(normal), projectedExtrusion(extrusion), marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    const OdGePoint3d* p = projected(n, points);
    dest().emitPolygon(n, p, snapped(normal), projectedExtrusion(extrusion));
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { dest().emitXline(point(a), point(b)); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { dest().emitRay(point(a), point(b)); }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    // The grid has rows * columns vertices but one face less each way: 3 rows by 4 columns give 12
    // vertices and 2 * 3 = 6 faces. These counts set how many normals are read from the caller's
    // arrays.
    const OdInt32 n = rows > 0 && columns > 0 ? rows * columns : 0;
    const OdGePoint3d* p = projected(n, vertices);
    const OdInt32 faces = rows > 1 && columns > 1 ? (rows - 1) * (columns - 1) : 0;
    dest().emitMesh(rows, columns, p, edgeData, faceCopy(faceData, faces), vertexCopy(vertexData, n));
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    const OdGePoint3d* p = projected(numVertices, vertices);
    // Projection keeps the number and order of the vertices, so the face list and the edge data
    // stay valid as they are.
    dest().emitShell(numVertices, p, faceListSize, faceList, edgeData,
                     faceCopy(faceData, faceCount(faceListSize, faceList)), vertexCopy(vertexData, numVertices));
  }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    const OdGePoint3d* p = projected(numVertices, vertices);
    dest().emitTrueTypeOutline(numVertices, p, faceListSize, faceList, pointTypes,
                               faceCopy(faceData, faceCount(faceListSize, faceList)));
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    int status = 0;
    m_circArc.set(a, b, c, status);
    if (status == 0) {
      // The three points only fix the circle; the full range of angles makes it closed before it
      // becomes an ellipse.
      m_circArc.setAngles(0.0, kTwoPi);
      m_ellipArc.set(m_circArc);
      // A tilted circle flattens to an ellipse: radius 2 at 60 degrees to the plane gives
      // semi-axes 2 and 2 * cos 60 = 1.
      m_ellipArc.transformBy(m_matrix);
      dest().emitEllipArc(m_ellipArc, nullptr, kOdGiArcChord, projectedExtrusion(extrusion));
    } else if (status == 8) {
      // No circle was set up in this case, so the three projected points are joined in the order
      // given. Any other nonzero status leaves a single point at a.
      const OdGePoint3d three[3] = {point(a), point(b), point(c)};
      dest().emitPolyline(3, three, nullptr, projectedExtrusion(extrusion), -1);
    } else {
      const OdGePoint3d one = point(a);
      dest().emitPolyline(1, &one, nullptr, projectedExtrusion(extrusion), -1);
    }
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    // A circle parallel to the plane only shifts along the normal, so its radius holds. This test
    // comes first, so a zero radius with such a normal still leaves as a circle.
    if (parallel(normal)) {
      dest().emitCircle(point(center), radius, *snapped(&normal), projectedExtrusion(extrusion));
    } else if (radius != 0.0) {
      m_circArc.set(center, normal, radius);
      m_ellipArc.set(m_circArc);
      m_ellipArc.transformBy(m_matrix);
      // The start is evaluated after the transform, so it lies on the flattened ellipse. Giving it
      // as both ends makes them exactly equal, with no rounding gap between angle 0 and the full
      // turn.
      const OdGePoint3d start = m_ellipArc.evalPoint(m_ellipArc.startAng());
      const OdGePoint3d ends[2] = {start, start};
      dest().emitEllipArc(m_ellipArc, ends, kOdGiArcChord, projectedExtrusion(extrusion));
    } else {
      const OdGePoint3d one = point(center);
      dest().emitPolyline(1, &one, nullptr, projectedExtrusion(extrusion), -1);
    }
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    int status = 0;
    m_circArc.set(a, b, c, status);
    if (status != 0) {
      const OdGePoint3d three[3] = {point(a), point(b), point(c)};
      // Without an arc the type still decides the form: the simple type stays an open line, the
      // others become a closed polygon.
      if (arcType != kOdGiArcSimple) dest().emitPolygon(3, three, nullptr, projectedExtrusion(extrusion));
      else dest().emitPolyline(3, three, nullptr, projectedExtrusion(extrusion), -1);
      return;
    }
    m_ellipArc.set(m_circArc);
    m_ellipArc.transformBy(m_matrix);
    // The ends come from the caller's points rather than from the curve, so they match
    // neighbouring geometry projected from the same points.
    const OdGePoint3d ends[2] = {point(a), point(c)};
    dest().emitEllipArc(m_ellipArc, ends, arcType, projectedExtrusion(extrusion));
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    if (parallel(normal)) {
      // snapped keeps the side the normal points to. An arc with normal (0, 0, -1) on the XY plane
      // keeps that normal, and so its sweep sense; forcing the plane's own normal would mirror it.
      dest().emitCircularArc(point(center), radius, *snapped(&normal), vector(startVector), sweepAngle, arcType,
                             projectedExtrusion(extrusion));
      return;
    }
    // Angles count from startVector, so the range is 0 to sweepAngle.
    m_circArc.set(center, normal, startVector, radius, 0.0, sweepAngle);
    m_ellipArc.set(m_circArc);
    m_ellipArc.transformBy(m_matrix);
    dest().emitEllipArc(m_ellipArc, nullptr, arcType, projectedExtrusion(extrusion));
  }
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    // Works on a copy because the caller's arc is const and must stay as it is.
    m_ellipArc = ellipArc;
    m_ellipArc.transformBy(m_matrix);
    OdGePoint3d ends[2];
    if (endPointOverrides) {
      ends[0] = point(endPointOverrides[0]);
      ends[1] = point(endPointOverrides[1]);
    }
    // Without overrides the local array holds nothing of use, so null is passed on instead.
    dest().emitEllipArc(m_ellipArc, endPointOverrides ? ends : nullptr, arcType, projectedExtrusion(extrusion));
  }
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override
  {
    m_nurbs = nurbsCurve;
    // The fit data goes first, so that only the control points are mapped. A parallel projection
    // of them gives the exact projected curve with the weights unchanged.
    m_nurbs.purgeFitData();
    m_nurbs.transformBy(m_matrix);
    dest().emitNurbs(m_nurbs);
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    // Both vectors lose their part along the normal, so tilted text is foreshortened: on the XY
    // plane direction (1, 0, 1) becomes (1, 0, 0).
    dest().emitText(point(position), vector(direction), vector(upVector), msg, length, raw, style,
                    projectedExtrusion(extrusion));
  }
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    dest().emitTextWithExtents(point(position), vector(direction), vector(upVector), msg, length, raw, style,
                               projectedExtrusion(extrusion), extents);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    dest().emitShape(point(position), vector(direction), vector(upVector), shapeNumber, style,
                     projectedExtrusion(extrusion));
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    dest().emitRasterImage(point(origin), vector(u), vector(v), image, boundary, count, transparency, brightness,
                           contrast, fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    dest().emitMetafile(point(origin), vector(u), vector(v), metafile, dcAligned, allowClipping);
  }
  OdInt32 boundsTestLevel() const override { return this->destGeometry().boundsTestLevel(); }
  bool testBounds(OdInt32 itemId, const OdGePoint3d& referencePoint, const OdGeBoundBlock3d* bounds) override
  {
    if (!bounds) return dest().testBounds(itemId, point(referencePoint), nullptr);
    OdGePoint3d base;
    OdGeVector3d d1, d2, d3;
    // The block is flattened by its base and three sides. On the XY plane a side (0, 0, 4) becomes
    // zero, leaving a block without thickness.
    bounds->get(base, d1, d2, d3);
    const OdGeBoundBlock3d flat(point(base), vector(d1), vector(d2), vector(d3));
    return dest().testBounds(itemId, point(referencePoint), &flat);
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    return m_enabled ? static_cast<OdGiConveyorGeometry*>(this) : nullptr;
  }

  // The plane, its unit normal N and the projection along N.
  void setPlane(const OdGePlane& plane)
  {
    m_plane = plane;
    m_direction = plane.normal();
    // The formulas below need a unit normal; with length 2 they would take away four times the
    // part along it.
    m_direction.normalize();
    m_reversed = -m_direction;
    m_origin = plane.pointOnPlane();
    const double d = -m_direction.dotProduct(m_origin.asVector());
    const double n[3] = {m_direction.x, m_direction.y, m_direction.z};
    m_matrix = OdGeMatrix3d::kIdentity;
    for (int i = 0; i < 3; ++i) {
      // The matrix is I - N * N^T with the translation -N * d. For the plane z = 5, N is (0, 0, 1)
      // and d is -5, so the z row becomes 0, 0, 0, 5 and (1, 2, 9) lands on (1, 2, 5).
      for (int j = 0; j < 3; ++j) m_matrix.entry[i][j] = (i == j ? 1.0 : 0.0) - n[i] * n[j];
      m_matrix.entry[i][3] = -n[i] * d;
    }
  }

  OdGePlane m_plane;
  OdGeVector3d m_direction;
  OdGeVector3d m_reversed;

private:
  OdGiConveyorGeometry& dest() { return this->destGeometry(); }
  OdGePoint3d point(const OdGePoint3d& p) const
  {
    return p - m_direction * m_direction.dotProduct(p - m_origin);
  }
  // Directions have no position, so the plane's origin plays no part here.
  OdGeVector3d vector(const OdGeVector3d& v) const { return v - m_direction * m_direction.dotProduct(v); }
  // A flattened face can only look along N or against it, so the nearer one is chosen: on the XY
  // plane (0.6, 0, -0.8) gives (0, 0, -1). A normal lying in the plane, or a zero one, counts as
  // N.
  const OdGeVector3d& snap(const OdGeVector3d& n) const
  {
    return n.dotProduct(m_direction) >= 0.0 ? m_direction : m_reversed;
  }
  const OdGeVector3d* snapped(const OdGeVector3d* normal)
  {
    if (!normal) return nullptr;
    // Kept in a member because the caller gets a pointer to it; the next call overwrites it.
    m_normal = snap(*normal);
    return &m_normal;
  }
  bool parallel(const OdGeVector3d& normal) const
  {
    // A zero normal gives no tilt to work with, so it is treated as parallel and later snaps to N.
    return normal.isZeroLength() || normal.isParallelTo(m_direction);
  }
  const OdGeVector3d* projectedExtrusion(const OdGeVector3d* extrusion)
  {
    if (!extrusion) return nullptr;
    m_extrusion = vector(*extrusion);
    // An extrusion straight along N leaves no trace on the plane, so the primitive goes on without
    // one. The comparison is exact: any remainder, however small, is passed on as an extrusion.
    if (m_extrusion.x == 0.0 && m_extrusion.y == 0.0 && m_extrusion.z == 0.0) return nullptr;
    return &m_extrusion;
  }
  const OdGePoint3d* projected(OdInt32 n, const OdGePoint3d* points)
  {
    if (n <= 0 || !points) return nullptr;
    // The buffer is reused, so the result lasts until the next call. The pointer is taken after
    // the resize, which may move the storage.
    m_points.resize(OdUInt32(n));
    OdGePoint3d* out = m_points.begin();
    for (OdInt32 i = 0; i < n; ++i) out[i] = point(points[i]);
    return out;
  }
  static OdInt32 faceCount(OdInt32 faceListSize, const OdInt32* faceList)
  {
    OdInt32 faces = 0;
    // Each entry is a count followed by that many indices; a negative count marks a hole and is
    // not a face. For {4, 0,1,2,3, -3, 4,5,6} the walk stops at 0 and 5 and counts one face.
    for (OdInt32 at = 0; faceList && at < faceListSize; at += 1 + std::abs(faceList[at]))
      if (faceList[at] > 0) ++faces;
    return faces;
  }
  const OdGiFaceData* faceCopy(const OdGiFaceData* faceData, OdInt32 faces)
  {
    // Data without normals has nothing to flatten and goes on as the caller's own pointer.
    // Otherwise a copy gets the snapped normals, and the caller's array must hold at least as many
    // as there are faces.
    if (!faceData || !faceData->normals()) return faceData;
    m_faceNormals.resize(OdUInt32(faces > 0 ? faces : 0));
    for (OdInt32 i = 0; i < faces; ++i) m_faceNormals[OdUInt32(i)] = snap(faceData->normals()[i]);
    m_faceData = *faceData;
    m_faceData.setNormals(m_faceNormals.getPtr());
    return &m_faceData;
  }
  // Works like faceCopy but with its own buffers, because a mesh or shell sends both results in
  // one call.
  const OdGiVertexData* vertexCopy(const OdGiVertexData* vertexData, OdInt32 vertices)
  {
    if (!vertexData || !vertexData->normals()) return vertexData;
    m_vertexNormals.resize(OdUInt32(vertices > 0 ? vertices : 0));
    for (OdInt32 i = 0; i < vertices; ++i) m_vertexNormals[OdUInt32(i)] = snap(vertexData->normals()[i]);
    m_vertexData = *vertexData;
    m_vertexData.setNormals(m_vertexNormals.getPtr());
    return &m_vertexData;
  }

  bool m_enabled = false;
  OdGePoint3d m_origin;
  OdGeMatrix3d m_matrix;
  OdGePoint3dArray m_points;
  OdGeVector3dArray m_faceNormals;
  OdGeVector3dArray m_vertexNormals;
  OdGeVector3d m_extrusion;
  OdGeVector3d m_normal;
  OdGeCircArc3d m_circArc;
  OdGeEllipArc3d m_ellipArc;
  OdGeNurbCurve3d m_nurbs;
  OdGiFaceData m_faceData;
  OdGiVertexData m_vertexData;
};

// Adds no way to reach the protected setPlane, so the plane stays the XY plane set by the
// constructor.
class OdGiXYProjectorImpl : public OdGiProjectorImpl<OdGiXYProjector>
{
};

class OdGiPlaneProjectorImpl : public OdGiProjectorImpl<OdGiPlaneProjector>
{
public:
  // No relinking is needed, because the links depend only on the enabled flag; the new plane
  // applies from the next primitive on.
  void setProjectionPlane(const OdGePlane& plane) override { setPlane(plane); }
  const OdGePlane& projectionPlane() const override { return m_plane; }
  const OdGeVector3d& projectionDirection() const override { return m_direction; }
};

OdRxObjectPtr createXYProjector()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiXYProjectorImpl, OdGiXYProjector>::createObject().get());
}
OdRxObjectPtr createPlaneProjector()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiPlaneProjectorImpl, OdGiPlaneProjector>::createObject().get());
}
}  // namespace

// The implementations and factories are local to this source, so these definitions are what ties
// them to the public interfaces.
KIT_RX_DEFINE_CONS(OdGiXYProjector, OdGiConveyorNode, createXYProjector);
KIT_RX_DEFINE_CONS(OdGiPlaneProjector, OdGiConveyorNode, createPlaneProjector);
