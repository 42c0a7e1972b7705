// OdGiDrawableImpl: the minimum state a drawable without a database needs: its graphics cache
// entry. Transient (no id); viewport drawing does nothing.
#pragma once
#include "graphics/gs/OdGsCache.h"
#include "runtime/gi/OdGiDrawable.h"

template <class Interface = OdGiDrawable>
class OdGiDrawableImpl : public Interface
{
public:
  // A cache entry still set forgets its drawable before the drawable goes.
  ~OdGiDrawableImpl() override
  {
    if (m_gsNode) m_gsNode->setDrawableNull();
  }
  bool isPersistent() const override { return false; }
  OdDbStub* id() const override { return nullptr; }
  void setGsNode(OdGsCache* gsNode) override { m_gsNode = gsNode; }
  OdGsCache* gsNode() const override { return m_gsNode; }
  void viewportDraw(OdGiViewportDraw*) const override {}

private:
  OdGsCache* m_gsNode = nullptr;   // not counted
};
