// Change events of the header and dimension variables as an attached reactor hears them: the
// order within one change, nothing for a change that does not happen, the snapshot of the
// reactor list, and the last notice of a database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbHeaderEventsTestFile {

namespace {
std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text.getAt(i));
  return out;
}

// Writes every header-variable event it hears as "will:NAME", "will_NAME", "changed:NAME",
// "changed_NAME" (generic events with the name they carry, per-variable ones with theirs).
class Recorder : public OdDbDatabaseReactor
{
public:
  std::vector<std::string> log;
  int goodbyes = 0;

  void onHeaderVarWillChange(const OdDbDatabase*, const OdString& name) override { log.push_back("will:" + narrow(name)); }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString& name) override { log.push_back("changed:" + narrow(name)); }
  void onDatabaseDestroying(const OdDbDatabase*) override { ++goodbyes; }

#define HDRSET(opcode, NAME, Type, kind) \
  void onWillChange##NAME(const OdDbDatabase*) override { log.push_back("will_" #NAME); }
#define HDRSET_TILEMODE(NAME, Type, kind) HDRSET(0, NAME, Type, kind)
#define HDRSET_SCALE(opcode, NAME) HDRSET(opcode, NAME, , )
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET_SCALE
#undef HDRSET_TILEMODE
#undef HDRSET
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  void onChanged##NAME(const OdDbDatabase*) override { log.push_back("changed_" #NAME); }
#define HDRVAR_SCALE(order, NAME) HDRVAR(order, NAME, , , , , )
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)                    \
  void onWillChange##NAME(const OdDbDatabase*) override { log.push_back("will_" #NAME); } \
  void onChanged##NAME(const OdDbDatabase*) override { log.push_back("changed_" #NAME); }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
};

// A value different from the given one, of the same kind.
bool other(bool v) { return !v; }
OdUInt8 other(OdUInt8 v) { return OdUInt8(v == 1 ? 2 : 1); }
OdInt16 other(OdInt16 v) { return OdInt16(v == 1 ? 2 : 1); }
OdInt32 other(OdInt32 v) { return v == 1 ? 2 : 1; }
double other(double v) { return v == 0.5 ? 0.25 : 0.5; }
OdGePoint2d other(const OdGePoint2d& v) { return OdGePoint2d(v.x == 1.0 ? 2.0 : 1.0, v.y); }
OdGePoint3d other(const OdGePoint3d& v) { return OdGePoint3d(v.x == 1.0 ? 2.0 : 1.0, v.y, v.z); }
OdString other(const OdString& v) { return v + OdString(OD_T("x")); }
OdCmColor other(const OdCmColor& v)
{
  OdCmColor c;
  c.setColorIndex(v.colorIndex() == 3 ? 4 : 3);
  return c;
}

template <class T>
struct Skip
{
  static constexpr bool value = false;
};
template <>
struct Skip<OdDbObjectId>
{
  static constexpr bool value = true;  // needs records of the tables; checked elsewhere
};

class HeaderEventsTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odDbCoreInit(); }
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    db->addDatabaseReactor(&recorder);
  }
  void TearDown() override
  {
    if (!db.isNull()) db->removeDatabaseReactor(&recorder);
  }

  // One accepted change: the two will-change events before the two changed ones, all with
  // the variable's own name; a rejected one: nothing at all and the old value kept. Setting
  // the value then stored again: nothing.
  template <class T, class Get, class Set>
  void checkVariable(const char* name, const Get& get, const Set& set)
  {
    if constexpr (Skip<T>::value) {
      return;
    } else {
    SCOPED_TRACE(name);
    const T old = get();
    const T value = other(old);
    recorder.log.clear();
    try {
      set(value);
    } catch (const OdError&) {
      EXPECT_TRUE(recorder.log.empty());
      EXPECT_TRUE(get() == old);
      ++rejected;
      return;
    }
    const std::string n(name);
    const std::vector<std::string> expected = {"will:" + n, "will_" + n, "changed:" + n, "changed_" + n};
    EXPECT_EQ(expected, recorder.log);
    EXPECT_TRUE(get() == value);
    recorder.log.clear();
    set(get());
    EXPECT_TRUE(recorder.log.empty());
    ++accepted;
    }
  }

  OdStaticRxObject<Recorder> recorder;
  OdDbDatabasePtr db;
  int accepted = 0;
  int rejected = 0;
};

}  // namespace

TEST_F(HeaderEventsTest, EveryHeaderSetterAnnouncesInOrderOrNothing)
{
#define HDRSET(opcode, NAME, Type, kind)                                                        \
  checkVariable<Type>(#NAME, [&] { return db->get##NAME(); }, [&](const Type& v) { db->set##NAME(v); });
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
  EXPECT_GT(accepted, 0);
}

TEST_F(HeaderEventsTest, EveryDimensionSetterAnnouncesInOrderOrNothing)
{
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)                           \
  checkVariable<Type>(#NAME, [&] { return db->get##NAME(); }, [&](const Type& v) { db->set##NAME(v); });
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  EXPECT_GT(accepted, 0);
}

namespace {
// Reads DIMTXT and ANGBASE while it hears their per-variable events.
class ValueReader : public OdDbDatabaseReactor
{
public:
  double dimtxtWill = -1, dimtxtChanged = -1, angbaseWill = -1, angbaseChanged = -1;
  void onWillChangeDIMTXT(const OdDbDatabase* db) override { dimtxtWill = db->getDIMTXT(); }
  void onChangedDIMTXT(const OdDbDatabase* db) override { dimtxtChanged = db->getDIMTXT(); }
  void onWillChangeANGBASE(const OdDbDatabase* db) override { angbaseWill = db->getANGBASE(); }
  void onChangedANGBASE(const OdDbDatabase* db) override { angbaseChanged = db->getANGBASE(); }
};
}  // namespace

TEST_F(HeaderEventsTest, WillChangeSeesTheOldValueAndChangedTheNew)
{
  OdStaticRxObject<ValueReader> reader;
  db->addDatabaseReactor(&reader);
  const double oldText = db->getDIMTXT();
  db->setDIMTXT(oldText + 1.0);
  db->setANGBASE(0.75);
  db->removeDatabaseReactor(&reader);
  EXPECT_EQ(oldText, reader.dimtxtWill);
  EXPECT_EQ(oldText + 1.0, reader.dimtxtChanged);
  EXPECT_EQ(0.0, reader.angbaseWill);
  EXPECT_EQ(0.75, reader.angbaseChanged);
}

TEST_F(HeaderEventsTest, OneChangeAnnouncesNoOtherVariable)
{
  db->setDIMTXT(db->getDIMTXT() + 0.5);
  const std::vector<std::string> expected = {"will:DIMTXT", "will_DIMTXT", "changed:DIMTXT", "changed_DIMTXT"};
  EXPECT_EQ(expected, recorder.log);
}

namespace {
// In the generic will-change it detaches one reactor and attaches another.
class Switcher : public OdDbDatabaseReactor
{
public:
  OdDbDatabase* db = nullptr;
  OdDbDatabaseReactor* leaving = nullptr;
  OdDbDatabaseReactor* joining = nullptr;
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString&) override
  {
    if (leaving) db->removeDatabaseReactor(leaving);
    if (joining) db->addDatabaseReactor(joining);
    leaving = joining = nullptr;
  }
};
}  // namespace

TEST_F(HeaderEventsTest, EachEventTakesItsOwnSnapshotOfTheReactors)
{
  db->removeDatabaseReactor(&recorder);
  OdStaticRxObject<Switcher> switcher;
  OdStaticRxObject<Recorder> leaving, joining;
  switcher.db = db.get();
  switcher.leaving = &leaving;
  switcher.joining = &joining;
  db->addDatabaseReactor(&switcher);
  db->addDatabaseReactor(&leaving);
  db->setDIMTXT(db->getDIMTXT() + 1.0);
  db->removeDatabaseReactor(&switcher);
  db->removeDatabaseReactor(&joining);
  // Detached before its turn in the generic event: it hears nothing of the change.
  EXPECT_TRUE(leaving.log.empty());
  // Attached during the generic event: it hears the rest of the change.
  const std::vector<std::string> expected = {"will_DIMTXT", "changed:DIMTXT", "changed_DIMTXT"};
  EXPECT_EQ(expected, joining.log);
}

TEST_F(HeaderEventsTest, AReactorAttachedTwiceHearsTwice)
{
  db->addDatabaseReactor(&recorder);
  db->setLTSCALE(2.0);
  db->removeDatabaseReactor(&recorder);
  const std::vector<std::string> twice = {"will:LTSCALE", "will:LTSCALE", "will_LTSCALE", "will_LTSCALE",
                                          "changed:LTSCALE", "changed:LTSCALE", "changed_LTSCALE", "changed_LTSCALE"};
  EXPECT_EQ(twice, recorder.log);
  recorder.log.clear();
  db->setLTSCALE(3.0);
  EXPECT_EQ(4u, recorder.log.size());
}

namespace {
// Takes and drops a reference to the database while it hears that the database goes.
class Goodbye : public OdDbDatabaseReactor
{
public:
  int goodbyes = 0;
  OdDbDatabaseReactor* detach = nullptr;
  void onDatabaseDestroying(const OdDbDatabase* db) override
  {
    ++goodbyes;
    OdDbDatabase* database = const_cast<OdDbDatabase*>(db);
    database->addRef();
    database->release();
    if (detach) database->removeDatabaseReactor(detach);
  }
};
}  // namespace

TEST_F(HeaderEventsTest, TheLastReleaseSaysGoodbyeOnceToTheAttachedOnly)
{
  db->removeDatabaseReactor(&recorder);
  OdStaticRxObject<Goodbye> first, second, detached;
  first.detach = &second;
  db->addDatabaseReactor(&first);
  db->addDatabaseReactor(&second);
  db->addDatabaseReactor(&detached);
  db->removeDatabaseReactor(&detached);
  OdDbDatabasePtr extra = db;
  db.release();
  EXPECT_EQ(0, first.goodbyes);  // another reference still holds it
  extra.release();
  EXPECT_EQ(1, first.goodbyes);
  EXPECT_EQ(0, second.goodbyes);  // detached by the first in its notice
  EXPECT_EQ(0, detached.goodbyes);
}

}  // namespace odDbHeaderEventsTestFile
}  // namespace
