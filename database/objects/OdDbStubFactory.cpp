// OdDbStubFactory: stubs from the kit's allocator and the replaceable factory creator.
#include "database/objects/OdDbStubFactory.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdAlloc.h"

#include <new>

OdDbStubFactory::~OdDbStubFactory() = default;

OdDbStub* OdDbStubExtFactory::createStub(OdDbDatabase* database, const OdDbHandle& handle)
{
  void* memory = odMemoryAlloc(OdInt32(sizeof(OdDbStub)));
  if (!memory) return nullptr;
  return new (memory) OdDbStub(database, handle);
}

void OdDbStubExtFactory::freeStub(OdDbStub* stub)
{
  if (!stub) return;
  stub->detachObject();
  stub->~OdDbStub();
  odMemoryFree(stub);
}

static OdDbStubFactory* defaultCreator() { return new OdDbStubExtFactory(); }
static OdDbStubFactoryCreator s_creator = defaultCreator;

void odSetStubFactoryCreator(OdDbStubFactoryCreator creator) { s_creator = creator ? creator : defaultCreator; }
OdDbStubFactory* odCreateStubFactory() { return s_creator(); }
