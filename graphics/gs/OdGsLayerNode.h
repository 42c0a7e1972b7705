// OdGsLayerNode: the cache node of a layer. It keeps the layer's traits as they were when an
// entity was first recorded under it (one record for all views, viewport 0, and one per
// viewport identifier while the layer's traits depend on the viewport) and the cached entities
// recorded under it since. A changed layer is queued by the model (kPending); before the next
// draw the model compares its traits now with the kept record and, when they differ, drops the
// recordings of those entities alone.
#pragma once
#include <unordered_set>
#include "graphics/conveyor/vectorizer/OdGiLayerTraitsData.h"
#include "graphics/gs/OdGsNode.h"
#include "runtime/OdArray.h"

class OdGsLayerNode : public OdGsNode
{
public:
  KIT_RX_DECLARE(OdGsLayerNode);
  // Layer-node meanings of node flag bits.
  enum LayerFlags : OdUInt32
  {
    kPending = 0x400,             // in the model's list of changed layers
    kViewportDependent = 0x800,   // the viewport records are used
    kFrozenSomewhere = 0x1000     // frozen in some view
  };
  // The flag word of a record never filled, and the bit of one out of date.
  static constexpr OdUInt32 kUnfilled = 0xFFFFFFFF;
  static constexpr OdUInt32 kOutOfDate = 0x80000000;

  OdGsLayerNode(OdGsBaseModel* model, OdDbStub* layerId);

  // The record of viewport v (0: no viewport): its own while kViewportDependent is set, else
  // the viewport-independent one. OdError eInvalidIndex past the viewport records.
  OdGiLayerTraitsData& layerTraits(OdUInt32 v);
  const OdGiLayerTraitsData& layerTraits(OdUInt32 v) const;
  // The record of v is filled and not out of date (false past the viewport records).
  bool isUpToDate(OdUInt32 v) const;
  // The record of v was filled (false past the viewport records).
  bool isUsed(OdUInt32 v) const;
  // The viewport records kept (used while kViewportDependent is set).
  OdUInt32 numViewportRecords() const { return m_viewportTraits.size(); }
  // Unfilled records up to viewport v.
  void ensureViewport(OdUInt32 v);
  // The record of v (when there is one) is out of date.
  void markOutOfDate(OdUInt32 v);
  void markAllOutOfDate();
  bool isFrozenSomewhere() const { return hasFlags(kFrozenSomewhere); }
  bool isPending() const { return hasFlags(kPending); }
  void setPending(bool on) { setFlags(kPending, on); }
  // The next changed layer in the model's list.
  OdGsLayerNode* pendingNext() const { return m_pPendingNext; }
  void setPendingNext(OdGsLayerNode* next) { m_pPendingNext = next; }

  // Fills the record of viewport v; viewport dependent, the viewport records are used.
  void setTraits(OdUInt32 v, const OdGiLayerTraitsData& traits, bool viewportDependent);
  // The default record, unfilled.
  static OdGiLayerTraitsData unfilledRecord();
  // -1 when the records differ outside the flag word: in lineweight, plot-style-name type,
  // colour, linetype or material, or in the plot-style name when it is named by id (the
  // transparency is not compared: nothing drawn here reads it); else the bitwise XOR of their
  // flag words.
  static OdInt64 compareTraits(const OdGiLayerTraitsData& a, const OdGiLayerTraitsData& b);

  // The cached entities recorded under the layer (by object id).
  void addUser(OdDbStub* entityId) { m_users.insert(entityId); }
  void removeUser(OdDbStub* entityId) { m_users.erase(entityId); }
  const std::unordered_set<OdDbStub*>& users() const { return m_users; }

  // With a view nothing; without one every record returns to unfilled and the viewport records
  // go; the users are forgotten.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;

private:
  // The record selected for v, or null past the viewport records.
  const OdGiLayerTraitsData* record(OdUInt32 v) const;

  OdGiLayerTraitsData m_traits;
  OdArray<OdGiLayerTraitsData> m_viewportTraits;   // viewport v is element v - 1
  OdGsLayerNode* m_pPendingNext = nullptr;
  std::unordered_set<OdDbStub*> m_users;
};
