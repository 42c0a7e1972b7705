// OdDbAc15ListObjectIteratorImpl: the walk over a chain that an R13 to 2000 file gives as its
// first and last entity, each entity knowing its previous and next one (its links from the
// read). The position is the current id; null is done.
#pragma once
#include "database/blocks/OdDbObjectIterator.h"

class OdDbAc15ListObjectIteratorImpl : public OdDbObjectIterator
{
public:
  // A new walk over the chain, not positioned.
  static OdSmartPtr<OdDbAc15ListObjectIteratorImpl> create(const OdDbObjectId& firstId, const OdDbObjectId& lastId);

  // At the first (or last) id, then along the links past erased entities; an entity that
  // cannot be opened ends the chain.
  void start(bool atBeginning = true, bool skipErased = true) override;
  bool done() const override { return m_current.isNull(); }
  OdDbObjectId objectId() const override { return m_current; }
  // To the next (or previous) entity by its links: the open's error when it cannot be opened,
  // the class-mismatch error for an object that is no entity.
  using OdDbObjectIterator::step;
  void step(bool forward, bool skipErased) override;
  // From the start along the next links until the id or the chain's end; true when found.
  // The steps that follow skip as before.
  bool seek(const OdDbObjectId& id) override;
  bool seek(const OdDbEntity* entity) override;
  OdRxObjectPtr clone() const override;

private:
  void skipErased(bool forward);

  OdDbObjectId m_current;
  OdDbObjectId m_first;
  OdDbObjectId m_last;
};
