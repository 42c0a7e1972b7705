// DgLinetypeDefinition: completing a definition after its record's set-up.
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"

void DgLinetypeDefinition::complete(OdUInt32 linetypeFlags)
{
  if (m_components.isEmpty()) m_flags |= kNoComponent;
  else m_flags &= ~OdUInt32(kNoComponent);
  if ((linetypeFlags & OdGiLinetyper::kContinuous) || (m_flags & kNoComponent)) return;
  for (const DgLinetypeComponent& component : m_components)
    for (const DgLinetypeStroke& stroke : component.m_strokes)
      if (stroke.m_symbolId) m_symbols[stroke.m_symbolId] = OdGiDrawablePtr();
}

const OdGiDrawable* DgLinetypeDefinition::symbol(OdDbStub* id) const
{
  auto found = m_symbols.find(id);
  return found == m_symbols.end() ? nullptr : found->second.get();
}
