// OdGiSubEntityTraitsForData: the sub-entity traits interface over a plain traits record that it
// holds. It is not reference counted (kept by value by its owner). The selection marker, the
// fill plane and the secondary colour are not kept: their setters do nothing and their queries
// answer none.
#pragma once
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiSubEntityTraits.h"

class OdGiSubEntityTraitsForData : public OdGiSubEntityTraits
{
public:
  void addRef() override {}
  void release() override {}

  OdGiSubEntityTraitsValues& traitsData() { return m_data; }
  const OdGiSubEntityTraitsValues& traitsData() const { return m_data; }

  // OdError eInvalidInput for an index above 257.
  void setColor(OdUInt16 color) override;
  void setTrueColor(const OdCmEntityColor& color) override { m_data.m_color = color; }
  void setLayer(OdDbStub* layerId) override { m_data.m_layer = layerId; }
  void setLineType(OdDbStub* lineTypeId) override { m_data.m_lineType = lineTypeId; }
  void setSelectionMarker(OdGsMarker) override {}
  void setFillType(OdGiFillType fillType) override { m_data.m_fillType = fillType; }
  void setFillPlane(const OdGeVector3d*) override {}
  void setLineWeight(OdDb::LineWeight lineWeight) override { m_data.m_lineWeight = lineWeight; }
  void setLineTypeScale(double lineTypeScale) override { m_data.m_lineTypeScale = lineTypeScale; }
  void setThickness(double thickness) override { m_data.m_thickness = thickness; }
  void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleNameId) override
  {
    m_data.m_plotStyleNameType = type;
    m_data.m_plotStyleNameId = plotStyleNameId;
  }
  void setMaterial(OdDbStub* materialId) override { m_data.m_material = materialId; }
  // Keeps a copy of the mapper; null: none.
  void setMapper(const OdGiMapperData* mapper) override;
  void setVisualStyle(OdDbStub* visualStyleId) override { m_data.m_visualStyle = visualStyleId; }
  void setTransparency(OdUInt32 transparency) override { m_data.m_transparency = transparency; }
  void setDrawFlags(OdUInt32 drawFlags) override { m_data.m_drawFlags = drawFlags; }
  void setSelectionGeom(bool selectionFlag) override;
  void setShadowFlags(ShadowFlags shadowFlags) override { m_data.m_shadowFlags = shadowFlags; }
  void setSectionable(bool sectionableFlag) override;
  void setSelectionFlags(OdUInt8 selectionFlags) override;

  OdUInt16 color() const override;
  OdCmEntityColor trueColor() const override { return m_data.m_color; }
  OdDbStub* layer() const override { return m_data.m_layer; }
  OdDbStub* lineType() const override { return m_data.m_lineType; }
  OdGiFillType fillType() const override { return m_data.m_fillType; }
  bool fillPlane(OdGeVector3d&) override { return false; }
  OdDb::LineWeight lineWeight() const override { return m_data.m_lineWeight; }
  double lineTypeScale() const override { return m_data.m_lineTypeScale; }
  double thickness() const override { return m_data.m_thickness; }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return m_data.m_plotStyleNameType; }
  OdDbStub* plotStyleNameId() const override { return m_data.m_plotStyleNameId; }
  OdDbStub* material() const override { return m_data.m_material; }
  const OdGiMapperData* mapper() const override { return m_data.mapper(); }
  OdDbStub* visualStyle() const override { return m_data.m_visualStyle; }
  OdUInt32 transparency() const override { return m_data.m_transparency; }
  OdUInt32 drawFlags() const override { return m_data.m_drawFlags; }
  bool selectionGeom() const override { return m_data.selectionGeom(); }
  ShadowFlags shadowFlags() const override { return m_data.m_shadowFlags; }
  bool sectionable() const override { return m_data.sectionable(); }
  OdUInt8 selectionFlags() const override { return m_data.selectionFlags(); }

private:
  OdGiSubEntityTraitsValues m_data;
};
