// OdDwgProxyFiler and the stream services it gives the proxy data.
#include "filers/dwg/OdDwgProxyFiler.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbHandle.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbProxyData.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxObjectImpl.h"

OdDwgProxyFiler::OdDwgProxyFiler(OdDbDatabase* database, OdProxyStuff* record)
    : m_pDatabase(database), m_pRecord(record)
{
}

OdDwgProxyFiler::~OdDwgProxyFiler() = default;

OdInt32 OdDwgProxyFiler::fileVersion(OdInt32* maintenance) const
{
  const OdUInt32 word = m_pRecord ? m_pRecord->m_versionWord : 0;
  if (maintenance) *maintenance = OdInt32(word >> 16);
  return OdInt32(word & 0xFFFF);
}

void OdDwgProxyFiler::openForWrite(OdBinaryData& data, OdBinaryData* strings)
{
  OdDwgStream::openForWrite(data);
  m_pStrings.release();
  if (strings) {
    m_pStrings = OdRxObjectImpl<OdDwgR21Stream>::createObject();
    m_pStrings->openForWrite(*strings);
  }
  m_references.clear();
  m_cursor = 0;
}

void OdDwgProxyFiler::openForRead(const OdBinaryData& data, OdUInt32 dataBits, const OdBinaryData* strings,
                                  OdUInt32 stringBits)
{
  OdDwgStream::openForRead(data, dataBits);
  m_pStrings.release();
  if (strings && !strings->isEmpty()) {
    m_pStrings = OdRxObjectImpl<OdDwgR21Stream>::createObject();
    if (stringBits) m_pStrings->openForRead(*strings, stringBits);
    else m_pStrings->openForReadBytes(*strings);
  }
  m_cursor = 0;
}

namespace {
OdUInt32 finish(OdDwgStream& stream)
{
  const OdUInt64 bits = stream.endBits();
  if (stream.isWritable()) {
    stream.seek(OdInt64(bits), 0);
    stream.releaseBuffer();
  }
  return OdUInt32(bits);
}
}  // namespace

void OdDwgProxyFiler::end(OdUInt32* dataBits, OdUInt32* stringBits)
{
  const OdUInt32 data = finish(*this);
  const OdUInt32 strings = m_pStrings.isNull() ? 0 : finish(*m_pStrings);
  m_pStrings.release();
  if (dataBits) *dataBits = data;
  if (stringBits) *stringBits = strings;
}

OdString OdDwgProxyFiler::readString()
{
  return m_pStrings.isNull() ? OdDwgStream::readString() : m_pStrings->readString();
}

void OdDwgProxyFiler::writeString(const OdString& value)
{
  if (m_pStrings.isNull()) OdDwgStream::writeString(value);
  else m_pStrings->writeString(value);
}

OdDbObjectId OdDwgProxyFiler::nextId()
{
  if (m_cursor >= m_references.size()) throw OdError_InvalidIndex();
  return m_references[m_cursor++].first;
}

void OdDwgProxyFiler::readHandleRef(OdDbObjectId& id, OdInt32& kind)
{
  if (m_cursor >= m_references.size()) throw OdError_InvalidIndex();
  id = m_references[m_cursor].first;
  kind = m_references[m_cursor].second;
  ++m_cursor;
}

OdUInt32 OdDwgProxyFiler::stringStreamBits() const
{
  return m_pStrings.isNull() ? 0 : OdUInt32(m_pStrings->endBits());
}

// ---- services of the proxy data -------------------------------------------------------------

namespace {
OdDwgBitBuffer bitBuffer(const OdBinaryData& bytes, OdUInt32 bits)
{
  OdDwgBitBuffer buffer;
  buffer.bytes = bytes;
  buffer.bitCount = bits;
  return buffer;
}

bool writeBits(OdDbDwgFiler* filer, const OdBinaryData& bytes, OdUInt32 bits)
{
  OdDwgStream* stream = dynamic_cast<OdDwgStream*>(filer);
  if (!stream) return false;
  stream->writeBitRange(bitBuffer(bytes, bits));
  return true;
}

// The string stream of a proxy filer or of a 2007 or later split stream, or null.
OdDwgStream* stringStreamOf(OdDbDwgFiler* filer)
{
  if (OdDwgProxyFiler* proxyFiler = dynamic_cast<OdDwgProxyFiler*>(filer)) return proxyFiler->stringStream();
  if (OdDwgFileSplitStream* split = dynamic_cast<OdDwgFileSplitStream*>(filer)) return split->stringStream();
  return nullptr;
}

bool writeStringBits(OdDbDwgFiler* filer, const OdBinaryData& bytes, OdUInt32 bits)
{
  OdDwgStream* strings = stringStreamOf(filer);
  if (!strings) return false;
  strings->writeBitRange(bitBuffer(bytes, bits));
  return true;
}

bool readRemainingBits(OdDbDwgFiler* filer, OdBinaryData& data, OdUInt32& dataBits, OdBinaryData& strings,
                       OdUInt32& stringBits, bool& hasStrings)
{
  OdDwgStream* stream = dynamic_cast<OdDwgProxyFiler*>(filer);
  if (!stream) stream = dynamic_cast<OdDwgFileSplitStream*>(filer);
  if (!stream) return false;
  OdDwgBitBuffer rest;
  dataBits = stream->readBitRange(rest);
  data = rest.bytes;
  OdDwgStream* texts = stringStreamOf(filer);
  hasStrings = texts != nullptr;
  if (hasStrings) {
    OdDwgBitBuffer run;
    stringBits = texts->readBitRange(run);
    strings = run.bytes;
  }
  return true;
}

bool readNextReference(OdDbDwgFiler* filer, OdDbObjectId& id, OdInt32& kind)
{
  if (OdDwgProxyFiler* proxyFiler = dynamic_cast<OdDwgProxyFiler*>(filer)) {
    if (!proxyFiler->hasMoreReferences()) return false;
    proxyFiler->readHandleRef(id, kind);
    return true;
  }
  OdDwgFileSplitStream* split = dynamic_cast<OdDwgFileSplitStream*>(filer);
  if (!split || !split->usesHandleStream()) return false;
  // References fill whole bytes: padding bits at the end of the handle data are dropped.
  OdDwgFileStream& handles = split->handleStream();
  const OdUInt64 position = handles.tellBits();
  const OdUInt64 end = handles.endBits();
  if (end <= position) return false;
  handles.setEndBits(position + (end - position) / 8 * 8);
  if (handles.atEnd()) return false;
  split->readHandleRef(id, kind);
  return true;
}

void mergeStrings(OdBinaryData& data, OdUInt32& dataBits, const OdBinaryData& strings, OdUInt32 stringBits)
{
  OdDwgBitBuffer record = bitBuffer(data, dataBits);
  odDwgAppendStringStream(record, bitBuffer(strings, stringBits));
  data = record.bytes;
  dataBits = record.bitCount;
}

void splitStrings(OdBinaryData& data, OdUInt32& dataBits, OdBinaryData& strings, OdUInt32& stringBits)
{
  OdDwgBitBuffer record = bitBuffer(data, dataBits);
  OdDwgBitBuffer texts;
  odDwgSplitStringStream(record, texts);
  data = record.bytes;
  dataBits = record.bitCount;
  strings = texts.bytes;
  stringBits = texts.bitCount;
}

OdDbDwgFiler* createProxyFiler(OdDbDatabase* database, OdProxyStuff* record)
{
  return OdRxObjectImpl<OdDwgProxyFiler>::createObject(database, record).detach();
}

void openProxyFilerForWrite(OdDbDwgFiler* filer, OdBinaryData& data, OdBinaryData* strings)
{
  static_cast<OdDwgProxyFiler*>(filer)->openForWrite(data, strings);
}

void openProxyFilerForRead(OdDbDwgFiler* filer, const OdBinaryData& data, OdUInt32 dataBits,
                           const OdBinaryData* strings)
{
  static_cast<OdDwgProxyFiler*>(filer)->openForRead(data, dataBits, strings);
}

void endProxyFiler(OdDbDwgFiler* filer, OdUInt32* dataBits, OdUInt32* stringBits)
{
  static_cast<OdDwgProxyFiler*>(filer)->end(dataBits, stringBits);
}

// DXF-coded proxy data: per group the code as a BS, then the value by the code's kind (texts
// through the string stream when the record's version keeps them apart, ids in the record's
// references), closed by a code 0.
bool isTextGroup(int kind) { return kind == kDxfName || kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle; }

// The reference kind an id group files as; arbitrary handles go as soft pointers.
OdInt32 referenceKindOf(int kind)
{
  switch (kind) {
  case kDxfHardPointerId: return kProxyHardPointer;
  case kDxfSoftOwnershipId: return kProxySoftOwner;
  case kDxfHardOwnershipId: return kProxyHardOwner;
  default: return kProxySoftPointer;
  }
}

bool isIdGroup(int kind) { return kind >= kDxfObjectId && kind <= kDxfHardOwnershipId; }

void packDxfGroups(OdDbDatabase* database, OdProxyStuff& record, const OdResBuf* chain)
{
  OdSmartPtr<OdDwgProxyFiler> proxyFiler = OdRxObjectImpl<OdDwgProxyFiler>::createObject(database, &record);
  OdDwgProxyFiler& filer = *proxyFiler;
  const bool apart = (record.m_versionWord & 0xFFFF) >= 26;
  filer.openForWrite(record.m_data, apart ? &record.m_strings : nullptr);
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    const int code = rb->restype();
    const int kind = odDxfGroupCodeKind(code);
    filer.writeInt16(OdInt16(code));
    if (isTextGroup(kind)) {
      filer.writeString(rb->getString());
      continue;
    }
    if (isIdGroup(kind)) {
      const OdUInt64 handle = rb->getHandle();
      const OdDbObjectId id = handle && database ? OdDbAccess::idFromHandle(database, handle, true) : OdDbObjectId();
      record.m_references.append(OdProxyReference{id, referenceKindOf(kind)});
      continue;
    }
    switch (kind) {
    case kDxfBool: filer.writeInt16(rb->getBool() ? 1 : 0); break;
    case kDxfInt8: filer.writeInt16(rb->getInt8()); break;
    case kDxfInt16: filer.writeInt16(rb->getInt16()); break;
    case kDxfInt32: filer.writeInt32(rb->getInt32()); break;
    case kDxfInt64: filer.writeInt64(rb->getInt64()); break;
    case kDxfDouble: case kDxfAngle: filer.writeDouble(rb->getDouble()); break;
    case kDxfPoint: filer.writePoint3d(rb->getPoint3d()); break;
    case kDxfBinaryChunk: {
      const OdBinaryData& bytes = rb->getBinaryChunk();
      if (bytes.length() > 0xFFFF) throw OdError(eInvalidInput);
      filer.writeInt16(OdInt16(bytes.length()));
      filer.writeBytes(bytes.getPtr(), bytes.length());
      break;
    }
    default: break;  // a code of no kind carries no value
    }
  }
  filer.writeInt16(0);
  OdUInt32 dataBits = 0, stringBits = 0;
  filer.end(&dataBits, &stringBits);
  record.m_dataBits = dataBits;
  record.m_stringBits = apart ? stringBits : 0;
  if (!apart) record.m_strings.clear();
}

OdResBufPtr unpackDxfGroups(OdDbDatabase* database, const OdProxyStuff& record)
{
  OdSmartPtr<OdDwgProxyFiler> proxyFiler =
      OdRxObjectImpl<OdDwgProxyFiler>::createObject(database, const_cast<OdProxyStuff*>(&record));
  OdDwgProxyFiler& filer = *proxyFiler;
  filer.openForRead(record.m_data, record.m_dataBits, record.m_strings.isEmpty() ? nullptr : &record.m_strings,
                    record.m_stringBits);
  std::vector<std::pair<OdDbObjectId, OdInt32>> references;
  for (const OdProxyReference& ref : record.m_references) references.emplace_back(ref.id, ref.kind);
  filer.setReferences(std::move(references));
  OdResBufPtr first, last;
  bool ended = false;
  while (filer.tellBits() < filer.endBits()) {
    const int code = filer.readInt16();
    if (code == 0) {
      ended = true;
      break;
    }
    const int kind = odDxfGroupCodeKind(code);
    OdResBufPtr rb = OdResBuf::newRb(code);
    if (isTextGroup(kind)) {
      rb->setString(filer.readString());
    } else if (isIdGroup(kind)) {
      const OdDbObjectId id = filer.readSoftPointerId();
      rb->setHandle(id.isNull() ? 0 : OdUInt64(id.getHandle()));
    } else {
      switch (kind) {
      case kDxfBool: rb->setBool(filer.readInt16() != 0); break;
      case kDxfInt8: rb->setInt8(OdInt8(filer.readInt16())); break;
      case kDxfInt16: rb->setInt16(filer.readInt16()); break;
      case kDxfInt32: rb->setInt32(filer.readInt32()); break;
      case kDxfInt64: rb->setInt64(filer.readInt64()); break;
      case kDxfDouble: case kDxfAngle: rb->setDouble(filer.readDouble()); break;
      case kDxfPoint: rb->setPoint3d(filer.readPoint3d()); break;
      case kDxfBinaryChunk: {
        const OdUInt32 count = OdUInt16(filer.readInt16());
        if (count > filer.bytesLeft()) throw OdError(eInvalidInput);
        OdBinaryData bytes;
        bytes.resize(count);
        filer.readBytes(bytes.mutableData(), count);
        rb->setBinaryChunk(bytes);
        break;
      }
      default: break;
      }
    }
    if (last.isNull()) first = rb;
    else last->setNext(rb.get());
    last = rb;
  }
  // Data of another coding seldom reads this far: it must end with the end mark, within the
  // last byte, and have used every reference.
  const bool whole = ended && filer.endBits() - filer.tellBits() < 8 && !filer.hasMoreReferences();
  filer.end();
  if (!whole) throw OdError(eInvalidInput);
  return first;
}

const OdProxyDwgStreamServices kServices = {writeBits,        writeStringBits,        readRemainingBits,
                                            readNextReference, mergeStrings,          splitStrings,
                                            createProxyFiler,  openProxyFilerForWrite, openProxyFilerForRead,
                                            endProxyFiler,     unpackDxfGroups,        packDxfGroups};
}  // namespace

void odDwgInstallProxyStreamServices() { odDbSetProxyDwgStreamServices(&kServices); }

void odDwgRemoveProxyStreamServices()
{
  if (odDbProxyDwgStreamServices() == &kServices) odDbSetProxyDwgStreamServices(nullptr);
}
