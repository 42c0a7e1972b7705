// OdGsSharedRefDefinition: a block's contents shared by the references that draw it alike (the
// same traits and axis lengths, OdGsSharedRefKey): an inner list or container, and per viewport
// the awareness flags of its last update there (valid or not), the extents and the largest
// lineweight index it found. Its entities' nodes keep what each drew in the block's own
// coordinates, which every reference on the definition plays under its own transform.
#pragma once
#include <vector>
#include "graphics/gs/OdGsAwareFlagsArray.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"

class OdGsSharedRefDefinition : public OdGsBlockReferenceNodeImpl
{
public:
  // Takes one reference to the inner implementation (the caller's stays the caller's).
  OdGsSharedRefDefinition(OdGsBaseModel& model, OdGsBlockReferenceNodeImpl* inner);
  OdGsBlockReferenceNodeImpl* inner() const { return m_pImpl; }
  // By the view's viewport identifier: the awareness flags of the last update for that view. The
  // entry is valid from that update until an entity of the contents changes (forgetEntity), the
  // view's cache is invalidated (invalidateViewCache) or the view is forgotten (forgetView).
  const OdGsAwareFlagsArray& viewFlags() const { return m_viewFlags; }
  const OdGeExtents3d& extents() const { return m_extents; }
  OdUInt32 maxLineweight() const { return m_maxLineweight; }

  OdUInt32 updateSubitems(OdGsBaseVectorizeView& view, const OdGiDrawable& block, OdGeExtents3d& extents,
                          OdUInt32& maxLineweight) override;
  void display(OdGsBaseVectorizeView& view) override;
  bool invalidate(OdGsContainerNode*, const void*, OdUInt32) override { return false; }
  bool destroy() override;
  bool destroySubitems() override { return false; }
  bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor& visitor, const OdSiShape& shape, bool check,
              int mode) override;
  OdGsSubitemNode* subitem(OdDbStub* entityId) const override;
  OdGsEntityNode* firstEntity() const override;
  OdGsBlockReferenceNodeImpl* clone() const override;
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override;
  bool isSharedDefinition() const override { return true; }
  // The entry of the view's viewport becomes invalid (the array grown as needed).
  bool invalidateViewCache(const OdGsBaseVectorizeView& view) override;
  // The contents' recordings for the view go, and its viewport's entry is not valid: the device
  // gives the identifier to a later view.
  void forgetView(const void* view) override;
  // What the entity drew goes (null: none), and the contents are listed again at the next
  // update of every view (an entity may have joined or left the block).
  bool forgetEntity(OdDbStub* entityId) override;
  // Some entity of the contents recorded what it drew under the layer's traits.
  bool usesLayer(OdDbStub* layerId) const;
  // Besides a content node's recording under a changed layer (contentsChanged), some entity of
  // the contents recorded under a layer that the model's pass of a layer change lists. Within a
  // pass each answer is found once (per view where it depends on the view).
  bool layersChanged(const OdGsBaseVectorizeView& view) const override;
  // Some content node's recording for the view lies under a changed layer.
  bool contentsChanged(const OdGsBaseVectorizeView& view) const;

protected:
  ~OdGsSharedRefDefinition() override;

private:
  // The answer of contentsChanged for the view in the model's present pass of a layer change,
  // -1 not yet found (null: not remembered, outside a pass or for a view without a slot).
  OdInt8* passAnswer(const OdGsBaseVectorizeView& view) const;

  OdGsBaseModel& m_model;
  mutable OdUInt64 m_answeredPass = 0;
  mutable std::vector<OdInt8> m_contentsChanged;   // by the view's slot
  mutable OdInt8 m_usesChangedLayer = -1;
  OdGsBlockReferenceNodeImpl* m_pImpl;
  OdGsAwareFlagsArray m_viewFlags;
  OdGeExtents3d m_extents;
  OdUInt32 m_maxLineweight = 0;
};
