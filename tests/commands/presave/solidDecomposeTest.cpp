// Explode bit 0x1 of the pre-save pass: regions, bodies, 3D solids and surfaces become the references of
// anonymous blocks of their faces' meshes (drawings are saved with facets by default), or the one mesh
// itself, and keep their handles; other bits leave them alone.
#include "commands/presave/presave_converters.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbExtrudedSurface.h"
#include "database/modeler/OdDbExtrudedSurfaceImpl.h"
#include "tests/commands/presave/PresaveDrawing.h"
#include "tests/modeler/acis/acisGeneratedBody.h"

namespace
{
class SolidDecompose : public PresaveDrawing
{
protected:
  template <class Entity>
  OdDbObjectId modeler(const std::string& data, const OdDbObjectId& blockId = OdDbObjectId())
  {
    OdSmartPtr<Entity> entity = Entity::createObject();
    implOf(entity.get())->setAcisData(OdDbAcisBlock{true, false, data, {}});
    return add(entity.get(), blockId);
  }
};

TEST_F(SolidDecompose, RegionsAndSolidsBecomeReferencesOfTheirWireForm)
{
  const OdDbObjectId blockId = block("PART");
  const OdDbObjectId region = modeler<OdDbRegion>(acisGeneratedSheet(2, 3));
  const OdDbObjectId solid = modeler<OdDb3dSolid>(acisGeneratedSheet(1, 1), blockId);
  const OdDbObjectId empty = modeler<OdDbRegion>("700 0 1 0 \nnot ACIS data\n");
  const OdDbObjectId surface = modeler<OdDbExtrudedSurface>(acisGeneratedSheet(1, 1));
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));

  // Other bits (the dimensions' 0x40 among them) leave them alone.
  EXPECT_EQ(0, decompose_for_old_release(db.get(), kExplodeDimensions));
  EXPECT_EQ(2, kinds()["REGION"]);

  EXPECT_EQ(3, decompose_for_old_release(db.get(), kExplodeSolids));
  std::map<std::string, int> model = kinds();
  EXPECT_EQ(1, model["INSERT"]);
  EXPECT_EQ(1, model["POLYLINE"]);
  EXPECT_EQ(0, model["EXTRUDEDSURFACE"]);
  EXPECT_EQ(1, model["LINE"]);
  EXPECT_EQ(1, model["REGION"]);  // the one without a wire form stays
  EXPECT_FALSE(OdDbRegion::castFrom(empty.openObject().get()).isNull());
  // The handles stand for the stand-ins now: the reference of a block of a mesh per face (two
  // triangles of four corners each)...
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(region.openObject().get());
  ASSERT_FALSE(reference.isNull());
  std::map<std::string, int> parts = kinds(reference->blockTableRecord());
  EXPECT_EQ(6, parts["POLYLINE"]);
  EXPECT_EQ(1u, parts.size());
  // ...and, for a single face, its mesh, with its vertices in the database (a save writes them).
  for (const OdDbObjectId& id : {solid, surface}) {
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::castFrom(id.openObject().get());
    ASSERT_FALSE(mesh.isNull());
    EXPECT_EQ(4, mesh->numVertices());
    EXPECT_EQ(2, mesh->numFaces());
    int resident = 0;
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
      resident += it->objectId().isNull() ? 0 : 1;
    EXPECT_EQ(6, resident);
  }
  EXPECT_EQ(1, kinds(blockId)["POLYLINE"]);
}
}  // namespace
