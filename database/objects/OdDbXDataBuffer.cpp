/*
 * Steps through a packed run of application records and rewrites it. nextRecord is the one parser:
 * lookups, chain export, transforms, replacement and layout conversion all advance through it, so
 * a damaged record raises from whichever of them reaches it. setXData gathers an application's
 * items, asks recordOffsetFor for the place and hands both to replaceRecord, which builds a new
 * byte array. transformBy instead overwrites values of unchanged size in place. One flag, m_byId,
 * governs the form of all records, so replaceRecord sets it only while the buffer is empty.
 * Offsets found earlier are stale once replaceRecord has run.
 */
#include "database/objects/OdDbXDataBuffer.h"

#include <cstring>

#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdXDataIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include <cmath>
#include "runtime/OdError.h"

namespace
{
// Names are narrowed in replaceRecord and widened in nextRecord with this same code page; if the
// two differed, stored names could stop matching.
const int kNameCodePage = 45;

// An application kept by id: the stub reference, as wide as a pointer.
const unsigned kIdBytes = unsigned(sizeof(OdDbStub*));

// Does no bounds check: the caller must have made sure that at + 1 is inside the data.
unsigned readU16(const OdBinaryData& b, unsigned at)
{
  // Low byte first: the bytes 0x34 0x12 give 0x1234.
  return unsigned(b[at]) | (unsigned(b[at + 1]) << 8);
}

OdString appNameOf(const OdDbObjectId& id)
{
  return id.isNull() ? OdString() : OdDbAccess::regAppName(id.database(), id);
}
}  // namespace

// The offset moves only after the whole record has been checked, so it is unchanged when an error
// is raised.
bool OdDbXDataBuffer::nextRecord(unsigned& offset, Record& record) const
{
  const unsigned size = m_bytes.length();
  // From here on size - offset cannot wrap, which is why the checks below subtract from the size
  // and do not add to the offset.
  if (offset >= size) return false;
  unsigned sizeAt;
  if (m_byId) {
    if (size - offset < kIdBytes + 2) throw OdError(eInvalidIndex);
    OdDbStub* stub = nullptr;
    std::memcpy(&stub, m_bytes.getPtr() + offset, kIdBytes);
    record.appId = OdDbObjectId(stub);
    record.name = appNameOf(record.appId);
    sizeAt = offset + kIdBytes;
  } else {
    if (size - offset < 2) throw OdError(eInvalidIndex);
    const unsigned nameLength = readU16(m_bytes, offset);
    // The name and the two size bytes behind it must both fit. With a 4-byte name at offset 0, the
    // size is at 6 and the data at 8; 5 bytes of data put the next record at 13.
    if (size - offset - 2 < nameLength + 2u) throw OdError(eInvalidIndex);
    const char* name = reinterpret_cast<const char*>(m_bytes.getPtr() + offset + 2);
    record.appId = OdDbObjectId();
    record.name = nameLength ? OdString(name, int(nameLength), kNameCodePage) : OdString();
    sizeAt = offset + 2 + nameLength;
  }
  const unsigned dataAt = sizeAt + 2;
  const unsigned dataSize = readU16(m_bytes, sizeAt);
  if (size - dataAt < dataSize) throw OdError(eInvalidIndex);
  record.recordOffset = offset;
  record.dataOffset = dataAt;
  record.dataSize = dataSize;
  offset = dataAt + dataSize;
  return true;
}

// On false the record holds whatever was read last, so use it only after true.
bool OdDbXDataBuffer::findRecord(const OdString& name, Record& record) const
{
  unsigned offset = 0;
  while (nextRecord(offset, record))
    if (record.name.compareNoCase(name) == 0) return true;
  return false;
}

unsigned OdDbXDataBuffer::findRecordOffset(const OdString& name) const
{
  unsigned offset = 0;
  Record record;
  // nextRecord leaves offset behind the record it read, so at trails by one record to keep the
  // start of the match.
  for (unsigned at = offset; nextRecord(offset, record); at = offset)
    if (record.name.compareNoCase(name) == 0) return at;
  return m_bytes.length();
}

unsigned OdDbXDataBuffer::recordOffsetFor(const OdString& name, OdDbObjectId& appId, OdDbDatabase* database) const
{
  if (m_byId && appId.isNull() && database && !name.isEmpty()) appId = OdDbAccess::regAppId(database, name);
  if (!m_byId || appId.isNull()) return findRecordOffset(name);
  Record record;
  for (unsigned at = 0, next = 0; nextRecord(next, record); at = next)
    if (record.appId == appId) return at;
  return m_bytes.length();
}

void OdDbXDataBuffer::replaceRecord(unsigned offset, const OdString& name, const OdBinaryData& items,
                                    OdDbDatabase* database, const OdDbObjectId& appId)
{
  if (items.length() > 0xFFFF) throw OdError(eInvalidInput);
  // The form must be settled before the record is built, since it decides whether an id or a name
  // is written first.
  if (m_bytes.isEmpty()) m_byId = database != nullptr;
  OdBinaryData record;
  // With empty items the new record stays empty, so the splice below only cuts the old one out,
  // and no application is needed.
  if (!items.isEmpty())
  {
    if (m_byId) {
      OdDbObjectId id = appId;
      if (id.isNull()) {
        if (!database) throw OdError(eNoDatabase);
        if (!name.isEmpty()) id = OdDbAccess::regAppId(database, name);
        if (id.isNull()) throw OdError(eInvalidRegApp);
      }
      OdDbStub* stub = id.stub();
      // The pointer's own bytes are stored, so they mean something only in this process while the
      // stub exists.
      const OdUInt8* raw = reinterpret_cast<const OdUInt8*>(&stub);
      record.reserve(kIdBytes + 2 + items.length());
      record.insertRange(0, raw, raw + kIdBytes);
    } else {
      // Lets a record that comes with only an id be written by name.
      const OdString stored = name.isEmpty() ? appNameOf(appId) : name;
      if (stored.isEmpty()) throw OdError(eInvalidRegApp);
      const OdAnsiString narrow(stored, kNameCodePage);
      const unsigned length = unsigned(narrow.getLength());
      if (length > 0xFFFF) throw OdError(eInvalidInput);
      record.reserve(2 + length + 2 + items.length());
      record.append(OdUInt8(length));
      record.append(OdUInt8(length >> 8));
      const OdUInt8* name = reinterpret_cast<const OdUInt8*>(narrow.c_str());
      record.insertRange(record.length(), name, name + length);
    }
    record.append(OdUInt8(items.length()));
    record.append(OdUInt8(items.length() >> 8));
    record.append(items);
  }
  // Everything before the old record, the new record, everything after it.
  unsigned after = offset;
  Record old;
  // Only the end of the old record is wanted. At the buffer's end after stays equal to offset and
  // the new record is appended.
  if (offset < m_bytes.length()) nextRecord(after, old);
  const unsigned size = m_bytes.length();
  const unsigned before = offset < size ? offset : size;
  const OdUInt8* bytes = m_bytes.getPtr();
  OdBinaryData result;
  // For example, with 60 bytes, an old record at 20 to 35 and a new one of 12, the result is 20 +
  // 12 + 25 = 57 bytes.
  result.reserve(before + record.length() + (after < size ? size - after : 0));
  result.insertRange(0, bytes, bytes + before);
  result.append(record);
  if (after < size) result.insertRange(result.length(), bytes + after, bytes + size);
  m_bytes = result;
}

OdResBufPtr OdDbXDataBuffer::xData(const OdString& name, bool handlesMode, OdDbDatabase* database) const
{
  OdResBufPtr head, tail;
  auto add = [&](const OdResBufPtr& rb) {
    if (tail) tail->setNext(rb.get()); else head = rb;
    tail = rb;
  };
  auto addRecord = [&](const Record& r) {
    OdResBufPtr app = OdResBuf::newRb(1001);
    app->setString(r.name);
    add(app);
    OdBinaryData& bytes = const_cast<OdBinaryData&>(m_bytes);  // read only below
    OdXDataIterator it(bytes, r.dataOffset, r.dataOffset + r.dataSize, m_narrow, handlesMode);
    while (!it.done()) add(it.getCurResbuf(database));
  };
  Record record;
  if (!name.isEmpty())
  {
    if (findRecord(name, record)) addRecord(record);
    return head;
  }
  unsigned offset = 0;
  while (nextRecord(offset, record) && !record.name.isEmpty()) addRecord(record);
  return head;
}

bool OdDbXDataBuffer::setXData(const OdResBuf* chain, bool handlesMode, unsigned limit, OdDbDatabase* database,
                               bool byId)
{
  if (!chain) return false;
  const int start = byId ? 5006 : 1001;
  if (chain->restype() != start) throw OdError(eInvalidResBuf);
  bool limitReached = false;
  OdResBufPtr rb(const_cast<OdResBuf*>(chain));
  while (rb)
  {
    OdDbObjectId appId;
    OdString name;
    if (byId) {
      appId = rb->getObjectId(database);
      name = appNameOf(appId);
    } else {
      name = rb->getString();
    }
    OdBinaryData items;
    OdXDataIterator it(items, 0, 0, m_narrow, handlesMode);
    rb = rb->next();
    bool skipping = false;
    for (; rb && rb->restype() != start; rb = rb->next())
    {
      if (skipping) continue;
      it.setCurResbuf(rb.get(), database);
      // Reaching the limit exactly already counts. The cleared items then make replaceRecord
      // remove the application's old record too, while later applications are still handled.
      if (items.length() >= limit)
      {
        items.clear();
        skipping = true;
        limitReached = true;
      }
    }
    // May fill in appId from the name, so it has to run before replaceRecord receives that id.
    const unsigned offset = recordOffsetFor(name, appId, database);
    replaceRecord(offset, name, items, database, appId);
  }
  return limitReached;
}

namespace
{
const double kTol = 1e-10;
bool near(double a, double b) { return std::fabs(a - b) <= kTol; }

// Copied bytewise because a value can start at any offset, aligned or not.
void readPoint(const OdUInt8* p, double v[3]) { std::memcpy(v, p, 3 * sizeof(double)); }
void writePoint(OdUInt8* p, const double v[3]) { std::memcpy(p, v, 3 * sizeof(double)); }
}  // namespace

void OdDbXDataBuffer::transformBy(const OdGeMatrix3d& m)
{
  bool scales = true;
  for (int i = 0; i < 3; ++i)
    scales = scales && m[i][i] > kTol && !near(m[i][i], 1.0);
  const bool rotates = (near(m[0][0], m[1][1]) && near(m[0][1], -m[1][0]) && near(m[2][0], 0) &&
                        near(m[2][1], 0) && near(m[0][0] * m[0][0] + m[1][0] * m[1][0], 1.0)) ||
                       !near(m[0][1], 0) || !near(m[1][0], 0);
  const bool mirrors = m.det() < -kTol;
  // The longest matrix column is the scale: diagonal 2, 3, 4 gives 4. A plain mirror gives -1,
  // turning a distance of 5 into -5.
  double scale = 0;
  for (int c = 0; c < 3; ++c)
    scale = std::fmax(scale, std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]));
  if (mirrors) scale = -scale;

  OdUInt8* bytes = m_bytes.mutableData();
  unsigned offset = 0;
  Record record;
  while (nextRecord(offset, record))
  {
    for (OdXDataIterator it(m_bytes, record.dataOffset, record.dataOffset + record.dataSize, m_narrow, true);
         !it.done(); it.next())
    {
      const int code = it.curRestype();
      // The value starts one byte behind the item's start. Sizes never change here, so the offsets
      // stay good during the walk.
      OdUInt8* value = bytes + it.curOffset() + 1;
      double v[3], r[3];
      if (code == 1011 || (code == 1012 && (scales || rotates || mirrors)) || (code == 1013 && (rotates || mirrors)))
      {
        readPoint(value, v);
        const bool point = code == 1011;
        for (int row = 0; row < 3; ++row)
          r[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2] + (point ? m[row][3] : 0);
        if (point)
        {
          // Points are divided by the homogeneous coordinate; it is 1 for a matrix whose last row
          // is 0, 0, 0, 1.
          const double w = m[3][0] * v[0] + m[3][1] * v[1] + m[3][2] * v[2] + m[3][3];
          for (double& x : r) x /= w;
        }
        writePoint(value, r);
      }
      else if ((code == 1041 || code == 1042) && (scales || mirrors))
      {
        double d;
        std::memcpy(&d, value, sizeof d);
        d *= scale;
        std::memcpy(value, &d, sizeof d);
      }
    }
  }
}

void OdDbXDataBuffer::convertLayout(bool narrow, OdDbDatabase* database)
{
  if (narrow == m_narrow) return;
  // Built aside and assigned last, so an error on the way leaves this buffer as it was.
  OdDbXDataBuffer converted;
  converted.m_narrow = narrow;
  OdBinaryData source = m_bytes;
  Record record;
  for (unsigned offset = 0; nextRecord(offset, record);)
  {
    OdXDataIterator from(source, record.dataOffset, record.dataOffset + record.dataSize, m_narrow, true);
    OdBinaryData items;
    OdXDataIterator to(items, 0, 0, narrow, true);
    while (!from.done())
    {
      OdResBufPtr rb = from.getCurResbuf(nullptr);
      to.setCurResbuf(rb.get(), nullptr);
    }
    // Appending keeps the record order. A record without items is dropped, and a by-name record
    // going to the by-id form raises if its name is not registered.
    converted.replaceRecord(converted.m_bytes.length(), record.name, items, database, record.appId);
  }
  *this = converted;
}
