// OdDbFilerController's reference queue: every reference in full, and a loader's queue of the
// objects still to load, each taken once while it stays queued.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdStaticRxObject.h"

namespace {
class Controller : public OdDbFilerController
{
};
typedef OdStaticRxObject<Controller> PlainController;

std::unique_ptr<OdDbStub> stubOf(OdUInt64 handle, bool pending)
{
  std::unique_ptr<OdDbStub> stub(new OdDbStub(nullptr, OdDbHandle(handle)));
  stub->setFlags(kOdDbStubNotLoaded1, pending);
  return stub;
}
}  // namespace

TEST(OdDbFilerController, ALoaderQueuesEachPendingObjectOnceAndNoLoadedOne)
{
  std::unique_ptr<OdDbStub> loaded = stubOf(1, false), pending = stubOf(2, true);
  PlainController all;
  PlainController loader;
  loader.setQueuesPendingOnly(true);
  for (int i = 0; i < 3; ++i) {
    for (OdDbFilerController* c : {static_cast<OdDbFilerController*>(&all), static_cast<OdDbFilerController*>(&loader)}) {
      c->addReference(OdDbObjectId(loaded.get()), 0);
      c->addReference(OdDbObjectId(pending.get()), 1);
      c->addReference(OdDbObjectId(), 2);
    }
  }
  EXPECT_EQ(9u, all.references().size());
  ASSERT_EQ(1u, loader.references().size());
  EXPECT_EQ(pending.get(), loader.references()[0].id().stub());
  EXPECT_EQ(1, loader.references()[0].kind());

  // Emptied, the queue takes the pending object again; once it is loaded, no more.
  loader.clearReferences();
  EXPECT_TRUE(loader.references().isEmpty());
  loader.addReference(OdDbObjectId(pending.get()), 3);
  ASSERT_EQ(1u, loader.references().size());
  EXPECT_EQ(3, loader.references()[0].kind());
  loader.clearReferences();
  pending->setFlags(kOdDbStubNotLoaded1, false);
  loader.addReference(OdDbObjectId(pending.get()), 3);
  EXPECT_TRUE(loader.references().isEmpty());
}

// A chain of pending entities that each name one of 20 pending layers, as a block's entities
// are read before the layers load: every entity is queued, each layer far fewer times than it
// is named (a layer leaves the table of recent stubs only when another stub takes its slot).
TEST(OdDbFilerController, LayersNamedByEveryEntityAreQueuedSeldom)
{
  const int kEntities = 4000, kLayers = 20;
  std::vector<std::unique_ptr<OdDbStub>> entities, layers;
  for (int i = 0; i < kLayers; ++i) layers.push_back(stubOf(0x10 + i, true));
  for (int i = 0; i < kEntities; ++i) entities.push_back(stubOf(0x100 + i, true));
  PlainController loader;
  loader.setQueuesPendingOnly(true);
  for (int i = 0; i < kEntities; ++i) {
    loader.addReference(OdDbObjectId(layers[size_t(i % kLayers)].get()), 0);
    loader.addReference(OdDbObjectId(entities[size_t(i)].get()), 1);
  }
  unsigned entityRefs = 0, layerRefs = 0;
  std::vector<bool> layerSeen(kLayers, false);
  for (const OdDbFilerController::TypedId& queued : loader.references()) {
    if (queued.kind() == 1) {
      ++entityRefs;
      continue;
    }
    ++layerRefs;
    for (int i = 0; i < kLayers; ++i)
      if (layers[size_t(i)].get() == queued.id().stub()) layerSeen[size_t(i)] = true;
  }
  EXPECT_EQ(unsigned(kEntities), entityRefs);
  for (int i = 0; i < kLayers; ++i) EXPECT_TRUE(layerSeen[size_t(i)]) << i;
  // Named 4,000 times; queued about 20 + 4,000 * 40 / 1,024 times at random addresses.
  EXPECT_LT(layerRefs, 800u);
}

// A block's chain walk: each entity read queues the next one, which the walk then loads at
// once. The queue keeps one place for the chain instead of one per entity, and an object still
// pending before it stays queued.
TEST(OdDbFilerController, TheChainsNextEntityTakesThePlaceOfOneLoadedMeanwhile)
{
  const int kEntities = 1000;
  std::unique_ptr<OdDbStub> waiting = stubOf(0x10, true);
  std::vector<std::unique_ptr<OdDbStub>> chain;
  for (int i = 0; i < kEntities; ++i) chain.push_back(stubOf(0x100 + i, true));
  PlainController loader;
  loader.setQueuesPendingOnly(true);
  loader.addReference(OdDbObjectId(waiting.get()), 0);
  for (int i = 0; i < kEntities; ++i) {
    loader.addReference(OdDbObjectId(chain[size_t(i)].get()), 1);
    chain[size_t(i)]->setFlags(kOdDbStubNotLoaded1, false);  // the walk loads it
  }
  ASSERT_EQ(2u, loader.references().size());
  EXPECT_EQ(waiting.get(), loader.references()[0].id().stub());
  EXPECT_EQ(chain.back().get(), loader.references()[1].id().stub());
  // A dropped entity that is pending again is queued again.
  chain[0]->setFlags(kOdDbStubNotLoaded1, true);
  loader.addReference(OdDbObjectId(chain[0].get()), 1);
  ASSERT_EQ(2u, loader.references().size());
  EXPECT_EQ(chain[0].get(), loader.references()[1].id().stub());
}

// A loader takes the queue in batches: a batch holds the queue as it stood with every kind,
// the queue is left empty, and the stubs of the batch are queued again when named again (they
// are no longer in the queue). Batch after batch, the two rooms are passed back and forth.
TEST(OdDbFilerController, ABatchTakesTheQueueWithItsKindsAndLeavesItEmpty)
{
  const int kEntities = 3000;
  std::vector<std::unique_ptr<OdDbStub>> stubs;
  for (int i = 0; i < kEntities; ++i) stubs.push_back(stubOf(0x100 + i, true));
  PlainController loader;
  loader.setQueuesPendingOnly(true);
  OdArray<OdDbFilerController::TypedId> batch;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < kEntities; ++i) loader.addReference(OdDbObjectId(stubs[size_t(i)].get()), i % 4);
    const OdDbFilerController::TypedId* previousRoom = loader.references().getPtr();
    loader.takeReferences(batch);
    EXPECT_TRUE(loader.references().isEmpty());
    ASSERT_EQ(unsigned(kEntities), batch.size());
    EXPECT_EQ(previousRoom, batch.getPtr());
    for (int i = 0; i < kEntities; ++i) {
      EXPECT_EQ(stubs[size_t(i)].get(), batch[unsigned(i)].id().stub()) << i;
      EXPECT_EQ(i % 4, batch[unsigned(i)].kind()) << i;
    }
  }
  // A null id keeps its kind too.
  PlainController all;
  all.addReference(OdDbObjectId(), 3);
  all.takeReferences(batch);
  ASSERT_EQ(1u, batch.size());
  EXPECT_TRUE(batch[0].id().isNull());
  EXPECT_EQ(3, batch[0].kind());
}
