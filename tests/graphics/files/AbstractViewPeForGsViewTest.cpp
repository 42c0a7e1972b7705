// mc-own-unit: compiled on its own, its helpers share names with other tests in this folder.
// The view protocol over graphics views: attached once a context is given a database, the
// camera set and read through it (a far target stretches a tiny direction), render modes out of
// range ignored, no UCS, copies from records and viewport entities, and zooms to the extents of a
// sample drawing through a graphics view and through a paper-space viewport entity.
#include <gtest/gtest.h>
#include <cmath>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/layouts/OdDbAbstractViewportDataForDbViewport.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdAbstractViewPeForGsView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/test_data.h"

namespace
{
class QuietDevice : public OdGsBaseVectorizeDevice
{
public:
  OdGiGeometrySimplifier m_terminal;
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
};

const char kSample[] = "dwg/r2000/sample_AC1015.dwg";

class GsViewProtocolTest : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
  OdSmartPtr<QuietDevice> m_device = OdRxObjectImpl<QuietDevice>::createObject();
  OdGsViewPtr m_view;

  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    // A context given a database attaches the protocol to graphics views.
    m_db = m_kit.host().createDatabase(true, 1);
    m_context.setDatabase(m_db.get());
    m_device->setUserGiContext(&m_context);
    m_view = m_device->createView();
    m_device->addView(m_view.get());
    m_device->onSize(OdGsDeviceRect(0, 600, 800, 0));
  }
  void TearDown() override
  {
    m_view.release();
    m_device.release();
    m_db.release();
  }
  static OdAbstractViewPEPtr protocol(const OdRxObject* object) { return OdAbstractViewPE::castFrom(object); }
  bool load()
  {
    m_db = m_kit.host().readFile(from_utf8(mc_data_path(kSample)));
    if (m_db.isNull()) return false;
    m_context.setDatabase(m_db.get());
    return true;
  }
};

void expectNearPoint(const OdGePoint3d& expected, const OdGePoint3d& actual, double tol = 1e-9)
{
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

TEST_F(GsViewProtocolTest, GraphicsViewsAnswerTheProtocolOfTheirOwnClass)
{
  OdAbstractViewPEPtr pe = protocol(m_view.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_EQ(OdAbstractViewPeForGsView::desc(), pe->isA());
  EXPECT_EQ(OdAbstractViewPE::desc(), OdAbstractViewPeForGsView::desc()->getParentClass());
  // Not a viewport-like database object, and not for other objects.
  EXPECT_TRUE(OdDbAbstractViewportData::castFrom(m_view.get()).isNull());
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  EXPECT_THROW(pe->fieldWidth(viewport.get()), OdError_NotThatKindOfClass);
  // A second attachment changes nothing.
  odGsAttachViewExtension();
  EXPECT_EQ(pe.get(), protocol(m_view.get()).get());
}

TEST_F(GsViewProtocolTest, TheCameraIsSetAndReadThroughTheProtocol)
{
  OdAbstractViewPEPtr pe = protocol(m_view.get());
  struct Case
  {
    OdGePoint3d target;
    OdGeVector3d direction;
    OdGePoint3d eye;
  } cases[] = {
      {OdGePoint3d(1e9, 0, 0), OdGeVector3d(1e-3, 0, 0), OdGePoint3d(2e9, 0, 0)},    // stretched to the distance
      {OdGePoint3d(0.5, 0, 0), OdGeVector3d(1e-3, 0, 0), OdGePoint3d(0.501, 0, 0)},  // near target: as given
      {OdGePoint3d(3, 4, 5), OdGeVector3d(0, 0, 2), OdGePoint3d(3, 4, 7)},
  };
  for (const Case& c : cases) {
    pe->setView(m_view.get(), c.target, c.direction, OdGeVector3d::kZAxis.crossProduct(c.direction).isZeroLength()
                                                          ? OdGeVector3d::kYAxis
                                                          : OdGeVector3d::kZAxis,
                8, 6, false, OdGeVector2d(5, 5));
    expectNearPoint(c.eye, m_view->position(), std::fabs(c.eye.x) * 1e-12 + 1e-12);
    expectNearPoint(c.target, pe->target(m_view.get()));
    EXPECT_EQ(OdGeVector2d(0, 0), pe->viewOffset(m_view.get()));
  }
  EXPECT_TRUE(pe->direction(m_view.get()).isEqualTo(OdGeVector3d(0, 0, 2)));
  EXPECT_FALSE(pe->isPerspective(m_view.get()));

  pe->setViewport(m_view.get(), OdGePoint2d(0.25, 0.5), OdGePoint2d(0.75, 1.0));
  EXPECT_EQ(OdGePoint2d(0.25, 0.5), pe->lowerLeftCorner(m_view.get()));
  EXPECT_EQ(OdGePoint2d(0.75, 1.0), pe->upperRightCorner(m_view.get()));
  pe->setFrontClipOn(m_view.get(), true);
  pe->setFrontClipDistance(m_view.get(), 2.5);
  pe->setBackClipOn(m_view.get(), true);
  pe->setBackClipDistance(m_view.get(), -1.5);
  pe->setFrontClipAtEye(m_view.get(), true);
  EXPECT_TRUE(pe->isFrontClipped(m_view.get()));
  EXPECT_TRUE(pe->isBackClipped(m_view.get()));
  EXPECT_EQ(2.5, pe->frontClipDistance(m_view.get()));
  EXPECT_EQ(-1.5, pe->backClipDistance(m_view.get()));
  EXPECT_FALSE(pe->isFrontClipAtEye(m_view.get()));

  // Render modes: 0 to 6 pass, others are ignored; the bounding-box mode reads as 0.
  pe->setRenderMode(m_view.get(), 3);
  EXPECT_EQ(3, pe->renderMode(m_view.get()));
  for (int ignored : {7, -1}) {
    pe->setRenderMode(m_view.get(), ignored);
    EXPECT_EQ(3, pe->renderMode(m_view.get())) << ignored;
  }
  m_view->setMode(kBoundingBox);
  EXPECT_EQ(0, pe->renderMode(m_view.get()));

  // No UCS of its own.
  EXPECT_FALSE(pe->hasUcs(m_view.get()));
  EXPECT_EQ(0, pe->orthoUcs(m_view.get(), nullptr));
  EXPECT_FALSE(pe->setUcs(m_view.get(), 1, nullptr));
  OdGePoint3d origin(9, 9, 9);
  OdGeVector3d x, y;
  pe->getUcs(m_view.get(), origin, x, y);
  EXPECT_EQ(OdGePoint3d(0, 0, 0), origin);
  EXPECT_EQ(OdGeVector3d::kXAxis, x);
  EXPECT_EQ(OdGeVector3d::kYAxis, y);
  EXPECT_TRUE(pe->ucsName(m_view.get()).isNull());
  EXPECT_EQ(0.0, pe->elevation(m_view.get()));
}

TEST_F(GsViewProtocolTest, AZeroDirectionOrZeroFieldIsRefusedByTheViewAndChangesNothing)
{
  OdAbstractViewPEPtr pe = protocol(m_view.get());
  pe->setView(m_view.get(), OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 4, 3, false,
              OdGeVector2d());
  struct Case
  {
    OdGePoint3d target;
    OdGeVector3d direction;
    double w, h;
  } cases[] = {
      {OdGePoint3d(5, 5, 5), OdGeVector3d(0, 0, 0), 4, 3},   // zero direction, near target
      {OdGePoint3d(5e3, 0, 0), OdGeVector3d(0, 0, 0), 4, 3}, // zero direction, far target
      {OdGePoint3d(5, 5, 5), OdGeVector3d(0, 0, 1), 0, 0},   // zero field
  };
  for (const Case& c : cases) {
    OdResult code = eOk;
    try {
      pe->setView(m_view.get(), c.target, c.direction, OdGeVector3d::kYAxis, c.w, c.h, false, OdGeVector2d());
    } catch (const OdError& e) {
      code = e.code();
    }
    EXPECT_EQ(eInvalidInput, code);
    expectNearPoint(OdGePoint3d(1, 2, 3), pe->target(m_view.get()));
    expectNearPoint(OdGePoint3d(1, 2, 4), m_view->position());
  }
}

TEST_F(GsViewProtocolTest, CopiesFromARecordAndUcsCopiesChangeNothing)
{
  OdAbstractViewPEPtr pe = protocol(m_view.get());
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
  record->setTarget(OdGePoint3d(1, 1, 0));
  record->setCenterPoint(OdGePoint2d(2, 3));
  record->setViewDirection(OdGeVector3d(0, 0, 5));
  record->setHeight(4);
  record->setWidth(8);
  record->setLowerLeftCorner(OdGePoint2d(0.5, 0));
  record->setFrontClipEnabled(true);
  record->setFrontClipAtEye(true);
  record->setFrontClipDistance(1.0);
  record->setUcs(OdGePoint3d(7, 7, 7), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  pe->setView(m_view.get(), record.get());
  expectNearPoint(OdGePoint3d(3, 4, 0), pe->target(m_view.get()));
  expectNearPoint(OdGePoint3d(3, 4, 5), m_view->position());
  // The view widens the field 8 x 4 to its rectangle's aspect.
  EXPECT_NEAR(1.0, std::max(8.0 / pe->fieldWidth(m_view.get()), 4.0 / pe->fieldHeight(m_view.get())), 1e-9);
  // The record's rectangle comes along; a front clip at the eye becomes the eye distance.
  EXPECT_EQ(OdGePoint2d(0.5, 0), pe->lowerLeftCorner(m_view.get()));
  EXPECT_TRUE(pe->isFrontClipped(m_view.get()));
  EXPECT_NEAR(5.0, pe->frontClipDistance(m_view.get()), 1e-12);

  // A UCS copied into the view, or from it, changes nothing.
  pe->setUcs(m_view.get(), record.get());
  OdDbAbstractViewportDataPtr recordData = OdDbAbstractViewportData::castFrom(record.get());
  recordData->setUcs(record.get(), m_view.get());
  OdGePoint3d origin;
  OdGeVector3d x, y;
  record->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(7, 7, 7), origin);

  // A parallel graphics view onto a record that looks the same way keeps the stored target.
  record->setCenterPoint(OdGePoint2d(0, 0));
  record->setTarget(OdGePoint3d(1, 1, 0));
  record->setViewDirection(OdGeVector3d(0, 0, 1));
  recordData->setView(record.get(), m_view.get());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), record->target());
  EXPECT_TRUE(record->centerPoint().isEqualTo(OdGePoint2d(2, 3)));
  expectNearPoint(OdGePoint3d(3, 4, 0), recordData->target(record.get()));
}

TEST_F(GsViewProtocolTest, ViewsOfOtherClassesHaveNoExtents)
{
  OdAbstractViewPEPtr pe = protocol(m_view.get());
  OdGeBoundBlock3d box;
  // An empty view: nothing to measure, and a zoom changes nothing.
  EXPECT_FALSE(pe->viewExtents(m_view.get(), box));
  const OdGePoint3d before = m_view->target();
  EXPECT_FALSE(pe->zoomExtents(m_view.get(), nullptr, 1.0));
  EXPECT_EQ(before, m_view->target());
}

TEST_F(GsViewProtocolTest, ModelSpaceOfASampleIsZoomedToItsExtentsInAGraphicsView)
{
  MC_REQUIRE_SAMPLE(kSample);
  ASSERT_TRUE(load());
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
  OdGiDrawablePtr drawable = m_context.drawableById(m_db->getModelSpaceId().stub());
  ASSERT_FALSE(drawable.isNull());
  m_view->add(drawable.get(), nullptr);
  OdAbstractViewPEPtr pe = protocol(m_view.get());
  ASSERT_TRUE(pe->zoomExtents(m_view.get(), nullptr, 1.0));
  OdGeBoundBlock3d box;
  ASSERT_TRUE(pe->viewExtents(m_view.get(), box));
  OdGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  const double w = pe->fieldWidth(m_view.get()), h = pe->fieldHeight(m_view.get());
  ASSERT_GT(w, 0.0);
  // Centred, inside the field, and filling it in one direction.
  const double size = std::max(high.x - low.x, high.y - low.y);
  EXPECT_NEAR(0.0, (low.x + high.x) / 2, size * 1e-6);
  EXPECT_NEAR(0.0, (low.y + high.y) / 2, size * 1e-6);
  EXPECT_LE(high.x - low.x, w * (1 + 1e-6));
  EXPECT_LE(high.y - low.y, h * (1 + 1e-6));
  EXPECT_NEAR(1.0, std::max((high.x - low.x) / w, (high.y - low.y) / h), 1e-6);
}

TEST_F(GsViewProtocolTest, APaperViewportOfASampleIsZoomedAndCopiedIntoAGraphicsView)
{
  MC_REQUIRE_SAMPLE(kSample);
  ASSERT_TRUE(load());
  // The first viewport entity on a paper sheet that is not the sheet's own.
  OdDbObjectId found;
  OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(m_db->getLayoutDictionaryId(false).openObject().get());
  ASSERT_FALSE(layouts.isNull());
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done() && found.isNull(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(it->objectId().openObject().get());
    if (layout.isNull() || layout->getBlockTableRecordId() == m_db->getModelSpaceId()) continue;
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    for (unsigned i = 1; i < viewports.size() && found.isNull(); ++i) {
      OdDbViewportPtr vp = OdDbViewport::castFrom(viewports[i].openObject().get());
      if (!vp.isNull() && vp->width() > 0 && vp->height() > 0) found = viewports[i];
    }
  }
  if (found.isNull()) GTEST_SKIP() << kSample << " has no paper viewport besides the sheets' own";
  OdDbViewportPtr vp = OdDbViewport::castFrom(found.openObject(OdDbObject::kForWrite).get());
  OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(vp.get());
  ASSERT_FALSE(data.isNull());
  ASSERT_TRUE(data->zoomExtents(vp.get(), nullptr, 1.0));
  // The viewport now shows model space centred, the field at the viewport's aspect.
  OdGeBoundBlock3d box;
  ASSERT_TRUE(data->viewExtents(vp.get(), box));
  OdGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  const double size = std::max(high.x - low.x, high.y - low.y);
  ASSERT_GT(size, 0.0);
  EXPECT_NEAR(0.0, (low.x + high.x) / 2, size * 1e-9);
  EXPECT_NEAR(0.0, (low.y + high.y) / 2, size * 1e-9);
  const double w = data->fieldWidth(vp.get()), h = data->fieldHeight(vp.get());
  EXPECT_NEAR(vp->width() / vp->height(), w / h, 1e-9);
  EXPECT_LE(high.x - low.x, w * (1 + 1e-9));
  EXPECT_LE(high.y - low.y, h * (1 + 1e-9));

  // Copied into a graphics view: the same target and field; the view's rectangle stays.
  OdAbstractViewPEPtr pe = protocol(m_view.get());
  pe->setViewport(m_view.get(), OdGePoint2d(0.1, 0.1), OdGePoint2d(0.9, 0.9));
  pe->setView(m_view.get(), vp.get());
  expectNearPoint(data->target(vp.get()), pe->target(m_view.get()), size * 1e-9);
  EXPECT_NEAR(h, pe->fieldHeight(m_view.get()), h * 1e-9);
  EXPECT_EQ(OdGePoint2d(0.1, 0.1), pe->lowerLeftCorner(m_view.get()));
}
}  // namespace

namespace
{
TEST_F(GsViewProtocolTest, ViewportObjectsMeasureWhatTheGraphicsSystemDraws)
{
  // A line on a frozen layer far away is in the space's geometric extents, but not drawn.
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(OD_T("Frozen"));
  layer->setIsFrozen(true);
  const OdDbObjectId layerId =
      OdDbSymbolTable::castFrom(m_db->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(layer.get());
  layer.release();
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr shown = OdDbLine::createObject();
    shown->setStartPoint(OdGePoint3d(0, 0, 0));
    shown->setEndPoint(OdGePoint3d(10, 4, 0));
    model->appendOdDbEntity(shown.get());
    OdDbLinePtr hidden = OdDbLine::createObject();
    hidden->setStartPoint(OdGePoint3d(1000, 1000, 0));
    hidden->setEndPoint(OdGePoint3d(1001, 1001, 0));
    hidden->setLayer(layerId);
    model->appendOdDbEntity(hidden.get());
  }
  OdDbObjectId overallId, viewportId;
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(m_db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < 2; ++i) {
      OdDbViewportPtr vp = OdDbViewport::createObject();
      vp->setWidth(4.0);
      vp->setHeight(2.0);
      vp->setCenterPoint(OdGePoint3d(3, 2, 0));
      viewportId = paper->appendOdDbEntity(vp.get());
      if (i == 0) overallId = viewportId;
    }
  }
  OdDbViewportPtr vp = OdDbViewport::castFrom(viewportId.openObject(OdDbObject::kForWrite).get());
  OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(vp.get());
  ASSERT_TRUE(data->zoomExtents(vp.get(), nullptr, 1.0));
  expectNearPoint(OdGePoint3d(5, 2, 0), data->target(vp.get()), 1e-6);
  EXPECT_NEAR(5.0, vp->viewHeight(), 1e-6);  // 10 wide at the viewport's aspect of 2
  // Without the graphics system the entities' own extents count the frozen line too.
  odDbSetViewExtentsMeasure(nullptr);
  ASSERT_TRUE(data->zoomExtents(vp.get(), nullptr, 1.0));
  EXPECT_GT(vp->viewHeight(), 500.0);
  odGsAttachViewExtension();

  vp.release();

  // The sheet's own viewport, open for write while paper space is drawn: its frame shows the
  // other viewport, 4 by 2 about (3, 2).
  OdDbViewportPtr overall = OdDbViewport::castFrom(overallId.openObject(OdDbObject::kForWrite).get());
  ASSERT_TRUE(data->zoomExtents(overall.get(), nullptr, 1.0));
  expectNearPoint(OdGePoint3d(3, 2, 0), data->target(overall.get()), 1e-6);
  EXPECT_NEAR(4.0, overall->width(), 1e-6);
  EXPECT_NEAR(2.0, overall->height(), 1e-6);
  overall.release();

  // The tiled viewport record the same way.
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::createObject();
  active->setName(OD_T("Measured"));
  OdDbSymbolTable::castFrom(m_db->getViewportTableId().openObject(OdDbObject::kForWrite).get())->add(active.get());
  active->setWidth(8.0);
  active->setHeight(4.0);
  OdDbAbstractViewportDataPtr recordData = OdDbAbstractViewportData::castFrom(active.get());
  ASSERT_TRUE(recordData->zoomExtents(active.get(), nullptr, 1.0));
  expectNearPoint(OdGePoint3d(5, 2, 0), recordData->target(active.get()), 1e-6);
  EXPECT_NEAR(10.0, active->width(), 1e-6);
  EXPECT_NEAR(4.0, active->height(), 1e-6);
}
}  // namespace

namespace
{
TEST_F(GsViewProtocolTest, TheSheetsOwnViewportShowsAsAPlainSheetView)
{
  OdDbObjectId overallId;
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(m_db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setWidth(40.0);
    vp->setHeight(30.0);
    overallId = paper->appendOdDbEntity(vp.get());
  }
  OdDbViewportPtr overall = OdDbViewport::castFrom(overallId.openObject(OdDbObject::kForWrite).get());
  overall->setViewTarget(OdGePoint3d(1, 2, 3));
  overall->setViewCenter(OdGePoint2d(10, 20));
  overall->setViewHeight(30.0);
  overall->setRenderMode(3);
  m_view->setMode(kFlatShaded);
  // A plan view of the sheet is left as it is.
  EXPECT_EQ(2u, odDbSetGsViewForOverallViewport(m_view.get(), overall.get()));
  EXPECT_EQ(0, protocol(m_view.get())->renderMode(m_view.get()));
  overall->setViewDirection(OdGeVector3d(1, 1, 1));
  EXPECT_EQ(3u, odDbSetGsViewForOverallViewport(nullptr, overall.get()));
  EXPECT_EQ(3u, odDbSetGsViewForOverallViewport(m_view.get(), overall.get()));
  expectNearPoint(OdGePoint3d(11, 22, 3), m_view->target());
  expectNearPoint(OdGePoint3d(11, 22, 4), m_view->position());
  EXPECT_TRUE(m_view->upVector().isEqualTo(OdGeVector3d::kYAxis));
  EXPECT_NEAR(30.0, m_view->fieldHeight(), 1e-9);
  // The viewport itself keeps its view.
  EXPECT_EQ(OdGeVector3d(1, 1, 1), overall->viewDirection());
  EXPECT_EQ(3, overall->renderMode());
}
}  // namespace
