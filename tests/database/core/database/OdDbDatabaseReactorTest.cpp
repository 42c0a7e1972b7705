// Database reactors: the passes over the reactor list, the notifications of a variable's
// change, the object events and the database's goodbye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// Records what database reactors hear, and in which order, by letting them write tagged text into
// one log that is compared as a whole. A variable's change runs through separate passes over the
// reactor list: the generic and the own notice before the store, then the same two after it. The
// tests change the list during a pass, throw from inside one, and drop the database with a reactor
// still attached. Reactors are stack objects that die before the fixture's database, so each test
// detaches them unless the database is released first.
std::string narrow(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out += char(s[i]);
  return out;
}

// Writes every notification it hears into a shared log, prefixed with its tag.
class LogReactor : public OdDbDatabaseReactor
{
public:
  // The log is borrowed and not owned; several reactors share it, so the order of entries is the
  // order of calls across all of them.
  LogReactor(std::vector<std::string>* log, const char* tag) : m_log(log), m_tag(tag) {}
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString& name) override { put("will " + narrow(name)); }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString& name) override { put("changed " + narrow(name)); }
  void onWillChangeANGBASE(const OdDbDatabase*) override { put("willANGBASE"); }
  void onChangedANGBASE(const OdDbDatabase*) override { put("changedANGBASE"); }
  void onWillChangeDIMADEC(const OdDbDatabase*) override { put("willDIMADEC"); }
  void onChangedDIMADEC(const OdDbDatabase*) override { put("changedDIMADEC"); }
  void onChangedTEXTSIZE(const OdDbDatabase*) override { put("changedTEXTSIZE"); }
  void onChangedCLAYER(const OdDbDatabase* db) override
  {
    put("changedCLAYER");
    // Changes the reactor list from inside a running pass. The notice passes a const database,
    // hence the cast.
    if (m_detachInClayer) const_cast<OdDbDatabase*>(db)->removeDatabaseReactor(this);
    if (m_attachInClayer) const_cast<OdDbDatabase*>(db)->addDatabaseReactor(m_attachInClayer);
  }
  void onObjectAppended(const OdDbDatabase*, const OdDbObject*) override { put("appended"); }
  void onObjectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override { put("openedForModify"); }
  void onObjectModified(const OdDbDatabase*, const OdDbObject*) override { put("modified"); }
  void onObjectErased(const OdDbDatabase*, const OdDbObject*, bool erased) override
  {
    put(erased ? "erased" : "unerased");
  }
  void onDatabaseDestroying(const OdDbDatabase* db) override
  {
    put("destroying");
    // Reads a variable during the goodbye, which works only if the database's data is still in
    // place at that point.
    m_angbaseAtGoodbye = db->getANGBASE();
  }

  bool m_detachInClayer = false;
  OdDbDatabaseReactor* m_attachInClayer = nullptr;
  // The starting -1 is never set as an angle in these tests, so it would reveal a goodbye that was
  // not sent.
  double m_angbaseAtGoodbye = -1;

private:
  void put(const std::string& text) { m_log->push_back(m_tag + text); }
  std::vector<std::string>* m_log;
  std::string m_tag;
};
typedef OdStaticRxObject<LogReactor> StaticLogReactor;

class ThrowingReactor : public OdDbDatabaseReactor
{
public:
  // Chooses the side of the store on which the exception is raised: true for before, false for
  // after.
  bool m_inWill = true;
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString&) override
  {
    if (m_inWill) throw OdError(eInvalidInput);
  }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString&) override
  {
    if (!m_inWill) throw OdError(eInvalidInput);
  }
};

class PlainObject : public OdDbObject
{
public:
  explicit PlainObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
typedef OdObjectWithImpl<PlainObject, OdDbObjectImpl> PlainObjectImpl;

class ReactorTest : public ::testing::Test
{
protected:
  // Raw values into an empty database: no tables for the setters' checks to look ids up in.
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    coreSuspendSetterChecks();
  }
  static void TearDownTestSuite() { coreRestoreSetterChecks(); }
  void SetUp() override { db = OdDbDatabase::createObject(); }
  void TearDown() override { log.clear(); }
  // The database's own id serves where some non-null id is needed; the suspended checks let it
  // pass as a layer.
  OdDbObjectId someId() const { return db->objectId(); }
  std::vector<std::string> log;
  OdDbDatabasePtr db;
};
typedef std::vector<std::string> Log;

TEST_F(ReactorTest, ClassIsRegisteredUnderItsName)
{
  ASSERT_NE(nullptr, OdDbDatabaseReactor::desc());
  EXPECT_EQ(OdString(OD_T("OdDbDatabaseReactor")), OdDbDatabaseReactor::desc()->getClassName());
  EXPECT_EQ(OdRxObject::desc(), OdDbDatabaseReactor::desc()->getParentClass());
  StaticLogReactor r(&log, "");
  // LogReactor declares no runtime class, so isA() reports the nearest declared base.
  EXPECT_EQ(OdDbDatabaseReactor::desc(), r.isA());
}

TEST_F(ReactorTest, VariableChangeSendsGenericThenOwnAroundTheStore)
{
  StaticLogReactor r(&log, "");
  db->addDatabaseReactor(&r);
  db->setANGBASE(1.0);
  // Values are compared with the stored one first, so this full sequence is sent for a real change
  // and the repeated 1.0 below sends nothing.
  EXPECT_EQ((Log{"will ANGBASE", "willANGBASE", "changed ANGBASE", "changedANGBASE"}), log);
  log.clear();
  // The same value again: nothing at all.
  db->setANGBASE(1.0);
  EXPECT_TRUE(log.empty());
  // Dimension variables are announced under their upper-case names.
  db->setDIMADEC(3);
  EXPECT_EQ((Log{"will DIMADEC", "willDIMADEC", "changed DIMADEC", "changedDIMADEC"}), log);
  EXPECT_EQ(3, db->getDIMADEC());
  db->removeDatabaseReactor(&r);
}

TEST_F(ReactorTest, DedicatedSettersSendOnlyTheGenericPair)
{
  StaticLogReactor r(&log, "");
  db->addDatabaseReactor(&r);
  db->setCurrentTextSize(7.5);
  // LogReactor also listens for the own TEXTSIZE notice, so its absence from the log shows that
  // this setter does not send it.
  EXPECT_EQ((Log{"will TEXTSIZE", "changed TEXTSIZE"}), log);
  log.clear();
  EXPECT_TRUE(db->setModelSpaceUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdDbObjectId(), 0));
  EXPECT_TRUE(db->setPaperSpaceUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdDbObjectId(), 0));
  // Origin, axes and the rest travel as one change per space, announced under a single name
  // instead of one per variable.
  EXPECT_EQ((Log{"will UCS", "changed UCS", "will PUCS", "changed PUCS"}), log);
  db->removeDatabaseReactor(&r);
}

TEST_F(ReactorTest, SelfDetachInAPassStopsOnlyThatReactor)
{
  StaticLogReactor a(&log, "a:"), b(&log, "b:");
  a.m_detachInClayer = true;
  db->addDatabaseReactor(&a);
  db->addDatabaseReactor(&b);
  db->setCLAYER(someId());
  // Reactor a detaches itself while handling its own CLAYER notice, and b, next in the list, is
  // still called in that same pass.
  EXPECT_EQ((Log{"a:will CLAYER", "b:will CLAYER", "a:changed CLAYER", "b:changed CLAYER", "a:changedCLAYER",
                 "b:changedCLAYER"}),
            log);
  log.clear();
  // A null id differs from the stored one, so this is a real change; a is gone and hears none of
  // it.
  db->setCLAYER(OdDbObjectId());
  EXPECT_EQ((Log{"b:will CLAYER", "b:changed CLAYER", "b:changedCLAYER"}), log);
  db->removeDatabaseReactor(&b);
}

TEST_F(ReactorTest, ReactorAttachedInAPassHearsTheNextChange)
{
  StaticLogReactor a(&log, "a:"), late(&log, "late:");
  a.m_attachInClayer = &late;
  db->addDatabaseReactor(&a);
  db->setCLAYER(someId());
  // The late reactor joined during the last pass and is not called in it, even though it now
  // stands after a in the list.
  EXPECT_EQ((Log{"a:will CLAYER", "a:changed CLAYER", "a:changedCLAYER"}), log);
  log.clear();
  a.m_attachInClayer = nullptr;
  db->setANGBASE(2.0);
  // Each pass goes through all reactors before the next begins: both hear the generic notice
  // before either hears its own one.
  EXPECT_EQ((Log{"a:will ANGBASE", "late:will ANGBASE", "a:willANGBASE", "late:willANGBASE", "a:changed ANGBASE",
                 "late:changed ANGBASE", "a:changedANGBASE", "late:changedANGBASE"}),
            log);
  db->removeDatabaseReactor(&a);
  db->removeDatabaseReactor(&late);
}

TEST_F(ReactorTest, ReactorAttachedTwiceHearsTwiceUntilOneDetach)
{
  StaticLogReactor r(&log, "");
  db->addDatabaseReactor(&r);
  // The list keeps duplicates, and a detach takes out one entry, so each attach needs its own
  // detach.
  db->addDatabaseReactor(&r);
  db->setLTSCALE(3.0);
  EXPECT_EQ(2, std::count(log.begin(), log.end(), "will LTSCALE"));
  log.clear();
  db->removeDatabaseReactor(&r);
  db->setLTSCALE(4.0);
  EXPECT_EQ(1, std::count(log.begin(), log.end(), "will LTSCALE"));
  db->removeDatabaseReactor(&r);
  // Detaching one that is not attached is no error.
  db->removeDatabaseReactor(&r);
  log.clear();
  db->setLTSCALE(5.0);
  EXPECT_TRUE(log.empty());
}

TEST_F(ReactorTest, ExceptionFromAReactorLeavesTheStepsState)
{
  OdStaticRxObject<ThrowingReactor> r;
  db->addDatabaseReactor(&r);
  EXPECT_THROW(db->setANGBASE(1.5), OdError);
  // Thrown before the store, the exception stops the change and the old 0.0 stays.
  EXPECT_EQ(0.0, db->getANGBASE());
  r.m_inWill = false;
  // The first attempt stored nothing, so 1.5 is still a new value here. This time the throw comes
  // after the store, which is not rolled back.
  EXPECT_THROW(db->setANGBASE(1.5), OdError);
  EXPECT_EQ(1.5, db->getANGBASE());
  db->removeDatabaseReactor(&r);
}

TEST_F(ReactorTest, LastReleaseSaysGoodbyeOnceWithTheDatabaseWhole)
{
  StaticLogReactor r(&log, "");
  // Set before the reactor is attached, so the log holds nothing but the goodbye.
  db->setANGBASE(0.25);
  db->addDatabaseReactor(&r);
  // Drops the last reference. The reactor is still attached and must outlive this call; afterwards
  // there is no database left to detach it from.
  db.release();
  EXPECT_EQ((Log{"destroying"}), log);
  EXPECT_EQ(0.25, r.m_angbaseAtGoodbye);
}

TEST_F(ReactorTest, NewObjectAnnouncesItselfAtItsFirstClose)
{
  StaticLogReactor r(&log, "");
  db->addDatabaseReactor(&r);
  {
    OdDbObjectPtr object(new PlainObjectImpl(), kOdRxObjAttach);
    // The notices wait for the object to close, which happens when the pointer leaves this block;
    // the log is therefore checked after it.
    db->addObject(object.get());
  }
  ASSERT_FALSE(log.empty());
  EXPECT_EQ((Log{"openedForModify", "appended", "modified"}), log);
  db->removeDatabaseReactor(&r);
}

}  // namespace
