// OdOleItemInitStream: the stream an OLE item handler reads its record from while a frame is
// being read; it also names the frame.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdStreamBuf.h"

class OdOleItemInitStream : public OdStreamBuf
{
public:
  KIT_RX_DECLARE(OdOleItemInitStream);
  // The frame whose data is being read.
  virtual OdDbObjectId frameId() const = 0;

protected:
  OdOleItemInitStream() = default;
};
