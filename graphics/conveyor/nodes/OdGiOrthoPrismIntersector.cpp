// OdGiOrthoPrismIntersector: polylines are cut segment by segment at the boundary's edges and the
// Z planes, and the runs whose pieces lie inside are sent on; polygons are cut by the half-spaces
// of a convex boundary, or of each triangle of a concave one, and by the Z planes; shells are cut
// face by face the same way and stay shells; everything else reaches those through the
// simplifier's breakdown.
#include "graphics/conveyor/nodes/OdGiOrthoPrismIntersector.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGePolygonClip.h"
#include "geometry/OdGeTolerance.h"
#include "geometry/OdGeTriangulate.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/nodes/OdGiShellClip.h"
#include "graphics/conveyor/nodes/OdGiSimplifierNode.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
bool finitePrismPoint(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A vertical half-space: points p with (p - origin) . normal >= 0 in XY.
struct HalfSpace
{
  OdGePoint3d origin;
  OdGeVector3d normal;
};

class OdGiOrthoPrismIntersectorImpl : public OdGiSimplifierNode<OdGiOrthoPrismIntersector>
{
public:
  void setBoundary(const OdGePoint2dArray& points, bool clipLower, double lowerZ, bool clipUpper,
                   double upperZ) override
  {
    setBoundary(points.size(), points.getPtr(), clipLower, lowerZ, clipUpper, upperZ);
  }
  void setBoundary(OdUInt32 n, const OdGePoint2d* points, bool clipLower, double lowerZ, bool clipUpper,
                   double upperZ) override
  {
    if (n == 1 || (n && !points)) throw OdError(eInvalidInput);
    m_given.clear();
    for (OdUInt32 i = 0; i < n; ++i) m_given.append(points[i]);
    m_lower = clipLower ? lowerZ : -DBL_MAX;
    m_upper = clipUpper ? upperZ : DBL_MAX;
    m_ring.clear();
    if (n == 2) {
      const OdGePoint2d& a = points[0];
      const OdGePoint2d& b = points[1];
      m_ring.append(a);
      m_ring.append(OdGePoint2d(a.x, b.y));
      m_ring.append(b);
      m_ring.append(OdGePoint2d(b.x, a.y));
    } else {
      m_ring = m_given;
    }
    prepareRegions();
    updateLinks();
  }
  bool getBoundary(OdGePoint2dArray& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                   double& upperZ) const override
  {
    points = m_given;
    lowerZ = m_lower;
    upperZ = m_upper;
    clipLower = m_lower > -DBL_MAX;
    clipUpper = m_upper < DBL_MAX;
    return clipUpper;
  }
  void setDestinationGeometry(OdGiConveyorGeometry& destGeometry) override
  {
    OdGiConveyorNodeWiring::setDestinationGeometry(destGeometry);
  }

  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    clipPolyline(n, points, normal, extrusion, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    clipPolygon(n, points, normal, extrusion);
  }
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { clipPolyline(n, points, nullptr, nullptr, -1); }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal) override
  {
    clipPolygon(n, points, normal, nullptr);
  }
  // A shell that a convex boundary holds whole passes as it is; with Z limits alone it is sliced
  // with the vertices of its cut edges shared; any other is cut face by face into one shell
  // whose vertices, faces and edges keep their data where they stay.
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    bool allInside = numVertices > 0 && vertices && m_regions.size() <= 1;
    for (OdInt32 i = 0; allInside && i < numVertices; ++i) allInside = finitePrismPoint(vertices[i]) && inside(vertices[i]);
    if (allInside) {
      destGeometry().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
      return;
    }
    if (m_ring.size() < 3) {
      const double* lower = m_lower > -DBL_MAX ? &m_lower : nullptr;
      const double* upper = m_upper < DBL_MAX ? &m_upper : nullptr;
      if (odGiSliceShellByZ(destGeometry(), lower, upper, numVertices, vertices, faceListSize, faceList, edgeData,
                            faceData, vertexData))
        return;
    }
    odGiClipShell(
        destGeometry(),
        [this](const OdGePoint3dArray& polygon, OdArray<OdGePoint3dArray>& pieces) { cutPolygon(polygon, pieces); },
        numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { clipLine(a, b, true); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { clipLine(a, b, false); }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    return ownGeometry(m_ring.size() >= 3 || m_lower > -DBL_MAX || m_upper < DBL_MAX);
  }

private:
  void prepareRegions()
  {
    m_regions.clear();
    const OdUInt32 n = m_ring.size();
    if (n < 3) return;
    // A convex ring is one region; a concave one is split into triangles, each a region.
    double turn = 0.0;
    bool convex = true;
    for (OdUInt32 i = 0; i < n && convex; ++i) {
      const OdGeVector2d e0 = m_ring[(i + 1) % n] - m_ring[i];
      const OdGeVector2d e1 = m_ring[(i + 2) % n] - m_ring[(i + 1) % n];
      const double c = e0.x * e1.y - e0.y * e1.x;
      if (std::fabs(c) <= 1e-12 * (e0.length() * e1.length())) continue;
      if (turn == 0.0) turn = c;
      else if ((turn > 0.0) != (c > 0.0)) convex = false;
    }
    if (convex && turn != 0.0) {
      m_regions.append(regionOf(m_ring.getPtr(), n, turn > 0.0));
      return;
    }
    OdArray<OdInt32> faces;
    OdGePoint2dArray vertices;
    const OdInt32 count = odGeTriangulateToShell2d(m_ring.getPtr(), OdInt32(n), faces, vertices);
    for (OdInt32 t = 0; t < count; ++t) {
      const OdGePoint2d tri[3] = {vertices[OdUInt32(faces[OdUInt32(4 * t + 1)])],
                                  vertices[OdUInt32(faces[OdUInt32(4 * t + 2)])],
                                  vertices[OdUInt32(faces[OdUInt32(4 * t + 3)])]};
      const OdGeVector2d e0 = tri[1] - tri[0], e1 = tri[2] - tri[1];
      const double c = e0.x * e1.y - e0.y * e1.x;
      if (c != 0.0) m_regions.append(regionOf(tri, 3, c > 0.0));
    }
  }
  static OdArray<HalfSpace> regionOf(const OdGePoint2d* ring, OdUInt32 n, bool counterClockwise)
  {
    OdArray<HalfSpace> region;
    for (OdUInt32 i = 0; i < n; ++i) {
      const OdGeVector2d e = ring[(i + 1) % n] - ring[i];
      const double length = e.length();
      if (length == 0.0) continue;
      HalfSpace h;
      h.origin = OdGePoint3d(ring[i].x, ring[i].y, 0.0);
      h.normal = counterClockwise ? OdGeVector3d(-e.y / length, e.x / length, 0.0)
                                  : OdGeVector3d(e.y / length, -e.x / length, 0.0);
      region.append(h);
    }
    return region;
  }

  // Even-odd test against the ring, then the Z limits.
  bool inside(const OdGePoint3d& p) const
  {
    if (!(p.z >= m_lower && p.z <= m_upper)) return false;
    const OdUInt32 n = m_ring.size();
    if (n < 3) return true;
    bool in = false;
    for (OdUInt32 i = 0, j = n - 1; i < n; j = i++) {
      const OdGePoint2d& a = m_ring[i];
      const OdGePoint2d& b = m_ring[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  }

  // The parameters in (0, 1) where the segment a-b meets the boundary's edges or a Z plane.
  void crossings(const OdGePoint3d& a, const OdGePoint3d& b, OdGeDoubleArray& t) const
  {
    t.clear();
    t.append(0.0);
    t.append(1.0);
    const OdGeVector3d d = b - a;
    const OdUInt32 n = m_ring.size();
    for (OdUInt32 i = 0; n >= 3 && i < n; ++i) {
      const OdGePoint2d& p = m_ring[i];
      const OdGeVector2d e = m_ring[(i + 1) % n] - p;
      const double den = d.x * e.y - d.y * e.x;
      if (den == 0.0) continue;
      const double wx = p.x - a.x, wy = p.y - a.y;
      const double s = (wx * e.y - wy * e.x) / den;   // along the segment
      const double u = (wx * d.y - wy * d.x) / den;   // along the edge
      if (s > 0.0 && s < 1.0 && u >= 0.0 && u <= 1.0) t.append(s);
    }
    for (double z : {m_lower, m_upper}) {
      if (std::fabs(z) == DBL_MAX || d.z == 0.0) continue;
      const double s = (z - a.z) / d.z;
      if (s > 0.0 && s < 1.0) t.append(s);
    }
    std::sort(t.begin(), t.end());
  }

  void flush(const OdGeVector3d* normal, const OdGeVector3d* extrusion, OdGsMarker marker)
  {
    if (!m_run.isEmpty()) destGeometry().emitPolyline(OdInt32(m_run.size()), m_run.getPtr(), normal, extrusion, marker);
    m_run.clear();
  }

  void clipPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker)
  {
    if (n <= 0 || !points) return;
    m_run.clear();
    if (n == 1) {
      if (finitePrismPoint(points[0]) && inside(points[0])) destGeometry().emitPolyline(1, points, normal, extrusion, marker);
      return;
    }
    bool whole = true;
    OdGeDoubleArray t;
    for (OdInt32 i = 0; i + 1 < n; ++i) {
      const OdGePoint3d& a = points[i];
      const OdGePoint3d& b = points[i + 1];
      if (!finitePrismPoint(a) || !finitePrismPoint(b)) {   // a segment without a place is dropped
        whole = false;
        flush(normal, extrusion, -1);
        continue;
      }
      crossings(a, b, t);
      const OdGeVector3d d = b - a;
      for (OdUInt32 k = 0; k + 1 < t.size(); ++k) {
        if (t[k + 1] <= t[k]) continue;
        const OdGePoint3d from = a + d * t[k], to = a + d * t[k + 1];
        if (!inside(a + d * ((t[k] + t[k + 1]) / 2.0))) {
          whole = false;
          flush(normal, extrusion, -1);
          continue;
        }
        if (m_run.isEmpty()) m_run.append(from);
        else if (!(m_run.last() == from)) {
          whole = false;
          flush(normal, extrusion, -1);
          m_run.append(from);
        }
        if (t.size() > 2) whole = false;
        m_run.append(to);
      }
    }
    if (whole && m_run.size() == OdUInt32(n)) {
      m_run.clear();
      destGeometry().emitPolyline(n, points, normal, extrusion, marker);
      return;
    }
    flush(normal, extrusion, -1);
  }

  void clipPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion)
  {
    if (n <= 0 || !points) return;
    if (n < 3) {
      clipPolyline(n, points, nullptr, extrusion, -1);
      return;
    }
    OdGePoint3dArray polygon;
    bool allInside = true;
    for (OdInt32 i = 0; i < n; ++i) {
      if (!finitePrismPoint(points[i])) return;   // no region can be formed from it
      polygon.append(points[i]);
      allInside = allInside && inside(points[i]);
    }
    // A convex boundary holds a polygon whose corners it holds; a concave one may not.
    if (allInside && m_regions.size() <= 1) {
      destGeometry().emitPolygon(n, points, normal, extrusion);
      return;
    }
    OdArray<OdGePoint3dArray> pieces;
    cutPolygon(polygon, pieces);
    for (const OdGePoint3dArray& piece : pieces)
      if (piece.size() >= 3) destGeometry().emitPolygon(OdInt32(piece.size()), piece.getPtr(), normal, extrusion);
  }

  // The parts of a polygon inside the Z limits and each region of the boundary, one entry per
  // region (empty where nothing of it is inside); none for a boundary without area.
  void cutPolygon(const OdGePoint3dArray& polygon, OdArray<OdGePoint3dArray>& pieces) const
  {
    const OdGeTolerance tol;
    OdGePoint3dArray zCut, work;
    zCut = polygon;
    if (m_lower > -DBL_MAX) {
      odGeClipPolygonByPlane3d(zCut, work, OdGePoint3d(0, 0, m_lower), OdGeVector3d(0, 0, 1), tol);
      zCut = work;
    }
    if (m_upper < DBL_MAX && zCut.size() >= 3) {
      odGeClipPolygonByPlane3d(zCut, work, OdGePoint3d(0, 0, m_upper), OdGeVector3d(0, 0, -1), tol);
      zCut = work;
    }
    if (zCut.size() < 3) zCut.clear();
    if (m_regions.isEmpty()) {
      if (m_ring.size() < 3) pieces.append(zCut);
      return;
    }
    for (OdUInt32 r = 0; r < m_regions.size(); ++r) {
      OdGePoint3dArray piece = zCut;
      const OdArray<HalfSpace>& region = m_regions[r];
      for (OdUInt32 h = 0; h < region.size() && piece.size() >= 3; ++h) {
        odGeClipPolygonByPlane3d(piece, work, region[h].origin, region[h].normal, tol);
        piece = work;
      }
      if (piece.size() < 3) piece.clear();
      pieces.append(piece);
    }
  }

  // An infinite line (or a ray from a) is cut to the parts inside; without a boundary and with
  // a horizontal direction it passes whole or not at all.
  void clipLine(const OdGePoint3d& a, const OdGePoint3d& b, bool infinite)
  {
    if (!finitePrismPoint(a) || !finitePrismPoint(b)) return;
    const OdGeVector3d d = b - a;
    if (d.isZeroLength()) return;
    double lo = infinite ? -DBL_MAX : 0.0, hi = DBL_MAX;
    // Z slab.
    for (int side = 0; side < 2; ++side) {
      const double z = side ? m_upper : m_lower;
      if (std::fabs(z) == DBL_MAX) continue;
      if (d.z == 0.0) {
        if (side ? a.z > z : a.z < z) return;
        continue;
      }
      const double s = (z - a.z) / d.z;
      if ((d.z > 0.0) != (side == 1)) lo = std::max(lo, s);
      else hi = std::min(hi, s);
    }
    if (lo > hi) return;
    if (m_ring.size() < 3) {
      if (lo == -DBL_MAX && hi == DBL_MAX) destGeometry().emitXline(a, b);
      else if (hi == DBL_MAX) destGeometry().emitRay(a + d * lo, a + d * (lo + 1.0));
      else if (lo == -DBL_MAX) destGeometry().emitRay(a + d * hi, a + d * (hi - 1.0));
      else emitSegment(a + d * lo, a + d * hi);
      return;
    }
    // Within the boundary's box the line is a segment; cut it as a polyline.
    double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX;
    for (OdUInt32 i = 0; i < m_ring.size(); ++i) {
      minX = std::min(minX, m_ring[i].x);
      maxX = std::max(maxX, m_ring[i].x);
      minY = std::min(minY, m_ring[i].y);
      maxY = std::max(maxY, m_ring[i].y);
    }
    const double dxy2 = d.x * d.x + d.y * d.y;
    if (dxy2 == 0.0) return;   // a vertical line meets the prism's caps only
    const double reach = std::hypot(maxX - minX, maxY - minY) + std::hypot(a.x - minX, a.y - minY);
    const double span = reach / std::sqrt(dxy2);
    lo = std::max(lo, -span);
    hi = std::min(hi, span);
    if (lo > hi) return;
    const OdGePoint3d segment[2] = {a + d * lo, a + d * hi};
    clipPolyline(2, segment, nullptr, nullptr, -1);
  }
  void emitSegment(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    const OdGePoint3d segment[2] = {a, b};
    destGeometry().emitPolyline(2, segment, nullptr, nullptr, -1);
  }

  OdGePoint2dArray m_given;   // as passed in
  OdGePoint2dArray m_ring;    // a rectangle expanded to its corners
  OdArray<OdArray<HalfSpace>> m_regions;
  double m_lower = -DBL_MAX;
  double m_upper = DBL_MAX;
  OdGePoint3dArray m_run;
};

OdRxObjectPtr createPrismIntersector()
{
  return OdRxObjectPtr(
      OdRxObjectImpl<OdGiOrthoPrismIntersectorImpl, OdGiOrthoPrismIntersector>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiOrthoPrismIntersector, OdGiConveyorNode, createPrismIntersector);
