// showPdfGrips of the group "PdfUnderlay": every grip point of every PDF underlay of the
// current space marked by a small red square (a trace) in the same block, the underlays made
// monochrome first when asked. It needs the PDF underlay module "PdfModuleVI".
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbTrace.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"

void exCustCmdshowPdfGrips(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdRxModulePtr module = odRuntimeLinker()->acquireModule(OdString(u"PdfModuleVI"), true);
  if (module.isNull()) {
    cmd.io->putString(OdString(u"PdfUnderlay support module missed."));
    return;
  }
  const bool monochrome = cmd.io->getKeyword(OdString(u"Make all underlays monochrome? (Y\\N)"), OdString(u"Y N"), 0) == 0;
  OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getActiveLayoutBTRId(), OdDbObject::kForWrite);
  for (OdDbObjectIteratorPtr it = space->createEntityIterator(); !it->done();) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    it->step();
    OdDbPdfReferencePtr underlay = OdDbPdfReference::castFrom(entity.get());
    if (underlay.isNull()) continue;
    if (monochrome) {
      underlay->setContrast(0);
      underlay->setIsMonochrome(true);
    }
    OdGePoint3dArray grips;
    if (underlay->getGripPoints(grips) != eOk) {
      cmd.io->putString(OdString(u"pPdfRef->getGripPoints return Error."));
      continue;
    }
    OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (underlay->getGeomExtents(extents) != eOk) {
      cmd.io->putString(OdString(u"pPdfRef->getGeomExtents return Error."));
      continue;
    }
    const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z)) {
      cmd.io->putString(OdString(u"extents.isValidExtents return false."));
      continue;
    }
    const double s = high.distanceTo(low) / 100.0;
    for (const OdGePoint3d& at : grips) {
      OdDbTracePtr mark = OdDbTrace::createObject();
      mark->setPointAt(0, OdGePoint3d(at.x - s, at.y + s, at.z));
      mark->setPointAt(1, OdGePoint3d(at.x + s, at.y + s, at.z));
      mark->setPointAt(2, OdGePoint3d(at.x - s, at.y - s, at.z));
      mark->setPointAt(3, OdGePoint3d(at.x + s, at.y - s, at.z));
      mark->setColorIndex(1);
      space->appendEntity(mark.get());
    }
  }
}
