// Md5: the MD5 message digest (128-bit), used to derive password keys.
#pragma once
#include <cstddef>
#include "platform/PlatformTypes.h"

namespace platform {

class Md5
{
public:
  enum { kDigestSize = 16 };
  Md5();
  // Adds bytes to the message; may be called any number of times.
  void update(const void* data, size_t size);
  // Pads, writes the 16-byte digest and resets the object for a new message.
  void finish(OdUInt8 digest[kDigestSize]);
  // Digest of one buffer.
  static void digest(const void* data, size_t size, OdUInt8 out[kDigestSize]);

private:
  void reset();
  void block(const OdUInt8* p);
  OdUInt32 m_state[4];
  OdUInt64 m_bytes;       // message length so far
  OdUInt8 m_buffer[64];   // partial block
  unsigned m_used;        // bytes held in m_buffer
};

}  // namespace platform
