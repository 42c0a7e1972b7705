// The graphics cache and long transactions (reference edits) of a real drawing drawn through
// the layout helper: a check-out draws only the clones anew and marks the block it edits in;
// a change of the work set moves the work-set marks of the cached entities; the check-in draws
// again the originals that took the edited state, the clones' nodes go, and the marks with them.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "runtime/OdError.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/LongTransactionSupport.h"

namespace
{
template <class Device>
struct LtDrawingOf
{
  OdSmartPtr<OdRxObjectImpl<Device>> device = OdRxObjectImpl<Device>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  bool setUp(OdDbDatabase* db, OdGiContextForDbDatabase* context)
  {
    const OdDbObjectId layout =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->getLayoutId();
    helper = odGsSetupLayoutViews(layout, device.get(), context);
    if (helper.isNull() || helper->numViews() == 0) return false;
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    for (int i = 0; i < helper->numViews(); ++i)
      helper->viewAt(i)->setView(OdGePoint3d(5, 5, 10), OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, 40, 40);
    return model != nullptr;
  }
};

struct LtDrawing : LtDrawingOf<CachePointDevice>
{
  // An update after a change: the entities drawn anew.
  OdUInt64 update()
  {
    device->m_terminal.points.clear();
    model->resetCounters();
    helper->update();
    return model->regenerationCount();
  }
};

OdDbObjectId appendLtLine(OdDbDatabase* db, double y)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  return space->appendEntity(line.get());
}

OdDbObjectId ltCloneOf(const OdDbObjectId& ltId, const OdDbObjectId& original)
{
  OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject().get());
  OdDbIdMapEntry entry(original, OdDbObjectId());
  return lt.isNull() || !lt->cloneMap() || !lt->cloneMap()->lookup(entry) ? OdDbObjectId() : entry.value();
}
}  // namespace

TEST(GraphicsCacheLongTransaction, CheckOutAndCheckInMoveTheNodesAndTheirMarks)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId first = appendLtLine(db.get(), 0), second = appendLtLine(db.get(), 2);
  appendLtLine(db.get(), 4);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  LtDrawing c;
  ASSERT_TRUE(c.setUp(db.get(), &context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  EXPECT_EQ(3 * views, c.update());
  EXPECT_FALSE(c.model->isLongTransactionActive());
  OdGsContainerNode* space = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, space);

  // The two lines are checked out into model space, where they are edited.
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  ASSERT_EQ(eOk, checkOutInto(db->getModelSpaceId(), {first, second}, ltId, *refused));
  EXPECT_EQ(ltId, manager->currentLongTransactionFor(db.get()));
  EXPECT_TRUE(c.model->isLongTransactionActive());
  EXPECT_TRUE(space->hasFlags(OdGsNode::kLongTransactionBlock));
  const OdDbObjectId firstClone = ltCloneOf(ltId, first), secondClone = ltCloneOf(ltId, second);
  ASSERT_FALSE(firstClone.isNull());
  ASSERT_FALSE(secondClone.isNull());
  EXPECT_EQ(2 * views, c.update()) << "the clones alone: the new long transaction drops nothing";
  EXPECT_EQ(0u, c.update());

  // The second clone leaves the work set: the first carries the mark, the second not.
  {
    OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject(OdDbObject::kForWrite).get());
    ASSERT_EQ(eOk, lt->removeWorkSetEntry(secondClone));
  }
  ASSERT_NE(nullptr, c.model->nodeOf(firstClone.stub()));
  ASSERT_NE(nullptr, c.model->nodeOf(secondClone.stub()));
  EXPECT_TRUE(c.model->nodeOf(firstClone.stub())->hasFlags(OdGsNode::kInWorkSet));
  EXPECT_FALSE(c.model->nodeOf(secondClone.stub())->hasFlags(OdGsNode::kInWorkSet));
  EXPECT_FALSE(c.model->nodeOf(first.stub())->hasFlags(OdGsNode::kInWorkSet)) << "the originals are not edited";
  EXPECT_EQ(0u, c.update()) << "the marks alone draw nothing anew";

  // The first clone is edited, then checked in: the first line takes its state under its own id.
  OdDbLine::castFrom(firstClone.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(10, 7, 0));
  EXPECT_EQ(views, c.update());
  const size_t beforeCheckIn = c.device->m_terminal.points.size();
  ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
  EXPECT_TRUE(manager->currentLongTransactionFor(db.get()).isNull());
  EXPECT_TRUE(ltId.isErased());
  EXPECT_EQ(OdGePoint3d(10, 7, 0), OdDbLine::castFrom(first.openObject().get())->endPoint());
  EXPECT_TRUE(firstClone.isErased());
  EXPECT_FALSE(secondClone.isErased()) << "a clone taken out of the work set stays";
  EXPECT_FALSE(c.model->isLongTransactionActive());
  EXPECT_FALSE(space->hasFlags(OdGsNode::kLongTransactionBlock));
  EXPECT_EQ(nullptr, c.model->nodeOf(firstClone.stub())) << "the erased clone's node went";
  ASSERT_NE(nullptr, c.model->nodeOf(secondClone.stub()));
  EXPECT_FALSE(c.model->nodeOf(secondClone.stub())->hasFlags(OdGsNode::kInWorkSet));

  // The first line is drawn again with its edited state; the device gets what a device
  // without the cache gets.
  EXPECT_EQ(views, c.update());
  EXPECT_EQ(beforeCheckIn - 2 * views, c.device->m_terminal.points.size()) << "one line less: the clone";
  LtDrawing plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(plain.setUp(db.get(), &context));
  plain.update();
  EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points);
  EXPECT_EQ(0u, c.update());
}

// A line of a block shown by two references is checked out into model space, edited and checked
// in: the references are drawn again with the edit, as a device without the cache draws them.
TEST(GraphicsCacheLongTransaction, ABlocksReferencesShowTheEditCheckedIn)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
  part->setName(OD_T("PART"));
  const OdDbObjectId partId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(part.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(2, 0, 0));
  const OdDbObjectId lineId = part->appendEntity(line.get());
  line.release();
  part.release();
  for (int i = 0; i < 2; ++i) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(partId);
    reference->setPosition(OdGePoint3d(0, 3.0 * i, 0));
    OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(reference.get());
  }
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  LtDrawing c;
  ASSERT_TRUE(c.setUp(db.get(), &context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  EXPECT_EQ(2 * views, c.update());

  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  ASSERT_EQ(eOk, checkOutInto(db->getModelSpaceId(), {lineId}, ltId, *refused));
  const OdDbObjectId clone = ltCloneOf(ltId, lineId);
  ASSERT_FALSE(clone.isNull());
  EXPECT_EQ(views, c.update()) << "the clone alone";
  OdDbLine::castFrom(clone.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(2, 1, 0));
  EXPECT_EQ(views, c.update());
  ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
  EXPECT_EQ(2 * views, c.update()) << "the two references";
  LtDrawing plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(plain.setUp(db.get(), &context));
  plain.update();
  EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points);
  EXPECT_EQ(2 * views * 2, c.device->m_terminal.points.size()) << "the edited line in each reference";
  EXPECT_EQ(0u, c.update());
}

namespace
{
// A device whose output notes, per polyline, whether the view drawing it draws faded.
class FadePointDevice : public OdGsBaseVectorizeDevice
{
public:
  struct Terminal : OdGiGeometrySimplifier
  {
    FadePointDevice* device = nullptr;
    std::vector<bool> faded;   // per polyline, in order
    bool throwOnFaded = false;
    void polylineOut(OdInt32, const OdGePoint3d*) override
    {
      bool on = false;
      for (int i = 0; i < device->numViews(); ++i)
        if (auto* view = dynamic_cast<OdGiBaseVectorizer*>(device->viewAt(i)))
          on = on || (view->vectorizerFlags() & OdGiBaseVectorizer::kDrawFaded) != 0;
      if (on && throwOnFaded) {
        throwOnFaded = false;
        throw OdError(eInvalidInput);
      }
      faded.push_back(on);
    }
    void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override { polylineOut(n, p); }
  } m_terminal;
  FadePointDevice()
  {
    m_terminal.device = this;
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_terminal.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
  bool usesGraphicsCache() const override { return true; }
  size_t count(bool faded) const { return size_t(std::count(m_terminal.faded.begin(), m_terminal.faded.end(), faded)); }
  bool anyViewFaded()
  {
    for (int i = 0; i < numViews(); ++i)
      if (auto* view = dynamic_cast<OdGiBaseVectorizer*>(viewAt(i)))
        if (view->vectorizerFlags() & OdGiBaseVectorizer::kDrawFaded) return true;
    return false;
  }
};

struct FadeDrawing : LtDrawingOf<FadePointDevice>
{
  // The whole picture drawn again (played from the cache where it can).
  void update()
  {
    device->m_terminal.faded.clear();
    helper->invalidate();
    helper->update();
  }
};
}  // namespace

// While a long transaction is active every entity outside its work set reaches the device drawn
// faded (first drawn and played from the cache alike), the checked-out clones not; a failing
// draw leaves no view fading; after the check-in nothing is faded.
TEST(GraphicsCacheLongTransaction, EntitiesOutsideTheWorkSetReachTheDeviceFaded)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId first = appendLtLine(db.get(), 0);
  appendLtLine(db.get(), 2);
  appendLtLine(db.get(), 4);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  FadeDrawing c;
  ASSERT_TRUE(c.setUp(db.get(), &context));
  const size_t views = size_t(c.helper->numViews());
  c.update();
  EXPECT_EQ(3 * views, c.device->count(false));
  EXPECT_EQ(0u, c.device->count(true));

  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  ASSERT_EQ(eOk, checkOutInto(db->getModelSpaceId(), {first}, ltId, *refused));
  const OdDbObjectId clone = ltCloneOf(ltId, first);
  ASSERT_FALSE(clone.isNull());
  for (int pass = 0; pass < 2; ++pass) {
    c.model->resetCounters();
    c.update();
    EXPECT_EQ(pass == 0 ? views : 0u, c.model->regenerationCount()) << "pass " << pass;
    EXPECT_EQ(3 * views, c.device->count(true)) << "the three originals, pass " << pass;
    EXPECT_EQ(views, c.device->count(false)) << "the clone, pass " << pass;
    ASSERT_NE(nullptr, c.model->nodeOf(clone.stub()));
    EXPECT_TRUE(c.model->nodeOf(clone.stub())->hasFlags(OdGsNode::kInWorkSet)) << "marked when merged";
    EXPECT_FALSE(c.device->anyViewFaded());
  }

  // A draw failing while it fades leaves the bit as it was.
  c.device->m_terminal.throwOnFaded = true;
  c.device->m_terminal.faded.clear();
  c.helper->invalidate();
  EXPECT_ANY_THROW(c.helper->update());
  EXPECT_FALSE(c.device->anyViewFaded());
  c.device->m_terminal.throwOnFaded = false;

  ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
  c.update();
  EXPECT_EQ(3 * views, c.device->count(false));
  EXPECT_EQ(0u, c.device->count(true));
}

// A root container made while a long transaction edits in its block knows it is that block's.
TEST(GraphicsCacheLongTransaction, AContainerMadeDuringTheTransactionKnowsItsBlock)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId line = appendLtLine(db.get(), 0);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  LtDrawing c;
  ASSERT_TRUE(c.setUp(db.get(), &context));
  c.update();
  auto* view = dynamic_cast<OdGsBaseVectorizeView*>(c.device->viewAt(0));
  ASSERT_NE(nullptr, view);

  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  ASSERT_EQ(eOk, checkOutInto(db->getPaperSpaceId(), {line}, ltId, *refused));
  ASSERT_TRUE(c.model->isLongTransactionActive());
  EXPECT_EQ(nullptr, c.model->containerNode(db->getPaperSpaceId().stub())) << "paper space is not drawn yet";
  OdGiDrawablePtr paper = context.openDrawable(db->getPaperSpaceId().stub());
  ASSERT_FALSE(paper.isNull());
  ASSERT_TRUE(view->add(paper.get(), c.model));
  OdGsContainerNode* container = c.model->containerNode(db->getPaperSpaceId().stub());
  ASSERT_NE(nullptr, container);
  EXPECT_TRUE(container->hasFlags(OdGsNode::kLongTransactionBlock));
  OdGsContainerNode* space = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, space);
  EXPECT_FALSE(space->hasFlags(OdGsNode::kLongTransactionBlock)) << "the transaction edits in paper space";

  // Filled, the container marks the clone it lists.
  c.update();
  const OdDbObjectId clone = ltCloneOf(ltId, line);
  ASSERT_FALSE(clone.isNull());
  ASSERT_NE(nullptr, c.model->nodeOf(clone.stub()));
  EXPECT_TRUE(c.model->nodeOf(clone.stub())->hasFlags(OdGsNode::kInWorkSet));
  EXPECT_FALSE(c.model->nodeOf(line.stub())->hasFlags(OdGsNode::kInWorkSet));
  EXPECT_TRUE(view->erase(paper.get()));
  ASSERT_EQ(eOk, odApLongTransactionManager()->checkIn(ltId, *refused, false));
}

// A paper-space layout's sheet view draws the layout's paper, then the paper-space block: the
// clone checked out into paper space reaches the device unfaded, the original faded.
TEST(GraphicsCacheLongTransaction, TheCloneInAPaperSpaceLayoutIsNotFaded)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdDbBlockTableRecordPtr paper =
      OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  const OdDbObjectId lineId = paper->appendEntity(line.get());
  line.release();
  const OdDbObjectId layout = paper->getLayoutId();
  paper.release();
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  FadeDrawing c;
  c.helper = odGsSetupLayoutViews(layout, c.device.get(), &context);
  ASSERT_FALSE(c.helper.isNull());
  c.model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(c.helper.get())->gsModel());
  ASSERT_NE(nullptr, c.model);
  c.helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
  c.update();
  const size_t before = c.device->count(false);
  ASSERT_GT(before, 0u);
  EXPECT_EQ(0u, c.device->count(true));

  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  ASSERT_EQ(eOk, checkOutInto(db->getPaperSpaceId(), {lineId}, ltId, *refused));
  const OdDbObjectId clone = ltCloneOf(ltId, lineId);
  ASSERT_FALSE(clone.isNull());
  for (int pass = 0; pass < 2; ++pass) {
    c.update();
    ASSERT_NE(nullptr, c.model->nodeOf(clone.stub())) << "pass " << pass;
    EXPECT_TRUE(c.model->nodeOf(clone.stub())->hasFlags(OdGsNode::kInWorkSet)) << "pass " << pass;
    EXPECT_FALSE(c.model->nodeOf(lineId.stub())->hasFlags(OdGsNode::kInWorkSet)) << "pass " << pass;
    EXPECT_EQ(before + 1, c.device->count(false) + c.device->count(true)) << "the clone more, pass " << pass;
    EXPECT_GE(c.device->count(true), 1u) << "the original, pass " << pass;
  }
  ASSERT_EQ(eOk, odApLongTransactionManager()->checkIn(ltId, *refused, false));
}
