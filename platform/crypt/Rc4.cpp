// Rc4: the RC4 stream cipher.
#include "platform/crypt/Rc4.h"

namespace platform {

Rc4::Rc4(const OdUInt8* key, size_t keySize)
{
  for (int i = 0; i < 256; ++i) m_s[i] = OdUInt8(i);
  if (key == nullptr || keySize == 0 || keySize > 256) return;
  OdUInt8 j = 0;
  for (int i = 0; i < 256; ++i) {
    j = OdUInt8(j + m_s[i] + key[i % keySize]);
    OdUInt8 t = m_s[i];
    m_s[i] = m_s[j];
    m_s[j] = t;
  }
  m_keyed = true;
}

void Rc4::process(OdUInt8* buffer, size_t size)
{
  for (size_t n = 0; n < size; ++n) {
    m_i = OdUInt8(m_i + 1);
    m_j = OdUInt8(m_j + m_s[m_i]);
    OdUInt8 t = m_s[m_i];
    m_s[m_i] = m_s[m_j];
    m_s[m_j] = t;
    buffer[n] ^= m_s[OdUInt8(m_s[m_i] + m_s[m_j])];
  }
}

}  // namespace platform
