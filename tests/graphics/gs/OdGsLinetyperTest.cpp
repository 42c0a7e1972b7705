// Tests of the view's linetyper stage: the dashes of the standard linetyper, and the switch to
// a second linetyper for design-file linetypes.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeTraits.h"
#include "graphics/gs/OdGsLinetyper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
OdDbStub* idOf(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// Linetype records by id: a pattern of dash lengths (negative: gaps) and set-up flags.
class Patterns : public TestGiContext
{
public:
  struct Record : OdGiDrawableImpl<>
  {
    std::vector<double> lengths;
    OdUInt32 flags = 0;
    OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
    {
      if (lengths.empty()) return flags;
      // The design-file linetyper asks through its own face: the dashes as one component.
      if (OdGiDgLinetypeTraitsPtr dg = OdGiDgLinetypeTraits::castFrom(traits)) {
        dg->setComponents(DgLinetypeComponents().append(testDgComponent(lengths)));
        return flags;
      }
      OdArray<OdGiLinetyperDash> dashes;
      for (double l : lengths) {
        OdGiLinetyperDash dash;
        dash.length = l;
        dashes.append(dash);
      }
      OdGiLinetypeTraits::castFrom(traits)->setLinetype(dashes, 0.0);
      return flags;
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

// Both stages draw the shapes from empty sinks: the same calls reach both, and some.
void expectSameDrawing(Wired& gs, Wired& plain)
{
  gs.sink.calls.clear();
  plain.sink.calls.clear();
  drawShapes(gs.in());
  drawShapes(plain.in());
  EXPECT_FALSE(plain.sink.calls.empty());
  EXPECT_TRUE(callsOf(plain.sink) == callsOf(gs.sink)) << gs.sink.log() << "\n--\n" << plain.sink.log();
}
}  // namespace

// For a table of patterns and scales, the stage draws exactly what the standard linetyper of
// the conveyor draws; the second linetyper is never made, so its operation has none to go to.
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
    expectSameDrawing(gs, plain);
    // Disabled, both draw the curves whole.
    gs.node->disable();
    plain.node->disable();
    EXPECT_FALSE(gs.node->isEnabled());
    expectSameDrawing(gs, plain);
    EXPECT_EQ(0, stage->mode());
    EXPECT_FALSE(stage->hasSecondLinetyper());
    try {
      stage->dgLinetypeTraits();
      ADD_FAILURE() << "no second linetyper";
    } catch (const OdError& e) {
      EXPECT_EQ(eNullObjectPointer, e.code());
    }
  }
}

// A design-file linetype goes to the second linetyper: made once, at the first such linetype,
// with the draw context, switches and cache setting given before; the sources feed it, and it
// dashes the pattern the standard one sets aside. The next standard linetype hands back.
TEST(GsLinetyper, DesignFileLinetypesGoToTheSecondLinetyperAndBack)
{
  GraphicsKitScope kit;
  PatternContext context;
  context.m_patterns.m_records[1].lengths = {1, -1};
  context.m_patterns.m_records[2].lengths = {1, -1};
  context.m_patterns.m_records[2].flags = OdGiLinetyper::kDesignFileKind;
  context.m_patterns.m_records[3].lengths = {2, -0.5};
  context.m_patterns.m_records[4].flags = OdGiLinetyper::kDesignFileKind | OdGiLinetyper::kContinuous;
  OdGsLinetyperPtr stage = OdGsLinetyper::createObject();
  Wired gs(stage.get(), context), plain(OdGiLinetyper::createObject().get(), context);
  stage->enableCache();
  stage->setFirstSwitch(true);
  plain.node->setFirstSwitch(true);
  gs.node->setupLinetype(idOf(1), 1.0, 0.0);
  EXPECT_FALSE(stage->hasSecondLinetyper()) << "made only when needed";

  OdGiLinetypeTraits* standard = &stage->linetypeTraits();
  EXPECT_EQ(OdUInt32(OdGiLinetyper::kDesignFileKind), gs.node->setupLinetype(idOf(2), 1.0, 0.0));
  ASSERT_EQ(1, stage->mode());
  ASSERT_TRUE(stage->hasSecondLinetyper());
  OdGiDgLinetypeTraits* second = stage->dgLinetypeTraits();
  ASSERT_NE(nullptr, second);
  EXPECT_NE(standard, &stage->linetypeTraits()) << "the second one is active";
  EXPECT_TRUE(stage->firstSwitch()) << "the second one takes the settings";
  EXPECT_FALSE(stage->secondSwitch());
  EXPECT_TRUE(stage->isCacheEnabled());
  EXPECT_TRUE(stage->isEnabled());
  ASSERT_NE(nullptr, stage->enabledGeometry());
  EXPECT_EQ(stage->enabledGeometry(), &gs.in()) << "the sources feed the second";
  {
    // It draws as a design-file linetyper of its own set up alike.
    Wired dg(OdGiDgLinetyper::createObject().get(), context);
    dg.node->setFirstSwitch(true);
    dg.node->setupLinetype(idOf(2), 1.0, 0.0);
    expectSameDrawing(gs, dg);
  }

  EXPECT_EQ(plain.node->setupLinetype(idOf(3), 1.0, 0.0), gs.node->setupLinetype(idOf(3), 1.0, 0.0));
  EXPECT_EQ(0, stage->mode());
  EXPECT_EQ(standard, &stage->linetypeTraits());
  EXPECT_EQ(stage->enabledGeometry(), &gs.in()) << "the standard one dashes again";
  EXPECT_NE(static_cast<OdGiConveyorGeometry*>(&gs.sink), &gs.in());
  expectSameDrawing(gs, plain);

  gs.node->setupLinetype(idOf(2), 1.0, 0.0);
  EXPECT_EQ(1, stage->mode());
  EXPECT_EQ(second, stage->dgLinetypeTraits()) << "made once";

  // A continuous design-file linetype after a dashed standard one: the switch itself takes the
  // sources from the standard linetyper (the second one, set up alike before, leaves them).
  for (int id : {4, 1, 4}) gs.node->setupLinetype(idOf(id), 1.0, 0.0);
  EXPECT_EQ(1, stage->mode());
  EXPECT_EQ(nullptr, stage->enabledGeometry());
  EXPECT_EQ(static_cast<OdGiConveyorGeometry*>(&gs.sink), &gs.in()) << "the sources feed the destination";
}

// Without the class OdGiDgLinetyper a design-file linetype cannot be drawn: code 254, and the
// stage keeps the linetype it had, cached or not.
TEST(GsLinetyper, DesignFileLinetypeWithoutTheSecondClass)
{
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cache on" : "cache off");
    GraphicsKitScope kit;
    PatternContext context;
    context.m_patterns.m_records[1].lengths = {1, -1};
    context.m_patterns.m_records[2].lengths = {3, -0.5, 0.5, -0.5};
    context.m_patterns.m_records[2].flags = OdGiLinetyper::kDesignFileKind;
    OdGsLinetyperPtr stage = OdGsLinetyper::createObject();
    Wired gs(stage.get(), context), plain(OdGiLinetyper::createObject().get(), context);
    if (cached) stage->enableCache();
    gs.node->setupLinetype(idOf(1), 2.0, 0.0);
    plain.node->setupLinetype(idOf(1), 2.0, 0.0);
    OdGiDgLinetyper::rxUninit();
    try {
      gs.node->setupLinetype(idOf(2), 1.0, 0.0);
      ADD_FAILURE() << "no second linetyper class";
    } catch (const OdError& e) {
      EXPECT_EQ(eNotInitializedYet, e.code());
    }
    OdGiDgLinetyper::rxInit();
    EXPECT_FALSE(stage->hasSecondLinetyper());
    EXPECT_EQ(0, stage->mode());
    EXPECT_EQ(plain.node->linetypeTraits().dashes().size(), stage->linetypeTraits().dashes().size());
    EXPECT_EQ(plain.node->linetypeTraits().patternLength(), stage->linetypeTraits().patternLength());
    expectSameDrawing(gs, plain);
  }
}
