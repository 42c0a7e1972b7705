// OdGsViewImpl and OdGsBaseVectorizeView: the view of the graphics system. The view is at once
// an OdGsView (camera, viewport, drawables, settings), an OdGiViewport (what drawables may ask
// about the viewport they are drawn into) and a vectorizer: drawables draw into it, and what
// they emit goes, in eye coordinates, through the linetyper and the view's clipper (its field,
// front and back planes) and then through the eye-to-device transform into the device's output
// geometry. In a perspective view the clipper keeps the depth only; the perspective
// preprocessor breaks curves and texts down, the perspective transform divides by the depth and
// a second clipper keeps the field before the transform to the device.
#pragma once
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/nodes/OdGiOrthoClipper.h"
#include "graphics/conveyor/nodes/OdGiPerspectivePreprocessor.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiModelTransformPush.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsCullingVolume.h"
#include "graphics/gs/OdGsDevice.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsViewportProperties.h"
#include "graphics/gs/OdSiBBox.h"
#include <memory>
#include <vector>
#include "runtime/OdArray.h"

class OdGiVisualStyle;
class OdGsBaseModule;
class OdGsReferencePieces;
class OdGsBlockReferenceNodeImpl;
class OdGsBaseVectorizeDevice;
class OdGsMaterialNode;
class OdGsSubitemNode;
class OdSiSelectVisitor;
struct OdGsSubitemPiece;

// The part of a view that ties it to its device.
class OdGsViewImpl : public OdGsView
{
public:
  KIT_RX_DECLARE(OdGsViewImpl);
  ~OdGsViewImpl() override;
  OdGsDevice* device() const override;
  OdGsBaseVectorizeDevice* baseDevice() const { return m_pDevice; }
  // Takes a view number from the device (the last one given back, else the next new one) and
  // copies the client information; the flag is not used.
  virtual void attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool flag);
  void clientViewInfo(OdGsViewClientInfo& info) const override;
  OdInt32 viewId() const { return m_viewId; }
  // The module that created the view (held); it hears of the view's end.
  OdGsBaseModule* module() const { return m_pModule.get(); }
  void setModule(OdGsBaseModule* module);

protected:
  friend class OdGsBaseVectorizeDevice;
  OdGsBaseVectorizeDevice* m_pDevice = nullptr;   // not owned; cleared when the device goes
  OdGsViewClientInfo m_clientInfo;
  OdInt32 m_viewId = 0;
  OdSmartPtr<OdGsBaseModule> m_pModule;
};

class OdGsBaseVectorizeView : public OdGsViewImpl, public OdGiViewport, public OdGiBaseVectorizer
{
public:
  // View flags.
  enum {
    kFrontClip = 0x100,
    kBackClip = 0x200,
    kPerspective = 0x400,
    kBorderVisible = 0x800,
    kInvalid = 0x4000,
    kIncomplete = 0x8000,
    kHidden = 0x10000,
    kHighlighted = 0x80000,   // what is drawn now is drawn highlighted
    kKeptFromDisplay = 0x8000000   // the current traits keep what is drawn from the device
  };

  // OdError eNotInitializedYet when the conveyor stage classes are not registered.
  OdGsBaseVectorizeView();
  ~OdGsBaseVectorizeView() override;

  // One reference count and one class for all faces: OdRxObjectImpl supplies the count.
  void addRef() override = 0;
  void release() override = 0;
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

  // OdGsView.
  OdGiContext* userGiContext() const override;
  void setUserGiContext(OdGiContext* context) override;
  double lineweightToDcScale() const override { return m_lineweightToDcScale; }
  void setLineweightToDcScale(double scale) override;
  void setLineweightEnum(int numLineweights, const OdUInt8* lineweights) override;
  using OdGsView::setViewport;
  using OdGsView::getViewport;
  void setViewport(const OdGsDeviceRectDouble& screenRect) override;
  void setViewport(const OdGsDeviceRect& screenRect) override;
  void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) override;
  void getViewport(OdGsDeviceRectDouble& screenRect) const override;
  void getViewport(OdGsDeviceRect& screenRect) const override;
  void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
  // The view is clipped to the first contour (the outline of the region).
  void setViewportClipRegion(int numContours, const int* numVertices, const OdGePoint2d* vertices) override;
  void viewportClipRegion(OdArray<int>& counts, OdGePoint2dArray& vertices) const override;
  void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
               double fieldWidth, double fieldHeight, Projection projection = kParallel) override;
  OdGePoint3d position() const override { return m_position; }
  OdGePoint3d target() const override { return m_target; }
  OdGeVector3d upVector() const override { return m_upVector; }
  double lensLength() const override { return m_lensLength; }
  void setLensLength(double lensLength) override;
  bool isPerspective() const override { return (m_viewFlags & kPerspective) != 0; }
  // The stored field widened to the viewport's aspect.
  double fieldWidth() const override;
  double fieldHeight() const override;
  void setEnableFrontClip(bool enable) override;
  bool isFrontClipped() const override { return (m_viewFlags & kFrontClip) != 0; }
  void setFrontClip(double distance) override;
  double frontClip() const override { return m_frontClip; }
  void setEnableBackClip(bool enable) override;
  bool isBackClipped() const override { return (m_viewFlags & kBackClip) != 0; }
  void setBackClip(double distance) override;
  double backClip() const override { return m_backClip; }
  OdGeMatrix3d viewingMatrix() const override;
  OdGeMatrix3d projectionMatrix() const override;
  // The projection without the perspective division. Its depth range is the unit one; a view
  // that knows the depth of its scene (sceneDepth) maps the depth of what it accumulated
  // instead, kept within the scene's.
  OdGeMatrix3d parallelProjectionMatrix() const;
  // The depth range of the scene in eye coordinates, front (largest z) and back; none here
  // (false). Either pointer may be null.
  virtual bool sceneDepth(double* /*front*/, double* /*back*/) const { return false; }
  // The depth of what the extents accumulator holds (eye coordinates): front the largest z,
  // back the smallest; false without an accumulator or with empty extents.
  virtual bool accumulatedDepth(double* front, double* back) const;
  OdGeMatrix3d screenMatrix() const override;
  OdGeMatrix3d worldToDeviceMatrix() const override;
  OdGeMatrix3d objectToDeviceMatrix() const override;
  void setMode(OdGiRenderMode mode) override;
  OdGiRenderMode mode() const override { return m_renderMode; }
  // With a graphics model (an OdGsBaseModel) the entities the drawable draws are cached in it.
  bool add(OdGiDrawable* drawable, OdGsModel* model) override;
  bool erase(OdGiDrawable* drawable) override;
  void eraseAll() override;
  void invalidate() override;
  void invalidate(const OdGsDeviceRect& rect) override;
  bool isValid() const override;
  // One of the device's invalid rectangles overlaps the view's rectangle.
  bool meetsInvalidRects() const;
  // Every model the view's drawables are cached in still holds what the view last drew: the
  // record of the view's viewport is filled and no drawable changed since.
  bool areModelsValid() const;
  // The view draws only drawables cached in the model, through the device's cache.
  bool drawsOnlyThrough(const OdGsBaseModel* model) const;
  // The drawable of the id is one of the view's own.
  bool drawsDrawable(OdDbStub* id) const;
  // The device rectangle of a world box, grown by half the lineweight's width in pixels and one
  // pixel, becomes invalid (the whole view in perspective or for an empty box); nothing while
  // the view is invalid or for a box off the view. Answers whether a region went invalid.
  bool invalidateExtents(const OdGeExtents3d& worldExtents, int lineweight);
  // That rectangle, cut to the view's; false when it misses the view, in perspective and for
  // an empty box.
  bool regionOf(const OdGeExtents3d& worldExtents, int lineweight, OdGsDeviceRect& rect) const;
  // The region of the drawable at the path's end (through its node in the models of the view's
  // drawables); the whole view when the node has no box for the view.
  void invalidatePath(const OdGiPathNode& path);
  void update() override;
  void hide() override { m_viewFlags |= kHidden; }
  void show() override { m_viewFlags &= ~OdUInt32(kHidden); }
  bool isVisible() const override { return (m_viewFlags & kHidden) == 0; }
  void freezeLayer(OdDbStub* layerId) override;
  void thawLayer(OdDbStub* layerId) override;
  void clearFrozenLayers() override;
  void invalidateCachedViewportGeometry() override;
  void dolly(double x, double y, double z) override;
  void roll(double angle) override;
  void orbit(double x, double y) override;
  void pan(double x, double y) override;
  bool isPointInViewport(const OdGePoint2d& devicePoint) const override;
  void zoom(double factor) override;
  void setLinetypeScaleMultiplier(double multiplier) override;
  void setViewportBorderVisibility(bool visible) override;
  // The border flag; a view of a viewport entity also asks whether the entity itself would be
  // drawn (its layer off or frozen hides the border).
  bool isViewportBorderVisible() const override;
  void setViewportBorderProperties(OdUInt32 color, int width) override;
  void getViewportBorderProperties(OdUInt32& color, int& width) const override;
  OdGsViewPtr cloneView(bool cloneViewParameters = true, bool cloneGeometry = false) override;
  void viewParameters(OdGsView* target) const override;
  void setSecondLinetypeScaleMultiplier(double multiplier) override;
  double secondLinetypeScaleMultiplier() const { return m_secondLinetypeScaleMultiplier; }
  // The linetyper's two switches, passed on and answered by it: the first dashes circles and
  // circular arcs as curves, the second elliptical arcs and NURBS curves.
  virtual void setLinetyperFirstSwitch(bool on)
  {
    forgetLinetypeSetup();
    m_pLinetyper->setFirstSwitch(on);
  }
  virtual bool linetyperFirstSwitch() const { return m_pLinetyper->firstSwitch(); }
  virtual void setLinetyperSecondSwitch(bool on)
  {
    forgetLinetypeSetup();
    m_pLinetyper->setSecondSwitch(on);
  }
  virtual bool linetyperSecondSwitch() const { return m_pLinetyper->secondSwitch(); }
  void setClearMode(int mode) override;
  int clearMode() const override;
  double linetypeScaleMultiplier() const override { return m_linetypeScaleMultiplier; }
  // The width in pixels of a lineweight (hundredths of a millimetre): the lineweight map's entry
  // at the lineweight's index when the view has a map (OdError eInvalidIndex past its end),
  // else the lineweight times the lineweight-to-device scale, rounded; 0 for the by-layer,
  // by-block and default values.
  int lineweightToPixels(int lineweight) const;
  // The same width, but 0 for a lineweight past the view's lineweight map (which drawing
  // refuses): a region or a culling rectangle widened by it must not throw.
  int lineweightWidthOrNone(int lineweight) const;
  // The plot style that applies to the current traits, resolved against the device's palette
  // (OdError eInvalidIndex for an empty palette or an index past it): the context's plot style
  // of the traits' colour index or plot style name in a 2D view, else the default one.
  const OdPsPlotStyleData& effectivePlotStyle() const;
  // The identity, with the perspective row -1 / focalLength in a perspective view.
  OdGeMatrix3d perspectiveMatrix() const;
  // In a perspective view a point before the focal plane is taken through the perspective
  // (true); otherwise the point stays and the answer is false.
  bool doPerspective(OdGePoint3d& point) const;
  bool doInversePerspective(OdGePoint3d& point) const;
  // sqrt(fieldWidth^2 + fieldHeight^2) x lensLength / 42.
  double focalLength() const;
  // Device pixels per world unit in x and y.
  void pixelDensity(double& x, double& y) const;

  // OdGiViewport.
  OdGeMatrix3d getModelToEyeTransform() const override;
  OdGeMatrix3d getEyeToModelTransform() const override;
  OdGeMatrix3d getWorldToEyeTransform() const override;
  OdGeMatrix3d getEyeToWorldTransform() const override;
  // The field around the target in eye coordinates (what relative sizes such as a point's
  // are measured against); the view's place on the device is deviceCorners.
  void getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
  // The corners of the view on the device, in device units.
  void deviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const;
  OdGePoint3d getCameraLocation() const override
  {
    raiseDependency(0x800);
    return m_position;
  }
  // The view's pixel density, in a perspective view scaled by the point's depth.
  void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelArea) const override;
  // The camera's target, up vector and unit direction towards the camera, each noted as a
  // dependency of what is drawn.
  OdGePoint3d getCameraTarget() const override;
  OdGeVector3d getCameraUpVector() const override;
  OdGeVector3d viewDirection() const override;
  // The view number and the client's window id, as 16 bits.
  OdUInt32 viewportId() const override { return OdUInt32(m_viewId); }
  OdInt16 windowId() const override { return OdInt16(m_clientInfo.acadWindowId); }
  // The view's front and back clipping, noted as a dependency.
  bool getFrontAndBackClipValues(bool& frontOn, bool& backOn, double& front, double& back) const override;
  // 0.3 pixel in drawing units at the view's pixel density without perspective (0 without
  // one), noted as a dependency as the pixel density is.
  double subPixelSize() const override;
  bool measuringExtents() const override { return m_pMeasure != nullptr; }

  // The vectorizer: the view answers as viewport and view, frozen layers are hidden, the
  // linetype of each primitive is set up, curves are tessellated to half a pixel.
  const OdGiViewport* giViewport() const override { return this; }
  const OdGsView* gsView() const override { return this; }
  bool layerVisible(OdDbStub* layerId) const override;
  void onTraitsModified() override;
  // The layer's traits; while an entity is recorded, its layer node learns of the entity.
  OdDbStub* takeLayerTraits(OdDbStub* layerId) override;
  // The layer's traits as the vectorizer takes them now, the traits held for drawing kept as
  // they are; false when the layer does not open.
  bool layerTraitsNow(OdDbStub* layerId, OdGiLayerTraitsData& traits);
  double deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override;
  // An entity that asks the transform it is drawn under draws by it: it is not kept for sharing.
  OdGeMatrix3d getModelToWorldTransform() const override;
  OdGeMatrix3d getWorldToModelTransform() const override;
  // The view's regeneration type, set with the render mode (hidden line: the hide command's,
  // shaded: the render command's); asked by an entity being recorded, its recording depends on it.
  OdGiRegenType regenType() const override;
  bool regenAbort() const override;
  // The device's budget; null without a device.
  OdGiDrawBudget* drawBudget() const override;
  // References draw their blocks from definitions shared by references alike (every view of
  // this system does).
  virtual bool supportSharedReferences() const { return true; }
  // Told of a transform cached block contents push on the geometry (after pushing it) and of
  // its pop, with what it is for: a bit set, 1 drawing, 2 nothing output, 4 selection. A view
  // that plays recorded geometry of its own keeps its transforms with these; here nothing.
  virtual void pushOutputTransform(const OdGeMatrix3d& /*xfm*/, int /*purpose*/) {}
  virtual void popOutputTransform(int /*purpose*/) {}
  // The base transform of replayed geometry of a view that replays metafiles (selection sets it
  // to the world-to-eye transform); here none: the identity, and setting it does nothing.
  virtual void setOutputTransform(const OdGeMatrix3d& /*xfm*/) {}
  virtual OdGeMatrix3d outputTransform() const { return OdGeMatrix3d::kIdentity; }
  // A cached entity is about to be recorded (anew, not only a reference's attributes): a view that records
  // what leaves its linetyper (and replays it past the linetyper) answers the geometry that
  // output goes to until endOutputRecording; null (here) records at the model side.
  virtual OdGiConveyorGeometry* beginOutputRecording() { return nullptr; }
  virtual void endOutputRecording() {}
  // A cached entity's recording begins, with the view's highlight of now as the one it plays
  // from: a view that writes state records of its own into recordings takes their starting
  // values here.
  virtual void recordingStarted() {}
  // The extents of what play draws (after the linetyper), in the model frame in force as play
  // begins, measured afresh in the accumulator: false when nothing was measured or the view's
  // transform cannot be undone (then play does not run). What play draws reaches neither a
  // recording being made nor the device nor the view's own measures; the recording state and
  // the conveyor come back as they were, also when play throws.
  bool measureModelSide(OdGsExtAccum& accum, const std::function<void()>& play, OdGeExtents3d& extents);
  // measureModelSide's play runs: what a view draws past its conveyor is to be left undrawn.
  bool measuringModelSide() const { return m_measuringModelSide; }
  // Updates the implementation's contents of the block with the block as the current drawable
  // and its traits set: their awareness flags. Nothing (0) when drawing is aborted, when the
  // block is invisible, or when the implementation has no contents yet and the block is drawn
  // further up the path (a block holding itself).
  OdUInt32 updateBlockImpl(const OdGiDrawable& block, OdGsBlockReferenceNodeImpl& impl, OdGeExtents3d& extents,
                           OdUInt32& maxLineweight);
  // The model of the cached container being drawn (null: none).
  OdGsBaseModel* cacheModel() const { return m_pCacheModel; }
  // The drawable of an id opened in the view's context; null without a context or an id.
  OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* id) const;
  // Unless aborted, the reference stands on the view's stack with its traits set and, when they
  // let it draw, its node draws it (drawReference).
  void drawBlockContents(const OdGiDrawable* drawable, OdGsBlockReferenceNode& node);
  // The reference being recorded has only its attributes drawn again: what else it draws is
  // kept from its recording.
  bool drawsAttributesOnly() const;
  // World draw first; a drawable that asks for it then draws per viewport into this view.
  bool drawContents(OdUInt32 drawableFlags, const OdGiDrawable* drawable) override;
  // A persistent entity drawn by a cached container plays its metafile when the metafile was
  // made in the view's present state; otherwise it is drawn into a new metafile, which is then
  // played. Metafiles hold what the entity sends to the model side (for a view that records at
  // its output, what leaves the linetyper): a redraw costs the stages after that point.
  void draw(const OdGiDrawable* drawable) override;
  // An entity that moves or clips what it draws is not shared.
  void pushModelTransform(const OdGeMatrix3d& xfm) override;
  void pushModelTransform(const OdGeVector3d& normal) override;
  void pushClipBoundary(OdGiClipBoundary* boundary) override;
  void popModelTransform() override;
  void popClipBoundary() override;

  // The awareness word of the entity being recorded so far: the properties of the viewport (the
  // bits of OdGsViewProps) it asked for while it drew, with the viewport when the view is an
  // overall view or the drawable drew per viewport. Its recording depends on them.
  OdUInt32 viewportDependency() const;
  // The metafile takes the awareness word of the recording just made and the state of the view
  // it was made in.
  void noteRecordingState(OdGsEntityNode::Metafile& metafile) const;
  // The steps a recording made before the view's transform replays: the model transforms, clip
  // boundaries (their frames were recorded as geometry) and by-block sources of what it drew.
  void replayPushModelTransform(const OdGeMatrix3d& xfm);
  void replayPopModelTransform();
  void replayPushClipBoundary(OdGiClipBoundary& boundary);
  void replayPopClipBoundary();
  void replayByBlockTraits(const OdGiSubEntityTraitsValues* traits);
  // The first cell of a grid drawn once ends: a fresh play notes the box measured so far.
  void replayFirstCellEnd();
  // What the view records goes into the geometry from now on (recordingEmpty is cleared);
  // endMetafile writes out what is still buffered and tells whether the geometry came out
  // empty (recordingEmpty).
  void beginMetafile(OdGiGeometryMetafile& recording);
  void endMetafile(OdGiGeometryMetafile& recording);
  bool recordingEmpty() const { return m_recordingEmpty; }

  // Tells the reactor which drawables lie under the device points: a window (two corners, or
  // a polygon) in window or crossing modes, a fence, or one point (a one-pixel crossing window).
  // Modes are those of OdGiSelectProc. Drawables cached in a graphics model are tested from
  // their metafiles. The view is left as it was. OdError eInvalidInput for bad points or mode.
  virtual void select(const OdGePoint2d* points, int count, OdGsSelectionReactor* reactor,
                      int mode = OdGiSelectProc::kCrossing);
  // The view plays the cache's metafiles itself when it selects (a view with recorded output of
  // its own); this view selects by drawing: false.
  virtual bool replaysMetafiles() const { return false; }
  // The render type of the drawables drawn next: their graphics model's, or the device's
  // default for a drawable without a model; set before each drawable whose type differs from
  // the one in force. A view that draws some types apart (on top, unhidden) hooks here.
  virtual void setRenderType(int type) { m_renderType = type; }
  int renderType() const { return m_renderType; }
  // While the view records through a graphics model, the material of what it draws next is
  // that of the node (its data loaded, isModified telling whether it changed since the device
  // last cleared the mark). Base: nothing; a view that renders materials reads them here.
  virtual void onMaterialChanged(OdDbStub* /*materialId*/, OdGsMaterialNode& /*node*/) {}
  // In the shaded render modes a cached container hands the view the lights of its light list
  // before its children, each a copy of the light node's values taken into world coordinates.
  // Base: nothing; a web light goes to addPointLight.
  virtual void addPointLight(const OdGiPointLightTraitsData& /*light*/) {}
  virtual void addSpotLight(const OdGiSpotLightTraitsData& /*light*/) {}
  virtual void addDistantLight(const OdGiDistantLightTraitsData& /*light*/) {}
  virtual void addWebLight(const OdGiWebLightTraitsData& light) { addPointLight(light); }
  // One drawable's test ends: the selection stage reports what the drawable hit (nothing when
  // the view is not selecting).
  void finishDrawableSelection();
  // The cache nodes' selection tests run with their drawables on the view's stack.
  using OdGiBaseVectorizer::runAsDrawable;
  // The node's drawable is tested by drawing it: the child of a container that the selection
  // walk tests now draws as usual (played from its recording), any other drawable anew.
  void drawForSelection(const OdGsEntityNode& node, const OdGiDrawable& drawable);
  // The drawable is drawn anew, past the cache, below the drawable on the view's stack, as a
  // view without the cache draws it: the stage reports what it draws with the paths and
  // markers of its own draw. Whether anything was reported.
  bool drawAnewForSelection(const OdGiDrawable& drawable);
  // Plays what the view recorded of the entity for its present state (its pieces too, but for
  // the attributes of a reference's chain, which their own nodes' tests report); false when it
  // keeps nothing for it.
  bool playRecordingOf(OdGsEntityNode& node);
  // The region with which a selection queries a container's index whose extents are given:
  // everything (extents not valid), nothing (outside the view's depth), the view's box (a
  // parallel view) or its frustum (a perspective view) about the selection polygon, in eye
  // coordinates (count 0: the whole field). A shape held by the view until the next call.
  const OdSiShape* selectionShape(const OdGeExtents3d& extents, int count, const OdGePoint2d* points);

  // The view's culling volume, rebuilt after every camera or viewport change: what the view can
  // show. Without one a shape meets the view and lies inside it.
  void updateCullingVolume();
  bool hasCullingVolume() const { return !m_pCullingVolume.isNull(); }
  bool intersectsCullingVolume(const OdGsCullingShape& shape) const;
  // 0 outside, 1 crossing the boundary, 2 inside.
  int cullingVolumeStatus(const OdGsCullingShape& shape) const;
  void transformCullingVolume(const OdGeMatrix3d& xfm);

  // The properties of the view's viewport object: made on first use, then read from the
  // viewport object (opened through the context by the client's viewport object id) for the
  // kinds in flags (OdGsProperties::PropertiesType); true.
  bool updateViewportProperties(int flags);
  // The viewport properties apply the kinds in flags to the view; false when there are none.
  bool displayViewportProperties(OdGsPropertiesDirectRenderOutput* directOutput, int flags);
  OdGsViewportProperties* viewportProperties() const { return m_pViewportProperties.get(); }
  // The visual-style member of the viewport properties rereads the visual style of the id
  // (nothing when the viewport names none).
  void setVisualStyle(OdDbStub* visualStyleId);
  // The visual style the viewport properties hold, or null.
  OdDbStub* visualStyleId() const;
  // Copies the visual style the viewport properties hold into out; false without one.
  // OdError eNotThatKindOfClass when the member is of another class.
  bool visualStyle(OdGiVisualStyle& out) const;
  // The vectorizer's traits take the visual style of the viewport (the description is not read).
  void applyVisualStyle(const OdGiVisualStyle* style);
  // Kinds of database-specific drawables the view may be asked about (those of
  // OdGiIndirectEntityAccessor).
  enum IndirectKind { kViewportEntity = 1 };
  // Whether the drawable is of the kind, as the context's indirect entity accessor tells;
  // false without one.
  virtual bool isIndirectEntity(const OdGiDrawable* drawable, int kind) const;

  // The mode in which a cache node plays its metafile while playMetafile runs: 0 display, 1
  // selection, 2 everything (layers that are off too).
  int playMode() const { return m_playMode; }
  void setPlayMode(int mode) { m_playMode = mode; }
  // Plays a cached entity's recording into the conveyor where the view records.
  virtual void playMetafile(const OdGiGeometryMetafile& recording);
  // Plays what the block's entity recorded in its node for the view in its present state under
  // the view's current traits and by-block source; false when no recording serves.
  bool playSubitem(const OdGsSubitemNode& node);
  // The stamp of the view's present state that its recordings are kept under.
  OdUInt64 cacheEpoch() const { return m_cacheEpoch; }
  // Entities of blocks that references played from their contents passed over as lying apart
  // from what the view drew, since the view was made.
  OdUInt64 culledPieceCount() const { return m_culledPieces; }

  // The pipeline steps the device drives.
  virtual void beginViewVectorization();
  virtual void endViewVectorization();
  // A change of the frozen layers since the last update invalidates the view; freezing and
  // thawing the same layer in between changes nothing. In any case the vectorizer holds no
  // layer's traits afterwards.
  virtual void propagateLayerChanges();
  // Clears the marks the view's models keep for its viewport and the changed mark of each
  // drawable's container: what changed since is seen at the next update.
  virtual void clearUpdateMarks();
  // Each model the view draws through learns what changed of the viewport since its last update.
  virtual void prepareModels();
  // The models of the view's drawables, each once, in drawing order.
  std::vector<OdGsBaseModel*> distinctModels() const;
  // When the view draws through the cache, each of its models compares its changed layers
  // (OdGsBaseModel::processPendingLayers): the device runs it for every view before any draws,
  // so that the regions drawn under changed layers are invalid, in every view, before the
  // device draws what its invalid rectangles hold.
  void passLayerChanges();
  // The changes the view learns of as its update starts: its frozen layers' (propagateLayerChanges),
  // and models that ask it to draw whole, which invalidates it (its rectangle on the device too).
  // Whether the models asked.
  bool takeChanges();
  // The geometry pass of a view that knows the depth of its scene, before its display pass:
  // every drawable is drawn with nothing reaching the device, cached ones recorded into their
  // models when record is true (else only measured), and what they draw (eye coordinates,
  // unclipped) becomes the accumulated depth that the display pass's projection maps.
  virtual void regenerateDrawables(bool record);
  // The display pass: each drawable, cached ones played from their models (recorded first when
  // they have no recording; after a geometry pass, regenerate is false and they have one).
  virtual void displayDrawables(bool regenerate);
  // Runs in update just before the display pass; a hook of derived views, empty here.
  virtual void beforeDisplay() {}
  // The border of a view whose border is visible: the view's rectangle or each contour of its
  // clip region, in the border's colour and width.
  virtual void drawViewportBorder();
  // The view's rectangle on the device: ordered, minimum rounded down, maximum up, clamped.
  OdGsDeviceRect deviceRect() const;
  // The device rectangle is not degenerate and the view's rectangle meets the device's.
  bool meetsDevice() const;
  // Box of every drawable in eye coordinates, unclipped; false when nothing would be drawn.
  bool viewExtents(OdGeExtents3d& extents);
  // A pass that only measures runs (viewExtents, a geometry pass without recording): nothing
  // drawn reaches the device.
  bool measuring() const { return m_cacheSuspended; }
  // While viewExtents measures: its accumulator, holding what has been drawn so far (eye
  // coordinates); a view may measure one drawable on its own through it. Null otherwise.
  OdGsExtAccum* extentsBeingMeasured() const { return m_pMeasure; }
  // While viewExtents measures, a drawable of the view's own level whose box (drawnWithin)
  // lies inside what has been measured is left out: none of its points could move a bound.
  // On by default; the switch is process-wide, for tests that compare with the full measure.
  static void setMeasureLeavesOutInside(bool on);
  // The drawable, about to be drawn, is left out so: it counts as the nested drawable it is
  // (as its draw would have) and true. A view that measures each drawable on its own asks
  // before it empties the accumulator for it.
  bool measurePassesOver(const OdGiDrawable* drawable);
  // The drawables the last measures of this view left out so.
  OdUInt32 measureLeftOut() const { return m_measureLeftOut; }
  // What the view draws at the model side is being recorded into a metafile; the view is
  // selecting (its output goes to the selection stage).
  bool recordsModelSide() const { return m_pModelNext != nullptr; }
  bool selecting() const { return m_pSelectProc != nullptr; }
  OdUInt32 viewFlags() const { return m_viewFlags; }
  void markInvalid() { m_viewFlags |= kInvalid; }
  // What is drawn now is highlighted: set while a cached entity whose node is highlighted is
  // recorded and played, for the device to draw it so.
  bool isHighlighted() const { return (m_viewFlags & kHighlighted) != 0; }
  void setHighlighted(bool on)
  {
    if (on)
      m_viewFlags |= kHighlighted;
    else
      m_viewFlags &= ~OdUInt32(kHighlighted);
  }
  // The highlight branch of the cached entity being drawn, whose node is highlighted in part
  // (null: none); set and cleared with the highlight flag.
  const OdGsHighlightData::HighlightBranch* highlightBranch() const { return m_pHighlightBranch; }
  const OdArray<OdDbStub*>& frozenLayers() const { return m_frozenLayers; }
  int numDrawables() const { return int(m_drawables.size()); }
  // No device rectangle was ever given (the view still has its first one, (0, 0)-(1, 1)).
  bool neverSized() const { return !m_sized; }

protected:
  // While on, a text that crosses the view's clip boundary reaches the device whole (when some
  // of it is inside), not as its parts inside: for a device whose output clips by the view itself.
  void setClipTextsWhole(bool on);
  // Invalid and not being drawn: the next update draws the view whole, so no region of it
  // needs telling the device.
  bool drawsWholeLater() const { return (m_viewFlags & kInvalid) && !m_drawing; }
  struct DrawableHolder
  {
    OdDbStub* drawableId = nullptr;           // persistent drawables
    OdSmartPtr<OdGiDrawable> drawable;        // transient drawables, held
    OdSmartPtr<OdGsBaseModel> model;          // the cache of what it draws, or null
  };
  // The drawable of a record: held, or opened through the context (null when it does not open).
  OdSmartPtr<OdGiDrawable> drawableOf(const DrawableHolder& holder) const;
  void announceEyeSystem();
  // One step of orbit (moving the position) or pan (moving the target) about the axis.
  void turnAbout(double angle, const OdGeVector3d& axis, bool movePosition);
  // Orbit (moving the position) or pan (moving the target): about the x axis, then the up vector.
  void turnCamera(double x, double y, bool movePosition);
  void answeredField(double& width, double& height) const;
  void clearMatrixCaches();
  // No layer is held, nor whether its traits depend on the viewport.
  void forgetLayerTraits() override;
  void setupClipper(const OdGeMatrix3d& eyeToDevice);
  // The eye-to-device transform of the clipper and the device stage, from the projection.
  void setupDeviceTransform();
  // Geometry for selection only is kept from the device (kKeptFromDisplay): the device stage's
  // destination is saved and replaced by a sink; false restores it.
  void keepFromDisplay(bool keep);
  // The drawables in list order, until the view aborts.
  void drawDrawables();
  // The field's rectangle as the clip boundary: with the front and back planes on the clipper
  // of a parallel view, alone on the projected clipper of a perspective view.
  void clipToField();
  // The front plane of a perspective view: always on, at most 0.9 of the focal length.
  double perspectiveFrontClip() const;
  // A perspective view with a focal length to divide by (else it is drawn as parallel).
  bool drawsInPerspective() const { return isPerspective() && focalLength() > 0.0; }
  // Sets the linetyper up for the traits; the linetype in force (null: continuous).
  OdDbStub* setupLinetype(const OdGiSubEntityTraitsValues& traits);
  // The linetyper is set up (or changed) otherwise than by setupLinetype: its last continuous
  // set-up is not in force any more.
  void forgetLinetypeSetup() { m_continuousSetup.valid = false; }
  // The linetyper forgets the linetypes it read when they may have changed.
  void refreshLinetyperCache();
  // A new cache epoch when anything that what the view draws depends on has changed.
  void refreshCacheEpoch();
  // The cached entity of the id; its drawable (null: opened when it has to be drawn) and its
  // node (null: looked up).
  void drawCached(OdDbStub* id, const OdGiDrawable* drawable, OdGsEntityNode* node = nullptr);
  // The entity was drawn anew, or played from a recording the view did not have: where it draws
  // now (its world box, else its eye box carried to the world, grown by its lineweight) goes
  // invalid, so that what lies there is drawn again in this update (the device draws again what
  // its views invalidated while they drew); the whole view for one that may draw anywhere
  // (unbounded, or passed over unmeasured). Only for an entity of a root container; the node's
  // kRegionInvalidated tells whether a region was.
  void invalidateDrawnAnew(OdGsEntityNode& node, const OdGeExtents3d* world, const OdGeExtents3d* eye, bool anywhere);
  // A cached redraw of the container: its children in order, each played or drawn anew.
  void drawChildren(OdGsContainerNode& container);
  // The container's lights to the view (addPointLight and the rest).
  void handLightsOf(OdGsContainerNode& container);
  // A drawable the block reference being recorded draws itself: an attribute of the reference
  // is recorded into its own node, between stretches of the reference's own recording; while
  // the attributes alone are drawn again, the reference's own drawables are passed over. False
  // when it is drawn as usual.
  bool drawPiece(const OdGiDrawable* drawable);
  // An attribute's node takes the world box of its recording (its box in eye coordinates;
  // null: none).
  void giveAttributeExtents(OdGsEntityNode& attribute, const OdGeExtents3d* eye);
  // Plays the entity's recording for the view, and the pieces of a reference after it.
  void playRecording(const OdGsEntityNode::DataElement& recording, OdGsEntityNode& node, OdGiConveyorGeometry& geometry);
  // The clippers' count of measured primitives not sorted inside since the last call; their
  // passing of what they would measure unmeasured, as inside.
  OdUInt32 takeMeasuredApart();
  void setMeasuredInside(bool on);
  // The node whose recording plays an attribute's piece of the reference: the one in the
  // reference's own chain (a copy holds nodes of its own there), else the model's (null: none).
  OdGsEntityNode* pieceAttribute(const OdGsBlockReferenceNode& reference, OdDbStub* attributeId) const;
  // The attributes of the reference, in order, each with a recording for the view in its
  // present state (a grid's further cell's, in the cell's chain, too).
  bool attributesRecorded(const OdGsBlockReferenceNode& reference,
                          const std::vector<OdGsBlockReferenceNode::Piece>& pieces) const;
  // The block's entities the pieces play from the implementation's nodes of them each have a
  // recording there for the view in its present state.
  bool subitemsRecorded(const std::vector<OdGsBlockReferenceNode::Piece>& pieces) const;
  // What the piece's entity recorded in its node as drawn there (null: none serves).
  const OdGsSharedGeometry* subitemRecording(const OdGsSubitemPiece& piece) const;
  // Plays the recording as its entity drew it: under the traits of what drew it and by-block
  // source (the traits themselves when what drew it is compound).
  void playAsEntity(const OdGsSharedGeometry& shared, const OdGiSubEntityTraitsValues& outer,
                    const OdGiSubEntityTraitsValues* byBlock, bool compound);
  // An entity of a block drawn while a cached entity is recorded: played from what the model
  // keeps for it, or drawn and kept; false when it is drawn as usual.
  bool drawShared(const OdGiDrawable* drawable);
  // The implementation of the contents of the reference being recorded, when the drawable is an
  // entity of its block drawn by it (inBlock): made at the first such entity of the recording,
  // under the reference's traits and transform, and updated then.
  OdGsBlockReferenceNodeImpl* recordedReferenceImpl(const OdGiDrawable* drawable, bool& inBlock);
  // The node of the entity being recorded when it is a reference its node draws
  // (drawsByData), made a reference's node first when needed; null: the entity draws itself.
  OdGsBlockReferenceNode* referenceDrawnByData(OdDbStub* id, const OdGiDrawable& drawable, OdGsEntityNode& node);
  // The model's reference node of the id, made when the model has none of that kind (null when
  // the id is no reference's).
  OdGsBlockReferenceNode* referenceNode(OdDbStub* id);
  // What the draw sent to the model side, kept for playing (null when it could not be kept).
  template <class Draw>
  std::unique_ptr<OdGsSharedGeometry> recordShared(Draw draw);
  void playShared(const OdGsSharedGeometry& shared);
  // The multiple insert being recorded draws its grid through its node; false when it draws as
  // usual.
  bool drawMInsert(const OdGiDrawable* drawable);
  // The same for a grid under a clip (the insert's own, null for one in force): each cell draws
  // the block, then the attributes.
  bool drawMInsertCells(const OdGiDrawable* drawable, const OdGsMInsertGrid& grid, OdGiClipBoundary* clip);
  // The grid's attributes, nested, in every cell, row by row, under the cell's world offset
  // (nothing for an explode).
  void drawMInsertAttributes(const OdGsMInsertGrid& grid);
  // The drawable drawn one level deeper.
  void drawNested(const OdGiDrawable* drawable);
  // The entity being kept for sharing is not kept after all.
  void stopSharedRecording() const;
  // The entity being kept for sharing asked what depends on where it is drawn (the recorder
  // forwarding its own geometry asks nothing of the entity's): it is not kept.
  void stopSharedRecordingOnQuery() const;
  // The box, in eye coordinates, lies apart from the selection under way on the device.
  bool apartFromSelection(const OdGeExtents3d& eyeBox) const;
  // While viewExtents measures: the drawable, of the view's own level, draws inside what has
  // been measured, so that drawing it would leave the box as it is.
  bool insideMeasured(const OdGiDrawable& drawable) const;
  // The recording's box, under the model transform in force, lies apart from every region the
  // view draws now (the culling shapes of the container being drawn); false without a box.
  bool apartFromDrawnRegions(const OdGsSharedGeometry& shared) const;
  // What a reference's contents in a container found of the regions the view draws: the
  // container's index for the view queried with the culling shapes taken into the contents'
  // coordinates under the model transform in force (found: marked under the stamp).
  struct ContentsQuery
  {
    OdGsContainerNode* container = nullptr;
    OdGeMatrix3d modelToWorld;
    OdUInt64 stamp = 0;
    bool partly = false;   // some entity of the index may lie apart
  };
  // The entity of the piece, played from the recording, lies apart from every region the view
  // draws now: by its container's index (queried again for another container or transform),
  // else by the recording's box.
  bool pieceApart(const OdGsSubitemPiece& piece, const OdGsSharedGeometry& shared, ContentsQuery& query);
  // Before a cached container is drawn: its entities whose world boxes meet what the view draws
  // (the device's invalid rectangles within the view, else its field or clip region) are found
  // in the view's index, through the container; the others are skipped. False when nothing is skipped (no index for the view,
  // or every entity inside).
  bool cullContainer(OdGsBaseModel& model, OdDbStub* containerId);
  // The same for a selection: the children of the drawable's container whose boxes meet the
  // selection's region (selectionShape about the selection's polygon) are found through an
  // OdSiSelectVisitor, the drawable standing on the vectorizer's stack for the query.
  bool cullForSelection(OdGsBaseModel& model, const OdGiDrawable& drawable);
  // Where the view can show anything in eye coordinates, in x and y: the device rectangle
  // given, the field or the clip region's outline, a little wider; false when there is none.
  bool eyeWindow(OdGeExtents2d& window, const OdGsDeviceRect* rect = nullptr) const;
  // The world box of what the entity being recorded drew, from the eye box measured.
  bool recordedWorldBox(OdGeExtents3d& world) const;
  // The world box of an eye box measured in this view.
  bool worldBoxOf(const OdGeExtents3d& eye, OdGeExtents3d& world) const;
  // Forgets the world boxes of the view when what they depend on changed.
  void refreshExtentsKey();
  // Keeps the circle zoom percent from the first question of a pass to its end, or forgets it.
  void keepCirclePercent(bool keep);
  // While an entity is recorded: the bits join its dependency on the viewport.
  void raiseDependency(OdUInt32 bits) const
  {
    if (m_recording) m_viewportDependency |= bits;
  }
  // A step of the recording (what was buffered goes into it first).
  void recordStep(OdGiGeometryMetafile::Record* record);
  // Plays a recording into the model side of the conveyor; the by-block source is restored. A
  // data chain plays element by element, the geometry of an element whose layer hides it
  // (OdGsEntityNode::DataElement::playsIn) into nothing, its traits and steps as they are; the
  // play stops between elements when the view aborts.
  void playAtModelSide(const OdGiGeometryMetafile& recording);
  void playAtModelSide(const OdGsEntityNode::DataElement& recording);
  // The records of one geometry, its geometry into nothing when hidden (m_passedOver is set).
  void playRecords(const OdGiGeometryMetafile& recording, bool hidden);
  // Whether a kept metafile was made in a state of the view that drew the same geometry (the
  // frozen layers, the render mode and the context).
  bool sameRecordingState(const OdGsEntityNode::Metafile& metafile) const;

  OdGePoint3d m_position = OdGePoint3d(0, 0, 1);
  OdGePoint3d m_target;
  OdGeVector3d m_upVector = OdGeVector3d(0, 1, 0);
  OdGeVector3d m_xVector = OdGeVector3d(1, 0, 0);
  OdGeVector3d m_direction = OdGeVector3d(0, 0, 1);
  double m_distance = 1.0;
  double m_fieldWidth = 1.0;
  double m_fieldHeight = 1.0;
  double m_lensLength = 50.0;
  double m_frontClip = 1.0;
  double m_backClip = 0.0;
  OdGsDeviceRectDouble m_dcRect = OdGsDeviceRectDouble(0, 0, 1, 1);
  bool m_sized = false;
  OdGePoint2d m_dcLowerLeft = OdGePoint2d(0, 0);
  OdGePoint2d m_dcUpperRight = OdGePoint2d(1, 1);
  OdGiRenderMode m_renderMode = k2DOptimized;
  OdGiRegenType m_regenType = kOdGiStandardDisplay;
  OdUInt32 m_viewFlags = kInvalid;
  bool m_modelsChanged = false;  // this update draws the whole view: a model asked for it
  bool m_drawing = false;        // the update draws the view
  bool m_invalidatedWhileDrawing = false;  // invalidated whole while it drew: drawn whole again
  OdArray<DrawableHolder> m_drawables;
  OdArray<OdDbStub*> m_frozenLayers;   // ascending
  OdArray<int> m_clipCounts;            // vertices of each contour of the clip region
  OdGePoint2dArray m_clipPoints;        // in device pixels
  OdArray<OdUInt8> m_lineweightEnum;
  double m_lineweightToDcScale = 1.0;
  double m_linetypeScaleMultiplier = 1.0;
  double m_secondLinetypeScaleMultiplier = 1.0;
  OdUInt32 m_borderColor = 0;
  int m_borderWeight = 0;
  int m_clearMode = 2;
  // The plot style last resolved, and what it was resolved for.
  mutable OdPsPlotStyleData m_effectivePlotStyle;
  mutable OdDbStub* m_cachedPlotStyleName = nullptr;
  mutable OdInt32 m_cachedAciIndex = -1;
  mutable OdInt32 m_cachedPlotStyleKind = -1;
  mutable OdPsPlotStyleData m_cachedPlotStyle;
  // The viewport's circle zoom percent, asked once a pass (-1: not yet, or not in a pass).
  mutable OdInt64 m_circlePercent = -1;
  bool m_circlePercentKept = false;
  mutable OdGeMatrix3d m_worldToDeviceMatrix;
  mutable bool m_worldToDeviceValid = false;
  OdGiLinetyperPtr m_pLinetyper;
  // The last set-up of the linetyper that ended in a continuous linetype, and what it was made
  // of: the same set-up again would leave the linetyper as it is (it passes everything on, and
  // a continuous linetype holds no place in a pattern), so it is not made again. Only while the
  // linetyper keeps the records it read, and no one else has set it up since.
  struct ContinuousSetup
  {
    bool valid = false;
    OdDbStub* lineType = nullptr;       // the traits' linetype
    OdDbStub* layerLineType = nullptr;  // the layer's, where the traits' is by layer
    bool byLayer = false;
    double scale = 0.0, minLength = 0.0;
    OdDbStub* inForce = nullptr;        // what setupLinetype answered
  };
  ContinuousSetup m_continuousSetup;
  OdGiOrthoClipperPtr m_pClipper;
  OdGiXformPtr m_pToDevice;
  // Between the clipper and the device transform; each passes everything on in a parallel view.
  OdGiPerspectivePreprocessorPtr m_pPerspective;
  OdGiXformPtr m_pPerspectiveXform;
  OdGiOrthoClipperPtr m_pProjectedClipper;
  OdArray<OdDbStub*> m_lastFrozenLayers;   // as of the last update
  class ViewportDraw;
  ViewportDraw* m_pViewportDraw;
  // The cache: the model of the container being drawn, how deep the draw is, the recorder.
  OdGsBaseModel* m_pCacheModel = nullptr;
  const OdGsHighlightData::HighlightBranch* m_pHighlightBranch = nullptr;   // not owned
  OdGiConveyorGeometry* m_pSavedDestination = nullptr;   // the device stage's, while kept from display
  int m_drawDepth = 0;
  int m_renderType = 0;
  bool m_recording = false;
  bool m_recordedHighlight = false;   // the highlight last written into the recording
  OdDbStub* m_recordedId = nullptr;   // the entity being recorded
  const OdGiDrawable* m_pRecordedDrawable = nullptr;
  const void* m_pUpdatedReference = nullptr;   // the reference whose contents this recording updated
  OdGsBlockReferenceNode* m_pDrawnReference = nullptr;   // drawBlockContents: the node that draws its drawable
  OdDbStub* m_recordedBlock = nullptr;          // the block the recorded entity references
  bool m_recordedBlockKnown = false;            // m_recordedBlock was asked for this recording
  OdGsReferencePieces* m_pPieces = nullptr;   // its pieces while it records them
  OdGsSharedRecorder* m_pSharedRecorder = nullptr;   // the block entity being kept for sharing
  OdGiConveyorGeometry* m_pSharedNext = nullptr;     // where the model entry led before it
  std::vector<OdDbStub*>* m_pSharedLayers = nullptr;  // the layers taken while it is kept
  OdGiMetafilerPtr m_pMetafiler;   // made at the first recording
  OdUInt64 m_cacheEpoch = 0;
  std::vector<OdUInt64> m_cacheKey;   // the state the epoch belongs to
  std::vector<OdUInt64> m_cacheKeyScratch;
  std::vector<OdUInt64> m_linetypeKey;   // what the linetyper's kept linetypes were read under
  bool m_cacheSuspended = false;
  OdGsExtAccum* m_pMeasure = nullptr;   // viewExtents' accumulator while it runs
  OdUInt32 m_measureLeftOut = 0;        // drawables viewExtents left out inside its box
  int m_playMode = 0;
  mutable OdUInt32 m_viewportDependency = 0;
  bool m_layerViewportDependent = false;   // the traits of the layer held depend on the viewport
  OdGiConveyorGeometry* m_pModelNext = nullptr;   // the recording at the model side (null: none)
  bool m_recordedByBlock = false;                 // a by-block source is recorded
  bool m_measurePieces = false;                   // a fresh recording's attributes are measured
  bool m_cullPieces = false;                      // a reference's block entities apart are passed over
  bool m_skipAttributes = false;                  // a reference's attributes' pieces are not played
  OdUInt64 m_culledPieces = 0;
  // The box measured up to the end of a grid's first cell in a fresh play (m_firstCellMeasured).
  OdGeExtents3d m_firstCellEye;
  bool m_firstCellMeasured = false;
  OdGiSubEntityTraitsValues m_recordedByBlockTraits;
  // The spatial index: the container being drawn, the stamp of its last query (0: no culling),
  // the measuring of what a recorded entity draws, and the state its boxes belong to.
  OdDbStub* m_pCacheContainer = nullptr;
  OdUInt64 m_cullStamp = 0;
  // The storage of cullContainer's windows, volumes and shapes.
  std::vector<OdGeExtents2d> m_cullWindows;
  std::vector<OdGsOrthoCullingVolumePtr> m_cullVolumes;
  std::vector<OdGsCullingVolumeShape> m_cullShapes;
  std::vector<const OdSiShape*> m_cullShapePointers;
  OdSmartPtr<OdGsExtAccum> m_pExtAccum;
  OdSmartPtr<OdGsCullingVolume> m_pCullingVolume;
  class ExtentsTee;
  ExtentsTee* m_pTee = nullptr;
  bool m_recordViewDependent = false;
  // Recording by layer: what lies on off layers is kept too (m_recordOffLayers), in elements of
  // the data chain by the layer they lie under (the model splits the recording), some drawn
  // already (m_recordStretched). While a recording plays: something hidden was passed over.
  bool m_recordOffLayers = false;
  bool m_recordStretched = false;
  bool m_recordingEmpty = false;   // the geometry endMetafile ended holds no record
  // The layers one drawable drew under: the first, and whether there were others.
  struct DrawnLayers
  {
    OdDbStub* first = nullptr;
    bool seen = false;
    bool many = false;
    void note(OdDbStub* layer)
    {
      if (!seen) {
        first = layer;
        seen = true;
      } else if (layer != first) {
        many = true;
      }
    }
    DrawnLayers joined(const DrawnLayers& nested) const
    {
      DrawnLayers all = *this;
      if (nested.seen) all.note(nested.first);
      all.many = all.many || nested.many;
      return all;
    }
  };
  DrawnLayers m_drawnLayers;   // of the drawable being drawn
  bool m_recordUnsafe = false;   // a nested drawable hidden whole by its layer drew under several
  // A drawable just drawn (its attributes are the vectorizer's) that draws nothing nested, drawn
  // under several layers: its own layer hides it whole, which stretches cannot play.
  bool hiddenWhole(const DrawnLayers& layers) const;
  bool m_recordPlain = false;        // the next recording leaves out what off layers hide
  bool m_passedOver = false;
  bool m_measuringModelSide = false;
  std::vector<OdUInt64> m_extentsKey;
  OdGsViewportPropertiesPtr m_pViewportProperties;   // null until first updated
  OdGiSelectProc* m_pSelectProc = nullptr;   // while selecting
  // The selection under way: its polygon in eye coordinates, reactor and mode; the shapes its
  // regions are built in.
  OdGePoint2dArray m_selectionPoints;
  OdGsSelectionReactor* m_pSelectionReactor = nullptr;
  int m_selectionMode = 0;
  OdSi::BBox m_viewBox;
  OdGsFrustumShape m_viewVolume;
  // The visitor of the drawable record being selected (null: none), and the child of its
  // container the walk tests now, with whether that child's test is its drawing as usual.
  OdSiSelectVisitor* m_pSelectVisitor = nullptr;
  const OdGsEntityNode* m_pWalkedNode = nullptr;
  bool m_walkedNodeDraws = false;
  OdGeMatrix3d m_eyeToDevice;                // of the vectorization under way
};

// A transform pushed on a view's model stack while the guard lives (none when push is false).
class OdGsModelTransformPush : public OdGiModelTransformPush
{
public:
  OdGsModelTransformPush(OdGsBaseVectorizeView& view, const OdGeMatrix3d& xfm, bool push = true)
      : OdGiModelTransformPush(static_cast<OdGiWorldGeometry&>(view), xfm, push)
  {
  }
};

// A transform told to a view's output hooks with the purpose while the guard lives.
class OdGsOutputTransformPush
{
public:
  OdGsOutputTransformPush(OdGsBaseVectorizeView& view, const OdGeMatrix3d& xfm, int purpose)
      : m_view(view), m_purpose(purpose)
  {
    m_view.pushOutputTransform(xfm, m_purpose);
  }
  ~OdGsOutputTransformPush() { m_view.popOutputTransform(m_purpose); }
  OdGsOutputTransformPush(const OdGsOutputTransformPush&) = delete;
  OdGsOutputTransformPush& operator=(const OdGsOutputTransformPush&) = delete;

private:
  OdGsBaseVectorizeView& m_view;
  int m_purpose;
};

// The mode a cache node plays its metafiles in, set while the scope lasts and given back at its
// end, also when the play throws.
class OdGsPlayModeScope
{
public:
  OdGsPlayModeScope(OdGsBaseVectorizeView& view, int mode) : m_view(view), m_saved(view.playMode())
  {
    m_view.setPlayMode(mode);
  }
  ~OdGsPlayModeScope() { m_view.setPlayMode(m_saved); }
  OdGsPlayModeScope(const OdGsPlayModeScope&) = delete;
  OdGsPlayModeScope& operator=(const OdGsPlayModeScope&) = delete;

private:
  OdGsBaseVectorizeView& m_view;
  const int m_saved;
};
