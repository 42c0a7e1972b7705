// OdGsBlockNode: the cache node of a block definition that cached entities drew: the entities
// whose recordings hold its geometry (references to it, and references to blocks that nest it,
// since a reference is recorded whole with what it nests), so that a change inside the block
// (an entity changed, added or erased, the block itself changed or erased) drops only their
// recordings; and the shared definitions of its entities (what they drew in the block's
// coordinates, played by every reference that draws them alike): the definitions shared by the
// references to the block (by traits and axis lengths, OdGsSharedRefKey), and a table of what
// the block's entities drew when nested deeper and, under the block's own id, what a multiple
// insert's cell drew of the whole block, played by every cell of every grid of the block that
// draws it alike. Block nodes stay at the front of the model's list of nodes.
#pragma once
#include <map>
#include <unordered_set>
#include "graphics/gs/OdGsNode.h"
#include "graphics/gs/OdGsSharedRefDefinition.h"
#include "graphics/gs/OdGsSharedRefKey.h"
#include "graphics/gs/OdGsSharedRefTable.h"

class OdGsBlockNode : public OdGsNode
{
public:
  KIT_RX_DECLARE(OdGsBlockNode);
  // The invalidation mask bit by which the references that drew the block in a root container
  // also invalidate their screen regions.
  static constexpr OdUInt32 kInvalidateRegions = 0x80000;
  OdGsBlockNode(OdGsBaseModel* model, OdDbStub* blockId) : OdGsNode(model, blockId)
  {
    setFlags(kBlockNode | kAttached, true);
  }
  // The definitions go with the node, not destroyed: references may still hold them.
  ~OdGsBlockNode() override
  {
    for (auto& d : m_definitions) d.second->release();
  }
  // The cached entity drew the block.
  void addInsert(OdDbStub* entityId) { m_inserts.insert(entityId); }
  void removeInsert(OdDbStub* entityId) { m_inserts.erase(entityId); }
  const std::unordered_set<OdDbStub*>& inserts() const { return m_inserts; }
  // What the block's entities drew nested deeper, and the multiple inserts' cells.
  OdGsSharedRefTable& definitions() { return m_geometry; }
  const OdGsSharedRefTable& definitions() const { return m_geometry; }
  // The definitions shared by references, by key; the map holds one reference of each.
  typedef std::map<OdGsSharedRefKey, OdGsSharedRefDefinition*> Definitions;
  const Definitions& sharedDefinitions() const { return m_definitions; }
  // The key's entry (null: none yet; a definition set there is the map's to hold).
  OdGsSharedRefDefinition*& definitionSlot(const OdGsSharedRefKey& key) { return m_definitions[key]; }
  // Every definition is destroyed and let go.
  void clearDefinitions()
  {
    Definitions definitions;
    definitions.swap(m_definitions);
    for (auto& d : definitions) {
      d.second->destroy();
      d.second->release();
    }
  }
  // The layer goes (erased, or its drawing unloaded), after the recordings of the references
  // that used it went (with their hold on their definitions). In key order: a definition drawn
  // for references on the layer, or whose contents used it, goes alone when only the map holds
  // it; one a reference still holds takes every definition with it.
  void forgetLayer(OdDbStub* layerId);
  // In key order: a definition drawn for references on a layer out of date for the view's
  // viewport stops the walk and the node is invalidated for the view (with kInvalidateRegions
  // while the model passes on a compared layer change);
  // one whose layersChanged answers true goes alone when only the map holds it, else it stops
  // the walk the same way.
  void propagateLayerChanges(OdGsBaseVectorizeView& view) override;
  // Every definition is destroyed and let go; the references that drew the block lose what they
  // keep for the view (every view's without one) and their definitions. With kInvalidateRegions
  // in the mask, a reference of a root container first invalidates its region in every view
  // that drew it.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  // What the block's entity drew (null: none) goes from every definition, which lists the
  // block again.
  void forgetEntity(OdDbStub* entityId)
  {
    for (auto& d : m_definitions) d.second->forgetEntity(entityId);
  }
  // Every definition's recordings for the view go.
  void forgetView(const void* view)
  {
    m_geometry.forgetView(view);
    for (auto& d : m_definitions) d.second->forgetView(view);
  }
  // Lets go of the inserts and the definitions.
  void destroySubitems() override
  {
    m_inserts.clear();
    m_geometry.clear();
    clearDefinitions();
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
  OdGsSharedRefTable m_geometry;
  Definitions m_definitions;
  std::unordered_set<OdDbStub*> m_inserts;   // by object id: a node may go while the block stays
};
