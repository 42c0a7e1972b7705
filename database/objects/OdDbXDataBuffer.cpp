#include "database/objects/OdDbXDataBuffer.h"

#include <cstring>

#include "database/objects/OdXDataIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include <cmath>
#include "runtime/OdError.h"

namespace
{
const int kNameCodePage = 45;

unsigned readU16(const OdBinaryData& b, unsigned at)
{
  return unsigned(b[at]) | (unsigned(b[at + 1]) << 8);
}
}  // namespace

bool OdDbXDataBuffer::nextRecord(unsigned& offset, Record& record) const
{
  const unsigned size = m_bytes.length();
  if (offset >= size) return false;
  if (size - offset < 2) throw OdError(eInvalidIndex);
  const unsigned nameLength = readU16(m_bytes, offset);
  if (size - offset - 2 < nameLength + 2u) throw OdError(eInvalidIndex);
  const char* name = reinterpret_cast<const char*>(m_bytes.getPtr() + offset + 2);
  const unsigned dataAt = offset + 4 + nameLength;
  const unsigned dataSize = readU16(m_bytes, offset + 2 + nameLength);
  if (size - dataAt < dataSize) throw OdError(eInvalidIndex);
  record.name = nameLength ? OdString(name, int(nameLength), kNameCodePage) : OdString();
  record.dataOffset = dataAt;
  record.dataSize = dataSize;
  offset = dataAt + dataSize;
  return true;
}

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
  for (unsigned at = offset; nextRecord(offset, record); at = offset)
    if (record.name.compareNoCase(name) == 0) return at;
  return m_bytes.length();
}

void OdDbXDataBuffer::replaceRecord(unsigned offset, const OdString& name, const OdBinaryData& items)
{
  if (items.length() > 0xFFFF) throw OdError(eInvalidInput);
  OdBinaryData record;
  if (!items.isEmpty())
  {
    if (name.isEmpty()) throw OdError(eInvalidRegApp);
    const OdAnsiString narrow(name, kNameCodePage);
    const unsigned length = unsigned(narrow.getLength());
    if (length > 0xFFFF) throw OdError(eInvalidInput);
    record.append(OdUInt8(length));
    record.append(OdUInt8(length >> 8));
    for (unsigned i = 0; i < length; ++i) record.append(OdUInt8(narrow.c_str()[i]));
    record.append(OdUInt8(items.length()));
    record.append(OdUInt8(items.length() >> 8));
    record.append(items);
  }
  // Everything before the old record, the new record, everything after it.
  OdBinaryData result;
  for (unsigned i = 0; i < offset && i < m_bytes.length(); ++i) result.append(m_bytes[i]);
  result.append(record);
  unsigned after = offset;
  Record old;
  if (offset < m_bytes.length()) nextRecord(after, old);
  for (unsigned i = after; i < m_bytes.length(); ++i) result.append(m_bytes[i]);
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

bool OdDbXDataBuffer::setXData(const OdResBuf* chain, bool handlesMode, unsigned limit, OdDbDatabase* database)
{
  if (!chain) return false;
  if (chain->restype() != 1001) throw OdError(eInvalidResBuf);
  bool limitReached = false;
  OdResBufPtr rb(const_cast<OdResBuf*>(chain));
  while (rb)
  {
    const OdString name = rb->getString();
    OdBinaryData items;
    OdXDataIterator it(items, 0, 0, m_narrow, handlesMode);
    rb = rb->next();
    bool skipping = false;
    for (; rb && rb->restype() != 1001; rb = rb->next())
    {
      if (skipping) continue;
      it.setCurResbuf(rb.get(), database);
      if (items.length() >= limit)
      {
        items.clear();
        skipping = true;
        limitReached = true;
      }
    }
    replaceRecord(findRecordOffset(name), name, items);
  }
  return limitReached;
}

namespace
{
const double kTol = 1e-10;
bool near(double a, double b) { return std::fabs(a - b) <= kTol; }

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

void OdDbXDataBuffer::convertLayout(bool narrow)
{
  if (narrow == m_narrow) return;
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
    converted.replaceRecord(converted.m_bytes.length(), record.name, items);
  }
  *this = converted;
}
