// wrColorGuard: sets the colour of one face or edge on the drawing traits, when the model gives
// one, and puts the previous true colour back when the guard ends.
#pragma once
#include "runtime/color/OdCmEntityColor.h"

class OdBrEdge;
class OdBrFace;
class OdGiSubEntityTraits;

class wrColorGuard
{
public:
  wrColorGuard(const OdBrEdge& edge, OdGiSubEntityTraits& traits);
  wrColorGuard(const OdBrFace& face, OdGiSubEntityTraits& traits);
  ~wrColorGuard();
  wrColorGuard(const wrColorGuard&) = delete;
  wrColorGuard& operator=(const wrColorGuard&) = delete;

private:
  void apply(bool found, const OdCmEntityColor& color);

  OdGiSubEntityTraits& m_traits;
  OdCmEntityColor m_previous;
  bool m_set = false;
};
