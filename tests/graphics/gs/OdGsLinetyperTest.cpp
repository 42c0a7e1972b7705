// Tests of the view's linetyper stage: the dashes of the standard linetyper, and the switch to
// a second linetyper for design-file linetypes.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "graphics/gs/OdGsLinetyper.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
OdDbStub* idOf(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// Linetype records by id: a pattern of dash lengths (negative: gaps), or set-up flags alone.
class Patterns : public TestGiContext
{
public:
  struct Record : OdGiDrawableImpl<>
  {
    std::vector<double> lengths;
    OdUInt32 flags = 0;
    OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
    {
      if (flags) return flags;
      OdArray<OdGiLinetyperDash> dashes;
      for (double l : lengths) {
        OdGiLinetyperDash dash;
        dash.length = l;
        dashes.append(dash);
      }
      OdGiLinetypeTraits::castFrom(traits)->setLinetype(dashes, 0.0);
      return 0;
    }
    bool worldDraw(OdGiWorldDraw*) const override { return true; }
  };
  std::map<int, OdStaticRxObject<Record>> m_records;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    auto it = m_records.find(int(reinterpret_cast<intptr_t>(id)));
    return it == m_records.end() ? OdSmartPtr<OdGiDrawable>() : OdSmartPtr<OdGiDrawable>(&const_cast<Record&>(static_cast<const Record&>(it->second)));
  }
};

class PatternContext : public TestConveyorContext
{
public:
  OdStaticRxObject<Patterns> m_patterns;
  OdGiContext& giContext() const override { return const_cast<Patterns&>(static_cast<const Patterns&>(m_patterns)); }
};

// A stage fed by an entry point and drawing into a sink.
struct Wired
{
  OdGiLinetyperPtr node;
  OdGiConveyorEntryPoint entry;
  RecordingSink sink;
  Wired(OdGiLinetyper* stage, OdGiConveyorContext& context) : node(stage)
  {
    node->setDrawContext(&context);
    node->output().setDestination(sink);
    node->input().addSource(entry);
  }
  ~Wired() { node->input().removeSource(entry); }
  OdGiConveyorGeometry& in() { return entry.destination(); }
};

std::vector<std::pair<std::string, std::vector<OdGePoint3d>>> callsOf(const RecordingSink& sink)
{
  std::vector<std::pair<std::string, std::vector<OdGePoint3d>>> calls;
  for (const RecordingSink::Call& c : sink.calls) calls.emplace_back(c.kind, c.points);
  return calls;
}

void drawShapes(OdGiConveyorGeometry& geometry)
{
  const OdGePoint3d line[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(7, 0, 0), OdGePoint3d(7, 5, 0), OdGePoint3d(-2, 9, 0)};
  geometry.emitPolyline(4, line, nullptr, nullptr, -1);
  const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0), OdGePoint3d(3, 3, 0), OdGePoint3d(0, 3, 0)};
  geometry.emitPolygon(4, square, nullptr, nullptr);
  geometry.emitCircle(OdGePoint3d(1, 1, 0), 2.5, OdGeVector3d::kZAxis, nullptr);
}
}  // namespace

// For a table of patterns and scales, the stage draws exactly what the standard linetyper of
// the conveyor draws, with its switch never made.
TEST(GsLinetyper, DashesAsTheConveyorsLinetyperForATableOfPatterns)
{
  GraphicsKitScope kit;
  struct Case
  {
    const char* what;
    std::vector<double> lengths;
    double scale, minLength;
  };
  const Case cases[] = {
      {"dash and gap", {1, -1}, 1.0, 0.0},
      {"dash, dot, dot", {2, -0.5, 0, -0.5, 0, -0.5}, 0.5, 0.0},
      {"a leading gap", {-1, 2, -1}, 2.0, 0.0},
      {"a lone dash: continuous", {0.5}, 1.0, 0.0},
      {"a lone gap: dots", {-0.7}, 1.0, 0.0},
      {"too fine to see", {0.1, -0.1}, 1.0, 5.0},
      {"an unknown record: continuous", {}, 1.0, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PatternContext context;
    if (!k.lengths.empty()) context.m_patterns.m_records[1].lengths = k.lengths;
    OdGsLinetyperPtr stage = OdGsLinetyper::createObject();
    ASSERT_FALSE(stage.isNull());
    Wired gs(stage.get(), context), plain(OdGiLinetyper::createObject().get(), context);
    EXPECT_EQ(plain.node->setupLinetype(idOf(1), k.scale, k.minLength), gs.node->setupLinetype(idOf(1), k.scale, k.minLength));
    drawShapes(gs.in());
    drawShapes(plain.in());
    EXPECT_FALSE(plain.sink.calls.empty());
    EXPECT_TRUE(callsOf(plain.sink) == callsOf(gs.sink)) << gs.sink.log() << "\n--\n" << plain.sink.log();
    // Disabled, both draw the curves whole.
    gs.sink.calls.clear();
    plain.sink.calls.clear();
    gs.node->disable();
    plain.node->disable();
    EXPECT_FALSE(gs.node->enabled());
    drawShapes(gs.in());
    drawShapes(plain.in());
    EXPECT_TRUE(callsOf(plain.sink) == callsOf(gs.sink));
    EXPECT_EQ(0, stage->mode());
    EXPECT_FALSE(stage->hasSecondLinetyper());
  }
}

namespace
{
int g_secondLinetypers = 0;
OdRxObjectPtr makeSecondLinetyper()
{
  ++g_secondLinetypers;
  return OdRxObjectPtr(OdGiLinetyper::createObject().get());
}
}  // namespace

// A design-file linetype: without a class "OdGiDgLinetyper" the standard linetyper keeps it as
// it does alone; with one, the second linetyper is made once, takes over (the sources feed it)
// and hands back to the standard one at the next standard linetype.
TEST(GsLinetyper, DesignFileLinetypesSwitchToASecondLinetyper)
{
  GraphicsKitScope kit;
  PatternContext context;
  context.m_patterns.m_records[1].lengths = {1, -1};
  context.m_patterns.m_records[2].flags = OdGiLinetyper::kDesignFileKind;
  {
    OdGsLinetyperPtr stage = OdGsLinetyper::createObject();
    Wired gs(stage.get(), context), plain(OdGiLinetyper::createObject().get(), context);
    for (int id : {1, 2, 1}) {
      EXPECT_EQ(plain.node->setupLinetype(idOf(id), 1.0, 0.0), gs.node->setupLinetype(idOf(id), 1.0, 0.0));
      drawShapes(gs.in());
      drawShapes(plain.in());
      EXPECT_EQ(0, stage->mode());
    }
    EXPECT_FALSE(stage->hasSecondLinetyper());
    EXPECT_TRUE(callsOf(plain.sink) == callsOf(gs.sink));
  }
  OdRxClass* second = odCreateClassDescriptor(OD_T("OdGiDgLinetyper"), OdGiLinetyper::desc(), makeSecondLinetyper, 0, 0,
                                              0, OdString(), OdString());
  ASSERT_NE(nullptr, second);
  g_secondLinetypers = 0;
  {
    OdGsLinetyperPtr stage = OdGsLinetyper::createObject();
    Wired gs(stage.get(), context);
    gs.node->setupLinetype(idOf(1), 1.0, 0.0);
    EXPECT_FALSE(stage->hasSecondLinetyper()) << "made only when needed";
    stage->setAnalyticCircles(true);
    EXPECT_TRUE(stage->analyticCircles());
    EXPECT_EQ(OdUInt32(OdGiLinetyper::kDesignFileKind), gs.node->setupLinetype(idOf(2), 1.0, 0.0) & 0x2000);
    EXPECT_EQ(1, stage->mode());
    EXPECT_TRUE(stage->analyticCircles()) << "the second one takes the settings";
    EXPECT_FALSE(stage->analyticCurves());
    stage->setAnalyticCurves(true);
    EXPECT_TRUE(stage->analyticCurves());
    EXPECT_EQ(stage->activeGeometry() ? stage->activeGeometry() : &gs.sink, &gs.in()) << "the sources feed the second";
    gs.node->setupLinetype(idOf(1), 1.0, 0.0);
    EXPECT_EQ(0, stage->mode());
    EXPECT_NE(&gs.sink, &gs.in()) << "the standard one dashes again";
    gs.node->setupLinetype(idOf(2), 1.0, 0.0);
    EXPECT_EQ(1, stage->mode());
    EXPECT_EQ(1, g_secondLinetypers) << "made once";
  }
  odDeleteClassDescriptor(second);
}
