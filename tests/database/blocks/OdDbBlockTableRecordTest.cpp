// Block table records owning entities, their walk, ownership transfer, begin and end
// objects, and block references naming their block.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockEnd.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace
{
// The code of the OdError the call raises; eOk when it raises none.
template <class F>
OdResult codeThrown(F call)
{
  // Only an OdError is turned into a code. Any other exception passes through and fails the test,
  // and what the call returns is dropped, so this suits calls that report by throwing, not those
  // that return an OdResult.
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// Each test starts with a fresh database holding one resident block "B", kept open in `block`.
// Further blocks and the "loose" ones, which are in no database, are made by the tests themselves.
class BlockRecordTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // gtest still calls TearDown after a failed or skipped SetUp, so it may meet `db` and `block`
    // empty.
    if (HasFatalFailure() || IsSkipped()) return;
    db.reset(new FakeDatabase());
    block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("B"));
    blockId = db->add(block.get());
  }
  void TearDown() override
  {
    // The record belongs to the database, so the pointer to it has to go before the database does.
    block.release();
    db.reset();
    CoreModuleTest::TearDown();
  }
  // The line is closed when the local pointer goes at the return, so callers get only its id and
  // open the line again through that.
  OdDbObjectId appendLine(OdDbBlockTableRecord* owner)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    return owner->appendEntity(line.get());
  }
  // Goes on from where the iterator stands and never restarts it, so `forward` has to match the
  // end it was made at. An iterator made at the last of a, b, c but stepped forward would give
  // just c.
  static std::vector<OdDbObjectId> walk(OdDbObjectIteratorPtr it, bool forward = true, bool skipErased = true)
  {
    std::vector<OdDbObjectId> seen;
    for (; !it->done(); it->step(forward, skipErased)) seen.push_back(it->objectId());
    return seen;
  }

  // Declared before `block`, so that even without TearDown the members are destroyed in the order
  // needed: the record pointer first, then the database.
  std::unique_ptr<FakeDatabase> db;
  // Stays open from SetUp on. A test in which a reference must open the block itself has to
  // release this first.
  OdDbBlockTableRecordPtr block;
  OdDbObjectId blockId;
};

TEST_F(BlockRecordTest, AppendedEntitiesAreOwnedAndWalkedInOrderBothWays)
{
  const OdDbObjectId a = appendLine(block.get());
  const OdDbObjectId b = appendLine(block.get());
  const OdDbObjectId c = appendLine(block.get());
  EXPECT_EQ(blockId, a.openObject()->ownerId());
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b, c}), walk(block->newIterator()));
  // `false` is needed twice: once to start at the last entity, once to step towards the first.
  EXPECT_EQ((std::vector<OdDbObjectId>{c, b, a}), walk(block->createEntityIterator(false), false));

  // The temporary pointer closes the line at the end of the statement. Erasing leaves its id in
  // the block's list, which is why the walk that keeps erased entries still finds b in its old
  // place.
  b.openObject(OdDbObject::kForWrite)->erase();
  EXPECT_EQ((std::vector<OdDbObjectId>{a, c}), walk(block->newIterator()));
  // The iterator's flag settles where the walk starts, the helper's flag what each step does. With
  // the helper's default the steps would pass over b even though the iterator was made to keep
  // erased entities.
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b, c}), walk(block->newIterator(true, false), true, false));

  OdDbObjectIteratorPtr it = block->newIterator();
  EXPECT_TRUE(it->seek(c));
  EXPECT_EQ(c, it->entity()->objectId());
  EXPECT_FALSE(it->seek(blockId));  // not in the list: the position stays
  EXPECT_EQ(c, it->objectId());
  it->step();
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->entity().isNull());
}

// A block holds entities of every kind but the ones that only stand inside another object
// (block begin and end, sequence end, vertices, face records, attributes), derived kinds too.
TEST_F(BlockRecordTest, OnlyFreeStandingEntitiesMayBeHeld)
{
  const struct
  {
    const char* name;
    OdRxClass* cls;
    bool held;
  } cases[] = {
      {"line", OdDbLine::desc(), true},
      {"block reference", OdDbBlockReference::desc(), true},
      {"attribute definition", OdDbAttributeDefinition::desc(), true},
      {"face", OdDbFace::desc(), true},
      {"entity", OdDbEntity::desc(), true},
      {"block begin", OdDbBlockBegin::desc(), false},
      {"block end", OdDbBlockEnd::desc(), false},
      {"sequence end", OdDbSequenceEnd::desc(), false},
      {"vertex", OdDbVertex::desc(), false},
      {"2D vertex", OdDb2dVertex::desc(), false},
      {"face record", OdDbFaceRecord::desc(), false},
      {"attribute", OdDbAttribute::desc(), false},
      {"object", OdDbObject::desc(), false},
      {"none", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // mayHold answers false for a null class, so a desc() that gave null would let the refused
    // rows pass for the wrong reason. Every row but "none" must therefore have a real class.
    if (c.name != std::string("none")) {
      ASSERT_NE(nullptr, c.cls);
    }
    EXPECT_EQ(c.held, OdDbBlockTableRecordImpl::mayHold(c.cls));
  }
}

TEST_F(BlockRecordTest, AppendRefusesWhatABlockMayNotHold)
{
  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(eObjectNotInDatabase, codeThrown([&] { loose->appendEntity(line.get()); }));
  OdDbBlockEndPtr end = OdDbBlockEnd::createObject();
  // This block is resident, unlike `loose`, so the refusal comes from the type of the entity and
  // not from the state of the block.
  EXPECT_EQ(eIllegalEntityType, codeThrown([&] { block->appendEntity(end.get()); }));
  // A line owned by another block is moved with assumeOwnershipOf, not appended.
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  db->add(other.get());
  const OdDbObjectId owned = appendLine(other.get());
  OdDbEntityPtr ownedLine = OdDbEntity::castFrom(owned.openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(eAlreadyInDatabase, codeThrown([&] { block->appendEntity(ownedLine.get()); }));
  // Neither refused call may leave an entry behind in the list of `block`.
  EXPECT_TRUE(walk(block->newIterator()).empty());
}

TEST_F(BlockRecordTest, AttributeDefinitionsMarkOrdinaryBlocksOnly)
{
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  block->appendEntity(def.get());
  EXPECT_TRUE(block->hasAttributeDefinitions());

  OdDbBlockTableRecordPtr layoutBlock = OdDbBlockTableRecord::createObject();
  db->add(layoutBlock.get());
  layoutBlock->setLayoutId(blockId);  // any non-null id makes it a layout's block
  // A second definition is needed because the first is already owned by `block`, and appending an
  // entity owned elsewhere is refused.
  OdDbAttributeDefinitionPtr def2 = OdDbAttributeDefinition::createObject();
  layoutBlock->appendEntity(def2.get());
  EXPECT_TRUE(layoutBlock->isLayout());
  EXPECT_FALSE(layoutBlock->hasAttributeDefinitions());
}

TEST_F(BlockRecordTest, AssumeOwnershipMovesAllOrNothing)
{
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  const OdDbObjectId otherId = db->add(other.get());
  const OdDbObjectId a = appendLine(other.get());
  const OdDbObjectId b = appendLine(other.get());
  const OdDbObjectId end = other->openBlockEnd()->objectId();

  OdArray<OdDbObjectId> ids;
  ids.push_back(a);
  // The illegal id stands after a legal one. Moving entries one by one while checking them would
  // already have taken a out of `other` when the block end is reached.
  ids.push_back(end);
  // assumeOwnershipOf returns its error, where appendEntity throws it, so codeThrown is not used
  // here.
  EXPECT_EQ(eIllegalEntityType, block->assumeOwnershipOf(ids));
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b}), walk(other->newIterator()));

  ids.removeLast();
  EXPECT_EQ(eOk, block->assumeOwnershipOf(ids));
  EXPECT_EQ((std::vector<OdDbObjectId>{b}), walk(other->newIterator()));
  EXPECT_EQ((std::vector<OdDbObjectId>{a}), walk(block->newIterator()));
  // List and owner id have to change together: a is now listed by `block` and names it as owner.
  EXPECT_EQ(blockId, a.openObject()->ownerId());

  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  // `ids` still holds just the line a, a legal type, so the refusal is due to the block not being
  // in a database.
  EXPECT_EQ(eTheInvokedBlockTableRecordIsNotDatabaseResident, loose->assumeOwnershipOf(ids));
  (void)otherId;
}

TEST_F(BlockRecordTest, BlockBeginAndEndAreMadeOnceAndOwned)
{
  OdDbObjectPtr begin = block->openBlockBegin();
  ASSERT_FALSE(begin.isNull());
  EXPECT_EQ(blockId, begin->ownerId());
  const OdDbObjectId beginId = begin->objectId();
  begin.release();
  EXPECT_EQ(beginId, block->openBlockBegin()->objectId());
  EXPECT_NE(beginId, block->openBlockEnd()->objectId());
  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  // Outside a database no block end is made: the result is a null pointer, not an exception.
  EXPECT_TRUE(loose->openBlockEnd().isNull());
}

TEST_F(BlockRecordTest, ReferenceEntersAndLeavesTheListOfItsBlock)
{
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  const OdDbObjectId otherId = db->add(other.get());
  other.release();
  block.release();  // close both so the reference can open them for write

  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  const OdDbObjectId refId = db->add(ref.get());
  // The reference is already resident, so it enters the block's list at once, while it is still
  // open.
  ref->setBlockTableRecord(blockId);
  EXPECT_EQ(blockId, ref->blockTableRecord());
  OdArray<OdDbObjectId> ids;
  OdDbBlockTableRecord::castFrom(blockId.openObject().get())->getBlockReferenceIds(ids);
  ASSERT_EQ(1u, ids.size());
  EXPECT_EQ(refId, ids[0]);

  ref->setBlockTableRecord(otherId);
  // The array still holds refId from the call before. It comes back empty, so the call replaces
  // the contents and does not add to them.
  OdDbBlockTableRecord::castFrom(blockId.openObject().get())->getBlockReferenceIds(ids);
  EXPECT_TRUE(ids.isEmpty());
  OdDbBlockTableRecord::castFrom(otherId.openObject().get())->getBlockReferenceIds(ids);
  EXPECT_EQ(1u, ids.size());

  // A reference that names its block before it is resident enters the list when it closes.
  OdDbBlockReferencePtr early = OdDbBlockReference::createObject();
  early->setBlockTableRecord(blockId);
  const OdDbObjectId earlyId = db->add(early.get());
  early.release();
  OdDbBlockTableRecord::castFrom(blockId.openObject().get())->getBlockReferenceIds(ids);
  ASSERT_EQ(1u, ids.size());
  EXPECT_EQ(earlyId, ids[0]);
  // Opens the fixture's block for write again, the state in which SetUp left it.
  block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
}

TEST_F(BlockRecordTest, ReferenceGeometryFieldsKeepTheirRanges)
{
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  EXPECT_EQ(1.0, ref->scaleFactors().sx);
  const double twoPi = 6.283185307179586;
  // The upper end belongs to the range: a full turn stays 2π and does not become 0, while 2π + 1
  // comes back as 1 and -0.5 as about 5.783. At 1e16 neighbouring doubles lie 2 apart, so no
  // useful angle is left and 0 is expected.
  struct { double in, out; } angles[] = {{-0.5, twoPi - 0.5}, {twoPi, twoPi}, {twoPi + 1.0, 1.0}, {1e16, 0.0}};
  for (const auto& row : angles) {
    ref->setRotation(row.in);
    EXPECT_NEAR(row.out, ref->rotation(), 1e-12) << row.in;
  }
  // The size of a factor is limited at both ends, whatever its sign. One bad factor is enough, as
  // x and z are 1 here.
  for (double bad : {0.0, 1e-16, 1e99, -1e100}) {
    EXPECT_THROW(ref->setScaleFactors(OdGeScale3d(1.0, bad, 1.0)), OdError) << bad;
  }
  // Negative factors are kept as they are. Uneven ones pass too, as this reference names no block
  // that could forbid them.
  ref->setScaleFactors(OdGeScale3d(2.0, -3.0, 4.0));
  EXPECT_EQ(-3.0, ref->scaleFactors().sy);

  // A block that allows uniform scaling only refuses an uneven scale.
  block->setBlockScaling(1);
  block.release();
  OdDbBlockReferencePtr resident = OdDbBlockReference::createObject();
  db->add(resident.get());
  resident->setBlockTableRecord(blockId);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix,
            codeThrown([&] { resident->setScaleFactors(OdGeScale3d(1.0, 2.0, 1.0)); }));
  // Uniform means equal in size, not in sign: -2, 2, 2 is accepted, where 1, 2, 1 was refused.
  resident->setScaleFactors(OdGeScale3d(-2.0, 2.0, 2.0));

  // The position keeps its place in the plane when the normal turns.
  ref->setPosition(OdGePoint3d(1.0, 2.0, 3.0));
  // A normal of length 2 gives the same plane as the unit Z axis, so the position does not move.
  ref->setNormal(OdGeVector3d(0.0, 0.0, 2.0));
  EXPECT_EQ(1.0, ref->position().x);
  ref->setNormal(OdGeVector3d(1.0, 0.0, 0.0));
  EXPECT_NEAR(1.0, ref->normal().length(), 1e-12);
  // Turning the normal to X and back to Z must restore (1, 2, 3). The looser tolerance of 1e-9
  // leaves room for the rounding of the two turns.
  ref->setNormal(OdGeVector3d::kZAxis);
  EXPECT_NEAR(1.0, ref->position().x, 1e-9);
  EXPECT_NEAR(2.0, ref->position().y, 1e-9);
  EXPECT_NEAR(3.0, ref->position().z, 1e-9);
  EXPECT_THROW(ref->setNormal(OdGeVector3d(0.0, 0.0, 0.0)), OdError);
  block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
}

// A copy handed to its new owner during a clone: a block lists it (once), an owner without an
// entity list refuses it the way objects are refused.
TEST_F(BlockRecordTest, CopiesAppendedToABlockOwnerJoinItsList)
{
  OdDbLinePtr copy = OdDbLine::createObject();
  const OdDbObjectId copyId = db->add(copy.get());
  OdDbCloneIdPair pair;
  copy->appendToOwner(pair, block.get(), nullptr);
  // The repeated call must neither fail nor list the copy a second time.
  copy->appendToOwner(pair, block.get(), nullptr);
  EXPECT_EQ(blockId, copy->ownerId());
  EXPECT_EQ((std::vector<OdDbObjectId>{copyId}), walk(block->newIterator()));

  OdDbLinePtr notAnOwner = OdDbLine::createObject();
  db->add(notAnOwner.get());
  EXPECT_EQ(eInvalidOwnerObject, codeThrown([&] { copy->appendToOwner(pair, notAnOwner.get(), nullptr); }));
}

// Many copies that name the block as their owner join its list once each, in order, at a cost
// that grows with their number (the list is not walked for each); a copy removed from the list
// and appended again joins it again.
TEST_F(BlockRecordTest, ManyCopiesAppendedToABlockOwnerCostTheirNumber)
{
  const int kCopies = 3000;
  OdDbBlockTableRecordImpl* impl = static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(block.get()));
  std::vector<OdDbObjectId> ids;
  std::vector<OdDbLinePtr> copies;
  // Only the difference is compared, since the counter may have moved before the loop.
  const OdUInt64 before = impl->m_idProbes;
  OdDbCloneIdPair pair;
  for (int i = 0; i < kCopies; ++i) {
    OdDbLinePtr copy = OdDbLine::createObject();
    ids.push_back(db->add(copy.get()));
    copy->appendToOwner(pair, block.get(), nullptr);
    copy->appendToOwner(pair, block.get(), nullptr);
    // Holds on to the copies so that the last one can be appended again after the loop.
    copies.push_back(copy);
  }
  // The loop makes 6000 appends, so 12000 probes allow two for each. Walking the list for every
  // new copy would take about 3000 * 2999 / 2, some 4.5 million.
  EXPECT_LE(impl->m_idProbes - before, OdUInt64(kCopies) * 4);
  EXPECT_EQ(ids, walk(block->newIterator()));
  // Out of the list by another way, in again.
  impl->entityIds().removeLast();
  // removeLast changed only the list, and the copy still names the block as its owner. The owner
  // id alone thus cannot tell whether a copy is listed, and one that trusted it would leave this
  // copy out.
  copies.back()->appendToOwner(pair, block.get(), nullptr);
  EXPECT_EQ(ids, walk(block->newIterator()));
}

}  // namespace
