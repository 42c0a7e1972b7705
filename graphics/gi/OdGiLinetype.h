// Linetype dash lists, as the linetype records of a drawing and the linetyper's traits hold
// them: the dashes and their pattern length, which is computed from the dashes while the
// stored one is not valid. The two differ only in how a dash refers to its text style.
#pragma once
#include <cmath>
#include "geometry/OdGeVector2d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbStub;

// One element of a dash list; Style is the reference to the text style naming the shape file
// (or the style of the text).
template <class Style>
struct OdLinetypeDashOf
{
  enum Flags : OdUInt16
  {
    kAbsoluteRotation = 0x1,
    kText = 0x2,
    kShape = 0x4,
  };

  double length = 0.0;  // the pattern length counts its absolute value
  double shapeScale = 0.0;
  double shapeRotation = 0.0;  // radians
  OdUInt16 flags = 0;
  OdUInt16 shapeNumber = 0;
  OdGeVector2d shapeOffset;
  OdString text;
  Style styleId = Style();
};

// A dash list with its pattern length.
template <class Dash>
class OdLinetypeDashSet
{
public:
  enum : OdUInt32 { kLengthValid = 0x4 };

  // The stored length while valid; otherwise the sum of the absolute dash lengths (walked
  // from the last dash), stored.
  double patternLength()
  {
    if (lengthValid()) return m_patternLength;
    double sum = 0.0;
    for (unsigned i = m_dashes.size(); i-- > 0;) sum += std::fabs(m_dashes[i].length);
    m_patternLength = sum;
    m_flags |= kLengthValid;
    return sum;
  }
  // Valid only for a magnitude above 1e-10; a zero length is computed when next asked for.
  void setPatternLength(double length)
  {
    m_patternLength = length;
    if (std::fabs(length) > 1e-10) m_flags |= kLengthValid;
    else m_flags &= ~OdUInt32(kLengthValid);
  }
  bool lengthValid() const { return (m_flags & kLengthValid) != 0; }

  OdUInt32 m_flags = kLengthValid;
  double m_patternLength = 0.0;
  OdArray<Dash> m_dashes;
};

// The linetyper's dash: the style as the graphics system's id.
typedef OdLinetypeDashOf<OdDbStub*> OdGiLinetyperDash;
typedef OdLinetypeDashSet<OdGiLinetyperDash> OdGiLinetyperDashes;
