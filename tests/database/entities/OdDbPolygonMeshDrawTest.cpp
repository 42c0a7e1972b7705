// The polygon mesh on its vertex grid: drawing with face and edge markers and the faces that
// touch padded points hidden, explode into 3D faces, and the sub-entity markers of the curves
// and meshes (the entity base answers 4).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
// Keeps what the mesh primitive receives.
class GridRecordingDraw : public RecordingWorldDraw
{
public:
  struct Mesh
  {
    OdInt32 rows = 0, columns = 0;
    std::vector<OdGePoint3d> points;
    std::vector<OdGsMarker> faceMarkers, edgeMarkers;
    std::string visibility;  // one digit per face, empty when none is given
  };
  std::vector<Mesh> meshes;

  void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* points, const OdGiEdgeData* edges,
            const OdGiFaceData* faces, const OdGiVertexData*) override
  {
    Mesh m;
    m.rows = rows;
    m.columns = columns;
    m.points.assign(points, points + rows * columns);
    const OdInt32 faceCount = (rows - 1) * (columns - 1), edgeCount = rows * (columns - 1) + columns * (rows - 1);
    if (faces && faces->selectionMarkers()) m.faceMarkers.assign(faces->selectionMarkers(), faces->selectionMarkers() + faceCount);
    if (edges && edges->selectionMarkers()) m.edgeMarkers.assign(edges->selectionMarkers(), edges->selectionMarkers() + edgeCount);
    if (faces && faces->visibility())
      for (OdInt32 i = 0; i < faceCount; ++i) m.visibility += std::to_string(int(faces->visibility()[i]));
    meshes.push_back(m);
    add("mesh");
  }
};

class PolygonMeshDrawTest : public SymtabDrawingTest
{
protected:
  PolygonMeshDrawTest() : SymtabDrawingTest(true) {}

  // A resident M by N mesh; vertex k is at (k % 10, k / 10, 0) and has types[k] (simple when
  // types is shorter); count vertices are made.
  OdDbPolygonMeshPtr meshOf(OdInt16 m, OdInt16 n, int count, const std::vector<OdDb3dVertexType>& types = {})
  {
    OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
    add(mesh.get(), db->getModelSpaceId());
    mesh->setMCount(m);
    mesh->setNCount(n);
    for (int k = 0; k < count; ++k) {
      OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
      vertex->setPosition(OdGePoint3d(k % 10, k / 10, 0));
      mesh->addVertex(vertex.get(), k < int(types.size()) ? types[k] : k3dSimpleVertex);
    }
    return mesh;
  }
  std::vector<GridRecordingDraw::Mesh> drawn(const OdDbEntity* entity)
  {
    OdStaticRxObject<GridRecordingDraw> draw;
    draw.m_context.m_database = db;
    EXPECT_TRUE(entity->worldDraw(&draw));
    return draw.meshes;
  }
};

OdDbObjectIdArray idsOf(const OdDbObjectId& id)
{
  OdDbObjectIdArray ids;
  ids.push_back(id);
  return ids;
}

std::vector<OdGsMarker> run(OdGsMarker first, int count)
{
  std::vector<OdGsMarker> markers;
  for (int k = 0; k < count; ++k) markers.push_back(first + 4 * k);
  return markers;
}

// A 3 x 4 mesh closed in N: 3 rows of 5 points, each row ending with its first point; faces
// marked 4k + 1, edges 4k + 2; all visible. Closed in M too, the first row comes again.
TEST_F(PolygonMeshDrawTest, AClosedMeshRepeatsItsFirstColumnAndRow)
{
  OdDbPolygonMeshPtr mesh = meshOf(3, 4, 12);
  mesh->closeInN();
  std::vector<GridRecordingDraw::Mesh> meshes = drawn(mesh.get());
  ASSERT_EQ(1u, meshes.size());
  const GridRecordingDraw::Mesh& m = meshes[0];
  EXPECT_EQ(3, m.rows);
  EXPECT_EQ(5, m.columns);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(m.points[row * 5], m.points[row * 5 + 4]) << row;
    EXPECT_EQ(OdGePoint3d((row * 4 + 3) % 10, (row * 4 + 3) / 10, 0), m.points[row * 5 + 3]) << row;
  }
  EXPECT_EQ(run(5, 8), m.faceMarkers);
  EXPECT_EQ(run(6, 22), m.edgeMarkers);
  EXPECT_EQ("", m.visibility);

  mesh->closeInM();
  meshes = drawn(mesh.get());
  ASSERT_EQ(1u, meshes.size());
  EXPECT_EQ(4, meshes[0].rows);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(meshes[0].points[j], meshes[0].points[15 + j]) << j;
  OdRxObjectPtrArray faces;
  ASSERT_EQ(eOk, mesh->explode(faces));
  EXPECT_EQ(12u, faces.size());
}

// Missing vertices of the last row are origin points; the faces touching them are hidden and
// not exploded. Closed in M, the faces between the padded row and the repeated first row are
// hidden too.
TEST_F(PolygonMeshDrawTest, FacesTouchingPaddedPointsAreHiddenAndNotExploded)
{
  struct Case
  {
    const char* name;
    bool closedInM;
    OdInt32 rows;
    const char* visibility;
    unsigned exploded;
  };
  const Case kCases[] = {
      {"open", false, 3, "1100", 2},
      {"closed in M", true, 4, "110000", 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbPolygonMeshPtr mesh = meshOf(3, 3, 7);  // the last row holds one vertex
    if (c.closedInM) mesh->closeInM();
    const std::vector<GridRecordingDraw::Mesh> meshes = drawn(mesh.get());
    ASSERT_EQ(1u, meshes.size());
    EXPECT_EQ(c.rows, meshes[0].rows);
    EXPECT_EQ(3, meshes[0].columns);
    EXPECT_EQ(OdGePoint3d(6, 0, 0), meshes[0].points[6]);
    EXPECT_EQ(OdGePoint3d(), meshes[0].points[7]);
    EXPECT_EQ(OdGePoint3d(), meshes[0].points[8]);
    EXPECT_EQ(c.visibility, meshes[0].visibility);
    OdRxObjectPtrArray faces;
    ASSERT_EQ(eOk, mesh->explode(faces));
    ASSERT_EQ(c.exploded, faces.size());
    OdDbFacePtr face = OdDbFace::castFrom(faces[1].get());
    ASSERT_TRUE(face.get());
    OdGePoint3d corner;
    const OdGePoint3d want[4] = {OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(4, 0, 0)};
    for (OdUInt16 i = 0; i < 4; ++i) {
      face->getVertexAt(i, corner);
      EXPECT_EQ(want[i], corner) << i;
    }
    EXPECT_EQ(mesh->layerId(), face->layerId());
  }
}

// One row, or too few vertices for two rows, draws nothing and explodes into nothing with 147.
TEST_F(PolygonMeshDrawTest, ADegenerateGridDrawsAndExplodesNothing)
{
  struct Case
  {
    const char* name;
    OdInt16 m, n;
    int vertices;
  };
  const Case kCases[] = {{"M count 1", 1, 4, 4}, {"N count 1", 4, 1, 4}, {"one row of vertices", 3, 3, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbPolygonMeshPtr mesh = meshOf(c.m, c.n, c.vertices);
    EXPECT_TRUE(drawn(mesh.get()).empty());
    OdRxObjectPtrArray faces;
    EXPECT_EQ(eDegenerateGeometry, mesh->explode(faces));
    EXPECT_TRUE(faces.empty());
  }
}

// A fitted mesh draws its fit vertices on the density grid with SPLFRAME off and its control
// vertices on the M by N grid with SPLFRAME on; without fit vertices it draws the simple ones.
TEST_F(PolygonMeshDrawTest, AFittedMeshDrawsItsSurfaceOrItsFrame)
{
  std::vector<OdDb3dVertexType> types(4, k3dControlVertex);
  types.resize(4 + 9, k3dFitVertex);
  OdDbPolygonMeshPtr fitted = meshOf(2, 2, 13, types);
  fitted->setSurfaceType(6);
  fitted->setMDensity(3);
  fitted->setNDensity(3);
  for (bool frame : {false, true}) {
    SCOPED_TRACE(frame);
    db->setSPLFRAME(frame);
    const std::vector<GridRecordingDraw::Mesh> meshes = drawn(fitted.get());
    ASSERT_EQ(1u, meshes.size());
    EXPECT_EQ(frame ? 2 : 3, meshes[0].rows);
    EXPECT_EQ(frame ? 2 : 3, meshes[0].columns);
    EXPECT_EQ(frame ? OdGePoint3d(0, 0, 0) : OdGePoint3d(4, 0, 0), meshes[0].points[0]);
  }
  db->setSPLFRAME(false);
  OdDbPolygonMeshPtr plain = meshOf(2, 2, 4);
  plain->setSurfaceType(6);
  plain->setMDensity(3);
  plain->setNDensity(3);
  const std::vector<GridRecordingDraw::Mesh> meshes = drawn(plain.get());
  ASSERT_EQ(1u, meshes.size());
  EXPECT_EQ(2, meshes[0].rows);
}

// Polygon mesh markers on a 3 x 4 grid closed in N (3 rows of 5 points): 8 faces, 22 edges,
// 15 vertices; the path ends with the mesh's id after the containers it was picked through.
TEST_F(PolygonMeshDrawTest, PolygonMeshMarkersNameFacesEdgesAndVerticesOfTheGrid)
{
  OdDbPolygonMeshPtr mesh = meshOf(3, 4, 12);
  mesh->closeInN();
  struct Case
  {
    OdDb::SubentType type;
    OdInt32 index;
    OdResult result;
    OdGsMarker marker;
  };
  const Case kCases[] = {
      {OdDb::kFaceSubentType, 1, eOk, 5},          {OdDb::kFaceSubentType, 8, eOk, 33},
      {OdDb::kFaceSubentType, 9, eInvalidInput, 0}, {OdDb::kEdgeSubentType, 22, eOk, 90},
      {OdDb::kEdgeSubentType, 23, eInvalidInput, 0}, {OdDb::kVertexSubentType, 15, eOk, 63},
      {OdDb::kVertexSubentType, 0, eInvalidInput, 0}, {OdDb::kClassSubentType, 1, eWrongSubentityType, 0},
  };
  const OdDbObjectIdArray containers = idsOf(db->getModelSpaceId());
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.type) * 100 + c.index);
    OdArray<OdInt32> markers;
    const OdDbFullSubentPath path(idsOf(mesh->objectId()), OdDbSubentId(c.type, c.index));
    ASSERT_EQ(c.result, mesh->getGsMarkersAtSubentPath(path, markers));
    if (c.result != eOk) {
      EXPECT_TRUE(markers.isEmpty());
      continue;
    }
    ASSERT_EQ(1u, markers.size());
    EXPECT_EQ(c.marker, markers[0]);
    OdDbFullSubentPathArray paths;
    ASSERT_EQ(eOk, mesh->getSubentPathsAtGsMarker(c.type, c.marker, OdGePoint3d(), OdGeMatrix3d(), paths, &containers));
    ASSERT_EQ(1u, paths.size());
    EXPECT_EQ(OdDbSubentId(c.type, c.index), paths[0].subentId());
    ASSERT_EQ(2u, paths[0].objectIds().size());
    EXPECT_EQ(db->getModelSpaceId(), paths[0].objectIds()[0]);
    EXPECT_EQ(mesh->objectId(), paths[0].objectIds()[1]);
  }
  // Markers that name nothing, or another type than the one asked.
  struct Bad
  {
    OdDb::SubentType type;
    OdGsMarker marker;
    OdResult result;
  };
  const Bad kBad[] = {
      {OdDb::kFaceSubentType, 4, eInvalidInput},  {OdDb::kFaceSubentType, 1, eInvalidInput},
      {OdDb::kFaceSubentType, 12, eInvalidInput}, {OdDb::kFaceSubentType, 6, eWrongSubentityType},
      {OdDb::kClassSubentType, 9, eWrongSubentityType}, {OdDb::kFaceSubentType, 37, eInvalidInput},
  };
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.marker);
    OdDbFullSubentPathArray paths;
    EXPECT_EQ(b.result, mesh->getSubentPathsAtGsMarker(b.type, b.marker, OdGePoint3d(), OdGeMatrix3d(), paths));
    EXPECT_TRUE(paths.isEmpty());
  }
  // Without containers the path is the mesh alone.
  OdDbFullSubentPathArray paths;
  ASSERT_EQ(eOk, mesh->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 6, OdGePoint3d(), OdGeMatrix3d(), paths));
  EXPECT_EQ(idsOf(mesh->objectId()), paths[0].objectIds());

  // A fitted mesh outside a drawing cannot say which grid it shows.
  OdDbPolygonMeshPtr loose = OdDbPolygonMesh::createObject();
  loose->setMCount(2);
  loose->setNCount(2);
  loose->setSurfaceType(5);
  OdArray<OdInt32> markers;
  EXPECT_EQ(eNotApplicable, loose->getGsMarkersAtSubentPath(
                                OdDbFullSubentPath(OdDbObjectIdArray(), OdDbSubentId(OdDb::kFaceSubentType, 1)), markers));
}

// Polyface mesh markers: two quadrilateral faces are 5 and 9, their edges 6 to 34.
TEST_F(PolygonMeshDrawTest, PolyfaceMeshMarkersCountTheCornersOfItsFaces)
{
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  add(mesh.get(), db->getModelSpaceId());
  for (int k = 0; k < 6; ++k) {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(OdGePoint3d(k % 3, k / 3, 0));
    mesh->appendVertex(v.get());
  }
  const OdInt16 kFaces[2][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}};
  for (const auto& numbers : kFaces) {
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, numbers[i]);
    mesh->appendFaceRecord(face.get());
  }
  auto markerOf = [&](OdDb::SubentType type, OdInt32 index, OdArray<OdInt32>& markers) {
    return mesh->getGsMarkersAtSubentPath(OdDbFullSubentPath(OdDbObjectIdArray(), OdDbSubentId(type, index)), markers);
  };
  OdArray<OdInt32> markers;
  for (OdInt32 i = 1; i <= 2; ++i) ASSERT_EQ(eOk, markerOf(OdDb::kFaceSubentType, i, markers));
  for (OdInt32 i = 1; i <= 8; ++i) ASSERT_EQ(eOk, markerOf(OdDb::kEdgeSubentType, i, markers));
  std::vector<OdInt32> want = {5, 9};
  for (OdGsMarker m : run(6, 8)) want.push_back(m);
  EXPECT_EQ(want, std::vector<OdInt32>(markers.begin(), markers.end()));
  EXPECT_EQ(eInvalidInput, markerOf(OdDb::kFaceSubentType, 3, markers));
  EXPECT_EQ(eInvalidInput, markerOf(OdDb::kVertexSubentType, 9, markers));
  EXPECT_EQ(eWrongSubentityType, markerOf(OdDb::kNullSubentType, 1, markers));
  OdDbFullSubentPathArray paths;
  ASSERT_EQ(eOk, mesh->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 34, OdGePoint3d(), OdGeMatrix3d(), paths));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(OdDbSubentId(OdDb::kEdgeSubentType, 8), paths[0].subentId());
  EXPECT_EQ(eInvalidInput, mesh->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 38, OdGePoint3d(), OdGeMatrix3d(), paths));
  EXPECT_EQ(1u, paths.size());
}

// Curves and 3D faces: the marker is the index of an edge or a vertex, 1 to the number of
// vertices (of the path, for the 2D polyline; 4 for a face); anything else gives 5. The entity
// base answers 4 and has no sub-entity to give.
TEST_F(PolygonMeshDrawTest, CurveAndFaceMarkersAreVertexIndices)
{
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  for (unsigned i = 0; i < 3; ++i) light->addVertexAt(i, OdGePoint2d(i, 0));
  add(light.get(), db->getModelSpaceId());
  OdDb2dPolylinePtr flat = OdDb2dPolyline::createObject();
  add(flat.get(), db->getModelSpaceId());
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(i, 0, 0));
    if (i == 2) v->setVertexType(k2dSplineCtlVertex);  // a frame point is not on the path
    flat->appendVertex(v.get());
  }
  OdDb3dPolylinePtr spatial = OdDb3dPolyline::createObject();
  add(spatial.get(), db->getModelSpaceId());
  for (int i = 0; i < 5; ++i) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(OdGePoint3d(i, i, i));
    spatial->appendVertex(v.get());
  }
  OdDbFacePtr face = OdDbFace::createObject();
  add(face.get(), db->getModelSpaceId());
  struct Case
  {
    const char* name;
    const OdDbEntity* entity;
    OdInt32 count;
  };
  const Case kCases[] = {{"lightweight", light.get(), 3}, {"2D", flat.get(), 2}, {"3D", spatial.get(), 5}, {"face", face.get(), 4}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (OdDb::SubentType type : {OdDb::kEdgeSubentType, OdDb::kVertexSubentType}) {
      OdArray<OdInt32> markers;
      ASSERT_EQ(eOk, c.entity->getGsMarkersAtSubentPath(OdDbFullSubentPath(OdDbObjectIdArray(), OdDbSubentId(type, c.count)), markers));
      ASSERT_EQ(1u, markers.size());
      EXPECT_EQ(c.count, markers[0]);
      EXPECT_EQ(eInvalidInput, c.entity->getGsMarkersAtSubentPath(
                                   OdDbFullSubentPath(OdDbObjectIdArray(), OdDbSubentId(type, c.count + 1)), markers));
      OdDbFullSubentPathArray paths;
      ASSERT_EQ(eOk, c.entity->getSubentPathsAtGsMarker(type, 1, OdGePoint3d(), OdGeMatrix3d(), paths));
      ASSERT_EQ(1u, paths.size());
      EXPECT_EQ(OdDbFullSubentPath(idsOf(c.entity->objectId()), OdDbSubentId(type, 1)), paths[0]);
      EXPECT_EQ(eInvalidInput, c.entity->getSubentPathsAtGsMarker(type, 0, OdGePoint3d(), OdGeMatrix3d(), paths));
    }
    OdDbFullSubentPathArray paths;
    EXPECT_EQ(eInvalidInput, c.entity->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 1, OdGePoint3d(), OdGeMatrix3d(), paths));
    EXPECT_TRUE(paths.isEmpty());
  }

  // A spline-fit 3D polyline counts its fit vertices with SPLFRAME off, the others with it on;
  // outside a drawing it cannot tell (4).
  ASSERT_EQ(eOk, spatial->splineFit(k3dQuadSplinePoly, 2));
  OdArray<OdInt32> markers;
  // Five frame points, seven fit points.
  const OdDbFullSubentPath sixth(OdDbObjectIdArray(), OdDbSubentId(OdDb::kVertexSubentType, 6));
  db->setSPLFRAME(false);
  EXPECT_EQ(eOk, spatial->getGsMarkersAtSubentPath(sixth, markers));
  db->setSPLFRAME(true);
  EXPECT_EQ(eInvalidInput, spatial->getGsMarkersAtSubentPath(sixth, markers));
  db->setSPLFRAME(false);
  OdDb3dPolylinePtr loose = OdDb3dPolyline::createObject();
  loose->setPolyType(k3dQuadSplinePoly);
  EXPECT_EQ(eNotApplicable, loose->getGsMarkersAtSubentPath(sixth, markers));

  OdDbLinePtr line = OdDbLine::createObject();
  OdDbFullSubentPathArray paths;
  EXPECT_EQ(eNotApplicable, line->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 1, OdGePoint3d(), OdGeMatrix3d(), paths));
  EXPECT_EQ(eNotApplicable, line->getGsMarkersAtSubentPath(sixth, markers));
  EXPECT_EQ(eNotApplicable, line->addSubentPaths(paths));
  EXPECT_EQ(eNotApplicable, line->deleteSubentPaths(paths));
  EXPECT_EQ(eNotApplicable, line->transformSubentPathsBy(paths, OdGeMatrix3d()));
  OdGeExtents3d extents;
  EXPECT_EQ(eNotApplicable, line->getSubentPathGeomExtents(sixth, extents));
  EXPECT_TRUE(line->subentPtr(sixth).isNull());
}

}  // namespace
