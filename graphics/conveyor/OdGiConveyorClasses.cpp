// Registration of the conveyor stage classes.
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiInterfaces.h"

void odGiInitializeConveyorClasses()
{
  OdGiConveyorNode::rxInit();
  OdGiExtAccum::rxInit();
  OdGiXform::rxInit();
}

void odGiUninitializeConveyorClasses()
{
  OdGiXform::rxUninit();
  OdGiExtAccum::rxUninit();
  OdGiConveyorNode::rxUninit();
}
