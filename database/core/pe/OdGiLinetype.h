// OdGiLinetype: a linetype in the neutral form the graphics system draws: ByBlock and ByLayer
// bits, the pattern length and the dash list.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

struct OdGiLinetypeDash
{
  enum Flags : OdUInt16
  {
    kOffsetRotationAbsolute = 0x1,   // the shape or text rotation is absolute
  };

  double length = 0.0;
  double shapeScale = 0.0;
  double shapeRotation = 0.0;
  OdUInt16 flags = 0;
  OdUInt16 shapeNumber = 0;
  double shapeOffsetX = 0.0;
  double shapeOffsetY = 0.0;
  OdString textString;
  OdDbObjectId styleId;
};
typedef OdArray<OdGiLinetypeDash> OdGiLinetypeDashArray;

class OdGiLinetype
{
public:
  enum Flags : OdUInt32
  {
    kByBlock = 0x1,
    kByLayer = 0x2,
    kPatternLengthSet = 0x4,
  };

  OdUInt32 flags() const { return m_flags; }
  void setFlags(OdUInt32 flags) { m_flags = flags; }
  bool isByBlock() const { return (m_flags & kByBlock) != 0; }
  bool isByLayer() const { return (m_flags & kByLayer) != 0; }
  void setByBlock(bool on) { setBit(kByBlock, on); }
  void setByLayer(bool on) { setBit(kByLayer, on); }

  double patternLength() const { return m_patternLength; }
  // Marks the length as set when its magnitude exceeds 1e-10.
  void setPatternLength(double length)
  {
    m_patternLength = length;
    setBit(kPatternLengthSet, length > 1e-10 || length < -1e-10);
  }
  const OdGiLinetypeDashArray& dashes() const { return m_dashes; }
  // Replacing the dashes clears the length mark.
  void setDashes(const OdGiLinetypeDashArray& dashes)
  {
    m_dashes = dashes;
    setBit(kPatternLengthSet, false);
  }

private:
  void setBit(OdUInt32 bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
  OdUInt32 m_flags = 0;
  double m_patternLength = 0.0;
  OdGiLinetypeDashArray m_dashes;
};
