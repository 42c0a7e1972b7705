// Dictionaries made on demand and the repair of the fundamental objects: a new database is
// reported, repaired, and then passes its own check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbFontTable.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "tests/database/core/database/CoreModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbFundamentalsTestFile {

namespace {
class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(text(name) + "|" + text(value) + "|" + text(validation) + "|" + text(defaultValue));
  }
  static std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }
  std::vector<std::string> lines;
};

class PlainObject : public OdDbObject
{
public:
  explicit PlainObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};

class FundamentalsTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    db = OdDbDatabase::createObject();
  }
  void TearDown() override
  {
    db.release();
    CoreModuleTest::TearDown();
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  OdDbDictionaryPtr named() const
  {
    return OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead).get());
  }
  // Stands in for the registered-application table, whose class needs the database module.
  void addRegAppTable()
  {
    OdDbObjectPtr table(new OdObjectWithImpl<PlainObject, OdDbObjectImpl>(), kOdRxObjAttach);
    impl()->m_tableIds[kRegAppTable] = db->addObject(table.get());
  }
  void addNamedDictionary()
  {
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    impl()->m_namedObjectsDictionaryId = db->addObject(d.get());
  }
  OdDbDatabasePtr db;
};
}  // namespace

TEST_F(FundamentalsTest, DictionariesAreMadeOnlyWhenAsked)
{
  EXPECT_TRUE(db->getLayoutDictionaryId(true).isNull());  // no named-objects dictionary yet
  addNamedDictionary();
  EXPECT_TRUE(db->getLayoutDictionaryId(false).isNull());
  EXPECT_EQ(0u, named()->numEntries());
  OdDbObjectId layouts = db->getLayoutDictionaryId(true);
  ASSERT_FALSE(layouts.isNull());
  EXPECT_EQ(layouts, named()->getAt(OdString(OD_T("ACAD_LAYOUT"))));
  EXPECT_EQ(db->getNamedObjectsDictionaryId(), layouts.openObject()->ownerId());
  EXPECT_EQ(layouts, db->getLayoutDictionaryId(true));
  EXPECT_EQ(2u, db->idCount());
  // An erased one is replaced.
  layouts.openObject(OdDbObject::kForWrite)->erase();
  OdDbObjectId again = db->getLayoutDictionaryId(true);
  EXPECT_NE(layouts, again);
  EXPECT_FALSE(again.isErased());
}

TEST_F(FundamentalsTest, CheckWithoutRepairReportsAndChangesNothing)
{
  RecordingAudit audit;
  impl()->repairFundamentals(&audit, true);  // the audit's own fix flag (off) decides
  EXPECT_EQ(4, audit.numErrors());
  EXPECT_EQ(0, audit.numFixes());
  EXPECT_EQ(0u, db->idCount());
  ASSERT_EQ(4u, audit.lines.size());
  EXPECT_EQ("Database|Named objects Dictionary missing||Created", audit.lines[0]);
  EXPECT_EQ("Database|ACAD_GROUP dictionary missing||Created", audit.lines[1]);
  EXPECT_EQ("Database|ACAD_MLINESTYLE dictionary missing||Created", audit.lines[2]);
  EXPECT_EQ("Database|RegApp Table missing||Created", audit.lines[3]);
}

TEST_F(FundamentalsTest, RepairedDatabasePassesItsOwnCheck)
{
  addRegAppTable();
  RecordingAudit audit;
  audit.setFixErrors(true);
  impl()->repairFundamentals(&audit, false);
  // The named-objects dictionary is reported; the dictionaries asked for with creation come
  // silently, the multiline style dictionary with its style "Standard".
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
  ASSERT_EQ(1u, audit.lines.size());
  OdDbDictionaryPtr styles = OdDbDictionary::castFrom(db->getMLineStyleDictionaryId(false).openObject().get());
  ASSERT_FALSE(styles.isNull());
  const OdDbObjectId standard = styles->getAt(OdString(OD_T("Standard")));
  EXPECT_FALSE(standard.isNull());
  ASSERT_TRUE(db->getNamedObjectsDictionaryId().isValid());
  EXPECT_EQ(2u, named()->numEntries());
  OdDbDictionaryPtr groups = OdDbDictionary::castFrom(db->getGroupDictionaryId(false).openObject().get());
  ASSERT_FALSE(groups.isNull());
  EXPECT_EQ(1, groups->mergeStyle());
  EXPECT_EQ(db->getNamedObjectsDictionaryId(), groups->ownerId());

  RecordingAudit second;
  second.setFixErrors(true);
  impl()->repairFundamentals(&second, false);
  EXPECT_EQ(0, second.numErrors());
  EXPECT_TRUE(second.lines.empty());
  EXPECT_EQ(5u, db->idCount());

  // A style dictionary without "Standard" is reported and given one.
  styles->upgradeOpen();
  styles->remove(OdString(OD_T("Standard")));
  styles.release();
  RecordingAudit third;
  third.setFixErrors(true);
  impl()->repairFundamentals(&third, false);
  ASSERT_EQ(1u, third.lines.size());
  EXPECT_EQ("MLineStyle Standard missing||Created", third.lines[0].substr(third.lines[0].find('|') + 1));
}

TEST_F(FundamentalsTest, RepairWithoutAuditInformationReportsNothing)
{
  addRegAppTable();
  impl()->repairFundamentals(nullptr, false);
  EXPECT_EQ(1u, db->idCount());
  impl()->repairFundamentals(nullptr, true);
  EXPECT_EQ(5u, db->idCount());
}

TEST_F(FundamentalsTest, RegisteredApplicationAndFontTablesAreMade)
{
  RecordingAudit audit;
  audit.setFixErrors(true);
  impl()->repairFundamentals(&audit, false);
  EXPECT_EQ(2, audit.numErrors());  // the named-objects dictionary and the table
  // The new table registers "ACAD".
  EXPECT_FALSE(db->getRegAppAcadId().isNull());
  ASSERT_FALSE(db->getRegAppTableId().isNull());
  EXPECT_EQ(OdDbRegAppTable::desc(), db->getRegAppTableId().openObject()->isA());
  // The kit's own classes stay out of the drawing's class list.
  EXPECT_EQ(0u, db->classDictionary()->entryCount());

  OdDbObjectPtr first = db->fontTable();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(OdDbFontTable::desc(), first->isA());
  OdDbObjectId id = first->objectId();
  first.release();
  EXPECT_EQ(id, db->fontTable()->objectId());
}

TEST_F(FundamentalsTest, MultilineStyleEntryThatIsNoDictionaryIsReplaced)
{
  addRegAppTable();
  addNamedDictionary();
  OdDbObjectPtr stranger(new OdObjectWithImpl<PlainObject, OdDbObjectImpl>(), kOdRxObjAttach);
  OdDbDictionaryPtr nod = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  nod->setAt(OdString(OD_T("ACAD_MLINESTYLE")), stranger.get());
  nod.release();
  RecordingAudit audit;
  audit.setFixErrors(true);
  impl()->repairFundamentals(&audit, false);
  EXPECT_EQ(2, audit.numErrors());  // the multiline styles and "Standard"; the group dictionary comes silently
  OdDbObjectPtr styles = db->getMLineStyleDictionaryId(false).openObject();
  EXPECT_FALSE(OdDbDictionary::castFrom(styles.get()).isNull());
}


}  // namespace odDbFundamentalsTestFile
}  // namespace
