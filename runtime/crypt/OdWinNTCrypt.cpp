// OdWinNTCrypt: the password service over the platform's cryptographic service.
#include "runtime/crypt/OdWinNTCrypt.h"

#include "platform/crypt/CryptService.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdCrypt, OdRxObject);
KIT_RX_DEFINE_DYNAMIC(OdWinNTCrypt, OdCrypt);

OdWinNTCrypt::~OdWinNTCrypt()
{
  clear();
}

void OdWinNTCrypt::clear()
{
  platform::cryptDestroyHash(m_hash);
  platform::cryptDestroyKey(m_key);
  platform::cryptReleaseContext(m_provider);
  m_hash = nullptr;
  m_key = nullptr;
  m_provider = nullptr;
}

bool OdWinNTCrypt::initialize(const OdCryptParams& params)
{
  clear();
  m_provider = platform::cryptAcquireContext(params.providerName.c_str(), OdUInt32(params.providerType));
  if (m_provider == nullptr) return false;
  m_hash = platform::cryptCreateHash(m_provider, platform::kCryptAlgMd5);
  if (m_hash == nullptr) return false;
  // The password's UTF-16 code units in little-endian order, two bytes each.
  const OdString& password = params.password;
  const int n = password.getLength();
  for (int i = 0; i < n; ++i) {
    const OdChar c = password.getAt(i);
    const OdUInt8 bytes[2] = {OdUInt8(c & 0xFF), OdUInt8(c >> 8)};
    if (!platform::cryptHashData(m_hash, bytes, 2)) return false;
  }
  if (params.keyLength < 0 || params.keyLength > 0xFFFF) return false;
  // The key length in the upper 16 bits, "no salt" in the lower ones.
  const OdUInt32 flags = (OdUInt32(params.keyLength) << 16) + platform::kCryptNoSalt;
  m_key = platform::cryptDeriveKey(m_provider, OdUInt32(params.algorithmId), m_hash, flags);
  return m_key != nullptr;
}

bool OdWinNTCrypt::encryptData(OdUInt8* buffer, OdUInt32 size)
{
  return platform::cryptEncrypt(m_key, buffer, size);
}

bool OdWinNTCrypt::decryptData(OdUInt8* buffer, OdUInt32 size)
{
  return platform::cryptDecrypt(m_key, buffer, size);
}
