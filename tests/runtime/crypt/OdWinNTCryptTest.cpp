// The password service: round trips, the derived key and the failures reported as false.
#include <gtest/gtest.h>

#include <vector>

#include "platform/crypt/Md5.h"
#include "platform/crypt/Rc4.h"
#include "runtime/OdRxClass.h"
#include "runtime/crypt/OdWinNTCrypt.h"

namespace {
class PasswordService : public ::testing::Test
{
protected:
  void SetUp() override
  {
    OdCrypt::rxInit();
    OdWinNTCrypt::rxInit();
  }
  void TearDown() override
  {
    OdWinNTCrypt::rxUninit();
    OdCrypt::rxUninit();
  }
  static OdCryptParams params(const char16_t* password)
  {
    OdCryptParams p;
    p.password = password;
    p.providerName = u"Microsoft Base Cryptographic Provider v1.0";
    return p;
  }
};

TEST_F(PasswordService, RoundTripWithTheSameParameters)
{
  OdSmartPtr<OdWinNTCrypt> a = OdWinNTCrypt::createObject();
  OdSmartPtr<OdWinNTCrypt> b = OdWinNTCrypt::createObject();
  ASSERT_TRUE(a->initialize(params(u"s3cret")));
  ASSERT_TRUE(b->initialize(params(u"s3cret")));
  std::vector<OdUInt8> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = OdUInt8(i * 13);
  std::vector<OdUInt8> original = data;
  ASSERT_TRUE(a->encryptData(data.data(), OdUInt32(data.size())));
  EXPECT_NE(original, data);
  ASSERT_TRUE(b->decryptData(data.data(), OdUInt32(data.size())));
  EXPECT_EQ(original, data);
  // A wrong password does not give the bytes back.
  OdSmartPtr<OdWinNTCrypt> wrong = OdWinNTCrypt::createObject();
  ASSERT_TRUE(wrong->initialize(params(u"s3creT")));
  a->encryptData(data.data(), OdUInt32(data.size()));
  wrong->decryptData(data.data(), OdUInt32(data.size()));
  EXPECT_NE(original, data);
}

TEST_F(PasswordService, KeyIsTheMd5OfTheUtf16PasswordAndEmptyHashesNothing)
{
  OdSmartPtr<OdWinNTCrypt> c = OdWinNTCrypt::createObject();
  ASSERT_TRUE(c->initialize(params(u"")));
  OdUInt8 digest[16];
  platform::Md5::digest("", 0, digest);
  std::vector<OdUInt8> expected(16, 0), actual(16, 0);
  platform::Rc4(digest, 5).process(expected.data(), expected.size());
  c->encryptData(actual.data(), 16);
  EXPECT_EQ(expected, actual);
}

TEST_F(PasswordService, FailuresAreFalse)
{
  OdSmartPtr<OdWinNTCrypt> c = OdWinNTCrypt::createObject();
  OdUInt8 byte = 0;
  EXPECT_FALSE(c->encryptData(&byte, 1));  // no key yet
  OdCryptParams p = params(u"pw");
  p.providerName = u"Unknown Provider";
  EXPECT_FALSE(c->initialize(p));
  p = params(u"pw");
  p.algorithmId = 0x6602;
  EXPECT_FALSE(c->initialize(p));
  p = params(u"pw");
  p.keyLength = 41;
  EXPECT_FALSE(c->initialize(p));
  EXPECT_FALSE(c->decryptData(&byte, 1));
  // Initialising again starts from scratch.
  EXPECT_TRUE(c->initialize(params(u"pw")));
  EXPECT_TRUE(c->initialize(params(u"pw")));
  EXPECT_TRUE(c->encryptData(&byte, 1));
  EXPECT_THROW(OdWinNTCrypt::rxInit(), OdError);  // registered twice: code 312
}

}  // namespace
