// Tests of design-file symbols: recorded once per definition, replayed with or without their
// own colours and lineweights.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "graphics/gi/linetyper/OdGiDgSymDrawable.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// The number itself is cast to a pointer, so the result serves only as a key to compare and must
// not be dereferenced. Two calls with the same number give equal ids, which is what lets the
// context and the tests name a symbol independently.
OdDbStub* idOf(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// A symbol's drawing: what the function draws, counted.
class SymbolDrawing : public OdGiDrawableImpl<>
{
public:
  std::function<void(OdGiWorldDraw&)> m_draw;
  // Mutable because worldDraw is const yet has to count its calls.
  mutable int m_draws = 0;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* worldDraw) const override
  {
    // Counted before the function is looked at, so a drawing without one still shows that it was
    // asked: m_empty reaches 1 although it draws nothing.
    ++m_draws;
    if (m_draw) m_draw(*worldDraw);
    return true;
  }
};

// Symbols 1 (a line, coloured 1, filled, draw flags 0x8001, lineweight 50), 2 (nothing) by id.
class SymbolContext : public TestGiContext
{
public:
  // Both drawings are members that drawableById hands out by address, so the context has to
  // outlive every pointer obtained from it.
  OdStaticRxObject<SymbolDrawing> m_line, m_empty;
  SymbolContext()
  {
    // The traits are set before the polyline because the sink reports those in force when geometry
    // arrives. Each value differs from what the replay test's context starts with, so a trait that
    // was lost or wrongly applied shows in the log.
    m_line.m_draw = [](OdGiWorldDraw& draw) {
      draw.subEntityTraits().setColor(1);
      draw.subEntityTraits().setFillType(kOdGiFillAlways);
      // Two separate bits: 0x8000 follows the colours on replay, while 1 is applied in every case.
      draw.subEntityTraits().setDrawFlags(0x8001);
      draw.subEntityTraits().setLineWeight(OdDb::kLnWt050);
      // The line's box runs from (0, 0, 0) to (1, 2, 0); the recorded symbol's extents are checked
      // against that upper corner.
      const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0)};
      draw.geometry().polyline(2, line);
    };
  }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    if (id == idOf(1)) return OdSmartPtr<OdGiDrawable>(&m_line);
    if (id == idOf(2)) return OdSmartPtr<OdGiDrawable>(&m_empty);
    // Any other id, such as idOf(3), gets a null pointer and so stands for a symbol that can't be
    // opened.
    return OdSmartPtr<OdGiDrawable>();
  }
};

// Logs each polyline with the traits in force: "polyline colour fill flags weight".
class TraitsSink : public OdGiEmptyGeometry
{
public:
  // Only a reference is kept, so the context must outlive the sink, and the traits are read afresh
  // at each polyline rather than when the sink is made.
  explicit TraitsSink(const TestConveyorContext& context) : m_context(context) {}
  std::vector<std::string> log;
  void emitPolyline(OdInt32 n, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    const OdGiSubEntityTraitsValues& t = m_context.m_traits;
    // The flags are printed in decimal, so 0x8001 appears as 32769 and a lone 1 as 1. Point
    // coordinates are ignored; only their number is logged.
    log.push_back("polyline " + std::to_string(n) + " colour " +
                  std::to_string(OdCmColorValue::colorIndex(t.m_color.color())) + " fill " +
                  std::to_string(int(t.m_fillType)) + " flags " + std::to_string(t.m_drawFlags) + " weight " +
                  std::to_string(int(t.m_lineWeight)));
  }

private:
  const TestConveyorContext& m_context;
};

// Builds one component with a dash of length 1 per listed id, repeats included: {1, 1, 2, 3} gives
// four strokes. Nothing is recorded yet; the caller still has to run complete() with a context
// that can open the ids.
DgLinetypeDefinition definitionWith(std::initializer_list<int> symbols)
{
  DgLinetypeDefinition definition;
  DgLinetypeComponent component;
  for (int id : symbols) {
    DgLinetypeStroke stroke;
    stroke.m_flags = DgLinetypeStroke::kDash;
    stroke.m_length = 1.0;
    stroke.m_symbolId = idOf(id);
    component.m_strokes.append(stroke);
  }
  definition.m_components.append(component);
  return definition;
}
}  // namespace

// Each symbol id is recorded once; one that opens nothing or draws nothing stays empty.
TEST(DgSymbols, RecordedOncePerIdAndOnlyWhenTheyDraw)
{
  GraphicsKitScope kit;
  OdStaticRxObject<SymbolContext> context;
  // Id 1 is listed twice to test sharing, id 2 opens but draws nothing, and id 3 doesn't open.
  DgLinetypeDefinition definition = definitionWith({1, 1, 2, 3});
  definition.complete(0, &context);
  // Four strokes leave three entries, one per distinct id. The ids that gave no drawing keep an
  // entry too, so the size is not the number of usable symbols; symbol() returning null tells
  // those apart.
  EXPECT_EQ(3u, definition.m_symbols.size());
  EXPECT_EQ(1, context.m_line.m_draws);
  EXPECT_EQ(1, context.m_empty.m_draws);
  ASSERT_NE(nullptr, definition.symbol(idOf(1)));
  EXPECT_EQ(nullptr, definition.symbol(idOf(2))) << "draws nothing";
  EXPECT_EQ(nullptr, definition.symbol(idOf(3))) << "does not open";
  OdGeExtents3d extents;
  // Extents come from the recorded geometry, so this also proves that the line itself was stored.
  ASSERT_EQ(eOk, definition.symbol(idOf(1))->geomExtents(extents));
  EXPECT_EQ(OdGePoint3d(1, 2, 0), extents.maxPoint());
}

// Replayed: fill type and draw flags always apply, colours and lineweights only when kept,
// draw flag 0x8000 only with the colours; the traits are given back afterwards.
TEST(DgSymbols, ReplayAppliesTheSymbolsTraitsAsAskedAndRestoresThem)
{
  GraphicsKitScope kit;
  OdStaticRxObject<SymbolContext> gi;
  DgLinetypeDefinition definition = definitionWith({1});
  definition.complete(0, &gi);
  // The entry is taken from the map and cast without a run-time check, because replay() is called
  // on the concrete type. This relies on complete() having filled the entry for id 1.
  OdGiDgSymDrawable* symbol = static_cast<OdGiDgSymDrawable*>(definition.m_symbols[idOf(1)].get());
  ASSERT_NE(nullptr, symbol);
  struct Case
  {
    const char* name;
    bool keepColors, keepWeights;
    const char* expected;
  };
  // With the colours kept, the flags stay 0x8001 = 32769; without them 0x8000 is dropped and 1
  // remains. A lineweight that isn't kept leaves the context's own 0 in force instead of 50, and a
  // colour that isn't kept leaves the context's 3 instead of 1.
  const Case cases[] = {
      {"own colours and weights", true, true, "polyline 2 colour 1 fill 1 flags 32769 weight 50"},
      {"own colours", true, false, "polyline 2 colour 1 fill 1 flags 32769 weight 0"},
      {"neither", false, false, "polyline 2 colour 3 fill 1 flags 1 weight 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new context and sink for each case keep traits and log lines from carrying over into the
    // next.
    TestConveyorContext context;
    context.m_traits.m_color = OdCmEntityColor::fromIndex(3);
    TraitsSink sink(context);
    symbol->replay(sink, context, c.keepColors, c.keepWeights);
    EXPECT_EQ(std::vector<std::string>{c.expected}, sink.log);
    // From here on the context must hold its starting values again, even where the replay put
    // colour 1 or weight 50 in force meanwhile.
    EXPECT_EQ(3, OdCmColorValue::colorIndex(context.m_traits.m_color.color()));
    EXPECT_EQ(kOdGiFillNever, context.m_traits.m_fillType);
    EXPECT_EQ(0u, context.m_traits.m_drawFlags);
    EXPECT_EQ(OdDb::kLnWt000, context.m_traits.m_lineWeight);
    // The count must move even in the "neither" case, since fill type and draw flags are applied
    // there as well.
    EXPECT_GT(context.m_traitsModified, 0);
  }
}

// Shapes, raster images and metafiles are not recorded: the rest replays as it came.
TEST(DgSymbols, ContainerLeavesOutShapesImagesAndMetafiles)
{
  GraphicsKitScope kit;
  OdRxObjectImpl<OdGiDgSymDrawable> symbol;
  // The recording is filled by hand here, without a definition or a context, so exactly these
  // calls reach the container.
  OdGiDgSymContainer& recording = symbol.recording();
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  // The calls to be left out stand before and between the two polylines, so the test also shows
  // that skipping them neither ends the recording nor loses what follows.
  recording.emitShape(line[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 5, nullptr, nullptr);
  recording.emitPolyline(2, line, nullptr, nullptr, -1);
  recording.emitRasterImage(line[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, nullptr, 0, false, 50, 50, 0);
  recording.emitMetafile(line[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, false, false);
  recording.emitPolyline(2, line, nullptr, nullptr, -1);
  TestConveyorContext context;
  RecordingSink sink;
  symbol.replay(sink, context, true, true);
  EXPECT_EQ("polyline 2\npolyline 2\n", sink.log());
  // No traits were recorded, so the replay has nothing to apply or give back and must not touch
  // the context, although both keep arguments are true.
  EXPECT_EQ(0, context.m_traitsModified);
}
