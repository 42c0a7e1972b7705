// The provider / hash / key service that password-protected drawings use.
#include <gtest/gtest.h>

#include <vector>

#include "platform/crypt/CryptService.h"
#include "platform/crypt/Md5.h"
#include "platform/crypt/Rc4.h"

using namespace platform;

namespace {
// Runs a password through the provider, hash and key calls in the order they depend on each other:
// the provider makes the hash, the hash takes the password bytes, and provider and hash together
// give the RC4 key. Session holds the three handles, so the tests can read the key bytes back or
// encrypt with the key, and its destructor gives the handles up even when a failed ASSERT leaves
// the test early. Expected values come from Md5 and Rc4 used directly. The last test makes its
// handles by hand to see which arguments are refused.
struct Session
{
  CryptProvider* provider = nullptr;
  CryptHash* hash = nullptr;
  CryptKey* key = nullptr;
  // Releases in the reverse order of creation. After an early return from open the key is still
  // null and is passed on as such.
  ~Session()
  {
    cryptDestroyKey(key);
    cryptDestroyHash(hash);
    cryptReleaseContext(provider);
  }
  bool open(const char16_t* password, OdUInt32 bits, OdUInt32 flagsLow = kCryptNoSalt)
  {
    provider = cryptAcquireContext(u"", kCryptProvRsaFull);
    hash = cryptCreateHash(provider, kCryptAlgMd5);
    // Counts UTF-16 code units without the terminator, so "Secret" gives 6 units and 12 hashed
    // bytes.
    size_t n = std::char_traits<char16_t>::length(password);
    if (!cryptHashData(hash, password, n * 2)) return false;
    // The upper 16 bits carry the key length in bits and the lower 16 the flags: 40 bits without
    // flags is 0x00280000.
    key = cryptDeriveKey(provider, kCryptAlgRc4, hash, (bits << 16) | flagsLow);
    return key != nullptr;
  }
};
}  // namespace

TEST(CryptService, KeyIsTheLeadingDigestBytesOfTheUtf16Password)
{
  Session s;
  ASSERT_TRUE(s.open(u"Secret", 40));
  OdUInt8 key[16];
  ASSERT_EQ(5u, cryptKeyBytes(s.key, key));
  // MD5 of "Secret" as UTF-16LE: a40d74464c...
  const OdUInt8 utf16[] = {'S', 0, 'e', 0, 'c', 0, 'r', 0, 'e', 0, 't', 0};
  OdUInt8 digest[16];
  Md5::digest(utf16, sizeof utf16, digest);
  EXPECT_EQ(0xa4, digest[0]);
  EXPECT_EQ(0, memcmp(digest, key, 5));

  Session s128;
  ASSERT_TRUE(s128.open(u"Secret", 128));
  EXPECT_EQ(16u, cryptKeyBytes(s128.key, key));
  EXPECT_EQ(0, memcmp(digest, key, 16));
}

TEST(CryptService, EmptyPasswordHashesZeroBytes)
{
  Session s;
  ASSERT_TRUE(s.open(u"", 40));
  OdUInt8 key[16];
  ASSERT_EQ(5u, cryptKeyBytes(s.key, key));
  const OdUInt8 emptyMd5[] = {0xd4, 0x1d, 0x8c, 0xd9, 0x8f};
  EXPECT_EQ(0, memcmp(emptyMd5, key, 5));
}

TEST(CryptService, SaltedShortKeyIsPaddedWithZeros)
{
  Session s;
  ASSERT_TRUE(s.open(u"pw", 40, 0));
  OdUInt8 key[16];
  // Without kCryptNoSalt the 40-bit key is reported as 16 bytes: 5 from the digest, then 11 zeros.
  ASSERT_EQ(16u, cryptKeyBytes(s.key, key));
  for (int i = 5; i < 16; ++i) EXPECT_EQ(0, key[i]);
}

TEST(CryptService, EveryCallStartsFromTheKeyedState)
{
  Session s;
  ASSERT_TRUE(s.open(u"Secret", 40));
  std::vector<OdUInt8> a(37), b;
  for (size_t i = 0; i < a.size(); ++i) a[i] = OdUInt8(i * 7);
  b = a;
  ASSERT_TRUE(cryptEncrypt(s.key, a.data(), a.size()));
  ASSERT_TRUE(cryptEncrypt(s.key, b.data(), b.size()));
  EXPECT_EQ(a, b);  // same key stream both times
  // RC4 XORs the same stream for both directions, so this restores the text only if decryption
  // starts again at the first stream byte.
  ASSERT_TRUE(cryptDecrypt(s.key, a.data(), a.size()));
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(OdUInt8(i * 7), a[i]);
  // And it is plain RC4 with the 5 key bytes.
  OdUInt8 key[16];
  cryptKeyBytes(s.key, key);
  std::vector<OdUInt8> c(37, 0), d(37, 0);
  // Encrypting zeros leaves the bare key stream in the buffer, which makes the two ciphers
  // directly comparable.
  Rc4(key, 5).process(c.data(), c.size());
  cryptEncrypt(s.key, d.data(), d.size());
  EXPECT_EQ(c, d);
}

TEST(CryptService, RejectsUnknownProvidersAlgorithmsAndLengths)
{
  EXPECT_EQ(nullptr, cryptAcquireContext(u"Some Other Provider", kCryptProvRsaFull));
  EXPECT_EQ(nullptr, cryptAcquireContext(u"", 24));
  CryptProvider* p = cryptAcquireContext(u"Microsoft Base Cryptographic Provider v1.0", kCryptProvRsaFull);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(nullptr, cryptCreateHash(p, 0x8004));
  CryptHash* h = cryptCreateHash(p, kCryptAlgMd5);
  ASSERT_NE(nullptr, h);
  // 44 bits is no whole number of bytes, while 32 and 136 lie below and above the lengths accepted
  // in these tests (40, 56 and 128).
  for (OdUInt32 bits : {32u, 44u, 136u}) EXPECT_EQ(nullptr, cryptDeriveKey(p, kCryptAlgRc4, h, bits << 16));
  EXPECT_EQ(nullptr, cryptDeriveKey(p, 0x6602, h, 40 << 16));
  CryptKey* k = cryptDeriveKey(p, kCryptAlgRc4, h, 56 << 16 | kCryptNoSalt);
  ASSERT_NE(nullptr, k);
  EXPECT_FALSE(cryptHashData(h, "x", 1));  // a hash that gave a key takes no more data
  cryptDestroyKey(k);
  cryptDestroyHash(h);
  cryptReleaseContext(p);
  OdUInt8 byte = 0;
  EXPECT_FALSE(cryptEncrypt(nullptr, &byte, 1));
  EXPECT_FALSE(cryptDecrypt(nullptr, &byte, 1));
  EXPECT_EQ(nullptr, cryptCreateHash(nullptr, kCryptAlgMd5));
}
