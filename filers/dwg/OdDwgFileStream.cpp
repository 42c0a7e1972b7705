// DWG file streams and split streams.
#include "filers/dwg/OdDwgFileStream.h"
#include "database/filing/OdDbFilerController.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Files object records as up to three bit streams: data in the stream itself, references in
// m_handles and, in the 2007 and 2010 classes, texts in m_strings. On reading, the streams open
// over the same record bytes; locateStringStream, called once the object type is read, then places
// the handle and string streams and cuts the data off where they begin. On writing, each stream
// fills its own buffer and releaseBuffer joins them as data, strings, handles. m_pTarget decides
// where references go: when it is the stream itself they are inline, and the locating and joining
// steps drop out.
KIT_RX_DEFINE_DYNAMIC(OdDwgFileStream, OdDwgStream);
KIT_RX_DEFINE_DYNAMIC(OdDwgFileSplitStream, OdDwgFileStream);
KIT_RX_DEFINE_DYNAMIC(OdDwgR21FileSplitStream, OdDwgFileSplitStream);
KIT_RX_DEFINE_DYNAMIC(OdDwgR24FileSplitStream, OdDwgR21FileSplitStream);

// ---- file stream ------------------------------------------------------------------------------

OdDwgFileStream::OdDwgFileStream() = default;
OdDwgFileStream::~OdDwgFileStream() = default;

void OdDwgFileStream::openForRead(const OdDwgBitBuffer& record, OdDbFilerController* controller)
{
  m_pController = controller;
  OdDwgStream::openForRead(record.bytes, record.bitCount);
}

void OdDwgFileStream::openForReadBytes(const OdBinaryData& bytes, OdDbFilerController* controller)
{
  m_pController = controller;
  OdDwgStream::openForReadBytes(bytes);
}

void OdDwgFileStream::openForWrite(OdBinaryData& bytes, OdDbFilerController* controller)
{
  m_pController = controller;
  OdDwgStream::openForWrite(bytes);
}

OdUInt16 OdDwgFileStream::readObjectType() { return readBitShort(); }
void OdDwgFileStream::writeObjectType(OdUInt16 type) { writeBitShort(type); }

void OdDwgFileStream::handleToId(OdDbObjectId& id, OdUInt64 handle)
{
  id = handle ? OdDbAccess::idFromHandle(database(), handle, false) : OdDbObjectId();
}

void OdDwgFileStream::readHandleRef(OdDbObjectId& id, OdInt32& kind)
{
  OdUInt64 handle = 0;
  // The mask folds codes 2, 3, 4 and 5 into kinds 2, 3, 0 and 1.
  kind = OdInt32(readHandleRefCode(handle) & 3);
  handleToId(id, handle);
}

// Registers under the kind the record's own code gives; null references are not registered. The
// split stream's readers fix the kind themselves instead.
OdDbObjectId OdDwgFileStream::readRegistered()
{
  OdDbObjectId id;
  OdInt32 kind = 0;
  readHandleRef(id, kind);
  if (!id.isNull()) addReference(id, ReferenceType(kind));
  return id;
}

OdDbObjectId OdDwgFileStream::readSoftOwnershipId() { return readRegistered(); }
OdDbObjectId OdDwgFileStream::readHardOwnershipId() { return readRegistered(); }
OdDbObjectId OdDwgFileStream::readHardPointerId() { return readRegistered(); }

// Resolves the reference without registering it, so reading a soft pointer reports nothing to the
// controller.
OdDbObjectId OdDwgFileStream::readSoftPointerId()
{
  OdDbObjectId id;
  OdInt32 kind = 0;
  readHandleRef(id, kind);
  return id;
}

// ---- split stream -----------------------------------------------------------------------------

OdDwgFileSplitStream::OdDwgFileSplitStream() : m_pTarget(&m_handles) {}

// The qualified call matters: a plain releaseBuffer() here would run this class's own version,
// which joins the handle bits to the record.
OdDwgFileSplitStream::~OdDwgFileSplitStream()
{
  // A record left open: the data buffer keeps its bytes in use, nothing is appended.
  if (isWritable()) OdDwgStream::releaseBuffer();
}

// Gives m_handles its own position over the same bytes. It still stands at the record's start
// until locateStringStream moves it.
void OdDwgFileSplitStream::bindHandlesForRead()
{
  if (m_pTarget == this || !m_pRecordBytes) return;
  m_handles.setController(m_pController);
  m_handles.OdDwgStream::openForRead(*m_pRecordBytes, OdUInt32(m_nRecordBits));
}

void OdDwgFileSplitStream::openForRead(const OdDwgBitBuffer& record, OdDbFilerController* controller)
{
  OdDwgFileStream::openForRead(record, controller);
  m_pRecordBytes = &record.bytes;
  // Taken before locateStringStream shortens the data end, because findStrings needs the full
  // record length to reach the trailer.
  m_nRecordBits = endBits();
  bindHandlesForRead();
}

void OdDwgFileSplitStream::openForReadBytes(const OdBinaryData& bytes, OdDbFilerController* controller)
{
  OdDwgFileStream::openForReadBytes(bytes, controller);
  m_pRecordBytes = &bytes;
  m_nRecordBits = endBits();
  bindHandlesForRead();
}

void OdDwgFileSplitStream::openForWrite(OdBinaryData& bytes, OdDbFilerController* controller)
{
  OdDwgFileStream::openForWrite(bytes, controller);
  // This setting outlasts the record: opening for reading does not reset it, only
  // useHandleStream(true) or openSplitForWrite does.
  m_pTarget = this;
}

void OdDwgFileSplitStream::openSplitForWrite(OdBinaryData& data, OdBinaryData& handles, OdDbFilerController* controller)
{
  OdDwgFileStream::openForWrite(data, controller);
  m_handles.openForWrite(handles, controller);
  m_pTarget = &m_handles;
}

// When patchesSize() is true, call this once per split record: releaseBuffer overwrites the 32
// bits at the position kept here, even if that position is left from an earlier record.
void OdDwgFileSplitStream::writeSizePlaceholder()
{
  m_nPlaceholder = tellBits();
  writeRawLong(0);
}

// Choose before opening for reading, since the handle stream is bound to the record only at that
// moment.
void OdDwgFileSplitStream::useHandleStream(bool separate)
{
  m_pTarget = separate ? static_cast<OdDwgFileStream*>(&m_handles) : static_cast<OdDwgFileStream*>(this);
}

void OdDwgFileSplitStream::locateStringStream()
{
  if (m_pTarget == this) return;
  const OdUInt64 size = readRawLong();
  m_nHandleStart = size;
  // The size counts from the record's first bit, not from this field. With a size of 300, data
  // ends and references begin at bit 300.
  setEndBits(size);
  m_handles.seek(OdInt64(size), 0);
}

void OdDwgFileSplitStream::streamPositions(OdUInt64& data, OdInt64& strings, OdUInt64& handles) const
{
  data = tellBits();
  strings = -1;
  handles = m_handles.tellBits();
}

void OdDwgFileSplitStream::seekStreams(OdUInt64 data, OdInt64, OdUInt64 handles)
{
  seek(OdInt64(data), 0);
  // With inline references the handle stream may never have been bound, and then has no position
  // to restore.
  if (m_handles.isBound()) m_handles.seek(OdInt64(handles), 0);
}

// Reads from m_pTarget, then turns the code and value into an absolute handle. With current object
// 0x50 and value 3, code 10 gives 0x53 and code 12 gives 0x4D; codes 6 and 8 give 0x51 and 0x4F
// and ignore the value.
void OdDwgFileSplitStream::readHandleRef(OdDbObjectId& id, OdInt32& kind)
{
  const OdUInt64 start = m_pTarget->tellBits();
  OdUInt64 value = 0;
  const OdUInt8 code = m_pTarget->readHandleRefCode(value);
  // The current object's handle only for the codes relative to it.
  const OdUInt64 current = code < 6 || m_currentObject.isNull() ? 0 : OdUInt64(m_currentObject.getHandle());
  // Without a current object the relative codes count from 0, so setCurrentObject must come before
  // such references are read.
  OdUInt64 handle = 0;
  switch (code) {
  case 2: case 3: case 4: case 5: handle = value; break;
  case 6: handle = current + 1; break;
  case 8: handle = current - 1; break;
  case 10: handle = current + value; break;
  case 12: handle = current - value; break;
  default:
    // Steps back to the start of the reference, so that a caller catching the error finds the
    // position unchanged.
    m_pTarget->seek(OdInt64(start), 0);
    throw OdError(eDwgFileNeedsRecovery);
  }
  // Relative codes carry no kind of their own and count as soft pointers.
  kind = code <= 5 ? OdInt32(code & 3) : OdInt32(kSoftPointerRef);
  handleToId(id, handle);
  // Only ownership codes set an owner, and an owner already present is never replaced, so the
  // first owning reference read wins.
  if ((code == 2 || code == 3) && !id.isNull() && id.stub()->ownerId().isNull() && !m_currentObject.isNull())
    id.stub()->setOwnerId(m_currentObject);
}

// The kind comes from the calling method, not from the code read: a hard pointer stored in a
// relative form is still registered as hard.
OdDbObjectId OdDwgFileSplitStream::readRegisteredAs(ReferenceType kind)
{
  OdDbObjectId id;
  OdInt32 read = 0;
  readHandleRef(id, read);
  if (!id.isNull()) addReference(id, kind);
  return id;
}

// Ownership references are registered as hard ownership, so that the loader loads the object.
OdDbObjectId OdDwgFileSplitStream::readSoftOwnershipId() { return readRegisteredAs(kHardOwnershipRef); }
OdDbObjectId OdDwgFileSplitStream::readHardOwnershipId() { return readRegisteredAs(kHardOwnershipRef); }
OdDbObjectId OdDwgFileSplitStream::readHardPointerId() { return readRegisteredAs(kHardPointerRef); }

OdDbObjectId OdDwgFileSplitStream::readSoftPointerId()
{
  OdDbObjectId id;
  OdInt32 kind = 0;
  readHandleRef(id, kind);
  return id;
}

void OdDwgFileSplitStream::writeOwnership(const OdDbObjectId& id, OdUInt8 code)
{
  if (id.isErased()) {
    // A reference is still written, so the number and order of references in the record stay as
    // the reader expects.
    m_pTarget->writeHandleRef(code, 0);
    return;
  }
  m_pTarget->writeHandleRef(code, OdUInt64(id.getHandle()));
  addReference(id, kHardOwnershipRef);
}

void OdDwgFileSplitStream::writeSoftOwnershipId(const OdDbObjectId& id) { writeOwnership(id, 2); }
void OdDwgFileSplitStream::writeHardOwnershipId(const OdDbObjectId& id) { writeOwnership(id, 3); }
void OdDwgFileSplitStream::writeSoftPointerId(const OdDbObjectId& id)
{
  if (m_ownerRelative && !m_currentObject.isNull()) {
    // Cleared before writing, so it covers one reference only. While there is no current object
    // the flag stays set and the absolute form is used.
    m_ownerRelative = false;
    writeRelativeReference(m_currentObject, id);
    return;
  }
  m_pTarget->writeHandleRef(4, OdUInt64(id.getHandle()));
}
// Pointers, unlike ownership references, do not register their target when written.
void OdDwgFileSplitStream::writeHardPointerId(const OdDbObjectId& id) { m_pTarget->writeHandleRef(5, OdUInt64(id.getHandle())); }

void OdDwgFileSplitStream::writeRelativeReference(const OdDbObjectId& reference, const OdDbObjectId& target)
{
  // The argument order turns round here: the target's handle goes first.
  m_pTarget->writeRelativeHandleRef(OdUInt64(target.getHandle()), OdUInt64(reference.getHandle()));
}

OdUInt32 OdDwgFileSplitStream::releaseBuffer()
{
  if (!isWritable() || m_pTarget == this || !m_handles.isWritable()) return OdDwgStream::releaseBuffer();
  // Must precede the size: the handle start lies after the strings and their trailer, so they have
  // to be counted in it.
  appendStrings();
  const OdUInt64 size = tellBits();
  if (patchesSize()) {
    seek(OdInt64(m_nPlaceholder), 0);
    writeRawLong(OdUInt32(size));
    // Back to the end after patching, or the handle bits would overwrite the data behind the
    // placeholder.
    seek(OdInt64(size), 0);
  } else {
    // These records hold no size field; the caller gets the value from handleStart().
    m_nHandleStart = size;
  }
  const OdUInt64 handleBits = m_handles.endBits();
  // Whole bytes are copied, starting at whatever bit the data ended on: 20 handle bits go out as 3
  // bytes.
  if (handleBits) writeBytes(m_handles.boundBuffer()->getPtr(), OdUInt32((handleBits + 7) / 8));
  m_handles.seek(OdInt64(handleBits), 0);
  m_handles.releaseBuffer();
  return OdDwgStream::releaseBuffer();
}

// ---- 2007 split stream --------------------------------------------------------------------------

OdDwgR21FileSplitStream::OdDwgR21FileSplitStream() = default;
OdDwgR21FileSplitStream::~OdDwgR21FileSplitStream() = default;

void OdDwgR21FileSplitStream::openForReadBytes(const OdBinaryData& bytes, OdDbFilerController* controller)
{
  OdDwgFileSplitStream::openForReadBytes(bytes, controller);
  m_strings.openForReadBytes(bytes);
}

void OdDwgR21FileSplitStream::openForRead(const OdDwgBitBuffer& record, OdDbFilerController* controller)
{
  OdDwgFileSplitStream::openForRead(record, controller);
  m_strings.openForRead(record.bytes, record.bitCount);
}

void OdDwgR21FileSplitStream::openSplitForWrite(OdBinaryData& data, OdBinaryData& handles, OdBinaryData& strings,
                                                OdDbFilerController* controller)
{
  OdDwgFileSplitStream::openSplitForWrite(data, handles, controller);
  m_strings.openForWrite(strings);
}

void OdDwgR21FileSplitStream::findStrings()
{
  const OdUInt64 resume = tellBits();
  const OdUInt64 start = m_nHandleStart;
  // The trailer is read through the string stream, which spans the whole record.
  m_strings.setEndBits(m_nRecordBits);
  OdUInt64 trailer = 0, size = 0;
  // Yields the bit where the trailer begins and the length of the strings in bits. With trailer
  // 900 and size 200, strings fill bits 700 to 899 and the data ends at 700.
  odDwgReadStringTrailer(m_strings, start, trailer, size);
  m_strings.setEndBits(trailer);
  m_strings.seek(OdInt64(trailer - size), 0);
  setEndBits(trailer - size);
  // Data reading goes on where the caller had left it.
  seek(OdInt64(resume), 0);
  m_handles.seek(OdInt64(start), 0);
}

void OdDwgR21FileSplitStream::locateStringStream()
{
  if (m_pTarget == this) return;
  // Read before findStrings, which works from this value and resumes the data just behind the size
  // field.
  m_nHandleStart = readRawLong();
  findStrings();
}

void OdDwgR21FileSplitStream::streamPositions(OdUInt64& data, OdInt64& strings, OdUInt64& handles) const
{
  data = tellBits();
  strings = OdInt64(m_strings.tellBits());
  handles = m_handles.tellBits();
}

void OdDwgR21FileSplitStream::seekStreams(OdUInt64 data, OdInt64 strings, OdUInt64 handles)
{
  OdDwgFileSplitStream::seekStreams(data, strings, handles);
  // A position of -1, as saved by a stream without strings, leaves the string stream where it is.
  if (strings >= 0 && m_strings.isBound()) m_strings.seek(strings, 0);
}

// Runs while the data stream stands at its end. The strings are copied out before their buffer is
// released, and odDwgWriteStrings is called even when there are none.
void OdDwgR21FileSplitStream::appendStrings()
{
  OdDwgBitBuffer strings;
  const OdUInt64 bits = m_strings.endBits();
  strings.bitCount = OdUInt32(bits);
  if (bits) strings.bytes = *m_strings.boundBuffer();
  odDwgWriteStrings(*this, strings);
  m_strings.seek(OdInt64(bits), 0);
  m_strings.releaseBuffer();
}

// ---- 2010 split stream --------------------------------------------------------------------------

OdDwgR24FileSplitStream::OdDwgR24FileSplitStream() = default;
OdDwgR24FileSplitStream::~OdDwgR24FileSplitStream() = default;

// Selector 1 covers 0x1F0 to 0x2EF: byte 5 means type 0x1F5. Selectors 2 and 3 both read a raw
// short.
OdUInt16 OdDwgR24FileSplitStream::readObjectType()
{
  switch (readBB()) {
  case 0: return readRawChar();
  case 1: return OdUInt16(readRawChar() + 0x1F0);
  default: return readRawShort();
  }
}

void OdDwgR24FileSplitStream::writeObjectType(OdUInt16 type)
{
  if (type <= 0xFF) {
    writeBB(0);
    writeRawChar(OdUInt8(type));
  } else if (type >= 0x1F0 && type <= 0x2EF) {
    // 0x2EF is 0x1F0 + 0xFF, the last type whose offset fits a byte. Types 0x100 to 0x1EF fall
    // between the ranges and take the short.
    writeBB(1);
    writeRawChar(OdUInt8(type - 0x1F0));
  } else {
    writeBB(2);
    writeRawShort(type);
  }
}

// The loader must call setHandleStart first; findStrings takes that value as the end of the
// trailer.
void OdDwgR24FileSplitStream::locateStringStream()
{
  if (m_pTarget == this) return;
  findStrings();
}
