// Password cache, the encryption service and the password check, and the order of password
// attempts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/core/database/OdDbPasswordParams.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdPwdCache.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/crypt/OdWinNTCrypt.h"
#include "tests/database/module/DbModuleTestSupport.h"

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

// A host that gave answers, none of them right, and then stops: the password is wrong.
TEST(PwdCache, HostWhoseAnswersAreWrongGivesIncorrectPassword)
{
  OdStaticRxObject<AskingHost> host;
  host.answers = {OdString(u"NO"), OdString(u"NOPE")};
  Secret check;
  EXPECT_EQ(int(eThePasswordIsIncorrect), codeOf(&host, OdString(), check));
  EXPECT_EQ(3, host.asked);
  EXPECT_EQ(2, check.checks);
}

namespace
{
// The run time with the system's password service registered under "OdCrypt".
class CryptServiceTest : public DbRuntimeTest
{
protected:
  void SetUp() override
  {
    DbRuntimeTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    OdCrypt::rxInit();
    OdWinNTCrypt::rxInit();
  }
  void TearDown() override
  {
    OdRxDictionaryPtr services = odRuntimeServiceDictionary();
    if (!services.isNull()) services->eraseByKey(OdString(u"OdCrypt"));
    OdWinNTCrypt::rxUninit();
    OdCrypt::rxUninit();
    DbRuntimeTest::TearDown();
  }
  static void registerService(OdRxObject* entry)
  {
    odRuntimeServiceDictionary()->insertOrReplace(OdString(u"OdCrypt"), entry);
  }
  static int serviceCode()
  {
    try
    {
      odDbCryptService();
      return 0;
    }
    catch (const OdError& e)
    {
      return e.code();
    }
  }
  // A file's check block: the known text encrypted with the key of the password.
  static void protect(const OdDbPasswordParams& params, const OdUInt8 (&known)[16], OdUInt8 (&block)[16])
  {
    OdCryptPtr crypt = odDbCryptService();
    ASSERT_TRUE(crypt->initialize(odDbCryptParams(params)));
    std::copy(known, known + 16, block);
    ASSERT_TRUE(crypt->encryptData(block, 16));
  }
};

TEST_F(CryptServiceTest, ServiceIsTheRegisteredClassOrError307)
{
  EXPECT_EQ(int(eHostAppCannotDecryptData), serviceCode());   // nothing registered
  registerService(OdCrypt::desc());   // a class without a pseudo-constructor
  EXPECT_EQ(int(eHostAppCannotDecryptData), serviceCode());
  registerService(OdRxObject::desc());   // a class that makes no OdCrypt
  EXPECT_EQ(int(eHostAppCannotDecryptData), serviceCode());
  OdCryptPtr notAClass = OdWinNTCrypt::createObject();
  registerService(notAClass.get());
  EXPECT_EQ(int(eHostAppCannotDecryptData), serviceCode());
  registerService(OdWinNTCrypt::desc());
  OdCryptPtr made = odDbCryptService();
  ASSERT_FALSE(made.isNull());
  EXPECT_TRUE(made->isA() == OdWinNTCrypt::desc());
  EXPECT_NE(made.get(), odDbCryptService().get());   // a new instance for each reader
}

TEST_F(CryptServiceTest, CheckBlockDecryptsToTheKnownTextOnlyWithTheRightPassword)
{
  registerService(OdWinNTCrypt::desc());
  OdDbPasswordParams params;
  params.password = OdString(u"OPEN");
  params.providerType = 1;
  params.providerName = OdString(u"Microsoft Base Cryptographic Provider v1.0");
  const OdUInt8 known[16] = {'k', 'n', 'o', 'w', 'n', ' ', 't', 'e', 'x', 't', 0, 1, 2, 3, 4, 5};
  OdUInt8 block[16];
  protect(params, known, block);
  ASSERT_FALSE(HasFatalFailure());

  OdDbCryptPasswordCheck check(odDbCryptService().get(), params, block, known);
  EXPECT_TRUE(check.isRight(OdString(u"OPEN")));
  EXPECT_FALSE(check.isRight(OdString(u"open")));
  EXPECT_FALSE(check.isRight(OdString()));
  // Through the order of attempts: the host's second answer is right and is cached.
  OdStaticRxObject<AskingHost> host;
  host.answers = {OdString(u"WRONG"), OdString(u"OPEN")};
  EXPECT_EQ(OdString(u"OPEN"), odDbObtainPassword(&host, OdString(u"a.dwg"), OdString(), check, 0));
  EXPECT_EQ(OdString(u"OPEN"), odDbObtainPassword(&host, OdString(u"b.dwg"), OdString(), check, 0));
  EXPECT_EQ(2, host.asked);

  // Parameters the service refuses (an unknown algorithm) raise 307 instead of "wrong".
  params.algorithmId = 0x1234;
  OdDbCryptPasswordCheck refused(odDbCryptService().get(), params, block, known);
  try
  {
    refused.isRight(OdString(u"OPEN"));
    ADD_FAILURE() << "refused parameters were taken";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(eHostAppCannotDecryptData, e.code());
  }
}

}  // namespace
