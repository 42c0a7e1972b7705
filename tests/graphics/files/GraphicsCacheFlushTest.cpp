// The drawing's flush of a transaction reaches the graphics cache of the layout helper that
// follows the drawing: a line changed and still open is drawn anew at the next update, where
// without the flush the cache knows nothing of the change until the line closes. The drawing
// holds a graphics node only while some helper follows it.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/ThreeLines.h"

namespace
{
struct FlushDrawing
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  std::vector<OdDbObjectId> lines;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdSmartPtr<OdRxObjectImpl<CachePointDevice>> device = OdRxObjectImpl<CachePointDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  OdGsBaseVectorizeView* view = nullptr;

  bool setUp()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    lines = appendThreeLines(db.get(), space.get());
    space.release();
    context.setDatabase(db.get());
    if (!setUpModelLayoutView(*db, *device, context, helper, model, view)) return false;
    helper->viewAt(0)->setView(OdGePoint3d(12, 5, 10), OdGePoint3d(12, 5, 0), OdGeVector3d::kYAxis, 60, 45);
    return model && view;
  }
  // Whether the points drawn hold the drawing's point, in device units.
  bool drawsPoint(const std::vector<OdGePoint3d>& points, const OdGePoint3d& at) const
  {
    const OdGePoint3d p = view->worldToDeviceMatrix() * at;
    return std::any_of(points.begin(), points.end(),
                       [&p](const OdGePoint3d& q) { return std::fabs(q.x - p.x) < 0.5 && std::fabs(q.y - p.y) < 0.5; });
  }
  // The points the next update draws.
  std::vector<OdGePoint3d> draw()
  {
    device->m_terminal.points.clear();
    helper->update();
    return device->m_terminal.points;
  }
  bool valid(int line) const
  {
    const OdGsEntityNode* node = model->entityNode(lines[size_t(line)].stub(), false);
    return node && node->hasFlags(OdGsNode::kValid);
  }
};
}  // namespace

// Per step, the line's end moves while it stays open in a transaction: with the flush its node
// is made invalid and the next update draws the new end; without it the cache keeps the old
// drawing until the line closes.
TEST(GraphicsCacheFlush, AFlushedOpenLineIsDrawnAnewBeforeItCloses)
{
  for (const bool flush : {true, false}) {
    SCOPED_TRACE(flush ? "flushed" : "not flushed");
    FlushDrawing d;
    ASSERT_TRUE(d.setUp());
    EXPECT_EQ(odGsFollowedDrawingMark(d.db.get()), d.db->gsNode()) << "the followed drawing holds a graphics node";
    ASSERT_TRUE(d.drawsPoint(d.draw(), OdGePoint3d(15, 10, 0)));
    ASSERT_TRUE(d.valid(1));
    const OdGePoint3d moved(15, 20, 0);
    d.db->startTransaction();
    OdDbLinePtr line = OdDbLine::castFrom(d.lines[1].openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(line.isNull());
    line->setEndPoint(moved);
    EXPECT_TRUE(d.valid(1)) << "an open line tells nothing by itself";
    if (flush) d.db->flushGraphics();
    EXPECT_EQ(!flush, d.valid(1));
    EXPECT_EQ(flush, d.drawsPoint(d.draw(), moved));
    line.release();
    d.db->endTransaction();
    EXPECT_TRUE(d.drawsPoint(d.draw(), moved)) << "drawn anew once closed";
  }
}

// The drawing's node lasts while a helper follows it: it goes with the last helper, and a node
// the drawing held before is left as it was.
TEST(GraphicsCacheFlush, TheDrawingsNodeGoesWithTheLastHelper)
{
  FlushDrawing d;
  ASSERT_TRUE(d.setUp());
  OdSmartPtr<OdRxObjectImpl<CachePointDevice>> secondDevice = OdRxObjectImpl<CachePointDevice>::createObject();
  OdGsDevicePtr second;
  OdGsBaseModel* secondModel = nullptr;
  OdGsBaseVectorizeView* secondView = nullptr;
  ASSERT_TRUE(setUpModelLayoutView(*d.db, *secondDevice, d.context, second, secondModel, secondView));
  d.helper.release();
  d.model = nullptr;
  EXPECT_EQ(odGsFollowedDrawingMark(d.db.get()), d.db->gsNode()) << "the second helper still follows the drawing";
  second.release();
  EXPECT_EQ(nullptr, d.db->gsNode());
  d.db->startTransaction();
  OdDbLinePtr line = OdDbLine::castFrom(d.lines[0].openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(line.isNull());
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  d.db->flushGraphics();  // no graphics: nothing to reach
  line.release();
  d.db->endTransaction();

  int held = 0;
  OdGsCache* other = reinterpret_cast<OdGsCache*>(&held);  // a node of another cache, as a mark
  d.db->setGsNode(other);
  OdSmartPtr<OdRxObjectImpl<CachePointDevice>> thirdDevice = OdRxObjectImpl<CachePointDevice>::createObject();
  ASSERT_TRUE(setUpModelLayoutView(*d.db, *thirdDevice, d.context, second, secondModel, secondView));
  EXPECT_EQ(other, d.db->gsNode()) << "a node held before stays";
  second.release();
  EXPECT_EQ(other, d.db->gsNode());
  d.db->setGsNode(nullptr);
}
