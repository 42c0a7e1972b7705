// The Boolean commands of the group "MODELER GEOMETRY" on what the user selects through the
// Boolean filter: "Union" (each kind of solid, region and surface into one), "Intersect" (the
// common part of the solids and of the regions), "IntersectSurf" (a surface with a surface or
// solid, the result added to the model space) and "Subtract" (a second selection from a first,
// kind by kind). A Boolean the modeler refuses leaves its operands as they were, silently.
#pragma once
#include "commands/modeler/ModelerCommandSupport.h"

// Each raises OdError_NotThatKindOfClass for a context that is not a drawing's, a selected
// object that is no entity or a model space that is no block; errors of the selections pass
// unchanged, with what was done before them kept.
class UnionCommand : public ModelerCommand
{
public:
  UnionCommand() : ModelerCommand(u"Union") {}
  void execute(OdEdCommandContext* context) override;
};

class IntersectCommand : public ModelerCommand
{
public:
  IntersectCommand() : ModelerCommand(u"Intersect") {}
  void execute(OdEdCommandContext* context) override;
};

class IntersectSurfCommand : public ModelerCommand
{
public:
  IntersectSurfCommand() : ModelerCommand(u"IntersectSurf") {}
  void execute(OdEdCommandContext* context) override;
};

class SubtractCommand : public ModelerCommand
{
public:
  SubtractCommand() : ModelerCommand(u"Subtract") {}
  void execute(OdEdCommandContext* context) override;
};
