// The conveyor framework: the input and output sides of a stage, the node interface, the
// context a producer hands to its stages, and the deviation interface.
#pragma once
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdRxObject.h"

class OdGiContext;
class OdGiDrawable;
class OdGiDrawableDesc;
class OdGiPathNode;
class OdGiSubEntityTraits;
class OdGiSubEntityTraitsValues;
class OdGiViewport;
class OdGsView;

// The input side of a stage.
class OdGiConveyorOutput;
class OdGiConveyorInput
{
public:
  virtual ~OdGiConveyorInput() = default;
  virtual void addSource(OdGiConveyorOutput& sourceNode) = 0;
  virtual void removeSource(OdGiConveyorOutput& sourceNode) = 0;
};

// The output side of a stage.
class OdGiConveyorOutput
{
public:
  virtual ~OdGiConveyorOutput() = default;
  virtual void setDestination(OdGiConveyorGeometry& destGeometry) = 0;
  virtual OdGiConveyorGeometry& destination() = 0;
};

// The allowed chord deviation of a kind at a model-space point.
class OdGiDeviation
{
public:
  virtual ~OdGiDeviation() = default;
  virtual double deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const = 0;
};

// What a stage asks of its producer.
class OdGiConveyorContext
{
public:
  virtual ~OdGiConveyorContext() = default;
  virtual OdGiContext& giContext() const = 0;
  virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
  // The resolved traits, brought up to date on each call.
  virtual const OdGiSubEntityTraitsValues& effectiveTraits() const = 0;
  // Makes the record current through subEntityTraits; returns effectiveTraits.
  virtual const OdGiSubEntityTraitsValues& setEffectiveTraits(const OdGiSubEntityTraitsValues& traits,
                                                              const OdGeVector3d* fillNormal = nullptr) = 0;
  virtual OdGiDrawableDesc* currentDrawableDesc() const = 0;
  virtual const OdGiDrawable* currentDrawable() const = 0;
  virtual const OdGiViewport* giViewport() const = 0;
  virtual const OdGsView* gsView() const = 0;
  // Called before each primitive and after a stage changed the traits.
  virtual void onTraitsModified() = 0;
  virtual bool regenAbort() const = 0;
  virtual const OdGiPathNode* currentGiPath() const = 0;
  virtual const OdGiDeviation& worldDeviation() const = 0;
  virtual const OdGiDeviation& modelDeviation() const = 0;
  virtual const OdGiDeviation& eyeDeviation() const = 0;
  virtual OdUInt32 drawContextFlags() const;
  // Output units per hundredth of a millimetre of lineweight; 0 (the base): none given.
  virtual double lineweightScale() const;
  // While a recording made in world coordinates plays through a context that places it (block
  // contents under their reference), the transform from the recording's frame to the device:
  // true with it written. False (the base): the view's world-to-device matrix serves.
  virtual bool recordingToDevice(OdGeMatrix3d& xfm) const;
};

// A conveyor stage: an input, an output and the stage's own configuration.
class OdGiConveyorNode : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiConveyorNode);
  virtual OdGiConveyorInput& input() = 0;
  virtual OdGiConveyorOutput& output() = 0;
};
typedef OdSmartPtr<OdGiConveyorNode> OdGiConveyorNodePtr;
