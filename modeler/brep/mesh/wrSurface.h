// wrSurface: the surface wrapper of one face. Both face passes (isolines and shaded meshes)
// look at a face's surface only through it: it owns the face's OdGeSurface, knows how the
// parameter plane is laid out (periodic directions, seams, poles), decides how finely the face
// is divided, draws isolines, maps boundary points between model space and (u,v), samples
// boundary edges into (u,v) polylines and clips the mesh grid lines to the face boundary.
//
// wrSurfaceImpl holds the behaviour shared by every kind, wrGeSurfaceImpl<T> the owned
// geometry object; wrUnkSurface wraps a surface of any kind without a wrapper of its own.
// The analytic kinds are in wrAnalyticSurfaces.h, the NURBS kind in wrNurbSurface.h.
#pragma once
#include <utility>
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeSurface.h"
#include "geometry/OdGeTolerance.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeSphere;
class OdGePlane;
class OdGeNurbSurface;
class OdGeEllipCylinder;
class OdGeEllipCone;
class OdGeCylinder;
class OdGeCone;
class OdGeTorus;

// Where a surface wrapper draws its isolines: the isoline pass hands over one that draws through
// the graphics interfaces.
class wrCurveSink
{
public:
  virtual ~wrCurveSink() = default;
  virtual void polyline(OdInt32 count, const OdGePoint3d* points) = 0;
  // The circle through three points.
  virtual void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) = 0;
  virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
  // The arc from the point at start (from the centre) through sweep radians about normal.
  virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& start, double sweep) = 0;
  // The chordal deviation of a curve drawn near the point, in model units.
  virtual double curveDeviation(const OdGePoint3d& point) = 0;
};

// The isoline request of the isoline pass: the counts, whether they are explicit (else each
// kind applies its defaults) and the wire flag handed on from the render parameters.
struct wrIsolineSettings
{
  OdUInt32 uCount = 0;
  OdUInt32 vCount = 0;
  bool explicitCounts = false;
  bool wireFlag = false;
};

// A rectangle of the parameter plane.
struct wrParamRect
{
  double minU = 0.0, minV = 0.0, maxU = 0.0, maxV = 0.0;
};

// A parameter grid: lines at origin + k * step; a step of 0 means no lines that way.
struct wrParamGrid
{
  double originU = 0.0, originV = 0.0, stepU = 0.0, stepV = 0.0;
};

// The summary of a face's parameter plane that the meshing code reads. Filled from a wrapper
// by wrSurface::paramInfo, or by hand.
struct wrSurfaceParamInfo
{
  bool closedU = false;
  bool closedV = false;
  double seamJumpV = 0.0;  // a jump in v between neighbouring points beyond this crosses the seam
  double seamJumpU = 0.0;
  double lowU = 0.0, highU = 0.0;
  double lowV = 0.0, highV = 0.0;
  double lengthU = 0.0, lengthV = 0.0;
  bool poleLowU = false, poleHighU = false, poleLowV = false, poleHighV = false;
  bool anyPole = false;
  bool planeOrNurbs = false;  // the surface is a plane or a NURBS surface
};

// The 3D samples of the edge being sampled and their curve parameters (parallel arrays): the
// sampler fills them when they are empty and reuses them otherwise, so that an edge shared by
// two faces gives both the same points.
struct wrEdgeSampleArrays
{
  OdGePoint3dArray points;
  OdGeDoubleArray params;
};

// One family of grid strokes: the pieces of the grid lines inside the face boundary and, per
// stroke, the boundary segments (indices into the boundary built from the loops) under its
// two ends.
struct wrStrokeFamily
{
  OdArray<OdGeLineSeg2d> strokes;
  OdGeIntPairArray links;
};

// The parameter-plane loops of a face as closed polygons (the closing edge is implicit).
typedef OdArray<OdGePoint2dArray> wrUvLoops;

// Pole masks of hasPole.
enum wrPoleMask : OdUInt32 { kWrPoleHighU = 1, kWrPoleHighV = 2, kWrPoleLowU = 4, kWrPoleLowV = 8 };

class wrSurface
{
public:
  // The chordal deviation of edge sampling, in model units; set before each edge.
  double deviation = 0.0;
  // The isoline pass: its edge-sample cache; the shaded pass: its wrRenderParams.
  void* context = nullptr;
  // The face's orientation flag as the face drivers store it: the face's same-sense answer (true
  // when the face's normal runs with its surface's).
  bool reversed = false;
  bool wireMode = false;  // the isoline pass (steps from the isoline counts)

  // Samples one boundary edge into the face's (u,v) plane; out may be null when only the 3D
  // samples are wanted. The samples go to (or come from) the given arrays.
  virtual void sampleEdge(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, bool sameSense,
                          bool loopSense, const OdGeCurve3d& curve, const OdGeCurve2d* pcurve,
                          wrEdgeSampleArrays& samples, OdGePoint2dArray* out) = 0;
  virtual void sampleSplineEdge(double t0, double t1, const OdGePoint2d& startUv, const OdGePoint2d& endUv,
                                const OdGeCurve3d& curve, wrEdgeSampleArrays& samples,
                                OdGePoint2dArray* out) = 0;
  virtual void sampleLineEdge(double t0, double t1, const OdGePoint2d& startUv, const OdGePoint2d& endUv,
                              const OdGeCurve3d& curve, wrEdgeSampleArrays& samples,
                              OdGePoint2dArray* out) = 0;
  virtual void sampleEllipseEdge(double t0, double t1, const OdGePoint2d& startUv, const OdGePoint2d& endUv,
                                 const OdGeCurve3d& curve, wrEdgeSampleArrays& samples,
                                 OdGePoint2dArray* out) = 0;
  virtual ~wrSurface();
  // Whether the surface collapses to a point along a side of the parameter rectangle chosen by
  // the mask (wrPoleMask bits).
  virtual bool hasPole(OdUInt32 mask) const = 0;
  // The grid of the shaded pass over rect; with a null rect only answers true.
  virtual bool meshGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings* settings) = 0;
  // A jump between consecutive samples beyond this crosses the seam; +infinity without one.
  virtual double seamJumpU() const = 0;
  virtual double seamJumpV() const = 0;
  // The largest parameter steps (computed once); shrunk to 90 % less 1e-9 when asked.
  virtual double maxStepU(bool shrink, const wrIsolineSettings* settings) = 0;
  virtual double maxStepV(bool shrink, const wrIsolineSettings* settings) = 0;
  virtual bool noIsolinesU(const wrIsolineSettings& settings) const = 0;
  virtual bool noIsolinesV(const wrIsolineSettings& settings) const = 0;
  virtual OdUInt32 isolineCountU(const wrIsolineSettings& settings) const = 0;
  virtual OdUInt32 isolineCountV(const wrIsolineSettings& settings) const = 0;
  // Appends the (u,v) contour of a loop made of one vertex (an apex or a pole).
  virtual void addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                             const wrIsolineSettings* settings) = 0;
  virtual void drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw) = 0;
  virtual void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) = 0;
  virtual const OdGeSurface* geSurface() const = 0;
  // (u,v) of a model point with the tolerance (1e-4, 1e-4); a u of minus infinity marks a
  // failed inversion.
  virtual OdGePoint2d paramOf(const OdGePoint3d& point) const;
  virtual OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const;
  // (u,v) of a boundary point: from the pcurve at t when there is one (moved into the
  // envelope in closed directions), else from the point.
  virtual OdGePoint2d boundaryParam(const OdGeCurve2d* pcurve, double t, const OdGePoint3d& point) const;
  // The isoline grid of the isoline pass; with a null rect answers whether any isolines are
  // wanted.
  virtual bool isolineGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings& settings) = 0;
  // Clips the mesh grid lines to the face loops.
  virtual void buildGridStrokes(const wrUvLoops& loops, wrStrokeFamily& uStrokes,
                                wrStrokeFamily& vStrokes) = 0;

  // Fills the parameter-plane summary.
  void paramInfo(wrSurfaceParamInfo& info) const;
  // The geometry kind of the wrapped surface.
  OdGeEntityKind kind() const;

protected:
  wrSurface() = default;
  wrSurface(const wrSurface&) = delete;
  wrSurface& operator=(const wrSurface&) = delete;
};

class wrSurfaceImpl : public wrSurface
{
public:
  void sampleEdge(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, bool sameSense, bool loopSense,
                  const OdGeCurve3d& curve, const OdGeCurve2d* pcurve, wrEdgeSampleArrays& samples,
                  OdGePoint2dArray* out) override;
  void sampleSplineEdge(double t0, double t1, const OdGePoint2d& startUv, const OdGePoint2d& endUv,
                        const OdGeCurve3d& curve, wrEdgeSampleArrays& samples,
                        OdGePoint2dArray* out) override;
  void sampleLineEdge(double t0, double t1, const OdGePoint2d& startUv, const OdGePoint2d& endUv,
                      const OdGeCurve3d& curve, wrEdgeSampleArrays& samples, OdGePoint2dArray* out) override;
  void sampleEllipseEdge(double t0, double t1, const OdGePoint2d& startUv, const OdGePoint2d& endUv,
                         const OdGeCurve3d& curve, wrEdgeSampleArrays& samples,
                         OdGePoint2dArray* out) override;
  bool meshGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings* settings) override;
  double maxStepU(bool shrink, const wrIsolineSettings* settings) override;
  double maxStepV(bool shrink, const wrIsolineSettings* settings) override;
  bool noIsolinesU(const wrIsolineSettings& settings) const override;
  bool noIsolinesV(const wrIsolineSettings& settings) const override;
  void addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                     const wrIsolineSettings* settings) override;
  void drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw) override;
  void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) override;
  bool isolineGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings& settings) override;
  void buildGridStrokes(const wrUvLoops& loops, wrStrokeFamily& uStrokes, wrStrokeFamily& vStrokes) override;
  // The largest steps of the shaded pass (0: no limit).
  virtual void computeMeshSteps(double& stepU, double& stepV) = 0;

  // Repairs a sampled polyline where it crosses a seam: bisects the jump until it is gone, or
  // snaps a pair that lies on the seam to the envelope bounds.
  void fixSeamCrossings(OdGePoint2dArray& uv, OdGePoint3dArray& points, OdGeDoubleArray& params,
                        const OdGeCurve3d& curve) const;
  // Moves an elliptical arc's parameter pair by whole turns into the arc's interval.
  static void unwrapEllipseRange(double& t0, double& t1, const OdGeCurve3d& curve);
  // Sorts one stroke family (direction 0: lines of constant u, 1: of constant v) and drops
  // strokes of no length and repeated ones.
  static void cleanStrokes(wrStrokeFamily& family, int direction);

protected:
  wrSurfaceImpl() = default;
  // The boundary segments of the loops and their loop numbers.
  static void boundarySegments(const wrUvLoops& loops, OdArray<OdGeLineSeg2d>& segments,
                               OdInt32Array& segmentLoops);
  // Strokes the segments with the family of positions in the direction and cleans the result.
  static void strokeBoundary(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                             OdGeHatchStrokes& positions, int direction, wrStrokeFamily& family);
  static wrParamRect loopsRect(const wrUvLoops& loops);
  // Empties both families and builds the boundary and its rectangle; false without a boundary.
  static bool startStrokes(const wrUvLoops& loops, wrStrokeFamily& uStrokes, wrStrokeFamily& vStrokes,
                           OdArray<OdGeLineSeg2d>& segments, OdInt32Array& segmentLoops, wrParamRect& rect);
  // 3/4 of the envelope's length in a closed direction (a jump that long crosses the seam),
  // +infinity in an open one.
  static double threeQuarterSeamJump(const OdGeSurface& surface, bool inV);
  // The pole flags (kWrPole...) of the two directions' degeneracy words: 0x20 collapsed at its low
  // end, 0x40 at its high end, 0x80 at both.
  static OdInt32 poleFlagsOf(int uFlags, int vFlags);
  // The isolines of an explicit count: one more on an open direction (both ends drawn).
  static OdUInt32 explicitIsolineCount(bool closed, OdUInt32 count);

  double m_stepU = -1.0;  // cached largest steps; -1 until computed
  double m_stepV = -1.0;

private:
  void computeSteps(const wrIsolineSettings* settings);
};

template <class T>
class wrGeSurfaceImpl : public wrSurfaceImpl
{
public:
  // Takes ownership of the surface.
  explicit wrGeSurfaceImpl(T* surface) : m_surface(surface) {}
  ~wrGeSurfaceImpl() override { delete m_surface; }
  const OdGeSurface* geSurface() const override { return m_surface; }
  const T& surface() const { return *m_surface; }

protected:
  T* m_surface;
};

// A surface of a kind without a wrapper of its own: sampled isolines, poles from the general
// analysis, seams at 3/4 of a closed direction's length, no step limits of its own.
class wrUnkSurface : public wrGeSurfaceImpl<OdGeSurface>
{
public:
  explicit wrUnkSurface(OdGeSurface* surface);
  bool hasPole(OdUInt32 mask) const override;
  double seamJumpU() const override { return m_seamJumpU; }
  double seamJumpV() const override { return m_seamJumpV; }
  OdUInt32 isolineCountU(const wrIsolineSettings& settings) const override;
  OdUInt32 isolineCountV(const wrIsolineSettings& settings) const override;
  void computeMeshSteps(double& stepU, double& stepV) override;

private:
  mutable OdInt32 m_poleFlags = -1;
  double m_seamJumpU;
  double m_seamJumpV;
};
