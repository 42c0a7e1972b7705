// Password-protected drawings: the security data as written and read, the order in which a
// loader tries passwords (given, remembered, asked for), and 2004, 2007 and 2010 drawings saved
// with a password that load back only with it.
#include "filers/dwg/OdDwgCryptContext.h"

#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdPwdCache.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/symtab/OdDbLayerTable.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/crypt/OdWinNTCrypt.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"

namespace {
const char16_t kProvider[] = u"Microsoft Base Cryptographic Provider v1.0";

// A host that answers the password prompt from a list and counts the prompts.
class AnsweringHost : public OdDbHostAppServices2
{
public:
  std::vector<OdString> answers;
  int asked = 0;
  bool getPassword(const OdString&, bool, OdString& password) override
  {
    if (size_t(asked) >= answers.size()) return false;
    password = answers[size_t(asked++)];
    return true;
  }
};

// The DWG writer and loaders with the system's password service under "OdCrypt".
class DwgPasswordTest : public DwgWriterTest
{
protected:
  void SetUp() override
  {
    DwgWriterTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!OdCrypt::desc()) {
      OdCrypt::rxInit();
      m_baseRegistered = true;
    }
    if (!OdWinNTCrypt::desc()) {
      OdWinNTCrypt::rxInit();
      m_registered = true;
    }
    odRuntimeServiceDictionary()->insertOrReplace(OdString(u"OdCrypt"), OdWinNTCrypt::desc());
  }
  void TearDown() override
  {
    OdRxDictionaryPtr services = odRuntimeServiceDictionary();
    if (!services.isNull()) services->eraseByKey(OdString(u"OdCrypt"));
    if (m_registered) OdWinNTCrypt::rxUninit();
    if (m_baseRegistered) OdCrypt::rxUninit();
    DwgWriterTest::TearDown();
  }

  static OdDbPasswordParams protection(OdUInt32 flags, const OdString& password)
  {
    OdDbPasswordParams p;
    p.flags = flags;
    p.password = password;
    p.providerType = 1;
    p.providerName = OdString(kProvider);
    return p;
  }

  // A drawing with a layer of its own, saved with the protection.
  static DwgBytes protectedDrawing(OdInt32 release, const OdDbPasswordParams& params)
  {
    RealDb rdb;
    rdb.addLayer(OdString(u"Hidden layer"));
    rdb.db()->setSecurityParameters(params);
    return dwgSave(rdb.db(), release);
  }

  // Reads the bytes through the read driver into a new database of the host.
  static OdResult read(OdDbHostAppServices* host, DwgBytes& bytes, const OdString& password,
                       OdDbDatabasePtr* out = nullptr)
  {
    OdDbDatabasePtr db = host->createDatabase(false);
    OdStreamBufPtr stream = dwgStreamOver(bytes);
    const OdResult code = dwgErrorOf([&] { odDbReadStream(db, stream.get(), false, nullptr, password, false); });
    if (out) *out = db;
    return code;
  }

  static bool hasLayer(OdDbDatabase* db, const char16_t* name)
  {
    OdDbObjectPtr table = db->getLayerTableId().openObject(OdDbObject::kForRead);
    OdDbLayerTable* layers = dynamic_cast<OdDbLayerTable*>(table.get());
    return layers && layers->has(OdString(name));
  }

  bool m_registered = false;
  bool m_baseRegistered = false;
};

struct ReleaseCase
{
  OdInt32 release;
  const char* name;
};
const ReleaseCase kReleases[] = {{25, "2004"}, {27, "2007"}, {29, "2010"}};

TEST_F(DwgPasswordTest, ProtectedDrawingsLoadWithTheirPasswordOnly)
{
  for (const ReleaseCase& c : kReleases)
  for (OdUInt32 flags : {1u, 3u}) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(flags);
    DwgBytes bytes = protectedDrawing(c.release, protection(flags, OdString(u"Secret 1")));
    ASSERT_GT(bytes.size(), 0x100u);
    EXPECT_EQ(flags, odLe32(bytes.data() + 0x18)) << "security flags in the file header";

    // The right password given: the drawing and its settings come back.
    OdStaticRxObject<AnsweringHost> host;
    OdDbDatabasePtr db;
    ASSERT_EQ(eOk, read(&host, bytes, OdString(u"Secret 1"), &db));
    EXPECT_TRUE(hasLayer(db, u"Hidden layer"));
    OdDbPasswordParams loaded;
    EXPECT_TRUE(db->getSecurityParameters(loaded));
    EXPECT_EQ(OdString(u"Secret 1"), loaded.password);
    EXPECT_EQ(flags, loaded.flags);
    EXPECT_EQ(OdString(kProvider), loaded.providerName);
    EXPECT_EQ(0, host.asked);

    // Without a password the base host has none to give.
    EXPECT_EQ(eDwgFileIsEncrypted, read(&host, bytes, OdString()));

    // Saved again as loaded, it stays protected by the same password.
    DwgBytes again = dwgSave(db, c.release);
    EXPECT_EQ(eDwgFileIsEncrypted, read(&host, again, OdString()));
    EXPECT_EQ(eOk, read(&host, again, OdString(u"Secret 1")));
  }
}

TEST_F(DwgPasswordTest, RememberedAndAskedPasswordsAreTriedInTurn)
{
  DwgBytes bytes = protectedDrawing(25, protection(1, OdString(u"Right")));
  // A remembered password that fits: the host is not asked and the cache does not grow.
  {
    OdStaticRxObject<AnsweringHost> host;
    OdPwdCache* cache = dynamic_cast<OdPwdCache*>(host.passwordCache().get());
    ASSERT_TRUE(cache);
    cache->add(OdString(u"Other"));
    cache->add(OdString(u"Right"));
    ASSERT_EQ(eOk, read(&host, bytes, OdString()));
    EXPECT_EQ(0, host.asked);
    int remembered = 0;
    for (OdPwdIteratorPtr it = cache->newIterator(); !it->done(); it->next()) ++remembered;
    EXPECT_EQ(2, remembered);
  }
  // The host is asked until it gives the right one, which is then remembered.
  {
    OdStaticRxObject<AnsweringHost> host;
    host.answers = {OdString(u"wrong"), OdString(u"Right")};
    ASSERT_EQ(eOk, read(&host, bytes, OdString()));
    EXPECT_EQ(2, host.asked);
    OdPwdCache* cache = dynamic_cast<OdPwdCache*>(host.passwordCache().get());
    ASSERT_TRUE(cache);
    OdPwdIteratorPtr it = cache->newIterator();
    ASSERT_FALSE(it->done());
    OdString first;
    it->get(first);
    EXPECT_EQ(OdString(u"Right"), first);
  }
  // A wrong given password is refused without asking the host.
  {
    OdStaticRxObject<AnsweringHost> host;
    host.answers = {OdString(u"Right")};
    EXPECT_EQ(eThePasswordIsIncorrect, read(&host, bytes, OdString(u"Wrong")));
    EXPECT_EQ(0, host.asked);
  }
}

TEST_F(DwgPasswordTest, SectionsAreEncryptedByTheSecurityBits)
{
  struct Case
  {
    OdUInt32 flags;
    const char16_t* password;
    bool security;
    OdUInt32 data, properties;
  };
  const Case cases[] = {
      {1, u"pw", true, 1, 0}, {2, u"pw", true, 0, 1}, {3, u"pw", true, 1, 1},
      // Flags without a password, or a password without flags: nothing is protected.
      {3, u"", false, 0, 0},  {0, u"pw", false, 0, 0},
  };
  for (const ReleaseCase& c : {kReleases[0], kReleases[2]})
  for (const Case& k : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(k.flags);
    DwgBytes bytes = protectedDrawing(c.release, protection(k.flags, OdString(k.password)));
    EXPECT_EQ(k.security ? k.flags : 0u, odLe32(bytes.data() + 0x18));
    R18ReadFile file(bytes);
    ASSERT_EQ(eOk, file.readStructure());
    OdDwgR18FileController& fc = file.controller;
    EXPECT_EQ(k.security, fc.findSection(OdString(u"AcDb:Security")) != nullptr);
    for (const char16_t* name : {u"AcDb:AcDbObjects", u"AcDb:Handles", u"AcDb:Classes", u"AcDb:Header"}) {
      OdDwgR18PagedStream* s = fc.findSection(OdString(name));
      ASSERT_TRUE(s);
      EXPECT_EQ(k.data, s->encryption()) << r18Narrow(OdString(name));
    }
    EXPECT_EQ(k.properties, fc.findSection(OdString(u"AcDb:Preview"))->encryption());
    EXPECT_EQ(0u, fc.findSection(OdString(u"AcDb:Template"))->encryption());
  }
}

TEST_F(DwgPasswordTest, SecurityDataLayout)
{
  OdDwgCryptContext writer;
  writer.settings() = protection(1, OdString(u"abc"));
  writer.prepareEncryption();
  OdMemoryStreamPtr out = OdMemoryStream::createNew(256);
  writer.writeSecurityData(*out);
  const size_t nameBytes = 2 * (sizeof(kProvider) / sizeof(char16_t) - 1);
  DwgBytes bytes = dwgStreamBytes(out.get());
  ASSERT_EQ(32 + nameBytes + 16, bytes.size());
  EXPECT_EQ(0x0Cu, odLe32(&bytes[0]));
  EXPECT_EQ(0u, odLe32(&bytes[4]));
  EXPECT_EQ(0xABCDABCDu, odLe32(&bytes[8]));
  EXPECT_EQ(1u, odLe32(&bytes[12]));
  EXPECT_EQ(nameBytes, odLe32(&bytes[16]));
  EXPECT_EQ(0x6801u, odLe32(&bytes[20 + nameBytes]));
  EXPECT_EQ(40u, odLe32(&bytes[24 + nameBytes]));
  EXPECT_EQ(16u, odLe32(&bytes[28 + nameBytes]));

  // Read back with the password given: the settings are the writer's.
  OdDwgCryptContext reader;
  reader.settings().password = OdString(u"abc");
  out->rewind();
  reader.readSecurityData(*out, nullptr);
  EXPECT_TRUE(reader.isActive());
  EXPECT_EQ(OdString(kProvider), reader.settings().providerName);
  EXPECT_EQ(1u, reader.settings().providerType);

  // With the default provider (no name): an odd name size is read whole and its last byte
  // dropped, so the fields behind it are in place; a check block of 15 bytes never fits.
  OdDwgCryptContext plain;
  plain.settings() = protection(1, OdString(u"abc"));
  plain.settings().providerName = OdString();
  plain.prepareEncryption();
  OdMemoryStreamPtr plainOut = OdMemoryStream::createNew(64);
  plain.writeSecurityData(*plainOut);
  const DwgBytes base = dwgStreamBytes(plainOut.get());
  ASSERT_EQ(48u, base.size());

  DwgBytes odd = base;
  odPutLe32(&odd[16], 1);
  odd.insert(odd.begin() + 20, OdUInt8('Z'));
  OdStreamBufPtr oddStream = dwgStreamOver(odd);
  OdDwgCryptContext oddReader;
  oddReader.settings().password = OdString(u"abc");
  EXPECT_EQ(eOk, dwgErrorOf([&] { oddReader.readSecurityData(*oddStream, nullptr); }));
  EXPECT_TRUE(oddReader.settings().providerName.isEmpty());
  EXPECT_EQ(0x6801u, oddReader.settings().algorithmId);

  DwgBytes shortBlock = base;
  odPutLe32(&shortBlock[28], 15);
  shortBlock.pop_back();
  OdStreamBufPtr shortStream = dwgStreamOver(shortBlock);
  OdDwgCryptContext shortReader;
  shortReader.settings().password = OdString(u"abc");
  shortReader.setWrongPasswordDelay(0);
  EXPECT_EQ(eThePasswordIsIncorrect, dwgErrorOf([&] { shortReader.readSecurityData(*shortStream, nullptr); }));
  EXPECT_FALSE(shortReader.isActive());
}

TEST_F(DwgPasswordTest, ServiceAndProviderFailures)
{
  // A provider the platform does not know refuses the settings: 449 naming it.
  OdDwgCryptContext context;
  context.settings() = protection(1, OdString(u"x"));
  context.settings().providerName = OdString(u"No Such Provider");
  try {
    context.prepareEncryption();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eTheCryptographyServiceProviderUsedToProtect, e.code());
    EXPECT_NE(std::string::npos, r18Narrow(e.description()).find("No Such Provider"));
  }
  // No service registered: 307; a cut security block: 5.
  odRuntimeServiceDictionary()->eraseByKey(OdString(u"OdCrypt"));
  OdDwgCryptContext none;
  EXPECT_EQ(eHostAppCannotDecryptData, dwgErrorOf([&] { none.initCrypt(); }));
  DwgBytes cut(24, 0);
  odPutLe32(&cut[16], 1000);  // a provider name longer than the data
  OdStreamBufPtr cutStream = dwgStreamOver(cut);
  EXPECT_EQ(eInvalidInput, dwgErrorOf([&] { none.readSecurityData(*cutStream, nullptr); }));
}

}  // namespace
