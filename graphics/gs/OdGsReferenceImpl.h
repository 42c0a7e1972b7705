// OdGsReferenceImpl: the contents of a large block as a container node over the block that is
// no root: its children are nodes of the block's entities that it owns, listed as the block
// draws them (only constant attribute definitions, no reference drawing the block again).
#pragma once
#include <unordered_map>
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"

class OdGsReferenceImpl : public OdGsBlockReferenceNodeImpl
{
public:
  // A container over the block (none when the block is null).
  OdGsReferenceImpl(OdGsBaseModel& model, OdDbStub* blockId);
  OdGsContainerNode* container() const { return m_pContainer; }
  // The children are merged again with the block at the next update.
  void markMerge();

  OdUInt32 updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block, OdGeExtents3d& extents,
                          OdUInt32& maxLineweight) override;
  void display(OdGsBaseVectorizeView& view) override { playSubitems(view, 1); }
  bool invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;
  bool destroy() override;
  bool destroySubitems() override;
  bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape, bool check,
              int mode) override;
  OdGsSubitemNode* subitem(OdDbStub* entityId) const override;
  OdGsEntityNode* firstEntity() const override;
  OdGsBlockReferenceNodeImpl* clone() const override;
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override;
  void forgetView(const void* view) override;

protected:
  ~OdGsReferenceImpl() override { destroy(); }
  bool listAgain() override
  {
    markMerge();
    return true;
  }

private:
  OdGsReferenceImpl() = default;
  // Deletes every child.
  void deleteChildren();

  OdGsContainerNode* m_pContainer = nullptr;
  std::unordered_map<OdDbStub*, OdGsSubitemNode*> m_byId;
};
