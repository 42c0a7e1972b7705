// Tests of the rectangle-intersection detector: what the table decides, what goes through the
// prism intersector, the filled-polygon, face and image tests, and the rectangle's settings.
#include <gtest/gtest.h>
#include "geometry/OdGeExtents2d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/selection/OdGiRectIntersDetector.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestRasterImage.h"

namespace rect_inters_test
{
// The destination's marks land in this context's m_desc, so code that holds the context can see
// through currentDrawableDesc that something was reported.
class DescContext : public TestConveyorContext
{
public:
  OdGiDrawableDesc m_desc;
  // The cast is needed because the override is const while its result must be writable; m_desc
  // itself is not const, so writing through the pointer is legal.
  OdGiDrawableDesc* currentDrawableDesc() const override { return const_cast<OdGiDrawableDesc*>(&m_desc); }
};

// Logs what arrives and, like a selector, marks the drawable reported.
class MarkingSink : public RecordingSink
{
public:
  // Null switches the marking off and leaves plain logging; the fixture's SetUp points it at the
  // context's description.
  OdGiDrawableDesc* m_desc = nullptr;
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* nrm, const OdGeVector3d* e,
                    OdGsMarker m) override
  {
    mark();
    RecordingSink::emitPolyline(n, p, nrm, e, m);
  }
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData* ed,
                 const OdGiFaceData* fd, const OdGiVertexData* vd) override
  {
    mark();
    RecordingSink::emitShell(nv, v, fs, f, ed, fd, vd);
  }
  void mark()
  {
    // The bit is added with OR, so other bits of nReserved survive until reset() zeroes the whole
    // field.
    if (m_desc) m_desc->nReserved |= OdGiSelectProc::kDescReported;
  }
  bool touched() const { return !calls.empty(); }
  // A touch found without a clipped piece arrives as a polyline of no points. A piece with points
  // therefore counts as touched() but not as signalled().
  bool signalled() const
  {
    for (const Call& c : calls)
      if (c.kind == "polyline" && c.points.empty()) return true;
    return false;
  }
};

// Geometry runs from m_entry through m_detector into m_sink, and m_ctx supplies the traits and the
// description that the sink marks.
class RectInters : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  DescContext m_ctx;
  MarkingSink m_sink;
  OdGiConveyorEntryPoint m_entry;
  OdGiRectIntersDetectorPtr m_detector;
  void SetUp() override
  {
    m_sink.m_desc = &m_ctx.m_desc;
    m_detector = OdGiRectIntersDetector::createObject();
    m_detector->setDrawContext(&m_ctx);
    m_detector->output().setDestination(m_sink);
    m_detector->input().addSource(m_entry);
    setRect(false, 0.0, false, 0.0);
  }
  // The detector is declared last and so is destroyed first; unlinking here happens while both it
  // and the entry point are still alive.
  void TearDown() override { m_detector->input().removeSource(m_entry); }
  void setRect(bool clipLower, double lower, bool clipUpper, double upper)
  {
    OdGePoint2dArray corners;
    // The upper corner goes in first on purpose: the last test reads the pair back as (0, 0), (10,
    // 10), so the order given must not matter.
    corners.append(OdGePoint2d(10, 10));
    corners.append(OdGePoint2d(0, 0));
    m_detector->setRectangle(corners, clipLower, lower, clipUpper, upper);
  }
  // Both parts must go: a reported bit left from the previous primitive could end the next one's
  // second pass early.
  void reset()
  {
    m_sink.calls.clear();
    m_ctx.m_desc.nReserved = 0;
  }
  // Fetched anew at each call, because setRectangle can take the detector out of the chain and so
  // change the destination.
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
};

TEST_F(RectInters, SegmentsTheTableDecidesAndOnesThePrismIntersectorDecides)
{
  const OdGePoint3d across[2] = {OdGePoint3d(-1, 5, 0), OdGePoint3d(11, 5, 0)};
  in().emitPolyline(2, across);
  EXPECT_EQ("polyline 0\n", m_sink.log());   // the table: no clipped piece
  reset();
  // Both ends have x = -1, left of the rectangle, so no point between them can reach it although y
  // runs past its whole height.
  const OdGePoint3d beside[2] = {OdGePoint3d(-1, -1, 0), OdGePoint3d(-1, 20, 0)};
  in().emitPolyline(2, beside);
  EXPECT_FALSE(m_sink.touched());
  reset();
  // This is the line y = x + 7. Its ends lie left of and above the rectangle, so their positions
  // alone do not tell a hit from a miss.
  const OdGePoint3d diagonal[2] = {OdGePoint3d(-5, 2, 0), OdGePoint3d(5, 12, 0)};
  in().emitPolyline(2, diagonal);
  ASSERT_EQ(1u, m_sink.calls.size());          // the clipped piece, from (0, 7) to (3, 10)
  EXPECT_EQ(2u, m_sink.calls[0].points.size());
  EXPECT_FALSE(m_sink.signalled());
  reset();
  const OdGePoint3d missing[2] = {OdGePoint3d(-5, 12, 0), OdGePoint3d(12, 29, 0)};
  in().emitPolyline(2, missing);
  EXPECT_FALSE(m_sink.touched());
  // The second pass stops at the first segment the destination reports.
  reset();
  // All three segments cross the rectangle, so a single call shows that the mark set by the sink
  // ended the pass.
  const OdGePoint3d zigzag[4] = {OdGePoint3d(-5, 2, 0), OdGePoint3d(5, 12, 0), OdGePoint3d(-5, 3, 0),
                                 OdGePoint3d(5, 13, 0)};
  in().emitPolyline(4, zigzag);
  EXPECT_EQ(1u, m_sink.calls.size());
}

TEST_F(RectInters, ASquareAroundTheRectangleTouchesUnlessItsHoleHoldsTheRectangle)
{
  // No vertex lies in the rectangle and no edge crosses it, so only a test of the polygon's
  // interior can find the touch.
  const OdGePoint3d square[4] = {OdGePoint3d(-100, -100, 0), OdGePoint3d(100, -100, 0), OdGePoint3d(100, 100, 0),
                                 OdGePoint3d(-100, 100, 0)};
  in().emitPolygon(4, square);
  EXPECT_EQ("polyline 0\n", m_sink.log());
  // The same as a filled shell face with a hole around the rectangle.
  reset();
  m_ctx.m_traits.m_fillType = kOdGiFillAlways;
  const OdGePoint3d vertices[8] = {square[0], square[1], square[2], square[3], OdGePoint3d(-50, -50, 0),
                                   OdGePoint3d(-50, 50, 0), OdGePoint3d(50, 50, 0), OdGePoint3d(50, -50, 0)};
  // The negative count makes the second loop a hole in the face before it. Each loop takes five
  // entries, so passing a length of 5 below leaves the hole out.
  const OdInt32 faces[10] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
  in().emitShell(8, vertices, 10, faces, nullptr, nullptr, nullptr);
  EXPECT_FALSE(m_sink.touched());
  // Without the hole it touches.
  reset();
  in().emitShell(8, vertices, 5, faces, nullptr, nullptr, nullptr);
  EXPECT_TRUE(m_sink.signalled());
}

TEST_F(RectInters, AVerticalWallBetweenTheZBoundsTouchesFromEveryStartingVertex)
{
  setRect(true, 0.0, true, 1.0);
  // Seen along z the wall shrinks to the line y = 5 and has no area. Its corners and edges all
  // stay outside the box of x and y from 0 to 10 and z from 0 to 1; only its interior passes
  // through.
  const OdGePoint3d wall[4] = {OdGePoint3d(-5, 5, -10), OdGePoint3d(15, 5, -10), OdGePoint3d(15, 5, 10),
                               OdGePoint3d(-5, 5, 10)};
  for (int start = 0; start < 4; ++start) {
    reset();
    OdGePoint3d turned[4];
    // Rotating the start index keeps the winding, for example 1, 2, 3, 0 for start 1.
    for (int i = 0; i < 4; ++i) turned[i] = wall[(start + i) % 4];
    in().emitPolygon(4, turned);
    EXPECT_TRUE(m_sink.signalled()) << start;
  }
  // Entirely below the lower bound: no touch.
  reset();
  OdGePoint3d low[4];
  // The wall now spans z from -40 to -20 while its x and y still cross the rectangle, so only the
  // lower bound can reject it.
  for (int i = 0; i < 4; ++i) low[i] = wall[i] - OdGeVector3d(0, 0, 30);
  in().emitPolygon(4, low);
  EXPECT_FALSE(m_sink.touched());
}

TEST_F(RectInters, APolygonWithAZNormalIsTestedDirectlyAndATiltedOneGoesThroughTheSimplifier)
{
  const OdGePoint3d square[4] = {OdGePoint3d(-100, -100, 0), OdGePoint3d(100, -100, 0), OdGePoint3d(100, 100, 0),
                                 OdGePoint3d(-100, 100, 0)};
  in().emitPolygon(4, square, &OdGeVector3d::kZAxis);
  EXPECT_TRUE(m_sink.signalled());
  // Tilted by a little: the simplifier draws only its (unfilled) edges, which miss.
  reset();
  // The vertices stay flat at z = 0; only the normal passed along differs, and 1e-9 in x is enough
  // to change the route.
  OdGeVector3d tilted(1e-9, 0, 1);
  tilted.normalize();
  in().emitPolygon(4, square, &tilted);
  EXPECT_FALSE(m_sink.touched());
  // Filled, the simplifier hands the face to the face test.
  reset();
  m_ctx.m_traits.m_fillType = kOdGiFillAlways;
  in().emitPolygon(4, square, &tilted);
  EXPECT_TRUE(m_sink.signalled());
}

TEST_F(RectInters, AnImageWithoutBoundaryIsTheExtentOfItsPixelCentresAndHalfAPixel)
{
  OdStaticRxObject<TestRasterImage> image;
  image.w = 10;
  image.h = 10;
  struct Row
  {
    double originX;
    bool touches;
  };
  // Pixels are one unit wide, so the image starts half a unit before its origin: 10.4 gives 9.9,
  // inside the right side at 10, and 10.6 gives 10.1, beyond it.
  for (const Row& row : {Row{10.4, true}, Row{10.6, false}}) {
    reset();
    in().emitRasterImage(OdGePoint3d(row.originX, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, &image, nullptr,
                         0);
    EXPECT_EQ(row.touches, m_sink.touched()) << row.originX;
  }
  // Two boundary points are opposite corners.
  reset();
  // The whole image at this origin would overlap the rectangle; the boundary keeps only a part
  // left of x = 0, so the miss shows that it is applied.
  const OdGePoint2d corners[2] = {OdGePoint2d(-20, -20), OdGePoint2d(-15, -15)};
  in().emitRasterImage(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, &image, corners, 2);
  EXPECT_FALSE(m_sink.touched());
}

TEST_F(RectInters, TheRectangleItsZBoundsAndTheBypass)
{
  OdGePoint2dArray got;
  // The start values are the opposite of what is expected, or unlikely numbers, so that a value
  // written or left alone shows.
  bool lower = true, upper = true;
  double lowerZ = 7.0, upperZ = 8.0;
  m_detector->getRectangle(got, lower, lowerZ, upper, upperZ);
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ(OdGePoint2d(0, 0), got[0]);
  EXPECT_EQ(OdGePoint2d(10, 10), got[1]);
  EXPECT_FALSE(lower);
  EXPECT_FALSE(upper);
  EXPECT_EQ(7.0, lowerZ);   // not written without its flag
  EXPECT_EQ(8.0, upperZ);
  EXPECT_NE(&m_sink, &m_entry.destination());
  OdGePoint2dArray one;
  one.append(OdGePoint2d());
  EXPECT_THROW(m_detector->setRectangle(one), OdError_InvalidIndex);
  // Equal corners without a Z bound: out of the chain.
  m_detector->setRectangle(OdGeExtents2d(OdGePoint2d(3, 3), OdGePoint2d(3, 3)));
  EXPECT_EQ(&m_sink, &m_entry.destination());
  // A single Z bound is enough to keep the detector in the chain, even with a rectangle of no
  // size.
  m_detector->setRectangle(OdGeExtents2d(OdGePoint2d(3, 3), OdGePoint2d(3, 3)), true, -1.0);
  EXPECT_NE(&m_sink, &m_entry.destination());
  m_detector->getRectangle(got, lower, lowerZ, upper, upperZ);
  EXPECT_TRUE(lower);
  EXPECT_EQ(-1.0, lowerZ);
}
}  // namespace rect_inters_test
