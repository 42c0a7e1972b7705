// OdDwgR12Recover: placeholder until recovery is built.
#include "filers/dxf/r12dwg/OdDwgR12FileLoader.h"
#include "runtime/OdRxObjectImpl.h"

OdDbDatabaseFilerControllerPtr odDwgNewR12Recover(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR12Loader>::createObject().get());
}
