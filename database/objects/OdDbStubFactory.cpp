// OdDbStubFactory: stubs from the kit's allocator and the replaceable factory creator.
#include "database/objects/OdDbStubFactory.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdAlloc.h"

#include <new>

// Creates stubs in places cut from large blocks and reuses freed places through a list threaded
// through the places themselves. Stubs with a null handle get an allocation of their own and are
// freed singly. The creator function at the end decides which factory is made.
OdDbStubFactory::~OdDbStubFactory() = default;

namespace
{
const unsigned kStubsPerBlock = 256;
}  // namespace

struct OdDbStubExtFactory::Block
{
  Block* next;
  alignas(OdDbStub) unsigned char places[kStubsPerBlock][sizeof(OdDbStub)];
};

OdDbStubExtFactory::~OdDbStubExtFactory()
{
  // Frees the blocks' memory only; no stub destructor runs here.
  while (m_pBlocks) {
    Block* next = m_pBlocks->next;
    odMemoryFree(m_pBlocks);
    m_pBlocks = next;
  }
}

OdDbStub* OdDbStubExtFactory::createStub(OdDbDatabase* database, const OdDbHandle& handle)
{
  void* memory = nullptr;
  if (handle.isNull()) {
    memory = odMemoryAlloc(OdInt32(sizeof(OdDbStub)));
  } else if (m_pFree) {
    memory = m_pFree;
    // The first bytes of a free place hold the address of the next free one.
    m_pFree = *static_cast<void**>(m_pFree);
  } else {
    if (!m_pBlocks || m_used == kStubsPerBlock) {
      Block* block = static_cast<Block*>(odMemoryAlloc(OdInt32(sizeof(Block))));
      if (!block) return nullptr;
      block->next = m_pBlocks;
      m_pBlocks = block;
      m_used = 0;
    }
    memory = m_pBlocks->places[m_used++];
  }
  if (!memory) return nullptr;
  return new (memory) OdDbStub(database, handle);
}

void OdDbStubExtFactory::freeStub(OdDbStub* stub)
{
  if (!stub) return;
  // Read before the destructor runs, because the handle decides how the memory is given back.
  const bool alone = stub->handle().isNull();
  stub->detachObject();
  stub->~OdDbStub();
  if (alone) {
    odMemoryFree(stub);
    return;
  }
  void* place = stub;
  *static_cast<void**>(place) = m_pFree;
  m_pFree = place;
}

static OdDbStubFactory* defaultCreator() { return new OdDbStubExtFactory(); }
static OdDbStubFactoryCreator s_creator = defaultCreator;

void odSetStubFactoryCreator(OdDbStubFactoryCreator creator) { s_creator = creator ? creator : defaultCreator; }
OdDbStubFactory* odCreateStubFactory() { return s_creator(); }
