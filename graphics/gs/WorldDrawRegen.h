// WorldDrawRegen: the listing world draw of a block whose contents a reference implementation
// keeps (a list or a container that is no root). Each nested drawable the block draws goes to
// the visit, in drawing order, except an attribute definition that is not constant (inside a
// block only constant ones draw) and a reference that would draw the block again (the drawn
// block, or a block on the view's current path).
#pragma once
#include <functional>
#include "graphics/gs/OdGsContainerDrawContext.h"

class OdGsBaseVectorizeView;
class OdGsContainerNode;
class OdGsSubitemNode;

class WorldDrawRegen : public OdGsContainerDrawContext
{
public:
  // container: the container that is no root whose children the listing makes, or null for a
  // list of entities.
  WorldDrawRegen(OdGsBaseVectorizeView& view, OdGsBaseModel& model, OdDbStub* blockId,
                 OdGsContainerNode* container, std::function<void(const OdGiDrawable&)> visit);
  void draw(const OdGiDrawable* drawable) override;
  // Hands the block's entities (erased ones skipped) to draw in the block's order. The block's
  // own world draw is not used: while a reference draws the block, the block's drawing guard
  // stops a second draw of it.
  void listBlock(const OdGiDrawable& block);
  // A new node for a drawable the visit was given, not attached: a list's flagged as a child,
  // a container's flagged as it is linked in. Owned by the caller.
  OdGsSubitemNode* childNodeFor(const OdGiDrawable& drawable) const;

protected:
  bool child(const OdGiDrawable&, OdDbStub*) override { return true; }

private:
  OdGsBaseVectorizeView& m_view;
  OdGsBaseModel& m_model;
  OdDbStub* m_blockId;
  OdGsContainerNode* m_pContainer;  // borrowed; null for a list
  std::function<void(const OdGiDrawable&)> m_visit;
};
