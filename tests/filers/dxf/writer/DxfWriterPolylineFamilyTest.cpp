// The DXF writer and the polyline family: a 3D polyline and a polyface mesh are written with
// their VERTEX records and a SEQEND, and a 3D face with its corners, in text and binary files
// of R12 and later releases.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
// A 3D polyline of three vertices, a mesh of four vertices and two faces, a 3D face.
void fillDrawing(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  polyline->setDatabaseDefaults(db);
  space->appendOdDbEntity(polyline.get());
  for (int i = 0; i < 3; ++i) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(OdGePoint3d(i, i * i, i));
    polyline->appendVertex(v.get());
  }
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  mesh->setDatabaseDefaults(db);
  space->appendOdDbEntity(mesh.get());
  const OdGePoint3d corners[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 1)};
  for (const OdGePoint3d& p : corners) {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(p);
    mesh->appendVertex(v.get());
  }
  for (int first : {1, 2}) {
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    face->setVertexAt(0, OdInt16(first));
    face->setVertexAt(1, OdInt16(first + 1));
    face->setVertexAt(2, OdInt16(-(first + 2)));
    mesh->appendFaceRecord(face.get());
  }
  OdDbFacePtr face = OdDbFace::createObject();
  face->setDatabaseDefaults(db);
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i]);
  face->makeEdgeInvisibleAt(2);
  space->appendOdDbEntity(face.get());
}

// The record types of the section in order, with the values of 70 where asked.
std::string recordsOf(const std::vector<DxfGroup>& section)
{
  std::string out;
  for (size_t i = 0; i < section.size(); ++i) {
    if (section[i].code == 0) out += (out.empty() ? "" : " ") + section[i].value;
    if (section[i].code == 70 && !out.empty() && (out.back() != ')')) out += "(" + section[i].value + ")";
  }
  return out;
}
}  // namespace

TEST_F(DxfWriterTest, PolylineFamilyIsWrittenWithItsVerticesAndSequenceEnds)
{
  RealDb rdb;
  fillDrawing(rdb.db());
  const std::string expected =
      "POLYLINE(8) VERTEX(32) VERTEX(32) VERTEX(32) SEQEND POLYLINE(64) VERTEX(192) VERTEX(192) VERTEX(192) "
      "VERTEX(192) VERTEX(128) VERTEX(128) SEQEND 3DFACE(4)";
  for (OdInt32 release : {16, 23, 29})
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(release) + (binary ? " binary" : " text"));
      const std::vector<DxfGroup> entities = dxfSection(dxfGroupsOfFile(dxfSave(rdb.db(), release, binary)), "ENTITIES");
      EXPECT_EQ(expected, recordsOf(entities));
      // The faces name their corners; the third edge of each is hidden.
      int hidden = 0;
      for (const DxfGroup& g : entities) hidden += g.code == 73 && g.value.find('-') != std::string::npos;
      EXPECT_EQ(2, hidden);
    }
}
