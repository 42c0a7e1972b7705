// A hatch's gradient through releases without gradients: before such a save the gradient goes
// into a binary round-trip record of the hatch's extension dictionary; after a load the record
// gives the gradient back and is taken out.
#include <cstring>
#include <initializer_list>
#include <string>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdResBuf.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRawDouble.h"

namespace
{
const OdChar kRoundTripKey[] = u"ACAD_XREC_ROUNDTRIP";
const OdChar kFirstMarker[] = u"Gradient1";
const OdChar kSecondMarker[] = u"Gradient4";
// The fixed part of the record: the header, the gradient's numbers and two colour entries.
const OdUInt32 kFixedBytes = 112;

void putInt32(OdBinaryData& bytes, OdInt32 value)
{
  for (int i = 0; i < 4; ++i) bytes.push_back(OdUInt8(OdUInt32(value) >> (8 * i)));
}

void putInt16(OdBinaryData& bytes, OdInt16 value)
{
  for (int i = 0; i < 2; ++i) bytes.push_back(OdUInt8(OdUInt16(value) >> (8 * i)));
}

void putDouble(OdBinaryData& bytes, double value)
{
  const OdUInt64 bits = odRawBits(value);
  for (int i = 0; i < 8; ++i) bytes.push_back(OdUInt8(bits >> (8 * i)));
}

void setInt32(OdBinaryData& bytes, OdUInt32 at, OdInt32 value)
{
  for (int i = 0; i < 4; ++i) bytes[at + OdUInt32(i)] = OdUInt8(OdUInt32(value) >> (8 * i));
}

// Little-endian fields one after another; a chunk shorter than its layout ends the read.
class ChunkReader
{
public:
  explicit ChunkReader(const OdBinaryData& bytes) : m_bytes(bytes) {}
  OdUInt32 position() const { return m_at; }
  OdUInt64 take(unsigned count)
  {
    if (m_bytes.size() - m_at < count || m_at > m_bytes.size()) throw OdError(eUnexpectedEndOfFile);
    OdUInt64 value = 0;
    for (unsigned i = count; i-- > 0;) value = (value << 8) | m_bytes[m_at + i];
    m_at += count;
    return value;
  }
  OdInt32 int32() { return OdInt32(OdUInt32(take(4))); }
  double real()
  {
    const OdUInt64 bits = take(8);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The counted text without its last byte (the terminating zero).
  OdString text(OdInt32 length)
  {
    std::string narrow;
    for (OdInt32 i = 0; i < length; ++i) narrow += char(take(1));
    if (!narrow.empty()) narrow.pop_back();
    return OdString(narrow.c_str());
  }

private:
  const OdBinaryData& m_bytes;
  OdUInt32 m_at = 0;
};

// A colour entry: the value, three ignored fields, the packed colour, then the names it flags.
void readColorEntry(ChunkReader& reader, double& value, OdCmColor& color)
{
  value = reader.real();
  reader.take(8);
  color.setColor(OdUInt32(reader.int32()));
  const OdInt32 flags = reader.int32();
  const OdInt32 colorNameLength = reader.int32();
  const OdString colorName = (flags & 1) ? reader.text(colorNameLength) : OdString();
  const OdInt32 bookNameLength = reader.int32();
  const OdString bookName = (flags & 2) ? reader.text(bookNameLength) : OdString();
  if (flags & 3) color.setNames(colorName, bookName);
}

const OdBinaryData& binaryOf(const OdResBuf* item)
{
  if (!item || item->restype() != 1004) throw OdError(eInvalidGroupCode);
  return item->getBinaryChunk();
}

OdResBufPtr binaryItem(const OdBinaryData& bytes, OdUInt32 count)
{
  OdBinaryData chunk;
  for (OdUInt32 i = 0; i < count; ++i) chunk.push_back(bytes[i]);
  OdResBufPtr item = OdResBuf::newRb(1004);
  item->setBinaryChunk(chunk);
  return item;
}
}  // namespace

void OdDbHatchImpl::saveGradientRoundTrip(OdDbObject* object) const
{
  OdBinaryData bytes;
  for (OdInt32 value : {0, 2, 1, 0}) putInt32(bytes, value);
  putDouble(bytes, m_patternAngle);
  putDouble(bytes, m_gradientShift);
  putInt32(bytes, m_gradientOneColorMode ? 1 : 0);
  putDouble(bytes, m_gradientTint);
  putInt32(bytes, OdInt32(m_gradientColors.size()));
  // Exactly two entries, whatever the number of colours.
  for (OdUInt32 i = 0; i < 2; ++i) {
    putDouble(bytes, i < m_gradientValues.size() ? m_gradientValues[i] : 0.0);
    putInt32(bytes, 24);
    putInt16(bytes, 1);
    putInt16(bytes, 0);
    putInt32(bytes, i < m_gradientColors.size() ? OdInt32(m_gradientColors[i].color()) : 0);
    for (int zero = 0; zero < 3; ++zero) putInt32(bytes, 0);
  }
  OdResBufPtr head = OdResBuf::newRb(102);
  head->setString(kFirstMarker);
  OdResBufPtr last = head;
  // A name of 11 characters or more does not fit into one binary group: it goes into a second.
  if (OdUInt32(m_gradientName.getLength()) + kFixedBytes + 5 >= 128) {
    setInt32(bytes, 0, 88);
    setInt32(bytes, 4, 3);
    OdResBufPtr first = binaryItem(bytes, kFixedBytes);
    last->setNext(first.get());
    OdResBufPtr marker = OdResBuf::newRb(102);
    marker->setString(kSecondMarker);
    first->setNext(marker.get());
    last = marker;
    bytes.clear();
    putInt32(bytes, 0);
    putInt32(bytes, 4);
  }
  const char* narrow = m_gradientName.ansiChars();
  const OdInt32 length = OdInt32(std::strlen(narrow));
  putInt32(bytes, length + 1);
  for (OdInt32 i = 0; i <= length; ++i) bytes.push_back(OdUInt8(narrow[i]));
  setInt32(bytes, 0, OdInt32(bytes.size()));
  OdResBufPtr chunk = binaryItem(bytes, bytes.size());
  last->setNext(chunk.get());
  OdDbXrecordPtr record = object->getOrCreateXrecord(kRoundTripKey, 1);
  if (!record.isNull()) record->setFromRbChain(head.get());
}

bool OdDbHatchImpl::restoreGradientRoundTrip(OdDbObject* object)
{
  if (m_extensionDictionary.isNull()) return false;
  OdDbObjectPtr opened = m_extensionDictionary.openObject(OdDbObject::kForWrite);
  if (opened.isNull()) return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(opened.get());
  if (dictionary.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbXrecordPtr record = OdDbXrecord::castFrom(dictionary->getAt(kRoundTripKey).openObject(OdDbObject::kForWrite).get());
  if (record.isNull()) return false;
  OdResBufPtr chain = record->rbChain();
  m_gradientFill = true;
  const OdResBuf* second = chain.isNull() ? nullptr : chain->next().get();
  const OdBinaryData& first = binaryOf(second);
  ChunkReader reader(first);
  for (int i = 0; i < 4; ++i) reader.int32();
  m_patternAngle = reader.real();
  m_gradientShift = reader.real();
  m_gradientOneColorMode = reader.int32() != 0;
  m_gradientTint = reader.real();
  reader.int32();
  m_gradientColors.resize(2);
  m_gradientValues.resize(2);
  for (OdUInt32 i = 0; i < 2; ++i) readColorEntry(reader, m_gradientValues[i], m_gradientColors[i]);
  if (reader.position() == first.size()) {
    // The name is in a second chunk, after its marker.
    const OdResBuf* third = second->next().get();
    const OdResBuf* fourth = third ? third->next().get() : nullptr;
    ChunkReader rest(binaryOf(fourth));
    rest.int32();
    rest.int32();
    m_gradientName = rest.text(rest.int32());
  } else {
    m_gradientName = reader.text(reader.int32());
  }
  record->erase(true);
  record = OdDbXrecordPtr();
  // The extension dictionary goes when nothing else is left in it.
  if (dictionary->numEntries() == 0) {
    dictionary = OdDbDictionaryPtr();
    opened = OdDbObjectPtr();
    object->releaseExtensionDictionary();
  }
  invalidateCache();
  return true;
}
