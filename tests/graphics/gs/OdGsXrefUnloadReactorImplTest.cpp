// The graphics model's watch over external drawings, with a stand-in accessor: a drawing is
// watched once when the first id of it is noted, its nodes go when it is unloaded, and the
// watch ends on every drawing still watched when the model goes.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
OdDbStub* watchStub(std::uintptr_t n) { return reinterpret_cast<OdDbStub*>(n * 16); }

// Records what is attached to and detached from which drawing.
class WatchAccessor : public OdGiIndirectEntityAccessor
{
public:
  std::vector<OdRxObject*> attached, detached;
  DatabaseUnloadReactor* target = nullptr;
  bool isKind(const OdRxObject*, int) const override { return false; }
  OdGiIndirectEntityDataBase* getData(const OdRxObject*, int) const override { return nullptr; }
  bool isUndoing(OdRxObject*) const override { return false; }
  OdDbStub* modelSpaceId(OdRxObject*) const override { return nullptr; }
  OdDbStub* paperSpaceId(OdRxObject*) const override { return nullptr; }
  OdDbStub* activeLayoutId(OdRxObject*) const override { return nullptr; }
  void setDatabaseObjectRetention(OdRxObject*) const override {}
  OdInt32 databaseNumber(OdRxObject*) const override { return 0; }
  OdSmartPtr<OdRxObject> attachUnloadReactor(OdRxObject* database, OdRxObject*,
                                             DatabaseUnloadReactor* reactorTarget) const override
  {
    auto* self = const_cast<WatchAccessor*>(this);
    self->attached.push_back(database);
    self->target = reactorTarget;
    return OdSmartPtr<OdRxObject>(self);
  }
  void detachUnloadReactor(OdRxObject* database, OdRxObject*) const override
  {
    const_cast<WatchAccessor*>(this)->detached.push_back(database);
  }
  OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
  bool isDatabaseFlagSet(const OdRxObject*) const override { return false; }
};

// Two drawings: the host (ids 1 to 3: model space, a line, a reference) and an external one
// (ids 4 to 6: its model space, a circle in it, a layer), and a third one (id 7, a layer).
OdSmartPtr<OdGsBaseModel> watchingModel(WatchAccessor* accessor, OdRxObject* host, OdRxObject* external,
                                        OdRxObject* third)
{
  auto model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  model->setResolvers([](OdDbStub* id) { return id == watchStub(5) ? watchStub(4) : watchStub(1); },
                      [](OdDbStub* id) { return id == watchStub(3) ? watchStub(4) : nullptr; });
  model->setDatabaseOf([=](OdDbStub* id) -> OdRxObject* {
    const std::uintptr_t n = reinterpret_cast<std::uintptr_t>(id) / 16;
    return n == 0 ? nullptr : n <= 3 ? host : n <= 6 ? external : third;
  });
  model->setIndirectEntityAccessor(accessor);
  model->addContainer(watchStub(1));
  model->entityNode(watchStub(2), true, watchStub(1));
  model->entityNode(watchStub(3), true, watchStub(1));
  return model;
}
}  // namespace

TEST(GsXrefUnloadReactor, TheModelWatchesEachExternalDrawingOnceAndForgetsItsNodesWhenItGoes)
{
  OdStaticRxObject<WatchAccessor> accessor;
  OdStaticRxObject<WatchAccessor> host, external, third;  // stand for three drawings
  OdSmartPtr<OdGsBaseModel> model = watchingModel(&accessor, &host, &external, &third);
  // The reference draws the circle of the external drawing's model space, on its layer.
  model->noteNested(watchStub(5), watchStub(3));
  model->noteRecorded(watchStub(3));
  model->noteLayer(watchStub(6), watchStub(3), OdGiLayerTraitsData());
  model->noteLayer(watchStub(7), watchStub(3), OdGiLayerTraitsData());
  model->noteNested(watchStub(2), watchStub(2));  // the host's own: nothing to watch
  ASSERT_EQ((std::vector<OdRxObject*>{&external, &third}), accessor.attached) << "each drawing once";
  EXPECT_TRUE(model->isXrefDatabaseWatched(&external));
  EXPECT_FALSE(model->isXrefDatabaseWatched(&host));
  ASSERT_NE(nullptr, model->blockNode(watchStub(4)));
  ASSERT_NE(nullptr, model->layerNode(watchStub(6)));
  const size_t nodes = model->numNodes();

  // The external drawing goes: its block and layer nodes go, the other drawings' stay.
  ASSERT_NE(nullptr, accessor.target);
  accessor.target->databaseUnloaded(&external);
  EXPECT_EQ((std::vector<OdRxObject*>{&external}), accessor.detached);
  EXPECT_FALSE(model->isXrefDatabaseWatched(&external));
  EXPECT_EQ(nullptr, model->blockNode(watchStub(4)));
  EXPECT_EQ(nullptr, model->layerNode(watchStub(6)));
  EXPECT_NE(nullptr, model->layerNode(watchStub(7)));
  EXPECT_NE(nullptr, model->nodeOf(watchStub(3))) << "the host's reference stays";
  EXPECT_EQ(nodes - 2, model->numNodes());
  // A drawing not watched, or heard of twice, changes nothing.
  accessor.target->databaseUnloaded(&external);
  accessor.target->databaseUnloaded(&host);
  EXPECT_EQ(nodes - 2, model->numNodes());

  // The model goes: the drawing still watched is let go.
  model.release();
  EXPECT_EQ((std::vector<OdRxObject*>{&external, &third}), accessor.detached);
}

TEST(GsXrefUnloadReactor, WithoutAnAccessorNothingIsWatched)
{
  OdStaticRxObject<WatchAccessor> host, external, third;
  OdSmartPtr<OdGsBaseModel> model = watchingModel(nullptr, &host, &external, &third);
  model->noteNested(watchStub(5), watchStub(3));
  EXPECT_FALSE(model->isXrefDatabaseWatched(&external));
  model->onXrefUnloaded(&external);
  EXPECT_NE(nullptr, model->blockNode(watchStub(4))) << "no id of it was kept";
}
