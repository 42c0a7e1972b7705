// DIMINSPECT of the group "Dimensions": adds inspection data to the selected dimensions, or
// takes it away.
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/selection/OdDbSelectionSet.h"

namespace
{
// Admits dimensions only; anything may leave the selection.
class DimSelectTracker : public ClassFilter
{
public:
  DimSelectTracker() : ClassFilter(OdDbDimension::desc()) {}
  bool acceptsRemoveId(const OdDbObjectId&, const OdDbSelectionMethod*) override { return true; }
};

OdArray<OdDbObjectId> selectDimensions(OdDbUserIO* io)
{
  DimSelectTracker filter;
  OdDbSelectionSetPtr selection = io->select(OdString(u"Select dimensions:"), 0, nullptr, OdString(), &filter);
  return selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
}
}  // namespace

void exCustCmdDIMINSPECT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const bool add = cmd.io->getKeyword(OdString(u"Add inspection data or [Remove] <Add>:"), OdString(u"Add Remove"), 0, 0) == 0;
  const OdArray<OdDbObjectId> ids = selectDimensions(cmd.io);
  if (!add) {
    for (unsigned i = 0; i < ids.size(); ++i)
      exCustOpenAs<OdDbDimension>(ids[i], OdDbObject::kForWrite)->setInspection(false);
    return;
  }
  if (ids.isEmpty()) return;
  const OdInt32 shape =
      cmd.io->getKeyword(OdString(u"Enter shape option [Round/Angular/None] <Round>:"), OdString(u"Round Angular None"), 0, 0);
  const OdString label = cmd.io->getString(OdString(u"Enter label data or <None>:"), 0, OdString());
  const OdString rate = cmd.io->getString(OdString(u"Enter inspection rate <100%>:"), 0, OdString(u"100%"));
  // Bit 0 round, 1 angular, 2 none; 16 a label, 32 a rate.
  const OdInt16 frame = OdInt16((1 << shape) | (label.isEmpty() ? 0 : 16) | (rate.isEmpty() ? 0 : 32));
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbDimensionPtr dimension = exCustOpenAs<OdDbDimension>(ids[i], OdDbObject::kForWrite);
    dimension->setInspection(true);
    dimension->setInspectionFrameFlags(frame);
    dimension->setInspectionLabel(label);
    dimension->setInspectionRate(rate);
  }
}
