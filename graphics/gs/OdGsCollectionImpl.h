// OdGsCollectionImpl: the contents of a small block as a list of entity nodes, one per entity
// the block draws, in drawing order; filled at the first update and filled again when marked
// (after an aborted listing, or after an entity that drew nothing was purged).
#pragma once
#include <unordered_map>
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"

class OdGsCollectionImpl : public OdGsBlockReferenceNodeImpl
{
public:
  enum State : OdUInt32 { kRebuild = 0x1 };
  explicit OdGsCollectionImpl(OdGsBaseModel& model) : m_model(model) {}
  OdUInt32 state() const { return m_state; }
  // The list is filled again at the next update.
  void markRebuild() { m_state |= kRebuild; }

  OdUInt32 updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block, OdGeExtents3d& extents,
                          OdUInt32& maxLineweight) override;
  void display(OdGsBaseVectorizeView& view) override { playSubitems(view, 1); }
  bool invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  bool destroy() override { return destroySubitems(); }
  bool destroySubitems() override;
  bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape, bool check,
              int mode) override;
  OdGsSubitemNode* subitem(OdDbStub* entityId) const override;
  OdGsEntityNode* firstEntity() const override;
  OdGsBlockReferenceNodeImpl* clone() const override;
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override;
  void forgetView(const void* view) override;

protected:
  ~OdGsCollectionImpl() override { destroySubitems(); }
  bool listAgain() override
  {
    markRebuild();
    return true;
  }

private:
  // Lists what the block draws now, keeping the nodes of the old list that it still draws.
  bool fill(OdGsBaseVectorizeView& view, const OdGiDrawable& block);

  OdGsBaseModel& m_model;
  OdGsSubitemNode* m_pEntities = nullptr;
  OdUInt32 m_state = 0;
  std::unordered_map<OdDbStub*, OdGsSubitemNode*> m_byId;
};
