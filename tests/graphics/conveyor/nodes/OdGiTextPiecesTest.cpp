// Tests of the kept pieces of drawn texts: filed under their call, played again for an equal
// call only, nothing filed when the characters drew something else.
#include <gtest/gtest.h>
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/nodes/OdGiTextPieces.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// The terminating zero is not part of the text: the length goes separately as 2, so one case can
// pass 1 with this same array and differ in length alone.
const OdChar kAb[] = {'A', 'B', 0};

// One set of arguments for a drawn text, complete by default so that a test changes just the
// member it is about. The characters and the extrusion are held by pointer, so what they point to
// must outlive the call.
struct Call
{
  OdGePoint3d position;
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  OdGeVector3d upVector = OdGeVector3d::kYAxis;
  const OdChar* msg = kAb;
  OdInt32 length = 2;
  bool raw = false;
  const OdGeVector3d* extrusion = nullptr;
};

// The characters of a text as two pieces at its position.
void drawCharacters(OdGiConveyorGeometry& g, const OdGePoint3d& at)
{
  // The pieces depend on the position alone, so drawing straight into a sink gives the reference
  // that a played text is compared with.
  const OdGePoint3d stroke[2] = {at, at + OdGeVector3d(1, 1, 0)};
  const OdGePoint3d box[3] = {at, at + OdGeVector3d(1, 0, 0), at + OdGeVector3d(0, 1, 0)};
  g.emitPolyline(2, stroke, nullptr, nullptr, 7);
  g.emitPolygon(3, box, &OdGeVector3d::kZAxis, nullptr);
}

// The characters must go into capture() before keep() files them under the arguments. The result
// is false when the capture holds something that cannot be kept.
bool keep(OdGiTextPieces& pieces, const Call& c, const OdGiTextStyle& style)
{
  drawCharacters(pieces.capture(), c.position);
  return pieces.keep(c.position, c.direction, c.upVector, c.msg, c.length, c.raw, style, c.extrusion);
}

// The search runs forward from the cursor, so a test calls rewind() first unless it means to go on
// from the last text found.
bool play(OdGiTextPieces& pieces, RecordingSink& sink, const Call& c, const OdGiTextStyle& style)
{
  return pieces.play(sink, c.position, c.direction, c.upVector, c.msg, c.length, c.raw, style, c.extrusion);
}
}  // namespace

TEST(TextPieces, AnEqualCallPlaysThePiecesAsTheyWereDrawn)
{
  GraphicsKitScope kit;
  OdGiTextStyle style;
  OdGiTextPieces pieces;
  Call call;
  call.position = OdGePoint3d(2, 3, 0);
  ASSERT_TRUE(keep(pieces, call, style));
  RecordingSink drawn;
  drawCharacters(drawn, call.position);
  RecordingSink played;
  pieces.rewind();
  ASSERT_TRUE(play(pieces, played, call, style));
  ASSERT_EQ(drawn.calls.size(), played.calls.size());
  for (size_t i = 0; i < drawn.calls.size(); ++i) {
    EXPECT_EQ(drawn.calls[i].kind, played.calls[i].kind);
    EXPECT_EQ(drawn.calls[i].points, played.calls[i].points);
  }
}

TEST(TextPieces, ACallThatDiffersInAnyArgumentOrStyleValueFindsNothing)
{
  GraphicsKitScope kit;
  OdGiTextStyle style;
  OdGiTextPieces pieces;
  const Call kept;
  ASSERT_TRUE(keep(pieces, kept, style));
  const OdChar other[] = {'A', 'C', 0};
  const OdGeVector3d extrusion(0, 0, 1);
  struct Case
  {
    const char* what;
    Call call;
  };
  // Every case starts as a copy of the kept call and changes one argument, so a miss can only come
  // from that argument.
  std::vector<Case> cases(6, Case{"", kept});
  cases[0].what = "position";
  // Arguments are compared exactly: a shift of 1e-12, which a comparison within the usual
  // geometric tolerance would let pass, is already another call.
  cases[0].call.position.x = 1e-12;
  cases[1].what = "direction";
  cases[1].call.direction = OdGeVector3d(1, 1e-12, 0);
  cases[2].what = "characters";
  cases[2].call.msg = other;
  cases[3].what = "length";
  cases[3].call.length = 1;
  cases[4].what = "raw";
  cases[4].call.raw = true;
  cases[5].what = "extrusion";
  cases[5].call.extrusion = &extrusion;
  for (const Case& c : cases) {
    RecordingSink sink;
    pieces.rewind();
    EXPECT_FALSE(play(pieces, sink, c.call, style)) << c.what;
    EXPECT_TRUE(sink.calls.empty()) << c.what;
  }
  // The copy has the same values but is a different object, and that alone is enough for a miss.
  OdGiTextStyle copy(style);
  RecordingSink sink;
  pieces.rewind();
  EXPECT_FALSE(play(pieces, sink, kept, copy)) << "another style object";
  // Here the object is the same and a value has changed, so neither identity nor values suffice
  // alone.
  style.setTextSize(style.textSize() * 2.0);
  pieces.rewind();
  EXPECT_FALSE(play(pieces, sink, kept, style)) << "the style's size changed";
  // Doubling and then halving is exact in binary floating point, so the size returns to the very
  // same value and the text is found again.
  style.setTextSize(style.textSize() / 2.0);
  pieces.rewind();
  EXPECT_TRUE(play(pieces, sink, kept, style)) << "as it was";
}

TEST(TextPieces, CharactersThatDrawACurveAreNotKept)
{
  GraphicsKitScope kit;
  OdGiTextStyle style;
  OdGiTextPieces pieces;
  const Call call;
  OdGiConveyorGeometry& capture = pieces.capture();
  drawCharacters(capture, call.position);
  // The polyline and polygon before it could be kept; the one circle makes keep() refuse the whole
  // text, not just the circle.
  capture.emitCircle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
  EXPECT_FALSE(pieces.keep(call.position, call.direction, call.upVector, call.msg, call.length, call.raw, style,
                           call.extrusion));
  EXPECT_TRUE(pieces.empty());
  RecordingSink sink;
  EXPECT_FALSE(play(pieces, sink, call, style));
}

// Texts are found in the order they were kept: one passed over is not found behind the cursor.
TEST(TextPieces, TextsAreFoundInOrderPastTheOnesLeftOut)
{
  GraphicsKitScope kit;
  OdGiTextStyle style;
  OdGiTextPieces pieces;
  Call calls[3];
  for (int i = 0; i < 3; ++i) {
    calls[i].position = OdGePoint3d(i, 0, 0);
    ASSERT_TRUE(keep(pieces, calls[i], style));
  }
  RecordingSink sink;
  pieces.rewind();
  EXPECT_TRUE(play(pieces, sink, calls[0], style));
  // The search steps over the second text and leaves the cursor behind the third, which is why the
  // next call misses.
  EXPECT_TRUE(play(pieces, sink, calls[2], style)) << "the second left out";
  EXPECT_FALSE(play(pieces, sink, calls[1], style)) << "behind the cursor";
  pieces.rewind();
  EXPECT_TRUE(play(pieces, sink, calls[1], style));
  // Each text played adds two records and a miss adds none: text 0 gives records 0 and 1, text 2
  // gives 2 and 3, text 1 gives 4 and 5. Record 4 is therefore the polyline that starts at text
  // 1's position.
  ASSERT_EQ(6u, sink.calls.size());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), sink.calls[4].points[0]);
}
