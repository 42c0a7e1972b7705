// The dumps of dimensions and their common block, of tolerance frames and of leaders.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/objects/OdCmColor.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

namespace
{
// The name of the dimension's block; "Null" for no block, "Erased" for an erased one.
OdString dimensionBlockName(const OdDbObjectId& id)
{
  if (id.isNull() || id.isErased()) return infoObjectName(id);
  return infoCast<OdDbBlockTableRecord>(id.openObjectOrThrow(OdDbObject::kForRead).get())->getName();
}

void dumpDimData(const OdDbDimension* dimension, FILE* report)
{
  writeReportKey(u"Measurement", infoReal(dimension->measurement()), report);
  writeReportKey(u"Dimension Text", infoString(dimension->dimensionText()), report);
  // The text the dimension itself makes of its measurement and override, once it is measured.
  if (dimension->measurement() >= 0.0) {
    OdString formatted;
    OdDbDimensionRecomputePEPtr recompute = OdDbDimensionRecomputePE::castFrom(dimension);
    // Formatting only reads the dimension; the extension's interface is not const.
    if (!recompute.isNull())
      recompute->formatMeasurement(const_cast<OdDbDimension*>(dimension), formatted, dimension->measurement(),
                                   dimension->dimensionText());
    if (!formatted.isEmpty()) writeReportKey(u"Formatted Measurement", infoString(formatted), report);
  }
  writeReportKey(u"Dimension Block Name", infoString(dimensionBlockName(dimension->blockId())), report);
  writeReportKey(u"Position", infoPoint(dimension->blockPosition()), report);
  writeReportKey(u"Rotation", infoReal(dimension->blockRotation()), report);
  const OdGeScale3d scale = dimension->blockScale();
  writeReportKey(u"Scale", infoPoint(OdGePoint3d(scale.sx, scale.sy, scale.sz)), report);
  writeReportKey(u"Text Position", infoPoint(dimension->textPosition()), report);
  writeReportKey(u"Text Rotation", infoAngle(dimension->textRotation()), report);
  writeReportKey(u"Dimension Style", infoObjectName(dimension->dimensionStyle()), report);
  OdCmColor background;
  const OdInt16 flags = dimension->textFill(background);
  writeReportKey(u"Background Text Color", infoColor(background), report);
  writeReportKey(u"BackgroundText Flags", infoInt(flags), report);
  writeReportKey(u"Extension Line 1 Linetype", infoObjectName(dimension->effectiveDimltex1()), report);
  writeReportKey(u"Extension Line 2 Linetype", infoObjectName(dimension->effectiveDimltex2()), report);
  writeReportKey(u"Dim Line Linetype", infoObjectName(dimension->effectiveDimltype()), report);
  writeReportKey(u"Horizontal Rotation", infoAngle(dimension->horizontalRotation()), report);
  writeReportKey(u"Elevation", infoReal(dimension->elevation()), report);
  writeReportKey(u"Normal", infoVector(dimension->normal()), report);
  dumpEntityData(dimension, report);
}

void point(const OdString& label, const OdGePoint3d& value, FILE* report)
{
  writeReportKey(label, infoPoint(value), report);
}
}  // namespace

void OdDb2LineAngularDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDb2LineAngularDimensionPtr d = infoCast<OdDb2LineAngularDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Arc Point"), d->arcPoint(), report);
  point(OdString(u"Extension Line 1 Start"), d->xLine1Start(), report);
  point(OdString(u"Extension Line 1 End"), d->xLine1End(), report);
  point(OdString(u"Extension Line 2 Start"), d->xLine2Start(), report);
  point(OdString(u"Extension Line 2 End"), d->xLine2End(), report);
  dumpDimData(d.get(), report);
}

void OdDb3PointAngularDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDb3PointAngularDimensionPtr d = infoCast<OdDb3PointAngularDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Arc Point"), d->arcPoint(), report);
  point(OdString(u"Center Point"), d->centerPoint(), report);
  point(OdString(u"Extension Line 1 Point"), d->xLine1Point(), report);
  point(OdString(u"Extension Line 2 Point"), d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}

void OdDbAlignedDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbAlignedDimensionPtr d = infoCast<OdDbAlignedDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Dimension line Point"), d->dimLinePoint(), report);
  writeReportKey(u"Oblique", infoAngle(d->oblique()), report);
  point(OdString(u"Extension Line 1 Point"), d->xLine1Point(), report);
  point(OdString(u"Extension Line 2 Point"), d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}

void OdDbArcDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbArcDimensionPtr d = infoCast<OdDbArcDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Arc Point"), d->arcPoint(), report);
  point(OdString(u"Center Point"), d->centerPoint(), report);
  writeReportKey(u"Arc symbol", infoEnum(kInfoArcSymbol, d->dimarcsym()), report);
  writeReportKey(u"Partial", infoBool(d->isPartial()), report);
  writeReportKey(u"Has leader", infoBool(d->hasLeader()), report);
  if (d->hasLeader()) {
    point(OdString(u"Leader 1 Point"), d->leader1Point(), report);
    point(OdString(u"Leader 2 Point"), d->leader2Point(), report);
  }
  point(OdString(u"Extension Line 1 Point"), d->xLine1Point(), report);
  point(OdString(u"Extension Line 2 Point"), d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}

void OdDbDiametricDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbDiametricDimensionPtr d = infoCast<OdDbDiametricDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Chord Point"), d->chordPoint(), report);
  point(OdString(u"Far chord Point"), d->farChordPoint(), report);
  writeReportKey(u"Leader Length", infoReal(d->leaderLength()), report);
  dumpDimData(d.get(), report);
}

void OdDbOrdinateDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbOrdinateDimensionPtr d = infoCast<OdDbOrdinateDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Defining Point"), d->definingPoint(), report);
  writeReportKey(u"Using x-Axis", infoBool(d->isUsingXAxis()), report);
  writeReportKey(u"Using y-Axis", infoBool(d->isUsingYAxis()), report);
  point(OdString(u"Leader End Point"), d->leaderEndPoint(), report);
  point(OdString(u"Origin"), d->origin(), report);
  dumpDimData(d.get(), report);
}

void OdDbRadialDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbRadialDimensionPtr d = infoCast<OdDbRadialDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Center"), d->center(), report);
  point(OdString(u"Chord Point"), d->chordPoint(), report);
  writeReportKey(u"Leader Length", infoReal(d->leaderLength()), report);
  dumpDimData(d.get(), report);
}

void OdDbRotatedDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbRotatedDimensionPtr d = infoCast<OdDbRotatedDimension>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Dimension Line Point"), d->dimLinePoint(), report);
  writeReportKey(u"Oblique", infoAngle(d->oblique()), report);
  writeReportKey(u"Rotation", infoAngle(d->rotation()), report);
  point(OdString(u"Extension Line 1 Point"), d->xLine1Point(), report);
  point(OdString(u"Extension Line 2 Point"), d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}

void OdDbFcf_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbFcfPtr frame = infoCast<OdDbFcf>(entity);
  dumpEntityHeader(entity, report);
  point(OdString(u"Location"), frame->location(), report);
  writeReportKey(u"Text", infoString(frame->text(-1)), report);
  writeReportKey(u"Dimension Style", infoObjectName(frame->dimensionStyle()), report);
  writeReportKey(u"Dimension Gap", infoReal(frame->dimgap()), report);
  writeReportKey(u"Dimension Scale", infoReal(frame->dimscale()), report);
  writeReportKey(u"Text Height", infoReal(frame->dimtxt()), report);
  writeReportKey(u"Frame Color", infoColor(frame->dimclrd()), report);
  writeReportKey(u"Text Style", infoObjectName(frame->dimtxsty()), report);
  writeReportKey(u"Text Color", infoColor(frame->dimclrt()), report);
  writeReportKey(u"X-Direction", infoVector(frame->direction()), report);
  writeReportKey(u"Normal", infoVector(frame->normal()), report);
  dumpEntityData(entity, report);
}

void OdDbLeader_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbLeaderPtr leader = infoCast<OdDbLeader>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Dimension Style", infoObjectName(leader->dimensionStyle()), report);
  OdDbObjectPtr annotation = leader->annotationObjId().openObject(OdDbObject::kForRead);
  if (!annotation.isNull())
    writeReportKey(infoClass(annotation->isA()), infoHandle(annotation->objectId().getHandle()), report);
  writeReportKey(u"Type", infoEnum(kInfoLeaderAnnoType, int(leader->annoType())), report);
  writeReportKey(u"Height", infoReal(leader->annoHeight()), report);
  writeReportKey(u"Width", infoReal(leader->annoWidth()), report);
  writeReportKey(u"Offset", infoVector(leader->annotationOffset()), report);
  writeReportKey(u"X-Direction", infoVector(leader->annotationXDir()), report);
  writeReportKey(u"Has Arrowhead", infoBool(leader->hasArrowHead()), report);
  writeReportKey(u"Has Hook Line", infoBool(leader->hasHookLine()), report);
  if (leader->hasHookLine()) writeReportKey(u"Hook Line on X dir", infoBool(leader->isHookLineOnXDir()), report);
  writeReportKey(u"Splined", infoBool(leader->isSplined()), report);
  for (int i = 0; i < leader->numVertices(); ++i) point(infoFormat("Vertex %d", i), leader->vertexAt(i), report);
  writeReportKey(u"Normal", infoVector(leader->normal()), report);
  dumpCurveData(entity, report);
}
