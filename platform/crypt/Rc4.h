// Rc4: the RC4 stream cipher; encryption and decryption are the same operation.
#pragma once
#include <cstddef>
#include "platform/PlatformTypes.h"

namespace platform {

class Rc4
{
public:
  // Keys of 1 to 256 bytes; a key outside that range leaves the cipher unkeyed (isKeyed false).
  Rc4(const OdUInt8* key, size_t keySize);
  bool isKeyed() const { return m_keyed; }
  // XORs the buffer with the next bytes of the key stream, in place.
  void process(OdUInt8* buffer, size_t size);

private:
  OdUInt8 m_s[256];
  OdUInt8 m_i = 0, m_j = 0;
  bool m_keyed = false;
};

}  // namespace platform
