#include "database/objects/OdXDataIterator.h"

#include <cstring>

#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdString.h"

namespace
{
const int kIteratorDefaultCodePage = 45;

OdDxfCodeKind storableKind(int code)
{
  OdDxfCodeKind k = (code >= 1000 && code <= 1071) ? odDxfGroupCodeKind(code) : kDxfNone;
  if (k == kDxfNone) throw OdError(eInvalidGroupCode);
  return k;
}

template <class T> T readLittleEndian(const OdUInt8* p)
{
  T v;
  std::memcpy(&v, p, sizeof v);  // the host is little-endian, as the packed bytes are
  return v;
}

template <class T> void putLittleEndian(OdBinaryData& out, T v)
{
  OdUInt8 b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  for (OdUInt8 c : b) out.append(c);
}

OdUInt64 readHandle(const OdUInt8* p)
{
  OdUInt64 v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}

void putHandle(OdBinaryData& out, OdUInt64 v)
{
  for (int i = 7; i >= 0; --i) out.append(OdUInt8(v >> (8 * i)));
}
}  // namespace

OdXDataIterator::OdXDataIterator(OdBinaryData& data, unsigned start, unsigned end, bool narrowLayout,
                                 bool handlesMode)
  : m_data(data), m_start(start), m_cur(start), m_end(end), m_narrow(narrowLayout), m_handlesMode(handlesMode)
{
  if (start > end || end > data.length()) throw OdError(eInvalidInput);
}

OdXDataIterator::OdXDataIterator(OdBinaryData& data, unsigned start, unsigned end,
                                 const OdDwgR12XDataTables* r12Tables, bool handlesMode)
  : OdXDataIterator(data, start, end, true, handlesMode)
{
  m_r12 = r12Tables;
}

const OdUInt8* OdXDataIterator::at(unsigned offset, unsigned count) const
{
  // A value that runs past the record is damaged data: refused as an index past the end.
  if (offset > m_end || count > m_end - offset) throw OdError(eInvalidIndex);
  return m_data.getPtr() + offset;
}

int OdXDataIterator::curRestype() const
{
  return 1000 + *at(m_cur, 1);
}

unsigned OdXDataIterator::valueSize() const
{
  const int code = curRestype();
  const unsigned v = m_cur + 1;
  switch (storableKind(code))
  {
  case kDxfName:
  case kDxfString:
    if (code == 1002) return 1;
    if (m_r12) return code == 1001 ? 2u : 1u + *at(v, 1);
    if (m_narrow) return 3u + readLittleEndian<OdUInt16>(at(v, 2));
    return 2u + 2u * readLittleEndian<OdUInt16>(at(v, 2));
  case kDxfLayerName: return m_r12 ? 2 : 8;
  case kDxfInt16: return 2;
  case kDxfInt32: return 4;
  case kDxfPoint: return 24;
  case kDxfBinaryChunk: return 1u + *at(v, 1);
  default: return 8;
  }
}

void OdXDataIterator::next()
{
  const unsigned size = valueSize();
  at(m_cur + 1, size);
  m_cur += 1 + size;
}

bool OdXDataIterator::findCode(int code, bool fromStart)
{
  if (fromStart) start();
  for (; !done(); next())
    if (curRestype() == code) return true;
  return false;
}

bool OdXDataIterator::findString(int code, const OdString& text, bool fromStart)
{
  const OdDxfCodeKind kind = (code >= 1000 && code <= 1071) ? odDxfGroupCodeKind(code) : kDxfNone;
  const bool holdsText = kind == kDxfName || kind == kDxfString;
  for (bool found = findCode(code, fromStart); found; found = findCode(code, false)) {
    if (holdsText) {
      // The item's text without moving past it.
      const unsigned here = m_cur;
      const OdString value = getCurResbuf(nullptr)->getString();
      m_cur = here;
      if (value.compare(text.c_str()) == 0) return true;
    }
    next();
  }
  return false;
}

void OdXDataIterator::eraseRange(unsigned from, unsigned to)
{
  if (from < m_start || from > to || to > m_end) throw OdError(eInvalidInput);
  m_data.erase(m_data.begin() + from, m_data.begin() + to);
  m_end -= to - from;
  m_cur = from;
}

OdResBufPtr OdXDataIterator::getCurResbuf(OdDbDatabase* database)
{
  const int code = curRestype();
  const unsigned size = valueSize();
  const OdUInt8* p = at(m_cur + 1, size);
  OdResBufPtr rb = OdResBuf::newRb(code);
  switch (storableKind(code))
  {
  case kDxfName:
  case kDxfString:
    if (code == 1002)
      rb->setString(*p ? u"}" : u"{");
    else if (m_r12 && code == 1001)
      rb->setString(m_r12->appName(readLittleEndian<OdUInt16>(p)));
    else if (m_r12)
      rb->setString(OdString(reinterpret_cast<const char*>(p + 1), p[0], kIteratorDefaultCodePage));
    else if (m_narrow)
      rb->setString(OdString(reinterpret_cast<const char*>(p + 3), readLittleEndian<OdUInt16>(p), p[2]));
    else
    {
      const unsigned count = readLittleEndian<OdUInt16>(p);
      OdString text;
      for (unsigned i = 0; i < count; ++i) text += OdChar(readLittleEndian<OdUInt16>(p + 2 + 2 * i));
      rb->setString(text);
    }
    break;
  case kDxfLayerName:
  {
    const OdUInt64 handle = m_r12 ? m_r12->layerHandle(readLittleEndian<OdUInt16>(p)) : readHandle(p);
    if (m_handlesMode)
      rb->setHandle(handle);
    else if (!database)
      throw OdError(eNoDatabase);
    else
      rb->setString(OdDbAccess::layerName(database, handle));
    break;
  }
  case kDxfHandle: rb->setHandle(readHandle(p)); break;
  case kDxfBinaryChunk:
  {
    OdBinaryData bytes;
    for (unsigned i = 0; i < p[0]; ++i) bytes.append(p[1 + i]);
    rb->setBinaryChunk(bytes);
    break;
  }
  case kDxfPoint:
    rb->setPoint3d(OdGePoint3d(readLittleEndian<double>(p), readLittleEndian<double>(p + 8), readLittleEndian<double>(p + 16)));
    break;
  case kDxfInt16: rb->setInt16(readLittleEndian<OdInt16>(p)); break;
  case kDxfInt32: rb->setInt32(readLittleEndian<OdInt32>(p)); break;
  default: rb->setDouble(readLittleEndian<double>(p)); break;
  }
  m_cur += 1 + size;
  return rb;
}

void OdXDataIterator::setCurResbuf(const OdResBuf* value, OdDbDatabase* database)
{
  if (!value) throw OdError(eNullObjectPointer);
  const int code = value->restype();
  const OdDxfCodeKind kind = storableKind(code);
  OdBinaryData item;
  item.append(OdUInt8(code + 24));  // the low byte of code + 24 is code - 1000
  switch (kind)
  {
  case kDxfName:
  case kDxfString:
    if (code == 1002)
    {
      const OdString& s = value->getString();
      item.append(OdUInt8(!s.isEmpty() && s.c_str()[0] == u'}' ? 1 : 0));
    }
    else if (m_r12 && code == 1001)
    {
      const OdUInt32 index = m_r12->appIndex(value->getString());
      putLittleEndian<OdUInt16>(item, OdUInt16(index > 0xFFFF ? 0 : index));
    }
    else if (m_r12)
    {
      const OdString& s = value->getString();
      int length = s.getAnsiLength();
      if (length > 255) length = 255;  // the length is one byte
      item.append(OdUInt8(length));
      const char* bytes = s.ansiChars();
      for (int i = 0; i < length; ++i) item.append(OdUInt8(bytes[i]));
    }
    else if (m_narrow)
    {
      const OdString& s = value->getString();
      const int length = s.getAnsiLength();
      if (length > 0xFFFF) throw OdError(eInvalidInput);
      // Without a running kit (no system services) the default code page is recorded.
      OdRxSystemServices* services = odRuntimeIsRunning() ? odRuntimeSystemServices() : nullptr;
      putLittleEndian<OdUInt16>(item, OdUInt16(length));
      item.append(OdUInt8(services ? services->systemCodePage() : kIteratorDefaultCodePage));
      const char* bytes = s.ansiChars();
      for (int i = 0; i < length; ++i) item.append(OdUInt8(bytes[i]));
    }
    else
    {
      const OdString& s = value->getString();
      if (s.getLength() > 0xFFFF) throw OdError(eInvalidInput);
      putLittleEndian<OdUInt16>(item, OdUInt16(s.getLength()));
      for (int i = 0; i < s.getLength(); ++i) putLittleEndian<OdUInt16>(item, OdUInt16(s.c_str()[i]));
    }
    break;
  case kDxfLayerName:
  {
    OdUInt64 handle = 0;
    if (m_handlesMode)
      handle = value->getHandle();
    else if (!database)
      throw OdError(eNoDatabase);
    else
      handle = OdDbAccess::layerHandle(database, value->getString());
    if (m_r12)
    {
      const OdUInt32 index = m_r12->layerIndex(handle);
      putLittleEndian<OdUInt16>(item, OdUInt16(index > 0xFFFF ? 0 : index));
    }
    else
      putHandle(item, handle);
    break;
  }
  case kDxfHandle: putHandle(item, value->getHandle()); break;
  case kDxfBinaryChunk:
  {
    const OdBinaryData& bytes = value->getBinaryChunk();
    if (bytes.length() > 255) throw OdError(eInvalidInput);  // the length is one byte
    item.append(OdUInt8(bytes.length()));
    item.append(bytes);
    break;
  }
  case kDxfPoint:
  {
    const OdGePoint3d& pt = value->getPoint3d();
    putLittleEndian(item, pt.x);
    putLittleEndian(item, pt.y);
    putLittleEndian(item, pt.z);
    break;
  }
  case kDxfInt16: putLittleEndian(item, value->getInt16()); break;
  case kDxfInt32: putLittleEndian(item, value->getInt32()); break;
  default: putLittleEndian(item, value->getDouble()); break;
  }
  if (m_end == m_data.length())
    m_data.append(item);
  else
    for (unsigned i = 0; i < item.length(); ++i) m_data.insertAt(m_end + i, item[i]);
  m_end += item.length();
}

void OdXDataIterator::writeDxfItem(OdDbDxfFiler* filer)
{
  OdResBufPtr rb = getCurResbuf(filer->database());
  if (rb->restype() == 1003 && !m_handlesMode && rb->getString().isEmpty()) return;
  filer->writeResBuf(rb.get());
}

bool OdXDataIterator::readDxfItem(OdDbDxfFiler* filer)
{
  const int code = filer->nextCode();
  filer->pushBack();
  OdResBufPtr rb = filer->nextResBuf();
  if (code < 1000 || code > 1071 || odDxfGroupCodeKind(code) == kDxfNone) return false;
  setCurResbuf(rb.get(), filer->database());
  return true;
}
