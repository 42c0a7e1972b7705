// The three walks of entity containers: over a paged id list (erased entries passed over,
// pages crossed both ways, seeks, clones), over held entities (nothing passed over) and along
// a file's entity chain (erased links followed).
#include "database/blocks/OdDbAc15ListObjectIteratorImpl.h"
#include "database/blocks/OdDbNonDBROObjectIteratorImpl.h"
#include "database/blocks/OdDbObjectIteratorImpl.h"
#include "database/entities/OdDbEntityImpl.h"
#include "tests/database/blocks/BlockReferenceFixture.h"

#include <vector>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbObjectIteratorImplTestFile {

namespace
{
class ObjectIteratorImplTest : public BlockReferenceTest
{
protected:
  void SetUp() override
  {
    BlockReferenceTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Inside a transaction an erased entity stays in memory, as in a drawing that records undo.
    db->database()->startTransaction();
  }
  void TearDown() override
  {
    if (db) db->database()->abortTransaction();
    BlockReferenceTest::TearDown();
  }
  std::vector<OdDbObjectId> lines(int n)
  {
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < n; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      ids.push_back(db->add(line.get()));
    }
    return ids;
  }
  void erase(const OdDbObjectId& id) { id.openObject(OdDbObject::kForWrite)->erase(true); }
  std::vector<OdDbObjectId> walk(OdDbObjectIterator* it, bool forward, bool skipErased)
  {
    std::vector<OdDbObjectId> seen;
    for (it->start(forward, skipErased); !it->done(); it->step(forward, skipErased)) seen.push_back(it->objectId());
    return seen;
  }
};

OdLinkedArray<OdDbObjectId> listOf(const std::vector<OdDbObjectId>& ids, OdUInt32 pageSize)
{
  OdLinkedArray<OdDbObjectId> list(pageSize);
  for (const OdDbObjectId& id : ids) list.append(id);
  return list;
}
}  // namespace

TEST_F(ObjectIteratorImplTest, TheIdListWalkCrossesPagesBothWaysAndPassesErasedEntries)
{
  EXPECT_EQ(eNullObjectPointer, codeOf([] { OdDbObjectIteratorImpl::create(nullptr); }));
  const OdLinkedArray<OdDbObjectId> empty;
  OdSmartPtr<OdDbObjectIteratorImpl> none = OdDbObjectIteratorImpl::create(&empty);
  none->start();
  EXPECT_TRUE(none->done());
  EXPECT_TRUE(none->objectId().isNull());
  EXPECT_TRUE(none->entity().isNull());
  EXPECT_FALSE(none->seek(OdDbObjectId()));

  const std::vector<OdDbObjectId> ids = lines(11);
  const OdLinkedArray<OdDbObjectId> list = listOf(ids, 4);
  OdSmartPtr<OdDbObjectIteratorImpl> it = OdDbObjectIteratorImpl::create(&list);
  EXPECT_EQ(ids, walk(it.get(), true, true));
  EXPECT_EQ(std::vector<OdDbObjectId>(ids.rbegin(), ids.rend()), walk(it.get(), false, true));
  // Stepping back from the first element ends the walk; a further step changes nothing.
  it->start(true, true);
  it->step(false, true);
  EXPECT_TRUE(it->done());
  it->step(true, true);
  EXPECT_TRUE(it->done());

  erase(ids[0]);
  erase(ids[1]);
  erase(ids[5]);
  it->start(true, true);
  EXPECT_EQ(ids[2], it->objectId());
  it->start(true, false);
  EXPECT_EQ(ids[0], it->objectId());
  EXPECT_TRUE(it->entity(OdDbObject::kForRead, false).isNull());
  EXPECT_FALSE(it->entity(OdDbObject::kForRead, true).isNull());
  std::vector<OdDbObjectId> live = ids;
  live.erase(live.begin() + 5);
  live.erase(live.begin(), live.begin() + 2);
  EXPECT_EQ(live, walk(it.get(), true, true));
  // A seek finds an erased id; the end position when the list does not hold it.
  EXPECT_TRUE(it->seek(ids[5]));
  EXPECT_FALSE(it->done());
  EXPECT_FALSE(it->seek(db->database()->objectId()));
  EXPECT_TRUE(it->done());
  // A clone goes on from where it was taken.
  it->start(true, true);
  it->step();
  OdDbObjectIteratorPtr copy = OdDbObjectIterator::castFrom(it->clone().get());
  it->step();
  EXPECT_EQ(ids[3], copy->objectId());
  EXPECT_EQ(ids[4], it->objectId());
}

TEST_F(ObjectIteratorImplTest, TheHeldEntityWalkPassesNothingOverAndSeeksTheEntity)
{
  OdLinkedArray<OdRxObjectPtr> held(2);
  std::vector<OdDbLinePtr> made;
  for (int i = 0; i < 3; ++i) {
    made.push_back(OdDbLine::createObject());
    held.append(OdRxObjectPtr(made.back().get()));
  }
  OdSmartPtr<OdDbNonDBROObjectIteratorImpl> it = OdDbNonDBROObjectIteratorImpl::create(&held);
  std::vector<const OdDbEntity*> seen;
  for (it->start(false, true); !it->done(); it->step(false, true)) {
    EXPECT_TRUE(it->objectId().isNull());
    seen.push_back(it->entity().get());
  }
  EXPECT_EQ((std::vector<const OdDbEntity*>{made[2].get(), made[1].get(), made[0].get()}), seen);
  EXPECT_TRUE(it->seek(made[1].get()));
  EXPECT_EQ(made[1].get(), it->entity().get());
  OdDbLinePtr other = OdDbLine::createObject();
  EXPECT_FALSE(it->seek(other.get()));
  EXPECT_TRUE(it->done());
}

TEST_F(ObjectIteratorImplTest, TheChainWalkFollowsTheLinksPastAnErasedEntity)
{
  const std::vector<OdDbObjectId> ids = lines(4);
  for (int i = 0; i < 4; ++i) {
    OdDbObjectPtr object = ids[size_t(i)].openObject(OdDbObject::kForWrite);
    OdDbEntityImpl::getImpl(OdDbEntity::castFrom(object.get()).get())
        ->setLinks(i > 0 ? ids[size_t(i - 1)] : OdDbObjectId(), i < 3 ? ids[size_t(i + 1)] : OdDbObjectId());
  }
  erase(ids[1]);
  OdSmartPtr<OdDbAc15ListObjectIteratorImpl> it = OdDbAc15ListObjectIteratorImpl::create(ids.front(), ids.back());
  EXPECT_EQ((std::vector<OdDbObjectId>{ids[0], ids[2], ids[3]}), walk(it.get(), true, true));
  EXPECT_EQ(ids, walk(it.get(), true, false));
  EXPECT_EQ((std::vector<OdDbObjectId>{ids[3], ids[2], ids[0]}), walk(it.get(), false, true));
  it->start(true, true);
  it->step(true, false);
  EXPECT_EQ(ids[1], it->objectId());
  // Started without skipping, the plain steps do not skip, after a seek too.
  it->start(true, false);
  it->step();
  EXPECT_EQ(ids[1], it->objectId());
  EXPECT_TRUE(it->seek(ids[0]));
  it->step();
  EXPECT_EQ(ids[1], it->objectId());
  EXPECT_TRUE(it->seek(ids[2]));
  EXPECT_EQ(ids[2], it->objectId());
  EXPECT_FALSE(it->seek(db->database()->objectId()));
  EXPECT_TRUE(it->done());
  // Links that loop end a seek.
  OdDbObjectPtr last = ids[3].openObject(OdDbObject::kForWrite);
  OdDbEntityImpl::getImpl(OdDbEntity::castFrom(last.get()).get())->setLinks(ids[2], ids[0]);
  last.release();
  EXPECT_FALSE(it->seek(db->database()->objectId()));
}

}  // namespace odDbObjectIteratorImplTestFile
}  // namespace
