// DgLinetypeDefinition: completing a definition after its record's set-up.
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/linetyper/OdGiDgSymDrawable.h"
#include "graphics/gi/linetyper/OdGiDgSymRecorder.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include "runtime/OdRxObjectImpl.h"

void DgLinetypeDefinition::complete(OdUInt32 linetypeFlags, OdGiContext* context)
{
  if (m_components.isEmpty()) m_flags |= kNoComponent;
  else m_flags &= ~OdUInt32(kNoComponent);
  if ((linetypeFlags & OdGiLinetyper::kContinuous) || (m_flags & kNoComponent)) return;
  // Symbols of an earlier linetype set up in this definition are not kept: only the strokes'.
  m_symbols.clear();
  // The first pass gives each id one empty entry, however many strokes name it, so the second
  // opens and records it once. A stroke with a null id names no symbol.
  for (const DgLinetypeComponent& component : m_components)
    for (const DgLinetypeStroke& stroke : component.m_strokes)
      if (stroke.m_symbolId) m_symbols[stroke.m_symbolId] = OdGiDrawablePtr();
  for (auto& entry : m_symbols) {
    OdGiDrawablePtr drawable = odGiOpenDrawable(context, entry.first);
    if (drawable.isNull()) continue;
    OdSmartPtr<OdGiDgSymDrawable> symbol = OdRxObjectImpl<OdGiDgSymDrawable>::createObject();
    // An entry is filled only when recording succeeds; a symbol that fails stays null and is not
    // tried again by symbol().
    if (OdGiDgSymRecorder::record(*symbol, *drawable, *context)) entry.second = OdGiDrawablePtr(symbol.get());
  }
}

OdGiDrawable* DgLinetypeDefinition::symbol(OdDbStub* id) const
{
  auto found = m_symbols.find(id);
  // find, unlike operator[], adds no entry for an unknown id. The pointer is borrowed: the map's
  // reference keeps the drawable alive.
  return found == m_symbols.end() ? nullptr : found->second.get();
}
