// The dumps of polyface meshes and polygon meshes.
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint3d.h"

// Turns a polyface mesh or a polygon mesh into report lines: the header, the mesh's own sizes, a
// block for each vertex or face met by the iterator, and the common entity data of the mesh itself
// at the end. Both dumps walk the mesh once and write as they go, so the order of the report is
// the order of the iterator.
void OdDbPolyFaceMesh_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbPolyFaceMeshPtr mesh = infoCast<OdDbPolyFaceMesh>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Number of Vertices", infoInt(mesh->numVertices()), report);
  writeReportKey(u"Number of Faces", infoInt(mesh->numFaces()), report);
  // Vertices and faces come mixed from one iterator, so each kind keeps its own counter; both are
  // raised before use and number from 1.
  int vertices = 0, faces = 0;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbEntityPtr part = it->entity();
    if (OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::castFrom(part.get())) {
      writeReportKey(infoClass(vertex->isA()), infoInt(++vertices), report);
      writeReportKey(u"Handle", infoHandle(vertex->objectId().getHandle()), report);
      writeReportKey(u"Position", infoPoint(vertex->position()), report);
      dumpEntityData(vertex.get(), report);
    } else if (OdDbFaceRecordPtr face = OdDbFaceRecord::castFrom(part.get())) {
      writeReportKey(infoClass(face->isA()), infoInt(++faces), report);
      writeReportKey(u"Handle", infoHandle(face->objectId().getHandle()), report);
      OdString indices(u"{");
      // All four corners are written as stored, unused ones included: a triangle held as 1, 2, 3,
      // 0 gives "{1 2 3 0}".
      for (OdUInt16 i = 0; i < 4; ++i) {
        if (i) indices += OdString(u" ");
        indices += infoInt(face->getVertexAt(i));
      }
      indices += OdString(u"}");
      writeReportKey(u"Vertices", indices, report);
      dumpEntityData(face.get(), report);
    }
  }
  dumpEntityData(entity, report);
}

// Sizes, closed flags and densities come in an m block and then an n block, before the vertices.
void OdDbPolygonMesh_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbPolygonMeshPtr mesh = infoCast<OdDbPolygonMesh>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"m Size", infoInt(mesh->mCount()), report);
  writeReportKey(u"m-Closed", infoBool(mesh->isClosedInM()), report);
  writeReportKey(u"m Surface Density", infoInt(mesh->mDensity()), report);
  writeReportKey(u"n Size", infoInt(mesh->nCount()), report);
  writeReportKey(u"n-Closed", infoBool(mesh->isClosedInN()), report);
  writeReportKey(u"n Surface Density", infoInt(mesh->nDensity()), report);
  int index = 0;
  for (OdDbObjectIteratorPtr it = mesh->newVertexIterator(); !it->done(); it->step()) {
    OdDbEntityPtr part = it->entity();
    // A part that did not open is passed over before the cast and takes no number.
    if (part.isNull()) continue;
    OdDbPolygonMeshVertexPtr vertex = infoCast<OdDbPolygonMeshVertex>(part.get());
    // Numbering starts at 0 here, unlike the polyface dump, because the index is raised after use.
    writeReportKey(infoClass(vertex->isA()), infoInt(index++), report);
    writeReportKey(u"Handle", infoHandle(vertex->objectId().getHandle()), report);
    writeReportKey(u"Position", infoPoint(vertex->position()), report);
    writeReportKey(u"Type", infoEnum(kInfo3dVertexType, int(vertex->vertexType())), report);
  }
  dumpEntityData(entity, report);
}
