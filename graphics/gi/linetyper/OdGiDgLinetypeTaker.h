// OdGiDgLinetypeTaker: the design-file linetyper's segment taker. It draws what the applier
// reports on the curve in hand: a stroke without width as a polyline along the curve, a wide
// one as a filled outline (or, with open caps, its two edges) whose width runs from the
// stroke's start width to its end width, cut where the curve ends; and point symbols, replayed
// from their recordings through a placement transform (and a clipper where the stroke is cut).
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiOrthoClipper.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeApplierImpl.h"

class OdGiGeometrySimplifier;
class OdGiSubEntityTraits;

class OdGiDgLinetypeTaker : public OdGiDgLinetypeApplierImpl::DgSegTaker
{
public:
  // OdError eNotInitializedYet when the transform's or the clipper's class is not registered.
  OdGiDgLinetypeTaker();
  ~OdGiDgLinetypeTaker() override;
  OdGiDgLinetypeTaker(const OdGiDgLinetypeTaker&) = delete;
  OdGiDgLinetypeTaker& operator=(const OdGiDgLinetypeTaker&) = delete;

  // Where and how the next primitive is drawn (all borrowed; the simplifier gives deviations,
  // its drawing context and traits). The normal is null when none is known; the extrusion is
  // the primitive's, or null.
  void begin(OdGiConveyorGeometry& destination, const OdGiGeometrySimplifier& simplifier,
             OdGiConveyorContext* context, OdGiSubEntityTraits* traits, const OdGeVector3d* normal,
             const OdGeVector3d* extrusion);
  void setLinetypeScale(double scale) { m_scale = scale; }
  void setDefinition(const DgLinetypeDefinition* definition) { m_pDefinition = definition; }

  void addDot(double param, const DgLinetypeStroke& stroke) override;
  void addStroke(double from, double to, const DgLinetypeStroke& stroke, const double* cutEnd,
                 const double* cutStart) override;
  void addSymbol(double from, double to, const DgLinetypeStroke& stroke, const double* cutEnd,
                 const double* cutStart) override;
  void setCurve(const OdGeCurve3d* curve) override;
  const OdGeDoubleArray* vertexLengths() const override;
  bool normal(OdGeVector3d& normal) const override;
  void prepareNormal() override;
  bool isAborted() const override;

private:
  static constexpr double kTolerance = OdGiDgLinetypeApplierImpl::kTolerance;
  static OdGeVector3d unit(const OdGeVector3d& v) { return OdGiDgLinetypeApplierImpl::unit(v); }

  // The point of the curve in hand at the parameter and its unit tangent (when asked for); a
  // polyline's end segments go on beyond its ends.
  OdGePoint3d pointAt(double param, OdGeVector3d* tangent = nullptr);
  // The polyline segment holding the parameter (a length along it).
  OdUInt32 segmentAt(double param) const;
  // The curve's points from one parameter to another at the deviation, with their parameters.
  void sample(const OdGeCurve3d& curve, double from, double to, double deviation);
  // The outline of a wide stroke over the sampled points, into m_outline; false when the
  // points collapse to one.
  bool buildOutline(const DgLinetypeStroke& stroke);
  void addCap(const DgLinetypeStroke& stroke, bool atEnd, const OdGePoint3d& point, const OdGeVector3d& direction,
              double halfWidth, bool left, bool right);
  // Keeps the part of m_outline on the side of the plane the normal points to.
  void clipOutline(const OdGePoint3d& origin, const OdGeVector3d& normal);
  // The unit direction of a polyline's corner at the parameter: the bisector of its segments.
  OdGeVector3d vertexDirection(double param, const OdGeVector3d& otherwise) const;

  OdGiConveyorGeometry* m_pDest = nullptr;
  const OdGiGeometrySimplifier* m_pSimplifier = nullptr;
  OdGiConveyorContext* m_pContext = nullptr;
  OdGiSubEntityTraits* m_pTraits = nullptr;
  const OdGeVector3d* m_pExtrusion = nullptr;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  bool m_noNormal = true;
  double m_scale = 1.0;
  const DgLinetypeDefinition* m_pDefinition = nullptr;
  const OdGeCurve3d* m_pCurve = nullptr;
  // The length at each vertex of the last polyline in hand (looked up by halving, so that a
  // walk stays linear in the strokes).
  const OdGeCurve3d* m_pLengthsOf = nullptr;
  OdGeDoubleArray m_vertexParams;
  OdGePoint3dArray m_vertices;
  // Work arrays, reused from stroke to stroke.
  OdGePoint3dArray m_points;
  OdGeDoubleArray m_params;
  OdGePoint3dArray m_outline;
  OdGePoint3dArray m_clipped;
  OdGeVector3dArray m_derivatives;
  // Symbols enter at the direct entry (to the transform) or the clipped one (through the
  // clipper to the transform); the transform draws into the destination.
  OdGiXformPtr m_pXform;
  OdGiOrthoClipperPtr m_pClipper;
  OdGiConveyorEntryPoint m_direct;
  OdGiConveyorEntryPoint m_clippedEntry;
};
