// The conveyor stage classes of the explode collector, loaded on first use.
#include "database/entities/OdGiExplodeConveyorClasses.h"
#include "database/module/OdDbRootModule.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiModuleObject.h"

OdGiExplodeConveyorClasses::OdGiExplodeConveyorClasses()
{
  if (OdGiXform::desc() && OdGiModelToViewProc::desc()) return;
  odGiLoadModule();
  m_loaded = !odDbRunAtRootModuleStop(&odGiUnloadModule);
}

OdGiExplodeConveyorClasses::~OdGiExplodeConveyorClasses()
{
  if (m_loaded) odGiUnloadModule();
}
