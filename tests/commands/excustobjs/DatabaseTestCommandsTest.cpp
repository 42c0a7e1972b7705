// CompoundIdTest, TransactionPerformanceTest and ExplodeToBlockTest through the scripted host.
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace databaseTestCommandsTestFile
{
class DatabaseTestCommandsTest : public ExCustObjsTest
{
protected:
  static std::vector<OdDbEntityPtr> entitiesOf(const OdDbObjectId& blockId)
  {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step())
      found.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
    return found;
  }
  OdDbObjectId blockNamed(OdDbDatabase* database, const char16_t* name)
  {
    return OdDbBlockTable::castFrom(database->getBlockTableId().openObject().get())->getAt(OdString(name));
  }
};

TEST_F(DatabaseTestCommandsTest, CompoundIdTestBuildsTwoNestedBlocks)
{
  EXPECT_TRUE(run("CompoundIdTest").empty());
  const std::vector<OdDbEntityPtr> lines = entitiesOf(blockNamed(db.get(), u"BLOCK1"));
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), OdDbLine::castFrom(lines[0].get())->endPoint());
  const std::vector<OdDbEntityPtr> inner = entitiesOf(blockNamed(db.get(), u"BLOCK2"));
  ASSERT_EQ(1u, inner.size());
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(inner[0].get());
  ASSERT_FALSE(reference.isNull());
  EXPECT_EQ(blockNamed(db.get(), u"BLOCK1"), reference->blockTableRecord());
  // Rotated by 1 radian, scaled by 2, moved by (10,0,0): (1,0,0) lands at 10 + 2 (cos 1, sin 1).
  const OdGePoint3d moved = OdGePoint3d(1, 0, 0).transformBy(reference->blockTransform());
  EXPECT_NEAR(10 + 2 * std::cos(1.0), moved.x, 1e-9);
  EXPECT_NEAR(2 * std::sin(1.0), moved.y, 1e-9);
  const std::vector<OdDbEntityPtr> model = entitiesOf(db->getModelSpaceId());
  ASSERT_EQ(1u, model.size());
  EXPECT_EQ(blockNamed(db.get(), u"BLOCK2"),
            OdDbBlockReference::castFrom(model[0].get())->blockTableRecord());
  // The names are taken now: a second run stops at the block table's refusal.
  EXPECT_THROW(run("CompoundIdTest"), OdError);
}

TEST_F(DatabaseTestCommandsTest, TransactionPerformanceTestClonesALineInOneTransaction)
{
  // The command's 50000 clones take minutes here (each append records the whole block for
  // undo): its body runs with fewer.
  ASSERT_FALSE(odedCommandStack()->lookupCommand(OdString(u"TransactionPerformanceTest"), 3).isNull());
  exCustCloneInOneTransaction(db.get(), 300);
  const std::vector<OdDbEntityPtr> lines = entitiesOf(db->getModelSpaceId());
  ASSERT_EQ(300u, lines.size());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), OdDbLine::castFrom(lines.back().get())->endPoint());
  EXPECT_EQ(0, db->numActiveTransactions());
}

TEST_F(DatabaseTestCommandsTest, ExplodeToBlockTestExplodesOneLevelIntoAFile)
{
  // An inner block with a line, an outer one holding a reference to it, placed in model space.
  OdDbBlockTablePtr table =
      OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  auto addBlock = [&table](const char16_t* name) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return table->add(block.get());
  };
  const OdDbObjectId inner = addBlock(u"INNER"), outer = addBlock(u"OUTER");
  table.release();
  auto append = [](const OdDbObjectId& owner, OdDbEntity* entity) {
    OdDbBlockTableRecord::castFrom(owner.openObject(OdDbObject::kForWrite).get())->appendEntity(entity);
  };
  OdDbLinePtr line = OdDbLine::createObject();
  append(inner, line.get());
  line.release();
  OdDbBlockReferencePtr nested = OdDbBlockReference::createObject();
  nested->setBlockTableRecord(inner);
  append(outer, nested.get());
  nested.release();
  OdDbBlockReferencePtr placed = OdDbBlockReference::createObject();
  placed->setBlockTableRecord(outer);
  append(db->getModelSpaceId(), placed.get());
  placed.release();

  // The fixed path names the folder "c:" of the current folder on this platform: made in a
  // folder of the test's own, without it the write fails.
  char folder[] = "/tmp/mc_explode_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  struct Back
  {
    char previous[4096];
    bool moved = false;
    ~Back()
    {
      if (moved && chdir(previous) != 0) ADD_FAILURE() << "cannot return to " << previous;
    }
  } back;
  ASSERT_NE(nullptr, getcwd(back.previous, sizeof back.previous));
  ASSERT_EQ(0, chdir(folder));
  back.moved = true;
  try {
    run("ExplodeToBlockTest");
    ADD_FAILURE() << "no error without the folder";
  } catch (const OdError& e) {
    EXPECT_EQ(eCantOpenFile, e.code());
  }
  ASSERT_EQ(0, mkdir("c:", 0700));
  EXPECT_NO_THROW(run("ExplodeToBlockTest"));
  const std::string written = std::string(folder) + "/c:/explodeBlockReferences_3_01.dwg";
  ASSERT_EQ(0, chdir(back.previous));
  back.moved = false;
  OdDbDatabasePtr exploded =
      kit()->host().readFile(OdString(std::u16string(written.begin(), written.end()).c_str()));
  std::remove(written.c_str());
  rmdir((std::string(folder) + "/c:").c_str());
  rmdir(folder);
  // One level: the nested reference, not its line.
  const std::vector<OdDbEntityPtr> pieces = entitiesOf(exploded->getModelSpaceId());
  ASSERT_EQ(1u, pieces.size());
  EXPECT_FALSE(OdDbBlockReference::castFrom(pieces[0].get()).isNull());
}
}  // namespace databaseTestCommandsTestFile
}  // namespace
