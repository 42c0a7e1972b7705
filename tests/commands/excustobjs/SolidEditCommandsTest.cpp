// The solid cutting and face editing commands through the scripted host, on a box solid of
// edge 2 about the origin made by the command "Box": what they add to the model space and the
// volumes and extents of the solids after them; the cut solids saved and read back.
#include <cmath>
#include <functional>
#include <utility>
#include <string>
#include <vector>
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/modeler/OdDbPlaneSurface.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiMapperData.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace solidEditCommandsTestFile
{
using Lines = std::vector<std::string>;

struct Measure
{
  double volume = -1.0;
  OdGePoint3d centroid;
  OdGeExtents3d extents;
};

Measure measure(const OdDbObjectId& id)
{
  Measure m;
  OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(id.openObject().get());
  if (solid.isNull()) return m;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  if (solid->massProperties(m.volume, m.centroid, moments, products, principal, axes, radii, m.extents) != eOk) m.volume = -1.0;
  return m;
}

class SolidEditCommandsTest : public ExCustObjsTest
{
public:
  // A box of edge 2 about the origin.
  OdDbObjectId box()
  {
    run("Box", {"0,0,0", "1"});
    return modelSpaceIds().back();
  }
  // The number of the solid's face whose outward normal is the direction.
  OdInt32 faceFacing(const OdDbObjectId& id, const OdGeVector3d& direction)
  {
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(id.openObject().get());
    for (OdInt32 i = 1; i <= 6; ++i) {
      OdDbEntityPtr face;
      if (solid->faceEntity(OdDbSubentId(OdDb::kFaceSubentType, i), face) != eOk) continue;
      OdGePlane plane;
      int planarity = 0;
      face->getPlane(plane, planarity);
      // The face lies at distance 1 from the centre on the side the direction points to.
      if (std::fabs(std::fabs(plane.normal().dotProduct(direction)) - 1.0) < 1e-9 &&
          plane.pointOnPlane().asVector().dotProduct(direction) > 0.5)
        return i;
    }
    return 0;
  }
  // The next selection: the solid with the sub-entities picked.
  void pick(const OdDbObjectId& id, std::initializer_list<OdDbSubentId> subents)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    OdDbObjectIdArray path;
    path.append(id);
    for (const OdDbSubentId& subent : subents) set->append(OdDbFullSubentPath(path, subent));
    host->io.selections.push_back(set);
  }
  static OdDbSubentId face(OdInt32 i) { return OdDbSubentId(OdDb::kFaceSubentType, i); }
};

TEST_F(SolidEditCommandsTest, GetSliceCutsTheBoxInTwoAndBothHalvesComeBackFromAFile)
{
  const OdDbObjectId solid = box();
  select({solid});
  EXPECT_TRUE(run("GetSlice", {"0.5,0,0", "1.5,0,0"}).empty());
  const std::vector<OdDbObjectId> ids = modelSpaceIds();
  ASSERT_EQ(2u, ids.size());
  // The solid keeps the part the normal points to.
  EXPECT_NEAR(2.0, measure(ids[0]).volume, 1e-9);
  EXPECT_NEAR(0.75, measure(ids[0]).centroid.x, 1e-9);
  EXPECT_NEAR(0.5, measure(ids[0]).extents.minPoint().x, 1e-9);
  EXPECT_NEAR(6.0, measure(ids[1]).volume, 1e-9);
  EXPECT_NEAR(0.5, measure(ids[1]).extents.maxPoint().x, 1e-9);
  // Both halves are written as ACIS data that reads back as the same solids.
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    useDatabase(read(save(db.get(), type, 27)));
    const std::vector<OdDbObjectId> back = modelSpaceIds();
    ASSERT_EQ(2u, back.size());
    EXPECT_NEAR(2.0, measure(back[0]).volume, 1e-9);
    EXPECT_NEAR(6.0, measure(back[1]).volume, 1e-9);
  }
}

TEST_F(SolidEditCommandsTest, APlaneThatMissesTheSolidLeavesItWhole)
{
  const OdDbObjectId solid = box();
  select({solid});
  run("GetSlice", {"5,0,0", "6,0,0"});
  EXPECT_EQ(1u, modelSpaceIds().size());
  EXPECT_NEAR(8.0, measure(solid).volume, 1e-9);
  // Two equal points give no normal: nothing is cut.
  select({solid});
  EXPECT_TRUE(run("GetSlice", {"0,0,0", "0,0,0"}).empty());
  EXPECT_EQ(1u, modelSpaceIds().size());
  EXPECT_NEAR(8.0, measure(solid).volume, 1e-9);
  select({});
  EXPECT_EQ(Lines{"Nothing selected."}, run("GetSlice"));
}

// GetSliceSurf looks at the first object of each selection only; the modeler slices nothing
// by a surface, so a box and a plane surface stay as they were and nothing is added.
TEST_F(SolidEditCommandsTest, GetSliceSurfTakesTheFirstOfEachSelectionAndKeepsWhatItCannotCut)
{
  select({});
  EXPECT_EQ(Lines{"no solids selected."}, run("GetSliceSurf"));
  const OdDbObjectId solid = box();
  select({solid});
  select({});
  EXPECT_EQ(Lines{"no surfaces selected."}, run("GetSliceSurf"));
  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  const OdDbObjectId cutter = append(plane.get(), db->getModelSpaceId());
  plane.release();
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  // The two selections of each case.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a box, then a surface", [&] { select({solid}); select({cutter}); }},
      {"a line before the box", [&] { select({line, solid}); select({cutter}); }},
      {"a surface by itself", [&] { select({cutter}); select({cutter}); }},
      {"a box, then a line before the surface", [&] { select({solid}); select({line, cutter}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    c.second();
    EXPECT_TRUE(run("GetSliceSurf").empty());
    EXPECT_EQ(3u, modelSpaceIds().size());
    EXPECT_NEAR(8.0, measure(solid).volume, 1e-9);
  }
}

TEST_F(SolidEditCommandsTest, TheSectionIsTheRegionWhereThePlaneCuts)
{
  const OdDbObjectId solid = box();
  OdDb3dSolidPtr opened = OdDb3dSolid::castFrom(solid.openObject().get());
  OdDbRegionPtr region;
  ASSERT_EQ(eOk, opened->sectionByPlane(OdGePlane(OdGePoint3d(0, 0, 0.25), OdGeVector3d(0, 0, 1)), region));
  double area = 0.0;
  ASSERT_EQ(eOk, region->regionArea(area));
  EXPECT_NEAR(4.0, area, 1e-9);
  // Across an edge: a rectangle of 0.5 root 2 by 2.
  ASSERT_EQ(eOk, opened->sectionByPlane(OdGePlane(OdGePoint3d(1, 0.5, 1), OdGeVector3d(1, 1, 0).normal()), region));
  ASSERT_EQ(eOk, region->regionArea(area));
  EXPECT_NEAR(std::sqrt(2.0), area, 1e-9);
  EXPECT_EQ(eGeneralModelingFailure, opened->sectionByPlane(OdGePlane(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, 1)), region));
  opened.release();
  // The command cuts through the first grip point across the view direction; a solid answers
  // no grip points here, so it is passed over and nothing is added.
  OdGePoint3dArray grips;
  EXPECT_NE(eOk, OdDb3dSolid::castFrom(solid.openObject().get())->getGripPoints(grips));
  select({solid});
  EXPECT_TRUE(run("GetSection").empty());
  EXPECT_EQ(1u, modelSpaceIds().size());
  select({});
  EXPECT_EQ(Lines{"Nothing selected."}, run("GetSection"));
}

TEST_F(SolidEditCommandsTest, FaceOperationsChangeTheBoxAsTheyShould)
{
  struct Case
  {
    const char* command;
    std::initializer_list<const char*> answers;
    const char* printed;
    double volume;
  };
  const double taper = 8.0 - 4.0 * std::tan(0.1);
  // A square of side 2 narrowing to one of side b over a height of 1.
  const double b = 2.0 - 2.0 * std::tan(0.2), frustum = (4.0 + b * b + 2.0 * b) / 3.0;
  const Case cases[] = {
      {"OffsetFaces", {"1"}, "eOk", 12.0},
      {"OffsetFaces", {"-3"}, "Error", 8.0},
      {"ExtrudeFaces", {"1", "0"}, "eOk", 12.0},
      {"ExtrudeFaces", {"-0.5", "0"}, "eOk", 6.0},
      {"ExtrudeFaces", {"0", "0"}, "Error", 8.0},
      {"ExtrudeFaces", {"1", "0.2"}, "eOk", 8.0 + frustum},
      {"ExtrudeFaces", {"10", "0.2"}, "Error", 8.0},
      {"RemoveFaces", {}, "Error", 8.0},
      {"TaperFaces", {"0,0,-1", "0,0,1", "0.1"}, "eOk", taper},
      {"ShellBody", {"0.25"}, "eOk", 8.0 - 1.75 * 1.5 * 1.5},
      {"ShellBody", {"-0.25"}, "eOk", 2.5 * 2.5 * 2.5 - 2.25 * 2.0 * 2.0},
      {"ShellBody", {"0"}, "Error", 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + (c.answers.size() ? *c.answers.begin() : ""));
    useDatabase(kit()->host().createDatabase(true));
    const OdDbObjectId solid = box();
    pick(solid, {face(faceFacing(solid, OdGeVector3d::kXAxis))});
    EXPECT_EQ(Lines{c.printed}, run(c.command, c.answers));
    EXPECT_NEAR(c.volume, measure(solid).volume, 1e-9);
  }
}

TEST_F(SolidEditCommandsTest, AnOffsetFaceMovesItsPlaneAndCountsAsAChange)
{
  const OdDbObjectId solid = box();
  select({solid});
  const Lines before = run("NumChanges");
  pick(solid, {face(faceFacing(solid, OdGeVector3d::kZAxis))});
  EXPECT_EQ(Lines{"eOk"}, run("OffsetFaces", {"1"}));
  EXPECT_NEAR(2.0, measure(solid).extents.maxPoint().z, 1e-9);
  EXPECT_NEAR(-1.0, measure(solid).extents.minPoint().z, 1e-9);
  OdDb3dSolidPtr opened = OdDb3dSolid::castFrom(solid.openObject().get());
  const int count = int(opened->modificationCount());
  opened.release();
  ASSERT_EQ(1u, before.size());
  EXPECT_EQ("   NumChanges: " + std::to_string(count - 1), before[0]);
  select({solid});
  EXPECT_EQ(Lines{"   NumChanges: " + std::to_string(count)}, run("NumChanges"));
  // A whole entity picked without faces is passed over; a line prints nothing.
  select({solid});
  EXPECT_TRUE(run("OffsetFaces").empty());
  select({append(OdDbLine::createObject().get(), db->getModelSpaceId())});
  EXPECT_TRUE(run("NumChanges").empty());
}

// A shell with no open face holds a cavity: its data reads back from a file as the same solid.
TEST_F(SolidEditCommandsTest, AClosedShellKeepsItsCavityThroughAFile)
{
  const OdDbObjectId solid = box();
  OdDb3dSolidPtr opened = OdDb3dSolid::castFrom(solid.openObject(OdDbObject::kForWrite).get());
  ASSERT_EQ(eOk, opened->shellBody(OdArray<OdDbSubentId>(), 0.5));
  opened.release();
  EXPECT_NEAR(7.0, measure(solid).volume, 1e-9);
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    useDatabase(read(save(db.get(), type, 23)));
    ASSERT_EQ(1u, modelSpaceIds().size());
    EXPECT_NEAR(7.0, measure(modelSpaceIds()[0]).volume, 1e-9);
  }
}

TEST_F(SolidEditCommandsTest, TransformFacesMovesFaceFiveByOneAlongItsNormal)
{
  const OdDbObjectId solid = box();
  select({solid});
  EXPECT_EQ(Lines{"eOk"}, run("TransformFaces"));
  const double volume = measure(solid).volume;
  EXPECT_TRUE(std::fabs(volume - 12.0) < 1e-9 || std::fabs(volume - 4.0) < 1e-9) << volume;
}

TEST_F(SolidEditCommandsTest, ChamferCutsTheEdgeOfFaceFive)
{
  const OdDbObjectId solid = box();
  // An edge of face 5: both its ends on that face's plane.
  OdDb3dSolidPtr opened = OdDb3dSolid::castFrom(solid.openObject().get());
  OdDbEntityPtr baseFace;
  ASSERT_EQ(eOk, opened->faceEntity(face(5), baseFace));
  OdGePlane plane;
  int planarity = 0;
  baseFace->getPlane(plane, planarity);
  OdInt32 edgeOfBase = 0, edgeAway = 0;
  for (OdInt32 i = 1; i <= 12; ++i) {
    OdDbEntityPtr edge;
    ASSERT_EQ(eOk, opened->edgeEntity(OdDbSubentId(OdDb::kEdgeSubentType, i), edge));
    OdDbLinePtr line = OdDbLine::castFrom(edge.get());
    ASSERT_FALSE(line.isNull());
    const bool on = std::fabs(plane.signedDistanceTo(line->startPoint())) < 1e-9 && std::fabs(plane.signedDistanceTo(line->endPoint())) < 1e-9;
    (on ? edgeOfBase : edgeAway) = i;
  }
  opened.release();
  pick(solid, {OdDbSubentId(OdDb::kEdgeSubentType, edgeOfBase)});
  EXPECT_EQ(Lines{"eOk"}, run("ChamferEdges", {"0.5", "0.5"}));
  EXPECT_NEAR(8.0 - 0.125 * 2.0, measure(solid).volume, 1e-9);
  // An edge away from face 5 (both ends off its plane) does not bound it.
  const OdDbObjectId other = box();
  pick(other, {OdDbSubentId(OdDb::kEdgeSubentType, edgeAway)});
  const Lines printed = run("ChamferEdges", {"0.5", "0.5"});
  EXPECT_EQ(1u, printed.size());
}

TEST_F(SolidEditCommandsTest, CopyAndExtrudePickedFacesMakeNewEntities)
{
  const OdDbObjectId solid = box();
  pick(solid, {face(1), OdDbSubentId(OdDb::kEdgeSubentType, 1), OdDbSubentId(OdDb::kVertexSubentType, 1)});
  EXPECT_EQ((Lines{"eOk", "eOk", "Error"}), run("CopySubent"));
  std::vector<OdDbObjectId> ids = modelSpaceIds();
  ASSERT_EQ(3u, ids.size());
  EXPECT_FALSE(OdDbRegion::castFrom(ids[1].openObject().get()).isNull());
  EXPECT_FALSE(OdDbLine::castFrom(ids[2].openObject().get()).isNull());
  // Two faces, two heights: two prisms of the face (2 by 2) standing out of the box.
  pick(solid, {face(faceFacing(solid, OdGeVector3d::kZAxis)), face(faceFacing(solid, OdGeVector3d::kXAxis))});
  EXPECT_EQ((Lines{"eOk", "eOk"}), run("ExtrudeSolid", {"3", "0.5"}));
  ids = modelSpaceIds();
  ASSERT_EQ(5u, ids.size());
  EXPECT_NEAR(12.0, measure(ids[3]).volume, 1e-9);
  EXPECT_NEAR(4.0, measure(ids[3]).extents.maxPoint().z, 1e-9);
  EXPECT_NEAR(2.0, measure(ids[4]).volume, 1e-9);
  EXPECT_NEAR(8.0, measure(solid).volume, 1e-9);
}

TEST_F(SolidEditCommandsTest, MoveTakesPickedFacesOrTheWholeEntity)
{
  const OdDbObjectId solid = box();
  pick(solid, {face(faceFacing(solid, OdGeVector3d::kXAxis))});
  EXPECT_TRUE(run("Move", {"0,0,0", "1,0,0"}).empty());
  EXPECT_NEAR(12.0, measure(solid).volume, 1e-9);
  EXPECT_NEAR(2.0, measure(solid).extents.maxPoint().x, 1e-9);
  select({solid});
  run("Scale", {"0,0,0", "2"});
  EXPECT_NEAR(96.0, measure(solid).volume, 1e-6);
}

// A region of straight edges extrudes straight up into a prism, an L-shaped one too (cut into
// convex pieces); a taper goes to the modeler, which makes no extrusion.
TEST_F(SolidEditCommandsTest, StraightRegionsExtrudeIntoPrisms)
{
  auto regionOf = [](std::initializer_list<OdGePoint3d> corners) {
    std::vector<OdGePoint3d> at(corners);
    OdArray<OdDbEntityPtr> lines;
    OdArray<OdDbEntity*> curves;
    for (size_t i = 0; i < at.size(); ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(at[i]);
      line->setEndPoint(at[(i + 1) % at.size()]);
      lines.append(line);
      curves.append(line.get());
    }
    OdRxObjectPtrArray regions;
    EXPECT_EQ(eOk, OdDbRegion::createFromCurves(curves, regions));
    return regions.isEmpty() ? OdDbRegionPtr() : OdDbRegion::castFrom(regions[0].get());
  };
  const OdDbRegionPtr square = regionOf({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(0, 2, 0)});
  const OdDbRegionPtr ell = regionOf({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(1, 1, 0),
                                      OdGePoint3d(1, 2, 0), OdGePoint3d(0, 2, 0)});
  ASSERT_FALSE(square.isNull());
  ASSERT_FALSE(ell.isNull());
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(eGeneralModelingFailure, solid->extrudeRegion(square.get(), 1.0, 0.1));
  ASSERT_EQ(eOk, solid->extrudeRegion(ell.get(), 2.0, 0.0));
  OdDb3dSolidPtr ellSolid = solid;
  const OdDbObjectId ellId = append(ellSolid.get(), db->getModelSpaceId());
  ellSolid.release();
  EXPECT_NEAR(6.0, measure(ellId).volume, 1e-9);
  EXPECT_NEAR(2.0, measure(ellId).extents.maxPoint().z, 1e-9);
  solid = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, solid->extrudeRegion(square.get(), -1.5, 0.0));
  const OdDbObjectId id = append(solid.get(), db->getModelSpaceId());
  solid.release();
  EXPECT_NEAR(6.0, measure(id).volume, 1e-9);
  EXPECT_NEAR(-0.75, measure(id).centroid.z, 1e-9);
}

// A surface of one planar face (the data of a square region): convertToRegion gives that face
// as a region; the modeler neither thickens nor slices it, so nothing else is added.
TEST_F(SolidEditCommandsTest, ASurfacesPlanarFacesBecomeRegions)
{
  OdArray<OdDbEntityPtr> lines;
  OdArray<OdDbEntity*> curves;
  const OdGePoint3d corners[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(0, 2, 0)};
  for (int i = 0; i < 4; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(corners[i]);
    line->setEndPoint(corners[(i + 1) % 4]);
    lines.append(line);
    curves.append(line.get());
  }
  OdRxObjectPtrArray regions;
  ASSERT_EQ(eOk, OdDbRegion::createFromCurves(curves, regions));
  ASSERT_EQ(1u, regions.size());
  OdDbSurfacePtr surface = OdDbSurface::createObject();
  const OdDbRegionPtr square = OdDbRegion::castFrom(regions[0].get());
  dynamic_cast<OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(surface.get()))
      ->setAcisData(dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(square.get()))->acisData());
  const OdDbObjectId id = append(surface.get(), db->getModelSpaceId());
  surface.release();
  select({append(OdDbLine::createObject().get(), db->getModelSpaceId()), id});
  EXPECT_TRUE(run("convertToRegion").empty());
  ASSERT_EQ(3u, modelSpaceIds().size());
  OdDbRegionPtr region = OdDbRegion::castFrom(modelSpaceIds()[2].openObject().get());
  ASSERT_FALSE(region.isNull());
  double area = 0.0;
  ASSERT_EQ(eOk, region->regionArea(area));
  EXPECT_NEAR(4.0, area, 1e-9);
  region.release();
  for (const char* command : {"thicken", "GetSlice"}) {
    SCOPED_TRACE(command);
    select({id});
    EXPECT_TRUE(run(command, {"1,0,0", "2,0,0"}).empty());
    EXPECT_EQ(3u, modelSpaceIds().size());
  }
  select({});
  EXPECT_EQ(Lines{"Nothing selected."}, run("thicken"));
}

// createFrom makes a plane surface of the first selected object when it is a closed planar
// curve or a region; a line, first in the selection, gives nothing.
TEST_F(SolidEditCommandsTest, CreateFromMakesPlaneSurfacesOfProfiles)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2.0);
  const OdDbObjectId circleId = append(circle.get(), db->getModelSpaceId());
  circle->setColorIndex(3);
  circle.release();
  const OdDbObjectId lineId = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  select({lineId, circleId});
  EXPECT_TRUE(run("createFrom").empty());
  ASSERT_EQ(2u, modelSpaceIds().size());
  select({circleId, lineId});
  EXPECT_TRUE(run("createFrom").empty());
  ASSERT_EQ(3u, modelSpaceIds().size());
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::castFrom(modelSpaceIds()[2].openObject().get());
  ASSERT_FALSE(surface.isNull());
  EXPECT_EQ(3, surface->colorIndex());
  OdArray<OdDbEntityPtr> regions;
  ASSERT_EQ(eOk, surface->convertToRegion(regions));
  ASSERT_EQ(1u, regions.size());
  double area = 0.0;
  ASSERT_EQ(eOk, OdDbRegion::castFrom(regions[0].get())->regionArea(area));
  EXPECT_NEAR(4.0 * 3.14159265358979, area, 1e-6);
  OdDbSurfacePtr none;
  EXPECT_EQ(eInvalidInput, OdDbSurface::createFrom(nullptr, none));
}

// Solids the face operations do not edit: not convex, or with curved faces; they stay as they
// were and the operation answers 3. Slicing needs planar faces only.
TEST_F(SolidEditCommandsTest, SolidsThatAreNotConvexBoxesAreRefusedAndKept)
{
  const OdDbObjectId solid = box();
  run("Box", {"1,1,1", "1"});
  const OdDbObjectId second = modelSpaceIds().back();
  {
    OdDb3dSolidPtr a = OdDb3dSolid::castFrom(solid.openObject(OdDbObject::kForWrite).get());
    OdDb3dSolidPtr b = OdDb3dSolid::castFrom(second.openObject().get());
    ASSERT_EQ(eOk, a->booleanOperation(0, b.get()));
    OdArray<OdDbSubentId> ids;
    ids.append(face(1));
    EXPECT_EQ(eNotImplementedYet, a->offsetFaces(ids, 0.5));
    // Two overlapping squares where the plane cuts.
    OdDbRegionPtr section;
    ASSERT_EQ(eOk, a->sectionByPlane(OdGePlane(OdGePoint3d(0, 0, 0.5), OdGeVector3d::kZAxis), section));
    double area = 0.0;
    ASSERT_EQ(eOk, section->regionArea(area));
    EXPECT_NEAR(7.0, area, 1e-9);
    OdDb3dSolidPtr other;
    ASSERT_EQ(eOk, a->sliceByPlane(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis), true, other));
    ASSERT_FALSE(other.isNull());
  }
  EXPECT_NEAR(8.0 + 8.0 - 1.0 - 4.0, measure(solid).volume, 1e-9);
  run("Sphere", {"5,5,5", "1"});
  OdDb3dSolidPtr sphere = OdDb3dSolid::castFrom(modelSpaceIds().back().openObject(OdDbObject::kForWrite).get());
  OdDb3dSolidPtr half;
  EXPECT_EQ(eNotImplementedYet, sphere->sliceByPlane(OdGePlane(OdGePoint3d(5, 5, 5), OdGeVector3d::kZAxis), true, half));
  EXPECT_TRUE(half.isNull());
}

TEST_F(SolidEditCommandsTest, SubentColoursAndMaterialsChangeTheFaceAndAreSaved)
{
  const OdDbObjectId solid = box();
  OdDbDictionaryPtr materials =
      OdDbDictionary::castFrom(odDbGetMaterialDictionaryId(db.get(), true).openObject(OdDbObject::kForWrite).get());
  OdDbMaterialPtr made = OdDbMaterial::createObject();
  made->setName(OdString(u"TestMaterial"));
  const OdDbObjectId material = materials->setAt(OdString(u"TestMaterial"), made.get());
  materials.release();
  made.release();
  const OdDbSubentId edge(OdDb::kEdgeSubentType, 1);
  pick(solid, {face(1)});
  run("SetSubentColor", {"1"});
  pick(solid, {face(2)});
  run("SetSubentMaterial");
  {
    // A true colour on an edge given through the solid.
    OdDb3dSolidPtr held = OdDb3dSolid::castFrom(solid.openObject(OdDbObject::kForWrite).get());
    OdCmColor trueColor;
    trueColor.setRGB(10, 20, 30);
    EXPECT_EQ(eOk, held->setSubentityColor(edge, trueColor));
    EXPECT_EQ(eInvalidInput, held->setSubentityColor(OdDbSubentId(OdDb::kVertexSubentType, 1), trueColor));
    EXPECT_EQ(eInvalidInput, held->setSubentityMaterial(edge, material));
    EXPECT_EQ(eInvalidInput, held->setSubentityColor(face(99), trueColor));
  }
  // The drawing itself, and read back from DWG and DXF.
  for (int type : {-1, 0, 1}) {
    OdDbDatabasePtr back = type < 0 ? db : read(save(db.get(), type, 29));
    OdDbObjectId id = type < 0 ? solid : back->idFromHandle(solid.getHandle(), false);
    OdDb3dSolidPtr held = OdDb3dSolid::castFrom(id.openObject().get());
    ASSERT_FALSE(held.isNull()) << type;
    OdCmColor color;
    ASSERT_EQ(eOk, held->subentityColor(face(1), color)) << type;
    EXPECT_EQ(1, color.colorIndex()) << type;
    // A face given no colour has none of its own: it draws in the solid's.
    EXPECT_EQ(eNotApplicable, held->subentityColor(face(3), color)) << type;
    ASSERT_EQ(eOk, held->subentityColor(edge, color)) << type;
    EXPECT_TRUE(color.isByColor()) << type;
    EXPECT_EQ(20, color.green()) << type;
    // The face's colour went to its four edges (one of which took the true colour after).
    int red = 0;
    for (OdInt32 i = 1; i <= 12; ++i)
      red += held->subentityColor(OdDbSubentId(OdDb::kEdgeSubentType, i), color) == eOk && !color.isByColor() &&
             color.colorIndex() == 1;
    EXPECT_GE(red, 3) << type;
    OdDbObjectId got;
    EXPECT_EQ(eDeletedEntry, held->subentityMaterial(face(1), got)) << type;
    ASSERT_EQ(eOk, held->subentityMaterial(face(2), got)) << type;
    EXPECT_EQ(material.getHandle(), got.getHandle()) << type;
    EXPECT_EQ(OdString(u"TestMaterial"), OdDbMaterial::castFrom(got.openObject().get())->name()) << type;
    // The command's mapper: box projection, tiling, object transform.
    OdGiMapperData mapper;
    mapper.vTiling = 3;
    EXPECT_EQ(eDeletedEntry, held->subentityMaterialMapper(face(1), mapper)) << type;
    ASSERT_EQ(eOk, held->subentityMaterialMapper(face(2), mapper)) << type;
    EXPECT_EQ(2, mapper.projection) << type;
    EXPECT_EQ(1, mapper.uTiling) << type;
    EXPECT_EQ(3, mapper.vTiling) << type;
    EXPECT_EQ(2, mapper.autoTransform) << type;
    EXPECT_EQ(OdGeMatrix3d(), mapper.transform) << type;
    EXPECT_EQ(eInvalidInput, held->subentityColor(OdDbSubentId(OdDb::kVertexSubentType, 1), color)) << type;
    EXPECT_EQ(eInvalidInput, held->subentityMaterial(edge, got)) << type;
  }
  // A solid outside a drawing has no materials to name.
  OdDb3dSolidPtr loose = OdDb3dSolid::createObject();
  OdDbObjectId none;
  EXPECT_EQ(eInvalidInput, loose->subentityMaterial(face(1), none));
}
}  // namespace solidEditCommandsTestFile
}  // namespace
