// OdDbNonDBROObjectIteratorImpl: the walk over the entities an owner outside a database holds
// by reference, in the container's paged list. Nothing counts as erased; the entities have no
// ids.
#pragma once
#include "database/blocks/OdDbPagedListIterator.h"

class OdDbNonDBROObjectIteratorImpl : public OdDbPagedListIterator<OdRxObjectPtr, OdDbNonDBROObjectIteratorImpl>
{
public:
  void start(bool atBeginning = true, bool skipErased = true) override;
  // The entities have no ids: the null id.
  OdDbObjectId objectId() const override { return OdDbObjectId(); }
  // The held entity (the mode and erased flag do not apply); null when done.
  OdSmartPtr<OdDbEntity> entity(OdDbObject::OpenMode mode = OdDbObject::kForRead,
                                bool openErased = false) const override;
  using OdDbObjectIterator::step;
  void step(bool forward, bool skipErased) override;
  // On the held entity whose id is the id; at the end and false when none is.
  bool seek(const OdDbObjectId& id) override;
  // On the held entity itself; at the end and false when it is not held.
  bool seek(const OdDbEntity* entity) override;
};
