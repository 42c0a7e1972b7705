// Password cache, encryption round trip and the order of password attempts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdDbPasswordParams.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdPwdCache.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
class AskingHost : public OdDbHostAppServices2
{
public:
  bool getPassword(const OdString&, bool, OdString& password) override
  {
    ++asked;
    if (answers.empty())
      return false;
    password = answers.front();
    answers.erase(answers.begin());
    return true;
  }
  std::vector<OdString> answers;
  int asked = 0;
};

class Secret : public OdDbPasswordCheck
{
public:
  bool isRight(const OdString& password) override
  {
    ++checks;
    return password == OdString(u"OPEN");
  }
  int checks = 0;
};

int codeOf(OdDbHostAppServices* host, const OdString& given, Secret& check)
{
  try
  {
    odDbObtainPassword(host, OdString(u"a.dwg"), given, check, 0);
    return 0;
  }
  catch (const OdError& e)
  {
    return e.code();
  }
}
}  // namespace

TEST(PwdCache, IteratorSeesEveryEntryAndLaterAdditions)
{
  OdPwdCachePtr cache = OdPwdCacheImpl::createObject();
  EXPECT_TRUE(cache->newIterator()->done());
  cache->add(OdString(u"x"));
  cache->add(OdString(u"x"));
  OdPwdIteratorPtr it = cache->newIterator();
  OdString got;
  int seen = 0;
  for (; !it->done(); it->next(), ++seen)
  {
    it->get(got);
    EXPECT_TRUE(got == OdString(seen < 2 ? u"x" : u"late")) << seen;
    if (seen == 0)
      cache->add(OdString(u"late"));
  }
  EXPECT_EQ(3, seen);
  EXPECT_EQ(OdString(u"late"), got);
  it->get(got);  // at the end: untouched
  EXPECT_EQ(OdString(u"late"), got);
}

TEST(PwdCache, SecondFileWithTheSamePasswordDoesNotAskTheHost)
{
  OdStaticRxObject<AskingHost> host;
  host.answers = {OdString(u"WRONG"), OdString(u"OPEN")};
  Secret check;
  EXPECT_EQ(0, codeOf(&host, OdString(), check));
  EXPECT_EQ(2, host.asked);
  EXPECT_EQ(0, codeOf(&host, OdString(), check));
  EXPECT_EQ(2, host.asked);
  // A wrong given password is final: neither cache nor host is asked.
  check.checks = 0;
  EXPECT_EQ(int(eThePasswordIsIncorrect), codeOf(&host, OdString(u"NOPE"), check));
  EXPECT_EQ(1, check.checks);
  EXPECT_EQ(2, host.asked);
}

TEST(PwdCache, HostWithoutAnswerGivesEncryptedError)
{
  OdStaticRxObject<AskingHost> host;
  Secret check;
  EXPECT_EQ(int(eDwgFileIsEncrypted), codeOf(&host, OdString(), check));
  EXPECT_EQ(int(eDwgFileIsEncrypted), codeOf(nullptr, OdString(), check));
}

TEST(PwdCache, CryptRoundTripAndKeyDependsOnPassword)
{
  OdDbPasswordParams params;
  params.password = OdString(u"OPEN");
  OdCryptPtr crypt = odCreateCrypt();
  ASSERT_TRUE(crypt->initialize(params));
  OdUInt8 data[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  OdUInt8 copy[16];
  std::copy(data, data + 16, copy);
  ASSERT_TRUE(crypt->encryptBuffer(copy, 16));
  EXPECT_FALSE(std::equal(data, data + 16, copy));
  OdUInt8 other[16];
  std::copy(copy, copy + 16, other);
  ASSERT_TRUE(crypt->decryptBuffer(copy, 16));
  EXPECT_TRUE(std::equal(data, data + 16, copy));
  params.password = OdString(u"OTHER");
  ASSERT_TRUE(crypt->initialize(params));
  ASSERT_TRUE(crypt->decryptBuffer(other, 16));
  EXPECT_FALSE(std::equal(data, data + 16, other));
  params.algorithmId = 0x1234;
  EXPECT_FALSE(crypt->initialize(params));
}
