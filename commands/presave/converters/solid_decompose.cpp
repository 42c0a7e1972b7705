// Explode bit 0x1: regions, bodies, 3D solids and surfaces become what a save to R12 makes of
// them (the reference of an anonymous block of their wire form), keeping their handles, extended
// data and extension dictionaries. One without a wire form stays.
#include "commands/presave/block_walk.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSurface.h"

int decompose_for_old_release(OdDbDatabase* database, int explode)
{
  if (!(explode & kExplodeSolids)) return 0;
  return walk_blocks(
      database,
      [](OdDbBlockTableRecord* block) {
        return walk_entities(block, [](OdDbEntity* entity) {
          if (!is_kind(entity, OdDbRegion::desc()) && !is_kind(entity, OdDbBody::desc()) &&
              !is_kind(entity, OdDb3dSolid::desc()) && !is_kind(entity, OdDbSurface::desc()))
            return 0;
          OdDbObjectId replaceId;
          bool exchangeXData = false;
          OdDbObjectPtr replacement = entity->decomposeForSave(16, replaceId, exchangeXData);
          if (replacement.isNull()) return 0;
          entity->handOverTo(replacement.get(), true, true);
          // A mesh that stands in takes its vertices into the database with it.
          odDbMakeHeldSubEntitiesResident(replacement.get());
          return 1;
        });
      },
      OdDbObject::kForWrite);
}
