// OdDbUnderlayReference and its DWF, DGN and PDF kinds: run-time classes, placement, display
// flags, the link to the definition, layer overrides in extended data, transform, the DWG and
// DXF filing, the conversion for older files, drawing and object snaps.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbUnderlayReference.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbEntityOverrule.h"
#include "database/entities/clip/OdDbInvertedClip.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbUnderlayDefinition.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/objects/OdDbSaveLosses.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiModelTransformPush.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Places an external sheet in a drawing: the item its definition has loaded is drawn through a
// transform built from normal, position, rotation and scale, and cut by an optional clip. The DWF,
// DGN and PDF kinds share these fields and differ mainly in the settings they read for frame and
// snapping. A world draw that returns false is followed by the viewport draw, which applies layer
// states and adds the frame. m_clip and m_inverted belong together: a new clip drops the inverted
// boundary, and saving for older files and loading swap the two. Layer overrides live in extended
// data.
class OdDbUnderlayReferenceImpl : public OdDbEntityImpl
{
public:
  // Bits of m_flags, which is filed as a whole, so a changed value would change the meaning of
  // stored drawings.
  enum { kClipOn = 0x01, kShown = 0x02, kMonochrome = 0x04, kAdjusted = 0x08, kClipInverted = 0x10 };

  OdGeVector3d m_normal = OdGeVector3d(0, 0, 1);  // DXF 210, kept as given
  OdGePoint3d m_position;                         // DXF 10, in the plane of the normal
  double m_rotation = 0.0;                        // DXF 50
  OdGeScale3d m_scale;                            // DXF 41 to 43
  OdDbObjectId m_definitionId;                    // DXF 340, hard pointer
  // Starts as 0x01 + 0x02 + 0x08 = 0x0B: clipping on, shown and adjusted for the background,
  // neither monochrome nor inverted.
  OdUInt8 m_flags = kClipOn | kShown | kAdjusted; // DXF 280
  OdUInt8 m_contrast = 75;                        // DXF 281
  OdUInt8 m_fade = 25;                            // DXF 282
  // Two points are opposite corners of a rectangle, more are a polygon, and an empty list means no
  // clip even when kClipOn is set.
  OdGePoint2dArray m_clip;                        // DXF 11, underlay coordinates
  // Empty until a load or a copy brings it; invertedBoundary then falls back to m_clip.
  OdGePoint2dArray m_inverted;                    // DXF 12: the boundary an inverted clip stands for

  OdGeMatrix3d transform() const
  {
    // Applied from right to left: scale, turn about z, move within the plane, then go from the
    // plane to the world. With normal (0,0,1), scale 2, a quarter turn and position (10,0,0), the
    // underlay point (1,0) becomes (2,0), then (0,2), then (10,2).
    return OdGeMatrix3d::planeToWorld(m_normal) * OdGeMatrix3d::translation(m_position.asVector()) *
           OdGeMatrix3d::rotation(m_rotation, OdGeVector3d(0, 0, 1)) *
           OdGeMatrix3d::scaling(m_scale.sx, m_scale.sy, m_scale.sz);
  }
  bool flag(unsigned bit) const { return (m_flags & bit) != 0; }
  // Touches one bit and leaves the others: clearing kShown in 0x0B gives 0x09. The cast brings the
  // wider result of ~bit back to a byte.
  void setFlag(unsigned bit, bool on) { m_flags = OdUInt8(on ? (m_flags | bit) : (m_flags & ~bit)); }

  // The boundary that stands for an inverted clip. The keyhole around the clip needs the
  // content's extents; without loaded content it is the clip boundary itself.
  const OdGePoint2dArray& invertedBoundary() const { return m_inverted.isEmpty() ? m_clip : m_inverted; }

  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
};

// The kinds add no data of their own; they exist so that each class can be constructed with its
// own implementation type.
class OdDbDwfReferenceImpl : public OdDbUnderlayReferenceImpl
{
};
class OdDbDgnReferenceImpl : public OdDbUnderlayReferenceImpl
{
};
class OdDbPdfReferenceImpl : public OdDbUnderlayReferenceImpl
{
};
}  // namespace
ODDB_IMPL_OF(OdDbUnderlayReference, OdDbUnderlayReferenceImpl);

ODDB_DEFINE_ABSTRACT_CLASS(OdDbUnderlayReference)
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDwfReference, OdDbDwfReferenceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDwfReference, OdDbDwfReference_pseudoConstructor)
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDgnReference, OdDbDgnReferenceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDgnReference, OdDbDgnReference_pseudoConstructor)
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbPdfReference, OdDbPdfReferenceImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbPdfReference, OdDbPdfReference_pseudoConstructor)

OdDbUnderlayReference::OdDbUnderlayReference(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbUnderlayReference::~OdDbUnderlayReference() = default;
OdDbDwfReference::OdDbDwfReference(OdDbObjectImpl* impl) : OdDbUnderlayReference(impl) {}
OdDbDwfReference::~OdDbDwfReference() = default;
OdDbDgnReference::OdDbDgnReference(OdDbObjectImpl* impl) : OdDbUnderlayReference(impl) {}
OdDbDgnReference::~OdDbDgnReference() = default;
OdDbPdfReference::OdDbPdfReference(OdDbObjectImpl* impl) : OdDbUnderlayReference(impl) {}
OdDbPdfReference::~OdDbPdfReference() = default;


namespace
{
// Application name of the extended data that lists layer overrides. After the name come strings of
// group 1000, each a layer whose state is 0; a layer not listed has state 1.
const OdChar* const kLayerOverrides = OD_T("AdeskUnderlayLayerOverrideData");

// The definition, or null for a null id or a missing object; OdError eNotThatKindOfClass for
// an object of another class.
OdDbUnderlayDefinitionPtr openDefinition(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  if (id.isNull()) return OdDbUnderlayDefinitionPtr();
  OdDbObjectPtr object = id.openObject(mode);
  if (object.isNull()) return OdDbUnderlayDefinitionPtr();
  OdDbUnderlayDefinitionPtr definition = OdDbUnderlayDefinition::castFrom(object.get());
  // Thrown rather than returned, so a link to a wrong object is not taken for a missing
  // definition. It passes through loadedItem and the draw methods to their callers.
  if (definition.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbUnderlayDefinition::desc());
  return definition;
}

// The loaded item, or the code: 21 without a definition, 57 when it does not load.
OdResult loadedItem(const OdDbObjectId& id, OdDbUnderlayItemPtr& item)
{
  OdDbUnderlayDefinitionPtr definition = openDefinition(id);
  if (definition.isNull()) return eNullObjectId;
  if (!definition->isLoaded()) return eFileNotFound;
  item = definition->underlayItem();
  // A definition that says it is loaded may still give no item. Both cases get the same code, so
  // after eOk a caller can use the item without a null test.
  return item.isNull() ? eFileNotFound : eOk;
}

// One body for reading and writing, so the two cannot drift apart; Io decides the direction. The
// order of the calls is the record's layout and must stay as it is.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbUnderlayReferenceImpl> fileDwg(Io& io, Self& d)
{
  io.vector3d(d.m_normal);
  io.point3d(d.m_position);
  io.real(d.m_rotation);
  io.real(d.m_scale.sx);
  io.real(d.m_scale.sy);
  io.real(d.m_scale.sz);
  io.hardPointer(d.m_definitionId);
  io.uint8(d.m_flags);
  io.uint8(d.m_contrast);
  io.uint8(d.m_fade);
  OdUInt32 n = d.m_clip.size();
  // A refused count ends the filing here, before the array is resized to it.
  if (!io.count32(n, 128)) return;
  // Resizes on reading only, where the loop below then fills the points in place; on writing the
  // array has its size already.
  io.onRead(d, [n](auto& self) { self.m_clip.resize(n); });
  for (OdUInt32 i = 0; i < n; ++i) io.point2d(d.m_clip[i]);
  // Only in memory: the boundary an inverted clip stands for.
  if (!(d.m_flags & OdDbUnderlayReferenceImpl::kClipInverted) || io.isFile()) return;
  // On writing, m starts as the size of the boundary to be filed; on reading it starts as 0 and
  // count16 supplies it. The flags were filed earlier, so both directions agree on whether this
  // part is present.
  OdUInt32 m = io.written([&d] { return d.invertedBoundary().size(); }, OdUInt32(0));
  if (!io.count16(m, 128)) return;
  io.onRead(d, [m](auto& self) { self.m_inverted.resize(m); });
  // Reading fills m_inverted itself. Writing goes through invertedBoundary, which may be m_clip,
  // so a copy can hold a filled m_inverted where its source had an empty one.
  if constexpr (Io::kReading) {
    for (OdUInt32 i = 0; i < m; ++i) io.point2d(d.m_inverted[i]);
  } else {
    for (const OdGePoint2d& p : d.invertedBoundary()) io.point2d(p);
  }
}

void readPoint(OdDbDxfFiler* filer, OdGePoint2dArray& points)
{
  OdGePoint2d p;
  filer->readPoint2d(p);
  // One call per group, so the order of the groups becomes the order of the boundary's points.
  points.append(p);
}

using UnderlayReferenceRows = DxfRows<OdDbUnderlayReferenceImpl>;
// Pairs each group code with its reader and writer. The three scale factors need functions because
// they are parts of m_scale, which a pointer to a member of the implementation does not reach.
const DxfTable<OdDbUnderlayReferenceImpl> kUnderlayDxf(
    OD_T("AcDbUnderlayReference"),
    {
        UnderlayReferenceRows::field(340, &OdDbUnderlayReferenceImpl::m_definitionId),
        UnderlayReferenceRows::field(10, &OdDbUnderlayReferenceImpl::m_position),
        UnderlayReferenceRows::prop<double>(
            41, [](const OdDbUnderlayReferenceImpl& d) { return d.m_scale.sx; },
            [](OdDbUnderlayReferenceImpl& d, double v) { d.m_scale.sx = v; })
            .opt(1.0),
        UnderlayReferenceRows::prop<double>(
            42, [](const OdDbUnderlayReferenceImpl& d) { return d.m_scale.sy; },
            [](OdDbUnderlayReferenceImpl& d, double v) { d.m_scale.sy = v; })
            .opt(1.0),
        UnderlayReferenceRows::prop<double>(
            43, [](const OdDbUnderlayReferenceImpl& d) { return d.m_scale.sz; },
            [](OdDbUnderlayReferenceImpl& d, double v) { d.m_scale.sz = v; })
            .opt(1.0),
        UnderlayReferenceRows::field(50, &OdDbUnderlayReferenceImpl::m_rotation).opt(0.0),
        UnderlayReferenceRows::field(210, &OdDbUnderlayReferenceImpl::m_normal).opt(0.0, 0.0, 1.0),
        UnderlayReferenceRows::field(280, &OdDbUnderlayReferenceImpl::m_flags).opt(1),
        UnderlayReferenceRows::field(281, &OdDbUnderlayReferenceImpl::m_contrast).opt(75),
        UnderlayReferenceRows::field(282, &OdDbUnderlayReferenceImpl::m_fade).opt(25),
        UnderlayReferenceRows::custom(
            11,
            [](OdDbDxfFiler* filer, OdDbUnderlayReferenceImpl& d, OdDbObject*) {
              readPoint(filer, d.m_clip);
            },
            [](OdDbDxfFiler* filer, const OdDbUnderlayReferenceImpl& d, const OdDbObject*) {
              for (const OdGePoint2d& p : d.m_clip) filer->writePoint2d(11, p);
            }),
        // Only in memory: the boundary an inverted clip stands for.
        UnderlayReferenceRows::custom(
            170,
            [](OdDbDxfFiler* filer, OdDbUnderlayReferenceImpl& d, OdDbObject*) {
              const OdInt16 count = filer->readInt16();
              // A count from the data only reserves what the points then bring, up to a bound.
              if (count > 0) d.m_inverted.reserve(OdUInt32(std::min<OdInt16>(count, 4096)));
            },
            [](OdDbDxfFiler* filer, const OdDbUnderlayReferenceImpl& d, const OdDbObject*) {
              // A drawing file gets neither group 170 nor group 12; for those the inverted clip
              // goes through the flag and, in older releases, the round-trip record.
              if (!d.flag(OdDbUnderlayReferenceImpl::kClipInverted) ||
                  filer->filerKind() == OdDbFiler::kFileFiler)
                return;
              filer->writeInt16(170, OdInt16(d.invertedBoundary().size()));
              // Group 12 is written here, after its count, which is why the row for 12 below has a
              // reader and no writer.
              for (const OdGePoint2d& p : d.invertedBoundary()) filer->writePoint2d(12, p);
            }),
        UnderlayReferenceRows::custom(
            12,
            [](OdDbDxfFiler* filer, OdDbUnderlayReferenceImpl& d, OdDbObject*) {
              readPoint(filer, d.m_inverted);
            },
            nullptr),
    });

// The closed outline of a boundary: a rectangle for two corners.
OdGePoint3dArray outline(const OdGePoint2dArray& points)
{
  OdGePoint3dArray out;
  if (points.size() == 2) {
    const OdGePoint2d a = points[0], b = points[1];
    // The first corner is repeated to close the ring: (0,0) and (4,3) give (0,0), (4,0), (4,3),
    // (0,3), (0,0).
    for (const OdGePoint2d& p : {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y), a}) out.append(OdGePoint3d(p.x, p.y, 0.0));
    return out;
  }
  for (const OdGePoint2d& p : points) out.append(OdGePoint3d(p.x, p.y, 0.0));
  // A polygon gets its first point again unless it ends there already. An empty list stays empty,
  // and a single point stays one point.
  if (!points.isEmpty() && !points.first().isEqualTo(points.last())) out.append(out.first());
  return out;
}

// Two points as the lower-left and upper-right corners.
void normaliseCorners(OdGePoint2dArray& points)
{
  if (points.size() != 2) return;
  // x and y are ordered separately, so any two opposite corners will do: (5,1) and (2,4) become
  // (2,1) and (5,4). Lists of another length are left alone, since the order of a polygon's points
  // is its shape.
  if (points[1].x < points[0].x) std::swap(points[0].x, points[1].x);
  if (points[1].y < points[0].y) std::swap(points[0].y, points[1].y);
}

bool frameCondition(const OdDbUnderlayReference* reference, const OdGiCommonDraw* draw)
{
  // Screen and plot have separate answers because a frame can be shown without being plotted.
  return draw->context()->plotGeneration() ? reference->framePlotted() : reference->frameShown();
}

// The underlay transform pushed while the guard lives, unless it is the identity.
OdGiModelTransformPush underlayTransformPush(OdGiGeometry& geometry, const OdGeMatrix3d& m)
{
  // The caller must keep the result in a named variable; a discarded one would take the transform
  // off again before anything is drawn.
  return OdGiModelTransformPush(geometry, m, !m.isEqualTo(OdGeMatrix3d::kIdentity));
}

void drawOutline(OdGiGeometry& geometry, const OdGePoint2dArray& points)
{
  const OdGePoint3dArray line = outline(points);
  // An empty boundary or a single point has no outline and draws nothing.
  if (line.size() >= 2) geometry.polyline(OdInt32(line.size()), line.getPtr(), nullptr, -1);
}

OdDbDatabase* databaseOf(const OdDbUnderlayReference* reference)
{
  reference->assertReadEnabled();
  OdDbDatabase* database = reference->database();
  // Frame and snap settings have no default to fall back on, so asking for them on a reference
  // outside a database throws. This reaches the draw methods through frameCondition.
  if (!database) throw OdError(eNoDatabase);
  return database;
}
}  // namespace

// ---- the implementation: older files ---------------------------------------------------------

void OdDbUnderlayReferenceImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // The reference is left out of files of release 12 and before. Erasing needs write access, hence
  // the upgrade, and the base class is not called for an entity that goes away.
  if (version <= kDbRelease12) {
    // Counted under its kind, so that the save names it.
    odDbNoteSaveLoss(object);
    if (!object->isWriteEnabled()) object->upgradeOpen();
    object->erase(true);
    return;
  }
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  // Nothing needs replacing for releases after 2007, for a plain clip, or when no inverted
  // boundary is at hand.
  if (version > kDbRelease2007 || !flag(kClipInverted) || m_inverted.isEmpty()) return;
  OdDbHostAppServices* host = database() ? database()->appServices() : nullptr;
  // Without round-trip data the true boundary would have nowhere to go, so the clip is left
  // unchanged.
  if (!host || !host->getSAVEROUNDTRIP()) return;
  // Older files keep the clip that leaves the inside: the keyhole goes in its place, the true
  // boundary to the round-trip record.
  if (odDbWriteInvertedClipRoundTrip(object, m_clip, m_inverted)) {
    if (!object->isWriteEnabled()) object->upgradeOpen();
    // Done only once the record is written, since this overwrites the true boundary. completeLoad
    // turns the exchange round.
    m_clip = OdGePoint2dArray(m_inverted);
  }
}

void OdDbUnderlayReferenceImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  OdGePoint2dArray trueBoundary;
  if (odDbReadInvertedClipRoundTrip(object, m_clip, 1, trueBoundary)) {
    // The order matters: the loaded clip is the inverted boundary and has to be kept before the
    // true one replaces it. Without a round-trip record both lists stay as read.
    m_inverted = m_clip;
    m_clip = trueBoundary;
  }
}

// ---- accessors -------------------------------------------------------------------------------

OdGePoint3d OdDbUnderlayReference::position() const
{
  const OdDbUnderlayReferenceImpl* impl = readImpl(this);
  return OdGeMatrix3d::planeToWorld(impl->m_normal) * impl->m_position;
}

void OdDbUnderlayReference::setPosition(const OdGePoint3d& position)
{
  OdDbUnderlayReferenceImpl* impl = writeImpl(this);
  // Stored in the plane of the current normal, so a caller that changes both has to set the normal
  // first.
  impl->m_position = OdGeMatrix3d::worldToPlane(impl->m_normal) * position;
}

OdGeScale3d OdDbUnderlayReference::scaleFactors() const { return readImpl(this)->m_scale; }
void OdDbUnderlayReference::setScaleFactors(const OdGeScale3d& scale) { writeImpl(this)->m_scale = scale; }
double OdDbUnderlayReference::rotation() const { return readImpl(this)->m_rotation; }
void OdDbUnderlayReference::setRotation(double rotation) { writeImpl(this)->m_rotation = rotation; }
OdGeVector3d OdDbUnderlayReference::normal() const { return readImpl(this)->m_normal; }
// The stored position is not converted, so a new normal also moves the reference in the world.
void OdDbUnderlayReference::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = normal; }
OdGeMatrix3d OdDbUnderlayReference::underlayTransform() const { return readImpl(this)->transform(); }
OdDbObjectId OdDbUnderlayReference::definitionId() const { return readImpl(this)->m_definitionId; }

void OdDbUnderlayReference::setDefinitionId(const OdDbObjectId& id)
{
  OdDbUnderlayReferenceImpl* impl = writeImpl(this);
  // The definition keeps this reference in its reactor list, so both the old and the new one are
  // opened for write. The old one goes out of scope before the new one is opened, which lets the
  // same id be set again. A null id or missing object is skipped.
  if (OdDbUnderlayDefinitionPtr old = openDefinition(impl->m_definitionId, OdDbObject::kForWrite))
    old->removePersistentReactor(objectId());
  impl->m_definitionId = id;
  if (OdDbUnderlayDefinitionPtr definition = openDefinition(id, OdDbObject::kForWrite))
    definition->addPersistentReactor(objectId());
}

const OdGePoint2dArray& OdDbUnderlayReference::clipBoundary() const { return readImpl(this)->m_clip; }

void OdDbUnderlayReference::setClipBoundary(const OdGePoint2d* points, OdUInt32 count)
{
  OdDbUnderlayReferenceImpl* impl = writeImpl(this);
  // The points are copied; a count of 0 removes the clip.
  impl->m_clip.clear();
  for (OdUInt32 i = 0; i < count; ++i) impl->m_clip.append(points[i]);
  // The inverted boundary was made for the old clip and would cut the wrong area.
  impl->m_inverted.clear();
}

bool OdDbUnderlayReference::isClipOn() const
{
  // The flag alone does not clip; drawing also asks for a boundary that is not empty.
  return readImpl(this)->flag(OdDbUnderlayReferenceImpl::kClipOn);
}
void OdDbUnderlayReference::setIsClipOn(bool on)
{
  writeImpl(this)->setFlag(OdDbUnderlayReferenceImpl::kClipOn, on);
}
bool OdDbUnderlayReference::isOn() const { return readImpl(this)->flag(OdDbUnderlayReferenceImpl::kShown); }
void OdDbUnderlayReference::setIsOn(bool on)
{
  // Hides the content, not the frame, which the viewport draw still adds when its setting asks for
  // it.
  writeImpl(this)->setFlag(OdDbUnderlayReferenceImpl::kShown, on);
}
bool OdDbUnderlayReference::isMonochrome() const
{
  return readImpl(this)->flag(OdDbUnderlayReferenceImpl::kMonochrome);
}
void OdDbUnderlayReference::setIsMonochrome(bool on)
{
  writeImpl(this)->setFlag(OdDbUnderlayReferenceImpl::kMonochrome, on);
}
bool OdDbUnderlayReference::isAdjustedForBackground() const
{
  return readImpl(this)->flag(OdDbUnderlayReferenceImpl::kAdjusted);
}
void OdDbUnderlayReference::setIsAdjustedForBackground(bool on)
{
  writeImpl(this)->setFlag(OdDbUnderlayReferenceImpl::kAdjusted, on);
}
bool OdDbUnderlayReference::isClipInverted() const
{
  return readImpl(this)->flag(OdDbUnderlayReferenceImpl::kClipInverted);
}

void OdDbUnderlayReference::setIsClipInverted(bool on)
{
  OdDbUnderlayReferenceImpl* impl = writeImpl(this);
  impl->setFlag(OdDbUnderlayReferenceImpl::kClipInverted, on);
  // Dropped when turning on as well as off, so no earlier boundary comes back; until another is
  // supplied, m_clip stands in.
  impl->m_inverted.clear();
}

OdUInt8 OdDbUnderlayReference::contrast() const { return readImpl(this)->m_contrast; }
void OdDbUnderlayReference::setContrast(OdUInt8 contrast) { writeImpl(this)->m_contrast = contrast; }
OdUInt8 OdDbUnderlayReference::fade() const { return readImpl(this)->m_fade; }
void OdDbUnderlayReference::setFade(OdUInt8 fade) { writeImpl(this)->m_fade = fade; }

// ---- layer overrides -------------------------------------------------------------------------

OdUInt32 OdDbUnderlayReference::underlayLayerCount() const
{
  OdDbUnderlayItemPtr item;
  // Content that is not loaded counts as having no layers, so loops over the layers do nothing.
  return loadedItem(readImpl(this)->m_definitionId, item) == eOk ? item->underlayLayerCount() : 0;
}

OdResult OdDbUnderlayReference::getUnderlayLayer(int index, OdDbUnderlayLayer& layer) const
{
  OdDbUnderlayItemPtr item;
  OdResult result = loadedItem(readImpl(this)->m_definitionId, item);
  if (result != eOk) return result;
  result = item->getUnderlayLayer(index, layer);
  if (result != eOk) return result;
  // The extended data decides the state, whatever the item reported: 0 for a listed name, 1 for
  // the rest. The leading application name has another group code and is passed over.
  for (OdResBufPtr rb = xData(kLayerOverrides); !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1000 && rb->getString() == layer.name()) {
      layer.setState(0);
      return eOk;
    }
  layer.setState(1);
  return result;
}

OdResult OdDbUnderlayReference::setUnderlayLayer(int index, const OdDbUnderlayLayer& layer)
{
  assertWriteEnabled();
  OdDbUnderlayItemPtr item;
  OdResult result = loadedItem(implOf(this)->m_definitionId, item);
  if (result != eOk) return result;
  OdDbUnderlayLayer named;
  // The name comes from the item at this index; of the caller's layer only the state is used.
  result = item->getUnderlayLayer(index, named);
  if (result != eOk) return result;
  OdResBufPtr chain = xData(kLayerOverrides);
  OdResBuf* before = chain.get();
  // before trails one entry behind rb so that a match can be unlinked. It starts at the
  // application name, which is therefore never removed.
  for (OdResBuf* rb = chain.isNull() ? nullptr : chain->next().get(); rb; before = rb, rb = rb->next().get()) {
    if (rb->restype() != 1000 || rb->getString() != named.name()) continue;
    if (layer.state() != 0) {
      // With the name, A and B in the chain, giving B a state other than 0 links A past it and
      // leaves the name and A. A listed layer set to 0 again needs no change.
      before->setNext(rb->next().get());
      setXData(chain.get());
    }
    return eOk;
  }
  if (layer.state() != 0) return eOk;
  if (chain.isNull()) {
    // The application name is registered before extended data is stored under it.
    if (OdDbDatabase* db = database()) db->newRegApp(kLayerOverrides);
    chain = OdResBuf::newRb(1001);
    chain->setString(kLayerOverrides);
    before = chain.get();
  }
  OdResBufPtr name = OdResBuf::newRb(1000);
  name->setString(named.name());
  // Added at the end of the chain, after the overrides that are there already.
  OdResBuf::last(before)->setNext(name.get());
  setXData(chain.get());
  return eOk;
}

// ---- transform -------------------------------------------------------------------------------

OdResult OdDbUnderlayReference::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbUnderlayReferenceImpl* impl = writeImpl(this);
  const OdGeMatrix3d t = xform * impl->transform();
  const OdGeVector3d x = t.getCsXAxis(), y = t.getCsYAxis(), z = t.getCsZAxis();
  // Scale factors and one angle cannot express a shear, so the transformed axes must still be at
  // right angles. The refusals come before any field is written, which leaves the reference as it
  // was.
  if (!x.isPerpendicularTo(y) || !y.isPerpendicularTo(z) || !x.isPerpendicularTo(z)) return eCannotTransformByNonOrthoMatrix;
  if (z.length() <= 1e-10) return eCannotTransformByNonOrthoMatrix;
  // The normal follows the transformed z axis, so a negative z scale turns into a reversed normal
  // with a positive factor.
  const OdGeVector3d normal = z / z.length();
  OdGeMatrix3d r = OdGeMatrix3d::worldToPlane(normal) * t;
  OdGeScale3d scale(r.getCsXAxis().length(), r.getCsYAxis().length(), r.getCsZAxis().length());
  // Lengths lose the sign of a mirroring, and it goes into the x factor. Mirroring x of an
  // unturned unit reference gives the x axis (-1,0,0) and sx = -1; dividing by it restores
  // (1,0,0), so the rotation stays 0.
  if (!(r.det() > 0.0)) scale.sx = -scale.sx;
  const double factors[3] = {scale.sx, scale.sy, scale.sz};
  for (int column = 0; column < 3; ++column)
    if (factors[column] != 0.0)
      for (int row = 0; row < 3; ++row) r[row][column] /= factors[column];
  double rotation = std::atan2(r[1][0], r[0][0]);
  // Brings the angle into 0 to 2 pi: a quarter turn clockwise gives -pi/2 and is stored as 3 pi/2.
  if (rotation < 0.0) rotation += 2.0 * M_PI;
  impl->m_normal = normal;
  impl->m_scale = scale;
  impl->m_rotation = rotation;
  // The fourth column was left out of the scaling above, so it is still the position in the plane
  // of the new normal.
  impl->m_position = OdGePoint3d(r[0][3], r[1][3], r[2][3]);
  return eOk;
}

// ---- filing ----------------------------------------------------------------------------------

ODDB_DEFINE_FILING(OdDbUnderlayReference, OdDbEntity, kUnderlayDxf)

// ---- drawing and snaps -----------------------------------------------------------------------

bool OdDbUnderlayReference::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbUnderlayReferenceImpl* impl = readImpl(this);
  // False asks for the viewport draw, which can still show the frame of hidden content.
  if (!impl->flag(OdDbUnderlayReferenceImpl::kShown)) return false;
  OdDbUnderlayDefinitionPtr definition = openDefinition(impl->m_definitionId);
  if (definition.isNull()) return true;
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  const OdGiRegenType regen = worldDraw->regenType();
  if (!definition->isLoaded()) {
    // The placeholder is meant for views of the drawing; other passes, extents among them, get
    // nothing from it.
    if (regen != kOdGiStandardDisplay && regen != kOdGiHideOrShadeCommand && regen != kOdGiRenderCommand) return true;
    const OdGiModelTransformPush scope = underlayTransformPush(geometry, impl->transform());
    OdGiTextStyle style;
    if (impl->database()) odDbGetGiTextStyle(impl->database()->getFirstTextStyleId(), style);
    style.setTextSize(0.2);
    const OdString lines[3] = {OdString(OD_T("Sheet: ")) + definition->itemName(),
                               OdString(OD_T("File: ")) + definition->sourceFileName(),
                               OdString(OD_T("Missing or invalid reference"))};
    double y = 0.0;
    for (const OdString& line : lines) {
      // Underlay coordinates, so the text is placed, turned and scaled like the content would be.
      // The lines go upwards at 0, 1/3 and 2/3, the sheet name lowest.
      geometry.text(OdGePoint3d(0.0, y, 0.0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), line.c_str(), -1, false, &style);
      y += 0.3333333333333333;
    }
    return true;
  }
  OdDbUnderlayItemPtr item = definition->underlayItem();
  OdUnderlayDrawSettings settings;
  settings.contrast = impl->m_contrast;
  settings.fade = impl->m_fade;
  settings.monochrome = impl->flag(OdDbUnderlayReferenceImpl::kMonochrome);
  settings.adjustedForBackground = impl->flag(OdDbUnderlayReferenceImpl::kAdjusted);
  const OdGiModelTransformPush scope = underlayTransformPush(geometry, impl->transform());
  OdGiClipBoundary clip;
  clip.m_vNormal = impl->m_normal;
  clip.m_ptPoint = impl->m_position;
  clip.m_xInverseBlockRefXForm = impl->transform().inverse();
  const bool clipped = impl->flag(OdDbUnderlayReferenceImpl::kClipOn) && !impl->m_clip.isEmpty();
  if (regen == kOdGiForExtents) {
    // For extents the frame stands in for the content: the clip if it is in use, else the item's
    // own extents. It works on a copy, since ordering the corners would change the stored clip.
    OdGePoint2dArray boundary = impl->m_clip;
    if (!clipped) {
      boundary.resize(2);
      item->getExtents(boundary[0], boundary[1]);
    }
    normaliseCorners(boundary);
    if (frameCondition(this, worldDraw)) drawOutline(geometry, boundary);
    return true;
  }
  if (clipped) {
    clip.m_Points =
        impl->flag(OdDbUnderlayReferenceImpl::kClipInverted) ? impl->invertedBoundary() : impl->m_clip;
    // An inverted boundary keeps its points as they are; only the plain clip has its corners put
    // in order.
    if (!impl->flag(OdDbUnderlayReferenceImpl::kClipInverted)) normaliseCorners(clip.m_Points);
    // clip must outlive the drawing up to the matching pop, which depends on the same condition.
    geometry.pushClipBoundary(&clip);
  }
  item->worldDraw(worldDraw, settings);
  if (clipped) geometry.popClipBoundary();
  // Layer states and the frame depend on the viewport draw, so it has to run as well.
  return false;
}

void OdDbUnderlayReference::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  const OdDbUnderlayReferenceImpl* impl = readImpl(this);
  OdDbUnderlayDefinitionPtr definition = openDefinition(impl->m_definitionId);
  if (definition.isNull() || !definition->isLoaded()) return;
  OdDbUnderlayItemPtr item = definition->underlayItem();
  if (item.isNull()) return;
  OdUnderlayDrawSettings settings;
  settings.contrast = impl->m_contrast;
  settings.fade = impl->m_fade;
  settings.monochrome = impl->flag(OdDbUnderlayReferenceImpl::kMonochrome);
  settings.adjustedForBackground = impl->flag(OdDbUnderlayReferenceImpl::kAdjusted);
  const OdUInt32 layers = underlayLayerCount();
  settings.layers.resize(layers);
  // Layer states are collected here and not in the world draw, through getUnderlayLayer so that
  // overrides count.
  for (OdUInt32 i = 0; i < layers; ++i) getUnderlayLayer(int(i), settings.layers[i]);
  OdGiViewportGeometry& geometry = viewportDraw->geometry();
  const OdGiModelTransformPush scope = underlayTransformPush(geometry, impl->transform());
  OdGiClipBoundary clip;
  clip.m_vNormal = impl->m_normal;
  clip.m_ptPoint = impl->m_position;
  if (impl->flag(OdDbUnderlayReferenceImpl::kClipOn) && !impl->m_clip.isEmpty()) {
    clip.m_Points = impl->m_clip;
  } else {
    // Without a clip the content's extents take its place, so this pass has a boundary for both
    // clipping and frame.
    clip.m_Points.resize(2);
    item->getExtents(clip.m_Points[0], clip.m_Points[1]);
  }
  normaliseCorners(clip.m_Points);
  if (impl->flag(OdDbUnderlayReferenceImpl::kShown)) {
    if (impl->flag(OdDbUnderlayReferenceImpl::kClipInverted)) clip.m_Points = impl->invertedBoundary();
    geometry.pushClipBoundary(&clip);
    item->viewportDraw(viewportDraw, settings);
    geometry.popClipBoundary();
  }
  // Outside the test for kShown, so hidden content keeps its frame. It runs after the pop, so the
  // clip does not cut its own outline.
  if (frameCondition(this, viewportDraw)) drawOutline(geometry, clip.m_Points);
}

OdResult OdDbUnderlayReference::subGetOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                                                  const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                                  OdGePoint3dArray& snapPoints) const
{
  const OdDbUnderlayReferenceImpl* impl = readImpl(this);
  // A grip points extension registered for the class takes over completely, even when the content
  // is not loaded.
  if (OdDbGripPointsPEPtr pe = OdDbGripPointsPE::castFrom(this))
    return pe->getOsnapPoints(this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
  OdDbUnderlayItemPtr item;
  const OdResult result = loadedItem(impl->m_definitionId, item);
  if (result != eOk) return result;
  return item->getOsnapPoints(impl->transform(), osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
}

// ---- the kinds -------------------------------------------------------------------------------

bool OdDbDwfReference::frameShown() const { return databaseOf(this)->getDWFFRAME() != 0; }
// 1 shows and plots the frame, 0 does neither, and another value such as 2 shows it without
// plotting. The DGN and PDF settings are read the same way.
bool OdDbDwfReference::framePlotted() const { return databaseOf(this)->getDWFFRAME() == 1; }
// The snap setting comes from the host services and not from the drawing, unlike the frame
// setting; a database is needed all the same to reach them.
bool OdDbDwfReference::contentSnapOn() const { return databaseOf(this)->appServices()->getDWFOSNAP(); }
bool OdDbDgnReference::frameShown() const { return databaseOf(this)->getDGNFRAME() != 0; }
bool OdDbDgnReference::framePlotted() const { return databaseOf(this)->getDGNFRAME() == 1; }
bool OdDbDgnReference::contentSnapOn() const { return databaseOf(this)->appServices()->getDGNOSNAP(); }
bool OdDbPdfReference::frameShown() const { return databaseOf(this)->getPDFFRAME() != 0; }
bool OdDbPdfReference::framePlotted() const { return databaseOf(this)->getPDFFRAME() == 1; }
bool OdDbPdfReference::contentSnapOn() const { return databaseOf(this)->appServices()->getPDFOSNAP(); }
OdUInt32 OdDbPdfReference::subSetAttributes(OdGiDrawableTraits* traits) const
{
  // Keeps what the base class reports and adds one bit, which the other two kinds do not.
  return OdDbUnderlayReference::subSetAttributes(traits) | 0x100;
}
