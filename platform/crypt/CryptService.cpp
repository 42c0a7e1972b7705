// The cryptographic service over our own MD5 and RC4.
#include "platform/crypt/CryptService.h"

#include <new>

#include "platform/crypt/Md5.h"
#include "platform/crypt/Rc4.h"

namespace platform {

struct CryptProvider
{
  OdUInt32 type;
};

struct CryptHash
{
  Md5 md5;
  OdUInt8 digest[16];
  bool finished = false;  // a key was derived or the value read: no more data accepted
};

struct CryptKey
{
  OdUInt8 bytes[16];
  size_t size;
};

namespace {
// The provider names of the RSA full type that drawings name.
const char* const kProviderNames[] = {
    "Microsoft Base Cryptographic Provider v1.0",
    "Microsoft Enhanced Cryptographic Provider v1.0",
    "Microsoft Strong Cryptographic Provider",
};
}  // namespace

static bool sameName(const OdChar* name, const char* known)
{
  size_t i = 0;
  for (; known[i] != 0; ++i) {
    if (name[i] != OdChar(OdUInt8(known[i]))) return false;
  }
  return name[i] == 0;
}

CryptProvider* cryptAcquireContext(const OdChar* name, OdUInt32 type)
{
  if (type != kCryptProvRsaFull) return nullptr;
  if (name != nullptr && name[0] != 0) {
    bool known = false;
    for (const char* candidate : kProviderNames) known = known || sameName(name, candidate);
    if (!known) return nullptr;
  }
  return new (std::nothrow) CryptProvider{type};
}

void cryptReleaseContext(CryptProvider* provider)
{
  delete provider;
}

CryptHash* cryptCreateHash(CryptProvider* provider, OdUInt32 algorithm)
{
  if (provider == nullptr || algorithm != kCryptAlgMd5) return nullptr;
  return new (std::nothrow) CryptHash;
}

bool cryptHashData(CryptHash* hash, const void* data, size_t size)
{
  if (hash == nullptr || hash->finished || (data == nullptr && size != 0)) return false;
  hash->md5.update(data, size);
  return true;
}

bool cryptHashValue(CryptHash* hash, OdUInt8 digest[16])
{
  if (hash == nullptr) return false;
  if (!hash->finished) {
    hash->md5.finish(hash->digest);
    hash->finished = true;
  }
  std::memcpy(digest, hash->digest, 16);
  return true;
}

void cryptDestroyHash(CryptHash* hash)
{
  delete hash;
}

CryptKey* cryptDeriveKey(CryptProvider* provider, OdUInt32 algorithm, CryptHash* hash, OdUInt32 flags)
{
  if (provider == nullptr || hash == nullptr || algorithm != kCryptAlgRc4) return nullptr;
  OdUInt32 bits = flags >> 16;
  if (bits == 0) bits = 40;
  if (bits < 40 || bits > 128 || bits % 8 != 0) return nullptr;
  OdUInt8 digest[16];
  cryptHashValue(hash, digest);
  CryptKey* key = new (std::nothrow) CryptKey;
  if (key == nullptr) return nullptr;
  key->size = bits / 8;
  std::memcpy(key->bytes, digest, key->size);
  if ((flags & kCryptNoSalt) == 0) {
    // A salted short key is padded with zero salt to the full 128 bits.
    std::memset(key->bytes + key->size, 0, 16 - key->size);
    key->size = 16;
  }
  return key;
}

void cryptDestroyKey(CryptKey* key)
{
  delete key;
}

size_t cryptKeyBytes(const CryptKey* key, OdUInt8 out[16])
{
  if (key == nullptr) return 0;
  std::memcpy(out, key->bytes, key->size);
  return key->size;
}

bool cryptEncrypt(CryptKey* key, OdUInt8* buffer, size_t size)
{
  if (key == nullptr || (buffer == nullptr && size != 0)) return false;
  Rc4 cipher(key->bytes, key->size);
  cipher.process(buffer, size);
  return true;
}

bool cryptDecrypt(CryptKey* key, OdUInt8* buffer, size_t size)
{
  return cryptEncrypt(key, buffer, size);
}

}  // namespace platform
