// ViewportsOnOff, CreateViewport, SetActiveViewport, DrawViewportFirst, CVPORTTest and
// RayEmitter through the scripted host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/entities/OdDbCircle.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gsdb/MemoryGsView.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace viewportCommandsTestFile
{
class ViewportCommandsTest : public ExCustObjsTest
{
};

TEST_F(ViewportCommandsTest, ViewportsAreSwitchedAndListedInSelectionOrder)
{
  std::vector<OdDbObjectId> viewports;
  for (int i = 0; i < 3; ++i) viewports.push_back(append(OdDbViewport::createObject().get(), db->getPaperSpaceId()));
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  select({viewports[0], viewports[1], viewports[2], line});
  EXPECT_EQ((std::vector<std::string>{"Selected 3 viewports.", "Completed."}), run("ViewportsOnOff", {"Off"}));
  select({viewports[2], viewports[0], viewports[1]});
  EXPECT_EQ((std::vector<std::string>{"Selected 3 viewports.", "Viewport 0: Off.", "Viewport 1: Off.", "Viewport 2: Off.",
                                      "Completed."}),
            run("ViewportsOnOff", {"List"}));
  select({});
  EXPECT_EQ((std::vector<std::string>{"Nothing selected."}), run("ViewportsOnOff"));
}

TEST_F(ViewportCommandsTest, InModelSpaceTheActiveRecordCyclesThroughTheTable)
{
  OdDbViewportTablePtr table = OdDbViewportTable::castFrom(db->getViewportTableId().openObject().get());
  const OdDbObjectId a = table->activeViewportId();
  table.release();
  // A single record: nothing to change, nothing printed.
  EXPECT_TRUE(run("SetActiveViewport").empty());
  OdDbObjectId more[2];
  for (int i = 0; i < 2; ++i) {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OdString(u"*Active"));
    OdDbSymbolTablePtr writable = OdDbSymbolTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    more[i] = writable->add(record.get());
  }
  auto active = [&]() {
    OdDbViewportTablePtr t = OdDbViewportTable::castFrom(db->getViewportTableId().openObject().get());
    return t->activeViewportId();
  };
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("SetActiveViewport"));
  EXPECT_EQ(more[0], active());
  // The table puts the active record first: each run takes the one after it in that order.
  for (int runs = 0; runs < 3; ++runs) {
    const OdDbObjectId before = active();
    run("SetActiveViewport");
    EXPECT_NE(before, active());
  }
  EXPECT_FALSE(a.isNull());
}
// CreateViewport: nothing in model space; a rectangle from two corners; a viewport clipped by an
// object; a copy placed by its lower left corner; a cancelled corner and a wrong answer make
// nothing.
TEST_F(ViewportCommandsTest, CreateViewportAddsAViewportToTheLayout)
{
  EXPECT_EQ((std::vector<std::string>{"Can't create viewport in *ModelSpace."}), run("CreateViewport", {"Rect"}));
  EXPECT_TRUE(host->io.prompts.empty());
  db->setTILEMODE(false);
  auto viewports = [&]() {
    std::vector<OdDbViewportPtr> out;
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr viewport = OdDbViewport::castFrom(it->entity().get());
      if (!viewport.isNull()) out.push_back(viewport);
    }
    return out;
  };
  const size_t before = viewports().size();
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("CreateViewport", {"Rect", "10,20", "4,2"}));
  ASSERT_EQ(before + 1, viewports().size());
  OdDbViewportPtr rect = viewports().back();
  EXPECT_EQ(6.0, rect->width());
  EXPECT_EQ(18.0, rect->height());
  EXPECT_EQ(OdGePoint3d(7, 11, 0), rect->centerPoint());

  const OdDbObjectId circle = append(OdDbCircle::createObject().get(), db->getPaperSpaceId());
  select({circle});
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("CreateViewport", {"Object"}));
  EXPECT_EQ(circle, viewports().back()->nonRectClipEntityId());

  select({rect->objectId()});
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("CreateViewport", {"Clone", "100,50,1"}));
  OdDbViewportPtr copy = viewports().back();
  EXPECT_EQ(18.0, copy->height());
  EXPECT_EQ(OdGePoint3d(103, 59, 1), copy->centerPoint());

  const size_t made = viewports().size();
  EXPECT_EQ((std::vector<std::string>{"Canceled."}), run("CreateViewport", {"Rect", "1,1", "<cancel>"}));
  select({});
  EXPECT_EQ((std::vector<std::string>{"Nothing selected."}), run("CreateViewport", {"Clone"}));
  EXPECT_EQ(made, viewports().size());
}

// DrawViewportFirst: paper space only; the prompt shows the flag, the default keeps it.
TEST_F(ViewportCommandsTest, DrawViewportFirstSetsTheLayoutsFlag)
{
  EXPECT_EQ((std::vector<std::string>{"Works only in PS."}), run("DrawViewportFirst"));
  db->setTILEMODE(false);
  auto flag = [&]() {
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
    return OdDbLayout::castFrom(paper->getLayoutId().openObject().get())->drawViewportsFirst();
  };
  run("DrawViewportFirst", {"False"});
  EXPECT_FALSE(flag());
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("DrawViewportFirst", {""}));
  EXPECT_EQ("New value [True/False] <false>:", host->io.prompts.back());
  EXPECT_FALSE(flag());
  run("DrawViewportFirst", {"True"});
  EXPECT_TRUE(flag());
  run("DrawViewportFirst", {""});
  EXPECT_EQ("New value [True/False] <true>:", host->io.prompts.back());
  EXPECT_TRUE(flag());
}
}  // namespace viewportCommandsTestFile
}  // namespace

namespace
{
namespace viewportInspectionTestFile
{
class ViewportInspectionTest : public ExCustObjsTest
{
protected:
  std::vector<OdDbObjectId> paperViewports()
  {
    std::vector<OdDbObjectId> out;
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = paper->createEntityIterator(true, false); !it->done(); it->step(true, false))
      if (!OdDbViewport::castFrom(it->objectId().openObject(OdDbObject::kForRead, true).get()).isNull())
        out.push_back(it->objectId());
    return out;
  }
  OdDbLayoutPtr paperLayout(OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
    return OdDbLayout::castFrom(paper->getLayoutId().openObject(mode).get());
  }
  static std::string line(int index, const OdDbObjectId& id, const std::string& tail)
  {
    return std::to_string(index) + " number(handle: " + scriptedText(odDbHandleToStr(id.getHandle())) +
           ", erased: " + (id.isErased() ? "1" : "0") + ") " + tail;
  }
};

// Both passes list every viewport of the layout, erased ones too, with the same index; the
// second pass reads CVPORT with each one active, which is its number; the active viewport is
// the one from before.
TEST_F(ViewportInspectionTest, CVPORTTestListsTheViewportsAndTheirCvport)
{
  EXPECT_EQ((std::vector<std::string>{"Not implemented for *ModelSpace."}), run("CVPORTTest"));
  db->setTILEMODE(false);
  for (int i = 0; i < 3; ++i) {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(db.get());
    viewport->setCenterPoint(OdGePoint3d(2.0 * i + 1, 1, 0));
    viewport->setWidth(1.0);
    viewport->setHeight(1.0);
    OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(viewport.get());
  }
  const std::vector<OdDbObjectId> viewports = paperViewports();
  ASSERT_GE(viewports.size(), 3u);
  // Recorded for undo, the erased viewport stays in memory and in the block's list.
  db->startUndoRecord();
  viewports.back().openObject(OdDbObject::kForWrite)->erase();
  ASSERT_EQ(viewports, paperViewports()) << "the erased viewport is still listed";
  const OdDbObjectId active = paperLayout()->activeViewportId();
  std::vector<std::string> expected = {"<<< number"};
  for (size_t i = 0; i < viewports.size(); ++i) {
    OdDbViewportPtr viewport = OdDbViewport::castFrom(viewports[i].openObject(OdDbObject::kForRead, true).get());
    ASSERT_FALSE(viewport.isNull()) << "first " << i;
    expected.push_back(line(int(i), viewports[i], std::to_string(viewport->number())));
  }
  expected.push_back("<<< cvport");
  for (size_t i = 0; i < viewports.size(); ++i) {
    if (viewports[i].isErased()) {
      expected.push_back(line(int(i), viewports[i], "ERASED"));
      continue;
    }
    OdDbViewportPtr viewport = OdDbViewport::castFrom(viewports[i].openObject().get());
    ASSERT_FALSE(viewport.isNull()) << "second " << i;
    expected.push_back(line(int(i), viewports[i], std::to_string(viewport->number())));
  }
  expected.push_back("Completed.");
  EXPECT_EQ(expected, run("CVPORTTest"));
  EXPECT_EQ(active, paperLayout()->activeViewportId());
}

// Without a view nothing is added; with the model record shown in a view of 1280 by 1024
// pixels, 17 lines: the rays through the corners of the device rectangle and of the rectangle
// a quarter inside it, the outlines joining their base points, and the view direction.
TEST_F(ViewportInspectionTest, RayEmitterDrawsTheRaysOfTheActiveView)
{
  EXPECT_EQ((std::vector<std::string>{"No associated GsView found."}), run("RayEmitter"));
  EXPECT_TRUE(modelSpaceIds().empty());
  OdDbViewportTablePtr table = OdDbViewportTable::castFrom(db->getViewportTableId().openObject().get());
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(table->activeViewportId().openObject(OdDbObject::kForWrite).get());
  record->setCenterPoint(OdGePoint2d(0, 0));
  record->setHeight(10.0);
  record->setWidth(12.5);
  OdDbSelectionViewPtr shown = odGsMakeSelectionView(db.get(), record.get());
  OdGsView* view = shown->view();
  record->setGsView(view);
  record.release();
  table.release();
  EXPECT_TRUE(run("RayEmitter").empty());
  const std::vector<OdDbObjectId> ids = modelSpaceIds();
  ASSERT_EQ(17u, ids.size());
  std::vector<OdDbLinePtr> lines;
  for (const OdDbObjectId& id : ids) lines.push_back(OdDbLine::castFrom(id.openObject().get()));
  const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
  const OdGeVector3d dir = (view->target() - view->position()).normal();
  // The first ray through device (0, 1024): its base lies one unit behind the world point.
  OdGsDeviceRect rect;
  view->getViewport(rect);
  const OdGePoint3d first = lines[0]->startPoint() + dir;
  const OdGePoint3d device = toDevice * first;
  EXPECT_NEAR(rect.m_min.x, device.x, 1e-6);
  EXPECT_NEAR(rect.m_max.y, device.y, 1e-6);
  EXPECT_NEAR(100.0, lines[0]->startPoint().distanceTo(lines[0]->endPoint()), 1e-9);
  // The outline joins the base points in order, the last back to the first.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(lines[4 + i]->startPoint().isEqualTo(lines[i]->startPoint()));
    EXPECT_TRUE(lines[4 + i]->endPoint().isEqualTo(lines[(i + 1) % 4]->startPoint()));
  }
  // The inner rectangle is a quarter of the width and the height inside.
  const OdGePoint3d inner = toDevice * (lines[8]->startPoint() + dir);
  EXPECT_NEAR(rect.m_min.x + (rect.m_max.x - rect.m_min.x) / 4, inner.x, 1e-6);
  EXPECT_NEAR(rect.m_max.y + ((rect.m_min.y - rect.m_max.y) >> 2), inner.y, 1e-6);
  EXPECT_TRUE(lines[16]->startPoint().isEqualTo(view->position()));
  EXPECT_TRUE(lines[16]->endPoint().isEqualTo(view->position() + dir * 100.0));
  record = OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get());
  record->setGsView(nullptr);
}
}  // namespace viewportInspectionTestFile
}  // namespace
