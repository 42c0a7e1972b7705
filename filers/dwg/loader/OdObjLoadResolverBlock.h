// OdObjLoadResolverBlock: room for the deferred loaders of many object map entries, taken by
// one allocation instead of one per entry. The block lives while its maker or any resolver
// made in it holds it; the last hold let go frees it.
#pragma once
#include "filers/dwg/loader/OdObjLoadResolver.h"
#include "runtime/OdAlloc.h"

class OdObjLoadResolverBlock
{
public:
  static constexpr OdUInt32 kResolvers = 512;

  // A new block, held by its maker; OdError eOutOfMemory when there is no room for it.
  static OdObjLoadResolverBlock* create();
  bool isFull() const { return m_made == kResolvers; }
  // A new resolver of this block with one reference, the caller's; the block is not full.
  OdSmartPtr<OdObjLoadResolver> make(OdDbStub* stub, OdUInt32 offset);
  void hold() { m_holds.increment(); }
  // Lets go of one hold; the last one frees the block.
  void release()
  {
    if (m_holds.decrement() == 0) delete this;
  }

  OdObjLoadResolverBlock(const OdObjLoadResolverBlock&) = delete;
  OdObjLoadResolverBlock& operator=(const OdObjLoadResolverBlock&) = delete;
  KIT_HEAP_OPERATORS()

private:
  OdObjLoadResolverBlock() : m_holds(1) {}
  ~OdObjLoadResolverBlock() = default;

  OdAtomicCounter m_holds;
  OdUInt32 m_made = 0;
  alignas(OdObjLoadResolver) unsigned char m_room[kResolvers * sizeof(OdObjLoadResolver)];
};
