// OdGiSubEntityTraits: the current appearance of the geometry a drawable sends: colour, layer,
// linetype, fill, lineweight, plot style, material and the rest. Ids are the object ids' stubs
// (null: none). Setters without a default body must be implemented; the others are ignored.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGeVector3d;
class OdGiMapperData;

// A draw flag of the isolines (and edges) a body draws over its faces in a shaded view: the
// view draws them where its visual style's edge model asks for isolines, and only there.
const OdUInt32 kOdGiDrawIsolinesOverFaces = 0x00100000;

class OdGiSubEntityTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiSubEntityTraits);

  // Shadow behaviour of the geometry.
  enum ShadowFlags { kShadowsCastAndReceive = 0, kShadowsDoesNotCast = 1, kShadowsDoesNotReceive = 2,
                     kShadowsIgnore = 3 };

  // Colour index 0-257 (0 by block, 256 by layer).
  virtual void setColor(OdUInt16 color) = 0;
  virtual void setTrueColor(const OdCmEntityColor& color) = 0;
  virtual void setLayer(OdDbStub* layerId) = 0;
  virtual void setLineType(OdDbStub* lineTypeId) = 0;
  virtual void setSelectionMarker(OdGsMarker marker) = 0;
  virtual void setFillType(OdGiFillType fillType) = 0;
  // The normal of the plane that fills lie in, or null for none.
  virtual void setFillPlane(const OdGeVector3d* normal = nullptr);
  virtual void setLineWeight(OdDb::LineWeight lineWeight) = 0;
  virtual void setLineTypeScale(double lineTypeScale = 1.0) = 0;
  virtual void setThickness(double thickness) = 0;
  virtual void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleNameId = nullptr) = 0;
  virtual void setMaterial(OdDbStub* materialId) = 0;
  // Null removes the mapper.
  virtual void setMapper(const OdGiMapperData* mapper) = 0;
  virtual void setVisualStyle(OdDbStub* visualStyleId);
  // Packed transparency: method in the top byte, alpha in the low byte.
  virtual void setTransparency(OdUInt32 transparency);
  virtual void setDrawFlags(OdUInt32 drawFlags);
  virtual void setSelectionGeom(bool selectionFlag);
  virtual void setShadowFlags(ShadowFlags shadowFlags);
  virtual void setSectionable(bool sectionableFlag);
  // The auxiliary flags byte.
  virtual void setSelectionFlags(OdUInt8 selectionFlags);

  virtual OdUInt16 color() const = 0;
  virtual OdCmEntityColor trueColor() const = 0;
  virtual OdDbStub* layer() const = 0;
  virtual OdDbStub* lineType() const = 0;
  virtual OdGiFillType fillType() const = 0;
  // False when no fill plane is set; otherwise copies it.
  virtual bool fillPlane(OdGeVector3d& normal);
  virtual OdDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;
  virtual OdDb::PlotStyleNameType plotStyleNameType() const = 0;
  virtual OdDbStub* plotStyleNameId() const = 0;
  virtual OdDbStub* material() const = 0;
  // Null when no mapper is set (borrowed).
  virtual const OdGiMapperData* mapper() const = 0;
  virtual OdDbStub* visualStyle() const;
  virtual OdUInt32 transparency() const;
  virtual OdUInt32 drawFlags() const;
  virtual bool selectionGeom() const;
  virtual ShadowFlags shadowFlags() const;
  virtual bool sectionable() const;
  virtual OdUInt8 selectionFlags() const;

  virtual void setSecondaryTrueColor(const OdCmEntityColor& color);
  // Base: the true-colour method with all colour bits 0.
  virtual OdCmEntityColor secondaryTrueColor() const;
};
typedef OdSmartPtr<OdGiSubEntityTraits> OdGiSubEntityTraitsPtr;
