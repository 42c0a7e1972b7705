// OdGiTraitsRecorder: keeps the traits it recorded last into a metafile and, asked to record
// new traits, appends only what changed: one small record per changed trait when fewer than
// eight changed (the last of them tells the drawing context that the traits were modified),
// otherwise one record with the full set. The sub-entity recorder's records set the values on
// the playback context's sub-entity traits; the by-block recorder's records set them on a store
// of its own and make the playing vectorizer resolve by-block properties to that store.
#pragma once
#include <functional>
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"

class OdGiEdgeData;
class OdGiFaceData;
class OdGiSubEntityTraitsForData;
class OdGiVertexData;

class OdGiTraitsRecorder
{
public:
  OdGiTraitsRecorder() = default;
  OdGiTraitsRecorder(const OdGiTraitsRecorder&) = delete;
  OdGiTraitsRecorder& operator=(const OdGiTraitsRecorder&) = delete;

  // One bit per trait; the same numbering serves the change mask, the forced mask and the
  // order of the records.
  enum TraitBits : OdUInt32 {
    kColor = 0x1,
    kFillType = 0x2,
    kLayer = 0x4,   // its record carries the colour too
    kLineType = 0x8,   // id and scale
    kLineWeight = 0x10,
    kPlotStyle = 0x20,
    kMaterial = 0x40,
    kMapper = 0x80,
    kVisualStyle = 0x100,
    kTransparency = 0x200,
    kDrawFlags = 0x400,
    kSelectionGeom = 0x800,
    kShadowFlags = 0x1000,
    kSectionable = 0x2000,
    kSelectionFlags = 0x4000,
    kAllTraits = 0x7fff,
    // Asked of the recording context's sub-entity traits, when they are given.
    kFillPlane = 0x8000,
    kSecondaryColor = 0x10000   // only while the draw flags have bit 0x8000
  };
  // Appends a record to the metafile being filled (takes ownership).
  typedef std::function<void(OdGiGeometryMetafile::Record*)> Appender;

  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  // A full record has been made since the last reset.
  bool hasFullRecord() const { return m_recorded; }
  // The next recording makes a full record.
  void reset()
  {
    m_recorded = false;
    m_forcedMask = 0;
    m_secondaryKnown = false;
    m_fillPlaneFlags = 0;
  }
  OdUInt32 forcedMask() const { return m_forcedMask; }
  void setForcedMask(OdUInt32 mask) { m_forcedMask = mask; }
  const OdGiSubEntityTraitsValues& recordedTraits() const { return m_traits; }

  // Appends the records that bring the playback target from the recorded traits to these;
  // true when anything was appended.
  bool recordTraits(const Appender& append, const OdGiSubEntityTraitsValues& traits)
  {
    return recordTraits(append, traits, nullptr);
  }
  // The same, with the secondary colour and the fill plane asked of the context's sub-entity
  // traits (null: not recorded).
  bool recordTraits(const Appender& append, const OdGiSubEntityTraitsValues& traits, OdGiSubEntityTraits* context);
  // The forced mask and the bits of the traits that differ from the recorded ones.
  OdUInt32 changedTraits(const OdGiSubEntityTraitsValues& traits) const;
  // The same with the secondary colour and the fill plane of the context's traits, without
  // storing them.
  OdUInt32 changedTraits(const OdGiSubEntityTraitsValues& traits, OdGiSubEntityTraits* context) const;
  // The traits the per-element arrays of a shell or mesh override; they become the forced mask,
  // so that they are recorded again before the next primitive.
  OdUInt32 markOverriddenTraits(const OdGiEdgeData* edges, const OdGiFaceData* faces,
                                const OdGiVertexData* vertices);

protected:
  // Records that play onto the store instead of the context's sub-entity traits.
  explicit OdGiTraitsRecorder(OdGiSubEntityTraitsForData* byBlockStore) : m_pByBlockStore(byBlockStore) {}

private:
  OdGiSubEntityTraitsForData* m_pByBlockStore = nullptr;
  bool m_enabled = true;
  bool m_recorded = false;
  OdUInt32 m_forcedMask = 0;
  OdGiSubEntityTraitsValues m_traits;
  OdCmEntityColor m_secondaryColor = OdCmEntityColor(0xC2000000u);
  bool m_secondaryKnown = false;
  OdGeVector3d m_fillPlaneNormal;
  OdUInt8 m_fillPlaneFlags = 0;   // bit 0: a fill plane was recorded
  // The two checks of the context's traits; with store, the new values are kept.
  bool secondaryColorChanged(const OdGiSubEntityTraitsValues& traits, OdGiSubEntityTraits& context, bool store);
  bool fillPlaneChanged(OdGiSubEntityTraits& context, bool store);
};
