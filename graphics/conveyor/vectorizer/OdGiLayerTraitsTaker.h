// OdGiLayerTraitsTaker: what a layer record is handed when the vectorizer needs its traits. The
// layer writes colour, linetype, lineweight, plot style, material and transparency into the
// taker's record; as a world and viewport draw context the taker lets the layer draw itself (the
// way a layer reports viewport-dependent overrides) without producing any geometry. The draw
// queries are answered by the owning vectorizer. It lives inside the vectorizer and is not
// reference counted.
#pragma once
#include "graphics/conveyor/vectorizer/OdGiLayerTraitsData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"

class OdGiBaseVectorizer;

// The world side of the taker: its geometry is the taker itself.
class OdGiLayerTraitsTakerWorldSide : public OdGiWorldDraw_
{
public:
  OdGiWorldGeometry& geometry() const override { return const_cast<OdGiLayerTraitsTakerWorldSide&>(*this); }
};

// The viewport side of the taker: its geometry is the taker itself.
class OdGiLayerTraitsTakerViewportSide : public OdGiViewportDraw_
{
public:
  OdGiViewportGeometry& geometry() const override { return const_cast<OdGiLayerTraitsTakerViewportSide&>(*this); }
};

class OdGiLayerTraitsTaker : public OdGiLayerTraits, public OdGiLayerTraitsTakerWorldSide,
                             public OdGiLayerTraitsTakerViewportSide, public OdGiSubEntityTraits
{
public:
  OdGiLayerTraitsTaker() = default;
  OdGiLayerTraitsTaker(const OdGiLayerTraitsTaker&) = delete;
  OdGiLayerTraitsTaker& operator=(const OdGiLayerTraitsTaker&) = delete;

  void addRef() override {}
  void release() override {}
  // The layer traits class, so that a layer record accepts the taker.
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

  // The record takes the defaults: plottable, on, thawed, colour 7, default lineweight, opaque.
  void reset() { m_data = OdGiLayerTraitsData(); }
  const OdGiLayerTraitsData& data() const { return m_data; }
  OdGiLayerTraitsData& data() { return m_data; }
  // The interface a layer record is handed.
  OdGiDrawableTraits* drawableTraits() { return static_cast<OdGiLayerTraits*>(this); }
  // The vectorizer whose draw answers and traits the taker forwards (not owned; may be null).
  void setOwner(OdGiBaseVectorizer* owner) { m_pOwner = owner; }
  OdGiBaseVectorizer* owner() const { return m_pOwner; }

  // OdGiLayerTraits.
  OdUInt16 color() const override;
  OdDb::LineWeight lineweight() const override { return m_data.m_lineweight; }
  OdDbStub* linetype() const override { return m_data.m_linetype; }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return m_data.m_plotStyleNameType; }
  OdDbStub* plotStyleNameId() const override { return m_data.m_plotStyleNameId; }
  OdDbStub* materialId() const override { return m_data.m_material; }
  OdUInt32 transparency() const override { return m_data.m_transparency; }
  void setColor(const OdCmEntityColor& color) override { m_data.m_color = color; }
  void setLineweight(OdDb::LineWeight lineweight) override { m_data.m_lineweight = lineweight; }
  void setLinetype(OdDbStub* linetypeId) override { m_data.m_linetype = linetypeId; }
  void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id) override;
  void setMaterial(OdDbStub* materialId) override { m_data.m_material = materialId; }
  void setTransparency(OdUInt32 transparency) override { m_data.m_transparency = transparency; }
  OdCmEntityColor trueColor() const override { return m_data.m_color; }

  // OdGiSubEntityTraits: the seven layer traits go into the record, every other setter is
  // ignored; the other getters answer the owner's traits.
  void setColor(OdUInt16 color) override;
  void setTrueColor(const OdCmEntityColor& color) override { m_data.m_color = color; }
  void setLayer(OdDbStub*) override {}
  void setLineType(OdDbStub* lineTypeId) override { m_data.m_linetype = lineTypeId; }
  void setSelectionMarker(OdGsMarker) override {}
  void setFillType(OdGiFillType) override {}
  void setLineWeight(OdDb::LineWeight lineWeight) override { m_data.m_lineweight = lineWeight; }
  void setLineTypeScale(double) override {}
  void setThickness(double) override {}
  void setMapper(const OdGiMapperData*) override {}
  OdDbStub* layer() const override;
  OdDbStub* lineType() const override { return m_data.m_linetype; }
  OdGiFillType fillType() const override;
  OdDb::LineWeight lineWeight() const override { return m_data.m_lineweight; }
  double lineTypeScale() const override;
  double thickness() const override;
  OdDbStub* material() const override { return m_data.m_material; }
  const OdGiMapperData* mapper() const override;
  OdDbStub* visualStyle() const override;
  OdUInt32 drawFlags() const override;
  bool selectionGeom() const override;
  ShadowFlags shadowFlags() const override;
  bool sectionable() const override;
  OdUInt8 selectionFlags() const override;

  // OdGiCommonDraw and OdGiViewportDraw: the owner's answers; the traits are the taker's own.
  OdGiGeometry& rawGeometry() const override;
  OdGiRegenType regenType() const override;
  bool regenAbort() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  bool isDragging() const override;
  OdGiContext* context() const override;
  OdUInt32 numberOfIsolines() const override;
  double deviation(OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override;
  // The owner's viewport when it is one; otherwise OdError eNotApplicable.
  OdGiViewport& viewport() const override;
  OdUInt32 sequenceNumber() const override { return 0; }
  bool isValidId(const OdUInt32) const override { return false; }
  OdDbStub* viewportObjectId() const override { return nullptr; }

  // OdGiGeometry: the owner's model transform is reported; everything drawn is dropped.
  OdGeMatrix3d getModelToWorldTransform() const override;
  OdGeMatrix3d getWorldToModelTransform() const override;
  void pushModelTransform(const OdGeMatrix3d&) override {}
  void pushModelTransform(const OdGeVector3d&) override {}
  void popModelTransform() override {}
  void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override {}
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override {}
  void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType) override {}
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                   OdGiArcType) override {}
  void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdGsMarker) override {}
  void polygon(OdInt32, const OdGePoint3d*) override {}
  void pline(const OdGiPolyline&, OdUInt32, OdUInt32) override {}
  void mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
            const OdGiVertexData*) override {}
  void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
             const OdGiVertexData*) override {}
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
            const OdGiTextStyle*) override {}
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
            const OdString&) override {}
  void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void ray(const OdGePoint3d&, const OdGePoint3d&) override {}
  void nurbs(const OdGeNurbCurve3d&) override {}
  void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType) override {}
  void draw(const OdGiDrawable*) override {}
  void pushClipBoundary(OdGiClipBoundary*) override {}
  void popClipBoundary() override {}
  void worldLine(const OdGePoint3d[2]) override {}
  void setExtents(const OdGePoint3d*) override {}
  void polylineEye(OdUInt32, const OdGePoint3d*) override {}
  void polygonEye(OdUInt32, const OdGePoint3d*) override {}
  void polylineDc(OdUInt32, const OdGePoint3d*) override {}
  void polygonDc(OdUInt32, const OdGePoint3d*) override {}
  void rasterImageDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                     const OdGePoint2d*, OdUInt32, bool, double, double, double) override {}
  void metafileDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                  bool) override {}

  // Lets the layer set its traits into the reset record and then draw itself into the taker;
  // returns the flags of its set-attributes operation.
  OdUInt32 take(const OdGiDrawable& layer);
  // The last layer taken drew per viewport: its traits depend on the viewport.
  bool viewportDependent() const { return m_viewportDependent; }
  // Holds the traits a layer gave before, one that does not depend on the viewport.
  void retake(const OdGiLayerTraitsData& data)
  {
    m_data = data;
    m_viewportDependent = false;
  }

private:
  const OdGiSubEntityTraits* ownerTraits() const;

  OdGiLayerTraitsData m_data;
  bool m_viewportDependent = false;
  OdGiBaseVectorizer* m_pOwner = nullptr;
};
