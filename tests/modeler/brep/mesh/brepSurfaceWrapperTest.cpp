// The surface wrappers of the face passes: steps and grids, seams, poles, isoline counts and
// drawing, point inversion, the factory and the parameter-range helpers.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>
#include "geometry/OdGeCone.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeEllipCone.h"
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeSphere.h"
#include "geometry/OdGeTorus.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrNurbSurface.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "modeler/brep/render/wrIsolineSink.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/modeler/brep/brepTurnedSurface.h"

namespace {

const double kWrapPi = kWrPi;
const double kWrapInf = kWrInfinity;

OdGeSphere* unitSphere()
{
  return new OdGeSphere(1.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kWrapPi / 2,
                        kWrapPi / 2, -kWrapPi, kWrapPi);
}

OdGeCylinder* unitCylinder(double low = 0.0, double high = 2.0)
{
  return new OdGeCylinder(1.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                          OdGeInterval(low, high), -kWrapPi, kWrapPi);
}

// Half angle 45 degrees, base radius 1 at the origin, apex at z = -1 (the low end of u).
OdGeCone* unitCone()
{
  const double c = std::sqrt(0.5);
  return new OdGeCone(c, c, OdGePoint3d(), 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                      OdGeInterval(-1.0, 0.0), -kWrapPi, kWrapPi);
}

OdGeTorus* ringTorus()
{
  return new OdGeTorus(3.0, 1.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kWrapPi, kWrapPi,
                       -kWrapPi, kWrapPi);
}

OdGePlane* xyPlane() { return new OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis); }

wrRenderParams params(double maxEdgeLength, double normalAngle)
{
  wrRenderParams p;
  p.maxEdgeLength = maxEdgeLength;
  p.normalAngle = normalAngle;
  return p;
}

// A wrapper of the shaded pass over the render parameters given (kept alive by the caller).
template <class W, class T>
std::unique_ptr<W> shaded(T* surface, wrRenderParams& p)
{
  std::unique_ptr<W> w(new W(surface));
  w->context = &p;
  return w;
}

wrIsolineSettings counts(OdUInt32 u, OdUInt32 v, bool explicitCounts)
{
  wrIsolineSettings s;
  s.uCount = u;
  s.vCount = v;
  s.explicitCounts = explicitCounts;
  return s;
}

}  // namespace

TEST(BrepSurfaceWrapper, MeshGridSpreadsTheWidthOverEqualStepsNoLargerThanTheLargest)
{
  // A plane's largest step is the longest edge over the diagonal: 0.3 here.
  wrRenderParams p = params(0.3 * std::sqrt(2.0), 0.0);
  auto plane = shaded<wrPlane>(xyPlane(), p);
  EXPECT_NEAR(0.3, plane->maxStepU(false, nullptr), 1e-15);
  EXPECT_NEAR(0.3 * 0.9 - 1e-9, plane->maxStepU(true, nullptr), 1e-15);
  wrParamGrid grid;
  EXPECT_TRUE(plane->meshGrid(nullptr, grid, nullptr));
  const wrParamRect rect{0.0, 0.0, 1.0, 0.2};
  EXPECT_FALSE(plane->meshGrid(&rect, grid, nullptr));
  // 1.000000002 / 3 exceeds 0.3 by more than 1e-8: four intervals.
  EXPECT_NEAR(0.2500000005, grid.stepU, 1e-15);
  EXPECT_NEAR(-1e-9, grid.originU, 1e-18);
  // The step is larger than the height: the largest step itself.
  EXPECT_NEAR(0.3, grid.stepV, 1e-15);

  // No longest edge: no limit, one cell across; shrinking keeps 0.
  wrRenderParams none = params(0.0, 0.0);
  auto open = shaded<wrPlane>(xyPlane(), none);
  EXPECT_EQ(0.0, open->maxStepU(true, nullptr));
  open->meshGrid(&rect, grid, nullptr);
  EXPECT_NEAR(1.0 + 2e-9, grid.stepU, 1e-15);
  EXPECT_NEAR(0.2 + 2e-9, grid.stepV, 1e-15);
}

TEST(BrepSurfaceWrapper, TinyOrUnusableStepsGiveBoundedGrids)
{
  const wrParamRect rect{0.0, 0.0, 1.0, 1.0};
  wrParamGrid grid;
  // A longest edge of 1e-12 would give 1e12 lines.
  wrRenderParams tiny = params(1e-12, 0.0);
  auto plane = shaded<wrPlane>(xyPlane(), tiny);
  plane->meshGrid(&rect, grid, nullptr);
  EXPECT_GE(grid.stepU, 1.0 / 10000.0);
  EXPECT_GE(grid.stepV, 1.0 / 10000.0);
  // Values that are not finite.
  wrRenderParams bad = params(std::nan(""), kWrapInf);
  auto sphere = shaded<wrSphere>(unitSphere(), bad);
  sphere->meshGrid(&rect, grid, nullptr);
  EXPECT_TRUE(std::isfinite(grid.stepU) && grid.stepU >= 0.0);
  const wrParamRect endless{0.0, 0.0, kWrapInf, 1.0};
  plane->meshGrid(&endless, grid, nullptr);
  EXPECT_EQ(0.0, grid.stepU);
  // A surface without step rules of its own (steps never computed) still meshes one cell across.
  wrUnkSurface unknown(unitSphere());
  unknown.meshGrid(&rect, grid, nullptr);
  EXPECT_NEAR(1.0 + 2e-9, grid.stepU, 1e-15);
}

TEST(BrepSurfaceWrapper, AnalyticStepsFollowTheLongestEdgeAndTheNormalAngle)
{
  struct Case
  {
    const char* name;
    wrSurfaceImpl* wrapper;
    double L, A, stepU, stepV;
  };
  const double angle15 = 15.0 / 360.0 * 2.0 * kWrapPi;
  const double chord1 = kWrapPi / (3.0 * std::sqrt(2.0));  // 2 asin(1/2) / sqrt 2 on radius 1
  const double c45 = std::sqrt(0.5);
  Case cases[] = {
      {"sphere, angle only", new wrSphere(unitSphere()), 0.0, 15.0, angle15, angle15},
      {"sphere, chord only", new wrSphere(unitSphere()), 1.0, 0.0, chord1, chord1},
      {"sphere, edge longer than the diameter", new wrSphere(unitSphere()), 3.0, 0.0, 0.0, 0.0},
      {"cylinder, no longest edge", new wrCylinder(unitCylinder()), 0.0, 15.0, 0.0, angle15},
      {"cylinder, both", new wrCylinder(unitCylinder()), 1.0, 15.0, 1.0 / std::sqrt(2.0), angle15},
      {"cone", new wrCone(unitCone()), 1.0, 0.0, 1.0 / c45 / std::sqrt(2.0), chord1},
      {"torus", new wrTorus(ringTorus()), 1.0, 0.0, chord1, 2.0 * std::asin(1.0 / 8.0) / std::sqrt(2.0)},
      {"plane", new wrPlane(xyPlane()), 2.0, 15.0, std::sqrt(2.0), std::sqrt(2.0)},
      {"elliptical cylinder (u is the height)",
       new wrEllipCylinder(new OdGeEllipCylinder(1.0, 2.0, OdGePoint3d(), OdGeVector3d::kZAxis)), 1.0, 0.0,
       1.0 / std::sqrt(2.0), 2.0 * std::asin(0.25) / std::sqrt(2.0)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    wrRenderParams p = params(c.L, c.A);
    c.wrapper->context = &p;
    EXPECT_NEAR(c.stepU, c.wrapper->maxStepU(false, nullptr), 1e-12);
    EXPECT_NEAR(c.stepV, c.wrapper->maxStepV(false, nullptr), 1e-12);
    delete c.wrapper;
  }
}

TEST(BrepSurfaceWrapper, SeamsPolesAndIsolineCountsPerKind)
{
  struct Case
  {
    const char* name;
    wrSurface* wrapper;
    double seamU, seamV;
    OdUInt32 poles;                 // mask of the sides that are poles
    OdUInt32 implicitU, implicitV;  // counts for m = 10 without explicit counts
    OdUInt32 explicitU, explicitV;  // for n = 3, m = 5 with them
  };
  const double c = std::acos(0.5);  // a horn torus (R 1, r 2) meets its axis at u = +-c
  Case cases[] = {
      {"plane", new wrPlane(xyPlane()), kWrapInf, kWrapInf, 0, 0, 0, 4, 6},
      {"sphere", new wrSphere(unitSphere()), kWrapInf, 1.5 * kWrapPi, kWrPoleLowU | kWrPoleHighU, 5, 10, 4,
       5},
      {"hemisphere",
       new wrSphere(new OdGeSphere(1.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 0.0,
                                   kWrapPi / 2, -kWrapPi, kWrapPi)),
       kWrapInf, 1.5 * kWrapPi, kWrPoleHighU, 5, 10, 4, 5},
      {"cylinder", new wrCylinder(unitCylinder()), kWrapInf, 1.5 * kWrapPi, 0, 0, 10, 4, 5},
      {"half cylinder",
       new wrCylinder(new OdGeCylinder(1.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                                       OdGeInterval(0.0, 1.0), 0.0, kWrapPi)),
       kWrapInf, kWrapInf, 0, 0, 10, 4, 6},
      {"cone to its apex", new wrCone(unitCone()), kWrapInf, 1.5 * kWrapPi, kWrPoleLowU, 0, 10, 4, 5},
      {"torus", new wrTorus(ringTorus()), 1.5 * kWrapPi, 1.5 * kWrapPi, 0, 10, 10, 3, 5},
      // Any other kind: poles from the general analysis (both ends of u here), seams at 3/4 turn.
      {"general", new wrUnkSurface(unitSphere()), kWrapInf, 1.5 * kWrapPi, kWrPoleLowU | kWrPoleHighU, 3, 10,
       4, 5},
      {"horn torus",
       new wrTorus(new OdGeTorus(1.0, 2.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -c, c,
                                 -kWrapPi, kWrapPi)),
       kWrapInf, 1.5 * kWrapPi, kWrPoleLowU | kWrPoleHighU, 10, 10, 4, 5},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.seamU, k.wrapper->seamJumpU());
    EXPECT_EQ(k.seamV, k.wrapper->seamJumpV());
    for (OdUInt32 side : {kWrPoleLowU, kWrPoleHighU, kWrPoleLowV, kWrPoleHighV})
      EXPECT_EQ((k.poles & side) != 0, k.wrapper->hasPole(side)) << "side " << side;
    EXPECT_EQ(k.implicitU, k.wrapper->isolineCountU(counts(3, 10, false)));
    EXPECT_EQ(k.implicitV, k.wrapper->isolineCountV(counts(3, 10, false)));
    EXPECT_EQ(k.explicitU, k.wrapper->isolineCountU(counts(3, 5, true)));
    EXPECT_EQ(k.explicitV, k.wrapper->isolineCountV(counts(3, 5, true)));
    EXPECT_EQ(k.implicitU == 0, k.wrapper->noIsolinesU(counts(3, 10, false)));
    delete k.wrapper;
  }
  // Parallels of a sphere without explicit counts: m/2 - m/10 + 1.
  wrSphere sphere(unitSphere());
  for (OdUInt32 m : {0u, 4u, 10u, 20u})
    EXPECT_EQ(m / 2 - m / 10 + 1, sphere.isolineCountU(counts(0, m, false)));
  EXPECT_EQ(3u, sphere.isolineCountU(counts(0, 4, false)));
  EXPECT_EQ(9u, sphere.isolineCountU(counts(0, 20, false)));
}

TEST(BrepSurfaceWrapper, PointsGoRoundTripThroughTheParameters)
{
  std::unique_ptr<wrSurface> wrappers[] = {
      std::unique_ptr<wrSurface>(new wrPlane(xyPlane())),
      std::unique_ptr<wrSurface>(new wrSphere(unitSphere())),
      std::unique_ptr<wrSurface>(new wrCylinder(unitCylinder())),
      std::unique_ptr<wrSurface>(new wrCone(unitCone())),
      std::unique_ptr<wrSurface>(new wrTorus(ringTorus())),
      std::unique_ptr<wrSurface>(
          new wrEllipCylinder(new OdGeEllipCylinder(1.0, 2.0, OdGePoint3d(), OdGeVector3d::kZAxis))),
  };
  const OdGePoint2d params[] = {{-0.3, 0.4}, {0.2, -2.5}, {-1.1, 1.9}, {-0.6, 3.0}};
  for (const auto& w : wrappers) {
    SCOPED_TRACE(int(w->kind()));
    OdGeInterval iu, iv;
    w->geSurface()->getEnvelope(iu, iv);
    for (const OdGePoint2d& q : params) {
      if (iu.isBounded() && !iu.contains(q.x)) continue;
      const OdGePoint3d p = w->geSurface()->evalPoint(q);
      const OdGePoint2d back = w->paramOf(p, OdGeTolerance{1e-12, 1e-12});
      EXPECT_NEAR(q.x, back.x, 1e-9);
      EXPECT_NEAR(q.y, back.y, 1e-9);
      EXPECT_LE(p.distanceTo(w->geSurface()->evalPoint(w->paramOf(p))), 1e-9);
    }
  }
}

TEST(BrepSurfaceWrapper, BoundaryParametersOfAPcurveMoveIntoAClosedEnvelope)
{
  wrCylinder cylinder(unitCylinder());
  // A pcurve from v = -pi - 2.5 turns: moved up by three turns; u (open) stays.
  const OdGeLineSeg2d pcurve(OdGePoint2d(0.5, -kWrapPi - 2.5 * 2 * kWrapPi),
                             OdGePoint2d(0.5, -kWrapPi - 2.5 * 2 * kWrapPi + 0.1));
  const OdGePoint2d uv = cylinder.boundaryParam(&pcurve, 0.0, OdGePoint3d());
  EXPECT_NEAR(0.5, uv.x, 1e-12);
  EXPECT_NEAR(-kWrapPi + 0.5 * 2 * kWrapPi, uv.y, 1e-9);
  // Without a pcurve the point is inverted, and a far point still gives the inversion.
  const OdGePoint2d far = cylinder.boundaryParam(nullptr, 0.0, OdGePoint3d(0.0, 100.0, 1.0));
  EXPECT_NEAR(kWrapPi / 2, far.y, 1e-9);
}

TEST(BrepSurfaceWrapper, AnalyticIsolinesAreLinesCirclesAndArcs)
{
  BrepRecordingDraw draw;
  wrIsolineSink isolines(draw);
  wrSphere sphere(unitSphere());
  sphere.drawIsolineAtU(kWrapPi / 2, -kWrapPi, kWrapPi, isolines);  // a full parallel at the pole: nothing
  EXPECT_TRUE(draw.calls.empty());
  sphere.drawIsolineAtU(0.0, -kWrapPi, kWrapPi, isolines);          // the equator
  sphere.drawIsolineAtV(0.3, -kWrapPi / 2, kWrapPi / 2, isolines);  // a meridian
  EXPECT_EQ(1, draw.count("circle3"));
  ASSERT_EQ(1, draw.count("arc"));
  for (const OdGePoint3d& p : draw.calls.back().points) EXPECT_NEAR(1.0, p.asVector().length(), 1e-9);

  draw.calls.clear();
  wrCylinder cylinder(unitCylinder());
  cylinder.drawIsolineAtU(1.0, -kWrapPi, kWrapPi, isolines);
  cylinder.drawIsolineAtU(1.0, 0.0, kWrapPi / 2, isolines);
  cylinder.drawIsolineAtV(0.0, 0.0, 2.0, isolines);
  ASSERT_EQ(3u, draw.calls.size());
  EXPECT_EQ("circle", draw.calls[0].kind);
  EXPECT_NEAR(1.0, draw.calls[0].points[0].z, 1e-12);
  EXPECT_EQ("arc", draw.calls[1].kind);
  EXPECT_EQ("polyline", draw.calls[2].kind);
  EXPECT_EQ(2u, draw.calls[2].points.size());

  draw.calls.clear();
  wrTorus torus(ringTorus());
  torus.drawIsolineAtU(0.0, 1.0, 1.0 + 1e-7, isolines);  // shorter than 1e-6: nothing
  EXPECT_TRUE(draw.calls.empty());
  torus.drawIsolineAtU(0.0, -kWrapPi, kWrapPi, isolines);
  torus.drawIsolineAtV(0.0, -kWrapPi, kWrapPi, isolines);
  EXPECT_EQ(2, draw.count("circle3"));

  // An elliptical cylinder's circles of constant u are sampled (16 points).
  draw.calls.clear();
  wrEllipCylinder ellip(new OdGeEllipCylinder(1.0, 2.0, OdGePoint3d(), OdGeVector3d::kZAxis));
  ellip.drawIsolineAtU(0.0, -kWrapPi, kWrapPi, isolines);
  ASSERT_EQ(1, draw.count("polyline"));
  EXPECT_EQ(16u, draw.calls[0].points.size());
}

TEST(BrepSurfaceWrapper, IsolineGridsPerKind)
{
  wrParamGrid grid;
  wrSphere sphere(unitSphere());
  EXPECT_FALSE(sphere.isolineGrid(nullptr, grid, counts(0, 4, false)));
  EXPECT_NEAR(-kWrapPi / 2, grid.originU, 1e-15);
  EXPECT_NEAR(kWrapPi / 4, grid.stepU, 1e-15);  // 3 parallels: pi / 4 apart
  EXPECT_NEAR(2 * kWrapPi / 4, grid.stepV, 1e-15);

  wrCylinder cylinder(unitCylinder());
  EXPECT_TRUE(cylinder.isolineGrid(nullptr, grid, counts(3, 4, true)));
  const wrParamRect rect{0.5, -1.0, 2.0, 1.0};
  EXPECT_FALSE(cylinder.isolineGrid(&rect, grid, counts(3, 4, true)));
  EXPECT_EQ(0.0, grid.originU);
  EXPECT_NEAR(1.5 / 4, grid.stepU, 1e-15);  // an open u: n + 1 = 4 lines
  EXPECT_NEAR(2 * kWrapPi / 4, grid.stepV, 1e-15);

  // The base rule: nothing wanted, nothing returned.
  wrPlane plane(xyPlane());
  EXPECT_FALSE(plane.isolineGrid(nullptr, grid, counts(3, 3, false)));
  EXPECT_EQ(0.0, grid.stepU);
  EXPECT_TRUE(plane.isolineGrid(nullptr, grid, counts(1, 1, true)));
  plane.isolineGrid(&rect, grid, counts(1, 1, true));
  EXPECT_NEAR(0.5, grid.originU, 1e-15);
  EXPECT_NEAR(0.75, grid.stepU, 1e-15);
}

TEST(BrepSurfaceWrapper, AVertexLoopAtAnApexRunsTheWholeAngleRangeAndEndsWhereItBegan)
{
  wrRenderParams p = params(0.0, 30.0);
  auto cone = shaded<wrCone>(unitCone(), p);
  OdGePoint2dArray contour;
  cone->addVertexLoop(OdGePoint3d(0.0, 0.0, -1.0), &contour, nullptr);
  const double d = 30.0 / 360.0 * 2 * kWrapPi;
  ASSERT_GE(contour.length(), 6u);
  EXPECT_NEAR(-std::sqrt(2.0), contour[0].x, 1e-9);
  // Half angle > 0 and the flag clear: descending from pi.
  EXPECT_NEAR(kWrapPi, contour[0].y, 1e-12);
  EXPECT_NEAR(kWrapPi - 0.1 * d, contour[1].y, 1e-12);
  EXPECT_NEAR(kWrapPi - d, contour[2].y, 1e-12);
  EXPECT_NEAR(-kWrapPi, contour[contour.length() - 2].y, 1e-12);
  EXPECT_EQ(contour.first(), contour.last());
  // No step limit at all: still a bounded contour.
  wrRenderParams none = params(0.0, 0.0);
  auto open = shaded<wrCone>(unitCone(), none);
  OdGePoint2dArray bounded;
  open->addVertexLoop(OdGePoint3d(0.0, 0.0, -1.0), &bounded, nullptr);
  EXPECT_GT(bounded.length(), 4u);
  EXPECT_LT(bounded.length(), 100u);
  open->addVertexLoop(OdGePoint3d(), nullptr, nullptr);
}

TEST(BrepSurfaceWrapper, TheFactoryPicksTheWrapperOfTheSurfaceKind)
{
  EXPECT_EQ(nullptr, createSurfaceWrapper(static_cast<OdGeSurface*>(nullptr)));
  // An empty spline surface cannot say where it is closed: no wrapper, nothing left behind.
  EXPECT_EQ(nullptr, createSurfaceWrapper(new OdGeNurbSurface()));
  struct Case
  {
    OdGeSurface* surface;
    bool (*isRight)(const wrSurface*);
  };
  Case cases[] = {
      {xyPlane(), [](const wrSurface* w) { return dynamic_cast<const wrPlane*>(w) != nullptr; }},
      {unitSphere(), [](const wrSurface* w) { return dynamic_cast<const wrSphere*>(w) != nullptr; }},
      {unitCylinder(), [](const wrSurface* w) { return dynamic_cast<const wrCylinder*>(w) != nullptr; }},
      {unitCone(), [](const wrSurface* w) { return dynamic_cast<const wrCone*>(w) != nullptr; }},
      {ringTorus(), [](const wrSurface* w) { return dynamic_cast<const wrTorus*>(w) != nullptr; }},
      {new OdGeEllipCylinder(1.0, 2.0, OdGePoint3d(), OdGeVector3d::kZAxis),
       [](const wrSurface* w) { return dynamic_cast<const wrEllipCylinder*>(w) != nullptr; }},
  };
  for (Case& c : cases) {
    std::unique_ptr<wrSurface> w(createSurfaceWrapper(c.surface));
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(c.isRight(w.get())) << int(w->kind());
    EXPECT_EQ(c.surface, w->geSurface());
  }
}

// Each face of a body with the wrapper the factory makes for it; the number of faces on
// curved surfaces (all but planes).
int forEachFaceWrapper(ACIS::File& file, const std::function<void(const OdBrFace&, wrSurface&)>& visit)
{
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrBrepFaceTraverser faces;
  EXPECT_EQ(odbrOK, faces.setBrep(brep));
  int curved = 0;
  for (; !faces.done(); faces.next()) {
    const OdBrFace face = faces.getFace();
    std::unique_ptr<wrSurface> w(createSurfaceWrapper(face));
    EXPECT_NE(nullptr, w);
    if (!w) continue;
    curved += w->kind() != OdGe::kPlane;
    visit(face, *w);
  }
  return curved;
}

TEST(BrepSurfaceWrapper, TheFacesOfGeneratedBodiesGetTheirKindsWrappers)
{
  struct Case
  {
    bool (*build)(ACIS::File&);
    OdGeEntityKind curved;  // the kind of the body's curved face
  };
  const Case cases[] = {
      {[](ACIS::File& f) { return f.buildSphere(2); }, OdGe::kSphere},
      {[](ACIS::File& f) { return f.buildTorus(3, 1); }, OdGe::kTorus},
      {[](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }, OdGe::kCone},
      {[](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, OdGe::kCylinder},
  };
  for (const Case& c : cases) {
    ACIS::File file;
    ASSERT_TRUE(c.build(file));
    const int curved = forEachFaceWrapper(file, [&](const OdBrFace& face, wrSurface& w) {
      EXPECT_EQ(face.isSameSenseAsSurface(), w.reversed);
      const OdGeEntityKind kind = w.kind();
      if (kind == OdGe::kPlane) {
        EXPECT_FALSE(mustReverseTriangles(w));
        return;
      }
      EXPECT_EQ(c.curved, kind);
      // The face's parameter summary agrees with the wrapper.
      wrSurfaceParamInfo info;
      w.paramInfo(info);
      EXPECT_EQ(w.hasPole(kWrPoleLowU), info.poleLowU);
      EXPECT_EQ(info.poleLowU || info.poleHighU || info.poleLowV || info.poleHighV, info.anyPole);
      EXPECT_FALSE(info.planeOrNurbs);
      EXPECT_TRUE(info.closedV);
    });
    EXPECT_EQ(1, curved);
  }
}

TEST(BrepSurfaceWrapper, SeamAndPoleTestsOnTheParameterSummary)
{
  wrSphere sphere(unitSphere());
  wrSurfaceParamInfo info;
  sphere.paramInfo(info);
  EXPECT_FALSE(info.closedU);
  EXPECT_TRUE(info.closedV);
  EXPECT_EQ(1.5 * kWrapPi, info.seamJumpV);
  EXPECT_TRUE(info.poleLowU && info.poleHighU && info.anyPole);
  EXPECT_NEAR(2 * kWrapPi, info.lengthV, 1e-12);
  struct Case
  {
    OdGePoint2d uv;
    int kind;
  };
  const Case cases[] = {
      {{-kWrapPi / 2, -kWrapPi}, 3},  // the south pole on the seam
      {{0.3, kWrapPi}, 1},            // on the seam only
      {{kWrapPi / 2, 0.4}, 2},        // the north pole only
      {{0.3, 0.4}, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.kind, classifyBoundaryPoint(info, c.uv, 1e-9)) << c.uv.x << " " << c.uv.y;
  EXPECT_TRUE(isOnVSeam(info, OdGePoint2d(0.0, -kWrapPi + 1e-10), 1e-9));
  EXPECT_FALSE(isOnUSeam(info, OdGePoint2d(-kWrapPi / 2, 0.0), 1e-9));

  // A plane's envelope is unbounded: its sides lie at infinity.
  wrPlane plane(xyPlane());
  wrSurfaceParamInfo p;
  plane.paramInfo(p);
  EXPECT_EQ(-kWrapInf, p.lowU);
  EXPECT_EQ(kWrapInf, p.highV);
  EXPECT_EQ(kWrapInf, p.lengthU);
  EXPECT_TRUE(p.planeOrNurbs);
  EXPECT_FALSE(p.closedU || p.closedV || p.anyPole);

  // A torus is closed both ways: the seam test looks at u only; the corner needs both.
  wrTorus torus(ringTorus());
  wrSurfaceParamInfo t;
  torus.paramInfo(t);
  EXPECT_TRUE(isOnSeam(t, OdGePoint2d(kWrapPi, 0.2), 1e-9));
  EXPECT_FALSE(isOnSeam(t, OdGePoint2d(0.2, kWrapPi), 1e-9));
  EXPECT_TRUE(isAtEnvelopeCorner(*torus.geSurface(), OdGePoint2d(kWrapPi, -kWrapPi), 1e-9));
  EXPECT_FALSE(isAtEnvelopeCorner(*torus.geSurface(), OdGePoint2d(kWrapPi, 0.0), 1e-9));

  EXPECT_TRUE(isProperTriangle(OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(0, 1), OdGeTolerance()));
  EXPECT_FALSE(
      isProperTriangle(OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 1e-21), OdGeTolerance()));

  // The envelope test passes closed directions and bounds open ones within 1e-8.
  wrCylinder cylinder(unitCylinder());
  EXPECT_TRUE(isInsideEnvelope(*cylinder.geSurface(), OdGePoint2d(2.0 + 5e-9, 100.0)));
  EXPECT_FALSE(isInsideEnvelope(*cylinder.geSurface(), OdGePoint2d(2.0 + 2e-8, 0.0)));
}

// Triangles counter-clockwise in (u,v) face along u x v; the face's normal is the surface's
// own one, turned when the orientation flag is clear. So they must be turned exactly where that
// normal lies along u x v: per kind, with the surface's normal either way and the flag either way.
TEST(BrepSurfaceWrapper, TrianglesAreTurnedRoundByKindAndSide)
{
  const double c = std::sqrt(0.5);
  const auto sphere = [](double r) {
    return new OdGeSphere(r, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kWrapPi / 2,
                          kWrapPi / 2, -kWrapPi, kWrapPi);
  };
  const auto cylinder = [](bool outer) {
    OdGeCylinder* s = unitCylinder();
    s->setIsOuterNormal(outer);
    return s;
  };
  const auto cone = [](double cosine, double sine) {
    return new OdGeCone(cosine, sine, OdGePoint3d(), 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                        OdGeInterval(-0.5, 0.5), -kWrapPi, kWrapPi);
  };
  const auto torus = [](double minor) {
    return new OdGeTorus(3.0, minor, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kWrapPi,
                         kWrapPi, -kWrapPi, kWrapPi);
  };
  const auto ellipCylinder = [](bool outer) {
    auto* s = new OdGeEllipCylinder(1.0, 2.0, OdGePoint3d(), OdGeVector3d::kZAxis);
    s->setIsOuterNormal(outer);
    return s;
  };
  const auto ellipCone = [](double cosine, double sine) {
    return new OdGeEllipCone(cosine, sine, OdGePoint3d(), 1.0, 2.0, OdGeVector3d::kZAxis,
                             OdGeVector3d::kXAxis, OdGeInterval(-0.5, 0.5), -kWrapPi, kWrapPi);
  };
  const double uKnots[] = {0, 0, 1, 1}, vKnots[] = {0, 0, 1, 1};
  OdGePoint3dArray net;
  for (const OdGePoint3d& q :
       {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0.2), OdGePoint3d(1, 0, 0.1), OdGePoint3d(1, 1, 0.5)})
    net.append(q);
  const struct
  {
    const char* name;
    OdGeSurface* surface;
  } cases[] = {
      {"sphere", sphere(1.0)},
      {"sphere facing in", sphere(-1.0)},
      {"cylinder", cylinder(true)},
      {"cylinder facing in", cylinder(false)},
      {"cone", cone(c, c)},
      {"cone facing in", cone(-c, -c)},
      {"cone opening the other way", cone(c, -c)},
      {"torus", torus(1.0)},
      {"torus facing in", torus(-1.0)},
      {"elliptical cylinder", ellipCylinder(true)},
      {"elliptical cylinder facing in", ellipCylinder(false)},
      {"elliptical cone", ellipCone(c, c)},
      {"elliptical cone facing in", ellipCone(-c, -c)},
      {"NURBS patch", new OdGeNurbSurface(1, 1, 0, 0, 2, 2, net, OdGeDoubleArray(), OdGeKnotVector(4, uKnots),
                                          OdGeKnotVector(4, vKnots))},
  };
  for (const auto& k : cases) {
    std::unique_ptr<wrSurface> w(createSurfaceWrapper(k.surface));
    ASSERT_NE(nullptr, w) << k.name;
    OdGeInterval u, v;
    k.surface->getEnvelope(u, v);
    const OdGePoint2d uv(0.3 * u.lowerBound() + 0.7 * u.upperBound(),
                         0.6 * v.lowerBound() + 0.4 * v.upperBound());
    OdGeVector3dArray derivatives;
    OdGeVector3d normal;
    k.surface->evalPoint(uv, 1, derivatives, normal);
    const double h = 1e-6;
    const OdGeVector3d du =
        k.surface->evalPoint(uv + OdGeVector2d(h, 0)) - k.surface->evalPoint(uv - OdGeVector2d(h, 0));
    const OdGeVector3d dv =
        k.surface->evalPoint(uv + OdGeVector2d(0, h)) - k.surface->evalPoint(uv - OdGeVector2d(0, h));
    const double along = normal.dotProduct(du.crossProduct(dv));
    ASSERT_GT(std::fabs(along), 1e-14) << k.name;
    for (const bool flag : {false, true}) {
      w->reversed = flag;
      EXPECT_EQ((along > 0) == flag, mustReverseTriangles(*w)) << k.name << ", flag " << flag;
    }
  }
  // Planes: the loops' marks decide, never this rule.
  std::unique_ptr<wrSurface> plane(createSurfaceWrapper(xyPlane()));
  plane->reversed = true;
  EXPECT_FALSE(mustReverseTriangles(*plane));
}

// On the faces of generated solids: triangles counter-clockwise in (u,v) face along u x v, so
// they must be turned exactly where the face's outward side lies along u x v. Each body also
// as the same solid on a surface facing inward with its face reversed (a cylinder's cosine -1
// included), and inside out (its face reversed alone).
TEST(BrepSurfaceWrapper, TrianglesAreTurnedWhereTheFacesOutsideLiesAlongUCrossV)
{
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> points;  // on the curved face; inside next to it
  };
  const double a = 0.7, c = std::cos(a), s = std::sin(a);
  const Case cases[] = {
      {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, {{{c, s, 0.5}, {0, 0, 0.5}}}},
      {"cone",
       [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); },
       {{{0.5 * c, 0.5 * s, 0}, {0, 0, 0}}}},
      {"frustum",
       [](ACIS::File& f) { return f.buildFrustum(4, 2, 2, 1); },
       {{{1.5 * c, 1.5 * s, 0}, {0, 0, 0}}}},
      {"sphere",
       [](ACIS::File& f) { return f.buildSphere(2); },
       {{{2 * std::cos(0.3) * c, 2 * std::cos(0.3) * s, 2 * std::sin(0.3)}, {0, 0, 0}}}},
      {"torus",
       [](ACIS::File& f) { return f.buildTorus(3, 1); },
       {{{(3 + std::cos(0.4)) * c, (3 + std::cos(0.4)) * s, std::sin(0.4)}, {3 * c, 3 * s, 0}},
        {{(3 + std::cos(2.5)) * c, (3 + std::cos(2.5)) * s, std::sin(2.5)}, {3 * c, 3 * s, 0}}}},
  };
  const char* const modes[] = {"as built", "the same solid on its surface turned", "inside out"};
  for (const Case& cs : cases)
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(std::string(cs.name) + ", " + modes[mode]);
      ACIS::File built, file;
      ASSERT_TRUE(cs.build(built));
      if (mode == 0) {
        ASSERT_TRUE(cs.build(file));
      } else {
        const std::string text = brepTurnedSurfaceSat(built, mode == 1);
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(file.buildFromSat(text)) << file.lastError();
      }
      const int curved = forEachFaceWrapper(file, [&](const OdBrFace& face, wrSurface& w) {
        if (w.kind() == OdGe::kPlane) return;
        EXPECT_EQ(mode == 0, face.isSameSenseAsSurface());
        const OdGeSurface& surface = *w.geSurface();
        for (const auto& pq : cs.points) {
          const OdGePoint2d uv = surface.paramOf(pq.first);
          ASSERT_LT(surface.evalPoint(uv).distanceTo(pq.first), 1e-9);
          // The surface's own normal faces out but on the turned surface.
          OdGeVector3dArray derivatives;
          OdGeVector3d normal;
          surface.evalPoint(uv, 1, derivatives, normal);
          EXPECT_EQ(mode != 1, normal.dotProduct(pq.first - pq.second) > 0);
          const double h = 1e-5;
          const OdGeVector3d du =
              surface.evalPoint(uv + OdGeVector2d(h, 0)) - surface.evalPoint(uv - OdGeVector2d(h, 0));
          const OdGeVector3d dv =
              surface.evalPoint(uv + OdGeVector2d(0, h)) - surface.evalPoint(uv - OdGeVector2d(0, h));
          const bool outwardAlongUV = du.crossProduct(dv).dotProduct(pq.first - pq.second) > 0;
          EXPECT_EQ(outwardAlongUV != (mode == 2), mustReverseTriangles(w));
        }
      });
      EXPECT_EQ(1, curved);
    }
}

// How far a closed run of parameter points turns in v, jumps across the seam taken the short way.
double turnInV(const OdGePoint2dArray& points)
{
  double turn = 0.0;
  for (OdUInt32 i = 1; i < points.length(); ++i) {
    double d = points[i].y - points[i - 1].y;
    if (d > kWrapPi) d -= 2 * kWrapPi;
    if (d < -kWrapPi) d += 2 * kWrapPi;
    turn += d;
  }
  return turn;
}

// A cone's side is a band from its base circle to the apex: the contour the wrapper makes for
// the apex must run round the other way from the base circle's samples in loop order, whether
// the apex lies at the high end of u (as built) or at the low end (the surface turned).
TEST(BrepSurfaceWrapper, AConesApexContourRunsAgainstItsBaseCircle)
{
  for (const bool turnedSurface : {false, true}) {
    SCOPED_TRACE(turnedSurface ? "on its surface turned" : "as built");
    ACIS::File built, file;
    ASSERT_TRUE(built.buildFrustum(4, 1, 1, 0));
    ASSERT_TRUE(turnedSurface ? file.buildFromSat(brepTurnedSurfaceSat(built, true))
                              : file.buildFrustum(4, 1, 1, 0));
    wrRenderParams p = params(0.0, 30.0);
    int contours = 0, circles = 0;
    const int curved = forEachFaceWrapper(file, [&](const OdBrFace& face, wrSurface& w) {
      if (w.kind() != OdGe::kCone) return;
      w.context = &p;
      w.deviation = 0.01;
      wrSurfaceParamInfo info;
      w.paramInfo(info);
      double circleTurn = 0.0, apexTurn = 0.0, apexU = 0.0;
      OdBrFaceLoopTraverser loops;
      ASSERT_EQ(odbrOK, loops.setFace(face));
      for (; !loops.done(); loops.next()) {
        const OdBrLoop loop = loops.getLoop();
        OdBrLoopEdgeTraverser coedges;
        const int status = coedges.setLoop(loop);
        if (status == odbrDegenerateTopology) {
          // The apex: a loop of one vertex.
          OdBrLoopVertexTraverser vertices;
          ASSERT_EQ(odbrOK, vertices.setLoop(loop));
          OdGePoint3d apex;
          ASSERT_TRUE(vertices.getVertex().getPoint(apex));
          OdGePoint2dArray contour;
          w.addVertexLoop(apex, &contour, nullptr);
          ASSERT_GT(contour.length(), 4u);
          apexTurn = turnInV(contour);
          apexU = contour[0].x;
          ++contours;
          continue;
        }
        ASSERT_EQ(odbrOK, status);
        for (; !coedges.done(); coedges.next()) {
          const OdBrEdge edge = coedges.getEdge();
          std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
          ASSERT_NE(nullptr, curve);
          OdBrVertex vertex;
          OdGePoint3d point;
          ASSERT_TRUE(edge.getVertex1(vertex) && vertex.getPoint(point));
          wrEdgeSampleArrays samples;
          OdGePoint2dArray uv;
          w.sampleEdge(point, point, edge.isSameSenseAsCurve(), coedges.isEdgeSameSenseAsLoop(), *curve,
                       nullptr, samples, &uv);
          circleTurn = turnInV(uv);
          ++circles;
        }
      }
      EXPECT_NEAR(2 * kWrapPi, std::fabs(circleTurn), 1e-6);
      EXPECT_NEAR(-circleTurn, apexTurn, 1e-6);
      // The apex is the pole side of the wrapper's envelope.
      EXPECT_TRUE(turnedSurface ? info.poleLowU : info.poleHighU);
      EXPECT_NEAR(turnedSurface ? info.lowU : info.highU, apexU, 1e-9);
    });
    EXPECT_EQ(1, curved);
    EXPECT_EQ(1, contours);
    EXPECT_EQ(1, circles);
  }
}

TEST(BrepSurfaceWrapper, CurvePeriodsAndRangesShiftedByWholePeriods)
{
  double period = 0.0;
  const OdGeEllipArc3d arc(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 0.0, 1.0);
  EXPECT_TRUE(closedCurvePeriod(arc, period));
  EXPECT_EQ(2 * kWrapPi, period);
  EXPECT_FALSE(closedCurvePeriod(OdGeLineSeg3d(OdGePoint3d(), OdGePoint3d(1, 0, 0)), period));
  // A NURBS curve bounded to part of its knots is still closed over the whole range.
  const double knots[] = {0, 0, 1, 2, 3, 4, 4};
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                               OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0)})
    points.append(p);
  OdGeNurbCurve3d loop(1, OdGeKnotVector(7, knots), points);
  loop.setInterval(OdGeInterval(1.0, 2.0));
  EXPECT_TRUE(closedCurvePeriod(loop, period));
  EXPECT_EQ(4.0, period);
  OdGeInterval kept;
  loop.getInterval(kept);
  EXPECT_EQ(1.0, kept.lowerBound());

  // A range one period (and a huge number of periods) away from the pcurve's [0, 1].
  const OdGeLineSeg2d pcurve(OdGePoint2d(0, 0), OdGePoint2d(1, 0));
  struct Case
  {
    double t0, t1, period, e0, e1;
  };
  const Case cases[] = {
      {0.2 + 2 * kWrapPi, 0.8 + 2 * kWrapPi, 2 * kWrapPi, 0.2, 0.8},
      {0.2 - 2 * kWrapPi, 0.8 - 2 * kWrapPi, 2 * kWrapPi, 0.2, 0.8},
      {0.25 - 1e12, 0.5 - 1e12, 1.0, 0.25, 0.5},
      {0.2, 5.0, 0.0, 0.2, 5.0},  // no period: unchanged
  };
  for (const Case& c : cases) {
    double t0 = c.t0, t1 = c.t1;
    shiftRangeIntoCurve(pcurve, c.period, t0, t1);
    EXPECT_NEAR(c.e0, t0, 1e-3) << c.t0;
    EXPECT_NEAR(c.e1, t1, 1e-3) << c.t0;
    EXPECT_NEAR(c.t0 - t0, shiftAndReport(pcurve, c.period, c.t0, c.t1), 1e-3);
  }
}

TEST(BrepSurfaceWrapper, APcurveOnACylinderMatchesItsEdgeEitherWayRound)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildFrustum(4, 1, 1, 1));
  OdBrBrep brep;
  brep.attachModel(&file);
  // The side face's surface.
  std::unique_ptr<wrSurface> side;
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(brep));
  for (; !faces.done() && !side; faces.next()) {
    std::unique_ptr<wrSurface> w(createSurfaceWrapper(faces.getFace()));
    if (w && w->kind() != OdGe::kPlane) side = std::move(w);
  }
  ASSERT_NE(nullptr, side);
  const OdGeSurface& surface = *side->geSurface();
  OdBrBrepEdgeTraverser edges;
  ASSERT_EQ(odbrOK, edges.setBrep(brep));
  int circles = 0;
  for (; !edges.done(); edges.next()) {
    const OdBrEdge edge = edges.getEdge();
    std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
    ASSERT_NE(nullptr, curve);
    if (curve->type() != OdGe::kEllipArc3d) continue;
    ++circles;
    // A closed edge: one turn.
    double t0 = 0.0, t1 = 0.0;
    EXPECT_TRUE(edgeParameterRange(edge, *curve, t0, t1));
    EXPECT_NEAR(2 * kWrapPi, t1 - t0, 1e-9);
    EXPECT_GE(t0, -1e-12);
    // The pcurve of the edge on the side: u fixed, v linear in the curve's parameter.
    const double a = 0.5, b = 1.5;
    const OdGePoint2d pa = side->paramOf(curve->evalPoint(a)), pb = side->paramOf(curve->evalPoint(b));
    const double slope = (pb.y - pa.y) / (b - a);
    OdGePoint2dArray ends;
    ends.append(OdGePoint2d(pa.x, pa.y + slope * (-10.0 - a)));
    ends.append(OdGePoint2d(pa.x, pa.y + slope * (10.0 - a)));
    const double knots[] = {-10, -10, 10, 10};
    OdGeNurbCurve2d pcurve(1, OdGeKnotVector(4, knots), ends);
    EXPECT_TRUE(pcurveMatchesCurve(edge, *curve, pcurve, surface));
    pcurve.reverseParam();
    EXPECT_TRUE(pcurveMatchesCurve(edge, *curve, pcurve, surface));
    // Off the edge by two units along the axis: refused, and left as it was.
    OdGePoint2dArray off;
    off.append(OdGePoint2d(ends[0].x + 2.0, ends[0].y));
    off.append(OdGePoint2d(ends[1].x + 2.0, ends[1].y));
    OdGeNurbCurve2d away(1, OdGeKnotVector(4, knots), off);
    EXPECT_FALSE(pcurveMatchesCurve(edge, *curve, away, surface));
    EXPECT_NEAR(ends[0].x + 2.0, away.evalPoint(-10.0).x, 1e-12);
  }
  EXPECT_EQ(2, circles);
}

TEST(BrepSurfaceWrapper, TheSeamSearchFindsWhereAnArcReachesTheSeam)
{
  wrCylinder cylinder(unitCylinder());
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0,
                           0.5 * kWrapPi, 1.5 * kWrapPi);
  const OdGeInterval target(-kWrapPi, kWrapPi);
  OdGePoint2d uv;
  double t = 0.0;
  OdGePoint3d point;
  // v runs up from pi/2 and wraps to -pi at the curve parameter pi.
  ASSERT_TRUE(findSeamParameter(1, 0.5 * kWrapPi, 1.5 * kWrapPi, arc, nullptr, 0.0, cylinder, target, true,
                                uv, t, point));
  EXPECT_NEAR(kWrapPi, t, 1e-5);
  EXPECT_NEAR(-1.0, point.x, 1e-9);
  EXPECT_FALSE(findSeamParameter(2, 0.0, 1.0, arc, nullptr, 0.0, cylinder, target, true, uv, t, point));
}

TEST(BrepSurfaceWrapper, IsolineStepsComeFromTheCountsAndTheSeamThreshold)
{
  struct Case
  {
    bool explicitCounts;
    OdUInt32 n;
    double stepU, stepV;
  };
  const Case cases[] = {
      {true, 3, 2.0 / 4.0, 0.5 * kWrapPi * 0.9},   // open u: its length over n + 1 lines
      {false, 3, -kWrapInf, 0.5 * kWrapPi * 0.9},  // open u without counts: no step
      {true, 0, 2.0, 0.5 * kWrapPi * 0.9},         // one line
  };
  for (const Case& c : cases) {
    wrCylinder cylinder(unitCylinder());
    cylinder.wireMode = true;
    const wrIsolineSettings s = counts(c.n, 4, c.explicitCounts);
    EXPECT_EQ(c.stepU, cylinder.maxStepU(false, &s));
    EXPECT_NEAR(c.stepV, cylinder.maxStepV(false, &s), 1e-12);
  }
}
