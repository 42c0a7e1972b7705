// OdDbObjectIteratorImpl: the walk over the paged id list of an entity container, by page and
// index; the list is not copied unless asked (the container outlives the walk and must not
// change while it is walked) or it changes during a walk made by createWalking. Erased entries
// are null ids, ids whose stub holds no object and erased ids.
#pragma once
#include "database/blocks/OdDbPagedListIterator.h"

class OdDbObjectIteratorImpl : public OdDbPagedListIterator<OdDbObjectId, OdDbObjectIteratorImpl>
{
public:
  // On the first (or last) element, then past erased ones in that direction; nothing for an
  // empty list.
  void start(bool atBeginning = true, bool skipErased = true) override;
  OdDbObjectId objectId() const override;
  void step(bool forward = true, bool skipErased = true) override;
  // The whole list from its start: on the match, erased or not, else at the end; true when
  // the position holds the id.
  bool seek(const OdDbObjectId& id) override;
  bool seek(const OdDbEntity* entity) override;
  // While the position holds an erased entry, one more step in the direction.
  virtual void skipErasedEntries(bool forward);
  // A walk opens the entities in turn: the one a few entries on from the position in the
  // direction is asked for now.
  static void prefetchAhead(const List::Position& at, bool forward);
};
