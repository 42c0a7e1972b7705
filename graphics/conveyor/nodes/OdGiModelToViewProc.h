// OdGiModelToViewProc: the first transformation step of a vectorizer's conveyor. It keeps the
// chain model -> world -> eye -> output with the stack of model transforms pushed for nested
// drawables and the stack of clip boundaries, and offers a model-space and an eye-space input
// (each a transform stage whose matrix it keeps current) that lead to one output. It also
// supplies the deviations of model space and eye space.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiXform;
struct OdGiClipBoundary;

class OdGiModelToViewProc : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiModelToViewProc);
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual OdGiConveyorInput& modelInput() = 0;
  virtual OdGiConveyorInput& eyeInput() = 0;
  virtual OdGiConveyorOutput& output() = 0;
  virtual void setEyeToOutputTransform(const OdGeMatrix3d& xfm) = 0;
  virtual const OdGeMatrix3d& eyeToOutputTransform() const = 0;
  // The eye system's origin and axes in world coordinates.
  virtual void setEyeCoordinateSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                      const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) = 0;
  virtual void setWorldToEyeTransform(const OdGeMatrix3d& xfm) = 0;
  virtual const OdGeMatrix3d& worldToEyeTransform() const = 0;
  virtual const OdGeMatrix3d& eyeToWorldTransform() const = 0;
  virtual const OdGeMatrix3d& modelToEyeTransform() const = 0;
  virtual const OdGeMatrix3d& eyeToModelTransform() const = 0;
  virtual void pushModelTransform(const OdGeMatrix3d& xfm) = 0;
  // The caller pops no more than it pushed.
  virtual void popModelTransform() = 0;
  virtual const OdGeMatrix3d& modelToWorldTransform() const = 0;
  virtual const OdGeMatrix3d& worldToModelTransform() const = 0;
  virtual OdGiXform& modelTransformNode() = 0;
  virtual OdGiXform& eyeTransformNode() = 0;
  // Nested boundaries clip the geometry drawn between push and pop, innermost first.
  virtual void pushClipBoundary(OdGiClipBoundary* boundary) = 0;
  // OdError eNotApplicable without a pushed boundary.
  virtual void popClipBoundary() = 0;
  virtual bool isClipping() const = 0;
  // The current boundary lies wholly beside its enclosing one: nothing drawn now can be seen.
  virtual bool isClippedOut() const = 0;
  // Fixed deviations, one per OdGiDeviationType (the array is shared, not copied).
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual const OdGiDeviation& deviation() const = 0;
  virtual const OdGiDeviation& modelDeviation() const = 0;
  virtual const OdGiDeviation& eyeDeviation() const = 0;
};
typedef OdSmartPtr<OdGiModelToViewProc> OdGiModelToViewProcPtr;
