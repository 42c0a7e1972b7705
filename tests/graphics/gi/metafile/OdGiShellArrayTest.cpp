// Tests of the shell array record: with an extents mode, an array that covers fewer than 4
// device units of the playing view along x or y plays as one quadrilateral over its box.
#include <gtest/gtest.h>
#include <string>
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/gi/metafile/FedMetafiler.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
class SinkDevice : public OdGsBaseVectorizeDevice
{
public:
  RecordingSink m_sink;
  OdGiConveyorGeometry& destGeometry() override { return m_sink; }
};

// A playback context that answers a view.
class ViewContext : public TestConveyorContext
{
public:
  const OdGsView* m_view = nullptr;
  const OdGsView* gsView() const override { return m_view; }
};
}  // namespace

TEST(ShellArray, TooSmallOnScreenPlaysAsOneQuadrilateral)
{
  GraphicsKitScope kit;
  OdSmartPtr<SinkDevice> device = OdRxObjectImpl<SinkDevice>::createObject();
  device->onSize(OdGsDeviceRect(0, 100, 200, 0));
  OdGsViewPtr view = device->createView();
  device->addView(view.get());
  view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 10, 10);   // 10 px a unit

  const OdInt32 triangle[] = {3, 0, 1, 2};
  struct Case
  {
    const char* name;
    OdInt32 mode;
    double size;   // of the shells, in world units
    std::string log;
  };
  const Case cases[] = {
      {"small, world box", 2, 0.2, "shell 4\n"},        // 2 px wide
      {"large, world box", 2, 2.0, "shell 3\nshell 3\n"},   // 20 px
      {"small, no box kept", 0, 0.2, "shell 3\nshell 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConveyorContext recording;
    FedMetafiler fed(recording);
    OdGiMetafiler* filer = fed.filer.get();
    filer->setExtentsMode(c.mode);
    EXPECT_EQ(c.mode, filer->extentsMode());
    OdGiGeometryMetafilePtr file = OdGiGeometryMetafile::createObject();
    filer->setMetafile(file.get());
    const OdGePoint3d a[3] = {OdGePoint3d(1, 1, 0), OdGePoint3d(1 + c.size, 1, 0), OdGePoint3d(1, 1 + c.size, 0)};
    const OdGePoint3d b[3] = {OdGePoint3d(2, 1, 0), OdGePoint3d(2 + c.size, 1, 0), OdGePoint3d(2, 1 + c.size, 0)};
    fed.in().emitShell(3, a, 4, triangle, nullptr, nullptr);
    fed.in().emitShell(3, b, 4, triangle, nullptr, nullptr);
    filer->setMetafile(nullptr);
    EXPECT_EQ(1u, file->numRecords());
    RecordingSink sink;
    ViewContext ctx;
    ctx.m_view = view.get();
    file->play(sink, ctx);
    EXPECT_EQ(c.log, sink.log());
    if (c.log == "shell 4\n") {
      // The box of both shells: x from 1 to 2.2, y from 1 to 1.2.
      EXPECT_EQ(OdGePoint3d(1, 1, 0), sink.calls[0].points[0]);
      EXPECT_EQ(OdGePoint3d(1, 1 + c.size, 0), sink.calls[0].points[1]);
      EXPECT_EQ(OdGePoint3d(2 + c.size, 1 + c.size, 0), sink.calls[0].points[2]);
    }
    // Without a view the array plays in full.
    RecordingSink plain;
    TestConveyorContext noView;
    file->play(plain, noView);
    EXPECT_EQ("shell 3\nshell 3\n", plain.log());
  }
}
