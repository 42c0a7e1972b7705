// The MPolygon entity: its DWG and DXF records, what they keep per release, drawing,
// explode, the pattern through the MPolygon's database, the save to R12; and the hatch's
// area and transformation that the MPolygon forwards to.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbPolyline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdDbMPolygon.h"
#include "database/hatches/OdDbMPolygonImpl.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/hatches/HatchDrawingSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// Named apart: the folder's tests build as one unit, beside the hatch's helpers.
namespace mpolygon_test
{
// Builds small MPolygons out of squares, sends them through in-memory DXF and DWG filers and
// compares what comes back, release by release. squares() makes the input, dxfOf(), readDxf() and
// dwgRoundTrip() carry it, and hatchOf() reaches the inner hatch to set or check its fields
// directly. Other tests work on the object itself: its drawing, explode, transformation and area.
// The last fixture puts MPolygons into a whole drawing, saves and reloads it per release, and lets
// ezdxf read the DXF files. In the version numbers 16 stands for R12 and 23 for the 2000 release.
class MPolygonTest : public DbModuleTest
{
};

// The cast is unchecked, so the pointer must be a non-null MPolygon. What comes back is the live
// inner hatch, not a copy: a change made through it shows at once in the MPolygon.
OdDbHatchImpl* hatchOf(const OdDbMPolygonPtr& polygon)
{
  return static_cast<OdDbMPolygonImpl*>(OdDbObjectImpl::getImpl(polygon.get()))->hatchImpl();
}

// Gives the corners counter-clockwise and does not repeat the first: corner (20,0) with side 10
// gives (20,0), (30,0), (30,10), (20,10). The positive bulge in squares() and the vertex indices
// in the tests rely on this order.
OdArray<OdGePoint2d> squarePoints(const OdGePoint2d& corner, double side)
{
  OdArray<OdGePoint2d> points;
  for (const OdGeVector2d& v : {OdGeVector2d(0, 0), OdGeVector2d(side, 0), OdGeVector2d(side, side), OdGeVector2d(0, side)})
    points.push_back(corner + v);
  return points;
}

// An MPolygon of squares of side 10 at the corners, the first with a bulged side.
OdDbMPolygonPtr squares(std::vector<OdGePoint2d> corners)
{
  // The loops go in through the hatch, so the object needs no database; some tests use it with
  // none at all.
  OdDbMPolygonPtr polygon = OdDbMPolygon::createObject();
  OdDbHatchPtr hatch = polygon->hatch();
  for (unsigned i = 0; i < corners.size(); ++i) {
    // Loops after the first pass an empty bulge array, which the tests expect back as empty and
    // not as four zeros. In the first loop the 0.5 stands at index 1, so it bends the side from
    // vertex 1 to vertex 2, the right one.
    OdArray<double> bulges;
    if (i == 0)
      for (double b : {0.0, 0.5, 0.0, 0.0}) bulges.push_back(b);
    EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kPolyline, squarePoints(corners[i], 10.0), bulges));
  }
  // The pattern is one family of lines, starting at y = 0.5 and repeating every 1 unit, so a
  // square of side 10 at the origin is crossed at 0.5, 1.5 and so on up to 9.5: ten lines.
  OdHatchPatternLine line;
  line.m_basePoint = OdGePoint2d(0, 0.5);
  line.m_offset = OdGeVector2d(0, 1);
  // Line and name are written straight into the hatch, past setPattern(), so no pattern lookup
  // takes place.
  hatchOf(polygon)->m_patternLines.push_back(line);
  hatchOf(polygon)->m_patternName = OD_T("_USER");
  return polygon;
}

// Writes the object's own fields only, with no drawing around them. The text can be handed back to
// readDxf() or compared whole with another dump.
std::string dxfOf(const OdDbMPolygon* polygon, int version)
{
  TestFiling out = makeAsciiFiling(version);
  polygon->writeDxfFields(out.filer.get());
  std::string text = out.bytes();
  // Carriage returns go, so that searches such as "\n 93\n" match whatever line ends the filer
  // wrote.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The appended group 0 gives the reader the start of a next item, which is where the object's data
// ends. The read must return eOk, so damaged input that is to fail can't be passed through here.
OdDbMPolygonPtr readDxf(const std::string& text, int version)
{
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
  OdDbMPolygonPtr back = OdDbMPolygon::createObject();
  EXPECT_EQ(eOk, back->readDxfFields(in.filer.get()));
  return back;
}

// Writes and reads with one memory filer, whose version and kind must be set before writing
// because both directions depend on them. A given target is read over instead of a new object,
// which lets a test see whether the read changed anything.
OdDbMPolygonPtr dwgRoundTrip(const OdDbMPolygon* polygon, int version, OdDbFiler::FilerType kind = OdDbFiler::kFileFiler,
                             OdDbMPolygonPtr into = OdDbMPolygonPtr())
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(version);
  filer.setFilerKind(kind);
  polygon->writeDwgFields(&filer);
  // Without the rewind the read would start at the end of what was just written.
  filer.rewind();
  OdDbMPolygonPtr back = into.isNull() ? OdDbMPolygon::createObject() : into;
  EXPECT_EQ(eOk, back->readDwgFields(&filer));
  return back;
}

// The value of the first group of the code, without its padding.
std::string groupAfter(const std::string& text, int code)
{
  // Group codes are padded to three characters, as in "  2", " 93" and "100", so the key has to be
  // padded alike.
  const std::string key = (code < 10 ? "  " : code < 100 ? " " : "") + std::to_string(code) + "\n";
  // The leading line break ties the key to the start of a line. A group on the very first line of
  // the text is therefore not found. An absent group gives an empty string.
  const size_t at = text.find("\n" + key);
  if (at == std::string::npos) return std::string();
  const size_t start = at + 1 + key.size();
  std::string value = text.substr(start, text.find('\n', start) - start);
  // Integer values carry leading blanks, so "     4" becomes "4". For a value of blanks alone the
  // search gives npos and the erase empties the string.
  value.erase(0, value.find_first_not_of(' '));
  return value;
}

// Moves on by one character after a hit, so matches that share a character count too. Needles here
// begin and end with a line break, and two neighbouring groups share one.
int countOf(const std::string& text, const std::string& needle)
{
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The DXF groups of an MPolygon of one square loop whose last vertex repeats the first, with
// the groups that are read but never written (47 pixel size, 75 style, 98 seed points).
const char kRepeatedVertexDxf[] =
    "100\nAcDbMPolygon\n 70\n1\n 10\n0\n 20\n0\n 30\n1.5\n210\n0\n220\n0\n230\n1\n  2\nSOLID\n 71\n1\n 91\n1\n"
    " 92\n2\n 73\n1\n 72\n0\n 93\n5\n 10\n0\n 20\n0\n 10\n4\n 20\n0\n 10\n4\n 20\n4\n 10\n0\n 20\n4\n 10\n0\n 20\n0\n"
    " 76\n1\n 47\n0.5\n 75\n1\n 98\n1\n 10\n2\n 20\n2\n 11\n1\n 21\n2\n 99\n3\n";

// The record lists five vertices, the fifth equal to the first. Reading must leave four and a
// closed loop; the test then writes that loop as DXF and passes it through DWG in two releases.
TEST_F(MPolygonTest, AClosingRepeatIsDroppedOnInputAndTheLoopStaysClosedInEveryForm)
{
  TestDatabase db;
  OdDbMPolygonPtr read = readDxf(kRepeatedVertexDxf, 29);
  ASSERT_EQ(1, read->numMPolygonLoops());
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  ASSERT_EQ(eOk, read->getMPolygonLoopAt(0, vertices, bulges));
  EXPECT_EQ(4u, vertices.size());
  EXPECT_TRUE(bulges.isEmpty());
  EXPECT_EQ(1.5, read->elevation());
  EXPECT_EQ(OdGeVector2d(1, 2), read->getOffsetVector());
  EXPECT_TRUE(hatchOf(read)->m_loops[0].polyline()->isClosed());
  // Read, but not written again.
  EXPECT_EQ(0.5, hatchOf(read)->m_pixelSize);
  EXPECT_EQ(1, hatchOf(read)->m_hatchStyle);
  EXPECT_EQ(1u, hatchOf(read)->m_seedPoints.size());
  // Taken once as the reference: each DWG copy below, whatever its release, must give this same
  // text when dumped as version 29.
  const std::string text = dxfOf(read.get(), 29);
  for (const char* group : {"\n 47\n", "\n 75\n", "\n 98\n"}) EXPECT_EQ(0, countOf(text, group)) << group;
  // Four vertices are written, not the five that were read, and 73 is 1 because closure now rests
  // on the flag and no longer on the repeated point.
  EXPECT_EQ("4", groupAfter(text, 93));
  EXPECT_EQ("1", groupAfter(text, 73));
  for (int version : {23, 29}) {
    SCOPED_TRACE(version);
    OdDbMPolygonPtr back = dwgRoundTrip(read.get(), version);
    ASSERT_EQ(eOk, back->getMPolygonLoopAt(0, vertices, bulges));
    EXPECT_EQ(4u, vertices.size());
    EXPECT_EQ(0, hatchOf(back)->m_hatchStyle) << "the DWG record resets the style";
    EXPECT_TRUE(hatchOf(back)->m_seedPoints.isEmpty());
    EXPECT_EQ(OdDbHatch::kPolyline, hatchOf(back)->m_loops[0].m_loopType);
    EXPECT_EQ(text, dxfOf(back.get(), 29));
  }
}

TEST_F(MPolygonTest, LoopsPatternAndColoursComeBackFromDwgAndDxf)
{
  TestDatabase db;
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0), OdGePoint2d(20, 0)});
  OdCmColor fill;
  fill.setColorIndex(3);
  polygon->setPatternColor(fill);
  polygon->setColorIndex(5);
  for (int version : {23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    const std::string text = dxfOf(polygon.get(), version);
    // The needle holds code and value together, so another group 63 with a different colour would
    // not count.
    EXPECT_EQ(version > 23 ? 1 : 0, countOf(text, "\n 63\n     3\n")) << "the fill colour only after 2000";
    // The same checks run on a DXF copy and a DWG copy of the source.
    for (const OdDbMPolygonPtr& back : {readDxf(text, version), dwgRoundTrip(polygon.get(), version)}) {
      ASSERT_EQ(2, back->numMPolygonLoops());
      OdArray<OdGePoint2d> vertices;
      OdArray<double> bulges;
      ASSERT_EQ(eOk, back->getMPolygonLoopAt(0, vertices, bulges));
      ASSERT_EQ(4u, bulges.size());
      EXPECT_EQ(0.5, bulges[1]);
      // Emptied first, so that the four bulges of loop 0 can't be taken for those of loop 1.
      bulges.clear();
      ASSERT_EQ(eOk, back->getMPolygonLoopAt(1, vertices, bulges));
      EXPECT_TRUE(bulges.isEmpty());
      EXPECT_EQ(1, back->numPatternDefinitions());
      EXPECT_EQ(OdString(OD_T("_USER")), back->patternName());
    }
    // Unlike the DXF, the DWG record carries the fill colour in version 23 as well, so this check
    // has no release condition.
    EXPECT_EQ(3, dwgRoundTrip(polygon.get(), version)->patternColor().colorIndex());
    EXPECT_EQ(text, dxfOf(dwgRoundTrip(polygon.get(), version).get(), version));
  }
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  // Index 2 is one past the last of the two loops; it gives an error code, not an exception.
  EXPECT_EQ(eInvalidInput, polygon->getMPolygonLoopAt(2, vertices, bulges));
}

TEST_F(MPolygonTest, A2000FileLosesTheGradientAndALaterOneKeepsIt)
{
  TestDatabase db;
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0)});
  // A gradient name is refused as long as the hatch is of the ordinary type, which is why the
  // object type is changed before the gradient is set.
  EXPECT_THROW(polygon->setGradientName(OD_T("LINEAR")), OdError);
  polygon->hatch()->setHatchObjectType(OdDbHatch::kGradientObject);
  polygon->setGradientName(OD_T("SPHERICAL"));
  polygon->setGradientAngle(0.25);
  OdCmColor colors[2];
  colors[0].setColorIndex(1);
  colors[1].setRGB(1, 2, 3);
  const double values[2] = {0.0, 1.0};
  polygon->setGradientColors(2, colors, values);
  for (int version : {23, 29}) {
    SCOPED_TRACE(version);
    for (const OdDbMPolygonPtr& back : {readDxf(dxfOf(polygon.get(), version), version), dwgRoundTrip(polygon.get(), version)}) {
      EXPECT_EQ(version > 23, back->hatch()->isGradient());
      // The 2000 copy holds no gradient, so there is nothing more to compare for it.
      if (version <= 23) continue;
      EXPECT_EQ(OdString(OD_T("SPHERICAL")), back->hatch()->gradientName());
      EXPECT_EQ(0.25, back->hatch()->gradientAngle());
      OdArray<OdCmColor> read;
      OdArray<double> at;
      ASSERT_EQ(eOk, back->hatch()->getGradientColors(read, at));
      ASSERT_EQ(2u, read.size());
      // The second colour was set as RGB 1, 2, 3, so a blue of 3 shows that true colour survives
      // and is not turned into an index.
      EXPECT_EQ(3, read[1].blue());
    }
  }
}

TEST_F(MPolygonTest, ReferenceFilersCarryNothing)
{
  TestDatabase db;
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0)});
  for (OdDbFiler::FilerType kind : {OdDbFiler::kIdXlateFiler, OdDbFiler::kIdFiler, OdDbFiler::kPurgeFiler}) {
    // The target has two loops and the source one. Had the read taken over anything of the source,
    // the count would be 1 and not 2.
    OdDbMPolygonPtr target = squares({OdGePoint2d(0, 0), OdGePoint2d(5, 5)});
    EXPECT_EQ(2, dwgRoundTrip(polygon.get(), 29, kind, target)->numMPolygonLoops());
  }
}

TEST_F(MPolygonTest, DamagedRecordsFailOrStopWithoutACrash)
{
  TestDatabase db;
  // A DXF vertex count far past the groups that follow: the loop ends with the object.
  std::string text = kRepeatedVertexDxf;
  // Only the count changes, to a thousand million; the five vertices stay. The reader must go by
  // the groups that really follow and can't reserve room by the count.
  text.replace(text.find(" 93\n5\n"), 6, " 93\n1000000000\n");
  OdDbMPolygonPtr read = readDxf(text, 29);
  ASSERT_EQ(1, read->numMPolygonLoops());
  // Every truncation of a DWG record fails (or stops the filer) without a crash, and never
  // makes more loops than the record held.
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0), OdGePoint2d(20, 0)});
  OdStaticRxObject<OdDbDwgMemoryFiler> full;
  full.setVersion(29);
  polygon->writeDwgFields(&full);
  const std::vector<OdUInt8> bytes = full.bytes();
  int failures = 0;
  // Lengths of 0, 3, 6 bytes and so on are tried, each below the full length, so each record lacks
  // at least its last byte.
  for (size_t cut = 0; cut < bytes.size(); cut += 3) {
    OdStaticRxObject<OdDbDwgMemoryFiler> part;
    part.setVersion(29);
    for (size_t i = 0; i < cut; ++i) part.writeUInt8(bytes[i]);
    part.rewind();
    OdDbMPolygonPtr back = OdDbMPolygon::createObject();
    try {
      // A cut record may be reported by return code or by exception; both count as failures, and
      // either way the object must still answer the loop count below.
      if (back->readDwgFields(&part) != eOk) ++failures;
    } catch (const OdError&) {
      ++failures;
    }
    EXPECT_LE(back->numMPolygonLoops(), 2);
  }
  // Guards the loop itself: if no cut were noticed, the bound on the loop count alone could still
  // pass.
  EXPECT_GT(failures, 0);
}

// The world draw that logs the colours set on the traits.
class ColourDraw : public RecordingWorldDraw
{
public:
  // The colour goes into the same log as the drawn geometry, so the test can tell by position
  // which colour was in force for which polyline.
  void setColor(OdUInt16 color) override
  {
    log.push_back("color " + std::to_string(color));
    RecordingWorldDraw::setColor(color);
  }
};

TEST_F(MPolygonTest, DrawsTheHatchInTheFillColourThenEachLoopMovedByTheOffsetInItsOwnColour)
{
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0)});
  // Replaces the bulged loop by a straight one, so the outline is drawn as plain corner points.
  // Loop type and closed flag are then set again to match the new polyline.
  hatchOf(polygon)->m_loops[0].setPolyline(new OdGePolyline2d(squarePoints(OdGePoint2d(0, 0), 10.0)));
  hatchOf(polygon)->m_loops[0].m_loopType = OdDbHatch::kPolyline;
  const_cast<OdGePolyline2d*>(hatchOf(polygon)->m_loops[0].polyline())->setClosed(true);
  hatchOf(polygon)->m_offsetVector = OdGeVector2d(1, 2);
  hatchOf(polygon)->m_elevation = 3.0;
  OdCmColor fill;
  fill.setColorIndex(3);
  polygon->setPatternColor(fill);
  polygon->setColorIndex(5);
  OdStaticRxObject<ColourDraw> draw;
  EXPECT_TRUE(polygon->worldDraw(&draw));
  const std::vector<std::string>& log = draw.log;
  ASSERT_FALSE(log.empty());
  // The fill colour must come before any geometry, or the first dashes would take a colour left
  // from before.
  EXPECT_EQ("color 3", log.front());
  const auto second = std::find(log.begin(), log.end(), "color 5");
  ASSERT_NE(log.end(), second);
  // The hatch's dashes come between the two colours; the outline after the second.
  EXPECT_EQ(10, std::count_if(log.begin(), second, [](const std::string& l) { return l.rfind("polyline 2", 0) == 0; }));
  // The second colour is the last entry but one, so exactly one outline follows it and nothing
  // after that.
  ASSERT_EQ(log.end() - 2, second);
  // Four corners and the first again make five points. Each is moved by (1,2) and lifted to
  // elevation 3, so corner (10,10) shows as (11,12,3).
  EXPECT_EQ(0u, log.back().find("polyline 5 (1,2,3) (11,2,3) (11,12,3) (1,12,3) (1,2,3)")) << log.back();
}

TEST_F(MPolygonTest, ExplodesIntoClosedPolylinesWithItsPropertiesMovedByTheOffset)
{
  TestDatabase db;
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0), OdGePoint2d(20, 0), OdGePoint2d(40, 0)});
  polygon->setColorIndex(4);
  hatchOf(polygon)->m_offsetVector = OdGeVector2d(1, 2);
  // A normal turned downwards shows that the parts take over the plane itself, and that their
  // points stay in the plane's own coordinates.
  hatchOf(polygon)->m_normal = OdGeVector3d(0, 0, -1);
  hatchOf(polygon)->m_elevation = 2.0;
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, polygon->explode(parts));
  ASSERT_EQ(3u, parts.size());
  for (unsigned i = 0; i < 3; ++i) {
    OdDbPolylinePtr polyline = OdDbPolyline::castFrom(parts[i].get());
    ASSERT_FALSE(polyline.isNull());
    EXPECT_TRUE(polyline->isClosed());
    EXPECT_EQ(4, polyline->colorIndex());
    EXPECT_EQ(4u, polyline->numVerts());
    EXPECT_EQ(OdGeVector3d(0, 0, -1), polyline->normal());
    EXPECT_EQ(2.0, polyline->elevation());
    OdGePoint2d first;
    polyline->getPointAt(0, first);
    // The squares start at x = 0, 20 and 40, so with the offset (1,2) the first points are (1,2),
    // (21,2) and (41,2), in loop order.
    EXPECT_EQ(OdGePoint2d(20.0 * i + 1, 2), first);
    // Only the first square has the bulge, at index 1; the others were made without bulges and
    // read as 0.
    EXPECT_EQ(i == 0 ? 0.5 : 0.0, polyline->getBulgeAt(1));
  }
  parts.clear();
  // An MPolygon without loops explodes to nothing and still reports success.
  EXPECT_EQ(eOk, OdDbMPolygon::createObject()->explode(parts));
  EXPECT_TRUE(parts.isEmpty());
}

TEST_F(MPolygonTest, APredefinedPatternComesFromTheMPolygonsDatabase)
{
  OdDbMPolygonPtr loose = squares({OdGePoint2d(0, 0)});
  // This object belongs to no database, so the lookup of a predefined pattern has nowhere to go
  // and throws.
  EXPECT_THROW(loose->setPattern(OdDbHatch::kPreDefined, OD_T("ANSI31")), OdError);
  TestDatabase db;
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0)});
  db.add(polygon.get());
  polygon->setPattern(OdDbHatch::kPreDefined, OD_T("ANSI31"));
  EXPECT_EQ(OdString(OD_T("ANSI31")), polygon->patternName());
  ASSERT_EQ(1, polygon->numPatternDefinitions());
  polygon->setPatternScale(2.0);
  double angle, x, y, ox, oy;
  OdArray<double> dashes;
  polygon->getPatternDefinitionAt(0, angle, x, y, ox, oy, dashes);
  EXPECT_NEAR(0.125 * 2.0, std::hypot(ox, oy), 1e-9);
  EXPECT_EQ(nullptr, polygon->hatch()->database()) << "the hatch stays out of the database";
  EXPECT_EQ(eOk, polygon->evaluateHatch(true));
  EXPECT_GT(polygon->hatch()->numHatchLines(), 0);
}

TEST_F(MPolygonTest, ASaveToR12ErasesItAndLaterReleasesKeepIt)
{
  TestDatabase db;
  for (int version : {16, 23}) {
    OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0)});
    const OdDbObjectId id = db.add(polygon.get());
    // Calls the save step directly, so no file is written. The id outlives the erase and is what
    // the check asks.
    OdDbObjectImpl::getImpl(polygon.get())->prepareForSave(polygon.get(), 0, version);
    polygon.release();
    EXPECT_EQ(version <= 16, id.isErased()) << version;
  }
}

TEST_F(MPolygonTest, TransformingMovesTheHatchAndANonUniformScaleIsRefused)
{
  OdDbMPolygonPtr polygon = squares({OdGePoint2d(0, 0)});
  double area = 0.0;
  ASSERT_EQ(eOk, polygon->getArea(area));
  const double bulged = area;
  // The bulge bends outwards on a counter-clockwise loop: over a side of 10 it rises 0.5 * 10 / 2
  // = 2.5 and adds about 17.5 to the square's 100.
  EXPECT_GT(bulged, 100.0);
  OdGeMatrix3d scale;
  scale.setToScaling(2.0);
  // The scale on the right acts first, then the move: vertex (10,0) becomes (20,0) and then
  // (25,0). Lengths double, so the area grows by 4 and the pattern scale goes from 1 to 2.
  ASSERT_EQ(eOk, polygon->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 1)) * scale));
  ASSERT_EQ(eOk, polygon->getArea(area));
  EXPECT_NEAR(4 * bulged, area, 1e-6);
  EXPECT_EQ(1.0, polygon->elevation());
  EXPECT_NEAR(2.0, polygon->patternScale(), 1e-12);
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  polygon->getMPolygonLoopAt(0, vertices, bulges);
  EXPECT_TRUE(vertices[1].isEqualTo(OdGePoint2d(25, 0)));
  // The refusal must leave the object as it was; the area after the mirror is still compared with
  // 4 times the first one.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, polygon->transformBy(OdGeMatrix3d::scaling(2.0, 1.0, 1.0)));
  // A mirror keeps the area and turns the arcs.
  polygon->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)));
  ASSERT_EQ(eOk, polygon->getArea(area));
  // Mirroring can turn the direction of the loop and with it the sign of the area, so only the
  // size is compared.
  EXPECT_NEAR(4 * bulged, std::fabs(area), 1e-6);
}

TEST_F(MPolygonTest, TheHatchAreaSubtractsOutermostLoopsAndSkipsTextIslands)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->appendLoop(OdDbHatch::kPolyline, squarePoints(OdGePoint2d(0, 0), 10.0), OdArray<double>());
  OdArray<OdGeCurve2d*> edges;
  const OdArray<OdGePoint2d> inner = squarePoints(OdGePoint2d(2, 2), 2.0);
  // The remainder closes the ring: for i = 3 the edge runs from point 3 back to point 0.
  for (unsigned i = 0; i < 4; ++i) edges.push_back(new OdGeLineSeg2d(inner[i], inner[(i + 1) % 4]));
  hatch->appendLoop(OdDbHatch::kOutermost, edges);
  // Only the pointers are dropped; the curves were handed over with the loop and are not deleted
  // here.
  edges.clear();
  // A full ellipse with radii 2 and 1 has an area of about 6.28, so counting the text loop in
  // either direction would miss the expected 96 by far.
  edges.push_back(new OdGeEllipArc2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 1.0, 0.0, 6.283185307179586));
  hatch->appendLoop(OdDbHatch::kTextIsland | OdDbHatch::kTextbox, edges);
  double area = 0.0;
  ASSERT_EQ(eOk, hatch->getArea(area));
  EXPECT_NEAR(100.0 - 4.0, area, 1e-9);
}

// ---- whole drawings ------------------------------------------------------------------------

class MPolygonDrawingTest : public HatchDrawingFixture
{
protected:
  // Each MPolygon of model space: its pattern name and the vertex counts of its loops.
  std::map<std::string, std::string> polygons() const
  {
    // Keyed by pattern name, so two MPolygons with the same pattern would fall into one entry; the
    // drawing built below uses two different names.
    std::map<std::string, std::string> found;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbMPolygonPtr polygon = OdDbMPolygon::castFrom(it->objectId().openObject().get());
      // Model space holds other entities as well, for which the cast gives null.
      if (polygon.isNull()) continue;
      std::string counts;
      for (int i = 0; i < polygon->numMPolygonLoops(); ++i) {
        OdArray<OdGePoint2d> vertices;
        OdArray<double> bulges;
        polygon->getMPolygonLoopAt(i, vertices, bulges);
        counts += (i ? "," : "") + std::to_string(vertices.size());
      }
      found[std::string(polygon->patternName().ansiChars())] = counts;
    }
    return found;
  }
};

TEST_F(MPolygonDrawingTest, MPolygonsOfADrawingComeBackFromEverySaveAndEzdxfReadsThem)
{
  MC_REQUIRE_DATA();
  const std::string input = dxfFileBytes(mc_data_path("dxf/ascii/r2000/entities-2d.dxf"));
  ASSERT_FALSE(input.empty());
  ASSERT_EQ(0, load(input)) << warnings();
  {
    // The block ends the write access to model space and lets go of both entities before
    // polygons() opens them for reading.
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    OdDbMPolygonPtr patterned = squares({OdGePoint2d(0, 0), OdGePoint2d(20, 0)});
    OdArray<OdGePoint2d> triangle;
    for (const OdGePoint2d& p : {OdGePoint2d(40, 0), OdGePoint2d(45, 0), OdGePoint2d(40, 5)}) triangle.push_back(p);
    patterned->hatch()->appendLoop(OdDbHatch::kPolyline, triangle, OdArray<double>());
    space->appendOdDbEntity(patterned.get());
    OdDbMPolygonPtr solid = squares({OdGePoint2d(0, 50)});
    // SOLID is accepted before the object is in a database, unlike ANSI31 above.
    solid->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
    space->appendOdDbEntity(solid.get());
  }
  const std::map<std::string, std::string> expected = {{"_USER", "4,4,3"}, {"SOLID", "4"}};
  ASSERT_EQ(expected, polygons());
  // load() puts its result in drawing, so the source is kept apart. It is moved back for each
  // save, so that every release is written from the same source and not from an earlier reload.
  std::unique_ptr<RealDb> source = std::move(drawing);
  const std::string folder = testing::TempDir();
  std::vector<std::string> dxfFiles;
  // Declared after the list, so it is destroyed first, while the list still exists, also when an
  // ASSERT or the skip leaves the test early.
  RemoveFilesAtEnd removeFiles{dxfFiles};
  for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    for (int release : {23, 25, 27, 29}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
      drawing = std::move(source);
      int code = 0;
      const std::string written = saved(type, release, code);
      source = std::move(drawing);
      ASSERT_EQ(0, code);
      ASSERT_EQ(0, load(written)) << warnings();
      EXPECT_EQ(expected, polygons());
      if (type != int(kDbSaveDxf)) continue;
      // Process id and release keep apart the files of parallel runs and of this loop.
      const std::string path = folder + "mpolygons-" + std::to_string(getpid()) + "-" + std::to_string(release) + ".dxf";
      // The temporary stream is closed at the end of the statement, so the file is complete before
      // ezdxf opens it. Binary mode keeps the line ends as saved.
      std::ofstream(path, std::ios::binary) << written;
      dxfFiles.push_back(path);
    }
  }
  // R12 holds no MPolygon.
  drawing = std::move(source);
  int code = 0;
  const std::string r12 = saved(int(kDbSaveDxf), 16, code);
  ASSERT_EQ(0, code);
  EXPECT_EQ(std::string::npos, r12.find("MPOLYGON"));
  // All checks of the library's own reading have run by now; only the comparison through ezdxf is
  // skipped.
  if (!mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written are not read by ezdxf";
  int status = 0;
  const auto reports = ezdxfReports(dxfFiles, "MPOLYGON", status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const std::string& path : dxfFiles) {
    SCOPED_TRACE(path);
    const auto found = reports.find(path);
    ASSERT_NE(reports.end(), found);
    EXPECT_EQ(0, found->second.errors);
    // Each line: handle, pattern name, solid flag, loop vertex counts.
    std::map<std::string, std::string> polygons;
    for (const std::string& entity : found->second.entities) {
      std::istringstream words(entity);
      std::string handle, pattern, counts;
      int solid = 0;
      // Words are split at blanks, which works because neither pattern name holds one.
      words >> handle >> pattern >> solid >> counts;
      polygons[pattern] = counts;
    }
    EXPECT_EQ(expected, polygons);
  }
}
}  // namespace mpolygon_test
