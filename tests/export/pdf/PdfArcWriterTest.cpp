/*
 * Checks how pdfArcToBezier cuts circles and ellipses into cubic Bezier segments and how
 * pdfWriteArc puts them into a content stream. The conversion tests compare segment counts and
 * control points with known values of the arc. The last test covers the return codes for curves
 * that are refused, then reads the operators back as text from a stream.
 */
#include "export/pdf/PdfArcWriter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "export/pdf/model/PdfDocument.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeLine2d.h"
#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

namespace {
const double kDeg = 3.14159265358979323846 / 180.0;
OdGeEllipArc2d degreesArc(double from, double to)
{
  return OdGeEllipArc2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 1, 1, from * kDeg, to * kDeg);
}
}  // namespace

// The second point lies at (0,-1), which gives the clockwise direction. The control distance
// 0.5522847 is 4/3 * tan(22.5 degrees), the usual handle length for a quarter of a unit circle.
TEST(PdfArcWriter, FullCircleIsFourQuartersClockwiseFromZero)
{
  PDFBezierSegmentArray segments;
  ASSERT_EQ(pdfArcToBezier(OdGeCircArc2d(OdGePoint2d(0, 0), 1.0), segments), kPdfArcConverted);
  ASSERT_EQ(segments.length(), 4u);
  EXPECT_NEAR(segments[0].p[0].x, 1, 1e-12);
  EXPECT_NEAR(segments[0].p[0].y, 0, 1e-12);
  EXPECT_NEAR(segments[0].p[3].x, 0, 1e-12);
  EXPECT_NEAR(segments[0].p[3].y, -1, 1e-12);
  EXPECT_NEAR(segments[0].p[1].y, -0.55228474983, 1e-10);
  EXPECT_NEAR(segments[3].p[3].x, 1, 1e-12);
}

TEST(PdfArcWriter, SplitsAtQuarterBoundaries)
{
  // Cuts fall on multiples of 90 degrees, not at equal parts of the sweep: 10 to 100 gives 10-90
  // and 90-100. A sliver past a boundary, as in 90.00001, must not add a segment of its own.
  const struct { double from, to; unsigned count; } cases[] = {{10, 100, 2}, {0, 90.00001, 1}, {0, 90, 1}, {0, 270, 3}, {10, 355, 4},
                                                                   // Beyond one turn: the arc keeps its remainder of a
                                                                   // turn (10 to 280 degrees).
                                                                   {10, 1000, 4}};
  for (const auto& c : cases) {
    PDFBezierSegmentArray segments;
    ASSERT_EQ(pdfArcToBezier(degreesArc(c.from, c.to), segments), kPdfArcConverted);
    EXPECT_EQ(segments.length(), c.count) << c.from << " " << c.to;
    // Ends on the arc.
    EXPECT_NEAR(segments.last().p[3].x, std::cos(c.to * kDeg), 1e-6);
    EXPECT_NEAR(segments.last().p[3].y, std::sin(c.to * kDeg), 1e-6);
  }
  PDFBezierSegmentArray split;
  pdfArcToBezier(degreesArc(10, 100), split);
  // Equal halves would meet at 55 degrees instead.
  EXPECT_NEAR(split[0].p[3].x, 0, 1e-12);  // 90 degrees
  EXPECT_NEAR(split[0].p[3].y, 1, 1e-12);
}

TEST(PdfArcWriter, RotatedEllipseStartsAtItsMajorAxis)
{
  // The major axis points along y with radius 4, so angle 0 is (5, 5 + 4) and the end at pi is (5,
  // 5 - 4).
  const OdGeEllipArc2d arc(OdGePoint2d(5, 5), OdGeVector2d(0, 1), OdGeVector2d(-1, 0), 4, 2, 0, 3.14159265358979323846);
  PDFBezierSegmentArray segments;
  ASSERT_EQ(pdfArcToBezier(arc, segments), kPdfArcConverted);
  EXPECT_NEAR(segments[0].p[0].x, 5, 1e-12);
  EXPECT_NEAR(segments[0].p[0].y, 9, 1e-12);
  EXPECT_NEAR(segments.last().p[3].y, 1, 1e-12);
}

TEST(PdfArcWriter, RefusalsAndContinuation)
{
  PDFBezierSegmentArray segments;
  // Both refusals get the same empty array, so the check after them shows that neither appended a
  // segment.
  EXPECT_EQ(pdfArcToBezier(degreesArc(30, 30 + 1e-10), segments), kPdfArcDegenerate);
  EXPECT_EQ(pdfArcToBezier(OdGeLine2d(OdGePoint2d(0, 0), OdGePoint2d(1, 1)), segments), kPdfArcNotAnArc);
  EXPECT_TRUE(segments.isEmpty());

  PDFDocument doc;
  // Uncompressed streams let the operators be searched as plain text.
  doc.setCompressStreams(false);
  PDFContentStreamPtr content = PDFContentStream::createObject(&doc, true);
  // With true the arc goes on from the current point, so no move operator may appear; with false
  // it begins with a move to its start, (1,0).
  pdfWriteArc(content.get(), degreesArc(0, 90), true);
  const std::string continued = pdftest::streamData(content.get());
  EXPECT_EQ(continued.find(" m\r\n"), std::string::npos) << continued;
  EXPECT_NE(continued.find(" c\r\n"), std::string::npos);
  PDFContentStreamPtr fresh = PDFContentStream::createObject(&doc, true);
  pdfWriteArc(fresh.get(), degreesArc(0, 90), false);
  EXPECT_EQ(pdftest::streamData(fresh.get()).compare(0, 7, "1 0 m\r\n"), 0);
}
