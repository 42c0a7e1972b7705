// The dumps of dimensions and their common block.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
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

void point(const char16_t* label, const OdGePoint3d& value, FILE* report)
{
  writeReportKey(label, infoPoint(value), report);
}
}  // namespace

void OdDb2LineAngularDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDb2LineAngularDimensionPtr d = infoCast<OdDb2LineAngularDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Arc Point", d->arcPoint(), report);
  point(u"Extension Line 1 Start", d->xLine1Start(), report);
  point(u"Extension Line 1 End", d->xLine1End(), report);
  point(u"Extension Line 2 Start", d->xLine2Start(), report);
  point(u"Extension Line 2 End", d->xLine2End(), report);
  dumpDimData(d.get(), report);
}

void OdDb3PointAngularDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDb3PointAngularDimensionPtr d = infoCast<OdDb3PointAngularDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Arc Point", d->arcPoint(), report);
  point(u"Center Point", d->centerPoint(), report);
  point(u"Extension Line 1 Point", d->xLine1Point(), report);
  point(u"Extension Line 2 Point", d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}

void OdDbAlignedDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbAlignedDimensionPtr d = infoCast<OdDbAlignedDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Dimension line Point", d->dimLinePoint(), report);
  writeReportKey(u"Oblique", infoAngle(d->oblique()), report);
  point(u"Extension Line 1 Point", d->xLine1Point(), report);
  point(u"Extension Line 2 Point", d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}

void OdDbArcDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbArcDimensionPtr d = infoCast<OdDbArcDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Arc Point", d->arcPoint(), report);
  point(u"Center Point", d->centerPoint(), report);
  writeReportKey(u"Arc symbol", infoEnum(kInfoArcSymbol, d->dimarcsym()), report);
  writeReportKey(u"Partial", infoBool(d->isPartial()), report);
  writeReportKey(u"Has leader", infoBool(d->hasLeader()), report);
  if (d->hasLeader()) {
    point(u"Leader 1 Point", d->leader1Point(), report);
    point(u"Leader 2 Point", d->leader2Point(), report);
  }
  point(u"Extension Line 1 Point", d->xLine1Point(), report);
  point(u"Extension Line 2 Point", d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}

void OdDbDiametricDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbDiametricDimensionPtr d = infoCast<OdDbDiametricDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Chord Point", d->chordPoint(), report);
  point(u"Far chord Point", d->farChordPoint(), report);
  writeReportKey(u"Leader Length", infoReal(d->leaderLength()), report);
  dumpDimData(d.get(), report);
}

void OdDbOrdinateDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbOrdinateDimensionPtr d = infoCast<OdDbOrdinateDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Defining Point", d->definingPoint(), report);
  writeReportKey(u"Using x-Axis", infoBool(d->isUsingXAxis()), report);
  writeReportKey(u"Using y-Axis", infoBool(d->isUsingYAxis()), report);
  point(u"Leader End Point", d->leaderEndPoint(), report);
  point(u"Origin", d->origin(), report);
  dumpDimData(d.get(), report);
}

void OdDbRadialDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbRadialDimensionPtr d = infoCast<OdDbRadialDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Center", d->center(), report);
  point(u"Chord Point", d->chordPoint(), report);
  writeReportKey(u"Leader Length", infoReal(d->leaderLength()), report);
  dumpDimData(d.get(), report);
}

void OdDbRotatedDimension_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbRotatedDimensionPtr d = infoCast<OdDbRotatedDimension>(entity);
  dumpEntityHeader(entity, report);
  point(u"Dimension Line Point", d->dimLinePoint(), report);
  writeReportKey(u"Oblique", infoAngle(d->oblique()), report);
  writeReportKey(u"Rotation", infoAngle(d->rotation()), report);
  point(u"Extension Line 1 Point", d->xLine1Point(), report);
  point(u"Extension Line 2 Point", d->xLine2Point(), report);
  dumpDimData(d.get(), report);
}
