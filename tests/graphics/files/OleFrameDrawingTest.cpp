// OLE frames of a real drawing drawn without their server: the frames read while the kit runs
// get the handler of the module "OdOleItemHandler", which answers from the document's streams
// and paints the cached presentation into a memory device context; the bitmap device shows it
// inside the frame, also when the frame reaches past the view. The picture is black lines on
// white.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/ole/handler/OdOleItemHandlerModule.h"
#include "graphics/devices/bitmap/GDI_BMP.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/ole_presentation.h"
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace oleFrameDrawingTestFile {

class OleFrameDrawing : public SampleDrawingTest
{
protected:
  OdDbOle2FramePtr firstFrame() const
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbOle2FramePtr frame = OdDbOle2Frame::castFrom(it->objectId().openObject().get());
      if (!frame.isNull()) return frame;
    }
    return OdDbOle2FramePtr();
  }
};

// The count of dark pixels (each channel below 128) of a picture within the box, x0 to x1 and
// y0 to y1 (not included).
size_t darkPixels(const std::vector<std::uint8_t>& rgb, int width, int x0, int y0, int x1, int y1)
{
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
      n += p[0] < 128 && p[1] < 128 && p[2] < 128;
    }
  return n;
}

TEST_P(OleFrameDrawing, TheHandlerPaintsTheDocumentsPictureAndTheDeviceShowsIt)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbOle2FramePtr frame = firstFrame();
  ASSERT_FALSE(frame.isNull());
  const OdOleItemHandler* handler = static_cast<const OdDbOle2Frame*>(frame.get())->itemHandler();
  ASSERT_NE(nullptr, dynamic_cast<const OdOleItemHandlerImpl*>(handler)) << "the frame has the plain handler";
  EXPECT_EQ(OdOleItemHandler::kEmbedded, handler->type());
  EXPECT_FALSE(handler->userType().isEmpty());
  // An embedded object is no link: the system's text for E_NOINTERFACE.
  try {
    handler->linkPath();
    ADD_FAILURE() << "an embedded object answered a link path";
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
    ASSERT_NE(nullptr, e.context());
    EXPECT_EQ(OdString(u"No such interface supported"), e.context()->description());
  }
  EXPECT_EQ(OdString(u"OLE error: 0x8003ABCD"), odOleError(0x8003ABCD).context()->description());

  // Painted into a memory context whose window origin is moved: the presentation as the
  // platform's reader draws it, placed at the rectangle, the window colour around nothing else.
  std::vector<OdUInt8> bytes(frame->getCompoundDocumentDataSize());
  OdMemoryStreamPtr document = OdMemoryStream::createNew(1 << 16);
  frame->getCompoundDocument(document.get());
  document->rewind();
  document->getBytes(bytes.data(), OdUInt32(bytes.size()));
  ole_compound_file file;
  ASSERT_TRUE(file.open(bytes.data(), bytes.size()));
  ole_picture expected;
  std::string why;
  ASSERT_EQ(kOlePresentationDrawn, ole_draw_presentation(file, 40, 30, expected, why)) << why;
  OdSmartPtr<GDI_BMP> bitmap = OdRxObjectImpl<GDI_BMP>::createObject();
  ASSERT_TRUE(bitmap->create(60, 50));
  OdGdi::SetWindowOrgEx(bitmap->deviceContext(), 5, 5, nullptr);
  OdGiDcRect rect;
  rect.minX = 10, rect.maxX = 50, rect.minY = 10, rect.maxY = 40;
  OdStaticRxObject<RecordingWorldDraw> drawContext;
  handler->draw(drawContext, bitmap->deviceContext(), rect);
  const OdUInt8* bits = static_cast<const OdUInt8*>(bitmap->scanLinesAddress());
  const OdUInt32 scanLine = bitmap->scanLineSize();
  int wrong = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x) {
      const OdUInt8* got = bits + size_t(49 - y) * scanLine + 3 * x;
      const int lx = x + 5, ly = y + 5;  // logical coordinates
      const bool inside = lx >= 10 && lx < 50 && ly >= 10 && ly < 40;
      const OdUInt8 none[3] = {0, 0, 0};
      const OdUInt8* want = inside ? &expected.bgr[(size_t(29 - (ly - 10)) * 40 + (lx - 10)) * 3] : none;
      wrong += !std::equal(want, want + 3, got);
    }
  EXPECT_EQ(0, wrong);

  // The bitmap device, the view on the frame's middle: its picture's lines inside the frame (a
  // frame bigger than the view shows its middle part), none once the frame is erased.
  OdGePoint3d corners[4];
  frame->position(corners);
  const OdGePoint3d centre = corners[2] + (corners[1] - corners[2]) / 2;
  const double frameWidth = corners[3].x - corners[2].x, frameHeight = corners[0].y - corners[2].y;
  ASSERT_GT(frameWidth, 0);
  ASSERT_GT(frameHeight, 0);
  // The picture of the module's off-screen device; redrawn, its second update (which plays the
  // graphics cache).
  const auto render = [&](double zoom, const char16_t* module = u"WinBitmap.txv", bool redrawn = false) {
    BitmapRenderOptions options;
    options.width = 320;
    options.height = 240;
    options.module = module;
    if (redrawn)
      options.afterUpdate = [](OdGsDevice* device, int updates) {
        if (updates > 0) return false;
        device->invalidate();
        return true;
      };
    options.setupView = [&](OdGsView* view) {
      view->setView(centre + OdGeVector3d::kZAxis, centre, OdGeVector3d::kYAxis, frameWidth * zoom, frameHeight * zoom);
    };
    OdGiRasterImagePtr image = renderDatabaseBitmap(m_db.get(), options);
    return image.isNull() ? std::vector<std::uint8_t>() : bitmapToRgb(*image);
  };
  // With the field 1.25 times the frame (widened in y to the picture's aspect), the frame spans
  // x 32 to 288; its inside, 4 pixels in from each side, holds no line of the border.
  const std::vector<std::uint8_t> whole = render(1.25), middle = render(0.5);
  ASSERT_EQ(size_t(320 * 240 * 3), whole.size());
  ASSERT_EQ(size_t(320 * 240 * 3), middle.size());
  const double pixelsPerUnit = 320 / (frameWidth * 1.25);
  const int halfHeight = int(frameHeight * pixelsPerUnit / 2) - 4;
  const size_t wholeLines = darkPixels(whole, 320, 36, 120 - halfHeight, 284, 120 + halfHeight);
  const size_t middleLines = darkPixels(middle, 320, 0, 0, 320, 240);
  RecordProperty("wholeLines", int(wholeLines));
  RecordProperty("middleLines", int(middleLines));
  EXPECT_GT(wholeLines, 300u);
  EXPECT_GT(middleLines, 300u);
  // The GDI device paints the frame into its context, also when it plays its recording again.
  EXPECT_GT(darkPixels(render(0.5, u"WinGDI.txv", true), 320, 0, 0, 320, 240), 300u);
  {
    OdDbObjectPtr open = frame->objectId().openObject(OdDbObject::kForWrite);
    open->erase();
  }
  EXPECT_EQ(0u, darkPixels(render(1.25), 320, 36, 120 - halfHeight, 284, 120 + halfHeight));
  EXPECT_EQ(0u, darkPixels(render(0.5), 320, 0, 0, 320, 240));
}

INSTANTIATE_TEST_SUITE_P(TS1, OleFrameDrawing, ::testing::Values("dxf/ascii/r2000/TS1.dxf", "dwg/r2000/TS1.dwg"), McSampleName());

}  // namespace oleFrameDrawingTestFile
}  // namespace
