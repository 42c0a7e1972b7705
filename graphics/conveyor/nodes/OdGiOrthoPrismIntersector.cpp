// OdGiOrthoPrismIntersector: polylines are cut segment by segment at the boundary's edges and the
// Z planes, and the runs whose pieces lie inside are sent on; polygons are cut by the half-spaces
// of a convex boundary, or of each triangle of a concave one, and by the Z planes; shells are cut
// face by face the same way and stay shells. Curves, shapes and texts are broken down by the
// simplifier into a recorder first: when nothing of the breakdown was cut they pass on whole (an
// exact circle, a text), otherwise the recorded parts are played on.
#include "graphics/conveyor/nodes/OdGiOrthoPrismIntersector.h"
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <vector>
#include <cmath>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGePolygonClip.h"
#include "geometry/OdGeTolerance.h"
#include "geometry/OdGeTriangulate.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiGeometryRecorder.h"
#include "graphics/conveyor/nodes/OdGiShellClip.h"
#include "graphics/conveyor/nodes/OdGiSimplifierNode.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/color/OdCmEntityColor.h"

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
    // Every view sets its field here at each update: the points go in at once, not one by one.
    m_given.clear();
    if (n) m_given.insertRange(0, points, points + n);
    m_lower = clipLower ? lowerZ : -DBL_MAX;
    m_upper = clipUpper ? upperZ : DBL_MAX;
    m_ring.clear();
    if (n == 2) {
      const OdGePoint2d& a = points[0];
      const OdGePoint2d& b = points[1];
      const OdGePoint2d corners[4] = {a, OdGePoint2d(a.x, b.y), b, OdGePoint2d(b.x, a.y)};
      m_ring.insertRange(0, corners, corners + 4);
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
  void setTextsWhole(bool on) override { m_textsWhole = on; }

  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    m_linearSeen = m_polylineSeen = true;
    if (!clipPolyline(n, points, normal, extrusion, marker)) m_clipped = true;
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    m_polygonSeen = true;
    clipPolygon(n, points, normal, extrusion);
  }
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override
  {
    if (!clipPolyline(n, points, nullptr, nullptr, -1)) m_clipped = true;
  }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal) override
  {
    m_polygonSeen = true;
    clipPolygon(n, points, normal, nullptr);
  }

  // Curves and shapes: whole when their breakdown lost nothing, else the clipped breakdown.
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    if (recordWhole([&] { OdGiGeometrySimplifier::emitCircle(center, radius, normal, extrusion); }))
      destGeometry().emitCircle(center, radius, normal, extrusion);
  }
  void emitCircleThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                               const OdGeVector3d* extrusion) override
  {
    if (recordWhole([&] { OdGiGeometrySimplifier::emitCircleThroughPoints(first, second, third, extrusion); }))
      destGeometry().emitCircleThroughPoints(first, second, third, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                            OdGiArcType arcType, const OdGeVector3d* extrusion) override
  {
    if (recordWhole([&] { OdGiGeometrySimplifier::emitArcThroughPoints(first, second, third, arcType, extrusion); }))
      destGeometry().emitArcThroughPoints(first, second, third, arcType, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    if (recordWhole([&] {
          OdGiGeometrySimplifier::emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
        }))
      destGeometry().emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    if (recordWhole([&] { OdGiGeometrySimplifier::emitEllipArc(arc, endPointOverrides, arcType, extrusion); }))
      destGeometry().emitEllipArc(arc, endPointOverrides, arcType, extrusion);
  }
  void emitNurbs(const OdGeNurbCurve3d& curve) override
  {
    if (recordWhole([&] { OdGiGeometrySimplifier::emitNurbs(curve); })) destGeometry().emitNurbs(curve);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    if (recordWhole([&] {
          OdGiGeometrySimplifier::emitShape(position, direction, upVector, shapeNumber, style, extrusion);
        }))
      destGeometry().emitShape(position, direction, upVector, shapeNumber, style, extrusion);
  }
  // A text passes whole when its breakdown lost nothing and drew something; a cut one arrives as
  // its parts, filled unless it is an SHX text outside the shaded modes (whole, when something of
  // it is inside, while texts pass whole).
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    const auto breakdown = [&] {
      OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, style, extrusion);
    };
    if (recording()) {
      breakdown();
      return;
    }
    m_linearSeen = m_polylineSeen = m_polygonSeen = m_shellSeen = false;
    const OdUInt32 end = record(breakdown);
    if ((m_clipped || m_cut) && m_textsWhole) {
      // Some of it inside: the text as it is, for the output's own clip.
      m_recorder.rewind();
      if (end) destGeometry().emitText(position, direction, upVector, msg, length, raw, style, extrusion);
    } else if (m_clipped || m_cut) {
      OdGiConveyorContext* context = drawContext();
      OdGiSubEntityTraits* traits = context ? &context->subEntityTraits() : nullptr;
      const OdGiFillType before = traits ? traits->fillType() : kOdGiFillNever;
      const bool shx = style && (style->flags() & OdGiTextStyle::kShxFont);
      if (traits) {
        traits->setFillType(!shx || renderMode() > kHiddenLine ? kOdGiFillAlways : kOdGiFillNever);
        context->onTraitsModified();
      }
      replay(end);
      if (traits) {
        traits->setFillType(before);
        context->onTraitsModified();
      }
    } else if (m_linearSeen || m_polylineSeen || m_polygonSeen || m_shellSeen) {
      destGeometry().emitText(position, direction, upVector, msg, length, raw, style, extrusion);
    }
  }
  // A raster image: its outline is cut like a polygon and each part inside goes on as the image
  // with that part, in pixel coordinates, as its clip boundary; an image held whole passes as it
  // is, one wholly outside not at all.
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    const auto passOn = [&](const OdGePoint2d* points, OdUInt32 n) {
      destGeometry().emitRasterImage(origin, u, v, image, points, n, transparency, brightness, contrast, fade);
    };
    if (!image || image->pixelWidth() == 0 || image->pixelHeight() == 0) {
      passOn(boundary, count);
      return;
    }
    // Pixel coordinates: pixel centres at whole numbers, x along u and y down from the top row.
    const double w = image->pixelWidth(), h = image->pixelHeight();
    const OdGePoint3d top = origin + u * 0.5 + v * (h - 0.5);
    const OdGeVector3d down = -v;
    OdGePoint2dArray outline;
    if (!boundary || count < 2) {
      const OdGePoint2d corners[4] = {{-0.5, -0.5}, {w - 0.5, -0.5}, {w - 0.5, h - 0.5}, {-0.5, h - 0.5}};
      outline.insertRange(0, corners, corners + 4);
    } else if (count == 2) {
      const OdGePoint2d& a = boundary[0];
      const OdGePoint2d& b = boundary[1];
      const OdGePoint2d corners[4] = {a, OdGePoint2d(a.x, b.y), b, OdGePoint2d(b.x, a.y)};
      outline.insertRange(0, corners, corners + 4);
    } else {
      outline.insertRange(0, boundary, boundary + count);
    }
    OdGePoint3dArray polygon;
    polygon.reserve(outline.size());
    bool allInside = true;
    for (const OdGePoint2d& p : outline) {
      const OdGePoint3d world = top + u * p.x + down * p.y;
      if (!finitePrismPoint(world)) {
        m_cut = true;
        return;
      }
      allInside = allInside && inside(world);
      polygon.append(world);
    }
    if (allInside && m_regions.size() <= 1) {
      passOn(boundary, count);
      return;
    }
    m_cut = true;
    // Back into pixel coordinates through the normal equations of the image's two axes.
    const double uu = u.dotProduct(u), ud = u.dotProduct(down), dd = down.dotProduct(down);
    const double det = uu * dd - ud * ud;
    if (!(std::fabs(det) > 1e-300)) return;
    OdArray<OdGePoint3dArray> pieces;
    cutPolygon(polygon, pieces);
    OdGePoint2dArray part;
    for (const OdGePoint3dArray& piece : pieces) {
      if (piece.size() < 3) continue;
      part.clear();
      for (const OdGePoint3d& p : piece) {
        const OdGeVector3d d = p - top;
        const double du = d.dotProduct(u), dv = d.dotProduct(down);
        part.append(OdGePoint2d((du * dd - dv * ud) / det, (dv * uu - du * ud) / det));
      }
      passOn(part.getPtr(), part.size());
    }
  }
  // A mesh that a convex boundary holds whole passes as it is; any other of two rows and columns
  // or more is cut as the shell of its quadrilaterals (its faces, edges and vertices keep their
  // data), so that what follows fills and outlines faces, not polygons (a shaded view lights
  // them); a mesh of one row or column is cut as its lines.
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    const bool sized = rows > 0 && columns > 0 && rows <= INT32_MAX / columns;
    if (sized && wholeInside(rows * columns, vertices)) {
      m_shellSeen = true;
      m_cut = m_cut || m_ring.size() >= 3;
      destGeometry().emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
      return;
    }
    if (!sized || rows < 2 || columns < 2 || OdInt64(rows - 1) * (columns - 1) > INT32_MAX / 5) {
      OdGiGeometrySimplifier::emitMesh(rows, columns, vertices, edgeData, faceData, vertexData);
      return;
    }
    // Face (r, c) is h, h + 1, h + columns + 1, h + columns (h = r x columns + c), its sides the
    // mesh's edges along row r, down column c + 1, along row r + 1 and down column c; edges
    // along the rows come first in the mesh's order, then those down the columns.
    const OdInt32 R = rows, C = columns;
    std::vector<OdInt32> faces, edgeOf;
    faces.reserve(size_t(R - 1) * size_t(C - 1) * 5);
    edgeOf.reserve(size_t(R - 1) * size_t(C - 1) * 4);
    for (OdInt32 r = 0; r + 1 < R; ++r)
      for (OdInt32 c = 0; c + 1 < C; ++c) {
        const OdInt32 h = r * C + c;
        faces.insert(faces.end(), {4, h, h + 1, h + C + 1, h + C});
        edgeOf.insert(edgeOf.end(), {r * (C - 1) + c, R * (C - 1) + (c + 1) * (R - 1) + r, (r + 1) * (C - 1) + c,
                                     R * (C - 1) + c * (R - 1) + r});
      }
    OdGiEdgeData edges;
    std::vector<OdUInt16> colors;
    std::vector<OdCmEntityColor> trueColors;
    std::vector<OdDbStub*> layers, linetypes;
    std::vector<OdGsMarker> markers;
    std::vector<OdUInt8> visibility;
    if (edgeData) {
      edges.setColors(byShellEdge(edgeData->colors(), edgeOf, colors));
      edges.setTrueColors(byShellEdge(edgeData->trueColors(), edgeOf, trueColors));
      edges.setLayers(byShellEdge(edgeData->layerIds(), edgeOf, layers));
      edges.setLinetypes(byShellEdge(edgeData->linetypeIds(), edgeOf, linetypes));
      edges.setSelectionMarkers(byShellEdge(edgeData->selectionMarkers(), edgeOf, markers));
      edges.setVisibility(byShellEdge(edgeData->visibility(), edgeOf, visibility));
    }
    emitShell(R * C, vertices, OdInt32(faces.size()), faces.data(), edgeData ? &edges : nullptr, faceData,
              vertexData);
  }
  // A mesh's edge array in the order of the shell's sides, or null without one.
  template <class T>
  static const T* byShellEdge(const T* meshEdges, const std::vector<OdInt32>& edgeOf, std::vector<T>& out)
  {
    if (!meshEdges) return nullptr;
    out.clear();
    out.reserve(edgeOf.size());
    for (OdInt32 e : edgeOf) out.push_back(meshEdges[e]);
    return out.data();
  }
  // A shell that a convex boundary holds whole passes as it is; with Z limits alone it is sliced
  // with the vertices of its cut edges shared; any other is cut face by face into one shell
  // whose vertices, faces and edges keep their data where they stay.
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    m_shellSeen = true;
    // Only a shell that passes whole under Z limits alone counts as not cut.
    m_cut = m_cut || m_ring.size() >= 3;
    if (wholeInside(numVertices, vertices)) {
      destGeometry().emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
      return;
    }
    m_cut = true;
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
  // Every vertex lies within the one convex region (or there are no regions).
  bool wholeInside(OdInt32 numVertices, const OdGePoint3d* vertices) const
  {
    bool allInside = numVertices > 0 && vertices && m_regions.size() <= 1;
    for (OdInt32 i = 0; allInside && i < numVertices; ++i) allInside = finitePrismPoint(vertices[i]) && inside(vertices[i]);
    return allInside;
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    m_linearSeen = true;
    clipLine(a, b, true);
  }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    m_linearSeen = true;
    clipLine(a, b, false);
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    return ownGeometry(m_ring.size() >= 3 || m_lower > -DBL_MAX || m_upper < DBL_MAX);
  }

private:
  bool recording() const { return &destGeometry() == &m_recorder; }
  // Records the breakdown with the recorder as the destination and answers the position reached.
  template <class Breakdown> OdUInt32 record(const Breakdown& breakdown)
  {
    OdGiConveyorGeometry& saved = destGeometry();
    m_recorder.rewind();
    OdGiConveyorNodeWiring::setDestinationGeometry(m_recorder);
    m_clipped = m_cut = false;
    try {
      breakdown();
    } catch (...) {
      OdGiConveyorNodeWiring::setDestinationGeometry(saved);
      m_recorder.rewind();
      throw;
    }
    OdGiConveyorNodeWiring::setDestinationGeometry(saved);
    return m_recorder.size();
  }
  void replay(OdUInt32 end)
  {
    m_recorder.rewind();
    if (end) {
      OdGiRecordPlayer(m_recorder, destGeometry()).play(end);
      m_recorder.rewind();
    }
  }
  // True when the primitive may pass whole; otherwise its clipped breakdown has been played on.
  // Arriving while another primitive is recorded (a curve of a shape), it is broken down into
  // that recording, and what it cuts counts for the primitive being recorded.
  template <class Breakdown> bool recordWhole(const Breakdown& breakdown)
  {
    if (recording()) {
      breakdown();
      return false;
    }
    const OdUInt32 end = record(breakdown);
    if (m_clipped || m_cut) {
      replay(end);
      return false;
    }
    m_recorder.rewind();
    return true;
  }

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
    region.reserve(n);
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

  // True when the polyline passed whole (or was empty).
  bool clipPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker)
  {
    if (n <= 0 || !points) return true;
    m_run.clear();
    if (n == 1) {
      if (!finitePrismPoint(points[0]) || !inside(points[0])) return false;
      destGeometry().emitPolyline(1, points, normal, extrusion, marker);
      return true;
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
      return true;
    }
    flush(normal, extrusion, -1);
    return false;
  }

  void clipPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion)
  {
    if (n <= 0 || !points) return;
    if (n < 3) {
      if (!clipPolyline(n, points, nullptr, extrusion, -1)) m_cut = true;
      return;
    }
    OdGePoint3dArray polygon;
    bool allInside = true;
    for (OdInt32 i = 0; i < n; ++i) {
      if (!finitePrismPoint(points[i])) {   // no region can be formed from it
        m_cut = true;
        return;
      }
      polygon.append(points[i]);
      allInside = allInside && inside(points[i]);
    }
    // The boundary meets the plane of every polygon that does not stand upright.
    if (m_ring.size() >= 3 && !upright(n, points, normal)) m_cut = true;
    // A convex boundary holds a polygon whose corners it holds; a concave one may not.
    if (allInside && m_regions.size() <= 1) {
      destGeometry().emitPolygon(n, points, normal, extrusion);
      return;
    }
    m_cut = true;
    OdArray<OdGePoint3dArray> pieces;
    cutPolygon(polygon, pieces);
    for (const OdGePoint3dArray& piece : pieces)
      if (piece.size() >= 3) destGeometry().emitPolygon(OdInt32(piece.size()), piece.getPtr(), normal, extrusion);
  }

  // The polygon's plane contains the Z axis direction (its normal, or its area's, lies in XY).
  static bool upright(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal)
  {
    OdGeVector3d a;
    if (normal) {
      a = *normal;
    } else {
      for (OdInt32 i = 0; i < n; ++i) {
        const OdGePoint3d& p = points[i];
        const OdGePoint3d& q = points[(i + 1) % n];
        a.x += (p.y - q.y) * (p.z + q.z);
        a.y += (p.z - q.z) * (p.x + q.x);
        a.z += (p.x - q.x) * (p.y + q.y);
      }
    }
    const double length = a.length();
    return length > 0.0 && std::fabs(a.z) <= 1e-10 * length;
  }

  // The parts of a polygon inside the Z limits and each region of the boundary, one entry per
  // region (empty where nothing of it is inside); none for a boundary without area.
  void cutPolygon(const OdGePoint3dArray& polygon, OdArray<OdGePoint3dArray>& pieces) const
  {
    const OdGeTolerance tol;
    OdGePoint3dArray zCut, work;
    zCut = polygon;
    if (m_lower > -DBL_MAX) {
      clipByPlane(zCut, work, OdGePoint3d(0, 0, m_lower), OdGeVector3d(0, 0, 1), tol);
      std::swap(zCut, work);
    }
    if (m_upper < DBL_MAX && zCut.size() >= 3) {
      clipByPlane(zCut, work, OdGePoint3d(0, 0, m_upper), OdGeVector3d(0, 0, -1), tol);
      std::swap(zCut, work);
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
        clipByPlane(piece, work, region[h].origin, region[h].normal, tol);
        std::swap(piece, work);
      }
      if (piece.size() < 3) piece.clear();
      pieces.append(piece);
    }
  }
  // The polygon clipper's cut by one plane, with its two common cases answered without cutting:
  // every point on the kept side (the polygon less repeated points, as the clipper keeps it) and
  // every point beyond (nothing).
  static void clipByPlane(const OdGePoint3dArray& polygon, OdGePoint3dArray& out, const OdGePoint3d& origin,
                          const OdGeVector3d& normal, const OdGeTolerance& tol)
  {
    const double v = tol.equalVector();
    const OdUInt32 count = polygon.size();
    bool allKept = true, allBeyond = true;
    for (OdUInt32 i = 0; i < count && (allKept || allBeyond); ++i) {
      const double d = (polygon[i] - origin).dotProduct(normal);
      allKept = allKept && d > -v;
      allBeyond = allBeyond && d <= -v;
    }
    if (!allKept && !allBeyond) {
      odGeClipPolygonByPlane3d(polygon, out, origin, normal, tol);
      return;
    }
    if (allBeyond) out.clear();
    else withoutRepeats(polygon, out, tol);
  }
  // What the clipper keeps of a polygon wholly on the kept side: each edge's ends in turn, a
  // point equal to the last kept one left out, and a last point equal to the first dropped.
  static void withoutRepeats(const OdGePoint3dArray& polygon, OdGePoint3dArray& out, const OdGeTolerance& tol)
  {
    const OdUInt32 count = polygon.size();
    out.clear();
    out.reserve(count + 1);
    const auto keep = [&](const OdGePoint3d& p) {
      if (out.isEmpty() || !out.last().isEqualTo(p, tol)) out.append(p);
    };
    for (OdUInt32 i = 0; i < count; ++i) {
      keep(polygon[i]);
      keep(polygon[(i + 1) % count]);
    }
    if (out.size() > 1 && out.last().isEqualTo(out.first(), tol)) out.removeLast();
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
  // What the primitive being recorded met: a polyline lost a part, a polygon or shell was cut
  // (or met the boundary in its plane), and which kinds of its breakdown arrived.
  bool m_clipped = false;
  bool m_cut = false;
  bool m_textsWhole = false;
  bool m_linearSeen = false;
  bool m_polylineSeen = false;
  bool m_polygonSeen = false;
  bool m_shellSeen = false;
  OdGiGeometryRecorder m_recorder;
};

OdRxObjectPtr createPrismIntersector()
{
  return OdRxObjectPtr(
      OdRxObjectImpl<OdGiOrthoPrismIntersectorImpl, OdGiOrthoPrismIntersector>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiOrthoPrismIntersector, OdGiConveyorNode, createPrismIntersector);
