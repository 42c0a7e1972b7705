// OdDbOle2Frame: DWG and DXF filing, the frame data block and the streams that carry it
// through the filers (counted raw bytes in DWG, 310 chunks of 32 bytes in DXF).
#include <algorithm>
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/ole/OdDbOle2FrameImpl.h"
#include "database/entities/ole/OdOleItemInitStream.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdRawDouble.h"

KIT_RX_DEFINE(OdOleItemInitStream, OdStreamBuf);


namespace
{
// The block of a DWG record: its 32-bit length N, then N raw bytes read as they are asked for.
class DWG_OLE_In_Stream : public OdOleItemInitStream
{
public:
  // A length below 0 or beyond what the record still holds is refused (83) before any use.
  DWG_OLE_In_Stream(OdDbDwgFiler* filer, const OdDbObjectId& frame) : m_filer(filer), m_frame(frame)
  {
    const OdInt32 n = filer->readInt32();
    if (n < 0 || OdUInt64(n) > filer->bytesLeft()) throw OdError(eObjectImproperlyRead);
    m_length = OdUInt32(n);
  }
  bool isEof() override { return m_position >= m_length; }
  OdUInt64 tell() override { return m_position; }
  OdUInt64 length() override { return m_length; }
  OdUInt8 getByte() override
  {
    if (m_position >= m_length) throw OdError(eObjectImproperlyRead);
    ++m_position;
    return m_filer->readUInt8();
  }
  void getBytes(void* buffer, OdUInt32 count) override
  {
    if (OdUInt64(m_position) + count > m_length) throw OdError(eObjectImproperlyRead);
    m_filer->readBytes(buffer, count);
    m_position += count;
  }
  OdDbObjectId frameId() const override { return m_frame; }
  // The bytes the reader left, so that the fields after the block are read in their place.
  void skipRest()
  {
    OdUInt8 scratch[256];
    while (m_position < m_length) getBytes(scratch, OdUInt32(std::min<OdUInt64>(sizeof scratch, m_length - m_position)));
  }

private:
  OdDbDwgFiler* m_filer;
  OdDbObjectId m_frame;
  OdUInt32 m_length = 0;
  OdUInt32 m_position = 0;
};

// The block of a DXF record: its length N from group 90, its bytes from the 310 groups that
// follow, taken one chunk at a time.
class DXF_OLE_In_Stream : public OdOleItemInitStream
{
public:
  DXF_OLE_In_Stream(OdDbDxfFiler* filer, OdUInt32 length, const OdDbObjectId& frame)
      : m_filer(filer), m_length(length), m_frame(frame)
  {
  }
  bool isEof() override { return m_handedOut >= m_length; }
  OdUInt64 tell() override { return m_handedOut; }
  OdUInt64 length() override { return m_length; }
  OdUInt8 getByte() override
  {
    OdUInt8 byte = 0;
    getBytes(&byte, 1);
    return byte;
  }
  // 46 when the length or the 310 groups end before count bytes.
  void getBytes(void* buffer, OdUInt32 count) override
  {
    if (m_length - m_handedOut < count) throw OdError(eUnexpectedEndOfFile);
    OdUInt8* out = static_cast<OdUInt8*>(buffer);
    while (count) {
      if (m_at >= m_chunk.size()) nextChunk();
      const OdUInt32 n = std::min(count, OdUInt32(m_chunk.size() - m_at));
      std::memcpy(out, m_chunk.getPtr() + m_at, n);
      out += n;
      m_at += n;
      m_handedOut += n;
      count -= n;
    }
  }
  OdDbObjectId frameId() const override { return m_frame; }

private:
  // Bytes still owed with no 310 group next: the data ends early.
  void nextChunk()
  {
    do {
      if (m_filer->atEndOfObjectData() || m_filer->nextCode() != 310) {
        if (!m_filer->atEndOfObjectData()) m_filer->pushBack();
        throw OdError(eUnexpectedEndOfFile);
      }
      m_filer->readBinaryChunk(m_chunk);
      m_at = 0;
    } while (m_chunk.isEmpty());
  }

  OdDbDxfFiler* m_filer;
  OdBinaryData m_chunk;
  OdUInt32 m_at = 0;
  OdUInt32 m_length;
  OdUInt32 m_handedOut = 0;
  OdDbObjectId m_frame;
};

// Bytes written as 310 groups of 32; the rest goes out as a last, shorter group on flush.
class DXF_OLE_Out_Stream : public OdStreamBuf
{
public:
  explicit DXF_OLE_Out_Stream(OdDbDxfFiler* filer) : m_filer(filer) {}
  void putBytes(const void* buffer, OdUInt32 count) override
  {
    const OdUInt8* in = static_cast<const OdUInt8*>(buffer);
    while (count) {
      const OdUInt32 n = std::min(count, OdUInt32(sizeof m_pending) - m_count);
      std::memcpy(m_pending + m_count, in, n);
      m_count += n;
      in += n;
      count -= n;
      if (m_count == sizeof m_pending) flush();
    }
  }
  void flush()
  {
    if (m_count) m_filer->writeBinaryChunk(310, m_pending, m_count);
    m_count = 0;
  }

private:
  OdDbDxfFiler* m_filer;
  OdUInt8 m_pending[32];
  OdUInt32 m_count = 0;
};

void putLe(OdStreamBuf* stream, OdUInt64 value, int bytes)
{
  OdUInt8 b[8];
  for (int i = 0; i < bytes; ++i) b[i] = OdUInt8(value >> (8 * i));
  stream->putBytes(b, OdUInt32(bytes));
}

OdUInt64 getLe(OdStreamBuf* stream, int bytes)
{
  OdUInt8 b[8];
  stream->getBytes(b, OdUInt32(bytes));
  OdUInt64 value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[i];
  return value;
}

bool inModelSpace(const OdDbObject* frame)
{
  OdDbDatabase* database = frame->database();
  return database && frame->ownerId() == database->getModelSpaceId();
}

// The whole block, built in memory.
OdBinaryData frameDataBytes(const OdDbOle2FrameImpl& impl, const OdDbObject* frame)
{
  OdMemoryStreamPtr memory = OdMemoryStream::createNew(2048);
  impl.writeFrameData(memory.get(), frame);
  OdBinaryData bytes;
  bytes.resize(OdUInt32(memory->tell()));
  memory->rewind();
  if (!bytes.isEmpty()) memory->getBytes(bytes.mutableData(), bytes.size());
  return bytes;
}

// A frame whose block cannot be read: in a recover or audit run the error goes on; otherwise
// the host is warned, the frame erased and the read ends with 312.
OdResult frameDataFailed(OdDbOle2Frame* frame, OdDbFiler* filer, const OdError& error)
{
  if (filer->auditInfo()) throw error;
  if (OdDbDatabase* database = frame->database())
    if (OdDbHostAppServices* host = database->appServices()) host->warningText(error.description());
  frame->erase(true);
  return eExtendedError;
}

// A file read numbers the drawing's OLE items at least as high as the frame's.
void raiseCounter(const OdDbOle2FrameImpl* impl, OdDbFiler* filer)
{
  if (filer->filerKind() != OdDbFiler::kFileFiler) return;
  OdDbDatabase* database = impl->database() ? impl->database() : filer->database();
  if (database) odDbOleRaiseItemCounter(database, impl->itemNumber());
}
}  // namespace

// ---- the frame data block --------------------------------------------------------------------

void OdDbOle2FrameImpl::writeFrameData(OdStreamBuf* stream, const OdDbObject* frame) const
{
  stream->putByte(m_dataByte1);
  stream->putByte(m_dataByte2);
  for (const OdGePoint3d& corner : m_corners)
    for (double v : {corner.x, corner.y, corner.z}) putLe(stream, odRawBits(v), 8);
  putLe(stream, OdUInt16(m_suffixValue1), 2);
  putLe(stream, OdUInt16(m_suffixValue2), 2);
  putLe(stream, inModelSpace(frame) ? 1u : 0u, 4);
  m_itemHandler->saveToStream(stream);
}

void OdDbOle2FrameImpl::readFrameData(OdStreamBuf* stream)
{
  m_dataByte1 = stream->getByte();
  m_dataByte2 = stream->getByte();
  for (OdGePoint3d& corner : m_corners) {
    corner.x = odRawDouble(getLe(stream, 8));
    corner.y = odRawDouble(getLe(stream, 8));
    corner.z = odRawDouble(getLe(stream, 8));
  }
  m_suffixValue1 = OdInt16(getLe(stream, 2));
  m_suffixValue2 = OdInt16(getLe(stream, 2));
  getLe(stream, 4);  // the model-space flag: the owner says where the frame is
  itemHandler()->loadFromStream(stream);
}

// ---- DWG -------------------------------------------------------------------------------------

OdResult OdDbOle2Frame::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbOleFrame::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbOle2FrameImpl* impl = implOf(this);
  const OdInt32 version = filer->fileVersion();
  impl->m_oleVersion = filer->readInt32();
  impl->m_prefixValue = version > kDbRelease14 ? filer->readInt32() : 0;
  try {
    OdStaticRxObject<DWG_OLE_In_Stream> block(filer, impl->m_id);
    impl->readFrameData(&block);
    block.skipRest();
  } catch (const OdError& error) {
    return frameDataFailed(this, filer, error);
  }
  impl->m_outputQuality = version > kDbRelease14 ? filer->readUInt8() : OdUInt8(1);
  raiseCounter(impl, filer);
  return eOk;
}

void OdDbOle2Frame::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  OdDbOleFrame::writeDwgFields(filer);
  const OdInt32 version = filer->fileVersion();
  filer->writeInt32(impl->m_oleVersion);
  if (version > kDbRelease14) filer->writeInt32(impl->m_prefixValue);
  const OdBinaryData block = frameDataBytes(*impl, this);
  filer->writeInt32(OdInt32(block.size()));
  if (!block.isEmpty()) filer->writeBytes(block.getPtr(), block.size());
  if (version > kDbRelease14) filer->writeUInt8(impl->m_outputQuality);
}

// ---- DXF -------------------------------------------------------------------------------------

OdResult OdDbOle2Frame::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbOleFrame::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbOle2Frame"))) return eOk;
  OdDbOle2FrameImpl* impl = implOf(this);
  impl->m_outputQuality = 1;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 3: impl->m_storedUserType = filer->readString(); break;
      case 70: impl->m_oleVersion = filer->readInt16(); break;
      case 71: impl->m_storedType = OdUInt8(filer->readInt16()); break;
      case 72: filer->readInt16(); break;
      case 73: impl->m_outputQuality = OdUInt8(filer->readInt16()); break;
      case 90: {
        const OdUInt32 length = OdUInt32(filer->readInt32());
        try {
          OdStaticRxObject<DXF_OLE_In_Stream> block(filer, length, impl->m_id);
          impl->readFrameData(&block);
        } catch (const OdError& error) {
          return frameDataFailed(this, filer, error);
        }
        break;
      }
      default: break;  // the 310 groups the reader left, the closing 1 "OLE"
    }
  }
  raiseCounter(impl, filer);
  return eOk;
}

void OdDbOle2Frame::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  OdDbOleFrame::writeDxfFields(filer);
  filer->writeSubclassMarker(OD_T("AcDbOle2Frame"));
  filer->writeInt16(70, OdInt16(impl->m_oleVersion));
  // A handler that cannot answer leaves what was gathered; the rest is 0 and empty.
  int oleType = 0;
  OdString user;
  try {
    oleType = type();
    user = userType();
  } catch (const OdError&) {
  }
  if (!user.isEmpty() || filer->includesDefaults()) filer->writeString(3, user);
  filer->writePoint3d(10, impl->m_corners[OdDbOle2FrameImpl::kUpperLeft]);
  filer->writePoint3d(11, impl->m_corners[OdDbOle2FrameImpl::kLowerRight]);
  filer->writeInt16Opt(71, OdInt16(oleType), 0);
  filer->writeInt16(72, inModelSpace(this) ? 0 : 1);
  if (filer->fileVersion() > kDbRelease14) filer->writeInt16(73, impl->m_outputQuality);
  const OdBinaryData block = frameDataBytes(*impl, this);
  filer->writeInt32(90, OdInt32(block.size()));
  OdStaticRxObject<DXF_OLE_Out_Stream> out(filer);
  if (!block.isEmpty()) out.putBytes(block.getPtr(), block.size());
  out.flush();
  filer->writeString(1, OD_T("OLE"));
}

// By hand: the frame data block goes through its own streams over the filer, and a block that
// cannot be read erases the frame.
ODDB_DEFINE_FILING_FORMS(OdDbOle2Frame, OdDbOleFrame, , OWN, OWN, OWN, OWN, NONE, NONE)
