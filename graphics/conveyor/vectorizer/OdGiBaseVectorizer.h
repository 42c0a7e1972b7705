// OdGiBaseVectorizer: turns drawables into conveyor primitives. It records the traits a drawable
// sets, resolves them (by layer, by block, layer state) on demand, gates each primitive on the
// layer state and sends it into one of its three entries: model space (through the model-to-view
// processor: model transforms, clip boundaries, view transform), eye space (the processor's eye
// side) and device space (a transform of its own). All lead to one output, which the owner
// connects to a consumer. It is a viewport draw context too, with no viewport of its own; the base
// asks a drawable for viewport drawing only when its world-draw-only flag is cleared.
#pragma once
#include <functional>
#include <unordered_map>
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorConnector.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/conveyor/vectorizer/OdGiLayerTraitsTaker.h"
#include "graphics/conveyor/vectorizer/OdGiMaterialTraitsTaker.h"
#include "graphics/conveyor/vectorizer/OdGiTraitsCache.h"
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"
#include "graphics/gi/OdGiDrawableDesc.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiViewportDraw.h"

class OdGiDrawBudget;
class OdGiDrawable;

// A material cache: by-block and by-layer materials (flags 0x200, 0x400) are always kept.
typedef OdGiTraitsCache<OdGiMaterialTraitsData, OdGiMaterialTraitsTaker, 0x600> OdGiMaterialTraitsCache;

// The viewport side of the vectorizer: its geometry is the vectorizer's viewport geometry.
class OdGiBaseVectorizerViewportSide : public OdGiViewportDraw_
{
public:
  OdGiViewportGeometry& geometry() const override { return const_cast<OdGiBaseVectorizerViewportSide&>(*this); }
};

class OdGiBaseVectorizer : public OdGiWorldDrawImpl, public OdGiBaseVectorizerViewportSide,
                           public OdGiConveyorContext, public OdGiDeviation
{
public:
  // Vectorizer flags.
  enum {
    kWorldDrawOnly = 0x01,
    kDrawInvisible = 0x02,
    kDrawLayerOff = 0x04,
    kDrawLayerFrozen = 0x08,
    kDimensionContents = 0x10,
    kSkipOffDimensionContents = 0x20,
    kAutoSelectionMarkers = 0x40,
    kDrawFaded = 0x4000000   // what is drawn now is drawn faded (outside a long transaction's work set)
  };

  // OdError eNotInitializedYet when the conveyor stage classes are not registered.
  OdGiBaseVectorizer();
  ~OdGiBaseVectorizer() override;

  void addRef() override {}
  void release() override {}

  // The output the owner connects its consumer to.
  OdGiConveyorOutput& output() { return m_output; }
  OdUInt32 vectorizerFlags() const { return m_flags; }
  void setVectorizerFlags(OdUInt32 mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }
  void setDrawContextFlags(OdUInt32 mask, bool on)
  {
    m_drawContextFlags = on ? (m_drawContextFlags | mask) : (m_drawContextFlags & ~mask);
  }
  OdGsMarker selectionMarker() const { return m_nSelectionMarker; }
  // A clip boundary is in force.
  bool isClipping() const { return m_pModelToView->isClipping(); }
  // Device space to output: the device transform and the processor's eye-to-output matrix.
  void setEyeToOutputTransform(const OdGeMatrix3d& xfm);
  const OdGeMatrix3d& eyeToOutputTransform() const { return m_pModelToView->eyeToOutputTransform(); }
  OdGiModelToViewProc& modelToViewProc() const { return *m_pModelToView; }

  virtual void startVectorization();
  virtual void finishVectorization();
  // Resets the drawable-set traits, marks them changed and returns the drawable's flags.
  virtual OdUInt32 setDrawableAttributes(const OdGiDrawable* drawable);
  // World draw of the drawable; when that asks for more and the world-draw-only flag is clear,
  // its viewport draw.
  virtual bool drawContents(OdUInt32 drawableFlags, const OdGiDrawable* drawable);
  // The vectorizer as the viewport draw context handed to drawables.
  OdGiViewportDraw* viewportDraw() { return static_cast<OdGiViewportDraw*>(this); }
  // Opens the layer through the context and records its traits; the layer's id or null.
  virtual OdDbStub* takeLayerTraits(OdDbStub* layerId);
  const OdGiLayerTraitsData& layerTraits() const { return m_layerTraitsData; }
  // The material the drawable set (loaded by setMaterial) and the material the effective traits
  // resolve to, with the id of the latter.
  const OdGiMaterialTraitsCache& drawableMaterialCache() const { return m_materialCache; }
  const OdGiMaterialTraitsCache& resolvedMaterialCache() const { return m_resolvedMaterialCache; }
  OdDbStub* resolvedMaterialId() const { return m_resolvedMaterialId; }
  // Base: true.
  virtual bool layerVisible(OdDbStub* layerId) const;
  virtual void setTraitsChanged(OdUInt32 mask, bool on = true);
  void setAllTraitsChanged() { m_traitsChanged = kAllTraitsChanged; }
  // The traits by-block properties resolve to (null: the defaults); setting them makes the
  // effective traits resolve again.
  const OdGiSubEntityTraitsValues* byBlockTraits() const { return m_pByBlock; }
  void setByBlockTraits(const OdGiSubEntityTraitsValues* traits)
  {
    m_pByBlock = traits;
    setAllTraitsChanged();
  }
  // Resolves the record's by-layer and by-block values against the by-block source (null outside
  // nested drawing) and the layer.
  virtual void resolveTraits(const OdGiSubEntityTraitsValues* byBlockSource, OdGiSubEntityTraitsValues& traits);
  virtual void beforeMarkerChange(OdInt32) {}

  // Answers for the sub-entity traits, world draw, viewport draw, world geometry and viewport
  // geometry interfaces, in this order.
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;
  OdRxClass* isA() const override { return OdGiWorldDrawImpl::isA(); }

  // OdGiCommonDraw, the same answers through the world and the viewport draw. The world draw's
  // geometry is the world geometry, the viewport draw's the viewport geometry.
  using OdGiWorldDrawImpl::geometry;
  OdGiGeometry& rawGeometry() const override { return OdGiWorldDrawImpl::rawGeometry(); }
  OdGiRegenType regenType() const override { return OdGiWorldDrawImpl::regenType(); }
  bool regenAbort() const override;
  // The budget of what this vectorizer may draw (primitives, nested drawables), or null for no
  // budget. Base: null.
  virtual OdGiDrawBudget* drawBudget() const { return nullptr; }
  bool isDragging() const override { return OdGiWorldDrawImpl::isDragging(); }
  OdGiContext* context() const override { return OdGiWorldDrawImpl::context(); }
  OdUInt32 numberOfIsolines() const override { return OdGiWorldDrawImpl::numberOfIsolines(); }
  const OdGiPathNode* currentGiPath() const override;

  // OdGiViewportDraw: no viewport (OdError eNotApplicable), sequence number 0, no valid viewport
  // id, no viewport object.
  OdGiViewport& viewport() const override;
  OdUInt32 sequenceNumber() const override { return 0; }
  bool isValidId(const OdUInt32) const override { return false; }
  OdDbStub* viewportObjectId() const override { return nullptr; }

  // OdGiSubEntityTraits with change bits.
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
  // The auxiliary colour: kept by the vectorizer, outside the traits record and without a change bit.
  void setSecondaryTrueColor(const OdCmEntityColor& color) override { m_auxColor = color; }
  OdCmEntityColor secondaryTrueColor() const override { return m_auxColor; }

  // OdGiWorldGeometry. Model transforms apply to the geometry that follows them.
  OdGeMatrix3d getModelToWorldTransform() const override;
  OdGeMatrix3d getWorldToModelTransform() const override;
  void pushModelTransform(const OdGeMatrix3d& xfm) override;
  void pushModelTransform(const OdGeVector3d& normal) override;
  void popModelTransform() override;
  void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType arcType) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override;
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                OdGsMarker baseSubEntMarker) override;
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override;
  void pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex, OdUInt32 numSegs) override;
  void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
            const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override;
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void nurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType) override;
  void draw(const OdGiDrawable* drawable) override;
  void pushClipBoundary(OdGiClipBoundary* boundary) override;
  void popClipBoundary() override;
  void worldLine(const OdGePoint3d points[2]) override;
  void setExtents(const OdGePoint3d* newExtents) override;
  void startAttributesSegment() override;

  // OdGiViewportGeometry: eye-space primitives into the eye entry, device-space ones into the
  // device entry, raster images and metafiles into the model entry.
  void polylineEye(OdUInt32 numVertices, const OdGePoint3d* vertexList) override;
  void polygonEye(OdUInt32 numVertices, const OdGePoint3d* vertexList) override;
  void polylineDc(OdUInt32 numVertices, const OdGePoint3d* vertexList) override;
  void polygonDc(OdUInt32 numVertices, const OdGePoint3d* vertexList) override;
  void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                     bool transparency = false, double brightness = 50.0, double contrast = 50.0,
                     double fade = 0.0) override;
  void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                  const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) override;

  // OdGiConveyorContext.
  OdGiContext& giContext() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  const OdGiSubEntityTraitsValues& effectiveTraits() const override;
  const OdGiSubEntityTraitsValues& setEffectiveTraits(const OdGiSubEntityTraitsValues& traits,
                                                      const OdGeVector3d* fillNormal) override;
  OdGiDrawableDesc* currentDrawableDesc() const override { return m_pCurrentDrawableDesc; }
  const OdGiDrawable* currentDrawable() const override;
  const OdGiViewport* giViewport() const override { return nullptr; }
  const OdGsView* gsView() const override { return nullptr; }
  void onTraitsModified() override {}
  const OdGiDeviation& worldDeviation() const override { return *this; }
  const OdGiDeviation& modelDeviation() const override { return m_pModelToView->modelDeviation(); }
  const OdGiDeviation& eyeDeviation() const override { return m_pModelToView->eyeDeviation(); }
  OdUInt32 drawContextFlags() const override { return m_drawContextFlags; }

  // OdGiDeviation and OdGiCommonDraw: 0.
  double deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override;

protected:
  // Holds no layer any more: the record goes back to its defaults and the next drawable's
  // layer is taken anew, whatever layer was held.
  virtual void forgetLayerTraits();
  void keepTakenLayers(bool keep)
  {
    m_keepTakenLayers = keep;
    m_takenLayers.clear();
  }
  // The geometry of the model, eye and device entries. While a tap is set, what is drawn in
  // model space goes into it instead of the model entry (whose destination the stages behind
  // it may rewire at any time).
  OdGiConveyorGeometry& modelGeometry() { return m_pModelTap ? *m_pModelTap : m_modelEntry.destination(); }
  OdGiConveyorGeometry& eyeGeometry() { return m_eyeEntry.destination(); }
  OdGiConveyorGeometry& deviceGeometry() { return m_deviceEntry.destination(); }
  // False when the layer state forbids drawing or drawing is aborted; otherwise tells the
  // context the traits may have changed.
  bool gate();
  // Runs the body with the drawable as the current drawable (its descriptor on the stack).
  void runAsDrawable(const OdGiDrawable* drawable, const std::function<void()>& body);
  bool drawDecision(OdUInt32 drawableFlags) const;
  const OdGeVector3d* extrusion(const OdGeVector3d& normal);
  const OdGeVector3d* extrusionThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second,
                                             const OdGePoint3d& third, bool arc);

  mutable OdGiSubEntityTraitsValues m_effectiveEntityTraitsData;
  OdDbStub* m_layerId = nullptr;         // the layer whose traits are held
  OdGiLayerTraitsTaker m_layerTaker;
  OdGiLayerTraitsData& m_layerTraitsData = m_layerTaker.data();   // what the taker holds
  OdGiMaterialTraitsCache m_materialCache;
  OdGiMaterialTraitsCache m_resolvedMaterialCache;
  OdDbStub* m_resolvedMaterialId = nullptr;   // the material the second cache holds
  OdDbStub* m_currentLayerId = nullptr;
  // With keepTakenLayers, the layers taken since the vectorization started whose traits do not
  // depend on the viewport, with the id each gave: entities that take turns on a few layers open
  // each once. For a view that draws a drawing whose layers do not change while it draws.
  bool m_keepTakenLayers = false;
  struct TakenLayer
  {
    OdGiLayerTraitsData data;
    OdDbStub* id;
  };
  std::unordered_map<OdDbStub*, TakenLayer> m_takenLayers;
  OdGsMarker m_nSelectionMarker = -1;
  OdGsMarker m_nPrevSelectionMarker = -1;
  OdGiTextStyle m_textStyle;             // working style of text calls
  OdGeVector3d m_extrusion;              // valid for the primitive being sent
  mutable OdUInt32 m_traitsChanged = kAllTraitsChanged;
  OdGiConveyorEntryPoint m_deviceEntry;
  OdGiXformPtr m_pDeviceTransform;       // device entry to output
  OdGiConveyorEntryPoint m_eyeEntry;
  OdGiConveyorEntryPoint m_modelEntry;
  OdGiConveyorGeometry* m_pModelTap = nullptr;   // not owned
  OdGiModelToViewProcPtr m_pModelToView;  // model and eye entries to output
  OdGiConveyorConnector m_output;
  OdGiDrawableDesc* m_pCurrentDrawableDesc = nullptr;
  unsigned m_nestingDepth = 0;  // drawables being drawn inside one another
  OdUInt32 m_nDrawableAttributes = 0;
  OdUInt32 m_flags = kWorldDrawOnly;
  OdUInt32 m_drawContextFlags = 0;
  const OdGiSubEntityTraitsValues* m_pByBlock = nullptr;

private:
  void connectModelToView(bool on);
  void drawClipFrame(const OdGiClipBoundary& boundary);
  void layerStep(OdGiSubEntityTraitsValues& traits);
  void resolveMaterial(OdDbStub* materialId);
  void textVectors(const OdGeVector3d& normal, const OdGeVector3d& direction, double height, double width,
                   double oblique, bool backward, bool upsideDown, OdGeVector3d& dirVector, OdGeVector3d& upVector);
  OdCmEntityColor m_auxColor = OdCmEntityColor::fromIndex(7);
};

// The vectorizer's by-block source as it was when the guard was made comes back on every way out
// (nothing without a vectorizer); made with a source, that one is in force meanwhile.
class OdGiByBlockTraitsScope
{
public:
  explicit OdGiByBlockTraitsScope(OdGiBaseVectorizer* vectorizer)
      : m_pVectorizer(vectorizer), m_pWas(vectorizer ? vectorizer->byBlockTraits() : nullptr)
  {
  }
  OdGiByBlockTraitsScope(OdGiBaseVectorizer* vectorizer, const OdGiSubEntityTraitsValues* source)
      : OdGiByBlockTraitsScope(vectorizer)
  {
    if (vectorizer) vectorizer->setByBlockTraits(source);
  }
  ~OdGiByBlockTraitsScope()
  {
    if (m_pVectorizer) m_pVectorizer->setByBlockTraits(m_pWas);
  }
  OdGiByBlockTraitsScope(const OdGiByBlockTraitsScope&) = delete;
  OdGiByBlockTraitsScope& operator=(const OdGiByBlockTraitsScope&) = delete;

private:
  OdGiBaseVectorizer* m_pVectorizer;
  const OdGiSubEntityTraitsValues* m_pWas;
};
