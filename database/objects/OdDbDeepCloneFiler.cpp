// The deep-clone and wblock-clone filers.
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbDeepCloneFiler, OdDbDwgFiler);
KIT_RX_DEFINE(OdDbWblockCloneFiler, OdDbDeepCloneFiler);

int odDbCloneFilerContext(OdDbDwgFiler* filer)
{
  OdDbDeepCloneFiler* clone = dynamic_cast<OdDbDeepCloneFiler*>(filer);
  // A memory filer that keeps no mapping answers no context: its clone takes nothing along.
  if (!clone && dynamic_cast<OdDbDwgMemoryFiler*>(filer)) return -1;
  if (!clone) throw OdError_NotThatKindOfClass(filer ? filer->isA() : nullptr, OdDbDeepCloneFiler::desc());
  return OdDbAccess::idMapContext(clone->idMapping());
}
