// The factory of the in-memory DWG copy filer.
#include "filers/dwg/OdDwgCopyFiler.h"
#include "database/core/host/OdCopyFiler.h"
#include "runtime/OdRxObjectImpl.h"

OdDbDwgFilerPtr createDwgCopyFiler(OdDbDatabase* database)
{
  OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  filer->setDatabase(database);
  return OdDbDwgFilerPtr(filer.get());
}
