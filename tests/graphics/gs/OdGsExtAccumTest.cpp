// Tests of the graphics system's extents accumulator: extents through the interface's
// accumulator, the largest lineweight, and its wiring as a conveyor stage.
#include <gtest/gtest.h>
#include "geometry/OdGeExtents3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// The fixture joins an entry point to a fresh accumulator, and the tests draw into the entry
// point's destination and read back extents and lineweights. The lineweight doesn't travel with
// the geometry: it sits in the context's traits, so it must be set there before each primitive is
// drawn. The draw context is given before the source is added, and the source is taken away again
// in TearDown, before the members are destroyed.
class GsExtAccum : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  TestConveyorContext m_context;
  OdGsExtAccumPtr m_accum;
  OdGiConveyorEntryPoint m_entry;
  void SetUp() override
  {
    m_accum = OdGsExtAccum::createObject();
    m_accum->setDrawContext(&m_context);
    m_accum->input().addSource(m_entry);
  }
  void TearDown() override { m_accum->input().removeSource(m_entry); }
  void line(double x0, double y0, double x1, double y1, OdDb::LineWeight lw)
  {
    m_context.m_traits.m_lineWeight = lw;
    const OdGePoint3d pts[2] = {OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y1, 0)};
    m_entry.destination().emitPolyline(2, pts);
  }
};

TEST_F(GsExtAccum, CreatedByNameAsTheInterfacesAccumulator)
{
  OdRxObjectPtr made = OdGsExtAccum::desc()->createInstance();
  EXPECT_FALSE(OdGiExtAccum::castFrom(made.get()).isNull());
  EXPECT_FALSE(OdGsExtAccum::castFrom(made.get()).isNull());
}

TEST_F(GsExtAccum, MeasuresWhatItReceives)
{
  OdGeExtents3d box;
  // With nothing received there are no extents, which the false result reports.
  EXPECT_FALSE(m_accum->getExtents(box));
  line(1, 2, 5, -3, OdDb::kLnWt000);
  // The line spans x 1 to 5 and y -3 to 2, the circle x 9 to 11 and y -1 to 1, so together they
  // give (1, -3) to (11, 2).
  m_entry.destination().emitCircle(OdGePoint3d(10, 0, 0), 1.0, OdGeVector3d::kZAxis);
  ASSERT_TRUE(m_accum->getExtents(box));
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(1, -3, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(11, 2, 0)));
}

TEST_F(GsExtAccum, TracksTheLargestLineweightWhenAsked)
{
  line(0, 0, 1, 1, OdDb::kLnWt200);
  EXPECT_EQ(m_accum->maxLineweightIndex(), 0) << "tracking is off";
  m_accum->setLineweightTracking(true);
  line(0, 0, 1, 1, OdDb::kLnWt200);
  // 53 has index 12, below the 22 of 200, so the maximum must stay.
  line(0, 0, 1, 1, OdDb::kLnWt053);
  EXPECT_EQ(m_accum->maxLineweightIndex(), 22);
  EXPECT_EQ(m_accum->maxLineweight(), 200);
  // An unlisted width and a by-layer value both have index 0 and can't raise the maximum.
  line(0, 0, 1, 1, OdDb::LineWeight(12));   // not a standard lineweight
  line(0, 0, 1, 1, OdDb::kLnWtByLayer);
  EXPECT_EQ(m_accum->maxLineweightIndex(), 22);
  // Were the image counted, this lineweight would raise the index to 23.
  m_context.m_traits.m_lineWeight = OdDb::kLnWt211;
  m_entry.destination().emitRasterImage(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr,
                                        nullptr, 0, false, 50, 50, 0);
  EXPECT_EQ(m_accum->maxLineweightIndex(), 22) << "an image has no lineweight";
  OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  m_accum->addExtents(box);
  EXPECT_EQ(m_accum->maxLineweightIndex(), 22);
  // Setting the extents starts the lineweight afresh, whereas adding extents leaves it alone.
  m_accum->setExtents(box);
  EXPECT_EQ(m_accum->maxLineweightIndex(), 0);
  EXPECT_EQ(m_accum->maxLineweight(), 0);
}

TEST_F(GsExtAccum, LineweightIndices)
{
  const int standard[] = {5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int i = 0; i < 23; ++i) {
    // Indices start at 1, leaving 0 to mean no standard lineweight: 5 gives 1 and 211 gives 23.
    EXPECT_EQ(OdGsExtAccum::lineweightIndex(standard[i]), i + 1);
    EXPECT_EQ(OdGsExtAccum::lineweightOfIndex(i + 1), standard[i]);
  }
  for (int other : {0, 1, 12, 212, -1, -2, -3}) EXPECT_EQ(OdGsExtAccum::lineweightIndex(other), 0) << other;
  EXPECT_EQ(OdGsExtAccum::lineweightOfIndex(0), 0);
}

TEST_F(GsExtAccum, SourcesAreWiredAndUnwired)
{
  OdGiConveyorEntryPoint other;
  m_accum->input().removeSource(other);   // never added: nothing happens
  EXPECT_EQ(&m_entry.destination(), static_cast<OdGiConveyorGeometry*>(m_accum.get()));
  m_accum->input().removeSource(m_entry);
  // A removed source gets an empty geometry and not a null destination, so drawing through it
  // still works.
  EXPECT_EQ(&m_entry.destination(), static_cast<OdGiConveyorGeometry*>(&OdGiEmptyGeometry::kVoid()));
  line(0, 0, 1, 1, OdDb::kLnWt000);
  OdGeExtents3d box;
  EXPECT_FALSE(m_accum->getExtents(box)) << "a removed source draws into nothing";
  // The source is wired again so that TearDown finds the state SetUp left.
  m_accum->input().addSource(m_entry);
}
}  // namespace
