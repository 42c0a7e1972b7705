// Viewport filing: DWG (R14 and older hold the rectangle and the header record only), DXF
// "AcDbViewport" and R12 DXF "VIEWPORT".
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "runtime/OdError.h"

namespace
{
// Bit 17 of m_status, the value filed as DWG status and DXF group 90; applyStatusRead sets it.
const OdUInt32 kViewportOff = 0x20000;
// A file's frozen-layer count is read in chunks of at most this many ids.
const OdUInt32 kIdChunk = 65535;

// The viewport-entity header record goes with a viewport of the paper-space block only.
template <class Io, class Self>
void headerRecord(Io& io, Self& d, const OdDbViewport* viewport)
{
  // The field is present in both directions. A viewport outside the paper-space block, or outside
  // a database, writes a null id instead of leaving the field out, since the reader takes one
  // pointer here without asking who owns the viewport.
  if constexpr (Io::kReading) {
    io.hardPointer(d.m_entityHeaderId);
  } else {
    OdDbDatabase* db = viewport->database();
    const bool paper = db && viewport->ownerId() == db->getPaperSpaceId();
    io.hardPointer(paper ? d.m_entityHeaderId : OdDbObjectId());
  }
}

// A file carries the layers that are not erased; other filers carry the list as it is.
void frozenLayers(DwgWriter& io, const OdDbViewportImpl& d)
{
  // The count goes out before the ids, so the list is filtered first: of three layers with one
  // erased, a file gets the count 2 and two ids.
  OdArray<OdDbObjectId> ids;
  for (const OdDbObjectId& id : d.m_frozenLayers)
    if (!io.isFile() || !id.isErased()) ids.append(id);
  io.int32(OdInt32(ids.size()));
  for (const OdDbObjectId& id : ids) {
    // The kind of reference changes with 2004. The reader makes the same version test, and the two
    // must stay in step.
    if (io.version() >= kDbRelease2004Early) io.softPointer(id);
    else io.hardPointer(id);
  }
}

// Replaces the list with the one filed. A filer that is not a file gets back exactly count
// entries, null ids included; from a file, null ids are read but not kept, so the list can end up
// shorter than the count.
void frozenLayers(DwgReader& io, OdDbViewportImpl& d)
{
  OdInt32 count = 0;
  io.int32(count);
  // A negative count would turn into a huge one in the unsigned loop below: -1 would become
  // 4294967295. The failure set here is what makes fileDwg stop after this call.
  if (count < 0) {
    io.fail(eObjectImproperlyRead, __LINE__);
    return;
  }
  const auto readId = [&io]() {
    OdDbObjectId id;
    if (io.version() >= kDbRelease2004Early) io.softPointer(id);
    else io.hardPointer(id);
    return id;
  };
  d.m_frozenLayers.clear();
  if (!io.isFile()) {
    d.m_frozenLayers.resize(OdUInt32(count));
    for (OdDbObjectId& id : d.m_frozenLayers) id = readId();
    return;
  }
  // The room grows with the ids actually read, never by a count the file only claims.
  for (OdUInt32 done = 0; done < OdUInt32(count);) {
    // With a count of 100000 the first pass ends at 65535 and the second, with 34465 left, at
    // 100000.
    const OdUInt32 end = OdUInt32(count) - done > kIdChunk ? done + kIdChunk : OdUInt32(count);
    d.m_frozenLayers.reserve(d.m_frozenLayers.size() + (end - done));
    for (; done < end; ++done) {
      const OdDbObjectId id = readId();
      if (!id.isNull()) d.m_frozenLayers.append(id);
    }
  }
}

// One body serves reader and writer, so the order of the calls is the file layout for both. A
// field moved or added without a version test shifts every field after it in existing drawings.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbViewportImpl> fileDwg(Io& io, Self& d, const OdDbViewport* viewport)
{
  const int v = io.version();
  io.point3d(d.m_centerPoint);
  io.real(d.m_width);
  io.real(d.m_height);
  // Done ahead of the R14 return below, because those versions carry no layer list and an object
  // read again would otherwise keep its old one.
  if constexpr (Io::kReading) d.m_frozenLayers.clear();
  if (v <= kDbRelease14) {
    headerRecord(io, d, viewport);
    return;
  }
  io.point3d(d.m_viewTarget);
  io.vector3d(d.m_viewDirection);
  io.real(d.m_twistAngle);
  io.real(d.m_viewHeight);
  io.real(d.m_lensLength);
  io.real(d.m_frontClip);
  io.real(d.m_backClip);
  // The 2007 pre-release holds neither snap angle nor snap base.
  if (v != kDbRelease2007Early) io.real(d.m_snapAngle);
  io.point2d(d.m_viewCenter);
  if (v != kDbRelease2007Early) io.point2d(d.m_snapBase);
  io.vector2d(d.m_snapIncrement);
  io.vector2d(d.m_gridIncrement);
  io.int16(d.m_circleSides);
  if (v >= kDbRelease2007Early) io.int16(d.m_gridMajor);
  frozenLayers(io, d);
  // After a bad layer count the position in the data can no longer be relied on, so none of the
  // later fields is taken.
  if (io.status() != eOk) return;
  io.hardPointer(d.m_clipEntityId);
  // Up to R14 the header record follows the rectangle directly; for 2000 it comes here, after the
  // clip entity. Later versions do not carry it.
  if (v <= kDbRelease2000) headerRecord(io, d, viewport);
  io.hardPointer(d.m_namedUcsId);
  io.hardPointer(d.m_baseUcsId);
  io.int32(d.m_status);
  io.text(d.m_plotStyleSheet);
  io.uint8(d.m_renderMode);
  // The DXF row for group 281 applies the same check, so both formats bring a filed mode into the
  // object under one rule.
  if constexpr (Io::kReading)
    d.m_renderMode = checkedRenderMode(d.m_renderMode);
  io.boolean(d.m_ucsIconAtOrigin);
  io.boolean(d.m_ucsPerViewport);
  io.point3d(d.m_ucsOrigin);
  io.vector3d(d.m_ucsXAxis);
  io.vector3d(d.m_ucsYAxis);
  io.real(d.m_elevation);
  // The filed type is 16 bits wide. Reading goes through a local of that width, which leaves the
  // member free to be another integer type.
  if constexpr (Io::kReading) {
    OdInt16 type = 0;
    io.int16(type);
    d.m_orthoUcsType = type;
  } else {
    io.int16(d.m_orthoUcsType);
  }
  // The fields from here on exist only from the tested version on. Reading an older drawing leaves
  // these members as they were before the read.
  if (v >= kDbRelease2004Early) io.int16(d.m_shadePlotMode);
  if (v >= kDbRelease2007Early) {
    io.softPointer(d.m_backgroundId);
    io.hardPointer(d.m_visualStyleId);
    io.softPointer(d.m_shadePlotId);
    io.boolean(d.m_defaultLightingOn);
    io.uint8(d.m_defaultLightingType);
    io.real(d.m_brightness);
    io.real(d.m_contrast);
    io.color(d.m_ambientColor);
    io.hardOwnership(d.m_sunId);
  }
}

// ---- DXF -------------------------------------------------------------------------------------

const OdDbViewport* asViewport(const OdDbObject* object) { return static_cast<const OdDbViewport*>(object); }

// Both numbers come from one call and the caller picks one. They start as -1 for the number and 0
// for the status. The cast behind asViewport is unchecked, so the object passed must be a
// viewport.
OdInt16 fileNumber(const OdDbObject* object, bool wantStatus)
{
  OdInt16 number = -1, status = 0;
  odDbViewportFileNumbers(asViewport(object), number, status);
  return wantStatus ? status : number;
}
// The status is worked out at the time of writing; m_stackingAsRead, the value a file gave, is not
// written back.
void writeStatus(OdDbDxfFiler* filer, const OdDbViewportImpl&, const OdDbObject* object)
{
  filer->writeInt16(68, fileNumber(object, true));
}
// From 2000 on a status of 0 is a default value.
void writeStatusOpt(OdDbDxfFiler* filer, const OdDbViewportImpl&, const OdDbObject* object)
{
  filer->writeInt16Opt(68, fileNumber(object, true), 0);
}
// As with the status, the number is asked for afresh and m_numberAsRead is not used.
void writeNumber(OdDbDxfFiler* filer, const OdDbViewportImpl&, const OdDbObject* object)
{
  filer->writeInt16(69, fileNumber(object, false));
}
// Only keeps the value. What it means for the viewport is decided in applyStatusRead, once all the
// groups are in.
void readStatus(OdDbDxfFiler* filer, OdDbViewportImpl& d, OdDbObject*)
{
  d.m_stackingAsRead = filer->readInt16();
}
void readNumber(OdDbDxfFiler* filer, OdDbViewportImpl& d, OdDbObject*)
{
  d.m_numberAsRead = filer->readInt16();
}

// Writes one group per layer and no count. The code follows the version, 331 from 2004 on and 341
// before, and the table has a reader for both.
void writeFrozen(OdDbDxfFiler* filer, const OdDbViewportImpl& d, const OdDbObject*)
{
  const int code = filer->fileVersion() >= kDbRelease2004Early ? 331 : 341;
  for (const OdDbObjectId& id : d.m_frozenLayers)
    if (!id.isErased()) filer->writeObjectId(code, id);
}
// Called once for each group and appends, which is why readDxfFields empties the list before the
// rows are read.
void readFrozen(OdDbDxfFiler* filer, OdDbViewportImpl& d, OdDbObject*)
{
  const OdDbObjectId id = filer->readObjectId();
  if (!id.isNull()) d.m_frozenLayers.append(id);
}

void writeAmbient(OdDbDxfFiler* filer, const OdDbViewportImpl& d, const OdDbObject*)
{
  d.m_ambientColor.writeDxf(filer, 1);
}
void readAmbient(OdDbDxfFiler* filer, OdDbViewportImpl& d, OdDbObject* object)
{
  // The group has already been taken from the filer when this runs; it is put back so that the
  // colour's own reader can start from it.
  filer->pushBack();
  d.m_ambientColor.readDxf(filer, 1, object);
}

// Before R11 the centre is a 2D point.
void writeCenter2d(OdDbDxfFiler* filer, const OdDbViewportImpl& d, const OdDbObject*)
{
  filer->writePoint2d(10, OdGePoint2d(d.m_centerPoint.x, d.m_centerPoint.y));
}

// Groups 71 and 74 hold their flags as 16-bit integers: written as 0 or 1, while any value but 0
// reads as true.
OdInt16 flag01(bool on) { return OdInt16(on ? 1 : 0); }

// Hands a group that the viewport's table does not handle on to the entity's own group handling.
void unknownGroup(OdDbDxfFiler* filer, OdDbViewportImpl&, OdDbObject* object, int code)
{
  odDbEntityDxfGroup(filer, object, code);
}

using ViewportRows = DxfRows<OdDbViewportImpl>;
// The rows are tied to versions by since and upTo, and those marked r12Only belong to the R12
// form. A null reader or writer means the row works in one direction: 341 is only read, because
// the writer on row 331 picks the code itself. Group 68 has several rows since its form and its
// place before or after the rectangle depend on the version. The UCS origin, axes and elevation
// ask for a precision of 16.
const DxfTable<OdDbViewportImpl> kViewportDxf(
    OD_T("AcDbViewport"),
    {
        ViewportRows::custom(68, nullptr, &writeStatus).upTo(19),
        ViewportRows::field(10, &OdDbViewportImpl::m_centerPoint),
        ViewportRows::field(40, &OdDbViewportImpl::m_width),
        ViewportRows::field(41, &OdDbViewportImpl::m_height),
        ViewportRows::custom(68, &readStatus, &writeStatus).since(17).upTo(21),
        ViewportRows::custom(68, nullptr, &writeStatusOpt).since(22),
        ViewportRows::custom(69, &readNumber, &writeNumber),
        ViewportRows::field(12, &OdDbViewportImpl::m_viewCenter).since(22),
        ViewportRows::field(13, &OdDbViewportImpl::m_snapBase).since(22),
        ViewportRows::field(14, &OdDbViewportImpl::m_snapIncrement).since(22),
        ViewportRows::field(15, &OdDbViewportImpl::m_gridIncrement).since(22),
        ViewportRows::field(16, &OdDbViewportImpl::m_viewDirection).since(22),
        ViewportRows::field(17, &OdDbViewportImpl::m_viewTarget).since(22),
        ViewportRows::field(42, &OdDbViewportImpl::m_lensLength).since(22),
        ViewportRows::field(43, &OdDbViewportImpl::m_frontClip).since(22),
        ViewportRows::field(44, &OdDbViewportImpl::m_backClip).since(22),
        ViewportRows::field(45, &OdDbViewportImpl::m_viewHeight).since(22),
        ViewportRows::field(50, &OdDbViewportImpl::m_snapAngle).since(22),
        ViewportRows::field(51, &OdDbViewportImpl::m_twistAngle).since(22),
        ViewportRows::field(72, &OdDbViewportImpl::m_circleSides).since(22),
        ViewportRows::custom(331, &readFrozen, &writeFrozen).since(22),
        ViewportRows::custom(341, &readFrozen, nullptr),
        ViewportRows::field(90, &OdDbViewportImpl::m_status).since(22),
        ViewportRows::field(340, &OdDbViewportImpl::m_clipEntityId).opt().since(22),
        ViewportRows::field(1, &OdDbViewportImpl::m_plotStyleSheet).since(22),
        ViewportRows::prop<OdInt16>(281, [](const OdDbViewportImpl& d) { return OdInt16(d.m_renderMode); },
                         [](OdDbViewportImpl& d, OdInt16 v) { d.m_renderMode = checkedRenderMode(v); })
            .since(22),
        ViewportRows::prop<OdInt16>(71, [](const OdDbViewportImpl& d) { return flag01(d.m_ucsPerViewport); },
                         [](OdDbViewportImpl& d, OdInt16 v) { d.m_ucsPerViewport = v != 0; })
            .since(22),
        ViewportRows::prop<OdInt16>(74, [](const OdDbViewportImpl& d) { return flag01(d.m_ucsIconAtOrigin); },
                         [](OdDbViewportImpl& d, OdInt16 v) { d.m_ucsIconAtOrigin = v != 0; })
            .since(22),
        ViewportRows::field(110, &OdDbViewportImpl::m_ucsOrigin).precision(16).since(22),
        ViewportRows::field(111, &OdDbViewportImpl::m_ucsXAxis).precision(16).since(22),
        ViewportRows::field(112, &OdDbViewportImpl::m_ucsYAxis).precision(16).since(22),
        ViewportRows::field(345, &OdDbViewportImpl::m_namedUcsId).opt().since(22),
        ViewportRows::field(346, &OdDbViewportImpl::m_baseUcsId).opt().since(22),
        ViewportRows::field(79, &OdDbViewportImpl::m_orthoUcsType).since(22),
        ViewportRows::field(146, &OdDbViewportImpl::m_elevation).precision(16).since(22),
        ViewportRows::field(170, &OdDbViewportImpl::m_shadePlotMode).since(24),
        ViewportRows::field(61, &OdDbViewportImpl::m_gridMajor).since(26),
        ViewportRows::field(332, &OdDbViewportImpl::m_backgroundId).opt().since(26),
        ViewportRows::field(333, &OdDbViewportImpl::m_shadePlotId).opt().since(26),
        ViewportRows::field(348, &OdDbViewportImpl::m_visualStyleId).opt().since(26),
        ViewportRows::field(292, &OdDbViewportImpl::m_defaultLightingOn).since(26),
        ViewportRows::field(282, &OdDbViewportImpl::m_defaultLightingType).since(26),
        ViewportRows::field(141, &OdDbViewportImpl::m_brightness).since(26),
        ViewportRows::field(142, &OdDbViewportImpl::m_contrast).since(26),
        ViewportRows::custom(63, &readAmbient, &writeAmbient).since(26),
        ViewportRows::field(361, &OdDbViewportImpl::m_sunId).opt().since(26),
        // R12: the rectangle and the numbers; the view travels in the "MVIEW" extended data.
        ViewportRows::custom(10, nullptr, &writeCenter2d).r12Only().upTo(11),
        ViewportRows::field(10, &OdDbViewportImpl::m_centerPoint).r12Only().since(12),
        ViewportRows::field(40, &OdDbViewportImpl::m_width).r12Only(),
        ViewportRows::field(41, &OdDbViewportImpl::m_height).r12Only(),
        ViewportRows::custom(68, &readStatus, &writeStatus).r12Only().since(14),
        ViewportRows::custom(69, &readNumber, &writeNumber).r12Only(),
    },
    &unknownGroup);

// A viewport of a file that is not the active one in its layout's paper space starts off.
void applyStatusRead(OdDbViewport* viewport, OdDbDxfFiler* filer)
{
  // Must run after the rows: group 90 replaces m_status as a whole and would wipe out a bit set
  // earlier. The bit is only ever added here, never cleared: a status of 0x8000 becomes 0x28000.
  OdDbViewportImpl* d = implOf(viewport);
  OdDbDatabase* db = filer->database();
  // Filers other than a file, and a filer without a database, leave the status flags as they were
  // read.
  if (filer->filerKind() != OdDbFiler::kFileFiler || !db) return;
  // Only a stacking value of exactly 0 switches the viewport off. The -1 that readDxfFields sets
  // beforehand stands for a group 68 that did not occur, and leaves the flags alone.
  if (d->m_stackingAsRead == 0 && viewport->ownerId() == db->getPaperSpaceId()) d->m_status |= kViewportOff;
}

// R12 DWG: the center (x, y and z), width and height, and the viewport's number: written, the
// one the file gives it; read, kept to link its VX record.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbViewportImpl> fileR12Dwg(Io& io, Self& d)
{
  io.point3d(d.m_centerPoint);
  io.real(d.m_width);
  io.real(d.m_height);
  // Works on a copy because the writer sees a constant object: the write rule swaps in the number
  // from the filing context before int16 files it, and the read rule stores what int16 has read.
  // The three calls have to keep this order.
  OdInt16 number = d.m_numberAsRead;
  io.writeRule(number, [&io](OdInt16) { return io.context().r12ViewportNumber(); });
  io.int16(number);
  io.readRule(d.m_numberAsRead, [&number](OdInt16) { return number; });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbViewport)

ODDB_DEFINE_FILING_FORMS(OdDbViewport, OdDbEntity, , DEF, OWN, OWN, OWN, OWN, OWN)

void OdDbViewport::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  // The entity's fields come first in the record, ahead of the viewport's own.
  OdDbEntity::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *implOf(this), this);
}

OdResult OdDbViewport::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  // Data without the viewport's subclass marker is no error: the entity part has been read and the
  // viewport's own members keep their values.
  if (!filer->atSubclass(kViewportDxf.subclassName())) return eOk;
  OdDbViewportImpl* d = implOf(this);
  d->m_frozenLayers.clear();
  // Without this reset, a 0 left from an earlier read would switch the viewport off when the data
  // has no group 68.
  d->m_stackingAsRead = d->m_numberAsRead = -1;
  try {
    result = kViewportDxf.readRows(filer, *d, this);
  } catch (const OdError& error) {
    // Errors thrown while the rows are read come back as a result code. Rows read before the error
    // stay in the object, and applyStatusRead is skipped.
    return error.code();
  }
  applyStatusRead(this, filer);
  return result;
}

void OdDbViewport::writeDxfFields(OdDbDxfFiler* filer) const
{
  // For R10 and older nothing at all is written here, not even the entity's groups.
  if (filer->fileVersion() <= kDbRelease10) return;
  assertReadEnabled();
  OdDbEntity::writeDxfFields(filer);
  kViewportDxf.write(filer, *implOf(this), this);
}

OdResult OdDbViewport::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdDbViewportImpl* d = implOf(this);
  // The R12 rows have no group for this flag, so a viewport from a file is given a definite value.
  // Other filers leave the flag as it is.
  if (filer->filerKind() == OdDbFiler::kFileFiler) d->m_ucsPerViewport = false;
  OdResult result = eOk;
  try {
    // There is no separate call for the entity's groups here, unlike in readDxfFields; those the
    // rows do not handle are left to unknownGroup.
    result = kViewportDxf.readR12(filer, *d, this);
  } catch (const OdError& error) {
    return error.code();
  }
  // Needed here as well, since the R12 rows also store the stacking value through readStatus
  // without acting on it.
  applyStatusRead(this, filer);
  return result;
}

void OdDbViewport::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  // The entity's groups go ahead of the viewport's; the table then writes its R12 form, which has
  // the rectangle and the two numbers but none of the view fields.
  OdDbEntity::writeDxfFieldsR12(filer);
  kViewportDxf.writeR12(filer, *implOf(this), this);
}
