// The loops of a viewport's clip entity.
#include "graphics/gs/db/OdGsClipBoundaryBuilder.h"
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/gi/OdGiDrawable.h"
#include <algorithm>
#include <cmath>

namespace
{
// Whether the polyline has a width anywhere: its own or one of a segment.
bool isWide(const OdGiPolyline& polyline)
{
  // A constant width settles the matter without a look at the vertices; its sign does not count.
  if (std::fabs(polyline.getConstantWidth()) > 1e-10) return true;
  if (!polyline.hasWidth()) return false;
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    double startWidth = 0.0, endWidth = 0.0;
    polyline.getWidthsAt(i, startWidth, endWidth);
    if (startWidth != 0.0 || endWidth != 0.0) return true;
  }
  return false;
}

// Gathers everything drawn into two flat arrays through polylineOut: m_sizes holds the point count
// of each loop and m_points the points of all loops in a row, so the sizes add up to the number of
// points. Sizes 4 and 3 mean that the second loop starts at point 4. Both arrays belong to the
// builder.
class LoopCollector : public OdGiGeometrySimplifier
{
public:
  OdArray<int>* m_sizes = nullptr;
  OdGePoint3dArray* m_points = nullptr;
  void polylineOut(OdInt32 n, const OdGePoint3d* p) override
  {
    // A single point has no edge to clip along, and an empty piece has no p[0] to compare below.
    if (n < 2) return;
    // A piece that starts where the last one ended carries that loop on, without its shared first
    // point: A-B followed by B-C gives one loop of 3 points, not two of 2. A piece closed in
    // itself starts a new loop even when it begins at that point.
    if (!m_sizes->empty() && p[0].isEqualTo(m_points->last()) && !p[0].isEqualTo(p[n - 1])) {
      m_sizes->last() += n - 1;
      for (OdInt32 i = 1; i < n; ++i) m_points->append(p[i]);
      return;
    }
    m_sizes->append(n);
    for (OdInt32 i = 0; i < n; ++i) m_points->append(p[i]);
  }
  void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override { polylineOut(n, p); }
  // The outline alone: a thickness gives no sides.
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    polylineOut(n, p);
  }
  // A filled piece gives its outline too: a thickness adds neither sides nor a second cap.
  void emitPolygon(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d*) override
  {
    OdGiGeometrySimplifier::emitPolygon(n, p, normal, nullptr);
  }
  // A wide polyline clips along its centre line, not along the outline of its fill.
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                 OdUInt32 count) override
  {
    if (!isWide(polyline)) {
      OdGiGeometrySimplifier::emitPline(polyline, xfm, fromIndex, count);
      return;
    }
    const OdUInt32 numVerts = polyline.numVerts();
    if (numVerts < 2) return;
    // A closed polyline has one more segment, from the last vertex back to the first: 4 vertices
    // give 4 segments closed and 3 open.
    const OdUInt32 segments = polyline.isClosed() ? numVerts : numVerts - 1;
    // A count of 0 runs to the last segment. With 4 segments, fromIndex 1 and count 2 the end is
    // 3, so segments 1 and 2 are drawn.
    const OdUInt32 end = count == 0 ? segments : std::min(segments, fromIndex + count);
    for (OdUInt32 i = fromIndex; i < end; ++i) {
      if (polyline.segType(i) == OdGiPolyline::kLine) {
        OdGeLineSeg3d line;
        polyline.getLineSegAt(i, line);
        if (xfm) line.transformBy(*xfm);
        const OdGePoint3d ends[2] = {line.startPoint(), line.endPoint()};
        // Each segment goes out as a piece of its own; polylineOut joins them, as each starts at
        // the end of the one before.
        polylineOut(2, ends);
      } else if (polyline.segType(i) == OdGiPolyline::kArc) {
        OdGeCircArc3d circArc;
        polyline.getArcSegAt(i, circArc);
        if (xfm) circArc.transformBy(*xfm);
        const OdGeEllipArc3d arc(circArc);
        OdGePoint3dArray samples;
        // The number of samples follows the circle deviation that build gave the collector, so a
        // smaller deviation gives a finer loop.
        arc.getSamplePoints(arc.startAng(), arc.endAng(), deviationFor(kOdGiMaxDevForCircle, arc.center()),
                            samples);
        polylineOut(OdInt32(samples.size()), samples.getPtr());
      }
    }
  }
  // The loop of the first four vertices, across the first quadrilateral.
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* p, const OdGiEdgeData*, const OdGiFaceData*,
                const OdGiVertexData*) override
  {
    if (numRows <= 0 || numColumns <= 0 || numRows * numColumns < 4) return;
    // In a mesh of 2 by 2, vertices 2 and 3 form the second row. The order 0, 1, 3, 2 walks round
    // the cell where 0, 1, 2, 3 would cross itself, and the repeated first point closes the loop.
    const OdGePoint3d loop[5] = {p[0], p[1], p[3], p[2], p[0]};
    polylineOut(5, loop);
  }
  // Text adds no loops to the boundary.
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                const OdGiTextStyle*, const OdGeVector3d*) override
  {
  }
};

// Draws the clip entity whatever its layer's state says.
class BoundaryVectorizer : public OdGiBaseVectorizer
{
public:
  BoundaryVectorizer() { setVectorizerFlags(kDrawLayerOff | kDrawLayerFrozen, true); }
};
}  // namespace

bool ClippingBoundaryBuilder::build(OdGiContext* context, const OdDbObjectId& entityId, double deviation)
{
  // Cleared before anything can fail, so a build that returns false or throws leaves no loops of
  // an earlier entity.
  m_sizes.clear();
  m_points.clear();
  OdDbObjectPtr object = entityId.openObject();
  if (object.isNull()) return false;
  // An object that opens but is no entity is an error of the caller and throws, while an id that
  // does not open just gives false.
  if (!OdDbEntity::castFrom(object.get()))
    throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  OdSmartPtr<OdGiDrawable> drawable = context->openDrawable(entityId.stub());
  if (drawable.isNull()) return false;
  BoundaryVectorizer vectorizer;
  vectorizer.setContext(context);
  LoopCollector collector;
  collector.m_sizes = &m_sizes;
  collector.m_points = &m_points;
  OdGeDoubleArray deviations;
  // One value serves all five kinds of deviation; zero or a negative value becomes 1e-6.
  deviations.resize(5, deviation > 0.0 ? deviation : 1e-6);
  vectorizer.modelToViewProc().setDeviation(deviations);
  // The collector needs the deviations as well as the vectorizer, because it samples the arcs of
  // wide polylines itself.
  collector.setDeviation(deviations);
  vectorizer.output().setDestination(collector);
  vectorizer.startVectorization();
  // The collector borrows the vectorizer as its context just for the draw and lets go of it before
  // vectorization is finished.
  collector.setDrawContext(&vectorizer);
  vectorizer.draw(drawable.get());
  collector.setDrawContext(nullptr);
  vectorizer.finishVectorization();
  // An entity that draws nothing but text or single points ends here with false.
  return !m_sizes.empty();
}
