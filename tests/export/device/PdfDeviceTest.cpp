// The PDF device's operators: the path buffer (rectangles, dots, joined and streamed paths),
// colours in DeviceRGB and the palette, line weights, filled polygons, clip regions, circles and
// NURBS curves as Bezier segments, and the 2D export base's routing of primitives to the hooks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "export/2d/Od2dExportDevice.h"
#include "export/pdf/PDF2dExportDevice.h"
#include "export/pdf/PdfExportImpl.h"
#include "frontend/kit.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "export/pdf/PdfImages.h"
#include "export/pdf/PdfRasterFile.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

namespace {

// Makes the inherited setter callable from the tests, which have no page loop to set the sink for
// them.
class TestPdfDevice : public PDF2dExportDevice
{
public:
  using PDF2dExportDevice::setContentSink;
};

// A device over an exporter whose document has one A4 page; the operators go to that page.
class PdfDeviceOps : public ::testing::Test
{
protected:
  // Members are destroyed in reverse order, so the device goes before the exporter it is attached
  // to, and the kit goes last.
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdMemoryStreamPtr m_out;
  CPdfExportImpl m_exporter;
  OdSmartPtr<TestPdfDevice> m_device;
  // Borrowed from the exporter's document, which owns the page.
  PDFContentStream* m_content = nullptr;

  // Each test calls this first, with the flags it needs. A second call in the same test moves on
  // to a new document, page and device, so ops() starts from empty again. The skeleton has to be
  // built before its page contents can be fetched.
  void start(OdUInt32 flags = 0)
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    m_out = OdMemoryStream::createNew(2048);
    PdfExportOptions options;
    options.database = m_db.get();
    options.output = m_out;
    options.pages.append(PdfPage{OdString(u"Model"), PdfPageSetup()});
    options.flags = flags;
    ASSERT_EQ(kPdfOk, m_exporter.initialize(options));
    pdftest::buildSkeleton(m_exporter.document(), {{595.0, 842.0}});
    m_content = pdftest::pageContents(m_exporter.document(), 0);
    m_device = OdRxObjectImpl<TestPdfDevice>::createObject();
    m_device->attachExporter(&m_exporter);
    m_device->setContentSink(m_content);
  }
  // Flushing ends the path still held in the device, so later points cannot join it. The text
  // grows over the test: a second call returns the earlier operators too. A test that must see the
  // page before the flush reads streamData itself.
  std::string ops()
  {
    m_device->flushPath();
    return pdftest::streamData(m_content);
  }
  void polyline(std::initializer_list<OdGePoint2d> points)
  {
    std::vector<OdGePoint2d> p(points);
    m_device->outputPolyline(OdUInt32(p.size()), p.data());
  }
};

// The fifth point repeats the first, which closes the path. The result is written as corner, width
// and height: 0 0 10 5.
TEST_F(PdfDeviceOps, ClosedFourSidedPathIsOneRectangleOnlyWhenJoined)
{
  const auto square = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5), OdGePoint2d(0, 5), OdGePoint2d(0, 0)};
  start(PdfExportOptions::joinPolylines);
  polyline(square);
  EXPECT_EQ("0 0 10 5 re\r\nS\r\n", ops());
}

TEST_F(PdfDeviceOps, PolylinesWithoutJoiningAreStrokedOneByOne)
{
  start();
  polyline({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5), OdGePoint2d(0, 5), OdGePoint2d(0, 0)});
  // A single point has no length to stroke, so it becomes a segment of 0.0001 upwards that shows
  // as a dot.
  polyline({OdGePoint2d(3, 3)});
  EXPECT_EQ("0 0 m\r\n10 0 l\r\n10 5 l\r\n0 5 l\r\n0 0 l\r\nS\r\n3 3 m\r\n3 3.0001 l\r\nS\r\n", ops());
}

TEST_F(PdfDeviceOps, JoinedPolylinesChainAndABreakStartsANewPath)
{
  start(PdfExportOptions::joinPolylines);
  polyline({OdGePoint2d(7, 7)});
  EXPECT_EQ("7 7 m\r\n7 7.0001 l\r\nS\r\n", ops());
  start(PdfExportOptions::joinPolylines);
  polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)});
  // Starts where the previous polyline ended, so the shared point is not written twice. The next
  // one starts elsewhere, which strokes the path so far and opens another.
  polyline({OdGePoint2d(1, 0), OdGePoint2d(1, 2)});
  polyline({OdGePoint2d(5, 5), OdGePoint2d(6, 5)});
  EXPECT_EQ("0 0 m\r\n1 0 l\r\n1 2 l\r\nS\r\n5 5 m\r\n6 5 l\r\nS\r\n", ops());
}

// Five points stay in the buffer and the page is still empty. The next polyline shares its first
// point and adds the sixth, which sends the path so far to the page without a painting operator.
// streamData is used for these looks because ops() would flush and end the path.
TEST_F(PdfDeviceOps, LongPathsStreamFromTheSixthPoint)
{
  start(PdfExportOptions::joinPolylines);
  polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0), OdGePoint2d(3, 0), OdGePoint2d(4, 0)});
  EXPECT_EQ("", pdftest::streamData(m_content));
  polyline({OdGePoint2d(4, 0), OdGePoint2d(5, 0)});
  EXPECT_EQ("0 0 m\r\n1 0 l\r\n2 0 l\r\n3 0 l\r\n4 0 l\r\n5 0 l\r\n", pdftest::streamData(m_content));
  // Returning to the first point closes the path, so it ends with "s", which closes and strokes,
  // instead of "S".
  polyline({OdGePoint2d(5, 0), OdGePoint2d(5, 1), OdGePoint2d(0, 0)});
  EXPECT_EQ("0 0 m\r\n1 0 l\r\n2 0 l\r\n3 0 l\r\n4 0 l\r\n5 0 l\r\n5 1 l\r\n0 0 l\r\ns\r\n", ops());
}

// Each change writes both a stroking and a filling operator. The palette colour space is selected
// once for indexes 5 and 6. The last true colour equals the first but is written again, since the
// indexes came between them.
TEST_F(PdfDeviceOps, ColoursAreWrittenOnlyWhenTheyChange)
{
  start();
  // Red is the low byte here, so 0x0000FF gives "1 0 0".
  m_device->setTrueColor(0x0000FF);
  m_device->setTrueColor(0x0000FF);
  m_device->setColorIndex(5);
  m_device->setColorIndex(5);
  m_device->setColorIndex(6);
  m_device->setTrueColor(0x0000FF);
  EXPECT_EQ("1 0 0 RG\r\n1 0 0 rg\r\n/DWGPalette cs\r\n/DWGPalette CS\r\n5 sc\r\n5 SC\r\n6 sc\r\n6 SC\r\n"
            "1 0 0 RG\r\n1 0 0 rg\r\n",
            ops());
}

// 0.35 mm * 72 / 25.4 = 0.992126 points. The repeated value writes nothing. The negative one
// counts as a change but is written without its sign, which makes two equal lines.
TEST_F(PdfDeviceOps, LineWeightsInPointsOnlyWhenTheyChange)
{
  start();
  m_device->setLineWeightMm(0.35);
  m_device->setLineWeightMm(0.35);
  m_device->setLineWeightMm(-0.35);
  EXPECT_EQ("0.992126 w\r\n0.992126 w\r\n", ops());
}

// The fill operator closes the outline itself, so the first point is not repeated in the
// operators.
TEST_F(PdfDeviceOps, FilledPolygonsNeedThreePoints)
{
  start();
  const OdGePoint2d triangle[3] = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(0, 3)};
  m_device->outputPolygon(2, triangle);
  EXPECT_EQ("", ops());
  m_device->outputPolygon(3, triangle);
  EXPECT_EQ("0 0 m\r\n4 0 l\r\n0 3 l\r\nf\r\n", ops());
}

// counts splits the flat list of x, y pairs into loops: four points, then three, which makes 14
// numbers. Both loops go into one path, and "W" with "n" clips to it without painting. The "q"
// stands before the loops so that "Q" can undo the clip.
TEST_F(PdfDeviceOps, ClipRegionsAreSavedClosedLoopsAndPopRestoresRgbMode)
{
  start();
  const OdInt32 counts[2] = {4, 3};
  const OdInt32 points[14] = {0, 0, 100, 0, 100, 50, 0, 50, 10, 10, 20, 10, 10, 20};
  m_device->setColorIndex(3);
  m_device->pushClipRegion(2, counts, points);
  m_device->popClipRegion();
  // Popping has to leave RGB mode on even though an index was the last colour set.
  EXPECT_TRUE(m_device->rgbMode());
  EXPECT_EQ("/DWGPalette cs\r\n/DWGPalette CS\r\n3 sc\r\n3 SC\r\nq\r\n0 0 m\r\n100 0 l\r\n100 50 l\r\n0 50 l\r\nh\r\n"
            "10 10 m\r\n20 10 l\r\n10 20 l\r\nh\r\nW\r\nn\r\nQ\r\n",
            ops());
}

// A full circle around (50, 50) with radius 10 starts at (60, 50) and takes four curves, one for
// each quarter.
TEST_F(PdfDeviceOps, CirclesAreBezierCurves)
{
  start();
  const OdGeEllipArc3d circle(OdGePoint3d(50, 50, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10, 10, 0.0,
                              6.283185307179586);
  m_device->outputCircle(circle);
  const std::string text = ops();
  EXPECT_EQ(0u, text.find("60 50 m\r\n")) << text;
  size_t curves = 0;
  for (size_t at = text.find(" c\r\n"); at != std::string::npos; at = text.find(" c\r\n", at + 1)) ++curves;
  EXPECT_EQ(4u, curves) << text;
  // "S" and its CRLF are three bytes, so the stroke must be the very last operator.
  EXPECT_EQ(text.size() - 3, text.rfind("S\r\n"));
}

// Nine knots fit five points of degree 3, as 5 + 3 + 1 = 9. The inner knot at 1 splits the curve
// into the spans 0 to 1 and 1 to 2, and each is moved to, drawn and stroked by itself. The
// fourfold end knots make the curve begin and end on its outer control points, (0, 0) and (40,
// 10).
TEST_F(PdfDeviceOps, CubicNurbsBecomeOneBezierSegmentPerSpanAndRationalOnesAreTessellated)
{
  start();
  const double knotValues[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  const OdGeKnotVector knots(9, knotValues);
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 0), OdGePoint3d(20, 20, 0),
                               OdGePoint3d(30, 0, 0), OdGePoint3d(40, 10, 0)})
    points.append(p);
  m_device->emitNurbs(OdGeNurbCurve3d(3, knots, points));
  const std::string text = ops();
  size_t moves = 0, curves = 0, strokes = 0;
  for (size_t at = text.find(" m\r\n"); at != std::string::npos; at = text.find(" m\r\n", at + 1)) ++moves;
  for (size_t at = text.find(" c\r\n"); at != std::string::npos; at = text.find(" c\r\n", at + 1)) ++curves;
  for (size_t at = text.find("S\r\n"); at != std::string::npos; at = text.find("S\r\n", at + 1)) ++strokes;
  EXPECT_EQ(2u, moves) << text;
  EXPECT_EQ(2u, curves) << text;
  EXPECT_EQ(2u, strokes) << text;
  EXPECT_EQ(0u, text.find("0 0 m\r\n")) << text;
  EXPECT_NE(std::string::npos, text.find(" 40 10 c\r\n")) << text;

  start();
  OdGeDoubleArray weights;
  // One weight that differs makes the curve rational. A PDF curve segment has no weights and
  // cannot hold it exactly, so no "c" operator may appear.
  for (int i = 0; i < 5; ++i) weights.append(i == 2 ? 2.0 : 1.0);
  m_device->emitNurbs(OdGeNurbCurve3d(3, knots, points, weights));
  EXPECT_EQ(std::string::npos, ops().find(" c\r\n"));
}

TEST_F(PdfDeviceOps, ImagesArePlacedUpRightAndClippedToTheirBoundary)
{
  start();
  const OdUInt32 palette[2] = {0xFFFFFF, 0};
  m_device->setLogicalPalette(palette, 2);
  const OdUInt8 rows[2 * 4] = {255, 0, 0, 0, 0, 255, 0, 0};   // two rows of one red and one blue pixel, padded
  OdGiRasterImagePtr image = pdfMemoryRasterImage(1, 2, 24, false, rows);
  ASSERT_FALSE(image.isNull());
  // A two-point boundary is the rectangle of its corners.
  const OdGePoint2d boundary[2] = {OdGePoint2d(0, 0), OdGePoint2d(1, 2)};
  m_device->emitRasterImage(OdGePoint3d(10, 20, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 5, 0), image.get(), boundary,
                            2, false, 50, 50, 0);
  EXPECT_EQ("q\r\n4 0 0 -5 10 30 cm\r\n0.5 0.5 m\r\n0.5 2.5 l\r\n1.5 2.5 l\r\n1.5 0.5 l\r\nW\r\nn\r\n"
            "0.25 0 0 -0.2 -2.5 6 cm\r\n4 0 0 -10 10 30 cm\r\n/IM0 Do\r\nQ\r\n",
            ops());
  EXPECT_NE(nullptr, m_exporter.document().sharedResources()->xObjects()->findItem("IM0"));
}

// The device gets no logical palette here. No operator of the image may reach the page, not even
// an unmatched "q", and the line after it is drawn as usual. The image's name is in the shared
// resources all the same.
TEST_F(PdfDeviceOps, AnImageWithoutAPaletteIsGivenUpAndDrawingGoesOn)
{
  start();
  const OdUInt8 rows[4] = {1, 2, 3, 0};
  OdGiRasterImagePtr image = pdfMemoryRasterImage(1, 1, 24, false, rows);
  m_device->emitRasterImage(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), image.get(), nullptr,
                            0, false, 50, 50, 0);
  polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)});
  EXPECT_EQ("0 0 m\r\n1 0 l\r\nS\r\n", ops());
  EXPECT_NE(nullptr, m_exporter.document().sharedResources()->xObjects()->findItem("IM0"));
}

// An image entity's brightness and fade reach its pixels; fade goes towards the background.
TEST_F(PdfDeviceOps, AnImagesBrightnessAndFadeReachItsPixels)
{
  start();
  const OdUInt32 palette[2] = {0xFFFFFF, 0};
  m_device->setLogicalPalette(palette, 2);
  const OdUInt8 rows[4] = {200, 0, 255, 0};  // red 200, green 0, blue 255, padded
  OdGiRasterImagePtr image = pdfMemoryRasterImage(1, 1, 24, false, rows);
  // Of the three numbers after the flag, the first is the brightness and the last the fade.
  m_device->emitRasterImage(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), image.get(), nullptr,
                            0, false, 25, 50, 0);
  // Fade 50 goes halfway to the white background: red (200 + 255) / 2 = 227.5 becomes 228 = 0xE4,
  // green 127.5 becomes 128 = 0x80, and blue stays at 255.
  m_device->emitRasterImage(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), image.get(), nullptr,
                            0, false, 50, 50, 50);
  PDFSubDictionary* images = m_exporter.document().sharedResources()->xObjects();
  ASSERT_TRUE(images->findItem("IM0") && images->findItem("IM1"));
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  EXPECT_EQ(std::string("\x64\x00\xFF", 3), pdftest::streamData(static_cast<PDFStream*>(images->findItem("IM0"))));
  EXPECT_EQ(std::string("\xE4\x80\xFF", 3), pdftest::streamData(static_cast<PDFStream*>(images->findItem("IM1"))));
}

// An image entity's alpha is its opacity: the mask of its opaque pixels paints them (Decode
// [1 0]). In the view's own renderings alpha 255 marks the empty pixels, which the mask leaves out.
TEST_F(PdfDeviceOps, AnImagesAlphaIsItsOpacityAndTheViewsOwnPicturesMaskTheirEmptyPixels)
{
  start();
  const OdUInt32 palette[2] = {0xFFFFFF, 0};
  m_device->setLogicalPalette(palette, 2);
  const OdUInt8 rows[8] = {255, 0, 0, 255, 0, 0, 255, 0};   // opaque red, clear blue
  OdGiRasterImagePtr image = pdfMemoryRasterImage(2, 1, 32, true, rows);
  ASSERT_FALSE(image.isNull());
  const auto emit = [&]() {
    m_device->emitRasterImage(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), image.get(),
                              nullptr, 0, false, 50, 50, 0);
  };
  emit();
  m_device->setDrawingOwnPicture(true);
  emit();
  // The third picture shows that switching the mode off brings the first reading of alpha back.
  m_device->setDrawingOwnPicture(false);
  emit();
  PDFSubDictionary* images = m_exporter.document().sharedResources()->xObjects();
  const char* const names[3] = {"IM0", "IM1", "IM2"};
  const char* const decodes[3] = {"/Decode [1.00 0.00 ]", "/Decode [0.00 1.00 ]", "/Decode [1.00 0.00 ]"};
  // The pixels and mask bits are the same in all three pictures; only the mask's Decode array
  // turns round. The two pixels use the top bits of one byte, first set and second clear, which
  // gives 0x80.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    PDFImage* picture = static_cast<PDFImage*>(images->findItem(names[i]));
    ASSERT_TRUE(picture && picture->isKindOf(kPDFImage));
    EXPECT_EQ(std::string("\xFF\0\0\0\0\xFF", 6), pdftest::streamData(picture));
    PDFImage* mask = static_cast<PDFImage*>(picture->dictionary()->findItem("Mask"));
    ASSERT_TRUE(mask && mask->isKindOf(kPDFImage));
    EXPECT_NE(std::string::npos, pdftest::directBytes(mask->dictionary().get()).find(decodes[i]));
    EXPECT_EQ(std::string("\x80", 1), pdftest::streamData(mask)) << "the bit of the pixel whose alpha is 255";
  }
}

// The fill colour changes to the secondary one just for this polygon while the stroke stays green.
// "b" closes, fills and strokes in one step, and the final "rg" puts the fill back to green, so
// that later shapes do not inherit index 7.
TEST_F(PdfDeviceOps, FillAndOutlineFillsInTheSecondaryColourAndStrokesTheOutline)
{
  start();
  OdGiSubEntityTraitsValues traits;
  traits.m_drawFlags = Od2dExportDevice::kFillAndOutline;
  m_device->setTraits(traits);
  m_device->setTrueColor(0x00FF00);
  const OdGePoint2d triangle[3] = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(0, 3)};
  m_device->outputPolygon(3, triangle);
  // Without a drawing context the secondary colour is index 7.
  EXPECT_EQ("0 1 0 RG\r\n0 1 0 rg\r\n/DWGPalette cs\r\n7 sc\r\n0 0 m\r\n4 0 l\r\n0 3 l\r\nb\r\n0 1 0 rg\r\n", ops());
}

// With the SHX flag off and no font set there is nothing to take glyphs from, so the text is
// dropped without an error or a stray operator.
TEST_F(PdfDeviceOps, TrueTypeTextWithoutAFontWritesNothing)
{
  start();
  OdGsViewPtr view = m_device->createView();
  m_device->addView(view.get());
  OdGiTextStyle style;
  style.setFont(nullptr);
  style.setShxFont(false);
  const OdChar text[] = u"NO FONT";
  m_device->emitText(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), text, 7, false, &style,
                     nullptr);
  EXPECT_EQ("", ops());
}

// A glyph outline with a point that is no number is left out and counted, so that the run can
// say so; a whole one is drawn and not counted.
TEST_F(PdfDeviceOps, AGlyphOutlineWithAPointThatIsNoNumberIsLeftOutAndCounted)
{
  start();
  const OdUInt8 types[3] = {6, 2, 3};
  // Only the middle point is bad, yet the page must stay empty: the sound points of such an
  // outline are not drawn either.
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const OdGePoint3d points[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, bad, 0), OdGePoint3d(0, 3, 0)};
    m_device->emitTrueTypeOutline(3, points, 0, nullptr, types, nullptr);
  }
  EXPECT_EQ("", ops());
  const OdGePoint3d whole[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 0)};
  m_device->emitTrueTypeOutline(3, whole, 0, nullptr, types, nullptr);
  EXPECT_NE("", ops());
  PdfExportOptions given;
  m_exporter.giveBackLeftOut(given);
  // One for NaN and one for infinity; the whole outline between them and this check adds nothing.
  EXPECT_EQ(2u, given.glyphsLeftOut);
}

// ops() still reads the page that was the sink before, so this shows that neither the path nor the
// colour went to it.
TEST_F(PdfDeviceOps, NothingIsWrittenWithoutAPage)
{
  start();
  m_device->setContentSink(nullptr);
  polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 1)});
  m_device->setTrueColor(0xFF);
  EXPECT_EQ("", ops());
}

// The 2D export base: which hook a primitive reaches, by the capability flags.
class RecordingExportDevice : public Od2dExportDevice
{
public:
  explicit RecordingExportDevice(OdUInt32 flags) : Od2dExportDevice(flags) {}
  std::vector<std::string> calls;
  std::vector<std::vector<OdGePoint2d>> points;
  OdGeEllipArc3d lastArc;
  void outputPolyline(OdUInt32 n, const OdGePoint2d* p) override { record("polyline", n, p); }
  void outputPolygon(OdUInt32 n, const OdGePoint2d* p) override { record("polygon", n, p); }
  void outputCircle(const OdGeEllipArc3d& arc) override
  {
    calls.push_back("circle");
    lastArc = arc;
  }
  void outputEllipseArc(const OdGeEllipArc3d& arc) override
  {
    calls.push_back("ellipse");
    lastArc = arc;
  }

private:
  // Only these two kinds add to points, so an index into calls fits points as well only while no
  // circle or ellipse has been logged.
  void record(const char* kind, OdUInt32 n, const OdGePoint2d* p)
  {
    calls.push_back(std::string(kind) + " " + std::to_string(n));
    points.emplace_back(p, p + n);
  }
};

// A device holds the graphics core module, so the kit must be running.
class Od2dExportRouting : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
};

// 5 differs from 7 by bit 2 alone, and without it the circle arrives as an ellipse. The device
// with flags 1 also lacks bit 4 and gets a polyline.
TEST_F(Od2dExportRouting, CirclesGoToTheirHookByTheCapabilityFlags)
{
  struct Case
  {
    OdUInt32 flags;
    const char* expected;
  };
  for (const Case& c : {Case{7, "circle"}, Case{0x3F, "circle"}, Case{5, "ellipse"}, Case{0, ""}}) {
    auto device = OdRxObjectImpl<RecordingExportDevice>::createObject(c.flags);
    device->emitCircle(OdGePoint3d(1, 2, 0), 3.0, OdGeVector3d::kZAxis, nullptr);
    const std::string got = device->calls.empty() ? "" : device->calls[0];
    EXPECT_EQ(c.expected, got) << "flags " << c.flags;
  }
  auto tessellating = OdRxObjectImpl<RecordingExportDevice>::createObject(1u);
  OdGeDoubleArray deviations;
  deviations.resize(5, 0.01);
  tessellating->setDeviation(deviations);
  tessellating->emitCircle(OdGePoint3d(1, 2, 0), 3.0, OdGeVector3d::kZAxis, nullptr);
  ASSERT_FALSE(tessellating->calls.empty());
  // Just the start is compared, because the number of points follows from the deviation.
  EXPECT_EQ(0u, tessellating->calls[0].find("polyline"));
}

// The tiny circle shrinks to a segment with both ends at its centre. The construction line and the
// ray are drawn between their two given points and not extended. The unfilled square becomes a
// polyline of five points, the last repeating the first.
TEST_F(Od2dExportRouting, DegenerateAndInfinitePrimitivesBecomeSegments)
{
  auto holder = OdRxObjectImpl<RecordingExportDevice>::createObject(0x3Fu);
  RecordingExportDevice& device = *holder;
  device.emitCircle(OdGePoint3d(4, 5, 0), 1e-11, OdGeVector3d::kZAxis, nullptr);
  device.emitXline(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  device.emitRay(OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0));
  const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  device.emitPolygon(4, square, nullptr, nullptr);   // no draw context: not filled
  ASSERT_EQ(4u, device.calls.size());
  EXPECT_EQ("polyline 2", device.calls[0]);
  EXPECT_EQ(device.points[0][0], OdGePoint2d(4, 5));
  EXPECT_EQ(device.points[0][1], OdGePoint2d(4, 5));
  EXPECT_EQ("polyline 2", device.calls[1]);
  EXPECT_EQ(device.points[1][1], OdGePoint2d(1, 1));
  EXPECT_EQ("polyline 2", device.calls[2]);
  EXPECT_EQ(device.points[2][1], OdGePoint2d(3, 0));
  EXPECT_EQ("polyline 5", device.calls[3]);
  EXPECT_EQ(device.points[3][4], OdGePoint2d(0, 0));
}

TEST_F(Od2dExportRouting, EllipsesFacingAwayAreTurnedTowardsPositiveZ)
{
  auto holder = OdRxObjectImpl<RecordingExportDevice>::createObject(0x3Fu);
  RecordingExportDevice& device = *holder;
  // X cross minus Y is minus Z, so this arc faces away from the viewer.
  const OdGeEllipArc3d away(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, -OdGeVector3d::kYAxis, 4.0, 2.0, 0.0, 1.0);
  device.emitEllipArc(away, nullptr, kOdGiArcSimple, nullptr);
  ASSERT_EQ(1u, device.calls.size());
  EXPECT_EQ("ellipse", device.calls[0]);
  EXPECT_GT(device.lastArc.normal().z, 0.0);
  // The same points: the start and end swap.
  EXPECT_LT(device.lastArc.startPoint().distanceTo(away.endPoint()), 1e-9);
  EXPECT_LT(device.lastArc.endPoint().distanceTo(away.startPoint()), 1e-9);
}

// The base class is created directly here, so its own hooks are reached. The first is caught by
// hand to check the error code.
TEST_F(Od2dExportRouting, UnimplementedHooksRaiseAndBitDepthsAreTheSupportedOnes)
{
  auto holder = OdRxObjectImpl<Od2dExportDevice>::createObject(0x3Fu);
  Od2dExportDevice& base = *holder;
  const OdGePoint2d p[2] = {OdGePoint2d(0, 0), OdGePoint2d(1, 1)};
  try {
    base.outputPolyline(2, p);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
  EXPECT_THROW(base.setCurrentRgb(0), OdError);
  EXPECT_THROW(base.popClipRegion(), OdError);
  // Pairs of the depth asked for and the depth given: 4 is raised to 8 and 16 to 24, while 2 and
  // the unknown 64 fall back to 1.
  const OdUInt32 expected[][2] = {{1, 1}, {2, 1}, {4, 8}, {8, 8}, {16, 24}, {24, 24}, {32, 32}, {64, 1}};
  for (const auto& c : expected) EXPECT_EQ(c[1], base.supportedBitsPerPixel(c[0], false)) << c[0];
}

// The device holds the graphics core module from its constructor to its destructor; the first
// device loads it when nobody holds it, and the last one unloads it.
TEST(Od2dExportDeviceModule, EachDeviceHoldsTheGraphicsCoreModuleForItsLife)
{
  FrontEndKit kit;
  int held = 0;
  // The kit may hold the module already, and then a device would not be the first. Each hold is
  // released and counted here, and the loop at the end takes the same number again so that the kit
  // finds its holds on shutdown.
  for (; odGsCoreModule(); ++held) unloadGsCoreModule();
  ASSERT_EQ(nullptr, OdGsViewImpl::desc());
  {
    auto first = OdRxObjectImpl<Od2dExportDevice>::createObject(0x3Fu);
    ASSERT_NE(nullptr, odGsCoreModule());
    EXPECT_EQ(1, odGsCoreModule()->numRefs());
    EXPECT_NE(nullptr, OdGsViewImpl::desc()) << "the graphics classes are registered";
    {
      auto second = OdRxObjectImpl<Od2dExportDevice>::createObject(7u);
      EXPECT_EQ(2, odGsCoreModule()->numRefs());
    }
    ASSERT_NE(nullptr, odGsCoreModule());
    EXPECT_EQ(1, odGsCoreModule()->numRefs());
  }
  EXPECT_EQ(nullptr, odGsCoreModule());
  EXPECT_EQ(nullptr, OdGsViewImpl::desc());
  for (int i = 0; i < held; ++i) loadGsCoreModule();
}

}  // namespace
