// OdDbEntityChains: entity chains kept for their entities' records, given back in order.
#include "database/entities/OdDbEntityChains.h"

#include "database/objects/OdDbStub.h"

// The marks sit on the stubs, not in this object, so they have to be cleared before it goes.
OdDbEntityChains::~OdDbEntityChains() { clear(); }

bool OdDbEntityChains::keep(OdArray<OdDbObjectId>&& chain)
{
  // The mark tells an entity of a kept chain: one met again is in two places.
  const OdArray<OdDbObjectId>& ids = chain;
  const OdUInt32 count = ids.size();
  for (OdUInt32 i = 0; i < count; ++i) {
    OdDbStub* stub = ids[i].stub();
    if (stub->flagsSet(kOdDbStubChainKept)) {
      // Only marks set by this call are undone. For A, B, A the second A stops the loop and A and
      // B are cleared; an entity marked by another kept chain keeps its mark.
      for (OdUInt32 j = 0; j < i; ++j) ids[j].stub()->setFlags(kOdDbStubChainKept, false);
      return false;
    }
    stub->setFlags(kOdDbStubChainKept, true);
  }
  if (count == 0) return true;
  Chain* kept = new Chain;
  // Moved only after all entities passed, so a refused chain stays whole for the caller.
  kept->ids = std::move(chain);
  kept->after = m_first;
  if (m_first) m_first->before = kept;
  m_first = kept;
  ++m_count;
  m_nextOf.emplace(kept->ids[0].stub(), kept);
  if (m_indexed) index(kept);
  return true;
}

bool OdDbEntityChains::take(OdDbStub* entity, OdDbObjectId& previous, OdDbObjectId& next)
{
  if (!entity || !entity->flagsSet(kOdDbStubChainKept)) return false;
  Chain* chain = nullptr;
  OdUInt32 at = 0;
  auto inOrder = m_nextOf.find(entity);
  const bool atCursor = inOrder != m_nextOf.end();
  if (atCursor) {
    chain = inOrder->second;
    at = chain->next;
    m_nextOf.erase(inOrder);
  } else {
    if (!m_indexed) {
      m_indexed = true;
      // Until now entities were taken only at cursors, so those from next on are all still kept.
      for (Chain* each = m_first; each; each = each->after) index(each);
    }
    auto found = m_index.find(entity);
    if (found == m_index.end()) return false;
    chain = found->second.first;
    at = found->second.second;
  }
  const OdArray<OdDbObjectId>& ids = chain->ids;
  // Taken ids stay in the list, so B in A, B, C still gets A as its previous.
  previous = at ? ids[at - 1] : OdDbObjectId();
  next = at + 1 < ids.size() ? ids[at + 1] : OdDbObjectId();
  // Cleared before advance, which stops at the first marked entity and may delete the chain.
  entity->setFlags(kOdDbStubChainKept, false);
  if (atCursor) advance(chain);
  return true;
}

void OdDbEntityChains::advance(Chain* chain)
{
  const OdUInt32 count = chain->ids.size();
  // Entities taken out of order meanwhile are passed over.
  while (chain->next < count && !chain->ids[chain->next].stub()->flagsSet(kOdDbStubChainKept)) ++chain->next;
  if (chain->next < count) {
    m_nextOf.emplace(chain->ids[chain->next].stub(), chain);
    return;
  }
  // The index holds raw chain pointers, so once it exists, finished chains stay until clear.
  if (!m_indexed) drop(chain);
}

void OdDbEntityChains::index(Chain* chain)
{
  // A stub kept again after it was taken from an earlier chain belongs to the later one.
  for (OdUInt32 i = chain->next; i < chain->ids.size(); ++i) m_index[chain->ids[i].stub()] = std::make_pair(chain, i);
}

void OdDbEntityChains::drop(Chain* chain)
{
  if (chain->before) chain->before->after = chain->after;
  else m_first = chain->after;
  if (chain->after) chain->after->before = chain->before;
  --m_count;
  delete chain;
}

void OdDbEntityChains::clear()
{
  while (m_first) {
    Chain* chain = m_first;
    for (OdUInt32 i = chain->next; i < chain->ids.size(); ++i) chain->ids[i].stub()->setFlags(kOdDbStubChainKept, false);
    drop(chain);
  }
  // The maps still hold pointers to the deleted chains here.
  m_nextOf.clear();
  m_index.clear();
  m_indexed = false;
}
