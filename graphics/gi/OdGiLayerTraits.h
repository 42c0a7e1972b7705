// OdGiLayerTraits: what a layer record writes when it is asked for its attributes.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGiLayerTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiLayerTraits);
  // Flags a layer's setAttributes returns besides the drawable flags.
  enum LayerFlags { kIsLayerZero = 0x200, kIsFrozen = 0x400, kIsOff = 0x800, kPlottable = 0x1000,
                    kIsDefpoints = 0x2000 };

  virtual OdUInt16 color() const = 0;
  virtual OdDb::LineWeight lineweight() const = 0;
  virtual OdDbStub* linetype() const = 0;
  virtual OdDb::PlotStyleNameType plotStyleNameType() const = 0;
  virtual OdDbStub* plotStyleNameId() const = 0;
  virtual OdDbStub* materialId() const = 0;
  virtual OdUInt32 transparency() const = 0;
  virtual void setColor(const OdCmEntityColor& color) = 0;
  virtual void setLineweight(OdDb::LineWeight lineweight) = 0;
  virtual void setLinetype(OdDbStub* linetypeId) = 0;
  virtual void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleNameId = nullptr) = 0;
  virtual void setMaterial(OdDbStub* materialId) = 0;
  virtual void setTransparency(OdUInt32 transparency) = 0;
  virtual OdCmEntityColor trueColor() const = 0;
};
typedef OdSmartPtr<OdGiLayerTraits> OdGiLayerTraitsPtr;
