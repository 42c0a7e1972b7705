#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbClassNumbers.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace
{
class ClassNumbersTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    database = coreNewDatabase();
    a = OdResBuf::desc();
    b = OdDbFiler::desc();
    c = OdDbDwgFiler::desc();
    d = OdDbFilerController::desc();
  }
  OdRxClassesDictionaryImpl& classes() { return OdDbDatabaseImpl::getImpl(database.get())->m_classDictionary; }
  OdRxClass* at(OdUInt32 id) { return static_cast<OdRxClass*>(classes().valueById(id).get()); }
  OdUInt32 idOf(OdRxClass* cls) { return classes().idOfKey(cls->getClassName()); }
  OdDbDatabasePtr database;
  OdRxClass* a = nullptr;
  OdRxClass* b = nullptr;
  OdRxClass* c = nullptr;
  OdRxClass* d = nullptr;
};

TEST_F(ClassNumbersTest, NumberBeyondTheEndFillsPlaceholders)
{
  odDbAddClass(database.get(), a, false);
  odDbAddClass(database.get(), b, false);
  odDbAddClass(database.get(), c, false);
  odDbSetClassAtNumber(database.get(), 505, d);
  EXPECT_EQ(6u, classes().items().size());
  EXPECT_EQ(a, at(3));  // placeholders hold the class of id 0
  EXPECT_EQ(a, at(4));
  EXPECT_EQ(d, at(5));
  EXPECT_EQ(0u, idOf(a));  // reachable by id only
  EXPECT_EQ(5u, idOf(d));
}

TEST_F(ClassNumbersTest, NextNumberAppendsAndPresentClassMovesToTheEnd)
{
  odDbAddClass(database.get(), a, false);
  odDbAddClass(database.get(), b, false);
  odDbAddClass(database.get(), c, false);
  odDbSetClassAtNumber(database.get(), 501, d);  // not present: appended at 3
  EXPECT_EQ(3u, idOf(d));
  odDbSetClassAtNumber(database.get(), 501, b);  // present at 1: moved to the end
  EXPECT_EQ(4u, idOf(b));
  EXPECT_EQ(b, at(1));
  EXPECT_EQ(b, at(4));
  // Adding without the move flag leaves a present class where it is.
  size_t before = classes().items().size();
  odDbAddClass(database.get(), c, false);
  EXPECT_EQ(before, classes().items().size());
  odDbAddClass(database.get(), c, true);
  EXPECT_EQ(before + 1, classes().items().size());
  EXPECT_EQ(OdUInt32(before), idOf(c));
}

TEST_F(ClassNumbersTest, EmptyDictionary)
{
  odDbSetClassAtNumber(database.get(), 500, a);
  EXPECT_EQ(0u, idOf(a));
  OdDbDatabasePtr empty = coreNewDatabase();
  EXPECT_THROW(odDbSetClassAtNumber(empty.get(), 501, a), OdError);
}

TEST_F(ClassNumbersTest, ControllerConvertsNumbersAndResolvesFileClasses)
{
  OdSmartPtr<OdDbDatabaseFilerController> controller =
      OdRxObjectImpl<OdDbDatabaseFilerController>::createObject();
  controller->setDatabase(database.get());
  odDbAddClass(database.get(), a, false);
  controller->resolveClass(b, 503);  // placeholders at 1 and 2
  EXPECT_EQ(b, controller->classByNumber(503));
  EXPECT_EQ(503u, controller->numberOfClass(b));
  EXPECT_EQ(nullptr, controller->classByNumber(499));
  EXPECT_EQ(nullptr, controller->classByNumber(600));
  EXPECT_THROW(controller->numberOfClass(c), OdError);
  controller->resolveClass(c, -1);
  EXPECT_EQ(504u, controller->numberOfClass(c));
  controller->setDatabase(nullptr);
}

}  // namespace
