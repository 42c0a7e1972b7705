// OdGiFillTypeRestorer: sets the traits' fill type for one call and restores it on every way
// out, telling the drawing context of each change.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/gi/OdGiSubEntityTraits.h"

class OdGiFillTypeRestorer
{
public:
  OdGiFillTypeRestorer(OdGiSubEntityTraits* traits, OdGiConveyorContext* context)
      : m_traits(traits), m_context(context), m_fillType(traits ? traits->fillType() : kOdGiFillNever)
  {
  }
  OdGiFillTypeRestorer(const OdGiFillTypeRestorer&) = delete;
  OdGiFillTypeRestorer& operator=(const OdGiFillTypeRestorer&) = delete;
  void set(OdGiFillType fillType)
  {
    if (!m_traits || m_traits->fillType() == fillType) return;
    m_traits->setFillType(fillType);
    m_changed = true;
    if (m_context) m_context->onTraitsModified();
  }
  ~OdGiFillTypeRestorer()
  {
    if (!m_changed) return;
    m_traits->setFillType(m_fillType);
    if (m_context) m_context->onTraitsModified();
  }

private:
  OdGiSubEntityTraits* m_traits;
  OdGiConveyorContext* m_context;
  OdGiFillType m_fillType;
  bool m_changed = false;
};
