// The region and solid commands of the group "Sat tests" through the scripted host: regions of
// the nine test profiles and of selected curves; extrusions of the regions of straight-edged
// convex profiles, and no revolutions, which the modeler refuses.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace regionSolidCommandsTestFile
{
class RegionSolidCommandsTest : public ExCustObjsTest
{
protected:
  std::vector<std::string> classes() const
  {
    std::vector<std::string> out;
    for (const OdDbObjectId& id : modelSpaceIds()) out.push_back(id.openObject()->isA()->getClassName().ansiChars());
    return out;
  }
  // The volume and centroid of the model-space solid (volume -1 for another object).
  static double volumeOf(const OdDbObjectId& id, OdGePoint3d* centroid = nullptr)
  {
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(id.openObject().get());
    if (solid.isNull()) return -1.0;
    double volume = 0.0, moments[3], products[3], principal[3], radii[3];
    OdGePoint3d at;
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    solid->massProperties(volume, at, moments, products, principal, axes, radii, extents);
    if (centroid) *centroid = at;
    return volume;
  }
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(line.get());
  }
};

TEST_F(RegionSolidCommandsTest, TheTestProfilesBecomeRegionsAndTheStraightOnesSolids)
{
  host->run("CreateRegionsFromCurves");
  const std::vector<std::string> made = classes();
  // Each profile gives one region, in profile order: the spline profiles too.
  ASSERT_EQ(9u, made.size());
  for (const std::string& name : made) EXPECT_EQ("AcDbRegion", name);
  // The square of lines is the first profile: a region of area 9 from the origin.
  OdDbRegionPtr first = OdDbRegion::castFrom(modelSpaceIds()[0].openObject().get());
  double area = 0.0;
  ASSERT_EQ(eOk, first->regionArea(area));
  EXPECT_NEAR(9.0, area, 1e-9);
  // The square and the triangle (profiles 0 and 3) are extruded up and down by 5, once from
  // new regions and once from those of the model space; the other profiles have curved edges,
  // and the modeler makes no revolved body.
  const size_t regions = made.size();
  const size_t solids[] = {4, 8, 8};
  int at = 0;
  for (const char* command : {"ExtrudeRegionsFromCurves", "ExtrudeRegionsFromModelSpace", "RevolveRegionsFromModelSpace"}) {
    SCOPED_TRACE(command);
    host->run(command);
    EXPECT_EQ(regions + solids[at++], modelSpaceIds().size());
  }
  const std::vector<OdDbObjectId> ids = modelSpaceIds();
  const double volumes[] = {45.0, 45.0, 22.5, 22.5};
  const double heights[] = {2.5, -2.5, 2.5, -2.5};
  for (size_t i = 0; i < 4; ++i) {
    OdGePoint3d centroid;
    EXPECT_NEAR(volumes[i], volumeOf(ids[regions + i], &centroid), 1e-9);
    EXPECT_NEAR(heights[i], centroid.z, 1e-9);
  }
}

TEST_F(RegionSolidCommandsTest, CreateFromCurvesTakesTheSelectedObjects)
{
  EXPECT_EQ(std::vector<std::string>{"Nothing selected."}, host->run("createFromCurves"));
  OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
  const OdGePoint3d corners[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0)};
  for (int i = 0; i < 3; ++i) set->append(addLine(corners[i], corners[(i + 1) % 3]));
  set->append(db->getLayerZeroId());  // no entity: passed over
  host->io.selections.push_back(set);
  EXPECT_TRUE(host->run("createFromCurves").empty());
  EXPECT_EQ((std::vector<std::string>{"AcDbLine", "AcDbLine", "AcDbLine", "AcDbRegion"}), classes());
}
// getMassProp and getAreaProp: three blocks of six-decimal numbers per solid or region, in
// selection order, other objects passed over; "Nothing selected." for an empty selection.
TEST_F(RegionSolidCommandsTest, MassAndAreaPropertiesArePrinted)
{
  EXPECT_EQ(std::vector<std::string>{"Nothing selected."}, host->run("getMassProp"));
  OdDbSelectionSetPtr triangle = OdDbSelectionSet::createObject(db.get());
  const OdGePoint3d corners[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0)};
  for (int i = 0; i < 3; ++i) triangle->append(addLine(corners[i], corners[(i + 1) % 3]));
  host->io.selections.push_back(triangle);
  host->run("createFromCurves");
  host->run("Box", {"0,0,0", "1"});
  OdDbObjectId region, solid, line;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    const OdString name = it->entity()->isA()->getClassName();
    if (name == OdString(u"AcDbRegion")) region = it->objectId();
    if (name == OdString(u"AcDb3dSolid")) solid = it->objectId();
    if (name == OdString(u"AcDbLine")) line = it->objectId();
  }
  ASSERT_FALSE(region.isNull());
  ASSERT_FALSE(solid.isNull());
  for (const char* command : {"getMassProp", "getAreaProp"}) {
    SCOPED_TRACE(command);
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : {line, region, solid}) set->append(id);
    host->io.selections.push_back(set);
    const std::vector<std::string> printed = host->run(command);
    const bool mass = std::string(command) == "getMassProp";
    ASSERT_EQ(3u, printed.size());
    if (mass) {
      // The box of edge 2 about the origin: volume 8, moments 16/3.
      EXPECT_EQ(0u, printed[0].find("\n\nVolume: 8.000000\nCentroid: ")) << printed[0];
      EXPECT_NE(std::string::npos, printed[0].find("\nMom. Of Inertia: 5.333333 5.333333 5.333333\n")) << printed[0];
      EXPECT_EQ(0u, printed[2].find("   Y Axis: ")) << printed[2];
    } else {
      EXPECT_NE(std::string::npos, printed[1].find("area: 2.000000\n")) << printed[1];
    }
  }
}

// CheckInterference: the common volume of the first pair whose check succeeds is appended; a
// pair that does not interfere but checks decides as well (nothing appended); a curved solid
// that the modeler refuses is passed over; an empty selection prints "Nothing selected.".
TEST_F(RegionSolidCommandsTest, CheckInterferenceAppendsTheFirstCommonVolume)
{
  select({});
  EXPECT_EQ(std::vector<std::string>{"Nothing selected."}, run("CheckInterference"));
  // Boxes of edge 2 about (0,0,0), (1,1,1) and (10,0,0); a sphere about (0,0,0).
  auto made = [&](const char* command, const char* centre) {
    run(command, {centre, "1"});
    return modelSpaceIds().back();
  };
  const OdDbObjectId a = made("Box", "0,0,0"), b = made("Box", "1,1,1"), far = made("Box", "10,0,0");
  const OdDbObjectId sphere = made("Sphere", "0,0,0");
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  select({a});
  select({});
  EXPECT_EQ(std::vector<std::string>{"Nothing selected."}, run("CheckInterference"));
  const size_t before = modelSpaceIds().size();
  select({line, sphere, a});
  select({line, b});
  EXPECT_TRUE(run("CheckInterference").empty());
  ASSERT_EQ(before + 1, modelSpaceIds().size());
  OdGePoint3d centroid;
  EXPECT_NEAR(1.0, volumeOf(modelSpaceIds().back(), &centroid), 1e-9);
  EXPECT_TRUE(centroid.isEqualTo(OdGePoint3d(0.5, 0.5, 0.5)));
  // The far box is checked first against a and does not interfere: that decides.
  select({far});
  select({a, b});
  run("CheckInterference");
  EXPECT_EQ(before + 1, modelSpaceIds().size());
}

// SeparateBody: a solid of two boxes apart gives a solid per box; one of a single piece gives
// none; no solid selected is said; only the first selected object is looked at.
TEST_F(RegionSolidCommandsTest, SeparateBodyAppendsASolidPerPiece)
{
  select({});
  EXPECT_EQ(std::vector<std::string>{"no solid selected."}, run("SeparateBody"));
  auto made = [&](const char* centre) {
    run("Box", {centre, "1"});
    return modelSpaceIds().back();
  };
  const OdDbObjectId a = made("0,0,0"), far = made("10,0,0");
  {
    OdDb3dSolidPtr both = OdDb3dSolid::castFrom(a.openObject(OdDbObject::kForWrite).get());
    OdDb3dSolidPtr other = OdDb3dSolid::castFrom(far.openObject(OdDbObject::kForWrite).get());
    ASSERT_EQ(eOk, both->booleanOperation(0, other.get()));   // union
  }
  const size_t before = modelSpaceIds().size();
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  select({line, a});
  EXPECT_TRUE(run("SeparateBody").empty());
  EXPECT_EQ(before + 1, modelSpaceIds().size()) << "the line first: nothing separated";
  select({a});
  run("SeparateBody");
  const std::vector<OdDbObjectId> ids = modelSpaceIds();
  ASSERT_EQ(before + 3, ids.size());
  for (size_t i = ids.size() - 2; i < ids.size(); ++i) EXPECT_NEAR(8.0, volumeOf(ids[i]), 1e-9);
  // A piece alone separates into nothing.
  select({ids.back()});
  run("SeparateBody");
  EXPECT_EQ(before + 3, modelSpaceIds().size());
}

// Set3dSolidsColor: solids and regions take the colour index 212, a line keeps its colour.
TEST_F(RegionSolidCommandsTest, Set3dSolidsColorColoursTheModelersEntities)
{
  run("Box", {"0,0,0", "1"});
  const OdDbObjectId box = modelSpaceIds().back();
  OdDbSelectionSetPtr triangle = OdDbSelectionSet::createObject(db.get());
  const OdGePoint3d corners[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0)};
  for (int i = 0; i < 3; ++i) triangle->append(addLine(corners[i], corners[(i + 1) % 3]));
  host->io.selections.push_back(triangle);
  run("createFromCurves");
  const OdDbObjectId region = modelSpaceIds().back();
  const OdDbObjectId line = modelSpaceIds()[1];
  EXPECT_TRUE(run("Set3dSolidsColor").empty());
  auto colour = [](const OdDbObjectId& id) { return OdDbEntity::castFrom(id.openObject().get())->colorIndex(); };
  EXPECT_EQ(212, colour(box));
  EXPECT_EQ(212, colour(region));
  EXPECT_EQ(256, colour(line));
}
}  // namespace regionSolidCommandsTestFile
}  // namespace
