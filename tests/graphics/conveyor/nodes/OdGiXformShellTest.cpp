// The transform stage's shells and meshes: their normals move with the matrix, a mirror turns
// each loop of a shell round with its edge data, and the bounds test goes on moved.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace xform_shell_test
{
// Keeps what the last shell, mesh and bounds test brought.
class ShellSink : public RecordingSink
{
public:
  std::vector<OdInt32> faceList;
  std::vector<OdUInt16> edgeColors;
  // Starts true so that the later check for false can pass only once a shell has reached this
  // sink.
  bool edgeMarkersGiven = true;
  std::vector<OdGeVector3d> faceNormals, vertexNormals;
  OdGePoint3d boundsPoint;
  OdGePoint3d boundsMin, boundsMax;
  bool boundsGiven = false;
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData* e,
                 const OdGiFaceData* fd, const OdGiVertexData* vd) override
  {
    // The list holds fs entries, loop counts and vertex indices together. Everything is copied so
    // that the test can compare it after the call has returned.
    faceList.assign(f, f + fs);
    edgeColors.clear();
    // Ten is the number of edges in kFaces (4 + 3 + 3). The face list is not counted here, so a
    // shell with fewer coloured edges would be read past its end.
    if (e && e->colors()) edgeColors.assign(e->colors(), e->colors() + 10);
    edgeMarkersGiven = e && e->selectionMarkers();
    faceNormals.clear();
    // Two normals for the two faces of kFaces: the hole belongs to the square and has no normal of
    // its own.
    if (fd && fd->normals()) faceNormals.assign(fd->normals(), fd->normals() + 2);
    vertexNormals.clear();
    if (vd && vd->normals()) vertexNormals.assign(vd->normals(), vd->normals() + nv);
    RecordingSink::emitShell(nv, v, fs, f, e, fd, vd);
  }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData* fd,
                const OdGiVertexData* vd) override
  {
    faceNormals.clear();
    // A grid of rows by columns vertices has one face fewer in each direction, so 2 by 3 vertices
    // give 1 * 2 = 2 face normals.
    if (fd && fd->normals()) faceNormals.assign(fd->normals(), fd->normals() + (rows - 1) * (columns - 1));
    vertexNormals.clear();
    if (vd && vd->normals()) vertexNormals.assign(vd->normals(), vd->normals() + rows * columns);
  }
  bool testBounds(OdInt32, const OdGePoint3d& point, const OdGeBoundBlock3d* bounds) override
  {
    boundsPoint = point;
    boundsGiven = bounds != nullptr;
    // Without a block the two corners keep their old values, so boundsGiven has to be checked
    // before they are read.
    if (bounds) bounds->getMinMaxPoints(boundsMin, boundsMax);
    return true;
  }
};

class XformShell : public ::testing::Test
{
protected:
  // Puts a new stage for the given matrix between m_entry and m_sink. The entry and the sink stay
  // the same from one matrix to the next; only m_stage is replaced.
  void wire(const OdGeMatrix3d& m)
  {
    m_stage = OdGiXform::createObject();
    m_stage->setTransform(m);
    m_stage->output().setDestination(m_sink);
    m_stage->input().addSource(m_entry);
  }
  // Declared first, so it is built before the sink, the entry and the stage and destroyed after
  // them.
  GraphicsKitScope m_kit;
  ShellSink m_sink;
  OdGiConveyorEntryPoint m_entry;
  OdGiXformPtr m_stage;
};

// A square face with a triangular hole (its count negative), and a triangle: ten edges, two
// faces.
const OdGePoint3d kPoints[7] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                OdGePoint3d(0, 4, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0),
                                OdGePoint3d(1, 2, 0)};
// Each loop is a count followed by that many vertex indices, 5 + 4 + 4 = 13 entries. The count of
// -3 makes the second loop a hole in the square before it.
const OdInt32 kFaces[] = {4, 0, 1, 2, 3, -3, 4, 5, 6, 3, 1, 2, 5};
// One colour per edge in the order of the face list: 10 to 13 for the square, 20 to 22 for the
// hole, 30 to 32 for the triangle. The tens digit tells which loop a colour came from.
const OdUInt16 kColors[10] = {10, 11, 12, 13, 20, 21, 22, 30, 31, 32};

TEST_F(XformShell, AMirrorTurnsEachLoopRoundWithItsEdgesAndTheNormalsMove)
{
  struct Row
  {
    const char* name;
    OdGeMatrix3d matrix;
    std::vector<OdInt32> faces;
    std::vector<OdUInt16> colors;
  };
  // In the mirrored row each loop keeps its first vertex and reverses the others, 0 1 2 3 becoming
  // 0 3 2 1. The edges then run 0-3, 3-2, 2-1, 1-0, which were the fourth, third, second and
  // first, so the colours 10 11 12 13 reverse completely to 13 12 11 10.
  const Row rows[] = {
      {"scale", OdGeMatrix3d::scaling(2.0), {4, 0, 1, 2, 3, -3, 4, 5, 6, 3, 1, 2, 5},
       {10, 11, 12, 13, 20, 21, 22, 30, 31, 32}},
      {"mirror in x", OdGeMatrix3d::scaling(-1, 1, 1),
       {4, 0, 3, 2, 1, -3, 4, 6, 5, 3, 1, 5, 2}, {13, 12, 11, 10, 22, 21, 20, 32, 31, 30}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    wire(row.matrix);
    OdGiEdgeData edges;
    edges.setColors(kColors);
    const OdGeVector3d faceNormals[2] = {OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1)};
    OdGiFaceData faces;
    faces.setNormals(faceNormals);
    std::vector<OdGeVector3d> vertexNormals(7, OdGeVector3d(1, 0, 0));
    OdGiVertexData vertices;
    vertices.setNormals(vertexNormals.data());
    m_entry.destination().emitShell(7, kPoints, 13, kFaces, &edges, &faces, &vertices);
    EXPECT_EQ(row.faces, m_sink.faceList);
    EXPECT_EQ(row.colors, m_sink.edgeColors);
    EXPECT_FALSE(m_sink.edgeMarkersGiven) << "an array the caller did not give stays null";
    // Normals are expected as the plain product with the matrix, not brought back to unit length:
    // (2, 0, 0) for the scale and (-1, 0, 0) for the mirror.
    const OdGeVector3d x = row.matrix * OdGeVector3d(1, 0, 0);
    ASSERT_EQ(2u, m_sink.faceNormals.size());
    EXPECT_TRUE(m_sink.faceNormals[0].isEqualTo(x));
    EXPECT_TRUE(m_sink.faceNormals[1].isEqualTo(row.matrix * OdGeVector3d(0, 0, 1)));
    ASSERT_EQ(7u, m_sink.vertexNormals.size());
    EXPECT_TRUE(m_sink.vertexNormals[6].isEqualTo(x));
    // The caller's records are its own still.
    EXPECT_EQ(kColors, edges.colors());
    // This compares addresses: the record must still point at the caller's array after the stage
    // has passed on moved normals. The next line checks that the values in that array are
    // unchanged too.
    EXPECT_EQ(faceNormals, faces.normals());
    EXPECT_TRUE(faceNormals[0].isEqualTo(OdGeVector3d(1, 0, 0)));

    // A mesh of 2 by 3 vertices: 6 vertex normals, 2 face normals.
    const OdGeVector3d meshFaces[2] = {OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0)};
    faces.setNormals(meshFaces);
    // The mesh uses the first six of the seven points and of the seven vertex normals.
    m_entry.destination().emitMesh(2, 3, kPoints, nullptr, &faces, &vertices);
    ASSERT_EQ(2u, m_sink.faceNormals.size());
    EXPECT_TRUE(m_sink.faceNormals[1].isEqualTo(x));
    ASSERT_EQ(6u, m_sink.vertexNormals.size());
    EXPECT_TRUE(m_sink.vertexNormals[5].isEqualTo(x));

    // The bounds test goes on with the point and the block moved.
    const OdGeBoundBlock3d block(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 3, 4));
    EXPECT_TRUE(m_entry.destination().testBounds(7, OdGePoint3d(1, 2, 3), &block));
    EXPECT_TRUE(m_sink.boundsPoint.isEqualTo(row.matrix * OdGePoint3d(1, 2, 3)));
    ASSERT_TRUE(m_sink.boundsGiven);
    // A mirror swaps which corner is smaller: x values 1 and 2 become -1 and -2, so the least x
    // comes from b. The expected corners are therefore sorted again for each coordinate.
    OdGePoint3d a = row.matrix * OdGePoint3d(1, 1, 1), b = row.matrix * OdGePoint3d(2, 3, 4);
    EXPECT_TRUE(m_sink.boundsMin.isEqualTo(OdGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z))));
    EXPECT_TRUE(m_sink.boundsMax.isEqualTo(OdGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z))));
    // m_entry serves both rows, so it is unlinked from this stage before wire() replaces m_stage.
    m_stage->input().removeSource(m_entry);
  }
}
}  // namespace xform_shell_test
