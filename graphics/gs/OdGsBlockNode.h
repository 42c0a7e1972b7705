// OdGsBlockNode: the cache node of a block definition that cached entities drew: the entities
// whose recordings hold its geometry (references to it, and references to blocks that nest it,
// since a reference is recorded whole with what it nests), so that a change inside the block
// (an entity changed, added or erased, the block itself changed or erased) drops only their
// recordings; and the shared definitions of its entities (what they drew in the block's
// coordinates, played by every reference that draws them alike), and, under the block's own id,
// what a multiple insert's cell drew of the whole block, played by every cell of every grid of
// the block that draws it alike. Block nodes stay at the front of the model's list of nodes.
#pragma once
#include <unordered_set>
#include "graphics/gs/OdGsNode.h"
#include "graphics/gs/OdGsSharedRefDefinition.h"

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
  // The shared definitions of the block's entities.
  OdGsSharedRefTable& definitions() { return m_definitions; }
  const OdGsSharedRefTable& definitions() const { return m_definitions; }
  // Lets go of the inserts and the definitions.
  void destroySubitems() override
  {
    m_inserts.clear();
    m_definitions.clear();
  }
  // Recordings of the block's geometry made into its definitions, and played from them, since
  // the model's counters were last reset.
  OdUInt64 recordCount() const { return m_records; }
  OdUInt64 playCount() const { return m_plays; }
  void countRecord() { ++m_records; }
  void countPlay() { ++m_plays; }
  void resetCounts() { m_records = m_plays = 0; }

private:
  OdUInt64 m_records = 0, m_plays = 0;
  OdGsSharedRefTable m_definitions;
  std::unordered_set<OdDbStub*> m_inserts;   // by object id: a node may go while the block stays
};
