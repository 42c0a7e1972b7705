// OdGiEdgeStyle: how edges are drawn (model, styles, colours, linetypes and the edge modifiers).
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/color/OdCmColorBase.h"

// Defines the abstract set of edge properties: setters and getters are pure virtual, and the class
// has no data of its own, so an implementation supplies the storage. Only set and isEqualStyle are
// shared code, and they reach the data through these accessors. Six properties have a setter with
// an enable argument, matching the six modifier bits. Value and bit are read separately, so a
// style can hold an edge width while its width bit is off.
class OdGiEdgeStyle : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiEdgeStyle);
  // Single bits that combine into the edgeModifiers mask: overhang with width is 1 + 4 = 5. The
  // values 32 and 64 have no name here.
  enum EdgeModifier {
    kEdgeOverhang = 1,
    kEdgeJitter = 2,
    kEdgeWidth = 4,
    kEdgeColor = 8,
    kEdgeHaloGap = 16,
    kEdgeOpacity = 128,
  };

  virtual void setEdgeModel(OdInt32 model) = 0;
  virtual OdInt32 edgeModel() const = 0;
  virtual void setEdgeStyles(OdUInt32 styles) = 0;
  // Addresses a flag within the mask, while setEdgeStyles takes the whole mask; set copies the
  // whole mask.
  virtual void setEdgeStyleFlag(OdUInt32 flag, bool enable) = 0;
  virtual OdUInt32 edgeStyles() const = 0;
  virtual bool isEdgeStyleFlagSet(OdUInt32 flag) const = 0;
  virtual void setIntersectionColor(const OdCmColorBase& color) = 0;
  // The non-const form gives direct access to the colour, so a change made through it does not
  // pass through setIntersectionColor.
  virtual OdCmColorBase& intersectionColor() = 0;
  virtual const OdCmColorBase& intersectionColor() const = 0;
  virtual void setObscuredColor(const OdCmColorBase& color) = 0;
  virtual OdCmColorBase& obscuredColor() = 0;
  virtual const OdCmColorBase& obscuredColor() const = 0;
  virtual void setObscuredLinetype(OdInt32 linetype) = 0;
  virtual OdInt32 obscuredLinetype() const = 0;
  virtual void setIntersectionLinetype(OdInt32 linetype) = 0;
  virtual OdInt32 intersectionLinetype() const = 0;
  virtual void setCreaseAngle(double angle) = 0;
  virtual double creaseAngle() const = 0;
  // Takes the whole mask at once. The copy in set depends on this call leaving exactly the given
  // bits.
  virtual void setEdgeModifiers(OdUInt32 modifiers) = 0;
  virtual void setEdgeModifierFlag(OdUInt32 flag, bool enable) = 0;
  virtual OdUInt32 edgeModifiers() const = 0;
  virtual bool isEdgeModifierFlagSet(OdUInt32 flag) const = 0;
  // The setters with `enable` manage their modifier bit (see EdgeModifier).
  virtual void setEdgeColor(const OdCmColorBase& color, bool enable) = 0;
  // A colour changed through this reference bypasses setEdgeColor and so its enable argument; the
  // kEdgeColor bit then needs setEdgeModifierFlag.
  virtual OdCmColorBase& edgeColor() = 0;
  virtual const OdCmColorBase& edgeColor() const = 0;
  virtual void setEdgeOpacityLevel(double level, bool enable) = 0;
  virtual double edgeOpacityLevel() const = 0;
  virtual void setEdgeWidth(OdInt32 width, bool enable) = 0;
  virtual OdInt32 edgeWidth() const = 0;
  virtual void setEdgeOverhang(OdInt32 overhang, bool enable) = 0;
  virtual OdInt32 edgeOverhang() const = 0;
  virtual void setEdgeJitter(OdInt32 jitter, bool enable) = 0;
  virtual OdInt32 edgeJitter() const = 0;
  virtual void setSilhouetteColor(const OdCmColorBase& color) = 0;
  virtual OdCmColorBase& silhouetteColor() = 0;
  virtual const OdCmColorBase& silhouetteColor() const = 0;
  // No enable argument and no modifier bit belong to the silhouette properties, and the width is
  // 16 bits where edgeWidth has 32.
  virtual void setSilhouetteWidth(OdInt16 width) = 0;
  virtual OdInt16 silhouetteWidth() const = 0;
  virtual void setHaloGap(OdInt32 gap, bool enable) = 0;
  virtual OdInt32 haloGap() const = 0;
  virtual void setIsolineCount(OdInt16 count) = 0;
  virtual OdInt16 isolineCount() const = 0;
  virtual void setHidePrecision(bool hide) = 0;
  virtual bool hidePrecision() const = 0;
  virtual void setEdgeStyleApply(OdInt32 apply) = 0;
  virtual OdInt32 edgeStyleApply() const = 0;

  // Copies every property of `other` through the setters, the modifiers last.
  OdGiEdgeStyle& set(const OdGiEdgeStyle& other);
  // Compares exactly, modifiers included; the two objects need not be of the same class.
  bool isEqualStyle(const OdGiEdgeStyle& other) const;
};
typedef OdSmartPtr<OdGiEdgeStyle> OdGiEdgeStylePtr;
