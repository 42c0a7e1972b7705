// RegionCommand: the command "region" of the group "MODELER GEOMETRY". It hands every selected
// object to the region service, appends the regions made to the block that owns the first
// selected object and erases the selection; what failed is said in one line.
#pragma once
#include "commands/modeler/ModelerCommandSupport.h"

class RegionCommand : public ModelerCommand
{
public:
  RegionCommand() : ModelerCommand(u"region") {}
  // OdError_NotThatKindOfClass for a context that is not a drawing's or an owner that is no
  // block; errors of the user's selection pass unchanged.
  void execute(OdEdCommandContext* context) override;
};
