// OdGiImageBackgroundTraits: what a background of an image file with its fit, tiling, offsets and scales writes when it is asked for its
// attributes, one call per field in field order.
#pragma once
#include "runtime/OdString.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiImageBackgroundTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiImageBackgroundTraits);
  virtual void setImageFilename(const OdString& value) = 0;
  virtual const OdString& imageFilename() const = 0;
  virtual void setFitToScreen(bool value) = 0;
  virtual bool fitToScreen() const = 0;
  virtual void setMaintainAspectRatio(bool value) = 0;
  virtual bool maintainAspectRatio() const = 0;
  virtual void setUseTiling(bool value) = 0;
  virtual bool useTiling() const = 0;
  virtual void setXOffset(double value) = 0;
  virtual double xOffset() const = 0;
  virtual void setYOffset(double value) = 0;
  virtual double yOffset() const = 0;
  virtual void setXScale(double value) = 0;
  virtual double xScale() const = 0;
  virtual void setYScale(double value) = 0;
  virtual double yScale() const = 0;
};
typedef OdSmartPtr<OdGiImageBackgroundTraits> OdGiImageBackgroundTraitsPtr;
