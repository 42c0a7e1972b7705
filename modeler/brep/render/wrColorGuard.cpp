// wrColorGuard: the colour set and restored.
#include "modeler/brep/render/wrColorGuard.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrFace.h"

// Gives the traits the model's own colour for an edge or face while the guard lives; without such
// a colour the traits are left alone.
wrColorGuard::wrColorGuard(const OdBrEdge& edge, OdGiSubEntityTraits& traits) : m_traits(traits)
{
  OdCmEntityColor color;
  const bool found = edge.getColor(color);
  apply(found, color);
}

wrColorGuard::wrColorGuard(const OdBrFace& face, OdGiSubEntityTraits& traits) : m_traits(traits)
{
  OdCmEntityColor color;
  const bool found = face.getColor(color);
  apply(found, color);
}

void wrColorGuard::apply(bool found, const OdCmEntityColor& color)
{
  if (!found) return;
  // Read before the new colour is set, or the destructor would put back the wrong one.
  m_previous = m_traits.trueColor();
  m_traits.setTrueColor(color);
  m_set = true;
}

wrColorGuard::~wrColorGuard()
{
  if (m_set) m_traits.setTrueColor(m_previous);
}
