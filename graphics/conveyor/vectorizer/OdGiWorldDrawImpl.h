// OdGiWorldDrawImpl: the common base of the vectorizers and the fast extents calculators: a world
// draw context that is its own geometry and its own sub-entity traits. Its plain traits store each
// value into the drawable-set record without comparing; the selection marker is ignored.
#pragma once
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"

class OdGiWorldDrawImpl : public OdGiWorldDraw_, public OdGiSubEntityTraits
{
public:
  OdGiWorldDrawImpl();

  // Null selects the static default context (no database, opens no drawable). Returns the
  // context now in use.
  virtual OdGiContext* setContext(OdGiContext* context);
  // Answers for the sub-entity traits, world draw and world geometry interfaces.
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdRxClass* isA() const override;

  // OdGiCommonDraw.
  OdGiGeometry& rawGeometry() const override;
  OdGiRegenType regenType() const override;
  bool regenAbort() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  bool isDragging() const override;
  OdGiContext* context() const override;
  OdUInt32 numberOfIsolines() const override;
  double deviation(OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override;
  OdGiWorldGeometry& geometry() const override;

  // OdGiSubEntityTraits: plain storage into the drawable-set record.
  void setColor(OdUInt16 color) override;
  void setTrueColor(const OdCmEntityColor& color) override;
  void setLayer(OdDbStub* layerId) override;
  void setLineType(OdDbStub* lineTypeId) override;
  void setSelectionMarker(OdGsMarker marker) override;
  void setFillType(OdGiFillType fillType) override;
  void setLineWeight(OdDb::LineWeight lineWeight) override;
  void setLineTypeScale(double lineTypeScale) override;
  void setThickness(double thickness) override;
  void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleNameId) override;
  void setMaterial(OdDbStub* materialId) override;
  void setMapper(const OdGiMapperData* mapper) override;
  void setVisualStyle(OdDbStub* visualStyleId) override;
  void setTransparency(OdUInt32 transparency) override;
  void setDrawFlags(OdUInt32 drawFlags) override;
  void setSelectionGeom(bool selectionFlag) override;
  void setShadowFlags(ShadowFlags shadowFlags) override;
  void setSectionable(bool sectionableFlag) override;
  void setSelectionFlags(OdUInt8 selectionFlags) override;
  OdUInt16 color() const override;
  OdCmEntityColor trueColor() const override;
  OdDbStub* layer() const override;
  OdDbStub* lineType() const override;
  OdGiFillType fillType() const override;
  OdDb::LineWeight lineWeight() const override;
  double lineTypeScale() const override;
  double thickness() const override;
  OdDb::PlotStyleNameType plotStyleNameType() const override;
  OdDbStub* plotStyleNameId() const override;
  OdDbStub* material() const override;
  const OdGiMapperData* mapper() const override;
  OdDbStub* visualStyle() const override;
  OdUInt32 transparency() const override;
  OdUInt32 drawFlags() const override;
  bool selectionGeom() const override;
  ShadowFlags shadowFlags() const override;
  bool sectionable() const override;
  OdUInt8 selectionFlags() const override;

  const OdGiSubEntityTraitsValues& drawableTraits() const { return m_entityTraitsData; }

protected:
  OdGiSubEntityTraitsValues m_entityTraitsData;   // what the drawable set

private:
  OdGiContext* m_pContext;   // never null; not owned
};

// The static default context: no database, no drawable for any id, every other default.
OdGiContext& odGiDummyContext();
