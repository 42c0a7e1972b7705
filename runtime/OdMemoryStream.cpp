// OdMemoryStream: the public paged memory stream.
#include "runtime/OdMemoryStream.h"

#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Holds what the public stream type adds itself and makes the concrete paged stream behind it.
KIT_RX_DEFINE(OdMemoryStream, OdStreamBuf);

OdMemoryStream::~OdMemoryStream() = default;

OdString OdMemoryStream::fileName()
{
  OdString name;
  name.format(OD_T("MemoryStream0x%p.TMP"), static_cast<const void*>(this));
  return name;
}

OdMemoryStreamPtr OdMemoryStream::createNew(OdUInt32 pageSize)
{
  OdMemoryStreamPtr stream = OdRxObjectImpl<OdMemoryStreamImpl<OdMemoryStream>, OdMemoryStream>::createObject();
  if (stream.isNull()) throw OdError(eOutOfMemory);
  // The stream has no page yet, so only the size can fail here; the smart pointer then releases
  // the stream.
  stream->setPageSize(pageSize);
  return stream;
}
