// OdOleItemHandler: run-time classes, the handler record and the plain handler's bytes.
#include "database/entities/ole/OdOleItemHandler.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// The module that opens OLE documents is loaded by the class's own name; once started it has
// replaced the class's constructor, so the descriptor makes its handler.
OdRxObjectPtr oleItemHandlerFactory()
{
  OdRxClass* cls = OdOleItemHandler::desc();
  bool moduleFound = false;
  if (cls && odRuntimeLinker()) {
    OdSmartPtr<OdRxModule> module = odRuntimeLinker()->acquireApplication(cls->getClassName(), true);
    moduleFound = !module.isNull();
  }
  if (moduleFound) {
    OdRxObjectPtr made = cls->createInstance();
    if (OdOleItemHandler::castFrom(made.get()).isNull())
      throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), cls);
    return made;
  }
  return OdRxObjectPtr(OdRxObjectImpl<OdOleItemSimplestHandler>::createObject().detach(), kOdRxObjAttach);
}

void putInt32(OdStreamBuf* stream, OdInt32 value)
{
  const OdUInt32 v = OdUInt32(value);
  const OdUInt8 bytes[4] = {OdUInt8(v), OdUInt8(v >> 8), OdUInt8(v >> 16), OdUInt8(v >> 24)};
  stream->putBytes(bytes, 4);
}

OdInt32 getInt32(OdStreamBuf* stream)
{
  OdUInt8 b[4];
  stream->getBytes(b, 4);
  return OdInt32(OdUInt32(b[0]) | (OdUInt32(b[1]) << 8) | (OdUInt32(b[2]) << 16) | (OdUInt32(b[3]) << 24));
}
}  // namespace

KIT_RX_DEFINE_CONS(OdOleItemHandler, OdGiSelfGdiDrawable, oleItemHandlerFactory);
KIT_RX_DEFINE(OdOleItemHandlerBase, OdOleItemHandler);

OdOleItemHandlerPtr odOleItemHandlerCreate()
{
  OdRxClass* cls = OdOleItemHandler::desc();
  OdRxObjectPtr made = cls ? cls->createInstance() : oleItemHandlerFactory();
  OdOleItemHandlerPtr handler = OdOleItemHandler::castFrom(made.get());
  if (handler.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), cls);
  return handler;
}

void OdOleItemHandlerBase::draw(const OdGiCommonDraw&, void*, const OdGiDcRect&) const {}

void OdOleItemHandlerBase::loadFromStream(OdStreamBuf* stream)
{
  m_headerValue1 = getInt32(stream);
  m_itemNumber = getInt32(stream);
  m_headerValue3 = getInt32(stream);
  OdUInt8 flag[2];
  stream->getBytes(flag, 2);
  m_headerFlag = OdInt16(OdUInt16(flag[0] | (flag[1] << 8)));
  m_drawAspect = getInt32(stream);
  const OdUInt32 size = OdUInt32(getInt32(stream));
  setCompoundDocument(size, stream);
}

void OdOleItemHandlerBase::saveToStream(OdStreamBuf* stream) const
{
  putInt32(stream, m_headerValue1);
  putInt32(stream, m_itemNumber);
  putInt32(stream, m_headerValue3);
  const OdUInt16 flag = OdUInt16(m_headerFlag);
  const OdUInt8 flagBytes[2] = {OdUInt8(flag), OdUInt8(flag >> 8)};
  stream->putBytes(flagBytes, 2);
  putInt32(stream, m_drawAspect);
  putInt32(stream, OdInt32(getCompoundDocumentDataSize()));
  getCompoundDocument(stream);
}

void OdOleItemSimplestHandler::getCompoundDocument(OdStreamBuf* stream) const
{
  if (!m_document.isEmpty()) stream->putBytes(m_document.getPtr(), m_document.size());
}

void OdOleItemSimplestHandler::setCompoundDocument(OdUInt32 size, OdStreamBuf* stream)
{
  // The size comes from the file: it must fit in what the stream still holds.
  const OdUInt64 length = stream->length(), position = stream->tell();
  if (position > length || size > length - position) throw OdError(eUnexpectedEndOfFile);
  // Taken in pieces, so that memory follows the bytes that really arrive (a stream over DXF
  // chunks cannot tell in advance whether they reach the size it was promised).
  const OdUInt32 kPiece = 65536;
  OdArray<OdUInt8> document;
  for (OdUInt32 done = 0; done < size;) {
    const OdUInt32 n = size - done < kPiece ? size - done : kPiece;
    document.resize(done + n);
    stream->getBytes(document.mutableData() + done, n);
    done += n;
  }
  m_document = document;
}
