// Sphere, Box, SomePyramid and SomeWedge through the scripted host: each appends one 3D solid
// to the model space, shaped by the solid's primitives (the pyramid is refused by the modeler
// and stays without a body).
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "modeler/acis/AcisFile.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace primitiveCommandsTestFile
{
class PrimitiveCommandsTest : public ExCustObjsTest
{
protected:
  // The solids of the model space, in order.
  std::vector<OdDb3dSolidPtr> solids()
  {
    std::vector<OdDb3dSolidPtr> out;
    for (const OdDbObjectId& id : modelSpaceIds()) out.push_back(OdDb3dSolid::castFrom(id.openObject().get()));
    return out;
  }
  static double volumeOf(const OdDb3dSolid* solid, OdGePoint3d& centroid)
  {
    double volume = -1.0, moments[3], products[3], principal[3], radii[3];
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    if (solid->massProperties(volume, centroid, moments, products, principal, axes, radii, extents) != eOk) return -1.0;
    return volume;
  }
};

TEST_F(PrimitiveCommandsTest, EachCommandAppendsOneSolidShapedByThePrimitives)
{
  // The tracker reshapes the box for the height typed: a cube of edge 2 x 1.5 about the point.
  host->run("Box", {"1,2,3", "1.5"});
  EXPECT_EQ((std::vector<std::string>{"Specify height center point:", "Specify box height:"}), host->io.prompts);
  host->run("SomeWedge");
  host->run("SomePyramid");
  host->run("Sphere", {"0,0,1", "2"});
  const std::vector<OdDb3dSolidPtr> made = solids();
  ASSERT_EQ(4u, made.size());
  for (const OdDb3dSolidPtr& solid : made) ASSERT_FALSE(solid.isNull());
  OdGePoint3d centroid;
  EXPECT_NEAR(27.0, volumeOf(made[0].get(), centroid), 1e-9);
  EXPECT_NEAR(0.0, centroid.distanceTo(OdGePoint3d(1, 2, 3)), 1e-9);
  EXPECT_NEAR(30.0, volumeOf(made[1].get(), centroid), 1e-9);
  EXPECT_FALSE(implOf(made[2].get())->acisData().present);
  const std::string& sphere = implOf(made[3].get())->acisData().data;
  ACIS::File file;
  ASSERT_TRUE(file.read(sphere.data(), sphere.size(), nullptr, true)) << file.lastError();
  EXPECT_EQ(2, file.classifyModel());
  // The box and the sphere take the drawing's settings; the others keep their own.
  EXPECT_EQ(db->getCLAYER(), made[0]->layerId());
}
// A box made in code carries no colour of its own in its ACIS data: it draws in the solid's
// colour. Its data goes through DWG and DXF as it is (read back and saved again it is the same
// text, still without colour attributes, six faces of a closed solid), with the solid's colour.
TEST_F(PrimitiveCommandsTest, ABoxMadeInCodeGoesThroughDwgAndDxfWithoutColoursOfItsOwn)
{
  host->run("Box", {"0,0,0", "2"});
  ASSERT_EQ(1u, solids().size());
  {
    OdDb3dSolidPtr box = OdDb3dSolid::castFrom(modelSpaceIds().back().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(box.isNull());
    box->setColorIndex(1);
  }
  const auto check = [](const OdDb3dSolid* solid, const char* what) {
    const std::string& text = implOf(solid)->acisData().data;
    ACIS::File file;
    ASSERT_TRUE(file.read(text.data(), text.size(), nullptr, true)) << what << ": " << file.lastError();
    EXPECT_EQ(2, file.classifyModel()) << what;
    EXPECT_EQ(6u, file.subentityCount(1)) << what;
    EXPECT_EQ(12u, file.subentityCount(2)) << what;
    EXPECT_EQ(std::string::npos, text.find("color-adesk-attrib")) << what;
    EXPECT_EQ(1, solid->colorIndex()) << what;
  };
  check(solids().front().get(), "made");
  for (int type : {0, 1}) {
    const char* what = type ? "DXF" : "DWG";
    OdDbDatabasePtr back = read(save(db.get(), type, 29));
    useDatabase(back);
    std::string first;
    {
      const OdDb3dSolidPtr once = solids().front();
      ASSERT_FALSE(once.isNull()) << what;
      check(once.get(), what);
      first = implOf(once.get())->acisData().data;
    }
    useDatabase(read(save(db.get(), type, 29)));
    EXPECT_EQ(first, implOf(solids().front().get())->acisData().data) << what << " saved again";
  }
}
}  // namespace primitiveCommandsTestFile
}  // namespace
