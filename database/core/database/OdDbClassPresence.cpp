#include "database/core/database/OdDbClassPresence.h"
#include <cstdint>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObject.h"

bool odDbMayHoldObjectsOf(OdDbDatabase* database, const OdRxClass* cls)
{
  if (!database || !cls) return false;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  OdDbHandleMap* map = impl ? impl->handleMap() : nullptr;
  // Without a handle map nothing can be ruled out.
  if (!map) return true;
  bool found = false;
  // A drawing holds a few classes many times over: classes found not to be one are kept in a
  // small table by address and not asked again.
  const OdRxClass* others[32] = {};
  map->forEach([&](OdDbStub* stub) {
    if (found || stub->flagsSet(kOdDbStubErasedMask)) return;
    // A stub without object opens as nothing; one whose object waits behind a placeholder, or
    // one that leads to another stub, could be of any class.
    const OdRxObject* object = stub->object();
    if (!object && !stub->flagsSet(kOdDbStubRedirected)) return;
    if (!object || stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2 | kOdDbStubRedirected)) {
      found = true;
      return;
    }
    const OdRxClass* own = object->isA();
    const OdRxClass*& slot = others[(reinterpret_cast<std::uintptr_t>(own) >> 4) & 31];
    if (own && slot == own) return;
    found = !own || own->isDerivedFrom(cls);
    if (!found) slot = own;
  });
  return found;
}
