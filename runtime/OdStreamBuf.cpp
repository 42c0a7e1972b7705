// OdStreamBuf: the default behaviour of the stream interface.
#include "runtime/OdStreamBuf.h"

#include <vector>

#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdStreamBuf, OdRxObject);

OdStreamBuf::~OdStreamBuf() = default;

OdString OdStreamBuf::fileName()
{
  throw OdError(eNotApplicable);
}

bool OdStreamBuf::isEof()
{
  return tell() >= length();
}

OdUInt64 OdStreamBuf::tell()
{
  // A move by zero reports the position, so a stream that overrides seek gets tell and rewind from
  // it.
  return seek(0, kOdSeekFromCurrent);
}

OdUInt64 OdStreamBuf::length()
{
  throw OdError(eNotApplicable);
}

void OdStreamBuf::truncate()
{
  throw OdError(eNotApplicable);
}

void OdStreamBuf::rewind()
{
  seek(0, kOdSeekFromStart);
}

OdUInt64 OdStreamBuf::seek(OdInt64, OdInt32)
{
  throw OdError(eNotApplicable);
}

OdUInt8 OdStreamBuf::getByte()
{
  OdUInt8 value = 0;
  getBytes(&value, 1);
  return value;
}

void OdStreamBuf::getBytes(void*, OdUInt32)
{
  throw OdError(eNotApplicable);
}

void OdStreamBuf::putByte(OdUInt8 value)
{
  putBytes(&value, 1);
}

void OdStreamBuf::putBytes(const void*, OdUInt32)
{
  throw OdError(eNotApplicable);
}

void OdStreamBuf::copyDataTo(OdStreamBuf* destination, OdUInt64 start, OdUInt64 end)
{
  if (!destination) throw OdError(eInvalidInput);
  // Both zero is a marker, not an empty range: reading goes on from the present position without a
  // seek. A start of 0 with an end of 100 takes the other branch and seeks to 0.
  if (start == 0 && end == 0) {
    start = tell();
    end = length();
  } else {
    seek(OdInt64(start), kOdSeekFromStart);
  }
  // Must precede the unsigned subtraction, which would wrap for a reversed range. The seek above
  // has already moved this stream.
  if (end <= start) return;
  OdUInt64 remaining = end - start;
  // One bounded buffer, whatever the size of the range.
  std::vector<OdUInt8> buffer(size_t(remaining < 4096 ? remaining : 4096));
  while (remaining > 0) {
    // 10000 bytes go as 4096, 4096 and 1808. When a read or write throws, the chunks already
    // written stay in the destination.
    OdUInt32 chunk = OdUInt32(remaining < buffer.size() ? remaining : buffer.size());
    getBytes(buffer.data(), chunk);
    destination->putBytes(buffer.data(), chunk);
    remaining -= chunk;
  }
}

OdUInt32 OdStreamBuf::getShareMode()
{
  return 0;
}
