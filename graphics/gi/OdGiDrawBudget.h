// OdGiDrawBudget: how many primitives and how many nested drawables (reference expansions) a
// vectorization may draw. A device that draws whatever a drawing holds (an export, a bitmap)
// sets limits, so that a drawing of a few KB whose references multiply (blocks inserting
// blocks twice, forty deep; a grid of 32,767 x 32,767 cells) stops with a clear answer instead
// of running for ever. Once either limit is spent the budget is spent: its vectorizers abort
// and draw nothing more. A limit of 0 is no limit. Nesting deeper than kMaxNesting (references
// inside references, each level a few stack frames) spends the budget too.
#pragma once
#include "platform/PlatformTypes.h"

class OdGiDrawBudget
{
public:
  // The limits of the export and bitmap devices.
  static const OdUInt64 kDevicePrimitives = 20000000;
  static const OdUInt64 kDeviceExpansions = 2000000;
  // The deepest nesting of drawables any vectorizer draws.
  static const unsigned kMaxNesting = 500;

  void setLimits(OdUInt64 primitives, OdUInt64 expansions)
  {
    m_primitiveLimit = primitives;
    m_expansionLimit = expansions;
  }
  // Starts counting again (the limits stay).
  void reset()
  {
    m_primitives = m_expansions = 0;
    m_spent = false;
  }
  // One more primitive, or one more nested drawable; false once the budget is spent.
  bool spendPrimitive() { return spend(m_primitives, m_primitiveLimit); }
  bool spendExpansion() { return spend(m_expansions, m_expansionLimit); }
  bool spent() const { return m_spent; }
  // Spends the budget at once (a nesting deeper than kMaxNesting).
  void exhaust() { m_spent = true; }
  OdUInt64 primitiveLimit() const { return m_primitiveLimit; }
  OdUInt64 expansionLimit() const { return m_expansionLimit; }

private:
  bool spend(OdUInt64& count, OdUInt64 limit)
  {
    if (m_spent) return false;
    if (limit && ++count > limit) m_spent = true;
    return !m_spent;
  }
  OdUInt64 m_primitiveLimit = 0, m_expansionLimit = 0;
  OdUInt64 m_primitives = 0, m_expansions = 0;
  bool m_spent = false;
};
