// The commands of the group "MODELER GEOMETRY" that make or edit one 3D solid: "Extrude" (a
// region by a height or along a path, any entity along a direction; the new solid replaces
// its source), "Imprint" (an entity onto a 3D solid or surface) and "solidedit" (separate,
// offset or clean a 3D solid's body). Each says in one line what stopped it.
#pragma once
#include "commands/modeler/ModelerCommandSupport.h"

class ExtrudeCommand : public ModelerCommand
{
public:
  ExtrudeCommand() : ModelerCommand(u"Extrude") {}
  // Raises nothing: a cancelled prompt or any error ends the command, with what was done
  // before it kept (the source is erased last).
  void execute(OdEdCommandContext* context) override;
};

class ImprintCommand : public ModelerCommand
{
public:
  ImprintCommand() : ModelerCommand(u"Imprint") {}
  // OdError_NotThatKindOfClass for a context that is not a drawing's or a source that is no
  // entity; errors of the prompts pass unchanged.
  void execute(OdEdCommandContext* context) override;
};

class SolidEditCommand : public ModelerCommand
{
public:
  SolidEditCommand() : ModelerCommand(u"solidedit") {}
  // OdError_NotThatKindOfClass for a context that is not a drawing's or an owner that is no
  // block; errors of the prompts pass unchanged.
  void execute(OdEdCommandContext* context) override;
};
