// OdObjLoadResolver: loading an object on its first open.
#include "filers/dwg/loader/OdObjLoadResolver.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "runtime/OdRxClass.h"

OdRxObject* OdObjLoadResolver::queryProtocol(const OdRxClass* cls) const
{
  if (!cls || !OdDbObject::desc() || !cls->isDerivedFrom(OdDbObject::desc())) return OdRxObject::queryProtocol(cls);
  OdDbStub* stub = m_pStub;
  OdDwgFileLoader* loader = dynamic_cast<OdDwgFileLoader*>(odDbFileController(stub->database()));
  if (!loader) return nullptr;
  // The stub lets go of this resolver now; the object takes its place.
  OdRxObjectPtr self(this);
  OdDwgFileLoaderPtr keep(loader);
  stub->setObjectPointer(nullptr);
  stub->setFlags(kOdDbStubNotLoaded1, false);
  OdDbObjectPtr object = loader->loadObject(m_offset);
  if (object.isNull()) return nullptr;
  odDbMarkLoadedClosed(object.get());
  return object->queryProtocol(cls);
}
