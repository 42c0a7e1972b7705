// MD5 against the published test suite.
#include <gtest/gtest.h>

#include <string>

#include "platform/crypt/Md5.h"

// Checks Md5 through its one-call digest and through update and finish, comparing results as
// lower-case hex so that a failure prints readable text. Each byte gives two digits, high half
// first: 0xd4 becomes "d4". The table ties digest to known answers, and the split test then takes
// digest as its reference for input given in pieces.
static std::string hex(const OdUInt8* p, size_t n)
{
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 15];
  }
  return s;
}

struct Md5Case
{
  const char* message;
  const char* digest;
};
const Md5Case kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, PublishedSuite)
{
  for (const Md5Case& c : kRfcSuite) {
    SCOPED_TRACE(c.message);
    OdUInt8 d[16];
    platform::Md5::digest(c.message, strlen(c.message), d);
    EXPECT_EQ(c.digest, hex(d, 16));
  }
}

TEST(Md5, PiecewiseUpdatesMatchOneBuffer)
{
  // Every split of a message that crosses the 56- and 64-byte padding edges gives the same digest.
  std::string msg(130, 'x');
  for (size_t i = 0; i < msg.size(); ++i) msg[i] = char('a' + i % 26);
  // Padding adds one byte and an 8-byte length: 55 + 9 fills one 64-byte block exactly, while 56
  // needs a second. 119 and 120 are the same edge one block later.
  for (size_t len : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 130u}) {
    OdUInt8 whole[16];
    platform::Md5::digest(msg.data(), len, whole);
    // The cut at 0 makes the first update empty; for lengths 56, 63 and 119 the last cut equals
    // len and the second update is empty.
    for (size_t cut = 0; cut <= len; cut += 7) {
      platform::Md5 md5;
      md5.update(msg.data(), cut);
      md5.update(msg.data() + cut, len - cut);
      OdUInt8 parts[16];
      md5.finish(parts);
      ASSERT_EQ(hex(whole, 16), hex(parts, 16)) << len << " cut " << cut;
    }
  }
}
