// OdGiBaseVectorizer: traits with change bits and their resolution, the drawable stack, the
// visibility gate and the world geometry operations.
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiDrawBudget.h"
#include <cmath>
#include <optional>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiLocalDrawableDesc.h"
#include "runtime/OdError.h"
#include "runtime/gi/OdGiDrawable.h"

// Limits the slant textVectors accepts: angles below 85 degrees, or within 85 degrees short of a
// full turn. An angle of 6.1 radians passes because 6.2832 - 6.1 = 0.183, a slight lean to the
// other side.
static const double k85Degrees = 1.4835298641951802;
static const double kTwoPi = 6.283185307179586476925286766559;

OdGiBaseVectorizer::OdGiBaseVectorizer()
{
  // Both classes must be registered before createObject can build them, so an early construction
  // fails here before anything is linked.
  if (!OdGiXform::desc() || !OdGiModelToViewProc::desc()) throw OdError(eNotInitializedYet);
  m_pModelToView = OdGiModelToViewProc::createObject();
  m_pDeviceTransform = OdGiXform::createObject();
  // The device path is linked once and stays linked until destruction. The model and eye path goes
  // through connectModelToView instead, because clipping switches it on and off.
  m_pDeviceTransform->input().addSource(m_deviceEntry);
  connectModelToView(true);
  m_output.addSource(m_pDeviceTransform->output());
}

OdGiBaseVectorizer::~OdGiBaseVectorizer()
{
  m_output.removeSource(m_pDeviceTransform->output());
  // A boundary that rejects everything has already unlinked the processor in pushClipBoundary, so
  // it is unlinked here only if it is still in the chain. The rest undoes the constructor's links.
  if (!m_pModelToView->isClippedOut()) connectModelToView(false);
  m_pDeviceTransform->input().removeSource(m_deviceEntry);
}

// While a clip boundary rejects everything the processor is taken out of the chain, so that what
// is drawn meanwhile reaches the empty geometry.
void OdGiBaseVectorizer::connectModelToView(bool on)
{
  // The three links change together, so the processor is either wholly in the chain or wholly out
  // of it. Nothing here guards against repeating the same state, which is why callers compare
  // isClippedOut before and after a change.
  if (on) {
    m_pModelToView->modelInput().addSource(m_modelEntry);
    m_pModelToView->eyeInput().addSource(m_eyeEntry);
    m_output.addSource(m_pModelToView->output());
  } else {
    m_pModelToView->modelInput().removeSource(m_modelEntry);
    m_pModelToView->eyeInput().removeSource(m_eyeEntry);
    m_output.removeSource(m_pModelToView->output());
  }
}

void OdGiBaseVectorizer::setEyeToOutputTransform(const OdGeMatrix3d& xfm)
{
  // Geometry reaches the output by two routes, the device transform and the model-to-view
  // processor. Both need the same matrix, or device geometry and model geometry would land in
  // different places.
  m_pDeviceTransform->setTransform(xfm);
  m_pModelToView->setEyeToOutputTransform(xfm);
}

OdGeMatrix3d OdGiBaseVectorizer::getModelToWorldTransform() const { return m_pModelToView->modelToWorldTransform(); }
OdGeMatrix3d OdGiBaseVectorizer::getWorldToModelTransform() const { return m_pModelToView->worldToModelTransform(); }

void OdGiBaseVectorizer::pushModelTransform(const OdGeMatrix3d& xfm) { m_pModelToView->pushModelTransform(xfm); }

// The normal is turned into a plane-to-world matrix and pushed on the same stack as any other
// transform, so one popModelTransform undoes either overload.
void OdGiBaseVectorizer::pushModelTransform(const OdGeVector3d& normal)
{
  pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
}

void OdGiBaseVectorizer::popModelTransform() { m_pModelToView->popModelTransform(); }

void OdGiBaseVectorizer::startVectorization()
{
  // Layer data kept from an earlier pass may be stale by now, so it is dropped before any trait is
  // resolved.
  forgetLayerTraits();
  m_pModelToView->setDrawContext(this);
  m_drawContextFlags |= 0xf;
  m_pCurrentDrawableDesc = nullptr;
  m_pByBlock = nullptr;
  // Forced caching holds for the whole pass, and finishVectorization switches it off and empties
  // both caches.
  m_materialCache.setCacheMode(OdGiMaterialTraitsCache::kCacheForced);
  m_resolvedMaterialCache.setCacheMode(OdGiMaterialTraitsCache::kCacheForced);
  // With no resolved material on record, the first material that resolveMaterial meets in this
  // pass is loaded even if the previous pass ended on the same id.
  m_resolvedMaterialId = nullptr;
  m_entityTraitsData = OdGiSubEntityTraitsValues();
  m_effectiveEntityTraitsData = OdGiSubEntityTraitsValues();
  // The effective traits were just reset without being resolved. Marking everything changed makes
  // the first effectiveTraits call compute them.
  setAllTraitsChanged();
}

void OdGiBaseVectorizer::finishVectorization()
{
  for (OdGiMaterialTraitsCache* cache : {&m_materialCache, &m_resolvedMaterialCache}) {
    cache->setCacheMode(OdGiMaterialTraitsCache::kCacheOff);
    cache->clearCache();
  }
  m_pModelToView->setDrawContext(nullptr);
  m_pCurrentDrawableDesc = nullptr;
  // The by-block source is a local of draw, so no pointer to it is left behind once the pass is
  // over.
  m_pByBlock = nullptr;
}

// The drawable starts from default traits, not from what its predecessor set. It then calls back
// into the setters below through the traits interface. The returned flags feed drawDecision and
// are stored in the drawable's desc by draw.
OdUInt32 OdGiBaseVectorizer::setDrawableAttributes(const OdGiDrawable* drawable)
{
  m_entityTraitsData = OdGiSubEntityTraitsValues();
  setAllTraitsChanged();
  return drawable->dispatchSetAttributes(static_cast<OdGiSubEntityTraits*>(this));
}

bool OdGiBaseVectorizer::drawContents(OdUInt32, const OdGiDrawable* drawable)
{
  // A true result means the world draw was enough. On false the drawable gets a second,
  // viewport-dependent call, unless the vectorizer is limited to world drawing. The return value
  // reports the world draw alone, even when the viewport call drew something.
  const bool done = drawable->dispatchWorldDraw(static_cast<OdGiWorldDraw*>(this));
  if (!done && !(m_flags & kWorldDrawOnly)) drawable->dispatchViewportDraw(viewportDraw());
  return done;
}

// Fills m_layerTraitsData and returns the id of the layer that was actually opened. A null id, or
// a layer that cannot be opened, leaves default traits and gives null. Entries are looked up by
// the requested id, and each holds the opened layer's own id beside its data.
OdDbStub* OdGiBaseVectorizer::takeLayerTraits(OdDbStub* layerId)
{
  const auto known = layerId ? m_takenLayers.find(layerId) : m_takenLayers.end();
  if (known != m_takenLayers.end()) {
    m_layerTaker.retake(known->second.data);
    return known->second.id;
  }
  OdSmartPtr<OdGiDrawable> layer = layerId ? context()->openDrawable(layerId) : OdSmartPtr<OdGiDrawable>();
  if (layer.isNull()) {
    m_layerTraitsData = OdGiLayerTraitsData();
    return nullptr;
  }
  m_layerTaker.setOwner(this);
  m_layerTaker.take(*layer);
  OdDbStub* id = layer->id();
  // Traits that depend on the viewport are not kept, since the same layer may answer differently
  // in another view. Such a layer is opened again each time it is taken.
  if (m_keepTakenLayers && !m_layerTaker.viewportDependent()) m_takenLayers[layerId] = TakenLayer{m_layerTraitsData, id};
  return id;
}

void OdGiBaseVectorizer::forgetLayerTraits()
{
  m_takenLayers.clear();
  // A null id together with default data is the same state takeLayerTraits(nullptr) leaves. A
  // drawable without a layer can therefore skip the lookup in layerStep and still find matching
  // data.
  m_layerId = nullptr;
  m_currentLayerId = nullptr;
  m_layerTraitsData = OdGiLayerTraitsData();
}

// Returning true leaves the layer's own off and frozen flags to decide. A false answer makes
// resolveTraits mark the layer frozen.
bool OdGiBaseVectorizer::layerVisible(OdDbStub*) const { return true; }

void OdGiBaseVectorizer::setTraitsChanged(OdUInt32 mask, bool on)
{
  // Setting adds the mask to the pending bits and clearing removes just those bits: 0x5 with mask
  // 0x4 switched off leaves 0x1.
  m_traitsChanged = on ? (m_traitsChanged | mask) : (m_traitsChanged & ~mask);
}

void OdGiBaseVectorizer::layerStep(OdGiSubEntityTraitsValues& traits)
{
  // The layer is taken again only when the id differs from the last one, so a run of entities on
  // one layer costs a single lookup.
  if (traits.m_layer != m_layerId) {
    m_layerId = traits.m_layer;
    m_currentLayerId = takeLayerTraits(m_layerId);
  }
  const OdUInt32 f = m_layerTraitsData.m_flags;
  const bool plotting = context()->plotGeneration();
  // The flags are rebuilt from zero because the copied traits may still hold those of another
  // layer, as happens when a block's layer replaces layer "0".
  traits.m_layerFlags = 0;
  if (f & OdGiLayerTraits::kIsOff) traits.m_layerFlags |= OdGiSubEntityTraitsValues::kLayerOff;
  // When plotting, a layer that is not plottable counts as frozen and not merely off. An off
  // container is still entered for its contents by drawDecision, a frozen one is not.
  if ((f & OdGiLayerTraits::kIsFrozen) || (plotting && !(f & OdGiLayerTraits::kPlottable)))
    traits.m_layerFlags |= OdGiSubEntityTraitsValues::kLayerFrozen;
}

// The resolved material becomes the id; a new one is loaded into its cache, kept for the pass.
void OdGiBaseVectorizer::resolveMaterial(OdDbStub* materialId)
{
  // Repeating the current id costs nothing. A null id is recorded but loads nothing, so the cache
  // then still holds the previous material's data and the id has to be checked first.
  if (materialId == m_resolvedMaterialId) return;
  m_resolvedMaterialId = materialId;
  if (materialId) m_resolvedMaterialCache.loadMaterial(materialId, *context(), true);
}

// Replaces by-block and by-layer values in r with concrete ones. The order matters: the layer is
// settled first, because by-layer values are read from it; by-block values come next, because they
// may themselves turn out to be by-layer; by-layer values come last.
void OdGiBaseVectorizer::resolveTraits(const OdGiSubEntityTraitsValues* byBlock, OdGiSubEntityTraitsValues& r)
{
  layerStep(r);
  // Geometry on layer "0" inside a block, and dimension contents on "Defpoints", take the
  // enclosing reference's layer.
  const OdUInt32 f = m_layerTraitsData.m_flags;
  bool takeBlockLayer = byBlock && (f & OdGiLayerTraits::kIsLayerZero);
  // The layer switch for "Defpoints" needs a grandparent whose attributes contain all the bits of
  // 0x85: 0x87 qualifies, 0x81 does not. While plotting the contents keep their own layer.
  if (!takeBlockLayer && byBlock && (f & OdGiLayerTraits::kIsDefpoints) && !context()->plotGeneration()) {
    const OdGiDrawableDesc* parent = m_pCurrentDrawableDesc ? m_pCurrentDrawableDesc->pParent : nullptr;
    const OdGiDrawableDesc* grandparent = parent ? parent->pParent : nullptr;
    takeBlockLayer = grandparent && (grandparent->nDrawableAttributes & 0x85) == 0x85;
  }
  if (takeBlockLayer) {
    r.m_layer = byBlock->m_layer;
    // The second step loads the block's layer and its flags. Without it the by-layer values
    // further down would still come from the layer just given up.
    layerStep(r);
  }
  // By-block colour comes in two forms, as its own method or as colour index 0, and both count.
  // By-layer is likewise its own method or index 256.
  const OdUInt8 method = r.m_color.colorMethod();
  const bool colorByBlock = method == OdCmColorValue::kByBlock ||
                            (method == OdCmColorValue::kByACI && OdCmColorValue::colorIndex(r.m_color.color()) == 0);
  // With no enclosing reference there is nothing to inherit, so fixed defaults are used: colour
  // index 7 here, and zero line weight, the dictionary's default plot style and opaque
  // transparency below.
  if (colorByBlock) r.m_color = byBlock ? byBlock->m_color : OdCmEntityColor::fromIndex(7);
  if (r.m_lineWeight == OdDb::kLnWtByBlock) r.m_lineWeight = byBlock ? byBlock->m_lineWeight : OdDb::kLnWt000;
  if (r.m_plotStyleNameType == OdDb::kPlotStyleNameByBlock) {
    // Type and id are taken over as a pair, since an id from one source has no meaning with a type
    // from another.
    r.m_plotStyleNameType = byBlock ? byBlock->m_plotStyleNameType : OdDb::kPlotStyleNameIsDictDefault;
    r.m_plotStyleNameId = byBlock ? byBlock->m_plotStyleNameId : nullptr;
  }
  // These flags come from the cache setMaterial loads, not from the resolved one. They describe
  // the material the drawable chose, even after r.m_material has been replaced by the block's.
  const OdUInt32 materialFlags = m_materialCache.lastFlags();
  if ((materialFlags & OdGiMaterialTraits::kByBlock) && byBlock) {
    r.m_material = byBlock->m_material;
    resolveMaterial(r.m_material);
  }
  // The top byte tells how transparency is given: 1 takes the block's value, 0 is replaced by the
  // layer's further down, and anything else is kept. So 0x01000000 is by-block and 0x00000000 is
  // by-layer.
  if ((r.m_transparency >> 24) == 1) r.m_transparency = byBlock ? byBlock->m_transparency : kOdGiTransparencyOpaque;
  // The method is read again because the colour may just have been replaced by the block's, and
  // that one can be by-layer in turn.
  const OdUInt8 methodNow = r.m_color.colorMethod();
  const bool colorByLayer = methodNow == OdCmColorValue::kByLayer ||
                            (methodNow == OdCmColorValue::kByACI && OdCmColorValue::colorIndex(r.m_color.color()) == 256);
  if (colorByLayer) r.m_color = m_layerTraitsData.m_color;
  // Line weight can take two hops. An entity set to by-layer on a layer that itself says by-layer
  // becomes the default weight, and the next step swaps that for the context's default.
  if (r.m_lineWeight == OdDb::kLnWtByLayer)
    r.m_lineWeight = m_layerTraitsData.m_lineweight == OdDb::kLnWtByLayer ? OdDb::kLnWtByLwDefault
                                                                          : m_layerTraitsData.m_lineweight;
  if (r.m_lineWeight == OdDb::kLnWtByLwDefault) r.m_lineWeight = context()->defaultLineWeight();
  if (r.m_plotStyleNameType == OdDb::kPlotStyleNameByLayer) {
    r.m_plotStyleNameType = m_layerTraitsData.m_plotStyleNameType;
    r.m_plotStyleNameId = m_layerTraitsData.m_plotStyleNameId;
  }
  // Visibility is asked for the layer that was actually opened. A hidden layer is recorded as
  // frozen, so the kDrawLayerFrozen flag lets both kinds through.
  if (!(r.m_layerFlags & OdGiSubEntityTraitsValues::kLayerFrozen) && !layerVisible(m_currentLayerId))
    r.m_layerFlags |= OdGiSubEntityTraitsValues::kLayerFrozen;
  // This runs after the by-block step and compares with the material as it stands now, so an equal
  // id causes no second load.
  if ((materialFlags & OdGiMaterialTraits::kByLayer) && m_layerTraitsData.m_material != r.m_material) {
    r.m_material = m_layerTraitsData.m_material;
    resolveMaterial(r.m_material);
  }
  if ((r.m_transparency >> 24) == 0) r.m_transparency = m_layerTraitsData.m_transparency;
  // A material set directly: its data is what the drawable's cache holds.
  if (r.m_material != m_resolvedMaterialId) {
    // After a by-block or by-layer material the ids already agree and this is skipped. Otherwise
    // setMaterial has loaded the data, and copying it saves opening the material again.
    m_resolvedMaterialId = r.m_material;
    if (r.m_material) m_resolvedMaterialCache.data() = m_materialCache.data();
  }
}

const OdGiSubEntityTraitsValues& OdGiBaseVectorizer::effectiveTraits() const
{
  // Setters touch only the drawable's own traits, and resolving waits until someone asks. Ten
  // setter calls before one primitive cost one resolution. The returned reference is to a member
  // that the next resolution overwrites.
  if (m_traitsChanged & kAllTraitsChanged) {
    OdGiBaseVectorizer* self = const_cast<OdGiBaseVectorizer*>(this);
    // Resolution works on a copy, so by-block and by-layer values survive in m_entityTraitsData
    // and can be resolved again against another source.
    m_effectiveEntityTraitsData = m_entityTraitsData;
    self->resolveTraits(m_pByBlock, m_effectiveEntityTraitsData);
    // The bits are cleared after resolving succeeds. If it throws, they stay set and the next call
    // tries again.
    m_traitsChanged = 0;
  }
  return m_effectiveEntityTraitsData;
}

// Each value goes through its setter, so change bits appear only for what differs and a new
// material is loaded. The values are then resolved like any others: concrete ones pass through,
// while a by-layer colour would come back as the layer's.
const OdGiSubEntityTraitsValues& OdGiBaseVectorizer::setEffectiveTraits(const OdGiSubEntityTraitsValues& t,
                                                                        const OdGeVector3d* fillNormal)
{
  setTrueColor(t.m_color);
  setFillType(t.m_fillType);
  setLayer(t.m_layer);
  setLineType(t.m_lineType);
  setLineTypeScale(t.m_lineTypeScale);
  setLineWeight(t.m_lineWeight);
  setPlotStyleName(t.m_plotStyleNameType, t.m_plotStyleNameId);
  setMaterial(t.m_material);
  setThickness(t.m_thickness);
  setMapper(t.mapper());
  setVisualStyle(t.m_visualStyle);
  setTransparency(t.m_transparency);
  setDrawFlags(t.m_drawFlags);
  setSelectionGeom(t.selectionGeom());
  setShadowFlags(t.m_shadowFlags);
  setSectionable(t.sectionable());
  setSelectionFlags(t.selectionFlags());
  setFillPlane(fillNormal);
  return effectiveTraits();
}

// Setters: a value that differs is stored and its change bit set.
#define KIT_GI_SET_TRAIT(field, value, bit)      \
  do {                                           \
    if (!(m_entityTraitsData.field == (value))) { \
      m_entityTraitsData.field = (value);        \
      setTraitsChanged(bit);                     \
    }                                            \
  } while (0)

void OdGiBaseVectorizer::setColor(OdUInt16 color)
{
  // The unsigned index is reread as signed, so 65535 becomes -1. Indices 0 and 256 keep their
  // values and later resolve as by-block and by-layer. The comparison is on the whole colour,
  // shared with setTrueColor.
  const OdCmEntityColor c = OdCmEntityColor::fromIndex(OdInt16(color));
  KIT_GI_SET_TRAIT(m_color, c, kColorChanged);
}
void OdGiBaseVectorizer::setTrueColor(const OdCmEntityColor& color) { KIT_GI_SET_TRAIT(m_color, color, kColorChanged); }
void OdGiBaseVectorizer::setLayer(OdDbStub* layerId) { KIT_GI_SET_TRAIT(m_layer, layerId, kLayerChanged); }
void OdGiBaseVectorizer::setLineType(OdDbStub* lineTypeId) { KIT_GI_SET_TRAIT(m_lineType, lineTypeId, kLineTypeChanged); }
void OdGiBaseVectorizer::setFillType(OdGiFillType fillType) { KIT_GI_SET_TRAIT(m_fillType, fillType, kFillTypeChanged); }
void OdGiBaseVectorizer::setLineWeight(OdDb::LineWeight lineWeight)
{
  KIT_GI_SET_TRAIT(m_lineWeight, lineWeight, kLineWeightChanged);
}
void OdGiBaseVectorizer::setLineTypeScale(double scale) { KIT_GI_SET_TRAIT(m_lineTypeScale, scale, kLineTypeScaleChanged); }
void OdGiBaseVectorizer::setThickness(double thickness) { KIT_GI_SET_TRAIT(m_thickness, thickness, kThicknessChanged); }
void OdGiBaseVectorizer::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
  // The two fields are compared as a pair under a single change bit, so a new type with the same
  // id still counts as a change.
  if (m_entityTraitsData.m_plotStyleNameType == type && m_entityTraitsData.m_plotStyleNameId == id) return;
  m_entityTraitsData.m_plotStyleNameType = type;
  m_entityTraitsData.m_plotStyleNameId = id;
  setTraitsChanged(kPlotStyleChanged);
}
// A new material is loaded at once; only by-block and by-layer materials are kept for the pass.
void OdGiBaseVectorizer::setMaterial(OdDbStub* materialId)
{
  if (m_entityTraitsData.m_material == materialId) return;
  m_entityTraitsData.m_material = materialId;
  setTraitsChanged(kMaterialChanged);
  if (materialId) m_materialCache.loadMaterial(materialId, *context(), false);
}
void OdGiBaseVectorizer::setMapper(const OdGiMapperData* mapper)
{
  const OdGiMapperData* now = m_entityTraitsData.mapper();
  // Mappers are compared by content, so a different pointer to equal data is no change. Null
  // stands for no mapper at all.
  if ((!now && !mapper) || (now && mapper && *now == *mapper)) return;
  // Removing a mapper only clears this flag. The old contents stay in m_mapper, so it must not be
  // read without checking the flag.
  m_entityTraitsData.m_hasMapper = mapper != nullptr;
  if (mapper) m_entityTraitsData.m_mapper = *mapper;
  setTraitsChanged(kMapperChanged);
}
void OdGiBaseVectorizer::setVisualStyle(OdDbStub* id) { KIT_GI_SET_TRAIT(m_visualStyle, id, kVisualStyleChanged); }
void OdGiBaseVectorizer::setTransparency(OdUInt32 transparency)
{
  KIT_GI_SET_TRAIT(m_transparency, transparency, kTransparencyChanged);
}
void OdGiBaseVectorizer::setDrawFlags(OdUInt32 drawFlags) { KIT_GI_SET_TRAIT(m_drawFlags, drawFlags, kDrawFlagsChanged); }
void OdGiBaseVectorizer::setShadowFlags(ShadowFlags flags) { KIT_GI_SET_TRAIT(m_shadowFlags, flags, kShadowFlagsChanged); }
void OdGiBaseVectorizer::setSelectionGeom(bool on)
{
  // Several traits share one flag word. The setter builds the complete new word and stores it if
  // it differs, leaving its neighbours' bits as they were.
  const OdUInt16 word = on ? OdUInt16(m_entityTraitsData.m_flags | OdGiSubEntityTraitsValues::kSelectionGeomFlag)
                           : OdUInt16(m_entityTraitsData.m_flags & ~OdGiSubEntityTraitsValues::kSelectionGeomFlag);
  KIT_GI_SET_TRAIT(m_flags, word, kSelectionGeomChanged);
}
void OdGiBaseVectorizer::setSectionable(bool on)
{
  const OdUInt16 word = on ? OdUInt16(m_entityTraitsData.m_flags | OdGiSubEntityTraitsValues::kSectionableFlag)
                           : OdUInt16(m_entityTraitsData.m_flags & ~OdGiSubEntityTraitsValues::kSectionableFlag);
  KIT_GI_SET_TRAIT(m_flags, word, kSectionableChanged);
}
void OdGiBaseVectorizer::setSelectionFlags(OdUInt8 flags)
{
  // The selection flags replace the low byte and the high byte is kept: a word of 0x0312 given
  // flags 0x05 becomes 0x0305.
  const OdUInt16 word = OdUInt16((m_entityTraitsData.m_flags & 0xff00) | flags);
  KIT_GI_SET_TRAIT(m_flags, word, kSelectionFlagsChanged);
}
#undef KIT_GI_SET_TRAIT

void OdGiBaseVectorizer::setSelectionMarker(OdGsMarker marker)
{
  // While markers are numbered automatically, draw owns the counter, and a drawable's own markers
  // would break the sequence.
  if (m_flags & kAutoSelectionMarkers) return;
  if (marker == m_nSelectionMarker) return;
  // The hook runs before the fields change, so whatever it does still sees the old marker.
  beforeMarkerChange(0);
  m_nPrevSelectionMarker = m_nSelectionMarker;
  m_nSelectionMarker = marker;
}

// Drawing.

bool OdGiBaseVectorizer::regenAbort() const { return context()->regenerationAborted(); }

// The bases are asked in turn and the first match wins, so for a class several of them answer to,
// this order decides which interface is returned.
OdRxObject* OdGiBaseVectorizer::queryProtocol(const OdRxClass* cls) const
{
  if (OdRxObject* found = OdGiSubEntityTraits::queryProtocol(cls)) return found;
  if (OdRxObject* found = OdGiWorldDraw::queryProtocol(cls)) return found;
  if (OdRxObject* found = OdGiViewportDraw::queryProtocol(cls)) return found;
  if (OdRxObject* found = OdGiWorldGeometry::queryProtocol(cls)) return found;
  return OdGiViewportGeometry::queryProtocol(cls);
}

// There is no viewport to hand out at this level, so a drawable that asks for one gets an
// exception.
OdGiViewport& OdGiBaseVectorizer::viewport() const { throw OdError(eNotApplicable); }

const OdGiPathNode* OdGiBaseVectorizer::currentGiPath() const
{
  if (!m_pCurrentDrawableDesc) return nullptr;
  OdGiLocalDrawableDesc* desc = static_cast<OdGiLocalDrawableDesc*>(m_pCurrentDrawableDesc);
  // The innermost node receives its marker at the moment of asking, because it can change between
  // primitives. Outer nodes got theirs when draw went into the nested drawable.
  desc->m_marker = m_nSelectionMarker;
  return desc;
}

const OdGiDrawable* OdGiBaseVectorizer::currentDrawable() const
{
  return m_pCurrentDrawableDesc ? m_pCurrentDrawableDesc->pTransientDrawable : nullptr;
}

OdGiContext& OdGiBaseVectorizer::giContext() const { return *context(); }
OdGiSubEntityTraits& OdGiBaseVectorizer::subEntityTraits() const { return OdGiWorldDrawImpl::subEntityTraits(); }
double OdGiBaseVectorizer::deviation(const OdGiDeviationType, const OdGePoint3d&) const { return 0.0; }

bool OdGiBaseVectorizer::drawDecision(OdUInt32 f) const
{
  const OdUInt32 state = effectiveTraits().m_layerFlags;
  // Invisible drawables and frozen layers are ruled out first, each with its own override flag.
  // kDrawLayerOff is looked at only after that, so it does not bring back either of them.
  if ((f & kDrawableIsInvisible) && !(m_flags & kDrawInvisible)) return false;
  if ((state & OdGiSubEntityTraitsValues::kLayerFrozen) && !(m_flags & kDrawLayerFrozen)) return false;
  if (m_flags & kDrawLayerOff) return true;
  // A container on an off layer is still entered, since its contents may lie on layers that are
  // on. With kSkipOffDimensionContents set, a drawable having all the bits of 0x85 loses the
  // compound exception and needs kDrawableUsesNesting to get in.
  OdUInt32 nested = kDrawableUsesNesting | kDrawableIsCompoundObject;
  if ((m_flags & kSkipOffDimensionContents) && (f & 0x85) == 0x85) nested &= ~OdUInt32(kDrawableIsCompoundObject);
  return !((state & OdGiSubEntityTraitsValues::kLayerOff) && !(f & nested));
}

void OdGiBaseVectorizer::runAsDrawable(const OdGiDrawable* drawable, const std::function<void()>& body)
{
  if (!drawable) return;
  // The desc lives for as long as the body runs, so paths asked for meanwhile include this
  // drawable. Traits are not reset and no visibility test is made; a null drawable skips the body
  // altogether.
  OdGiLocalDrawableDesc desc(m_pCurrentDrawableDesc, drawable);
  body();
}

void OdGiBaseVectorizer::draw(const OdGiDrawable* drawable)
{
  // These exits come before any budget is spent, so drawables clipped out or reached after an
  // abort cost no expansion.
  if (!drawable || regenAbort() || m_pModelToView->isClippedOut()) return;
  // A nested drawable (a reference's block, a grid's cell) spends the budget's expansions.
  if (m_pCurrentDrawableDesc)
    if (OdGiDrawBudget* budget = drawBudget())
      if (!budget->spendExpansion()) return;
  // A nesting deeper than any stack holds is not drawn; a budget says so through its spending.
  if (m_nestingDepth >= OdGiDrawBudget::kMaxNesting) {
    // Exhausting the budget lets its owner see that the drawing is incomplete, which a silent
    // return would hide.
    if (OdGiDrawBudget* budget = drawBudget()) budget->exhaust();
    return;
  }
  struct Depth
  {
    unsigned& depth;
    explicit Depth(unsigned& d) : depth(d) { ++depth; }
    // The count goes down in a destructor so that an exception from a drawable cannot leave the
    // depth raised for the rest of the pass.
    ~Depth() { --depth; }
  } depth(m_nestingDepth);
  OdGiLocalDrawableDesc desc(m_pCurrentDrawableDesc, drawable);
  OdGiLocalDrawableDesc* parent = static_cast<OdGiLocalDrawableDesc*>(desc.pParent);
  // The parent's marker is noted before the automatic one advances, so the path shows which part
  // of the parent holds this drawable.
  if (parent) parent->m_marker = m_nSelectionMarker;
  const OdUInt32 autoMarkers = m_flags & kAutoSelectionMarkers;
  if (autoMarkers) {
    m_nPrevSelectionMarker = m_nSelectionMarker;
    // The counter advances before Restore records it. Entering at 4 makes this drawable 5, its
    // children may use 6 and 7, and on return the counter is 5 again, so the next sibling gets 6.
    ++m_nSelectionMarker;
  }
  // Inside a compound drawable: the traits the nested draw replaces, and its by-block source.
  std::optional<OdGiSubEntityTraitsValues> saved, byBlock;
  // What the draw changes of the vectorizer is put back on every way out: a view goes on to the
  // next drawable after one whose draw failed.
  struct Restore
  {
    OdGiBaseVectorizer& v;
    const OdGsMarker marker;
    const OdUInt32 flags;   // the automatic markers' and dimension contents' flags before
    // This is the outer by-block source. The optionals are declared before this object and so
    // outlive it: the pointer is switched back before the traits it pointed to are destroyed.
    const OdGiSubEntityTraitsValues* const byBlock;
    const std::optional<OdGiSubEntityTraitsValues>& saved;
    ~Restore()
    {
      // The saved traits exist only for a draw inside a compound parent. In the other case the
      // traits stay as the drawable left them, and the next drawable resets them in
      // setDrawableAttributes.
      if (saved) {
        // The by-block source changes back along with the traits, so everything resolved for the
        // nested drawable is out of date.
        v.setAllTraitsChanged();
        v.m_entityTraitsData = *saved;
        v.m_pByBlock = byBlock;
      }
      const OdUInt32 kept = OdUInt32(kAutoSelectionMarkers) | OdUInt32(kDimensionContents);
      v.m_nSelectionMarker = marker;
      // Just these two flags return to their earlier state; changes the draw made to other flags
      // stay.
      v.m_flags = (v.m_flags & ~kept) | (flags & kept);
    }
  } restore{*this, m_nSelectionMarker, m_flags, m_pByBlock, saved};
  OdUInt32 f = 0;
  if (parent && (parent->nDrawableAttributes & kDrawableIsCompoundObject)) {
    // Its resolved traits are the by-block source of the nested drawable.
    byBlock = m_entityTraitsData;
    saved = m_entityTraitsData;
    // The parent's traits are resolved against the outer source before they become the source
    // themselves, so values pass down through levels. If a red reference holds a by-block
    // reference, that one resolves to red, and by-block geometry inside it also gets red.
    resolveTraits(restore.byBlock, *byBlock);
    m_pByBlock = &*byBlock;
    f = setDrawableAttributes(drawable);
    // The attributes must be in the desc before the contents are drawn, because nested draws read
    // them from their parent.
    desc.nDrawableAttributes = f;
    m_nDrawableAttributes = f;
    if (drawDecision(f)) {
      // The flag is raised for contents whose parent has all the bits of 0x85, and Restore puts it
      // back afterwards.
      if ((parent->nDrawableAttributes & 0x85) == 0x85) m_flags |= kDimensionContents;
      drawContents(f, drawable);
    }
  } else {
    f = setDrawableAttributes(drawable);
    desc.nDrawableAttributes = f;
    m_nDrawableAttributes = f;
    const OdUInt32 kind = drawable->drawableType();
    // Drawables of these four kinds are entered even when the decision is no. Their primitives
    // still have to pass gate().
    if (drawDecision(f) || kind == 1 || kind == 2 || kind == 3 || kind == 10) drawContents(f, drawable);
  }
  // Nested draws have overwritten this field with their own attributes, so this drawable's value
  // is put back.
  m_nDrawableAttributes = f;
  if ((f & kDrawableRegenDraw) && parent) parent->nDrawableAttributes |= kDrawableRegenDraw;
}

// Decides for a single primitive. Unlike drawDecision it makes no exception for containers: a
// block on an off layer is entered, but what it draws under that layer's own traits is dropped
// here.
bool OdGiBaseVectorizer::gate()
{
  const OdUInt32 state = effectiveTraits().m_layerFlags;
  if ((state & OdGiSubEntityTraitsValues::kLayerOff) && !(m_flags & kDrawLayerOff)) return false;
  if ((state & OdGiSubEntityTraitsValues::kLayerFrozen) && !(m_flags & kDrawLayerFrozen)) return false;
  if (regenAbort()) return false;
  // The budget is charged after the visibility and abort tests, so hidden primitives are free. The
  // traits hook comes last and runs only for what will be emitted.
  if (OdGiDrawBudget* budget = drawBudget())
    if (!budget->spendPrimitive()) return false;
  onTraitsModified();
  return true;
}

// Scales the normal to the length of the thickness, so it need not be a unit vector: normal
// (0,0,2) with thickness 5 gives (0,0,5). No thickness or a zero normal gives null. The result
// points to a member that the next call overwrites, so it must be used at once.
const OdGeVector3d* OdGiBaseVectorizer::extrusion(const OdGeVector3d& normal)
{
  const double t = effectiveTraits().m_thickness;
  const double length = normal.length();
  if (std::fabs(t) <= 1e-10 || length == 0.0) return nullptr;
  m_extrusion = normal * (t / length);
  return &m_extrusion;
}

const OdGeVector3d* OdGiBaseVectorizer::extrusionThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second,
                                                               const OdGePoint3d& third, bool)
{
  const double t = effectiveTraits().m_thickness;
  if (std::fabs(t) <= 1e-10) return nullptr;
  int status = 0;
  OdGeCircArc3d arc;
  arc.set(first, second, third, status);
  // Points that define no circle, such as three on one line, have no plane to extrude from. The
  // curve is still emitted, without thickness.
  if (status != 0) return nullptr;
  m_extrusion = arc.normal() * t;
  return &m_extrusion;
}

void OdGiBaseVectorizer::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
  if (!gate()) return;
  modelGeometry().emitCircleThroughPoints(first, second, third, extrusionThroughPoints(first, second, third, false));
}

void OdGiBaseVectorizer::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  if (!gate()) return;
  modelGeometry().emitCircle(center, radius, normal, extrusion(normal));
}

void OdGiBaseVectorizer::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                     OdGiArcType arcType)
{
  if (!gate()) return;
  modelGeometry().emitArcThroughPoints(start, point, end, arcType, extrusionThroughPoints(start, point, end, true));
}

void OdGiBaseVectorizer::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                     const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType)
{
  if (!gate()) return;
  modelGeometry().emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion(normal));
}

void OdGiBaseVectorizer::polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                  OdGsMarker baseSubEntMarker)
{
  if (!gate() || numVertices == 0 || !vertexList) return;
  // Without a normal there is no direction to extrude in, so the thickness is not applied.
  modelGeometry().emitPolyline(numVertices, vertexList, normal, normal ? extrusion(*normal) : nullptr,
                               baseSubEntMarker);
}

void OdGiBaseVectorizer::polygon(OdInt32 numVertices, const OdGePoint3d* vertexList)
{
  if (!gate() || numVertices == 0 || !vertexList) return;
  modelGeometry().emitPolygon(numVertices, vertexList, nullptr, nullptr);
}

void OdGiBaseVectorizer::pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex, OdUInt32 numSegs)
{
  if (!gate()) return;
  modelGeometry().emitPline(polylineView, nullptr, fromIndex, numSegs);
}

void OdGiBaseVectorizer::mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                              const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                              const OdGiVertexData* vertexData)
{
  // The size test comes before the gate, so an empty mesh spends none of the budget.
  if (numRows <= 0 || numColumns <= 0 || !gate()) return;
  modelGeometry().emitMesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
}

void OdGiBaseVectorizer::shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                               const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                               const OdGiVertexData* vertexData)
{
  if (!gate()) return;
  modelGeometry().emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
}

void OdGiBaseVectorizer::textVectors(const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
                                     double width, double oblique, bool backward, bool upsideDown,
                                     OdGeVector3d& dirVector, OdGeVector3d& upVector)
{
  // A height or width of zero would collapse the text vectors, and the width is also a divisor
  // below, so 1 stands in for it.
  if (std::fabs(height) <= 1e-10) height = 1.0;
  if (std::fabs(width) <= 1e-10) width = 1.0;
  dirVector = direction;
  dirVector.normalize();
  // The up vector is perpendicular to both the normal and the direction, so those two must not be
  // parallel. Both vectors have unit length before scaling: height 2 and width 0.5 along x give
  // direction (1,0,0) and up (0,2,0).
  upVector = normal.crossProduct(dirVector);
  upVector.normalize();
  upVector *= height;
  dirVector *= height * width;
  // Mirroring comes before the slant, so the lean follows the mirrored direction.
  if (backward) dirVector = -dirVector;
  if (upsideDown) upVector = -upVector;
  // Near 90 degrees the tangent grows without bound, so angles outside the accepted ranges leave
  // the text upright. Dividing by the width cancels the width already in dirVector: with height 2,
  // width 0.5 and 45 degrees, up moves by (2,0,0), a true 45-degree lean.
  if (std::fabs(oblique) > 1e-10 && (oblique < k85Degrees || kTwoPi - oblique < k85Degrees))
    upVector += dirVector * (std::tan(oblique) / width);
}

void OdGiBaseVectorizer::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle)
{
  if (!gate() || !textStyle) return;
  OdGeVector3d dirVector, upVector;
  textVectors(normal, direction, textStyle->textSize(), textStyle->xScale(), textStyle->obliquingAngle(),
              textStyle->isBackward(), textStyle->isUpsideDown(), dirVector, upVector);
  // The vectors carry size, width, slant and mirroring now.
  m_textStyle = *textStyle;
  // The changes go to the member copy, so the caller's style is untouched. Left at their old
  // values, size and slant would count a second time on top of the vectors.
  m_textStyle.setBackward(false);
  m_textStyle.setObliquingAngle(0.0);
  m_textStyle.setTextSize(1.0);
  m_textStyle.setUpsideDown(false);
  m_textStyle.setXScale(1.0);
  modelGeometry().emitText(position, dirVector, upVector, msg, length, raw, &m_textStyle, extrusion(normal));
}

void OdGiBaseVectorizer::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              double height, double width, double oblique, const OdString& msg)
{
  if (!gate()) return;
  // The style is fetched before the vectors are built because it supplies the mirroring, while
  // height, width and slant come from the arguments.
  context()->defaultTextStyle(m_textStyle);
  OdGeVector3d dirVector, upVector;
  textVectors(normal, direction, height, width, oblique, m_textStyle.isBackward(), m_textStyle.isUpsideDown(),
              dirVector, upVector);
  m_textStyle.setTextSize(1.0);
  modelGeometry().emitText(position, dirVector, upVector, msg.c_str(), msg.getLength(), true, &m_textStyle,
                           extrusion(normal));
}

void OdGiBaseVectorizer::xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint)
{
  if (!gate()) return;
  modelGeometry().emitXline(firstPoint, secondPoint);
}

void OdGiBaseVectorizer::ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint)
{
  if (!gate()) return;
  modelGeometry().emitRay(basePoint, throughPoint);
}

void OdGiBaseVectorizer::nurbs(const OdGeNurbCurve3d& nurbsCurve)
{
  if (!gate()) return;
  modelGeometry().emitNurbs(nurbsCurve);
}

void OdGiBaseVectorizer::ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides,
                                  OdGiArcType arcType)
{
  if (!gate()) return;
  modelGeometry().emitEllipArc(ellipArc, endPointOverrides, arcType, nullptr);
}

// A boundary's frame is drawn when asked for; the boundary then clips what follows until its pop.
void OdGiBaseVectorizer::pushClipBoundary(OdGiClipBoundary* boundary)
{
  // A null boundary pushes nothing, so it must not be matched by a popClipBoundary, which pops
  // unconditionally.
  if (!boundary) return;
  // The frame is drawn before the push, so the boundary does not clip its own outline.
  drawClipFrame(*boundary);
  const bool clippedOut = m_pModelToView->isClippedOut();
  m_pModelToView->pushClipBoundary(boundary);
  // The state differs only when this push is the one that rejects everything. A further push while
  // already clipped out finds it equal, so the links are not removed twice.
  if (clippedOut != m_pModelToView->isClippedOut()) connectModelToView(false);
}

void OdGiBaseVectorizer::drawClipFrame(const OdGiClipBoundary& clip)
{
  const OdGiClipBoundary* boundary = &clip;
  if (!boundary->m_bDrawBoundary && !(m_flags & kDrawInvisible)) return;
  const OdGePoint2dArray& pts = boundary->m_Points;
  if (pts.size() < 2) return;
  // The right-hand factor acts first: points go from clip space back through the inverse of
  // m_xToClipSpace, then through the inverse block transform into the coordinates the model
  // geometry expects.
  const OdGeMatrix3d m = boundary->m_xInverseBlockRefXForm * boundary->m_xToClipSpace.inverse();
  OdGePoint3dArray frame;
  if (pts.size() == 2) {
    const double x0 = pts[0].x, y0 = pts[0].y, x1 = pts[1].x, y1 = pts[1].y;
    // Two points are opposite corners of a rectangle. (0,0) and (4,3) become (0,0), (0,3), (4,3),
    // (4,0) and (0,0) again, which closes the outline.
    const double corners[5][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (const auto& c : corners) frame.append(m * OdGePoint3d(c[0], c[1], 0.0));
  } else {
    // Runs that come back onto a point five or seven places later are loops of the boundary's
    // construction, not part of its outline: they are thinned out.
    const OdUInt32 n = pts.size();
    OdGePoint2dArray taken;
    for (OdUInt32 i = 0; i < n;) {
      taken.append(pts[i]);
      OdUInt32 j = n;
      for (OdUInt32 k = i + 1; k < n; ++k)
        if (pts[k].distanceTo(pts[i]) <= 1.6e-9) {
          j = k;
          break;
        }
      if (j == i + 5) {
        taken.removeLast();
        if (!taken.isEmpty()) taken.removeLast();   // at the first point there is none before it
        i += 6;
      } else if (j == i + 7) {
        taken.removeLast();
        i += 7;
      } else {
        ++i;
      }
    }
    // With no points left there is no frame, and the first() call below needs at least one.
    if (taken.isEmpty()) return;
    for (OdUInt32 i = 0; i < taken.size(); ++i) frame.append(m * OdGePoint3d(taken[i].x, taken[i].y, 0.0));
    frame.append(frame.first());
  }
  // The frame does not pass through gate(), so no layer test is applied and no budget is spent.
  // The traits hook that gate() would have run is therefore called here.
  onTraitsModified();
  modelGeometry().emitPolyline(OdInt32(frame.size()), frame.getPtr(), nullptr, nullptr, -1);
}

void OdGiBaseVectorizer::popClipBoundary()
{
  const bool clippedOut = m_pModelToView->isClippedOut();
  m_pModelToView->popClipBoundary();
  // The chain is restored only when this pop ends the rejection. If an outer boundary still
  // rejects everything, the processor stays out.
  if (clippedOut != m_pModelToView->isClippedOut()) connectModelToView(true);
}

void OdGiBaseVectorizer::worldLine(const OdGePoint3d points[2])
{
  if (!gate()) return;
  // The points are taken back to model coordinates because model geometry is transformed to world
  // again on its way out. Under a shift of (10,0,0), the world point (12,0,0) is sent as (2,0,0)
  // and comes out at 12.
  const OdGeMatrix3d toModel = getWorldToModelTransform();
  const OdGePoint3d line[2] = {toModel * points[0], toModel * points[1]};
  modelGeometry().emitPolyline(2, line, nullptr, nullptr, -1);
}

// The extents are accepted and ignored at this level.
void OdGiBaseVectorizer::setExtents(const OdGePoint3d*) {}

void OdGiBaseVectorizer::polylineEye(OdUInt32 numVertices, const OdGePoint3d* vertexList)
{
  // Eye coordinates enter behind the model transform, so pushed model transforms do not move them.
  // No normal is passed, hence no thickness either.
  if (gate()) eyeGeometry().emitPolyline(OdInt32(numVertices), vertexList, nullptr, nullptr, -1);
}

void OdGiBaseVectorizer::polygonEye(OdUInt32 numVertices, const OdGePoint3d* vertexList)
{
  if (gate()) eyeGeometry().emitPolygon(OdInt32(numVertices), vertexList);
}

void OdGiBaseVectorizer::polylineDc(OdUInt32 numVertices, const OdGePoint3d* vertexList)
{
  if (gate()) deviceGeometry().emitPolyline(OdInt32(numVertices), vertexList, nullptr, nullptr, -1);
}

void OdGiBaseVectorizer::polygonDc(OdUInt32 numVertices, const OdGePoint3d* vertexList)
{
  if (gate()) deviceGeometry().emitPolygon(OdInt32(numVertices), vertexList);
}

void OdGiBaseVectorizer::rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                       OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                       double fade)
{
  if (gate())
    modelGeometry().emitRasterImage(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast,
                                    fade);
}

void OdGiBaseVectorizer::metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
  if (gate()) modelGeometry().emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
}

void OdGiBaseVectorizer::startAttributesSegment()
{
  // From here on draw numbers the nested drawables and setSelectionMarker is ignored. When this is
  // called while a drawable is being drawn, that draw's Restore puts the earlier flag and marker
  // back.
  m_flags |= kAutoSelectionMarkers;
  // A negative marker would make the numbering start below zero, so it starts from 0 and the next
  // nested drawable becomes 1. A marker of 0 or more is continued.
  if (m_nSelectionMarker < 0) {
    m_nPrevSelectionMarker = m_nSelectionMarker;
    m_nSelectionMarker = 0;
  }
}
