// The loops of a viewport's clip entity.
#include "graphics/gsdb/OdGsClipBoundaryBuilder.h"
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeNewellNormal.h"
#include "geometry/OdGeLineSeg3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiPolyline.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/gi/OdGiDrawable.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

// Whether the polyline has a width anywhere: its own or one of a segment.
static bool isWide(const OdGiPolyline& polyline)
{
  if (std::fabs(polyline.getConstantWidth()) > 1e-10) return true;
  if (!polyline.hasWidth()) return false;
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    double startWidth = 0.0, endWidth = 0.0;
    polyline.getWidthsAt(i, startWidth, endWidth);
    if (startWidth != 0.0 || endWidth != 0.0) return true;
  }
  return false;
}

void ClippingBoundaryBuilder::Loops::clear()
{
  m_sizes.clear();
  m_points.clear();
}

void ClippingBoundaryBuilder::Loops::polylineOut(OdInt32 n, const OdGePoint3d* p)
{
  if (n < 2) return;
  if (!m_sizes.empty() && p[0].isEqualTo(m_points.last()) && !p[0].isEqualTo(p[n - 1])) {
    m_sizes.last() += n - 1;
    for (OdInt32 i = 1; i < n; ++i) m_points.append(p[i]);
    return;
  }
  m_sizes.append(n);
  for (OdInt32 i = 0; i < n; ++i) m_points.append(p[i]);
}

void ClippingBoundaryBuilder::Loops::polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*)
{
  polylineOut(n, p);
}

// The outline alone: a thickness gives no sides.
void ClippingBoundaryBuilder::Loops::emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*,
                                                  const OdGeVector3d*, OdGsMarker)
{
  polylineOut(n, p);
}

// A polygon is one loop whatever its fill: drawn filled with its outline it would give the face
// and then the outline again, two loops that cancel each other in the region; a thickness adds
// neither sides nor a second cap.
void ClippingBoundaryBuilder::Loops::emitPolygon(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal,
                                                 const OdGeVector3d*)
{
  polygonOut(n, p, normal);
}

// A wide polyline clips along its centre line, not along the outline of its fill.
void ClippingBoundaryBuilder::Loops::emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm,
                                               OdUInt32 fromIndex, OdUInt32 count)
{
  if (!isWide(polyline)) {
    OdGiGeometrySimplifier::emitPline(polyline, xfm, fromIndex, count);
    return;
  }
  const OdUInt32 numVerts = polyline.numVerts();
  if (numVerts < 2) return;
  const OdUInt32 segments = polyline.isClosed() ? numVerts : numVerts - 1;
  const OdUInt32 end = count == 0 ? segments : std::min(segments, fromIndex + count);
  for (OdUInt32 i = fromIndex; i < end; ++i) {
    if (polyline.segType(i) == OdGiPolyline::kLine) {
      OdGeLineSeg3d line;
      polyline.getLineSegAt(i, line);
      if (xfm) line.transformBy(*xfm);
      const OdGePoint3d ends[2] = {line.startPoint(), line.endPoint()};
      polylineOut(2, ends);
    } else if (polyline.segType(i) == OdGiPolyline::kArc) {
      OdGeCircArc3d circArc;
      polyline.getArcSegAt(i, circArc);
      if (xfm) circArc.transformBy(*xfm);
      const OdGeEllipArc3d arc(circArc);
      OdGePoint3dArray samples;
      arc.getSamplePoints(arc.startAng(), arc.endAng(), deviationFor(kOdGiMaxDevForCircle, arc.center()), samples);
      polylineOut(OdInt32(samples.size()), samples.getPtr());
    }
  }
}

// The loop of the first four vertices, across the first quadrilateral.
void ClippingBoundaryBuilder::Loops::emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* p,
                                              const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*)
{
  if (numRows <= 0 || numColumns <= 0 || numRows * numColumns < 4) return;
  const OdGePoint3d loop[5] = {p[0], p[1], p[3], p[2], p[0]};
  polylineOut(5, loop);
}

// The normal of the loop of the given vertices (summed over its edges); false when the loop
// spans no plane.
static bool loopNormal(const OdGePoint3d* vertexList, const OdInt32* loop, OdInt32 n, OdGeVector3d& normal)
{
  normal = odGeNewellNormal(n > 0 ? std::size_t(n) : 0,
                            [&](std::size_t i) -> const OdGePoint3d& { return vertexList[loop[i]]; });
  const double length = normal.length();
  if (!(length > 1e-20)) return false;
  normal /= length;
  return true;
}

// The faces of a shell in the plane of its first face, each loop (holes too) as one loop: a
// trace or solid drawn with a thickness is a closed shell of its outline, its far copy and the
// sides between, and only its outline clips. A face that spans no plane leaves the shell to the
// simplifier.
void ClippingBoundaryBuilder::Loops::emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                               OdInt32 faceListSize, const OdInt32* faceList,
                                               const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                               const OdGiVertexData* vertexData)
{
  auto loopValid = [&](OdInt32 at) {
    if (faceList[at] == INT32_MIN) return false;   // no count, and its negation overflows
    const OdInt32 n = std::abs(faceList[at]);
    if (n > faceListSize - at - 1) return false;
    for (OdInt32 k = 1; k <= n; ++k)
      if (faceList[at + k] < 0 || faceList[at + k] >= numVertices) return false;
    return true;
  };
  OdGeVector3d normal;
  if (faceListSize < 4 || !faceList || faceList[0] < 3 || !loopValid(0) ||
      !loopNormal(vertexList, faceList + 1, faceList[0], normal)) {
    OdGiGeometrySimplifier::emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData,
                                      vertexData);
    return;
  }
  const OdGePoint3d& origin = vertexList[faceList[1]];
  const double tolerance = 1e-10 * std::max(1.0, origin.asVector().length());
  auto inPlane = [&](OdInt32 at) {
    for (OdInt32 k = 1; k <= std::abs(faceList[at]); ++k)
      if (std::fabs(normal.dotProduct(vertexList[faceList[at + k]] - origin)) > tolerance) return false;
    return true;
  };
  bool keep = false;
  OdGePoint3dArray loop;
  for (OdInt32 at = 0; at < faceListSize && loopValid(at); at += 1 + std::abs(faceList[at])) {
    // A hole (a negative count) goes with the face before it.
    if (faceList[at] >= 0) keep = inPlane(at);
    if (!keep) continue;
    loop.clear();
    for (OdInt32 k = 1; k <= std::abs(faceList[at]); ++k) loop.append(vertexList[faceList[at + k]]);
    polylineOut(OdInt32(loop.size()), loop.getPtr());
  }
}

ClippingBoundaryBuilder::ClippingBoundaryBuilder()
{
  m_loops.setDrawContext(this);
  output().setDestination(m_loops);
  setVectorizerFlags(kDrawLayerOff | kDrawLayerFrozen, true);
}

ClippingBoundaryBuilder::~ClippingBoundaryBuilder() = default;

void ClippingBoundaryBuilder::setDeviationSource(OdGiCommonDraw* source)
{
  if (!source) return;
  m_deviationSource = source;
  m_loops.setDeviation(this);
  modelToViewProc().setDeviation(this);
}

double ClippingBoundaryBuilder::deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const
{
  if (m_deviationSource.isNull()) return OdGiBaseVectorizer::deviation(type, pointOnCurve);
  return m_deviationSource->deviation(type, pointOnCurve);
}

bool ClippingBoundaryBuilder::build(const OdDbObjectId& entityId)
{
  m_loops.clear();
  OdDbObjectPtr object = entityId.openObject();
  if (object.isNull()) return false;
  if (!OdDbEntity::castFrom(object.get())) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  if (!context()) return false;
  OdSmartPtr<OdGiDrawable> drawable = context()->openDrawable(entityId.stub());
  if (drawable.isNull()) return false;
  startVectorization();
  draw(drawable.get());
  finishVectorization();
  return loopCount() > 0;
}
