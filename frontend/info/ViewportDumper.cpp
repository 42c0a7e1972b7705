// The viewport dump.
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"

// Writes a viewport's properties as key and value rows, between the rows common to entities from
// dumpEntityHeader and the closing part from dumpEntityData. The info* helpers turn the values
// into text and writeReportKey puts them into the report, so the order of the statements is the
// order of the rows. Most rows appear for any viewport; the frozen layers and the clipping entity
// depend on what it holds. Nothing is caught here: an exception ends the dump at the row it
// reached.
void OdDbViewport_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbViewportPtr viewport = infoCast<OdDbViewport>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Back Clip Distance", infoReal(viewport->backClipDistance()), report);
  writeReportKey(u"Back Clip On", infoBool(viewport->isBackClipOn()), report);
  writeReportKey(u"Center Point", infoPoint(viewport->centerPoint()), report);
  writeReportKey(u"Circle sides", infoInt(viewport->circleSides()), report);
  writeReportKey(u"Custom Scale", infoReal(viewport->customScale()), report);
  writeReportKey(u"Elevation", infoReal(viewport->elevation()), report);
  writeReportKey(u"Front Clip at Eye", infoBool(viewport->isFrontClipAtEyeOn()), report);
  writeReportKey(u"Front Clip Distance", infoReal(viewport->frontClipDistance()), report);
  writeReportKey(u"Front Clip On", infoBool(viewport->isFrontClipOn()), report);
  writeReportKey(u"Plot style sheet", infoString(viewport->plotStyleSheet()), report);
  OdArray<OdDbObjectId> frozen;
  viewport->getFrozenLayerList(frozen);
  // An empty list still gets a row, so the reader can tell that no layer is frozen from a list
  // that was not written.
  if (frozen.isEmpty()) writeReportKey(u"Frozen Layers", OdString(u"None"), report);
  // The key is the position in the list, counted from 0: two frozen layers give the rows 0 and 1,
  // without a "Frozen Layers" row above them.
  for (unsigned k = 0; k < frozen.length(); ++k) writeReportKey(infoInt(int(k)), infoObjectName(frozen[k]), report);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  // One call fills the origin and both axes, so it has to come before the three rows that print
  // them.
  viewport->getUcs(origin, xAxis, yAxis);
  writeReportKey(u"UCS origin", infoPoint(origin), report);
  writeReportKey(u"UCS x-Axis", infoVector(xAxis), report);
  writeReportKey(u"UCS y-Axis", infoVector(yAxis), report);
  writeReportKey(u"Grid Increment", infoVector2d(viewport->gridIncrement()), report);
  writeReportKey(u"Grid On", infoBool(viewport->isGridOn()), report);
  writeReportKey(u"Height", infoReal(viewport->height()), report);
  writeReportKey(u"Lens Length", infoReal(viewport->lensLength()), report);
  writeReportKey(u"Locked", infoBool(viewport->isLocked()), report);
  writeReportKey(u"Non-Rectangular Clip", infoBool(viewport->isNonRectClipOn()), report);
  // The clip flag above is written either way; the handle row is left out when no clipping entity
  // is set.
  if (!viewport->nonRectClipEntityId().isNull())
    writeReportKey(u"Non-rectangular Clipper", infoHandle(viewport->nonRectClipEntityId().getHandle()), report);
  const int renderMode = viewport->renderMode();
  writeReportKey(u"Render Mode", infoEnum(kInfoRenderMode, renderMode), report);
  writeReportKey(u"Remove Hidden Lines", infoBool(viewport->hiddenLinesRemoved()), report);
  writeReportKey(u"Shade Plot", infoEnum(kInfoShadePlot, viewport->shadePlot()), report);
  writeReportKey(u"Snap Isometric", infoBool(viewport->isSnapIsometric()), report);
  writeReportKey(u"Snap On", infoBool(viewport->isSnapOn()), report);
  writeReportKey(u"Transparent", infoBool(viewport->isTransparent()), report);
  writeReportKey(u"UCS Follow", infoBool(viewport->isUcsFollowModeOn()), report);
  writeReportKey(u"UCS Icon at Origin", infoBool(viewport->isUcsIconAtOrigin()), report);
  int orthographic = 0;
  // The call also sets orthographic, which the next row prints, so the two rows cannot change
  // places.
  writeReportKey(u"UCS Orthographic", infoBool(viewport->isUcsOrthographic(orthographic)), report);
  writeReportKey(u"Orthographic UCS", infoInt(orthographic), report);
  writeReportKey(u"UCS Saved with VP", infoBool(viewport->isUcsSavedWithViewport()), report);
  const OdDbObjectId ucs = viewport->ucsName();
  // A null id gives the text "Null" and opens nothing. Otherwise the record is opened for reading,
  // and the temporary pointer holds it until the statement ends, after getName has returned. If
  // the open throws, the rows from View Center on and the entity data are not written.
  writeReportKey(u"UCS Name",
                 ucs.isNull() ? OdString(u"Null")
                              : infoCast<OdDbUCSTableRecord>(ucs.openObjectOrThrow(OdDbObject::kForRead).get())->getName(),
                 report);
  writeReportKey(u"View Center", infoPoint2d(viewport->viewCenter()), report);
  writeReportKey(u"View Height", infoReal(viewport->viewHeight()), report);
  writeReportKey(u"View Target", infoPoint(viewport->viewTarget()), report);
  writeReportKey(u"Width", infoReal(viewport->width()), report);
  dumpEntityData(entity, report);
}
