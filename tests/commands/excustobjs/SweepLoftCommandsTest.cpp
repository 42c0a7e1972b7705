// CreateSweptSolid, CreateLoftedSolid and intersectWith through the scripted host: the modeler
// makes no swept or lofted solid (the sweep's profile check already refuses), so nothing is
// added; a loft prints "Error" and an empty pick ends it silently; intersectWith changes
// nothing.
#include <string>
#include <vector>
#include "database/entities/OdDbLine.h"
#include "database/modeler/OdDb3dSolid.h"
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
