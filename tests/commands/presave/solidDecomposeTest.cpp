// Explode bit 0x1 of the pre-save pass: regions, bodies, 3D solids and surfaces become the references of
// anonymous blocks of their wire form and keep their handles; other bits leave them alone.
#include "commands/presave/presave_converters.h"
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
  EXPECT_EQ(2, model["INSERT"]);
  EXPECT_EQ(0, model["EXTRUDEDSURFACE"]);
  EXPECT_EQ(1, model["LINE"]);
  EXPECT_EQ(1, model["REGION"]);  // the one without a wire form stays
  EXPECT_FALSE(OdDbRegion::castFrom(empty.openObject().get()).isNull());
  // The handles stand for the stand-ins now: the reference of a block of 17 lines, and in the
  // block definition the reference of one of 4.
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(region.openObject().get());
  ASSERT_FALSE(reference.isNull());
  std::map<std::string, int> parts = kinds(reference->blockTableRecord());
  EXPECT_EQ(17, parts["LINE"]);
  EXPECT_EQ(1u, parts.size());
  OdDbBlockReferencePtr inner = OdDbBlockReference::castFrom(solid.openObject().get());
  ASSERT_FALSE(inner.isNull());
  EXPECT_EQ(4, kinds(inner->blockTableRecord())["LINE"]);
  EXPECT_EQ(1, kinds(blockId)["INSERT"]);
  OdDbBlockReferencePtr sheet = OdDbBlockReference::castFrom(surface.openObject().get());
  ASSERT_FALSE(sheet.isNull());
  EXPECT_EQ(4, kinds(sheet->blockTableRecord())["LINE"]);
}
}  // namespace
