// DxfTable: the value steps of the field rows and the walks over a table.
#include "database/filing/OdDbDxfFieldIo.h"
#include <cassert>
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"

// Turns table rows into DXF groups and back, choosing the filer call by a row's own wire type or,
// when that is zero, by the kind of its group code. The table's constructor sorts the rows to
// write into a modern and an R12 run, both in declared order, and writing walks one of them.
// Reading instead takes the groups as they come and looks each code up among the rows. In R12 form
// the elevation and the normal are only gathered during the read and applied after the last group,
// because the points they affect may come before or after them.
static int wireOf(const DxfRow& row) { return row.m_wire ? row.m_wire : odDxfGroupCodeKind(row.m_code); }

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, OdInt64 value)
{
  const int code = row.m_code;
  const bool opt = row.m_hasDefault;
  const OdInt64 def = row.m_intDefault;
  // Integer fields arrive widened to 64 bits, and the value and its default are cut to the same
  // width here. The cases must agree with odDxfReadInteger, or a group would be read in another
  // type than it was written in.
  switch (wireOf(row)) {
    case kDxfBool:
      if (opt) filer->writeBoolOpt(code, value != 0, def != 0);
      else filer->writeBool(code, value != 0);
      break;
    case kDxfInt8:
      if (opt) filer->writeInt8Opt(code, OdInt8(value), OdInt8(def));
      else filer->writeInt8(code, OdInt8(value));
      break;
    case DxfRow::kUInt8:
      if (opt) filer->writeUInt8Opt(code, OdUInt8(value), OdUInt8(def));
      else filer->writeUInt8(code, OdUInt8(value));
      break;
    case DxfRow::kUInt16:
      if (opt) filer->writeUInt16Opt(code, OdUInt16(value), OdUInt16(def));
      else filer->writeUInt16(code, OdUInt16(value));
      break;
    case DxfRow::kUInt32:
      if (opt) filer->writeUInt32Opt(code, OdUInt32(value), OdUInt32(def));
      else filer->writeUInt32(code, OdUInt32(value));
      break;
    case kDxfInt32:
      if (opt) filer->writeInt32Opt(code, OdInt32(value), OdInt32(def));
      else filer->writeInt32(code, OdInt32(value));
      break;
    case kDxfInt64:
      if (opt) filer->writeInt64Opt(code, value, def);
      else filer->writeInt64(code, value);
      break;
    case kDxfHandle:
      // The default is tested here instead of in an optional filer call: a handle equal to it is
      // left out unless the filer wants defaults written.
      if (!opt || filer->includesDefaults() || value != def) filer->writeHandle(code, OdUInt64(value));
      break;
    default:
      // Any other kind is filed as 16 bits, so a row with a wider value needs a wire type that
      // says so: 70000 would go out as 4464.
      if (opt) filer->writeInt16Opt(code, OdInt16(value), OdInt16(def));
      else filer->writeInt16(code, OdInt16(value));
      break;
  }
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, double value)
{
  const double def = row.m_realDefault[0];
  // A scalar uses only the first of the row's real defaults. The choice between angle and double
  // is the same one the reading step makes.
  if (wireOf(row) == kDxfAngle) {
    if (row.m_hasDefault) filer->writeAngleOpt(row.m_code, value, def, row.m_precision);
    else filer->writeAngle(row.m_code, value, row.m_precision);
  } else {
    if (row.m_hasDefault) filer->writeDoubleOpt(row.m_code, value, def, row.m_precision);
    else filer->writeDouble(row.m_code, value, row.m_precision);
  }
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdString& value)
{
  // Only the value is handed over, not a default, so for texts m_hasDefault merely selects the
  // optional call; object ids below work the same way.
  if (row.m_hasDefault) filer->writeStringOpt(row.m_code, value);
  else filer->writeString(row.m_code, value);
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdDbObjectId& value)
{
  if (row.m_hasDefault) filer->writeObjectIdOpt(row.m_code, value);
  else filer->writeObjectId(row.m_code, value);
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGePoint2d& value)
{
  const double* d = row.m_realDefault;
  if (row.m_hasDefault) filer->writePoint2dOpt(row.m_code, value, OdGePoint2d(d[0], d[1]), row.m_precision);
  else filer->writePoint2d(row.m_code, value, row.m_precision);
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGePoint3d& value)
{
  const double* d = row.m_realDefault;
  // Below this version the point loses its z and goes through the 2D overload with the same row,
  // which keeps the group code, the precision and the first two default coordinates.
  if (filer->fileVersion() < row.m_flatBelow) {
    odDxfWriteValue(row, filer, OdGePoint2d(value.x, value.y));
    return;
  }
  if (row.m_hasDefault) filer->writePoint3dOpt(row.m_code, value, OdGePoint3d(d[0], d[1], d[2]), row.m_precision);
  else filer->writePoint3d(row.m_code, value, row.m_precision);
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGeVector2d& value)
{
  const double* d = row.m_realDefault;
  if (row.m_hasDefault) filer->writeVector2dOpt(row.m_code, value, OdGeVector2d(d[0], d[1]), row.m_precision);
  else filer->writeVector2d(row.m_code, value, row.m_precision);
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGeVector3d& value)
{
  const double* d = row.m_realDefault;
  if (row.m_hasDefault) filer->writeVector3dOpt(row.m_code, value, OdGeVector3d(d[0], d[1], d[2]), row.m_precision);
  else filer->writeVector3d(row.m_code, value, row.m_precision);
}

void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGeScale3d& value)
{
  const double* d = row.m_realDefault;
  // The comparison is exact, without a tolerance, so a scale that differs from the default in its
  // last digit is still written.
  const bool same = value.sx == d[0] && value.sy == d[1] && value.sz == d[2];
  if (!row.m_hasDefault || filer->includesDefaults() || !same) filer->writeScale3d(row.m_code, value, row.m_precision);
}

const DxfRow& odDxfRowFor(const DxfRow& row, OdDbDxfFiler* filer, const OdDbObject* object, DxfRow& scratch)
{
  // The rows belong to the table and are const, so a default that depends on the object or the
  // filer is set in a copy. The result may refer to scratch, which must therefore outlive its use.
  if (!row.m_defaultOf && !row.m_fileDefault) return row;
  scratch = row;
  // For a bag filer such a row loses its default, so the value is written whatever it is, and
  // m_defaultOf is not called. Otherwise a worked-out default replaces only the first real, which
  // suits scalar rows.
  if (row.m_fileDefault && filer->filerKind() == OdDbFiler::kBagFiler) scratch.m_hasDefault = false;
  else if (row.m_defaultOf) scratch.m_realDefault[0] = row.m_defaultOf(object);
  return scratch;
}

void odDxfSetZ(OdGePoint3d& point, double z) { point.z = z; }

OdInt64 odDxfReadInteger(const DxfRow& row, OdDbDxfFiler* filer)
{
  // Unsigned types are widened without a sign, so a 32-bit 4294967295 stays positive. A handle
  // keeps its bits even where the signed result is negative.
  switch (wireOf(row)) {
    case kDxfBool: return filer->readBool() ? 1 : 0;
    case kDxfInt8: return filer->readInt8();
    case DxfRow::kUInt8: return filer->readUInt8();
    case DxfRow::kUInt16: return filer->readUInt16();
    case DxfRow::kUInt32: return filer->readUInt32();
    case kDxfInt32: return filer->readInt32();
    case kDxfInt64: return filer->readInt64();
    case kDxfHandle: return OdInt64(filer->readHandle());
    default: return filer->readInt16();
  }
}

void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, double& value, int)
{
  value = wireOf(row) == kDxfAngle ? filer->readAngle() : filer->readDouble();
}

void odDxfReadValue(const DxfRow&, OdDbDxfFiler* filer, OdString& value, int) { filer->readString(value); }

void odDxfReadValue(const DxfRow&, OdDbDxfFiler* filer, OdDbObjectId& value, int) { value = filer->readObjectId(); }

// One coordinate of an R12 point group, or the whole value.
template <class T>
static void readCoordinates(OdDbDxfFiler* filer, T& value, int component, void (OdDbDxfFiler::*whole)(T&))
{
  // A negative component means the group holds the whole value; 0, 1 and 2 stand for x, y and z
  // arriving as groups of their own.
  if (component < 0) {
    (filer->*whole)(value);
    return;
  }
  double* coordinates[3] = {&value.x, &value.y, nullptr};
  if constexpr (std::is_same<T, OdGePoint3d>::value || std::is_same<T, OdGeVector3d>::value)
    coordinates[2] = &value.z;
  // The range test comes first because it guards the index. A 2D type has no z, so its third entry
  // is null; the number is still read, to consume the group's value, and then dropped.
  if (component > 2 || !coordinates[component]) {
    filer->readDouble();
    return;
  }
  *coordinates[component] = filer->readDouble();
}

void odDxfReadValue(const DxfRow&, OdDbDxfFiler* filer, OdGePoint2d& value, int component)
{
  readCoordinates(filer, value, component, &OdDbDxfFiler::readPoint2d);
}

void odDxfReadValue(const DxfRow&, OdDbDxfFiler* filer, OdGePoint3d& value, int component)
{
  readCoordinates(filer, value, component, &OdDbDxfFiler::readPoint3d);
}

void odDxfReadValue(const DxfRow&, OdDbDxfFiler* filer, OdGeVector2d& value, int component)
{
  readCoordinates(filer, value, component, &OdDbDxfFiler::readVector2d);
}

void odDxfReadValue(const DxfRow&, OdDbDxfFiler* filer, OdGeVector3d& value, int component)
{
  readCoordinates(filer, value, component, &OdDbDxfFiler::readVector3d);
}

void odDxfReadValue(const DxfRow&, OdDbDxfFiler* filer, OdGeScale3d& value, int component)
{
  if (component < 0) {
    filer->readScale3d(value);
    return;
  }
  double* coordinates[3] = {&value.sx, &value.sy, &value.sz};
  // The number is read before the component is tested, so that a group with no matching coordinate
  // is consumed too.
  const double read = filer->readDouble();
  if (component <= 2) *coordinates[component] = read;
}

// ---- the table -------------------------------------------------------------------------

DxfTableBase::DxfTableBase(const OdChar* subclass, std::initializer_list<DxfRow> rows)
    : m_subclass(subclass), m_subclassName(subclass ? OdString(subclass) : OdString()), m_rows(rows)
{
  // The rows elevated each on their own are told apart by their index in a 64-bit mask.
  for (std::size_t i = 0; i < m_rows.size(); ++i) assert(m_rows[i].m_elevated != DxfRow::kEach || i < 64);
  // A row filed in both forms counts twice, as it gets one entry in each run.
  std::size_t count = 0;
  for (const DxfRow& row : m_rows)
    if (row.m_write) count += ((row.m_forms & DxfRow::kModern) ? 1 : 0) + ((row.m_forms & DxfRow::kR12) ? 1 : 0);
  m_writing.reserve(count);
  // The entries point into m_rows, so that array must not grow or move once they are made.
  for (const DxfRow& row : m_rows)
    if (row.m_write && (row.m_forms & DxfRow::kModern)) m_writing.push_back(&row);
  // This index splits the two runs: with five modern and three R12 entries it is 5, the modern run
  // is [0, 5) and the R12 run [5, 8).
  m_writingR12 = m_writing.size();
  for (const DxfRow& row : m_rows)
    if (row.m_write && (row.m_forms & DxfRow::kR12)) m_writing.push_back(&row);
}

DxfTableBase::~DxfTableBase() = default;

const DxfRow* DxfTableBase::find(int code, bool r12) const
{
  const OdUInt8 form = r12 ? DxfRow::kR12 : DxfRow::kModern;
  // The first match in declared order wins, so when two rows can take the same code the earlier
  // one gets it.
  for (const DxfRow& row : m_rows) {
    if (!row.m_read || !(row.m_forms & form)) continue;
    if (row.m_code == code) return &row;
    // In R12 form one row stands for up to three groups: a row of code 10 also answers to 20 and
    // 30. Placed earlier, it hides a separate row for code 30.
    if (r12 && row.m_components && (code == row.m_code + 10 || code == row.m_code + 20)) return &row;
  }
  return nullptr;
}

void DxfTableBase::writeImpl(OdDbDxfFiler* filer, const void* impl, const OdDbObject* object, bool r12) const
{
  const int version = filer->fileVersion();
  const DxfRow* const* first = m_writing.data() + (r12 ? m_writingR12 : 0);
  const DxfRow* const* last = m_writing.data() + (r12 ? m_writing.size() : m_writingR12);
  for (const DxfRow* const* at = first; at != last; ++at) {
    const DxfRow* row = *at;
    // Both version bounds are inclusive, and a row without m_present depends on the version alone.
    // Skipped rows do not disturb the order of the rest.
    if (version >= row->m_since && version <= row->m_upTo && (!row->m_present || row->m_present(*row, filer, impl)))
      row->m_write(*row, filer, impl, object);
  }
}

OdResult DxfTableBase::readImpl(OdDbDxfFiler* filer, void* impl, OdDbObject* object, bool r12) const
{
  // Passes the table's own handler for unknown codes; the overload below lets a caller put another
  // in its place for one read.
  return readImpl(filer, impl, object, r12, m_unknown, m_unknownCall);
}

OdResult DxfTableBase::readImpl(OdDbDxfFiler* filer, void* impl, OdDbObject* object, bool r12, DxfRow::AnyFn unknown,
                                UnknownCall unknownCall) const
{
  if (m_begin) m_stepCall(m_begin, filer, impl, object);
  const OdResult result = readGroups(filer, impl, object, r12, unknown, unknownCall);
  // The end step runs whatever the result, even after an early stop, but not when a group's read
  // throws.
  if (m_end) m_stepCall(m_end, filer, impl, object);
  return result;
}

OdResult DxfTableBase::readGroups(OdDbDxfFiler* filer, void* impl, OdDbObject* object, bool r12,
                                  DxfRow::AnyFn unknown, UnknownCall unknownCall) const
{
  // What R12 gathers up to the object's end: the elevation, whether an elevated point brought
  // its z, the normal's coordinates.
  double elevation = 0.0;
  bool zRead = false;
  OdUInt64 zReadEach = 0;  // by row index, for the rows elevated each on its own
  double normal[3] = {0.0, 0.0, 0.0};
  const DxfRow* normalRow = nullptr;
  for (;;) {
    int code = 0;
    if (!r12) {
      if (!filer->nextCodeInData(code)) break;
    } else {
      // The end is tested before the code is fetched, so that the code that starts the next object
      // or the extended data is not taken by this loop.
      if (filer->atObjectEnd() || filer->atXData()) break;
      code = filer->nextCode();
    }
    if (const DxfRow* row = find(code, r12)) {
      // For a row of code 10, code 30 gives (30 - 10) / 10 = 2, the z; -1 asks the row's read step
      // for the whole value.
      const int component = r12 && row->m_components ? (code - row->m_code) / 10 : -1;
      if (r12 && row->m_role == DxfRow::kElevation) {
        elevation = filer->readDouble();
      } else if (r12 && row->m_role == DxfRow::kNormal) {
        // The component is the index here, so a row in the normal role must have m_components set;
        // otherwise it would be -1. Coordinates that never arrive stay 0.
        normal[component] = filer->readDouble();
        normalRow = row;
      } else {
        row->m_read(*row, filer, impl, object, component);
        // A point's z, or a row that is a z itself (zOf).
        const bool z = component == 2 || !row->m_components;
        // One z read for any row of the kTogether group keeps the elevation from all of them,
        // while a kEach row is kept from it only by its own z.
        if (row->m_elevated == DxfRow::kTogether && z) zRead = true;
        if (row->m_elevated == DxfRow::kEach && z) zReadEach |= OdUInt64(1) << (row - m_rows.data());
      }
    } else if (unknownCall) {
      // Without a handler an unknown code is passed over and the loop asks for the next one.
      unknownCall(unknown, filer, impl, object, code);
    }
    // Asked after each group, known or not. Stopping leaves only the loop, so an R12 read still
    // applies the normal and elevation gathered so far.
    if (m_stopCall && m_stopCall(m_stop, impl)) break;
  }
  if (!r12) return eOk;
  if (normalRow) {
    // With a limit of zero any nonzero coordinate is enough. Above zero the limit applies either
    // to single coordinates or to the length: at 0.5 the normal (0.4, 0.4, 0) fails the first test
    // and passes the second, its length being about 0.57. A normal that fails is not set, so the
    // object keeps what it had.
    const double least = normalRow->m_leastNormal;
    bool set = normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 0.0;
    if (least > 0.0 && normalRow->m_leastEach) {
      set = false;
      for (double each : normal)
        if (each > least || each < -least) set = true;
    } else if (least > 0.0) {
      set = OdGeVector3d(normal[0], normal[1], normal[2]).length() > least;
    }
    if (set) normalRow->m_set(*normalRow, filer, impl, object, normal);
  }
  // An elevation within 1e-10 of zero (or not a number) leaves the points as they came.
  if (elevation > 1e-10 || elevation < -1e-10) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
      const DxfRow& row = m_rows[i];
      if (!row.m_setZ) continue;
      // The shift is evaluated only for kEach rows, whose index the constructor asserts to be
      // below 64.
      if ((row.m_elevated == DxfRow::kTogether && !zRead) ||
          (row.m_elevated == DxfRow::kEach && !(zReadEach & (OdUInt64(1) << i))))
        row.m_setZ(row, impl, elevation);
    }
  }
  return eOk;
}
