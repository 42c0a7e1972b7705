// OdValue filing: the DWG form of each release, the DXF groups with long texts in parts, and
// the 16-byte universal-time record of dates in 2007 and later files.
#include <cstring>
#include <vector>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbTextUnits.h"
#include "database/fields/OdValue.h"
#include "database/fields/OdValueImpl.h"
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdCmColor.h"
#include "runtime/OdAnsiString.h"

namespace
{
// Releases above this one carry flags, unit type, format and formatted text.
const int kOldRelease = 25;
const OdInt32 kValueDxfPart = 250;
const OdInt32 kDateRecordBytes = 16, kSecondsBytes = 8;
const OdChar kValueEnd[] = u"ACVALUE_END";
const OdInt64 kSecondsPerDay = 86400;

bool isNew(int version) { return version > kOldRelease; }

// Days since 1 January 1970 of a proleptic Gregorian date, and back.
OdInt64 daysFromCivil(OdInt64 y, unsigned m, unsigned d)
{
  y -= m <= 2;
  const OdInt64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + OdInt64(doe) - 719468;
}

void civilFromDays(OdInt64 z, OdInt64& y, unsigned& m, unsigned& d)
{
  z += 719468;
  const OdInt64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = OdInt64(yoe) + era * 400 + (m <= 2);
}

// Eight 16-bit fields: year, month, day of week (0), day, hour, minute, second, milliseconds.
OdBinaryData dateRecord(OdInt64 seconds)
{
  OdInt64 days = seconds / kSecondsPerDay, rest = seconds % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  OdInt64 year = 0;
  unsigned month = 0, day = 0;
  civilFromDays(days, year, month, day);
  const OdUInt16 fields[8] = {OdUInt16(year), OdUInt16(month), 0, OdUInt16(day), OdUInt16(rest / 3600),
                              OdUInt16(rest / 60 % 60), OdUInt16(rest % 60), 0};
  OdBinaryData bytes;
  for (OdUInt16 f : fields) {
    bytes.push_back(OdUInt8(f & 0xFF));
    bytes.push_back(OdUInt8(f >> 8));
  }
  return bytes;
}

// A record shorter than 16 bytes gives the date 0.
OdInt64 secondsOfRecord(const OdBinaryData& bytes)
{
  if (bytes.size() < OdUInt32(kDateRecordBytes)) return 0;
  auto field = [&bytes](int i) { return OdUInt16(bytes[OdUInt32(2 * i)] | (bytes[OdUInt32(2 * i + 1)] << 8)); };
  const unsigned month = field(1), day = field(3);
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return daysFromCivil(OdInt16(field(0)), month, day) * kSecondsPerDay + OdInt64(field(4)) * 3600 +
         OdInt64(field(5)) * 60 + field(6);
}

OdBinaryData secondsBytes(OdInt64 seconds)
{
  OdBinaryData bytes;
  for (int i = 0; i < kSecondsBytes; ++i) bytes.push_back(OdUInt8(OdUInt64(seconds) >> (8 * i)));
  return bytes;
}

// The first 8 bytes, little-endian; 0 when fewer are given.
OdInt64 secondsOf(const OdBinaryData& bytes)
{
  if (bytes.size() < OdUInt32(kSecondsBytes)) return 0;
  OdUInt64 v = 0;
  for (int i = kSecondsBytes - 1; i >= 0; --i) v = (v << 8) | bytes[OdUInt32(i)];
  return OdInt64(v);
}

OdInt64 dateOf(const OdBinaryData& bytes, int version)
{
  return isNew(version) ? secondsOfRecord(bytes) : secondsOf(bytes);
}

// The doubles at the start of a point's bytes; missing ones read 0.
double doubleAt(const OdBinaryData& bytes, OdUInt32 index)
{
  double v = 0.0;
  if (bytes.size() >= (index + 1) * sizeof(double)) std::memcpy(&v, bytes.getPtr() + index * sizeof(double), sizeof v);
  return v;
}

int codePageOf(OdDbDwgFiler* filer) { return OdDbAccess::codePage(filer->database()); }

// A text as UTF-16 units and a closing zero (new releases and copies), or as narrow bytes of
// the drawing's code page and a closing zero (files of old releases).
void writeText(OdDbDwgFiler* filer, const OdString& text)
{
  if (isNew(filer->fileVersion()) || filer->filerKind() != OdDbFiler::kFileFiler) {
    std::vector<OdUInt8> bytes;
    for (int i = 0; i <= text.getLength(); ++i) {
      const OdChar c = i < text.getLength() ? text.c_str()[i] : 0;
      bytes.push_back(OdUInt8(c & 0xFF));
      bytes.push_back(OdUInt8(c >> 8));
    }
    filer->writeInt32(OdInt32(bytes.size()));
    filer->writeBytes(bytes.data(), OdUInt32(bytes.size()));
    return;
  }
  const OdAnsiString narrow(text, codePageOf(filer));
  filer->writeInt32(OdInt32(narrow.getLength() + 1));
  filer->writeBytes(narrow.c_str(), OdUInt32(narrow.getLength() + 1));
}

OdString readText(DwgReader& io, OdDbDwgFiler* filer)
{
  OdInt32 n = 0;
  io.int32(n);
  OdBinaryData bytes;
  io.bytes(bytes, n < 0 ? 0u : OdUInt32(n));
  if (io.status() != eOk) return OdString();
  if (isNew(filer->fileVersion()) || filer->filerKind() != OdDbFiler::kFileFiler) {
    const OdUInt32 units = bytes.size() / 2;
    if (units < 2) return OdString();
    std::vector<OdChar> text;
    for (OdUInt32 i = 0; i + 1 < units; ++i) text.push_back(OdChar(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return OdString(text.data(), int(text.size()));
  }
  if (bytes.size() <= 1) return OdString();
  return OdString(reinterpret_cast<const char*>(bytes.getPtr()), int(bytes.size() - 1), codePageOf(filer));
}

void writeCountedBytes(OdDbDwgFiler* filer, const OdBinaryData& bytes)
{
  filer->writeInt32(OdInt32(bytes.size()));
  if (!bytes.isEmpty()) filer->writeBytes(bytes.getPtr(), bytes.size());
}

void writePointBytes(OdDbDwgFiler* filer, const double* coordinates, int count)
{
  filer->writeInt32(OdInt32(count * sizeof(double)));
  filer->writeBytes(coordinates, OdUInt32(count * sizeof(double)));
}

// Parts that end as soon as they hold 250 units or more, a control code never split.
std::vector<OdString> dxfParts(const OdString& text)
{
  std::vector<OdString> parts;
  const OdChar* p = text.c_str();
  while (*p) {
    const OdChar* start = p;
    while (*p && p - start < kValueDxfPart) p += odDbTextCharUnits(p, true);
    parts.push_back(OdString(start, int(p - start)));
  }
  if (parts.empty()) parts.push_back(OdString());
  return parts;
}
}  // namespace

void OdValue::dwgOutFields(OdDbDwgFiler* filer) const
{
  const OdValueImpl& d = *m_pImpl;
  const int version = filer->fileVersion();
  const bool modern = isNew(version);
  OdInt32 type = d.m_dataType;
  if (modern) filer->writeInt32(OdInt32(d.m_flags));
  else if (type == kGeneral) type = kUnknown;  // old releases cannot hold raw bytes
  filer->writeInt32(type);
  if (!(modern && d.isUnset())) {
    switch (type) {
      case kUnknown: filer->writeInt32(0); break;
      case kLong: filer->writeInt32(d.getInt32()); break;
      case kDouble: filer->writeDouble(d.getDouble()); break;
      case kString: writeText(filer, d.getString()); break;
      case kDate: writeCountedBytes(filer, modern ? dateRecord(d.getInt64()) : secondsBytes(d.getInt64())); break;
      case kPoint: {
        const double xy[2] = {d.getPoint2d().x, d.getPoint2d().y};
        writePointBytes(filer, xy, 2);
        break;
      }
      case k3dPoint: {
        const double xyz[3] = {d.getPoint3d().x, d.getPoint3d().y, d.getPoint3d().z};
        writePointBytes(filer, xyz, 3);
        break;
      }
      case kObjectId: filer->writeSoftPointerId(d.getObjectId()); break;
      case kGeneral: writeCountedBytes(filer, d.getBinaryData()); break;
      default: break;
    }
  }
  if (modern) {
    filer->writeInt32(d.m_unitType);
    filer->writeString(d.m_format);
    filer->writeString(d.m_formattedValue);
  }
}

OdResult OdValue::dwgInFields(OdDbDwgFiler* filer)
{
  OdValueImpl& d = *m_pImpl;
  DwgReader io(filer);
  const int version = filer->fileVersion();
  const bool modern = isNew(version);
  d.m_flags = 0;
  if (modern) io.int32(d.m_flags);
  io.int32(d.m_dataType);
  if (modern && d.isUnset()) {
    d.storeEmptyDatum();
  } else {
    switch (d.m_dataType) {
      case kUnknown:
      case kLong: {
        OdInt32 v = 0;
        io.int32(v);
        d.setInt32(v);
        break;
      }
      case kDouble: {
        double v = 0.0;
        io.real(v);
        d.setDouble(v);
        break;
      }
      case kDate: {
        OdInt32 n = 0;
        io.int32(n);
        OdBinaryData bytes;
        if (n > 0) io.bytes(bytes, OdUInt32(n));
        d.setInt64(n > 0 ? dateOf(bytes, version) : 0);
        break;
      }
      case kPoint:
      case k3dPoint: {
        OdInt32 n = 0;
        io.int32(n);
        OdBinaryData bytes;
        io.bytes(bytes, n < 0 ? 0u : OdUInt32(n));
        if (d.m_dataType == kPoint) d.setPoint2d(OdGePoint2d(doubleAt(bytes, 0), doubleAt(bytes, 1)));
        else d.setPoint3d(OdGePoint3d(doubleAt(bytes, 0), doubleAt(bytes, 1), doubleAt(bytes, 2)));
        break;
      }
      case kObjectId: {
        OdDbObjectId id;
        io.softPointer(id);
        d.setObjectId(id);
        break;
      }
      case kGeneral:
        d.m_dataType = kString;
        d.setString(readText(io, filer));
        break;
      case kString: d.setString(readText(io, filer)); break;
      default: break;
    }
  }
  if (io.status() != eOk) return io.status();
  if (modern) {
    io.int32(d.m_unitType);
    io.text(d.m_format);
    io.text(d.m_formattedValue);
  }
  return io.status();
}

void OdValue::dxfOutFields(OdDbDxfFiler* filer) const
{
  const OdValueImpl& d = *m_pImpl;
  const bool modern = isNew(filer->fileVersion());
  OdInt32 type = d.m_dataType;
  if (modern) filer->writeInt32(93, OdInt32(d.m_flags));
  else if (type == kGeneral) type = kUnknown;
  filer->writeInt32(90, type);
  switch (type) {
    case kUnknown: filer->writeInt32(91, 0); break;
    case kLong: filer->writeInt32(91, d.getInt32()); break;
    case kDouble: filer->writeDouble(140, d.getDouble()); break;
    case kString: {
      const std::vector<OdString> parts = dxfParts(d.getString());
      for (size_t i = 0; i + 1 < parts.size(); ++i) filer->writeString(2, parts[i]);
      filer->writeString(1, parts.back());
      break;
    }
    case kDate: {
      const OdBinaryData bytes = modern ? dateRecord(d.getInt64()) : secondsBytes(d.getInt64());
      filer->writeInt32(92, OdInt32(bytes.size()));
      filer->writeBinaryChunk(310, bytes);
      break;
    }
    case kPoint: filer->writePoint3d(11, OdGePoint3d(d.getPoint2d().x, d.getPoint2d().y, 0.0)); break;
    case k3dPoint: filer->writePoint3d(11, d.getPoint3d()); break;
    case kObjectId: filer->writeObjectId(330, d.getObjectId()); break;
    default: break;
  }
  if (modern) {
    filer->writeInt32(94, d.m_unitType);
    filer->writeString(300, d.m_format);
    filer->writeString(302, d.m_formattedValue);
    filer->writeString(304, OdString(kValueEnd));
  }
}

OdResult OdValue::dxfInFields(OdDbDxfFiler* filer)
{
  OdValueImpl& d = *m_pImpl;
  const int version = filer->fileVersion();
  const bool modern = isNew(version);
  d.m_flags = 0;
  OdString gathered;
  OdBinaryData buffer;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    bool datum = false;
    switch (code) {
      case 1:
      case 2:
        gathered += filer->readString();
        d.setString(gathered);
        if (code == 1) d.m_dataType = kString;
        datum = code == 1;
        break;
      case 11: {
        OdGePoint3d p;
        filer->readPoint3d(p);
        if (d.m_dataType == kPoint) d.setPoint2d(OdGePoint2d(p.x, p.y));
        else d.setPoint3d(p);
        datum = true;
        break;
      }
      case 90:
        d.m_dataType = filer->readInt32();
        if (modern && d.isUnset()) d.storeEmptyDatum();
        break;
      case 91:
        d.setInt32(filer->readInt32());
        datum = true;
        break;
      case 92: {
        // Only announces the chunk that follows: nothing is reserved on its word.
        filer->readInt32();
        break;
      }
      case 93: d.m_flags = OdUInt32(filer->readInt32()); break;
      case 94: d.m_unitType = filer->readInt32(); break;
      case 140:
        d.setDouble(filer->readDouble());
        datum = true;
        break;
      case 300: d.m_format = filer->readString(); break;
      case 302: d.m_formattedValue = filer->readString(); break;
      case 304: filer->readString(); return eOk;
      case 310:
        filer->readBinaryChunk(buffer);
        if (d.m_dataType == kDate) d.setInt64(dateOf(buffer, version));
        else d.setBinaryData(buffer);
        datum = true;
        break;
      case 330:
        d.setObjectId(filer->readObjectId());
        datum = true;
        break;
      default: break;  // skipped: the next group is read without its value
    }
    if (datum && !modern) return eOk;
  }
  return eOk;
}

OdResBufPtr OdValue::toResBuf() const
{
  const OdValueImpl& d = *m_pImpl;
  OdResBufPtr head = OdResBuf::newRb(93);
  head->setInt32(OdInt32(d.m_flags));
  OdResBufPtr tail = head;
  auto append = [&tail](int code) {
    OdResBufPtr next = OdResBuf::newRb(code);
    tail->setNext(next.get());
    tail = next;
    return next;
  };
  append(90)->setInt32(d.m_dataType);
  if (!d.isUnset()) {
    switch (d.m_dataType) {
      case kUnknown: append(91)->setInt32(0); break;
      case kLong: append(91)->setInt32(d.getInt32()); break;
      case kDouble: append(140)->setDouble(d.getDouble()); break;
      case kString: append(1)->setString(d.getString()); break;
      case kDate:
        append(92)->setInt32(kSecondsBytes);
        append(310)->setBinaryChunk(secondsBytes(d.getInt64()));
        break;
      case kPoint: append(11)->setPoint2d(d.getPoint2d()); break;
      case k3dPoint: append(11)->setPoint3d(d.getPoint3d()); break;
      case kObjectId: append(330)->setObjectId(d.getObjectId()); break;
      default: break;
    }
  }
  append(94)->setInt32(d.m_unitType);
  append(300)->setString(d.m_format);
  append(302)->setString(d.m_formattedValue);
  return head;
}

void OdValue::fromResBuf(const OdResBuf* chain, OdDbDatabase* database)
{
  OdValueImpl& d = *m_pImpl;
  for (OdResBufPtr rb(const_cast<OdResBuf*>(chain)); !rb.isNull(); rb = rb->next()) {
    switch (rb->restype()) {
      case 1:
      case 5005:
        d.setString(rb->getString());
        d.m_dataType = kString;
        break;
      case 11:
      case 5009:
        d.setPoint3d(rb->getPoint3d());
        d.m_dataType = k3dPoint;
        break;
      case 5002:
        d.setPoint2d(rb->getPoint2d());
        d.m_dataType = kPoint;
        break;
      case 91: d.setInt32(rb->getInt32()); d.m_dataType = kLong; break;
      case 280: d.setInt32(rb->getInt8()); d.m_dataType = kLong; break;
      case 290: d.setInt32(rb->getBool() ? 1 : 0); d.m_dataType = kLong; break;
      case 5003: d.setInt32(rb->getInt16()); d.m_dataType = kLong; break;
      case 5011: d.setInt32(rb->getColor().colorIndex()); d.m_dataType = kLong; break;
      case 140:
      case 5001:
        d.setDouble(rb->getDouble());
        d.m_dataType = kDouble;
        break;
      case 5004:
      case 5008:
        d.setDouble(rb->getDouble());
        d.m_dataType = kDouble;
        d.m_unitType = kAngle;
        break;
      case 330:
        if (database) {
          d.setObjectId(rb->getObjectId(database));
          d.m_dataType = kObjectId;
        }
        break;
      case 90: d.m_dataType = rb->getInt32(); break;
      case 93: d.m_flags = OdUInt32(rb->getInt32()); break;
      case 94: d.m_unitType = rb->getInt32(); break;
      case 300: d.m_format = rb->getString(); break;
      case 302: d.m_formattedValue = rb->getString(); break;
      case 310:
        if (d.m_dataType == kDate) d.setInt64(secondsOf(rb->getBinaryChunk()));
        else d.setBinaryData(rb->getBinaryChunk());
        break;
      default: break;  // 92 and 5010 only announce the bytes that follow
    }
  }
  d.m_flags &= ~OdUInt32(kUnset);
}
