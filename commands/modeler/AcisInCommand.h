// AcisInCommand: the command "acisIn" of the group "MODELER GEOMETRY". It asks for a SAT or SAB
// file and appends the solids, regions, bodies and surfaces of its bodies to the current space
// in the order of the file; a file that does not read is said in one line and changes nothing.
#pragma once
#include "commands/modeler/ModelerCommandSupport.h"

class AcisInCommand : public ModelerCommand
{
public:
  AcisInCommand() : ModelerCommand(u"acisIn") {}
  // OdError_NotThatKindOfClass for a context that is not a drawing's or a current space that
  // is no block; errors of the prompt and of opening the space pass unchanged.
  void execute(OdEdCommandContext* context) override;
};
