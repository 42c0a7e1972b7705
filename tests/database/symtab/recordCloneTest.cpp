// Copied records put into their table: each duplicate-record mode, empty names, and the
// external-reference bind and merge forms.
#include <gtest/gtest.h>
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace
{
// A database whose id mapping answers the test's context, mode and external-reference block.
class CloneDatabase : public FakeDatabase
{
public:
  int context = 8;
  int mode = 1;
  OdDbObjectId xrefBlock;
  OdDbObjectId self;
  std::vector<OdDbCloneIdPair> assigned;
  std::vector<OdResult> warned;

  OdDbObjectId databaseId(OdDbDatabase*) override { return self; }
  OdDbDatabase* idMapDestination(OdDbIdMapping*) override { return db(); }
  OdDbObjectId idMapXrefBlockId(OdDbIdMapping*) override { return xrefBlock; }
  int idMapContext(OdDbIdMapping*) override { return context; }
  int idMapDuplicateRecordCloning(OdDbIdMapping*) override { return mode; }
  void idMapAssign(OdDbIdMapping*, const OdDbCloneIdPair& pair) override { assigned.push_back(pair); }
  OdString blockName(OdDbDatabase*, const OdDbObjectId&) override { return OD_T("X"); }
  void warningForObject(OdDbDatabase*, OdResult code, const OdDbObjectId&) override { warned.push_back(code); }
};

class RecordClone : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    fresh();
  }
  void TearDown() override
  {
    table.release();
    db.reset();
    DbModuleTest::TearDown();
  }
  // A new database holding an empty layer table.
  void fresh()
  {
    table.release();
    db.reset();
    db.reset(new CloneDatabase());
    db->enableUndo();
    db->self = db->add(OdDbLayerTableRecord::createObject().get());  // stands for the database object
    table = OdDbLayerTable::createObject();
    db->add(table.get());
  }

  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  // A copy as the clone pass leaves it: resident in the destination, not yet owned.
  OdDbLayerTableRecordPtr copyNamed(const OdString& name)
  {
    OdDbLayerTableRecordPtr copy = OdDbLayerTableRecord::createObject();
    copy->setName(name);
    db->add(copy.get());
    return copy;
  }
  OdDbCloneIdPair pairFor(const OdDbObject* copy)
  {
    OdDbCloneIdPair pair;
    pair.key = source;
    pair.value = copy->objectId();
    pair.cloned = true;
    return pair;
  }

  std::unique_ptr<CloneDatabase> db;
  OdDbLayerTablePtr table;
  OdDbObjectId source = OdDbObjectId();
};

TEST_F(RecordClone, DuplicateNamesFollowTheMappingMode)
{
  struct Case
  {
    int mode;
    const char16_t* held;     // a record the table holds before the copy comes
    const char16_t* copied;   // the copy's name
    const char16_t* result;   // the copy's name afterwards
    bool appended;            // the copy is in the table under its own id
  };
  const Case cases[] = {
      {1, u"Other", u"Walls", u"Walls", true},
      {1, u"WALLS", u"Walls", u"Walls", false},
      {4, u"Other", u"Walls", u"$0$Walls", true},
      {4, u"$0$Walls", u"Walls", u"$1$Walls", true},
      {5, u"Other", u"$3$Walls", u"Walls", true},
      {5, u"Other", u"Walls", u"Walls", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " copy " << narrow(c.copied));
    fresh();
    db->mode = c.mode;
    const OdDbObjectId held = addLayer(c.held);
    OdDbLayerTableRecordPtr copy = copyNamed(c.copied);
    OdDbCloneIdPair pair = pairFor(copy.get());
    copy->appendToOwner(pair, table.get(), nullptr);
    EXPECT_EQ(narrow(c.result), narrow(copy->getName()));
    if (c.appended) {
      EXPECT_EQ(table->objectId(), copy->ownerId());
      EXPECT_EQ(copy->objectId(), table->getAt(copy->getName()));
      EXPECT_EQ(copy->objectId(), pair.value);
      EXPECT_TRUE(db->assigned.empty());
    } else {
      // The copy gives way: the pair names the held record, the database object owns the copy.
      EXPECT_EQ(held, pair.value);
      EXPECT_FALSE(pair.cloned);
      ASSERT_EQ(1u, db->assigned.size());
      EXPECT_EQ(held, db->assigned[0].value);
      EXPECT_EQ(db->self, copy->ownerId());
        EXPECT_EQ(held, table->getAt(c.held));
    }
  }
}

TEST_F(RecordClone, ReplaceModeSwapsTheCopyIntoTheHeldRecordsId)
{
  db->mode = 2;
  const OdDbObjectId held = addLayer(OD_T("Walls"));
  OdDbLayerTableRecordPtr copy = copyNamed(OD_T("WALLS"));
  copy->setIsFrozen(true);
  OdDbCloneIdPair pair = pairFor(copy.get());
  copy->appendToOwner(pair, table.get(), nullptr);
  EXPECT_EQ(held, pair.value);
  EXPECT_EQ(held, copy->objectId());
  ASSERT_EQ(1u, db->assigned.size());
  // The table's entry of the name is now the copy.
  OdDbLayerTableRecordPtr now = table->getAt(OD_T("walls"), OdDbObject::kForRead);
  EXPECT_EQ(copy.get(), now.get());
  EXPECT_EQ(table->objectId(), copy->ownerId());
}

TEST_F(RecordClone, EmptyNameIsWarnedAndGenerated)
{
  OdDbLayerTableRecordPtr copy = OdDbLayerTableRecord::createObject();
  db->add(copy.get());
  OdDbCloneIdPair pair = pairFor(copy.get());
  copy->appendToOwner(pair, table.get(), nullptr);
  ASSERT_EQ(1u, db->warned.size());
  EXPECT_EQ(eEmptyRecordName, db->warned[0]);
  EXPECT_EQ(narrow(odDbGeneratedRecordName(copy->objectId())), narrow(copy->getName()));
  EXPECT_EQ(copy->objectId(), table->getAt(copy->getName()));
}

TEST_F(RecordClone, ExternalReferenceBindAndMergeNames)
{
  db->xrefBlock = addLayer(OD_T("stands for the block"));
  // Bind: X$0$L is taken, so the copy becomes X$1$L.
  db->context = 3;
  db->mode = 3;
  addLayer(OD_T("X$0$L"));
  OdDbLayerTableRecordPtr bound = copyNamed(OD_T("L"));
  OdDbCloneIdPair pair = pairFor(bound.get());
  bound->appendToOwner(pair, table.get(), nullptr);
  EXPECT_EQ("X$1$L", narrow(bound->getName()));
  EXPECT_FALSE(bound->isDependent());

  // Merge: X|M, dependent on the block and resolved.
  db->context = 4;
  db->mode = 1;
  OdDbLayerTableRecordPtr merged = copyNamed(OD_T("M"));
  pair = pairFor(merged.get());
  merged->appendToOwner(pair, table.get(), nullptr);
  EXPECT_EQ("X|M", narrow(merged->getName()));
  EXPECT_TRUE(merged->isDependent());
  EXPECT_TRUE(merged->isResolved());
  EXPECT_EQ(db->xrefBlock, merged->xrefBlockId());
  EXPECT_EQ(merged->objectId(), table->getAt(OD_T("x|m")));

  // Insert of an external reference: the name is kept.
  db->context = 9;
  OdDbLayerTableRecordPtr inserted = copyNamed(OD_T("N"));
  pair = pairFor(inserted.get());
  inserted->appendToOwner(pair, table.get(), nullptr);
  EXPECT_EQ("N", narrow(inserted->getName()));
  EXPECT_EQ(table->objectId(), inserted->ownerId());
}

TEST_F(RecordClone, RecordThatDeclinesManglingMapsOntoTheHeldOne)
{
  OdDbRegAppTablePtr apps = OdDbRegAppTable::createObject();
  db->add(apps.get());
  OdDbRegAppTableRecordPtr held = OdDbRegAppTableRecord::createObject();
  held->setName(OD_T("APP"));
  const OdDbObjectId heldId = apps->add(held.get());
  db->mode = 4;
  OdDbRegAppTableRecordPtr copy = OdDbRegAppTableRecord::createObject();
  copy->setName(OD_T("APP"));
  db->add(copy.get());
  OdDbCloneIdPair pair = pairFor(copy.get());
  copy->appendToOwner(pair, apps.get(), nullptr);
  EXPECT_EQ("APP", narrow(copy->getName()));
  EXPECT_EQ(heldId, pair.value);
  EXPECT_EQ(db->self, copy->ownerId());
}

TEST_F(RecordClone, OwnersThatAreNoTableKeepTheObjectRule)
{
  OdDbLayerTableRecordPtr copy = copyNamed(OD_T("Walls"));
  OdDbLayerTableRecordPtr notATable = copyNamed(OD_T("Other"));
  OdDbCloneIdPair pair = pairFor(copy.get());
  EXPECT_EQ(eInvalidOwnerObject, codeOf([&] { copy->appendToOwner(pair, notATable.get(), nullptr); }));
}
}  // namespace
