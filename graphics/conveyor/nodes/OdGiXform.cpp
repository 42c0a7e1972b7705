// OdGiXform: the transform stage.
#include "graphics/conveyor/nodes/OdGiXform.h"
#include <cmath>
#include <cstring>
#include <vector>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiTranslationXform.h"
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
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    const OdGePoint3d* p = points3(rows * columns, vertices);
    destGeometry().emitMesh(rows, columns, p, edgeData, faceData, vertexData);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    const OdGePoint3d* p = points3(numVertices, vertices);
    destGeometry().emitShell(numVertices, p, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  // The outline's points move with the matrix; its path types stay (an affine map keeps a Bezier
  // curve a Bezier curve of the moved control points).
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    const OdGePoint3d* p = points3(numVertices, vertices);
    destGeometry().emitTrueTypeOutline(numVertices, p, faceListSize, faceList, pointTypes, faceData);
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

  // Circles stay circles (uniformly scaled and orthogonal); no inverse (a zero scale or a
  // flattening); the scale along X.
  void knowShape()
  {
    if (m_shapeKnown) return;
    m_scale = m_xfm.getCsXAxis().length();
    m_conformal = m_xfm.isUniformlyScaledOrthogonal();
    m_singular = !(std::fabs(m_xfm.det()) > 1e-300);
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
  double m_scale = 1.0;
  bool m_translating = false;
  OdGiTranslationXformPtr m_pTranslation;   // stands in while the matrix is a pure translation
  std::vector<OdGePoint3d> m_points;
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
