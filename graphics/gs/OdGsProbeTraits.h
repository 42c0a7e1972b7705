// Small helpers of the graphics cache: traits that keep nothing, the probe through which the
// model learns whether a drawable sets a material, the path node that names a drawable to a
// view, and the questions the model asks of drawable types.
#pragma once
#include "graphics/gi/OdGiMaterialTraits_Stub.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "runtime/OdStaticRxObject.h"

class OdGiDrawable;
class OdGsBaseModel;
class OdGsNode;

// Sub-entity traits that keep nothing: every setter ignores its arguments, every query answers
// a fixed value (colour index 0, true colour black by colour, no layer, linetype, plot style,
// material or mapper, never filled, lineweight 0, scales and thickness 0, plot style by block).
class OdGiDummySubEntityTraits : public OdGiSubEntityTraits
{
public:
  void setColor(OdUInt16) override {}
  void setTrueColor(const OdCmEntityColor&) override {}
  void setLayer(OdDbStub*) override {}
  void setLineType(OdDbStub*) override {}
  void setSelectionMarker(OdGsMarker) override {}
  void setFillType(OdGiFillType) override {}
  void setLineWeight(OdDb::LineWeight) override {}
  void setLineTypeScale(double) override {}
  void setThickness(double) override {}
  void setPlotStyleName(OdDb::PlotStyleNameType, OdDbStub*) override {}
  void setMaterial(OdDbStub*) override {}
  void setMapper(const OdGiMapperData*) override {}
  OdUInt16 color() const override { return 0; }
  OdCmEntityColor trueColor() const override { return OdCmEntityColor(0, 0, 0); }
  OdDbStub* layer() const override { return nullptr; }
  OdDbStub* lineType() const override { return nullptr; }
  OdGiFillType fillType() const override { return kOdGiFillNever; }
  OdDb::LineWeight lineWeight() const override { return OdDb::kLnWt000; }
  double lineTypeScale() const override { return 0.0; }
  double thickness() const override { return 0.0; }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return OdDb::kPlotStyleNameByBlock; }
  OdDbStub* plotStyleNameId() const override { return nullptr; }
  OdDbStub* material() const override { return nullptr; }
  const OdGiMapperData* mapper() const override { return nullptr; }
};

// The node-kind probe: given to a drawable's setAttributes, it records whether the drawable
// set material properties of its own (touched), and nothing else. Every entity names its
// material (by layer when nothing else) and hands its mapper, null for none: the material id
// is an ordinary trait, a mapper that is not null touches the probe. Asked for material traits
// it answers its material probe, which any material property set touches. Lives on the stack.
class OdGiMSTraits_Stub : public OdGiDummySubEntityTraits
{
public:
  void setMapper(const OdGiMapperData* mapper) override { m_touched = m_touched || mapper != nullptr; }
  bool touched() const { return m_touched || m_material.touched(); }
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

private:
  bool m_touched = false;
  OdStaticRxObject<OdGiMaterialTraits_Stub> m_material;
};

// The drawable types of lights.
bool odGsIsLightType(int drawableType);

// A drawable named to a view from the cache: no parent unless the caller links one, the
// drawable's id when it is persistent, and no sub-entity (marker -1).
class PathNodeFromCache : public OdGiPathNode
{
public:
  explicit PathNodeFromCache(const OdGiDrawable* drawable, const OdGiPathNode* parent = nullptr);
  const OdGiPathNode* parent() const override { return m_pParent; }
  OdDbStub* persistentDrawableId() const override { return m_persistentId; }
  const OdGiDrawable* transientDrawable() const override { return m_pDrawable; }
  OdGsMarker selectionMarker() const override { return -1; }

private:
  const OdGiPathNode* m_pParent;
  OdDbStub* m_persistentId;
  const OdGiDrawable* m_pDrawable;
};

// The model's node of the path's drawable (its transient drawable, else the one the model opens
// from its persistent id), as the model's node factory gives it: made when the model has none
// yet (a new entity or light node in the container of the path's parent when that is one); null
// for a drawable that does not open or has no id.
OdGsNode* odGsNodeForPathNode(const OdGiPathNode& path, OdGsBaseModel& model);
