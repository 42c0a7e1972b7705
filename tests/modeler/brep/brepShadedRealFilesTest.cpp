// The shaded pass on closed bodies of the sample drawings: each chosen body meshes with every
// face, and every mesh edge is run once each way by two triangles.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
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
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/support/test_data.h"

namespace {

// Closed: every edge bounds two faces (is run by two coedges of face loops).
bool brepIsClosed(const OdBrBrep& brep, int& faces)
{
  std::map<const void*, int> uses;
  faces = 0;
  OdBrBrepFaceTraverser faceIt;
  if (faceIt.setBrep(brep) != odbrOK) return false;
  for (; !faceIt.done(); faceIt.next()) {
    ++faces;
    OdBrFaceLoopTraverser loops;
    if (loops.setFace(faceIt.getFace()) != odbrOK) continue;
    for (; !loops.done(); loops.next()) {
      OdBrLoopEdgeTraverser coedges;
      if (coedges.setLoop(loops.getLoop()) != odbrOK) continue;
      for (; !coedges.done(); coedges.next()) ++uses[coedges.getEdge().modelEntity()];
    }
  }
  OdBrBrepEdgeTraverser edges;
  if (edges.setBrep(brep) != odbrOK) return false;
  int count = 0;
  for (; !edges.done(); edges.next()) {
    ++count;
    const auto found = uses.find(edges.getEdge().modelEntity());
    if (found == uses.end() || found->second != 2) return false;
  }
  return count > 0;
}

// The bodies meshed, each with whether its mesh closes today and, when not, why.
struct ShadedRealBody
{
  const char* handle;
  bool watertight;
  const char* reason;
};
const ShadedRealBody kShadedRealBodies[] = {
    {"ED", true, "a tube whose outer and inner cylinders point their surfaces opposite ways"},
    {"102", true, "a tube as above, cones"},
    {"D7", true, "planes and cylinder patches"},
    {"473", true, "a cylinder with its caps"},
    {"44A", false, "a cylinder patch whose refinement turned triangles over keeps its first triangles, which "
                   "still run one shared edge the way a neighbour runs it"},
    {"431", false, "a torus face and a cylinder band: a few mesh edges on one side only"},
};

class BrepShadedRealFile : public SampleDrawingTest
{
};

TEST_P(BrepShadedRealFile, ChosenClosedBodiesMeshClosed)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbDatabase* db = m_db.get();
  for (const ShadedRealBody& row : kShadedRealBodies) {
    SCOPED_TRACE(std::string(row.handle) + ": " + row.reason);
    const OdDbObjectId id = db->idFromHandle(OdDbHandle(std::stoull(row.handle, nullptr, 16)));
    OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject().get());
    ASSERT_FALSE(entity.isNull());
    const auto* impl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get()));
    const auto* body = impl ? dynamic_cast<const OdAcisModelerGeometry*>(impl->modeler()) : nullptr;
    ASSERT_NE(nullptr, body);
    OdBrBrep brep;
    brep.attachModel(const_cast<ACIS::File*>(&body->file()));
    int faces = 0;
    ASSERT_TRUE(brepIsClosed(brep, faces));
    BrepRecordingDraw draw;
    wrRenderBrep pass(wrRenderParams(), nullptr, 0.0);
    EXPECT_EQ(0, pass.render(brep, &draw)) << "faces skipped";
    EXPECT_EQ(faces, draw.count("shell"));
    const BrepMergedMesh mesh(draw);
    EXPECT_TRUE(mesh.onlyTriangles);
    int open = 0, twice = 0;
    mesh.closure(open, twice);
    if (row.watertight) {
      EXPECT_EQ(0, open) << "mesh edges of one triangle only";
      EXPECT_EQ(0, twice) << "mesh edges run twice the same way";
    } else {
      EXPECT_GT(open + twice, 0) << "the mesh closes now: the row goes";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepShadedRealFile, testing::Values("dwg/r2007/ATMOS-DC22S.dwg"), McSampleName());
}  // namespace
