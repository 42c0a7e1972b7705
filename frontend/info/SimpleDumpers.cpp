// The dumps of points, 2D solids, 3D faces, regions, 3D solids, bodies and shapes.
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbShape.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbTrace.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbRegion.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

namespace
{
// The header line and the common entity data, nothing of the class's own.
template <class Entity>
void dumpCommonOnly(OdDbEntity* entity, FILE* report)
{
  // The result is not kept, as the header and the entity data take the base pointer. The call
  // stays first, so whatever infoCast does with an object of another class happens before any line
  // is written.
  infoCast<Entity>(entity);
  dumpEntityHeader(entity, report);
  dumpEntityData(entity, report);
}

// The 2D solid's and the trace's lines: the header, the four corners, the entity data.
template <class Shape>
void dumpCorners(OdDbEntity* entity, FILE* report)
{
  // Shape may be any class that infoCast accepts and that offers getPointAt(int); the solid and
  // the trace below both use this one body, so a change to the keys here alters both reports.
  OdSmartPtr<Shape> shape = infoCast<Shape>(entity);
  dumpEntityHeader(entity, report);
  // The corners keep the index order of the entity, "Point 0" to "Point 3", and all four are
  // written even where two of them coincide.
  for (int i = 0; i < 4; ++i) writeReportKey(infoFormat("Point %d", i), infoPoint(shape->getPointAt(i)), report);
  dumpEntityData(entity, report);
}
}  // namespace

void OdDbPoint_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbPointPtr point = infoCast<OdDbPoint>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Position", infoPoint(point->position()), report);
  writeReportKey(u"ECS Rotation", infoAngle(point->xAxisAngle()), report);
  writeReportKey(u"Normal", infoVector(point->normal()), report);
  writeReportKey(u"Thickness", infoReal(point->thickness()), report);
  dumpEntityData(entity, report);
}

void OdDbSolid_Dumper::dump(OdDbEntity* entity, FILE* report) const { dumpCorners<OdDbSolid>(entity, report); }

void OdDbTrace_Dumper::dump(OdDbEntity* entity, FILE* report) const { dumpCorners<OdDbTrace>(entity, report); }

// Writes the four vertices first and then the four edge flags, in two passes, so the lines of one
// kind stay together. The same index range, 0 to 3, serves both.
void OdDbFace_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbFacePtr face = infoCast<OdDbFace>(entity);
  dumpEntityHeader(entity, report);
  for (OdUInt16 i = 0; i < 4; ++i) {
    OdGePoint3d corner;
    face->getVertexAt(i, corner);
    // The blank after the number is part of the key: the writer copies it, so the line begins
    // "Vertex 0 =". Anything that looks the key up has to include that blank.
    writeReportKey(infoFormat("Vertex %d ", int(i)), infoPoint(corner), report);
  }
  for (OdUInt16 i = 0; i < 4; ++i)
    writeReportKey(infoFormat("Edge %d visible", int(i)), infoBool(face->isEdgeVisibleAt(i)), report);
  dumpEntityData(entity, report);
}

// Reports no geometry: the modeller data of the region is not read, and the 3D solid and the body
// below are treated the same way.
void OdDbRegion_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  dumpCommonOnly<OdDbRegion>(entity, report);
}

void OdDb3dSolid_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  dumpCommonOnly<OdDb3dSolid>(entity, report);
}

void OdDbBody_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  dumpCommonOnly<OdDbBody>(entity, report);
}

void OdDbShape_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbShapePtr shape = infoCast<OdDbShape>(entity);
  dumpEntityHeader(entity, report);
  // Shape styles are text style records, and the shape's file name is held there. A shape with a
  // null style id skips this line and goes on with its own keys.
  if (!shape->shapeStyleId().isNull()) {
    // An id that is set but does not open raises an error here, after the header line is already
    // in the report, so the rest of this shape's lines are not written.
    OdDbTextStyleTableRecordPtr style =
        infoCast<OdDbTextStyleTableRecord>(shape->shapeStyleId().openObjectOrThrow(OdDbObject::kForRead).get());
    writeReportKey(u"Filename", shortenPath(style->fileName(), 40), report);
  }
  writeReportKey(u"Shape Number", infoInt(shape->shapeNumber()), report);
  writeReportKey(u"Shape Name", infoString(shape->shapeName()), report);
  writeReportKey(u"Position", infoPoint(shape->position()), report);
  writeReportKey(u"Size", infoReal(shape->shapeSize()), report);
  writeReportKey(u"Rotation", infoAngle(shape->shapeRotation()), report);
  writeReportKey(u"Oblique", infoAngle(shape->obliqueAngle()), report);
  writeReportKey(u"Normal", infoVector(shape->normal()), report);
  writeReportKey(u"Thickness", infoReal(shape->thickness()), report);
  dumpEntityData(entity, report);
}
