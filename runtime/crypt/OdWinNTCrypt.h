// OdWinNTCrypt: the system's password service: an MD5 hash of the password gives an RC4 key.
#pragma once
#include "runtime/crypt/OdCrypt.h"

namespace platform {
struct CryptProvider;
struct CryptHash;
struct CryptKey;
}  // namespace platform

class OdWinNTCrypt : public OdCrypt
{
public:
  KIT_RX_DECLARE(OdWinNTCrypt);
  OdWinNTCrypt() = default;
  ~OdWinNTCrypt() override;
  // Releases what it holds, then opens the provider, hashes the password and derives the key;
  // a failing step ends the sequence with false (the handles so far stay until clear()).
  bool initialize(const OdCryptParams& params) override;
  bool encryptData(OdUInt8* buffer, OdUInt32 size) override;
  bool decryptData(OdUInt8* buffer, OdUInt32 size) override;
  // Releases the hash, the key and the provider.
  void clear();

private:
  OdWinNTCrypt(const OdWinNTCrypt&) = delete;
  OdWinNTCrypt& operator=(const OdWinNTCrypt&) = delete;
  platform::CryptProvider* m_provider = nullptr;
  platform::CryptHash* m_hash = nullptr;
  platform::CryptKey* m_key = nullptr;
};
