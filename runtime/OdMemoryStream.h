// OdMemoryStream: an in-memory stream that keeps its bytes in a chain of fixed-size
// pages and grows as it is written.
#pragma once
#include "runtime/OdStreamBuf.h"

class OdMemoryStream;
typedef OdSmartPtr<OdMemoryStream> OdMemoryStreamPtr;

class OdMemoryStream : public OdStreamBuf
{
public:
  KIT_RX_DECLARE(OdMemoryStream);

  // "MemoryStream0x" followed by the object's address and ".TMP".
  OdString fileName() override;
  virtual OdUInt32 pageSize() const = 0;
  // Only before the first page exists: code 4 once the stream holds pages, code 5 for
  // a size of 0 or above 0x7FFF0000.
  virtual void setPageSize(OdUInt32 pageSize) = 0;
  // Appends pages until they hold size bytes; returns the capacity in bytes. The length
  // does not change. Code 9 when a page cannot be allocated.
  virtual OdUInt64 reserve(OdUInt64 size) = 0;

  // A new empty stream with the given page size (callers use 2048, 1024 or 256).
  static OdMemoryStreamPtr createNew(OdUInt32 pageSize = 1024);

protected:
  OdMemoryStream() = default;
  ~OdMemoryStream() override;
};
