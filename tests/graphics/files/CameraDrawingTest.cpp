// A camera drawn through the layout helpers and the vectorizer into a device: its symbol
// keeps its size in pixels when the view zooms, and CAMERADISPLAY hides it.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/color/OdCmEntityColor.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace cameraDrawingTestFile {

namespace
{
// The box, in device pixels, of what arrives in the camera symbol's colour.
class SymbolTerminal : public OdGiGeometrySimplifier
{
public:
  // Default extents are invalid until the first point is added, so a frame without the symbol
  // leaves no box to measure.
  OdGeExtents3d m_box;
  int m_primitives = 0;
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { add(n, points); }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*) override { add(n, points); }

private:
  // The context is set only while the view vectorizes, and a primitive that arrives without one is
  // ignored. The effective traits hold the colour of the primitive being output, which tells the
  // symbol from the rest of the drawing.
  void add(OdInt32 n, const OdGePoint3d* points)
  {
    OdGiConveyorContext* context = drawContext();
    if (!context || context->effectiveTraits().m_color.color() != OdCmEntityColor(51, 102, 255).color()) return;
    ++m_primitives;
    for (OdInt32 i = 0; i < n; ++i) m_box.addPoint(points[i]);
  }
};

typedef TerminalContextView<SymbolTerminal> SymbolView;

class SymbolDevice : public OdGsBaseVectorizeDevice
{
public:
  SymbolTerminal m_terminal;
  SymbolDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_terminal.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }

protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<SymbolView>::createObject();
    // Must be set before the view first vectorizes: beginViewVectorization uses the pointer
    // unchecked. The device owns the terminal, the view only borrows it.
    view->m_terminal = &m_terminal;
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

const char kSample[] = "dwg/r2000/sample_AC1015.dwg";

TEST(CameraDrawing, TheSymbolKeepsItsPixelSizeWhenTheViewZoomsAndCameraDisplayHidesIt)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(kSample)));
  ASSERT_FALSE(db.isNull());
  db->setCAMERADISPLAY(true);
  // A perspective view far from the drawing gets its camera, looking down at (1e5, 1e5, 0).
  const OdGePoint3d target(1e5, 1e5, 0);
  {
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(OD_T("Camera view"));
    view->setTarget(target);
    // The direction runs from the target to the eye, so the same vector added to the target gives
    // the eye below: (100000, 99960, 30).
    view->setViewDirection(OdGeVector3d(0, -40, 30));
    view->setPerspectiveEnabled(true);
    OdDbSymbolTable::castFrom(db->getViewTableId().openObject(OdDbObject::kForWrite).get())->add(view.get());
  }
  // Declared before the device and the helper, so it is destroyed after them.
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<SymbolDevice>::createObject();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdGsDevicePtr helper = odGsSetupLayoutViews(space->getLayoutId(), device.get(), &context);
  ASSERT_FALSE(helper.isNull());
  ASSERT_LT(0, helper->numViews());
  helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
  OdGsView* view = helper->viewAt(0);
  const OdGePoint3d eye = target + OdGeVector3d(0, -40, 30);
  // Looks straight down from 100 above the eye. A field of 400 by 300 on 800 by 600 pixels gives 2
  // pixels per unit.
  view->setView(eye + OdGeVector3d(0, 0, 100), eye, OdGeVector3d::kYAxis, 400.0, 300.0);

  // Redraws the whole view and returns the symbol's width in pixels, 0 when nothing arrived. Box
  // and count are cleared first, since both only accumulate, so afterwards they describe the
  // latest frame alone.
  const auto drawnSize = [&]() {
    device->m_terminal.m_box = OdGeExtents3d();
    device->m_terminal.m_primitives = 0;
    helper->invalidate();
    helper->update();
    const OdGeExtents3d& box = device->m_terminal.m_box;
    return box.isValidExtents() ? box.maxPoint().x - box.minPoint().x : 0.0;
  };
  const double wide = drawnSize();
  EXPECT_EQ(40, device->m_terminal.m_primitives) << "two rims and 38 segments";
  // Without this check a symbol that is never drawn would pass the zoom comparisons, as 0 equals
  // 0.
  ASSERT_GT(wide, 10.0);
  EXPECT_LT(wide, 100.0) << "a few dozen pixels";
  // A symbol of fixed world size would come out four times as wide here.
  view->zoom(4.0);
  EXPECT_NEAR(wide, drawnSize(), 0.05 * wide) << "zoomed in";
  // Zooms compound: 4 times 0.125 is half the first scale, 1 pixel per unit.
  view->zoom(0.125);
  EXPECT_NEAR(wide, drawnSize(), 0.05 * wide) << "zoomed out";

  db->setCAMERADISPLAY(false);
  // Called for its redraw, which refreshes the count; the width is not needed.
  drawnSize();
  EXPECT_EQ(0, device->m_terminal.m_primitives);
}
}  // namespace

}  // namespace cameraDrawingTestFile
}  // namespace
