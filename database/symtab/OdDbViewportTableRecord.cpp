// OdDbViewportTableRecord: accessors, the corner check, DWG, DXF and R12 DXF filing, the audit
// and the defaults of a new drawing's active viewport.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbViewportTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/objects/render/OdDbSun.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"

ODDB_DEFINE_MAP_CLASS(OdDbViewportTableRecord, OdDbViewportTableRecordImpl)

OdDbViewportTableRecord::OdDbViewportTableRecord(OdDbObjectImpl* impl) : OdDbAbstractViewTableRecord(impl) {}
OdDbViewportTableRecord::~OdDbViewportTableRecord() = default;

namespace
{

// The width over the height of the window a new drawing's viewport starts with.
const double kDefaultAspect = 0.5068493151;

// Both ends count as inside, so 0.0 and 1.0 pass. A NaN coordinate fails each comparison and is
// treated as out of range.
bool inUnitRange(const OdGePoint2d& p) { return p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0; }
}  // namespace

// Starts the record with an imperial view 9 units high. The drawing's own active viewport gets its
// values from setActiveViewportDefaults instead, which also knows the metric case.
OdDbViewportTableRecordImpl::OdDbViewportTableRecordImpl()
{
  m_viewHeight = 9.0;
  // Dividing the height by kDefaultAspect gives the width: 9.0 / 0.5068493151 is about 17.757.
  m_width = 9.0 / kDefaultAspect;
  m_viewCenter = OdGePoint2d(10.42990654205607, 4.5);
  // True is the starting state. Only the R12 DXF reader clears it before reading, because its rows
  // hold no UCS.
  m_ucsSaved = true;
}

// A rename can break the order of the owner table's name index, so the table is told that its
// index is no longer sorted. A record without an id is in no table yet, and for it only the name
// field changes.
void OdDbViewportTableRecordImpl::setName(const OdString& name)
{
  setNameField(name);
  if (m_id.isNull()) return;
  // The second argument lets an erased record be opened as well, so renaming one still reaches its
  // owner. If the record or its owner can't be opened, the name stays set and the index is left
  // alone.
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  OdDbObjectPtr owner = self.isNull() ? OdDbObjectPtr() : self->ownerId().openObject(OdDbObject::kForWrite);
  if (OdDbSymbolTableImpl* table = OdDbSymbolTableImpl::getImpl(owner.get())) table->markIndexUnsorted();
}

// Each of the three readers in this class calls this after its fields are in, so a loaded record
// ends with corners inside the window and in strict order. One bad coordinate resets both corners.
void OdDbViewportTableRecordImpl::checkCorners(OdDbAuditInfo* info, const OdDbObject* object)
{
  // The order is strict, so a viewport without width or height fails too: (0.5, 0) with (0.5, 1)
  // lies in range, but 0.5 < 0.5 is false and the viewport becomes the whole window.
  if (inUnitRange(m_lowerLeft) && inUnitRange(m_upperRight) && m_lowerLeft.x < m_upperRight.x &&
      m_lowerLeft.y < m_upperRight.y)
    return;
  // The report comes before the reset because its text quotes the old corners. Without an audit
  // info the repair is silent.
  if (info) {
    info->errorsFound(1);
    info->errorsFixed(1);
    OdString value;
    value.format(odDbAuditMessage(database(), eTilemodeViewportCornersTo).c_str(), m_lowerLeft.x, m_lowerLeft.y,
                 m_upperRight.x, m_upperRight.y);
    info->printError(object, value, odDbAuditMessage(database(), eNotWithin00To11),
                     odDbAuditMessage(database(), eSetTo00To11));
  }
  // The repair doesn't depend on the audit's fix setting: it runs on a plain load as well.
  m_lowerLeft = OdGePoint2d(0.0, 0.0);
  m_upperRight = OdGePoint2d(1.0, 1.0);
}

// The checks of the abstract view record run first, then those of the drafting aids, the UCS axes
// and the view centre. Each problem is reported either way, but a field changes only when the
// audit fixes.
void OdDbViewportTableRecordImpl::audit(OdDbAuditInfo* info)
{
  OdDbAbstractViewTableRecordImpl::audit(info);
  OdDbViewAudit audit(info, *this);
  const bool fix = audit.fix();
  // The default snap spacing follows the drawing's units: 10.0 when MEASUREMENT is 1, else 0.5. A
  // record outside a database counts as imperial.
  const double spacing = (database() && database()->getMEASUREMENT() == 1) ? 10.0 : 0.5;
  // The limit of 1e-13 catches zero and negative spacings as well as those too small to step by.
  if (m_snapIncrements.x < 1e-13) {
    audit.report(audit.text(eSnapXIncrement, m_snapIncrements.x), audit.text(eNotGt0), audit.text(eSetTo, spacing));
    // A usable Y spacing is preferred over the default, which keeps the snap square: (0, 2)
    // becomes (2, 2). With (0, 0) in a metric drawing X becomes 10, and the Y check below then
    // copies it.
    if (fix) m_snapIncrements.x = m_snapIncrements.y >= 1e-13 ? m_snapIncrements.y : spacing;
  }
  if (m_snapIncrements.y < 1e-13) {
    audit.report(audit.text(eSnapYIncrement, m_snapIncrements.y), audit.text(eNotGt0), audit.text(eSetTo, spacing));
    // X must be checked before Y: when the audit fixes, X is already positive here, so Y can take
    // it over.
    if (fix) m_snapIncrements.y = m_snapIncrements.x;
  }
  // Unlike a snap spacing, a grid spacing of zero is accepted; only negative values are reset.
  if (m_gridIncrements.x < 0.0) {
    audit.report(audit.text(eGridXIncrement, m_gridIncrements.x), audit.text(eNotGe0), audit.text(eSetTo, 0.0));
    if (fix) m_gridIncrements.x = 0.0;
  }
  if (m_gridIncrements.y < 0.0) {
    audit.report(audit.text(eGridYIncrement, m_gridIncrements.y), audit.text(eNotGe0), audit.text(eSetTo, 0.0));
    if (fix) m_gridIncrements.y = 0.0;
  }
  // Checks one UCS axis for unit length within 1e-10 and repairs it by reference. The lambda
  // doesn't test whether the two axes are perpendicular to each other.
  auto auditAxis = [&](OdGeVector3d& axis, OdResult message, const OdGeVector3d& unit) {
    const double length = axis.length();
    if (length > 1e-10 && length - 1.0 <= 1e-10 && 1.0 - length <= 1e-10) return;
    audit.report(audit.text(message), OdString(), audit.text(eResized));
    if (!fix) return;
    // A vector of almost no length has no direction to keep and can't be divided by its length, so
    // it takes the given world axis. A longer one keeps its direction: (0, 3, 0) becomes (0, 1,
    // 0).
    if (length <= 1e-10) axis = unit;
    else axis /= length;
  };
  auditAxis(m_ucsXAxis, eUCSXAxisNonUnitLength, OdGeVector3d(1, 0, 0));
  auditAxis(m_ucsYAxis, eUCSYAxisNonUnitLength, OdGeVector3d(0, 1, 0));
  // Finds coordinates beyond 1e100 in either direction, which are numbers but no usable view
  // centre.
  const auto huge = [](double v) { return v > 1e100 || v < -1e100; };
  if (huge(m_viewCenter.x) || huge(m_viewCenter.y)) {
    audit.report(audit.text(eViewportCenter, m_viewCenter.x, m_viewCenter.y), audit.text(eInvalid), audit.text(eSetTo00));
    if (fix) {
      m_viewCenter = OdGePoint2d(0.0, 0.0);
      // The view is lost with its centre: the audit says so and the view shows the drawing again.
      info->setFirstFlag(true);
      // The zoom works on an opened record, so one without an id gets the centre (0, 0) and no
      // zoom.
      if (!m_id.isNull()) {
        OdDbViewportTableRecordPtr self = OdDbViewportTableRecord::castFrom(m_id.openObjectOrThrow(OdDbObject::kForWrite).get());
        if (!self.isNull()) zoomViewportExtents(self.get());
      }
    }
  }
  audit.close();
}

// The cast yields the view protocol registered for the record's class, not the record itself,
// which is why the record is passed on to zoomExtents as an argument.
void zoomViewportExtents(OdDbViewportTableRecord* record)
{
  OdDbAbstractViewportDataPtr view = OdDbAbstractViewportData::castFrom(record);
  if (view.isNull()) throw OdError_NotThatKindOfClass(record->isA(), OdDbAbstractViewportData::desc());
  view->zoomExtents(record, nullptr, 1.02);
}

// ---- accessors --------------------------------------------------------------------------------

#define ODDB_VPORT_FIELD(Type, getter, setter, member)                                               \
  Type OdDbViewportTableRecord::getter() const { return readImpl(this)->member; }                    \
  void OdDbViewportTableRecord::setter(Type value) { writeImpl(this)->member = value; }
// The accessors speak int but the field holds 16 bits, and the setter narrows without a range
// check. Callers must stay within -32768..32767: 70000 would read back as 4464.
#define ODDB_VPORT_INT(getter, setter, member)                                                       \
  int OdDbViewportTableRecord::getter() const { return readImpl(this)->member; }                     \
  void OdDbViewportTableRecord::setter(int value) { writeImpl(this)->member = OdInt16(value); }
// A grid flag whose accessor answers true when the bit is clear, or when it is set.
#define ODDB_VPORT_GRID(getter, setter, bit, whenSet)                                              \
  bool OdDbViewportTableRecord::getter() const                                                     \
  {                                                                                                \
    return ((readImpl(this)->m_gridFlags & (bit)) != 0) == (whenSet);                              \
  }                                                                                                \
  void OdDbViewportTableRecord::setter(bool on)                                                    \
  {                                                                                                \
    OdDbViewportTableRecordImpl* impl = writeImpl(this);                                           \
    const bool set = on == (whenSet);                                                              \
    impl->m_gridFlags = OdInt16(set ? (impl->m_gridFlags | (bit)) : (impl->m_gridFlags & ~(bit))); \
  }

// The grid rows at the end of this list share m_gridFlags, and bits 1 and 4 work in reverse. With
// a value of 2, gridBoundToLimits, gridAdaptive and gridSubdivisionRestricted answer true and
// gridFollow false. Calling setGridBoundToLimits(false) then sets bit 1 and gives 3, leaving the
// other bits as they were.
ODDB_VPORT_FIELD(double, snapAngle, setSnapAngle, m_snapAngle)
ODDB_VPORT_FIELD(bool, fastZoomsEnabled, setFastZoomsEnabled, m_fastZooms)
ODDB_VPORT_FIELD(bool, iconEnabled, setIconEnabled, m_iconEnabled)
ODDB_VPORT_FIELD(bool, iconAtOrigin, setIconAtOrigin, m_iconAtOrigin)
ODDB_VPORT_FIELD(bool, gridEnabled, setGridEnabled, m_gridEnabled)
ODDB_VPORT_FIELD(bool, snapEnabled, setSnapEnabled, m_snapEnabled)
ODDB_VPORT_FIELD(bool, isometricSnapEnabled, setIsometricSnapEnabled, m_isoSnap)
ODDB_VPORT_FIELD(bool, isUcsSavedWithViewport, setUcsPerViewport, m_ucsSaved)
ODDB_VPORT_INT(circleSides, setCircleSides, m_circleSides)
ODDB_VPORT_INT(snapPair, setSnapPair, m_snapPair)
ODDB_VPORT_INT(gridMajor, setGridMajor, m_gridMajor)
ODDB_VPORT_GRID(gridBoundToLimits, setGridBoundToLimits, 1, false)
ODDB_VPORT_GRID(gridAdaptive, setGridAdaptive, 2, true)
ODDB_VPORT_GRID(gridSubdivisionRestricted, setGridSubdivisionRestricted, 4, false)
ODDB_VPORT_GRID(gridFollow, setGridFollow, 8, true)
#undef ODDB_VPORT_FIELD
#undef ODDB_VPORT_INT
#undef ODDB_VPORT_GRID

OdGePoint2d OdDbViewportTableRecord::lowerLeftCorner() const { return readImpl(this)->m_lowerLeft; }
void OdDbViewportTableRecord::setLowerLeftCorner(const OdGePoint2d& point)
{
  // The test comes before writeImpl, so a rejected point throws before the record is touched. Only
  // the range is tested here, not the order against the other corner, which checkCorners looks at
  // on load.
  if (!inUnitRange(point)) throw OdError(eInvalidInput);
  writeImpl(this)->m_lowerLeft = point;
}
OdGePoint2d OdDbViewportTableRecord::upperRightCorner() const { return readImpl(this)->m_upperRight; }
void OdDbViewportTableRecord::setUpperRightCorner(const OdGePoint2d& point)
{
  if (!inUnitRange(point)) throw OdError(eInvalidInput);
  writeImpl(this)->m_upperRight = point;
}
OdGePoint2d OdDbViewportTableRecord::snapBase() const { return readImpl(this)->m_snapBase; }
void OdDbViewportTableRecord::setSnapBase(const OdGePoint2d& point) { writeImpl(this)->m_snapBase = point; }
OdGePoint2d OdDbViewportTableRecord::snapIncrements() const { return readImpl(this)->m_snapIncrements; }
void OdDbViewportTableRecord::setSnapIncrements(const OdGePoint2d& spacing) { writeImpl(this)->m_snapIncrements = spacing; }
OdGePoint2d OdDbViewportTableRecord::gridIncrements() const { return readImpl(this)->m_gridIncrements; }
void OdDbViewportTableRecord::setGridIncrements(const OdGePoint2d& spacing) { writeImpl(this)->m_gridIncrements = spacing; }
// The mode has no field of its own: it is a bit of the view mode. DXF files it within group 71,
// DWG as a single flag in fileDwg, and pushViewportUcs tests it to find the viewports it must
// re-aim.
bool OdDbViewportTableRecord::ucsFollowMode() const { return readImpl(this)->viewBit(kOdViewUcsFollow); }
void OdDbViewportTableRecord::setUcsFollowMode(bool on) { writeImpl(this)->setViewBit(kOdViewUcsFollow, on); }
void* OdDbViewportTableRecord::gsView() const { return readImpl(this)->m_gsView; }
void OdDbViewportTableRecord::setGsView(void* view)
{
  // Read access is enough, so a view can be attached to a record that is only open for read.
  // implOf is used in place of writeImpl for the same reason.
  assertReadEnabled();
  implOf(this)->m_gsView = view;
}

// A source of another class isn't an error: the base copies what it can, and the part below is
// skipped when the source is no viewport record. A new drafting field must be added to this list
// by hand to be copied.
void OdDbViewportTableRecord::copyFrom(const OdRxObject* source)
{
  OdDbAbstractViewTableRecord::copyFrom(source);
  OdDbViewportTableRecordPtr viewport = OdDbViewportTableRecord::castFrom(source);
  if (viewport.isNull()) return;
  const OdDbViewportTableRecordImpl* from = implOf(viewport.get());
  OdDbViewportTableRecordImpl* to = implOf(this);
  to->m_fastZooms = from->m_fastZooms;
  to->m_iconEnabled = from->m_iconEnabled;
  to->m_iconAtOrigin = from->m_iconAtOrigin;
  to->m_gridEnabled = from->m_gridEnabled;
  to->m_snapEnabled = from->m_snapEnabled;
  to->m_isoSnap = from->m_isoSnap;
  to->m_iconFlag3 = from->m_iconFlag3;
  to->m_lowerLeft = from->m_lowerLeft;
  to->m_upperRight = from->m_upperRight;
  to->m_snapBase = from->m_snapBase;
  to->m_snapIncrements = from->m_snapIncrements;
  to->m_gridIncrements = from->m_gridIncrements;
  to->m_snapAngle = from->m_snapAngle;
  // These two values came from a DXF file and have no accessor in this class, so the copy has to
  // take them from field to field.
  to->m_dxfValue68 = from->m_dxfValue68;
  to->m_dxfValue69 = from->m_dxfValue69;
  to->m_circleSides = from->m_circleSides;
  to->m_snapPair = from->m_snapPair;
}

// Passes a change of the active viewport on to the drawing. Closing an unmodified record, or one
// changed by undo, does nothing.
void OdDbViewportTableRecord::subClose()
{
  if (!isModified() || isUndoing()) return;
  OdDbDatabase* db = database();
  // While a drawing loads, the header is still being filled from the file, and a push from here
  // would overwrite it. With TILEMODE off the tiled viewports aren't the ones in use.
  if (!db || odDbIsDatabaseLoading(db) || !db->getTILEMODE()) return;
  // Only the active viewport's UCS is the drawing's, so an edit of any other record in the table
  // leaves the header alone.
  if (objectId().isNull() || objectId() != db->activeViewportId()) return;
  // False lets a changed UCS re-aim the viewports that follow it.
  applyViewportUcs(this, false);
}

namespace
{
const OdChar kSunClass[] = OD_T("AcDbSun");

// Steps 1 to 4: the header takes the record's UCS, and a changed UCS re-aims the viewports
// that follow it.
void pushViewportUcs(OdDbViewportTableRecord* record, bool suppressReaim);
}  // namespace

// The sun's class is looked up by name at run time. A missing class gives eNotInitializedYet,
// which applyViewportUcs tolerates; a class that makes something other than a database object
// gives a different error, which it passes on.
OdDbObjectPtr odDbNewSun()
{
  OdRxObjectPtr made = odRuntimeCreateFromClassName(OdString(kSunClass));
  if (made.isNull()) throw OdError(eNotInitializedYet);
  OdDbObjectPtr sun = OdDbObject::castFrom(made.get());
  if (sun.isNull()) throw OdError_NotThatKindOfClass(made->isA(), OdDbObject::desc());
  // The mark tells a sun made by this code from one read from a file, so that a save to an older
  // release can leave it out.
  odDbMarkSunMadeHere(sun.get());
  return sun;
}

void odDbEnsureViewportSun(OdDbAbstractViewTableRecord* record)
{
  if (!record) throw OdError(eNullObjectPointer);
  OdDbDatabase* db = record->database();
  // Creating a sun during an undo replay would add an object that the replayed steps know nothing
  // of. A record without a database or an id can't own one yet.
  if (!db || record->objectId().isNull() || OdDbAccess::isReplayingUndo(db) || odDbSkipsReactorUpdates(db)) return;
  // Tested before a sun is made, so a second call changes nothing and leaves no unowned sun
  // behind.
  if (!record->sunId().isNull()) return;
  OdDbObjectPtr sun = odDbNewSun();
  // The open mode is noted before the upgrade, so that only a record that came in for read goes
  // back to read; a caller with write access keeps it.
  const bool wasRead = !record->isWriteEnabled();
  if (wasRead) record->upgradeOpen();
  record->setSun(sun.get());
  if (wasRead) record->downgradeOpen();
}

void applyViewportUcs(OdDbViewportTableRecord* record, bool suppressReaim)
{
  // The UCS push depends on m_ucsSaved but the sun doesn't, so a viewport without its own UCS
  // still gets past this line to the sun step.
  if (readImpl(record)->m_ucsSaved) pushViewportUcs(record, suppressReaim);
  // A record files its sun from 2007 on only: a save of an older release leaves the sun made
  // here out (it is none of the input's). A record closed for the first time (a new drawing's
  // own) is no changed viewport and gets none yet; a kit without the sun's class gives none:
  // the close does not fail for it.
  if (record->isNewObject()) return;
  try {
    odDbEnsureViewportSun(record);
  } catch (const OdError& error) {
    // Only the missing sun class is let go. Any other failure must still reach the caller, so it
    // is thrown again.
    if (error.code() != eNotInitializedYet) throw;
  }
}

namespace
{
// The elevation is set first and applies even when the UCS turns out unchanged. The re-aiming
// covers the whole owner table, not only the records of the active configuration.
void pushViewportUcs(OdDbViewportTableRecord* record, bool suppressReaim)
{
  const OdDbViewportTableRecordImpl* d = readImpl(record);
  OdDbDatabase* db = record->database();
  if (!db) return;
  db->setELEVATION(d->m_elevation);
  // An orthographic type means something only relative to its base UCS. With type 1 and a base
  // equal to UCSBASE, 1 is passed on; with another base it is 0, and the UCS counts as a plain
  // one.
  const OdInt16 type = OdInt16(d->m_baseUcsId == db->getUCSBASE() ? d->m_orthoUcsType : 0);
  // The result says whether the header's UCS changed. The call must stay first in the condition:
  // it has to run even when re-aiming is suppressed.
  if (!db->setModelSpaceUcs(d->m_ucsOrigin, d->m_ucsXAxis, d->m_ucsYAxis, d->m_namedUcsId, type) || suppressReaim)
    return;
  // Followers look straight down on the UCS plane, so its normal becomes their view direction: X
  // (1, 0, 0) and Y (0, 1, 0) give (0, 0, 1).
  const OdGeVector3d normal = d->m_ucsXAxis.crossProduct(d->m_ucsYAxis);
  // The angle, measured around the normal, from the UCS X axis to the normal's own perpendicular
  // vector. As a twist it turns the view so that the UCS X axis runs horizontally.
  const double twist = d->m_ucsXAxis.angleTo(normal.perpVector(), normal);
  OdDbObjectPtr owner = record->ownerId().openObject(OdDbObject::kForRead);
  OdDbSymbolTableImpl* table = OdDbSymbolTableImpl::getImpl(owner.get());
  if (!table) throw OdError(eNotThatKindOfClass);
  for (const OdSymbolTableItem& item : table->m_items) {
    // The table's item list can still hold null or erased ids, which can't be opened as viewports.
    if (item.m_id.isNull() || item.m_id.isErased()) continue;
    // The record being closed is re-aimed in place; the others are opened for write.
    if (item.m_id == record->objectId()) {
      OdDbViewportTableRecordImpl* self = implOf(record);
      // The closing record gets no special right: it too is re-aimed only if it follows the UCS.
      if (!self->viewBit(kOdViewUcsFollow)) continue;
      self->m_viewTarget = OdGePoint3d(0, 0, 0);
      self->m_viewCenter = OdGePoint2d(0, 0);
      self->m_viewDirection = normal;
      self->m_twistAngle = twist;
      zoomViewportExtents(record);
      continue;
    }
    OdDbViewportTableRecordPtr other = OdDbViewportTableRecord::castFrom(item.m_id.openObject(OdDbObject::kForWrite).get());
    if (other.isNull()) throw OdError(eNotThatKindOfClass);
    if (!other->ucsFollowMode()) continue;
    // Target and centre go back to the origin, then direction and twist are set. The zoom comes
    // last because the extents have to be framed as seen from the new direction.
    other->setTarget(OdGePoint3d(0, 0, 0));
    other->setCenterPoint(OdGePoint2d(0, 0));
    other->setViewDirection(normal);
    other->setViewTwist(twist);
    zoomViewportExtents(other.get());
  }
}
}  // namespace

// Overwrites a record with the state of a new drawing. The two unit systems show the same picture
// at different scale: the metric height 297 and centre are 33 times the imperial height 9 and
// centre.
void setActiveViewportDefaults(OdDbViewportTableRecord* record, bool metric)
{
  // The fields are set through implOf, past the accessors, so write access has to be asserted once
  // here.
  record->assertWriteEnabled();
  OdDbViewportTableRecordImpl* d = implOf(record);
  d->m_upperRight = OdGePoint2d(1.0, 1.0);
  d->m_snapAngle = 0.0;
  d->m_snapPair = d->m_dxfValue68 = d->m_dxfValue69 = 0;
  d->m_fastZooms = d->m_iconEnabled = d->m_iconAtOrigin = true;
  d->m_gridEnabled = d->m_snapEnabled = d->m_isoSnap = d->m_iconFlag3 = false;
  d->m_lensLength = 50.0;
  d->m_ucsSaved = true;
  d->m_circleSides = 100;
  d->m_ucsXAxis = OdGeVector3d(1, 0, 0);
  d->m_ucsYAxis = OdGeVector3d(0, 1, 0);
  d->m_viewDirection = OdGeVector3d(0, 0, 1);
  // The centre's y is half the view height in both cases, 148.5 of 297 and 4.5 of 9, which puts
  // the lower edge of the view at y = 0.
  d->m_viewCenter = metric ? OdGePoint2d(344.1869158878504, 148.5) : OdGePoint2d(10.42990654205607, 4.5);
  const double spacing = metric ? 10.0 : 0.5;
  d->m_snapIncrements = d->m_gridIncrements = OdGePoint2d(spacing, spacing);
  d->m_viewHeight = metric ? 297.0 : 9.0;
  // Must follow the height it is derived from: 297 / 0.5068493151 gives about 585.97, and 9 gives
  // about 17.757.
  d->m_width = d->m_viewHeight / kDefaultAspect;
  d->m_ambientColor.setColorIndex(250);
}

// ---- filing -----------------------------------------------------------------------------------

namespace
{
// One field list serves as the DWG layout, with Io deciding what is done to each field. The values
// have no tags, so the order is the format: a line moved, added or dropped shifts everything after
// it.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbViewportTableRecordImpl> fileDwg(Io& io, Self& d)
{
  io.point2d(d.m_lowerLeft);
  io.point2d(d.m_upperRight);
  // Only the follow bit of the view mode is filed at this place; the call leaves the other bits
  // alone.
  io.flagBit(d.m_viewMode, kOdViewUcsFollow);
  io.int16(d.m_circleSides);
  io.boolean(d.m_fastZooms);
  io.boolean(d.m_iconEnabled);
  io.boolean(d.m_iconAtOrigin);
  io.boolean(d.m_gridEnabled);
  io.point2d(d.m_gridIncrements);
  io.boolean(d.m_snapEnabled);
  io.boolean(d.m_isoSnap);
  io.int16(d.m_snapPair);
  // The 2007 pre-release holds neither snap angle nor snap base.
  if (io.version() != kDbRelease2007Early) {
    io.real(d.m_snapAngle);
    io.point2d(d.m_snapBase);
  }
  io.point2d(d.m_snapIncrements);
  // R14 and older end before the UCS block. Reading such a file leaves these fields at the values
  // they already had, so m_ucsSaved stays true from the constructor.
  if (io.version() > kDbRelease14) {
    io.boolean(d.m_iconFlag3);
    io.boolean(d.m_ucsSaved);
    io.point3d(d.m_ucsOrigin);
    io.vector3d(d.m_ucsXAxis);
    io.vector3d(d.m_ucsYAxis);
    io.real(d.m_elevation);
    io.int16(d.m_orthoUcsType);
    io.hardPointer(d.m_namedUcsId);
    io.hardPointer(d.m_baseUcsId);
  }
  // Releases up to 2004 have no room for the grid settings in the record itself; the viewport
  // table can carry them in its round-trip data instead.
  if (io.version() > kDbRelease2004) {
    io.int16(d.m_gridFlags);
    io.int16(d.m_gridMajor);
  }
}

// 41: the aspect ratio, read against the height read so far.
void writeAspect(OdDbDxfFiler* filer, const OdDbViewportTableRecordImpl& d, const OdDbObject*)
{
  // A view of zero height writes 0 rather than dividing by it. A view 9 high and 17.757 wide
  // writes about 1.973.
  filer->writeDouble(41, d.m_viewHeight == 0.0 ? 0.0 : d.m_width / d.m_viewHeight);
}
void readAspect(OdDbDxfFiler* filer, OdDbViewportTableRecordImpl& d, OdDbObject*)
{
  // Group 40 has to come before 41, as it does in kViewportDxf. With 40 = 9 and 41 = 2 the width
  // becomes 18; were 41 read first, it would be scaled by whatever height the record held until
  // then.
  d.m_width = filer->readDouble() * d.m_viewHeight;
}

// 74: the icon flags 1, 2 and (not in R12) 4.
void writeIcon(OdDbDxfFiler* filer, const OdDbViewportTableRecordImpl& d, const OdDbObject*)
{
  // An enabled icon at the origin gives 1 | 2 = 3, and with the third flag 7.
  filer->writeInt16(74, OdInt16((d.m_iconEnabled ? 1 : 0) | (d.m_iconAtOrigin ? 2 : 0) | (d.m_iconFlag3 ? 4 : 0)));
}
void writeIconR12(OdDbDxfFiler* filer, const OdDbViewportTableRecordImpl& d, const OdDbObject*)
{
  filer->writeInt16(74, OdInt16((d.m_iconEnabled ? 1 : 0) | (d.m_iconAtOrigin ? 2 : 0)));
}
void readIcon(OdDbDxfFiler* filer, OdDbViewportTableRecordImpl& d, OdDbObject*)
{
  const OdInt16 value = filer->readInt16();
  d.m_iconEnabled = (value & 1) != 0;
  d.m_iconAtOrigin = (value & 2) != 0;
  // The bits are taken one by one, so further bits in the value are dropped and don't come back on
  // the next write.
  d.m_iconFlag3 = (value & 4) != 0;
}
void readIconR12(OdDbDxfFiler* filer, OdDbViewportTableRecordImpl& d, OdDbObject*)
{
  // Leaves m_iconFlag3 as it was, since R12 has no bit for it.
  const OdInt16 value = filer->readInt16();
  d.m_iconEnabled = (value & 1) != 0;
  d.m_iconAtOrigin = (value & 2) != 0;
}

void writeAmbient(OdDbDxfFiler* filer, const OdDbViewportTableRecordImpl& d, const OdDbObject*)
{
  d.m_ambientColor.writeDxf(filer, 1);
}
void readAmbient(OdDbDxfFiler* filer, OdDbViewportTableRecordImpl& d, OdDbObject* object)
{
  // Group 63 has already been taken from the filer to find this row. The colour reads its own
  // groups, so the group is handed back first or its index would be lost.
  filer->pushBack();
  d.m_ambientColor.readDxf(filer, 1, object);
}

bool hasBaseUcs(OdDbDxfFiler*, const OdDbViewportTableRecordImpl& d)
{
  // The base UCS is written only along with an orthographic type, as it has no meaning for a UCS
  // of type 0.
  return d.m_orthoUcsType != 0 && !d.m_baseUcsId.isNull();
}

using ViewportTableRecordRows = DxfRows<OdDbViewportTableRecordImpl>;
// Writes a flag as 1 or 0 and reads only an exact 1 as true, so a value such as 2 turns the flag
// off.
#define ODDB_VPORT_ONE(code, member)                                                        \
  ViewportTableRecordRows::prop<OdInt16>(                                                   \
      code, [](const OdDbViewportTableRecordImpl& d) { return OdInt16(d.member ? 1 : 0); }, \
      [](OdDbViewportTableRecordImpl& d, OdInt16 v) { d.member = v == 1; })
// Rows stand in writing order, with 40 ahead of 41. Those marked r12() also serve R12, and since()
// holds a row back from older versions. Group 74 has two rows because R12 lacks its third flag.
// Group 71 flips kOdViewFrontAtEye both ways: a stored 0 is written as that bit alone and reads
// back as 0. The UCS rows use 16 digits to keep the axes' precision. Groups 68 and 69 are read but
// not written.
const DxfTable<OdDbViewportTableRecordImpl> kViewportDxf(
    OD_T("AcDbViewportTableRecord"),
    {
        odDbRecordNameRow<OdDbViewportTableRecordImpl>(),
        odDbRecordFlagsRow<OdDbViewportTableRecordImpl>(),
        ViewportTableRecordRows::field(10, &OdDbViewportTableRecordImpl::m_lowerLeft).r12(),
        ViewportTableRecordRows::field(11, &OdDbViewportTableRecordImpl::m_upperRight).r12(),
        ViewportTableRecordRows::field(12, &OdDbViewportTableRecordImpl::m_viewCenter).r12(),
        ViewportTableRecordRows::field(13, &OdDbViewportTableRecordImpl::m_snapBase).r12(),
        ViewportTableRecordRows::field(14, &OdDbViewportTableRecordImpl::m_snapIncrements).r12(),
        ViewportTableRecordRows::field(15, &OdDbViewportTableRecordImpl::m_gridIncrements).r12(),
        ViewportTableRecordRows::field(16, &OdDbViewportTableRecordImpl::m_viewDirection).r12(),
        ViewportTableRecordRows::field(17, &OdDbViewportTableRecordImpl::m_viewTarget).r12(),
        ViewportTableRecordRows::field(40, &OdDbViewportTableRecordImpl::m_viewHeight).r12(),
        ViewportTableRecordRows::custom(41, &readAspect, &writeAspect).r12(),
        ViewportTableRecordRows::field(42, &OdDbViewportTableRecordImpl::m_lensLength).r12(),
        ViewportTableRecordRows::field(43, &OdDbViewportTableRecordImpl::m_frontClip).r12(),
        ViewportTableRecordRows::field(44, &OdDbViewportTableRecordImpl::m_backClip).r12(),
        ViewportTableRecordRows::field(50, &OdDbViewportTableRecordImpl::m_snapAngle).r12(),
        ViewportTableRecordRows::field(51, &OdDbViewportTableRecordImpl::m_twistAngle).r12(),
        ViewportTableRecordRows::prop<OdInt16>(
            71,
            [](const OdDbViewportTableRecordImpl& d) { return OdInt16(d.m_viewMode ^ kOdViewFrontAtEye); },
            [](OdDbViewportTableRecordImpl& d, OdInt16 v) { d.m_viewMode = OdUInt8(v ^ kOdViewFrontAtEye); })
            .r12(),
        ViewportTableRecordRows::field(72, &OdDbViewportTableRecordImpl::m_circleSides).r12(),
        ODDB_VPORT_ONE(73, m_fastZooms).r12(),
        ViewportTableRecordRows::custom(74, &readIcon, &writeIcon),
        ViewportTableRecordRows::custom(74, &readIconR12, &writeIconR12).r12Only(),
        ODDB_VPORT_ONE(75, m_snapEnabled).r12(),
        ODDB_VPORT_ONE(76, m_gridEnabled).r12(),
        ODDB_VPORT_ONE(77, m_isoSnap).r12(),
        ViewportTableRecordRows::field(78, &OdDbViewportTableRecordImpl::m_snapPair).r12(),
        ViewportTableRecordRows::prop<OdInt16>(
            281, [](const OdDbViewportTableRecordImpl& d) { return OdInt16(d.m_renderMode); },
            [](OdDbViewportTableRecordImpl& d, OdInt16 v) { d.m_renderMode = checkedRenderMode(v); })
            .since(22),
        ODDB_VPORT_ONE(65, m_ucsSaved).since(22),
        ViewportTableRecordRows::field(110, &OdDbViewportTableRecordImpl::m_ucsOrigin)
            .precision(16)
            .since(22),
        ViewportTableRecordRows::field(111, &OdDbViewportTableRecordImpl::m_ucsXAxis).precision(16).since(22),
        ViewportTableRecordRows::field(112, &OdDbViewportTableRecordImpl::m_ucsYAxis).precision(16).since(22),
        ViewportTableRecordRows::field(345, &OdDbViewportTableRecordImpl::m_namedUcsId).opt().since(22),
        ViewportTableRecordRows::field(346, &OdDbViewportTableRecordImpl::m_baseUcsId, &hasBaseUcs).since(22),
        ViewportTableRecordRows::field(79, &OdDbViewportTableRecordImpl::m_orthoUcsType).since(22),
        ViewportTableRecordRows::field(146, &OdDbViewportTableRecordImpl::m_elevation).since(22),
        ViewportTableRecordRows::field(332, &OdDbViewportTableRecordImpl::m_backgroundId).opt().since(26),
        ViewportTableRecordRows::field(348, &OdDbViewportTableRecordImpl::m_visualStyleId).opt().since(26),
        ViewportTableRecordRows::field(60, &OdDbViewportTableRecordImpl::m_gridFlags).since(26),
        ViewportTableRecordRows::field(61, &OdDbViewportTableRecordImpl::m_gridMajor).since(26),
        ViewportTableRecordRows::field(292, &OdDbViewportTableRecordImpl::m_defaultLightingOn).since(26),
        ViewportTableRecordRows::field(282, &OdDbViewportTableRecordImpl::m_defaultLightingType).since(26),
        ViewportTableRecordRows::field(141, &OdDbViewportTableRecordImpl::m_brightness).since(26),
        ViewportTableRecordRows::field(142, &OdDbViewportTableRecordImpl::m_contrast).since(26),
        ViewportTableRecordRows::custom(63, &readAmbient, &writeAmbient).since(26),
        ViewportTableRecordRows::field(361, &OdDbViewportTableRecordImpl::m_sunId).opt().since(26),
        ViewportTableRecordRows::field(68, &OdDbViewportTableRecordImpl::m_dxfValue68).readOnly().r12(),
        ViewportTableRecordRows::field(69, &OdDbViewportTableRecordImpl::m_dxfValue69).readOnly().r12(),
    });
#undef ODDB_VPORT_ONE
}  // namespace

// The base class's fields come first in the stream, and if they fail the filer's position can't be
// relied on, so nothing more is read.
OdResult OdDbViewportTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbAbstractViewTableRecord::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  fileDwg(io, *implOf(this));
  // Runs before the reader's status is returned, so the corners are valid even when the read went
  // wrong halfway.
  implOf(this)->checkCorners(filer->auditInfo(), this);
  return io.status();
}

// The OWN entries are the three read methods written out in this file. They can't be generated
// from the rows alone, because each has to finish with checkCorners.
ODDB_DEFINE_FILING_FORMS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord, kViewportDxf, OWN, DEF, OWN, ROWS, OWN, DEF)

OdResult OdDbViewportTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  // The call skips OdDbAbstractViewTableRecord on purpose: the view's centre, direction, height
  // and the like are rows of kViewportDxf under the viewport's own subclass marker, so only the
  // general record part is read here.
  OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  // Data without this subclass marker isn't an error: the record keeps its current values and the
  // load goes on.
  if (!filer->atSubclass(kViewportDxf.subclassName())) return eOk;
  result = kViewportDxf.readRows(filer, *implOf(this), this);
  implOf(this)->checkCorners(filer->auditInfo(), this);
  return result;
}

OdResult OdDbViewportTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // R12 has no row for group 65, so the constructor's true would stand, and closing the viewport
  // would push a UCS the file never gave it into the header. Cleared before the rows are read.
  implOf(this)->m_ucsSaved = false;
  // R12 knows no subclass markers, so the rows are read at once, without the test that
  // readDxfFields makes.
  OdResult result = kViewportDxf.readR12(filer, *implOf(this), this);
  implOf(this)->checkCorners(filer->auditInfo(), this);
  return result;
}
