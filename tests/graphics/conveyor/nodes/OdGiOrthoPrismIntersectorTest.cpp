// Tests of the prism intersector's handling of curves and texts: whole when nothing of their
// breakdown was cut, else the clipped breakdown (texts with the fill the node chooses).
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiOrthoPrismIntersector.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestRasterImage.h"

namespace prism_recording_test
{
// Draws every character but a space as the outline of its cell: one unit wide and high.
class CellTextContext : public TestGiContext
{
public:
  void drawTextInPlane(OdGiConveyorGeometry* sink, const OdGePoint3d& position, const OdGeVector3d& direction,
                       const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool,
                       const OdGiTextStyle*, const OdGeVector3d*) const override
  {
    for (OdInt32 i = 0; i < length; ++i) {
      if (msg[i] == ' ') continue;
      const OdGePoint3d c = position + direction * double(i);
      const OdGePoint3d cell[5] = {c, c + direction, c + direction + upVector, c + upVector, c};
      sink->emitPolyline(5, cell, nullptr, nullptr, -1);
    }
  }
};

class CellTextConveyorContext : public TestConveyorContext
{
public:
  OdStaticRxObject<CellTextContext> m_cells;
  OdGiContext& giContext() const override { return const_cast<OdStaticRxObject<CellTextContext>&>(m_cells); }
};

// Notes the fill type in force at each primitive.
class FillNotingSink : public RecordingSink
{
public:
  const OdGiSubEntityTraitsValues* m_traits = nullptr;
  std::string m_fills;
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d* e,
                    OdGsMarker marker) override
  {
    m_fills += char('0' + int(m_traits->m_fillType));
    RecordingSink::emitPolyline(n, p, normal, e, marker);
  }
  // The clip boundary of each raster image received.
  std::vector<std::vector<OdGePoint2d>> m_images;
  void emitRasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                       const OdGePoint2d* boundary, OdUInt32 count, bool, double, double, double) override
  {
    m_images.emplace_back(boundary, boundary + (boundary ? count : 0));
  }
};

class PrismRecording : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  CellTextConveyorContext m_context;
  OdGiOrthoPrismIntersectorPtr m_prism;
  OdGiConveyorEntryPoint m_entry;
  FillNotingSink m_sink;
  void SetUp() override
  {
    m_prism = OdGiOrthoPrismIntersector::createObject();
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.01);
    m_prism->setDeviation(deviations);
    m_prism->setDrawContext(&m_context);
    m_prism->output().setDestination(m_sink);
    m_prism->input().addSource(m_entry);
    m_sink.m_traits = &m_context.m_traits;
    m_context.m_traits.m_fillType = kOdGiFillNever;
  }
  void TearDown() override { m_prism->input().removeSource(m_entry); }
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
  // A pentagon around (5, 5) whose inside holds the disc of radius 3 about that point.
  void pentagon(bool lower = false, bool upper = false)
  {
    OdGePoint2dArray points;
    for (int i = 0; i < 5; ++i) {
      const double a = 2.0 * 3.14159265358979323846 * i / 5.0;
      points.append(OdGePoint2d(5 + 4 * std::cos(a), 5 + 4 * std::sin(a)));
    }
    m_prism->setBoundary(points, lower, -1.0, upper, 1.0);
  }
  void zOnly() { m_prism->setBoundary(OdGePoint2dArray(), true, -1.0, true, 1.0); }
  std::string kinds() const
  {
    std::string all;
    for (const RecordingSink::Call& call : m_sink.calls) all += (all.empty() ? "" : " ") + call.kind;
    return all;
  }
  bool onlyPolylinesInside(double radius) const
  {
    for (const RecordingSink::Call& call : m_sink.calls) {
      if (call.kind != "polyline") return false;
      for (const OdGePoint3d& p : call.points)
        if (std::hypot(p.x - 5, p.y - 5) > radius + 1e-9) return false;
    }
    return !m_sink.calls.empty();
  }
};

TEST_F(PrismRecording, CurvesInsidePassWholeCrossingOnesAsTheirInsideParts)
{
  pentagon();
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  in().emitCircle(OdGePoint3d(5, 5, 0), 2.0, z);
  in().emitCircularArc(OdGePoint3d(5, 5, 0), 2.0, z, OdGeVector3d::kXAxis, 1.0, kOdGiArcSimple);
  in().emitEllipArc(OdGeEllipArc3d(OdGePoint3d(5, 5, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0),
                    nullptr, kOdGiArcSimple);
  EXPECT_EQ("circle arc ellipse", kinds());
  EXPECT_EQ(OdGePoint3d(5, 5, 0), m_sink.calls[0].points[0]);   // the arguments as received

  m_sink.calls.clear();
  in().emitCircle(OdGePoint3d(5, 5, 0), 3.8, z);   // crosses the pentagon's sides
  EXPECT_TRUE(onlyPolylinesInside(4.0)) << kinds();
  m_sink.calls.clear();
  in().emitCircle(OdGePoint3d(50, 5, 0), 1.0, z);   // outside
  EXPECT_EQ("", kinds());
}

TEST_F(PrismRecording, AFilledCircleIsCutByABoundaryButPassesZLimitsWhole)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  pentagon();
  in().emitCircle(OdGePoint3d(5, 5, 0), 2.0, OdGeVector3d::kZAxis);
  ASSERT_FALSE(m_sink.calls.empty());
  for (const RecordingSink::Call& call : m_sink.calls) EXPECT_NE("circle", call.kind);
  m_sink.calls.clear();
  zOnly();
  in().emitCircle(OdGePoint3d(5, 5, 0), 2.0, OdGeVector3d::kZAxis);
  EXPECT_EQ("circle", kinds());
  m_sink.calls.clear();
  in().emitCircle(OdGePoint3d(5, 5, 5), 2.0, OdGeVector3d::kZAxis);   // above the upper limit
  EXPECT_EQ("", kinds());
}

TEST_F(PrismRecording, TextsPassWholeOrAsFilledPartsAndBlankOnesDrawNothing)
{
  pentagon();
  OdGiTextStyle shx;
  shx.setShxFont(true);
  const OdGiTextStyle plain;
  const OdString inside(OD_T("AB")), blank(OD_T("  ")), crossing(OD_T("ABCDEF"));
  struct Row
  {
    const OdString* text;
    const OdGiTextStyle* style;
    const char* kinds;    // "text", "" or "parts"
    char fill;            // of every part ('1' always, '2' never)
  };
  const Row rows[] = {
      {&inside, &shx, "text", 0}, {&blank, &shx, "", 0}, {&crossing, &shx, "parts", '2'},
      {&crossing, &plain, "parts", '1'}};
  for (const Row& row : rows) {
    m_sink.calls.clear();
    m_sink.m_fills.clear();
    const int modified = m_context.m_traitsModified;
    // Starts inside the pentagon and, when long, leaves it.
    in().emitText(OdGePoint3d(4, 4.5, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, row.text->c_str(),
                  row.text->getLength(), false, row.style);
    const std::string k = row.kinds;
    if (k == "parts") {
      EXPECT_TRUE(onlyPolylinesInside(4.0)) << kinds();
      EXPECT_EQ(std::string(m_sink.calls.size(), row.fill), m_sink.m_fills);
      EXPECT_EQ(kOdGiFillNever, m_context.m_traits.m_fillType);   // back as it was
      EXPECT_LE(modified + 2, m_context.m_traitsModified);
    } else {
      EXPECT_EQ(k, kinds()) << row.text->getLength();
    }
  }
}
}  // namespace prism_recording_test

namespace prism_recording_test
{
TEST_F(PrismRecording, RasterImagesAreClippedToTheBoundaryThroughTheirOwn)
{
  const OdGePoint2d square[2] = {OdGePoint2d(0, 0), OdGePoint2d(10, 10)};
  m_prism->setBoundary(2, square, false, 0.0, false, 0.0);
  OdStaticRxObject<TestRasterImage> image;
  image.w = image.h = 4;
  image.fill([](OdUInt32, OdUInt32, OdUInt8* bgr) { bgr[0] = bgr[1] = bgr[2] = 0x80; });
  const OdGeVector3d u = OdGeVector3d::kXAxis, v = OdGeVector3d::kYAxis;
  const auto draw = [&](double x, double y, const std::vector<OdGePoint2d>& own) {
    m_sink.m_images.clear();
    in().emitRasterImage(OdGePoint3d(x, y, 0), u, v, &image, own.empty() ? nullptr : own.data(),
                         OdUInt32(own.size()), false, 50, 50, 0);
    return m_sink.m_images;
  };
  // Inside: passed as it came, without a boundary.
  auto images = draw(2, 2, {});
  ASSERT_EQ(1u, images.size());
  EXPECT_TRUE(images[0].empty());
  EXPECT_TRUE(draw(20, 20, {}).empty());
  // Across the corner (10, 10): the part over the square, in pixels from the top-left pixel's
  // centre (the image covers x 8 to 12 and y 8 to 12).
  images = draw(8, 8, {});
  ASSERT_EQ(1u, images.size());
  ASSERT_GE(images[0].size(), 4u);
  OdGeExtents2d box;
  for (const OdGePoint2d& p : images[0]) box.addPoint(p);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(-0.5, 1.5))) << box.minPoint().x << " " << box.minPoint().y;
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(1.5, 3.5))) << box.maxPoint().x << " " << box.maxPoint().y;
  // The image's own boundary, its top-left pixels, lies above the square: nothing is drawn.
  EXPECT_TRUE(draw(8, 8, {OdGePoint2d(0, 0), OdGePoint2d(1, 1)}).empty());
  // Its bottom-left pixels are cut to the square's part of them.
  images = draw(8, 8, {OdGePoint2d(0, 2), OdGePoint2d(3, 3)});
  ASSERT_EQ(1u, images.size());
  box = OdGeExtents2d();
  for (const OdGePoint2d& p : images[0]) box.addPoint(p);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(0, 2))) << box.minPoint().x << " " << box.minPoint().y;
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(1.5, 3))) << box.maxPoint().x << " " << box.maxPoint().y;
}
}  // namespace prism_recording_test
