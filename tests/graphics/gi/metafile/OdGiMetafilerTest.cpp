// Tests of the geometry metafile, its trait records and the metafiler stage: what is recorded,
// how polylines are packed, which trait records a change makes, and that bad input gives a
// code and records nothing.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gi/metafile/OdGiMetafileRecords.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gi/metafile/OdGiTraitsRecorder.h"
#include "runtime/OdError.h"
#include "tests/graphics/GraphicsTestSupport.h"

// Named, not anonymous: the fixture below holds them.
namespace metafile_test
{
// A context whose traits changes are logged beside the geometry.
class LoggingContext : public TestConveyorContext
{
public:
  // Null unless a test sets it, so the fixture's own context stays silent while recording;
  // played() points it at the sink's log.
  std::vector<std::string>* m_log = nullptr;
  void onTraitsModified() override
  {
    // The base call comes first so that the m_traitsModified count checked by the recorder tests
    // stays right in this subclass too.
    TestConveyorContext::onTraitsModified();
    // Colour is the one trait written out, as its index: colour 3 logs "traits 3". A change of
    // another trait logs a line too, with the colour unchanged.
    if (m_log) m_log->push_back("traits " + std::to_string(OdCmColorValue::colorIndex(m_traits.m_color.color())));
  }
};

// Turns playback into text, one line per primitive, so that a test can compare order and count
// with a single string. Polylines, circles and shells also go on to RecordingSink, which keeps
// their data; xlines, rays, texts and meshes are logged only.
class LoggingSink : public RecordingSink
{
public:
  std::vector<std::string> m_log;
  // Holds the pointer as received, not a copy, so that a test can tell whose vector was passed. It
  // may be read only while that vector's owner lives.
  const OdGeVector3d* m_lastExtrusion = nullptr;
  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* nrm, const OdGeVector3d* e,
                    OdGsMarker marker) override
  {
    m_log.push_back("polyline " + std::to_string(n));
    RecordingSink::emitPolyline(n, p, nrm, e, marker);
  }
  void emitCircle(const OdGePoint3d& c, double r, const OdGeVector3d& n, const OdGeVector3d* e) override
  {
    m_log.push_back("circle");
    m_lastExtrusion = e;
    RecordingSink::emitCircle(c, r, n, e);
  }
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override { m_log.push_back("xline"); }
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar* msg, OdInt32 length, bool,
                const OdGiTextStyle* style, const OdGeVector3d*) override
  {
    std::string text;
    // Each character is narrowed to char, which is enough for the ASCII strings used here. With
    // length 0 the loop never reads msg, so a null string is accepted.
    for (OdInt32 i = 0; i < length; ++i) text += char(msg[i]);
    m_log.push_back("text " + text + (style ? " styled" : ""));
  }
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override { m_log.push_back("ray"); }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d*, const OdGiEdgeData* edges, const OdGiFaceData* faces,
                const OdGiVertexData*) override
  {
    m_log.push_back("mesh " + std::to_string(rows) + "x" + std::to_string(columns) + (edges ? " edges" : "") +
                    (faces ? " faces" : ""));
    // Four is the edge count of the 1x5 mesh used below: 1 row x 4 gaps, and no edges across rows.
    // The colours are copied because the array belongs to the record; a mesh of another size needs
    // another count here.
    if (edges && edges->colors()) m_meshEdgeColors.assign(edges->colors(), edges->colors() + 4);
  }
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData* e,
                 const OdGiFaceData* fd, const OdGiVertexData* vd) override
  {
    m_log.push_back("shell " + std::to_string(nv) + " " + std::to_string(fs));
    RecordingSink::emitShell(nv, v, fs, f, e, fd, vd);
  }
  std::vector<OdUInt16> m_meshEdgeColors;
};
}  // namespace metafile_test
using metafile_test::LoggingContext;
using metafile_test::LoggingSink;

// Wires entry point, metafiler and metafile into a chain: geometry sent to in() passes through
// m_filer and is recorded in m_file. Tests feed it, optionally change traits with saveColor(),
// then call played(), which ends the recording. Records are counted after that.
class Metafiler : public ::testing::Test
{
protected:
  // Declared first, so it is constructed before the other members and destroyed after them: the
  // graphics kit outlives the metafiler and the metafile.
  GraphicsKitScope m_kit;
  LoggingContext m_ctx;
  OdGiMetafilerPtr m_filer;
  OdGiConveyorEntryPoint m_entry;
  OdGiGeometryMetafilePtr m_file;
  OdGePoint3d m_points[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)};

  void SetUp() override
  {
    m_filer = OdGiMetafiler::createObject();
    ASSERT_FALSE(m_filer.isNull());
    m_filer->input().addSource(m_entry);
    m_filer->setDrawContext(&m_ctx);
    m_file = OdGiGeometryMetafile::createObject();
    m_filer->setMetafile(m_file.get());
  }
  // Asks the entry point on each call instead of keeping a reference, so it follows whatever
  // destination is current.
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
  void polyline() { in().emitPolyline(3, m_points); }
  // Ends recording and plays the metafile into a fresh sink and context; the joined log.
  std::string played()
  {
    // Detaching comes before playing so that primitives still being packed are in m_file. Doing it
    // again when a test has already detached is harmless.
    m_filer->setMetafile(nullptr);
    LoggingSink sink;
    LoggingContext ctx;
    // Context and sink share one log, which is what shows a traits change in its place between
    // primitives.
    ctx.m_log = &sink.m_log;
    m_file->play(sink, ctx);
    std::string out;
    for (const std::string& line : sink.m_log) out += line + "\n";
    return out;
  }
  void saveColor(OdInt16 index)
  {
    // Starts from the context's traits so that only the colour can differ between two saves. The
    // context itself is not changed.
    OdGiSubEntityTraitsValues t = m_ctx.m_traits;
    t.m_color = OdCmEntityColor::fromIndex(index);
    // True means that the traits were accepted, not that they differ: saving the same colour twice
    // passes here both times.
    EXPECT_TRUE(m_filer->saveTraits(t));
  }
};

TEST_F(Metafiler, APolylineWithoutPointsRecordsNothing)
{
  in().emitPolyline(0, m_points);
  in().emitPolyline(-3, m_points);
  in().emitPolyline(3, nullptr);
  EXPECT_EQ(played(), "");
  // The empty log alone would not be enough, since a record that plays nothing would give it as
  // well.
  EXPECT_TRUE(m_file->isEmpty());
}

TEST_F(Metafiler, ConsecutivePolylinesArePackedIntoOneRecord)
{
  polyline();
  polyline();
  polyline();
  EXPECT_EQ(played(), "polyline 3\npolyline 3\npolyline 3\n");
  // Three calls come back out of one record: packing saves records without merging the polylines
  // into one.
  EXPECT_EQ(m_file->numRecords(), 1u);
}

TEST_F(Metafiler, ACircleBetweenPolylinesKeepsTheOrder)
{
  polyline();
  in().emitCircle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
  polyline();
  EXPECT_EQ(played(), "polyline 3\ncircle\npolyline 3\n");
  // The circle closes the pack. Were the second polyline added to the first one's record, it would
  // play before the circle.
  EXPECT_EQ(m_file->numRecords(), 3u);
}

TEST_F(Metafiler, AnExtrusionIsPlayedFromTheRecordsCopy)
{
  OdGeVector3d extrusion(0, 0, 2);
  in().emitCircle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis, &extrusion);
  in().emitCircle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
  m_filer->setMetafile(nullptr);
  LoggingSink sink;
  // The records are played one at a time through m_pNext, because the sink remembers only the last
  // extrusion.
  const OdGiGeometryMetafile::Record* first = m_file->firstRecord();
  ASSERT_NE(first, nullptr);
  first->play(sink, m_ctx);
  ASSERT_NE(sink.m_lastExtrusion, nullptr);
  // The caller's vector is still alive here, so a different address shows that the record has its
  // own copy.
  EXPECT_NE(sink.m_lastExtrusion, &extrusion);
  EXPECT_EQ(sink.m_lastExtrusion->z, 2.0);
  first->m_pNext->play(sink, m_ctx);
  // A circle recorded without an extrusion passes null, neither a zero vector nor the one of the
  // record before it.
  EXPECT_EQ(sink.m_lastExtrusion, nullptr);
}

TEST_F(Metafiler, TraitsAreRecordedBeforeThePrimitiveAndOnlyWhenTheyChange)
{
  saveColor(1);
  polyline();
  saveColor(1);   // unchanged: the polylines stay packed
  polyline();
  saveColor(3);
  polyline();
  EXPECT_EQ(played(), "traits 1\npolyline 3\npolyline 3\ntraits 3\npolyline 3\n");
  // A full record, the packed pair, one colour record, the last polyline.
  EXPECT_EQ(m_file->numRecords(), 4u);
}

TEST_F(Metafiler, TraitsSavedAtTheEndWithNothingBufferedAreDropped)
{
  saveColor(1);
  polyline();
  // Saved traits wait for the next primitive before they become a record. None follows, so no
  // "traits 5" is played.
  saveColor(5);
  EXPECT_EQ(played(), "traits 1\npolyline 3\n");
}

TEST_F(Metafiler, TraitsCannotBeSavedWithoutAMetafile)
{
  m_filer->setMetafile(nullptr);
  OdGiSubEntityTraitsValues t;
  EXPECT_FALSE(m_filer->saveTraits(t));
  polyline();   // nothing to record into: ignored
  EXPECT_EQ(m_filer->metafile(), nullptr);
  // With no metafile attached even a null record is ignored rather than raising an error.
  EXPECT_EQ(resultOf([&] { m_filer->appendRecord(nullptr); }), eOk);
}

TEST_F(Metafiler, XlinesAndRaysAreKept)
{
  in().emitXline(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  in().emitRay(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  EXPECT_EQ(played(), "xline\nray\n");
}

// Texts reach the stages after the cache as texts (a linetyper leaves them undashed), with the
// string and style copied.
TEST_F(Metafiler, TextsAreKeptWithCopiesOfTheirStringAndStyle)
{
  std::vector<OdChar> msg = {'A', 'b', 'c'};
  OdGiTextStyle style;
  in().emitText(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, msg.data(), 3, false, &style);
  // Overwrites the caller's string after the call: a record that kept the pointer would play
  // "xxx".
  msg.assign(3, 'x');
  // A null string of length 0 and a null style are valid input: the text is kept and plays as an
  // empty, unstyled one.
  in().emitText(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, 0, false, nullptr);
  EXPECT_EQ(played(), "text Abc styled\ntext \n");
}

TEST_F(Metafiler, AMeshCopiesTheDataOfItsEdgesAndDropsFaceDataWithoutFaces)
{
  // Five points in one row make a mesh of (1 - 1) x (5 - 1) = 0 faces but 4 edges, so the edge
  // data has a use and the face data has none.
  OdGePoint3d v[5];
  for (int i = 0; i < 5; ++i) v[i] = OdGePoint3d(i, 0, 0);
  std::vector<OdUInt16> edgeColors = {1, 2, 3, 4};
  OdUInt16 faceColors[1] = {5};
  OdGiEdgeData edges;
  edges.setColors(edgeColors.data());
  OdGiFaceData faces;
  faces.setColors(faceColors);
  in().emitMesh(1, 5, v, &edges, &faces);
  edgeColors.assign(4, 9);   // the caller's arrays may change after the call
  m_filer->setMetafile(nullptr);
  LoggingSink sink;
  m_file->play(sink, m_ctx);
  ASSERT_EQ(sink.m_log.size(), 1u);
  EXPECT_EQ(sink.m_log[0], "mesh 1x5 edges");
  EXPECT_EQ(sink.m_meshEdgeColors, (std::vector<OdUInt16>{1, 2, 3, 4}));
}

TEST_F(Metafiler, AShellWithAHoleIsCountedByItsFacesAndEdges)
{
  // A negative count opens a hole in the face before it. The list holds 1 + 4 + 1 + 3 = 9 entries;
  // the hole adds its 3 edges to the 4 of the outline, giving 7, but is not a face of its own.
  const OdInt32 faceList[] = {4, 0, 1, 2, 3, -3, 4, 5, 6};
  OdUInt32 faces = 0, edges = 0;
  OdGiMetafileRecords::countShell(7, 9, faceList, faces, edges);
  EXPECT_EQ(faces, 1u);
  EXPECT_EQ(edges, 7u);
}

// Bad shells give a code, and nothing of them is recorded.
TEST_F(Metafiler, BadShellsGiveACode)
{
  OdGePoint3d v[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  // Valid indices are 0 to 3. In the third case the entry claims 5 vertices while only 4 numbers
  // follow. The last case is the one negative count whose absolute value does not fit in an
  // OdInt32, so it has to be refused before it is negated.
  const struct
  {
    std::vector<OdInt32> faces;
    OdResult code;
  } cases[] = {
      {{4, 0, 1, 2, 4}, eInvalidIndex},       // an index past the vertex list
      {{3, 0, 1, -1}, eInvalidIndex},         // a negative index
      {{5, 0, 1, 2, 3}, eInvalidInput},       // an entry that runs past the list
      {{0, 1, 2}, eInvalidInput},             // an entry of no vertices
      {{std::numeric_limits<OdInt32>::min(), 0}, eInvalidInput},
  };
  // All cases go through the same metafiler, so each one also shows that the error before it left
  // the stage usable.
  for (const auto& c : cases) {
    EXPECT_EQ(resultOf([&] {
                in().emitShell(4, v, OdInt32(c.faces.size()), c.faces.data());
              }),
              c.code);
  }
  // Checked once for all cases: a shell recorded in part before its error would show up here.
  EXPECT_EQ(played(), "");
}

TEST_F(Metafiler, NonFiniteCoordinatesAreKeptAsTheyCame)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  OdGePoint3d p[2] = {OdGePoint3d(nan, 0, 0), OdGePoint3d(1, std::numeric_limits<double>::infinity(), 0)};
  in().emitPolyline(2, p);
  in().emitCircle(OdGePoint3d(nan, nan, nan), nan, OdGeVector3d::kZAxis);
  // The log shows that both primitives survive and the point count, not the coordinates; a NaN
  // would not compare equal even to itself.
  EXPECT_EQ(played(), "polyline 2\ncircle\n");
}

// The box of what was recorded, which lets a selection pass over entities far from it.
TEST_F(Metafiler, TheRecordedBoxCoversPolylinesAndCirclesAndNotTexts)
{
  OdGeExtents3d box;
  EXPECT_FALSE(m_filer->recordedExtents(box)) << "nothing recorded";
  polyline();
  in().emitCircle(OdGePoint3d(5, 5, 0), 2.0, OdGeVector3d::kZAxis);
  ASSERT_TRUE(m_filer->recordedExtents(box));
  // The polyline spans (0,0,0) to (1,1,0). The circle adds its radius on all three axes whatever
  // its normal: 5 - 2 = 3 to 5 + 2 = 7 in x and y, and -2 to 2 in z, although it lies in the plane
  // z = 0.
  EXPECT_EQ(box.minPoint(), OdGePoint3d(0, 0, -2));
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(7, 7, 2));
  const OdChar msg[] = {'A'};
  in().emitText(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, msg, 1, false, nullptr);
  // One primitive without a box makes the whole answer false, since a box that left it out could
  // make a caller skip something that is there.
  EXPECT_FALSE(m_filer->recordedExtents(box)) << "a text has no box here";
  m_filer->setMetafile(OdGiGeometryMetafile::createObject().get());
  EXPECT_FALSE(m_filer->recordedExtents(box)) << "a new metafile starts empty";
}

TEST_F(Metafiler, AClearedMetafilePlaysNothing)
{
  polyline();
  m_filer->setMetafile(nullptr);
  // Shows that there was something to clear; otherwise the empty log below would prove nothing.
  EXPECT_FALSE(m_file->isEmpty());
  m_file->clear();
  EXPECT_EQ(played(), "");
}

TEST_F(Metafiler, TheClassesAreRegisteredOnce)
{
  // The kit held by the fixture has already registered both classes, so a further rxInit has to
  // fail.
  EXPECT_EQ(resultOf([] { OdGiMetafiler::rxInit(); }), eExtendedError);
  EXPECT_EQ(resultOf([] { OdGiGeometryMetafile::rxInit(); }), eExtendedError);
}

// The recorder: which records a change of traits makes.
TEST(TraitsRecorder, ChangesMakeSmallRecordsAndManyChangesAFullOne)
{
  GraphicsKitScope kit;
  const OdGiSubEntityTraitsValues base;
  // Made-up ids that point to no object: they may be compared and copied, but never dereferenced.
  OdDbStub* layer = reinterpret_cast<OdDbStub*>(0x10);
  OdDbStub* linetype = reinterpret_cast<OdDbStub*>(0x20);
  // A small change makes one record per trait, except that a layer record carries the colour as
  // well. Up to seven such records are written; with eight changed traits a single full record
  // replaces them. The context is told at most once per change, however many records it takes.
  const struct
  {
    const char* name;
    std::function<void(OdGiSubEntityTraitsValues&)> change;
    OdUInt32 records;   // appended for the change after a full record
    int notified;       // context told on playback
  } cases[] = {
      {"nothing", [](OdGiSubEntityTraitsValues&) {}, 0, 0},
      {"colour", [](OdGiSubEntityTraitsValues& t) { t.m_color = OdCmEntityColor::fromIndex(1); }, 1, 1},
      {"colour and layer (one layer record)",
       [&](OdGiSubEntityTraitsValues& t) {
         t.m_color = OdCmEntityColor::fromIndex(1);
         t.m_layer = layer;
       },
       1, 1},
      {"linetype and lineweight",
       [&](OdGiSubEntityTraitsValues& t) {
         t.m_lineType = linetype;
         t.m_lineWeight = OdDb::kLnWt050;
       },
       2, 1},
      {"seven traits",
       [&](OdGiSubEntityTraitsValues& t) {
         t.m_color = OdCmEntityColor::fromIndex(2);
         t.m_fillType = kOdGiFillAlways;
         t.m_lineType = linetype;
         t.m_lineWeight = OdDb::kLnWt050;
         t.m_transparency = 0x02000080;
         t.m_drawFlags = 4;
         t.m_flags = 0x3;
       },
       7, 1},
      {"eight traits (one full record)",
       [&](OdGiSubEntityTraitsValues& t) {
         t.m_color = OdCmEntityColor::fromIndex(2);
         t.m_fillType = kOdGiFillAlways;
         t.m_lineType = linetype;
         t.m_lineWeight = OdDb::kLnWt050;
         t.m_transparency = 0x02000080;
         t.m_drawFlags = 4;
         t.m_flags = 0x3;
         t.m_thickness = 2.0;   // not a recorded trait
         // The material is the eighth change that counts: colour, fill type, linetype, lineweight,
         // transparency, draw flags and flags are the seven before it, and thickness is left out.
         t.m_material = layer;
       },
       1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGiGeometryMetafilePtr file = OdGiGeometryMetafile::createObject();
    OdGiGeometryMetafile::Record* last = nullptr;
    // The recorder only hands records over; linking them is up to the appender. The first becomes
    // the head of the file, which then reaches the others through m_pNext.
    auto append = [&](OdGiGeometryMetafile::Record* r) {
      if (last)
        last->m_pNext = r;
      else
        file->setFirstRecord(r);
      last = r;
    };
    // A new recorder for each case: its first call writes the full set even though base holds only
    // default values, and later calls are compared with that.
    OdGiTraitsRecorder recorder;
    EXPECT_TRUE(recorder.recordTraits(append, base));
    EXPECT_EQ(file->numRecords(), 1u);
    OdGiSubEntityTraitsValues changed = base;
    c.change(changed);
    EXPECT_EQ(recorder.recordTraits(append, changed), c.records > 0);
    EXPECT_EQ(file->numRecords(), 1u + c.records);
    // Played after the first record, the records bring the context to the changed traits.
    TestConveyorContext ctx;
    // No case uses colour 9, so the colour matching below must come from the records and not from
    // the context's starting state.
    ctx.m_traits.m_color = OdCmEntityColor::fromIndex(9);
    file->play(OdGiEmptyGeometry::kVoid(), ctx);
    // The 1 is the full record's own notification. For linetype and lineweight, two more records
    // add one more, giving 2.
    EXPECT_EQ(ctx.m_traitsModified, 1 + c.notified);
    EXPECT_EQ(ctx.m_traits.m_color, changed.m_color);
    EXPECT_EQ(ctx.m_traits.m_layer, changed.m_layer);
    EXPECT_EQ(ctx.m_traits.m_lineType, changed.m_lineType);
    EXPECT_EQ(ctx.m_traits.m_lineWeight, changed.m_lineWeight);
  }
}

TEST(TraitsRecorder, PerFaceColoursAreRecordedAgainAfterTheShell)
{
  OdGiTraitsRecorder recorder;
  OdGiGeometryMetafilePtr file = OdGiGeometryMetafile::createObject();
  std::vector<OdGiGeometryMetafile::Record*> made;
  auto append = [&](OdGiGeometryMetafile::Record* r) { made.push_back(r); };
  const OdGiSubEntityTraitsValues t;
  recorder.recordTraits(append, t);
  OdUInt16 colours[1] = {3};
  OdGiFaceData faces;
  faces.setColors(colours);
  // The result is a mask of the traits that the shell's element data overrides; colours per face
  // give the colour bit alone.
  EXPECT_EQ(recorder.markOverriddenTraits(nullptr, &faces, nullptr), OdUInt32(OdGiTraitsRecorder::kColor));
  // Marking makes the recorder treat the colour as no longer in force, so the same values count as
  // a change. The mark is used up by this call, and the next one records nothing.
  EXPECT_TRUE(recorder.recordTraits(append, t));   // unchanged values, recorded again
  EXPECT_FALSE(recorder.recordTraits(append, t));
  EXPECT_EQ(made.size(), 2u);
  recorder.setEnabled(false);
  OdGiSubEntityTraitsValues other;
  other.m_color = OdCmEntityColor::fromIndex(4);
  EXPECT_FALSE(recorder.recordTraits(append, other));
  // These records were never linked into a metafile, so the test owns them and has to delete them.
  for (OdGiGeometryMetafile::Record* r : made) delete r;
}

namespace metafile_test
{
// Notes the face normals each shell brought (none: an empty entry).
class NormalsSink : public LoggingSink
{
public:
  std::vector<std::vector<OdGeVector3d>> m_normals;
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData* e,
                 const OdGiFaceData* fd, const OdGiVertexData* vd) override
  {
    std::vector<OdGeVector3d> normals;
    OdUInt32 faces = 0;
    // Steps from one count to the next over its indices. For {3, 0, 1, 2, -3, 3, 4, 5} it stops at
    // 0 and 4 and ends at 8, counting one face, as holes have no normal. This needs a well-formed
    // list.
    for (OdInt32 i = 0; i < fs; i += std::abs(f[i]) + 1)
      if (f[i] > 0) ++faces;
    if (fd && fd->normals()) normals.assign(fd->normals(), fd->normals() + faces);
    // An entry is added for shells without normals too, so that index i here is the i-th shell
    // played.
    m_normals.push_back(normals);
    LoggingSink::emitShell(nv, v, fs, f, e, fd, vd);
  }
};
}  // namespace metafile_test

TEST_F(Metafiler, ShellsWithoutElementDataOrWithOnlyNormalsArePackedIntoOneRecord)
{
  const OdGePoint3d v[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                            OdGePoint3d(0.2, 0.2, 0), OdGePoint3d(0.5, 0.2, 0), OdGePoint3d(0.5, 0.5, 0)};
  const OdInt32 triangle[] = {3, 0, 1, 2};
  const OdInt32 withHole[] = {3, 0, 1, 2, -3, 3, 4, 5};   // one face, one hole: one normal
  const OdGeVector3d normal(0, 0, 1);
  OdGiFaceData normals;
  normals.setNormals(&normal);
  in().emitShell(3, v, 4, triangle, nullptr, nullptr);
  // The shell with normals stands between two without, so the shared record has to remember for
  // each shell whether it has any.
  in().emitShell(6, v, 8, withHole, nullptr, &normals);
  in().emitShell(3, v, 4, triangle, nullptr, nullptr);
  m_filer->setMetafile(nullptr);
  EXPECT_EQ(m_file->numRecords(), 1u);
  metafile_test::NormalsSink sink;
  LoggingContext ctx;
  m_file->play(sink, ctx);
  ASSERT_EQ(sink.m_log, (std::vector<std::string>{"shell 3 4", "shell 6 8", "shell 3 4"}));
  ASSERT_EQ(sink.m_normals.size(), 3u);
  EXPECT_TRUE(sink.m_normals[0].empty());
  EXPECT_EQ(sink.m_normals[1], std::vector<OdGeVector3d>{normal});
  // The last shell must get no normals at all, not those of the shell packed before it.
  EXPECT_TRUE(sink.m_normals[2].empty());
  ASSERT_EQ(sink.calls.size(), 3u);
  // Index 5 exists only in the second shell, so this shows that each packed shell is played with
  // its own vertex list, counted from 0.
  EXPECT_EQ(sink.calls[1].points[5], v[5]);
}

TEST_F(Metafiler, ShellPackingStopsAtElementDataATraitsChangeAndOtherPrimitives)
{
  const OdInt32 triangle[] = {3, 0, 1, 2};
  OdUInt16 colours[1] = {4};
  OdGiFaceData coloured;
  coloured.setColors(colours);
  OdUInt8 visible[3] = {1, 1, 1};
  OdGiEdgeData edges;
  edges.setVisibility(visible);
  struct Case
  {
    const char* name;
    std::function<void()> between;
    unsigned records;
    std::string log;
  };
  // Without the step in between, the two plain shells would share one record. The coloured shell
  // gives 4: shell, coloured shell, traits, shell. Edge visibility overrides no trait, so that
  // case has no traits record and stops at 3.
  const Case cases[] = {
      // The per-face colours are followed by the traits in force again.
      {"face colours", [&] { in().emitShell(3, m_points, 4, triangle, nullptr, &coloured); }, 4,
       "shell 3 4\nshell 3 4\ntraits 7\nshell 3 4\n"},
      {"edge data", [&] { in().emitShell(3, m_points, 4, triangle, &edges, nullptr); }, 3,
       "shell 3 4\nshell 3 4\nshell 3 4\n"},
      {"a polyline", [&] { polyline(); }, 3, "shell 3 4\npolyline 3\nshell 3 4\n"},
      {"a colour", [&] { saveColor(2); }, 3, "shell 3 4\ntraits 2\nshell 3 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // played() detached the last metafile, so each case attaches a new one and its record count
    // starts from zero.
    m_file = OdGiGeometryMetafile::createObject();
    m_filer->setMetafile(m_file.get());
    in().emitShell(3, m_points, 4, triangle, nullptr, nullptr);
    c.between();
    in().emitShell(3, m_points, 4, triangle, nullptr, nullptr);
    EXPECT_EQ(played(), c.log);
    EXPECT_EQ(m_file->numRecords(), c.records);
  }
}
