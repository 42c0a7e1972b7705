// OdDbViewport: run-time class, construction and the checked accessors of the fields.
#include "database/layouts/OdDbViewport.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Gives viewport entities their accessors, which reach the stored fields through readImpl and
// writeImpl. Most on/off properties share one status word, m_status, and some of its bits record
// the opposite of what the getter reports. The UCS setters funnel into the shared functions of
// OdDbViewInfo, which clear the links to named and base UCSs, so such links are written
// afterwards. Viewport number and status are not stored values here but are asked from the layout
// helpers. The frozen layers are a plain list of ids, searched from end to end.
ODDB_DEFINE_MAP_CLASS(OdDbViewport, OdDbViewportImpl)

OdDbViewport::OdDbViewport(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbViewport::~OdDbViewport() = default;

namespace
{
// The bits for front clip, off, grid beyond limits and free subdivision are negative: a status
// word of 0 means a viewport that is on, with its front clip at the eye and a grid that is bound
// to the limits and restricted in subdivision.
const OdUInt32 kFrontClipNotAtEye = 0x10;
const OdUInt32 kOff = 0x20000;
const OdUInt32 kGridBeyondLimits = 0x40000;
const OdUInt32 kGridAdaptive = 0x80000;
const OdUInt32 kGridSubdivisionFree = 0x100000;
const OdUInt32 kGridFollow = 0x200000;

bool hasViewportFlag(const OdDbViewport* viewport, OdUInt32 bit) { return (readImpl(viewport)->m_status & bit) != 0; }

// Changes one bit and keeps the others, including bits such as 0x1000, 0x2000 and 0x8000 that have
// no accessor here. With a status of 0x300, switching 0x200 off leaves 0x100.
void putViewportFlag(OdDbViewport* viewport, OdUInt32 bit, bool on)
{
  OdUInt32& status = writeImpl(viewport)->m_status;
  status = on ? (status | bit) : (status & ~bit);
}

// A linear search, so freezing many layers costs the length of the list for each id.
bool holds(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id)
{
  for (unsigned i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return true;
  return false;
}
}  // namespace

// A plain field: getter with read access, setter with write access.
#define ODDB_VIEWPORT_FIELD(Type, getter, setter, member)                           \
  Type OdDbViewport::getter() const { return readImpl(this)->member; }              \
  void OdDbViewport::setter(const Type& value) { writeImpl(this)->member = value; }
// Differs from the macro above only in taking the value by copy, for small types.
#define ODDB_VIEWPORT_VALUE(Type, getter, setter, member)                           \
  Type OdDbViewport::getter() const { return readImpl(this)->member; }              \
  void OdDbViewport::setter(Type value) { writeImpl(this)->member = value; }

// These setters store what they are given, without a range check and without adjusting related
// fields. Fields that need a check or a rule have setters written out below.
ODDB_VIEWPORT_FIELD(OdGePoint3d, centerPoint, setCenterPoint, m_centerPoint)
ODDB_VIEWPORT_VALUE(double, width, setWidth, m_width)
ODDB_VIEWPORT_VALUE(double, height, setHeight, m_height)
ODDB_VIEWPORT_FIELD(OdGePoint3d, viewTarget, setViewTarget, m_viewTarget)
ODDB_VIEWPORT_FIELD(OdGeVector3d, viewDirection, setViewDirection, m_viewDirection)
ODDB_VIEWPORT_VALUE(double, viewHeight, setViewHeight, m_viewHeight)
ODDB_VIEWPORT_FIELD(OdGePoint2d, viewCenter, setViewCenter, m_viewCenter)
ODDB_VIEWPORT_VALUE(double, twistAngle, setTwistAngle, m_twistAngle)
ODDB_VIEWPORT_VALUE(double, lensLength, setLensLength, m_lensLength)
ODDB_VIEWPORT_VALUE(double, frontClipDistance, setFrontClipDistance, m_frontClip)
ODDB_VIEWPORT_VALUE(double, backClipDistance, setBackClipDistance, m_backClip)
ODDB_VIEWPORT_VALUE(OdInt16, circleSides, setCircleSides, m_circleSides)
ODDB_VIEWPORT_VALUE(double, snapAngle, setSnapAngle, m_snapAngle)
ODDB_VIEWPORT_FIELD(OdGePoint2d, snapBase, setSnapBase, m_snapBase)
ODDB_VIEWPORT_VALUE(OdInt16, snapIsoPair, setSnapIsoPair, m_snapIsoPair)
ODDB_VIEWPORT_FIELD(OdGeVector2d, gridIncrement, setGridIncrement, m_gridIncrement)
ODDB_VIEWPORT_VALUE(OdInt16, gridMajor, setGridMajor, m_gridMajor)
ODDB_VIEWPORT_VALUE(double, elevation, setElevation, m_elevation)
ODDB_VIEWPORT_VALUE(bool, isUcsSavedWithViewport, setUcsPerViewport, m_ucsPerViewport)
ODDB_VIEWPORT_FIELD(OdString, plotStyleSheet, setPlotStyleSheet, m_plotStyleSheet)
OdDbObjectId OdDbViewport::nonRectClipEntityId() const { return readImpl(this)->m_clipEntityId; }

// setShadePlotId and the one-argument setShadePlot each change one half of the pair; the
// two-argument setShadePlot sets mode and id together.
ODDB_VIEWPORT_FIELD(OdDbObjectId, shadePlotId, setShadePlotId, m_shadePlotId)
ODDB_VIEWPORT_VALUE(OdInt16, shadePlot, setShadePlot, m_shadePlotMode)
ODDB_VIEWPORT_FIELD(OdDbObjectId, background, setBackground, m_backgroundId)
ODDB_VIEWPORT_FIELD(OdDbObjectId, visualStyle, setVisualStyle, m_visualStyleId)
ODDB_VIEWPORT_VALUE(bool, isDefaultLightingOn, setDefaultLightingOn, m_defaultLightingOn)
ODDB_VIEWPORT_VALUE(double, brightness, setBrightness, m_brightness)
ODDB_VIEWPORT_VALUE(double, contrast, setContrast, m_contrast)
ODDB_VIEWPORT_FIELD(OdCmColor, ambientLightColor, setAmbientLightColor, m_ambientColor)

int OdDbViewport::renderMode() const { return readImpl(this)->m_renderMode; }
// A mode outside 0 to 6 is stored as 0 and not refused: both 7 and -1 read back as 0.
void OdDbViewport::setRenderMode(int mode) { writeImpl(this)->m_renderMode = checkedRenderMode(mode); }
int OdDbViewport::defaultLightingType() const { return readImpl(this)->m_defaultLightingType; }
void OdDbViewport::setDefaultLightingType(int type) { writeImpl(this)->m_defaultLightingType = OdUInt8(type); }
void OdDbViewport::setShadePlot(OdInt16 mode, const OdDbObjectId& id)
{
  OdDbViewportImpl* impl = writeImpl(this);
  impl->m_shadePlotMode = mode;
  impl->m_shadePlotId = id;
}
OdDbObjectId OdDbViewport::sunId() const { return readImpl(this)->m_sunId; }
OdDbObjectId OdDbViewport::ucsName() const { return readImpl(this)->m_namedUcsId; }
// Reads a field of its own, not the 0x40 status bit behind isUcsIconAtOrigin; setting that bit
// does not change this answer.
bool OdDbViewport::isUcsIconAtUcsOrigin() const { return readImpl(this)->m_ucsIconAtOrigin; }

void OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  const OdDbViewportImpl* impl = readImpl(this);
  origin = impl->m_ucsOrigin;
  xAxis = impl->m_ucsXAxis;
  yAxis = impl->m_ucsYAxis;
}

// Axes need not have unit length but must be perpendicular, otherwise OdError eInvalidAxis leaves
// the old UCS in place. Success also drops the named and base UCS and the orthographic type.
void OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  odDbSetUcsAxes(*writeImpl(this), origin, xAxis, yAxis);
}

// Goes through setUcs so that the links to named and base UCSs are cleared as well.
void OdDbViewport::setUcsToWorld() { setUcs(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)); }

// Copies the record's origin and axes as they are now and remembers its id. Later edits of the
// record do not reach the copied values by themselves, and the viewport's elevation stays as it
// was.
void OdDbViewport::setUcs(const OdDbObjectId& ucsId)
{
  OdDbObjectPtr object = ucsId.openObjectOrThrow(kForRead);
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::castFrom(object.get());
  // Both the failed open and the wrong class throw before anything is written.
  if (ucs.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbUCSTableRecord::desc());
  setUcs(ucs->origin(), ucs->xAxis(), ucs->yAxis());
  // Has to follow the setUcs call, which clears the named id; written earlier, the link would be
  // lost.
  OdDbViewportImpl* impl = writeImpl(this);
  impl->m_namedUcsId = ucsId;
  impl->m_baseUcsId.setNull();
}

namespace
{
// The viewport's own database wins; the one passed in counts only for a viewport that is not in a
// database yet.
OdDbDatabase* ucsDatabase(const OdDbViewport* viewport, OdDbDatabase* given)
{
  return viewport->database() ? viewport->database() : given;
}
}  // namespace

void OdDbViewport::setUcs(int orthoType, OdDbDatabase* database)
{
  OdDbDatabase* db = ucsDatabase(this, database);
  if (!db) throw OdError(eNoDatabase);
  // Computed aside so that a refusal changes nothing.
  OdUCSInfo ucs = *readImpl(this);
  // The overall viewport shows paper space, so it is measured from PUCSBASE; other viewports use
  // UCSBASE.
  odDbSetOrthographicUcs(ucs, db, !odDbIsOverallViewport(this), orthoType);
  // The cast limits the assignment to the UCS part of the implementation object. The elevation
  // came along in the copy and so keeps its value.
  static_cast<OdUCSInfo&>(*writeImpl(this)) = ucs;
}

// True only while the stored base is still the drawing's current base UCS, so a change of UCSBASE
// or PUCSBASE can turn the answer to false with the viewport untouched. Two null ids count as
// equal, which covers a drawing without a base UCS. orthoType receives the stored type even when
// the result is false.
bool OdDbViewport::isUcsOrthographic(int& orthoType, OdDbDatabase* database) const
{
  const OdDbViewportImpl* impl = readImpl(this);
  orthoType = impl->m_orthoUcsType;
  if (orthoType < 1 || orthoType > 6) return false;
  OdDbDatabase* db = ucsDatabase(this, database);
  if (!db) return false;
  // number() is -1 for an off or erased viewport and 1 or less also selects the paper base; an
  // active viewport numbered 3 is compared with UCSBASE.
  const bool paper = (impl->m_status & kOff) != 0 || number() < 2;
  return impl->m_baseUcsId == (paper ? db->getPUCSBASE() : db->getUCSBASE());
}

OdInt16 OdDbViewport::number() const { return number(false); }
OdInt16 OdDbViewport::number(bool skipErased) const
{
  const OdDbViewportImpl* impl = readImpl(this);
  // This path goes straight to the layout, without the test of the off bit and the erased state
  // below.
  if (skipErased) return odDbLayoutViewportNumber(this, true);
  // An off or erased viewport answers -1 without asking the layout.
  if ((impl->m_status & kOff) != 0 || isErased()) return -1;
  return odDbLayoutViewportNumber(this, false);
}
OdInt16 OdDbViewport::status() const
{
  // Nothing in this method calls readImpl, so the read access is asserted explicitly.
  assertReadEnabled();
  return odDbLayoutViewportStatus(this);
}

OdGeVector2d OdDbViewport::snapIncrement() const { return readImpl(this)->m_snapIncrement; }
void OdDbViewport::setSnapIncrement(const OdGeVector2d& increment)
{
  // Asserted ahead of the early return, so that an ignored increment still demands an object open
  // for write.
  assertWriteEnabled();
  // Both values must be positive, at least 1e-13, or the whole call is ignored without an error:
  // (0.5, 0) leaves x unchanged too.
  if (increment.x < 1e-13 || increment.y < 1e-13) return;
  writeImpl(this)->m_snapIncrement = increment;
}

// A status bit with a getter and a setter pair.
#define ODDB_VIEWPORT_FLAG(getter, on, off, bit)          \
  bool OdDbViewport::getter() const { return hasViewportFlag(this, bit); } \
  void OdDbViewport::on() { putViewportFlag(this, bit, true); }            \
  void OdDbViewport::off() { putViewportFlag(this, bit, false); }
// Each pair only moves its bit. setLocked, for one, does not stop the setters in this file from
// changing the view, and setNonRectClipOn does not look at the clip entity id.
ODDB_VIEWPORT_FLAG(isPerspectiveOn, setPerspectiveOn, setPerspectiveOff, 0x1)
ODDB_VIEWPORT_FLAG(isFrontClipOn, setFrontClipOn, setFrontClipOff, 0x2)
ODDB_VIEWPORT_FLAG(isBackClipOn, setBackClipOn, setBackClipOff, 0x4)
ODDB_VIEWPORT_FLAG(isUcsFollowModeOn, setUcsFollowModeOn, setUcsFollowModeOff, 0x8)
ODDB_VIEWPORT_FLAG(isUcsIconVisible, setUcsIconVisible, setUcsIconInvisible, 0x20)
ODDB_VIEWPORT_FLAG(isUcsIconAtOrigin, setUcsIconAtOrigin, setUcsIconAtCorner, 0x40)
ODDB_VIEWPORT_FLAG(isFastZoomOn, setFastZoomOn, setFastZoomOff, 0x80)
ODDB_VIEWPORT_FLAG(isSnapOn, setSnapOn, setSnapOff, 0x100)
ODDB_VIEWPORT_FLAG(isGridOn, setGridOn, setGridOff, 0x200)
ODDB_VIEWPORT_FLAG(isSnapIsometric, setSnapIsometric, setSnapStandard, 0x400)
ODDB_VIEWPORT_FLAG(hiddenLinesRemoved, removeHiddenLines, showHiddenLines, 0x800)
ODDB_VIEWPORT_FLAG(isLocked, setLocked, setUnlocked, 0x4000)
ODDB_VIEWPORT_FLAG(isNonRectClipOn, setNonRectClipOn, setNonRectClipOff, 0x10000)

// The bit records that the front clip is away from the eye.
bool OdDbViewport::isFrontClipAtEyeOn() const { return !hasViewportFlag(this, kFrontClipNotAtEye); }
// On clears the bit and off sets it, the reverse of the pairs above.
void OdDbViewport::setFrontClipAtEyeOn() { putViewportFlag(this, kFrontClipNotAtEye, false); }
void OdDbViewport::setFrontClipAtEyeOff() { putViewportFlag(this, kFrontClipNotAtEye, true); }

// Without the layout's viewport list the off bit alone decides.
void OdDbViewportImpl::takeOnStateAsRead(bool on) { m_status = on ? (m_status & ~kOff) : (m_status | kOff); }

bool OdDbViewport::isOn() const { return !hasViewportFlag(this, kOff); }
void OdDbViewport::setOn() { putViewportFlag(this, kOff, false); }
// Has effects beyond isOn: number() then gives -1, and isUcsOrthographic compares with PUCSBASE.
void OdDbViewport::setOff() { putViewportFlag(this, kOff, true); }

bool OdDbViewport::isGridBoundToLimits() const { return !hasViewportFlag(this, kGridBeyondLimits); }
// Inverted on the way in as in the getter, because the bit means that the grid goes beyond the
// limits.
void OdDbViewport::setGridBoundToLimits(bool bound) { putViewportFlag(this, kGridBeyondLimits, !bound); }
bool OdDbViewport::isGridAdaptive() const { return hasViewportFlag(this, kGridAdaptive); }
void OdDbViewport::setGridAdaptive(bool adaptive) { putViewportFlag(this, kGridAdaptive, adaptive); }
bool OdDbViewport::isGridSubdivisionRestricted() const { return !hasViewportFlag(this, kGridSubdivisionFree); }
// The bit stands for free subdivision, so restricted = true clears it.
void OdDbViewport::setGridSubdivisionRestricted(bool restricted)
{
  putViewportFlag(this, kGridSubdivisionFree, !restricted);
}
bool OdDbViewport::isGridFollow() const { return hasViewportFlag(this, kGridFollow); }
void OdDbViewport::setGridFollow(bool follow) { putViewportFlag(this, kGridFollow, follow); }

// Appends to ids without emptying it first. Erased layers are left out of the result but stay in
// the stored list.
void OdDbViewport::getFrozenLayerList(OdArray<OdDbObjectId>& ids) const
{
  const OdArray<OdDbObjectId>& frozen = readImpl(this)->m_frozenLayers;
  for (unsigned i = 0; i < frozen.size(); ++i)
    if (!frozen[i].isErased()) ids.append(frozen[i]);
}

// Each id is checked against the growing list, so repeats within ids are dropped too: with A
// frozen, the input A, B, B leaves A, B.
void OdDbViewport::freezeLayersInViewport(const OdArray<OdDbObjectId>& ids)
{
  OdArray<OdDbObjectId>& frozen = writeImpl(this)->m_frozenLayers;
  // Room for the worst case, in which no id is frozen yet.
  frozen.reserve(frozen.size() + ids.size());
  for (unsigned i = 0; i < ids.size(); ++i)
    if (!holds(frozen, ids[i])) frozen.append(ids[i]);
}

void OdDbViewport::thawLayersInViewport(const OdArray<OdDbObjectId>& ids)
{
  OdArray<OdDbObjectId>& frozen = writeImpl(this)->m_frozenLayers;
  // Every occurrence of an id is removed. Walking from the end means that a removal shifts only
  // entries already visited, and the test before the decrement keeps the unsigned index from
  // wrapping on an empty list. Ids that are not frozen are passed over.
  for (unsigned i = 0; i < ids.size(); ++i)
    for (unsigned j = frozen.size(); j-- > 0;)
      if (frozen[j] == ids[i]) frozen.removeAt(j);
}

void OdDbViewport::thawAllLayersInViewport() { writeImpl(this)->m_frozenLayers.clear(); }

// Searches the stored list as it is, so an erased layer that getFrozenLayerList leaves out still
// counts as frozen here.
bool OdDbViewport::isLayerFrozenInViewport(const OdDbObjectId& id) const
{
  return holds(readImpl(this)->m_frozenLayers, id);
}

#undef ODDB_VIEWPORT_FIELD
#undef ODDB_VIEWPORT_VALUE
#undef ODDB_VIEWPORT_FLAG
