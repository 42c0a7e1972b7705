// OdGiSubEntityTraitsDumper: the traits of an entity drawn for the information report. Every
// setting becomes key lines of the report and changes nothing; every query answers a neutral
// value.
#pragma once
#include <cstdio>

#include "graphics/gi/OdGiSubEntityTraits.h"

// Stands in for the drawing traits while an entity draws itself, and turns each trait the entity
// sets into report lines. Nothing is remembered between calls except where to write, so the
// queries answer constants whatever was set before. setReport has to come before the first
// setting, because the report pointer starts as null; OdGiWorldDrawDumper does this in its
// constructor.
class OdGiSubEntityTraitsDumper : public OdGiSubEntityTraits
{
public:
  // May be called again to send later lines to another report; the file is neither opened nor
  // closed here.
  void setReport(int indent, FILE* report)
  {
    m_indent = indent;
    m_report = report;
  }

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

  // These answers do not follow the setters: after setColor(7) this is still 0. An entity that
  // reads a trait and later sets it back therefore adds a line with the neutral value to the
  // report.
  OdUInt16 color() const override { return 0; }
  OdCmEntityColor trueColor() const override;
  OdDbStub* layer() const override { return nullptr; }
  OdDbStub* lineType() const override { return nullptr; }
  OdGiFillType fillType() const override { return OdGiFillType(0); }
  OdDb::LineWeight lineWeight() const override { return OdDb::LineWeight(0); }
  double lineTypeScale() const override { return 0.0; }
  double thickness() const override { return 0.0; }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return OdDb::PlotStyleNameType(0); }
  OdDbStub* plotStyleNameId() const override { return nullptr; }
  OdDbStub* material() const override { return nullptr; }
  const OdGiMapperData* mapper() const override { return nullptr; }
  OdDbStub* visualStyle() const override { return nullptr; }
  OdUInt32 transparency() const override { return 0; }
  OdUInt32 drawFlags() const override { return 0; }
  bool selectionGeom() const override { return false; }
  ShadowFlags shadowFlags() const override { return ShadowFlags(0); }
  bool sectionable() const override { return false; }

  // The one way out to the report for all the setters.
  void writeLine(const OdString& label, const OdString& value) const;

private:
  int m_indent = 0;
  // The caller keeps the file open for as long as traits can be set.
  FILE* m_report = nullptr;  // borrowed
};
