// OdGiTraitsRecorder: the change mask, the trait records and the full traits record.
#include "graphics/gi/metafile/OdGiTraitsRecorder.h"
#include <bitset>
#include <cmath>
#include "geometry/OdGeTolerance.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiSubEntityTraitsForData.h"
#include "graphics/gi/OdGiVertexData.h"

namespace
{
// By-block records: the playing vectorizer resolves by-block properties to the store.
void pointByBlockAt(OdGiConveyorContext& ctx, const OdGiSubEntityTraitsForData& store)
{
  // For a context that is not a vectorizer the cast gives null and nothing is redirected, though
  // the value has already been set on the store.
  if (OdGiBaseVectorizer* vectorizer = dynamic_cast<OdGiBaseVectorizer*>(&ctx))
    vectorizer->setByBlockTraits(&store.traitsData());
}

// One changed trait, with the values it sets; the last record of a group tells the context
// (sub-entity records only). A by-block record sets the value on its store.
class RecTrait : public OdGiGeometryMetafile::Record
{
public:
  // Holds a single bit, which selects the case in play() and with it the value fields that count;
  // the others keep their defaults.
  OdUInt32 m_bit = 0;
  bool m_notify = false;
  // Null for a sub-entity record. Otherwise the store is only referred to, not owned, and must
  // live as long as the record can be played.
  OdGiSubEntityTraitsForData* m_pByBlock = nullptr;
  OdCmEntityColor m_color;
  OdDbStub* m_id = nullptr;
  double m_double = 0.0;
  // Shared by the enumerations, flags and booleans, which are cast to unsigned when recorded and
  // cast back in play().
  OdUInt32 m_value = 0;
  bool m_hasMapper = false;
  OdGiMapperData m_mapper;
  bool m_hasNormal = false;   // fill plane: a normal, or none
  OdGeVector3d m_normal;

  void play(OdGiConveyorGeometry&, OdGiConveyorContext& ctx) const override
  {
    // A by-block record changes the store and leaves the context's own sub-entity traits alone.
    OdGiSubEntityTraits& t = m_pByBlock ? *m_pByBlock : ctx.subEntityTraits();
    switch (m_bit) {
    case OdGiTraitsRecorder::kColor: t.setTrueColor(m_color); break;
    case OdGiTraitsRecorder::kFillType: t.setFillType(OdGiFillType(m_value)); break;
    case OdGiTraitsRecorder::kLayer:
      // The colour is set along with the layer because changedTraits() removes the colour bit
      // whenever the layer bit is set. Without the second call a simultaneous colour change would
      // be lost.
      t.setLayer(m_id);
      t.setTrueColor(m_color);
      break;
    case OdGiTraitsRecorder::kLineType:
      t.setLineType(m_id);
      t.setLineTypeScale(m_double);
      break;
    // Goes back through the signed type, so a negative line weight survives being kept as
    // unsigned: -1 is stored as 0xFFFFFFFF and read as -1 again.
    case OdGiTraitsRecorder::kLineWeight: t.setLineWeight(OdDb::LineWeight(OdInt32(m_value))); break;
    case OdGiTraitsRecorder::kPlotStyle: t.setPlotStyleName(OdDb::PlotStyleNameType(m_value), m_id); break;
    case OdGiTraitsRecorder::kMaterial: t.setMaterial(m_id); break;
    case OdGiTraitsRecorder::kMapper: t.setMapper(m_hasMapper ? &m_mapper : nullptr); break;
    case OdGiTraitsRecorder::kVisualStyle: t.setVisualStyle(m_id); break;
    case OdGiTraitsRecorder::kTransparency: t.setTransparency(m_value); break;
    case OdGiTraitsRecorder::kDrawFlags: t.setDrawFlags(m_value); break;
    case OdGiTraitsRecorder::kSelectionGeom: t.setSelectionGeom(m_value != 0); break;
    case OdGiTraitsRecorder::kShadowFlags: t.setShadowFlags(OdGiSubEntityTraits::ShadowFlags(m_value)); break;
    case OdGiTraitsRecorder::kSectionable: t.setSectionable(m_value != 0); break;
    case OdGiTraitsRecorder::kSelectionFlags: t.setSelectionFlags(OdUInt8(m_value)); break;
    case OdGiTraitsRecorder::kSecondaryColor: t.setSecondaryTrueColor(m_color); break;
    case OdGiTraitsRecorder::kFillPlane: t.setFillPlane(m_hasNormal ? &m_normal : nullptr); break;
    default: break;
    }
    if (m_pByBlock)
      pointByBlockAt(ctx, *m_pByBlock);
    else if (m_notify)
      ctx.onTraitsModified();
  }
};

// The full by-block set: copied into the store, which the vectorizer then resolves to.
class RecByLayerTraits : public OdGiGeometryMetafile::Record
{
public:
  OdGiSubEntityTraitsForData* m_pHolder = nullptr;
  OdGiSubEntityTraitsValues m_traits;
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& ctx) const override
  {
    // Replaces the whole content of the store. Single by-block records played later change this
    // same store, so the order of the records matters.
    m_pHolder->traitsData() = m_traits;
    pointByBlockAt(ctx, *m_pHolder);
  }
};

// The full set, replayed in a fixed order (thickness has been applied upstream and is not set).
class RecTraits : public OdGiGeometryMetafile::Record
{
public:
  OdGiSubEntityTraitsValues m_traits;
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& ctx) const override
  {
    OdGiSubEntityTraits& t = ctx.subEntityTraits();
    t.setTrueColor(m_traits.m_color);
    t.setFillType(m_traits.m_fillType);
    t.setLayer(m_traits.m_layer);
    t.setLineType(m_traits.m_lineType);
    t.setLineTypeScale(m_traits.m_lineTypeScale);
    t.setLineWeight(m_traits.m_lineWeight);
    t.setPlotStyleName(m_traits.m_plotStyleNameType, m_traits.m_plotStyleNameId);
    t.setMaterial(m_traits.m_material);
    t.setMapper(m_traits.mapper());
    t.setVisualStyle(m_traits.m_visualStyle);
    t.setTransparency(m_traits.m_transparency);
    t.setDrawFlags(m_traits.m_drawFlags);
    t.setSelectionGeom(m_traits.selectionGeom());
    t.setShadowFlags(m_traits.m_shadowFlags);
    t.setSectionable(m_traits.sectionable());
    t.setSelectionFlags(m_traits.selectionFlags());
    // Told once, after all the setters, so that the context reacts to the complete set and not to
    // a half-changed one.
    ctx.onTraitsModified();
  }
};

bool sameColor(const OdCmEntityColor& a, const OdCmEntityColor& b) { return a == b; }
}  // namespace

OdUInt32 OdGiTraitsRecorder::changedTraits(const OdGiSubEntityTraitsValues& t) const
{
  const OdGiSubEntityTraitsValues& s = m_traits;
  // Starts from the forced bits, so a trait overridden by element data is reported even when its
  // value equals the recorded one. With colour and layer both forced, the mask ends up with the
  // layer bit alone, as the last step removes the colour.
  OdUInt32 mask = m_forcedMask;
  if (!sameColor(s.m_color, t.m_color)) mask |= kColor;
  if (s.m_fillType != t.m_fillType) mask |= kFillType;
  if (s.m_layer != t.m_layer) mask = (mask | kLayer) & ~OdUInt32(kColor);
  // Type and scale travel in one record, so a change of either one writes both.
  if (s.m_lineType != t.m_lineType || s.m_lineTypeScale != t.m_lineTypeScale) mask |= kLineType;
  if (s.m_lineWeight != t.m_lineWeight) mask |= kLineWeight;
  if (s.m_plotStyleNameType != t.m_plotStyleNameType || s.m_plotStyleNameId != t.m_plotStyleNameId)
    mask |= kPlotStyle;
  if (s.m_material != t.m_material) mask |= kMaterial;
  // Mappers are kept as copies and so compared by value.
  if (s.m_hasMapper != t.m_hasMapper || (t.m_hasMapper && s.m_mapper != t.m_mapper)) mask |= kMapper;
  if (s.m_visualStyle != t.m_visualStyle) mask |= kVisualStyle;
  if (s.m_transparency != t.m_transparency) mask |= kTransparency;
  if (s.m_drawFlags != t.m_drawFlags) mask |= kDrawFlags;
  if (s.selectionGeom() != t.selectionGeom()) mask |= kSelectionGeom;
  if (s.m_shadowFlags != t.m_shadowFlags) mask |= kShadowFlags;
  if (s.sectionable() != t.sectionable()) mask |= kSectionable;
  if (s.selectionFlags() != t.selectionFlags()) mask |= kSelectionFlags;
  // The layer record carries the colour.
  if (mask & kLayer) mask &= ~OdUInt32(kColor);
  return mask;
}

bool OdGiTraitsRecorder::secondaryColorChanged(const OdGiSubEntityTraitsValues& t, OdGiSubEntityTraits& context,
                                               bool store)
{
  // The colour is compared only while this draw flag is set. Storing with the flag clear forgets
  // the known colour, so it is recorded again once the flag returns, even if it has not changed.
  if (!(t.m_drawFlags & 0x8000)) {
    if (store) m_secondaryKnown = false;
    return false;
  }
  const OdCmEntityColor color = context.secondaryTrueColor();
  // Compared with the colour stored last. Before the first one is stored, or after it was
  // forgotten, any colour counts as changed.
  if (m_secondaryKnown && color == m_secondaryColor) return false;
  if (store) {
    m_secondaryColor = color;
    m_secondaryKnown = true;
  }
  return true;
}

bool OdGiTraitsRecorder::fillPlaneChanged(OdGiSubEntityTraits& context, bool store)
{
  OdGeVector3d normal;
  const bool has = context.fillPlane(normal);
  // Without a plane the normal is reset, so whatever the query left in it is neither compared nor
  // stored.
  if (!has) normal = OdGeVector3d();
  const bool had = (m_fillPlaneFlags & 1) != 0;
  const double tol = OdGeTolerance().equalPoint();
  // Unchanged means no plane before and now, or a plane both times with each component within
  // tolerance. The stored normal is not updated in that case, so small steps add up against it and
  // are reported once their sum exceeds the tolerance.
  if (has == had && (!has || (std::fabs(normal.x - m_fillPlaneNormal.x) <= tol &&
                              std::fabs(normal.y - m_fillPlaneNormal.y) <= tol &&
                              std::fabs(normal.z - m_fillPlaneNormal.z) <= tol)))
    return false;
  if (store) {
    m_fillPlaneFlags = has ? 1 : 0;
    m_fillPlaneNormal = normal;
  }
  return true;
}

// Predicts what recordTraits() would write without writing it. Once a full set has been recorded,
// a result of 0 means that recordTraits() with the same arguments appends nothing, which lets a
// caller keep a buffer open.
OdUInt32 OdGiTraitsRecorder::changedTraits(const OdGiSubEntityTraitsValues& t, OdGiSubEntityTraits* context) const
{
  OdUInt32 mask = changedTraits(t);
  if (!context) return mask;
  // Asked without storing: nothing of this recorder changes.
  OdGiTraitsRecorder& self = const_cast<OdGiTraitsRecorder&>(*this);
  if (self.secondaryColorChanged(t, *context, false)) mask |= kSecondaryColor;
  if (self.fillPlaneChanged(*context, false)) mask |= kFillPlane;
  return mask;
}

bool OdGiTraitsRecorder::recordTraits(const Appender& append, const OdGiSubEntityTraitsValues& t,
                                      OdGiSubEntityTraits* context)
{
  // A disabled recorder touches none of its state: the traits last recorded and the forced mask
  // stay as they were.
  if (!m_enabled) return false;
  OdUInt32 extras = 0;
  if (context) {
    // Both calls store what they find, and this must happen before extraRecord runs, since it
    // reads the stored colour and normal, not the context.
    if (secondaryColorChanged(t, *context, true)) extras |= kSecondaryColor;
    if (fillPlaneChanged(*context, true)) extras |= kFillPlane;
  }
  // The secondary colour and the fill plane, as the context answers them now.
  auto extraRecord = [&](OdUInt32 bit, bool notify) {
    RecTrait* r = new RecTrait;
    r->m_pByBlock = m_pByBlockStore;
    r->m_bit = bit;
    r->m_notify = notify;
    if (bit == kSecondaryColor) r->m_color = m_secondaryColor;
    if (bit == kFillPlane) {
      r->m_hasNormal = (m_fillPlaneFlags & 1) != 0;
      r->m_normal = m_fillPlaneNormal;
    }
    append(r);
  };
  // Differences make sense only against a full set recorded earlier. Until there is one, control
  // goes straight to the full record below.
  if (m_recorded) {
    const OdUInt32 mask = changedTraits(t) | extras;
    if (mask == 0) return false;
    const size_t n = std::bitset<32>(mask).count();
    // Up to seven changes are written as single records. From eight on, one full record replaces
    // them: a mask with 3 bits gives three records, one with 8 bits falls through to the full set.
    if (n < 8) {
      size_t done = 0;
      // Visits the bits from the lowest up, so single records come in a fixed order.
      for (OdUInt32 bit = 1; bit <= kSelectionFlags; bit <<= 1) {
        if (!(mask & bit)) continue;
        RecTrait* r = new RecTrait;
        r->m_pByBlock = m_pByBlockStore;
        r->m_bit = bit;
        r->m_notify = ++done == n;
        switch (bit) {
        case kColor: r->m_color = t.m_color; break;
        case kFillType: r->m_value = OdUInt32(t.m_fillType); break;
        case kLayer:
          r->m_id = t.m_layer;
          r->m_color = t.m_color;
          break;
        case kLineType:
          r->m_id = t.m_lineType;
          r->m_double = t.m_lineTypeScale;
          break;
        // Cast through the signed type, matching the way play() reads it back.
        case kLineWeight: r->m_value = OdUInt32(OdInt32(t.m_lineWeight)); break;
        case kPlotStyle:
          r->m_value = OdUInt32(t.m_plotStyleNameType);
          r->m_id = t.m_plotStyleNameId;
          break;
        case kMaterial: r->m_id = t.m_material; break;
        case kMapper:
          // The mapper is copied into the record, which therefore does not depend on the caller's
          // traits afterwards.
          r->m_hasMapper = t.m_hasMapper;
          r->m_mapper = t.m_mapper;
          break;
        case kVisualStyle: r->m_id = t.m_visualStyle; break;
        case kTransparency: r->m_value = t.m_transparency; break;
        case kDrawFlags: r->m_value = t.m_drawFlags; break;
        case kSelectionGeom: r->m_value = t.selectionGeom() ? 1 : 0; break;
        case kShadowFlags: r->m_value = OdUInt32(t.m_shadowFlags); break;
        case kSectionable: r->m_value = t.sectionable() ? 1 : 0; break;
        case kSelectionFlags: r->m_value = t.selectionFlags(); break;
        default: break;
        }
        append(r);
      }
      // Neither tells the context: they have no variant that does.
      if (mask & kSecondaryColor) extraRecord(kSecondaryColor, false);
      if (mask & kFillPlane) extraRecord(kFillPlane, false);
      // These values are the basis of the next comparison and have to match what playback has set
      // up to this point.
      m_traits = t;
      // The forced bits have now been written; left in place they would make each later call
      // record the same traits again.
      m_forcedMask = 0;
      return true;
    }
  }
  // The full set has no fields for these two, so they get records of their own. They stand before
  // it, so that the notification sent by a sub-entity set comes when they are already in force.
  if (extras & kSecondaryColor) extraRecord(kSecondaryColor, false);
  if (extras & kFillPlane) extraRecord(kFillPlane, false);
  // With a store, the set goes there on playback and the context is not notified; without one, it
  // is applied to the context's sub-entity traits.
  if (m_pByBlockStore) {
    RecByLayerTraits* r = new RecByLayerTraits;
    r->m_pHolder = m_pByBlockStore;
    r->m_traits = t;
    append(r);
  } else {
    RecTraits* r = new RecTraits;
    r->m_traits = t;
    append(r);
  }
  m_traits = t;
  // From now on differences can be recorded instead of the full set.
  m_recorded = true;
  m_forcedMask = 0;
  return true;
}

OdUInt32 OdGiTraitsRecorder::markOverriddenTraits(const OdGiEdgeData* edges, const OdGiFaceData* faces,
                                                  const OdGiVertexData* vertices)
{
  // Only the presence of an array counts, not its contents: true colours identical to the current
  // colour still mark the trait. Faces with true colours and materials give kColor | kMaterial.
  OdUInt32 mask = 0;
  if (edges) {
    if (edges->colors() || edges->trueColors()) mask |= kColor;
    if (edges->layerIds()) mask |= kLayer;
    if (edges->linetypeIds()) mask |= kLineType;
  }
  if (faces) {
    if (faces->colors() || faces->trueColors()) mask |= kColor;
    if (faces->layerIds()) mask |= kLayer;
    if (faces->materials()) mask |= kMaterial;
    if (faces->mappers()) mask |= kMapper;
    if (faces->transparency()) mask |= kTransparency;
  }
  if (vertices && vertices->trueColors()) mask |= kColor;
  // Replaces the earlier mask instead of adding to it, so a call that finds no overrides clears
  // it. The mask is also returned, which lets the caller suspend it and set it again later.
  m_forcedMask = mask;
  return mask;
}
