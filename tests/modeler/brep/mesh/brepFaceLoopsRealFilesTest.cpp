// The face loop context and the seam splitter on the faces of the sample drawings' solids: each
// face's edges are sampled into its parameter plane, the loops refined; faces on closed surfaces
// are cut along their seams. Every loop ends inside the parameter box, and the cut faces'
// regions cover no more than the box.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeExtents3d.h"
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
#include "tests/modeler/brep/mesh/brepFaceLoopsPipeline.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stLoopNormalise.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSeamSplitter.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/modeler/brep/brepSampleBodies.h"
#include "tests/support/test_data.h"

namespace {

struct LoopsCheck
{
  int faces = 0, closedFaces = 0, split = 0, regions = 0, outside = 0, overfull = 0, loopsKept = 0;
};

void checkFaceLoops(const OdBrFace& face, double size, stNodePool& nodes, stEdgePool& edges, LoopsCheck& check)
{
  std::unique_ptr<wrSurface> w(createSurfaceWrapper(face));
  if (!w) return;
  ++check.faces;
  wrRenderParams params;
  w->context = &params;
  w->deviation = 0.01 * size;
  wrSurfaceParamInfo info;
  w->paramInfo(info);
  const bool closed = info.closedU || info.closedV;
  const bool reversed = mustReverseTriangles(*w);
  OdGePoint3dArray vertices;
  nodes.rewind();
  edges.rewind();
  wrFaceLoops loops(w.get(), &vertices, &edges, &nodes);
  collectFaceLoops(face, *w, loops, nodes);
  loops.refineLoops(reversed);
  loops.closeLoops();
  if (closed) {
    ++check.closedFaces;
    if (!splitFaceLoops(loops, *w, info, reversed, nodes, edges, vertices)) return;
    ++check.split;
    check.regions += int(loops.loopCount());
    double area = 0.0;
    for (const stLoop& l : loops.loops())
      if (l.length()) area += std::fabs(doubledSignedArea(l)) / 2.0;
    const wrUvBox box = uvExtents(loops.loops());
    if (loops.loopCount() && area > (box.maxU - box.minU) * (box.maxV - box.minV) * (1 + 1e-9) + 1e-12) ++check.overfull;
  } else {
    loops.removeDegenerateLoops();
  }
  check.loopsKept += int(loops.loopCount());
  // Closed directions: every node in the envelope.
  for (const stLoop& l : loops.loops())
    for (OdUInt32 i = 0; i < l.length(); ++i) {
      const stNode* n = l.nodeAt(i);
      if ((info.closedU && (n->u < info.lowU - 1e-9 || n->u > info.highU + 1e-9)) ||
          (info.closedV && (n->v < info.lowV - 1e-9 || n->v > info.highV + 1e-9)))
        ++check.outside;
    }
}

class BrepFaceLoopsRealFile : public SampleDrawingTest
{
};

TEST_P(BrepFaceLoopsRealFile, FacesOnClosedSurfacesAreCutIntoRegionsInsideTheirParameterBox)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  LoopsCheck check;
  stNodePool nodes;
  stEdgePool edges;
  ASSERT_GT(brepForEachSampleFace(*m_db, [&](const OdBrFace& face, double size) { checkFaceLoops(face, size, nodes, edges, check); }), 0);
  ASSERT_GT(check.faces, 0);
  EXPECT_GT(check.closedFaces, 0);
  // Every face on a closed surface is cut into regions with the triangle orientation rule's
  // answer: the wrapper's orientation flag holds the face's same-sense answer and each surface
  // reports its own normal's sense (an ACIS cylinder with an inward normal included).
  EXPECT_EQ(check.split, check.closedFaces);
  EXPECT_GE(check.regions, check.split);
  EXPECT_EQ(check.outside, 0);
  EXPECT_EQ(check.overfull, 0);
  EXPECT_GT(check.loopsKept, 0);
  std::printf("faces %d, on closed surfaces %d, split %d into %d regions\n", check.faces, check.closedFaces, check.split,
              check.regions);
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepFaceLoopsRealFile,
                         testing::Values("dxf/ascii/r2010/3dsolids.dxf", "dwg/r2007/ATMOS-DC22S.dwg"), McSampleName());
}  // namespace
