// The view of the graphics system: camera and matrices, viewport, drawables, settings and the
// drawing of its drawables through its conveyor into the device.
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsFlagOn.h"
#include "graphics/gs/OdGsReferencePieces.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "graphics/gs/OdGsSharedReferenceImpl.h"
#include "graphics/gs/OdGsSubitemNode.h"
#include "graphics/gs/OdSiSelectVisitor.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlockRef.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <vector>
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/gi/OdGiClipPushed.h"
#include "graphics/conveyor/nodes/OdGiTextPieces.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsCullingVolume.h"
#include "graphics/gs/OdGsLinetyper.h"
#include "graphics/gs/OdGsPlotStyle.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/overrule/OdRxOverrule.h"

namespace
{
// Creating "OdGsViewImpl" by name gives a plain vectorize view.
OdRxObjectPtr createVectorizeView()
{
  auto view = OdRxObjectImpl<OdGsBaseVectorizeView>::createObject();
  return OdRxObjectPtr(static_cast<OdGsView*>(view.get()));
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGsViewImpl, OdGsView, createVectorizeView);

OdGsViewImpl::~OdGsViewImpl()
{
  if (m_pDevice) m_pDevice->giveBackViewId(this, m_viewId);
}

void OdGsViewImpl::setModule(OdGsBaseModule* module) { m_pModule = module; }

OdGsDevice* OdGsViewImpl::device() const { return m_pDevice; }

void OdGsViewImpl::attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool)
{
  if (m_pDevice) m_pDevice->giveBackViewId(this, m_viewId);
  m_pDevice = device;
  m_viewId = device ? device->takeViewId(this) : 0;
  if (info) m_clientInfo = *info;
}

void OdGsViewImpl::clientViewInfo(OdGsViewClientInfo& info) const
{
  info = m_clientInfo;
  info.viewportId = m_viewId;
}

namespace
{
// A linetyper answer that asks for the view's second linetype scale multiplier.
const OdUInt32 kSecondScaleAsked = 0x1000;

bool nearPoints(const OdGePoint2d& a, const OdGePoint2d& b, double tol) { return a.distanceTo(b) <= tol; }
bool nearPoints(const OdGePoint3d& a, const OdGePoint3d& b, double tol) { return a.distanceTo(b) <= tol; }

// A device coordinate rounded outward and kept in the 32-bit range.
OdInt32 clampFloor(double v) { return odRoundToIntClamped(std::floor(v)); }
OdInt32 clampCeil(double v) { return odRoundToIntClamped(std::ceil(v)); }
// The rectangle (of either corner order) within the other (normalised); minimum above maximum
// when they do not meet.
OdGsDeviceRect clippedRect(const OdGsDeviceRect& rect, const OdGsDeviceRect& within)
{
  return OdGsDeviceRect(std::max(std::min(rect.m_min.x, rect.m_max.x), within.m_min.x),
                        std::max(std::min(rect.m_min.y, rect.m_max.y), within.m_min.y),
                        std::min(std::max(rect.m_min.x, rect.m_max.x), within.m_max.x),
                        std::min(std::max(rect.m_min.y, rect.m_max.y), within.m_max.y));
}
}  // namespace

namespace
{
// The steps of a recording made before the view's transform, played again through the view.
OdGsBaseVectorizeView* playingView(OdGiConveyorContext& context) { return dynamic_cast<OdGsBaseVectorizeView*>(&context); }

class RecPushModelTransform : public OdGiGeometryMetafile::Record
{
public:
  OdGeMatrix3d m_xfm;
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (OdGsBaseVectorizeView* view = playingView(context)) view->replayPushModelTransform(m_xfm);
  }
};

// The end of a model transform or of a clip boundary.
class RecPop : public OdGiGeometryMetafile::Record
{
public:
  explicit RecPop(bool clip) : m_clip(clip) {}
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    OdGsBaseVectorizeView* view = playingView(context);
    if (!view) return;
    if (m_clip)
      view->replayPopClipBoundary();
    else
      view->replayPopModelTransform();
  }
  bool m_clip;
};

class RecPushClipBoundary : public OdGiGeometryMetafile::Record
{
public:
  mutable OdGiClipBoundary m_boundary;
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (OdGsBaseVectorizeView* view = playingView(context)) view->replayPushClipBoundary(m_boundary);
  }
};

// The highlight of what follows: a sub-entity highlighted alone is played highlighted.
class RecHighlight : public OdGiGeometryMetafile::Record
{
public:
  explicit RecHighlight(bool on) : m_on(on) {}
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (OdGsBaseVectorizeView* view = playingView(context)) view->setHighlighted(m_on);
  }
  bool m_on;
};

// Where the first cell of a grid drawn once ends: a fresh play measures that cell's box there.
class RecFirstCellEnd : public OdGiGeometryMetafile::Record
{
public:
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (OdGsBaseVectorizeView* view = playingView(context)) view->replayFirstCellEnd();
  }
};

class RecByBlockSource : public OdGiGeometryMetafile::Record
{
public:
  bool m_has = false;
  OdGiSubEntityTraitsValues m_traits;
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (OdGsBaseVectorizeView* view = playingView(context)) view->replayByBlockTraits(m_has ? &m_traits : nullptr);
  }
};
}  // namespace

// The viewport draw context of the view: the same traits, geometry and answers as the view's
// world draw, with the viewport, and primitives in eye and device coordinates taken back into
// the current model space.
class OdGsBaseVectorizeView::ViewportDraw : public OdGiViewportDraw_
{
public:
  explicit ViewportDraw(OdGsBaseVectorizeView& view) : m_view(view) {}
  void addRef() override {}
  void release() override {}

  // OdGiCommonDraw.
  OdGiGeometry& rawGeometry() const override { return const_cast<ViewportDraw&>(*this); }
  OdGiRegenType regenType() const override { return m_view.regenType(); }
  bool regenAbort() const override { return m_view.regenAbort(); }
  OdGiSubEntityTraits& subEntityTraits() const override { return m_view.subEntityTraits(); }
  bool isDragging() const override { return m_view.isDragging(); }
  OdGiContext* context() const override { return m_view.context(); }
  OdUInt32 numberOfIsolines() const override { return m_view.numberOfIsolines(); }
  double deviation(OdGiDeviationType type, const OdGePoint3d& point) const override
  {
    return m_view.deviation(type, point);
  }
  const OdGiPathNode* currentGiPath() const override { return m_view.currentGiPath(); }
  OdGiViewportGeometry& geometry() const override { return const_cast<ViewportDraw&>(*this); }

  // OdGiViewportDraw.
  OdGiViewport& viewport() const override { return m_view; }
  OdUInt32 sequenceNumber() const override { return OdUInt32(m_view.viewId()); }
  bool isValidId(const OdUInt32 viewportId) const override
  {
    return m_view.baseDevice() && m_view.baseDevice()->isViewIdInUse(OdInt32(viewportId));
  }
  OdDbStub* viewportObjectId() const override
  {
    m_view.raiseDependency(OdGsViewProps::kViewportId);
    return m_view.m_clientInfo.viewportObjectId;
  }

  // OdGiGeometry: the view's world geometry.
  OdGeMatrix3d getModelToWorldTransform() const override { return world().getModelToWorldTransform(); }
  OdGeMatrix3d getWorldToModelTransform() const override { return world().getWorldToModelTransform(); }
  void pushModelTransform(const OdGeMatrix3d& xfm) override { world().pushModelTransform(xfm); }
  void pushModelTransform(const OdGeVector3d& normal) override { world().pushModelTransform(normal); }
  void popModelTransform() override { world().popModelTransform(); }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override { world().circle(a, b, c); }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    world().circle(center, radius, normal);
  }
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType arcType) override
  {
    world().circularArc(start, point, end, arcType);
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override
  {
    world().circularArc(center, radius, normal, startVector, sweepAngle, arcType);
  }
  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, OdGsMarker marker) override
  {
    world().polyline(n, points, normal, marker);
  }
  void polygon(OdInt32 n, const OdGePoint3d* points) override { world().polygon(n, points); }
  void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs) override
  {
    world().pline(polyline, fromIndex, numSegs);
  }
  void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edges,
            const OdGiFaceData* faces, const OdGiVertexData* vertexData) override
  {
    world().mesh(rows, columns, vertices, edges, faces, vertexData);
  }
  void shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edges, const OdGiFaceData* faces, const OdGiVertexData* vertexData) override
  {
    world().shell(numVertices, vertices, faceListSize, faceList, edges, faces, vertexData);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style) override
  {
    world().text(position, normal, direction, msg, length, raw, style);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override
  {
    world().text(position, normal, direction, height, width, oblique, msg);
  }
  void xline(const OdGePoint3d& first, const OdGePoint3d& second) override { world().xline(first, second); }
  void ray(const OdGePoint3d& base, const OdGePoint3d& through) override { world().ray(base, through); }
  void nurbs(const OdGeNurbCurve3d& curve) override { world().nurbs(curve); }
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType) override
  {
    world().ellipArc(arc, endPoints, arcType);
  }
  void draw(const OdGiDrawable* drawable) override { world().draw(drawable); }
  void pushClipBoundary(OdGiClipBoundary* boundary) override { world().pushClipBoundary(boundary); }
  void popClipBoundary() override { world().popClipBoundary(); }
  void worldLine(const OdGePoint3d points[2]) override { world().worldLine(points); }

  // OdGiViewportGeometry: eye and device points into model space, then drawn as the rest.
  void polylineEye(OdUInt32 n, const OdGePoint3d* points) override
  {
    const std::vector<OdGePoint3d> model = toModel(m_view.getEyeToWorldTransform(), n, points);
    world().polyline(OdInt32(model.size()), model.data(), nullptr, -1);
  }
  void polygonEye(OdUInt32 n, const OdGePoint3d* points) override
  {
    const std::vector<OdGePoint3d> model = toModel(m_view.getEyeToWorldTransform(), n, points);
    world().polygon(OdInt32(model.size()), model.data());
  }
  void polylineDc(OdUInt32 n, const OdGePoint3d* points) override
  {
    const std::vector<OdGePoint3d> model = toModel(m_view.worldToDeviceMatrix().inverse(), n, points);
    world().polyline(OdInt32(model.size()), model.data(), nullptr, -1);
  }
  void polygonDc(OdUInt32 n, const OdGePoint3d* points) override
  {
    const std::vector<OdGePoint3d> model = toModel(m_view.worldToDeviceMatrix().inverse(), n, points);
    world().polygon(OdInt32(model.size()), model.data());
  }
  // Pictures and metafiles go down the view's model conveyor, whose devices take them as
  // primitives of their own.
  void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                     double brightness, double contrast, double fade) override
  {
    if (!image || !m_view.gate()) return;
    m_view.modelGeometry().emitRasterImage(origin, u, v, image, boundary, count, transparency, brightness, contrast,
                                           fade);
  }
  void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdGiMetafile* metafile,
                  bool dcAligned, bool allowClipping) override
  {
    if (!metafile || !m_view.gate()) return;
    m_view.modelGeometry().emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
  }
  // An object that paints itself is the view's to draw (a device's view may).
  void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdRxObject* drawable,
                   bool dcAligned, bool allowClipping) override
  {
    if (m_view.gate()) m_view.ownerDrawDc(origin, u, v, drawable, dcAligned, allowClipping);
  }

private:
  OdGiWorldGeometry& world() const { return m_view.OdGiBaseVectorizer::geometry(); }
  std::vector<OdGePoint3d> toModel(const OdGeMatrix3d& toWorld, OdUInt32 n, const OdGePoint3d* points) const
  {
    const OdGeMatrix3d xfm = m_view.getWorldToModelTransform() * toWorld;
    std::vector<OdGePoint3d> out;
    out.reserve(n);
    for (OdUInt32 i = 0; i < n; ++i) out.push_back(xfm * points[i]);
    return out;
  }
  OdGsBaseVectorizeView& m_view;
};

// Between the linetyper and the clipper while an entity is recorded: what the entity draws goes
// on to the clipper and is measured, unclipped, by the extents accumulator. Infinite lines and
// metafiles have no box: the entity is then not bounded.
class OdGsBaseVectorizeView::ExtentsTee : public OdGiConveyorGeometry
{
public:
  ExtentsTee(OdGiConveyorGeometry& next, OdGiConveyorGeometry& accum) : m_next(next), m_accum(accum) {}
  bool unbounded() const { return m_unbounded; }

  void emitPline(const OdGiPolyline& p, const OdGeMatrix3d* xfm, OdUInt32 from, OdUInt32 end) override
  {
    m_accum.emitPline(p, xfm, from, end);
    m_next.emitPline(p, xfm, from, end);
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    m_accum.emitPolyline(n, pts, normal, extrusion, marker);
    m_next.emitPolyline(n, pts, normal, extrusion, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* normal, const OdGeVector3d* extrusion) override
  {
    m_accum.emitPolygon(n, pts, normal, extrusion);
    m_next.emitPolygon(n, pts, normal, extrusion);
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    m_unbounded = true;
    m_next.emitXline(a, b);
  }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    m_unbounded = true;
    m_next.emitRay(a, b);
  }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* pts, const OdGiEdgeData* edges,
                const OdGiFaceData* faces, const OdGiVertexData* vertices) override
  {
    m_accum.emitMesh(rows, columns, pts, edges, faces, vertices);
    m_next.emitMesh(rows, columns, pts, edges, faces, vertices);
  }
  void emitShell(OdInt32 n, const OdGePoint3d* pts, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edges, const OdGiFaceData* faces, const OdGiVertexData* vertices) override
  {
    m_accum.emitShell(n, pts, faceListSize, faceList, edges, faces, vertices);
    m_next.emitShell(n, pts, faceListSize, faceList, edges, faces, vertices);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    m_accum.emitCircleThroughPoints(a, b, c, extrusion);
    m_next.emitCircleThroughPoints(a, b, c, extrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    m_accum.emitCircle(center, radius, normal, extrusion);
    m_next.emitCircle(center, radius, normal, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type,
                            const OdGeVector3d* extrusion) override
  {
    m_accum.emitArcThroughPoints(a, b, c, type, extrusion);
    m_next.emitArcThroughPoints(a, b, c, type, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& start, double sweep, OdGiArcType type,
                       const OdGeVector3d* extrusion) override
  {
    m_accum.emitCircularArc(center, radius, normal, start, sweep, type, extrusion);
    m_next.emitCircularArc(center, radius, normal, start, sweep, type, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType type,
                    const OdGeVector3d* extrusion) override
  {
    m_accum.emitEllipArc(arc, ends, type, extrusion);
    m_next.emitEllipArc(arc, ends, type, extrusion);
  }
  void emitNurbs(const OdGeNurbCurve3d& curve) override
  {
    m_accum.emitNurbs(curve);
    m_next.emitNurbs(curve);
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& up,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    m_accum.emitText(position, direction, up, msg, length, raw, style, extrusion);
    m_next.emitText(position, direction, up, msg, length, raw, style, extrusion);
  }
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& up,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    m_accum.emitTextWithExtents(position, direction, up, msg, length, raw, style, extrusion, extents);
    m_next.emitTextWithExtents(position, direction, up, msg, length, raw, style, extrusion, extents);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& up,
                 OdInt32 number, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    m_accum.emitShape(position, direction, up, number, style, extrusion);
    m_next.emitShape(position, direction, up, number, style, extrusion);
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override
  {
    m_accum.emitRasterImage(origin, u, v, image, boundary, numBoundPts, transparency, brightness, contrast, fade);
    m_next.emitRasterImage(origin, u, v, image, boundary, numBoundPts, transparency, brightness, contrast, fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    m_unbounded = true;
    m_next.emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
  }
  OdInt32 boundsTestLevel() const override { return m_next.boundsTestLevel(); }
  bool testBounds(OdInt32 itemId, const OdGePoint3d& referencePoint, const OdGeBoundBlock3d* bounds) override
  {
    return m_next.testBounds(itemId, referencePoint, bounds);
  }
  void emitTrueTypeOutline(OdInt32 n, const OdGePoint3d* pts, OdInt32 faceListSize, const OdInt32* faceList,
                           const OdUInt8* types, const OdGiFaceData* faces) override
  {
    m_accum.emitTrueTypeOutline(n, pts, faceListSize, faceList, types, faces);
    m_next.emitTrueTypeOutline(n, pts, faceListSize, faceList, types, faces);
  }

private:
  OdGiConveyorGeometry& m_next;
  OdGiConveyorGeometry& m_accum;
  bool m_unbounded = false;
};

OdGsBaseVectorizeView::OdGsBaseVectorizeView()
{
  m_pLinetyper = OdGiLinetyperPtr(OdRxObjectImpl<OdGsLinetyper>::createObject().get());
  m_pClipper = OdGiOrthoClipper::createObject();
  m_pToDevice = OdGiXform::createObject();
  m_pPerspective = OdGiPerspectivePreprocessor::createObject();
  m_pPerspectiveXform = OdGiXform::createObject();
  m_pProjectedClipper = OdGiOrthoClipper::createObject();
  if (m_pLinetyper.isNull() || m_pClipper.isNull() || m_pToDevice.isNull() || m_pPerspective.isNull() ||
      m_pPerspectiveXform.isNull() || m_pProjectedClipper.isNull())
    throw OdError(eNotInitializedYet);
  m_pViewportDraw = new ViewportDraw(*this);
  // Vectorizer output (eye coordinates) -> linetyper -> clipper -> perspective preprocessor ->
  // perspective transform -> projected clipper -> eye to device -> device. The three perspective
  // stages pass everything on until a perspective view switches them on.
  m_pPerspective->enable(false);
  m_pLinetyper->input().addSource(output());
  m_pClipper->input().addSource(m_pLinetyper->output());
  m_pPerspective->input().addSource(m_pClipper->output());
  m_pPerspectiveXform->input().addSource(m_pPerspective->output());
  m_pProjectedClipper->input().addSource(m_pPerspectiveXform->output());
  m_pToDevice->input().addSource(m_pProjectedClipper->output());
  const OdGiDeviation* self = this;
  modelToViewProc().setDeviation(self);
  m_pLinetyper->setDeviation(self);
  m_pClipper->setDeviation(self);
  m_pPerspective->setDeviation(self);
  m_pProjectedClipper->setDeviation(self);
  m_pLinetyper->enableCache();
  announceEyeSystem();
  m_viewFlags = kInvalid;
}

OdGsBaseVectorizeView::~OdGsBaseVectorizeView()
{
  if (!m_pModule.isNull()) m_pModule->notifyViewToBeDestroyed(this);
  delete m_pViewportDraw;
  for (const DrawableHolder& holder : m_drawables)
    if (!holder.model.isNull()) holder.model->forgetView(this);
  m_drawables.clear();
  m_pToDevice->input().removeSource(m_pProjectedClipper->output());
  m_pProjectedClipper->input().removeSource(m_pPerspectiveXform->output());
  m_pPerspectiveXform->input().removeSource(m_pPerspective->output());
  m_pPerspective->input().removeSource(m_pClipper->output());
  m_pClipper->input().removeSource(m_pLinetyper->output());
  m_pLinetyper->input().removeSource(output());
}

OdRxClass* OdGsBaseVectorizeView::isA() const { return OdGsViewImpl::isA(); }

OdRxObject* OdGsBaseVectorizeView::queryProtocol(const OdRxClass* cls) const
{
  if (cls && cls == OdGiSubEntityTraits::desc()) return OdGiBaseVectorizer::queryProtocol(cls);
  if (OdRxObject* own = OdGsViewImpl::queryProtocol(cls)) return own;
  if (cls && cls == OdGiViewport::desc()) {
    const OdGiViewport* viewport = this;
    const_cast<OdGiViewport*>(viewport)->addRef();
    return const_cast<OdGiViewport*>(viewport);
  }
  return OdGiBaseVectorizer::queryProtocol(cls);
}

// Settings.

OdGiContext* OdGsBaseVectorizeView::userGiContext() const { return context(); }

void OdGsBaseVectorizeView::setUserGiContext(OdGiContext* context)
{
  setContext(context);
  invalidate();
}

void OdGsBaseVectorizeView::setLineweightToDcScale(double scale)
{
  if (m_lineweightEnum.empty() && m_lineweightToDcScale == scale) return;
  m_lineweightEnum.clear();
  m_lineweightToDcScale = scale;
  invalidate();
}

void OdGsBaseVectorizeView::setLineweightEnum(int numLineweights, const OdUInt8* lineweights)
{
  m_lineweightEnum.clear();
  for (int i = 0; i < numLineweights && lineweights; ++i) m_lineweightEnum.append(lineweights[i]);
  invalidate();
}

void OdGsBaseVectorizeView::setViewport(const OdGsDeviceRectDouble& r)
{
  m_sized = true;
  if (nearPoints(OdGePoint2d(r.xMin, r.yMin), OdGePoint2d(m_dcRect.xMin, m_dcRect.yMin), 1e-10) &&
      nearPoints(OdGePoint2d(r.xMax, r.yMax), OdGePoint2d(m_dcRect.xMax, m_dcRect.yMax), 1e-10))
    return;
  clearMatrixCaches();
  m_dcRect = r;
  updateCullingVolume();
  invalidate();
}

void OdGsBaseVectorizeView::setViewport(const OdGsDeviceRect& r)
{
  setViewport(OdGsDeviceRectDouble(r.m_min.x, r.m_min.y, r.m_max.x, r.m_max.y));
}

void OdGsBaseVectorizeView::setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
  if (nearPoints(lowerLeft, m_dcLowerLeft, 1e-100) && nearPoints(upperRight, m_dcUpperRight, 1e-100)) return;
  clearMatrixCaches();
  m_dcLowerLeft = lowerLeft;
  m_dcUpperRight = upperRight;
  invalidate();
}

void OdGsBaseVectorizeView::getViewport(OdGsDeviceRectDouble& r) const { r = m_dcRect; }

void OdGsBaseVectorizeView::getViewport(OdGsDeviceRect& r) const
{
  r = OdGsDeviceRect(odRoundToInt(m_dcRect.xMin), odRoundToInt(m_dcRect.yMin), odRoundToInt(m_dcRect.xMax),
                     odRoundToInt(m_dcRect.yMax));
}

void OdGsBaseVectorizeView::getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
  lowerLeft = m_dcLowerLeft;
  upperRight = m_dcUpperRight;
}

void OdGsBaseVectorizeView::setViewportClipRegion(int numContours, const int* numVertices,
                                                  const OdGePoint2d* vertices)
{
  if (numContours < 0 || (numContours > 0 && (!numVertices || !vertices))) throw OdError(eInvalidInput);
  OdArray<int> counts;
  OdGePoint2dArray points;
  for (int c = 0; c < numContours; ++c) {
    if (numVertices[c] < 3) throw OdError(eInvalidInput);
    counts.append(numVertices[c]);
    for (int i = 0; i < numVertices[c]; ++i) points.append(*vertices++);
  }
  if (counts == m_clipCounts && points == m_clipPoints) return;
  m_clipCounts = counts;
  m_clipPoints = points;
  invalidate();
}

void OdGsBaseVectorizeView::viewportClipRegion(OdArray<int>& counts, OdGePoint2dArray& vertices) const
{
  counts = m_clipCounts;
  vertices = m_clipPoints;
}

void OdGsBaseVectorizeView::setMode(OdGiRenderMode mode)
{
  if (mode == m_renderMode) return;
  m_renderMode = mode;
  // What drawables draw follows the mode: faces for hidden-line and shaded views, the bounding
  // box mode's as for the extents.
  switch (int(mode)) {
    case kHiddenLine: m_regenType = kOdGiHideOrShadeCommand; break;
    case kFlatShaded:
    case kGouraudShaded:
    case kFlatShadedWithWireframe:
    case kGouraudShadedWithWireframe: m_regenType = kOdGiRenderCommand; break;
    case kBoundingBox: m_regenType = kOdGiForExtents; break;
    default: m_regenType = kOdGiStandardDisplay; break;
  }
  invalidate();
}

void OdGsBaseVectorizeView::setLinetypeScaleMultiplier(double multiplier)
{
  if (multiplier == m_linetypeScaleMultiplier) return;
  m_linetypeScaleMultiplier = multiplier;
  invalidate();
}

bool OdGsBaseVectorizeView::isViewportBorderVisible() const
{
  if (!(m_viewFlags & kBorderVisible)) return false;
  OdGiContext* giContext = userGiContext();
  if (!m_clientInfo.viewportObjectId || !giContext) return true;
  OdSmartPtr<OdGiDrawable> object = giContext->openDrawable(m_clientInfo.viewportObjectId);
  if (object.isNull() || !isIndirectEntity(object.get(), OdGiIndirectEntityAccessor::kViewport)) return true;
  // The viewport's attributes decide as they would for the viewport drawn; the traits in force
  // come back after.
  OdGsBaseVectorizeView* self = const_cast<OdGsBaseVectorizeView*>(this);
  const OdGiSubEntityTraitsValues saved = m_entityTraitsData;
  bool drawn = true;
  try {
    drawn = drawDecision(self->setDrawableAttributes(object.get()));
  } catch (...) {
    self->m_entityTraitsData = saved;
    self->setAllTraitsChanged();
    throw;
  }
  self->m_entityTraitsData = saved;
  self->setAllTraitsChanged();
  return drawn;
}

void OdGsBaseVectorizeView::setViewportBorderVisibility(bool visible)
{
  m_viewFlags = visible ? (m_viewFlags | kBorderVisible) : (m_viewFlags & ~OdUInt32(kBorderVisible));
}

void OdGsBaseVectorizeView::setViewportBorderProperties(OdUInt32 color, int width)
{
  m_borderColor = color;
  m_borderWeight = width;
}

void OdGsBaseVectorizeView::getViewportBorderProperties(OdUInt32& color, int& width) const
{
  color = m_borderColor;
  width = m_borderWeight;
}

void OdGsBaseVectorizeView::setSecondLinetypeScaleMultiplier(double multiplier)
{
  if (multiplier == m_secondLinetypeScaleMultiplier) return;
  m_secondLinetypeScaleMultiplier = multiplier;
  invalidate();
}

void OdGsBaseVectorizeView::setClearMode(int mode) { m_clearMode = (mode == 0 || mode == 1) ? mode : 2; }

int OdGsBaseVectorizeView::clearMode() const { return m_clearMode; }

OdGsViewPtr OdGsBaseVectorizeView::cloneView(bool cloneViewParameters, bool cloneGeometry)
{
  if (!m_pDevice) return OdGsViewPtr();
  OdGsViewPtr view = m_pDevice->createView(&m_clientInfo, false);
  if (view.isNull()) return view;
  if (cloneViewParameters) viewParameters(view.get());
  if (cloneGeometry)
    for (const DrawableHolder& holder : m_drawables) {
      OdSmartPtr<OdGiDrawable> drawable = drawableOf(holder);
      if (!drawable.isNull()) view->add(drawable.get(), holder.model.get());
    }
  return view;
}

void OdGsBaseVectorizeView::viewParameters(OdGsView* target) const
{
  if (!target) throw OdError(eNullObjectPointer);
  if (target == this) return;
  target->setMode(m_renderMode);
  target->setView(m_position, m_target, m_upVector, m_fieldWidth, m_fieldHeight,
                  isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
  target->setViewport(m_dcLowerLeft, m_dcUpperRight);
  target->setViewport(m_dcRect);
  target->setEnableFrontClip(isFrontClipped());
  target->setFrontClip(m_frontClip);
  target->setEnableBackClip(isBackClipped());
  target->setBackClip(m_backClip);
  target->setViewportClipRegion(int(m_clipCounts.size()), m_clipCounts.getPtr(), m_clipPoints.getPtr());
  target->setLensLength(m_lensLength);
  target->setViewportBorderProperties(m_borderColor, m_borderWeight);
  target->setViewportBorderVisibility((m_viewFlags & kBorderVisible) != 0);
  target->setClearMode(m_clearMode);
  target->clearFrozenLayers();
  for (OdDbStub* layer : m_frozenLayers) target->freezeLayer(layer);
  if (!m_lineweightEnum.empty())
    target->setLineweightEnum(int(m_lineweightEnum.size()), m_lineweightEnum.getPtr());
  else
    target->setLineweightToDcScale(m_lineweightToDcScale);
  target->setLinetypeScaleMultiplier(m_linetypeScaleMultiplier);
  target->setSecondLinetypeScaleMultiplier(m_secondLinetypeScaleMultiplier);
  if (isVisible())
    target->show();
  else
    target->hide();
}

int OdGsBaseVectorizeView::lineweightToPixels(int lineweight) const
{
  if (!m_lineweightEnum.empty()) {
    const int index = lineweight < 0 ? 0 : OdGsExtAccum::lineweightIndex(lineweight);
    if (OdUInt32(index) >= m_lineweightEnum.size()) throw OdError(eInvalidIndex);
    return m_lineweightEnum[OdUInt32(index)];
  }
  if (lineweight <= 0) return 0;
  const double v = std::rint(lineweight * m_lineweightToDcScale * 256.0);
  if (!(v < 2147483647.0) || !(v > 0.0)) return v > 0.0 ? (1 << 23) : 0;
  return int(v) >> 8;
}

int OdGsBaseVectorizeView::lineweightWidthOrNone(int lineweight) const
{
  if (!m_lineweightEnum.empty()) {
    const int index = lineweight < 0 ? 0 : OdGsExtAccum::lineweightIndex(lineweight);
    if (OdUInt32(index) >= m_lineweightEnum.size()) return 0;
  }
  return lineweightToPixels(lineweight);
}

const OdPsPlotStyleData& OdGsBaseVectorizeView::effectivePlotStyle() const
{
  const OdGiSubEntityTraitsValues& traits = effectiveTraits();
  // The context is asked once for each plot style name or colour index in a row.
  const OdGiContext* ctx = context();
  const OdInt32 kind = ctx && m_renderMode == k2DOptimized ? ctx->plotStyleKind() : 0;
  const OdUInt32 color = traits.m_color.color();
  const OdUInt8 method = OdCmColorValue::colorMethod(color);
  const bool indexed = method == OdCmColorValue::kByACI || method == OdCmColorValue::kByDgnIndex;
  const OdInt32 aci = indexed ? OdInt32(OdCmColorValue::colorIndex(color)) : -1;
  const bool same = m_cachedPlotStyleKind == kind &&
                    ((kind == 2 && m_cachedPlotStyleName == traits.m_plotStyleNameId) ||
                     (kind == 1 && indexed && m_cachedAciIndex == aci) || (kind != 2 && !(kind == 1 && indexed) &&
                                                                           m_cachedAciIndex == -1));
  if (!same) {
    odGsPlotStyleOfTraits(ctx, m_renderMode, traits, m_cachedPlotStyle);
    m_cachedPlotStyleKind = kind;
    m_cachedPlotStyleName = kind == 2 ? traits.m_plotStyleNameId : nullptr;
    m_cachedAciIndex = kind == 1 && indexed ? aci : -1;
  }
  m_effectivePlotStyle = m_cachedPlotStyle;
  static const OdArray<OdUInt32> kNoPalette;
  odGsResolvePlotStyle(traits, m_pDevice ? m_pDevice->logicalPalette() : kNoPalette, m_effectivePlotStyle);
  return m_effectivePlotStyle;
}

void OdGsBaseVectorizeView::freezeLayer(OdDbStub* layerId)
{
  if (!layerId) return;
  OdDbStub** at = std::lower_bound(m_frozenLayers.begin(), m_frozenLayers.end(), layerId);
  if (at != m_frozenLayers.end() && *at == layerId) return;
  m_frozenLayers.insertAt(OdUInt32(at - m_frozenLayers.begin()), layerId);
  m_viewFlags |= kIncomplete;
}

void OdGsBaseVectorizeView::thawLayer(OdDbStub* layerId)
{
  for (OdUInt32 i = 0; i < m_frozenLayers.size(); ++i)
    if (m_frozenLayers[i] == layerId) {
      m_frozenLayers.removeAt(i);
      break;
    }
  m_viewFlags |= kIncomplete;
}

void OdGsBaseVectorizeView::clearFrozenLayers()
{
  m_frozenLayers.clear();
  m_viewFlags |= kIncomplete;
}

void OdGsBaseVectorizeView::invalidateCachedViewportGeometry()
{
  // Every property of the viewport counts as changed: the nodes drop what they recorded for
  // this view and what they keep for its viewport by what it asked of it.
  for (OdGsBaseModel* model : distinctModels())
    model->invalidateView(static_cast<const OdGsBaseVectorizeView*>(this), OdGsViewProps::kAllProperties);
}

bool OdGsBaseVectorizeView::layerVisible(OdDbStub* layerId) const
{
  const bool visible = !std::binary_search(m_frozenLayers.begin(), m_frozenLayers.end(), layerId);
  if (!visible) raiseDependency(OdGsViewProps::kFrozenLayers);
  return visible;
}

// Drawables.

bool OdGsBaseVectorizeView::add(OdGiDrawable* drawable, OdGsModel* model)
{
  if (!drawable) throw OdError(eNullObjectPointer);
  DrawableHolder holder;
  if (drawable->isPersistent() && drawable->id())
    holder.drawableId = drawable->id();
  else
    holder.drawable = drawable;
  if (OdGsBaseModel* cache = dynamic_cast<OdGsBaseModel*>(model)) {
    if (holder.drawableId) {
      holder.model = cache;
      cache->nodeForDrawable(*drawable, context());
    }
  }
  m_drawables.append(holder);
  return true;
}

bool OdGsBaseVectorizeView::erase(OdGiDrawable* drawable)
{
  if (!drawable) throw OdError(eNullObjectPointer);
  const bool persistent = drawable->isPersistent() && drawable->id();
  for (OdUInt32 i = m_drawables.size(); i-- > 0;) {
    const DrawableHolder& h = m_drawables[i];
    const bool match = persistent ? h.drawableId == drawable->id() : h.drawable.get() == drawable;
    if (match) {
      m_drawables.removeAt(i);
      invalidate();
      return true;
    }
  }
  return false;
}

void OdGsBaseVectorizeView::eraseAll()
{
  m_drawables.clear();
  invalidate();
}

OdSmartPtr<OdGiDrawable> OdGsBaseVectorizeView::drawableOf(const DrawableHolder& holder) const
{
  if (!holder.drawable.isNull()) return holder.drawable;
  return context()->openDrawable(holder.drawableId);
}

// Validity.

OdGsDeviceRect OdGsBaseVectorizeView::deviceRect() const
{
  OdGePoint2d ll, ur;
  deviceCorners(ll, ur);
  return OdGsDeviceRect(clampFloor(std::min(ll.x, ur.x)), clampFloor(std::min(ll.y, ur.y)),
                        clampCeil(std::max(ll.x, ur.x)), clampCeil(std::max(ll.y, ur.y)));
}

bool OdGsBaseVectorizeView::meetsDevice() const
{
  OdGePoint2d ll, ur;
  deviceCorners(ll, ur);
  if (std::fabs(ll.x - ur.x) <= 1e-10 || std::fabs(ll.y - ur.y) <= 1e-10) return false;
  if (!m_pDevice) return false;
  const OdGsDeviceRect mine = deviceRect();
  const OdGsDeviceRect& d = m_pDevice->outputRect();
  const OdInt32 dx0 = std::min(d.m_min.x, d.m_max.x), dx1 = std::max(d.m_min.x, d.m_max.x);
  const OdInt32 dy0 = std::min(d.m_min.y, d.m_max.y), dy1 = std::max(d.m_min.y, d.m_max.y);
  return std::max(mine.m_min.x, dx0) <= std::min(mine.m_max.x, dx1) &&
         std::max(mine.m_min.y, dy0) <= std::min(mine.m_max.y, dy1);
}

void OdGsBaseVectorizeView::invalidate()
{
  if (drawsWholeLater()) return;
  if (m_pDevice) m_pDevice->invalidate(deviceRect());
  m_viewFlags |= kInvalid;
  // Made invalid whole while it draws (not where an entity drawn anew draws now, which the
  // device places): it stays invalid, and its next draw draws it whole without telling the
  // device its rectangle again.
  if (m_drawing && !(m_pDevice && m_pDevice->m_drawnAnew)) m_invalidatedWhileDrawing = true;
}

void OdGsBaseVectorizeView::invalidate(const OdGsDeviceRect& rect)
{
  if (drawsWholeLater()) return;
  if (!m_pDevice) {
    m_viewFlags |= kInvalid;
    return;
  }
  OdGsDeviceRect r = clippedRect(rect, deviceRect());
  if (r.m_min.x > r.m_max.x || r.m_min.y > r.m_max.y) r = OdGsDeviceRect(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1);
  m_pDevice->invalidate(r);
}

bool OdGsBaseVectorizeView::isValid() const
{
  if (m_viewFlags & (kInvalid | kIncomplete)) return false;
  if (!m_pDevice) return true;
  if (m_pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid) return false;
  return !meetsInvalidRects() && areModelsValid();
}

bool OdGsBaseVectorizeView::areModelsValid() const
{
  if (m_cacheSuspended || !m_pDevice || !m_pDevice->usesGraphicsCache()) return true;
  for (const DrawableHolder& holder : m_drawables)
    if (!holder.model.isNull() && !holder.model->isValidFor(this)) return false;
  return true;
}

bool OdGsBaseVectorizeView::drawsOnlyThrough(const OdGsBaseModel* model) const
{
  if (m_cacheSuspended || !m_pDevice || !m_pDevice->usesGraphicsCache()) return false;
  for (const DrawableHolder& holder : m_drawables)
    if (holder.model.get() != model) return false;
  return true;
}

bool OdGsBaseVectorizeView::regionOf(const OdGeExtents3d& worldExtents, int lineweight,
                                     OdGsDeviceRect& rect) const
{
  if (!worldExtents.isValidExtents() || isPerspective()) return false;
  const OdGeMatrix3d toDevice = worldToDeviceMatrix();
  const OdGePoint3d& lo = worldExtents.minPoint();
  const OdGePoint3d& hi = worldExtents.maxPoint();
  OdGeExtents3d box;
  for (int corner = 0; corner < 8; ++corner)
    box.addPoint(toDevice *
                 OdGePoint3d(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z));
  const double half = lineweightWidthOrNone(lineweight) / 2.0;
  const OdGsDeviceRect grown(
      clampFloor(box.minPoint().x - half - 1.0), clampFloor(box.minPoint().y - half - 1.0),
      clampCeil(box.maxPoint().x + half + 1.0), clampCeil(box.maxPoint().y + half + 1.0));
  rect = clippedRect(grown, deviceRect());
  return rect.m_min.x <= rect.m_max.x && rect.m_min.y <= rect.m_max.y;
}

bool OdGsBaseVectorizeView::drawsDrawable(OdDbStub* id) const
{
  for (const DrawableHolder& holder : m_drawables)
    if (holder.drawableId == id || (!holder.drawable.isNull() && holder.drawable->id() == id)) return true;
  return false;
}

bool OdGsBaseVectorizeView::invalidateExtents(const OdGeExtents3d& worldExtents, int lineweight)
{
  if (drawsWholeLater()) return false;
  OdGsDeviceRect rect;
  if (regionOf(worldExtents, lineweight, rect))
    invalidate(rect);
  else if (!worldExtents.isValidExtents() || isPerspective())
    invalidate();
  else
    return false;
  return true;
}

void OdGsBaseVectorizeView::invalidatePath(const OdGiPathNode& path)
{
  if (drawsWholeLater()) return;
  const OdGiDrawable* transient = path.transientDrawable();
  OdDbStub* id = path.persistentDrawableId();
  if (!id && transient && transient->isPersistent()) id = transient->id();
  for (OdUInt32 i = m_drawables.size(); i-- > 0;) {
    const DrawableHolder& holder = m_drawables[i];
    if (holder.model.isNull()) continue;
    const OdGsEntityNode* node = id ? holder.model->entityNode(id, false) : nullptr;
    OdGeExtents3d box;
    if (node && node->worldExtents(this, box)) {
      invalidateExtents(box, node->maxLineweightUsed());
      return;
    }
  }
  invalidate();
}

bool OdGsBaseVectorizeView::meetsInvalidRects() const
{
  if (!m_pDevice) return false;
  const OdGsDeviceRect mine = deviceRect();
  for (const OdGsDeviceRect& r : m_pDevice->invalidRects())
    if (std::max(r.m_min.x, mine.m_min.x) <= std::min(r.m_max.x, mine.m_max.x) &&
        std::max(r.m_min.y, mine.m_min.y) <= std::min(r.m_max.y, mine.m_max.y))
      return true;
  return false;
}

// Camera.

void OdGsBaseVectorizeView::setView(const OdGePoint3d& position, const OdGePoint3d& target,
                                    const OdGeVector3d& upVector, double fieldWidth, double fieldHeight,
                                    Projection projection)
{
  // A camera that gives no eye system draws nothing sensible: refuse it and keep the old one.
  if (!std::isfinite(fieldWidth) || !std::isfinite(fieldHeight) || fieldWidth < 0.0 || fieldHeight < 0.0 ||
      (fieldWidth == 0.0 && fieldHeight == 0.0))
    throw OdError(eInvalidInput);
  const OdGeVector3d direction = position - target;
  if (!std::isfinite(direction.length()) || direction.isZeroLength() || upVector.isZeroLength() ||
      !std::isfinite(upVector.length()) || upVector.isParallelTo(direction))
    throw OdError(eInvalidInput);
  const bool perspective = projection == OdGsView::kPerspective;  // not the view flag of the same name
  if (nearPoints(position, m_position, 1e-100) && nearPoints(target, m_target, 1e-100) &&
      std::fabs(upVector.x - m_upVector.x) <= 1e-100 && std::fabs(upVector.y - m_upVector.y) <= 1e-100 &&
      std::fabs(upVector.z - m_upVector.z) <= 1e-100 && std::fabs(fieldWidth - m_fieldWidth) <= 1e-100 &&
      std::fabs(fieldHeight - m_fieldHeight) <= 1e-100 && perspective == isPerspective())
    return;
  clearMatrixCaches();
  m_position = position;
  m_target = target;
  m_upVector = upVector;
  m_distance = direction.length();
  m_direction = direction / m_distance;
  m_xVector = upVector.crossProduct(m_direction);
  m_fieldWidth = fieldWidth;
  m_fieldHeight = fieldHeight;
  m_viewFlags = perspective ? (m_viewFlags | kPerspective) : (m_viewFlags & ~OdUInt32(kPerspective));
  announceEyeSystem();
}

void OdGsBaseVectorizeView::setLensLength(double lensLength)
{
  if (lensLength == m_lensLength) return;
  m_lensLength = lensLength;
  clearMatrixCaches();
  invalidate();
}

void OdGsBaseVectorizeView::setEnableFrontClip(bool enable)
{
  if (enable == isFrontClipped()) return;
  m_viewFlags ^= kFrontClip;
  invalidate();
}

void OdGsBaseVectorizeView::setFrontClip(double distance)
{
  if (distance == m_frontClip) return;
  m_frontClip = distance;
  invalidate();
}

void OdGsBaseVectorizeView::setEnableBackClip(bool enable)
{
  if (enable == isBackClipped()) return;
  m_viewFlags ^= kBackClip;
  invalidate();
}

void OdGsBaseVectorizeView::setBackClip(double distance)
{
  if (distance == m_backClip) return;
  m_backClip = distance;
  invalidate();
}

void OdGsBaseVectorizeView::dolly(double x, double y, double z)
{
  clearMatrixCaches();
  const OdGeVector3d offset = m_xVector * x + m_upVector * y + m_direction * z;
  if (offset.x == 0.0 && offset.y == 0.0 && offset.z == 0.0) return;
  m_position += offset;
  m_target += offset;
  announceEyeSystem();
}

void OdGsBaseVectorizeView::roll(double angle)
{
  clearMatrixCaches();
  if (angle == 0.0 || !std::isfinite(angle)) return;
  m_upVector.rotateBy(angle, m_direction);
  m_xVector.rotateBy(angle, m_direction);
  announceEyeSystem();
}

void OdGsBaseVectorizeView::turnAbout(double angle, const OdGeVector3d& axis, bool movePosition)
{
  OdGeVector3d r = m_position - m_target;
  if (r.length() <= 1e-10) r = m_direction * m_distance;
  r.rotateBy(angle, axis);
  if (r.length() <= 1e-10) return;
  m_distance = r.length();
  m_direction = r / m_distance;
  if (movePosition)
    m_position = m_target + r;
  else
    m_target = m_position - r;
}

void OdGsBaseVectorizeView::turnCamera(double x, double y, bool movePosition)
{
  clearMatrixCaches();
  if (!std::isfinite(x) || !std::isfinite(y) || (x == 0.0 && y == 0.0)) return;
  if (x != 0.0) {
    const OdGeVector3d axis = m_xVector;
    turnAbout(x, axis, movePosition);
    m_upVector.rotateBy(x, axis);
  }
  if (y != 0.0) {
    turnAbout(y, m_upVector, movePosition);
    m_xVector = m_upVector.crossProduct(m_direction);
  }
  announceEyeSystem();
}

void OdGsBaseVectorizeView::orbit(double x, double y) { turnCamera(x, y, true); }

void OdGsBaseVectorizeView::pan(double x, double y) { turnCamera(x, y, false); }

bool OdGsBaseVectorizeView::isPointInViewport(const OdGePoint2d& p) const
{
  if (m_clipCounts.empty()) {
    const OdGsDeviceRect r = deviceRect();
    return p.x >= r.m_min.x && p.x <= r.m_max.x && p.y >= r.m_min.y && p.y <= r.m_max.y;
  }
  int around = 0;
  OdUInt32 first = 0;
  for (int count : m_clipCounts) {
    bool in = false;
    for (OdUInt32 i = 0, j = OdUInt32(count) - 1; i < OdUInt32(count); j = i++) {
      const OdGePoint2d& a = m_clipPoints[first + i];
      const OdGePoint2d& b = m_clipPoints[first + j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    around += in ? 1 : 0;
    first += OdUInt32(count);
  }
  return (around % 2) == 1;
}

void OdGsBaseVectorizeView::zoom(double factor)
{
  if (!(factor > 0.0) || !std::isfinite(factor)) return;
  clearMatrixCaches();
  if (m_renderMode != k2DOptimized || !isPerspective()) {
    m_fieldWidth /= factor;
    m_fieldHeight /= factor;
  } else {
    m_lensLength *= factor;
  }
  announceEyeSystem();
}

void OdGsBaseVectorizeView::clearMatrixCaches() { m_worldToDeviceValid = false; }

void OdGsBaseVectorizeView::announceEyeSystem()
{
  // The eye axes are made orthonormal so that eye space keeps world lengths (linetypes are
  // generated there); the up vector stays as given.
  const OdGeVector3d x = m_xVector.normal();
  const OdGeVector3d y = m_direction.crossProduct(x).normal();
  modelToViewProc().setEyeCoordinateSystem(m_target, x, y, m_direction);
  clearMatrixCaches();
  updateCullingVolume();
  invalidate();
}

// The stored field (in perspective, at the lens) widened to the viewport's aspect.
void OdGsBaseVectorizeView::answeredField(double& width, double& height) const
{
  double w = m_fieldWidth, h = m_fieldHeight;
  if (m_renderMode == k2DOptimized && isPerspective()) {
    const double k = m_distance * 42.0 / (std::sqrt(w * w + h * h) * m_lensLength);
    w *= k;
    h *= k;
  }
  double ay = (m_dcUpperRight.y - m_dcLowerLeft.y) * (m_dcRect.yMax - m_dcRect.yMin);
  if (ay >= -0.5 && ay <= 0.5) ay = 0.5;
  const double ax = (m_dcUpperRight.x - m_dcLowerLeft.x) * (m_dcRect.xMax - m_dcRect.xMin);
  const double a = std::fabs(ax) > 0.5 ? std::fabs(ax / ay) : std::fabs(0.5 / ay);
  width = w < a * h ? a * h : w;
  height = w > a * h ? w / a : h;
}

double OdGsBaseVectorizeView::fieldWidth() const
{
  double w, h;
  answeredField(w, h);
  return w;
}

double OdGsBaseVectorizeView::fieldHeight() const
{
  double w, h;
  answeredField(w, h);
  return h;
}

double OdGsBaseVectorizeView::focalLength() const
{
  const double w = fieldWidth(), h = fieldHeight();
  return std::sqrt(w * w + h * h) * m_lensLength / 42.0;
}

OdGeMatrix3d OdGsBaseVectorizeView::viewingMatrix() const { return modelToViewProc().worldToEyeTransform(); }

OdGeMatrix3d OdGsBaseVectorizeView::projectionMatrix() const
{
  OdGeMatrix3d m = parallelProjectionMatrix();
  if (isPerspective()) m = m * perspectiveMatrix();
  return m;
}

OdGeMatrix3d OdGsBaseVectorizeView::parallelProjectionMatrix() const
{
  OdGeMatrix3d m;
  m[0][0] = (m_dcUpperRight.x - m_dcLowerLeft.x) / fieldWidth();
  m[1][1] = (m_dcUpperRight.y - m_dcLowerLeft.y) / fieldHeight();
  double front = 0.0;
  double back = (m[0][0] < 0.0 && m[1][1] > 0.0) ? -1.0 / m[1][1] : 1.0 / m[1][1];
  double sceneMax = 0.0, sceneMin = 0.0;
  if (sceneDepth(&sceneMax, &sceneMin)) {
    double nearZ = 0.0, farZ = 0.0;
    if (accumulatedDepth(&nearZ, &farZ)) {
      front = nearZ + 1.0;
      back = farZ - 1.0;
      if (isBackClipped()) back = std::max(back, m_backClip);
      if (isFrontClipped()) front = std::min(front, m_frontClip);
      if (isPerspective()) {
        front = std::min(front, focalLength());
        OdGePoint3d f(0.0, 0.0, front), b(0.0, 0.0, back);
        doPerspective(f);
        doPerspective(b);
        front = f.z;
        back = b.z;
      }
      front = std::max(std::min(front, sceneMax), sceneMin);
      back = std::min(std::max(back, sceneMin), sceneMax);
    } else {
      front = 1.0;
      back = 0.0;
    }
  }
  m[2][2] = 1.0 / (back - front);
  m[2][3] = -front / (back - front);
  m[0][3] = (m_dcLowerLeft.x + m_dcUpperRight.x) / 2.0;
  m[1][3] = (m_dcLowerLeft.y + m_dcUpperRight.y) / 2.0;
  return m;
}

OdGeMatrix3d OdGsBaseVectorizeView::perspectiveMatrix() const
{
  OdGeMatrix3d p;
  if (isPerspective()) p[3][2] = -1.0 / focalLength();
  return p;
}

bool OdGsBaseVectorizeView::doPerspective(OdGePoint3d& point) const
{
  if (!isPerspective()) return false;
  if (point.z >= focalLength()) return false;
  point = perspectiveMatrix() * point;
  return true;
}

bool OdGsBaseVectorizeView::doInversePerspective(OdGePoint3d& point) const
{
  if (!isPerspective()) return false;
  const double f = focalLength();
  if (std::fabs(f + point.z) <= 1e-10) return false;
  // The depth first: x and y are scaled by the depth the point had before the perspective.
  const double z = f * point.z / (f + point.z);
  const double k = 1.0 - z / f;
  point = OdGePoint3d(point.x * k, point.y * k, z);
  return true;
}

OdGeMatrix3d OdGsBaseVectorizeView::screenMatrix() const
{
  OdGeMatrix3d m;
  m[0][0] = m_dcRect.xMax - m_dcRect.xMin;
  m[1][1] = m_dcRect.yMax - m_dcRect.yMin;
  m[0][3] = m_dcRect.xMin;
  m[1][3] = m_dcRect.yMin;
  if (!sceneDepth(nullptr, nullptr)) m[2][2] = -std::fabs(m[1][1]);
  return m;
}

bool OdGsBaseVectorizeView::accumulatedDepth(double* front, double* back) const
{
  // The accumulator measures what is drawn before the clipper: in eye coordinates already.
  OdGeExtents3d box;
  if (m_pExtAccum.isNull() || !m_pExtAccum->getExtents(box) || !box.isValidExtents()) return false;
  if (front) *front = box.maxPoint().z;
  if (back) *back = box.minPoint().z;
  return true;
}

OdGeMatrix3d OdGsBaseVectorizeView::worldToDeviceMatrix() const
{
  if (!m_worldToDeviceValid) {
    m_worldToDeviceMatrix = screenMatrix() * projectionMatrix() * viewingMatrix();
    m_worldToDeviceValid = true;
  }
  return m_worldToDeviceMatrix;
}

OdGeMatrix3d OdGsBaseVectorizeView::objectToDeviceMatrix() const
{
  return worldToDeviceMatrix() * modelToViewProc().modelToWorldTransform();
}

void OdGsBaseVectorizeView::pixelDensity(double& x, double& y) const
{
  double width, height;
  answeredField(width, height);
  x = std::fabs((m_dcRect.xMax - m_dcRect.xMin) / width * (m_dcUpperRight.x - m_dcLowerLeft.x));
  y = std::fabs((m_dcRect.yMax - m_dcRect.yMin) / height * (m_dcUpperRight.y - m_dcLowerLeft.y));
}

// The viewport interface.

OdGePoint3d OdGsBaseVectorizeView::getCameraTarget() const
{
  raiseDependency(OdGsViewProps::kCameraTarget);
  return m_target;
}

OdGeVector3d OdGsBaseVectorizeView::getCameraUpVector() const
{
  raiseDependency(OdGsViewProps::kCameraUpVector);
  return m_upVector;
}

OdGeVector3d OdGsBaseVectorizeView::viewDirection() const
{
  raiseDependency(OdGsViewProps::kViewDirection);
  return m_direction;   // kept unit by setView and the camera moves
}

bool OdGsBaseVectorizeView::getFrontAndBackClipValues(bool& frontOn, bool& backOn, double& front, double& back) const
{
  raiseDependency(OdGsViewProps::kClipping);
  frontOn = isFrontClipped();
  backOn = isBackClipped();
  front = m_frontClip;
  back = m_backClip;
  return frontOn || backOn;
}

double OdGsBaseVectorizeView::subPixelSize() const
{
  // A pixel's size follows the view's transform and corners, as the pixel density does.
  raiseDependency(OdGsViewProps::kWorldToEye | OdGsViewProps::kViewportCorners);
  double x = 0.0, y = 0.0;
  pixelDensity(x, y);
  const double d = std::max(x, y);
  return d > 0.0 && std::isfinite(d) ? 0.3 / d : 0.0;
}

void OdGsBaseVectorizeView::getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelArea) const
{
  // The pixel size follows the view's transform and its corners on the device.
  raiseDependency(OdGsViewProps::kWorldToEye | OdGsViewProps::kViewportCorners);
  pixelDensity(pixelArea.x, pixelArea.y);
  const double focal = focalLength();
  if (!isPerspective() || !(focal > 0.0)) return;
  const OdGePoint3d eye = viewingMatrix() * point;
  const double scale = std::fabs(1.0 - eye.z / focal);
  if (scale > 1e-10) {
    pixelArea.x /= scale;
    pixelArea.y /= scale;
  }
}

// An entity that asks for a transform, a corner, the pixel size, the deviation or the
// regeneration type while it is recorded depends on that property of the view.
OdGeMatrix3d OdGsBaseVectorizeView::getModelToEyeTransform() const
{
  raiseDependency(OdGsViewProps::kWorldToEye);
  return modelToViewProc().modelToEyeTransform();
}
OdGeMatrix3d OdGsBaseVectorizeView::getEyeToModelTransform() const
{
  raiseDependency(OdGsViewProps::kWorldToEye);
  return modelToViewProc().eyeToModelTransform();
}
OdGeMatrix3d OdGsBaseVectorizeView::getWorldToEyeTransform() const
{
  raiseDependency(OdGsViewProps::kWorldToEye);
  return modelToViewProc().worldToEyeTransform();
}
OdGeMatrix3d OdGsBaseVectorizeView::getEyeToWorldTransform() const
{
  raiseDependency(OdGsViewProps::kWorldToEye);
  return modelToViewProc().eyeToWorldTransform();
}

OdGiRegenType OdGsBaseVectorizeView::regenType() const
{
  raiseDependency(OdGsViewProps::kRegenerationType);
  return m_regenType;
}

void OdGsBaseVectorizeView::getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
  raiseDependency(OdGsViewProps::kViewportCorners);
  const OdGePoint3d t = getWorldToEyeTransform() * target();
  const double halfWidth = fieldWidth() / 2, halfHeight = fieldHeight() / 2;
  lowerLeft = OdGePoint2d(t.x - halfWidth, t.y - halfHeight);
  upperRight = OdGePoint2d(t.x + halfWidth, t.y + halfHeight);
}

void OdGsBaseVectorizeView::deviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
  const double w = m_dcRect.xMax - m_dcRect.xMin, h = m_dcRect.yMax - m_dcRect.yMin;
  lowerLeft = OdGePoint2d(m_dcRect.xMin + m_dcLowerLeft.x * w, m_dcRect.yMin + m_dcLowerLeft.y * h);
  upperRight = OdGePoint2d(m_dcRect.xMin + m_dcUpperRight.x * w, m_dcRect.yMin + m_dcUpperRight.y * h);
}

// The vectorizer's questions.

OdGeMatrix3d OdGsBaseVectorizeView::getModelToWorldTransform() const
{
  stopSharedRecordingOnQuery();
  return OdGiBaseVectorizer::getModelToWorldTransform();
}

OdGeMatrix3d OdGsBaseVectorizeView::getWorldToModelTransform() const
{
  stopSharedRecordingOnQuery();
  return OdGiBaseVectorizer::getWorldToModelTransform();
}

void OdGsBaseVectorizeView::keepCirclePercent(bool keep)
{
  // Within a pass the viewport's circle zoom percent is asked once: it opens the viewport.
  m_circlePercentKept = keep;
  m_circlePercent = -1;
}

double OdGsBaseVectorizeView::deviation(const OdGiDeviationType type, const OdGePoint3d& point) const
{
  if (int(type) >= 0 && int(type) < 5) raiseDependency(OdUInt32(OdGsViewProps::kDeviation) << int(type));
  // An entity that asks its deviation draws by the transform in force: it is not shared.
  stopSharedRecordingOnQuery();
  OdGePoint2d ll, ur;
  deviceCorners(ll, ur);
  if (std::fabs(ll.x - ur.x) <= 1e-10 || std::fabs(ll.y - ur.y) <= 1e-10) return 1e100;
  double x, y;
  pixelDensity(x, y);
  if (type == kOdGiMaxDevForCircle) {
    if (m_circlePercent < 0 || !m_circlePercentKept)
      m_circlePercent = OdInt64(context()->circleZoomPercent(m_clientInfo.viewportObjectId));
    OdUInt32 percent = OdUInt32(m_circlePercent);
    if (percent == 0 || percent > 20000) percent = 100;
    x *= percent / 100.0;
    y *= percent / 100.0;
  }
  const double most = std::max(x, y);
  if (!(most > 0.0) || !std::isfinite(most)) return 1e100;
  double result = 0.5 / most;
  if (isPerspective()) {
    const OdGePoint3d eye = viewingMatrix() * point;
    result *= std::fabs(1.0 - eye.z / focalLength());
  }
  return result;
}

OdGiDrawBudget* OdGsBaseVectorizeView::drawBudget() const { return m_pDevice ? &m_pDevice->drawBudget() : nullptr; }

bool OdGsBaseVectorizeView::regenAbort() const
{
  return context()->regenerationAborted() || (m_pSelectProc && m_pSelectProc->stopRequested()) ||
         (m_pDevice && m_pDevice->drawBudget().spent());
}

bool OdGsBaseVectorizeView::drawContents(OdUInt32 drawableFlags, const OdGiDrawable* drawable)
{
  // The multiple insert being recorded: its node draws the grid.
  if (m_recording && m_pCacheModel && drawable->id() == m_recordedId && m_drawDepth == 2 && drawMInsert(drawable))
    return true;
  // The container being drawn, cached: its list of children stands for what it draws.
  if (m_pCacheModel && !m_recording && m_drawDepth == 1 && drawable->id() && drawable->id() == m_pCacheContainer)
    if (OdGsContainerNode* container = m_pCacheModel->containerNode(m_pCacheContainer))
      if (container->updateChildren(this, drawable)) {
        drawChildren(*container);
        if (m_pSelectProc) m_pSelectProc->drawableEnded(0);
        return true;
      }
  // A reference drawn by its node: its contents are the node's to update.
  if (m_pDrawnReference && drawable->id() == m_pDrawnReference->drawableId()) {
    OdGsBlockReferenceNode& reference = *m_pDrawnReference;
    m_pDrawnReference = nullptr;
    if (reference.drawReference(*this, drawable)) {
      if (m_pSelectProc) m_pSelectProc->drawableEnded(0);
      return true;
    }
  }
  bool world = OdGiBaseVectorizer::drawContents(drawableFlags, drawable);
  if (!world) {
    // What a drawable draws per viewport is not shared, and its box belongs to one camera.
    stopSharedRecording();
    if (m_recording) m_recordViewDependent = true;
    // What it draws per viewport belongs to this viewport.
    raiseDependency(OdGsViewProps::kViewportId);
    drawable->dispatchViewportDraw(m_pViewportDraw);
  }
  if (m_pSelectProc) m_pSelectProc->drawableEnded(0);
  return world;
}

// The linetype of what follows: the traits' own, by layer or by block, at the drawable's scale
// times the drawing's and the view's. While an entity is recorded for the cache, the traits are
// saved for the primitives that follow.
OdDbStub* OdGsBaseVectorizeView::takeLayerTraits(OdDbStub* layerId)
{
  OdDbStub* taken = OdGiBaseVectorizer::takeLayerTraits(layerId);
  // A layer whose traits differ by viewport makes what is drawn under it belong to this one.
  m_layerViewportDependent = taken && m_layerTaker.viewportDependent();
  if (m_layerViewportDependent) raiseDependency(OdGsViewProps::kViewportId);
  // The entity being recorded draws under the layer: its layer node learns of it.
  if (m_recording && m_pCacheModel && taken) m_pCacheModel->noteLayer(taken, m_recordedId, layerTraits(), OdUInt32(viewId()));
  if (m_pSharedLayers && taken) m_pSharedLayers->push_back(taken);
  return taken;
}

void OdGsBaseVectorizeView::forgetLayerTraits()
{
  OdGiBaseVectorizer::forgetLayerTraits();
  m_layerViewportDependent = false;
}

void OdGsBaseVectorizeView::onTraitsModified()
{
  setupLinetype(effectiveTraits());
  // Geometry for selection only reaches the selection, never the device; a recording keeps it
  // and its traits, and its play keeps it from the device.
  keepFromDisplay(!m_recording && !m_pSelectProc && effectiveTraits().selectionGeom());
  if (!m_recording) return;
  // Recording by layer, what is drawn under another layer goes into an element of its own; what
  // follows is highlighted as its sub-entity marker is, and the recording plays it so.
  if (m_recordOffLayers) m_drawnLayers.note(effectiveTraits().m_layer);
  if (m_recordOffLayers && m_pModelNext) m_recordStretched = true;
  if (m_pCacheModel) m_pCacheModel->onTraitsChanged(effectiveTraits().m_layer, effectiveTraits().m_material, *this);
  if (m_pModelNext && isHighlighted() != m_recordedHighlight) {
    m_recordedHighlight = isHighlighted();
    recordStep(new RecHighlight(m_recordedHighlight));
  }
  // The by-block source that the linetype of what follows is looked up in, when it changed.
  if (m_pModelNext) {
    const bool has = m_pByBlock != nullptr;
    if (has != m_recordedByBlock || (has && !odGsSameTraits(*m_pByBlock, m_recordedByBlockTraits))) {
      auto* step = new RecByBlockSource;
      step->m_has = has;
      if (has) step->m_traits = *m_pByBlock;
      recordStep(step);
      m_recordedByBlock = has;
      if (has) m_recordedByBlockTraits = *m_pByBlock;
    }
  }
  m_pMetafiler->saveEffectiveTraits();
}

OdDbStub* OdGsBaseVectorizeView::setupLinetype(const OdGiSubEntityTraitsValues& t)
{
  const double scale = t.m_lineTypeScale * context()->linetypeScale();
  if (std::fabs(scale) <= 1e-10 || !m_pLinetyper->isEnabled()) {
    forgetLinetypeSetup();
    m_pLinetyper->setupLinetype(nullptr, 1.0, 0.0);
    return t.m_lineType;
  }
  double px, py;
  pixelDensity(px, py);
  const double minLength = std::max(px, py) > 0.0 ? 1.0 / std::max(px, py) : 0.0;
  const double ltScale = m_linetypeScaleMultiplier * scale;
  OdDbStub* id = t.m_lineType;
  // The continuous set-up in force already.
  const ContinuousSetup& last = m_continuousSetup;
  if (last.valid && last.lineType == id && last.scale == ltScale && last.minLength == minLength &&
      (!last.byLayer || last.layerLineType == layerTraits().m_linetype) && m_pLinetyper->isCacheEnabled())
    return last.inForce;
  forgetLinetypeSetup();
  bool keptAside = false;  // asked for the second scale or looked up by block
  OdUInt32 f = m_pLinetyper->setupLinetype(id, ltScale, minLength);
  // The linetype asks for the second linetype scale multiplier.
  if (f & kSecondScaleAsked) {
    keptAside = true;
    f = m_pLinetyper->setupLinetype(id, m_secondLinetypeScaleMultiplier * scale, minLength);
  }
  const bool byLayer = (f & OdGiLinetyper::kByLayer) != 0;
  if (byLayer) {
    id = layerTraits().m_linetype;
    f = m_pLinetyper->setupLinetype(id, ltScale, minLength);
  } else if (f & OdGiLinetyper::kByBlock) {
    // A by-block linetype is looked up in what draws the entity as it draws: not shared.
    keptAside = true;
    stopSharedRecording();
    id = m_pByBlock ? m_pByBlock->m_lineType : nullptr;
    f = m_pLinetyper->setupLinetype(id, ltScale, minLength);
  }
  if (f & (OdGiLinetyper::kByLayer | OdGiLinetyper::kByBlock)) {
    keptAside = true;
    m_pLinetyper->setupLinetype(nullptr, 1.0, 0.0);
    id = nullptr;
  }
  // An entity of a block dashed by a linetype of its own (or its layer's) is dashed as it is
  // drawn under each reference: not shared.
  if (id && !(f & OdGiLinetyper::kContinuous)) stopSharedRecordingOnQuery();
  if ((f & OdGiLinetyper::kContinuous) && !(f & kSecondScaleAsked) && !keptAside && m_pLinetyper->isCacheEnabled()) {
    m_continuousSetup.valid = true;
    m_continuousSetup.lineType = t.m_lineType;
    m_continuousSetup.byLayer = byLayer;
    m_continuousSetup.layerLineType = byLayer ? id : nullptr;
    m_continuousSetup.scale = ltScale;
    m_continuousSetup.minLength = minLength;
    m_continuousSetup.inForce = id;
  }
  return id;
}

// Drawing.

// The clipper works in eye coordinates: the field's rectangle, or the clip region's outline
// taken back from pixels through the eye-to-device transform. In a perspective view it keeps the
// depth only (in front of the eye); the outline is kept after the division by the depth, where
// eye x and y at the target's depth are unchanged.
void OdGsBaseVectorizeView::setupClipper(const OdGeMatrix3d& eyeToDevice)
{
  if (!m_clipCounts.empty()) {
    const OdGeMatrix3d toEye = eyeToDevice.inverse();
    OdGePoint2dArray outline;
    for (int i = 0; i < m_clipCounts[0]; ++i) {
      const OdGePoint3d eye = toEye * OdGePoint3d(m_clipPoints[OdUInt32(i)].x, m_clipPoints[OdUInt32(i)].y, 0.0);
      outline.append(OdGePoint2d(eye.x, eye.y));
    }
    if (drawsInPerspective()) {
      m_pClipper->setBoundary(0, nullptr, isBackClipped(), m_backClip, true, perspectiveFrontClip());
      m_pProjectedClipper->setBoundary(outline, false, 0.0, false, 0.0);
      return;
    }
    m_pProjectedClipper->setBoundary(0, nullptr, false, 0.0, false, 0.0);
    m_pClipper->setBoundary(outline, isBackClipped(), m_backClip, isFrontClipped(), m_frontClip);
    return;
  }
  clipToField();
}

void OdGsBaseVectorizeView::setClipTextsWhole(bool on)
{
  m_pClipper->setTextsWhole(on);
  m_pProjectedClipper->setTextsWhole(on);
}

void OdGsBaseVectorizeView::clipToField()
{
  const double w = fieldWidth() / 2.0, h = fieldHeight() / 2.0;
  const OdGePoint2d corners[2] = {OdGePoint2d(-w, -h), OdGePoint2d(w, h)};
  if (drawsInPerspective()) {
    m_pClipper->setBoundary(0, nullptr, isBackClipped(), m_backClip, true, perspectiveFrontClip());
    m_pProjectedClipper->setBoundary(2, corners, false, 0.0, false, 0.0);
    return;
  }
  m_pProjectedClipper->setBoundary(0, nullptr, false, 0.0, false, 0.0);
  m_pClipper->setBoundary(2, corners, isBackClipped(), m_backClip, isFrontClipped(), m_frontClip);
}

double OdGsBaseVectorizeView::perspectiveFrontClip() const
{
  const double nearest = 0.9 * focalLength();
  return isFrontClipped() ? std::min(m_frontClip, nearest) : nearest;
}

void OdGsBaseVectorizeView::beginViewVectorization()
{
  startVectorization();
  // The plot style table may have changed since the last vectorization.
  m_cachedPlotStyleKind = -1;
  keepCirclePercent(true);
  refreshCacheEpoch();
  refreshExtentsKey();
  forgetLinetypeSetup();
  m_pLinetyper->setDrawContext(this);
  refreshLinetyperCache();
  m_pClipper->setDrawContext(this);
  // In perspective the depth division is a stage of its own before the projected clipper; the
  // device transform is the projection's affine part.
  const bool perspective = drawsInPerspective();
  m_pPerspective->setDrawContext(this);
  m_pProjectedClipper->setDrawContext(this);
  m_pPerspective->enable(perspective);
  m_pPerspectiveXform->setTransform(perspective ? perspectiveMatrix() : OdGeMatrix3d::kIdentity);
  setupDeviceTransform();
  m_pToDevice->output().setDestination(m_pDevice ? m_pDevice->destGeometry() : OdGiEmptyGeometry::kVoid());
}

void OdGsBaseVectorizeView::setupDeviceTransform()
{
  const OdGeMatrix3d eyeToDevice = screenMatrix() * parallelProjectionMatrix();
  setupClipper(eyeToDevice);
  m_pToDevice->setTransform(eyeToDevice);
  m_eyeToDevice = eyeToDevice;
}

void OdGsBaseVectorizeView::keepFromDisplay(bool keep)
{
  if (keep == ((m_viewFlags & kKeptFromDisplay) != 0)) return;
  if (keep) {
    m_pSavedDestination = &m_pToDevice->output().destination();
    m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
    m_viewFlags |= kKeptFromDisplay;
  } else {
    m_pToDevice->output().setDestination(*m_pSavedDestination);
    m_pSavedDestination = nullptr;
    m_viewFlags &= ~OdUInt32(kKeptFromDisplay);
  }
}

void OdGsBaseVectorizeView::endViewVectorization()
{
  keepFromDisplay(false);
  m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
  m_pClipper->setDrawContext(nullptr);
  m_pPerspective->setDrawContext(nullptr);
  m_pProjectedClipper->setDrawContext(nullptr);
  forgetLinetypeSetup();
  m_pLinetyper->setDrawContext(nullptr);
  keepCirclePercent(false);
  finishVectorization();
}

void OdGsBaseVectorizeView::propagateLayerChanges()
{
  // Whatever the lists say, the next drawable takes its layer's traits anew: a layer held from
  // before would keep the traits it had then.
  forgetLayerTraits();
  // The layers frozen or thawed since the last update: those in one list and not the other
  // (both lists are in ascending order).
  std::vector<OdDbStub*> changed;
  std::set_symmetric_difference(m_frozenLayers.begin(), m_frozenLayers.end(), m_lastFrozenLayers.begin(),
                                m_lastFrozenLayers.end(), std::back_inserter(changed));
  if (changed.empty()) {
    m_viewFlags &= ~OdUInt32(kIncomplete);
    return;
  }
  // The view draws again; of the cached entities only what was drawn under a changed layer is
  // recorded again (also while the cache is suspended: what it keeps would serve again
  // afterwards). A layer's record the viewports share is marked out of date for all of them.
  invalidate();
  if (m_pDevice && m_pDevice->usesGraphicsCache()) {
    const OdUInt32 viewportId = OdUInt32(viewId());
    for (OdGsBaseModel* model : distinctModels()) {
      for (OdDbStub* layerId : changed)
        if (OdGsLayerNode* node = model->layerNode(layerId)) {
          // A viewport that played only recordings lent by another one has no record of the
          // layer yet: covered, the model finds what was drawn there under the layer.
          node->ensureViewport(viewportId);
          node->markOutOfDate(viewportId);
        }
      model->invalidateView(this, OdGsViewProps::kFrozenLayers);
    }
  }
  // Taken as known only once every model heard: after a failure the next update tries again.
  m_lastFrozenLayers = m_frozenLayers;
}

void OdGsBaseVectorizeView::clearUpdateMarks()
{
  if (m_cacheSuspended || !m_pDevice || !m_pDevice->usesGraphicsCache()) return;
  for (const DrawableHolder& holder : m_drawables) {
    if (holder.model.isNull()) continue;
    OdGsBaseModel& model = *holder.model;
    OdUInt32 viewportId = 0;
    if (model.viewportOf(this, viewportId) && viewportId < model.numViewProps())
      model.viewProps(viewportId).m_changed &= ~OdUInt32(OdGsViewProps::kDrawablesChanged);
    if (OdGsContainerNode* container = model.containerNode(holder.drawableId))
      container->setFlags(OdGsContainerNode::kContentChanged, false);
  }
}

void OdGsBaseVectorizeView::prepareModels()
{
  if (m_cacheSuspended || !m_pDevice || !m_pDevice->usesGraphicsCache()) return;
  for (OdGsBaseModel* model : distinctModels()) model->updateViewProps(*this);
}

void OdGsBaseVectorizeView::passLayerChanges()
{
  if (m_cacheSuspended || !m_pDevice || !m_pDevice->usesGraphicsCache()) return;
  for (OdGsBaseModel* model : distinctModels()) model->processPendingLayers(*this);
}

std::vector<OdGsBaseModel*> OdGsBaseVectorizeView::distinctModels() const
{
  std::vector<OdGsBaseModel*> models;
  for (const DrawableHolder& holder : m_drawables)
    if (!holder.model.isNull() && std::find(models.begin(), models.end(), holder.model.get()) == models.end())
      models.push_back(holder.model.get());
  return models;
}

void OdGsBaseVectorizeView::regenerateDrawables(bool record)
{
  OdGsExtAccumPtr scene = OdGsExtAccum::createObject();
  scene->setDrawContext(this);
  scene->setDeviation(static_cast<const OdGiDeviation*>(this));
  OdGiConveyorGeometry& device = m_pToDevice->output().destination();
  OdGiConveyorGeometry& beforeClipper = m_pLinetyper->output().destination();
  ExtentsTee tee(beforeClipper, scene->geometry());
  // Given back as they were, also when a drawable fails.
  struct Muted
  {
    OdGsBaseVectorizeView& view;
    OdGiConveyorGeometry& device;
    OdGiConveyorGeometry& beforeClipper;
    const bool suspended;
    ~Muted()
    {
      view.m_pLinetyper->output().setDestination(beforeClipper);
      view.m_pToDevice->output().setDestination(device);
      view.m_cacheSuspended = suspended;
    }
  } muted{*this, device, beforeClipper, m_cacheSuspended};
  m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
  m_pLinetyper->output().setDestination(tee);
  if (!record) m_cacheSuspended = true;
  drawDrawables();
  if (regenAbort()) return;
  // The depth of the scene is what the display pass's projection maps.
  OdGeExtents3d measured;
  if (m_pExtAccum.isNull()) m_pExtAccum = OdGsExtAccum::createObject();
  m_pExtAccum->setExtents(scene->getExtents(measured) ? measured : OdGeExtents3d());
  setupDeviceTransform();
}

void OdGsBaseVectorizeView::displayDrawables(bool /*regenerate*/) { drawDrawables(); }

void OdGsBaseVectorizeView::drawDrawables()
{
  m_renderType = 0;  // each pass starts with the main type
  for (const DrawableHolder& holder : m_drawables) {
    if (regenAbort()) break;
    OdSmartPtr<OdGiDrawable> drawable = drawableOf(holder);
    if (drawable.isNull()) continue;
    const bool cached = !m_cacheSuspended && m_pDevice && m_pDevice->usesGraphicsCache();
    m_pCacheModel = cached ? holder.model.get() : nullptr;
    m_pCacheContainer = drawable->id();
    // A drawable that nests no others is itself the entity of its node, drawn through it.
    const bool entity = m_pCacheModel && holder.drawableId && !m_pCacheModel->containerNode(holder.drawableId) &&
                        m_pCacheModel->entityNode(holder.drawableId, false);
    if (entity) m_pCacheContainer = nullptr;
    m_cullStamp = 0;
    // A selection tests the cached entities of the record through a visitor of its own.
    std::optional<OdSiSelectVisitor> visitor;
    if (m_pSelectProc && m_pCacheModel) visitor.emplace(this, m_pSelectionReactor, m_selectionMode, odGsNewCacheEpoch());
    m_pSelectVisitor = visitor ? &*visitor : nullptr;
    struct Done
    {
      OdGsBaseVectorizeView& view;
      ~Done()
      {
        view.m_pCacheModel = nullptr;
        view.m_cullStamp = 0;
        view.m_pSelectVisitor = nullptr;
      }
    } done{*this};
    if (m_pCacheModel) m_pCacheModel->processPendingLayers(*this);
    if (m_pCacheModel && m_pCacheContainer && m_pCacheModel->spatialIndexEnabled()) {
      if (m_pSelectProc)
        cullForSelection(*m_pCacheModel, *drawable);
      else
        cullContainer(*m_pCacheModel, m_pCacheContainer);
    }
    const int type = holder.model.isNull() ? (m_pDevice ? m_pDevice->defaultRenderType() : 0) : holder.model->renderType();
    if (type != m_renderType) setRenderType(type);
    m_drawDepth = entity ? 1 : 0;
    draw(drawable.get());
  }
}

// The cache.

bool OdGsBaseVectorizeView::layerTraitsNow(OdDbStub* layerId, OdGiLayerTraitsData& traits)
{
  // Given back as they were, also when the layer fails.
  struct Held
  {
    OdGsBaseVectorizeView& view;
    const OdGiLayerTraitsData traits;
    OdDbStub* const layerId;
    OdDbStub* const currentLayerId;
    ~Held()
    {
      view.m_layerTraitsData = traits;
      view.m_layerId = layerId;
      view.m_currentLayerId = currentLayerId;
    }
  } held{*this, m_layerTraitsData, m_layerId, m_currentLayerId};
  m_takenLayers.erase(layerId);
  const bool opened = OdGiBaseVectorizer::takeLayerTraits(layerId) != nullptr;
  traits = m_layerTraitsData;
  return opened;
}

namespace
{
void addBits(std::vector<OdUInt64>& key, double v)
{
  OdUInt64 bits;
  std::memcpy(&bits, &v, sizeof bits);
  key.push_back(bits);
}
}  // namespace

void OdGsBaseVectorizeView::refreshLinetyperCache()
{
  // The linetypes read at the last update serve again while the context and every drawable's
  // model are the same and no model said its linetypes may have changed; a drawable without a
  // model hears of no change, so its linetypes are read again at every update.
  std::vector<OdUInt64>& key = m_cacheKeyScratch;
  key.clear();
  key.push_back(OdUInt64(reinterpret_cast<uintptr_t>(context())));
  bool keep = !m_linetypeKey.empty();
  for (const DrawableHolder& holder : m_drawables) {
    if (holder.model.isNull()) keep = false;
    key.push_back(holder.model.isNull() ? 0 : holder.model->linetypeStamp());
  }
  if (keep && key == m_linetypeKey) return;
  m_linetypeKey.swap(key);
  forgetLinetypeSetup();
  m_pLinetyper->clearCache();
}

void OdGsBaseVectorizeView::refreshCacheEpoch()
{
  // Built in storage kept from the last update.
  std::vector<OdUInt64>& key = m_cacheKeyScratch;
  key.clear();
  key.reserve(40 + 2 * m_clipPoints.size());
  const OdGeMatrix3d m = worldToDeviceMatrix();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) addBits(key, m[i][j]);
  for (double v : {fieldWidth(), fieldHeight(), m_frontClip, m_backClip, m_lineweightToDcScale,
                   m_linetypeScaleMultiplier, m_secondLinetypeScaleMultiplier,
                   context() ? context()->linetypeScale() : 0.0})
    addBits(key, v);
  key.push_back(m_viewFlags & (kFrontClip | kBackClip | kPerspective));
  key.push_back(OdUInt64(m_renderMode));
  key.push_back(OdUInt64(reinterpret_cast<uintptr_t>(context())));
  // A plot leaves out the layers that are not plotted: the screen's recordings do not serve it.
  key.push_back(context() && context()->plotGeneration() ? 1 : 0);
  // The frozen layers are not part of it: a change of them reaches only what was drawn under
  // the layers frozen or thawed (propagateLayerChanges).
  key.push_back(m_clipCounts.size());
  for (const OdGePoint2d& p : m_clipPoints) {
    addBits(key, p.x);
    addBits(key, p.y);
  }
  for (OdUInt8 w : m_lineweightEnum) key.push_back(w);
  if (m_cacheEpoch == 0 || key != m_cacheKey) {
    m_cacheKey.swap(key);
    // What was kept for the viewport by what it asked of the view may no longer hold.
    if (m_cacheEpoch != 0)
      for (const DrawableHolder& holder : m_drawables)
        if (!holder.model.isNull()) holder.model->viewStateChanged(this);
    m_cacheEpoch = odGsNewCacheEpoch();
  }
}

void OdGsBaseVectorizeView::draw(const OdGiDrawable* drawable)
{
  // What the drawable's traits kept from the device is given back when it ends.
  struct Kept
  {
    OdGsBaseVectorizeView& view;
    ~Kept() { view.keepFromDisplay(false); }
  } kept{*this};
  // A measure passes over what cannot move its box.
  if (measurePassesOver(drawable)) return;
  if (m_pCacheModel && m_drawDepth == 1 && !m_recording && drawable && drawable->isPersistent() && drawable->id()) {
    drawCached(drawable->id(), drawable);
    return;
  }
  // An entity drawn inside the one being recorded: the one being recorded is not shared.
  stopSharedRecording();
  // What a cached reference draws of its block: the block's node learns of the reference, and
  // the block's entities are drawn once for the references that draw them alike.
  if (m_recording && m_pCacheModel && drawable && drawable->isPersistent() && drawable->id()) {
    m_pCacheModel->noteNested(drawable->id(), m_recordedId);
    if (m_pPieces && m_drawDepth == 2 && drawPiece(drawable)) return;
    if (drawShared(drawable)) return;
  }
  // Recording by layer: the layers this drawable draws under, apart from its owner's.
  const bool tracks = m_recordOffLayers;
  const DrawnLayers outer = m_drawnLayers;
  if (tracks) m_drawnLayers = DrawnLayers();
  ++m_drawDepth;
  try {
    OdGiBaseVectorizer::draw(drawable);
  } catch (...) {
    --m_drawDepth;
    throw;
  }
  --m_drawDepth;
  if (!tracks) return;
  if (hiddenWhole(m_drawnLayers)) m_recordUnsafe = true;
  m_drawnLayers = outer.joined(m_drawnLayers);
}

bool OdGsBaseVectorizeView::hiddenWhole(const DrawnLayers& layers) const
{
  if (!layers.many) return false;
  const OdUInt32 f = m_nDrawableAttributes;
  OdUInt32 nested = kDrawableUsesNesting | kDrawableIsCompoundObject;
  if ((m_flags & kSkipOffDimensionContents) && (f & 0x85) == 0x85) nested &= ~OdUInt32(kDrawableIsCompoundObject);
  return !(f & nested);
}

void OdGsBaseVectorizeView::drawNested(const OdGiDrawable* drawable)
{
  ++m_drawDepth;
  struct Depth
  {
    int& depth;
    ~Depth() { --depth; }
  } depth{m_drawDepth};
  OdGiBaseVectorizer::draw(drawable);
}

void OdGsBaseVectorizeView::stopSharedRecordingOnQuery() const
{
  if (m_pSharedRecorder && !m_pSharedRecorder->forwarding()) stopSharedRecording();
}

void OdGsBaseVectorizeView::stopSharedRecording() const
{
  if (!m_pSharedRecorder) return;
  m_pSharedRecorder->abandon();
  OdGsBaseVectorizeView* self = const_cast<OdGsBaseVectorizeView*>(this);
  if (self->m_pModelTap == m_pSharedRecorder)
    self->m_pModelTap = m_pSharedNext;
  else if (&self->m_modelEntry.destination() == m_pSharedRecorder)
    self->m_modelEntry.setDestination(*m_pSharedNext);
  self->m_pSharedRecorder = nullptr;
}

bool OdGsBaseVectorizeView::drawShared(const OdGiDrawable* drawable)
{
  // Selection reports nested drawables and markers of their own; a model side that is clipped
  // out draws nothing.
  // An entity recorded by layer keeps its nested drawables' stretches in its own recording.
  if (m_pSelectProc || (m_flags & kAutoSelectionMarkers) || m_recordOffLayers || modelToViewProc().isClippedOut())
    return false;
  // Under the reference's own traits and transform, before the entity sets its own.
  bool inBlock = false;
  OdGsBlockReferenceNodeImpl* const impl = recordedReferenceImpl(drawable, inBlock);
  // What the entity draws depends on the traits of what draws it and on the by-block source in
  // force; the contents of a dimension draw by rules of their own.
  const OdGiDrawableDesc* parent = currentDrawableDesc();
  if (!parent || (parent->nDrawableAttributes & 0x85) == 0x85) return false;
  const OdGiSubEntityTraitsValues outer = effectiveTraits();
  const OdGiSubEntityTraitsValues* byBlock = m_pByBlock;
  if (outer.m_hasMapper || (byBlock && byBlock->m_hasMapper)) return false;
  // Under a dashed linetype the entities of the block are drawn as usual.
  if (OdDbStub* inForce = setupLinetype(outer)) {
    forgetLinetypeSetup();
    const bool dashed = !(m_pLinetyper->setupLinetype(inForce, 1.0, 0.0) & OdGiLinetyper::kContinuous);
    setupLinetype(outer);
    if (dashed) return false;
  }
  OdDbStub* id = drawable->id();
  // An entity of the block of a reference keeps its recordings in the implementation's node of
  // it: the shared definition's, or the reference's own contents'. What it records is in the
  // block's coordinates (an entity that asks for the transform it is drawn under is not
  // recorded), so it plays under whatever transform the reference has. An entity the private
  // contents do not list is drawn as usual.
  OdGsSubitemNode* item = nullptr;
  if (impl && inBlock) {
    item = impl->subitem(id);
    if (!item && !impl->isSharedReference()) return false;
  }
  // A reference inside the block draws another block, whose changes reach the references that
  // drew it, not what is kept for the entity here: it is drawn as usual.
  if (m_pCacheModel->nestedShows(id)) return false;
  const bool compound = (parent->nDrawableAttributes & kDrawableIsCompoundObject) != 0;
  // A reference recorded in pieces keeps, for an entity that its implementation keeps, a piece
  // that plays the entity from there instead of a copy of what it drew.
  OdGsReferencePieces* const pieces = item && m_pPieces && !m_pPieces->attributesOnly() ? m_pPieces : nullptr;
  const auto addSubitemPiece = [&] {
    OdGsBlockReferenceNode::Piece piece;
    piece.subitem = std::make_shared<const OdGsSubitemPiece>(*impl, id, outer, byBlock, compound);
    pieces->append(*m_pMetafiler, std::move(piece));
  };
  if (const OdGsSharedGeometry* shared = item ? item->recordings().find(id, this, m_cacheEpoch, outer, byBlock)
                                              : m_pCacheModel->sharedGeometry(id, this, m_cacheEpoch, outer, byBlock)) {
    if (regenAbort()) return true;
    if (pieces) {
      // The reference is played from its recording and pieces once recorded.
      for (OdDbStub* layer : shared->m_layers) m_pCacheModel->addLayerUser(layer, m_recordedId);
      addSubitemPiece();
    } else {
      playAsEntity(*shared, outer, byBlock, compound);
    }
    m_pCacheModel->countSharedPlay(id);
    return true;
  }
  // The draw may change the cache (a drawing object made as the entity draws invalidates the
  // model): the implementation is held meanwhile, and its node of the entity asked again.
  struct Hold
  {
    OdGsBlockReferenceNodeImpl* impl;
    ~Hold()
    {
      if (impl) impl->release();
    }
  } hold{item ? impl : nullptr};
  if (hold.impl) hold.impl->addRef();
  // Recorded in pieces, the entity's draw goes into a stretch of its own: a piece playing the
  // entity's recording takes its place once the recording is kept.
  OdGiGeometryMetafilePtr drawn;
  if (pieces) {
    drawn = OdGiGeometryMetafile::createObject();
    pieces->switchTo(*m_pMetafiler, drawn.get(), true);
  }
  std::unique_ptr<OdGsSharedGeometry> geometry = recordShared([&] { drawNested(drawable); });
  if (item) item = impl->subitem(id);
  if (item) item->setFlags(OdGsSubitemNode::kDrewNothing, geometry && geometry->m_primitives.empty());
  const bool kept = item && geometry && !regenAbort();
  if (geometry) {
    if (item) {
      item->recordings().add(id, this, m_cacheEpoch, outer, byBlock, std::move(geometry));
      // In a container, the entity's entry in the view's index of it holds the box of all it
      // recorded for the view, in the coordinates it was recorded in.
      OdGeExtents3d box;
      if (item->container())
        item->setWorldExtents(this, item->recordings().box(id, this, m_cacheEpoch, box) ? &box : nullptr);
    } else if (!hold.impl)
      m_pCacheModel->setSharedGeometry(id, this, m_cacheEpoch, outer, byBlock, std::move(geometry));
    m_pCacheModel->countSharedRecord(id);
  }
  if (pieces) {
    if (kept) {
      addSubitemPiece();
    } else {
      pieces->append(*m_pMetafiler, {nullptr, drawn, nullptr});
    }
  }
  return true;
}

OdUInt32 OdGsBaseVectorizeView::updateBlockImpl(const OdGiDrawable& block, OdGsBlockReferenceNodeImpl& impl,
                                                OdGeExtents3d& extents, OdUInt32& maxLineweight)
{
  if (regenAbort()) return 0;
  OdUInt32 result = 0;
  runAsDrawable(&block, [&] {
    OdDbStub* const blockId = block.isPersistent() ? block.id() : nullptr;
    if (!impl.firstEntity() && blockId)
      for (const OdGiPathNode* node = currentGiPath()->parent(); node; node = node->parent())
        if (node->persistentDrawableId() == blockId) return;
    // The block's traits hold while its contents update; the drawable's that was being drawn
    // come back after.
    const OdGiSubEntityTraitsValues traits = m_entityTraitsData;
    const OdUInt32 attributes = m_nDrawableAttributes;
    struct Restore
    {
      OdGsBaseVectorizeView& view;
      const OdGiSubEntityTraitsValues& traits;
      OdUInt32 attributes;
      ~Restore()
      {
        view.m_entityTraitsData = traits;
        view.m_nDrawableAttributes = attributes;
        view.setAllTraitsChanged();
      }
    } restore{*this, traits, attributes};
    const OdUInt32 f = setDrawableAttributes(&block);
    m_pCurrentDrawableDesc->nDrawableAttributes = f;
    m_nDrawableAttributes = f;
    if ((f & kDrawableIsInvisible) && !(m_flags & kDrawInvisible)) return;
    result = impl.updateSubitems(*this, block, extents, maxLineweight);
  });
  return result;
}

void OdGsBaseVectorizeView::drawBlockContents(const OdGiDrawable* drawable, OdGsBlockReferenceNode& node)
{
  if (regenAbort()) return;
  struct Restore
  {
    OdGsBlockReferenceNode*& drawn;
    OdGsBlockReferenceNode* const was;
    ~Restore() { drawn = was; }
  } restore{m_pDrawnReference, m_pDrawnReference};
  m_pDrawnReference = &node;
  OdGiBaseVectorizer::draw(drawable);
}

bool OdGsBaseVectorizeView::drawsAttributesOnly() const { return m_pPieces && m_pPieces->attributesOnly(); }

OdGsBlockReferenceNode* OdGsBaseVectorizeView::referenceDrawnByData(OdDbStub* id, const OdGiDrawable& drawable,
                                                                    OdGsEntityNode& node)
{
  if (!m_pCacheModel->indirectEntityAccessor()) return nullptr;
  if (node.isBlockReference()) {
    auto& reference = static_cast<OdGsBlockReferenceNode&>(node);
    return reference.drawsByData(drawable) ? &reference : nullptr;
  }
  if (!OdGsBlockReferenceNode::drawnByData(*m_pCacheModel, drawable)) return nullptr;
  OdGsBlockReferenceNode* reference = referenceNode(id);
  if (reference) reference->setDrawsByData(true);
  return reference;
}

OdGsBlockReferenceNode* OdGsBaseVectorizeView::referenceNode(OdDbStub* id)
{
  if (auto* node = dynamic_cast<OdGsBlockReferenceNode*>(m_pCacheModel->entityNode(id, false))) return node;
  m_pCacheModel->noteRecorded(id);
  return dynamic_cast<OdGsBlockReferenceNode*>(m_pCacheModel->entityNode(id, false));
}

OdGsBlockReferenceNodeImpl* OdGsBaseVectorizeView::recordedReferenceImpl(const OdGiDrawable* drawable, bool& inBlock)
{
  inBlock = false;
  if (m_drawDepth != 2 || !m_recordedId || !m_pRecordedDrawable) return nullptr;
  if (!m_recordedBlockKnown) {
    m_recordedBlock = m_pCacheModel->referencedBlock(m_recordedId);
    m_recordedBlockKnown = true;
  }
  OdDbStub* const block = m_recordedBlock;
  if (!block || m_pCacheModel->nestedOwner(drawable->id()) != block) return nullptr;
  inBlock = true;
  OdGsBlockReferenceNode* const node = referenceNode(m_recordedId);
  if (!node || !node->blockNode()) return nullptr;
  if (m_pUpdatedReference != node) {
    m_pUpdatedReference = node;
    node->updateContents(*this, m_pRecordedDrawable, block);
  }
  return node->impl();
}

template <class Draw>
std::unique_ptr<OdGsSharedGeometry> OdGsBaseVectorizeView::recordShared(Draw draw)
{
  OdGiConveyorGeometry& next = modelGeometry();
  OdGsSharedRecorder recorder(next, *this);
  if (m_pModelTap)
    m_pModelTap = &recorder;
  else
    m_modelEntry.setDestination(recorder);
  m_pSharedRecorder = &recorder;
  m_pSharedNext = &next;
  std::vector<OdDbStub*> layers;
  if (m_currentLayerId) layers.push_back(m_currentLayerId);
  std::vector<OdDbStub*>* const outerLayers = m_pSharedLayers;
  m_pSharedLayers = &layers;
  try {
    draw();
  } catch (...) {
    m_pSharedLayers = outerLayers;
    stopSharedRecording();
    throw;
  }
  m_pSharedLayers = outerLayers;
  const bool kept = m_pSharedRecorder == &recorder && !recorder.abandoned() && !regenAbort();
  std::unique_ptr<OdGsSharedGeometry> geometry = recorder.take();
  stopSharedRecording();
  if (!kept) return nullptr;
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  geometry->m_layers.swap(layers);
  geometry->measure();
  return geometry;
}

void OdGsBaseVectorizeView::playAsEntity(const OdGsSharedGeometry& shared, const OdGiSubEntityTraitsValues& outer,
                                         const OdGiSubEntityTraitsValues* byBlock, bool compound)
{
  // The by-block source the entity's own draw would have had: what draws it, when that is
  // compound (by-block linetypes are looked up in it as the primitives go).
  struct Source
  {
    const OdGiSubEntityTraitsValues*& current;
    const OdGiSubEntityTraitsValues* saved;
    ~Source() { current = saved; }
  } source{m_pByBlock, m_pByBlock};
  m_pByBlock = compound ? &outer : byBlock;
  playShared(shared);
}

const OdGsSharedGeometry* OdGsBaseVectorizeView::subitemRecording(const OdGsSubitemPiece& piece) const
{
  const OdGsSubitemNode* node = piece.impl->subitem(piece.entityId);
  return node ? node->recordings().find(piece.entityId, this, m_cacheEpoch, piece.outer, piece.byBlockSource())
              : nullptr;
}

bool OdGsBaseVectorizeView::subitemsRecorded(const std::vector<OdGsBlockReferenceNode::Piece>& pieces) const
{
  for (const OdGsBlockReferenceNode::Piece& p : pieces)
    if (p.subitem && !subitemRecording(*p.subitem)) return false;
  return true;
}

bool OdGsBaseVectorizeView::playSubitem(const OdGsSubitemNode& node)
{
  const OdGiSubEntityTraitsValues outer = effectiveTraits();
  const OdGiSubEntityTraitsValues* const byBlock = m_pByBlock;
  const OdGsSharedGeometry* shared = node.recordings().find(node.drawableId(), this, m_cacheEpoch, outer, byBlock);
  if (!shared) return false;
  const OdGiDrawableDesc* parent = currentDrawableDesc();
  playAsEntity(*shared, outer, byBlock, parent && (parent->nDrawableAttributes & kDrawableIsCompoundObject));
  return true;
}

void OdGsBaseVectorizeView::playShared(const OdGsSharedGeometry& shared)
{
  if (m_recording && m_pCacheModel)
    for (OdDbStub* layer : shared.m_layers) m_pCacheModel->addLayerUser(layer, m_recordedId);
  shared.play(modelGeometry(), [this](const OdGiSubEntityTraitsValues& traits) {
    if (traits.m_layer != m_layerId) {
      m_layerId = traits.m_layer;
      m_currentLayerId = takeLayerTraits(m_layerId);
    }
    m_effectiveEntityTraitsData = traits;
    m_traitsChanged = 0;
    onTraitsModified();
  });
  setAllTraitsChanged();
}

namespace
{
// The translation of a grid's cell, in the block's coordinates, in force on the view while the
// result lives (none for a zero offset).
OdGsModelTransformPush cellTranslation(OdGsBaseVectorizeView& view, const OdGsMInsertGrid& grid, int row, int column)
{
  const OdGeVector3d offset = grid.offset(row, column);
  return OdGsModelTransformPush(view, OdGeMatrix3d::translation(offset), !offset.isZeroLength());
}
}  // namespace

// A multiple insert recorded for the cache draws as the drawing's own draw does (the block
// transform, then for each cell, row by row, the cell's translation and the block's entities;
// then in each cell the attributes).
// Drawn once, only the first cell draws the block: the others play what it drew. What cannot be
// played (a recording abandoned, a material mapper) is drawn in every cell. A grid under a clip
// (its own or one in force) is drawn cell by cell.
bool OdGsBaseVectorizeView::drawMInsert(const OdGiDrawable* drawable)
{
  if (m_pSelectProc || (m_flags & kAutoSelectionMarkers) || m_pSharedRecorder || m_recordOffLayers) return false;
  OdGsMInsertGrid grid;
  if (!m_pCacheModel->mInsertGrid(drawable->id(), grid) || !grid.drawBlock) return false;
  // The insert's clip; a clip the accessor cannot read is left to the insert's own draw.
  std::unique_ptr<OdGiClipBoundary> clip;
  if (OdGiIndirectEntityAccessor* accessor = m_pCacheModel->indirectEntityAccessor())
    if (const auto* data = static_cast<const OdGiIndirectEntityDataForBlockRef*>(
            accessor->getData(drawable, OdGiIndirectEntityAccessor::kBlockReference))) {
      try {
        clip = data->clipBoundary(drawable, context()->plotGeneration());
      } catch (const OdError&) {
        return false;
      }
    }
  if (clip || modelToViewProc().isClipping()) return drawMInsertCells(drawable, grid, clip.get());
  OdGsMInsertBlockNode& node = *m_pCacheModel->mInsertNode(drawable->id(), true);
  node.begin(grid, getModelToWorldTransform());
  node.releaseCells();
  // What a cell of a grid drew of the block under these traits is kept by the block's node for
  // every cell of every grid of the block.
  const OdGiSubEntityTraitsValues outer = effectiveTraits();
  const OdGiSubEntityTraitsValues* const byBlock = m_pByBlock;
  const OdGsSharedGeometry* shared =
      outer.m_hasMapper || (byBlock && byBlock->m_hasMapper)
          ? nullptr
          : m_pCacheModel->blockGeometry(grid.blockId, this, m_cacheEpoch, outer, byBlock);
  {
    // The block's entities draw in place under the insert's traits, which their by-block traits
    // take, as in the insert's own draw; the attributes draw after both are undone.
    const OdGsModelTransformPush placed(*this, grid.blockTransform);
    const OdGiByBlockTraitsScope byBlockScope(this, &outer);
    std::unique_ptr<OdGsSharedGeometry> first;
    for (int r = 0; r < grid.rows; ++r) {
      for (int c = 0; c < grid.columns; ++c) {
        // The first cell's box is measured where its recording ends, as the second cell's move
        // begins (a step where no move begins would part what the cells draw alike).
        if (r * grid.columns + c == 1 && m_pModelNext && !grid.offset(r, c).isZeroLength())
          recordStep(new RecFirstCellEnd);
        const OdGsModelTransformPush cell = cellTranslation(*this, grid, r, c);
        if (shared) {
          playShared(*shared);
          m_pCacheModel->countSharedPlay(grid.blockId);
          node.countPlayed();
          continue;
        }
        if (r == 0 && c == 0) {
          first = recordShared([&] { grid.drawBlock(this); });
          if (first)
            for (const OdGiSubEntityTraitsValues& t : first->m_traits)
              if (t.m_hasMapper) first.reset();
          if (first && grid.blockId && !regenAbort() && !outer.m_hasMapper &&
              !(byBlock && byBlock->m_hasMapper)) {
            m_pCacheModel->setBlockGeometry(grid.blockId, this, m_cacheEpoch, outer, byBlock,
                                            std::move(first));
            m_pCacheModel->countSharedRecord(grid.blockId);
            shared = m_pCacheModel->blockGeometry(grid.blockId, this, m_cacheEpoch, outer, byBlock);
          } else {
            shared = first.get();
          }
        } else {
          grid.drawBlock(this);
        }
        node.countDrawn();
      }
    }
  }
  drawMInsertAttributes(grid);
  return true;
}

void OdGsBaseVectorizeView::drawMInsertAttributes(const OdGsMInsertGrid& grid)
{
  if (!grid.drawAttributes || regenType() == kOdGiForExplode) return;
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c) {
      if (regenAbort()) return;
      const OdGeVector3d offset = OdGeVector3d(grid.offset(r, c)).transformBy(grid.blockTransform);
      const OdGsModelTransformPush cell(*this, OdGeMatrix3d::translation(offset), !offset.isZeroLength());
      grid.drawAttributes(this);
    }
}

// The grid cell by cell: under the block transform and the insert's clip (recorded, so that
// what follows is clipped as it plays), each cell, row by row, brings its own implementation of
// the block's contents up to date under its translation and draws the block; then, still inside
// the clip, each cell draws the insert's attributes.
bool OdGsBaseVectorizeView::drawMInsertCells(const OdGiDrawable* drawable, const OdGsMInsertGrid& grid,
                                             OdGiClipBoundary* clip)
{
  OdSmartPtr<OdGiDrawable> block = openDrawable(grid.blockId);
  if (block.isNull()) return false;
  OdGsMInsertBlockNode& node = *m_pCacheModel->mInsertNode(drawable->id(), true);
  node.begin(grid, getModelToWorldTransform());
  node.resizeCells(grid.columns * grid.rows, drawable);
  // Each push is undone on the way out, also when a later push or a cell's draw throws: the
  // block transform before the clip, as the insert's own draw has it.
  std::optional<OdGsModelTransformPush> placed;
  placed.emplace(*this, grid.blockTransform);
  if (clip) pushClipBoundary(clip);
  const OdGiClipPushed clipped(rawGeometry(), clip != nullptr);
  // Without a model the node keeps no cells: the cells then draw the block alone.
  const std::vector<OdGsMInsertBlockNode::Cell>& cells = *node.cells();
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      if (regenAbort()) return true;
      const OdGsModelTransformPush cell = cellTranslation(*this, grid, r, c);
      OdGeExtents3d extents;
      OdUInt32 maxLineweight = 0;
      const size_t at = size_t(r) * size_t(grid.columns) + size_t(c);
      if (OdGsBlockReferenceNodeImpl* impl = at < cells.size() ? cells[at].impl : nullptr)
        impl->update(*this, grid.blockId, extents, maxLineweight, *m_pCacheModel);
      draw(block.get());
      node.countDrawn();
    }
  }
  placed.reset();
  // The attributes of every cell, inside the clip.
  drawMInsertAttributes(grid);
  return true;
}

OdSmartPtr<OdGiDrawable> OdGsBaseVectorizeView::openDrawable(OdDbStub* id) const
{
  return odGiOpenDrawable(context(), id);
}

void OdGsBaseVectorizeView::pushModelTransform(const OdGeMatrix3d& xfm)
{
  stopSharedRecording();
  OdGiBaseVectorizer::pushModelTransform(xfm);
  if (!m_pModelNext) return;
  auto* step = new RecPushModelTransform;
  step->m_xfm = xfm;
  recordStep(step);
}

void OdGsBaseVectorizeView::popModelTransform()
{
  OdGiBaseVectorizer::popModelTransform();
  if (!m_pModelNext) return;
  recordStep(new RecPop(false));
}

void OdGsBaseVectorizeView::pushModelTransform(const OdGeVector3d& normal)
{
  stopSharedRecording();
  OdGiBaseVectorizer::pushModelTransform(normal);
}

void OdGsBaseVectorizeView::pushClipBoundary(OdGiClipBoundary* boundary)
{
  stopSharedRecording();
  OdGiBaseVectorizer::pushClipBoundary(boundary);
  if (!m_pModelNext || !boundary) return;
  auto* step = new RecPushClipBoundary;
  step->m_boundary = *boundary;
  // The frame went into the recording as geometry.
  step->m_boundary.m_bDrawBoundary = false;
  recordStep(step);
}

void OdGsBaseVectorizeView::popClipBoundary()
{
  OdGiBaseVectorizer::popClipBoundary();
  if (!m_pModelNext) return;
  recordStep(new RecPop(true));
}

void OdGsBaseVectorizeView::recordStep(OdGiGeometryMetafile::Record* record)
{
  if (!m_pMetafiler->metafile()) {
    delete record;
    return;
  }
  m_pMetafiler->flush();
  m_pMetafiler->appendRecord(record);
}

void OdGsBaseVectorizeView::replayPushModelTransform(const OdGeMatrix3d& xfm) { OdGiBaseVectorizer::pushModelTransform(xfm); }

void OdGsBaseVectorizeView::replayPopModelTransform() { OdGiBaseVectorizer::popModelTransform(); }

void OdGsBaseVectorizeView::beginMetafile(OdGiGeometryMetafile& recording)
{
  m_recordingEmpty = false;
  m_pMetafiler->setMetafile(&recording);
}

void OdGsBaseVectorizeView::endMetafile(OdGiGeometryMetafile& recording)
{
  if (m_pMetafiler->metafile() == &recording) m_pMetafiler->flush();
  m_recordingEmpty = recording.firstRecord() == nullptr;
}

void OdGsBaseVectorizeView::replayPushClipBoundary(OdGiClipBoundary& boundary)
{
  // The frame is in the recording: it is not drawn again.
  const OdUInt32 flags = m_flags;
  m_flags &= ~OdUInt32(kDrawInvisible);
  try {
    OdGiBaseVectorizer::pushClipBoundary(&boundary);
  } catch (...) {
    m_flags = flags;
    throw;
  }
  m_flags = flags;
}

void OdGsBaseVectorizeView::replayPopClipBoundary() { OdGiBaseVectorizer::popClipBoundary(); }

void OdGsBaseVectorizeView::replayFirstCellEnd()
{
  if (m_measurePieces && !m_pExtAccum.isNull())
    m_firstCellMeasured = m_pExtAccum->getExtents(m_firstCellEye) && m_firstCellEye.isValidExtents();
}

void OdGsBaseVectorizeView::replayByBlockTraits(const OdGiSubEntityTraitsValues* traits)
{
  m_pByBlock = traits;
  setAllTraitsChanged();
}

void OdGsBaseVectorizeView::playRecords(const OdGiGeometryMetafile& recording, bool hidden)
{
  for (const OdGiGeometryMetafile::Record* r = recording.firstRecord(); r; r = r->m_pNext) {
    if (hidden) m_passedOver = true;
    r->play(hidden ? OdGiEmptyGeometry::kVoid() : m_modelEntry.destination(), *this);
  }
}

void OdGsBaseVectorizeView::playAtModelSide(const OdGiGeometryMetafile& recording)
{
  // The by-block source it played under comes back, also when the play fails.
  const OdGiByBlockTraitsScope restore(this);
  playRecords(recording, false);
}

void OdGsBaseVectorizeView::playAtModelSide(const OdGsEntityNode::DataElement& recording)
{
  // The by-block source it played under comes back, also when the play fails.
  const OdGiByBlockTraitsScope restore(this);
  const OdUInt32 vp = OdUInt32(viewId());
  const bool plotting = context() && context()->plotGeneration();
  // The geometry records of an element on a layer that hides it draw into nothing; its traits
  // and steps still apply, since what follows may depend on them.
  for (const OdGsEntityNode::DataElement* e = &recording; e; e = e->m_pNext) {
    if (!e->m_pGeometry.isNull()) playRecords(*e->m_pGeometry, !e->playsIn(vp, m_playMode, plotting));
    if (e->m_pNext && regenAbort()) break;
  }
}

bool OdGsBaseVectorizeView::sameRecordingState(const OdGsEntityNode::Metafile& metafile) const
{
  if (metafile.m_renderMode != int(m_renderMode) || metafile.m_context != context() ||
      metafile.m_plotting != (context() && context()->plotGeneration()) ||
      metafile.m_frozenLayers.size() != m_frozenLayers.size())
    return false;
  return std::equal(m_frozenLayers.begin(), m_frozenLayers.end(), metafile.m_frozenLayers.begin());
}

void OdGsBaseVectorizeView::handLightsOf(OdGsContainerNode& container)
{
  // A copy of the list: a light's values load as they are asked for, opening the light.
  const std::vector<OdGsLightNode*> lights = container.lights();
  for (OdGsLightNode* node : lights) {
    // A light whose values do not load is left out; the children still draw.
    const OdGiLightTraitsData* data = nullptr;
    try {
      data = node->lightData();
    } catch (const OdError&) {
      data = nullptr;
    }
    if (!data) continue;
    const OdGeMatrix3d& m = node->modelTransform();
    switch (data->lightKind()) {
      case OdGiLightTraitsData::kDistantLight: {
        OdGiDistantLightTraitsData light = *static_cast<const OdGiDistantLightTraitsData*>(data);
        light.setLightDirection(m * light.lightDirection());
        addDistantLight(light);
        break;
      }
      case OdGiLightTraitsData::kPointLight: {
        OdGiPointLightTraitsData light = *static_cast<const OdGiPointLightTraitsData*>(data);
        light.setPosition(m * light.position());
        addPointLight(light);
        break;
      }
      case OdGiLightTraitsData::kSpotLight: {
        OdGiSpotLightTraitsData light = *static_cast<const OdGiSpotLightTraitsData*>(data);
        light.setPosition(m * light.position());
        light.setTargetLocation(m * light.targetLocation());
        addSpotLight(light);
        break;
      }
      case OdGiLightTraitsData::kWebLight: {
        OdGiWebLightTraitsData light = *static_cast<const OdGiWebLightTraitsData*>(data);
        light.setPosition(m * light.position());
        addWebLight(light);
        break;
      }
      default: break;
    }
  }
}

void OdGsBaseVectorizeView::drawChildren(OdGsContainerNode& container)
{
  if (int(m_renderMode) >= int(kFlatShaded)) handLightsOf(container);
  const int slot = m_pCacheModel->viewSlot(this, true);
  container.setResumeChild(nullptr);
  // The last view of the device walks the root container with the model purging empty
  // children (the flag is given back as it was, also when the walk fails).
  struct PurgeMode
  {
    OdGsBaseModel& model;
    const bool was;
    ~PurgeMode() { model.setPurgeEmptyChildren(was); }
  } purgeMode{*m_pCacheModel, m_pCacheModel->purgeEmptyChildren()};
  if (m_pDevice && m_pDevice->numViews() > 0 &&
      m_pDevice->viewAt(m_pDevice->numViews() - 1) == static_cast<OdGsView*>(this))
    m_pCacheModel->setPurgeEmptyChildren(true);
  OdUInt32 awareness = 0;
  for (OdGsEntityNode* child = container.firstChild(); child;) {
    if (regenAbort()) {
      container.setResumeChild(child);
      return;
    }
    // The child may take a new node's place while it is drawn.
    OdGsEntityNode* next = child->nextChild();
    OdDbStub* id = child->drawableId();
    if (id && !child->hasFlags(OdGsContainerNode::kChildPurged)) {
      drawCached(id, nullptr, child);
      // The node now in the child's place: a reference tells what its contents and attributes
      // were aware of in the viewport, any other child what its recording for the view depends on.
      // A reference whose awareness there is not valid (not recorded in the view, or its entry
      // gone) counts as aware of everything: what its next recording will depend on is not known.
      if (OdGsEntityNode* drawn = next ? next->previousChild() : container.lastChild()) {
        const OdUInt32 vp = OdUInt32(viewId());
        if (!drawn->isBlockReference())
          awareness |= drawn->awareFlags(this);
        else if (static_cast<OdGsBlockReferenceNode*>(drawn)->isViewportValid(vp))
          awareness |= drawn->awareFlags(vp);
        else
          awareness |= 0xFFFFFFFFu;
      }
    }
    child = next;
  }
  if (regenAbort()) return;
  container.markInvalid(true, slot);
  container.setAwareness(slot, awareness);
}

void OdGsBaseVectorizeView::drawCached(OdDbStub* id, const OdGiDrawable* drawable, OdGsEntityNode* node)
{
  if (regenAbort() || modelToViewProc().isClippedOut()) return;
  if (!node) node = m_pCacheModel->entityNode(id, true, m_pCacheContainer);
  // The entity may be changed or erased from inside its own draw (by a reactor, a drawable, the
  // device): the node outlives the draw.
  const OdGsBaseModel::NodeDraw drawn(*m_pCacheModel, node);
  // A child outside the work set of an active long transaction is drawn faded.
  struct Fade
  {
    OdGiBaseVectorizer& view;
    const OdUInt32 was;
    Fade(OdGiBaseVectorizer& v, bool on) : view(v), was(v.vectorizerFlags() & kDrawFaded)
    {
      if (on) view.setVectorizerFlags(kDrawFaded, true);
    }
    ~Fade() { view.setVectorizerFlags(kDrawFaded, was != 0); }
  } fade(*this, node->container() && node->container()->drawsFaded(*node));
  // A highlighted node is recorded and played with the view highlighted; a node highlighted in
  // part (sub-entity markers) with its branch as the view's and the view's flag from its own.
  struct Highlight
  {
    OdGsBaseVectorizeView& view;
    const bool was;
    const OdGsHighlightData::HighlightBranch* const wasBranch;
    Highlight(OdGsBaseVectorizeView& v, const OdGsEntityNode& n)
        : view(v), was(v.isHighlighted()), wasBranch(v.m_pHighlightBranch)
    {
      const bool partly = n.hasFlags(OdGsNode::kHighlightBranch) && n.baseModel();
      if (!n.hasFlags(OdGsNode::kHighlighted) && !partly) return;
      view.setHighlighted(n.hasFlags(OdGsNode::kHighlighted));
      if (partly) view.m_pHighlightBranch = static_cast<const OdGsHighlightData::HighlightBranch*>(n.highlightRecord());
    }
    ~Highlight()
    {
      view.setHighlighted(was);
      view.m_pHighlightBranch = wasBranch;
    }
  } highlight(*this, *node);
  // Outside what the view draws or selects: the index did not find its box.
  OdGeExtents3d world;
  if (m_cullStamp && node->container() && node->container()->drawableId() == m_pCacheContainer && !node->foundBy(this, m_cullStamp) &&
      node->worldExtents(this, world)) {
    m_pCacheModel->countCulled();
    return;
  }
  m_pCacheModel->countDrawn();
  const OdGeExtents3d* box = nullptr;
  // The chain that is played: the kept recording's (copied: the node may let it go while it is
  // drawn), a lent one's, or the fresh recording.
  OdGsEntityNode::DataElement playing;
  OdGiGeometryMetafilePtr metafile;
  if (const OdGsEntityNode::DataElement* recording = node->recordingFor(this, m_cacheEpoch, &box)) {
    playing.assignChain(*recording);
    metafile = playing.m_pGeometry;
  }
  // Selecting: an entity whose box lies apart from the selection cannot be selected.
  if (box && m_pSelectProc && apartFromSelection(*box)) {
    m_pCacheModel->countCulled();
    return;
  }
  // A view that replays metafiles tests the child through its node's own test, which either
  // ends the test or has the child drawn as below.
  if (m_pSelectProc && m_pSelectVisitor && m_pSelectVisitor->replaying() && m_pWalkedNode != node) {
    struct Walked
    {
      OdGsBaseVectorizeView& view;
      const OdGsEntityNode* const node;
      const bool draws;
      ~Walked()
      {
        view.m_pWalkedNode = node;
        view.m_walkedNodeDraws = draws;
      }
    } walked{*this, m_pWalkedNode, m_walkedNodeDraws};
    m_pWalkedNode = node;
    m_walkedNodeDraws = false;
    m_pSelectVisitor->visitEntityNode(*node, nullptr);
    if (!m_walkedNodeDraws) return;
  }
  // A child of a container is opened when it has to be drawn.
  OdSmartPtr<OdGiDrawable> opened;
  const auto open = [&] {
    if (!drawable) {
      opened = context()->openDrawable(id);
      drawable = opened.get();
    }
    return drawable != nullptr;
  };
  // Selecting, a plain reference (and a grid as it answers) is drawn anew, and its recordings
  // stay as they are: the stage reports the entities of its block and its attributes with their
  // own paths and markers.
  if (m_pSelectProc && node->isBlockReference() &&
      static_cast<OdGsBlockReferenceNode*>(node)->drawnAnewForSelection(*this)) {
    if (open()) drawAnewForSelection(*drawable);
    return;
  }
  // A reference some of whose attributes lost their recordings: those attributes alone are
  // drawn again, unless a selection numbers what is drawn (then the reference is drawn again).
  const bool splits = !m_pSelectProc && !(m_flags & kAutoSelectionMarkers);
  OdGiGeometryMetafilePtr kept;
  std::shared_ptr<const std::vector<OdGsBlockReferenceNode::Piece>> keptPieces;
  if (!metafile.isNull())
    if (auto* reference = node->isBlockReference() ? static_cast<OdGsBlockReferenceNode*>(node) : nullptr) {
      keptPieces = reference->pieces(this, m_cacheEpoch);
      if (keptPieces && !subitemsRecorded(*keptPieces)) {
        // An entity of the block has no recording to play in the implementation (its contents
        // were made private, or let go): the reference is recorded again whole.
        reference->dropRecording(this);
        keptPieces = nullptr;
        metafile = nullptr;
      } else if (keptPieces && !attributesRecorded(*reference, *keptPieces)) {
        if (splits)
          kept = metafile;
        else
          reference->invalidate(nullptr, this, 0);
        metafile = nullptr;
      }
    }
  if ((metafile.isNull() || m_pSelectProc) && !open()) return;
  // A metafile kept by what it asked of the views that another state of this view, or another
  // viewport, recorded: it serves the view when what it asked for is alike here.
  const bool shares = splits && !m_pSelectProc && kept.isNull() && !node->isBlockReference();
  if (metafile.isNull() && shares)
    if (OdGsEntityNode::Metafile* stored = node->metafile(*this, true, true))
      if (sameRecordingState(*stored) && !stored->m_first.m_pGeometry.isNull()) {
        playing.assignChain(stored->m_first);
        // Played here under its layers' present traits, as recorded under them in this viewport.
        playing.coverViewport(OdUInt32(viewId()));
        metafile = playing.m_pGeometry;
        const bool boxed = stored->m_extents.isValidExtents();
        OdGeExtents3d eye = stored->m_extents;
        if (boxed) eye.transformBy(modelToViewProc().worldToEyeTransform());
        node->setMetafile(this, m_cacheEpoch, playing, boxed ? &eye : nullptr);
        node->setWorldExtents(this, boxed ? &stored->m_extents : nullptr);
        // The view had no recording of its own: what it plays now may lie elsewhere.
        invalidateDrawnAnew(*node, boxed ? &stored->m_extents : nullptr, nullptr, false);
        m_pCacheModel->countShared();
      }
  bool recorded = false;
  bool attributesOnly = false;
  OdGeExtents3d keptWorld;
  bool keptBoxed = false;
  if (metafile.isNull()) {
    OdGsReferencePieces pieces(kept.isNull() ? nullptr : keptPieces.get());
    // What the entity sends into the model side of the conveyor goes into the metafiler, with
    // the model transforms, clip boundaries and by-block sources it draws under: the metafile
    // holds the entity before the view's transform, linetyper and clipper, which it is played
    // through at every draw (unless the view records at its output, below).
    metafile = OdGiGeometryMetafile::createObject();
    if (m_pMetafiler.isNull()) {
      // Made for the first entity the view records: a view of a device without a cache has none.
      m_pMetafiler = OdGiMetafiler::createObject();
      const OdGiDeviation* self = this;
      m_pMetafiler->setDeviation(self);
    }
    m_pModelNext = &m_pMetafiler->geometry();
    m_pModelTap = m_pModelNext;
    m_pMetafiler->setDrawContext(this);
    m_pMetafiler->setMetafile(metafile.get());
    m_recordViewDependent = false;
    m_recording = true;
    m_recordedId = id;
    m_pRecordedDrawable = drawable;
    m_pUpdatedReference = nullptr;
    m_recordedBlockKnown = false;
    // The layer whose traits are held may serve the entity without being taken again.
    m_viewportDependency = m_layerViewportDependent ? OdUInt32(OdGsViewProps::kViewportId) : 0;
    m_recordedByBlock = false;
    if (splits) m_pPieces = &pieces;
    if (m_currentLayerId) m_pCacheModel->noteLayer(m_currentLayerId, m_recordedId, layerTraits(), OdUInt32(viewId()));
    // An entity that is not a reference is recorded with what lies on off layers, in stretches
    // by layer, so that it plays by its layers when they are turned on or off (plotting hides
    // unplotted layers: not then).
    const bool byLayer = !m_recordPlain && !node->isBlockReference() && !m_pCacheModel->isBlockReference(id) && kept.isNull() && !m_pSelectProc &&
                         !(m_flags & kDrawLayerOff) && !context()->plotGeneration();
    m_recordPlain = false;
    m_recordOffLayers = byLayer;
    m_recordStretched = false;
    m_drawnLayers = DrawnLayers();
    m_recordUnsafe = false;
    if (byLayer) m_flags |= kDrawLayerOff;
    // Recorded by layer, the model splits the recording into elements by layer.
    OdGsEntityNode::DataElement chain;
    chain.m_pGeometry = metafile;
    if (byLayer) m_pCacheModel->beginRecording(*this, chain);
    // The recording plays from the highlight the node gives the view.
    const bool highlighted = isHighlighted();
    m_recordedHighlight = highlighted;
    recordingStarted();
    // A view that records at its output has what the entity draws go through the linetyper into
    // its recorder, the metafiler keeping the view's steps and the traits; the model side passes
    // everything on. A reference's entities that its contents keep are pieces played from there
    // (in the block's coordinates); a reference whose attributes alone are drawn again adds to
    // its kept recording at the model side.
    OdGiConveyorGeometry& lined = m_pLinetyper->output().destination();
    OdGiConveyorGeometry* const atOutput = kept.isNull() ? beginOutputRecording() : nullptr;
    if (atOutput) {
      m_pModelTap = nullptr;
      m_pLinetyper->output().setDestination(*atOutput);
    }
    ++m_drawDepth;
    std::exception_ptr failure;
    try {
      if (OdGsBlockReferenceNode* reference = referenceDrawnByData(id, *drawable, *node))
        drawBlockContents(drawable, *reference);
      else
        OdGiBaseVectorizer::draw(drawable);
    } catch (...) {
      failure = std::current_exception();
    }
    --m_drawDepth;
    if (atOutput) {
      m_pLinetyper->output().setDestination(lined);
      try {
        endOutputRecording();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    setHighlighted(highlighted);
    if (byLayer) {
      try {
        m_pCacheModel->endRecording();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (byLayer) m_flags &= ~OdUInt32(kDrawLayerOff);
    m_recordOffLayers = false;
    m_recording = false;
    m_recordedId = nullptr;
    m_pRecordedDrawable = nullptr;
    const bool contentsUpdated = m_pUpdatedReference != nullptr;
    m_pUpdatedReference = nullptr;
    m_recordedBlockKnown = false;
    m_pPieces = nullptr;
    m_pModelTap = nullptr;
    m_pModelNext = nullptr;
    try {
      if (pieces.m_pieces.empty())
        m_pMetafiler->setMetafile(nullptr);
      else
        pieces.switchTo(*m_pMetafiler, nullptr, !pieces.attributesOnly());
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    m_pMetafiler->setDrawContext(nullptr);
    if (failure) std::rethrow_exception(failure);
    // A drawable that draws no nested drawables is hidden whole by its own layer: one drawn
    // under several layers is recorded again without what off layers hide.
    if (byLayer && (m_recordUnsafe || hiddenWhole(m_drawnLayers)) && !regenAbort()) {
      m_recordPlain = true;
      drawCached(id, drawable);
      return;
    }
    // A multiple insert's node may have taken the place of the one the draw began with.
    node = m_pCacheModel->entityNode(id, true, m_pCacheContainer);
    auto* reference = dynamic_cast<OdGsBlockReferenceNode*>(node);
    if (pieces.attributesOnly()) {
      // The reference's own recording stays; the attributes drawn again join its box. When the
      // reference no longer draws the attributes it drew, it is drawn again whole.
      std::vector<OdDbStub*> had;
      for (const OdGsBlockReferenceNode::Piece& p : *keptPieces)
        if (p.attribute) had.push_back(p.attribute);
      if (had != pieces.m_drawn || !reference) {
        node->invalidate();
        if (!regenAbort()) drawCached(id, drawable);
        return;
      }
      attributesOnly = true;
      if (regenAbort()) {
        reference->invalidate(nullptr, this, 0);
      } else {
        keptBoxed = node->worldExtents(this, keptWorld);
        if (!pieces.m_cells.empty()) reference->setPieces(this, m_cacheEpoch, pieces.withCells());
      }
      metafile = kept;
    } else {
      playing.assignChain(chain);
      metafile = playing.m_pGeometry;
      if (!regenAbort()) {
        node->setMetafile(this, m_cacheEpoch, playing, nullptr);
        if (reference) reference->setPieces(this, m_cacheEpoch, pieces.kept());
      }
    }
    recorded = !regenAbort();
    // A recording that drew nothing plays alike under any layer state: it decides nothing.
    if (recorded && !pieces.attributesOnly() && (!byLayer || m_recordStretched)) node->noteRecordedByLayer(byLayer);
    if (!pieces.attributesOnly()) {
      if (m_nDrawableAttributes & kDrawableIsCompoundObject) m_pCacheModel->noteRecorded(id);
      m_pCacheModel->countRegeneration(id);
    }
    node = m_pCacheModel->entityNode(id, true, m_pCacheContainer);
    // The reference's awareness in the viewport is what the recording asked for.
    if (auto* recordedReference = recorded ? dynamic_cast<OdGsBlockReferenceNode*>(node) : nullptr) {
      if (pieces.attributesOnly())
        recordedReference->noteAttributesRecorded(*this, viewportDependency());
      else
        recordedReference->noteRecorded(*this, viewportDependency(), contentsUpdated);
    }
  }
  // What a fresh recording draws is measured as it is played, before it is clipped: the eye box
  // of the view and the world box of the spatial index.
  const bool measuring = recorded && m_pCacheModel->spatialIndexEnabled();
  if (recorded) {
    if (m_pExtAccum.isNull()) {
      m_pExtAccum = OdGsExtAccum::createObject();
      m_pExtAccum->setLineweightTracking(true);
    }
    m_pExtAccum->setExtents(OdGeExtents3d());
    m_pExtAccum->setDrawContext(this);
    m_pExtAccum->setDeviation(static_cast<const OdGiDeviation*>(this));
  }
  OdGiConveyorGeometry& beforeClipper = m_pLinetyper->output().destination();
  ExtentsTee tee(beforeClipper, m_pExtAccum.isNull() ? beforeClipper : m_pExtAccum->geometry());
  if (recorded) m_pLinetyper->output().setDestination(tee);
  struct Untee
  {
    OdGsBaseVectorizeView& view;
    OdGiConveyorGeometry& before;
    bool on;
    ~Untee()
    {
      if (!on) return;
      view.m_pLinetyper->output().setDestination(before);
      view.m_pExtAccum->setDrawContext(nullptr);
    }
  } untee{*this, beforeClipper, recorded};
  m_measurePieces = recorded;
  m_firstCellMeasured = false;
  struct Unmeasure
  {
    bool& on;
    ~Unmeasure() { on = false; }
  } unmeasure{m_measurePieces};
  // Recorded by layer: the geometry of each stretch on a layer that is off is passed over.
  m_passedOver = false;
  // What the clippers measured of the recording lay inside when it was played fresh: played
  // again, it passes them unmeasured. A fresh play is watched for that.
  const bool watched = recorded && !m_pSelectProc;
  if (watched) {
    takeMeasuredApart();
    node->setPlaysInside(this, false);
  }
  struct MeasuredInside
  {
    OdGsBaseVectorizeView& view;
    const bool on;
    MeasuredInside(OdGsBaseVectorizeView& v, bool inside) : view(v), on(inside) { view.setMeasuredInside(on); }
    ~MeasuredInside()
    {
      if (on) view.setMeasuredInside(false);
    }
  } measuredInside(*this, !recorded && !m_pSelectProc && node->playsInside(this));
  // The texts the clipper breaks down are kept as it broke them at the first play after the
  // fresh one (a draw that is not played again keeps none), and played again from there.
  bool keepTexts = false;
  const std::shared_ptr<OdGiTextPieces> texts = m_pSelectProc || recorded ? nullptr : node->textPieces(this, keepTexts);
  struct TextPieces
  {
    OdGiOrthoClipper& clipper;
    OdGiTextPieces* texts;
    TextPieces(OdGiOrthoClipper& c, OdGiTextPieces* t, bool keep) : clipper(c), texts(t)
    {
      if (!texts) return;
      texts->rewind();
      clipper.setTextPieces(texts, keep);
    }
    ~TextPieces()
    {
      if (texts) clipper.setTextPieces(nullptr, false);
    }
  } textPieces(*m_pClipper, texts.get(), keepTexts);
  if (m_pSelectProc) {
    // The selection reports the entity as the drawable the metafile came from.
    runAsDrawable(drawable, [&] {
      playRecording(playing, *node, m_pClipper->output().destination());
      m_pSelectProc->drawableEnded(0);
    });
  } else {
    // A kept recording of a reference found by the index in part: the block's entities it plays
    // from its contents that lie apart from what the view draws are passed over (a fresh one
    // is measured whole as it plays).
    struct CullPieces
    {
      bool& on;
      ~CullPieces() { on = false; }
    } cullPieces{m_cullPieces};
    m_cullPieces = !recorded && m_cullStamp && node->isBlockReference() && node->container() &&
                   node->container()->drawableId() == m_pCacheContainer;
    playRecording(playing, *node, m_pClipper->output().destination());
  }
  setAllTraitsChanged();
  if (keepTexts && texts->empty()) node->dropTextPieces(this);
  if (!recorded) return;
  untee.on = false;
  m_pLinetyper->output().setDestination(beforeClipper);
  m_pExtAccum->setDrawContext(nullptr);
  if (regenAbort()) return;
  // Whatever was passed over was not watched.
  const bool inside = watched && takeMeasuredApart() == 0 && !m_passedOver;
  OdGeExtents3d eye, measured;
  // What was passed over is not measured: no box, the entity is never culled.
  const bool whole = !tee.unbounded() && !m_passedOver;
  const bool bounded = whole && m_pExtAccum->getExtents(eye) && eye.isValidExtents();
  const bool boxed = measuring && !m_recordViewDependent && whole && recordedWorldBox(measured);
  // Drawn once, a grid's box is its first cell's (with the cell's attributes) carried to the
  // grid's corner cells.
  OdGeExtents3d firstCell;
  if (boxed && m_firstCellMeasured && worldBoxOf(m_firstCellEye, firstCell))
    if (const auto* grid = dynamic_cast<const OdGsMInsertBlockNode*>(node))
      if (!grid->cells()) measured = grid->gridExtents(firstCell);
  node->setMaxLineweightUsed(m_pExtAccum->maxLineweightIndex());
  // Where it draws now goes invalid; of a reference whose attributes alone were drawn anew,
  // their box alone.
  invalidateDrawnAnew(*node, boxed ? &measured : nullptr, bounded ? &eye : nullptr, !whole);
  // Changed from inside its own draw: what was recorded is out of date, and the entity is
  // recorded again at its next draw (a recording made meanwhile is that draw's own).
  const OdGsEntityNode::DataElement* now = node->recordingFor(this, m_cacheEpoch);
  if (!now || now->m_pGeometry != playing.m_pGeometry) return;
  if (attributesOnly) {
    if (keptBoxed) {
      if (boxed) keptWorld.addExt(measured);
      node->setWorldExtents(this, boxed ? &keptWorld : nullptr);
    }
    node->setPlaysInside(this, inside);
    return;
  }
  node->setMetafile(this, m_cacheEpoch, playing, bounded ? &eye : nullptr);
  node->setPlaysInside(this, inside);
  node->setWorldExtents(this, boxed ? &measured : nullptr);
  // Kept besides by what it asked of the view, for other states of the view and other viewports.
  if (shares) node->storeGeometry(*this, boxed ? &measured : nullptr, playing);
}

void OdGsBaseVectorizeView::invalidateDrawnAnew(OdGsEntityNode& node, const OdGeExtents3d* world, const OdGeExtents3d* eye,
                                                bool anywhere)
{
  // A nested entity lies in its owner's region, which its owner invalidates.
  const bool top = node.container() && node.container()->hasFlags(OdGsNode::kRootContainer);
  OdGeExtents3d box;
  if (world)
    box = *world;
  else if (eye && !worldBoxOf(*eye, box))
    box = OdGeExtents3d();
  // The empty box of an entity that may draw anywhere invalidates the whole view; one that drew
  // nothing invalidates nothing; a view that draws whole draws it where it draws now.
  bool invalidated = false;
  if (top && (box.isValidExtents() || anywhere) && !(m_viewFlags & kInvalid)) {
    bool noDevice = false;
    const OdGsFlagOn drawnAnew(m_pDevice ? m_pDevice->m_drawnAnew : noDevice);
    invalidated = invalidateExtents(box, node.maxLineweightUsed());
  }
  node.setFlags(OdGsEntityNode::kRegionInvalidated, invalidated);
}

OdUInt32 OdGsBaseVectorizeView::viewportDependency() const
{
  const bool perViewport = (m_clientInfo.clientFlags & 0x2) || m_recordViewDependent;
  return m_viewportDependency | (perViewport ? OdUInt32(OdGsViewProps::kViewportId) : 0);
}

void OdGsBaseVectorizeView::noteRecordingState(OdGsEntityNode::Metafile& metafile) const
{
  metafile.m_nAwareFlags = viewportDependency();
  metafile.m_frozenLayers = m_frozenLayers;
  metafile.m_renderMode = int(m_renderMode);
  metafile.m_context = context();
  metafile.m_plotting = context() && context()->plotGeneration();
}

void OdGsBaseVectorizeView::playMetafile(const OdGiGeometryMetafile& recording) { playAtModelSide(recording); }

bool OdGsBaseVectorizeView::measureModelSide(OdGsExtAccum& accum, const std::function<void()>& play,
                                             OdGeExtents3d& extents)
{
  // What leaves the linetyper is in output coordinates: taken back into the model frame of now.
  const OdGiModelToViewProc& proc = modelToViewProc();
  OdGeMatrix3d toModel;
  if (!(proc.eyeToOutputTransform() * proc.modelToEyeTransform()).inverse(toModel, 1e-300)) return false;
  OdGiXformPtr back = OdGiXform::createObject();
  back->setTransform(toModel);
  back->output().setDestination(accum.geometry());
  accum.setExtents(OdGeExtents3d());
  accum.setDrawContext(this);
  accum.setDeviation(static_cast<const OdGiDeviation*>(this));
  // The recording being made (and a block entity being kept for sharing) is set aside: nothing
  // played is recorded, noted for it or for its layers, and a pushed transform neither becomes
  // a step nor ends the keeping.
  struct Apart
  {
    OdGsBaseVectorizeView& view;
    OdGsExtAccum& accum;
    OdGiXform& back;
    OdGiConveyorGeometry* const tap = view.m_pModelTap;
    OdGiConveyorGeometry* const next = view.m_pModelNext;
    OdGiConveyorGeometry& entry = view.m_modelEntry.destination();
    OdGiConveyorGeometry& lined = view.m_pLinetyper->output().destination();
    OdGsSharedRecorder* const recorder = view.m_pSharedRecorder;
    std::vector<OdDbStub*>* const layers = view.m_pSharedLayers;
    const bool recording = view.m_recording;
    const bool passedOver = view.m_passedOver;
    const bool measuring = view.m_measuringModelSide;
    ~Apart()
    {
      view.m_measuringModelSide = measuring;
      back.input().removeSource(view.m_pLinetyper->output());
      view.m_pLinetyper->output().setDestination(lined);
      view.m_modelEntry.setDestination(entry);
      view.m_pModelTap = tap;
      view.m_pModelNext = next;
      view.m_pSharedRecorder = recorder;
      view.m_pSharedLayers = layers;
      view.m_recording = recording;
      view.m_passedOver = passedOver;
      view.setAllTraitsChanged();
      accum.setDrawContext(nullptr);
      accum.setDeviation(static_cast<const OdGiDeviation*>(nullptr));
    }
  } apart{*this, accum, *back};
  if (m_pSharedRecorder && &m_modelEntry.destination() == m_pSharedRecorder)
    m_modelEntry.setDestination(*m_pSharedNext);
  m_pModelTap = nullptr;
  m_pModelNext = nullptr;
  m_pSharedRecorder = nullptr;
  m_pSharedLayers = nullptr;
  m_recording = false;
  m_measuringModelSide = true;
  back->input().addSource(m_pLinetyper->output());
  play();
  return accum.getExtents(extents) && extents.isValidExtents();
}

OdUInt32 OdGsBaseVectorizeView::takeMeasuredApart()
{
  return m_pClipper->takeMeasuredApart() + m_pProjectedClipper->takeMeasuredApart();
}

void OdGsBaseVectorizeView::setMeasuredInside(bool on)
{
  m_pClipper->setMeasuredInside(on);
  m_pProjectedClipper->setMeasuredInside(on);
}

void OdGsBaseVectorizeView::playRecording(const OdGsEntityNode::DataElement& recording, OdGsEntityNode& node,
                                          OdGiConveyorGeometry&)
{
  playAtModelSide(recording);
  const auto* reference = node.isBlockReference() ? static_cast<const OdGsBlockReferenceNode*>(&node) : nullptr;
  // Held: a change made while they play may let the reference's pieces go.
  const std::shared_ptr<const std::vector<OdGsBlockReferenceNode::Piece>> held =
      reference ? reference->pieces(this, m_cacheEpoch) : nullptr;
  if (!held) return;
  const std::vector<OdGsBlockReferenceNode::Piece>& pieces = *held;
  // A reference highlighted in part: attribute number n (its place in the reference's chain,
  // from 1), in every cell, is drawn highlighted when the reference's branch holds n among its
  // markers.
  const OdGsHighlightData::HighlightBranch* const branch =
      node.hasFlags(OdGsNode::kHighlightBranch) && node.highlightRecord() == m_pHighlightBranch ? m_pHighlightBranch
                                                                                                  : nullptr;
  const std::vector<OdDbStub*> numbered = branch ? reference->attributes() : std::vector<OdDbStub*>();
  struct Lit
  {
    OdGsBaseVectorizeView& view;
    const bool was;
    ~Lit() { view.setHighlighted(was); }
  } lit{*this, isHighlighted()};
  ContentsQuery contents;
  for (const OdGsBlockReferenceNode::Piece& p : pieces) {
    if (p.subitem) {
      const OdGsSharedGeometry* shared = subitemRecording(*p.subitem);
      if (shared && m_cullPieces && pieceApart(*p.subitem, *shared, contents))
        ++m_culledPieces;
      else if (shared)
        playAsEntity(*shared, p.subitem->outer, p.subitem->byBlockSource(), p.subitem->compound);
      continue;
    }
    // Tested by its own node while the reference is selected: an attribute of the reference's
    // chain (in every cell of a grid drawn once), or of a further cell's chain.
    if (m_skipAttributes && p.attribute) continue;
    if (branch) {
      const auto at = std::find(numbered.begin(), numbered.end(), p.attribute);
      const OdGsMarker number = p.attribute && at != numbered.end() ? OdGsMarker(at - numbered.begin() + 1) : 0;
      const OdArray<OdGsMarker>& markers = branch->markers();
      setHighlighted(lit.was || (number && std::find(markers.begin(), markers.end(), number) != markers.end()));
    }
    // A further cell of a grid plays its own recording of the attribute: its node's in the
    // cell's chain, or the one kept in its piece. The first plays the recording of the
    // attribute's node in the reference's chain (a copy of a reference holds nodes of its own
    // there), or else the model's.
    const auto findAttribute = [&]() -> OdGsEntityNode* {
      if (p.attribute && !p.cell) return pieceAttribute(*reference, p.attribute);
      if (!p.attribute || p.own) return nullptr;
      const auto* grid = dynamic_cast<const OdGsMInsertBlockNode*>(reference);
      return grid ? grid->cellAttributeNode(size_t(p.cell), p.attribute) : nullptr;
    };
    OdGsEntityNode* attribute = findAttribute();
    const OdGiGeometryMetafilePtr played = attribute ? attribute->metafileFor(this, m_cacheEpoch) : p.own.get();
    if (played.isNull()) continue;
    if (!m_measurePieces || !attribute) {
      playAtModelSide(*played);
      continue;
    }
    // A fresh recording: each attribute's own box in the view is measured as it is played; the
    // largest lineweight of the whole reference is kept across it.
    OdGeExtents3d total, box;
    const bool some = m_pExtAccum->getExtents(total);
    const int widest = m_pExtAccum->maxLineweightIndex();
    m_pExtAccum->setExtents(OdGeExtents3d());
    const OdGsBaseModel::NodeDraw drawn(*m_pCacheModel, attribute);
    playAtModelSide(*played);
    const bool boxed = m_pExtAccum->getExtents(box) && box.isValidExtents();
    const int widestAll = std::max(widest, m_pExtAccum->maxLineweightIndex());
    // An attribute changed while it played keeps no recording of what it was; one that went
    // meanwhile (a grid's cells and a copy's chain own their nodes of it) is passed over.
    if (findAttribute() == attribute && attribute->metafileFor(this, m_cacheEpoch) == played.get()) {
      attribute->setMetafile(this, m_cacheEpoch, played, boxed ? &box : nullptr);
      giveAttributeExtents(*attribute, boxed ? &box : nullptr);
    }
    if (boxed) total.addExt(box);
    // The first cell of a grid ends with its attributes: their copies go to every cell with it.
    if (boxed && m_firstCellMeasured) m_firstCellEye.addExt(box);
    m_pExtAccum->setExtents(some || boxed ? total : OdGeExtents3d());
    m_pExtAccum->keepLineweightIndex(widestAll);
  }
}

bool OdGsBaseVectorizeView::apartFromDrawnRegions(const OdGsSharedGeometry& shared) const
{
  if (!shared.m_extents.isValidExtents()) return false;
  OdGeExtents3d world = shared.m_extents;
  world.transformBy(OdGiBaseVectorizer::getModelToWorldTransform());
  for (const OdSiShape* shape : m_cullShapePointers)
    if (shape->intersects(world, false, odGeDefaultTolerance)) return false;
  return true;
}

bool OdGsBaseVectorizeView::pieceApart(const OdGsSubitemPiece& piece, const OdGsSharedGeometry& shared,
                                       ContentsQuery& query)
{
  const OdGsSubitemNode* node = piece.impl->subitem(piece.entityId);
  OdGsContainerNode* container = node ? node->container() : nullptr;
  if (!container) return apartFromDrawnRegions(shared);
  const OdGeMatrix3d& modelToWorld = OdGiBaseVectorizer::getModelToWorldTransform();
  if (query.container != container || !query.modelToWorld.isEqualTo(modelToWorld, OdGeTolerance{0.0, 0.0})) {
    query.container = container;
    query.modelToWorld = modelToWorld;
    query.stamp = odGsNewCacheEpoch();
    query.partly = false;
    OdGeMatrix3d worldToModel;
    if (!modelToWorld.inverse(worldToModel, 1e-300)) return false;
    std::vector<std::unique_ptr<OdSiShape>> moved;
    std::vector<const OdSiShape*> shapes;
    for (const OdSiShape* shape : m_cullShapePointers) {
      moved.emplace_back(shape->clone());
      if (!moved.back()) return false;
      moved.back()->transformBy(worldToModel);
      shapes.push_back(moved.back().get());
    }
    query.partly = container->selectChildren(this, shapes, query.stamp);
  }
  // An entity without a box in the index is not found by it, and is played.
  OdGeExtents3d box;
  return query.partly && node->worldExtents(this, box) && !node->foundBy(this, query.stamp);
}

OdGsEntityNode* OdGsBaseVectorizeView::pieceAttribute(const OdGsBlockReferenceNode& reference, OdDbStub* attributeId) const
{
  OdGsEntityNode* attribute = reference.attributeNode(attributeId);
  return attribute ? attribute : m_pCacheModel->entityNode(attributeId, false);
}

bool OdGsBaseVectorizeView::attributesRecorded(const OdGsBlockReferenceNode& reference,
                                               const std::vector<OdGsBlockReferenceNode::Piece>& pieces) const
{
  const auto* grid = dynamic_cast<const OdGsMInsertBlockNode*>(&reference);
  for (const OdGsBlockReferenceNode::Piece& p : pieces) {
    if (!p.attribute) continue;
    const OdGsEntityNode* attribute = pieceAttribute(reference, p.attribute);
    if (!attribute || !attribute->metafileFor(this, m_cacheEpoch)) return false;
    // A grid's further cell without a recording of its own draws it again.
    if (p.cell && !p.own) {
      const OdGsEntityNode* inCell = grid ? grid->cellAttributeNode(size_t(p.cell), p.attribute) : nullptr;
      if (!inCell || !inCell->metafileFor(this, m_cacheEpoch)) return false;
    }
  }
  return true;
}

void OdGsBaseVectorizeView::giveAttributeExtents(OdGsEntityNode& attribute, const OdGeExtents3d* eye)
{
  // Its reference tests it: the node has its box without a place in the container's index.
  OdGeExtents3d world;
  attribute.setWorldExtents(this, eye && worldBoxOf(*eye, world) ? &world : nullptr, false);
}

bool OdGsBaseVectorizeView::drawPiece(const OdGiDrawable* drawable)
{
  OdGsReferencePieces& pieces = *m_pPieces;
  OdDbStub* id = drawable->id();
  // An attribute: owned by the reference being recorded.
  if (m_pCacheModel->nestedOwner(id) != m_recordedId) return pieces.attributesOnly();
  if (pieces.m_isReference < 0) pieces.m_isReference = m_pCacheModel->isBlockReference(m_recordedId) ? 1 : 0;
  if (!pieces.m_isReference) return pieces.attributesOnly();
  // A grid draws each attribute once per cell: the first cell's recording is the attribute
  // node's; a further cell's is its node of the attribute in the cell's chain when the grid is
  // drawn cell by cell, else kept in the cell's piece.
  const int cell = pieces.attributesOnly() ? pieces.drawnBefore(id) : pieces.recordedBefore(id);
  auto* const grid =
      cell > 0 ? dynamic_cast<OdGsMInsertBlockNode*>(m_pCacheModel->entityNode(m_recordedId, false)) : nullptr;
  OdGsEntityNode* const cellNode = grid ? grid->makeCellAttributeNode(size_t(cell), id) : nullptr;
  OdGsEntityNode* node = nullptr;
  if (pieces.attributesOnly()) {
    pieces.m_drawn.push_back(id);
    node = m_pCacheModel->entityNode(id, false);
    if (cellNode) {
      if (!pieces.redrawn(id) && cellNode->metafileFor(this, m_cacheEpoch)) return true;
    } else if (cell == 0 ? node && node->metafileFor(this, m_cacheEpoch)
                         : !pieces.redrawn(id) && pieces.keepsCopy(id, cell)) {
      // Kept as it was: the first cell's node's recording, or the copy a further cell's kept
      // piece holds (a piece without one, kept when the grid was drawn cell by cell and its
      // cells' nodes went since, has the attribute drawn again).
      return true;
    }
  } else if (cell == 0 && pieces.m_pieces.empty()) {
    // The reference's node is made now: its attributes' nodes go with it.
    m_pCacheModel->noteRecorded(m_recordedId);
  }
  if (cell == 0) node = m_pCacheModel->attributeNode(id, m_recordedId);
  OdGiGeometryMetafile* const back = m_pMetafiler->metafile();
  OdGiGeometryMetafilePtr own = OdGiGeometryMetafile::createObject();
  pieces.switchTo(*m_pMetafiler, own.get(), !pieces.attributesOnly());
  drawNested(drawable);
  OdGeExtents3d box;
  const bool bounded = m_pMetafiler->recordedExtents(box);
  // What the reference draws next goes into a stretch of its own.
  OdGiGeometryMetafilePtr next = pieces.attributesOnly() ? OdGiGeometryMetafilePtr(back) : OdGiGeometryMetafile::createObject();
  pieces.switchTo(*m_pMetafiler, next.get(), !pieces.attributesOnly());
  if (cellNode) {
    if (regenAbort()) {
      cellNode->invalidate(nullptr, this, 0);
    } else {
      cellNode->setMetafile(this, m_cacheEpoch, own.get(), bounded && !own->isEmpty() ? &box : nullptr);
      // The grid's recording places the cell's copy: its node keeps no box of its own (a copy
      // of the first cell's node brought the first cell's).
      giveAttributeExtents(*cellNode, nullptr);
      cellNode->countRegeneration();
    }
    // Drawn alone, the attribute's copy a kept piece of the cell holds (the grid was drawn
    // once then) goes: the cell plays its node.
    if (pieces.attributesOnly())
      pieces.m_cells.push_back({id, nullptr, nullptr, cell});
    else
      pieces.m_pieces.push_back({id, nullptr, nullptr, cell});
  } else if (cell > 0) {
    if (pieces.attributesOnly())
      pieces.m_cells.push_back({id, own, nullptr, cell});
    else
      pieces.m_pieces.push_back({id, own, nullptr, cell});
  } else if (regenAbort()) {
    node->invalidate(nullptr, this, 0);
  } else {
    node->setMetafile(this, m_cacheEpoch, own.get(), bounded && !own->isEmpty() ? &box : nullptr);
    giveAttributeExtents(*node, bounded && !own->isEmpty() ? &box : nullptr);
    // Drawn alone, the attribute counts as an entity drawn anew; with its reference, in the
    // reference's count.
    if (pieces.attributesOnly()) {
      m_pCacheModel->countRegeneration(id);
      pieces.m_redrawnIds.push_back(id);
    } else {
      node->countRegeneration();
    }
  }
  if (!pieces.attributesOnly()) {
    if (cell == 0) pieces.m_pieces.push_back({id, nullptr, nullptr});
    pieces.m_pieces.push_back({nullptr, next, nullptr});
  }
  return true;
}

bool OdGsBaseVectorizeView::takeChanges()
{
  propagateLayerChanges();
  // A model that heard of a change it could not place redraws the whole view, and its
  // rectangle on the device with it.
  if (areModelsValid()) return false;
  invalidate();
  return true;
}

void OdGsBaseVectorizeView::update()
{
  m_modelsChanged = takeChanges();
  // A view that is valid itself still redraws the device's invalid rectangles that meet it:
  // the display pass keeps to them.
  if (!(m_viewFlags & kInvalid) && !meetsInvalidRects()) {
    m_viewFlags &= ~OdUInt32(kIncomplete);
    return;
  }
  // While it draws, a change (a reactor's, another view's) reaches the device also when the
  // view draws whole: it may reach what was drawn already.
  const OdGsFlagOn drawing(m_drawing);
  m_invalidatedWhileDrawing = false;
  try {
    clearUpdateMarks();
    prepareModels();
    // A view that knows the depth of its scene measures it in a geometry pass first.
    if (sceneDepth(nullptr, nullptr)) {
      regenerateDrawables(true);
      if (!regenAbort()) {
        beforeDisplay();
        displayDrawables(false);
      }
    } else {
      beforeDisplay();
      displayDrawables(true);
    }
  } catch (...) {
    m_modelsChanged = false;
    throw;
  }
  m_modelsChanged = false;
  drawViewportBorder();
  if (regenAbort())
    m_viewFlags |= kInvalid | kIncomplete;
  else if (m_invalidatedWhileDrawing)
    m_viewFlags &= ~OdUInt32(kIncomplete);
  else
    m_viewFlags &= ~OdUInt32(kInvalid | kIncomplete);
}

// The border goes to the device in pixels, past the clipper, so that the clipper does not cut
// it where it runs along the view's edge. Lineweight index 0 stands for the border's width while
// it is drawn; the traits and the lineweight map are restored afterwards.
void OdGsBaseVectorizeView::drawViewportBorder()
{
  if (!isViewportBorderVisible() || !m_pDevice || regenAbort()) return;
  const OdGiSubEntityTraitsValues savedTraits = m_entityTraitsData;
  const OdArray<OdUInt8> savedMap = m_lineweightEnum;
  if (m_lineweightEnum.empty()) m_lineweightEnum.resize(1);
  m_lineweightEnum[0] = OdUInt8(std::min(std::max(m_borderWeight, 0), 255));
  OdGiConveyorGeometry& out = m_pDevice->destGeometry();
  try {
    setTrueColor(OdCmEntityColor(OdUInt8(m_borderColor), OdUInt8(m_borderColor >> 8), OdUInt8(m_borderColor >> 16)));
    setLineWeight(OdDb::kLnWt000);
    setLineType(nullptr);
    onTraitsModified();
    std::vector<OdGePoint3d> loop;
    if (!m_clipCounts.empty()) {
      OdUInt32 first = 0;
      for (int count : m_clipCounts) {
        loop.clear();
        for (int i = 0; i < count; ++i)
          loop.push_back(OdGePoint3d(m_clipPoints[first + OdUInt32(i)].x, m_clipPoints[first + OdUInt32(i)].y, 0.0));
        loop.push_back(loop.front());
        out.emitPolyline(OdInt32(loop.size()), loop.data());
        first += OdUInt32(count);
      }
    } else {
      const double w = m_dcRect.xMax - m_dcRect.xMin, h = m_dcRect.yMax - m_dcRect.yMin;
      const double x0 = m_dcRect.xMin + m_dcLowerLeft.x * w, x1 = m_dcRect.xMin + m_dcUpperRight.x * w;
      const double y0 = m_dcRect.yMin + m_dcLowerLeft.y * h, y1 = m_dcRect.yMin + m_dcUpperRight.y * h;
      loop = {OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y0, 0), OdGePoint3d(x1, y1, 0), OdGePoint3d(x0, y1, 0),
              OdGePoint3d(x0, y0, 0)};
      out.emitPolyline(OdInt32(loop.size()), loop.data());
    }
  } catch (...) {
    m_lineweightEnum = savedMap;
    m_entityTraitsData = savedTraits;
    setAllTraitsChanged();
    throw;
  }
  m_lineweightEnum = savedMap;
  m_entityTraitsData = savedTraits;
  setAllTraitsChanged();
}

bool OdGsBaseVectorizeView::apartFromSelection(const OdGeExtents3d& eyeBox) const
{
  OdGeExtents2d selection;
  if (!m_pSelectProc || !m_pSelectProc->selectionBox(selection)) return false;
  // A perspective view divides by the depth first; the box of the divided corners holds what
  // the box shows while the whole box lies before the eye. One that reaches the eye's plane
  // has no bounded image: it is tested by drawing.
  const bool perspective = drawsInPerspective();
  const double focal = perspective ? focalLength() : 0.0;
  const OdGeMatrix3d divide = perspective ? perspectiveMatrix() : OdGeMatrix3d::kIdentity;
  // The eye box's corners on the device, a pixel wider each way for the device's rounding.
  OdGeExtents2d device;
  const OdGePoint3d lo = eyeBox.minPoint(), hi = eyeBox.maxPoint();
  for (int i = 0; i < 8; ++i) {
    const OdGePoint3d corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    if (perspective && !(corner.z < focal * (1.0 - 1e-9))) return false;
    const OdGePoint3d d = m_eyeToDevice * (perspective ? divide * corner : corner);
    device.addPoint(OdGePoint2d(d.x, d.y));
  }
  return device.maxPoint().x + 1.0 < selection.minPoint().x || device.minPoint().x - 1.0 > selection.maxPoint().x ||
         device.maxPoint().y + 1.0 < selection.minPoint().y || device.minPoint().y - 1.0 > selection.maxPoint().y;
}

void OdGsBaseVectorizeView::select(const OdGePoint2d* points, int count, OdGsSelectionReactor* reactor, int mode)
{
  if (count < 0 || (count > 0 && !points)) throw OdError(eInvalidInput);
  OdGiSelectProcPtr proc = OdGiSelectProc::createObject();
  if (proc.isNull()) throw OdError(eNotInitializedYet);
  // One point selects the pixel at it.
  const OdGePoint2d window[2] = {count ? points[0] : OdGePoint2d(),
                                 count ? OdGePoint2d(points[0].x + 1.0, points[0].y + 1.0) : OdGePoint2d()};
  const OdGePoint2d* polygon = count == 1 ? window : points;
  const int corners = count == 1 ? 2 : count;
  proc->setSelection(polygon, corners, count == 1 && mode == OdGiSelectProc::kPoint ? OdGiSelectProc::kCrossing : mode,
                     reactor);
  // Curves reaching the stage are in device pixels: a quarter of one.
  OdGeDoubleArray deviations;
  deviations.resize(5, 0.25);
  proc->setDeviation(deviations);
  // A view that selects by playing the cache's metafiles has them made first when it is not
  // valid, by the device's geometry pass.
  if (replaysMetafiles() && !isValid() && m_pDevice && m_pDevice->supportPartialUpdate()) m_pDevice->updateGeometry();
  beginViewVectorization();
  // The polygon in eye coordinates, for the regions of the containers' index queries (none:
  // nothing is passed over).
  OdGeMatrix3d toEye;
  m_selectionPoints.clear();
  const bool eye = m_eyeToDevice.inverse(toEye, 1e-300);
  for (int i = 0; eye && i < corners; ++i) {
    const OdGePoint3d point = toEye * OdGePoint3d(polygon[i].x, polygon[i].y, 0.0);
    m_selectionPoints.push_back(OdGePoint2d(point.x, point.y));
  }
  m_pSelectionReactor = reactor;
  m_selectionMode = mode;
  // Replayed geometry is taken into eye coordinates, where the clipper takes it, by the view's
  // output transform while it selects.
  const bool replays = replaysMetafiles();
  const OdGeMatrix3d output = replays ? outputTransform() : OdGeMatrix3d::kIdentity;
  if (replays) setOutputTransform(getWorldToEyeTransform());
  proc->setDrawContext(this);
  m_pToDevice->output().setDestination(proc->geometry());
  m_pSelectProc = proc.get();
  const auto restore = [&] {
    if (replays) setOutputTransform(output);
    m_pSelectProc = nullptr;
    m_pSelectionReactor = nullptr;
    m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
    proc->setDrawContext(nullptr);
    endViewVectorization();
  };
  try {
    prepareModels();
    displayDrawables(true);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

namespace
{
std::atomic<bool> s_measureLeavesOutInside{true};
}  // namespace

void OdGsBaseVectorizeView::setMeasureLeavesOutInside(bool on) { s_measureLeavesOutInside = on; }

bool OdGsBaseVectorizeView::measurePassesOver(const OdGiDrawable* drawable)
{
  // The drawable still counts as the nested drawable it is, as its draw would have (a
  // clipped-out or aborted draw spends nothing).
  if (!m_pMeasure || m_drawDepth != 1 || !drawable || regenAbort() || modelToViewProc().isClippedOut() ||
      !insideMeasured(*drawable))
    return false;
  if (m_pCurrentDrawableDesc)
    if (OdGiDrawBudget* budget = drawBudget()) budget->spendExpansion();
  ++m_measureLeftOut;
  return true;
}

bool OdGsBaseVectorizeView::insideMeasured(const OdGiDrawable& drawable) const
{
  if (!s_measureLeavesOutInside || isPerspective()) return false;
  OdGeExtents3d measured, own;
  if (!m_pMeasure->getExtents(measured)) return false;
  // What the conveyor measures is in eye coordinates unless an output transform is in force.
  const OdGeMatrix3d& output = modelToViewProc().eyeToOutputTransform();
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 4; ++j)
      if (output(i, j) != (i == j ? 1.0 : 0.0)) return false;
  // A drawable overrule draws what it likes.
  if (odFirstOverrule(&drawable, OdRxOverrule::kDrawable)) return false;
  unsigned met = 0;
  if (!drawable.drawnWithin(own, met) || !own.isValidExtents()) return false;
  const OdGeMatrix3d toEye = modelToViewProc().modelToEyeTransform();
  if (toEye(3, 0) != 0.0 || toEye(3, 1) != 0.0 || toEye(3, 2) != 0.0 || toEye(3, 3) != 1.0) return false;
  const OdGePoint3d lo = own.minPoint(), hi = own.maxPoint();
  const double reach = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                 std::fabs(hi.y), std::fabs(hi.z)});
  // What reaches this far is measured by drawing it: a view may leave out of the page what
  // reaches farther still (1e15 units), as it learns only by measuring it.
  if (!(reach <= 1e14)) return false;
  const OdGePoint3d boxLo = measured.minPoint(), boxHi = measured.maxPoint();
  for (unsigned axis = 0; axis < 3; ++axis) {
    // The box's corners in the eye along the axis: the translation and, of each model axis, the
    // lesser and the greater of its bounds' products.
    double eyeLo = toEye(axis, 3), eyeHi = eyeLo;
    unsigned from = 3, terms = 0;
    for (unsigned k = 0; k < 3; ++k) {
      const double m = toEye(axis, k);
      if (m == 0.0) continue;
      const double p = m * lo[k], q = m * hi[k];
      eyeLo += std::min(p, q);
      eyeHi += std::max(p, q);
      from = k, ++terms;
    }
    // An eye axis the transform takes from one model axis alone, along which the box's bounds
    // are drawn coordinates as they are: each is taken to the eye by the same product as the
    // points drawn at it, so that one meeting a bound of the measure leaves it as it is.
    if (terms == 1 && (met & (1u << from))) {
      if (!(boxLo[axis] <= eyeLo && eyeHi <= boxHi[axis])) return false;
      continue;
    }
    // Otherwise the drawn points may differ from the box's corners by their rounding (and the
    // box from the exact geometry by its own): the box must lie inside by far more than that.
    const double row = std::fabs(toEye(axis, 0)) + std::fabs(toEye(axis, 1)) + std::fabs(toEye(axis, 2));
    const double slack =
        1e-9 * (row * reach + std::fabs(toEye(axis, 3)) + std::max(std::fabs(eyeLo), std::fabs(eyeHi)));
    if (!std::isfinite(slack) || !(boxLo[axis] < eyeLo - slack && eyeHi + slack < boxHi[axis])) return false;
  }
  return true;
}

bool OdGsBaseVectorizeView::viewExtents(OdGeExtents3d& extents)
{
  OdGsExtAccumPtr accum = OdGsExtAccum::createObject();
  m_measureLeftOut = 0;
  startVectorization();
  keepCirclePercent(true);
  forgetLinetypeSetup();
  m_pLinetyper->setDrawContext(this);
  accum->setDrawContext(this);
  accum->setDeviation(static_cast<const OdGiDeviation*>(this));
  // Measured after the linetyper (it rewires its input as linetypes change), before the clipper.
  // The device stage is cut off first: while the stages after the linetyper pass everything on,
  // a change of its destination (geometry kept from the display) would reach the measure.
  OdGiConveyorGeometry& saved = m_pLinetyper->output().destination();
  OdGiConveyorGeometry& device = m_pToDevice->output().destination();
  m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
  m_pLinetyper->output().setDestination(accum->geometry());
  const auto restore = [&] {
    m_cacheSuspended = false;
    m_pMeasure = nullptr;
    m_pToDevice->output().setDestination(device);
    m_pLinetyper->output().setDestination(saved);
    forgetLinetypeSetup();
    m_pLinetyper->setDrawContext(nullptr);
    keepCirclePercent(false);
    finishVectorization();
  };
  // The cache's metafiles belong to the device's conveyor state; extents are measured afresh.
  m_cacheSuspended = true;
  m_pMeasure = accum.get();
  try {
    displayDrawables(true);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return accum->getExtents(extents);
}

// The spatial index.

void OdGsBaseVectorizeView::refreshExtentsKey()
{
  std::vector<OdUInt64> key;
  key.reserve(8);
  for (double v : {m_linetypeScaleMultiplier, m_secondLinetypeScaleMultiplier,
                   context() ? context()->linetypeScale() : 0.0})
    addBits(key, v);
  key.push_back(OdUInt64(m_renderMode));
  key.push_back(OdUInt64(reinterpret_cast<uintptr_t>(context())));
  // Not the frozen layers: what was drawn under those frozen or thawed is measured again as it
  // is recorded again (propagateLayerChanges).
  if (key == m_extentsKey) return;
  if (!m_extentsKey.empty())
    for (const DrawableHolder& holder : m_drawables)
      if (!holder.model.isNull()) holder.model->forgetViewExtents(this);
  m_extentsKey.swap(key);
}

namespace
{
// One pixel of the device in eye units, along x and y.
double eyePixel(const OdGeMatrix3d& deviceToEye)
{
  return std::max((deviceToEye * OdGeVector3d(1, 0, 0)).length(), (deviceToEye * OdGeVector3d(0, 1, 0)).length());
}
}  // namespace

bool OdGsBaseVectorizeView::eyeWindow(OdGeExtents2d& window, const OdGsDeviceRect* rect) const
{
  OdGeMatrix3d toEye;
  if (!m_eyeToDevice.inverse(toEye, 1e-300)) return false;
  const double pixel = eyePixel(toEye);
  if (!std::isfinite(pixel)) return false;
  window = OdGeExtents2d();
  const auto addDevicePoint = [&](double x, double y) {
    const OdGePoint3d eye = toEye * OdGePoint3d(x, y, 0.0);
    window.addPoint(OdGePoint2d(eye.x, eye.y));
  };
  if (rect) {
    addDevicePoint(rect->m_min.x, rect->m_min.y);
    addDevicePoint(rect->m_max.x, rect->m_max.y);
  } else if (!m_clipCounts.empty()) {
    for (int i = 0; i < m_clipCounts[0]; ++i)
      addDevicePoint(m_clipPoints[OdUInt32(i)].x, m_clipPoints[OdUInt32(i)].y);
  } else {
    const double w = fieldWidth() / 2.0, h = fieldHeight() / 2.0;
    window.addPoint(OdGePoint2d(-w, -h));
    window.addPoint(OdGePoint2d(w, h));
  }
  if (!window.isValidExtents()) return false;
  // A few pixels more each way for the device's rounding.
  const OdGeVector2d margin(3.0 * pixel, 3.0 * pixel);
  window.set(window.minPoint() - margin, window.maxPoint() + margin);
  return std::isfinite(window.minPoint().x) && std::isfinite(window.maxPoint().x) &&
         std::isfinite(window.minPoint().y) && std::isfinite(window.maxPoint().y);
}

bool OdGsBaseVectorizeView::cullContainer(OdGsBaseModel& model, OdDbStub* containerId)
{
  // A perspective view sees more than its field away from the target's depth, and a device
  // without culling shows every child: nothing is culled.
  if (isPerspective() || (m_pDevice && (m_pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kNoCulling))) return false;
  OdGsContainerNode* container = model.containerNode(containerId);
  if (!container) return false;
  // The regions to draw: the device's invalid rectangles within the view's own, or the whole
  // view after a change its models could not place.
  // The windows, volumes and shapes are kept from one container to the next: no storage is
  // made for them at each draw.
  std::vector<OdGeExtents2d>& windows = m_cullWindows;
  windows.clear();
  if (m_pDevice && !m_modelsChanged) {
    const OdGsDeviceRect mine = deviceRect();
    // A line whose middle lies just outside a rectangle reaches into it by half its width.
    const int width = lineweightWidthOrNone(OdGsExtAccum::lineweightOfIndex(container->maxLineweightIndex()));
    const OdInt32 widen = width > 1 ? OdInt32((std::min(width, 1 << 20) + 1) / 2) : 0;
    for (const OdGsDeviceRect& r : m_pDevice->invalidRects()) {
      OdGsDeviceRect clipped = clippedRect(r, mine);
      if (clipped.m_min.x >= clipped.m_max.x || clipped.m_min.y >= clipped.m_max.y) continue;
      if (widen) {
        clipped.m_min.x -= widen;
        clipped.m_min.y -= widen;
        clipped.m_max.x += widen;
        clipped.m_max.y += widen;
      }
      OdGeExtents2d window;
      if (eyeWindow(window, &clipped)) windows.push_back(window);
    }
  }
  if (windows.empty()) {
    OdGeExtents2d window;
    if (!eyeWindow(window)) return false;
    windows.push_back(window);
  }
  // Each window across the eye's view direction, in world coordinates; its depth does not count.
  const OdGeMatrix3d eyeToWorld = getEyeToWorldTransform();
  while (m_cullVolumes.size() < windows.size()) m_cullVolumes.push_back(OdGsOrthoCullingVolume::createObject());
  for (size_t i = 0; i < windows.size(); ++i) {
    const OdGeExtents2d& window = windows[i];
    const OdGePoint2d center((window.minPoint().x + window.maxPoint().x) / 2.0,
                             (window.minPoint().y + window.maxPoint().y) / 2.0);
    m_cullVolumes[i]->init(eyeToWorld * OdGePoint3d(center.x, center.y, 0.0), eyeToWorld * OdGeVector3d::kZAxis,
                           eyeToWorld * OdGeVector3d::kYAxis, window.maxPoint().x - window.minPoint().x,
                           window.maxPoint().y - window.minPoint().y);
  }
  // Every render mode keeps the list's order (no unordered display): the devices draw what
  // comes later over what came earlier, and a first draw (whose children are not in the index
  // yet) keeps the list's order, so the index's order would change the picture at the redraw.
  std::vector<OdGsCullingVolumeShape>& shapes = m_cullShapes;
  shapes.clear();
  shapes.reserve(windows.size());
  std::vector<const OdSiShape*>& shapePointers = m_cullShapePointers;
  shapePointers.clear();
  for (size_t i = 0; i < windows.size(); ++i) {
    shapes.emplace_back(OdGsCullingVolumePtr(m_cullVolumes[i]));
    shapePointers.push_back(&shapes.back());
  }
  const OdUInt64 stamp = odGsNewCacheEpoch();
  if (!container->selectChildren(this, shapePointers, stamp)) return false;
  m_cullStamp = stamp;
  return true;
}

bool OdGsBaseVectorizeView::recordedWorldBox(OdGeExtents3d& world) const
{
  OdGeExtents3d eye;
  return !m_pExtAccum.isNull() && m_pExtAccum->getExtents(eye) && worldBoxOf(eye, world);
}

bool OdGsBaseVectorizeView::worldBoxOf(const OdGeExtents3d& eye, OdGeExtents3d& world) const
{
  OdGeMatrix3d toEye;
  if (!m_eyeToDevice.inverse(toEye, 1e-300)) return false;
  const OdGeMatrix3d eyeToWorld = getEyeToWorldTransform();
  world = OdGeExtents3d();
  const OdGePoint3d lo = eye.minPoint(), hi = eye.maxPoint();
  for (int i = 0; i < 8; ++i)
    world.addPoint(eyeToWorld * OdGePoint3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
  // Curves are measured through their tessellation at this view's deviation: two pixels more.
  const double margin = 2.0 * eyePixel(toEye);
  if (!std::isfinite(margin)) return false;
  world.set(world.minPoint() - OdGeVector3d(margin, margin, margin), world.maxPoint() + OdGeVector3d(margin, margin, margin));
  return world.isValidExtents() && std::isfinite(world.minPoint().x) && std::isfinite(world.maxPoint().x);
}

// The culling volume: in a parallel view the field about the target across the eye's view
// direction; in a perspective view the frustum from the eye through the field's edges at the
// target's depth.
void OdGsBaseVectorizeView::updateCullingVolume()
{
  const OdGeVector3d x = m_xVector.normal();
  const OdGeVector3d y = m_direction.crossProduct(x).normal();
  const double focal = focalLength();
  if (isPerspective() && focal > 0.0 && fieldHeight() > 0.0) {
    OdGsFrustumCullingVolumePtr frustum = OdGsFrustumCullingVolume::createObject();
    const OdGePoint3d eye = m_target + m_direction * focal;
    // Near at the front plane the view always has in perspective, far at the back plane or none.
    const double nearDistance = focal - perspectiveFrontClip();
    const double farDistance = isBackClipped() ? focal - m_backClip : 1e20;
    frustum->initWithHorizontalAngle(eye, -m_direction, y, 2.0 * std::atan(fieldWidth() / (2.0 * focal)), true,
                                     fieldWidth() / fieldHeight(), 6, nearDistance, farDistance);
    m_pCullingVolume = frustum.get();
    return;
  }
  OdGsOrthoCullingVolumePtr volume = OdGsOrthoCullingVolume::createObject();
  volume->init(m_target, m_direction, y, fieldWidth(), fieldHeight());
  m_pCullingVolume = volume.get();
}

bool OdGsBaseVectorizeView::intersectsCullingVolume(const OdGsCullingShape& shape) const
{
  return m_pCullingVolume.isNull() || m_pCullingVolume->intersects(shape);
}

int OdGsBaseVectorizeView::cullingVolumeStatus(const OdGsCullingShape& shape) const
{
  return m_pCullingVolume.isNull() ? OdGsCullingVolume::kInside : m_pCullingVolume->intersectionStatus(shape);
}

void OdGsBaseVectorizeView::transformCullingVolume(const OdGeMatrix3d& xfm)
{
  if (!m_pCullingVolume.isNull()) m_pCullingVolume->transformBy(xfm);
}
