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

// Stubs from the kit's allocator. The stubs of non-null handles are cut from blocks of many
// stubs (a stub alone would cost a heap header and rounding, a third of its size); the blocks go
// back to the allocator when the factory is deleted, so such a stub must be freed before its
// factory goes. A stub of the null handle (a database's own stub, made and freed through
// factories of their own) is allocated alone and freed at once.
class OdDbStubExtFactory : public OdDbStubFactory
{
public:
  OdDbStubExtFactory() = default;
  ~OdDbStubExtFactory() override;
  OdDbStubExtFactory(const OdDbStubExtFactory&) = delete;
  OdDbStubExtFactory& operator=(const OdDbStubExtFactory&) = delete;
  OdDbStub* createStub(OdDbDatabase* database, const OdDbHandle& handle) override;
  void freeStub(OdDbStub* stub) override;

private:
  struct Block;
  Block* m_pBlocks = nullptr;  // the newest first
  unsigned m_used = 0;         // stubs cut from the newest block
  void* m_pFree = nullptr;     // freed places, each holding the next
};

// Returns a new factory object; the caller owns it.
typedef OdDbStubFactory* (*OdDbStubFactoryCreator)();
// Null restores the default creator (an OdDbStubExtFactory).
void odSetStubFactoryCreator(OdDbStubFactoryCreator creator);
OdDbStubFactory* odCreateStubFactory();
