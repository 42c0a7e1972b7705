// OdDbEntity_Dumper: the base dump (header, common data and the entity's graphics), the
// common entity and curve blocks, and the proxy dump.
#include "frontend/info/OdDbEntity_Dumper.h"
#include <string>
#include "database/modeler/OdDbAcAdPart.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCurve.h"
#include "database/entities/OdDbEntity.h"
#include "database/module/OdDbModuleInterfaces.h"
#include "database/objects/OdCmColor.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/OdGiWorldDrawDumper.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePoint3d.h"

// Writes the report lines that entities have in common, and the full dump for entities without a
// dumper of their own. The base dump and the proxy dump both run through one helper, which writes
// the header, the common data and then lets the entity draw itself into a dumping context. The
// header, entity and curve functions are free functions so that the dumpers of single classes can
// call them around their own lines. Everything goes straight to the report as it is read, so the
// order of the calls is the layout of the report.
KIT_RX_DEFINE(OdDbEntity_Dumper, OdRxObject);

namespace
{
// The lines of the base dump: header, common data, the graphics under "WorldDraw()".
void dumpThroughGraphics(OdDbEntity* entity, FILE* report)
{
  // The context is declared before the draw object that is given its address, so it is destroyed
  // after it.
  dumpEntityHeader(entity, report);
  dumpEntityData(entity, report);
  writeReportLine(OdString(u"WorldDraw()"), OdString(), 1, report);
  OdGiContextDumper context(entity->database());
  OdGiWorldDrawDumper draw(5, nullptr, nullptr, report);
  draw.setContext(&context);
  // The entity calls the geometry and traits dumpers of the draw object, and each such call
  // becomes lines below "WorldDraw()".
  entity->worldDraw(&draw);
}
}  // namespace

void OdDbEntity_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  dumpThroughGraphics(entity, report);
}

void dumpEntityHeader(const OdDbEntity* entity, FILE* report)
{
  writeReportKey(infoClass(entity->isA()), infoHandle(entity->objectId().getHandle()), report);
}

// Closes the block of a class's dumper as well as serving the base dump; a mesh dump also calls it
// for each vertex and face.
void dumpEntityData(const OdDbEntity* entity, FILE* report)
{
  OdGeExtents3d extents;
  // An entity that cannot give its extents simply has no extents lines; the rest of the block
  // follows.
  if (entity->getGeomExtents(extents) == eOk) {
    writeReportKey(OdString(u"Min Extents"), infoPoint(extents.minPoint()), report);
    writeReportKey(OdString(u"Max Extents"), infoPoint(extents.maxPoint()), report);
  }
  writeReportKey(OdString(u"Layer"), infoString(entity->layer()), report);
  writeReportKey(OdString(u"Color Index"), infoInt(entity->colorIndex()), report);
  writeReportKey(OdString(u"Color"), infoColor(entity->color()), report);
  writeReportKey(OdString(u"Linetype"), infoString(entity->linetype()), report);
  writeReportKey(OdString(u"LTscale"), infoReal(entity->linetypeScale()), report);
  writeReportKey(OdString(u"Lineweight"), infoEnum(kInfoLineWeight, entity->lineWeight()), report);
  writeReportKey(OdString(u"Plot Style"), infoString(entity->plotStyleName()), report);
  // Only the top byte of the packed value is shown, as a number: 0x02000080 gives 2.
  writeReportKey(OdString(u"Transparency Method"), infoInt(int(entity->transparency() >> 24)), report);
  writeReportKey(OdString(u"Visibility"), infoEnum(kInfoVisibility, entity->visibility()), report);
  const bool planar = entity->isPlanar();
  writeReportKey(OdString(u"Planar"), infoBool(planar), report);
  OdGePlane plane;
  int planarity = 0;
  // Asked for even when the entity is not planar, since the planarity line is always written;
  // planarity keeps 0 if the call does not set it.
  entity->getPlane(plane, planarity);
  writeReportKey(OdString(u"Planarity"), infoEnum(kInfoPlanarity, planarity), report);
  // The plane's axes are reported only for a planar entity.
  if (!planar) return;
  OdGePoint3d origin;
  OdGeVector3d uAxis, vAxis;
  plane.getCoordSystem(origin, uAxis, vAxis);
  writeReportKey(OdString(u"Origin"), infoPoint(origin), report);
  writeReportKey(OdString(u"u-Axis"), infoVector(uAxis), report);
  writeReportKey(OdString(u"v-Axis"), infoVector(vAxis), report);
}

// The entity must be a curve. Start point, end point and area are each left out when the curve
// returns an error for them, as an unbounded curve may.
void dumpCurveData(const OdDbEntity* entity, FILE* report)
{
  OdDbCurvePtr curve = infoCast<OdDbCurve>(entity);
  OdGePoint3d point;
  if (curve->getStartPoint(point) == eOk) writeReportKey(OdString(u"Start Point"), infoPoint(point), report);
  if (curve->getEndPoint(point) == eOk) writeReportKey(OdString(u"End Point"), infoPoint(point), report);
  writeReportKey(OdString(u"Closed"), infoBool(curve->isClosed()), report);
  writeReportKey(OdString(u"Periodic"), infoBool(curve->isPeriodic()), report);
  double area = 0.0;
  if (curve->getArea(area) == eOk) writeReportKey(OdString(u"Area"), infoReal(area), report);
  dumpEntityData(entity, report);
}

// Writes the base dump first, then the names the proxy keeps of its original class.
void OdDbProxyEntity_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  dumpThroughGraphics(entity, report);
  OdString className, application, dxfName;
  // The extension takes the entity as an argument because it answers for the object it is attached
  // to.
  OdSmartPtr<OdDbProxyExt> proxy = OdDbProxyExt::castFrom(entity);
  if (proxy.isNull()) {
    // The kit attaches the proxy extension to proxy objects only; a proxy entity answers the
    // same names itself.
    OdDbProxyEntityPtr own = infoCast<OdDbProxyEntity>(entity);
    className = own->originalClassName();
    application = own->applicationDescription();
    dxfName = own->originalDxfName();
  } else {
    className = proxy->originalClassName(entity);
    application = proxy->originalAppName(entity);
    dxfName = proxy->originalDxfName(entity);
  }
  writeReportKey(u"Proxy OriginalClassName", infoString(className), report);
  writeReportKey(u"Proxy ApplicationDescription", infoString(application), report);
  writeReportKey(u"Proxy OriginalDxfName", infoString(dxfName), report);
  // Needed on both paths: the part check and the SAT text work on the proxy entity itself, not on
  // the extension.
  OdDbProxyEntityPtr own = infoCast<OdDbProxyEntity>(entity);
  // A part of the older mechanical application: its solid as SAT text, shortened.
  if (own->originalClassName() != OdString(u"AcAdPart")) return;
  std::string sat;
  // No SAT text means no line, not an empty one.
  if (!odDbAcAdPartSatText(own.get(), sat)) return;
  // The result has at most 40 characters, the three dots included.
  writeReportKey(u"AD_PART SAT file", shortenPath(OdString(sat.c_str()), 40), report);
}
