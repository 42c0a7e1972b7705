// Block table records in a drawing: their DWG fields by filer kind and release, the entity
// list filed through them, their DXF groups, names (split, set, numbered), audit, extents and
// the undo of an append.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class BlockFiling : public SymtabDrawingTest
{
protected:
  BlockFiling() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(blocks.isNull());
  }
  void TearDown() override
  {
    blocks.release();
    SymtabDrawingTest::TearDown();
  }
  OdDbBlockTableRecordPtr newBlock(const OdString& name)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    blocks->add(block.get());
    return block;
  }
  OdDbObjectId addLine(OdDbBlockTableRecord* block, double from = 0.0, double to = 1.0)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(from, 0, 0));
    line->setEndPoint(OdGePoint3d(to, 0, 0));
    return block->appendEntity(line.get());
  }
  static OdDbBlockTableRecordImpl* impl(OdDbBlockTableRecord* block)
  {
    return static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(block));
  }
  static std::vector<OdDbObjectId> entities(const OdDbBlockTableRecord* block)
  {
    std::vector<OdDbObjectId> seen;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, false); !it->done(); it->step(true, false))
      seen.push_back(it->objectId());
    return seen;
  }
  // The signature of what the record writes after the symbol-table record's fields.
  static std::string ownSignature(const OdDbBlockTableRecord* block, OdDbFiler::FilerType kind, int version)
  {
    RecordingDwgFilerPtr base = RecordingDwgFiler::create(kind, version);
    block->OdDbSymbolTableRecord::writeDwgFields(base.get());
    RecordingDwgFilerPtr whole = RecordingDwgFiler::create(kind, version);
    block->writeDwgFields(whole.get());
    return whole->signature().substr(base->signature().size());
  }

  OdDbBlockTablePtr blocks;
};

// The fields of each release and filer kind, in order: flags, unloaded bit (R2000 on), block
// begin, the entity list (R2000 files: first and last; later files and copies: count and
// ids; undo: none), block end, base point, path, references, layout, description, preview
// count, and from R2007 on units, explodability and scaling.
TEST_F(BlockFiling, DwgRecordCarriesTheFieldsOfEachReleaseAndFilerKind)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  addLine(block.get());
  addLine(block.get());
  struct Case
  {
    OdDbFiler::FilerType kind;
    int version;
    const char* signature;
  };
  const Case cases[] = {
      {OdDbFiler::kFileFiler, 19, "bbbbOppO3s"},
      {OdDbFiler::kFileFiler, 21, "bbbbOppO3s"},
      {OdDbFiler::kFileFiler, 23, "bbbbbOppO3sCPsl"},
      {OdDbFiler::kFileFiler, 25, "bbbbbOlOOO3sCPsl"},
      {OdDbFiler::kFileFiler, 27, "bbbbbOlOOO3sCPslhbc"},
      {OdDbFiler::kCopyFiler, 29, "sbbbbbOlOOO3sCPslhbc"},
      {OdDbFiler::kUndoFiler, 29, "sbbbbbOO3sCPslhbc"},
      // A clone takes neither the entities nor the begin and end objects through the record:
      // the clone copies the entities itself and the copy makes its own begin and end.
      {OdDbFiler::kDeepCloneFiler, 29, "bbbbbOO3sCPslhbc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " version " << c.version);
    EXPECT_EQ(c.signature, ownSignature(block.get(), c.kind, c.version));
  }
}

// The file writer of R2000 and older reaches each entity through the references the record
// registers (the record itself names only the first and the last), in list order. Later
// files list the entities as owned ids, which the file stream registers itself.
TEST_F(BlockFiling, OlderFilesRegisterEveryEntityInOrder)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  const OdDbObjectId a = addLine(block.get());
  const OdDbObjectId b = addLine(block.get());
  const OdDbObjectId c = addLine(block.get());
  for (int version : {19, 21, 23}) {
    OdDbFilerControllerPtr controller = OdDbFilerController::createObject();
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    filer->setController(controller.get());
    block->writeDwgFields(filer.get());
    std::vector<OdDbObjectId> owned;
    for (const OdDbFilerController::TypedId& ref : controller->references())
      if (ref.kind() == OdDbDwgFiler::kHardOwnershipRef && !OdDbLine::castFrom(ref.id().openObject().get()).isNull())
        owned.push_back(ref.id());
    EXPECT_EQ((std::vector<OdDbObjectId>{a, b, c}), owned) << version;
  }
  // The entities of such a file name their neighbours in the list, which each entity's
  // record then carries.
  const struct
  {
    OdDbObjectId entity, previous, next;
  } links[] = {{a, OdDbObjectId(), b}, {b, a, c}, {c, b, OdDbObjectId()}};
  for (const auto& link : links) {
    OdDbObjectPtr entity = link.entity.openObject();
    const OdDbEntityLinks taken = OdDbEntityImpl::getImpl(OdDbEntity::castFrom(entity.get()).get())->takeLinks();
    EXPECT_EQ(link.previous, taken.m_previous);
    EXPECT_EQ(link.next, taken.m_next);
  }
}

// Writing a new record to a file makes its block begin and end, owned by it.
TEST_F(BlockFiling, WritingToAFileMakesTheBlockBeginAndEnd)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  ASSERT_TRUE(impl(block.get())->m_blockBeginId.isNull());
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  block->writeDwgFields(filer.get());
  const OdDbBlockTableRecordImpl* d = impl(block.get());
  ASSERT_FALSE(d->m_blockBeginId.isNull() || d->m_blockEndId.isNull());
  EXPECT_EQ(block->objectId(), d->m_blockBeginId.openObject()->ownerId());
  EXPECT_EQ(block->objectId(), d->m_blockEndId.openObject()->ownerId());
}

// What each filer kind writes reads back into a resident record with the same fields.
TEST_F(BlockFiling, DwgFieldsReadBackAlike)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  const OdDbObjectId a = addLine(block.get());
  const OdDbObjectId b = addLine(block.get());
  block->setOrigin(OdGePoint3d(1, 2, 3));
  block->setComments(OD_T("a door"));
  block->setBlockInsertUnits(4);
  block->setExplodable(false);
  block->setBlockScaling(1);
  OdArray<OdUInt8> preview;
  preview.push_back(7);
  preview.push_back(9);
  block->setPreviewIcon(preview);
  block->openBlockBegin();
  block->openBlockEnd();
  struct Case
  {
    OdDbFiler::FilerType kind;
    int version;
    bool entities;  // the list comes back
    bool newer;     // units, scaling and explodability come back
  };
  const Case cases[] = {{OdDbFiler::kFileFiler, 29, true, true},
                        {OdDbFiler::kFileFiler, 25, true, false},
                        {OdDbFiler::kFileFiler, 23, false, false},  // a chain, adopted once loaded
                        {OdDbFiler::kCopyFiler, 29, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " version " << c.version);
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(c.kind, c.version);
    filer->setDatabase(db);
    block->writeDwgFields(filer.get());
    OdDbBlockTableRecordPtr twin = OdDbBlockTableRecord::createObject();
    add(twin.get());
    filer->rewind();
    ASSERT_EQ(eOk, twin->readDwgFields(filer.get()));
    EXPECT_EQ(filer->size(), filer->tell());
    EXPECT_EQ(OdString(OD_T("DOOR")), twin->getName());
    EXPECT_EQ(OdGePoint3d(1, 2, 3), twin->origin());
    EXPECT_EQ(c.version > 21 ? OdString(OD_T("a door")) : OdString(), twin->comments());
    EXPECT_TRUE(twin->hasPreviewIcon());
    EXPECT_EQ(c.newer ? 4 : 0, twin->blockInsertUnits());
    EXPECT_EQ(!c.newer, twin->explodable());
    EXPECT_EQ(impl(block.get())->m_blockBeginId, impl(twin.get())->m_blockBeginId);
    EXPECT_EQ(c.entities ? (std::vector<OdDbObjectId>{a, b}) : std::vector<OdDbObjectId>(),
              impl(twin.get())->entityIds().isEmpty() ? std::vector<OdDbObjectId>()
                                                       : std::vector<OdDbObjectId>(impl(twin.get())->entityIds().begin(),
                                                                                   impl(twin.get())->entityIds().end()));
    twin->erase();
  }
}

// An R2000 file gives the first and the last entity; the entities chain to each other and
// the list is taken from the chain once they are loaded. A chain that loops or leaves the
// block ends there.
TEST_F(BlockFiling, AChainOfEntitiesBecomesTheList)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  const OdDbObjectId a = addLine(block.get());
  const OdDbObjectId b = addLine(block.get());
  const OdDbObjectId c = addLine(block.get());
  OdDbBlockTableRecordPtr other = newBlock(OD_T("OTHER"));
  const OdDbObjectId foreign = addLine(other.get());
  struct Case
  {
    std::vector<OdDbObjectId> next;  // the next link of a, b and c
    std::vector<OdDbObjectId> list;
  };
  const Case cases[] = {{{b, c, OdDbObjectId()}, {a, b, c}},
                        {{b, a, OdDbObjectId()}, {a, b}},          // loops back
                        {{foreign, c, OdDbObjectId()}, {a}}};      // leaves the block
  for (const Case& k : cases) {
    const OdDbObjectId ids[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      OdDbObjectPtr line = ids[i].openObject(OdDbObject::kForWrite);
      OdDbEntityImpl::getImpl(dynamic_cast<OdDbEntity*>(line.get()))->setLinks(OdDbObjectId(), k.next[size_t(i)]);
    }
    OdDbBlockTableRecordImpl* d = impl(block.get());
    d->entityIds().clear();
    d->m_firstLinked = a;
    d->m_lastLinked = c;
    EXPECT_EQ(k.list, entities(block.get()));
    // The walk's marks in the stubs are gone once it ends, however it ended.
    for (const OdDbObjectId& id : {a, b, c, foreign})
      EXPECT_FALSE(id.stub()->flagsSet(kOdDbStubChainListed | kOdDbStubChainWalked));
  }
}

// A chain of thousands of entities, half of them listed already, is taken into the list with
// a lookup or two per entity, not a walk of the chain and of the list per entity.
TEST_F(BlockFiling, ALongChainIsTakenByLookups)
{
  const int kLines = 4000;
  OdDbBlockTableRecordPtr block = newBlock(OD_T("LONG"));
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < kLines; ++i) ids.push_back(addLine(block.get()));
  for (int i = 0; i < kLines; ++i) {
    OdDbObjectPtr line = ids[size_t(i)].openObject(OdDbObject::kForWrite);
    const OdDbObjectId next = i + 1 < kLines ? ids[size_t(i) + 1] : OdDbObjectId();
    OdDbEntityImpl::getImpl(dynamic_cast<OdDbEntity*>(line.get()))->setLinks(OdDbObjectId(), next);
  }
  OdDbBlockTableRecordImpl* d = impl(block.get());
  d->entityIds().clear();
  for (int i = 0; i < kLines; i += 2) d->entityIds().push_back(ids[size_t(i)]);
  d->m_firstLinked = ids.front();
  d->m_lastLinked = ids.back();
  const OdUInt64 before = d->m_idProbes;
  std::vector<OdDbObjectId> list = entities(block.get());
  EXPECT_LE(d->m_idProbes - before, OdUInt64(kLines) * 4);
  std::sort(list.begin(), list.end());
  std::sort(ids.begin(), ids.end());
  EXPECT_TRUE(list == ids) << "every entity listed once";
}

// A count of entities beyond what the stream holds ends the read with an error.
TEST_F(BlockFiling, ADamagedEntityCountFailsTheRead)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  addLine(block.get());
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kCopyFiler, 29);
  block->writeDwgFields(filer.get());
  // Cut the record after the entity count: the ids and everything after are missing.
  RecordingDwgFilerPtr cut = RecordingDwgFiler::create(OdDbFiler::kCopyFiler, 29);
  block->OdDbSymbolTableRecord::writeDwgFields(cut.get());
  cut->writeString(OD_T("DOOR"));
  for (int i = 0; i < 5; ++i) cut->writeBool(false);
  cut->writeHardOwnershipId(OdDbObjectId());
  cut->writeInt32(0x7FFFFFFF);
  OdDbBlockTableRecordPtr twin = OdDbBlockTableRecord::createObject();
  add(twin.get());
  EXPECT_NE(eOk, codeOf([&] { twin->readDwgFields(cut.get()); }));
}

// Reading a numbered anonymous name from a file keeps the number in the full name only; an
// anonymous record named as a space loses the flag.
TEST_F(BlockFiling, FileNamesAreSplitWhenRead)
{
  struct Case
  {
    const char* name;
    bool anonymous;
    const char* base;
    bool anonymousAfter;
  };
  const Case cases[] = {{"*U12", true, "*U", true}, {"*Model_Space", true, "*Model_Space", false}, {"DOOR", false, "DOOR", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbBlockTableRecordPtr source = OdDbBlockTableRecord::createObject();
    impl(source.get())->setNameField(OdString(c.name));
    impl(source.get())->setAnonymous(c.anonymous);
    add(source.get());
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
    source->writeDwgFields(filer.get());
    OdDbBlockTableRecordPtr twin = OdDbBlockTableRecord::createObject();
    add(twin.get());
    filer->rewind();
    ASSERT_EQ(eOk, twin->readDwgFields(filer.get()));
    EXPECT_EQ(OdString(c.name), twin->getName());
    EXPECT_EQ(OdString(c.base), impl(twin.get())->baseName());
    EXPECT_EQ(c.anonymousAfter, twin->isAnonymous());
  }
}

TEST_F(BlockFiling, NamesFromFilesSplitByRelease)
{
  struct Case
  {
    const char* name;
    int version;
    const char* base;
    const char* full;
    bool split;
  };
  const Case cases[] = {
      {"*U12", 29, "*U", "*U12", true},       {"*", 29, "*U", "*U", false},
      {"*ABC", 29, "*ABC", "*ABC", false},    {"*ABC", 16, "*ABC", "*ABC", true},
      {"*Paper_Space7", 29, "*Paper_Space", "*Paper_Space7", true},
      {"$MODEL_SPACE", 16, "$MODEL_SPACE", "$MODEL_SPACE", true},
      {"*Model_Space", 16, "*Model_Space", "*Model_Space", true},  // not a space name of R12: no number at 2
      {"DOOR", 29, "DOOR", "DOOR", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.version);
    OdString name(c.name), full;
    const bool split = odDbSplitAnonymousBlockName(name, full, c.version);
    EXPECT_EQ(OdString(c.base), name);
    EXPECT_EQ(OdString(c.full), full);
    EXPECT_EQ(c.split, split);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    impl(block.get())->setNameForVersion(OdString(c.name), c.version);
    EXPECT_EQ(!c.split, impl(block.get())->blockFlag(kOdDbBlockNameNotSplit));
  }
}

// Anonymous names are set by their kind and numbered by the table; longer names after "*"
// are refused, as are empty names and names that break the character rules.
TEST_F(BlockFiling, SettingNamesFollowsTheBlockRules)
{
  OdDbBlockTableRecordPtr first = newBlock(OD_T("A"));
  first->setName(OD_T("*U"));
  EXPECT_TRUE(first->isAnonymous());
  EXPECT_EQ(OdString(OD_T("*U1")), first->getName());
  EXPECT_EQ(first->objectId(), blocks->getAt(OD_T("*U1")));
  OdDbBlockTableRecordPtr second = newBlock(OD_T("B"));
  second->setName(OD_T("*D"));
  EXPECT_EQ(OdString(OD_T("*D2")), second->getName());
  first->setName(OD_T("*U"));  // the same name: nothing changes
  EXPECT_EQ(OdString(OD_T("*U1")), first->getName());
  second->setName(OD_T("Named"));
  EXPECT_FALSE(second->isAnonymous());
  EXPECT_EQ(OdString(OD_T("Named")), second->getName());

  const struct
  {
    const char* name;
    OdResult code;
  } refused[] = {{"*U1", eInvalidBlockName}, {"*Model", eInvalidBlockName}, {"", eEmptyRecordName}, {"A|", eInvalidSymbolTableName}};
  for (const auto& r : refused) {
    EXPECT_EQ(r.code, codeOf([&] { second->setName(OdString(r.name)); })) << r.name;
    EXPECT_EQ(OdString(OD_T("Named")), second->getName());
  }
  // A name taken by another record is refused after the table was asked: the anonymous
  // record keeps its names and its flag.
  EXPECT_EQ(eDuplicateRecordName, codeOf([&] { first->setName(OD_T("named")); }));
  EXPECT_TRUE(first->isAnonymous());
  EXPECT_EQ(OdString(OD_T("*U1")), first->getName());
  EXPECT_EQ(first->objectId(), blocks->getAt(OD_T("*U1")));
  second->setName(OD_T("NAMED"));  // another case goes through every step
  EXPECT_EQ(OdString(OD_T("NAMED")), second->getName());
  EXPECT_EQ(second->objectId(), blocks->getAt(OD_T("Named")));
  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  loose->setName(OD_T("*X"));
  EXPECT_EQ(OdString(OD_T("*X")), loose->getName());
  loose->setName(OD_T("*paper_space"));
  EXPECT_FALSE(loose->isAnonymous());
}

TEST_F(BlockFiling, DxfGroupsFollowTheRelease)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  block->setBlockInsertUnits(4);
  OdArray<OdUInt8> preview;
  preview.push_back(0xAB);
  block->setPreviewIcon(preview);
  struct Case
  {
    int version;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {{21, {"\n  2\nDOOR\n"}, {"310", "280", "281"}},
                        {23, {"310\nAB\n"}, {"280", "281"}},
                        {27, {"310\nAB\n", " 70\n     4\n", "280\n     1\n", "281\n     0\n"}, {}}};
  for (const Case& c : cases) {
    TestFiling out = inDrawing(makeAsciiFiling(c.version));
    block->writeDxfFields(out.filer.get());
    const std::string text = withoutCr(out.bytes());
    for (const std::string& p : c.present) EXPECT_NE(std::string::npos, text.find(p)) << c.version << "\n" << text;
    for (const std::string& a : c.absent) EXPECT_EQ(std::string::npos, text.find(a + "\n")) << c.version << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find("102\n{BLKREFS")) << text;
  }
}

// The reference group lists the references (a removed one leaves nothing between the braces);
// nested external references alone write no group.
TEST_F(BlockFiling, DxfReferenceGroupListsTheEntries)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  OdDbObjectId anyId = addLine(block.get());
  block->addNestedXrefId(anyId);
  TestFiling nested = inDrawing(makeAsciiFiling(29));
  block->writeDxfFields(nested.filer.get());
  EXPECT_EQ(std::string::npos, withoutCr(nested.bytes()).find("{BLKREFS"));
  block->clearNestedXrefIds();
  block->addBlockReferenceId(anyId);
  block->removeBlockReferenceId(anyId);
  TestFiling out = inDrawing(makeAsciiFiling(29));
  block->writeDxfFields(out.filer.get());
  EXPECT_NE(std::string::npos, withoutCr(out.bytes()).find("102\n{BLKREFS\n102\n}\n"));
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
  block->writeDwgFields(filer.get());
  EXPECT_NE(std::string::npos, filer->signature().find("O3sCP"));  // only the ending 0
}

TEST_F(BlockFiling, AuditReportsAndRepairsTheStructure)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  const OdDbObjectId line = addLine(block.get());
  OdDbBlockTableRecordImpl* d = impl(block.get());
  // An id of no object (counts as erased: passed over), the line listed a second time, and a
  // null entry (passed over).
  d->entityIds().push_back(real->stubOf(0x7777, true));
  d->entityIds().push_back(line);
  d->entityIds().push_back(OdDbObjectId());
  d->setHasAttributeDefinitions(true);
  d->setAnonymous(true);
  block.release();
  // The record loses the begin and end that closing the changed record made.
  d->m_blockBeginId = d->m_blockEndId = OdDbObjectId();
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    const AuditRun audit = auditRun(fix);
    d->audit(audit.info());
    std::string all;
    for (const std::string& line : audit.printed()) all += line + "\n";
    for (const char* expected : {"BlockBegin Id | Invalid | Created", "BlockEnd Id | Invalid | Created",
                                 "Multiple entries of reference (",
                                 "hasAttributeDefinitions flag is true, but record has no AttributeDefinitions | Disparity | Set to False",
                                 "\"<Invalid Anonymous Flag>\" record name \"DOOR\" | Invalid | Set to False"})
      EXPECT_NE(std::string::npos, all.find(expected)) << all;
    EXPECT_EQ(5, audit.found()) << all;
    EXPECT_EQ(fix ? 5 : 0, audit.fixed());
  }
  // Repaired entries stay in the list as null ids.
  EXPECT_EQ((std::vector<OdDbObjectId>{line, real->stubOf(0x7777, false), OdDbObjectId(), OdDbObjectId()}),
            std::vector<OdDbObjectId>(d->entityIds().begin(), d->entityIds().end()));
  EXPECT_FALSE(d->isAnonymous() || d->hasAttributeDefinitions());
  EXPECT_FALSE(d->m_blockBeginId.isNull() || d->m_blockEndId.isNull());
  const AuditRun again = auditRun(true);
  d->audit(again.info());
  EXPECT_EQ(0, again.found());
}

TEST_F(BlockFiling, NameAuditRenamesBrokenSpaceNames)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  OdDbBlockTableRecordImpl* d = impl(block.get());
  d->setNameField(OD_T("*Mine"));
  block.release();
  const AuditRun audit = auditRun(true);
  d->auditName(audit.info());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("Character(s) in record name | Invalid | *N", audit.printed()[0]);
  EXPECT_EQ(OdString(OD_T("*N")), d->name());
}

TEST_F(BlockFiling, ExtentsAreRelativeToTheBasePoint)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  OdGeExtents3d extents;
  EXPECT_EQ(eInvalidExtents, block->getGeomExtents(extents));
  block->setOrigin(OdGePoint3d(10, 0, 0));
  addLine(block.get(), 10.0, 20.0);
  ASSERT_EQ(eOk, block->getGeomExtents(extents));
  EXPECT_DOUBLE_EQ(0.0, extents.minPoint().x);
  EXPECT_DOUBLE_EQ(10.0, extents.maxPoint().x);
}

// Extents under a transformation: each entity measured transformed, a nested reference
// through its own block under the transformation after its block transform, the base point
// taken off afterwards; a block inserted into itself adds nothing for the inner reference.
TEST_F(BlockFiling, ExtentsUnderATransformationMeasureEachEntityTransformed)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  OdGeExtents3d extents;
  EXPECT_EQ(eInvalidExtents, block->getGeomExtentsBestFit(extents, OdGeMatrix3d::kIdentity));
  block->setOrigin(OdGePoint3d(10, 0, 0));
  addLine(block.get(), 10.0, 20.0);
  OdDbBlockTableRecordPtr leaf = newBlock(OD_T("LEAF"));
  addLine(leaf.get(), 0.0, 1.0);
  OdDbBlockReferencePtr nested = OdDbBlockReference::createObject();
  nested->setBlockTableRecord(leaf->objectId());
  nested->setPosition(OdGePoint3d(10, 0, 0));
  nested->setScaleFactors(OdGeScale3d(3, 3, 3));
  block->appendEntity(nested.get());
  nested.release();
  OdDbBlockReferencePtr self = OdDbBlockReference::createObject();
  self->setBlockTableRecord(block->objectId());
  self->setPosition(OdGePoint3d(100, 100, 0));
  block->appendEntity(self.get());
  self.release();

  const struct
  {
    const char* name;
    OdGeMatrix3d xform;
    OdGePoint3d min, max;
  } kCases[] = {
      {"identity", OdGeMatrix3d::kIdentity, {0, 0, 0}, {10, 0, 0}},
      {"moved up", OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0)), {0, 5, 0}, {10, 5, 0}},
      {"turned a quarter", OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis), {-10, 10, 0}, {-10, 20, 0}},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    ASSERT_EQ(eOk, block->getGeomExtentsBestFit(extents, test.xform));
    EXPECT_TRUE(extents.minPoint().isEqualTo(test.min)) << extents.minPoint().x << " " << extents.minPoint().y;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(test.max)) << extents.maxPoint().x << " " << extents.maxPoint().y;
  }
  // A reference to the block, doubled: the block's entities under both transforms.
  OdDbBlockReferencePtr outer = OdDbBlockReference::createObject();
  outer->setBlockTableRecord(block->objectId());
  outer->setScaleFactors(OdGeScale3d(2, 2, 2));
  ASSERT_EQ(eOk, outer->geomExtentsBestFit(extents, OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))));
  EXPECT_DOUBLE_EQ(1.0, extents.minPoint().x);
  EXPECT_DOUBLE_EQ(21.0, extents.maxPoint().x);
}

// Attaching the external drawing takes its base point and units into the record, which then
// walks the drawing's model space; detaching leaves base point and units as they were.
TEST_F(BlockFiling, AttachingTheExternalDrawingTakesItsBasePointAndUnits)
{
  OdDbBlockTableRecordPtr xref = newBlock(OD_T("SITE"));
  impl(xref.get())->setFromXrefAttach(true);
  xref->setPathName(OD_T("site.dwg"));
  RealDb site;
  site.db()->setINSBASE(OdGePoint3d(1, 2, 3));
  site.db()->setINSUNITS(6);
  OdDbObjectId siteLine;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(site.db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    siteLine = model->appendEntity(OdDbLine::createObject().get());
  }
  addLine(xref.get());
  xref->setXrefDatabase(site.db());
  EXPECT_EQ(OdDbBlockTableRecord::kXrfResolved, xref->xrefStatus());
  EXPECT_TRUE(xref->origin().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(6, xref->blockInsertUnits());
  EXPECT_EQ(std::vector<OdDbObjectId>{siteLine}, entities(xref.get()));
  xref->setXrefDatabase(nullptr);
  EXPECT_NE(OdDbBlockTableRecord::kXrfResolved, xref->xrefStatus());
  EXPECT_TRUE(xref->origin().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(6, xref->blockInsertUnits());
}

// Undoing an append takes exactly the last entity off and restores the attribute flag.
TEST_F(BlockFiling, UndoOfAnAppendRemovesTheLastEntity)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  const OdDbObjectId line = addLine(block.get());
  const OdDbObjectId blockId = block->objectId();
  block.release();
  real->enableUndo();
  const OdUInt64 mark = real->undoSize();
  {
    OdDbBlockTableRecordPtr open = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
    open->appendEntity(def.get());
    EXPECT_TRUE(open->hasAttributeDefinitions());
  }
  real->undo(mark);
  OdDbBlockTableRecordPtr after = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  EXPECT_EQ((std::vector<OdDbObjectId>{line}), entities(after.get()));
  EXPECT_FALSE(after->hasAttributeDefinitions());
}

// R2000 to 2004 files keep the block's scaling, explodability and insertion units in an
// "Edit" xrecord and the "DesignCenter Data" of its extended data; a load of such a file
// takes them back.
TEST_F(BlockFiling, OlderReleasesKeepUnitsScalingAndExplodabilityInRoundTripData)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("DOOR"));
  block->setBlockInsertUnits(4);
  block->setExplodable(false);
  block->setBlockScaling(1);
  // A release that files them itself gets no round-trip data.
  impl(block.get())->prepareForSave(block.get(), 0, 27);
  EXPECT_TRUE(block->extensionDictionary().isNull());
  EXPECT_TRUE(block->xData(OD_T("ACAD")).isNull());

  impl(block.get())->prepareForSave(block.get(), 0, 23);
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(block->extensionDictionary().openObject().get());
  ASSERT_FALSE(extension.isNull());
  OdDbDictionaryPtr data = OdDbDictionary::castFrom(extension->getAt(OD_T("AcDbBlockTableRecordData")).openObject().get());
  ASSERT_FALSE(data.isNull());
  OdSmartPtr<OdDbXrecord> edit = OdDbXrecord::castFrom(data->getAt(OD_T("Edit")).openObject().get());
  ASSERT_FALSE(edit.isNull());
  std::vector<int> values;
  for (OdResBufPtr rb = edit->rbChain(); !rb.isNull(); rb = rb->next()) values.push_back(rb->getInt16());
  EXPECT_EQ((std::vector<int>{0, 1, 0}), values);
  edit.release();
  data.release();
  extension.release();
  std::vector<std::string> xdata;
  for (OdResBufPtr rb = block->xData(OD_T("ACAD")); !rb.isNull(); rb = rb->next())
    xdata.push_back(std::to_string(rb->restype()) + ":" +
                    (rb->restype() == 1070 ? std::to_string(rb->getInt16()) : std::string(rb->getString().c_str(), rb->getString().c_str() + rb->getString().getLength())));
  EXPECT_EQ((std::vector<std::string>{"1001:ACAD", "1000:DesignCenter Data", "1002:{", "1070:1", "1070:4", "1002:}"}), xdata);

  // An older file has none of the fields: the load takes them from the data.
  block->setBlockInsertUnits(0);
  block->setExplodable(true);
  block->setBlockScaling(0);
  impl(block.get())->completeLoad(block.get(), 0, 23);
  EXPECT_EQ(4, block->blockInsertUnits());
  EXPECT_FALSE(block->explodable());
  EXPECT_EQ(1, block->blockScaling());

  // Defaults need no data; a second save replaces the units in place.
  OdDbBlockTableRecordPtr plain = newBlock(OD_T("WINDOW"));
  impl(plain.get())->prepareForSave(plain.get(), 0, 23);
  EXPECT_TRUE(plain->extensionDictionary().isNull());
  EXPECT_TRUE(plain->xData(OD_T("ACAD")).isNull());
  block->setBlockInsertUnits(6);
  impl(block.get())->prepareForSave(block.get(), 0, 23);
  int units = 0, items = 0;
  for (OdResBufPtr rb = block->xData(OD_T("ACAD")); !rb.isNull(); rb = rb->next(), ++items)
    if (items == 4) units = rb->getInt16();
  EXPECT_EQ(6, items);
  EXPECT_EQ(6, units);
}

// An anonymous block keeps its scaling and explodability through an R2000 to 2004 file as a
// named one does (the original program's files hold the "Edit" record for anonymous blocks
// too); its insertion units go to no extended data.
TEST_F(BlockFiling, AnAnonymousBlockKeepsItsScalingAndExplodabilityInAnOlderFile)
{
  OdDbBlockTableRecordPtr block = newBlock(OD_T("*U"));
  ASSERT_TRUE(block->isAnonymous());
  block->setBlockScaling(1);
  block->setBlockInsertUnits(4);
  impl(block.get())->prepareForSave(block.get(), 0, 23);
  EXPECT_TRUE(block->xData(OD_T("ACAD")).isNull());
  block->setBlockScaling(0);
  impl(block.get())->completeLoad(block.get(), 0, 23);
  EXPECT_EQ(1, block->blockScaling());
  EXPECT_TRUE(block->explodable());
}

// A block whose first reference carries "AcadAnnotativeDecomposition" data, or that no
// reference inserts, is the decomposition of an annotative reference.
TEST_F(BlockFiling, ADecompositionBlockIsOneWhoseFirstReferenceCarriesTheMark)
{
  real->addRegApp(OD_T("AcadAnnotativeDecomposition"));
  const auto reference = [&](bool marked) {
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId id = add(line.get());
    if (marked) line->setXData(odResBufChain({odResBufText(1001, OD_T("AcadAnnotativeDecomposition")),
                                              odResBufInt16(1070, 1)}).get());
    return id;
  };
  OdDbBlockTableRecordPtr unused = newBlock(OD_T("*U"));
  EXPECT_TRUE(unused->isDecompositionBlock());
  OdDbBlockTableRecordPtr plain = newBlock(OD_T("*U"));
  plain->addBlockReferenceId(reference(false));
  plain->addBlockReferenceId(reference(true));
  EXPECT_FALSE(plain->isDecompositionBlock());
  OdDbBlockTableRecordPtr marked = newBlock(OD_T("*U"));
  const OdDbObjectId first = reference(true);
  marked->addBlockReferenceId(first);
  EXPECT_TRUE(marked->isDecompositionBlock());
  // A removed first reference leaves a null entry: no longer a decomposition.
  marked->removeBlockReferenceId(first);
  EXPECT_FALSE(marked->isDecompositionBlock());
}

}  // namespace
