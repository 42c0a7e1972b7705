// OdObjLoadResolver: loading an object on its first open.
#include "filers/dwg/loader/OdObjLoadResolver.h"
#include <new>
#include "database/core/database/OdDbFileAccess.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "filers/dwg/loader/OdObjLoadResolverBlock.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace {
// The drawing's controller as a DWG loader, or null. Every deferred object asks, so the
// run-time class answers (a short walk of parents) where it can: a class derived from the
// loader's is a C++ class derived from it, and the controller base is one in every loader.
OdDwgFileLoader* loaderOf(OdDbFilerController* controller)
{
  if (!controller) return nullptr;
  const OdRxClass* loaderClass = OdDwgFileLoader::desc();
  const OdRxClass* cls = controller->isA();
  if (loaderClass && cls)
    return cls->isDerivedFrom(loaderClass) ? static_cast<OdDwgFileLoader*>(controller) : nullptr;
  return dynamic_cast<OdDwgFileLoader*>(controller);
}
}  // namespace

OdRxObject* OdObjLoadResolver::queryProtocol(const OdRxClass* cls) const
{
  if (!cls || !OdDbObject::desc() || !cls->isDerivedFrom(OdDbObject::desc())) return OdRxObject::queryProtocol(cls);
  OdDbStub* stub = m_pStub;
  OdDwgFileLoader* loader = loaderOf(odDbFileController(stub->database()));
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

void OdObjLoadResolver::release()
{
  if (m_refs.decrement() != 0) return;
  OdObjLoadResolverBlock* block = m_pBlock;
  this->~OdObjLoadResolver();
  block->release();
}

OdObjLoadResolverBlock* OdObjLoadResolverBlock::create()
{
  return new OdObjLoadResolverBlock;
}

OdSmartPtr<OdObjLoadResolver> OdObjLoadResolverBlock::make(OdDbStub* stub, OdUInt32 offset)
{
  void* place = m_room + sizeof(OdObjLoadResolver) * m_made++;
  hold();
  return OdSmartPtr<OdObjLoadResolver>(new (place) OdObjLoadResolver(this, stub, offset), kOdRxObjAttach);
}
