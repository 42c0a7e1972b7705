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
}  // namespace primitiveCommandsTestFile
}  // namespace
