// RC4 against published key-stream vectors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypt/Rc4.h"

// Compares Rc4 with known key streams and ciphertexts and checks which key lengths it takes. The
// cipher XORs its stream into the buffer in place, so keyStream gets the bare stream by processing
// zeros. Each process call moves the stream on, which is why every vector starts with a newly
// built Rc4.
static std::vector<OdUInt8> keyStream(const std::vector<OdUInt8>& key, size_t n)
{
  std::vector<OdUInt8> buf(n, 0);
  platform::Rc4 rc4(key.data(), key.size());
  rc4.process(buf.data(), n);
  return buf;
}

TEST(Rc4, KeyStreamVectors)
{
  // 40-bit key 01 02 03 04 05, first 32 bytes of the key stream.
  const std::vector<OdUInt8> k40 = {0xb2, 0x39, 0x63, 0x05, 0xf0, 0x3d, 0xc0, 0x27, 0xcc, 0xc3, 0x52,
                                    0x4a, 0x0a, 0x11, 0x18, 0xa8, 0x69, 0x82, 0x94, 0x4f, 0x18, 0xfc,
                                    0x82, 0xd5, 0x89, 0xc4, 0x03, 0xa4, 0x7a, 0x0d, 0x09, 0x19};
  EXPECT_EQ(k40, keyStream({1, 2, 3, 4, 5}, 32));
  // 128-bit key 01 .. 10.
  std::vector<OdUInt8> key128;
  for (int i = 1; i <= 16; ++i) key128.push_back(OdUInt8(i));
  const std::vector<OdUInt8> k128 = {0x9a, 0xc7, 0xcc, 0x9a, 0x60, 0x9d, 0x1e, 0xf7,
                                     0xb2, 0x93, 0x28, 0x99, 0xcd, 0xe4, 0x1b, 0x97};
  EXPECT_EQ(k128, keyStream(key128, 16));
}

TEST(Rc4, TextVectorsAndPiecewiseStream)
{
  struct Case
  {
    const char* key;
    const char* plain;
    std::vector<OdUInt8> cipher;
  };
  const Case cases[] = {
      {"Key", "Plaintext", {0xbb, 0xf3, 0x16, 0xe8, 0xd9, 0x40, 0xaf, 0x0a, 0xd3}},
      {"Wiki", "pedia", {0x10, 0x21, 0xbf, 0x04, 0x20}},
      {"Secret", "Attack at dawn",
       {0x45, 0xa0, 0x1f, 0x64, 0x5f, 0xc3, 0x5b, 0x38, 0x35, 0x52, 0x54, 0x4b, 0x9b, 0xf5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<OdUInt8> buf(c.plain, c.plain + strlen(c.plain));
    // The key is the text without its terminator, so "Key" gives 3 key bytes; a counted terminator
    // would change the whole stream.
    platform::Rc4 rc4(reinterpret_cast<const OdUInt8*>(c.key), strlen(c.key));
    // Two calls continue one key stream.
    rc4.process(buf.data(), 2);
    // Continues at the third stream byte. If the stream restarted here, the ciphertext would be
    // wrong from index 2 on.
    rc4.process(buf.data() + 2, buf.size() - 2);
    EXPECT_EQ(c.cipher, buf);
  }
}

TEST(Rc4, RejectsEmptyKey)
{
  platform::Rc4 rc4(nullptr, 0);
  // A refused key length shows only through isKeyed, as the object is constructed either way.
  EXPECT_FALSE(rc4.isKeyed());
  OdUInt8 k = 1;
  // RC4 takes at most 256 key bytes. Only one byte stands behind this pointer, so the length must
  // be refused before the key is read.
  EXPECT_FALSE(platform::Rc4(&k, 257).isKeyed());
  EXPECT_TRUE(platform::Rc4(&k, 1).isKeyed());
}
