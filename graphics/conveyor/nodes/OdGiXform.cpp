// OdGiXform: the transform stage.
#include "graphics/conveyor/nodes/OdGiXform.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiTranslationXform.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
class OdGiXformImpl : public OdGiConveyorNodeImpl<OdGiXform>, public OdGiConveyorGeometry
{
public:
  // The links change only when the stage starts or stops standing in the chain or handing over
  // to the translation stage; what curves need to know of the matrix is found on first need.
  void setTransform(const OdGeMatrix3d& xfm) override
  {
    const OdGiConveyorGeometry* before = inputGeometry();
    m_xfm = xfm;
    m_identity = xfm == OdGeMatrix3d::kIdentity;
    m_affine = xfm.entry[3][0] == 0.0 && xfm.entry[3][1] == 0.0 && xfm.entry[3][2] == 0.0 && xfm.entry[3][3] == 1.0;
    m_shapeKnown = false;
    m_normalKnown = false;
    attachTranslation(!m_identity && OdGiXformPointMap::isPureTranslation(xfm));
    if (inputGeometry() != before) updateLinks();
  }
  OdGeMatrix3d transform() const override { return m_xfm; }

  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex, OdUInt32 endIndex) override
  {
    const OdGeMatrix3d m = xfm ? m_xfm * *xfm : m_xfm;
    destGeometry().emitPline(polyline, &m, fromIndex, endIndex);
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    const OdGePoint3d* p = points3(n, points);
    OdGeVector3d ext;
    destGeometry().emitPolyline(n, p, normalOf(normal), vectorOf(extrusion, ext, false), marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    const OdGePoint3d* p = points3(n, points);
    OdGeVector3d ext;
    destGeometry().emitPolygon(n, p, normalOf(normal), vectorOf(extrusion, ext, false));
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { destGeometry().emitXline(m_xfm * a, m_xfm * b); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { destGeometry().emitRay(m_xfm * a, m_xfm * b); }
  // The vertex and face normals move with the matrix (not made unit: they pass on as the
  // caller's do); the caller's records are copied, never changed.
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    const OdInt32 faces = rows > 1 && columns > 1 ? (rows - 1) * (columns - 1) : 0;
    const OdGiVertexData* v = movedVertexNormals(vertexData, rows > 0 && columns > 0 ? rows * columns : 0);
    const OdGiFaceData* f = movedFaceNormals(faceData, faces);
    const OdGePoint3d* p = points3(rows * columns, vertices);
    destGeometry().emitMesh(rows, columns, p, edgeData, f, v);
  }
  // Under a mirror each loop runs the other way round: its vertices after the first reversed,
  // and its edges' data with them.
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    const OdGiVertexData* v = movedVertexNormals(vertexData, numVertices);
    const OdGiFaceData* f = movedFaceNormals(faceData, readLoops(faceListSize, faceList));
    const OdInt32* list = faceList;
    const OdGiEdgeData* edges = edgeData;
    if (mirrored()) {
      list = mirroredFaceList(faceListSize, faceList);
      edges = mirroredEdges(edgeData);
    }
    const OdGePoint3d* p = points3(numVertices, vertices);
    destGeometry().emitShell(numVertices, p, faceListSize, list, edges, f, v);
  }
  // The outline's points move with the matrix; its path types stay (an affine map keeps a Bezier
  // curve a Bezier curve of the moved control points).
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    const OdGiFaceData* f = movedFaceNormals(faceData, readLoops(faceListSize, faceList));
    const OdInt32* list = mirrored() ? mirroredFaceList(faceListSize, faceList) : faceList;
    const OdGePoint3d* p = points3(numVertices, vertices);
    destGeometry().emitTrueTypeOutline(numVertices, p, faceListSize, list, pointTypes, f);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    OdGeVector3d ext;
    if (singular()) {
      int status = 0;
      OdGeCircArc3d circle;
      circle.set(a, b, c, status);
      if (status == 0) circle.setAngles(0.0, 6.283185307179586476925286766559);
      const OdGePoint3d points[4] = {a, b, c, a};
      if (status == 0) emitSampled(circle);
      else emitPolyline(4, points, nullptr, nullptr, -1);
      return;
    }
    if (conformal()) {
      destGeometry().emitCircleThroughPoints(m_xfm * a, m_xfm * b, m_xfm * c, vectorOf(extrusion, ext, false));
      return;
    }
    int status = 0;
    OdGeCircArc3d arc;
    arc.set(a, b, c, status);
    if (status != 0) {
      const OdGePoint3d points[3] = {a, b, c};
      emitPolyline(3, points, nullptr, nullptr, -1);
      return;
    }
    arc.setAngles(0.0, 6.283185307179586476925286766559);
    emitAsEllipse(arc, kOdGiArcSimple, extrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    OdGeVector3d ext;
    if (singular()) {
      emitSampled(OdGeCircArc3d(center, normal, radius));
      return;
    }
    if (conformal()) {
      // Measured against the scale: a view of a vast drawing maps a unit normal to a tiny one.
      OdGeVector3d n = (m_xfm * normal) / scale();
      n.normalize();
      destGeometry().emitCircle(m_xfm * center, radius * scale(), n, vectorOf(extrusion, ext, false));
      return;
    }
    emitAsEllipse(OdGeCircArc3d(center, normal, radius), kOdGiArcSimple, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    OdGeVector3d ext;
    if (conformal() && !singular()) {
      destGeometry().emitArcThroughPoints(m_xfm * a, m_xfm * b, m_xfm * c, arcType, vectorOf(extrusion, ext, false));
      return;
    }
    int status = 0;
    OdGeCircArc3d arc;
    arc.set(a, b, c, status);
    if (status != 0) {
      const OdGePoint3d points[2] = {a, c};
      emitPolyline(2, points, nullptr, nullptr, -1);
      return;
    }
    if (singular()) emitSampled(arc);
    else emitAsEllipse(arc, arcType, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    OdGeVector3d ext;
    if (singular()) {
      emitSampled(OdGeCircArc3d(center, normal, startVector, radius, 0.0, sweepAngle));
      return;
    }
    if (conformal()) {
      // The normal of the images keeps the arc counter-clockwise under a mirror too.
      const OdGeVector3d s = m_xfm * startVector;
      OdGeVector3d n = s.crossProduct(m_xfm * normal.crossProduct(startVector)) / (scale() * scale());
      n.normalize();
      destGeometry().emitCircularArc(m_xfm * center, radius * scale(), n, s, sweepAngle, arcType,
                                     vectorOf(extrusion, ext, false));
      return;
    }
    emitAsEllipse(OdGeCircArc3d(center, normal, startVector, radius, 0.0, sweepAngle), arcType, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    if (singular()) {
      emitSampled(ellipArc);
      return;
    }
    OdGeEllipArc3d moved(ellipArc);
    moved.transformBy(m_xfm);
    OdGePoint3d ends[2];
    if (endPointOverrides) {
      ends[0] = m_xfm * endPointOverrides[0];
      ends[1] = m_xfm * endPointOverrides[1];
    }
    OdGeVector3d ext;
    destGeometry().emitEllipArc(moved, endPointOverrides ? ends : nullptr, arcType, vectorOf(extrusion, ext, false));
  }
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override
  {
    OdGeNurbCurve3d moved(nurbsCurve);
    moved.transformBy(m_xfm);
    destGeometry().emitNurbs(moved);
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    OdGeVector3d ext;
    destGeometry().emitText(m_xfm * position, m_xfm * direction, m_xfm * upVector, msg, length, raw, style,
                            vectorOf(extrusion, ext, false));
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    OdGeVector3d ext;
    destGeometry().emitShape(m_xfm * position, m_xfm * direction, m_xfm * upVector, shapeNumber, style,
                             vectorOf(extrusion, ext, false));
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    destGeometry().emitRasterImage(m_xfm * origin, m_xfm * u, m_xfm * v, image, boundary, count, transparency,
                                   brightness, contrast, fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    destGeometry().emitMetafile(m_xfm * origin, m_xfm * u, m_xfm * v, metafile, dcAligned, allowClipping);
  }
  OdInt32 boundsTestLevel() const override { return destGeometry().boundsTestLevel(); }
  // The point and the block move with the matrix; a block the matrix flattens goes on as the box
  // of its corners' images.
  bool testBounds(OdInt32 itemId, const OdGePoint3d& referencePoint, const OdGeBoundBlock3d* bounds) override
  {
    const OdGePoint3d point = m_xfm * referencePoint;
    if (!bounds) return destGeometry().testBounds(itemId, point, nullptr);
    OdGePoint3d base;
    OdGeVector3d d1, d2, d3;
    bounds->get(base, d1, d2, d3);
    OdGeBoundBlock3d moved;
    try {
      moved.set(m_xfm * base, m_xfm * d1, m_xfm * d2, m_xfm * d3);
    } catch (const OdError&) {
      moved.set(m_xfm * base, m_xfm * base);
      for (int corner = 1; corner < 8; ++corner)
        moved.extend(m_xfm * (base + ((corner & 1) ? d1 : OdGeVector3d()) + ((corner & 2) ? d2 : OdGeVector3d()) +
                              ((corner & 4) ? d3 : OdGeVector3d())));
    }
    return destGeometry().testBounds(itemId, point, &moved);
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    if (m_identity) return nullptr;
    if (m_translating) return &m_pTranslation->ownerInputGeometry();
    return this;
  }

private:
  // A pure translation is handed to the translation stage (made on the first one); the stage then
  // stands in for this one: the sources feed it and it feeds this stage's destination.
  void attachTranslation(bool on)
  {
    if (on && m_pTranslation.isNull() && OdGiTranslationXform::desc())
      m_pTranslation = OdGiTranslationXform::createObject();
    m_translating = on && !m_pTranslation.isNull();
    if (!m_pTranslation.isNull()) m_pTranslation->attachToXform(m_translating ? this : nullptr);
  }

  // Without perspective (a last row of 0, 0, 0, 1) a finite point's image is the affine sum, the
  // same value the full product gives after its division by 1.
  // The buffer only grows: a run of short polylines (the strokes of text) reuses it.
  const OdGePoint3d* points3(OdInt32 n, const OdGePoint3d* points)
  {
    if (n > 0 && m_points.size() < size_t(n)) m_points.resize(size_t(n));
    OdGePoint3d* out = m_points.data();
    for (OdInt32 i = 0; i < n; ++i) out[i] = OdGiXformPointMap::affineImage(m_xfm, m_affine, points[i]);
    return out;
  }
  // The image of a unit normal: the same for every primitive that gives the same normal under
  // one matrix (the strokes of text all give the Z axis), so the last one is kept (compared
  // bit for bit: a zero's sign may reach the image).
  const OdGeVector3d* normalOf(const OdGeVector3d* normal)
  {
    if (!normal) return nullptr;
    if (!m_normalKnown || std::memcmp(normal, &m_normalIn, sizeof m_normalIn) != 0) {
      m_normalIn = *normal;
      m_normalValid = vectorOf(normal, m_normalOut, true) != nullptr;
      m_normalKnown = true;
    }
    return m_normalValid ? &m_normalOut : nullptr;
  }
  const OdGeVector3d* vectorOf(const OdGeVector3d* v, OdGeVector3d& out, bool unit) const
  {
    if (!v) return nullptr;
    out = m_xfm * *v;
    if (!unit) return &out;
    // A direction that a matrix of a vast or vanishing scale makes too short to have one (a view
    // zoomed to coordinates of 1e18) goes on without it.
    int status = 0;
    out.normalize(odGeDefaultTolerance, status);
    return status == 0 ? &out : nullptr;
  }
  // Under a matrix without an inverse a curve has no image of its kind: its samples are carried.
  void emitSampled(const OdGeCurve3d& curve)
  {
    OdGePoint3dArray samples;
    curve.getSamplePoints(65, samples);
    if (!samples.isEmpty()) emitPolyline(OdInt32(samples.size()), samples.getPtr(), nullptr, nullptr, -1);
  }
  void emitAsEllipse(const OdGeCircArc3d& arc, OdGiArcType arcType, const OdGeVector3d* extrusion)
  {
    OdGeEllipArc3d ellipse(arc);
    ellipse.transformBy(m_xfm);
    OdGeVector3d ext;
    destGeometry().emitEllipArc(ellipse, nullptr, arcType, vectorOf(extrusion, ext, false));
  }

  // The loops of a face list (a vertex count, negative for a hole, then that many indices) as
  // their first edge and edge count; answers the number of faces (loops of a positive count).
  // A count that runs past the list ends the walk.
  OdInt32 readLoops(OdInt32 size, const OdInt32* list)
  {
    m_loops.clear();
    OdInt32 faces = 0;
    OdInt64 edge = 0;
    for (OdInt64 i = 0; list && i < size;) {
      const OdInt64 count = list[i] < 0 ? -OdInt64(list[i]) : OdInt64(list[i]);
      if (i + 1 + count > size) break;
      if (list[i] > 0) ++faces;
      m_loops.emplace_back(edge, count);
      edge += count;
      i += 1 + count;
    }
    m_edges = edge;
    return faces;
  }
  // The face list with each loop's indices after the first reversed (a, b, c, d becomes
  // a, d, c, b); the loops are those readLoops found.
  const OdInt32* mirroredFaceList(OdInt32 size, const OdInt32* list)
  {
    if (!list || size <= 0) return list;
    m_faceList.assign(list, list + size);
    OdInt64 at = 0;
    for (const auto& loop : m_loops) {
      if (loop.second > 2) std::reverse(m_faceList.begin() + (at + 2), m_faceList.begin() + (at + 1 + loop.second));
      at += 1 + loop.second;
    }
    return m_faceList.data();
  }
  // One array of the edge data reversed loop by loop: the edges of a loop of n edges from edge
  // k take the values of edges k + n - 1 down to k.
  template <class T>
  const T* mirroredEdgeArray(const T* in, std::vector<T>& out) const
  {
    if (!in) return nullptr;
    out.resize(size_t(m_edges));
    for (const auto& loop : m_loops)
      for (OdInt64 i = 0; i < loop.second; ++i) out[size_t(loop.first + i)] = in[loop.first + loop.second - 1 - i];
    return out.data();
  }
  const OdGiEdgeData* mirroredEdges(const OdGiEdgeData* edges)
  {
    if (!edges) return nullptr;
    m_edgeData = OdGiEdgeData();
    m_edgeData.setColors(mirroredEdgeArray(edges->colors(), m_edgeColors));
    m_edgeData.setTrueColors(mirroredEdgeArray(edges->trueColors(), m_edgeTrueColors));
    m_edgeData.setLayers(mirroredEdgeArray(edges->layerIds(), m_edgeLayers));
    m_edgeData.setLinetypes(mirroredEdgeArray(edges->linetypeIds(), m_edgeLinetypes));
    m_edgeData.setSelectionMarkers(mirroredEdgeArray(edges->selectionMarkers(), m_edgeMarkers));
    m_edgeData.setVisibility(mirroredEdgeArray(edges->visibility(), m_edgeVisibility));
    return &m_edgeData;
  }
  const OdGeVector3d* movedNormals(const OdGeVector3d* normals, OdInt32 n, std::vector<OdGeVector3d>& out) const
  {
    out.resize(size_t(n > 0 ? n : 0));
    for (OdInt32 i = 0; i < n; ++i) out[size_t(i)] = m_xfm * normals[i];
    return out.data();
  }
  const OdGiVertexData* movedVertexNormals(const OdGiVertexData* data, OdInt32 n)
  {
    if (!data || !data->normals() || n <= 0) return data;
    m_vertexData = *data;
    m_vertexData.setNormals(movedNormals(data->normals(), n, m_vertexNormals));
    return &m_vertexData;
  }
  const OdGiFaceData* movedFaceNormals(const OdGiFaceData* data, OdInt32 n)
  {
    if (!data || !data->normals() || n <= 0) return data;
    m_faceData = *data;
    m_faceData.setNormals(movedNormals(data->normals(), n, m_faceNormals));
    return &m_faceData;
  }
  bool mirrored()
  {
    knowShape();
    return m_mirrored;
  }

  // Circles stay circles (uniformly scaled and orthogonal); no inverse (a zero scale or a
  // flattening); the scale along X.
  void knowShape()
  {
    if (m_shapeKnown) return;
    m_scale = m_xfm.getCsXAxis().length();
    m_conformal = m_xfm.isUniformlyScaledOrthogonal();
    const double det = m_xfm.det();
    m_singular = !(std::fabs(det) > 1e-300);
    m_mirrored = det < 0;
    m_shapeKnown = true;
  }
  bool conformal()
  {
    knowShape();
    return m_conformal;
  }
  bool singular()
  {
    knowShape();
    return m_singular;
  }
  double scale()
  {
    knowShape();
    return m_scale;
  }

  OdGeMatrix3d m_xfm;
  bool m_identity = true;
  bool m_affine = true;   // a last row of 0, 0, 0, 1
  bool m_shapeKnown = true;
  bool m_normalKnown = false;
  bool m_normalValid = false;
  OdGeVector3d m_normalIn, m_normalOut;   // the last normal given and its image
  bool m_conformal = true;
  bool m_singular = false;
  bool m_mirrored = false;
  double m_scale = 1.0;
  bool m_translating = false;
  OdGiTranslationXformPtr m_pTranslation;   // stands in while the matrix is a pure translation
  std::vector<OdGePoint3d> m_points;
  // The work data of the primitive in hand: its loops (first edge, edge count) and edge count,
  // the rewritten face list and edge arrays, the moved normals and the copied records.
  std::vector<std::pair<OdInt64, OdInt64>> m_loops;
  OdInt64 m_edges = 0;
  std::vector<OdInt32> m_faceList;
  std::vector<OdUInt16> m_edgeColors;
  std::vector<OdCmEntityColor> m_edgeTrueColors;
  std::vector<OdDbStub*> m_edgeLayers, m_edgeLinetypes;
  std::vector<OdGsMarker> m_edgeMarkers;
  std::vector<OdUInt8> m_edgeVisibility;
  std::vector<OdGeVector3d> m_vertexNormals, m_faceNormals;
  OdGiEdgeData m_edgeData;
  OdGiFaceData m_faceData;
  OdGiVertexData m_vertexData;
};

OdRxObjectPtr createXform()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiXformImpl, OdGiXform>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiXform, OdGiConveyorNode, createXform);

// The points move by the translation column alone, exactly as the product would move them.
bool OdGiXformPointMap::isPureTranslation(const OdGeMatrix3d& m)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (m.entry[r][c] != (r == c ? 1.0 : 0.0)) return false;
  return m.entry[3][3] == 1.0;
}

void OdGiXformPointMap::setTransform(const OdGeMatrix3d& xfm)
{
  m_xfm = xfm;
  const double(&m)[4][4] = xfm.entry;
  if (xfm == OdGeMatrix3d::kIdentity) m_kind = kIdentity;
  else if (isPureTranslation(xfm) && OdGiTranslationXform::desc()) m_kind = kTranslation;
  else m_kind = m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0 && m[3][3] == 1.0 ? kAffine : kProjective;
  m_translation.set(m[0][3], m[1][3], m[2][3]);
}
