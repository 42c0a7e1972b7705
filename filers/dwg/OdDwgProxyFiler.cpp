// OdDwgProxyFiler and the stream services it gives the proxy data.
#include "filers/dwg/OdDwgProxyFiler.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdProxy2OrigDxfFiler.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbHandle.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbProxyData.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxObjectImpl.h"

// Files the data of a proxy record as a bit stream laid out for the record's version, and hands
// the proxy data code a table of functions that work on such streams. Plain values go through the
// inherited OdDwgStream, texts to a second stream when there is one, and references to a list in
// memory read back through a cursor. A filer is opened for writing or reading, used, then closed
// with end(), after which the list still holds the references. The free functions find the right
// stream by dynamic_cast, so they also serve the split stream of a file.
OdDwgProxyFiler::OdDwgProxyFiler(OdDbDatabase* database, OdProxyStuff* record)
    : m_pDatabase(database), m_pRecord(record)
{
}

OdDwgProxyFiler::~OdDwgProxyFiler() = default;

// Splits the version word: 0x0003001B gives version 27 (the low half, 0x1B) and maintenance 3.
// Without a record both are 0.
OdInt32 OdDwgProxyFiler::fileVersion(OdInt32* maintenance) const
{
  const OdUInt32 word = m_pRecord ? m_pRecord->m_versionWord : 0;
  if (maintenance) *maintenance = OdInt32(word >> 16);
  return OdInt32(word & 0xFFFF);
}

void OdDwgProxyFiler::openForWrite(OdBinaryData& data, OdBinaryData* strings)
{
  OdDwgStream::openForWrite(data);
  // A string stream left from an earlier opening must go first: writeString chooses its target by
  // this pointer, so a stale one would divert texts that belong in the data.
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
  // An empty array counts as no string stream, so texts are then read from the data bits in the
  // single-byte form of OdDwgStream.
  if (strings && !strings->isEmpty()) {
    m_pStrings = OdRxObjectImpl<OdDwgR21Stream>::createObject();
    if (stringBits) m_pStrings->openForRead(*strings, stringBits);
    else m_pStrings->openForReadBytes(*strings);
  }
  // The cursor is rewound but the list is kept, so setReferences may be called before or after
  // this opening.
  m_cursor = 0;
}

namespace {
// Moves to the highest position reached before releasing, because releaseBuffer trims the array at
// the current position. After 100 bits and a seek back to 0, the array is still cut to 13 bytes,
// not to none. A stream open for reading has nothing to trim and stays bound.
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
  // The kind stored with the id is not compared with the one the caller asked for; order alone
  // matches reads to writes.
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

// To be asked before end(), which drops the string stream and so turns the answer to 0.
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

// Appends at the stream's current bit, whatever its alignment. A filer that is no OdDwgStream gets
// nothing written and the result is false.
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

// Takes what lies between the current position and the end of the data, and likewise of the texts.
// A plain OdDwgStream is refused, since just the two filer classes tested here can have a string
// stream. When hasStrings comes back false, strings and stringBits are left as the caller set
// them.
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
  // With the position at 10 and the end at 55, 45 bits remain; the end moves to 50, which leaves
  // five whole bytes. Fewer than 8 remaining bits put the end at the position, and the call
  // reports no more references.
  const OdUInt64 position = handles.tellBits();
  const OdUInt64 end = handles.endBits();
  if (end <= position) return false;
  handles.setEndBits(position + (end - position) / 8 * 8);
  if (handles.atEnd()) return false;
  split->readHandleRef(id, kind);
  return true;
}

// The record grows even without texts: the trailer is then a single 0 bit, so dataBits rises by
// one.
void mergeStrings(OdBinaryData& data, OdUInt32& dataBits, const OdBinaryData& strings, OdUInt32 stringBits)
{
  OdDwgBitBuffer record = bitBuffer(data, dataBits);
  odDwgAppendStringStream(record, bitBuffer(strings, stringBits));
  data = record.bytes;
  dataBits = record.bitCount;
}

// Undoes mergeStrings. The split works on local buffers, so a trailer that throws does so before
// the four results are assigned.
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

// detach() passes the reference on to the caller, who has to release the filer.
OdDbDwgFiler* createProxyFiler(OdDbDatabase* database, OdProxyStuff* record)
{
  return OdRxObjectImpl<OdDwgProxyFiler>::createObject(database, record).detach();
}

void openProxyFilerForWrite(OdDbDwgFiler* filer, OdBinaryData& data, OdBinaryData* strings)
{
  // The cast is unchecked: this filer, like those of the two functions below, must come from
  // createProxyFiler.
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

// DXF-coded proxy data, the groups of a chain through the record's DXF filer. Ids of the
// chain are handles: resolved in the database (a stub made for one not loaded yet).
void packDxfGroups(OdDbDatabase* database, OdProxyStuff& record, const OdResBuf* chain)
{
  OdSmartPtr<OdProxy2OrigDxfFiler> made = OdRxObjectImpl<OdProxy2OrigDxfFiler>::createObject();
  OdProxy2OrigDxfFiler& filer = *made;
  filer.openForWrite(database, &record);
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    const int code = rb->restype();
    if (odDxfIsIdKind(odDxfGroupCodeKind(code))) {
      const OdUInt64 handle = rb->getHandle();
      // A zero handle, or a missing database, is written as a null id instead of being looked up.
      filer.writeObjectId(code, handle && database ? OdDbAccess::idFromHandle(database, handle, true) : OdDbObjectId());
    } else if (odDxfGroupCodeKind(code) == kDxfNone) {
      // A code whose kind carries no value is written alone, with nothing after it.
      filer.writeGroupCode(code);
    } else {
      filer.writeResBuf(rb);
    }
  }
  filer.finish();
}

OdResBufPtr unpackDxfGroups(OdDbDatabase* database, const OdProxyStuff& record)
{
  OdSmartPtr<OdProxy2OrigDxfFiler> made = OdRxObjectImpl<OdProxy2OrigDxfFiler>::createObject();
  OdProxy2OrigDxfFiler& filer = *made;
  filer.openForRead(database, const_cast<OdProxyStuff*>(&record));
  OdResBufPtr first, last;
  // Keeping the tail appends a group without walking the chain. Data that holds just the end mark
  // gives a null chain, which is a valid result.
  while (!filer.atObjectEnd()) {
    OdResBufPtr rb = filer.nextResBuf();
    if (last.isNull()) first = rb;
    else last->setNext(rb.get());
    last = rb;
  }
  // At the end mark its code is current; a stream that ran out has none.
  const bool ended = filer.state() == OdProxyDxfFiler::kCodePending;
  // Data of another coding seldom reads this far: it must end with the end mark, within the
  // last byte, and have used every reference.
  const bool whole = ended && filer.bitsLeft() < 8 && !filer.hasMoreReferences();
  // The checks above read the filer's state, so they come before finish(); the throw comes after
  // it, so the filer is closed on both outcomes.
  filer.finish();
  if (!whole) throw OdError(eInvalidInput);
  return first;
}

// The entries are matched to the members of the table by position, so their order must follow its
// declaration.
const OdProxyDwgStreamServices kServices = {writeBits,        writeStringBits,        readRemainingBits,
                                            readNextReference, mergeStrings,          splitStrings,
                                            createProxyFiler,  openProxyFilerForWrite, openProxyFilerForRead,
                                            endProxyFiler,     unpackDxfGroups,        packDxfGroups};
}  // namespace

void odDwgInstallProxyStreamServices() { odDbSetProxyDwgStreamServices(&kServices); }

void odDwgRemoveProxyStreamServices()
{
  // Clears the table only while it is still this one, so a table installed later by other code
  // stays in place.
  if (odDbProxyDwgStreamServices() == &kServices) odDbSetProxyDwgStreamServices(nullptr);
}
