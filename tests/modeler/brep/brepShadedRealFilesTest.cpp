// The shaded pass on the closed bodies of the sample drawings: every body meshes with every face,
// and every mesh edge is run once each way by two triangles.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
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

// The closed bodies whose meshes do not close today, each with why; a row fails when its body
// closes.
struct ShadedKnownOpen
{
  // Compared as text with the test parameter, so a row needs the same spelling of the path as the
  // instantiation below.
  const char* file;
  // Also compared as text: upper-case hexadecimal without leading zeros, as
  // brepForEachSampleEntity prints it.
  const char* handle;
  const char* reason;
};
// While this is empty, known stays null for every body, and each closed body has to pass the
// strict checks.
const std::vector<ShadedKnownOpen> kShadedKnownOpen = {};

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
    // Bodies with an edge not run by exactly two coedges, or with no edges at all, leave before
    // the count, so they neither fail nor add to closedBodies.
    if (!brepIsClosedBody(brep, faces)) return;
    ++closedBodies;
    const ShadedKnownOpen* known = nullptr;
    for (const ShadedKnownOpen& row : kShadedKnownOpen)
      if (GetParam() == row.file && handle == row.handle) known = &row;
    SCOPED_TRACE(handle + (known ? std::string(": ") + known->reason : std::string()));
    BrepRecordingDraw draw;
    wrRenderBrep pass(wrRenderParams(), nullptr);
    const int skipped = pass.render(brep, &draw);
    // Points merge only when their coordinates are exactly equal. Two faces that place a shared
    // edge sample even slightly apart therefore show up as open edges.
    const BrepMergedMesh mesh(draw);
    EXPECT_TRUE(mesh.onlyTriangles);
    // Each face that is not skipped has to give exactly one shell: 6 faces with 1 skipped must
    // give 5.
    EXPECT_EQ(faces - skipped, draw.count("shell"));
    int open = 0, twice = 0;
    // A lone triangle would give open 3 and twice 0; a second one on one of its sides, turned the
    // same way, leaves open 4.
    mesh.closure(open, twice);
    if (known) {
      knownMet.insert(handle);
      EXPECT_GT(skipped + open + twice, 0) << "the mesh closes now: the row goes";
      // Leaves only this body's visit; the walk goes on with the next one.
      return;
    }
    EXPECT_EQ(0, skipped) << "faces skipped";
    EXPECT_EQ(0, open) << "mesh edges of one triangle only";
    EXPECT_EQ(0, twice) << "mesh edges run twice the same way";
    if (skipped + open + twice > 0) stillOpen.insert(handle);
  });
  const auto expected = kShadedClosedBodies.find(GetParam());
  // Guards the dereference below: a drawing added to the instantiation needs its entry in
  // kShadedClosedBodies too.
  ASSERT_NE(kShadedClosedBodies.end(), expected);
  // Without this count, a walk that met no closed body would pass, since the mesh checks run only
  // inside the visit.
  EXPECT_EQ(expected->second, closedBodies);
  EXPECT_TRUE(stillOpen.empty());
  for (const ShadedKnownOpen& row : kShadedKnownOpen)
    if (GetParam() == row.file) {
      EXPECT_EQ(1u, knownMet.count(row.handle)) << row.handle << ": no closed body of the row";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepShadedRealFile,
                         testing::Values("dwg/r2007/ATMOS-DC22S.dwg", "dxf/ascii/r2010/3dsolids.dxf"), McSampleName());
}  // namespace
