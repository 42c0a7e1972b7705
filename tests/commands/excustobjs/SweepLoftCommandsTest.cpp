// CreateSweptSolid, CreateRevolvedSolid, CreateLoftedSolid, CreateLoftSurface and intersectWith
// through the scripted host: the modeler makes no swept, revolved or lofted solid or surface
// (the sweep's profile check already refuses), so nothing is added; a loft prints "Error" and
// an empty pick ends it silently; intersectWith changes nothing.
#include <string>
#include <vector>
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbCircle.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbLoftedSurface.h"
#include "database/modeler/OdDbRevolveOptions.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "database/objects/OdDbLoftOptions.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace sweepLoftCommandsTestFile
{
using Lines = std::vector<std::string>;
class SweepLoftCommandsTest : public ExCustObjsTest
{
public:
  OdDbObjectId line(double y)
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setStartPoint(OdGePoint3d(0, y, 0));
    made->setEndPoint(OdGePoint3d(1, y, 0));
    return append(made.get(), db->getModelSpaceId());
  }
};

TEST_F(SweepLoftCommandsTest, TheModelerMakesNoSweptOrLoftedSolid)
{
  const OdDbObjectId a = line(0), b = line(1), c = line(2);
  select({a});
  select({b});
  EXPECT_TRUE(run("CreateSweptSolid").empty());
  select({});
  EXPECT_EQ(Lines{"Nothing selected."}, run("CreateSweptSolid"));
  for (const OdDbObjectId& id : {a, b, c, a}) select({id});
  EXPECT_EQ(Lines{"Error"}, run("CreateLoftedSolid"));
  select({a});
  select({});
  EXPECT_TRUE(run("CreateLoftedSolid").empty());
  EXPECT_EQ(3u, modelSpaceIds().size());
  // The sweep sets its options' flag 290 whatever the modeler answers.
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  SweepOptionsRecord options;
  OdDbLinePtr profile = OdDbLine::castFrom(a.openObject().get());
  EXPECT_EQ(eNotImplementedYet, solid->makeSweptSolid(profile.get(), profile.get(), options));
  EXPECT_TRUE(options.flag(290));
  EXPECT_EQ(eInvalidInput, solid->makeLoftedSolid(OdArray<OdDbEntity*>(), OdArray<OdDbEntity*>(), nullptr, OdDbLoftOptions()));
}

TEST_F(SweepLoftCommandsTest, TheModelerMakesNoRevolvedSolidOrLoftedSurface)
{
  const OdDbObjectId a = line(0), b = line(1);
  select({a, b});
  EXPECT_TRUE(run("CreateRevolvedSolid").empty());
  select({});
  EXPECT_EQ(Lines{"Nothing selected."}, run("CreateRevolvedSolid"));
  EXPECT_TRUE(run("CreateLoftSurface").empty());
  // Neither adds anything; the loft's circles and splines never enter the drawing.
  EXPECT_EQ(2u, modelSpaceIds().size());

  OdDbLinePtr profile = OdDbLine::castFrom(a.openObject().get());
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbRevolveOptions options;
  EXPECT_EQ(0.0, options.draftAngle);
  EXPECT_FALSE(options.closeToAxis);
  EXPECT_EQ(eNotImplementedYet, solid->makeRevolvedSolid(profile.get(), OdGePoint3d(), OdGeVector3d(1, 0, 0), 1.0, 0.0, options));
  EXPECT_EQ(eInvalidInput, solid->makeRevolvedSolid(profile.get(), OdGePoint3d(), OdGeVector3d(), 1.0, 0.0, options));
  EXPECT_EQ(eInvalidInput, solid->makeRevolvedSolid(nullptr, OdGePoint3d(), OdGeVector3d(1, 0, 0), 1.0, 0.0, options));

  OdDbLoftedSurfacePtr surface = OdDbLoftedSurface::createObject();
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  OdArray<OdDbEntity*> one, two, none;
  one.append(circle.get());
  two.append(circle.get());
  two.append(circle.get());
  EXPECT_EQ(eInvalidInput, surface->createLoftedSurface(one, none, nullptr, OdDbLoftOptions(), false));
  EXPECT_EQ(eNotImplementedYet, surface->createLoftedSurface(two, none, nullptr, OdDbLoftOptions(), false));
  // No cross sections are stored, so there is nothing to loft again.
  EXPECT_EQ(eInvalidInput, surface->setLoftOptions(OdDbLoftOptions()));
  EXPECT_EQ(0, surface->crossSectionCount());
}

TEST_F(SweepLoftCommandsTest, IntersectWithAsksTheRegionAndChangesNothing)
{
  run("CreateRegionsFromCurves");
  const std::vector<OdDbObjectId> before = modelSpaceIds();
  select({before[0]});
  select({line(1)});
  EXPECT_TRUE(run("intersectWith").empty());
  EXPECT_EQ(before.size() + 1, modelSpaceIds().size());
  select({before[0]});
  select({});
  EXPECT_EQ(Lines{"Nothing selected."}, run("intersectWith"));
}
}  // namespace sweepLoftCommandsTestFile
}  // namespace
