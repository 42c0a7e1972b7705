// Picking the faces, edges and vertices of solids, regions and surfaces by the selection markers
// they are drawn with (4 x index + type), and the markers of a face or an edge.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbPlaneSurface.h"
#include "database/modeler/OdDbPlaneSurfaceImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "frontend/kit.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrVertex.h"
#include "runtime/OdError.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/modeler/geometry/modelerTestBodies.h"

namespace
{
namespace modelerSubentMarkersTestFile
{
// Stores a 1 x 2 x 3 box as SAT text in a solid and asks that solid in both directions: from a
// marker to sub-entity paths, and from a path back to markers. The two directions are checked
// against each other and against the markers a second body, read from the same text, draws with. A
// sphere, a region and a plane surface then take the solid's place. The database at first only
// lends two container ids; the last test appends the solid to it, because B-rep handles are bound
// through an object id.
class ModelerSubentMarkers : public testing::Test
{
protected:
  // Declared first, so it is destroyed last, after the database that its host created.
  FrontEndKit kit;
  void SetUp() override
  {
    // A fatal failure in SetUp keeps gtest from running the test body, so no test meets a solid
    // without its data.
    ACIS::File box;
    ASSERT_TRUE(box.buildBox(1, 2, 3)) << box.lastError();
    ASSERT_TRUE(box.write(boxText, ACIS::File::kSat | 700)) << box.lastError();
    solid = OdDb3dSolid::createObject();
    implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, boxText, {}});
    db = kit.host().createDatabase(true);
    stack.push_back(db->getModelSpaceId());
    stack.push_back(db->getPaperSpaceId());
  }
  // Kept past SetUp: the drawing test reads it into a second body, and face and edge numbers can
  // be compared only because both come from the same text.
  std::string boxText;
  // Not in the database until the last test appends it, so until then the tests can count its id
  // in a path but not compare it with a known one.
  OdDb3dSolidPtr solid;
  OdDbDatabasePtr db;
  OdDbObjectIdArray stack;  // two containers the paths start with
};

struct PathCase
{
  OdDb::SubentType type;
  OdInt32 marker;
  OdResult result;
  // Empty for a refused marker, which also demands that the call gave no path at all.
  std::set<OdInt32> indices;  // of the paths given (of the type asked)
};

TEST_F(ModelerSubentMarkers, AMarkerPicksItsFaceEdgeOrVertexOrTheFacesAboutAnEdge)
{
  // Index and type come from dividing by 4: 25 = 4 x 6 + 1 is face 6, 14 = 4 x 3 + 2 is edge 3, 35
  // = 4 x 8 + 3 is vertex 8. The box has 6 faces, 12 edges and 8 vertices, numbered from 1. A
  // malformed marker gives eInvalidInput, a type the marker cannot serve eWrongSubentityType, and
  // a well-formed marker beyond the body eInvalidIndex. The last row asks for faces at edge 13,
  // which no face lists.
  const PathCase cases[] = {
      {OdDb::kFaceSubentType, 5, eOk, {1}},
      {OdDb::kFaceSubentType, 25, eOk, {6}},
      {OdDb::kEdgeSubentType, 14, eOk, {3}},
      {OdDb::kVertexSubentType, 7, eOk, {1}},
      {OdDb::kVertexSubentType, 35, eOk, {8}},
      {OdDb::kFaceSubentType, 16, eInvalidInput, {}},    // a multiple of 4 names nothing
      {OdDb::kEdgeSubentType, 2, eInvalidInput, {}},     // below 5
      {OdDb::kEdgeSubentType, -14, eInvalidInput, {}},
      {OdDb::kVertexSubentType, 14, eWrongSubentityType, {}},
      {OdDb::kEdgeSubentType, 5, eWrongSubentityType, {}},
      {OdDb::kNullSubentType, 5, eWrongSubentityType, {}},
      {OdDb::kFaceSubentType, 29, eInvalidIndex, {}},    // face 7 of six
      {OdDb::kEdgeSubentType, 4 * 13 + 2, eInvalidIndex, {}},
      {OdDb::kFaceSubentType, 4 * 13 + 2, eInvalidIndex, {}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.marker);
    // A new array for each row, so paths of one row cannot pass for those of the next.
    OdDbFullSubentPathArray paths;
    EXPECT_EQ(c.result, solid->getSubentPathsAtGsMarker(c.type, c.marker, OdGePoint3d::kOrigin, OdGeMatrix3d::kIdentity,
                                                        paths, &stack));
    // A set, since the order of the paths plays no part here.
    std::set<OdInt32> indices;
    for (const OdDbFullSubentPath& path : paths) {
      EXPECT_EQ(c.type, path.subentId().type());
      EXPECT_EQ(3u, path.objectIds().size());  // the two containers, then the solid's own id
      indices.insert(OdInt32(path.subentId().index()));
    }
    EXPECT_EQ(c.indices, indices);
  }
}

// Faces asked at an edge's marker: the two faces whose loops run along that edge.
TEST_F(ModelerSubentMarkers, TheFacesAboutAnEdgeAreThoseThatListItsMarker)
{
  // The markers asked run from 6 (edge 1) to 50 (edge 12).
  for (OdInt32 edge = 1; edge <= 12; ++edge) {
    SCOPED_TRACE(edge);
    OdDbFullSubentPathArray paths;
    // No container stack is given this time, so each path holds the solid's own id alone.
    ASSERT_EQ(eOk, solid->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 4 * edge + 2, OdGePoint3d::kOrigin,
                                                   OdGeMatrix3d::kIdentity, paths));
    // Fatal, because the next line indexes both paths.
    ASSERT_EQ(2u, paths.size());
    EXPECT_NE(paths[0].subentId().index(), paths[1].subentId().index());
    for (const OdDbFullSubentPath& path : paths) {
      EXPECT_EQ(1u, path.objectIds().size());
      // The way back: each face found must list the marker it was found by, so the two queries
      // cannot disagree about which edges bound a face.
      OdArray<OdInt32> markers;
      ASSERT_EQ(eOk, solid->getGsMarkersAtSubentPath(path, markers));
      EXPECT_TRUE(markers.contains(4 * edge + 2));
    }
  }
}

TEST_F(ModelerSubentMarkers, AFaceListsItsOwnMarkerThenItsEdgesAndAnEdgeItsOwn)
{
  // The path carries no object ids; the solid answers from the type and index alone.
  auto markersOf = [&](OdDb::SubentType type, OdInt32 index, OdArray<OdInt32>& markers) {
    return solid->getGsMarkersAtSubentPath(OdDbFullSubentPath(OdDbObjectIdArray(), OdDbSubentId(type, index)), markers);
  };
  std::set<OdInt32> edgesOfFaces;
  for (OdInt32 face = 1; face <= 6; ++face) {
    OdArray<OdInt32> markers;
    ASSERT_EQ(eOk, markersOf(OdDb::kFaceSubentType, face, markers));
    // A rectangular face has its own marker and four edges, so 1 + 4 entries.
    ASSERT_EQ(5u, markers.size()) << face;
    // The face's own marker has a fixed place, the first: 5 for face 1, 25 for face 6. The loop
    // below therefore starts at 1 and expects edge markers only, those with remainder 2.
    EXPECT_EQ(4 * face + 1, markers[0]);
    for (unsigned i = 1; i < markers.size(); ++i) {
      EXPECT_EQ(2, markers[i] % 4);
      edgesOfFaces.insert(markers[i]);
    }
  }
  // Six faces with four edges each make 24 entries, which fall together to 12 different markers.
  EXPECT_EQ(12u, edgesOfFaces.size());  // every edge of the box, each on two faces
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, markersOf(OdDb::kEdgeSubentType, 3, markers));
  EXPECT_EQ(std::vector<OdInt32>{14}, std::vector<OdInt32>(markers.begin(), markers.end()));
  // Emptied so that the isEmpty check after the refused calls speaks of those calls and not of the
  // 14 found above.
  markers.clear();
  // Vertices can be picked by a marker, yet asking for the markers of a vertex is refused by type.
  // The type is judged before the index, as index 1 would be valid.
  EXPECT_EQ(eWrongSubentityType, markersOf(OdDb::kVertexSubentType, 1, markers));
  EXPECT_EQ(eWrongSubentityType, markersOf(OdDb::kNullSubentType, 1, markers));
  EXPECT_EQ(eInvalidIndex, markersOf(OdDb::kFaceSubentType, 7, markers));
  // Numbering starts at 1, so index 0 is out of range just as face 7 is.
  EXPECT_EQ(eInvalidIndex, markersOf(OdDb::kEdgeSubentType, 0, markers));
  EXPECT_TRUE(markers.isEmpty());
  // A solid without a body names nothing.
  EXPECT_EQ(eInvalidIndex, OdDb3dSolid::createObject()->getGsMarkersAtSubentPath(
                               OdDbFullSubentPath(OdDbObjectIdArray(), OdDbSubentId(OdDb::kFaceSubentType, 1)), markers));
  // Marker 5 is well formed and fits a face, so what fails without a body is the index, not the
  // input.
  OdDbFullSubentPathArray paths;
  EXPECT_EQ(eInvalidIndex, OdDb3dSolid::createObject()->getSubentPathsAtGsMarker(
                               OdDb::kFaceSubentType, 5, OdGePoint3d::kOrigin, OdGeMatrix3d::kIdentity, paths));
}

// The markers the body is drawn with pick what was drawn: each edge's marker gives the edge
// with the drawn ends, each face's marker a face in whose plane the drawn facets lie.
TEST_F(ModelerSubentMarkers, TheDrawnMarkersPickWhatWasDrawn)
{
  OdSmartPtr<OdAcisModelerGeometry> body = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  std::string reason;
  ASSERT_TRUE(body->read(boxText, reason)) << reason;
  BrepRecordingDraw edges;
  ASSERT_TRUE(body->draw(&edges, OdModelerGeometry::kDrawEdges));
  std::set<OdGsMarker> edgeMarkers;
  for (const BrepRecordingDraw::Call& call : edges.calls) {
    // The recorder logs other kinds of calls too; only polylines stand for edges here.
    if (call.kind != "polyline") continue;
    edgeMarkers.insert(call.marker);
    OdDbFullSubentPathArray paths;
    ASSERT_EQ(eOk, solid->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, OdInt32(call.marker), OdGePoint3d::kOrigin,
                                                   OdGeMatrix3d::kIdentity, paths));
    ASSERT_EQ(1u, paths.size());
    // The edges of a box are straight, so the sub-entity comes back as a line; the cast gives null
    // for any other class.
    OdDbLinePtr line = OdDbLine::castFrom(solid->subentPtr(paths[0]).get());
    ASSERT_FALSE(line.isNull());
    const OdGePoint3d& a = call.points.front();
    const OdGePoint3d& b = call.points.back();
    // Either direction is accepted: the drawn polyline may run against the line's start and end.
    EXPECT_TRUE((a.isEqualTo(line->startPoint()) && b.isEqualTo(line->endPoint())) ||
                (b.isEqualTo(line->startPoint()) && a.isEqualTo(line->endPoint())))
        << call.marker;
  }
  // Without this count a body that drew nothing would pass, since the loop above would have had
  // nothing to check.
  EXPECT_EQ(12u, edgeMarkers.size());
  BrepRecordingDraw facets;
  ASSERT_TRUE(body->draw(&facets, OdModelerGeometry::kDrawFacets));
  std::set<OdGsMarker> faceMarkers;
  for (const BrepRecordingDraw::Call& call : facets.calls) {
    if (call.kind != "shell") continue;
    faceMarkers.insert(call.marker);
    OdDbFullSubentPathArray paths;
    ASSERT_EQ(eOk, solid->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, OdInt32(call.marker), OdGePoint3d::kOrigin,
                                                   OdGeMatrix3d::kIdentity, paths));
    ASSERT_EQ(1u, paths.size());
    // A face comes back as a region, which can give its plane.
    OdDbRegionPtr face = OdDbRegion::castFrom(solid->subentPtr(paths[0]).get());
    ASSERT_FALSE(face.isNull());
    OdGePlane plane;
    int planarity = 0;
    ASSERT_EQ(eOk, face->getPlane(plane, planarity));
    // The six faces lie in six different planes, so a marker that picked the wrong face would
    // leave drawn points off the plane, by at least 1 for the opposite face.
    for (const OdGePoint3d& p : call.points) EXPECT_NEAR(0.0, plane.signedDistanceTo(p), 1e-9) << call.marker;
  }
  EXPECT_EQ(6u, faceMarkers.size());
}

// A whole sphere's one face has no loop: its markers are its own alone, and it has no edge to
// pick.
TEST_F(ModelerSubentMarkers, ASpheresFaceHasNoEdgeMarkers)
{
  ACIS::File ball;
  ASSERT_TRUE(ball.buildSphere(2)) << ball.lastError();
  std::string text;
  ASSERT_TRUE(ball.write(text, ACIS::File::kSat | 700)) << ball.lastError();
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  implOf(sphere.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, sphere->getGsMarkersAtSubentPath(
                     OdDbFullSubentPath(OdDbObjectIdArray(), OdDbSubentId(OdDb::kFaceSubentType, 1)), markers));
  EXPECT_EQ(std::vector<OdInt32>{5}, std::vector<OdInt32>(markers.begin(), markers.end()));
  OdDbFullSubentPathArray paths;
  // Marker 6 = 4 x 1 + 2 means edge 1. It is asked for faces, and as no face lists it the answer
  // is eInvalidIndex with no path.
  EXPECT_EQ(eInvalidIndex, sphere->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 6, OdGePoint3d::kOrigin,
                                                            OdGeMatrix3d::kIdentity, paths));
  EXPECT_TRUE(paths.isEmpty());
}

// A region's one face is about its edge; a surface names itself alone, whatever the caller's
// id path.
TEST_F(ModelerSubentMarkers, RegionsAndSurfacesAnswerAsSolidsDo)
{
  OdDbRegionPtr region = OdDbRegion::createObject();
  implOf(region.get())->setAcisData(OdDbAcisBlock{true, false, kModelerDisc, {}});
  OdDbFullSubentPathArray paths;
  // The disc has one face and one edge, so edge marker 6 leads to one face, not two as on the box.
  // The ids are the two containers and the region's own.
  ASSERT_EQ(eOk, region->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 6, OdGePoint3d::kOrigin,
                                                  OdGeMatrix3d::kIdentity, paths, &stack));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(OdDbSubentId(OdDb::kFaceSubentType, 1), paths[0].subentId());
  EXPECT_EQ(3u, paths[0].objectIds().size());
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, region->getGsMarkersAtSubentPath(paths[0], markers));
  EXPECT_EQ((std::vector<OdInt32>{5, 6}), std::vector<OdInt32>(markers.begin(), markers.end()));

  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  implOf(surface.get())->setAcisData(OdDbAcisBlock{true, false, kModelerDisc, {}});
  // The array still holds the region's path, which would spoil the count below.
  paths.clear();
  // The same stack is passed as for the region, yet one id comes back: the containers are left
  // out.
  ASSERT_EQ(eOk, surface->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 6, OdGePoint3d::kOrigin,
                                                   OdGeMatrix3d::kIdentity, paths, &stack));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(OdDbSubentId(OdDb::kEdgeSubentType, 1), paths[0].subentId());
  EXPECT_EQ(1u, paths[0].objectIds().size());
}
// A B-rep handle bound to a sub-entity of a solid in the drawing: the handle's kind must fit
// the path's type.
TEST_F(ModelerSubentMarkers, AHandleIsBoundToTheSubentityThePathNames)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(model.isNull());
  const OdDbObjectId solidId = model->appendEntity(solid.get());
  const OdDbObjectId lineId = model->appendEntity(OdDbLine::createObject().get());
  // Ends the write access to model space before the paths are resolved.
  model.release();
  // Never given a body: what gets bound is found through the ids in the path, not in this object.
  OdSmartPtr<OdAcisModelerGeometry> any = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  auto path = [](const OdDbObjectId& id, OdDb::SubentType type, OdInt32 index) {
    OdDbObjectIdArray ids;
    // A null id is dropped, so the "no ids" row has a truly empty id array.
    if (!id.isNull()) ids.push_back(id);
    return OdDbFullSubentPath(ids, OdDbSubentId(type, index));
  };
  OdBrFace face;
  OdBrEdge edge;
  OdBrVertex vertex;
  OdBrBrep root;
  // The handles are shared between rows, so their order matters: the root is bound by "the body"
  // and then offered a face path that is refused. The isNull check after the loop shows that the
  // refusal left the earlier binding in place.
  const struct
  {
    const char* what;
    OdBrEntity* handle;
    OdDbFullSubentPath path;
    OdResult result;
  } cases[] = {
      {"face 2", &face, path(solidId, OdDb::kFaceSubentType, 2), eOk},
      {"edge 3", &edge, path(solidId, OdDb::kEdgeSubentType, 3), eOk},
      {"vertex 8", &vertex, path(solidId, OdDb::kVertexSubentType, 8), eOk},
      {"the body", &root, path(solidId, OdDb::kNullSubentType, 0), eOk},
      {"a face as an edge", &face, path(solidId, OdDb::kEdgeSubentType, 1), eInvalidInput},
      {"the body as a face at 0", &root, path(solidId, OdDb::kFaceSubentType, 0), eInvalidInput},
      {"face 7 of six", &face, path(solidId, OdDb::kFaceSubentType, 7), eInvalidInput},
      {"no ids", &face, path(OdDbObjectId(), OdDb::kFaceSubentType, 1), eInvalidInput},
      {"a line", &edge, path(lineId, OdDb::kEdgeSubentType, 1), eInvalidInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result, any->bindSubentity(*c.handle, c.path));
    // Refused rows have nothing to read back, and the whole body has no sub-entity id to compare.
    if (c.result != eOk || c.path.subentId().type() == OdDb::kNullSubentType) continue;
    OdDbFullSubentPath named;
    ASSERT_EQ(odbrOK, c.handle->getSubentPath(named));
    EXPECT_EQ(c.path.subentId(), named.subentId());
  }
  EXPECT_FALSE(root.isNull());
  // A line's id is refused by a returned code, but the id of a layer, which is no entity, raises
  // OdError.
  EXPECT_THROW(any->bindSubentity(face, path(db->getLayerZeroId(), OdDb::kFaceSubentType, 1)), OdError);
}
}  // namespace modelerSubentMarkersTestFile
}  // namespace
