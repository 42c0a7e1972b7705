// OdObjLoadResolver: what a stub holds instead of its object until the object is read from
// the file. Asked for a database-object interface it has the loader attached to the stub's
// database read the record at its offset and answers the object, closed; with no loader
// attached (the load has finished) it answers null.
//
// Resolvers are made in blocks (OdObjLoadResolverBlock), one allocation for many entries of
// the object map: the last reference to a resolver ends it and lets go of its block's hold.
#pragma once
#include "platform/sync/OdAtomicCounter.h"
#include "runtime/OdRxObject.h"

class OdDbStub;
class OdObjLoadResolverBlock;

class OdObjLoadResolver : public OdRxObject
{
public:
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdUInt32 offset() const { return m_offset; }
  OdDbStub* stub() const { return m_pStub; }

  void addRef() override { m_refs.increment(); }
  void release() override;
  OdInt32 numRefs() const override { return m_refs.value(); }

private:
  friend class OdObjLoadResolverBlock;
  // Made by its block only, with one reference (the maker's) and a hold on the block.
  OdObjLoadResolver(OdObjLoadResolverBlock* block, OdDbStub* stub, OdUInt32 offset)
      : m_pBlock(block), m_pStub(stub), m_offset(offset), m_refs(1)
  {
  }
  ~OdObjLoadResolver() override = default;

  OdObjLoadResolverBlock* m_pBlock;  // where the resolver lives; held while it lives
  OdDbStub* m_pStub;                 // the stub this resolver stands in; borrowed
  OdUInt32 m_offset;                 // of the object's record in the objects data
  OdAtomicCounter m_refs;
};
