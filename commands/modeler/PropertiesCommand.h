// PropertiesCommand: the command "ModelerProperties" of the group "MODELER GEOMETRY". It shows
// and changes the tessellation settings of the modeler module that is loaded ("ModelerGeometry",
// else an outside "SpaModeler" module), turn by turn until Finish; it loads no module and says
// nothing when neither is loaded.
#pragma once
#include "commands/modeler/ModelerCommandSupport.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxModule.h"

// The settings of an outside modeler module, filled with these defaults before every read.
struct SpaRenderSettings
{
  OdInt32 adjustMode = 0;  // 0 none, 1 non-grid, 2 all
  OdInt32 gridMode = 1;    // 0 none, 1 interior, 2 to edges, 3 one direction
  OdInt32 triangMode = 1;  // 0 none, 1 all, 2 to 5 fringe 1 to 4
  double surfaceTol = -1.0;
  double normalTol = 15.0;
  double maxEdgeLength = 0.0;
  double gridAspectRatio = 0.0;
  OdInt32 maxGridLines = 512;
  OdInt32 minUGridLines = 0;
  OdInt32 minVGridLines = 0;
  bool useFacetRes = false;  // FACETRES drives the normal tolerance
};

// What an outside modeler module answers: the two settings operations of the modeler module,
// with its own record.
class SpaModelerModule : public OdRxModule
{
public:
  virtual OdResult setRenderSettings(const SpaRenderSettings* settings) = 0;
  virtual void getRenderSettings(SpaRenderSettings* settings) const = 0;
};

class PropertiesCommand : public ModelerCommand
{
public:
  PropertiesCommand() : ModelerCommand(u"ModelerProperties") {}
  // OdError_NotThatKindOfClass for a context that is not a drawing's or a module of the name
  // that is not of its kind; a cancelled prompt leaves the command with the turns before it
  // written back, an empty answer to a value skips the turn.
  void execute(OdEdCommandContext* context) override;
};
