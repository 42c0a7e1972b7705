// The commands "Union", "Intersect", "IntersectSurf" and "Subtract" run through the command
// stack with the scripted host. The modeler combines regions of straight edges in one plane
// and refuses the Booleans of solids with curved faces (3), so those solids of a selection
// stay as they were.
#include "commands/modeler/BooleanCommands.h"
#include "database/modeler/OdDbSurface.h"
#include "tests/commands/modeler/ModelerCommandsTest.h"

TEST_F(ModelerCommands, UnionUnitesEachKindIntoItsFirstEntity)
{
  const OdDbObjectId a = region(4, 3), b = region(4, 3, 2, 0), c = region(1, 1, 1, 1);
  const OdDbObjectId s1 = box(1, 1, 1), s2 = ball(2);
  const std::string solidData = acisOf(s1);
  // One object: nothing happens.
  queue({a});
  EXPECT_TRUE(host->run("Union").empty());
  EXPECT_EQ(12.0, areaOf(a));
  queue({s1, a, b, s2, c});
  EXPECT_TRUE(host->run("Union").empty());
  EXPECT_EQ(std::vector<std::string>{"Select objects:"}, std::vector<std::string>(host->io.prompts.begin() + 1, host->io.prompts.end()));
  EXPECT_NEAR(18.0, areaOf(a), 1e-9);
  EXPECT_TRUE(erased(b));
  EXPECT_TRUE(erased(c));
  // The modeler refuses the sphere: both stay as they were.
  EXPECT_FALSE(erased(s2));
  EXPECT_EQ(solidData, acisOf(s1));
  EXPECT_EQ((std::vector<std::string>{"AcDbRegion", "AcDb3dSolid", "AcDb3dSolid"}), modelSpace());
}

TEST_F(ModelerCommands, IntersectStopsAtAFailedSolidAndKeepsEverything)
{
  const OdDbObjectId a = region(4, 3), b = region(4, 3, 2, 0);
  const OdDbObjectId s1 = box(1, 1, 1), s2 = ball(2);
  queue({a, s1, b, s2});
  EXPECT_TRUE(host->run("Intersect").empty());
  EXPECT_EQ(12.0, areaOf(a));
  EXPECT_EQ(12.0, areaOf(b));
  EXPECT_FALSE(erased(s2));
  // Without solids the regions give their common part to the first.
  queue({a, b});
  EXPECT_TRUE(host->run("Intersect").empty());
  EXPECT_NEAR(6.0, areaOf(a), 1e-9);
  EXPECT_TRUE(erased(b));
  // A single solid is its own intersection, and a single region stays as it is.
  queue({s1, a});
  EXPECT_TRUE(host->run("Intersect").empty());
  EXPECT_FALSE(erased(s1));
  EXPECT_NEAR(6.0, areaOf(a), 1e-9);
}

TEST_F(ModelerCommands, SubtractTakesTheSecondSelectionFromTheFirstKindByKind)
{
  const OdDbObjectId a1 = region(4, 3), a2 = region(1, 1, 0, 5), b1 = region(4, 3, 2, 0);
  const OdDbObjectId s1 = box(1, 1, 1), s2 = ball(2);
  // The same object in both selections leaves the second empty: nothing happens.
  queue({a1});
  queue({a1});
  EXPECT_TRUE(host->run("Subtract").empty());
  EXPECT_EQ(12.0, areaOf(a1));
  // A refused solid subtraction ends the command before the regions.
  queue({s1, a1});
  queue({s2, b1});
  EXPECT_TRUE(host->run("Subtract").empty());
  EXPECT_EQ(12.0, areaOf(a1));
  EXPECT_FALSE(erased(s2));
  // Regions only: (a1 + a2) - b1 into a1.
  queue({a1, a2});
  queue({b1});
  EXPECT_TRUE(host->run("Subtract").empty());
  EXPECT_NEAR(6.0 + 1.0, areaOf(a1), 1e-9);
  EXPECT_TRUE(erased(a2));
  EXPECT_TRUE(erased(b1));
  // Solids in one selection and regions in the other: nothing to subtract.
  const OdDbObjectId b2 = region(1, 1);
  queue({s1});
  queue({b2});
  EXPECT_TRUE(host->run("Subtract").empty());
  EXPECT_FALSE(erased(b2));
  EXPECT_EQ((std::vector<std::string>{"AcDbRegion", "AcDb3dSolid", "AcDb3dSolid", "AcDbRegion"}), modelSpace());
}

TEST_F(ModelerCommands, IntersectSurfTakesOneSurfaceAndOneSurfaceOrSolid)
{
  OdDbSurfacePtr empty = OdDbSurface::createObject();
  const OdDbObjectId surface = add(empty.get());
  const OdDbObjectId solid = box(1, 1, 1);
  // Two objects in a selection, or an empty one: nothing happens.
  queue({surface, solid});
  queue({solid});
  EXPECT_TRUE(host->run("IntersectSurf").empty());
  queue({surface});
  EXPECT_TRUE(host->run("IntersectSurf").empty());
  // A surface without a body gives the surface's error; nothing is added or erased.
  queue({surface});
  queue({solid});
  EXPECT_TRUE(host->run("IntersectSurf").empty());
  EXPECT_EQ((std::vector<std::string>{"Select surface:", "Select surfase or 3dsolid:"}),
            std::vector<std::string>(host->io.prompts.end() - 2, host->io.prompts.end()));
  EXPECT_EQ((std::vector<std::string>{"AcDbSurface", "AcDb3dSolid"}), modelSpace());
  // The surface Booleans check their operand's body first.
  OdDbSurfacePtr open = OdDbSurface::castFrom(surface.openObject(OdDbObject::kForWrite).get());
  OdDb3dSolidPtr noBody = OdDb3dSolid::createObject();
  OdDbEntityPtr made;
  OdArray<OdDbEntityPtr> parts;
  EXPECT_EQ(eInvalidInput, open->booleanUnion(nullptr, made));
  EXPECT_EQ(eInvalidInput, open->booleanSubtractSolid(noBody.get(), made));
  EXPECT_EQ(eInvalidInput, open->booleanIntersectSurface(empty.get(), parts));
  EXPECT_TRUE(made.isNull());
  EXPECT_TRUE(parts.isEmpty());
}
