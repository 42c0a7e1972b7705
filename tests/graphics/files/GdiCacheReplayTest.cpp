// The GDI devices' view selects by playing the graphics cache's recordings, and measures shared
// references that are turned by what their contents draw, through the off-screen device of
// "WinGDI.txv" over a real drawing.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "graphics/devices/gdi/ExGDIVectorizeView.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "graphics/gi/OdGiSelfGdiDrawable.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/devices/gdi/WinGDIModule.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/color/OdColorPalette.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/GridDrawing.h"
#include "tests/graphics/files/MarkedDashes.h"
#include "tests/graphics/files/ReferenceSelection.h"
#include "tests/support/bitmap_compare.h"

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

// The output transform stack of a GDI view, step by step: a push or pop with flags bit 2 (0x4)
// changes nothing, a pop of an empty stack nothing; the effective transform is the base times
// the top, which is the product of what was pushed.
TEST(GdiOutputTransform, TheStackKeepsTheProductOfWhatWasPushed)
{
  RefDrawing d;
  d.line(d.db->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(g.c.view);
  ASSERT_NE(nullptr, view);
  const OdGeMatrix3d base = OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis);
  const OdGeMatrix3d a = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  const OdGeMatrix3d b = OdGeMatrix3d::scaling(2.0);
  const OdGeMatrix3d none = OdGeMatrix3d::kIdentity;
  EXPECT_TRUE(view->outputTransform().isEqualTo(none)) << "no vectorization under way";
  view->setOutputTransform(base);
  const struct
  {
    const char* step;
    int push;   // 1 push, -1 pop, 0 set the base to the matrix
    OdGeMatrix3d matrix;
    int flags;
    int depth;
    OdGeMatrix3d top;
    OdGeMatrix3d effective;
  } steps[] = {
      {"push a", 1, a, 1, 1, a, base * a},
      {"a selection's push", 1, b, 4, 1, a, base * a},
      {"push b", 1, b, 2, 2, a * b, base * a * b},
      {"a selection's pop", -1, none, 5, 2, a * b, base * a * b},
      {"pop b", -1, none, 1, 1, a, base * a},
      {"the identity pushed", 1, none, 1, 2, a, base * a},
      {"pop it", -1, none, 1, 1, a, base * a},
      {"pop a", -1, none, 1, 0, none, base},
      {"pop the empty stack", -1, none, 1, 0, none, base},
      {"the identity as base", 0, none, 0, 0, none, none},
      {"push on the identity base", 1, b, 1, 1, b, b},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.push > 0)
      view->pushOutputTransform(s.matrix, s.flags);
    else if (s.push < 0)
      view->popOutputTransform(s.flags);
    else
      view->setOutputTransform(s.matrix);
    EXPECT_EQ(s.depth, view->outputStackDepth());
    EXPECT_TRUE(view->outputStackTop().isEqualTo(s.top));
    EXPECT_TRUE(view->effectiveOutputTransform().isEqualTo(s.effective));
  }
  view->popOutputTransform(1);
  EXPECT_EQ(0, view->outputStackDepth());
}

namespace
{
// Drawn straight into the view, outside the cache, under a transform: the recording of a cached
// entity played with the transform on the view's output stack, or (no recording) the line drawn
// under it as a model transform.
class UnderTransform : public OdGiDrawableImpl<>
{
public:
  OdGeMatrix3d xfm;
  bool pushed = true;   // the transform is pushed at all
  OdGiGeometryMetafilePtr recording;
  OdGePoint3d ends[2];
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(wd);
    if (!view) return true;
    if (recording.isNull()) {
      wd->geometry().pushModelTransform(xfm);
      wd->geometry().polyline(2, ends);
      wd->geometry().popModelTransform();
      return true;
    }
    if (pushed) view->pushOutputTransform(xfm, 1);
    view->playMetafile(*recording);
    if (pushed) view->popOutputTransform(1);
    return true;
  }
};

// The picture of the device after an update, red-green-blue (empty when it has none).
std::vector<std::uint8_t> pictureOf(GdiRefView& g)
{
  g.c.draw();
  const OdGiRasterImage* image = dynamic_cast<const OdGiRasterImage*>(g.device.get());
  return image && image->pixelWidth() == 800 && image->pixelHeight() == 600 ? bitmapToRgb(*image)
                                                                           : std::vector<std::uint8_t>();
}

// The drawing's first picture on a black background and the one the next update, with the view
// invalidated, plays from the cache: false unless both are 800 x 600.
bool drawnAndReplayed(RefDrawing& d, GdiRefView& g, std::vector<std::uint8_t>& drawn, std::vector<std::uint8_t>& replayed)
{
  if (!g.setUp(d)) return false;
  g.device->setBackgroundColor(0);
  drawn = pictureOf(g);
  g.c.helper->invalidate();
  replayed = pictureOf(g);
  return drawn.size() == size_t(800 * 600 * 3) && replayed.size() == drawn.size();
}

}  // namespace

struct OutputCamera
{
  const char* name;
  std::function<void(OdGsView*)> setUp;
};

class GdiOutputReplay : public ::testing::TestWithParam<OutputCamera>
{
};

// The cache records a line at the view's output. Played from a drawable with a transform pushed
// on the output stack (a turn that tilts it out of the plane, then a shift), it lands where the
// line drawn under the transform as a model transform lands, also when the view clips it in
// front and behind and in perspective; played without the push it lands elsewhere.
TEST_P(GdiOutputReplay, ARecordingPlayedUnderAPushedTransformLandsWhereItIsDrawnUnderIt)
{
  RefDrawing d;
  const OdGePoint3d ends[2] = {OdGePoint3d(4, 2, 0), OdGePoint3d(16, 8, 0)};
  const OdDbObjectId line = d.line(d.db->getModelSpaceId(), ends[0], ends[1]);
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  g.device->setBackgroundColor(0);
  OdGsView* view = g.c.helper->viewAt(0);
  if (GetParam().setUp) GetParam().setUp(view);
  g.c.draw();
  OdGsEntityNode* node = g.c.model->entityNode(line.stub(), false);
  ASSERT_NE(nullptr, node);
  const OdGsEntityNode::Metafile* kept = node->metafile(*g.c.view, false, true);
  ASSERT_NE(nullptr, kept);
  ASSERT_FALSE(kept->m_first.m_pGeometry.isNull());
  OdStaticRxObject<UnderTransform> drawn;
  drawn.recording = kept->m_first.m_pGeometry;
  drawn.ends[0] = ends[0];
  drawn.ends[1] = ends[1];
  drawn.xfm = OdGeMatrix3d::translation(OdGeVector3d(2, 6, 0)) *
              OdGeMatrix3d::rotation(0.7, OdGeVector3d::kYAxis, OdGePoint3d(10, 5, 0));
  // The line itself is left out of the pictures.
  OdDbLine::castFrom(line.openObject(OdDbObject::kForWrite).get())->erase();
  ASSERT_TRUE(g.c.view->add(&drawn, nullptr));
  const std::vector<std::uint8_t> played = pictureOf(g);
  drawn.pushed = false;
  const std::vector<std::uint8_t> unmoved = pictureOf(g);
  drawn.recording.release();
  const std::vector<std::uint8_t> direct = pictureOf(g);
  g.c.view->erase(&drawn);
  ASSERT_EQ(size_t(800 * 600 * 3), played.size());
  ASSERT_EQ(played.size(), direct.size());
  ASSERT_EQ(played.size(), unmoved.size());
  EXPECT_GT(bitmapInkPixels(direct, 0), 40u);
  EXPECT_GE(bitmapInkMatch(played, direct, 800, 600, 1, 0), 0.99);
  EXPECT_GE(bitmapInkMatch(direct, played, 800, 600, 1, 0), 0.99);
  EXPECT_GT(bitmapInkPixels(unmoved, 0), 100u);
  EXPECT_LT(bitmapInkMatch(unmoved, direct, 800, 600, 1, 0), 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, GdiOutputReplay,
    ::testing::Values(OutputCamera{"Plan", nullptr}, OutputCamera{"FrontAndBackClipped",
                                                                  [](OdGsView* view) {
                                                                    view->setFrontClip(2.0);
                                                                    view->setBackClip(-2.0);
                                                                    view->setEnableFrontClip(true);
                                                                    view->setEnableBackClip(true);
                                                                  }},
                      OutputCamera{"Perspective",
                                   [](OdGsView* view) {
                                     view->setView(OdGePoint3d(10, -25, 30), OdGePoint3d(10, 5, 0),
                                                   OdGeVector3d::kZAxis, 60, 45, OdGsView::kPerspective);
                                   }}),
    [](const ::testing::TestParamInfo<OutputCamera>& info) { return std::string(info.param.name); });

// A line of a dashed linetype, recorded by the cache after its linetype, replays with its dashes:
// the replayed picture is the fresh one, and has less ink than the same line continuous; the
// view selects it from the replay at a dash and not in a gap.
TEST(GdiDashedReplay, ADashedLineReplaysWithItsDashes)
{
  RefDrawing d;
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(OD_T("LONGDASH"));
  const OdDbObjectId linetype =
      OdDbLinetypeTable::castFrom(d.db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get())->add(dashed.get());
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 3.0);
  dashed->setDashLengthAt(1, -3.0);
  dashed->setPatternLength(6.0);
  const OdDbObjectId line = d.line(d.db->getModelSpaceId(), OdGePoint3d(-10, 5, 0), OdGePoint3d(30, 5, 0));
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  g.device->setBackgroundColor(0);
  const std::vector<std::uint8_t> continuous = pictureOf(g);
  OdDbLine::castFrom(line.openObject(OdDbObject::kForWrite).get())->setLinetype(linetype);
  const std::vector<std::uint8_t> fresh = pictureOf(g);
  const std::vector<std::uint8_t> replayed = pictureOf(g);
  ASSERT_EQ(size_t(800 * 600 * 3), fresh.size());
  ASSERT_EQ(fresh.size(), replayed.size());
  ASSERT_EQ(fresh.size(), continuous.size());
  EXPECT_EQ(fresh, replayed);
  const size_t all = bitmapInkPixels(continuous, 0), ink = bitmapInkPixels(replayed, 0);
  EXPECT_GT(ink, 100u);
  EXPECT_LT(double(ink), 0.7 * double(all));
  EXPECT_GT(double(ink), 0.3 * double(all));
  EXPECT_GE(bitmapInkMatch(replayed, continuous, 800, 600, 0, 0), 0.99);
  // The pattern starts with a dash at the line's start: 1.5 is on the first dash, 4.5 in the
  // first gap.
  const std::vector<OdDbStub*> hit = {line.stub()}, none;
  EXPECT_EQ(hit, selectAt(g.c, OdGePoint3d(-8.5, 5, 0), 1));
  EXPECT_EQ(none, selectAt(g.c, OdGePoint3d(-5.5, 5, 0), 1));
}

// A hatch of four dashes, each drawn under a sub-entity marker of its own, with one dash
// highlighted by its marker. Changed while so highlighted, the hatch is recorded anew; the GDI
// view draws that dash dotted and the others solid, and the recording, played again on the next
// update, gives the same pixels: the highlight and the pen it asks for change within the
// recording where they changed while it was made.
TEST(GdiHighlightReplay, ADashHighlightedByItsMarkerReplaysToTheSamePixels)
{
  RefDrawing d;
  const OdDbObjectId hatch = appendMarkedDashes(d.db.get(), d.space().get(), 0, 0.5, 20, 4.5);
  ASSERT_FALSE(hatch.isNull());
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  g.device->setBackgroundColor(0);
  const std::vector<std::uint8_t> plain = pictureOf(g);
  const IdPath space(d.db->getModelSpaceId().stub(), nullptr);
  const IdPath marked(hatch.stub(), &space, 2);
  g.c.model->highlight(marked, true, nullptr);
  // Changed while highlighted, the hatch is recorded anew on the next update.
  OdDbHatch::castFrom(hatch.openObject(OdDbObject::kForWrite).get())->setPatternAngle(0.0);
  OdGsEntityNode* node = g.c.model->entityNode(hatch.stub(), false);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(nullptr, node->metafile(*g.c.view, true, true)) << "the recording is stale";
  g.c.helper->invalidate();
  const std::vector<std::uint8_t> fresh = pictureOf(g);
  node = g.c.model->entityNode(hatch.stub(), false);
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, node->metafile(*g.c.view, true, true)) << "recorded anew";
  g.c.helper->invalidate();
  const std::vector<std::uint8_t> replayed = pictureOf(g);
  ASSERT_EQ(size_t(800 * 600 * 3), plain.size());
  ASSERT_EQ(plain.size(), fresh.size());
  ASSERT_EQ(plain.size(), replayed.size());
  // The highlighted dash is dotted: it has less ink than drawn plain.
  EXPECT_GT(bitmapInkPixels(plain, 0), 400u);
  EXPECT_LT(bitmapInkPixels(fresh, 0), bitmapInkPixels(plain, 0));
  EXPECT_GT(bitmapInkPixels(fresh, 0), bitmapInkPixels(plain, 0) / 2);
  size_t differing = 0;
  for (size_t i = 0; i < fresh.size(); i += 3)
    differing += fresh[i] != replayed[i] || fresh[i + 1] != replayed[i + 1] || fresh[i + 2] != replayed[i + 2] ? 1 : 0;
  EXPECT_EQ(0u, differing);
  g.c.model->highlight(marked, false, nullptr);
}

namespace
{
// A solid hatch of the triangle (x, y), (x + w, y), (x, y + h), appended to the block.
OdDbObjectId appendSolidTriangle(RefDrawing& d, const OdDbObjectId& blockId, double x, double y, double w, double h)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(d.db.get());
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  OdArray<OdGePoint2d> corners;
  for (const OdGePoint2d& p : {OdGePoint2d(x, y), OdGePoint2d(x + w, y), OdGePoint2d(x, y + h)}) corners.push_back(p);
  if (hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, corners, OdArray<double>()) != eOk)
    return OdDbObjectId();
  return OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get())->appendEntity(hatch.get());
}

// The ink pixels of an 800 x 600 picture (rows top first) inside the device box of the world
// rectangle.
size_t inkWithin(const std::vector<std::uint8_t>& rgb, const OdGeMatrix3d& worldToDevice, double x0, double y0,
                 double x1, double y1)
{
  const OdGePoint3d a = worldToDevice * OdGePoint3d(x0, y0, 0), b = worldToDevice * OdGePoint3d(x1, y1, 0);
  size_t ink = 0;
  for (int y = std::max(0, int(std::ceil(std::min(a.y, b.y)))); y < std::min(600, int(std::floor(std::max(a.y, b.y)))); ++y)
    for (int x = std::max(0, int(std::ceil(std::min(a.x, b.x)))); x < std::min(800, int(std::floor(std::max(a.x, b.x))));
         ++x) {
      const std::uint8_t* p = &rgb[(size_t(y) * 800 + x) * 3];
      ink += p[0] || p[1] || p[2] ? 1 : 0;
    }
  return ink;
}
}  // namespace

// A filled shape under 4 pixels across is replayed as one quadrilateral over its box: a solid
// hatch of a long triangle 0.25 units (about 3 pixels) high fills its box out to its thin end.
// The box is measured where the recording lands: played under a pushed output transform that
// stretches it 10 times upwards (as block contents play under their reference), the triangle is
// 33 pixels high and keeps its shape, nothing above its slope.
TEST(GdiSmallShellReplay, AShapeUnderFourPixelsAcrossReplaysAsItsBox)
{
  RefDrawing d;
  const OdDbObjectId hatch = appendSolidTriangle(d, d.db->getModelSpaceId(), 0, 0, 20, 0.25);
  ASSERT_FALSE(hatch.isNull());
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  g.device->setBackgroundColor(0);
  pictureOf(g);
  g.c.helper->invalidate();
  const std::vector<std::uint8_t> replayed = pictureOf(g);
  ASSERT_EQ(size_t(800 * 600 * 3), replayed.size());
  const OdGeMatrix3d toDevice = g.c.helper->viewAt(0)->worldToDeviceMatrix();
  // The triangle's last quarter: its box is about 5 rows of ink over 66 columns there, the
  // triangle itself about a row.
  EXPECT_GT(inkWithin(replayed, toDevice, 15, -0.5, 20, 0.75), size_t(250));

  OdGsEntityNode* node = g.c.model->entityNode(hatch.stub(), false);
  ASSERT_NE(nullptr, node);
  const OdGsEntityNode::Metafile* kept = node->metafile(*g.c.view, false, true);
  ASSERT_NE(nullptr, kept);
  ASSERT_FALSE(kept->m_first.m_pGeometry.isNull());
  OdStaticRxObject<UnderTransform> scaled;
  scaled.recording = kept->m_first.m_pGeometry;
  scaled.xfm = OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0)) * OdGeMatrix3d::scaling(1.0, 10.0, 1.0);
  hatch.openObject(OdDbObject::kForWrite)->erase();
  ASSERT_TRUE(g.c.view->add(&scaled, nullptr));
  const std::vector<std::uint8_t> played = pictureOf(g);
  g.c.view->erase(&scaled);
  ASSERT_EQ(replayed.size(), played.size());
  // Stretched, (0, 5), (20, 5), (0, 7.5): ink along its lower edge, none in the corner of its box
  // above the slope (beyond x 15 the triangle reaches up to 5.625).
  EXPECT_GT(inkWithin(played, toDevice, 1, 5.05, 10, 5.45), size_t(300));
  EXPECT_EQ(size_t(0), inkWithin(played, toDevice, 15.5, 6.5, 19.5, 7.4));
}

// Block contents replay by the same rule, measured as their reference places them: a block of
// the thin triangle is referenced as it stands and stretched 10 times upwards. The plain
// reference fills the triangle's box out to its thin end; the stretched one, 33 pixels high,
// keeps its shape. (Measured as if the contents were world geometry, both would be boxes.)
TEST(GdiSmallShellReplay, ABlockShapeUnderFourPixelsAcrossReplaysAsItsBox)
{
  RefDrawing d;
  OdDbBlockTableRecordPtr made = OdDbBlockTableRecord::createObject();
  made->setName(OD_T("THIN"));
  const OdDbObjectId block =
      OdDbSymbolTable::castFrom(d.db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(made.get());
  made.release();
  ASSERT_FALSE(appendSolidTriangle(d, block, 0, 0, 20, 0.25).isNull());
  d.reference(block, OdGePoint3d(0, 0, 0));
  const OdDbObjectId stretched = d.reference(block, OdGePoint3d(0, 5, 0));
  d.open(stretched)->setScaleFactors(OdGeScale3d(1, 10, 1));
  GdiRefView g;
  std::vector<std::uint8_t> drawn, replayed;
  ASSERT_TRUE(drawnAndReplayed(d, g, drawn, replayed));
  const OdGeMatrix3d toDevice = g.c.helper->viewAt(0)->worldToDeviceMatrix();
  // The contents are drawn by playing what was recorded of them: the first draw is the replay.
  EXPECT_TRUE(drawn == replayed);
  // The thin end: the box's five rows of ink, where the triangle alone has about one.
  EXPECT_GT(inkWithin(replayed, toDevice, 15, -0.5, 20, 0.75), size_t(250));
  EXPECT_GT(inkWithin(replayed, toDevice, 1, 5.05, 10, 5.45), size_t(300));
  EXPECT_EQ(size_t(0), inkWithin(replayed, toDevice, 15.5, 6.5, 19.5, 7.4));
}

// A reference of a block of three lines, highlighted whole between two updates: its recording,
// made plain, plays with the dotted pen (less ink, all three lines still drawn), drawn afresh
// highlighted it gives the same pixels, and with the highlight gone it plays plain again, pixel
// for pixel as first drawn.
TEST(GdiHighlightReplay, AReferenceHighlightedBetweenUpdatesReplaysDottedAndBack)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("LINES"), 0);
  for (int i = 0; i < 3; ++i) d.line(block, OdGePoint3d(0, 3.0 * i, 0), OdGePoint3d(16, 3.0 * i, 0));
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(0, 0, 0));
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  g.device->setBackgroundColor(0);
  const std::vector<std::uint8_t> plain = pictureOf(g);
  const IdPath space(d.db->getModelSpaceId().stub(), nullptr);
  const IdPath whole(reference.stub(), &space);
  g.c.model->highlight(whole, true, nullptr);
  const std::vector<std::uint8_t> highlighted = pictureOf(g);
  g.c.helper->invalidate();
  const std::vector<std::uint8_t> again = pictureOf(g);
  g.c.model->highlight(whole, false, nullptr);
  const std::vector<std::uint8_t> back = pictureOf(g);
  ASSERT_EQ(size_t(800 * 600 * 3), plain.size());
  ASSERT_EQ(plain.size(), highlighted.size());
  ASSERT_EQ(plain.size(), again.size());
  ASSERT_EQ(plain.size(), back.size());
  const OdGeMatrix3d toDevice = g.c.helper->viewAt(0)->worldToDeviceMatrix();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto line = [&](const std::vector<std::uint8_t>& p) {
      return inkWithin(p, toDevice, -1, 3.0 * i - 1, 17, 3.0 * i + 1);
    };
    EXPECT_GT(line(plain), 100u);
    EXPECT_LT(line(highlighted), line(plain)) << "dotted";
    EXPECT_GT(line(highlighted), line(plain) / 4);
  }
  EXPECT_TRUE(highlighted == again);
  EXPECT_TRUE(plain == back);
}

// A reference of a block of lines with two attributes of the same traits, highlighted by the
// marker of its first attribute: that attribute is drawn with the dotted pen, the second and the
// lines with the plain pen as before, and the next update plays the recordings to the same
// pixels; with the highlight gone the picture is the first one again.
TEST(GdiHighlightReplay, AnAttributeHighlightedByItsMarkerLeavesTheNextOnePlain)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("LINES"), 3);
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(0, 0, 0));
  {
    OdDbBlockReferencePtr insert = d.open(reference);
    for (int i = 0; i < 2; ++i) {
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setDatabaseDefaults(d.db.get());
      attribute->setTag(i == 0 ? OD_T("ONE") : OD_T("TWO"));
      attribute->setTextString(OD_T("HHHH"));
      attribute->setHeight(2.0);
      attribute->setPosition(OdGePoint3d(0, 6.0 + 5.0 * i, 0));
      insert->appendAttribute(attribute.get());
    }
  }
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  g.device->setBackgroundColor(0);
  const std::vector<std::uint8_t> plain = pictureOf(g);
  const IdPath space(d.db->getModelSpaceId().stub(), nullptr);
  const IdPath marked(reference.stub(), &space, 1);
  g.c.model->highlight(marked, true, nullptr);
  g.c.helper->invalidate();
  const std::vector<std::uint8_t> fresh = pictureOf(g);
  g.c.helper->invalidate();
  const std::vector<std::uint8_t> replayed = pictureOf(g);
  g.c.model->highlight(marked, false, nullptr);
  const std::vector<std::uint8_t> back = pictureOf(g);
  ASSERT_EQ(size_t(800 * 600 * 3), plain.size());
  ASSERT_EQ(plain.size(), fresh.size());
  ASSERT_EQ(plain.size(), replayed.size());
  ASSERT_EQ(plain.size(), back.size());
  const OdGeMatrix3d toDevice = g.c.helper->viewAt(0)->worldToDeviceMatrix();
  const auto first = [&](const std::vector<std::uint8_t>& p) { return inkWithin(p, toDevice, -0.5, 5.5, 8, 8.5); };
  const auto second = [&](const std::vector<std::uint8_t>& p) { return inkWithin(p, toDevice, -0.5, 10.5, 8, 13.5); };
  const auto lines = [&](const std::vector<std::uint8_t>& p) { return inkWithin(p, toDevice, -0.5, -0.5, 2.5, 1.0); };
  EXPECT_GT(first(plain), 100u);
  EXPECT_LT(first(fresh), first(plain)) << "dotted";
  EXPECT_GT(first(fresh), first(plain) / 4);
  EXPECT_EQ(second(plain), second(fresh)) << "plain after the highlighted one";
  EXPECT_GT(lines(plain), 20u);
  EXPECT_EQ(lines(plain), lines(fresh));
  EXPECT_TRUE(fresh == replayed);
  EXPECT_TRUE(plain == back);
}

// Two references of a block, one of them inside a second block: an entity of the block moved
// after the first update is drawn where it now lies by both, and nothing is left where it lay;
// the picture is the one a view drawing the changed drawing from the start gives.
TEST(GdiBlockEditReplay, AMovedEntityOfASharedBlockIsDrawnWhereItNowLies)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 0);
  const OdDbObjectId moved = d.line(block, OdGePoint3d(0, 0, 0), OdGePoint3d(6, 0, 0));
  d.line(block, OdGePoint3d(0, 1, 0), OdGePoint3d(0, 4, 0));
  const OdDbObjectId holder = d.block(OD_T("HOLDER"), 0);
  d.reference(block, OdGePoint3d(2, 2, 0), holder);
  d.reference(block, OdGePoint3d(0, 0, 0));
  const OdDbObjectId held = d.reference(holder, OdGePoint3d(14, 6, 0));
  d.open(held)->setRotation(0.5);
  std::vector<std::uint8_t> edited, fresh;
  {
    GdiRefView g;
    ASSERT_TRUE(g.setUp(d));
    g.device->setBackgroundColor(0);
    const std::vector<std::uint8_t> before = pictureOf(g);
    pictureOf(g);
    OdDbLine::castFrom(moved.openObject(OdDbObject::kForWrite).get())->setStartPoint(OdGePoint3d(0, 10, 0));
    edited = pictureOf(g);
    g.c.helper->invalidate();
    const std::vector<std::uint8_t> replayed = pictureOf(g);
    ASSERT_EQ(size_t(800 * 600 * 3), before.size());
    EXPECT_FALSE(before == edited);
    EXPECT_TRUE(edited == replayed);
  }
  GdiRefView g;
  ASSERT_TRUE(g.setUp(d));
  g.device->setBackgroundColor(0);
  fresh = pictureOf(g);
  EXPECT_TRUE(fresh == edited);
}

// A multiple insert of three columns and two rows of a block of a line and a circle: every cell
// is drawn, in the first picture and in the replay, which is the same picture.
TEST(GdiGridReplay, EveryCellOfAMultipleInsertIsDrawnAndReplayed)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("CELL"), 0);
  d.line(block, OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  d.line(block, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 3, 0));
  appendGrid(d, block, OdGePoint3d(1, 1, 0), 3, 2, 6.0, 5.0);
  GdiRefView g;
  std::vector<std::uint8_t> drawn, replayed;
  ASSERT_TRUE(drawnAndReplayed(d, g, drawn, replayed));
  const OdGeMatrix3d toDevice = g.c.helper->viewAt(0)->worldToDeviceMatrix();
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 2; ++row) {
      SCOPED_TRACE(column * 10 + row);
      const double x = 1 + 6.0 * column, y = 1 + 5.0 * row;
      EXPECT_GT(inkWithin(drawn, toDevice, x + 0.5, y - 0.5, x + 4.5, y + 0.5), size_t(20));
      EXPECT_GT(inkWithin(replayed, toDevice, x - 0.5, y + 0.5, x + 0.5, y + 3.5), size_t(20));
    }
  EXPECT_TRUE(drawn == replayed);
}

namespace
{
// The pixels of the colour (red, green, blue) inside the device box of the world rectangle.
size_t colouredWithin(const std::vector<std::uint8_t>& rgb, const OdGeMatrix3d& worldToDevice, double x0, double y0,
                      double x1, double y1, std::uint8_t r, std::uint8_t gr, std::uint8_t b)
{
  const OdGePoint3d p0 = worldToDevice * OdGePoint3d(x0, y0, 0), p1 = worldToDevice * OdGePoint3d(x1, y1, 0);
  size_t count = 0;
  for (int y = std::max(0, int(std::min(p0.y, p1.y))); y < std::min(600, int(std::max(p0.y, p1.y))); ++y)
    for (int x = std::max(0, int(std::min(p0.x, p1.x))); x < std::min(800, int(std::max(p0.x, p1.x))); ++x) {
      const std::uint8_t* p = &rgb[(size_t(y) * 800 + x) * 3];
      count += p[0] == r && p[1] == gr && p[2] == b ? 1 : 0;
    }
  return count;
}
}  // namespace

// A block of a line coloured by block, referenced in red and in green: each reference draws the
// line in its own colour, first drawn and replayed alike.
TEST(GdiByBlockReplay, EachReferenceDrawsAByBlockLineInItsColour)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("BYBLOCK"), 0);
  const OdDbObjectId line = d.line(block, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbEntity::castFrom(line.openObject(OdDbObject::kForWrite).get())->setColorIndex(0);
  d.open(d.reference(block, OdGePoint3d(0, 0, 0)))->setColorIndex(1);
  d.open(d.reference(block, OdGePoint3d(0, 6, 0)))->setColorIndex(3);
  GdiRefView g;
  std::vector<std::uint8_t> drawn, replayed;
  ASSERT_TRUE(drawnAndReplayed(d, g, drawn, replayed));
  const OdGeMatrix3d toDevice = g.c.helper->viewAt(0)->worldToDeviceMatrix();
  for (const std::vector<std::uint8_t>* picture : {&drawn, &replayed}) {
    EXPECT_GT(colouredWithin(*picture, toDevice, -0.5, -0.5, 10.5, 0.5, 255, 0, 0), size_t(50));
    EXPECT_EQ(size_t(0), colouredWithin(*picture, toDevice, -0.5, -0.5, 10.5, 0.5, 0, 255, 0));
    EXPECT_GT(colouredWithin(*picture, toDevice, -0.5, 5.5, 10.5, 6.5, 0, 255, 0), size_t(50));
    EXPECT_EQ(size_t(0), colouredWithin(*picture, toDevice, -0.5, 5.5, 10.5, 6.5, 255, 0, 0));
  }
  EXPECT_TRUE(drawn == replayed);
}
