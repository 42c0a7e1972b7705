// OdOleItemHandler: the keeper of an OLE frame's document. The frame never looks inside the
// document bytes; its handler keeps them, writes them back, answers what the document is and
// draws it. OdOleItemHandlerBase adds the handler record of the frame data block, and
// OdOleItemSimplestHandler only keeps the bytes.
#pragma once
#include "graphics/gi/OdGiSelfGdiDrawable.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdStreamBuf;
class OdOleItemHandler;
typedef OdSmartPtr<OdOleItemHandler> OdOleItemHandlerPtr;

class OdOleItemHandler : public OdGiSelfGdiDrawable
{
public:
  KIT_RX_DECLARE(OdOleItemHandler);

  enum Type { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };

  // The handler record from the stream's position; stream errors pass on.
  virtual void loadFromStream(OdStreamBuf* stream) = 0;
  virtual void saveToStream(OdStreamBuf* stream) const = 0;
  virtual OdUInt32 getCompoundDocumentDataSize() const = 0;
  // All document bytes into the stream.
  virtual void getCompoundDocument(OdStreamBuf* stream) const = 0;
  // Reads size bytes of the stream as the new document.
  virtual void setCompoundDocument(OdUInt32 size, OdStreamBuf* stream) = 0;
  virtual Type type() const = 0;
  virtual OdInt32 drawAspect() const = 0;
  virtual OdString linkName() const = 0;
  virtual OdString linkPath() const = 0;
  virtual OdString userType() const = 0;
  virtual void setDrawAspect(OdInt32 aspect) = 0;
};

// A new handler with one reference held by the caller: through the class's constructor when
// the class is registered (a module that opens OLE documents may have replaced it), else
// the plain handler.
OdOleItemHandlerPtr odOleItemHandlerCreate();

class OdOleItemHandlerBase : public OdOleItemHandler
{
public:
  KIT_RX_DECLARE(OdOleItemHandlerBase);

  // Draws nothing.
  void draw(const OdGiCommonDraw& drawContext, void* deviceContext, const OdGiDcRect& rect) const override;
  // The record: header value 1, item number, header value 3 (4 bytes each), header flag (2),
  // draw aspect (4), document size (4), then the document bytes; little-endian.
  void loadFromStream(OdStreamBuf* stream) override;
  void saveToStream(OdStreamBuf* stream) const override;
  Type type() const override { return kUnknown; }
  OdInt32 drawAspect() const override { return m_drawAspect; }
  OdString linkName() const override { return OdString(); }
  OdString linkPath() const override { return OdString(); }
  OdString userType() const override { return OdString(); }
  void setDrawAspect(OdInt32 aspect) override { m_drawAspect = aspect; }

  // The drawing-wide number of the OLE item.
  OdInt32 itemNumber() const { return m_itemNumber; }
  void setItemNumber(OdInt32 number) { m_itemNumber = number; }
  OdInt32 headerValue3() const { return m_headerValue3; }
  void setHeaderValue3(OdInt32 value) { m_headerValue3 = value; }
  bool headerFlag() const { return m_headerFlag != 0; }
  void setHeaderFlag(bool on) { m_headerFlag = on ? 1 : 0; }

protected:
  OdOleItemHandlerBase() = default;

private:
  // Header value 1, header value 3 and the flag are kept as read; nothing interprets them.
  OdInt32 m_headerValue1 = 256;
  OdInt32 m_itemNumber = 1;
  OdInt32 m_headerValue3 = 1;
  OdInt16 m_headerFlag = 0;
  OdInt32 m_drawAspect = 4;
};
typedef OdSmartPtr<OdOleItemHandlerBase> OdOleItemHandlerBasePtr;

// Keeps the document bytes and nothing more: no type, user type or link, and it draws
// nothing. Not a registered class; made as OdRxObjectImpl<OdOleItemSimplestHandler>.
class OdOleItemSimplestHandler : public OdOleItemHandlerBase
{
public:
  OdUInt32 getCompoundDocumentDataSize() const override { return m_document.size(); }
  void getCompoundDocument(OdStreamBuf* stream) const override;
  // OdError eUnexpectedEndOfFile, before anything is allocated, when the stream holds fewer
  // than size bytes from its position.
  void setCompoundDocument(OdUInt32 size, OdStreamBuf* stream) override;

protected:
  const OdArray<OdUInt8>& document() const { return m_document; }

private:
  OdArray<OdUInt8> m_document;  // shared with the arrays it was copied from until written
};
