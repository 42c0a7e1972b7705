// The cryptographic service that password-protected drawings need: a verify-only provider, MD5 hashes,
// RC4 keys derived from a hash, and in-place encryption. Shaped after the provider / hash / key calls
// that the password service makes, so each step can fail on its own.
#pragma once
#include <cstddef>
#include "platform/PlatformTypes.h"

namespace platform {

enum : OdUInt32 {
  kCryptProvRsaFull = 1,       // the only provider type served
  kCryptAlgMd5 = 0x8003,       // hash algorithm
  kCryptAlgRc4 = 0x6801,       // key algorithm
  kCryptNoSalt = 0x10,         // derived key flag: no zero salt after the key bytes
};

struct CryptProvider;
struct CryptHash;
struct CryptKey;

// Opens a provider. `name` may be null or empty (the default provider of the type); otherwise it must
// be one of the RSA full provider names. Returns null for an unknown name or type.
CryptProvider* cryptAcquireContext(const OdChar* name, OdUInt32 type);
void cryptReleaseContext(CryptProvider* provider);

// Creates an MD5 hash object; null for any other algorithm or a null provider.
CryptHash* cryptCreateHash(CryptProvider* provider, OdUInt32 algorithm);
// Adds bytes to the hash; false once a key was derived from it or for a null hash.
bool cryptHashData(CryptHash* hash, const void* data, size_t size);
// The 16 digest bytes; false for a null hash.
bool cryptHashValue(CryptHash* hash, OdUInt8 digest[16]);
void cryptDestroyHash(CryptHash* hash);

// Derives an RC4 key from the hash. `flags` carries the key length in bits in its upper 16 bits
// (0 = 40 bits; else 40 to 128 in steps of 8) and kCryptNoSalt in its lower ones. Without the flag a
// short key is followed by zero salt bytes up to 16 bytes. Null for a bad algorithm or length.
CryptKey* cryptDeriveKey(CryptProvider* provider, OdUInt32 algorithm, CryptHash* hash, OdUInt32 flags);
void cryptDestroyKey(CryptKey* key);
// Key bytes as the cipher uses them (key length plus salt); 0 for a null key.
size_t cryptKeyBytes(const CryptKey* key, OdUInt8 out[16]);

// Encrypts or decrypts in place. Every call is a final call: it starts from the freshly keyed cipher
// state. False for a null key or a null buffer with a non-zero size.
bool cryptEncrypt(CryptKey* key, OdUInt8* buffer, size_t size);
bool cryptDecrypt(CryptKey* key, OdUInt8* buffer, size_t size);

}  // namespace platform
