// The wires of a modeler body's display: the simple curves the modeler draws (isolines, and
// silhouettes per viewport), recorded as they pass to the real draw context by a geometry
// grabber and replayed on later regenerations without the modeler.
#pragma once
#include <memory>
#include <vector>
#include "database/modeler/OdGiDrawWrappers.h"
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

// One wire: a polyline, a circle or arc through three points, or an edge of the edges body.
struct wrWire
{
  enum Kind { kWirePolyline = 1, kWireCircle3P = 2, kWireArc3P = 3, kWireEdgeCurve = 4 };
  OdInt8 kind = 0;
  // The sub-entity of the wire: -(trunc((m - 1) / 4)) of the selection marker m it was drawn with.
  OdInt32 marker = -1;
  OdInt32 color = OdInt32(0xC8u << 24);  // the packed colour (a colour index in files)
  OdInt32 edgeIndex = -1;                 // kWireEdgeCurve: the curve's place among the edge curves
  OdArray<OdGePoint3d> points;
  bool hasTransform = false;
  OdGeVector3d xAxis, yAxis, zAxis;
  OdGePoint3d origin;
  double scale = 1.0;
  bool flags[3] = {false, false, false};
};
typedef OdArray<wrWire> wrWireArray;

// The marker field a wire keeps for the selection marker it was drawn with, and the selection
// marker a replay hands out for the field (the marker of the same sub-entity: the one drawn
// when it was of the form 4k + 1).
inline OdInt32 wrWireMarkerField(OdGsMarker marker) { return OdInt32(-((marker - 1) / 4)); }
inline OdGsMarker wrWireReplayMarker(OdInt32 field) { return OdGsMarker(1) - 4 * OdGsMarker(field); }

// Fills the wire's points and kind from a full circle (three points on it, from the angle -pi),
// an arc (its start, middle and end) or a polyline (all points).
void wireFromCircle(wrWire& wire, const OdGePoint3d& center, double radius, const OdGeVector3d& normal);
void wireFromArc(wrWire& wire, const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                 const OdGeVector3d& startVector, double sweepAngle);
void wireFromPolyline(wrWire& wire, OdInt32 count, const OdGePoint3d* points);
void wireFromPoints(wrWire& wire, const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third);

// The index of the edge curve that the curve drawn under the placement is (the same points at
// its ends and middle, run either way), searched from next on and then from the start; next
// then follows it. -1 when none is.
OdInt32 wrFindEdgeCurve(const std::vector<std::shared_ptr<OdGeCurve3d>>& curves, const OdGeCurve3d& drawn,
                        const OdGeMatrix3d& placement, size_t& next);

// A draw context that records the circles, arcs and polylines drawn through it into a wire list
// (not owned) and passes every call on to the real context (Stub: OdGiWorldDraw_Stub or
// OdGiViewportDraw_Stub over Draw).
template <class Stub, class Draw>
class OdGeomGrabber : public Stub
{
public:
  // With passOn false the geometry is recorded only (traits still reach the context).
  OdGeomGrabber(wrWireArray& wires, Draw* draw, bool passOn = true)
      : Stub(draw, &draw->geometry(), &draw->subEntityTraits()), m_wires(&wires), m_passOn(passOn)
  {
  }

  void setSelectionMarker(OdGsMarker marker) override
  {
    m_marker = marker;
    Stub::setSelectionMarker(marker);
  }
  void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override
  {
    wrWire& wire = captureWire();
    wireFromPoints(wire, first, second, third);
    wire.kind = wrWire::kWireCircle3P;
    if (m_passOn) Stub::circle(first, second, third);
  }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    wireFromCircle(captureWire(), center, radius, normal);
    if (m_passOn) Stub::circle(center, radius, normal);
  }
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType arcType) override
  {
    wrWire& wire = captureWire();
    wireFromPoints(wire, start, point, end);
    wire.kind = wrWire::kWireArc3P;
    if (m_passOn) Stub::circularArc(start, point, end, arcType);
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override
  {
    wireFromArc(captureWire(), center, radius, normal, startVector, sweepAngle);
    if (m_passOn) Stub::circularArc(center, radius, normal, startVector, sweepAngle, arcType);
  }
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                OdGsMarker baseSubEntMarker) override
  {
    wireFromPolyline(captureWire(), numVertices, vertexList);
    if (m_passOn) Stub::polyline(numVertices, vertexList, normal, baseSubEntMarker);
  }

  // NURBS curves and elliptical arcs: recorded as the edge curves they are (the body's edges,
  // given with setEdgeCurves), else recorded by no wire.
  void nurbs(const OdGeNurbCurve3d& nurbsCurve) override
  {
    captureEdgeCurve(nurbsCurve);
    if (m_passOn) Stub::nurbs(nurbsCurve);
  }
  void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType) override
  {
    captureEdgeCurve(ellipArc);
    if (m_passOn) Stub::ellipArc(ellipArc, endPointOverrides, arcType);
  }
  // The edge curves of the body drawn (in the coordinates of the grabber's caller, in edge
  // order), kept by the caller while the grabber lives.
  void setEdgeCurves(const std::vector<std::shared_ptr<OdGeCurve3d>>* curves) { m_edgeCurves = curves; }
  // Whether a wire of kind 4 was recorded.
  bool capturedEdgeCurves() const { return m_capturedEdgeCurves; }
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override
  {
    m_complete = false;
    if (m_passOn) Stub::polygon(numVertices, vertexList);
  }
  void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    m_complete = false;
    if (m_passOn) Stub::shell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
  }
  void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
            const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    m_complete = false;
    if (m_passOn) Stub::mesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
  }
  // Model transforms: the wires drawn under one carry it (composed with those outside it).
  void pushModelTransform(const OdGeMatrix3d& xfm) override
  {
    m_transforms.push_back(m_transforms.empty() ? xfm : m_transforms.back() * xfm);
    if (m_passOn) Stub::pushModelTransform(xfm);
  }
  void pushModelTransform(const OdGeVector3d& normal) override
  {
    const OdGeMatrix3d xfm = OdGeMatrix3d::planeToWorld(normal);
    m_transforms.push_back(m_transforms.empty() ? xfm : m_transforms.back() * xfm);
    if (m_passOn) Stub::pushModelTransform(normal);
  }
  void pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex, OdUInt32 numSegs) override
  {
    m_complete = false;
    if (m_passOn) Stub::pline(polylineView, fromIndex, numSegs);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override
  {
    m_complete = false;
    if (m_passOn) Stub::text(position, normal, direction, msg, length, raw, textStyle);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override
  {
    m_complete = false;
    if (m_passOn) Stub::text(position, normal, direction, height, width, oblique, msg);
  }
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override
  {
    m_complete = false;
    if (m_passOn) Stub::xline(firstPoint, secondPoint);
  }
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override
  {
    m_complete = false;
    if (m_passOn) Stub::ray(basePoint, throughPoint);
  }
  void worldLine(const OdGePoint3d points[2]) override
  {
    m_complete = false;
    if (m_passOn) Stub::worldLine(points);
  }
  void draw(const OdGiDrawable* drawable) override
  {
    m_complete = false;
    if (m_passOn) Stub::draw(drawable);
  }
  void popModelTransform() override
  {
    if (!m_transforms.empty()) m_transforms.pop_back();
    if (m_passOn) Stub::popModelTransform();
  }
  // True while everything drawn through the grabber is in its wires.
  bool complete() const { return m_complete; }

  // A new wire at the end of the list with the current marker field and true colour.
  wrWire& captureWire()
  {
    m_wires->append(wrWire());
    wrWire& wire = m_wires->last();
    wire.marker = wrWireMarkerField(m_marker);
    wire.color = OdInt32(Stub::trueColor().color());
    if (!m_transforms.empty() && m_transforms.back() != OdGeMatrix3d()) {
      wire.hasTransform = true;
      m_transforms.back().getCoordSystem(wire.origin, wire.xAxis, wire.yAxis, wire.zAxis);
    }
    return wire;
  }

private:
  void captureEdgeCurve(const OdGeCurve3d& curve)
  {
    // A capture already incomplete is not kept: no search.
    if (!m_complete) return;
    const OdGeMatrix3d placement = m_transforms.empty() ? OdGeMatrix3d() : m_transforms.back();
    const OdInt32 index = m_edgeCurves ? wrFindEdgeCurve(*m_edgeCurves, curve, placement, m_nextEdge) : -1;
    if (index < 0) {
      m_complete = false;
      return;
    }
    // The edge curve stands where it was drawn: the wire needs no transform of its own.
    wrWire& wire = captureWire();
    wire.hasTransform = false;
    wire.kind = wrWire::kWireEdgeCurve;
    wire.edgeIndex = index;
    m_capturedEdgeCurves = true;
  }

  wrWireArray* m_wires;
  const std::vector<std::shared_ptr<OdGeCurve3d>>* m_edgeCurves = nullptr;
  size_t m_nextEdge = 0;
  bool m_capturedEdgeCurves = false;
  OdGsMarker m_marker = 0;
  bool m_passOn;
  bool m_complete = true;
  std::vector<OdGeMatrix3d> m_transforms;
};

typedef OdGeomGrabber<OdGiWorldDraw_Stub, OdGiWorldDraw> OdGiWorldGeomGrabber;
typedef OdGeomGrabber<OdGiViewportDraw_Stub, OdGiViewportDraw> OdGiViewportGeomGrabber;
