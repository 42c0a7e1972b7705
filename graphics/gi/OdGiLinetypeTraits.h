// OdGiLinetypeTraits: what a linetype record writes when it is asked for its attributes: its
// dash list and pattern length, and the scale the linetyper applies to them.
#pragma once
#include "graphics/gi/OdGiLinetype.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiLinetypeTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiLinetypeTraits);
  // Flags a linetype's setAttributes returns for the three special linetypes (nothing else is
  // set for them).
  enum LinetypeFlags { kByBlock = 0x200, kByLayer = 0x400, kContinuous = 0x800 };

  // The dashes and the pattern length: a length not above 1e-10 in magnitude counts as not
  // given, and is computed from the dashes when asked for.
  virtual void setLinetype(const OdArray<OdGiLinetyperDash>& dashes, double patternLength) = 0;
  virtual const OdArray<OdGiLinetyperDash>& dashes() const = 0;
  virtual double patternLength() = 0;
  // The factor the pattern is drawn at; 1.0 until set.
  virtual double scale() const = 0;
  virtual void setScale(double scale) = 0;
};
typedef OdSmartPtr<OdGiLinetypeTraits> OdGiLinetypeTraitsPtr;

// Linetype traits that keep what they are given, for the linetyper and for tests.
class OdGiLinetypeTraitsData : public OdGiLinetypeTraits
{
public:
  void setLinetype(const OdArray<OdGiLinetyperDash>& dashes, double patternLength) override
  {
    m_dashes.m_dashes = dashes;
    m_dashes.setPatternLength(patternLength);
  }
  const OdArray<OdGiLinetyperDash>& dashes() const override { return m_dashes.m_dashes; }
  double patternLength() override { return m_dashes.patternLength(); }
  double scale() const override { return m_scale; }
  void setScale(double scale) override { m_scale = scale; }

private:
  OdGiLinetyperDashes m_dashes;
  double m_scale = 1.0;
};
