// Selection through a view of a real drawing: two lines and a circle placed far from the
// sample's own entities, selected through the model viewport record (which has no graphics
// view, so a device-less view is made for each call) by window, crossing, box, polygons, fence
// and pick, with and without a filter; a viewport with a view of its own is selected through
// it; a paper-space clipping entity brings its viewport along.
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbViewport.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gsdb/MemoryGsView.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/support/test_data.h"

namespace
{
const std::string kSample = "dwg/r2000/sample_AC1015.dwg";
const double kX = 1e5, kY = 1e5;   // the middle of the placed entities

OdGePoint3d at(double x, double y) { return OdGePoint3d(kX + x, kY + y, 0.0); }

int s_madeViews = 0;
OdDbSelectionViewPtr countingMaker(OdDbDatabase* database, const OdRxObject* viewport)
{
  ++s_madeViews;
  return odGsMakeSelectionView(database, viewport);
}

class SelectionThroughView : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdDbObjectId m_upper, m_lower, m_circle, m_record;

  void SetUp() override
  {
    MC_REQUIRE_SAMPLE(kSample);
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().readFile(from_utf8(mc_data_path(kSample)));
    ASSERT_FALSE(m_db.isNull());
    m_upper = append(line(at(-8, 2), at(-4, 2)));
    m_lower = append(line(at(-8, -2), at(-4, -2)));
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(m_db.get());
    circle->setCenter(at(6, 0));
    circle->setRadius(2.0);
    m_circle = append(circle.get());
    // The model viewport record looks at the placed entities: 25 by 20 units on 1280 by 1024
    // pixels, 51.2 pixels a unit.
    m_record = m_db->activeViewportId();
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(m_record.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(record.isNull());
    record->setTarget(OdGePoint3d::kOrigin);
    record->setViewDirection(OdGeVector3d::kZAxis);
    record->setViewTwist(0.0);
    record->setCenterPoint(OdGePoint2d(kX, kY));
    record->setHeight(20.0);
    record->setWidth(25.0);
    record->setPerspectiveEnabled(false);
    record->setFrontClipEnabled(false);
    record->setBackClipEnabled(false);
    OdResBufPtr box = OdResBuf::newRb(5003);   // 16-bit integer
    box->setInt16(3);
    odDbSetSysVarByName(m_db.get(), OD_T("PICKBOX"), box.get());
  }

  OdDbLinePtr line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setDatabaseDefaults(m_db.get());
    made->setStartPoint(a);
    made->setEndPoint(b);
    return made;
  }
  OdDbObjectId append(OdDbEntity* entity, bool paper = false)
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(
        (paper ? m_db->getPaperSpaceId() : m_db->getModelSpaceId()).openObject(OdDbObject::kForWrite).get());
    return space->appendOdDbEntity(entity);
  }
  static std::set<OdDbStub*> ids(const OdDbSelectionSet* set)
  {
    std::set<OdDbStub*> out;
    for (const OdDbObjectId& id : set->objectIdArray()) out.insert(id.stub());
    return out;
  }
  std::set<OdDbStub*> select(std::vector<OdGePoint3d> points, OdDbVisualSelection::Mode mode,
                             const OdRxObject* filter = nullptr, const OdDbObjectId& viewport = OdDbObjectId())
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::select(viewport.isNull() ? m_record : viewport, int(points.size()),
                                                       points.data(), mode, OdDbVisualSelection::kDisableSubents, filter);
    return ids(set.get());
  }
  std::set<OdDbStub*> of(std::initializer_list<OdDbObjectId> list)
  {
    std::set<OdDbStub*> out;
    for (const OdDbObjectId& id : list) out.insert(id.stub());
    return out;
  }
};

// Each mode against the two lines and the circle: what lies wholly inside a window, what a
// crossing touches, a box by the direction of its points, polygons, a fence, a pick within the
// pick box.
TEST_F(SelectionThroughView, EachModeFindsWhatTheViewDraws)
{
  using V = OdDbVisualSelection;
  struct Case
  {
    const char* name;
    std::vector<OdGePoint3d> points;
    V::Mode mode;
    std::set<OdDbStub*> expected;
  };
  const std::set<OdDbStub*> none;
  const Case cases[] = {
      {"window around the upper line", {at(-9, 1), at(-3, 3)}, V::kWindow, of({m_upper})},
      {"window across both lines", {at(-6, -3), at(-5, 3)}, V::kWindow, none},
      {"crossing across both lines", {at(-6, -3), at(-5, 3)}, V::kCrossing, of({m_upper, m_lower})},
      {"box to the right is a window", {at(-6, -3), at(-5, 3)}, V::kBox, none},
      {"box to the left is a crossing", {at(-5, 3), at(-6, -3)}, V::kBox, of({m_upper, m_lower})},
      {"box straight up is a crossing", {at(-6, -3), at(-6, 3)}, V::kBox, of({m_upper, m_lower})},
      {"window of three corners", {at(-9, 1), at(-3, 1), at(-6, 5)}, V::kWindow, of({m_upper})},
      {"window polygon around the circle", {at(1, -5), at(11, -5), at(6, 7)}, V::kWPoly, of({m_circle})},
      {"window polygon over its bottom", {at(5, -1), at(9, -1), at(7, -6)}, V::kWPoly, none},
      {"crossing polygon over its bottom", {at(5, -1), at(9, -1), at(7, -6)}, V::kCPoly, of({m_circle})},
      {"fence over everything", {at(-6, 3), at(-6, -3), at(6, -3), at(6, 0)}, V::kFence,
       of({m_upper, m_lower, m_circle})},
      {"fence of two points", {at(-6, 3), at(-6, -3)}, V::kFence, none},
      {"crossing polygon of two points", {at(5, -1), at(9, -1)}, V::kCPoly, none},
      {"pick on the upper line", {at(-6, 2)}, V::kPoint, of({m_upper})},
      {"pick two pixels off it", {at(-6, 2.04)}, V::kPoint, of({m_upper})},
      {"pick ten pixels off it", {at(-6, 2.2)}, V::kPoint, none},
      {"pick by a window of two points", {at(-6, 1.9), at(-5, 2.1)}, V::kPoint, of({m_upper})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, select(c.points, c.mode));
  }
}

// A filter list (layer of the circle) keeps the rest out; a crossing over everything keeps
// only what passes it.
TEST_F(SelectionThroughView, TheFilterDecidesWhatEnters)
{
  OdResBufPtr type = OdResBuf::newRb(0);
  type->setString(OD_T("CIRCLE"));
  const std::vector<OdGePoint3d> everything = {at(-10, -5), at(10, 5)};
  EXPECT_EQ(of({m_upper, m_lower, m_circle}), select(everything, OdDbVisualSelection::kCrossing));
  EXPECT_EQ(of({m_circle}), select(everything, OdDbVisualSelection::kCrossing, type.get()));
  type->setString(OD_T("LINE"));
  EXPECT_EQ(of({m_upper, m_lower}), select(everything, OdDbVisualSelection::kWindow, type.get()));
}

// Bad calls raise the errors of their kind and select nothing.
TEST_F(SelectionThroughView, BadCallsRaiseTheirErrors)
{
  const auto code = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  };
  const OdGePoint3d three[3] = {at(0, 0), at(1, 1), at(2, 0)};
  EXPECT_EQ(eInvalidInput, code([&] { OdDbSelectionSet::select(m_record, 3, three, OdDbVisualSelection::kBox); }));
  EXPECT_EQ(eInvalidInput, code([&] { OdDbSelectionSet::select(m_record, 1, three, OdDbVisualSelection::kBox); }));
  EXPECT_EQ(eInvalidInput, code([&] { OdDbSelectionSet::select(m_record, -1, three); }));
  EXPECT_EQ(eInvalidInput, code([&] { OdDbSelectionSet::select(m_record, 2, nullptr); }));
  EXPECT_EQ(eNotThatKindOfClass, code([&] { OdDbSelectionSet::select(m_upper, 2, three); }));
  EXPECT_EQ(eNullObjectId, code([&] { OdDbSelectionSet::select(OdDbObjectId(), 2, three); }));
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(m_record.openObject().get());
  EXPECT_EQ(eNoDatabase, code([&] { OdRxObjectImpl<MemoryGsView>::createObject()->init(nullptr, record.get()); }));
  EXPECT_EQ(eNotThatKindOfClass, code([&] { OdRxObjectImpl<MemoryGsView>::createObject()->init(m_db.get(), m_db.get()); }));
  // Without a maker of views a viewport that has none cannot be selected through.
  const OdDbSelectionViewMaker kept = odDbSelectionViewMaker();
  odDbSetSelectionViewMaker(nullptr);
  EXPECT_EQ(eNotInitializedYet, code([&] { OdDbSelectionSet::select(m_record, 2, three); }));
  odDbSetSelectionViewMaker(kept);
}

// A viewport that has a graphics view is selected through it: no view is made, and what the
// view shows is what is found.
TEST_F(SelectionThroughView, AViewportWithAViewOfItsOwnIsSelectedThroughIt)
{
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(m_record.openObject(OdDbObject::kForWrite).get());
  OdDbSelectionViewPtr own = odGsMakeSelectionView(m_db.get(), record.get());
  OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(record.get());
  data->setGsView(record.get(), own->view());
  record.release();
  const OdDbSelectionViewMaker kept = odDbSelectionViewMaker();
  odDbSetSelectionViewMaker(&countingMaker);
  s_madeViews = 0;
  EXPECT_EQ(of({m_upper}), select({at(-9, 1), at(-3, 3)}, OdDbVisualSelection::kWindow));
  EXPECT_EQ(0, s_madeViews);
  // The view moved off the lines finds nothing there.
  own->view()->setView(at(0, 50) + OdGeVector3d::kZAxis, at(0, 50), OdGeVector3d::kYAxis, 25.0, 20.0);
  EXPECT_EQ(std::set<OdDbStub*>(), select({at(-9, 1), at(-3, 3)}, OdDbVisualSelection::kWindow));
  record = OdDbViewportTableRecord::castFrom(m_record.openObject(OdDbObject::kForWrite).get());
  data->setGsView(record.get(), nullptr);
  record.release();
  EXPECT_EQ(of({m_upper}), select({at(-9, 1), at(-3, 3)}, OdDbVisualSelection::kWindow));
  EXPECT_EQ(1, s_madeViews);
  odDbSetSelectionViewMaker(kept);
}

// Picking the clipping entity of a paper-space viewport selects the viewport with it, through
// the overall viewport of the layout.
TEST_F(SelectionThroughView, APickedClippingEntityBringsItsViewport)
{
  // The sample's other viewports go: a pick selects the first entity it meets.
  OdDbViewportPtr overall;
  {
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(m_db->getPaperSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr vp = OdDbViewport::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
      if (vp.isNull()) continue;
      if (vp->number() == 1 && overall.isNull())
        overall = vp;
      else
        vp->erase();
    }
  }
  if (overall.isNull()) GTEST_SKIP() << "the sample's paper space has no overall viewport";
  // The middle of what the overall viewport shows of paper space.
  const OdGePoint3d centre(overall->viewCenter().x, overall->viewCenter().y, 0.0);
  const double r = overall->viewHeight() / 10.0;
  OdDbCirclePtr clip = OdDbCircle::createObject();
  clip->setDatabaseDefaults(m_db.get());
  clip->setCenter(centre);
  clip->setRadius(r);
  const OdDbObjectId clipId = append(clip.get(), true);
  OdDbViewportPtr clipped = OdDbViewport::createObject();
  clipped->setDatabaseDefaults(m_db.get());
  clipped->setCenterPoint(centre);
  clipped->setWidth(2 * r);
  clipped->setHeight(2 * r);
  const OdDbObjectId clippedId = append(clipped.get(), true);
  clipped->setNonRectClipEntityId(clipId);
  clipped->setNonRectClipOn();
  clipped.release();
  const OdDbObjectId overallId = overall->objectId();
  overall.release();
  const OdGePoint3d onCircle = centre + OdGeVector3d(r, 0, 0);
  const std::set<OdDbStub*> got = select({onCircle}, OdDbVisualSelection::kPoint, nullptr, overallId);
  EXPECT_EQ(1u, got.count(clipId.stub()));
  EXPECT_EQ(1u, got.count(clippedId.stub()));
  // With its clipping off the viewport stays out.
  OdDbViewport::castFrom(clippedId.openObject(OdDbObject::kForWrite).get())->setNonRectClipOff();
  EXPECT_EQ(of({clipId}), select({onCircle}, OdDbVisualSelection::kPoint, nullptr, overallId));
  // Through the model viewport nothing of paper space is found.
  EXPECT_EQ(0u, select({at(-10, -5), at(10, 5)}, OdDbVisualSelection::kCrossing).count(clipId.stub()));
}
// With sub-entities asked for, a face crossed at its bottom edge enters by the path its edge's
// marker names (the vertex type, asked before the edge type); a line, which answers no path,
// stays out; a filter that refuses the face keeps it out.
TEST_F(SelectionThroughView, SubentitiesEnterByThePathsAtTheirMarkers)
{
  OdDbFacePtr face = OdDbFace::createObject();
  face->setDatabaseDefaults(m_db.get());
  const OdGePoint3d corners[4] = {at(-2, -8), at(2, -8), at(2, -6), at(-2, -6)};
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i]);
  const OdDbObjectId faceId = append(face.get());
  face.release();
  const OdGePoint3d window[2] = {at(-0.5, -8.2), at(0.5, -7.9)};
  OdDbSelectionSetPtr set = OdDbSelectionSet::select(m_record, 2, window, OdDbVisualSelection::kCrossing,
                                                     OdDbVisualSelection::kEnableSubents);
  EXPECT_EQ(of({faceId}), ids(set.get()));
  OdDbObjectIdArray faceOnly;
  faceOnly.append(faceId);
  const OdDbFullSubentPath bottom(faceOnly, OdDbSubentId(OdDb::kVertexSubentType, 1));
  EXPECT_TRUE(set->isMember(bottom));
  // A crossing over the face's bottom edge and the lower line: the line answers no path.
  const OdGePoint3d wide[2] = {at(-7, -9), at(0.5, -1)};
  set = OdDbSelectionSet::select(m_record, 2, wide, OdDbVisualSelection::kCrossing, OdDbVisualSelection::kEnableSubents);
  EXPECT_EQ(0u, ids(set.get()).count(m_lower.stub()));
  EXPECT_EQ(1u, ids(set.get()).count(faceId.stub()));
  OdResBufPtr type = OdResBuf::newRb(0);
  type->setString(OD_T("LINE"));
  set = OdDbSelectionSet::select(m_record, 2, window, OdDbVisualSelection::kCrossing, OdDbVisualSelection::kEnableSubents,
                                 type.get());
  EXPECT_EQ(0u, set->numEntities());
}
}  // namespace
