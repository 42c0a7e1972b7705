// OdDbStubFactory: how the database core makes and frees the stubs of its handles.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbDatabase;
class OdDbHandle;
class OdDbStub;

class OdDbStubFactory
{
public:
  virtual ~OdDbStubFactory();
  // A new stub without object; null when memory runs out.
  virtual OdDbStub* createStub(OdDbDatabase* database, const OdDbHandle& handle) = 0;
  // Detaches a surviving object, then frees the stub; nothing for null.
  virtual void freeStub(OdDbStub* stub) = 0;
};

// Stubs from the kit's allocator.
class OdDbStubExtFactory : public OdDbStubFactory
{
public:
  OdDbStub* createStub(OdDbDatabase* database, const OdDbHandle& handle) override;
  void freeStub(OdDbStub* stub) override;
};

// Returns a new factory object; the caller owns it.
typedef OdDbStubFactory* (*OdDbStubFactoryCreator)();
// Null restores the default creator (an OdDbStubExtFactory).
void odSetStubFactoryCreator(OdDbStubFactoryCreator creator);
OdDbStubFactory* odCreateStubFactory();
