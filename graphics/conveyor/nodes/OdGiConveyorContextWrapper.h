// OdGiConveyorContextWrapper: a conveyor context that hands every call to another one; stages
// derive from it to change single answers.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"

// Passes each context query and notification on to one wrapped context through a single pointer,
// so a derived stage overrides just the answers it wants to change. That pointer is the only
// state. It starts null and the forwarding methods do not test it, so setOriginalContext() must
// supply a context before one of them is called. Answers are fetched from the wrapped context at
// each call and not cached here.
class OdGiConveyorContextWrapper : public OdGiConveyorContext
{
public:
  // Stores the pointer without taking ownership, so the context has to outlive its use here. After
  // a null the forwarding methods must not be called.
  void setOriginalContext(OdGiConveyorContext* context) { m_pCtx = context; }
  OdGiConveyorContext* originalContext() const { return m_pCtx; }

  OdGiContext& giContext() const override { return m_pCtx->giContext(); }
  OdGiSubEntityTraits& subEntityTraits() const override { return m_pCtx->subEntityTraits(); }
  const OdGiSubEntityTraitsValues& effectiveTraits() const override { return m_pCtx->effectiveTraits(); }
  const OdGiSubEntityTraitsValues& setEffectiveTraits(const OdGiSubEntityTraitsValues& traits,
                                                      const OdGeVector3d* fillNormal) override
  {
    return m_pCtx->setEffectiveTraits(traits, fillNormal);
  }
  OdGiDrawableDesc* currentDrawableDesc() const override { return m_pCtx->currentDrawableDesc(); }
  const OdGiDrawable* currentDrawable() const override { return m_pCtx->currentDrawable(); }
  const OdGiViewport* giViewport() const override { return m_pCtx->giViewport(); }
  const OdGsView* gsView() const override { return m_pCtx->gsView(); }
  void onTraitsModified() override { m_pCtx->onTraitsModified(); }
  bool regenAbort() const override { return m_pCtx->regenAbort(); }
  const OdGiPathNode* currentGiPath() const override { return m_pCtx->currentGiPath(); }
  const OdGiDeviation& worldDeviation() const override { return m_pCtx->worldDeviation(); }
  const OdGiDeviation& modelDeviation() const override { return m_pCtx->modelDeviation(); }
  const OdGiDeviation& eyeDeviation() const override { return m_pCtx->eyeDeviation(); }
  OdUInt32 drawContextFlags() const override { return m_pCtx->drawContextFlags(); }

private:
  OdGiConveyorContext* m_pCtx = nullptr;   // not owned
};
