// The polyface mesh with its vertices and face records, and the 3D face: counts, drawing as a
// shell or mesh with edge visibility, explode into faces, audit of bad vertex numbers, and the
// DXF, R12 DXF and DWG fields.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
// Logs the shell's face list with each edge's visibility (- for hidden) and marker, and the
// mesh's edge visibilities.
class MeshRecordingDraw : public RecordingWorldDraw
{
public:
  // Turns the flat face list into text. Each face is a count followed by that many vertex numbers,
  // so the list 3 0 1 2 is logged as one bracket with three corners. Edge data runs on across
  // faces without restarting, hence the separate edge counter. Both edge and face data are read
  // unconditionally, so the shell must be drawn with visibilities and markers.
  void shell(OdInt32 n, const OdGePoint3d*, OdInt32 size, const OdInt32* faces, const OdGiEdgeData* edges,
             const OdGiFaceData* faceData, const OdGiVertexData*) override
  {
    std::string line = "shell " + std::to_string(n);
    int edge = 0, face = 0;
    // The step skips the count and its corners, which puts i on the next face's count.
    for (OdInt32 i = 0; i < size; i += faces[i] + 1, ++face) {
      line += " [f" + std::to_string(faceData->selectionMarkers()[face]);
      for (OdInt32 k = 1; k <= faces[i]; ++k, ++edge)
        line += std::string(" ") + (edges->visibility()[edge] ? "" : "-") + std::to_string(faces[i + k]) + "e" +
                std::to_string(edges->selectionMarkers()[edge]);
      line += "]";
    }
    add(line);
  }
  // Prints one digit per edge, or a star for each when no visibility array is given, which means
  // nothing is hidden.
  void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d*, const OdGiEdgeData* edges, const OdGiFaceData*,
            const OdGiVertexData*) override
  {
    std::string line = "mesh " + std::to_string(rows) + "x" + std::to_string(columns) + " visibility";
    // Four edges are what a 2x2 mesh has, two along the rows and two along the columns; the 3D
    // face draws as such a mesh.
    for (int i = 0; i < 4; ++i) line += edges->visibility() ? std::to_string(edges->visibility()[i]) : "*";
    add(line);
  }
};

// Makes the vertices and face records of a polyface mesh resident and lets them read.
class MeshLoader : public OdDbFilerController
{
public:
  // Must be set before reading starts, as each loaded object is added through it.
  RealDb* real = nullptr;
  // Supplies the mesh's owned records one at a time while it reads its DXF form. A null result
  // means that no further record of the mesh follows.
  OdSmartPtr<OdDbObject> loadDxfObject(OdDbDxfFiler* filer) override
  {
    if (filer->nextCode() != 0) return OdSmartPtr<OdDbObject>();
    const OdString type = filer->readString();
    OdDbObjectPtr object;
    if (type == OdString(OD_T("VERTEX"))) {
      // The class by the marker after "AcDbVertex"; the loader proper does the same.
      const OdUInt64 at = filer->tell();
      // Both kinds of record are called VERTEX, so the groups up to the next 0 are scanned for the
      // face record's marker before the object can be made.
      bool face = false;
      for (int code = filer->nextCode(); code > 0; code = filer->nextCode())
        if (code == 100 && filer->readString() == OdString(OD_T("AcDbFaceRecord"))) face = true;
      // Back to just after the type name, so that the new object reads all its groups, including
      // those the scan went through.
      filer->seek(OdInt64(at), 0);
      object = face ? OdDbObjectPtr(OdDbFaceRecord::createObject()) : OdDbObjectPtr(OdDbPolyFaceMeshVertex::createObject());
    } else if (type.compareNoCase(OD_T("SEQEND")) == 0) {
      object = OdDbSequenceEnd::createObject();
    } else {
      // The group 0 belongs to whatever comes after the mesh, so it is put back for the caller to
      // read.
      filer->pushBack();
      return OdSmartPtr<OdDbObject>();
    }
    // The object joins the drawing before it reads, so it is resident while its fields are filled.
    real->add(object.get());
    object->readDxf(filer);
    return object;
  }
};

// Provides three ways to get at a mesh: built from points and face numbers, drawn to a compact
// string, or read from DXF text. Vertex numbers in faces count from 1, and a negative number hides
// the edge that starts at that corner.
class PolyFaceMeshTest : public SymtabDrawingTest
{
protected:
  PolyFaceMeshTest() : SymtabDrawingTest(true) {}

  // A resident mesh over the points with the faces' vertex numbers.
  OdDbPolyFaceMeshPtr meshOf(const std::vector<OdGePoint3d>& points, const std::vector<std::vector<int>>& faces)
  {
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    add(mesh.get(), db->getModelSpaceId());
    // All vertices go in ahead of the faces, because a mesh refuses a vertex once it owns a face.
    for (const OdGePoint3d& p : points) {
      OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
      v->setPosition(p);
      mesh->appendVertex(v.get());
    }
    for (const std::vector<int>& numbers : faces) {
      OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
      // Corners not listed keep the record's initial value, so three numbers describe a triangle.
      for (OdUInt16 i = 0; i < numbers.size(); ++i) face->setVertexAt(i, OdInt16(numbers[i]));
      mesh->appendFaceRecord(face.get());
    }
    // Closed once, the mesh gets its sequence end, as a finished list has.
    const OdDbObjectId id = mesh->objectId();
    mesh = nullptr;
    return OdDbPolyFaceMesh::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  // Keeps only the shell and mesh lines of the log and joins them without a separator, so an empty
  // result means that no surface was drawn.
  std::string drawn(const OdDbEntity* entity)
  {
    OdStaticRxObject<MeshRecordingDraw> draw;
    draw.m_context.m_database = db;
    entity->worldDraw(&draw);
    std::string out;
    for (const std::string& line : draw.log)
      if (line.rfind("shell", 0) == 0 || line.rfind("mesh", 0) == 0) out += line;
    return out;
  }
  // Reads a whole record, including the vertices that follow it. The loader must be complete and
  // attached to the filer before the read, because the mesh's owned records come through it.
  OdResult readRecord(OdDbObject* object, const std::string& text)
  {
    TestFiling in = inDrawing(asciiReading(text, 29));
    OdSmartPtr<MeshLoader> loader = OdRxObjectImpl<MeshLoader>::createObject();
    loader->real = real.get();
    loader->setStream(in.stream.get());
    loader->setDwgVersion(29, 0);
    loader->setDatabase(db);
    in.filer->setController(loader.get());
    return object->readDxf(in.filer.get());
  }
  // Corners run counter-clockwise; face numbers 1 to 4 mean indices 0 to 3 here.
  const std::vector<OdGePoint3d> kSquare = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                            OdGePoint3d(0, 1, 0)};
};

TEST_F(PolyFaceMeshTest, CountsFaceNumbersAndAppendOrder)
{
  OdDbPolyFaceMeshPtr mesh = meshOf(kSquare, {{1, 2, -3, 0}});
  EXPECT_EQ(4, mesh->numVertices());
  EXPECT_EQ(1, mesh->numFaces());
  // The mesh already owns a face, so the vertex is refused, and the count after it shows that
  // nothing was added.
  EXPECT_EQ(ePolyfaceMeshVertexAfterFace,
            codeOf([&] { mesh->appendVertex(OdDbPolyFaceMeshVertex::createObject().get()); }));
  EXPECT_EQ(4, mesh->numVertices());
  EXPECT_FALSE(mesh->isPlanar());
  OdGePlane plane;
  int planarity = 1;
  // A polyface mesh reports itself as not planar even though these points all lie in z = 0. The
  // planarity variable starts at 1 so that the 0 can be seen to be written by the call.
  EXPECT_EQ(eNonCoplanarGeometry, mesh->getPlane(plane, planarity));
  EXPECT_EQ(0, planarity);

  OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
  face->setVertexAt(0, 4);
  face->makeEdgeInvisibleAt(0);
  // Visibility is held in the sign of the vertex number: hiding the edge turns 4 into -4 and
  // showing it turns it back.
  EXPECT_EQ(-4, face->getVertexAt(0));
  EXPECT_FALSE(face->isEdgeVisibleAt(0));
  face->makeEdgeVisibleAt(0);
  EXPECT_EQ(4, face->getVertexAt(0));
  // A record has four corners, so index 4 is the first one past the end.
  EXPECT_EQ(eInvalidIndex, codeOf([&] { face->getVertexAt(4); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { face->makeEdgeInvisibleAt(4); }));
  OdGeExtents3d box;
  // A face record holds vertex numbers and no points, so alone it cannot give a box.
  EXPECT_EQ(eInvalidExtents, face->getGeomExtents(box));

  // Erasing a face lowers the count; a vertex goes only while there is no face.
  int faces = 0;
  OdDbObjectId firstVertex;
  // The walk meets the vertices first and the face last. Only the face is erased here; the first
  // vertex's id is kept, since erasing it now would be refused while the face still exists.
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    if (OdDbFaceRecord::castFrom(entity.get()).get()) {
      EXPECT_EQ(eOk, entity->erase());
      ++faces;
    } else if (firstVertex.isNull()) {
      firstVertex = entity->objectId();
    }
  }
  EXPECT_EQ(1, faces);
  EXPECT_EQ(0, mesh->numFaces());
  OdDbEntityPtr vertex = OdDbEntity::castFrom(firstVertex.openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(eOk, vertex->erase());
  EXPECT_EQ(3, mesh->numVertices());

  OdDbPolyFaceMeshPtr withFace = meshOf(kSquare, {{1, 2, 3}});
  OdDbObjectIteratorPtr it = withFace->vertexIterator();
  // The iterator starts at a vertex, and the mesh still has a face that may name it.
  EXPECT_EQ(eObjectCantBeErased, it->entity(OdDbObject::kForWrite)->erase());
  EXPECT_EQ(4, withFace->numVertices());
}

TEST_F(PolyFaceMeshTest, DrawsOneShellWithEdgeVisibilityAndMarkers)
{
  struct Case
  {
    const char* name;
    std::vector<OdGePoint3d> points;
    std::vector<std::vector<int>> faces;
    bool frame;
    // Each bracket is a face marker followed by its corners, each with the marker of the edge
    // starting there. The shell counts vertices from 0, so face number 1 shows as 0. Face n has
    // the marker 4n + 1, and edge n, counted across all faces, has 4n + 2: the second
    // quadrilateral has f9 and starts with edge 5, e22.
    const char* expected;
  };
  const std::vector<OdGePoint3d> two = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  // Left-out faces take no number: when the first of two faces is skipped, the second is still f5
  // with edges from e6. In the first case -3 hides the edge from corner 3 back to corner 1.
  const Case kCases[] = {
      {"hidden third edge", kSquare, {{1, 2, -3, 0}}, false, "shell 4 [f5 0e6 1e10 -2e14]"},
      {"SPLFRAME shows every edge", kSquare, {{1, 2, -3, 0}}, true, "shell 4 [f5 0e6 1e10 2e14]"},
      {"a repeated fourth corner is dropped", kSquare, {{1, 2, 3, 3}}, false, "shell 4 [f5 0e6 1e10 2e14]"},
      {"a face without a first corner is left out", kSquare, {{0, 1, 2, 3}, {1, 2, 3}}, false,
       "shell 4 [f5 0e6 1e10 2e14]"},
      {"two quadrilaterals", kSquare, {{1, 2, 3, 4}, {4, 3, 2, 1}}, false,
       "shell 4 [f5 0e6 1e10 2e14 3e18] [f9 3e22 2e26 1e30 0e34]"},
      {"two vertices draw nothing", two, {{1, 2, 1}}, false, ""},
      // A face naming vertex 9 of four is left out rather than handed on past the vertices.
      {"a face naming a missing vertex is left out", kSquare, {{1, 2, 9}, {1, 2, 3}}, false,
       "shell 4 [f5 0e6 1e10 2e14]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Read from the drawing at draw time; when on, it overrides the hidden edges without changing
    // the face records.
    db->setSPLFRAME(c.frame);
    OdDbPolyFaceMeshPtr mesh = meshOf(c.points, c.faces);
    EXPECT_EQ(c.expected, drawn(mesh.get()));
  }
  db->setSPLFRAME(false);
}

TEST_F(PolyFaceMeshTest, ExplodesIntoFacesAndStopsAtAMissingVertex)
{
  // The three faces are a quadrilateral with a repeated corner, one with no first corner, which
  // yields no part, and a triangle with a hidden last edge.
  OdDbPolyFaceMeshPtr mesh = meshOf(kSquare, {{1, 2, 3, 3}, {0, 1, 2}, {1, 2, -3}});
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, mesh->explode(parts));
  ASSERT_EQ(2u, parts.size());
  OdDbFacePtr quad = OdDbFace::castFrom(parts[0].get());
  OdGePoint3d corner;
  quad->getVertexAt(3, corner);
  // Explode keeps the repeated corner, whereas the shell drops it: a 3D face needs four corners.
  EXPECT_EQ(kSquare[2], corner);
  OdDbFacePtr triangle = OdDbFace::castFrom(parts[1].get());
  triangle->getVertexAt(3, corner);
  // The triangle's missing fourth corner is filled with its third.
  EXPECT_EQ(kSquare[2], corner);
  EXPECT_TRUE(triangle->isEdgeVisibleAt(1));
  EXPECT_FALSE(triangle->isEdgeVisibleAt(2));
  EXPECT_FALSE(triangle->isEdgeVisibleAt(3));  // the repeated corner takes the last edge's flag

  // A face naming vertex 9 of four: the faces before it stay.
  OdDbPolyFaceMeshPtr bad = meshOf(kSquare, {{1, 2, 3}, {1, 2, 9}});
  OdRxObjectPtrArray some;
  // The error does not empty the result: the valid first face is still in the array, so a caller
  // can receive parts along with a failure.
  EXPECT_EQ(eInvalidIndex, bad->explode(some));
  EXPECT_EQ(1u, some.size());
}

TEST_F(PolyFaceMeshTest, ExplodedGeometryIsTheExplodesFaces)
{
  OdDbPolyFaceMeshPtr mesh = meshOf(kSquare, {{1, 2, 3, 4}, {1, -2, 3}});
  // Colour 0 would be an easy value to replace on the way, so it is the one compared on the parts
  // below.
  mesh->setColorIndex(0);  // by block: explodeGeometry must not substitute it
  OdRxObjectPtrArray exploded, geometry;
  ASSERT_EQ(eOk, mesh->explode(exploded));
  ASSERT_EQ(eOk, mesh->explodeGeometry(geometry));
  ASSERT_EQ(exploded.size(), geometry.size());
  for (unsigned i = 0; i < geometry.size(); ++i) {
    OdDbFacePtr a = OdDbFace::castFrom(exploded[i].get()), b = OdDbFace::castFrom(geometry[i].get());
    ASSERT_FALSE(b.isNull()) << i;
    // Points and edge flags are compared corner by corner, which covers the triangle's filled
    // fourth corner and the edge hidden by -2.
    for (OdUInt16 corner = 0; corner < 4; ++corner) {
      OdGePoint3d pa, pb;
      a->getVertexAt(corner, pa);
      b->getVertexAt(corner, pb);
      EXPECT_EQ(pa, pb) << i << " corner " << corner;
      EXPECT_EQ(a->isEdgeVisibleAt(corner), b->isEdgeVisibleAt(corner)) << i << " edge " << corner;
    }
    EXPECT_EQ(a->colorIndex(), b->colorIndex());
  }
}

TEST_F(PolyFaceMeshTest, AuditRemovesFacesNamingMissingVerticesAndResetsTheCounts)
{
  struct Case
  {
    const char* name;
    std::vector<std::vector<int>> faces;
    bool fix;
    // Errors found, errors repaired, and the mesh's own face count after the audit.
    int found, fixed, faceCount;
    bool erased;
    std::vector<std::string> printed;
  };
  const std::string kRemoved = "Invalid vertex index |  | Removed";
  // The number -9 is judged by its size, the sign only marking a hidden edge, so with four
  // vertices it is out of range. In the last case the two errors are the bad face and then the
  // mesh itself, which is erased because no face remains.
  const Case kCases[] = {
      {"valid", {{1, 2, 3}}, true, 0, 0, 1, false, {}},
      // Reported: the face and the face count, which counts the valid faces only.
      {"vertex 9 of four, reported", {{1, 2, 3}, {1, -9, 2}}, false, 2, 0, 2, false,
       {kRemoved, "Polyface Mesh face's number | Invalid | Updated"}},
      // Removed: erasing the face brings the count down with it.
      {"vertex 9 of four, removed", {{1, 2, 3}, {1, -9, 2}}, true, 1, 1, 1, false, {kRemoved}},
      {"no valid face left", {{5, 1, 2}}, true, 2, 2, 0, true,
       {kRemoved, "Polyface Mesh has no valid faces | Invalid | Removed"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbPolyFaceMeshPtr mesh = meshOf(kSquare, c.faces);
    // Taken before the audit, which may erase the mesh; the erased state is then asked of the id.
    const OdDbObjectId id = mesh->objectId();
    AuditRun report = auditRun(c.fix);
    mesh->audit(report.info());
    EXPECT_EQ(c.found, report.found());
    EXPECT_EQ(c.fixed, report.fixed());
    // A run that only reports leaves the count at 2, bad face included.
    EXPECT_EQ(c.faceCount, mesh->numFaces());
    EXPECT_EQ(c.erased, id.isErased());
    EXPECT_EQ(c.printed, report.printed());
  }
}

TEST_F(PolyFaceMeshTest, DxfGroupsAndCountsRebuiltOnRead)
{
  OdDbPolyFaceMeshPtr mesh = meshOf(kSquare, {{1, 2, 3, 4}});
  TestFiling out = inDrawing(makeAsciiFiling(29));
  mesh->writeDxfFields(out.filer.get());
  std::string text = groupList(out.bytes());
  // Flag 64 marks a polyface mesh; 71 and 72 carry the vertex and face counts, 4 and 1 here.
  EXPECT_NE(std::string::npos, text.find("100=AcDbPolyFaceMesh 66=1 10=0.0 20=0.0 30=0.0 70=64 71=4 72=1 ")) << text;

  OdDbObjectIteratorPtr it = mesh->vertexIterator();
  TestFiling vertexOut = inDrawing(makeAsciiFiling(29));
  it->entity()->writeDxfFields(vertexOut.filer.get());
  text = groupList(vertexOut.bytes());
  // 192 is 128 + 64, the flags of a position vertex of a polyface mesh.
  EXPECT_NE(std::string::npos, text.find("100=AcDbVertex 100=AcDbPolyFaceMeshVertex 10=0.0 20=0.0 30=0.0 70=192 ")) << text;
  // Four steps pass the four vertices and leave the iterator on the face record.
  for (int i = 0; i < 4; ++i) it->step();
  TestFiling faceOut = inDrawing(makeAsciiFiling(29));
  it->entity()->writeDxfFields(faceOut.filer.get());
  text = groupList(faceOut.bytes());
  // A face record has 128 without the 64, which is what tells it from a position vertex. Its own
  // point is written as zero, and the corners go to groups 71 to 74.
  EXPECT_NE(std::string::npos, text.find("100=AcDbFaceRecord 10=0.0 20=0.0 30=0.0 70=128 71=1 72=2 73=3 74=4 ")) << text;
  TestFiling faceR12 = inDrawing(makeAsciiFiling(16));
  OdDbFaceRecordPtr triangle = OdDbFaceRecord::createObject();
  triangle->setVertexAt(0, 1);
  triangle->setVertexAt(1, -2);
  triangle->writeDxfFieldsR12(faceR12.filer.get());
  // The hidden edge survives in R12 as the negative number in group 72.
  EXPECT_NE(std::string::npos, groupList(faceR12.bytes()).find("10=0.0 20=0.0 30=0.0 70=128 71=1 72=-2 "));

  // 71 and 72 of the file say 9 and 9: the counts come from what the mesh owns.
  OdDbPolyFaceMeshPtr read = OdDbPolyFaceMesh::createObject();
  add(read.get(), db->getModelSpaceId());
  // The head shared by the three position vertices; each use appends its own coordinates and
  // flags.
  const std::string vertex = "  0\nVERTEX\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDbPolyFaceMeshVertex\n";
  const std::string record =
      "100\nAcDbEntity\n  8\n0\n100\nAcDbPolyFaceMesh\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n64\n 71\n9\n 72\n9\n" + vertex +
      " 10\n0\n 20\n0\n 30\n0\n 70\n192\n" + vertex + " 10\n1\n 20\n0\n 30\n0\n 70\n192\n" + vertex +
      " 10\n1\n 20\n1\n 30\n0\n 70\n192\n"
      "  0\nVERTEX\n100\nAcDbEntity\n  8\n0\n100\nAcDbFaceRecord\n 10\n0\n 20\n0\n 30\n0\n 70\n128\n 71\n1\n 72\n2\n 73\n3\n"
      "  0\nSEQEND\n100\nAcDbEntity\n  8\n0\n  0\nENDSEC\n";
  ASSERT_EQ(eOk, readRecord(read.get(), record));
  // Three vertices and one face were loaded from the records, so the 9 and 9 of the header were
  // not kept.
  EXPECT_EQ(3, read->numVertices());
  EXPECT_EQ(1, read->numFaces());
  // The SEQEND record became the mesh's sequence end object.
  EXPECT_FALSE(read->openSequenceEnd(OdDbObject::kForRead).isNull());
}

TEST_F(PolyFaceMeshTest, DwgFieldsTransformAndExtents)
{
  OdDbPolyFaceMeshPtr mesh = meshOf(kSquare, {{1, 2, 3, 4}});
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  filer->setDatabase(db);
  mesh->writeDwgFields(filer.get());
  // Back to the start of the recording, so that the second mesh reads exactly what the first one
  // wrote.
  filer->rewind();
  OdDbPolyFaceMeshPtr back = OdDbPolyFaceMesh::createObject();
  add(back.get());
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(4, back->numVertices());
  EXPECT_EQ(1, back->numFaces());

  OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5));
  // Transforming the mesh moves the vertices it owns, which the box below shows at z = 5.
  ASSERT_EQ(eOk, mesh->transformBy(shift));
  OdGeExtents3d box;
  ASSERT_EQ(eOk, mesh->getGeomExtents(box));
  EXPECT_EQ(OdGePoint3d(0, 0, 5), box.minPoint());
  EXPECT_EQ(OdGePoint3d(1, 1, 5), box.maxPoint());
  OdDbPolyFaceMeshPtr empty = OdDbPolyFaceMesh::createObject();
  ASSERT_EQ(eOk, empty->getGeomExtents(box));
  // With no vertices the call still succeeds, but the box is left inverted, its minimum above its
  // maximum. A caller must test for that before using it.
  EXPECT_GT(box.minPoint().x, box.maxPoint().x);
}

TEST_F(PolyFaceMeshTest, FaceCornersEdgesAndDrawing)
{
  OdDbFacePtr face = OdDbFace::createObject();
  add(face.get(), db->getModelSpaceId());
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, kSquare[i]);
  OdGePoint3d corner;
  face->getVertexAt(3, corner);
  EXPECT_EQ(kSquare[3], corner);
  // Both the corner and the edge accessors accept 0 to 3 and throw for 4.
  EXPECT_EQ(eInvalidIndex, codeOf([&] { face->getVertexAt(4, corner); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { face->isEdgeVisibleAt(4); }));
  face->makeEdgeInvisibleAt(1);  // corner 2 to 3
  face->makeEdgeInvisibleAt(3);  // corner 4 to 1
  EXPECT_FALSE(face->isEdgeVisibleAt(1));
  // Mesh edges 1-2, 4-3, 1-4, 2-3: the third and fourth are hidden.
  db->setSPLFRAME(false);
  EXPECT_EQ("mesh 2x2 visibility1100", drawn(face.get()));
  db->setSPLFRAME(true);
  // With SPLFRAME on, the face passes no visibility array at all, so every edge shows; its own
  // flags stay as they were.
  EXPECT_EQ("mesh 2x2 visibility****", drawn(face.get()));
  db->setSPLFRAME(false);

  // R12 files of R10 and older keep no z and no flags.
  face->setVertexAt(0, OdGePoint3d(0, 0, 7));
  TestFiling old = inDrawing(makeAsciiFiling(11));
  face->writeDxfFieldsR12(old.filer.get());
  const std::string oldText = groupList(old.bytes());
  EXPECT_EQ(std::string::npos, oldText.find("30=")) << oldText;
  EXPECT_EQ(std::string::npos, oldText.find("70=")) << oldText;
  TestFiling modern = inDrawing(makeAsciiFiling(29));
  face->writeDxfFields(modern.filer.get());
  EXPECT_NE(std::string::npos, groupList(modern.bytes()).find("100=AcDbFace 10=0.0 20=0.0 30=7.0 ")) << groupList(modern.bytes());
  // Edge i has the bit 1 << i: the hidden edges 1 and 3 give 2 + 8 = 10.
  EXPECT_NE(std::string::npos, groupList(modern.bytes()).find("70=10 "));
}

// After R14 a bit stream carries the face in its compact form; a read face without flags
// loses the flags it had.
TEST_F(PolyFaceMeshTest, FaceCompactDwgForm)
{
  // Starts the DWG filers for the bit streams used below; the matching call ends the test.
  odDwgFilersInit();
  OdDbFacePtr face = OdDbFace::createObject();
  add(face.get(), db->getModelSpaceId());
  // The shift makes every x differ from zero, so the coordinates read back cannot pass as mere
  // initial values.
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, kSquare[i] + OdGeVector3d(0.5, 0, 0));
  for (int version : {21, 29}) {
    SCOPED_TRACE(version);
    OdBinaryData bytes;
    OdStaticRxObject<FileBitStream> out;
    // Set before anything is written, since the version decides the form; the reading stream must
    // be given the same one.
    out.m_version = version;
    out.openForWrite(bytes);
    face->writeDwgFields(&out);
    OdDbFacePtr back = OdDbFace::createObject();
    add(back.get(), db->getModelSpaceId());
    // Hidden edges are set on the target beforehand, so the visibility check below fails if
    // reading leaves old flags in place.
    back->makeEdgeInvisibleAt(0);
    back->makeEdgeInvisibleAt(2);
    OdStaticRxObject<FileBitStream> in;
    in.m_version = version;
    // The writer's position gives the length in bits, which bounds the reader to exactly the data
    // written.
    in.openForRead(bytes, OdUInt32(out.tellBits()));
    ASSERT_EQ(eOk, back->readDwgFields(&in));
    for (OdUInt16 i = 0; i < 4; ++i) {
      OdGePoint3d p;
      back->getVertexAt(i, p);
      EXPECT_EQ(kSquare[i] + OdGeVector3d(0.5, 0, 0), p);
      EXPECT_TRUE(back->isEdgeVisibleAt(i));
    }
  }
  odDwgFilersUninit();
}

}  // namespace
