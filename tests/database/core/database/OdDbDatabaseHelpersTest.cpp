// Small database operations: loading test, saved-by text, units factors, class
// bookkeeping and the closing block of the DWG header record.
#include <gtest/gtest.h>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Runs the small database helpers against a new empty database for each fixture test, setting
// internal state through impl() and reading the outcome through the public calls. The small
// classes declared here stand at the edges of that code: a file controller, a filer with a chosen
// version, and objects whose classes are to be recorded or skipped. Two hooks, the built-in class
// test and the proxy query, are installed without naming a database, so they outlive a test's
// database and teardown clears them. The header block is written and read back through one filer,
// with byte counts compared on both sides.
class Loader : public OdDbFilerController
{
};

// A copy filer that reports a chosen file version.
class VersionFiler : public OdDbMemoryCopyFiler
{
public:
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override
  {
    if (maintenance) *maintenance = 0;
    return m_version;
  }
  OdInt32 m_version = 23;
};

class CustomObject : public OdDbObject
{
public:
  KIT_RX_DECLARE(CustomObject);
  explicit CustomObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
KIT_RX_DEFINE(CustomObject, OdDbObject);
class BuiltInObject : public OdDbObject
{
public:
  KIT_RX_DECLARE(BuiltInObject);
  explicit BuiltInObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
KIT_RX_DEFINE(BuiltInObject, OdDbObject);
// Declares no runtime class of its own, so the proxy query recognizes it by its C++ type.
class ProxyObject : public OdDbObject
{
public:
  explicit ProxyObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  // The class recorded in the proxy's place; null makes addClassOfObject fail with eNoClassId.
  const OdRxClass* m_original = nullptr;
};

class HelpersTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    // A non-null desc() means the class is already registered, so a repeated run of the suite does
    // not register it twice.
    if (!CustomObject::desc()) CustomObject::rxInit();
    if (!BuiltInObject::desc()) BuiltInObject::rxInit();
  }
  void SetUp() override { db = OdDbDatabase::createObject(); }
  void TearDown() override
  {
    odDbSetBuiltInClassTest(nullptr);
    odDbSetProxyClassQuery(nullptr);
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  OdDbDatabasePtr db;
};

template <class T>
OdDbObjectPtr make()
{
  // The attach flag hands the new object's first reference to the smart pointer instead of adding
  // another, which would leak the object.
  return OdDbObjectPtr(new OdObjectWithImpl<T, OdDbObjectImpl>(), kOdRxObjAttach);
}

TEST_F(HelpersTest, LoadingOnlyWhileAFullLoaderIsAttached)
{
  EXPECT_FALSE(odDbIsDatabaseLoading(db.get()));
  OdSmartPtr<Loader> loader = OdRxObjectImpl<Loader>::createObject();
  impl()->m_pFileController = static_cast<OdDbFilerController*>(loader.get());
  EXPECT_TRUE(odDbIsDatabaseLoading(db.get()));
  // The controller is still attached here, so the partial flag alone turns the answer to false.
  impl()->m_partialLoad = true;
  EXPECT_FALSE(odDbIsDatabaseLoading(db.get()));
  impl()->m_pFileController.release();
  // With the flag cleared again, the missing controller is the sole reason for the next false.
  impl()->m_partialLoad = false;
  EXPECT_FALSE(odDbIsDatabaseLoading(db.get()));
  EXPECT_FALSE(odDbIsDatabaseLoading(nullptr));
}

TEST_F(HelpersTest, SavedByText)
{
  EXPECT_TRUE(odDbSavedByText(db.get()).isEmpty());
  // The flag alone gives the fixed text. Once a version is stored below, the version text wins
  // although the flag stays set.
  impl()->setStateFlag(kDbSavedByAutoCAD, true);
  EXPECT_EQ(OdString(OD_T("AutoCAD")), odDbSavedByText(db.get()));
  impl()->m_savedByVersion = 0x00000503;  // bytes 3, 5, 0, 0
  EXPECT_EQ(OdString(OD_T("Vidizu\u00AE for .dwg files 3.5.0.0")), odDbSavedByText(db.get()));
  impl()->m_savedByVersion = 0xFF0A0C01;
  EXPECT_EQ(OdString(OD_T("Vidizu\u00AE for .dwg files 1.12.10.255")), odDbSavedByText(db.get()));
}

TEST(OdDbUnitsConversion, Factors)
{
  // The factor turns a length in the first unit into the second: 1 of code 1 is 25.4 of code 4,
  // and swapping the codes gives the reciprocal.
  EXPECT_DOUBLE_EQ(25.4, odDbUnitsConversionFactor(1, 4));
  EXPECT_DOUBLE_EQ(1 / 25.4, odDbUnitsConversionFactor(4, 1));
  EXPECT_DOUBLE_EQ(12.0, odDbUnitsConversionFactor(2, 1));
  EXPECT_DOUBLE_EQ(1.0, odDbUnitsConversionFactor(6, 6));
  // Codes 0, 21 and -3 have no conversion here; the factor is then 1.0, leaving values unscaled,
  // and no error is raised.
  EXPECT_EQ(1.0, odDbUnitsConversionFactor(0, 4));
  EXPECT_EQ(1.0, odDbUnitsConversionFactor(4, 21));
  EXPECT_EQ(1.0, odDbUnitsConversionFactor(-3, 1));
}

TEST_F(HelpersTest, ClassesOfAddedObjectsAreRecordedExceptBuiltIns)
{
  odDbSetBuiltInClassTest([](const OdRxClass* cls) { return cls == BuiltInObject::desc(); });
  OdDbObjectPtr builtIn = make<BuiltInObject>(), custom = make<CustomObject>();
  db->addObject(builtIn);
  EXPECT_EQ(0u, db->classDictionary()->entryCount());
  db->addObject(custom);
  EXPECT_TRUE(db->classDictionary()->containsKey(OdString(OD_T("CustomObject"))));
  OdRxDictionaryIteratorPtr it = odDbNewClassIterator(db.get());
  ASSERT_FALSE(it->atEnd());
  // The iterator hands back the class descriptor itself, so the comparison is by pointer, not by
  // name.
  EXPECT_EQ(static_cast<OdRxObject*>(CustomObject::desc()), it->currentObject().get());
}

TEST_F(HelpersTest, ProxiesRecordTheClassTheyStandFor)
{
  odDbSetProxyClassQuery([](const OdDbObject* object, bool* isProxy) -> const OdRxClass* {
    const ProxyObject* proxy = dynamic_cast<const ProxyObject*>(object);
    *isProxy = proxy != nullptr;
    return proxy ? proxy->m_original : nullptr;
  });
  OdDbObjectPtr proxy = make<ProxyObject>();
  static_cast<ProxyObject*>(proxy.get())->m_original = CustomObject::desc();
  // Called directly, without adding the proxy to the database; the key comes from m_original and
  // not from the proxy's own type.
  db->addClassOfObject(proxy.get());
  EXPECT_TRUE(db->classDictionary()->containsKey(OdString(OD_T("CustomObject"))));
  OdDbObjectPtr orphan = make<ProxyObject>();
  try {
    db->addClassOfObject(orphan.get());
    // Without this line a call that raised nothing would go unnoticed, since the catch block would
    // simply be skipped.
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNoClassId, e.code());
  }
  EXPECT_EQ(1u, db->classDictionary()->entryCount());
}

TEST_F(HelpersTest, HeaderTailByVersion)
{
  // Of the versions tried, 23 to 25 carry the block: 8 bytes at 23, and 8 + 4 + 4 + 1 = 17 from 24
  // on. The others write nothing.
  struct Case { OdInt32 version; OdUInt64 bytes; } cases[] = {{19, 0}, {23, 8}, {24, 8 + 4 + 4 + 1}, {25, 17}, {27, 0}, {29, 0}};
  for (const Case& c : cases) {
    OdSmartPtr<VersionFiler> filer = OdRxObjectImpl<VersionFiler>::createObject();
    filer->m_version = c.version;
    impl()->writeDwgHeaderTail(filer.get());
    EXPECT_EQ(c.bytes, filer->tell()) << c.version;
    filer->seek(0, 0);
    if (c.bytes) {
      EXPECT_EQ(-1, filer->readInt16());
      // The check consumed two bytes, so the filer goes back to the start before the real read.
      filer->seek(0, 0);
    }
    impl()->readDwgHeaderTail(filer.get());
    // The reader must stop exactly where the writer did, or whatever follows in the header would
    // be read from the wrong offset.
    EXPECT_EQ(c.bytes, filer->tell()) << c.version;
  }
}

TEST_F(HelpersTest, LocalDatesAndPasswordDefaults)
{
  OdDbDateTime created;
  created.setJulianDate(2459000, 3600000);
  // The universal time is stored through the implementation and read back through the local-time
  // getter, so the conversion is part of what is compared.
  impl()->setTDUCREATE(created);
  // Tests run in universal time, so local equals universal.
  EXPECT_EQ(created, db->getTDCREATE());
  OdDbDateTime updated;
  updated.setJulianDate(2459001, 7);
  impl()->setTDUUPDATE(updated);
  EXPECT_EQ(updated, db->getTDUPDATE());
  const OdDbPasswordParams& p = impl()->m_securityParams;
  EXPECT_EQ(0u, p.flags);
  EXPECT_EQ(0x6801u, p.algorithmId);
  EXPECT_EQ(40u, p.keyLength);
  EXPECT_TRUE(p.password.isEmpty());
}

}  // namespace
