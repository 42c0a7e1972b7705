// OdGiTranslationXform: the stage that adds one vector to every point passing through it. On its
// own it is set by a vector or by a matrix whose translation column it takes, and it is bypassed
// while that vector is zero when it is wired; as the stand-in of a transform stage it serves that
// stage's pure translations.
#pragma once
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/nodes/OdGiXformOptimizer.h"

class OdGiTranslationXform : public OdGiXformOptimizer
{
public:
  KIT_RX_DECLARE(OdGiTranslationXform);
  virtual void setTranslation(const OdGeVector3d& translation) { setTranslationVector(translation); }
  // Detaches from any owner. Neither setter rewires the sources.
  virtual void setTranslationVector(const OdGeVector3d& translation) = 0;
  virtual const OdGeVector3d& translation() const = 0;
  virtual const OdGeVector3d& translationVector() const = 0;
};
typedef OdSmartPtr<OdGiTranslationXform> OdGiTranslationXformPtr;
