// XrefBind, XrefDetach and XrefStatus through the scripted host on a drawing that references a
// saved drawing and a missing one; XrefExport inserting the saved drawing and exporting to DWF.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/xref/OdDbXrefOperations.h"
#include "database/xref/OdDbXrefResolution.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace xrefCommandsTestFile
{
using Lines = std::vector<std::string>;

// Runs the xref commands on a drawing whose references point at real files in the temp directory,
// so binding, detaching, exporting and saving work on drawings read from disk. SetUp writes a
// one-line drawing, a test attaches it and then calls resolveAllXrefs, without which the
// references have no loaded drawing behind them. Each command run is fed by a selection queued
// just before it, and is judged by its printed lines, the prompts recorded in the host and the
// state of the database afterwards. TearDown removes the shared file, while tests that write
// further files remove those themselves.
class XrefCommandsTest : public ExCustObjsTest
{
protected:
  void SetUp() override
  {
    ExCustObjsTest::SetUp();
    // The referenced drawing: one line, saved beside the test.
    OdDbDatabasePtr part = kit()->host().createDatabase(true);
    // The start point stays at the origin, so the line spans x from 0 to 1; the export test reads
    // the drawing extents from this.
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(part.get());
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    OdDbBlockTableRecord::castFrom(part->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(line.get());
    // The line is closed before the drawing is saved below.
    line.release();
    // The process id keeps test processes running at the same time from writing each other's file.
    m_path = testing::TempDir() + std::to_string(getpid()) + "_xref_part.dwg";
    // The stream is a temporary, so the file is flushed and closed when this statement ends and is
    // complete before a test attaches it.
    std::ofstream(m_path, std::ios::binary) << save(part.get(), 0, 23);
  }
  void TearDown() override
  {
    std::remove(m_path.c_str());
    ExCustObjsTest::TearDown();
  }
  // Creates the external block and one model space reference to it, but returns the id of the
  // block, not of the reference. Tests that must select the reference search model space for it.
  // Nothing is loaded here: resolveAllXrefs has to follow. The path is widened byte by byte, which
  // holds for ASCII paths.
  OdDbObjectId attach(const char16_t* name, const std::string& path)
  {
    OdDbBlockTableRecordPtr xref = attachXref(
        db.get(), OdString(std::u16string(path.begin(), path.end()).c_str()), OdString(name), false);
    const OdDbObjectId id = xref->objectId();
    xref.release();
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(id);
    OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(insert.get());
    return id;
  }
  OdDbObjectId addBlock(const char16_t* name)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
        ->add(block.get());
  }
  // Queues one selection set holding the ids in the given order. An empty list still queues a set,
  // which is how the tests reach the "Nothing selected" answers.
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // A reference in model space to a new ordinary block of the name.
  OdDbObjectId referenceOfABlock(const char16_t* name)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(addBlock(name));
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(reference.get());
  }
  // Opens the record for reading. It stays open as long as the returned pointer lives, so a call
  // used inside an expression closes it again at the end of the statement.
  static OdDbBlockTableRecordPtr block(const OdDbObjectId& id)
  {
    return OdDbBlockTableRecord::castFrom(id.openObject().get());
  }
  // The drawing written by SetUp; REFEDIT_SAVE overwrites this same file.
  std::string m_path;
};

TEST_F(XrefCommandsTest, StatusBindAndDetach)
{
  const OdDbObjectId plain = addBlock(u"PLAIN");
  const OdDbObjectId part = attach(u"PART", m_path);
  const OdDbObjectId missing = attach(u"GONE", "/nonexistent/mc-missing-xref.dwg");
  resolveAllXrefs(db.get(), false);
  const std::string missingPath = "/nonexistent/mc-missing-xref.dwg";

  // The ids are those of block records, not of references, and the output follows their order.
  select({plain, part, missing});
  // The whole report of a block is one printed entry with line breaks inside it, so three blocks
  // give three entries.
  const auto status = [](const char* name, const std::string& path, const char* state) {
    return std::string("name: \"") + name + "\"\n\nisUnloaded() = false\npathName()   = " + path +
           "\nxrefStatus() = " + state + "\n";
  };
  EXPECT_EQ((Lines{status("PLAIN", "", "NotAnXref"), status("PART", m_path, "Resolved"),
                   status("GONE", missingPath, "FileNotFound")}),
            run("XrefStatus"));

  // One line for the plain block and for the unresolved one, a question for the resolved one.
  const std::string question =
      "Select BindType for \"PART\" block (\"Bind\" or \"Insert\" ) or \"Cancel\" operation? <Bind>:";
  const struct
  {
    const char* answer;
    const char* said;
    bool bound;
  } choices[] = {{"Cancel", "\"PART\" block is skipped.", false},
                 {"Insert", "Used \"Insert\" for \"PART\" block.", true}};
  // "Cancel" has to come first: it leaves PART an external reference, so the second round can
  // still ask about it. After "Insert" PART is an ordinary block and the question would not come
  // again.
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.answer);
    select({plain, part, missing});
    // Prompts pile up over the runs, so the count taken here marks where those of this run begin.
    const size_t asked = host->io.prompts.size();
    EXPECT_EQ((Lines{"Selected block \"PLAIN\" is not from external reference.", choice.said,
                     "Selected block \"GONE\" is not resolved."}),
              run("XrefBind", {choice.answer}));
    EXPECT_EQ((Lines{"Select a block <done>:", question}),
              Lines(host->io.prompts.begin() + long(asked), host->io.prompts.end()));
    // Binding clears the attach flag of the block record, while skipping leaves it set.
    EXPECT_EQ(!choice.bound, block(part)->isFromXrefAttach());
  }

  // Only the first selected block is detached; a block that is no reference raises 105.
  select({missing, plain});
  run("XrefDetach");
  EXPECT_TRUE(missing.isErased());
  EXPECT_FALSE(plain.isErased());
  select({plain});
  // Caught by hand, not with EXPECT_THROW, because the error code has to be checked as well as the
  // type.
  try {
    run("XrefDetach");
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(OdResult(105), e.code());
  }
  select({});
  EXPECT_NO_THROW(run("XrefDetach"));
  // A selected object of another class is reported by its message and the walk goes on.
  select({db->getLayerZeroId(), plain});
  const Lines printed = run("XrefStatus");
  // The first entry is the message for the layer; its wording is left open, and only its presence
  // is checked.
  ASSERT_EQ(2u, printed.size());
  EXPECT_EQ(status("PLAIN", "", "NotAnXref"), printed[1]);
}
// XrefExport: the saved drawing becomes the block "Xref" with one reference in model space,
// the header's extents are those of the view, and a DWF 6 package is written.
TEST_F(XrefCommandsTest, XrefExportInsertsTheDrawingAndExportsDwf)
{
  const std::string dwf = testing::TempDir() + std::to_string(getpid()) + "_xref_export.dwf";
  // The answers go in prompt order: the drawing to insert, then the file to write.
  host->run("XrefExport", {m_path, dwf});
  EXPECT_EQ((Lines{"Select xref", "DWF path"}), host->io.prompts);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
  const OdDbObjectId xref = table->getAt(OdString(u"Xref"));
  ASSERT_FALSE(xref.isNull());
  int references = 0;
  OdDbBlockTableRecordPtr model = block(db->getModelSpaceId());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->entity().get());
    // Counting only references to the new block leaves out anything else in model space; a second
    // insertion would give 2 and fail.
    if (!reference.isNull() && reference->blockTableRecord() == xref) ++references;
  }
  EXPECT_EQ(1, references);
  EXPECT_NEAR(0.0, db->getEXTMIN().x, 1e-9);
  EXPECT_NEAR(1.0, db->getEXTMAX().x, 1e-9);
  std::ifstream file(dwf, std::ios::binary);
  // Twelve characters is the exact length of the header compared below. A shorter file leaves zero
  // characters in the string, so the comparison fails.
  std::string head(12, '\0');
  file.read(&head[0], 12);
  EXPECT_EQ("(DWF V06.00)", head);
  file.close();
  std::remove(dwf.c_str());
}
// REFEDIT_XREF_NESTED_BLOCK: an ordinary block is refused; in an external drawing holding a
// reference to its block "INNER", the block's line moves by (100, 200, 300) in the external
// drawing; an external drawing without a block reference has no nested block.
TEST_F(XrefCommandsTest, ANestedBlockOfAnExternalDrawingIsEditedInOneRun)
{
  OdDbDatabasePtr part = kit()->host().createDatabase(true);
  OdDbBlockTableRecordPtr inner = OdDbBlockTableRecord::createObject();
  inner->setName(OdString(u"INNER"));
  const OdDbObjectId innerId =
      OdDbBlockTable::castFrom(part->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(inner.get());
  // This line starts at the origin too, so its start point after the edit equals the displacement
  // itself.
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(part.get());
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  inner->appendEntity(line.get());
  line.release();
  // The block is closed before a reference to it is made and the drawing is saved.
  inner.release();
  OdDbBlockReferencePtr nested = OdDbBlockReference::createObject();
  nested->setDatabaseDefaults(part.get());
  nested->setBlockTableRecord(innerId);
  OdDbBlockTableRecord::castFrom(part->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(nested.get());
  nested.release();
  const std::string nestedPath = testing::TempDir() + std::to_string(getpid()) + "_xref_nested.dwg";
  std::ofstream(nestedPath, std::ios::binary) << save(part.get(), 0, 23);
  part.release();

  const OdDbObjectId withBlock = attach(u"NESTED", nestedPath);
  const OdDbObjectId plainPart = attach(u"PART", m_path);
  resolveAllXrefs(db.get(), false);
  // Finds the model space reference to a block returned by attach, giving the first match or a
  // null id if there is none.
  auto referenceTo = [&](const OdDbObjectId& blockId) {
    OdDbBlockTableRecordPtr model = block(db->getModelSpaceId());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->entity().get());
      if (!reference.isNull() && reference->blockTableRecord() == blockId) return it->objectId();
    }
    return OdDbObjectId();
  };
  const OdDbObjectId plainReferenceId = referenceOfABlock(u"PLAIN");
  select({plainReferenceId});
  EXPECT_EQ(Lines{"Selected object is not an external reference"}, run("REFEDIT_XREF_NESTED_BLOCK"));
  // The drawing behind PART holds only a line, so there is no reference inside it to follow.
  select({referenceTo(plainPart)});
  EXPECT_EQ(Lines{"Nested block not found"}, run("REFEDIT_XREF_NESTED_BLOCK"));
  select({});
  EXPECT_EQ(Lines{"Nothing selected"}, run("REFEDIT_XREF_NESTED_BLOCK"));

  select({referenceTo(withBlock)});
  EXPECT_TRUE(run("REFEDIT_XREF_NESTED_BLOCK").empty());
  // The edit is looked for in the loaded external drawing, not in its file, since this command is
  // not expected to have saved it.
  OdDbDatabase* external = block(withBlock)->xrefDatabase();
  ASSERT_NE(nullptr, external);
  // Looked up again by name: innerId belongs to the database that wrote the file, not to the one
  // loaded from it.
  const OdDbObjectId edited =
      OdDbBlockTable::castFrom(external->getBlockTableId().openObject().get())->getAt(OdString(u"INNER"));
  std::vector<OdGePoint3d> starts;
  OdDbBlockTableRecordPtr editedBlock = block(edited);
  for (OdDbObjectIteratorPtr it = editedBlock->newIterator(); !it->done(); it->step()) {
    OdDbLinePtr moved = OdDbLine::castFrom(it->entity().get());
    if (!moved.isNull()) starts.push_back(moved->startPoint());
  }
  // Exactly one line proves that the original was moved: a shifted copy left beside it would give
  // two.
  ASSERT_EQ(1u, starts.size());
  EXPECT_TRUE(starts[0].isEqualTo(OdGePoint3d(100, 200, 300))) << starts[0].x << "," << starts[0].y << "," << starts[0].z;
  std::remove(nestedPath.c_str());
}

// REFEDIT_SAVE: an ordinary block is refused; an external drawing changed in place is written
// back to its own file in the release it was read from, and read from there holds the change.
TEST_F(XrefCommandsTest, AnExternalDrawingIsSavedToItsOwnFile)
{
  select({});
  EXPECT_EQ(Lines{"Nothing selected"}, run("REFEDIT_SAVE"));
  const OdDbObjectId plainReferenceId = referenceOfABlock(u"PLAIN");
  select({plainReferenceId});
  EXPECT_EQ(Lines{"Selected object is not an external reference"}, run("REFEDIT_SAVE"));

  const OdDbObjectId part = attach(u"PART", m_path);
  resolveAllXrefs(db.get(), false);
  OdDbDatabase* external = block(part)->xrefDatabase();
  ASSERT_NE(nullptr, external);
  // Noted before the command runs, to be compared with the release of the file it writes.
  const OdInt32 release = external->originalFileVersion();
  // The circle exists only in the loaded drawing at this point; the file still holds just the
  // line.
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(external);
  circle->setRadius(3.0);
  OdDbBlockTableRecord::castFrom(external->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(circle.get());
  circle.release();
  OdDbObjectId reference;
  for (OdDbObjectIteratorPtr it = block(db->getModelSpaceId())->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr one = OdDbBlockReference::castFrom(it->entity().get());
    if (!one.isNull() && one->blockTableRecord() == part) reference = it->objectId();
  }
  select({reference});
  EXPECT_TRUE(run("REFEDIT_SAVE").empty());
  std::ifstream saved(m_path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  // Reading the bytes into a separate database shows what reached the disk, independent of the
  // drawing still loaded in memory.
  OdDbDatabasePtr back = read(bytes);
  EXPECT_EQ(release, back->originalFileVersion());
  std::vector<std::string> kinds;
  for (OdDbObjectIteratorPtr it = block(back->getModelSpaceId())->newIterator(); !it->done(); it->step())
    kinds.push_back(it->entity()->isA()->getClassName().ansiChars());
  // The full list is compared in drawing order, so a lost line, a missing circle or a duplicate
  // fails.
  EXPECT_EQ((Lines{"AcDbLine", "AcDbCircle"}), kinds);
}
}  // namespace xrefCommandsTestFile
}  // namespace
