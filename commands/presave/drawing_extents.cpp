// The drawing extents as the header holds them.
#include "commands/presave/presave_converters.h"
#include "database/core/database/OdDbDatabase.h"

void read_drawing_extents(OdDbDatabase* database, OdGePoint3d& extmax, OdGePoint3d& extmin)
{
  extmax = database->getEXTMAX();
  extmin = database->getEXTMIN();
}
