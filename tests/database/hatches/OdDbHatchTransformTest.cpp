// A hatch's transform: its evaluated dashes and fill move with it (as they would come out of
// a new evaluation), a gradient's fill is made anew, and its per-scale and per-view data move
// by the same plane matrix.
#include <gtest/gtest.h>
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/annotation/OdDbHatchScaleContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
class HatchTransformTest : public DbModuleTest
{
};

OdDbHatchImpl* hatchImpl(const OdDbHatch* hatch) { return static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch)); }

// A square of side 10 at the origin, one polyline loop; not solid: lines 0.7 apart at 0.3 rad.
OdDbHatchPtr square(bool solid)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdArray<OdGePoint2d> points;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)})
    points.push_back(p);
  hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, OdArray<double>());
  OdDbHatchImpl* h = hatchImpl(hatch.get());
  h->m_solidFill = solid;
  if (!solid) {
    OdHatchPatternLine line;
    line.m_angle = 0.3;
    line.m_basePoint = OdGePoint2d(0.1, 0.2);
    line.m_offset = OdGeVector2d(-0.7 * std::sin(0.3), 0.7 * std::cos(0.3));
    h->m_patternLines.push_back(line);
  }
  return hatch;
}

// A turn, a uniform scale and a move in the hatch's plane; and its 2D form.
const OdGeMatrix3d kMove = OdGeMatrix3d::translation(OdGeVector3d(5, -3, 0)) * OdGeMatrix3d::scaling(2.0) *
                           OdGeMatrix3d::rotation(0.9, OdGeVector3d::kZAxis);
OdGeMatrix2d moveIn2d()
{
  OdGeMatrix2d t;
  for (int r = 0; r < 2; ++r) {
    t.entry[r][0] = kMove.entry[r][0];
    t.entry[r][1] = kMove.entry[r][1];
    t.entry[r][2] = kMove.entry[r][3];
  }
  return t;
}

// Some dash of the list runs from start to end (either way) within the tolerance.
bool hasDash(const OdDbHatchImpl& h, const OdGePoint2d& start, const OdGePoint2d& end)
{
  for (unsigned i = 0; i < h.m_strokeStartPoints.size(); ++i) {
    const OdGePoint2d& a = h.m_strokeStartPoints[i];
    const OdGePoint2d& b = h.m_strokeEndPoints[i];
    if ((a.distanceTo(start) < 1e-6 && b.distanceTo(end) < 1e-6) ||
        (a.distanceTo(end) < 1e-6 && b.distanceTo(start) < 1e-6))
      return true;
  }
  return false;
}

TEST_F(HatchTransformTest, TheDashesMoveWithTheHatchAndMatchANewEvaluation)
{
  OdDbHatchPtr hatch = square(false);
  const int count = hatch->numHatchLines();
  ASSERT_GT(count, 10);
  OdDbHatchImpl* h = hatchImpl(hatch.get());
  const OdGePoint2dArray starts = h->m_strokeStartPoints, ends = h->m_strokeEndPoints;
  const double mark = h->m_evaluationMark;
  ASSERT_EQ(eOk, hatch->transformBy(kMove));
  // Still current: the same dashes, moved.
  EXPECT_TRUE(h->m_cacheValid);
  EXPECT_EQ(mark, h->m_evaluationMark);  // never drawn stays so
  ASSERT_EQ(unsigned(count), h->m_strokeStartPoints.size());
  const OdGeMatrix2d t = moveIn2d();
  for (unsigned i = 0; i < starts.size(); ++i) {
    EXPECT_LT(h->m_strokeStartPoints[i].distanceTo(OdGePoint2d(starts[i]).transformBy(t)), 1e-9);
    EXPECT_LT(h->m_strokeEndPoints[i].distanceTo(OdGePoint2d(ends[i]).transformBy(t)), 1e-9);
  }
  // A new evaluation of the moved hatch gives the same dashes.
  OdDbHatchPtr fresh = square(false);
  ASSERT_EQ(eOk, fresh->transformBy(kMove));
  hatchImpl(fresh.get())->invalidateCache();
  ASSERT_EQ(count, fresh->numHatchLines());
  for (unsigned i = 0; i < h->m_strokeStartPoints.size(); ++i)
    EXPECT_TRUE(hasDash(*hatchImpl(fresh.get()), h->m_strokeStartPoints[i], h->m_strokeEndPoints[i])) << i;

  // A drawn hatch's sampling deviation grows with the scale.
  h->m_evaluationMark = 0.01;
  ASSERT_EQ(eOk, hatch->transformBy(OdGeMatrix3d::scaling(3.0)));
  EXPECT_NEAR(0.03, h->m_evaluationMark, 1e-15);
}

TEST_F(HatchTransformTest, TheSolidFillMovesAndAGradientIsFilledAnew)
{
  OdDbHatchPtr hatch = square(true);
  OdDbHatchImpl* h = hatchImpl(hatch.get());
  EXPECT_EQ(0, hatch->numHatchLines());
  h->evaluateHatch(100000);
  ASSERT_NE(nullptr, h->m_pFillCache);
  const OdGePoint3dArray before = *h->m_pFillCache;
  const OdArray<OdInt32> faces = h->m_fillFaces;
  hatch->setElevation(4.0);
  // The fill is kept relative to the elevation: its vertices stay at z 0.
  h->evaluateHatch(100000);
  ASSERT_EQ(eOk, hatch->transformBy(kMove));
  ASSERT_NE(nullptr, h->m_pFillCache);
  EXPECT_TRUE(h->m_cacheValid);
  EXPECT_EQ(faces, h->m_fillFaces);
  ASSERT_EQ(before.size(), h->m_pFillCache->size());
  const OdGeMatrix2d t = moveIn2d();
  for (unsigned i = 0; i < before.size(); ++i) {
    const OdGePoint2d moved = OdGePoint2d(before[i].x, before[i].y).transformBy(t);
    EXPECT_NEAR(moved.x, (*h->m_pFillCache)[i].x, 1e-9);
    EXPECT_NEAR(moved.y, (*h->m_pFillCache)[i].y, 1e-9);
    EXPECT_EQ(0.0, (*h->m_pFillCache)[i].z);
  }

  OdDbHatchPtr gradient = square(true);
  gradient->setHatchObjectType(OdDbHatch::kGradientObject);
  gradient->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("LINEAR"));
  OdCmColor colors[2];
  colors[0].setRGB(255, 0, 0);
  colors[1].setRGB(0, 0, 255);
  const double values[2] = {0.0, 1.0};
  gradient->setGradientColors(2, colors, values);
  OdDbHatchImpl* g = hatchImpl(gradient.get());
  g->evaluateHatch(100000);
  ASSERT_NE(nullptr, g->m_pFillCache);
  ASSERT_EQ(eOk, gradient->transformBy(kMove));
  EXPECT_EQ(nullptr, g->m_pFillCache);
  EXPECT_FALSE(g->m_cacheValid);
}

TEST_F(HatchTransformTest, ScaleAndViewDataMoveByThePlaneMatrix)
{
  TestDatabase db(true);
  OdDbHatchPtr hatch = square(false);
  db.add(hatch.get());
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(hatch.get());
  ASSERT_FALSE(pe.isNull());
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(db.database()->getScaleListDictionaryId(true), OD_T("1:2"));
  OdDbAnnotationScalePtr view = odDbAnnotationScaleByName(db.database()->getScaleListDictionaryId(true), OD_T("1:2"),
                                                          OdDbAnnotationScaleView::desc());
  ASSERT_FALSE(half.isNull());
  ASSERT_FALSE(view.isNull());
  ASSERT_EQ(eOk, pe->addContext(hatch.get(), *half));
  ASSERT_EQ(eOk, pe->addContext(hatch.get(), *view));
  const OdGePoint2d start(1, 2), end(3, 2);
  // Each data gets a stroke and a loop of one edge.
  const auto fill = [&](OdDbObjectContextData* data) {
    // Not in the drawing yet: the held object is the one to write.
    OdDbHatchScaleContextDataPtr scaleData = OdDbHatchScaleContextData::castFrom(data);
    ASSERT_FALSE(scaleData.isNull());
    OdGePoint2dArray starts, ends;
    starts.push_back(start);
    ends.push_back(end);
    scaleData->setStrokes(starts, ends);
    OdArray<OdGeCurve2d*> edges;
    edges.push_back(new OdGeLineSeg2d(start, end));
    scaleData->appendLoop(1, edges);
    delete edges[0];
  };
  OdDbObjectContextDataPtr scaleData = pe->getContextData(hatch.get(), *half);
  OdDbObjectContextDataPtr viewData = pe->getContextData(hatch.get(), *view);
  ASSERT_FALSE(scaleData.isNull());
  ASSERT_FALSE(viewData.isNull());
  ASSERT_EQ(OdDbHatchViewContextData::desc(), viewData->isA());
  fill(scaleData.get());
  fill(viewData.get());
  const OdGePoint2d basePoint = OdDbHatchScaleContextData::castFrom(scaleData.get())->patternLines()[0].m_basePoint;

  ASSERT_EQ(eOk, hatch->transformBy(kMove));
  const OdGeMatrix2d t = moveIn2d();
  for (const OdDbObjectContextDataPtr& data : {scaleData, viewData}) {
    SCOPED_TRACE(data->isA() == OdDbHatchViewContextData::desc() ? "view" : "scale");
    OdDbHatchScaleContextDataPtr moved = OdDbHatchScaleContextData::castFrom(data.get());
    ASSERT_FALSE(moved.isNull());
    OdGePoint2d a, b;
    moved->strokeAt(0, a, b);
    EXPECT_TRUE(a.isEqualTo(OdGePoint2d(start).transformBy(t)));
    EXPECT_TRUE(b.isEqualTo(OdGePoint2d(end).transformBy(t)));
    OdInt32 flags = 0;
    OdArray<OdGeCurve2d*> edges;
    moved->getLoopAt(0, flags, edges);
    ASSERT_EQ(1u, edges.size());
    OdGePoint2d edgeStart;
    ASSERT_TRUE(edges[0]->hasStartPoint(edgeStart));
    EXPECT_TRUE(edgeStart.isEqualTo(OdGePoint2d(start).transformBy(t)));
    for (OdGeCurve2d* edge : edges) delete edge;
  }
  // The scale data's pattern (copied from the hatch) turned with it.
  OdDbHatchScaleContextDataPtr moved = OdDbHatchScaleContextData::castFrom(scaleData.get());
  ASSERT_EQ(1u, moved->patternLines().size());
  EXPECT_NEAR(0.3 + 0.9, moved->patternLines()[0].m_angle, 1e-12);
  EXPECT_TRUE(moved->patternLines()[0].m_basePoint.isEqualTo(OdGePoint2d(basePoint).transformBy(t)));
}
}  // namespace
