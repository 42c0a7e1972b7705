// The block table: model space and paper space apart from the ordinary records.
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class BlockTableTest : public SymtabDrawingTest
{
protected:
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    real->enableUndo();
    table = OdDbBlockTable::createObject();
    tableId = add(table.get());
  }
  void TearDown() override
  {
    table.release();
    SymtabDrawingTest::TearDown();
  }
  OdDbObjectId addBlock(const OdString& name)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  OdDbBlockTableImpl* impl() { return static_cast<OdDbBlockTableImpl*>(table->tableImpl()); }
  std::string walk(bool atBeginning, bool forward)
  {
    std::string seen;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(atBeginning); !it->done(); it->step(forward)) {
      OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead, true);
      seen += record.isNull() ? std::string("-") : std::string(record->getName().ansiChars());
      seen += ",";
    }
    return seen;
  }

  OdDbBlockTablePtr table;
  OdDbObjectId tableId;
};

TEST_F(BlockTableTest, SpecialRecordsStayOutOfTheListAndComeFirst)
{
  EXPECT_TRUE(table->has(OD_T("*MODEL_SPACE")));  // whether or not it exists
  EXPECT_TRUE(table->has(OD_T("*paper_space")));
  EXPECT_EQ("-,-,", walk(true, true));  // the special positions are visited even when empty
  const OdDbObjectId model = addBlock(OD_T("*Model_Space"));
  const OdDbObjectId paper = addBlock(OD_T("*Paper_Space"));
  EXPECT_EQ(model, impl()->modelSpaceId());
  EXPECT_EQ(paper, impl()->paperSpaceId());
  EXPECT_TRUE(impl()->m_items.isEmpty());
  EXPECT_EQ(tableId, model.stub()->ownerId());
  EXPECT_EQ("*Model_Space,*Paper_Space,", walk(true, true));
  EXPECT_EQ("*Paper_Space,*Model_Space,", walk(false, false));

  const OdDbObjectId a = addBlock(OD_T("A"));
  const OdDbObjectId anonymous = addBlock(OD_T("*U"));
  EXPECT_TRUE(static_cast<OdDbBlockTableRecordImpl*>(odDbRecordImpl(anonymous.openObject().get()))->isAnonymous());
  // Named by its kind alone, it is numbered by the list position it took.
  EXPECT_EQ("*Model_Space,*Paper_Space,A,*U1,", walk(true, true));
  EXPECT_EQ("*U1,A,*Paper_Space,*Model_Space,", walk(false, false));
  EXPECT_EQ(model, table->getAt(OD_T("*MODEL_space")));
  EXPECT_EQ(a, table->getAt(OD_T("a")));
  EXPECT_TRUE(table->has(model));
  EXPECT_FALSE(table->has(OdDbObjectId()));

  // Renamed, the model space record is found by id under its new name, opened under the fixed one.
  odDbRecordImpl(model.openObject(OdDbObject::kForWrite).get())->setNameField(OD_T("Elsewhere"));
  EXPECT_EQ(model, table->getAt(OD_T("ELSEWHERE")));
  EXPECT_EQ(model, table->getAt(OD_T("*model_space"), OdDbObject::kForRead)->objectId());

  // A second model space name goes to the ordinary list.
  const OdDbObjectId second = addBlock(OD_T("*Model_Space"));
  EXPECT_EQ(model, impl()->modelSpaceId());
  EXPECT_EQ(2, impl()->indexOfId(second));

  OdDbSymbolTableIteratorPtr it = table->newIterator();
  EXPECT_TRUE(it->seek(a));
  EXPECT_EQ(a, it->getRecordId());
  EXPECT_TRUE(it->seek(paper));
  EXPECT_EQ(paper, it->getRecordId());
  it->step();
  EXPECT_EQ(a, it->getRecordId());
}

TEST_F(BlockTableTest, ErasedPaperSpaceIsStillVisited)
{
  addBlock(OD_T("*Model_Space"));
  const OdDbObjectId paper = addBlock(OD_T("*Paper_Space"));
  const OdDbObjectId a = addBlock(OD_T("A"));
  ASSERT_EQ(eOk, paper.openObject(OdDbObject::kForWrite)->erase());
  ASSERT_EQ(eOk, a.openObject(OdDbObject::kForWrite)->erase());
  EXPECT_EQ("*Model_Space,*Paper_Space,", walk(true, true));
}

TEST_F(BlockTableTest, DwgFilesTheSpecialIdsAfterTheList)
{
  const OdDbObjectId model = addBlock(OD_T("*Model_Space"));
  const OdDbObjectId paper = addBlock(OD_T("*Paper_Space"));
  const OdDbObjectId a = addBlock(OD_T("A"));
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create();
  table->writeDwgFields(filer.get());
  const std::string sig = filer->signature();
  EXPECT_EQ("lSOO", sig.substr(sig.size() - 4));
  filer->rewind();
  OdDbBlockTablePtr back = OdDbBlockTable::createObject();
  add(back.get());
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  OdDbBlockTableImpl* read = static_cast<OdDbBlockTableImpl*>(back->tableImpl());
  EXPECT_EQ(model, read->modelSpaceId());
  EXPECT_EQ(paper, read->paperSpaceId());
  EXPECT_EQ(a, back->getAt(OD_T("A")));
}

TEST_F(BlockTableTest, AuditRemovesSpecialRecordsFromTheListAndRepairsTheirNames)
{
  const OdDbObjectId model = addBlock(OD_T("*Model_Space"));
  const OdDbObjectId paper = addBlock(OD_T("*Paper_Space"));
  impl()->appendItemUnsorted(model);
  odDbRecordImpl(paper.openObject(OdDbObject::kForWrite).get())->setNameField(OD_T("Layout1"));
  const AuditRun audit = auditRun(true);
  impl()->audit(audit.info());
  EXPECT_EQ(2, audit.found());
  EXPECT_EQ(2, audit.fixed());
  ASSERT_EQ(1u, impl()->m_items.size());
  EXPECT_TRUE(impl()->m_items[0].m_id.isNull());
  EXPECT_EQ(OdString(OD_T("*Paper_Space")), odDbSymbolTableRecordName(paper));
}

TEST_F(BlockTableTest, RefusesOtherRecordsAndNothing)
{
  EXPECT_EQ(eInvalidInput, codeOf([&] { table->add(nullptr); }));
  OdDbSymbolTableRecordPtr layer = OdDbRegAppTableRecord::createObject();
  ASSERT_FALSE(layer.isNull());
  layer->setName(OD_T("L"));
  EXPECT_NE(eOk, codeOf([&] { table->add(layer.get()); }));
}

TEST_F(BlockTableTest, SwappingThePaperSpaceKeepsTheOldOneInTheList)
{
  const OdDbObjectId model = addBlock(OD_T("*Model_Space"));
  const OdDbObjectId paper = addBlock(OD_T("*Paper_Space"));
  const OdDbObjectId a = addBlock(OD_T("A"));
  // A numbered paper space name is the table's to give: a file's name is taken as it is.
  OdDbBlockTableRecordPtr numbered = OdDbBlockTableRecord::createObject();
  odDbRecordImpl(numbered.get())->setNameField(OD_T("*Paper_Space0"));
  const OdDbObjectId layout = table->add(numbered.get());
  numbered.release();
  addBlock(OD_T("B"));
  odDbSwapPaperSpaceBlock(table.get(), layout);
  EXPECT_EQ(layout, impl()->paperSpaceId());
  EXPECT_EQ(model, impl()->modelSpaceId());
  EXPECT_EQ(paper, impl()->m_items[1].m_id);
  // The names go with the places: the paper space is "*Paper_Space", the old one numbered.
  EXPECT_EQ("*Model_Space,*Paper_Space,A,*Paper_Space0,B,", walk(true, true));
  EXPECT_EQ(a, table->getAt(OD_T("a")));
  EXPECT_EQ(layout, table->getAt(OD_T("*Paper_Space"), OdDbObject::kForRead)->objectId());
  // Ids outside the ordinary list are refused, the special ones included.
  EXPECT_EQ(eInvalidDrawing, codeOf([&] { odDbSwapPaperSpaceBlock(table.get(), model); }));
  EXPECT_EQ(eInvalidDrawing, codeOf([&] { odDbSwapPaperSpaceBlock(table.get(), OdDbObjectId()); }));
  EXPECT_EQ(layout, impl()->paperSpaceId());
}

TEST(BlockTableNames, SpaceNamesFollowTheRelease)
{
  const struct
  {
    const char16_t* name;
    OdInt32 version;
    bool model, paper;
  } cases[] = {
      {u"*Model_Space", 29, true, false}, {u"*MODEL_SPACE", 23, true, false}, {u"$MODEL_SPACE", 23, false, false},
      {u"$model_space", 16, true, false}, {u"*Model_Space", 16, false, false}, {u"*paper_space", 17, false, true},
      {u"$PAPER_SPACE", 15, false, true}, {u"*Paper_Space1", 29, false, false}, {u"", 29, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.model, odDbIsModelSpaceName(OdString(c.name), c.version)) << OdString(c.name).ansiChars() << c.version;
    EXPECT_EQ(c.paper, odDbIsPaperSpaceName(OdString(c.name), c.version)) << OdString(c.name).ansiChars() << c.version;
  }
}

// Anonymous records added under their bare kind take the list position they are about to
// take as their number, or the next free one when a record holds that full name already;
// each keeps its kind as its base name (a second plain "*X" failed with 104).
TEST_F(BlockTableTest, AnonymousRecordsAddedUnderTheirKindGetNamesOfTheirOwn)
{
  addBlock(OD_T("*Model_Space"));
  addBlock(OD_T("*Paper_Space"));
  addBlock(OD_T("A"));
  OdDbBlockTableRecordPtr kept = OdDbBlockTableRecord::createObject();
  odDbRecordImpl(kept.get())->setNameField(OD_T("*X2"));  // a file's numbered name, kept
  table->add(kept.get());
  kept.release();
  for (const char16_t* kind : {u"*X", u"*X", u"*U", u"*X"}) {
    OdDbObjectId id;
    ASSERT_EQ(eOk, codeOf([&] { id = addBlock(OdString(kind)); })) << OdString(kind).ansiChars();
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(id.openObject().get());
    ASSERT_FALSE(record.isNull());
    EXPECT_TRUE(record->isAnonymous());
    EXPECT_EQ(OdString(kind), implOf(record.get())->baseName());
    EXPECT_EQ(id, table->getAt(record->getName()));
  }
  EXPECT_EQ("*Model_Space,*Paper_Space,A,*X2,*X3,*X4,*U4,*X5,", walk(true, true));
}

// A record in a database renames itself only through its block table: an owner that is no
// block table refuses the name, and the record and the table keep the old one.
TEST_F(BlockTableTest, ARenameWithoutItsBlockTableIsRefused)
{
  const OdDbObjectId id = addBlock(OD_T("A"));
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(record.isNull());
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  other->setName(OD_T("OTHER"));
  record->setOwnerId(add(other.get()));
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { record->setName(OD_T("B")); }));
  EXPECT_EQ(OdString(OD_T("A")), record->getName());
  record->setOwnerId(tableId);
  EXPECT_EQ(id, table->getAt(OD_T("A")));
}

// A block copied from an external drawing: a named one is named as any record ("X$0$B"), an
// anonymous one keeps its kind ("|REF" added in an external merge of kind 3) with the full
// name equal to it, and an attached or overlaid reference keeps its name and refuses.
TEST(BlockTableNames, CopiesFromAnExternalDrawingAreNamedByTheirKind)
{
  const struct
  {
    const char16_t* name;
    bool anonymous, attached, overlaid;
    int context, mode;
    bool accepted;
    const char16_t* named;
  } cases[] = {
      {u"B", false, false, false, 3, 3, true, u"X$0$B"},
      {u"*U", true, false, false, 4, 3, true, u"*U|REF"},
      {u"*U", true, false, false, 3, 3, true, u"*U"},
      {u"R", false, true, false, 3, 3, false, u"R"},
      {u"O", false, false, true, 4, 3, false, u"O"},
      {u"O", false, false, true, 3, 4, true, u"X$0$O"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(OdString(c.name).ansiChars());
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    OdDbBlockTableRecordImpl* d = implOf(record.get());
    d->setNameField(OdString(c.name));
    d->setAnonymous(c.anonymous);
    d->setFromXrefAttach(c.attached);
    d->setFromXrefOverlay(c.overlaid);
    EXPECT_EQ(c.accepted, d->mangleName(c.context, c.mode, OdString(c.name), 0, OD_T("X")));
    EXPECT_EQ(OdString(c.named), d->baseName());
    EXPECT_EQ(OdString(c.named), record->getName());
  }
}

// After a load, anonymous records without a number of their own or repeating an earlier
// record's full name are numbered by their list position (or the next free number); numbers
// from the file stay, named blocks and the space records are left alone, and nothing is
// erased, unreferenced or not.
TEST_F(BlockTableTest, ComposingNamesAfterALoadMakesAnonymousNamesWholeAndUnique)
{
  addBlock(OD_T("*Model_Space"));
  addBlock(OD_T("*Paper_Space"));
  // Records as a loader lists them, without the checks and numbering of adding.
  std::vector<OdDbObjectId> ids;
  for (const char16_t* name : {u"A", u"*", u"*X7", u"*D1", u"*X7"}) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    implOf(record.get())->setNameForVersion(OdString(name), 29);
    ids.push_back(real->add(record.get(), tableId));
    impl()->appendItemUnsorted(ids.back());
  }
  EXPECT_EQ("*Model_Space,*Paper_Space,A,*U,*X7,*D1,*X7,", walk(true, true));
  impl()->composeRecordNames(true);
  EXPECT_EQ("*Model_Space,*Paper_Space,A,*U1,*X7,*D1,*X4,", walk(true, true));
  EXPECT_EQ(ids[4], table->getAt(OD_T("*x4")));
  EXPECT_EQ(ids[2], table->getAt(OD_T("*X7")));
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step(true, false))
    EXPECT_FALSE(it->getRecordId().isErased());
}

}  // namespace

namespace
{
// Refuses every open of the objects of the classes it is added for.
class RefusingOpens : public OdDbObjectOverrule
{
public:
  KIT_RX_DECLARE(RefusingOpens);
  OdResult open(OdDbObject*, OdDbObject::OpenMode) override { return eNotApplicable; }
};
}  // namespace

KIT_RX_DEFINE(RefusingOpens, OdDbObjectOverrule);

namespace
{
// Look-ups compare the names the records hold at that moment: one renamed while it is still
// open for write, an erased one (found only when erased records are asked for), and none for
// an object that is no record.
TEST_F(BlockTableTest, LookupsReadEachRecordsNameAsItIsNow)
{
  const OdDbObjectId part = addBlock(OD_T("PART"));
  const OdDbObjectId bolt = addBlock(OD_T("BOLT"));
  addBlock(OD_T("NUT"));
  EXPECT_EQ(part, table->getAt(OD_T("part")));
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(part.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(record.isNull());
    record->setName(OD_T("WASHER"));
    EXPECT_EQ(part, table->getAt(OD_T("washer")));
    EXPECT_TRUE(table->getAt(OD_T("PART")).isNull());
    EXPECT_EQ(OdString(OD_T("WASHER")), odDbSymbolTableRecordName(part));
  }
  {
    OdDbObjectPtr record = bolt.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, record->erase(true));
  }
  EXPECT_TRUE(table->getAt(OD_T("BOLT")).isNull());
  EXPECT_EQ(bolt, table->getAt(OD_T("BOLT"), true));
  EXPECT_EQ(OdString(OD_T("BOLT")), odDbSymbolTableRecordName(bolt));
  EXPECT_TRUE(odDbSymbolTableRecordName(tableId).isEmpty());
}

// While object overrules are installed a record's name is read through an open: an overrule
// that refuses the open leaves the record without a name to look it up by.
TEST_F(BlockTableTest, ANameIsReadThroughTheOpenThatOverrulesSee)
{
  const OdDbObjectId part = addBlock(OD_T("PART"));
  RefusingOpens::rxInit();
  OdStaticRxObject<RefusingOpens> refusing;
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(OdDbBlockTableRecord::desc(), &refusing));
  OdRxOverrule::setIsOverruling(true);
  EXPECT_TRUE(odDbSymbolTableRecordName(part).isEmpty());
  EXPECT_TRUE(table->getAt(OD_T("PART")).isNull());
  OdRxOverrule::setIsOverruling(false);
  EXPECT_EQ(OdString(OD_T("PART")), odDbSymbolTableRecordName(part));
  EXPECT_EQ(eOk, OdRxOverrule::removeOverrule(OdDbBlockTableRecord::desc(), &refusing));
  RefusingOpens::rxUninit();
  EXPECT_EQ(part, table->getAt(OD_T("PART")));
}
}  // namespace
