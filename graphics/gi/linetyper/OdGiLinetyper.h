// OdGiLinetyper: the conveyor stage that draws curves with their linetype: polylines, polygon
// outlines and the tessellation of circles, arcs, ellipses, NURBS curves and lightweight
// polylines become the dashes and dots of the pattern. While the linetype is continuous (or
// by layer, by block, too fine to see) or the stage is disabled, it is out of the chain.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "geometry/OdGeArrays.h"

class OdGiLinetypeTraits;

class OdGiLinetyper : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiLinetyper);
  // Bits of the set-up flags.
  enum {
    kByBlock = 0x200,
    kByLayer = 0x400,
    kContinuous = 0x800,       // continuous, or no elements
    kDesignFileKind = 0x2000,
    kTooFine = 0x4000,         // the scaled pattern is shorter than the minimum length
    kDisabled = 0x8000,
    kCacheEnabled = 0x10000
  };

  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  // Opens the linetype record through the draw context and takes its pattern at the scale;
  // a record that does not open is continuous. Answers the flags without 0x18000.
  virtual OdUInt32 setupLinetype(OdDbStub* linetypeId, double scale, double minPatternLength) = 0;
  virtual OdGiLinetypeTraits& linetypeTraits() = 0;
  virtual void enable() = 0;
  virtual bool isEnabled() const = 0;
  virtual void disable() = 0;
  // The first switch: circles and circular arcs, the second: elliptical arcs and NURBS curves,
  // dashed as the curves they are instead of through their tessellation (both off at start).
  virtual void setFirstSwitch(bool on) = 0;
  virtual bool firstSwitch() const = 0;
  virtual void setSecondSwitch(bool on) = 0;
  virtual bool secondSwitch() const = 0;
  // The stage's own geometry while it linetypes, else null.
  virtual OdGiConveyorGeometry* enabledGeometry() = 0;
  virtual void enableCache() = 0;
  virtual void disableCache() = 0;
  virtual bool isCacheEnabled() const = 0;
  virtual void clearCache() = 0;
};
typedef OdSmartPtr<OdGiLinetyper> OdGiLinetyperPtr;
