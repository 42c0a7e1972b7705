// The shaded pass on the closed bodies of the sample drawings, with the default parameters and
// with finer ones: every body meshes with every face, and every mesh edge is run once each way
// by two triangles.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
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
#include "modeler/brep/render/wrRenderBrep.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdError.h"
#include "tests/modeler/brep/brepMeshCheck.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/modeler/brep/brepSampleBodies.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/support/test_data.h"

namespace {

// The parameters each body is meshed with: the defaults first, then finer normal angles (5 and
// 2 degrees, and the 3.5 of FACETRES 10) and longest edges of parts of the body's size (the
// diagonal of its mesh with the defaults).
struct ShadedRun
{
  const char* name;
  double normalAngle;
  double sizeParts;  // 0: no longest edge
};
const ShadedRun kShadedRuns[] = {
    {"defaults", 15.0, 0.0},
    {"normal angle 5", 5.0, 0.0},
    {"normal angle 2", 2.0, 0.0},
    {"normal angle 3.5", 3.5, 0.0},
    {"longest edge size/15", 15.0, 15.0},
    {"longest edge size/40", 15.0, 40.0},
};

// The closed bodies whose meshes do not close today under one of the runs, each with why; a
// row fails when its body closes.
struct ShadedKnownOpen
{
  const char* file;
  const char* handle;
  const char* run;
  const char* reason;
};
const char* const kChordFin =
    "three samples of a circle edge make a triangle of the cylinder and one of the plane (the same "
    "three points, turned both ways): a fin between the faces, its chord run twice each way";
const std::vector<ShadedKnownOpen> kShadedKnownOpen = {
    {"dwg/r2007/ATMOS-DC22S.dwg", "479", "longest edge size/40", kChordFin},
    {"dwg/r2007/ATMOS-DC22S.dwg", "490", "longest edge size/40", kChordFin},
};

// The closed bodies each drawing holds (solids, regions and bodies of every block).
const std::map<std::string, int> kShadedClosedBodies = {
    {"dwg/r2007/ATMOS-DC22S.dwg", 57},
    {"dxf/ascii/r2010/3dsolids.dxf", 4},
};

class BrepShadedRealFile : public SampleDrawingTest
{
};

TEST_P(BrepShadedRealFile, EveryClosedBodyMeshesClosed)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  int closedBodies = 0;
  std::set<std::string> stillOpen, knownMet;
  brepForEachSampleBody(*m_db, [&](ACIS::File& file, const std::string& handle) {
    OdBrBrep brep;
    brep.attachModel(&file);
    int faces = 0;
    if (!brepIsClosedBody(brep, faces)) return;
    ++closedBodies;
    double size = 0.0;
    for (const ShadedRun& run : kShadedRuns) {
      const std::string key = handle + " " + run.name;
      const ShadedKnownOpen* known = nullptr;
      for (const ShadedKnownOpen& row : kShadedKnownOpen)
        if (GetParam() == row.file && handle == row.handle && std::string(run.name) == row.run) known = &row;
      SCOPED_TRACE(key + (known ? std::string(": ") + known->reason : std::string()));
      wrRenderParams params;
      params.normalAngle = run.normalAngle;
      if (run.sizeParts > 0.0) {
        ASSERT_GT(size, 0.0);
        params.maxEdgeLength = size / run.sizeParts;
      }
      BrepRecordingDraw draw;
      wrRenderBrep pass(params, nullptr);
      const int skipped = pass.render(brep, &draw);
      const BrepMergedMesh mesh(draw);
      if (size == 0.0 && !mesh.points.empty()) {
        OdGeExtents3d box;
        for (const OdGePoint3d& p : mesh.points) box.addPoint(p);
        size = box.maxPoint().distanceTo(box.minPoint());
      }
      EXPECT_TRUE(mesh.onlyTriangles);
      EXPECT_EQ(faces - skipped, draw.count("shell"));
      int open = 0, twice = 0;
      mesh.closure(open, twice);
      if (known) {
        knownMet.insert(key);
        EXPECT_GT(skipped + open + twice, 0) << "the mesh closes now: the row goes";
        continue;
      }
      EXPECT_EQ(0, skipped) << "faces skipped";
      EXPECT_EQ(0, open) << "mesh edges of one triangle only";
      EXPECT_EQ(0, twice) << "mesh edges run twice the same way";
      if (skipped + open + twice > 0) stillOpen.insert(key);
    }
  });
  const auto expected = kShadedClosedBodies.find(GetParam());
  ASSERT_NE(kShadedClosedBodies.end(), expected);
  EXPECT_EQ(expected->second, closedBodies);
  EXPECT_TRUE(stillOpen.empty());
  for (const ShadedKnownOpen& row : kShadedKnownOpen)
    if (GetParam() == row.file) {
      EXPECT_EQ(1u, knownMet.count(std::string(row.handle) + " " + row.run)) << row.handle << ": no closed body of the row";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepShadedRealFile,
                         testing::Values("dwg/r2007/ATMOS-DC22S.dwg", "dxf/ascii/r2010/3dsolids.dxf"), McSampleName());
}  // namespace
