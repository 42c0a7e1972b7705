// OdGiGradientBackgroundTraits: what a background of three colours with horizon, height and rotation writes when it is asked for its
// attributes, one call per field in field order.
#pragma once
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiGradientBackgroundTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiGradientBackgroundTraits);
  virtual void setColorTop(OdUInt32 value) = 0;
  virtual OdUInt32 colorTop() const = 0;
  virtual void setColorMiddle(OdUInt32 value) = 0;
  virtual OdUInt32 colorMiddle() const = 0;
  virtual void setColorBottom(OdUInt32 value) = 0;
  virtual OdUInt32 colorBottom() const = 0;
  virtual void setHorizon(double value) = 0;
  virtual double horizon() const = 0;
  virtual void setHeight(double value) = 0;
  virtual double height() const = 0;
  virtual void setRotation(double value) = 0;
  virtual double rotation() const = 0;
};
typedef OdSmartPtr<OdGiGradientBackgroundTraits> OdGiGradientBackgroundTraitsPtr;
