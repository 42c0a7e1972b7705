// The stored-graphics stream: what the recorder writes for each call and version, and how the
// player reads good, unknown and damaged records (played back into a recorder, whose records
// show the calls the player made).
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "database/proxy/OdGrDataDrawer.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/proxy/OdGrDataStream.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCodePage.h"

namespace
{
// One record's head: the size counts from the record's start and includes the 8-byte head, and at
// is the record's offset in the stream.
struct Record
{
  OdInt32 size, type;
  OdUInt32 at;
};

// The records of a well-formed stream.
std::vector<Record> recordsOf(const OdBinaryData& bytes)
{
  // Checks the frame while walking it: the first integer must equal the whole length, header
  // included, and the second the number of records found. It moves by the stored sizes, so it
  // suits only streams whose sizes are right; damaged ones go through the player first.
  std::vector<Record> out;
  OdGrDataReader in(bytes.getPtr(), bytes.size());
  EXPECT_EQ(OdInt32(bytes.size()), in.int32());
  const OdInt32 count = in.int32();
  while (!in.atEnd()) {
    const OdUInt32 at = in.position();
    const OdInt32 size = in.int32();
    out.push_back({size, in.int32(), at});
    in.seek(at + OdUInt32(size));
  }
  EXPECT_EQ(size_t(count), out.size());
  return out;
}

// Built on recordsOf, so each comparison of types also checks the stream's length and record
// count.
std::vector<OdInt32> typesOf(const OdBinaryData& bytes)
{
  std::vector<OdInt32> types;
  for (const Record& r : recordsOf(bytes)) types.push_back(r.type);
  return types;
}

// What a recorder of the version makes of the calls.
template <class Calls>
OdBinaryData recorded(OdInt32 version, Calls calls, const OdGeMatrix3d* fold = nullptr)
{
  // Both recorders are built and the pointer chooses one. Passing an identity matrix is therefore
  // not the same as passing none: it selects the folding recorder without moving anything.
  OdGrDataSaverR14 folding(fold ? *fold : OdGeMatrix3d());
  OdGrDataSaver plain;
  OdGrDataSaver& saver = fold ? static_cast<OdGrDataSaver&>(folding) : plain;
  // The order is fixed: init sets the version before the first call, and finish hands over the
  // bytes after the last.
  saver.init(nullptr, version);
  calls(saver);
  OdBinaryData out;
  saver.finish(out);
  return out;
}

// The bytes played into a recorder of the version: the calls the player made, recorded.
OdBinaryData replayed(const OdBinaryData& bytes, OdGrDataPlayInfo* info = nullptr, OdInt32 version = 29)
{
  // To compare with the original bytes, the version must be the one they were recorded for; text
  // recorded for 25, for example, would not match when recorded again for 29.
  OdGrDataSaver saver;
  saver.init(nullptr, version);
  const OdGrDataPlayInfo played = odGrDataPlay(bytes, &saver, nullptr);
  if (info) *info = played;
  OdBinaryData out;
  saver.finish(out);
  return out;
}

// A stream built record by record.
struct StreamBuilder
{
  // Must stay declared before the writer, which is bound to it and is initialised in declaration
  // order.
  OdBinaryData bytes;
  OdGrDataWriter out{bytes};
  OdInt32 count = 0;
  StreamBuilder()
  {
    // Room for the total length and the record count, which are known only when done patches them.
    out.int32(0);
    out.int32(0);
  }
  // A record with a declared size (0: its true size).
  template <class Payload>
  StreamBuilder& record(OdInt32 type, Payload payload, OdInt32 declared = 0)
  {
    const OdUInt32 at = out.position();
    out.int32(0);
    out.int32(type);
    payload(out);
    // The size is filled in after the payload, when its length is known. A declared value replaces
    // it to build a damaged record, and since 0 stands for the true size, a stored size of 0
    // cannot be asked for.
    out.patchInt32(at, declared ? declared : OdInt32(out.position() - at));
    ++count;
    return *this;
  }
  // A whole circle record is 64 bytes: 8 of head, 24 for the centre, 8 for the radius and 24 for
  // the normal.
  StreamBuilder& circle(double radius, const OdGeVector3d& normal = OdGeVector3d::kZAxis)
  {
    return record(kGrCircle, [&](OdGrDataWriter& w) {
      w.point(OdGePoint3d(1, 2, 3));
      w.real(radius);
      w.vector(normal);
    });
  }
  // Call it last: it patches the header from the bytes and the count as they are at that moment
  // and returns the finished stream by value.
  OdBinaryData done()
  {
    out.patchInt32(0, OdInt32(bytes.size()));
    out.patchInt32(4, count);
    return bytes;
  }
};

const OdGePoint3d kSquare[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
}  // namespace

TEST(GrDataRecorder, AnEntityThatDrawsNothingGivesTheEightByteStream)
{
  const OdBinaryData bytes = recorded(29, [](OdGrDataSaver&) {});
  EXPECT_EQ(odGrDataEmptyStream(), bytes);
  EXPECT_EQ(8u, bytes.size());
  OdGrDataPlayInfo info;
  EXPECT_EQ(odGrDataEmptyStream(), replayed(bytes, &info));
  EXPECT_FALSE(info.faulty);
}

TEST(GrDataRecorder, RecordsFollowTheVersion)
{
  const OdGeVector3d normal(0, 0, 1);
  struct Case
  {
    const char* what;
    OdInt32 version;
    bool fold;
    std::vector<OdInt32> types;
  };
  // The two polyline rows draw the same thing with the same normal; only the version and the
  // recorder differ, and the R14 row expects the plain record, which has no place for the normal.
  const Case cases[] = {
      {"polyline with normal after R14", 23, false, {kGrPolylineNormal}},
      {"polyline with normal in R14", 21, true, {kGrPolyline}},
      {"narrow text up to 2004", 25, false, {kGrText, kGrTextStyled}},
      {"wide text from 2007", 27, false, {kGrTextWide, kGrTextStyledWide}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OdGeMatrix3d identity;
    const OdBinaryData bytes = recorded(
        c.version,
        [&](OdGrDataSaver& s) {
          // The first expected type decides which calls are made. A text row makes two, one
          // without and one with a style, hence its two expected records.
          if (c.types[0] == kGrPolyline || c.types[0] == kGrPolylineNormal) {
            s.polyline(4, kSquare, &normal, -1);
          } else {
            s.text(OdGePoint3d(), normal, OdGeVector3d::kXAxis, 2.0, 1.0, 0.0, OdString(OD_T("abc")));
            OdGiTextStyle style;
            s.text(OdGePoint3d(), normal, OdGeVector3d::kXAxis, OD_T("abcd"), -1, false, &style);
          }
        },
        c.fold ? &identity : nullptr);
    EXPECT_EQ(c.types, typesOf(bytes));
  }
}

TEST(GrDataRecorder, TextsArePaddedToWholeWordsWithAtLeastOneZero)
{
  struct Case
  {
    const char* text;
    OdInt32 version, size;
  };
  // 108 + n - n mod 4 for n narrow bytes, 2n for n wide units.
  const Case cases[] = {{"abc", 25, 108}, {"abcd", 25, 112}, {"abc", 27, 112}, {"abcd", 27, 116}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const OdString text(c.text, int(kCpCnt));
    const OdBinaryData bytes = recorded(c.version, [&](OdGrDataSaver& s) {
      s.text(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 1.0, 0.0, text);
    });
    const std::vector<Record> records = recordsOf(bytes);
    ASSERT_EQ(1u, records.size());
    // The fixed part is 104 bytes. Narrow "abc" plus one zero fills 4 more, giving 108, while
    // "abcd" needs a second word for its zero, giving 112. Wide "abc" takes 6 bytes, padded to 8,
    // giving 112.
    EXPECT_EQ(c.size, records[0].size);
    // The text comes back the same through the player.
    EXPECT_EQ(bytes, replayed(bytes, nullptr, c.version));
  }
}

TEST(GrDataRecorder, TheR14RecorderFoldsPushedTransformsIntoTheGeometry)
{
  OdGeMatrix3d move;
  move.setToTranslation(OdGeVector3d(10, 0, 0));
  const auto draw = [&](OdGrDataSaver& s) {
    s.pushModelTransform(move);
    s.circle(OdGePoint3d(1, 2, 3), 2.0, OdGeVector3d::kZAxis);
    s.popModelTransform();
  };
  // After R14 the transform stays in the stream as its own records around an unmoved circle.
  EXPECT_EQ((std::vector<OdInt32>{kGrPushMatrix, kGrCircle, kGrPopMatrix}), typesOf(recorded(23, draw)));
  const OdGeMatrix3d identity;
  const OdBinaryData folded = recorded(21, draw, &identity);
  ASSERT_EQ(std::vector<OdInt32>{kGrCircle}, typesOf(folded));
  OdGrDataReader in(folded.getPtr(), folded.size());
  // 8 bytes of stream header and 8 of record head come before the first field, the centre. Its x
  // is 1 + 10 = 11, and the radius is unchanged by a pure move.
  in.seek(16);
  EXPECT_EQ(OdGePoint3d(11, 2, 3), in.point());
  EXPECT_EQ(2.0, in.real());
}

TEST(GrDataRecorder, ColourChangesWriteTheIndexAndThenTheTrueColour)
{
  const OdBinaryData bytes = recorded(29, [](OdGrDataSaver& s) {
    s.polygon(4, kSquare);  // the traits as attached: nothing written
    s.setColor(3);
    s.polygon(4, kSquare);
    s.setTrueColor(OdCmEntityColor(10, 200, 30));
    s.polygon(4, kSquare);
  });
  // A true colour writes two records, the index first, so a single setTrueColor adds kGrColor and
  // kGrTrueColor before the next polygon.
  EXPECT_EQ((std::vector<OdInt32>{kGrPolygon, kGrColor, kGrPolygon, kGrColor, kGrTrueColor, kGrPolygon}), typesOf(bytes));
  // Played back and recorded again, the stream is the same.
  EXPECT_EQ(bytes, replayed(bytes));
}

TEST(GrDataRecorder, EveryPrimitiveComesBackThroughThePlayer)
{
  // Equality of the bytes after a replay covers both directions: a field written or read wrongly
  // would change the second stream or shift what follows it.
  const OdBinaryData bytes = recorded(29, [](OdGrDataSaver& s) {
    const OdGePoint3d box[2] = {{0, 0, 0}, {1, 1, 1}};
    s.setExtents(box);
    s.circle(kSquare[0], kSquare[1], kSquare[2]);
    s.circularArc(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.5, kOdGiArcSimple);
    s.circularArc(kSquare[1], kSquare[2], kSquare[3], kOdGiArcChord);
    s.xline(kSquare[0], kSquare[1]);
    s.ray(kSquare[0], kSquare[2]);
    s.setSelectionMarker(7);
    s.setLineWeight(OdDb::LineWeight(30));
    s.setLineTypeScale(2.0);
    s.setThickness(0.5);
    s.polyline(4, kSquare, nullptr, -1);
    // Nine integers: a loop of four vertices, then a negative count, which marks the next loop of
    // three as a hole in that face.
    const OdInt32 faces[] = {4, 0, 1, 2, 3, -3, 0, 1, 2};
    // One entry is enough, because the hole is not a face of its own.
    const OdUInt16 colours[] = {1};
    OdGiFaceData faceData;
    faceData.setColors(colours);
    s.shell(4, kSquare, 9, faces, nullptr, &faceData, nullptr);
    // A mesh of 2 rows by 2 columns uses exactly the four points of the square.
    s.mesh(2, 2, kSquare, nullptr, nullptr, nullptr);
  });
  OdGrDataPlayInfo info;
  EXPECT_EQ(bytes, replayed(bytes, &info));
  EXPECT_FALSE(info.faulty);
}

TEST(GrDataPlayer, UnknownAndDamagedRecordsAreSkippedOrStopThePlayback)
{
  // Makes a payload of the given number of 4-byte words. With none the record is just its 8-byte
  // head; with two it is 16 bytes long.
  const auto unknown = [](OdInt32 type, int words) {
    return [=](OdGrDataWriter& w) {
      for (int i = 0; i < words; ++i) w.int32(type);
      (void)type;
    };
  };
  // The drawn types show how far the player got, apart from whether it reported a fault. An
  // unknown record with a payload sets the flag yet the next circle is drawn, whereas a circle
  // with a zero normal draws nothing and is no fault.
  struct Case
  {
    const char* what;
    OdBinaryData stream;
    bool faulty;
    std::vector<OdInt32> drawn;
  };
  OdGeMatrix3d move;
  move.setToTranslation(OdGeVector3d(1, 0, 0));
  const Case cases[] = {
      {"no bytes at all", OdBinaryData(), false, {}},
      {"a header cut short", [] { OdBinaryData b; OdGrDataWriter(b).int32(8); return b; }(), true, {}},
      {"an unknown record of 8 bytes", StreamBuilder().record(37, unknown(37, 0)).circle(1.0).done(), false, {kGrCircle}},
      {"an unknown record longer than its head", StreamBuilder().record(40, unknown(40, 2)).circle(1.0).done(), true,
       {kGrCircle}},
      {"a record size past the end", StreamBuilder().circle(1.0).record(kGrCircle, unknown(0, 1), 400).done(), true,
       {kGrCircle}},
      // The decoder reads past the declared end: the circle is drawn, the playback stops.
      {"a circle size smaller than its payload", StreamBuilder().record(kGrCircle, [](OdGrDataWriter& w) {
         // The payload is 56 bytes, but the declared size of 16 leaves room for 8. The circle of
         // radius 2 that follows is not drawn, so just one circle is expected.
         w.point(OdGePoint3d());
         w.real(1.0);
         w.vector(OdGeVector3d::kZAxis);
       }, 16).circle(2.0).done(), true, {kGrCircle}},
      {"a polyline whose count runs past the end", StreamBuilder().record(kGrPolyline, [](OdGrDataWriter& w) {
         // The count claims a million points where one is stored. The record is dropped without
         // drawing, and as its size is right the player can go on to the next circle.
         w.int32(1000000);
         w.point(OdGePoint3d());
       }).circle(2.0).done(), true, {kGrCircle}},
      {"a circle with a zero normal", StreamBuilder().circle(1.0, OdGeVector3d()).done(), false, {}},
      {"a pushed transform left by a damaged stream",
       StreamBuilder().record(kGrPushMatrix, [&](OdGrDataWriter& w) { w.matrix(move); }).circle(1.0)
           .record(kGrCircle, unknown(0, 1), 400).done(),
       true, {kGrPushMatrix, kGrCircle, kGrPopMatrix}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdGrDataPlayInfo info;
    const OdBinaryData again = replayed(c.stream, &info);
    EXPECT_EQ(c.faulty, info.faulty);
    // In the last case the stream has no pop record, yet a pop is expected at the end: the player
    // undoes a push that the broken stream left open, so the drawer's transforms stay balanced.
    EXPECT_EQ(c.drawn, typesOf(again));
  }
}

TEST(GrDataPlayer, DoublesThatAreNotFiniteNumbersReadAsZero)
{
  // The smallest denormal is in the list because it is finite and not zero, yet must read as zero
  // as well.
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::denorm_min(), -0.0};
  for (double v : odd) {
    const OdBinaryData stream = StreamBuilder().record(kGrThickness, [&](OdGrDataWriter& w) { w.real(v); }).done();
    OdGrDataReader in(stream.getPtr(), stream.size());
    // Goes past the stream header and the record head, 8 bytes each, to the single double of the
    // record. The reader is tested directly, without the player.
    in.seek(16);
    const double read = in.real();
    EXPECT_EQ(0.0, read);
    // Needed besides the comparison above, since -0.0 equals 0.0 and would pass it.
    EXPECT_FALSE(std::signbit(read));
  }
}
