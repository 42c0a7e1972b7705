// The block begin and end entities: the BLOCK groups written from the block record for each
// release, the record found, made and filled from the groups read (with the repairs of an
// empty name and a missing record), the name in DWG, and what both refuse.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockBeginImpl.h"
#include "database/blocks/OdDbBlockEnd.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class BlockBeginTest : public SymtabDrawingTest
{
protected:
  BlockBeginTest() : SymtabDrawingTest(true) {}

  OdDbBlockTableRecordPtr newBlock(const OdString& name)
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    blocks->add(block.get());
    return block;
  }
  static OdDbBlockTableRecordImpl* impl(OdDbBlockTableRecord* block)
  {
    return static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(block));
  }
  // A resident block begin owned by the block (none for a null id).
  OdDbBlockBeginPtr beginOf(const OdDbObjectId& owner)
  {
    OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
    add(begin.get(), owner);
    return begin;
  }
  std::string dxfOf(const OdDbEntity* entity, int version)
  {
    TestFiling out = inDrawing(makeAsciiFiling(version));
    if (version > 16) entity->writeDxfFields(out.filer.get());
    else entity->writeDxfFieldsR12(out.filer.get());
    return withoutCr(out.bytes());
  }
  OdDbBlockTableRecordPtr openRecord(const OdDbObjectId& id)
  {
    return OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForRead).get());
  }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What BLOCK writes: the record's name twice, the flags of the release (an overlay is 0x0C in
// later releases, 0x04 in R12), the base point (2D before R11), the path (none for the space
// blocks before R2004), the unloaded flag and the description.
TEST_F(BlockBeginTest, DxfOutputWritesTheRecordByRelease)
{
  OdDbBlockTableRecordPtr door = newBlock(OD_T("DOOR"));
  door->setOrigin(OdGePoint3d(1, 2, 3));
  door->setComments(OD_T("desc"));
  door->setPathName(OD_T("door.dwg"));
  impl(door.get())->setFromXrefAttach(true);
  impl(door.get())->setFromXrefOverlay(true);
  impl(door.get())->setFlagBit(0x40, true);
  door->setIsUnloaded(true);
  const OdDbObjectId doorId = door->objectId();
  door.release();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  model->setPathName(OD_T("ms.dwg"));
  model.release();
  const OdDbBlockBeginPtr doorBegin = beginOf(doorId);
  const OdDbBlockBeginPtr modelBegin = beginOf(db->getModelSpaceId());
  const OdDbBlockBeginPtr paperBegin = beginOf(db->getPaperSpaceId());

  struct Case
  {
    const char* name;
    const OdDbBlockBegin* begin;
    int version;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"overlay in R2010", doorBegin.get(), 29,
       {"100\nAcDbBlockBegin\n  2\nDOOR\n 70\n    76\n 71\n     1\n 10\n1", "  3\nDOOR\n  1\ndoor.dwg\n  4\ndesc\n"}, {}},
      {"overlay in R12", doorBegin.get(), 16,
       {"  8\n0\n  2\nDOOR\n 70\n    68\n 10\n1", " 30\n3", "  3\nDOOR\n  1\ndoor.dwg\n"}, {"AcDbBlockBegin", " 71\n", "  4\n"}},
      {"R11 without name and path twice", doorBegin.get(), 13, {" 70\n    68\n", " 30\n3"}, {"  3\n", "  1\n"}},
      {"R10 with a 2D base point", doorBegin.get(), 11, {" 20\n2"}, {" 30\n"}},
      {"model space in R2000", modelBegin.get(), 21, {"  2\n*Model_Space\n 70\n     0\n", "  1\n\n"}, {"ms.dwg", " 71\n", "  4\n"}},
      {"model space in R2004", modelBegin.get(), 22, {"  1\nms.dwg\n"}, {}},
      {"paper space in R12", paperBegin.get(), 16, {" 67\n     1\n"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = dxfOf(c.begin, c.version);
    for (const std::string& p : c.present) EXPECT_TRUE(has(text, p)) << p << "\n" << text;
    for (const std::string& a : c.absent) EXPECT_FALSE(has(text, a)) << a << "\n" << text;
  }
  // A begin that no block owns cannot say anything.
  const OdDbBlockBeginPtr loose = beginOf(OdDbObjectId());
  TestFiling out = inDrawing(makeAsciiFiling(29));
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { loose->writeDxfFields(out.filer.get()); }));
}

// Reading fills the record of the name: anonymous, external and overlay bits from 70 (the
// resolved bit cleared, the attribute and referenced bits kept), the unloaded bit from 71,
// base point, path, description, and the owner becomes that record.
TEST_F(BlockBeginTest, DxfInputFillsTheRecordOfTheName)
{
  OdDbBlockTableRecordPtr door = newBlock(OD_T("DOOR"));
  impl(door.get())->m_flags = 0x62;
  const OdDbObjectId doorId = door->objectId();
  door.release();
  OdDbBlockBeginPtr begin = beginOf(db->getModelSpaceId());
  TestFiling in = inDrawing(asciiReading("100\nAcDbBlockBegin\n  2\ndoor\n 70\n    45\n 71\n     1\n 10\n4\n 20\n5\n 30\n6\n"
                                         "  3\nother\n  1\np.dwg\n  4\nd\n  0\nEOF\n", 29));
  ASSERT_EQ(eOk, begin->readDxfFields(in.filer.get()));
  EXPECT_EQ(doorId, begin->ownerId());
  OdDbBlockTableRecordPtr read = openRecord(doorId);
  EXPECT_EQ(0x4F, impl(read.get())->m_flags);
  EXPECT_TRUE(read->isUnloaded());
  EXPECT_EQ(OdGePoint3d(4, 5, 6), read->origin());
  EXPECT_EQ(OdString(OD_T("p.dwg")), read->pathName());
  EXPECT_EQ(OdString(OD_T("d")), read->comments());
  EXPECT_EQ(OdString(OD_T("DOOR")), read->getName());  // found under another spelling: kept
  EXPECT_TRUE(real->warnings.empty());
}

// An empty name takes the name of the block already owning the begin (not of a space block),
// else the generated audit name; a missing record is made. Reported under audit, else warned.
TEST_F(BlockBeginTest, DxfInputRepairsAnEmptyNameAndAMissingRecord)
{
  const OdDbObjectId window = newBlock(OD_T("WINDOW"))->objectId();
  struct Case
  {
    const char* name;
    OdDbObjectId owner;
    const char* group2;
    bool audit;
    const char* recordName;
    std::vector<std::string> reports;  // audit lines, or warnings after "<begin>: "
  };
  const Case cases[] = {
      {"empty, owned by a block", window, "", true, "WINDOW", {"Record name is empty | Invalid | WINDOW"}},
      {"empty, owned by model space", db->getModelSpaceId(), "", true, "$TD_AUDIT_GENERATED_0",
       {"Record name is empty | Invalid | $TD_AUDIT_GENERATED_0",
        "BlockTableRecord $TD_AUDIT_GENERATED_0 is missing | Invalid | Created"}},
      {"missing record warned", db->getModelSpaceId(), "NEWONE", false, "NEWONE", {"BlockTableRecord NEWONE is missing"}},
      {"empty name warned", window, "", false, "WINDOW", {"Record name is empty - WINDOW"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    real->warnings.clear();
    OdDbBlockBeginPtr begin = beginOf(c.owner);
    const AuditRun audit = auditRun(true);
    TestFiling in = inDrawing(asciiReading(std::string("100\nAcDbBlockBegin\n  2\n") + c.group2 + "\n 70\n     0\n  0\nEOF\n", 29));
    if (c.audit) in.controller->setAuditInfo(audit.info());
    ASSERT_EQ(eOk, begin->readDxfFields(in.filer.get()));
    const OdDbBlockTableRecordPtr record = openRecord(begin->ownerId());
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(OdString(c.recordName), record->getName());
    std::vector<std::string> seen;
    if (c.audit) {
      seen = audit.printed();
      EXPECT_EQ(int(c.reports.size()), audit.found());
      EXPECT_EQ(int(c.reports.size()), audit.fixed());
    } else {
      const std::string prefix = textOf(odDbObjectToStr(begin.get())) + ": ";
      for (const std::string& w : real->warnings) seen.push_back(w.compare(0, prefix.size(), prefix) == 0 ? w.substr(prefix.size()) : w);
    }
    EXPECT_EQ(c.reports, seen);
  }
}

// R12: the begin without an owner makes its record; the record takes all flag bits but the
// attribute bit from 70, the path, base point and name; group 67 and 3 are dropped.
TEST_F(BlockBeginTest, R12InputMakesOrFillsTheRecord)
{
  OdDbBlockBeginPtr begin = beginOf(OdDbObjectId());
  TestFiling in = inDrawing(asciiReading("  8\n0\n  2\nOLD\n 70\n   127\n 10\n1\n 20\n2\n 30\n3\n 67\n1\n  3\nOLD\n  1\nx.dwg\n  0\nEOF\n", 16));
  ASSERT_EQ(eOk, begin->readDxfFieldsR12(in.filer.get()));
  OdDbBlockTableRecordPtr made = openRecord(begin->ownerId());
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(OdString(OD_T("OLD")), made->getName());
  EXPECT_EQ(0x7D, impl(made.get())->m_flags);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), made->origin());
  EXPECT_EQ(OdString(OD_T("x.dwg")), made->pathName());
  made.release();

  OdDbBlockTableRecordPtr door = newBlock(OD_T("DOOR"));
  impl(door.get())->m_flags = 0x02;
  const OdDbObjectId doorId = door->objectId();
  door.release();
  OdDbBlockBeginPtr owned = beginOf(doorId);
  TestFiling again = inDrawing(asciiReading("  8\n0\n  2\nDOOR\n 70\n     4\n 10\n0\n 20\n0\n  0\nEOF\n", 16));
  ASSERT_EQ(eOk, owned->readDxfFieldsR12(again.filer.get()));
  EXPECT_EQ(doorId, owned->ownerId());
  EXPECT_EQ(0x06, impl(openRecord(doorId).get())->m_flags);
}

// Each R12 reading starts from no groups: what an earlier reading of the same begin brought
// (a path, a base point) is not taken again.
TEST_F(BlockBeginTest, R12InputOfTheSameBeginTakesOnlyItsOwnGroups)
{
  OdDbBlockBeginPtr begin = beginOf(OdDbObjectId());
  TestFiling first = inDrawing(asciiReading("  8\n0\n  2\nTWICE\n 70\n     0\n 10\n4\n 20\n5\n  1\nx.dwg\n  0\nEOF\n", 16));
  ASSERT_EQ(eOk, begin->readDxfFieldsR12(first.filer.get()));
  TestFiling second = inDrawing(asciiReading("  8\n0\n  2\nTWICE\n 70\n     0\n 20\n7\n  0\nEOF\n", 16));
  ASSERT_EQ(eOk, begin->readDxfFieldsR12(second.filer.get()));
  OdDbBlockTableRecordPtr record = openRecord(begin->ownerId());
  ASSERT_FALSE(record.isNull());
  EXPECT_EQ(OdGePoint3d(0, 7, 0), record->origin());
  EXPECT_TRUE(record->pathName().isEmpty());
}

// Thousands of R12 BLOCK entities read as the loader meets them: each name looked up first,
// then the record made; every other block has no name and gets a generated one of its own.
// The lookups go through the name index: their comparisons grow as n log n, not n squared.
TEST_F(BlockBeginTest, R12InputOfManyBlocksComparesNamesByIndex)
{
  const int kBlocks = 2000;
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForRead).get());
  OdDbSymbolTableImpl* index = blocks->tableImpl();
  const OdUInt64 before = index->m_nameComparisons;
  std::set<OdDbObjectId> records;
  for (int i = 0; i < kBlocks; ++i) {
    const std::string name = i % 2 ? "B" + std::to_string(i) : std::string();
    if (!name.empty()) { ASSERT_TRUE(odDbBlockRecordNamed(db, OdString(name.c_str())).isNull()); }
    OdDbBlockBeginPtr begin = beginOf(OdDbObjectId());
    TestFiling in = inDrawing(asciiReading("  8\n0\n  2\n" + name + "\n 70\n     0\n 10\n0\n 20\n0\n  0\nEOF\n", 16));
    ASSERT_EQ(eOk, begin->readDxfFieldsR12(in.filer.get()));
    records.insert(begin->ownerId());
  }
  EXPECT_EQ(size_t(kBlocks), records.size()) << "each block has a record of its own";
  EXPECT_LE(index->m_nameComparisons - before, OdUInt64(kBlocks) * 100);
}

// A file's DWG data adds the record's name. Read back: an anonymous name goes to an anonymous
// record as the name the file gave, renames (with a warning) a record of another name, and
// stays in the begin while the controller defers block names; other filers carry no name.
TEST_F(BlockBeginTest, DwgFieldsCarryTheNameInFiles)
{
  OdDbBlockTableRecordPtr anonymous = newBlock(OD_T("*X"));
  const OdDbBlockBeginPtr source = beginOf(anonymous->objectId());
  anonymous.release();
  RecordingDwgFilerPtr named = RecordingDwgFiler::create(OdDbFiler::kFileFiler);
  named->setDatabase(db);
  source->writeDwgFields(named.get());
  EXPECT_EQ('s', named->signature().back());
  // The name read below is one no record has.
  const OdString anonymousName(OD_T("*U77"));
  RecordingDwgFilerPtr copy = RecordingDwgFiler::create(OdDbFiler::kCopyFiler);
  source->OdDbEntity::writeDwgFields(copy.get());
  RecordingDwgFilerPtr copyWhole = RecordingDwgFiler::create(OdDbFiler::kCopyFiler);
  source->writeDwgFields(copyWhole.get());
  EXPECT_EQ(copy->signature(), copyWhole->signature());

  struct Case
  {
    const char* name;
    const OdChar* owner;
    bool defer;
    const char* ownerAfter;  // null: the name the file gave
    bool kept, warned;
  };
  const Case cases[] = {
      {"anonymous record", OD_T("*U"), false, nullptr, false, false},
      {"named record", OD_T("DOOR"), false, nullptr, false, true},
      {"deferred", OD_T("GATE"), true, "GATE", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    real->warnings.clear();
    OdDbBlockTableRecordPtr owner = newBlock(c.owner);
    const OdString ownName = owner->getName();
    const OdDbObjectId ownerId = owner->objectId();
    owner.release();
    // The entity's data carries the owner.
    RecordingDwgFilerPtr file = RecordingDwgFiler::create(OdDbFiler::kFileFiler);
    file->setDatabase(db);
    beginOf(ownerId)->OdDbEntity::writeDwgFields(file.get());
    file->writeString(anonymousName);
    file->rewind();
    TestFiling controlled = inDrawing(makeAsciiFiling(29));
    controlled.controller->setDefersBlockNames(c.defer);
    file->setController(controlled.controller.get());
    OdDbBlockBeginPtr begin = beginOf(OdDbObjectId());
    ASSERT_EQ(eOk, begin->readDwgFields(file.get()));
    EXPECT_EQ(ownerId, begin->ownerId());
    OdDbBlockTableRecordPtr record = openRecord(ownerId);
    const bool anonymousOwner = ownName[0] == OdChar('*');
    EXPECT_EQ(anonymousOwner ? ownName : (c.ownerAfter ? OdString(c.ownerAfter) : anonymousName), record->getName());
    EXPECT_EQ(anonymousOwner ? anonymousName : OdString(), impl(record.get())->m_fileAnonymousName);
    EXPECT_EQ(c.kept ? anonymousName : OdString(), static_cast<OdDbBlockBeginImpl*>(OdDbObjectImpl::getImpl(begin.get()))->m_dwgName);
    EXPECT_EQ(c.warned, !real->warnings.empty());
    if (c.warned && !real->warnings.empty()) {
      EXPECT_TRUE(has(real->warnings[0], "Invalid BlockTableRecord name")) << real->warnings[0];
    }
  }
}

// Neither marker has extents; ENDBLK writes only its subclass marker after the entity's
// groups and reads past it.
TEST_F(BlockBeginTest, MarkersHaveNoExtentsAndEndblkWritesItsMarker)
{
  OdGeExtents3d extents;
  EXPECT_EQ(eInvalidExtents, OdDbBlockBegin::createObject()->getGeomExtents(extents));
  OdDbBlockEndPtr end = OdDbBlockEnd::createObject();
  EXPECT_EQ(eInvalidExtents, end->getGeomExtents(extents));
  add(end.get(), db->getModelSpaceId());
  const std::string text = dxfOf(end.get(), 29);
  EXPECT_TRUE(endsWith(text, "100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n")) << text;
  EXPECT_FALSE(has(dxfOf(end.get(), 16), "AcDbBlockEnd"));
  TestFiling in = inDrawing(asciiReading("100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nEOF\n", 29));
  ASSERT_EQ(eOk, end->readDxfFields(in.filer.get()));
  EXPECT_TRUE(in.filer->atEndOfObjectData());
}

}  // namespace
