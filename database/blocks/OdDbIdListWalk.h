// OdDbIdListWalk: what the walks over a container's paged id list share: starting on an end,
// the id at the position, and the step that passes erased entries and asks for the entity a
// few entries ahead. Self says which entries count as erased (a static skipped(id)) and how a
// seek goes.
#pragma once
#include "database/blocks/OdDbPagedListIterator.h"

// A walk opens the entities in turn: the one a few entries on from the position in the
// direction is asked for now.
void odDbPrefetchAhead(const OdLinkedArray<OdDbObjectId>::Position& at, bool forward);

template <class Self>
class OdDbIdListWalk : public OdDbPagedListIterator<OdDbObjectId, Self>
{
public:
  // On the first (or last) element, then past erased ones in that direction; nothing for an
  // empty list.
  void start(bool atBeginning = true, bool skipErased = true) override
  {
    this->m_skipsErased = skipErased;
    this->moveToEnd(atBeginning);
    if (skipErased) skipErasedEntries(atBeginning);
  }
  OdDbObjectId objectId() const override { return this->m_at.valid() ? this->m_at.value() : OdDbObjectId(); }
  using OdDbObjectIterator::step;
  void step(bool forward, bool skipErased) override
  {
    if (!this->m_at.valid()) return;
    this->moveOne(forward);
    if (skipErased) skipErasedEntries(forward);
    odDbPrefetchAhead(this->m_at, forward);
  }

protected:
  // While the position holds an erased entry, one more step in the direction.
  void skipErasedEntries(bool forward)
  {
    while (this->m_at.valid() && Self::skipped(this->m_at.value())) this->moveOne(forward);
  }
};
