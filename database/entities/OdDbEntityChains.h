// OdDbEntityChains: the entity chains that a DWG file writer of R2000 and older has sent with
// their owners, kept until their entities are written: each entity's record names the entities
// before and after it in its owner's chain. A chain is one list of ids, given back as its
// entities are written in order (the writer's queue takes them in chain order); an entity
// written out of order is found through an index built on the first such entity.
// Internal to database/.
#pragma once
#include <unordered_map>

#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdDbStub;

class OdDbEntityChains
{
public:
  OdDbEntityChains() = default;
  ~OdDbEntityChains();
  OdDbEntityChains(const OdDbEntityChains&) = delete;
  OdDbEntityChains& operator=(const OdDbEntityChains&) = delete;

  // Keeps the chain (live entities in order, none null). False, with nothing kept, when one of
  // its entities is in a kept chain already or twice in this one: the caller then gives the
  // entities their links itself, as the later chain's links win.
  bool keep(OdArray<OdDbObjectId>&& chain);
  // The links of an entity of a kept chain, which stops holding it; false when none holds it.
  bool take(OdDbStub* entity, OdDbObjectId& previous, OdDbObjectId& next);
  // Lets every chain go (the end of a save).
  void clear();
  // Chains kept now (for tests).
  size_t chainCount() const { return m_count; }

private:
  struct Chain
  {
    OdArray<OdDbObjectId> ids;
    OdUInt32 next = 0;  // the first entity not yet taken in order
    Chain* before = nullptr;
    Chain* after = nullptr;
  };
  // Moves the chain's cursor past the entities taken and files it under its next entity; a
  // chain whose entities are all taken goes (unless the index refers to it).
  void advance(Chain* chain);
  void index(Chain* chain);
  void drop(Chain* chain);

  Chain* m_first = nullptr;  // the kept chains, linked
  size_t m_count = 0;
  std::unordered_map<OdDbStub*, Chain*> m_nextOf;  // the next entity of each chain
  // Every kept entity, made on the first one taken out of order.
  std::unordered_map<OdDbStub*, std::pair<Chain*, OdUInt32>> m_index;
  bool m_indexed = false;
};
