// UPDATEALLFIELDS, AddCustomProperty, addSection and testFormatMeasurement of the group
// "DrxDebug": the field evaluation, a custom drawing property, a section from two points and
// the measurement text of selected dimensions.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/fields/OdFdFieldEngine.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbSection.h"
#include "runtime/edit/OdEdException.h"

void exCustCmdUPDATEALLFIELDS(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  // Every evaluation context, nested fields too; the result is not looked at.
  odfdEvaluateFields(cmd.database.get(), 255, nullptr, nullptr, OdString(), 1);
}

void exCustCmdAddCustomProperty(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdString key = cmd.io->getString(OdString(u"Specify new CustomProperty key:"));
  const OdString value = cmd.io->getString(OdString(u"Specify new CustomProperty value:"));
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(cmd.database.get());
  info->addCustomInfo(key, value);
  odDbPutSummaryInfo(info.get());
}

void exCustCmdaddSection(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdArray<OdGePoint3d> points;
  points.append(cmd.io->getPoint(OdString(u"Pick first point"), 0));
  points.append(cmd.io->getPoint(OdString(u"Pick second point"), 0));
  OdDbSectionPtr section = OdDbSection::createObject(points, OdGeVector3d(0, 0, 1));
  exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getActiveLayoutBTRId(), OdDbObject::kForWrite)
      ->appendEntity(section.get());
}

void exCustCmdtestFormatMeasurement(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select dimensions"), 0);
  double measurement = 1.0;
  try {
    measurement = cmd.io->getReal(OdString(u"Enter measurement <1.0>"), 0, 1.0);
  } catch (const OdEdEmptyInput&) {
    measurement = 1.0;
  }
  // The text of the last dimension stays for the objects after it.
  OdString formatted;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForRead);
    OdDbDimensionPtr dimension = OdDbDimension::castFrom(object.get());
    if (!dimension.isNull()) {
      OdDbDimensionRecomputePEPtr recompute = OdDbDimensionRecomputePE::castFrom(dimension.get());
      if (!recompute.isNull())
        recompute->formatMeasurement(dimension.get(), formatted, measurement, dimension->dimensionText());
    }
    OdString line;
    line.format(u"\n%ls string is \"%ls\" ", odDbObjectToStr(dimension.get()).c_str(), formatted.c_str());
    cmd.io->putString(line);
  }
  OdDbSelectionSetPtr last = cmd.io->select(OdString(), 0);
  if (!last.isNull()) last->clear();
}
