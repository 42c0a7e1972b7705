// OdGsBlockNode: the cache node of a block definition that cached entities drew: the entities
// whose recordings hold its geometry (references to it, and references to blocks that nest it,
// since a reference is recorded whole with what it nests), so that a change inside the block
// (an entity changed, added or erased, the block itself changed or erased) drops only their
// recordings. Block nodes stay at the front of the model's list of nodes.
#pragma once
#include <unordered_set>
#include "graphics/gs/OdGsNode.h"

class OdGsBlockNode : public OdGsNode
{
public:
  OdGsBlockNode(OdGsBaseModel* model, OdDbStub* blockId) : OdGsNode(model, blockId)
  {
    setFlags(kBlockNode | kAttached, true);
  }
  // The cached entity drew the block.
  void addInsert(OdDbStub* entityId) { m_inserts.insert(entityId); }
  void removeInsert(OdDbStub* entityId) { m_inserts.erase(entityId); }
  const std::unordered_set<OdDbStub*>& inserts() const { return m_inserts; }
  // Lets go of the inserts.
  void destroySubitems() override { m_inserts.clear(); }

private:
  std::unordered_set<OdDbStub*> m_inserts;   // by object id: a node may go while the block stays
};
