/*
 * Reads, edits and appends packed extended data items directly in a buffer the caller owns. Every
 * step rests on one size calculation, which works out from the code byte and any length prefix
 * where the current item ends; walking, replacing and erasing all rely on it. Writing runs the
 * other way: a value is first encoded into a separate small buffer, then spliced into the data,
 * and the end of the range moves with it. Three layouts share this code, R12, narrow and wide, and
 * the R12 test has to come before the narrow one because an R12 iterator is flagged narrow too.
 */
#include "database/objects/OdXDataIterator.h"

#include <cstring>
#include <vector>

#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdString.h"
#include "runtime/OdRawDouble.h"

namespace
{
const int kIteratorDefaultCodePage = 45;

// The gate for reading and writing alike: a code outside 1000 to 1071, or one in that span without
// a kind, throws, because without a kind neither the size nor the encoding of the value is known.
OdDxfCodeKind storableKind(int code)
{
  OdDxfCodeKind k = (code >= 1000 && code <= 1071) ? odDxfGroupCodeKind(code) : kDxfNone;
  if (k == kDxfNone) throw OdError(eInvalidGroupCode);
  return k;
}

template <class T> T readLittleEndian(const OdUInt8* p)
{
  T v;
  // Copying avoids a misaligned access, as packed values start at whatever offset the previous
  // item left.
  std::memcpy(&v, p, sizeof v);  // the host is little-endian, as the packed bytes are
  return v;
}

template <class T> void putLittleEndian(OdBinaryData& out, T v)
{
  OdUInt8 b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  out.insertRange(out.length(), b, b + sizeof v);
}

// Appends count bytes in one step.
void putBytes(OdBinaryData& out, const void* bytes, unsigned count)
{
  const OdUInt8* p = static_cast<const OdUInt8*>(bytes);
  out.insertRange(out.length(), p, p + count);
}

// Handles are the exception to the little-endian rule: their most significant byte comes first, so
// the bytes 00 00 00 00 00 00 01 2F read as 0x12F. putHandle writes the same order.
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

// A stored double; zeros, denormals, infinities and NaNs (exponent bits all 0 or all 1) read
// as 0.0.
double cleanDouble(const OdUInt8* p)
{
  return odRawDouble(readLittleEndian<OdUInt64>(p));
}
}  // namespace

// The buffer is held by reference, so it must outlive the iterator, and edits appear in it at
// once. The three positions are plain offsets: a change made to the buffer by other means before
// m_end leaves them pointing at the wrong bytes.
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
  // Set after the delegated constructor has chosen the narrow layout. With a null table pointer
  // the R12 branches are skipped and the items are handled as ordinary narrow ones.
  m_r12 = r12Tables;
}

// The first test keeps m_end - offset from wrapping below zero, and comparing count with that
// difference avoids an overflow in offset + count. The address returned is valid only until the
// buffer changes.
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

// Counts the value without its code byte, length prefix included. A narrow string of 5 bytes gives
// 3 + 5 = 8, for the 16-bit length, the code page and the text; the same 5 characters in the wide
// layout give 2 + 10 = 12. Only the prefix itself is checked against the range here, so callers
// still have to check the whole value with at() or value().
unsigned OdXDataIterator::valueSize() const
{
  // An item just made by reserveData may still have the filler code byte 0xCD, which would read as
  // code 1205 and be refused, so its size is taken from memory instead.
  if (m_cur == m_knownAt) return m_knownSize;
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
  // Called only for its range check: a damaged length throws here while m_cur is still on the
  // item, so the position never passes m_end.
  at(m_cur + 1, size);
  m_cur += 1 + size;
}

// The search includes the current item, so repeating it with fromStart false finds the same item
// again unless next() is called in between.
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
  // Reading another kind as text would take part of its value for a length, so such items are
  // stepped over without calling getString.
  const bool holdsText = kind == kDxfName || kind == kDxfString;
  for (bool found = findCode(code, fromStart); found; found = findCode(code, false)) {
    if (holdsText) {
      if (getString().compare(text.c_str()) == 0) return true;
    }
    next();
  }
  return false;
}

// Only the range is checked, not the item boundaries: both offsets have to be starts of items,
// such as curOffset() gives, or the end of the range. Otherwise the next read takes a value byte
// for a code.
void OdXDataIterator::eraseRange(unsigned from, unsigned to)
{
  if (from < m_start || from > to || to > m_end) throw OdError(eInvalidInput);
  m_data.erase(m_data.begin() + from, m_data.begin() + to);
  m_end -= to - from;
  m_cur = from;
  // The same offset may now hold a different item, for which the remembered size would be wrong.
  m_knownAt = kNoItem;
}

OdResBufPtr OdXDataIterator::getCurResbuf(OdDbDatabase* database)
{
  const unsigned size = valueSize();
  value(size);
  OdResBufPtr rb = currentResbuf(database);
  // The step comes after the conversion, so when that throws, for instance for want of a database,
  // the item is still current.
  m_cur += 1 + size;
  return rb;
}

OdResBufPtr OdXDataIterator::currentResbuf(OdDbDatabase* database) const
{
  const int code = curRestype();
  const unsigned size = valueSize();
  const OdUInt8* p = value(size);
  OdResBufPtr rb = OdResBuf::newRb(code);
  switch (storableKind(code))
  {
  case kDxfName:
  case kDxfString: rb->setString(getString()); break;
  case kDxfLayerName:
  {
    const OdUInt64 handle = getHandle();
    if (m_handlesMode)
      rb->setHandle(handle);
    else if (!database)
      throw OdError(eNoDatabase);
    else
      rb->setString(OdDbAccess::layerName(database, handle));
    break;
  }
  case kDxfHandle: rb->setHandle(getHandle()); break;
  case kDxfBinaryChunk: rb->setBinaryChunk(getBinary()); break;
  case kDxfPoint:
    // Coordinates, and the doubles in the default case, go into the result buffer bit for bit; the
    // 0.0 substitution is made only by getPoint and getDouble.
    rb->setPoint3d(OdGePoint3d(readLittleEndian<double>(p), readLittleEndian<double>(p + 8), readLittleEndian<double>(p + 16)));
    break;
  case kDxfInt16: rb->setInt16(readLittleEndian<OdInt16>(p)); break;
  case kDxfInt32: rb->setInt32(readLittleEndian<OdInt32>(p)); break;
  default: rb->setDouble(readLittleEndian<double>(p)); break;
  }
  return rb;
}

OdString OdXDataIterator::getString() const
{
  const int code = curRestype();
  if (code == 1002) return *value(1) ? OdString(u"}") : OdString(u"{");
  if (m_r12 && code == 1001) return m_r12->appName(readLittleEndian<OdUInt16>(value(2)));
  if (m_r12) {
    // The length byte is checked first, then the prefix and text together, before any character is
    // read. R12 strings carry no code page, hence the fixed default.
    const OdUInt8 length = *value(1);
    const OdUInt8* p = value(1u + length);
    return OdString(reinterpret_cast<const char*>(p + 1), length, kIteratorDefaultCodePage);
  }
  const unsigned count = readLittleEndian<OdUInt16>(value(2));
  if (m_narrow) {
    const OdUInt8* p = value(3 + count);
    return OdString(reinterpret_cast<const char*>(p + 3), int(count), p[2]);
  }
  const OdUInt8* p = value(2 + 2 * count);
  OdString text;
  for (unsigned i = 0; i < count; ++i) text += OdChar(readLittleEndian<OdUInt16>(p + 2 + 2 * i));
  return text;
}

// An R12 layer item holds a 16-bit table index, which the tables turn into a handle; any other
// item is read as 8 handle bytes.
OdUInt64 OdXDataIterator::getHandle() const
{
  if (m_r12 && curRestype() == 1003) return m_r12->layerHandle(readLittleEndian<OdUInt16>(value(2)));
  return readHandle(value(8));
}

// These getters check the range but not the item's code, so the caller has to choose the one that
// suits curRestype().
bool OdXDataIterator::getBool() const { return *value(1) != 0; }
OdInt8 OdXDataIterator::getInt8() const { return OdInt8(*value(1)); }
OdInt16 OdXDataIterator::getInt16() const { return readLittleEndian<OdInt16>(value(2)); }
OdInt32 OdXDataIterator::getInt32() const { return readLittleEndian<OdInt32>(value(4)); }
OdInt64 OdXDataIterator::getInt64() const { return readLittleEndian<OdInt64>(value(8)); }
double OdXDataIterator::getDouble() const { return cleanDouble(value(8)); }
double OdXDataIterator::getAngle() const { return getDouble(); }
OdGePoint3d OdXDataIterator::getPoint() const
{
  const OdUInt8* p = value(24);
  return OdGePoint3d(cleanDouble(p), cleanDouble(p + 8), cleanDouble(p + 16));
}
OdBinaryData OdXDataIterator::getBinary() const
{
  const OdUInt8 length = *value(1);
  const OdUInt8* p = value(1u + length);
  OdBinaryData bytes;
  bytes.insertRange(0, p + 1, p + 1 + length);
  return bytes;
}

OdUInt8* OdXDataIterator::reserveData(unsigned size)
{
  if (size > 0x7FFFFFF0u - m_data.length()) throw OdError(eInvalidInput);
  if (m_cur >= m_end) {
    const std::vector<OdUInt8> fill(1 + size, 0xCD);
    m_data.insertRange(m_end, fill.data(), fill.data() + fill.size());
    // m_cur stays where it was, at the old end, which makes the new item the current one.
    m_end += 1 + size;
  } else {
    const unsigned old = valueSize();
    value(old);
    if (size > old) {
      const std::vector<OdUInt8> fill(size - old, 0xCD);
      m_data.insertRange(m_cur + 1 + old, fill.data(), fill.data() + fill.size());
      m_end += size - old;
    } else if (size < old) {
      // Both bounds are inclusive. Going from 8 bytes to 2 removes offsets m_cur + 3 to m_cur + 8,
      // six bytes, and m_end drops by the same six.
      m_data.removeSubArray(m_cur + 1 + size, m_cur + old);
      m_end -= old - size;
    }
  }
  m_knownAt = m_cur;
  m_knownSize = size;
  // The address is taken last because inserting can move the buffer.
  return m_data.mutableData() + m_cur + 1;
}

// Expects a complete item, code byte first. The code is written just before the address
// reserveData returns, replacing either the old code or the filler.
void OdXDataIterator::storeItem(const OdBinaryData& item)
{
  const unsigned size = item.length() - 1;
  OdUInt8* p = reserveData(size);
  if (size) std::memcpy(p, item.getPtr() + 1, size);
  p[-1] = item[0];
}

void OdXDataIterator::storeValue(int code, int kind, const void* bytes, unsigned size)
{
  const OdDxfCodeKind held = storableKind(code);
  // setAngle also passes kDxfDouble, so both it and setDouble accept angle codes and plain double
  // codes. The check comes before any change, so a refused code leaves the data untouched.
  const bool fits = held == kind || (kind == kDxfDouble && held == kDxfAngle);
  if (!fits) throw OdError(eInvalidGroupCode);
  OdBinaryData item;
  // For example 1071 + 24 = 1095, whose low byte is 71.
  item.append(OdUInt8(code + 24));  // the low byte of code + 24 is code - 1000
  const OdUInt8* p = static_cast<const OdUInt8*>(bytes);
  item.insertRange(1, p, p + size);
  storeItem(item);
}

void OdXDataIterator::setString(int code, const OdString& text)
{
  const OdDxfCodeKind held = storableKind(code);
  if (held != kDxfName && held != kDxfString) throw OdError(eInvalidGroupCode);
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(text);
  // No database is needed, because only layer name items use one and those were refused above.
  storeItem(encodedItem(rb.get(), nullptr));
}

void OdXDataIterator::setHandle(int code, OdUInt64 handle)
{
  const OdDxfCodeKind held = storableKind(code);
  if (held != kDxfLayerName && held != kDxfHandle) throw OdError(eInvalidGroupCode);
  OdBinaryData item;
  item.append(OdUInt8(code + 24));
  if (m_r12 && code == 1003) {
    const OdUInt32 index = m_r12->layerIndex(handle);
    putLittleEndian<OdUInt16>(item, OdUInt16(index > 0xFFFF ? 0 : index));
  } else {
    putHandle(item, handle);
  }
  storeItem(item);
}

void OdXDataIterator::setBool(int code, bool v)
{
  const OdUInt8 byte = v ? 1 : 0;
  storeValue(code, kDxfBool, &byte, 1);
}
void OdXDataIterator::setInt8(int code, OdInt8 v) { storeValue(code, kDxfInt8, &v, 1); }
void OdXDataIterator::setInt16(int code, OdInt16 v) { storeValue(code, kDxfInt16, &v, 2); }
void OdXDataIterator::setInt32(int code, OdInt32 v) { storeValue(code, kDxfInt32, &v, 4); }
void OdXDataIterator::setInt64(int code, OdInt64 v) { storeValue(code, kDxfInt64, &v, 8); }
void OdXDataIterator::setDouble(int code, double v) { storeValue(code, kDxfDouble, &v, 8); }
void OdXDataIterator::setAngle(int code, double v) { storeValue(code, kDxfDouble, &v, 8); }
void OdXDataIterator::setPoint(int code, const OdGePoint3d& point)
{
  const double xyz[3] = {point.x, point.y, point.z};
  storeValue(code, kDxfPoint, xyz, 24);
}
void OdXDataIterator::setBinary(int code, const OdBinaryData& bytes)
{
  if (bytes.length() > 255) throw OdError(eInvalidInput);  // the length is one byte
  OdBinaryData value;
  // The length byte becomes part of the value: 3 bytes make a value of 4 and an item of 5.
  value.append(OdUInt8(bytes.length()));
  value.append(bytes);
  storeValue(code, kDxfBinaryChunk, value.getPtr(), value.length());
}

// Encoding comes first, so a value that cannot be stored throws before the buffer changes. The
// current position does not move; if it was at the end of the range, the appended item becomes the
// current one.
void OdXDataIterator::setCurResbuf(const OdResBuf* value, OdDbDatabase* database)
{
  const OdBinaryData item = encodedItem(value, database);
  // When other data follows the range, the item is inserted in front of it, byte by byte in order,
  // so that data moves up intact.
  if (m_end == m_data.length())
    m_data.append(item);
  else
    for (unsigned i = 0; i < item.length(); ++i) m_data.insertAt(m_end + i, item[i]);
  m_end += item.length();
}

// The counterpart of currentResbuf: each case must write exactly the number of bytes valueSize
// later computes for that code and layout, or the walk loses its place from this item on.
OdBinaryData OdXDataIterator::encodedItem(const OdResBuf* value, OdDbDatabase* database) const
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
      // Only the first character counts: "}" is stored as 1, and any other text, the empty one
      // included, as 0, an opening brace.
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
      putBytes(item, s.ansiChars(), unsigned(length));
    }
    else if (m_narrow)
    {
      const OdString& s = value->getString();
      const int length = s.getAnsiLength();
      // Unlike an R12 string, which is cut, a text too long for the 16-bit length is refused.
      if (length > 0xFFFF) throw OdError(eInvalidInput);
      // Without a running kit (no system services) the default code page is recorded.
      OdRxSystemServices* services = odRuntimeIsRunning() ? odRuntimeSystemServices() : nullptr;
      item.reserve(OdUInt32(4 + length));
      putLittleEndian<OdUInt16>(item, OdUInt16(length));
      item.append(OdUInt8(services ? services->systemCodePage() : kIteratorDefaultCodePage));
      putBytes(item, s.ansiChars(), unsigned(length));
    }
    else
    {
      const OdString& s = value->getString();
      if (s.getLength() > 0xFFFF) throw OdError(eInvalidInput);
      // The 16-bit units as they are in memory: the host is little-endian, as the packed bytes are.
      static_assert(sizeof(OdChar) == 2, "16-bit characters");
      item.reserve(OdUInt32(3 + 2 * s.getLength()));
      putLittleEndian<OdUInt16>(item, OdUInt16(s.getLength()));
      putBytes(item, s.c_str(), 2 * unsigned(s.getLength()));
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
    // A layer name therefore takes two steps in R12 data, from name to handle through the database
    // and from handle to index through the tables.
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
  return item;
}

void OdXDataIterator::writeDxfItem(OdDbDxfFiler* filer)
{
  // The iterator has already moved on when a layer without a name is skipped, so a loop over the
  // items still advances.
  OdResBufPtr rb = getCurResbuf(filer->database());
  if (rb->restype() == 1003 && !m_handlesMode && rb->getString().isEmpty()) return;
  filer->writeResBuf(rb.get());
}

bool OdXDataIterator::readDxfItem(OdDbDxfFiler* filer)
{
  const int code = filer->nextCode();
  filer->pushBack();
  // The group is taken from the filer before its code is judged, so a group answered with false
  // has been read as well.
  OdResBufPtr rb = filer->nextResBuf();
  if (code < 1000 || code > 1071 || odDxfGroupCodeKind(code) == kDxfNone) return false;
  setCurResbuf(rb.get(), filer->database());
  return true;
}
