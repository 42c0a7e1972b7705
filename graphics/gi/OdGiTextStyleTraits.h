// OdGiTextStyleTraits: what a text style record writes when it is asked for its attributes:
// its graphics text style.
#pragma once
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiTextStyleTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiTextStyleTraits);
  virtual void setTextStyle(const OdGiTextStyle& style) = 0;
  virtual void textStyle(OdGiTextStyle& style) const = 0;
};
typedef OdSmartPtr<OdGiTextStyleTraits> OdGiTextStyleTraitsPtr;

// Text style traits that keep the style they are given.
class OdGiTextStyleTraitsData : public OdGiTextStyleTraits
{
public:
  void setTextStyle(const OdGiTextStyle& style) override { m_style = style; }
  void textStyle(OdGiTextStyle& style) const override { style = m_style; }
  const OdGiTextStyle& style() const { return m_style; }

private:
  OdGiTextStyle m_style;
};
