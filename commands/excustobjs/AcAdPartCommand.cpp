// ConvertAcAdParts of the group "Convert AcAdPart Proxies to 3dSolids": every proxy entity of
// the class "AcAdPart" (as written), in every block, replaced by a 3D solid holding the body of
// its proxy data; the solid takes over the proxy's id and handle, its extended data and its
// extension dictionary. A proxy whose body does not read, or that cannot hand over, stays.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbAcAdPart.h"
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"

void exCustCmdConvertAcAdParts(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTablePtr blocks = exCustOpenAs<OdDbBlockTable>(cmd.database->getBlockTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr records = blocks->newIterator(); !records->done();) {
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(records->getRecordId(), OdDbObject::kForRead);
    records->step();
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
      OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(entity.get());
      if (proxy.isNull() || proxy->originalClassName() != OdString(u"AcAdPart")) continue;
      OdModelerGeometryPtr body;
      if (!odDbReadAcAdPartModeler(proxy.get(), body)) continue;
      // The body goes over as SAT text of its own version.
      const OdDb3dSolidPtr solid = odDbNewModelerEntity<OdDb3dSolid>(body.get());
      if (solid.isNull()) continue;
      try {
        proxy->handOverTo(solid.get(), true, true);
      } catch (const OdError& e) {
        if (e.code() != eIllegalReplacement) throw;
      }
    }
  }
}
