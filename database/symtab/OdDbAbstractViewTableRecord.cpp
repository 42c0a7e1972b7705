// OdDbAbstractViewTableRecord: the shared view accessors, the UCS operations, DWG filing of
// the view data and the audit of the view values.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbAbstractViewTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Keeps a view's camera, display settings and coordinate system, and checks the camera values on
// audit. Accessors reach the data through readImpl and writeImpl, so the record must be open in
// the matching mode. Setters mostly store what they are given, and the audit later resets bad
// values. The setUcs forms for a UCS record and for the world end in the one taking an origin and
// axes, which drops the named and base UCS; the orthographic form replaces the whole UCS part
// instead. fileDwg lists the DWG fields once for both reading and writing.
ODDB_DEFINE_ABSTRACT_CLASS(OdDbAbstractViewTableRecord)

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbAbstractViewTableRecord::~OdDbAbstractViewTableRecord() = default;

namespace
{
}  // namespace

// A getter and a setter over one field of the implementation.
#define ODDB_VIEW_FIELD(Type, getter, setter, member)                                                  \
  Type OdDbAbstractViewTableRecord::getter() const { return readImpl(this)->member; }                  \
  void OdDbAbstractViewTableRecord::setter(Type value) { writeImpl(this)->member = value; }
// These switches share the one byte m_viewMode, and setting one leaves the others alone: turning
// perspective (0x01) on in the initial 0x10 gives 0x11.
#define ODDB_VIEW_BIT(getter, setter, bit)                                                             \
  bool OdDbAbstractViewTableRecord::getter() const { return readImpl(this)->viewBit(bit); }            \
  void OdDbAbstractViewTableRecord::setter(bool on) { writeImpl(this)->setViewBit(bit, on); }

// Of the values stored through this macro, the audit below checks height, width, twist and lens
// length; clip distances, elevation, brightness and contrast have no check there.
ODDB_VIEW_FIELD(double, height, setHeight, m_viewHeight)
ODDB_VIEW_FIELD(double, width, setWidth, m_width)
ODDB_VIEW_FIELD(double, viewTwist, setViewTwist, m_twistAngle)
ODDB_VIEW_FIELD(double, lensLength, setLensLength, m_lensLength)
ODDB_VIEW_FIELD(double, frontClipDistance, setFrontClipDistance, m_frontClip)
ODDB_VIEW_FIELD(double, backClipDistance, setBackClipDistance, m_backClip)
ODDB_VIEW_FIELD(double, elevation, setElevation, m_elevation)
ODDB_VIEW_FIELD(bool, isDefaultLightingOn, setDefaultLightingOn, m_defaultLightingOn)
ODDB_VIEW_FIELD(double, brightness, setBrightness, m_brightness)
ODDB_VIEW_FIELD(double, contrast, setContrast, m_contrast)
ODDB_VIEW_BIT(perspectiveEnabled, setPerspectiveEnabled, kOdViewPerspective)
ODDB_VIEW_BIT(frontClipEnabled, setFrontClipEnabled, kOdViewFrontClip)
ODDB_VIEW_BIT(backClipEnabled, setBackClipEnabled, kOdViewBackClip)
ODDB_VIEW_BIT(frontClipAtEye, setFrontClipAtEye, kOdViewFrontAtEye)
#undef ODDB_VIEW_FIELD
#undef ODDB_VIEW_BIT

OdGePoint2d OdDbAbstractViewTableRecord::centerPoint() const { return readImpl(this)->m_viewCenter; }
void OdDbAbstractViewTableRecord::setCenterPoint(const OdGePoint2d& point) { writeImpl(this)->m_viewCenter = point; }
OdGePoint3d OdDbAbstractViewTableRecord::target() const { return readImpl(this)->m_viewTarget; }
void OdDbAbstractViewTableRecord::setTarget(const OdGePoint3d& target) { writeImpl(this)->m_viewTarget = target; }
OdGeVector3d OdDbAbstractViewTableRecord::viewDirection() const { return readImpl(this)->m_viewDirection; }
void OdDbAbstractViewTableRecord::setViewDirection(const OdGeVector3d& direction)
{
  // Stored without normalising, so a reader must not count on unit length; a direction that is
  // nearly zero stays until the audit replaces it.
  writeImpl(this)->m_viewDirection = direction;
}
int OdDbAbstractViewTableRecord::renderMode() const { return readImpl(this)->m_renderMode; }
void OdDbAbstractViewTableRecord::setRenderMode(int mode)
{
  writeImpl(this)->m_renderMode = checkedRenderMode(mode);
}
OdDbObjectId OdDbAbstractViewTableRecord::ucsName() const { return readImpl(this)->m_namedUcsId; }
OdDbObjectId OdDbAbstractViewTableRecord::background() const { return readImpl(this)->m_backgroundId; }
void OdDbAbstractViewTableRecord::setBackground(const OdDbObjectId& id) { writeImpl(this)->m_backgroundId = id; }
OdDbObjectId OdDbAbstractViewTableRecord::visualStyle() const { return readImpl(this)->m_visualStyleId; }
void OdDbAbstractViewTableRecord::setVisualStyle(const OdDbObjectId& id) { writeImpl(this)->m_visualStyleId = id; }
int OdDbAbstractViewTableRecord::defaultLightingType() const { return readImpl(this)->m_defaultLightingType; }
void OdDbAbstractViewTableRecord::setDefaultLightingType(int type) { writeImpl(this)->m_defaultLightingType = OdUInt8(type); }
OdCmColor OdDbAbstractViewTableRecord::ambientLightColor() const { return readImpl(this)->m_ambientColor; }
void OdDbAbstractViewTableRecord::setAmbientLightColor(const OdCmColor& color) { writeImpl(this)->m_ambientColor = color; }
OdDbObjectId OdDbAbstractViewTableRecord::sunId() const { return readImpl(this)->m_sunId; }

OdDbObjectId OdDbAbstractViewTableRecord::setSun(OdDbObject* sun)
{
  if (!sun) throw OdError(eNullObjectPointer);
  OdDbAbstractViewTableRecordImpl* impl = writeImpl(this);
  // Both are needed: the database takes the sun in, and the record's own id is passed along as the
  // owner. Testing first means a failure leaves m_sunId as it was.
  if (!impl->database() || impl->m_id.isNull()) throw OdError(eNoDatabase);
  impl->m_sunId = impl->database()->addObject(sun, impl->m_id);
  return impl->m_sunId;
}

void OdDbAbstractViewTableRecord::copyFrom(const OdRxObject* source)
{
  OdDbSymbolTableRecord::copyFrom(source);
  OdDbAbstractViewTableRecordPtr view = OdDbAbstractViewTableRecord::castFrom(source);
  // A source that is not an abstract view has neither of the fields below, so the base copy is all
  // it gets.
  if (view.isNull()) return;
  const OdDbAbstractViewTableRecordImpl* from = implOf(view.get());
  OdDbAbstractViewTableRecordImpl* to = implOf(this);
  // fileDwg below does not carry this flag, so a copy made through the filer alone would miss it.
  to->m_ucsSaved = from->m_ucsSaved;
  to->m_width = from->m_width;
}

OdUInt32 OdDbAbstractViewTableRecord::setAttributes(OdGiDrawableTraits* traits) const
{
  odDbSetViewportTraits(*readImpl(this), database(), traits);
  return 0;
}

int OdDbAbstractViewTableRecord::orthographicType() const { return readImpl(this)->m_orthoUcsType; }
OdDbObjectId OdDbAbstractViewTableRecord::baseUcs() const { return readImpl(this)->m_baseUcsId; }

void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  const OdDbAbstractViewTableRecordImpl* impl = readImpl(this);
  origin = impl->m_ucsOrigin;
  xAxis = impl->m_ucsXAxis;
  yAxis = impl->m_ucsYAxis;
}

void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  odDbSetUcsAxes(*writeImpl(this), origin, xAxis, yAxis);
}

void OdDbAbstractViewTableRecord::setUcs(const OdDbObjectId& ucsId)
{
  OdDbObjectPtr object;
  const OdResult opened = ucsId.openObjectResult(object, OdDbObject::kForRead);
  if (opened != eOk) throw OdError(opened);
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::castFrom(object.get());
  // The record has not been changed up to this point, so a failed open or an object of the wrong
  // class leaves its UCS intact.
  if (ucs.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbUCSTableRecord::desc());
  // Has to come before the id is stored, since setting the axes clears the named UCS. If the axes
  // are refused, the exception also keeps the new id from being set.
  setUcs(ucs->origin(), ucs->xAxis(), ucs->yAxis());
  implOf(this)->m_namedUcsId = ucsId;
}

void OdDbAbstractViewTableRecord::setUcsToWorld()
{
  // Going through the axes form also clears the named UCS, the base UCS and the orthographic type.
  setUcs(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
}

namespace
{
// The drawing an orthographic UCS is taken from.
OdDbDatabase* ucsDatabase(const OdDbAbstractViewTableRecord* record, OdDbDatabase* given)
{
  // The record's own drawing wins over the one given, which counts only for a record outside a
  // drawing. With neither, the result is null and callers must test for it.
  return record->database() || !given ? record->database() : given;
}

}  // namespace

void OdDbAbstractViewTableRecord::setUcs(int orthoType, OdDbDatabase* database)
{
  OdDbDatabase* db = ucsDatabase(this, database);
  if (!db) throw OdError(eNoDatabase);
  // Chooses between the model-space and the paper-space base UCS; derived records can override the
  // answer.
  const bool model = readImpl(this)->usesModelSpaceUcs();
  // Computed aside so that a refusal changes nothing.
  OdUCSInfo ucs = *readImpl(this);
  odDbSetOrthographicUcs(ucs, db, model, orthoType);
  // The cast limits the assignment to the UCS part, so the camera, the view mode and the width
  // keep their values.
  static_cast<OdUCSInfo&>(*writeImpl(this)) = ucs;
}

bool OdDbAbstractViewTableRecord::isUcsOrthographic(int& orthoType, OdDbDatabase* database) const
{
  const OdDbAbstractViewTableRecordImpl* impl = readImpl(this);
  // Set before any test, so the caller gets the stored type even when the answer is false.
  orthoType = impl->m_orthoUcsType;
  if (orthoType < 1 || orthoType > 6) return false;
  OdDbDatabase* db = ucsDatabase(this, database);
  // Here a missing database just means no, whereas setUcs with a type raises an error for it.
  if (!db) return false;
  // The answer can change without the record changing: type 1 built on base A is true while the
  // drawing's base is A, and false once the base is B, with orthoType still 1.
  return impl->m_baseUcsId == (impl->usesModelSpaceUcs() ? db->getUCSBASE() : db->getPUCSBASE());
}

namespace
{
// Self is const or not depending on the direction, and the cast below carries that constness over
// to the view part.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbAbstractViewTableRecordImpl> fileDwg(Io& io, Self& d)
{
  // The order of these calls is the order of the fields in the file, so reading and writing stay
  // in step only while both use this one list.
  io.real(d.m_viewHeight);
  io.real(d.m_width);
  odDbFileViewInfoDwg(io, static_cast<std::conditional_t<std::is_const_v<Self>, const OdViInfo&, OdViInfo&>>(d),
                      d.m_viewMode);
}
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord, , DEF, DEF, NONE, NONE, NONE, NONE)

// ---- audit ----------------------------------------------------------------------------------

namespace
{
// The limit works on both sides, so infinities of either sign count as huge.
bool isHuge(double value) { return value > 1e100 || value < -1e100; }
}  // namespace

void OdDbAbstractViewTableRecordImpl::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecordImpl::audit(info);
  OdDbViewAudit audit(info, *this);
  // When false, findings are still printed and counted but no value changes. Each check reports
  // before it repairs, so the message shows the old value.
  const bool fix = audit.fix();
  // Written as a negated comparison so that a NaN is caught too; a plain <= would let it through.
  // The lens length and width tests do the same.
  if (!(m_viewHeight > 1e-10)) {
    audit.report(audit.text(eViewHeight, m_viewHeight), audit.text(eNotGt0), audit.text(eSetTo, 1.0));
    if (fix) m_viewHeight = 1.0;
  }
  if (!(m_lensLength > 1e-10)) {
    audit.report(audit.text(eLensLength, m_lensLength), audit.text(eNotGt0), audit.text(eSetTo, 50.0));
    if (fix) m_lensLength = 50.0;
  }
  const OdGeVector3d& dir = m_viewDirection;
  // The coarse tolerance makes a direction such as (0.0001, 0, 0) count as zero, since it is too
  // short to give a reliable line of sight.
  if (dir.isZeroLength(OdGeTolerance{1e-3, 1e-3}) || isHuge(dir.x) || isHuge(dir.y) || isHuge(dir.z)) {
    audit.report(audit.text(eViewDirection), audit.text(eInvalid), audit.text(eSetTo001));
    if (fix) m_viewDirection = OdGeVector3d(0, 0, 1);
  }
  // 31 covers the five defined bits, 0x01 to 0x10. A mode of 49 (32 + 16 + 1) is cut to 17, which
  // keeps perspective and front clipping at the eye.
  if (m_viewMode > 31) {
    audit.report(audit.text(eViewMode, int(m_viewMode)), audit.text(eInvalid), audit.text(eSetTo510, int(m_viewMode & 31)));
    if (fix) m_viewMode = OdUInt8(m_viewMode & 31);
  }
  // setRenderMode already limits its input, but reading from DWG stores the byte as it comes.
  if (m_renderMode > 6) {
    audit.report(audit.text(eRenderMode, int(m_renderMode)), audit.text(eNotTo, 0, 6), audit.text(eSetTo503, 0));
    if (fix) m_renderMode = 0;
  }
  if (isHuge(m_twistAngle)) {
    audit.report(audit.text(eTwistAngle, m_twistAngle), audit.text(eInvalid), audit.text(eSetTo, 0.0));
    if (fix) m_twistAngle = 0.0;
  }
  // close() resets its counter, so the width below is counted as a batch of its own: a bad height,
  // lens and width add 2 here and 1 at the end.
  audit.close();
  if (!(m_width > 1e-10)) {
    audit.report(audit.text(eViewWidth, m_width), audit.text(eNotGt0), audit.text(eSetTo, 1.0));
    if (fix) m_width = 1.0;
  }
  // Without this second call a width finding would be printed but missing from the totals.
  audit.close();
}
