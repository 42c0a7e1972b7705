// OdDbUCSTableRecord: accessors, orthographic origins, DWG, DXF and R12 DXF filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/symtab/OdDbUCSTableRecordImpl.h"
#include "runtime/OdError.h"

// Holds a named coordinate system with the origins of the orthographic views built on it, and
// files both to DWG and DXF. Accessors work directly on the implementation, and setters assert
// write access before they change it. The list of view origins is sparse: a type without an entry
// answers with the record's own origin. One template files DWG in both directions, while a row
// table drives DXF; both empty the list before reading, since a record may be read into more than
// once.
ODDB_DEFINE_MAP_CLASS(OdDbUCSTableRecord, OdDbUCSTableRecordImpl)

namespace
{
// Exact comparison without a tolerance: (1e-12, 0, 0) is not zero and is stored as an origin of
// its own.
bool isZero(const OdGePoint3d& p) { return p.x == 0.0 && p.y == 0.0 && p.z == 0.0; }
}  // namespace

OdDbUCSTableRecord::OdDbUCSTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbUCSTableRecord::~OdDbUCSTableRecord() = default;

OdGePoint3d OdDbUCSTableRecord::origin() const { return readImpl(this)->m_ucsOrigin; }

void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& origin)
{
  assertWriteEnabled();
  implOf(this)->m_ucsOrigin = origin;
}

OdGeVector3d OdDbUCSTableRecord::xAxis() const { return readImpl(this)->m_ucsXAxis; }

// The axis is stored as given, neither normalised nor checked against the other axis; callers
// supply a usable pair.
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& axis)
{
  assertWriteEnabled();
  implOf(this)->m_ucsXAxis = axis;
}

OdGeVector3d OdDbUCSTableRecord::yAxis() const { return readImpl(this)->m_ucsYAxis; }

void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& axis)
{
  assertWriteEnabled();
  implOf(this)->m_ucsYAxis = axis;
}

// The first entry of the type wins. With the record's origin at (5,0,0) and a single entry for
// type 1, asking for type 2 gives (5,0,0).
OdGePoint3d OdDbUCSTableRecord::ucsBaseOrigin(int orthoType) const
{
  const OdDbUCSTableRecordImpl* impl = readImpl(this);
  for (const OdDbUCSOrthoOrigin& entry : impl->m_orthoOrigins)
    if (entry.m_type == orthoType) return entry.m_origin;
  return impl->m_ucsOrigin;
}

void OdDbUCSTableRecord::setUcsBaseOrigin(const OdGePoint3d& origin, int orthoType)
{
  // The search uses read access, so that clearing a type that has no entry returns without needing
  // the record open for write.
  const OdDbUCSTableRecordImpl* impl = readImpl(this);
  for (unsigned i = 0; i < impl->m_orthoOrigins.size(); ++i) {
    if (impl->m_orthoOrigins[i].m_type != orthoType) continue;
    assertWriteEnabled();
    OdArray<OdDbUCSOrthoOrigin>& origins = implOf(this)->m_orthoOrigins;
    // Removal shifts the later entries down, which is harmless only because the loop is left right
    // after it. From then on the type answers with the record's origin, not with (0,0,0).
    if (isZero(origin)) origins.removeAt(i);
    else origins[i].m_origin = origin;
    return;
  }
  if (isZero(origin)) return;
  assertWriteEnabled();
  OdDbUCSOrthoOrigin entry;
  entry.m_type = OdInt16(orthoType);
  entry.m_origin = origin;
  implOf(this)->m_orthoOrigins.append(entry);
}

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbUCSTableRecordImpl> fileDwg(Io& io, Self& d)
{
  io.point3d(d.m_ucsOrigin);
  io.vector3d(d.m_ucsXAxis);
  io.vector3d(d.m_ucsYAxis);
  // This must stay ahead of the version return below: a record read again from an older file would
  // otherwise keep the origins of its earlier state.
  io.onRead(d, [](auto& self) { self.m_orthoOrigins.clear(); });
  // Release 14 and older files end here, so the elevation, the ids and the orthographic type keep
  // the values they had before the reading.
  if (io.version() <= kDbRelease14) return;
  io.real(d.m_elevation);
  io.hardPointer(d.m_baseUcsId);
  io.hardPointer(d.m_namedUcsId);
  io.int16(d.m_orthoUcsType);
  const auto entry = [](auto& inner, auto& origin) {
    inner.int16(origin.m_type);
    inner.point3d(origin.m_origin);
  };
  // Irregular by nature: the reader takes a count of 0 or less as an empty list.
  if constexpr (!Io::kReading) {
    io.array16(d.m_orthoOrigins, 8, entry);
  } else {
    // A count of 0 or less leaves the list empty; a larger one must fit the stream, each
    // origin taking at least a byte.
    OdInt16 count = 0;
    io.int16(count);
    if (count <= 0) return;
    const OdUInt64 left = io.filer()->bytesLeft();
    // The check runs before the resize, so a damaged count cannot cause a huge allocation. With 10
    // bytes left a count of 11 passes and 12 fails. An all-ones length switches the check off, and
    // testing for it first keeps left + 1 from wrapping to 0.
    if (left != ~OdUInt64(0) && OdUInt64(count) > left + 1) {
      io.fail(eObjectImproperlyRead, __LINE__);
      return;
    }
    d.m_orthoOrigins.resize(OdUInt32(count));
    for (OdDbUCSOrthoOrigin& origin : d.m_orthoOrigins) entry(io, origin);
  }
}


// R2000 DXF leaves out a zero orthographic type and elevation unless defaults are included.
bool skipsDefaults(OdDbDxfFiler* filer)
{
  const OdInt32 version = filer->fileVersion();
  return (version == kDbRelease14Early || version == kDbRelease14) && !filer->includesDefaults();
}
bool hasOrthoType(OdDbDxfFiler* filer, const OdDbUCSTableRecordImpl& d)
{
  // In the versions that skip defaults a type of 0 is written only when the filer includes
  // defaults; in the others it is always written.
  return !skipsDefaults(filer) || d.m_orthoUcsType != 0;
}
bool hasElevation(OdDbDxfFiler* filer, const OdDbUCSTableRecordImpl& d)
{
  return !skipsDefaults(filer) || d.m_elevation != 0.0;
}
bool ucsHasBaseUcs(OdDbDxfFiler*, const OdDbUCSTableRecordImpl& d)
{
  // The base UCS is written only beside a nonzero orthographic type. Unlike the two conditions
  // above, this one depends on neither the version nor the defaults setting.
  return d.m_orthoUcsType != 0 && !d.m_baseUcsId.isNull();
}

// The origins of the orthographic views: a type (71) and its origin (13) each.
void writeOrthoOrigins(OdDbDxfFiler* filer, const OdDbUCSTableRecordImpl& d, const OdDbObject*)
{
  // Each 71 must come directly before its 13, because the reader gives an origin to the entry
  // added last.
  for (const OdDbUCSOrthoOrigin& entry : d.m_orthoOrigins) {
    filer->writeInt16(71, entry.m_type);
    filer->writePoint3d(13, entry.m_origin);
  }
}
void readOrthoType(OdDbDxfFiler* filer, OdDbUCSTableRecordImpl& d, OdDbObject*)
{
  // The entry keeps its default origin until a 13 follows; two 71 groups in a row therefore give
  // two entries, the first with the default origin.
  OdDbUCSOrthoOrigin entry;
  entry.m_type = filer->readInt16();
  d.m_orthoOrigins.append(entry);
}
void readOrthoOrigin(OdDbDxfFiler* filer, OdDbUCSTableRecordImpl& d, OdDbObject*)
{
  // An origin ahead of any type has no entry to go to, so the reading fails here instead of
  // touching the last element of an empty list.
  if (d.m_orthoOrigins.isEmpty()) throw OdError(eInvalidIndex);
  filer->readPoint3d(d.m_orthoOrigins.last().m_origin);
}

using UCSTableRecordRows = DxfRows<OdDbUCSTableRecordImpl>;
// Group 13 has no writer of its own because the writer of the 71 row puts out both groups. The
// axes have two rows each, one with a set precision and one for R12 only.
const DxfTable<OdDbUCSTableRecordImpl> kUcsDxf(
    OD_T("AcDbUCSTableRecord"),
    {
        odDbRecordNameRow<OdDbUCSTableRecordImpl>(),
        odDbRecordFlagsRow<OdDbUCSTableRecordImpl>(),
        UCSTableRecordRows::field(10, &OdDbUCSTableRecordImpl::m_ucsOrigin).r12(),
        UCSTableRecordRows::field(11, &OdDbUCSTableRecordImpl::m_ucsXAxis).precision(16),
        UCSTableRecordRows::field(11, &OdDbUCSTableRecordImpl::m_ucsXAxis).r12Only(),
        UCSTableRecordRows::field(12, &OdDbUCSTableRecordImpl::m_ucsYAxis).precision(16),
        UCSTableRecordRows::field(12, &OdDbUCSTableRecordImpl::m_ucsYAxis).r12Only(),
        UCSTableRecordRows::field(79, &OdDbUCSTableRecordImpl::m_orthoUcsType, &hasOrthoType),
        UCSTableRecordRows::field(146, &OdDbUCSTableRecordImpl::m_elevation, &hasElevation),
        UCSTableRecordRows::field(346, &OdDbUCSTableRecordImpl::m_baseUcsId, &ucsHasBaseUcs),
        UCSTableRecordRows::custom(71, &readOrthoType, &writeOrthoOrigins),
        UCSTableRecordRows::custom(13, &readOrthoOrigin, nullptr),
    },
    nullptr,
    // The origins read are appended: a reading starts from none.
    DxfReadSteps<OdDbUCSTableRecordImpl>{
        [](OdDbDxfFiler*, OdDbUCSTableRecordImpl& d, OdDbObject*) { d.m_orthoOrigins.clear(); }, nullptr});
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbUCSTableRecord, OdDbSymbolTableRecord, kUcsDxf, DEF, DEF, DEF, ROWS, DEF, DEF)
