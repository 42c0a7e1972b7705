// OdGiDgLinetypeTraits: what a linetype record of the design-file kind writes when it is set up:
// its components (strokes side by side along the curve, each with dashes, gaps, widths, caps and
// point symbols), an optional pattern length and the scale. Also the stroke and component records.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdDbStub;

// One dash or gap of a component. Lengths, widths and offsets are in pattern units (multiplied
// by the linetype scale); the rotation is in radians.
struct DgLinetypeStroke
{
  enum StrokeFlags : OdUInt32 {
    kDash = 0x1,          // drawn; clear: a gap
    kRigid = 0x2,         // no stroke of the component is stretched
    kStretchable = 0x4,   // takes its share when the component is fitted or limited
    kWidthGrows = 0x20,   // an end width above the start width is honoured
    kWidthShrinks = 0x40  // an end width below the start width is honoured
  };
  enum SymbolFlags : OdUInt32 {
    kSymbolAtStart = 0x1,
    kSymbolAtEnd = 0x2,
    kSymbolAtVertices = 0x4,
    kSymbolIgnoresDirection = 0x10,   // x axis perpendicular to the plane normal
    kSymbolKeepsColors = 0x200,
    kSymbolKeepsWeights = 0x400
  };
  // Width modes: 0 none, 1 left side only, 2 right side only, 3 both sides (half each). Cap
  // modes: 1 open, 2 extended, 3/4/5 arcs of 16/8/10 points, 30 arcs by the deviation, else
  // closed flat ends. Symbol positions: 1 stroke start, 2 stroke end, 3 middle, 0 through the
  // symbol flags only.
  enum { kWidthNone = 0, kWidthLeft = 1, kWidthRight = 2, kWidthBoth = 3 };
  enum { kCapOpen = 1, kCapExtended = 2, kCapArc16 = 3, kCapArc8 = 4, kCapArc10 = 5, kCapArcByDeviation = 30 };

  OdUInt32 m_flags = 0;
  double m_length = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  OdInt32 m_widthMode = kWidthNone;
  OdInt32 m_capMode = 0;
  OdUInt32 m_symbolFlags = 0;
  OdDbStub* m_symbolId = nullptr;   // the symbol's drawable; null: no symbol
  OdInt32 m_symbolPosition = 0;
  double m_symbolXOffset = 0.0;
  double m_symbolYOffset = 0.0;
  double m_symbolRotation = 0.0;
  double m_symbolScale = 1.0;       // the symbol is drawn at linetype scale / symbol scale

  bool isDash() const { return (m_flags & kDash) != 0; }
  // Carries a start, end or vertex symbol: it and the strokes after it are not walked for
  // stroke symbols.
  bool hasEndSymbol() const { return (m_symbolFlags & (kSymbolAtStart | kSymbolAtEnd | kSymbolAtVertices)) != 0; }
};

// One component: a stroke pattern laid along the curve at a lateral offset.
struct DgLinetypeComponent
{
  enum Flags : OdUInt32 {
    kFitted = 0x1,       // stretchable strokes fill the curve with whole iterations
    kLimited = 0x2,      // stretchable strokes fill the curve with the iteration count
    kSegmentMode = 0x4,  // on a polyline the pattern restarts at every vertex
    kCentred = 0x8       // the pattern is centred, its first stroke shortened at both ends
  };
  OdUInt32 m_flags = 0;
  double m_length = 0.0;      // 0 (within 1e-10): continuous, drawn as the first stroke
  double m_phase = 0.0;       // distance into the pattern at the curve's start
  OdInt32 m_iterations = 0;   // with kLimited (0 counts as 1)
  double m_offset = 0.0;      // to the left of the centreline
  OdArray<DgLinetypeStroke> m_strokes;
};
typedef OdArray<DgLinetypeComponent> DgLinetypeComponents;

class OdGiDgLinetypeTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiDgLinetypeTraits);
  // The components of the linetype being set up (the array's buffer is shared).
  virtual void components(DgLinetypeComponents& components) const = 0;
  virtual void setComponents(const DgLinetypeComponents& components) = 0;
  // Non-zero (beyond 1e-10): the length of one iteration of every component, in place of the
  // sum of its strokes; such a linetype has no stretching and no start, end or vertex symbols.
  virtual double patternLength() const = 0;
  virtual void setPatternLength(double length) = 0;
  virtual double linetypeScale() const = 0;
  virtual void setLinetypeScale(double scale) = 0;
};
typedef OdSmartPtr<OdGiDgLinetypeTraits> OdGiDgLinetypeTraitsPtr;
