// The polygon mesh and its vertices: counts, closure and vertex types, the surface-fit removal,
// transform and extents, and the groups of its DXF and R12 DXF records.
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class PolygonMeshTest : public SymtabDrawingTest
{
protected:
  PolygonMeshTest() : SymtabDrawingTest(true) {}

  // A resident 2 by 2 mesh whose vertices take the types given.
  OdDbPolygonMeshPtr meshOf(const OdDb3dVertexType (&types)[4])
  {
    OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
    add(mesh.get(), db->getModelSpaceId());
    mesh->setMCount(2);
    mesh->setNCount(2);
    for (int i = 0; i < 4; ++i) {
      OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
      vertex->setPosition(OdGePoint3d(i % 2, i / 2, i));
      mesh->addVertex(vertex.get(), types[i]);
    }
    return mesh;
  }
  std::string dxfOf(const OdDbPolygonMesh* mesh, int version)
  {
    TestFiling out = inDrawing(makeAsciiFiling(version));
    if (version <= 16) mesh->writeDxfFieldsR12(out.filer.get());
    else mesh->writeDxfFields(out.filer.get());
    return groupList(out.bytes());
  }
};

std::string typesOf(const OdDbPolygonMesh* mesh)
{
  std::string types;
  for (OdDbObjectIteratorPtr it = mesh->newVertexIterator(); !it->done(); it->step())
    types += std::to_string(int(OdDbPolygonMeshVertex::castFrom(it->entity().get())->vertexType()));
  return types;
}

// A new mesh carries flag 16; 70 always holds it, zero counts, densities and surface type are
// left out, and R12 writes no normal.
TEST_F(PolygonMeshTest, DxfGroupsCarryTheMeshFlagAndLeaveOutZeroCounts)
{
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  add(mesh.get(), db->getModelSpaceId());
  std::string text = dxfOf(mesh.get(), 29);
  EXPECT_NE(std::string::npos, text.find("100=AcDbPolygonMesh 66=1 10=0.0 20=0.0 30=0.0 70=16 ")) << text;
  EXPECT_EQ(std::string::npos, text.find("71=")) << text;
  mesh->setMCount(3);
  mesh->setNCount(4);
  mesh->setSurfaceType(8);
  mesh->closeInN();
  text = dxfOf(mesh.get(), 29);
  EXPECT_NE(std::string::npos, text.find("70=48 71=3 72=4 75=8")) << text;
  EXPECT_EQ(std::string::npos, text.find("73=")) << text;
  text = dxfOf(mesh.get(), 16);
  EXPECT_NE(std::string::npos, text.find("66=1 10=0.0 20=0.0 30=0.0 70=48 71=3 72=4 75=8")) << text;
  EXPECT_EQ(std::string::npos, text.find("210=")) << text;
}

// A fit vertex marks the mesh as surface fitted; removing the fit erases the fit vertices,
// makes control vertices simple and clears the surface type and densities.
TEST_F(PolygonMeshTest, VertexTypesAndSurfaceFitRemoval)
{
  OdDbPolygonMeshPtr mesh = meshOf({k3dControlVertex, k3dFitVertex, k3dSimpleVertex, k3dControlVertex});
  EXPECT_EQ("1201", typesOf(mesh.get()));
  EXPECT_NE(std::string::npos, dxfOf(mesh.get(), 29).find("70=20 "));
  OdDbPolygonMeshVertexPtr spare = OdDbPolygonMeshVertex::createObject();
  try {
    mesh->addVertex(spare.get(), OdDb3dVertexType(3));
    ADD_FAILURE() << "a vertex type of 3 was taken";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ("1201", typesOf(mesh.get()));
  mesh->removeSurfaceFit();
  EXPECT_EQ("1201", typesOf(mesh.get())) << "nothing to remove without a surface type";
  mesh->setSurfaceType(6);
  mesh->setMDensity(6);
  mesh->setNDensity(6);
  mesh->removeSurfaceFit();
  EXPECT_EQ("000", typesOf(mesh.get()));
  EXPECT_EQ(0, mesh->surfaceType());
  EXPECT_EQ(0, mesh->mDensity() + mesh->nDensity());
  EXPECT_NE(std::string::npos, dxfOf(mesh.get(), 29).find("70=16 "));
  // Fitting the surface anew is not built: it says so and changes nothing.
  try {
    mesh->surfaceFit();
    ADD_FAILURE() << "surfaceFit returned";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
  EXPECT_EQ("000", typesOf(mesh.get()));
  EXPECT_EQ(0, mesh->surfaceType());
}

TEST_F(PolygonMeshTest, TransformExtentsAndPlane)
{
  OdDbPolygonMeshPtr mesh = meshOf({k3dSimpleVertex, k3dSimpleVertex, k3dSimpleVertex, k3dSimpleVertex});
  ASSERT_EQ(eOk, mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))));
  OdGeExtents3d box;
  ASSERT_EQ(eOk, mesh->getGeomExtents(box));
  EXPECT_EQ(OdGePoint3d(0, 0, 5), box.minPoint());
  EXPECT_EQ(OdGePoint3d(1, 1, 8), box.maxPoint());
  OdGePlane plane;
  int planarity = -1;
  EXPECT_FALSE(mesh->isPlanar());
  EXPECT_EQ(eNonCoplanarGeometry, mesh->getPlane(plane, planarity));
  EXPECT_EQ(0, planarity);
}

}  // namespace
