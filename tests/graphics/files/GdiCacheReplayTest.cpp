// The GDI devices' view selects by playing the graphics cache's recordings, and measures shared
// references that are turned by what their contents draw, through the off-screen device of
// "WinGDI.txv" over a real drawing.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "graphics/gi/OdGiSelfGdiDrawable.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/devices/gdi/WinGDIModule.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/color/OdColorPalette.h"
#include "tests/graphics/files/ReferenceSelection.h"

namespace
{
// Paints nothing; counts its paints.
class CountingPainter : public OdGiSelfGdiDrawable
{
public:
  mutable int paints = 0;
  void draw(const OdGiCommonDraw&, void*, const OdGiDcRect&) const override { ++paints; }
};

// Contents of one line and an object that paints itself, noting the modes they are played in.
class PaintingContents : public NotingImpl
{
public:
  const OdGePoint3d ends[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0.6, 0)};
  std::vector<int> plays;
  OdStaticRxObject<CountingPainter> painter;
  OdUInt32 updateSubitems(OdGsBaseVectorizeView&, const OdGiDrawable&, OdGeExtents3d& extents, OdUInt32&) override
  {
    extents.addPoint(ends[0]);
    extents.addPoint(ends[1]);
    return 0x20;
  }
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override
  {
    plays.push_back(mode);
    view.rawGeometry().polyline(2, ends);
    view.ownerDrawDc(ends[0], OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), &painter, false);
  }
};

// The model space of the drawing in a view of the off-screen device of "WinGDI.txv", drawn
// through the graphics cache; the module is unloaded after the device and the view go.
struct GdiRefView
{
  OdRxModulePtr module = OdRxStaticModule<WinGDIModule>::createModule(OD_T("WinGDI.txv"));
  OdGsDevicePtr device;
  RefView c;
  bool setUp(RefDrawing& d)
  {
    device = dynamic_cast<OdGsModule*>(module.get())->createBitmapDevice();
    OdGsBaseVectorizeDevice* gdi = dynamic_cast<OdGsBaseVectorizeDevice*>(device.get());
    if (!gdi) return false;
    device->setLogicalPalette(odDarkBackgroundPalette(), 256);
    if (!setUpModelLayoutView(*d.db, *gdi, d.context, c.helper, c.model, c.view)) return false;
    c.helper->viewAt(0)->setView(OdGePoint3d(10, 5, 10), OdGePoint3d(10, 5, 0), OdGeVector3d::kYAxis, 60, 45);
    return c.model != nullptr;
  }
  ~GdiRefView()
  {
    c.helper.release();
    device.release();
    module.detach()->deleteModuleObject();
  }
};

bool nearBox(const OdGeExtents3d& a, const OdGeExtents3d& b)
{
  const OdGeTolerance tol{1e-6, 1e-6};
  return a.minPoint().isEqualTo(b.minPoint(), tol) && a.maxPoint().isEqualTo(b.maxPoint(), tol);
}
}  // namespace

// Two references of a block of two lines, turned and scaled, share its contents. The GDI view
// plays them: a hit on the turned block's line reports the block's entities and a hit where the
// line would lie unturned reports nothing (tested inside the box, and missed), as a view without
// the cache finds; the reference's box is the exact box of its turned lines, not the block's box
// turned whole.
TEST(GdiCacheReplay, ATurnedSharedReferenceSelectsAndMeasuresAsItDraws)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 2);
  const OdDbObjectId turned = d.reference(block, OdGePoint3d(10, 6, 0));
  const OdDbObjectId twin = d.reference(block, OdGePoint3d(18, 2, 0));
  for (const OdDbObjectId& r : {turned, twin}) {
    d.open(r)->setRotation(0.6);
    d.open(r)->setScaleFactors(OdGeScale3d(2, 2, 2));
  }
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  RefView& c = g.c;
  EXPECT_TRUE(c.view->replaysMetafiles());
  c.draw();
  ASSERT_NE(nullptr, c.definition(turned)) << "shared";
  EXPECT_EQ(c.definition(turned), c.definition(twin));
  RefView plain;
  ASSERT_TRUE(plain.setUp(d, false));
  plain.draw();

  expectHitsWhereTheTurnedBlockDraws(d, c, plain, turned, block, OdGePoint3d(12, 6.5, 0));
  OdGsBlockReferenceNode* node = c.node(turned);
  ASSERT_NE(nullptr, node);

  // Turned contents shared by a reference are measured by playing them, while the reference is
  // recorded: their exact box, tighter than their box turned whole; an object among them that
  // paints itself is not painted by the measuring play.
  const double cos = std::cos(0.5), sin = std::sin(0.5);
  const OdGeVector3d axes[3] = {OdGeVector3d(cos, sin, 0), OdGeVector3d(-sin, cos, 0), OdGeVector3d::kZAxis};
  const OdGePoint3d origin(4, 5, 0);
  OdGeMatrix3d placement;
  placement.setCoordSystem(origin, axes[0], axes[1], axes[2]);
  PaintingContents* contents = new PaintingContents;
  OdGsSharedReferenceImpl* shared = new OdGsSharedReferenceImpl(*c.model, contents, axes, origin);
  OdGeExtents3d box;
  node->setImpl(new NotingImpl(nullptr, [&](OdGsBaseVectorizeView& v) {
    OdSmartPtr<OdGiDrawable> drawable = v.openDrawable(block.stub());
    OdUInt32 lineweight = 0;
    EXPECT_EQ(0x20u, shared->updateSubitems(v, *drawable, box, lineweight));
  }));
  node->invalidate();
  c.draw();
  EXPECT_EQ(std::vector<int>{2}, contents->plays) << "played once, everything";
  EXPECT_EQ(0, contents->painter.paints);
  OdGeExtents3d whole(contents->ends[0], contents->ends[1]), exact;
  whole.transformBy(placement);
  exact.addPoint(placement * contents->ends[0]);
  exact.addPoint(placement * contents->ends[1]);
  EXPECT_TRUE(nearBox(exact, box));
  EXPECT_FALSE(nearBox(whole, box));
  shared->release();
  contents->release();
}

namespace
{
// Notes whether the view replays the cache's recordings whenever it hears of a hit; follows paths
// (the ids from the top down, the probe's empty path left out) when asked to.
class ReplayNotingReactor : public OdGsSelectionReactor
{
public:
  ReplayNotingReactor(const OdGsBaseVectorizeView& view, bool paths) : m_view(view), m_paths(paths) {}
  std::vector<std::vector<OdDbStub*>> paths;
  std::vector<OdDbStub*> ids;
  std::vector<bool> replaying;
  OdUInt32 selected(const OdGiPathNode& path, const OdGiViewport&) override
  {
    if (!m_paths) return kNotSupported;
    std::vector<OdDbStub*> levels;
    for (const OdGiPathNode* node = &path; node; node = node->parent())
      if (node->persistentDrawableId()) levels.insert(levels.begin(), node->persistentDrawableId());
    if (levels.empty()) return kContinue;
    paths.push_back(levels);
    replaying.push_back(m_view.replaysMetafiles());
    return kContinue;
  }
  bool selected(const OdGiDrawableDesc& desc) override
  {
    ids.push_back(desc.persistId);
    replaying.push_back(m_view.replaysMetafiles());
    return true;
  }

private:
  const OdGsBaseVectorizeView& m_view;
  bool m_paths;
};
}  // namespace

// A reactor that follows the paths of what is hit gets them from the drawables drawn anew, the
// view not replaying the cache while it selects; one that takes the drawables' descriptors is
// served from the recordings. Either way the view replays again afterwards.
TEST(GdiCacheReplay, AReactorThatFollowsPathsIsServedByDrawingAnew)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 1);
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(10, 6, 0));
  d.open(reference)->setRotation(0.6);
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  RefView& c = g.c;
  c.draw();
  const OdGePoint3d onLine = d.open(reference)->blockTransform() * OdGePoint3d(1, 0.25, 0);
  const OdGePoint3d at = c.view->worldToDeviceMatrix() * onLine;
  const OdGePoint2d window[2] = {OdGePoint2d(at.x - 2, at.y - 2), OdGePoint2d(at.x + 2, at.y + 2)};
  const std::vector<OdDbStub*> line = d.entities(block);
  ASSERT_EQ(1u, line.size());

  ReplayNotingReactor paths(*c.view, true);
  c.view->select(window, 2, &paths, OdGiSelectProc::kCrossing);
  ASSERT_EQ(1u, paths.paths.size());
  ASSERT_LE(2u, paths.paths[0].size());
  EXPECT_EQ(reference.stub(), paths.paths[0][paths.paths[0].size() - 2]);
  EXPECT_EQ(line[0], paths.paths[0].back());
  EXPECT_EQ(std::vector<bool>{false}, paths.replaying);
  EXPECT_TRUE(c.view->replaysMetafiles());

  ReplayNotingReactor descriptors(*c.view, false);
  c.view->select(window, 2, &descriptors, OdGiSelectProc::kCrossing);
  EXPECT_EQ(line, descriptors.ids);
  EXPECT_EQ(std::vector<bool>{true}, descriptors.replaying);
  EXPECT_TRUE(c.view->replaysMetafiles());
}
