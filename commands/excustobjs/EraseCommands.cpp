// The erase commands of the group "DrxDebug": ERASE stands in for the ERASE command that was
// registered before the module and runs it; ForceErase erases every selected object itself.
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/objects/OdDbObject.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/edit/OdEdCommand.h"
#include "runtime/edit/OdEdCommandStack.h"

namespace
{
OdEdCommandPtr s_replacedErase;  // the ERASE found at the module's start, or null
}  // namespace

void exCustKeepReplacedErase(OdEdCommand* command)
{
  s_replacedErase = command;
}

void exCustCmdERASE(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdEdUserIO* io = command->userIO();
  OdEdCommandPtr replaced = s_replacedErase;
  if (replaced.isNull()) {
    if (io) io->putString(OdString(u"No ERASE command to override."));
    return;
  }
  OdString line;
  line.format(u"This custom DrxDebug:ERASE command overrides %ls:ERASE one.", replaced->groupName().c_str());
  if (io) io->putString(line);
  OdEdCommandStackPtr stack = odedCommandStack();
  if (!stack.isNull()) stack->executeCommand(replaced.get(), context);
}

void exCustCmdForceErase(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbSelectionSetPtr selection = command->dbUserIO()->select(OdString(), 896);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObjectOrThrow(OdDbObject::kForWrite);
    object->erase(true);  // a refusal is passed over
  }
}
