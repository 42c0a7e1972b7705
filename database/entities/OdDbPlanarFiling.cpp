// The filing steps the planar entities share.
#include <cstring>
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbObject.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionaryChanges.h"
#include "runtime/OdRxKitState.h"
#include "runtime/OdRawDouble.h"

// Converts normals, thicknesses, doubles and the end points of lines to filer calls and back. The
// DWG readers and writers come in pairs that must make the same calls in the same order, since a
// bit written and not read would shift whatever follows it. Thickness and extrusion choose their
// form by the filer's version. The line points rest on raw doubles and on doubles filed relative
// to a default, and both of these end in little-endian byte groups. The one state kept between
// calls is the last answer of the bit stream test, held per thread.
OdGeVector3d odDbUnitNormal(const OdGeVector3d& normal)
{
  const double length = normal.length();
  // The comparison is negated so that a NaN length, which compares false with everything, is
  // refused too.
  if (!(length > 1e-10)) throw OdError(eInvalidInput);
  return normal / length;
}

double odDbReadPlanarThickness(OdDbDwgFiler* filer)
{
  // The version is tested first, so an older file has no bit consumed and goes straight to the
  // double.
  if (filer->fileVersion() > kDbRelease14 && filer->readBool()) return 0.0;
  return filer->readDouble();
}

void odDbWritePlanarThickness(OdDbDwgFiler* filer, double thickness)
{
  if (filer->fileVersion() > kDbRelease14) {
    // A thickness inside the band is reduced to the bit and reads back as exactly 0.0: 5e-11 is
    // lost, 2e-10 is kept. A NaN fails both comparisons and is written as a double.
    const bool zero = thickness >= -1e-10 && thickness <= 1e-10;
    filer->writeBool(zero);
    if (zero) return;
  }
  filer->writeDouble(thickness);
}

namespace
{
// Three doubles along z keep only the sign of z.
OdGeVector3d axisExtrusion(OdGeVector3d v)
{
  // x and y are compared exactly: (0, 0, 5) becomes (0, 0, 1), while (1e-12, 0, 5) stays as it is.
  if (v.x == 0.0 && v.y == 0.0) v.z = v.z > 0.0 ? 1.0 : -1.0;
  return v;
}
}  // namespace

OdGeVector3d odDbReadPlanarExtrusion(OdDbDwgFiler* filer)
{
  if (filer->fileVersion() > kDbRelease14 && filer->readBool()) return OdGeVector3d(0.0, 0.0, 1.0);
  // x and y are read in statements of their own because C++ does not fix the order in which
  // arguments are evaluated; z alone may be read inside the call.
  const double x = filer->readDouble();
  const double y = filer->readDouble();
  return axisExtrusion(OdGeVector3d(x, y, filer->readDouble()));
}

void odDbWritePlanarExtrusion(OdDbDwgFiler* filer, const OdGeVector3d& normal)
{
  if (filer->fileVersion() > kDbRelease14) {
    // The test is exact because the reader answers exactly (0, 0, 1) for the bit; a normal that is
    // merely close keeps its three doubles.
    const bool unitZ = normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0;
    filer->writeBool(unitZ);
    if (unitZ) return;
  }
  const OdGeVector3d v = axisExtrusion(normal);
  filer->writeDouble(v.x);
  filer->writeDouble(v.y);
  filer->writeDouble(v.z);
}

bool odDbIsNonDefaultNormal(const OdGeVector3d& normal)
{
  // Taking 1 from z turns the test into a comparison with zero: (0, 0, -1) gives -2 in the last
  // place and so is not the default.
  const double d[3] = {normal.x, normal.y, normal.z - 1.0};
  for (double each : d)
    if (each > 1e-10 || each < -1e-10) return true;
  return false;
}

void odDbWriteDxfNormal(OdDbDxfFiler* filer, const OdGeVector3d& normal, bool bagAlways)
{
  const bool bag = bagAlways && filer->filerKind() == OdDbFiler::kBagFiler;
  if (bag || filer->includesDefaults() || odDbIsNonDefaultNormal(normal)) filer->writeVector3d(210, normal, 16);
}

// The normal row of the DXF tables (declared with them): the check is the entities'.
void odDxfWriteNormal(OdDbDxfFiler* filer, const OdGeVector3d& normal) { odDbWriteDxfNormal(filer, normal, true); }

void odDxfReadNormal(OdDbDxfFiler* filer, OdDbObject* object, OdGeVector3d& normal)
{
  OdGeVector3d read;
  filer->readVector3d(read);
  normal = odDbCheckNormal(read, filer->auditInfo(), object->objectId());
}

// xyz must point to three doubles; they pass the same check as a normal read from the filer.
void odDxfSetNormal(OdDbDxfFiler* filer, OdDbObject* object, OdGeVector3d& normal, const double* xyz)
{
  normal = odDbCheckNormal(OdGeVector3d(xyz[0], xyz[1], xyz[2]), filer->auditInfo(), object->objectId());
}

void odDbEntityDxfGroup(OdDbDxfFiler* filer, OdDbObject* entity, int code)
{
  // A group the entity does not know either is left to the next nextCode(), which skips it.
  odDbReadEntityDxfGroup(filer, entity, code);
}


// ---- the two points of a line on a DWG bit stream -------------------------------------------


namespace
{
// Starts at the class itself and climbs to the root, comparing a name at each level, which is the
// cost the kept answer below avoids.
bool namesDwgStream(const OdRxClass* cls)
{
  for (; cls; cls = cls->getParentClass())
    if (cls->getClassName() == u"OdDwgStream") return true;
  return false;
}
}

// Every record of a read asks, so the answer for the last filer class is kept (per thread)
// while the class dictionary is the same and no dictionary has changed since: a class is
// made and deleted through the dictionary, so a kept class pointer cannot then name another
// class. Without a stamped dictionary the names are compared each time.
bool odDbIsDwgBitStream(const OdDbDwgFiler* filer)
{
  const OdRxClass* cls = filer ? filer->isA() : nullptr;
  if (!cls) return false;
  struct Answer
  {
    const OdRxClass* cls = nullptr;
    const OdRxDictionary* classes = nullptr;
    OdUInt64 stamp = 0;
    bool isStream = false;
  };
  thread_local Answer kept;
  const OdRxDictionary* classes = odKitClassDictionary();
  // The null test on the dictionary matters: a fresh or reset answer holds a null dictionary too,
  // and must not match when there is none.
  if (kept.cls == cls && kept.classes == classes && classes && kept.stamp == odRxDictionaryChangeCount())
    return kept.isStream;
  OdUInt64 stamp = 0;
  // The stamp is taken before the names are compared, so an answer is never kept under a stamp
  // newer than the classes it was read from.
  const bool stamped = classes && odRxDictionaryChangeStamp(classes, stamp);
  const bool isStream = namesDwgStream(cls);
  if (stamped) {
    kept.cls = cls;
    kept.classes = classes;
    kept.stamp = stamp;
    kept.isStream = isStream;
  } else {
    // Without a stamp nothing could tell later that the answer is stale, so the previous one is
    // dropped as well.
    kept = Answer();
  }
  return isStream;
}

namespace
{
// count may be at most 8, the size of the buffer. The last byte read is the highest: 34 12 gives
// 0x1234, whatever the byte order of the machine.
OdUInt64 readLittleEndian(OdDbDwgFiler* filer, OdUInt32 count)
{
  OdUInt8 bytes[8] = {};
  filer->readBytes(bytes, count);
  OdUInt64 value = 0;
  for (int i = int(count) - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Writes the low count bytes and ignores the rest, so callers can pass a shifted value without
// masking it.
void writeLittleEndian(OdDbDwgFiler* filer, OdUInt64 value, OdUInt32 count)
{
  OdUInt8 bytes[8];
  for (OdUInt32 i = 0; i < count; ++i) bytes[i] = OdUInt8(value >> (8 * i));
  filer->writeBytes(bytes, count);
}

double readRawDouble(OdDbDwgFiler* filer) { return odRawDouble(readLittleEndian(filer, 8)); }
void writeRawDouble(OdDbDwgFiler* filer, double value) { writeLittleEndian(filer, odRawBits(value), 8); }

// Two bits: 00 the default, 01 the low 32 bits replaced, 10 the low 48 bits, 11 a raw double.
double readDefaultDouble(OdDbDwgFiler* filer, double defaultValue)
{
  double direct = 0.0;
  // A filer may deliver the whole value itself; it then answers true and neither the two bits nor
  // any bytes are read here.
  if (filer->readBitDefaultDouble(defaultValue, direct)) return direct;
  const int code = (filer->readBool() ? 2 : 0) | (filer->readBool() ? 1 : 0);
  if (code == 0) return defaultValue;
  if (code == 3) return readRawDouble(filer);
  OdUInt64 bits = odRawBits(defaultValue);
  // Code 2 replaces bits 32 to 47 first and then falls through to the low 32 bits, which codes 1
  // and 2 share. The top 16 bits stay those of the default.
  if (code == 2) bits = (bits & ~(OdUInt64(0xFFFF) << 32)) | (readLittleEndian(filer, 2) << 32);
  bits = (bits & ~OdUInt64(0xFFFFFFFF)) | readLittleEndian(filer, 4);
  return odRawDouble(bits);
}

void writeDefaultDouble(OdDbDwgFiler* filer, double value, double defaultValue)
{
  if (value == defaultValue) {
    filer->writeBool(false);
    filer->writeBool(false);
    return;
  }
  const OdUInt64 v = odRawBits(value);
  const OdUInt64 d = odRawBits(defaultValue);
  // With a default of 1.0, the value 1 + 2^-30 differs in the low 32 bits alone and takes 01 and
  // four bytes; 1 + 2^-10 differs in bit 42 and takes 10 and six bytes; 1.5 differs in the top 16
  // bits and takes 11 and eight bytes.
  if ((v >> 48) == (d >> 48)) {
    const bool sameMiddle = ((v >> 32) & 0xFFFF) == ((d >> 32) & 0xFFFF);
    filer->writeBool(!sameMiddle);
    filer->writeBool(sameMiddle);
    // The middle two bytes go before the low four, the order in which the reader takes them.
    if (!sameMiddle) writeLittleEndian(filer, v >> 32, 2);
    writeLittleEndian(filer, v, 4);
    return;
  }
  filer->writeBool(true);
  filer->writeBool(true);
  writeRawDouble(filer, value);
}
}  // namespace

double odDbReadRawDouble(OdDbDwgFiler* filer) { return readRawDouble(filer); }
void odDbWriteRawDouble(OdDbDwgFiler* filer, double value) { writeRawDouble(filer, value); }
double odDbReadDefaultDouble(OdDbDwgFiler* filer, double defaultValue) { return readDefaultDouble(filer, defaultValue); }

void odDbWriteDefaultDouble(OdDbDwgFiler* filer, double value, double defaultValue)
{
  writeDefaultDouble(filer, value, defaultValue);
}

void odDbReadLinePoints(OdDbDwgFiler* filer, OdGePoint3d& start, OdGePoint3d& end)
{
  const bool flat = filer->readBool();
  start.x = readRawDouble(filer);
  // Start and end alternate by coordinate, because each end value needs the start value just read
  // as its default.
  end.x = readDefaultDouble(filer, start.x);
  start.y = readRawDouble(filer);
  end.y = readDefaultDouble(filer, start.y);
  if (flat) {
    start.z = end.z = 0.0;
    return;
  }
  start.z = readRawDouble(filer);
  end.z = readDefaultDouble(filer, start.z);
}

void odDbWriteLinePoints(OdDbDwgFiler* filer, const OdGePoint3d& start, const OdGePoint3d& end)
{
  // Both z must be zero to leave them out. A line from (1, 2, 0) to (1, 5, 0) files the flat bit,
  // raw 1, the bits 00 for the equal x, raw 2, then 11 and raw 5.
  const bool flat = start.z == 0.0 && end.z == 0.0;
  filer->writeBool(flat);
  writeRawDouble(filer, start.x);
  writeDefaultDouble(filer, end.x, start.x);
  writeRawDouble(filer, start.y);
  writeDefaultDouble(filer, end.y, start.y);
  if (flat) return;
  writeRawDouble(filer, start.z);
  writeDefaultDouble(filer, end.z, start.z);
}
