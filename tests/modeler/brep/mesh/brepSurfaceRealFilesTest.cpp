// The surface wrappers on the faces of the sample drawings' solids: every face gets a wrapper,
// its edges sample into its parameter plane onto the edge curves, and the mesh grid is clipped
// to the loops so made.
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbEntity.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/modeler/brep/mesh/brepFaceLoopsPipeline.h"
#include "tests/modeler/brep/brepSampleBodies.h"
#include "tests/support/test_data.h"

namespace {

// Totals over all faces of one drawing. Each failure count stands beside the number of tries, so
// the test can assert zero failures once and still report how many samples or ranges were
// examined.
struct FaceCheck
{
  int faces = 0, wrapped = 0, samples = 0, offCurve = 0, strokes = 0, strokesOutside = 0;
  int pcurveFaces = 0, pcurveSamples = 0, pcurveOffCurve = 0;
  int ranges = 0, rangesOff = 0;
};

// Adds one face to the tally. Lengths are judged relative to size, so small and large bodies meet
// the same relative tolerance.
void checkFace(const OdBrFace& face, double size, FaceCheck& check)
{
  ++check.faces;
  std::unique_ptr<wrSurface> w(createSurfaceWrapper(face));
  // A face without a wrapper has already been counted in faces, so the two totals differ and the
  // test fails there.
  if (!w) return;
  ++check.wrapped;
  wrRenderParams params;
  w->context = &params;
  w->deviation = 0.01 * size;
  wrSurfaceParamInfo info;
  w->paramInfo(info);
  // Faces whose edges all carry matching pcurves also sample through them.
  OdGeNurbCurve2d scratch;
  // Decided once for the whole face; when false, no edge of it is sampled through a pcurve below.
  const bool pcurves = facePcurvesUsable(face, w->geSurface(), scratch);
  check.pcurveFaces += pcurves;
  wrUvLoops loops;
  OdBrFaceLoopTraverser faceLoops;
  if (faceLoops.setFace(face) != odbrOK) return;
  for (; !faceLoops.done(); faceLoops.next()) {
    OdGePoint2dArray loop;
    OdBrLoopEdgeTraverser coedges;
    if (coedges.setLoop(faceLoops.getLoop()) != odbrOK) continue;
    for (; !coedges.done(); coedges.next()) {
      const OdBrEdge edge = coedges.getEdge();
      std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
      OdGePoint3d start, end;
      // Edges without a curve or without both ends are left out of the range and sample counts
      // alike.
      if (!curve || !loopEdgeEnds(edge, start, end)) continue;
      // The edge's parameter range runs between its vertices on its curve.
      double t0 = 0.0, t1 = 0.0;
      ++check.ranges;
      // The range ascends along the curve, so for an edge that runs against its curve t0 belongs
      // to the end vertex and t1 to the start. The negated comparison also rejects NaN, and the
      // curve is evaluated only once a range was found.
      if (!edgeParameterRange(edge, *curve, t0, t1) || !(t0 <= t1) ||
          curve->evalPoint(t0).distanceTo(edge.isSameSenseAsCurve() ? start : end) > 1e-4 * size ||
          curve->evalPoint(t1).distanceTo(edge.isSameSenseAsCurve() ? end : start) > 1e-4 * size)
        ++check.rangesOff;
      wrEdgeSampleArrays samples;
      OdGePoint2dArray uv;
      w->sampleEdge(start, end, edge.isSameSenseAsCurve(), coedges.isEdgeSameSenseAsLoop(), *curve, nullptr,
                    samples, &uv);
      for (const OdGePoint2d& p : uv) {
        ++check.samples;
        // The curve's nearest point by its own parameter inversion.
        const OdGePoint3d q = w->geSurface()->evalPoint(p);
        // The allowance is the wrapper's deviation plus 1e-4 of the size: for a size of 100 that
        // is 1 + 0.01 = 1.01.
        if (q.distanceTo(curve->evalPoint(curve->paramOf(q))) > 1e-4 * size + w->deviation) ++check.offCurve;
      }
      // The samples join the loop before the pcurve check, whose continue would otherwise drop
      // them. Only this first sampling shapes the loop; the one through the pcurve is just
      // measured.
      loop.append(uv);
      OdGeNurbCurve2d pcurve;
      int status = -1;
      if (!pcurves || !edgePcurveUsable(coedges, edge, curve.get(), pcurve, w->geSurface(), status)) continue;
      // Fresh arrays are needed, because sampleEdge takes over 3D samples that are already filled
      // in, and the second pass would then reuse those of the first.
      wrEdgeSampleArrays again;
      OdGePoint2dArray viaPcurve;
      w->sampleEdge(start, end, edge.isSameSenseAsCurve(), coedges.isEdgeSameSenseAsLoop(), *curve, &pcurve,
                    again, &viaPcurve);
      for (const OdGePoint2d& p : viaPcurve) {
        ++check.pcurveSamples;
        const OdGePoint3d q = w->geSurface()->evalPoint(p);
        if (q.distanceTo(curve->evalPoint(curve->paramOf(q))) > 1e-4 * size + w->deviation)
          ++check.pcurveOffCurve;
      }
    }
    loops.append(loop);
  }
  wrStrokeFamily u, v;
  w->buildGridStrokes(loops, u, v);
  // The box starts inside out, so the first point sets all four sides. If the loops hold no points
  // it stays that way and every stroke counts as outside.
  wrParamRect box{kWrInfinity, kWrInfinity, -kWrInfinity, -kWrInfinity};
  for (const OdGePoint2dArray& loop : loops)
    for (const OdGePoint2d& p : loop) {
      box.minU = std::min(box.minU, p.x);
      box.maxU = std::max(box.maxU, p.x);
      box.minV = std::min(box.minV, p.y);
      box.maxV = std::max(box.maxV, p.y);
    }
  for (const wrStrokeFamily* family : {&u, &v}) {
    // Strokes and links are parallel arrays, one link for each stroke.
    EXPECT_EQ(family->strokes.length(), family->links.length());
    for (const OdGeLineSeg2d& s : family->strokes) {
      ++check.strokes;
      // Testing the two ends is enough, since a box that holds both ends of a segment holds all of
      // it.
      for (const OdGePoint2d& p : {s.startPoint(), s.endPoint()})
        if (p.x < box.minU - 1e-6 || p.x > box.maxU + 1e-6 || p.y < box.minV - 1e-6 || p.y > box.maxV + 1e-6)
          ++check.strokesOutside;
    }
  }
}

// The drawings swept, with the faces whose edges all carry matching pcurves and whether
// their curved faces get grid strokes.
struct SurfaceSample
{
  int pcurveFaces;
  bool strokes;
};
// Keyed by the same paths as the suite's parameters. The lookup uses at(), which throws for a
// missing key, so a drawing added to the suite needs a row here too.
const std::map<std::string, SurfaceSample> kSurfaceSamples = {
    {"dxf/ascii/r2010/3dsolids.dxf", {0, true}}, {"dwg/r2007/ATMOS-DC22S.dwg", {0, true}},
    {"dwg/r2004/Surface.dwg", {4, true}},        {"dwg/r2000/TS1.dwg", {0, false}},
    {"dwg/r2010/example_2010.dwg", {0, false}},
};

class BrepSurfaceRealFile : public SampleDrawingTest
{
};

TEST_P(BrepSurfaceRealFile, EveryFaceIsWrappedAndItsEdgesSampleOntoTheirCurves)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  const SurfaceSample& expected = kSurfaceSamples.at(GetParam());
  FaceCheck check;
  const int bodies = brepForEachSampleFace(*m_db, [&](const OdBrFace& face, double size) { checkFace(face, size, check); });
  // Without bodies the checks for zero failures below would pass with nothing examined, so the
  // test stops here.
  ASSERT_GT(bodies, 0);
  EXPECT_EQ(check.faces, check.wrapped);
  EXPECT_GT(check.samples, 0);
  EXPECT_EQ(0, check.offCurve) << "of " << check.samples << " samples";
  EXPECT_EQ(0, check.rangesOff) << "of " << check.ranges << " edge ranges";
  // Compared as two booleans, so a drawing listed with false fails as soon as one stroke appears.
  EXPECT_EQ(expected.strokes, check.strokes > 0) << check.strokes;
  EXPECT_EQ(0, check.strokesOutside);
  EXPECT_EQ(expected.pcurveFaces, check.pcurveFaces);
  EXPECT_EQ(0, check.pcurveOffCurve) << "of " << check.pcurveSamples << " samples through pcurves";
  // Where no face has usable pcurves, no sample is taken through one and the zero count above
  // holds trivially; the four faces of Surface.dwg must yield some.
  if (expected.pcurveFaces > 0) {
    EXPECT_GT(check.pcurveSamples, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepSurfaceRealFile,
                         testing::Values("dxf/ascii/r2010/3dsolids.dxf", "dwg/r2007/ATMOS-DC22S.dwg",
                                         "dwg/r2004/Surface.dwg", "dwg/r2000/TS1.dwg",
                                         "dwg/r2010/example_2010.dwg"),
                         McSampleName());
}  // namespace
