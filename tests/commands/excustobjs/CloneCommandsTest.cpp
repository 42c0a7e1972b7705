// The clone, wblock and insert commands through the scripted host, with the files they write
// read back.
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbBlockTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace cloneCommandsTestFile
{
using Lines = std::vector<std::string>;
// What the kit's file-path request asks when the command gives no prompt.
const char kPathPrompt[] = "Enter name of file to open:";

class CloneCommandsTest : public ExCustObjsTest
{
protected:
  void TearDown() override
  {
    for (const std::string& path : m_files) std::remove(path.c_str());
    ExCustObjsTest::TearDown();
  }
  // A path in the test folder, removed at the end.
  std::string tempPath(const char* name)
  {
    m_files.push_back(testing::TempDir() + std::to_string(getpid()) + "_" + name);
    return m_files.back();
  }
  OdDbObjectId addLine(const OdDbObjectId& block, double y)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    line->setStartPoint(OdGePoint3d(0, y, 0));
    line->setEndPoint(OdGePoint3d(5, y, 0));
    return OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get())
        ->appendEntity(line.get());
  }
  OdDbObjectId addBlock(const char16_t* name)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    const OdDbObjectId id =
        OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
            ->add(block.get());
    block.release();
    addLine(id, 1);
    addLine(id, 2);
    return id;
  }
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // The prompts of the command's run.
  Lines promptsOf(const char* command, std::initializer_list<const char*> answers = {})
  {
    const size_t asked = host->io.prompts.size();
    run(command, answers);
    return Lines(host->io.prompts.begin() + long(asked), host->io.prompts.end());
  }
  static int entityCount(OdDbDatabase* database, const OdDbObjectId& blockId)
  {
    int count = 0;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) ++count;
    return count;
  }
  static OdDbObjectId blockNamed(OdDbDatabase* database, const OdString& name)
  {
    return OdDbBlockTable::castFrom(database->getBlockTableId().openObject().get())->getAt(name);
  }
  static OdDbDatabasePtr readFile(const std::string& path)
  {
    return kit()->host().readFile(OdString(std::u16string(path.begin(), path.end()).c_str()));
  }
  static bool exists(const std::string& path) { return std::ifstream(path).good(); }

private:
  std::vector<std::string> m_files;
};

TEST_F(CloneCommandsTest, AnEmptySelectionEndsEveryCommandAtOnce)
{
  for (const char* command : {"deepclone", "deepclone1", "wblockclone", "wblockCloneRecord", "proxyCloneTest",
                              "testRedirectedId"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Lines{""}, promptsOf(command));
  }
  for (const char* kind : {"Block", "Entities"}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ((Lines{"Enter type of record [Block/Database/Entities]:", ""}), promptsOf("wblock", {kind}));
  }
  EXPECT_FALSE(db->hasUndo());
  // No "block_30": nothing to walk.
  EXPECT_TRUE(promptsOf("wblockTest").empty());
}

TEST_F(CloneCommandsTest, DeepClonesStayInTheDrawing)
{
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId a = addLine(model, 0), b = addLine(model, 3);
  // All selected objects go under the owner the first one picks.
  select({a, b});
  run("deepclone");
  EXPECT_EQ(4, entityCount(db.get(), model));
  select({db->getLayerZeroId(), a});
  run("deepclone");
  EXPECT_EQ(4, entityCount(db.get(), model));

  // The block's entities into a new block named from the handle seed; two runs, two names.
  const OdDbObjectId block = addBlock(u"B");
  std::vector<OdString> names;
  for (int i = 0; i < 2; ++i) {
    const OdString name = OdString(u"ClonedBlock_") + odDbHandleToStr(db->handseed());
    select({block});
    run("deepclone1");
    const OdDbObjectId cloned = blockNamed(db.get(), name);
    ASSERT_FALSE(cloned.isNull()) << scriptedText(name);
    EXPECT_EQ(2, entityCount(db.get(), cloned));
    names.push_back(name);
  }
  EXPECT_NE(names[0], names[1]);
  // Not a block: the cast's error goes to the host's warning, nothing changes.
  const OdDbHandle seed = db->handseed();
  select({a});
  EXPECT_NO_THROW(run("deepclone1"));
  EXPECT_EQ(seed, db->handseed());
}

TEST_F(CloneCommandsTest, WblockClonesWriteNewDrawings)
{
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId a = addLine(model, 0), b = addLine(model, 3);
  const std::string lines = tempPath("wblockclone.dwg");
  select({a, b});
  EXPECT_EQ((Lines{"", kPathPrompt}), promptsOf("wblockclone", {lines.c_str()}));
  OdDbDatabasePtr written = readFile(lines);
  EXPECT_EQ(2, entityCount(written.get(), written->getModelSpaceId()));
  // A first object of neither kind writes an empty drawing.
  const std::string empty = tempPath("empty.dwg");
  select({db->getLayerZeroId(), a});
  run("wblockclone", {empty.c_str()});
  written = readFile(empty);
  EXPECT_EQ(0, entityCount(written.get(), written->getModelSpaceId()));

  // The record form writes only into a file that exists.
  const OdDbObjectId block = addBlock(u"B");
  const std::string missing = tempPath("missing.dwg");
  select({block});
  try {
    run("wblockCloneRecord", {missing.c_str()});
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eCantOpenFile, e.code());
  }
  EXPECT_FALSE(exists(missing));
  const OdString name = OdString(u"ClonedBlock_") + odDbHandleToStr(db->handseed());
  select({block});
  run("wblockCloneRecord", {empty.c_str()});
  written = readFile(empty);
  const OdDbObjectId cloned = blockNamed(written.get(), name);
  ASSERT_FALSE(cloned.isNull());
  EXPECT_EQ(2, entityCount(written.get(), cloned));

  // Only a proxy entity is copied: a line writes no file (nor does a missing folder).
  select({a});
  EXPECT_NO_THROW(run("proxyCloneTest"));
}

TEST_F(CloneCommandsTest, WblockOfABlockTheDrawingOrEntities)
{
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId a = addLine(model, 0);
  addLine(model, 3);
  const OdDbObjectId block = addBlock(u"block_30");
  const char* prompt = "Enter type of record [Block/Database/Entities]:";
  // A selected entity is no block: no path is asked.
  select({a});
  EXPECT_EQ((Lines{prompt, ""}), promptsOf("wblock", {"Block"}));

  const std::string blockFile = tempPath("block.dwg"), whole = tempPath("whole.dwg"),
                    chosen = tempPath("chosen.dwg");
  select({block});
  EXPECT_EQ((Lines{prompt, "", kPathPrompt}), promptsOf("wblock", {"Block", blockFile.c_str()}));
  OdDbDatabasePtr written = readFile(blockFile);
  EXPECT_EQ(2, entityCount(written.get(), written->getModelSpaceId()));

  EXPECT_EQ((Lines{prompt, kPathPrompt}), promptsOf("wblock", {"Database", whole.c_str()}));
  written = readFile(whole);
  EXPECT_EQ(2, entityCount(written.get(), written->getModelSpaceId()));
  EXPECT_FALSE(blockNamed(written.get(), OdString(u"block_30")).isNull());

  select({a});
  EXPECT_EQ((Lines{prompt, "", "Enter base point <Origin>:", kPathPrompt}),
            promptsOf("wblock", {"Entities", "2,3,0", chosen.c_str()}));
  written = readFile(chosen);
  EXPECT_EQ(1, entityCount(written.get(), written->getModelSpaceId()));
  EXPECT_EQ(OdGePoint3d(2, 3, 0), written->getINSBASE());

  // The wblock of "block_30" walked beside its source: nothing changes, nothing is printed.
  EXPECT_TRUE(run("wblockTest").empty());
  EXPECT_EQ(2, entityCount(db.get(), block));
}

TEST_F(CloneCommandsTest, InsertsMakeBlocksFromFiles)
{
  addLine(db->getModelSpaceId(), 0);
  addLine(db->getModelSpaceId(), 1);
  const std::string part = tempPath("part.dwg");
  run("wblock", {"Database", part.c_str()});

  run("testDbInsert", {part.c_str()});
  const OdDbObjectId inserted = blockNamed(db.get(), OdString(u"InsertedBlock1"));
  ASSERT_FALSE(inserted.isNull());
  EXPECT_EQ(2, entityCount(db.get(), inserted));

  // The block is named after the file; the reference takes the scale for all axes and the
  // rotation as typed.
  const std::string name = part.substr(part.rfind('/') + 1, part.size() - part.rfind('/') - 5);
  EXPECT_EQ((Lines{"Enter file name to insert:", "Specify insertion point:",
                   "Specify scale factor for XYZ axes <1>", "Specify rotation angle <0>"}),
            promptsOf("InsertEx", {part.c_str(), "4,5,0", "2", "1.5708"}));
  const OdDbObjectId block = blockNamed(db.get(), OdString(std::u16string(name.begin(), name.end()).c_str()));
  ASSERT_FALSE(block.isNull()) << name;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbObjectId last;
  for (OdDbObjectIteratorPtr it = model->createEntityIterator(); !it->done(); it->step())
    last = it->objectId();
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(last.openObject().get());
  ASSERT_FALSE(reference.isNull());
  EXPECT_EQ(block, reference->blockTableRecord());
  EXPECT_EQ(OdGePoint3d(4, 5, 0), reference->position());
  EXPECT_EQ(OdGeScale3d(2, 2, 2), reference->scaleFactors());
  EXPECT_EQ(1.5708, reference->rotation());

  // The redirection of a line's layer id is read twice; nothing changes.
  const OdDbHandle seed = db->handseed();
  select({last});
  EXPECT_TRUE(run("testRedirectedId").empty());
  EXPECT_EQ(seed, db->handseed());
}
}  // namespace cloneCommandsTestFile
}  // namespace
