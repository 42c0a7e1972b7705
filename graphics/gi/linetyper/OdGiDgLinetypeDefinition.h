// DgLinetypeDefinition: the design-file linetyper's record of one linetype: its components as
// the linetype record gave them, the pattern length, one recorded drawing per symbol id, the
// scale ratio and the flags of its set-up. Internal to the linetyper.
#pragma once
#include <map>
#include "graphics/gi/linetyper/OdGiDgLinetypeTraits.h"
#include "runtime/gi/OdGiDrawable.h"

class OdGiContext;

struct DgLinetypeDefinition
{
  enum : OdUInt32 { kNoComponent = 0x1 };   // drawn continuous

  OdUInt32 m_flags = kNoComponent;
  DgLinetypeComponents m_components;
  double m_patternLength = 0.0;
  // One recorded symbol per id the strokes name; an entry without a drawable is never drawn.
  // The definition owns the drawables through their references.
  std::map<OdDbStub*, OdGiDrawablePtr> m_symbols;
  double m_scaleRatio = 1.0;     // record's linetype scale / the requested one
  OdUInt32 m_linetypeFlags = 0;  // the node's flags after the record's set-up

  // Back to the state of a fresh definition.
  void reset() { *this = DgLinetypeDefinition(); }
  // After the record's set-up: marks a definition without components and, unless the linetype
  // is continuous (linetypeFlags has 0x800), records every symbol the strokes name (once per
  // id) through the context (null: none opens). A symbol that does not open or draws nothing
  // keeps an empty entry.
  void complete(OdUInt32 linetypeFlags, OdGiContext* context);
  // The recorded symbol of the id, or null.
  OdGiDrawable* symbol(OdDbStub* id) const;
};
