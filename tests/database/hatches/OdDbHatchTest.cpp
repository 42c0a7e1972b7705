// The hatch's loop type word, the edge type of boundary curves and the gradient weight; the
// loop words and edges of the sample drawings' hatches; the hatch record in DXF and DWG.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdHatchPatternManager.h"
#include "database/objects/OdCmColor.h"
#include "runtime/OdMemoryStream.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/support/test_data.h"

namespace {

const double kPi = 3.14159265358979323846;
class HatchTest : public DbModuleTest
{
};

// Checks the bit accessors first on one combined word and then on each bit alone. 0x102 is the
// duplicate bit 0x100 with the polyline bit 2, so clearing the polyline leaves 0x100 and setting
// it gives 0x102 again.
TEST(HatchLoop, TypeWordAccessorsReadTheirBitsAndThePolylineSetterTouchesOnlyItsOwn)
{
  OdDbHatchImpl::Loop loop;
  loop.m_loopType = 0x102;
  EXPECT_TRUE(loop.isPolyline());
  EXPECT_TRUE(loop.isDuplicate());
  EXPECT_FALSE(loop.isDerived() || loop.isTextbox() || loop.isNotClosed() || loop.isTextIsland());
  loop.setPolyline(false);
  EXPECT_EQ(0x100, loop.m_loopType);
  loop.setPolyline(true);
  EXPECT_EQ(0x102, loop.m_loopType);
  // Pairs a bit with a pointer to the member function that reads it, so that one loop can test all
  // six accessors.
  struct Bit { OdInt32 bit; bool (OdDbHatchImpl::Loop::*read)() const; };
  const Bit kBits[] = {{OdDbHatch::kDerived, &OdDbHatchImpl::Loop::isDerived},
                       {OdDbHatch::kTextbox, &OdDbHatchImpl::Loop::isTextbox},
                       {OdDbHatch::kNotClosed, &OdDbHatchImpl::Loop::isNotClosed},
                       {OdDbHatch::kTextIsland, &OdDbHatchImpl::Loop::isTextIsland},
                       {OdDbHatch::kDuplicate, &OdDbHatchImpl::Loop::isDuplicate},
                       {OdDbHatch::kPolyline, &OdDbHatchImpl::Loop::isPolyline}};
  for (const Bit& b : kBits) {
    SCOPED_TRACE(b.bit);
    loop.m_loopType = b.bit;
    EXPECT_TRUE((loop.*b.read)());
    // The complement sets all the other bits, so an accessor that masks more than its own bit
    // answers true here and fails.
    loop.m_loopType = ~b.bit;
    EXPECT_FALSE((loop.*b.read)());
  }
}

// The edge types 1 to 4 are the numbers that DXF group 72 carries, so a change here changes the
// files. Only bounded segments count as lines: the infinite OdGeLine2d gives -1, as a polyline
// curve does.
TEST(HatchEdge, EachBoundaryCurveKindHasItsEdgeTypeAndOthersNone)
{
  OdGePoint2dArray points;
  points.append(OdGePoint2d(0, 0));
  points.append(OdGePoint2d(1, 1));
  points.append(OdGePoint2d(2, 0));
  EXPECT_EQ(1, odDbHatchEdgeType(OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0))));
  EXPECT_EQ(2, odDbHatchEdgeType(OdGeCircArc2d(OdGePoint2d(0, 0), 2.0)));
  EXPECT_EQ(3, odDbHatchEdgeType(OdGeEllipArc2d()));
  EXPECT_EQ(4, odDbHatchEdgeType(OdGeNurbCurve2d(OdGeEllipArc2d())));
  EXPECT_EQ(-1, odDbHatchEdgeType(OdGePolyline2d(points)));
  EXPECT_EQ(-1, odDbHatchEdgeType(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0))));
}

const OdGePoint2d kMin(-2, -1), kMax(6, 3);  // centre (2, 1), 8 wide, 4 high
// Weighs a point in the fixed box kMin to kMax. The defaults leave the gradient uninverted,
// unturned and unshifted, so a test names just what it varies.
double value(const OdGePoint2d& p, int kind, bool inverted = false, double angle = 0.0, double shift = 0.0)
{
  return odDbHatchGradientValue(kMin, kMax, p, kind, inverted, angle, shift);
}

TEST(HatchGradient, PlainGradientsRunFromZeroToOneAcrossTheBox)
{
  // The points zero and one are places where the plain gradient must give 0 and 1. For the round
  // kind half the larger side is 4, and (2, 5) lies 4 above the centre (2, 1), hence 0 there and 1
  // at the centre. Inverting swaps the two results.
  struct Case { const char* name; int kind; OdGePoint2d zero, one; };
  const Case kCases[] = {
      {"linear: left side to right side", 4, OdGePoint2d(-2, 2), OdGePoint2d(6, 0)},
      {"vertical: top to bottom", 3, OdGePoint2d(0, 3), OdGePoint2d(5, -1)},
      {"round: half the larger side away to the centre", 1, OdGePoint2d(2, 5), OdGePoint2d(2, 1)},
      {"cylinder: sides to the middle", 5, OdGePoint2d(-2, 0), OdGePoint2d(2, 2)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(0.0, value(c.zero, c.kind), 1e-12);
    EXPECT_NEAR(1.0, value(c.one, c.kind), 1e-12);
    EXPECT_NEAR(1.0, value(c.zero, c.kind, true), 1e-12);
    EXPECT_NEAR(0.0, value(c.one, c.kind, true), 1e-12);
  }
  // The cylinder is the same on both sides of its middle.
  EXPECT_NEAR(value(OdGePoint2d(0, 0), 5), value(OdGePoint2d(4, 0), 5), 1e-12);
}

// Turning the point and the gradient by the same angle must leave the value as it was. This holds
// only if the gradient turns about the centre (2, 1) and its span does not change with the angle;
// the negative angle checks the sense of the turn.
TEST(HatchGradient, AnAngleTurnsTheGradientAboutTheBoxCentre)
{
  const OdGePoint2d center(2, 1);
  const OdGePoint2d probes[] = {{-1, 0}, {0.5, 2.5}, {3, -0.5}, {5, 2}};
  for (int kind : {3, 4, 5}) {
    for (double angle : {0.3, 1.2, -2.0}) {
      for (const OdGePoint2d& p : probes) {
        SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(angle));
        OdGePoint2d turned = p;
        turned.rotateBy(angle, center);
        EXPECT_NEAR(value(p, kind), value(turned, kind, false, angle), 1e-12);
      }
    }
  }
}

TEST(HatchGradient, NoPointGivesAValueOutsideZeroToOne)
{
  // The grid runs far outside the box, which spans -2 to 6 by -1 to 3, so values beyond the ends
  // have to be clamped. The step 2.5 is exact in binary, so the loops reach 20 and 15 without
  // rounding drift.
  for (int kind = 1; kind <= 5; ++kind)
    for (double angle : {0.0, 0.7, kPi, 4.0})
      for (double shift : {0.0, 0.5, 1.0, -0.75})
        for (double x = -20; x <= 20; x += 2.5)
          for (double y = -15; y <= 15; y += 2.5)
            for (bool inverted : {false, true}) {
              const double g = value(OdGePoint2d(x, y), kind, inverted, angle, shift);
              // Both comparisons are false for a NaN, so this catches one too. ASSERT stops at the
              // first bad point instead of reporting thousands.
              ASSERT_TRUE(g >= 0.0 && g <= 1.0) << kind << " " << angle << " " << shift << " " << x << "," << y << " " << g;
            }
  // A box without area.
  for (int kind = 1; kind <= 5; ++kind) {
    // Here the width, the height and the distance to the centre are all zero, so an unguarded
    // division would give a NaN, which the range check refuses.
    const double g = odDbHatchGradientValue(OdGePoint2d(1, 1), OdGePoint2d(1, 1), OdGePoint2d(1, 1), kind, false, 0, 0);
    EXPECT_TRUE(g >= 0.0 && g <= 1.0) << kind;
  }
}

TEST(HatchGradient, AnUnknownKindIsInvalidInput)
{
  // The neighbours of the valid range 1 to 5 on both sides, and a negative number. Kind 0 matters
  // in practice: gradientKind answers it for the name "curved" in a later test.
  for (int kind : {0, 6, -1}) {
    SCOPED_TRACE(kind);
    try {
      value(OdGePoint2d(0, 0), kind);
      ADD_FAILURE() << "no error";
    } catch (const OdError& error) {
      EXPECT_EQ(eInvalidInput, error.code());
    }
  }
}

TEST_F(HatchTest, TheHatchAnswersAPredefinedGradientAndWeighsWithItsOwnAngleAndShift)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  EXPECT_EQ(OdDbHatch::kPreDefinedGradient, hatch->gradientType());
  OdDbHatchImpl* impl = static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get()));
  // Written straight into the fields, because this hatch is not a gradient object and
  // setGradientShift would throw.
  impl->m_patternAngle = 0.5;
  impl->m_gradientShift = 0.25;
  const OdGePoint2d p(1, 2);
  // Exact equality is right here, as both sides should run the same computation on the same
  // numbers. The inequality below makes sure that the angle and the shift matter at this point, so
  // that ignoring them cannot pass.
  EXPECT_EQ(value(p, 4, true, 0.5, 0.25), hatch->gradientValue(kMin, kMax, p, 4, true));
  EXPECT_NE(value(p, 4, true), hatch->gradientValue(kMin, kMax, p, 4, true));
}

// Walks the boundary loops of a hatch record's groups: each loop word against the form of
// the geometry after it, and each edge rebuilt as a curve against its edge type.
struct LoopWalk
{
  // Totals over all the hatches walked. The calling test requires them to be above zero, so a walk
  // that finds nothing fails instead of passing quietly.
  int loops = 0, polylineLoops = 0, edges = 0;
};

// Moves one index through the groups: to the AcDbHatch marker, to the loop count in group 91, then
// from loop word to loop word. A record without that count is passed over with no failure.
void walkLoops(const std::vector<DxfGroup>& groups, const std::string& where, LoopWalk& walk)
{
  size_t i = 0;
  auto at = [&](int code) { return i < groups.size() && groups[i].code == code; };
  // Takes the value of the current group and steps on even when the code is not the expected one,
  // after recording a failure. At the end of the groups it gives 0 and stays, so a short record
  // cannot run past the vector.
  auto number = [&](int code) {
    EXPECT_TRUE(at(code)) << where << ": group " << code << " expected at " << i;
    return i < groups.size() ? std::atof(groups[i++].value.c_str()) : 0.0;
  };
  while (i < groups.size() && !(groups[i].code == 100 && groups[i].value == "AcDbHatch")) ++i;
  while (i < groups.size() && groups[i].code != 91) ++i;
  if (i == groups.size()) return;
  const int loops = int(number(91));
  for (int l = 0; l < loops; ++l) {
    while (i < groups.size() && groups[i].code != 92) ++i;
    // A failed ASSERT returns from walkLoops, so the reads below cannot start at the end of the
    // groups.
    ASSERT_LT(i, groups.size()) << where << ": loop " << l << " missing";
    OdDbHatchImpl::Loop loop;
    loop.m_loopType = OdInt32(number(92));
    ++walk.loops;
    if (loop.isPolyline()) {
      // A polyline loop: the bulge flag, the closed flag and its vertices.
      ++walk.polylineLoops;
      number(72);
      number(73);
      EXPECT_TRUE(at(93)) << where;
      // The vertices are left unread. The next loop's search for group 92 skips them, as it skips
      // the boundary ids after an edge loop.
      continue;
    }
    const int edges = int(number(93));
    for (int e = 0; e < edges; ++e) {
      const int kind = int(number(72));
      ++walk.edges;
      if (kind == OdDbHatch::kLine) {
        // Each declarator is finished before the next begins, so the calls take the groups in file
        // order. As arguments of one function call they could run in any order.
        const double x0 = number(10), y0 = number(20), x1 = number(11), y1 = number(21);
        EXPECT_EQ(kind, odDbHatchEdgeType(OdGeLineSeg2d(OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)))) << where;
      } else if (kind == OdDbHatch::kCirArc) {
        const double x = number(10), y = number(20), r = number(40);
        // DXF holds the angles in degrees, while the curve takes radians.
        const double start = number(50) * kPi / 180.0, end = number(51) * kPi / 180.0;
        const OdGeCircArc2d arc(OdGePoint2d(x, y), r, start, end);
        EXPECT_EQ(kind, odDbHatchEdgeType(arc)) << where;
      } else {
        // The walk stops here because the number of groups in such an edge is not known to it, and
        // reading on would take the edge's data for the next edge's type.
        ADD_FAILURE() << where << ": edge type " << kind << " is not rebuilt by this test";
        return;
      }
    }
  }
}

TEST(HatchSamples, LoopWordsMatchTheirGeometryAndEdgesTheirCurves)
{
  MC_REQUIRE_DATA();
  LoopWalk walk;
  const SampleDxfWalk seen = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "HATCH"; },
      [&](const std::string& where, const std::string&, const std::string& text, int) {
        walkLoops(dxfGroupsOfText(text), where, walk);
      });
  EXPECT_GT(seen.records, 0);
  EXPECT_GT(walk.polylineLoops, 0);
  EXPECT_GT(walk.edges, 0);
  // More loops than polyline loops means that at least one loop is made of edges, so both branches
  // of the walk have run.
  EXPECT_GT(walk.loops, walk.polylineLoops);
}

// ---- filing ------------------------------------------------------------------------------------

OdDbHatchImpl* implOfHatch(const OdDbHatchPtr& hatch) { return static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get())); }

// A hatch with a seed point (so that reading adds none), a polyline loop whose last vertex
// repeats the first and an edge loop of one elliptical arc.
OdDbHatchPtr sampleHatch()
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->appendSeedPoint(OdGePoint2d(1, 1));
  OdArray<OdGePoint2d> points;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 2), OdGePoint2d(0, 0)})
    points.push_back(p);
  EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, OdArray<double>()));
  OdArray<OdGeCurve2d*> edges;
  // With radii 2 and 1 the parameter pi/4 is not the angle of its point: the point lies at
  // atan(0.5), about 26.57 degrees, not at 45. Filing one as the other therefore shows. At the
  // end, 2 pi, the two agree.
  edges.push_back(new OdGeEllipArc2d(OdGePoint2d(5, 5), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 1.0, kPi / 4, 2 * kPi));
  EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kOutermost, edges));
  return hatch;
}

// Writes just the hatch's own fields, as text for the given version. The carriage returns are
// removed so that searches such as "\n 97\n" match whatever line ending the filer uses.
std::string dxfOf(const OdDbHatch* hatch, int version)
{
  TestFiling out = makeAsciiFiling(version);
  hatch->writeDxfFields(out.filer.get());
  std::string text = out.bytes();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Puts an end of section after the text, so that the reader meets a group 0 where the hatch's
// fields stop. The text must therefore end with a complete value line. Tests of bad input pass the
// error they expect and get the partly read hatch back.
OdDbHatchPtr readDxf(const std::string& text, int version, OdResult expected = eOk)
{
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
  OdDbHatchPtr back = OdDbHatch::createObject();
  EXPECT_EQ(expected, back->readDxfFields(in.filer.get()));
  return back;
}

// Writes the hatch into memory and reads it back from the same filer. Version and kind are set
// before the write because both decide what is filed, and rewind must come between writing and
// reading. A hatch given as into is read over, which shows what a read leaves untouched.
OdDbHatchPtr dwgRoundTrip(const OdDbHatch* hatch, int version, OdDbFiler::FilerType kind = OdDbFiler::kFileFiler,
                          OdDbHatchPtr into = OdDbHatchPtr())
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(version);
  filer.setFilerKind(kind);
  hatch->writeDwgFields(&filer);
  filer.rewind();
  OdDbHatchPtr back = into.isNull() ? OdDbHatch::createObject() : into;
  EXPECT_EQ(eOk, back->readDwgFields(&filer));
  return back;
}

// The value of the first group of the code after marker, which ends with a group's value.
std::string groupAfter(const std::string& text, const std::string& marker, int code)
{
  // Walks pairs of a code line and a value line from the end of the marker. The marker has to end
  // with a value's newline; otherwise codes and values change places for the rest of the walk.
  size_t at = text.find(marker);
  if (at == std::string::npos) return std::string();
  at += marker.size();
  while (at < text.size()) {
    const size_t codeEnd = text.find('\n', at);
    if (codeEnd == std::string::npos) break;
    const size_t valueEnd = text.find('\n', codeEnd + 1);
    // atoi skips the blanks that pad the code. If the value is the last line and has no newline,
    // valueEnd is npos and the length becomes huge, which substr cuts at the end of the text.
    if (std::atoi(text.substr(at, codeEnd - at).c_str()) == code) return text.substr(codeEnd + 1, valueEnd - codeEnd - 1);
    if (valueEnd == std::string::npos) break;
    at = valueEnd + 1;
  }
  return std::string();
}

// Sends one hatch through both formats in five versions and makes the same checks on each result.
// The DWG copy is also written as DXF and compared with the first text as a whole, which covers
// the fields not checked one by one.
TEST_F(HatchTest, LoopsComeBackFromDxfAndDwgOfEveryReleaseWithTheClosingVertexDropped)
{
  TestDatabase db;
  OdDbHatchPtr hatch = sampleHatch();
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  ASSERT_EQ(eOk, hatch->getLoopAt(0, vertices, bulges));
  EXPECT_EQ(3u, vertices.size());  // appendLoop drops the repeated first vertex
  for (int version : {21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    const std::string text = dxfOf(hatch.get(), version);
    for (const OdDbHatchPtr& back : {readDxf(text, version), dwgRoundTrip(hatch.get(), version)}) {
      ASSERT_EQ(2, back->numLoops());
      EXPECT_EQ(OdDbHatch::kPolyline | OdDbHatch::kExternal, back->loopTypeAt(0));
      ASSERT_EQ(eOk, back->getLoopAt(0, vertices, bulges));
      EXPECT_EQ(3u, vertices.size());
      OdArray<OdGeCurve2d*> edges;
      ASSERT_EQ(eOk, back->getLoopAt(1, edges));
      ASSERT_EQ(1u, edges.size());
      ASSERT_EQ(OdDbHatch::kEllArc, odDbHatchEdgeType(*edges[0]));
      // The cast rests on the ASSERT above it, which has established that the edge is an
      // elliptical arc.
      const OdGeEllipArc2d* arc = static_cast<const OdGeEllipArc2d*>(edges[0]);
      EXPECT_NEAR(kPi / 4, arc->startAng(), 1e-12);
      EXPECT_NEAR(2 * kPi, arc->endAng(), 1e-12);
      EXPECT_NEAR(1.0, arc->minorRadius(), 1e-12);
      EXPECT_EQ(1, back->numSeedPoints());
    }
    // DWG files the parameters themselves; DXF their angles, which come back within rounding.
    EXPECT_EQ(text, dxfOf(dwgRoundTrip(hatch.get(), version).get(), version));
    // The file holds the angle of the arc's start point, memory its parameter.
    EXPECT_NEAR(std::atan2(0.5 * std::sin(kPi / 4), std::cos(kPi / 4)) * 180 / kPi,
                std::atof(groupAfter(text, "\n 72\n     3\n", 50).c_str()), 1e-9);
    // The end must be filed as 360 and not folded to 0, or the arc would lose its end beyond the
    // start.
    EXPECT_NEAR(360.0, std::atof(groupAfter(text, "\n 72\n     3\n", 51).c_str()), 1e-9);
  }
}

TEST_F(HatchTest, AClockwiseArcKeepsItsSenseAndAWholeEllipseFilesZeroAndAFullTurn)
{
  TestDatabase db;
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  // Reading gives an associative hatch without a seed point a new one. This hatch has none, so
  // association is turned off to keep the read from adding it.
  hatch->setAssociative(false);
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(new OdGeCircArc2d(OdGePoint2d(0, 0), 2.0, 0.0, kPi / 2, OdGeVector2d::kXAxis, true));
  ASSERT_EQ(eOk, hatch->appendLoop(0, edges));
  // The array is emptied for reuse, so that the second loop holds just the ellipse and not the arc
  // again.
  edges.clear();
  edges.push_back(new OdGeEllipArc2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 1.0, 0.0, 2 * kPi));
  ASSERT_EQ(eOk, hatch->appendLoop(0, edges));
  for (int version : {23, 29}) {
    SCOPED_TRACE(version);
    const std::string text = dxfOf(hatch.get(), version);
    // Group 73 is the counter-clockwise flag of an arc edge, so the clockwise arc files 0. The
    // reads below show that it is turned back into the curve's own flag.
    EXPECT_EQ(0, std::atoi(groupAfter(text, "\n 72\n     2\n", 73).c_str()));
    EXPECT_NEAR(0.0, std::atof(groupAfter(text, "\n 72\n     3\n", 50).c_str()), 1e-12);
    EXPECT_NEAR(360.0, std::atof(groupAfter(text, "\n 72\n     3\n", 51).c_str()), 1e-9);
    for (const OdDbHatchPtr& back : {readDxf(text, version), dwgRoundTrip(hatch.get(), version)}) {
      ASSERT_EQ(2, back->numLoops());
      OdArray<OdGeCurve2d*> read;
      ASSERT_EQ(eOk, back->getLoopAt(0, read));
      ASSERT_EQ(1u, read.size());
      ASSERT_EQ(OdDbHatch::kCirArc, odDbHatchEdgeType(*read[0]));
      EXPECT_TRUE(static_cast<const OdGeCircArc2d*>(read[0])->isClockWise());
      ASSERT_EQ(eOk, back->getLoopAt(1, read));
      // The array still held the arc from the first loop. A size of one shows that getLoopAt
      // replaces the contents instead of adding to them.
      ASSERT_EQ(1u, read.size());
      ASSERT_EQ(OdDbHatch::kEllArc, odDbHatchEdgeType(*read[0]));
      EXPECT_NEAR(0.0, static_cast<const OdGeEllipArc2d*>(read[0])->startAng(), 1e-12);
      EXPECT_NEAR(2 * kPi, static_cast<const OdGeEllipArc2d*>(read[0])->endAng(), 1e-12);
    }
  }
}

TEST_F(HatchTest, ASplineEdgeCarriesItsFitCountOnlyFrom2010)
{
  TestDatabase db;
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setAssociative(false);
  OdGePoint2dArray points;
  for (int i = 0; i < 4; ++i) points.push_back(OdGePoint2d(i, i % 2));
  OdGeDoubleArray knots;
  // Degree 3 with four control points needs 4 + 3 + 1 = 8 knots. Four equal knots at each end make
  // the curve begin and end at its outer control points.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.push_back(k);
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(new OdGeNurbCurve2d(3, OdGeKnotVector(knots), points));
  ASSERT_EQ(eOk, hatch->appendLoop(0, edges));
  // Group 97 also counts the loop's boundary ids.
  auto count97 = [](const std::string& text) {
    int n = 0;
    // The search goes on one character after the last match, which is enough because the pattern
    // cannot overlap itself in a way that counts twice.
    for (size_t at = text.find("\n 97\n"); at != std::string::npos; at = text.find("\n 97\n", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(1, count97(dxfOf(hatch.get(), 27)));
  EXPECT_EQ(2, count97(dxfOf(hatch.get(), 29)));
  // In DWG nothing marks the fields, so a fit count written but not read, or the reverse, would
  // shift everything after it. Four control points from both versions show that writer and reader
  // agree on where it belongs.
  for (int version : {27, 29}) {
    OdDbHatchPtr back = dwgRoundTrip(hatch.get(), version);
    OdArray<OdGeCurve2d*> read;
    ASSERT_EQ(eOk, back->getLoopAt(0, read));
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(4, static_cast<const OdGeNurbCurve2d*>(read[0])->numControlPoints());
  }
}

TEST_F(HatchTest, ASolidHatchLeavesOutItsPatternAndAGradientOnlyFilesAfter2000)
{
  TestDatabase db;
  OdDbHatchPtr hatch = sampleHatch();
  OdDbHatchImpl* h = implOfHatch(hatch);
  // The fields are set directly, so the hatch keeps a pattern name that contradicts its solid
  // fill. The file must say SOLID all the same and leave out the scale, group 41, and the pattern
  // line count, group 78.
  h->m_patternName = OD_T("ANSI31");
  h->m_solidFill = true;
  std::string text = dxfOf(hatch.get(), 29);
  EXPECT_EQ("SOLID", groupAfter(text, "AcDbHatch\n", 2));
  EXPECT_EQ(std::string::npos, text.find("\n 78\n"));
  EXPECT_EQ(std::string::npos, text.find("\n 41\n"));
  // A gradient without colours writes no gradient groups; with them only after 2000.
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  EXPECT_EQ(std::string::npos, dxfOf(hatch.get(), 29).find("\n450\n"));
  OdCmColor a, b;
  a.setRGB(255, 0, 0);
  b.setColorIndex(5);
  h->m_gradientColors.push_back(a);
  h->m_gradientColors.push_back(b);
  h->m_gradientValues.push_back(0.0);
  h->m_gradientValues.push_back(1.0);
  h->m_gradientName = OD_T("LINEAR");
  EXPECT_NE(std::string::npos, dxfOf(hatch.get(), 29).find("\n450\n"));
  EXPECT_EQ(std::string::npos, dxfOf(hatch.get(), 23).find("\n450\n"));
  for (int version : {23, 29}) {
    OdDbHatchPtr back = dwgRoundTrip(hatch.get(), version);
    // Version 23 has no place for the gradient, so the hatch comes back as a plain solid one, and
    // the checks of colours and name are skipped for it.
    EXPECT_EQ(version > 23, back->isGradient());
    OdDbHatchPtr fromDxf = readDxf(dxfOf(hatch.get(), version), version);
    EXPECT_EQ(version > 23, fromDxf->isGradient());
    if (version <= 23) continue;
    OdArray<OdCmColor> colors;
    OdArray<double> values;
    ASSERT_EQ(eOk, fromDxf->getGradientColors(colors, values));
    ASSERT_EQ(2u, colors.size());
    EXPECT_EQ(255, colors[0].red());
    // The second colour was set by index and must come back as index 5, not as an RGB value,
    // whereas the first is compared by its red part.
    EXPECT_EQ(5, colors[1].colorIndex());
    EXPECT_EQ(1.0, values[1]);
    EXPECT_EQ(OdString(OD_T("LINEAR")), fromDxf->gradientName());
  }
}

TEST_F(HatchTest, ReadsRepairAGradientThatIsNotSolidAndGiveAnAssociativeHatchASeedPoint)
{
  TestDatabase db;
  // A record that contradicts itself: a gradient, group 450 being 1, with the solid flag 70 at 0,
  // and an associative hatch, 71 being 1, with no seed points in 98. It has no loops and no
  // gradient colours.
  const std::string text = "100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n1.5\n210\n0\n220\n0\n230\n1\n  2\nSOLID\n 70\n0\n 71\n1\n"
                           " 91\n0\n 75\n0\n 76\n0\n 98\n0\n450\n1\n451\n0\n460\n0\n461\n0\n452\n0\n462\n0\n453\n0\n"
                           "470\nLINEAR\n";
  OdDbHatchPtr back = readDxf(text, 29);
  EXPECT_TRUE(back->isGradient());
  EXPECT_TRUE(back->isSolidFill());
  // Group 76 is 0 in the text, the user-defined type, so the read has changed the pattern type
  // along with the solid flag.
  EXPECT_EQ(OdDbHatch::kPreDefined, back->patternType());
  EXPECT_EQ(1.5, back->elevation());
  ASSERT_EQ(1, back->numSeedPoints());
  // Starts away from the origin, so that the comparison proves that getSeedPointAt has written the
  // point.
  OdGePoint2d seed(5, 5);
  back->getSeedPointAt(0, seed);
  EXPECT_EQ(OdGePoint2d(0, 0), seed);
  // The same through DWG.
  implOfHatch(back)->m_solidFill = false;
  back->removeSeedPointAt(0);
  OdDbHatchPtr again = dwgRoundTrip(back.get(), 29);
  EXPECT_TRUE(again->isSolidFill());
  EXPECT_EQ(1, again->numSeedPoints());
}

TEST_F(HatchTest, ANormalAlongZKeepsOnlyItsSignInDwg)
{
  TestDatabase db;
  for (const OdGeVector3d& normal : {OdGeVector3d(0, 0, -5), OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 3)}) {
    OdDbHatchPtr hatch = sampleHatch();
    implOfHatch(hatch)->m_normal = normal;
    // The length is lost: -5 comes back as -1 and 3 as 1. A zero vector counts as not positive and
    // comes back pointing down, so the reader never sees a normal without a direction.
    EXPECT_EQ(OdGeVector3d(0, 0, normal.z > 0 ? 1 : -1), dwgRoundTrip(hatch.get(), 23)->normal());
  }
}

TEST_F(HatchTest, ReferenceFilersFileOnlyTheBoundaryIdsAndLeaveTheRestAlone)
{
  TestDatabase db;
  OdDbHatchPtr hatch = sampleHatch();
  OdDbObjectPtr boundary = newPlainObject();
  const OdDbObjectId id = db.add(boundary.get());
  implOfHatch(hatch)->m_loops[1].m_boundaryObjectIds.push_back(id);
  for (OdDbFiler::FilerType kind : {OdDbFiler::kIdXlateFiler, OdDbFiler::kIdFiler, OdDbFiler::kPurgeFiler}) {
    SCOPED_TRACE(int(kind));
    // The target starts with the same two loops but without boundary ids, and with a pattern name
    // of its own. These filers carry only ids, so they need loops in place to receive them. One id
    // afterwards shows that it arrived once, and the kept name shows that nothing else was read.
    OdDbHatchPtr target = sampleHatch();
    implOfHatch(target)->m_patternName = OD_T("KEEP");
    OdDbHatchPtr back = dwgRoundTrip(hatch.get(), 29, kind, target);
    EXPECT_EQ(2, back->numLoops());
    EXPECT_EQ(OdString(OD_T("KEEP")), back->patternName());
    OdArray<OdDbObjectId> ids;
    back->getAssocObjIds(ids);
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ(id, ids[0]);
  }
}

TEST_F(HatchTest, BadEdgesAreDroppedAndBadCountsRefusedWithoutACrash)
{
  TestDatabase db;
  // A spline edge without control points and an edge code 7 (DXF): the first slot goes, the
  // second stops the read with its code.
  const std::string head = "100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n210\n0\n220\n0\n230\n1\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n";
  // One loop of two edges: a spline of degree 3 with no knots and no control points, then a line
  // from (0, 0) to (1, 0). Version 27 is used for reading because from 29 on a spline also has a
  // fit count in group 97.
  const std::string spline = " 92\n0\n 93\n2\n 72\n4\n 94\n3\n 73\n0\n 74\n0\n 95\n0\n 96\n0\n 72\n1\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n 97\n0\n";
  OdDbHatchPtr back = readDxf(head + spline + " 75\n0\n 76\n1\n 98\n0\n", 27);
  ASSERT_EQ(1, back->numLoops());
  OdArray<OdGeCurve2d*> edges;
  ASSERT_EQ(eOk, back->getLoopAt(0, edges));
  // The line after the empty spline survives, so dropping an edge must not disturb the position in
  // the groups.
  EXPECT_EQ(1u, edges.size());
  readDxf(head + " 92\n0\n 93\n1\n 72\n7\n 10\n0\n 20\n0\n 75\n0\n 76\n1\n 98\n0\n", 27, eInvalidGroupCode);
  // Groups out of their order end the loop's read.
  readDxf(head + " 92\n0\n 93\n1\n 72\n1\n 11\n0\n 21\n0\n 75\n0\n 76\n1\n 98\n0\n", 27, eBadDxfSequence);
  // A DWG loop count the record cannot hold.
  OdDbHatchPtr hatch = sampleHatch();
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(23);
  hatch->writeDwgFields(&filer);
  std::vector<OdUInt8> bytes = filer.bytes();
  // Every truncation of the record reads without a crash and fails or keeps what it read.
  for (size_t cut = 0; cut < bytes.size(); cut += 3) {
    // A fresh filer for each length, holding the first cut bytes of the good record. A returned
    // error and a thrown OdError are both accepted; another kind of exception would escape and
    // fail the test.
    OdStaticRxObject<OdDbDwgMemoryFiler> part;
    part.setVersion(23);
    for (size_t i = 0; i < cut; ++i) part.writeUInt8(bytes[i]);
    part.rewind();
    OdDbHatchPtr cutBack = OdDbHatch::createObject();
    try {
      cutBack->readDwgFields(&part);
    } catch (const OdError&) {
    }
  }
}

// ---- evaluation and drawing ----------------------------------------------------------------------

// A square of the side from the corner, one polyline loop, hatched by horizontal lines one
// apart starting half a unit up (so that none runs along an edge).
OdDbHatchPtr squareHatch(const OdGePoint2d& corner, double side, bool solid = false)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdArray<OdGePoint2d> points;
  for (const OdGeVector2d& v : {OdGeVector2d(0, 0), OdGeVector2d(side, 0), OdGeVector2d(side, side), OdGeVector2d(0, side)})
    points.push_back(corner + v);
  hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, OdArray<double>());
  OdDbHatchImpl* h = implOfHatch(hatch);
  h->m_solidFill = solid;
  if (!solid) {
    OdHatchPatternLine line;
    // With side 10 the lines lie at 0.5, 1.5 and so on to 9.5 above the corner, ten in all. Many
    // tests below count on this number.
    line.m_basePoint = corner + OdGeVector2d(0, 0.5);
    line.m_offset = OdGeVector2d(0, 1);
    // Put into the field directly, since setPattern with a predefined name needs a database and
    // this hatch has none.
    h->m_patternLines.push_back(line);
  }
  return hatch;
}

// Counts log entries by how they begin, each comparison adding 0 or 1. A short head also counts
// longer entries, so "polyline" would match "polyline 2" as well.
int countOf(const std::vector<std::string>& log, const std::string& head)
{
  int n = 0;
  for (const std::string& line : log) n += line.compare(0, head.size(), head) == 0;
  return n;
}

TEST_F(HatchTest, TheDashesOfASquareComeBackInTheHatchsOwnCoordinatesEvenFarFromTheOrigin)
{
  // At 1e7 the squares of the coordinates are near 1e14, where doubles are about 0.016 apart. The
  // tolerance of 1e-6 therefore holds only if the evaluation works near the hatch and not with
  // products of large coordinates.
  for (const OdGePoint2d& corner : {OdGePoint2d(0, 0), OdGePoint2d(1e7, 1e7)}) {
    SCOPED_TRACE(corner.x);
    OdDbHatchPtr hatch = squareHatch(corner, 10.0);
    ASSERT_EQ(10, hatch->numHatchLines());
    for (int i = 0; i < 10; ++i) {
      OdGePoint2d start, end;
      hatch->getHatchLineDataAt(i, start, end);
      EXPECT_NEAR(10.0, start.distanceTo(end), 1e-6);
      const double step = start.y - corner.y - 0.5;  // a whole number of line spacings
      EXPECT_NEAR(std::round(step), step, 1e-6);
      // A dash may run in either direction, so its left end is found with min instead of being
      // taken as the start.
      EXPECT_NEAR(corner.x, std::min(start.x, end.x), 1e-6);
    }
    OdGePoint2d start, end;
    EXPECT_THROW(hatch->getHatchLineDataAt(10, start, end), OdError);
    // The other names answer the same, and all dashes come at once.
    EXPECT_EQ(10, hatch->hatchLineCount());
    OdGePoint2dArray starts, ends;
    hatch->hatchLines(starts, ends);
    ASSERT_EQ(10u, starts.size());
    ASSERT_EQ(10u, ends.size());
    hatch->hatchLineAt(3, start, end);
    EXPECT_TRUE(start.isEqualTo(starts[3]) && end.isEqualTo(ends[3]));
  }
  OdDbHatchPtr solid = squareHatch(OdGePoint2d(0, 0), 10.0);
  solid->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  // A solid hatch answers a count of 0, but asking it for the lines throws, so callers have to
  // test the count or the fill first.
  EXPECT_EQ(0, solid->hatchLineCount());
  OdGePoint2dArray starts, ends;
  EXPECT_THROW(solid->hatchLines(starts, ends), OdError);
  // Never drawn: evaluated with the finest sampling and still marked as never drawn.
  EXPECT_EQ(1e10, implOfHatch(squareHatch(OdGePoint2d(0, 0), 10.0))->m_evaluationMark);
}

TEST_F(HatchTest, EachDashIsAnEdgeSubEntityAndALineInTheHatchsPlane)
{
  OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0);
  hatch->setNormal(OdGeVector3d(0, 0, -1));
  hatch->setElevation(2.0);
  ASSERT_EQ(10, hatch->numHatchLines());
  OdDbFullSubentPathArray paths;
  // Markers count from 1 and dash indices from 0: marker 4 is the dash that getHatchLineDataAt
  // gives for 3. The marker also serves as the sub-entity's index, so the two lookups are inverse
  // to each other.
  ASSERT_EQ(eOk, hatch->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 4, OdGePoint3d(), OdGeMatrix3d(), paths));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(4, paths[0].subentId().index());
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, hatch->getGsMarkersAtSubentPath(paths[0], markers));
  ASSERT_EQ(1u, markers.size());
  EXPECT_EQ(4, markers[0]);
  OdDbLinePtr line = OdDbLine::castFrom(hatch->subentPtr(paths[0]).get());
  ASSERT_FALSE(line.isNull());
  OdGePoint2d start, end;
  hatch->getHatchLineDataAt(3, start, end);
  // With the normal (0, 0, -1) the plane's x axis points along world -x and its y axis stays, so a
  // plane point (x, y) at elevation 2 becomes (-x, y, -2). A line left in plane coordinates would
  // fail both comparisons.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, -1));
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(start.x, start.y, 2.0).transformBy(toWorld)));
  EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(end.x, end.y, 2.0).transformBy(toWorld)));
  // Markers outside the dashes, other types and solid fills.
  struct Case
  {
    OdDb::SubentType type;
    OdInt32 marker;
    bool solid;
    OdResult result;
  };
  // With ten dashes, 0 and 11 are the first markers outside the range on either side. The solid
  // hatch refuses even marker 1 of the right type, with an error of its own.
  for (const Case& c : {Case{OdDb::kEdgeSubentType, 0, false, eInvalidIndex}, Case{OdDb::kEdgeSubentType, 11, false, eInvalidIndex},
                        Case{OdDb::kVertexSubentType, 1, false, eWrongSubentityType},
                        Case{OdDb::kEdgeSubentType, 1, true, eInvalidInput}}) {
    SCOPED_TRACE(c.marker);
    OdDbHatchPtr subject = squareHatch(OdGePoint2d(0, 0), 10.0, c.solid);
    OdDbFullSubentPathArray none;
    EXPECT_EQ(c.result, subject->getSubentPathsAtGsMarker(c.type, c.marker, OdGePoint3d(), OdGeMatrix3d(), none));
    EXPECT_TRUE(none.isEmpty());
    OdDbFullSubentPath path(OdDbObjectIdArray(), OdDbSubentId(c.type, c.marker));
    OdArray<OdInt32> found;
    // Both directions must refuse with the same code, and subentPtr, which has no result code,
    // answers with a null pointer.
    EXPECT_EQ(c.result, subject->getGsMarkersAtSubentPath(path, found));
    EXPECT_TRUE(subject->subentPtr(path).isNull());
  }
}

TEST_F(HatchTest, TheDashLimitKeepsExactlyThatManyAndRefusesOneMore)
{
  OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0);
  OdDbHatchImpl* h = implOfHatch(hatch);
  // The limit is inclusive. Ten dashes pass a limit of 10, and with 9 the ten already found are
  // thrown away instead of being cut to nine. The calls go to the impl directly and evaluate again
  // although a result is there.
  EXPECT_EQ(eOk, h->evaluateHatch(10));
  EXPECT_EQ(10u, h->m_strokeStartPoints.size());
  EXPECT_EQ(eHatchIsTooDenseIgnoring, h->evaluateHatch(9));
  EXPECT_TRUE(h->m_strokeStartPoints.isEmpty());
  EXPECT_TRUE(h->m_cacheValid);  // not evaluated again until something changes
  // A hatch without loops has nothing to evaluate.
  OdDbHatchPtr empty = OdDbHatch::createObject();
  EXPECT_EQ(eOk, empty->evaluateHatch(true));
  EXPECT_EQ(0, empty->numHatchLines());
}

TEST_F(HatchTest, DrawsOneMarkedPolylinePerDashAFillAsAShellAndItsLoopsForExtents)
{
  OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0);
  implOfHatch(hatch)->m_elevation = 2.0;
  {
    OdStaticRxObject<RecordingWorldDraw> draw;
    EXPECT_TRUE(hatch->worldDraw(&draw));
    // One polyline of two points for each dash. They are drawn in plane coordinates, and the
    // elevation comes from a single transform around them all, which has to be popped again.
    EXPECT_EQ(10, countOf(draw.log, "polyline 2"));
    EXPECT_EQ(1, countOf(draw.log, "push origin(0,0,2)"));
    EXPECT_EQ(1, countOf(draw.log, "pop"));
    bool lastMarker = false;
    for (const std::string& line : draw.log) lastMarker = lastMarker || line.find("marker") != std::string::npos;
    EXPECT_FALSE(lastMarker) << "the markers go through the traits";
  }
  {
    OdStaticRxObject<RecordingWorldDraw> draw;
    // For extents the outline is enough, so the loop is drawn as a polygon and the dashes are left
    // out.
    draw.m_regenType = kOdGiForExtents;
    hatch->worldDraw(&draw);
    EXPECT_EQ(1, countOf(draw.log, "polygon"));
    EXPECT_EQ(0, countOf(draw.log, "polyline"));
  }
  OdDbHatchPtr solid = squareHatch(OdGePoint2d(0, 0), 10.0, true);
  OdStaticRxObject<RecordingWorldDraw> draw;
  solid->worldDraw(&draw);
  EXPECT_EQ(1, countOf(draw.log, "shell"));
  EXPECT_EQ(1, countOf(draw.log, "fill 1"));
  EXPECT_EQ(0, solid->numHatchLines());
}

// A draw that answers a deviation set by the test.
class DeviationDraw : public RecordingWorldDraw
{
public:
  double m_deviation = 0.0;
  // Gives the same deviation for all types and points, so a test can decide alone how fine the
  // evaluation should be.
  double deviation(OdGiDeviationType, const OdGePoint3d&) const override { return m_deviation; }
};

// With FILLMODE off in the drawn database a hatch draws nothing, pattern and fill alike, and
// evaluates nothing; with it on the same hatch draws its dashes.
TEST_F(HatchTest, FillModeOffDrawsNothing)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  for (bool solid : {false, true}) {
    SCOPED_TRACE(solid);
    OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0, solid);
    // The elevation makes a drawn hatch push a transform. The empty log below therefore also shows
    // that the mode is tested before anything is pushed.
    implOfHatch(hatch)->m_elevation = 2.0;
    db->setFILLMODE(false);
    {
      OdStaticRxObject<RecordingWorldDraw> draw;
      // The hatch itself is in no database, so the mode can come only from the one the draw
      // context names.
      draw.m_context.m_database = db.get();
      EXPECT_TRUE(hatch->worldDraw(&draw));
      // The front of the log is read only when the check fails, and then the log has an entry.
      EXPECT_TRUE(draw.log.empty()) << draw.log.front();
      EXPECT_FALSE(implOfHatch(hatch)->m_cacheValid);
      EXPECT_EQ(1e10, implOfHatch(hatch)->m_evaluationMark);
    }
    db->setFILLMODE(true);
    OdStaticRxObject<RecordingWorldDraw> draw;
    draw.m_context.m_database = db.get();
    EXPECT_TRUE(hatch->worldDraw(&draw));
    EXPECT_EQ(solid ? 0 : 10, countOf(draw.log, "polyline 2"));
    EXPECT_EQ(solid ? 1 : 0, countOf(draw.log, "shell"));
  }
}

// The dashes are evaluated again only for a finer deviation than they were made for: 0.01 and
// then 0.1 evaluate once, 0.001 again, and 0 (no deviation) never once drawn.
TEST_F(HatchTest, OnlyAFinerDeviationEvaluatesAgain)
{
  OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0);
  OdDbHatchImpl* impl = implOfHatch(hatch);
  struct Step
  {
    double deviation;
    bool evaluates;
    double stored;
  };
  // Traced through the stored mark: it starts at 1e10, so 0.01 evaluates and is stored; 0.1 is
  // coarser and changes nothing; 0.001 is finer and replaces it; 0 is no request; and 0.001 again
  // equals the mark, which is not finer.
  const Step steps[] = {{0.01, true, 0.01}, {0.1, false, 0.01}, {0.001, true, 0.001}, {0.0, false, 0.001},
                        {0.001, false, 0.001}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.deviation);
    // A copy shares the dashes' buffer: an evaluation that empties and refills them gives the
    // hatch a buffer of its own.
    const OdArray<OdGePoint2d> before = impl->m_strokeStartPoints;
    OdStaticRxObject<DeviationDraw> draw;
    draw.m_deviation = step.deviation;
    EXPECT_TRUE(hatch->worldDraw(&draw));
    EXPECT_EQ(10, countOf(draw.log, "polyline 2"));
    EXPECT_EQ(step.stored, impl->m_evaluationMark);
    // While the copy holds the old buffer, a new one cannot get the same address, so equal
    // pointers mean that nothing was evaluated. Before the first step the array is empty, and the
    // second condition keeps two empty arrays from counting as an unchanged result.
    EXPECT_EQ(!step.evaluates, before.getPtr() == impl->m_strokeStartPoints.getPtr() && !before.isEmpty());
  }
}

// ---- pattern, gradient and background ------------------------------------------------------

TEST_F(HatchTest, SolidNamesNeedThePredefinedTypeAndASuffixSetsTheStyle)
{
  TestDatabase db;
  OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0);
  EXPECT_THROW(hatch->setPattern(OdDbHatch::kUserDefined, OD_T("SOLID")), OdError);
  // The name counts as SOLID despite its leading underscore and lower case. A solid fill has no
  // pattern lines, so asking for definition 0 and setting a scale or a spacing are refused.
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("_solid"));
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_EQ(0, hatch->numPatternDefinitions());
  double a, x, y, ox, oy;
  OdArray<double> dashes;
  EXPECT_THROW(hatch->getPatternDefinitionAt(0, a, x, y, ox, oy, dashes), OdError);
  EXPECT_THROW(hatch->setPatternScale(2.0), OdError);
  EXPECT_THROW(hatch->setPatternSpace(2.0), OdError);

  // Looking up ANSI31 needs a database, so the hatch is added before its pattern changes. The
  // solid name above did without one.
  db.add(hatch.get());
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("ANSI31,_O"));
  EXPECT_FALSE(hatch->isSolidFill());
  EXPECT_EQ(OdString(OD_T("ANSI31")), hatch->patternName());
  EXPECT_EQ(OdDbHatch::kOuter, hatch->hatchStyle());
  ASSERT_EQ(1, hatch->numPatternDefinitions());
  hatch->getPatternDefinitionAt(0, a, x, y, ox, oy, dashes);
  EXPECT_NEAR(kPi / 4, a, 1e-12);
  // The lines are 0.125 apart at 45 degrees. The offset is that distance turned with the line,
  // (-0.125 sin 45, 0.125 cos 45), about (-0.088, 0.088).
  EXPECT_NEAR(-0.125 * std::sin(kPi / 4), ox, 1e-12);
  EXPECT_NEAR(0.125 * std::cos(kPi / 4), oy, 1e-12);
  EXPECT_THROW(hatch->getPatternDefinitionAt(1, a, x, y, ox, oy, dashes), OdError);
  try {
    hatch->setPattern(OdDbHatch::kPreDefined, OD_T("NO_SUCH_PATTERN"));
    ADD_FAILURE() << "no lines must be refused";
  } catch (const OdError& e) {
    EXPECT_EQ(eBadNameForHatchPattern, e.code());
  }
  // The exception does not undo the call: the hatch keeps the unknown name and has lost its former
  // lines. A caller that catches it must set a valid pattern again.
  EXPECT_EQ(OdString(OD_T("NO_SUCH_PATTERN")), hatch->patternName());
  EXPECT_EQ(0, hatch->numPatternDefinitions());
}

TEST_F(HatchTest, APredefinedPatternOutsideADatabaseHasNoDatabase)
{
  OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0);
  try {
    hatch->setPattern(OdDbHatch::kPreDefined, OD_T("ANSI31"));
    ADD_FAILURE();
  } catch (const OdError& e) {
    // The name is valid, so this error must come from the missing database and not from the
    // lookup.
    EXPECT_EQ(eNoDatabase, e.code());
  }
}

TEST_F(HatchTest, ADoubledUserPatternCrossesItsLinesAndAZeroScaleLeavesNone)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kUserDefined, OD_T("_USER"));
  hatch->setPatternScale(2.0);
  hatch->setPatternDouble(true);
  // The setters rebuild the lines of a user-defined pattern at once, so each call here sees the
  // last setting. Scale 2 makes the spacing 2, and doubling adds the same family turned by 90
  // degrees, which takes the offset (0, 2) to (-2, 0).
  const OdArray<OdHatchPatternLine> lines = hatch->getPatternLines();
  ASSERT_EQ(2u, lines.size());
  EXPECT_NEAR(0.0, lines[0].m_angle, 1e-12);
  EXPECT_TRUE(lines[0].m_offset.isEqualTo(OdGeVector2d(0, 2)));
  EXPECT_NEAR(kPi / 2, lines[1].m_angle, 1e-12);
  EXPECT_TRUE(lines[1].m_offset.isEqualTo(OdGeVector2d(-2, 0)));
  hatch->setOriginPoint(OdGePoint2d(3, 4));
  EXPECT_EQ(OdGePoint2d(3, 4), hatch->originPoint());
  hatch->setPatternAngle(kPi / 2);
  // The origin point becomes the base of the lines and does not turn with the angle; only the
  // offset does.
  EXPECT_TRUE(hatch->getPatternLines()[0].m_basePoint.isEqualTo(OdGePoint2d(3, 4)));
  EXPECT_TRUE(hatch->getPatternLines()[0].m_offset.isEqualTo(OdGeVector2d(-2, 0)));
  hatch->setPatternScale(0.0);
  EXPECT_EQ(0, hatch->numPatternDefinitions());
  OdDbHatchPtr predefined = OdDbHatch::createObject();
  // The type is set in the field because setPattern would need a database for a predefined name.
  // Doubling is refused for this type.
  implOfHatch(predefined)->m_patternType = OdDbHatch::kPreDefined;
  EXPECT_THROW(predefined->setPatternDouble(true), OdError);
}

TEST_F(HatchTest, ThePatternManagerReadsACustomFileAndKnowsTheBuiltInSets)
{
  OdHatchPatternManagerPtr manager = odCreateHatchPatternManager();
  OdArray<OdHatchPatternLine> lines;
  EXPECT_EQ(eInvalidInput, manager->getPattern(0, OD_T("X"), 0, lines));
  // Names are found regardless of case. JIS_LC_20 is found with 1 as the third argument and not
  // with 0, so that argument selects between separate sets.
  ASSERT_EQ(eOk, manager->getPattern(1, OD_T("brick"), 0, lines));
  EXPECT_EQ(3u, lines.size());
  ASSERT_EQ(eOk, manager->getPattern(1, OD_T("JIS_LC_20"), 1, lines));
  EXPECT_EQ(2u, lines.size());
  EXPECT_EQ(eBadNameForHatchPattern, manager->getPattern(1, OD_T("JIS_LC_20"), 0, lines));
  EXPECT_EQ(2u, lines.size()) << "a failed lookup leaves the lines alone";

  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  // The text exercises what the reader has to skip: a byte order mark, a comment line, a
  // description after the name, carriage returns and a comment behind the numbers. A line holds
  // the angle in degrees, the base point, the offset and then the dashes, which may be missing.
  const std::string text =
      "\xEF\xBB\xBF; a comment\r\n*MINE, two families\r\n90, 1,2, 0,0.5, 0.25,-0.125 ; tail\r\n0, 0,0, 0,1\r\n";
  stream->putBytes(text.data(), OdUInt32(text.size()));
  stream->rewind();
  // The result counts patterns, not lines: one pattern with two line families.
  EXPECT_EQ(1, odAddHatchPatterns(manager.get(), stream.get(), 2, 0));
  ASSERT_EQ(eOk, manager->getPattern(2, OD_T("mine"), 0, lines));
  EXPECT_NE(eOk, manager->getPattern(2, OD_T("OTHER"), 0, lines));
  ASSERT_EQ(2u, lines.size());
  EXPECT_NEAR(kPi / 2, lines[0].m_angle, 1e-12);
  EXPECT_EQ(OdGePoint2d(1, 2), lines[0].m_basePoint);
  EXPECT_EQ(OdGeVector2d(0, 0.5), lines[0].m_offset);
  ASSERT_EQ(2u, lines[0].m_dashes.size());
  EXPECT_EQ(-0.125, lines[0].m_dashes[1]);
  EXPECT_TRUE(lines[1].m_dashes.isEmpty());
  OdArray<OdString> names;
  ASSERT_EQ(eOk, manager->listPatternNames(2, 0, names));
  ASSERT_EQ(1u, names.size());
  EXPECT_EQ(OdString(OD_T("MINE")), names[0]);
  // Type 0 is refused here by an exception, while getPattern above returns eInvalidInput for it.
  EXPECT_THROW(manager->addPattern(0, OD_T("X"), lines, 0), OdError);
}

TEST_F(HatchTest, GradientColoursTakeTwoEndsAndBlendHalfwayRoundingUp)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdCmColor colors[3];
  colors[0].setRGB(255, 0, 0);
  colors[1].setRGB(0, 0, 255);
  // The value arrays run beside the colours. Two colours must lie at 0 and 1, so half is invalid
  // input, while three colours are refused as not implemented even though their values are in
  // order.
  const double ends[] = {0.0, 1.0}, half[] = {0.0, 0.5}, three[] = {0.0, 0.5, 1.0};
  EXPECT_THROW(hatch->setGradientColors(2, colors, ends), OdError);  // not a gradient
  EXPECT_THROW(hatch->setGradientShift(1.0), OdError);
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  hatch->setGradientColors(2, colors, ends);
  for (auto bad : {std::make_pair(2u, half), std::make_pair(3u, three)}) {
    try {
      hatch->setGradientColors(bad.first, colors, bad.second);
      ADD_FAILURE();
    } catch (const OdError& e) {
      EXPECT_EQ(bad.first == 3 ? eNotImplementedYet : eInvalidInput, e.code());
    }
  }
  OdCmColor blend;
  // Halfway between 255 and 0 is 127.5, which becomes 128 in red and in blue. That the blend still
  // runs between the first two colours shows that the refused calls above left them in place.
  hatch->evaluateGradientColorAt(0.5, blend);
  EXPECT_EQ(0xC2, blend.colorMethod());
  EXPECT_EQ(128, blend.red());
  EXPECT_EQ(0, blend.green());
  EXPECT_EQ(128, blend.blue());
  EXPECT_THROW(hatch->evaluateGradientColorAt(1.5, blend), OdError);

  int kind = -1;
  bool inverted = false;
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("INVCURVED"));
  hatch->gradientKind(kind, inverted);
  // The prefix INV sets the flag and the rest of the name picks the kind.
  EXPECT_EQ(3, kind);
  EXPECT_TRUE(inverted);
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("curved"));
  hatch->gradientKind(kind, inverted);
  EXPECT_EQ(0, kind);
  EXPECT_FALSE(inverted);
}

TEST_F(HatchTest, TheBackgroundColourLivesInItsExtendedData)
{
  TestDatabase db(true);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  db.add(hatch.get());
  // Without a stored colour the answer is the method 0xC8, no colour at all, and not black. A
  // colour set by RGB comes back with the method 0xC2.
  EXPECT_EQ(0xC8, hatch->backgroundColor().colorMethod());
  OdCmColor color;
  color.setRGB(10, 20, 30);
  hatch->setBackgroundColor(color);
  const OdCmColor back = hatch->backgroundColor();
  EXPECT_EQ(0xC2, back.colorMethod());
  EXPECT_EQ(20, back.green());
}

TEST_F(HatchTest, ASolidFillExplodesIntoSolidsInItsPlaneAndAPatternIntoLines)
{
  OdDbHatchPtr solid = squareHatch(OdGePoint2d(0, 0), 10.0, true);
  implOfHatch(solid)->m_elevation = 2.0;
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, solid->explode(parts));
  ASSERT_FALSE(parts.isEmpty());
  // The sum of the pieces' areas checks the cover without fixing how the square is divided. A gap
  // makes it smaller than 100 and an overlap larger.
  double area = 0.0;
  for (const OdRxObjectPtr& part : parts) {
    OdDbSolidPtr piece = OdDbSolid::castFrom(part.get());
    ASSERT_FALSE(piece.isNull());
    const OdGePoint3d p0 = piece->getPointAt(0), p1 = piece->getPointAt(1), p2 = piece->getPointAt(2),
                      p3 = piece->getPointAt(3);
    for (const OdGePoint3d& p : {p0, p1, p2, p3}) EXPECT_NEAR(2.0, p.z, 1e-9);
    // In the hatch's plane, facing as the hatch does.
    EXPECT_TRUE(static_cast<OdDbSolidImpl*>(OdDbObjectImpl::getImpl(piece.get()))->m_normal.isEqualTo(solid->normal()));
    // Corners 0, 1, 3, 2 run round the face; a triangle repeats its last corner.
    area += std::fabs((p1 - p0).crossProduct(p3 - p0).z) / 2 + std::fabs((p3 - p0).crossProduct(p2 - p0).z) / 2;
  }
  // Each piece counts as the triangles 0, 1, 3 and 0, 3, 2. When corner 3 repeats corner 2 the
  // second has no area, so the same formula serves triangles and quadrilaterals.
  EXPECT_NEAR(100.0, area, 1e-6);

  parts.clear();
  ASSERT_EQ(eOk, squareHatch(OdGePoint2d(0, 0), 10.0)->explode(parts));
  EXPECT_EQ(10u, parts.size());
  for (const OdRxObjectPtr& part : parts) EXPECT_FALSE(OdDbLine::castFrom(part.get()).isNull());

  parts.clear();
  OdDbHatchPtr empty = OdDbHatch::createObject();
  // A solid fill without loops has no area to divide, so the explode is refused and the array
  // stays empty.
  empty->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  EXPECT_EQ(eCanNotExplodeEntity, empty->explode(parts));
  EXPECT_TRUE(parts.isEmpty());
}

TEST_F(HatchTest, ADefinitionGivenInPatternSpaceIsPlacedAndComesBackUnplaced)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setOriginPoint(OdGePoint2d(5, -1));
  OdHatchPatternLine line;
  line.m_angle = 0.25;
  line.m_basePoint.set(1, 2);
  line.m_offset.set(0.5, 1);
  line.m_dashes.push_back(2.0);
  line.m_dashes.push_back(-1.0);
  OdArray<OdHatchPatternLine> lines;
  lines.push_back(line);
  // Angle 0.5 and scale 3 are applied to lines given unturned at size 1, and the suffix _I is
  // taken off the name and sets the style.
  hatch->setPatternDefinition(OdDbHatch::kCustomDefined, OD_T("MINE,_I"), 0.5, 3.0, lines, OdGePoint2d(5, -1));
  EXPECT_EQ(OdString(OD_T("MINE")), hatch->patternName());
  EXPECT_EQ(OdDbHatch::kIgnore, hatch->hatchStyle());
  const OdHatchPatternLine placed = hatch->getPatternLines()[0];
  // The angles add, 0.25 + 0.5 = 0.75. The dash 2 becomes 6, and the offset grows from about 1.118
  // to 3.354. The length is compared because the offset is turned as well.
  EXPECT_NEAR(0.75, placed.m_angle, 1e-12);
  EXPECT_EQ(6.0, placed.m_dashes[0]);
  EXPECT_NEAR(3.0 * OdGeVector2d(0.5, 1).length(), placed.m_offset.length(), 1e-12);
  // Taking the lines back to pattern space has to undo origin, angle and scale exactly in reverse,
  // so the values given above return, the origin (5, -1) included.
  const OdHatchPatternLine back = hatch->getPatternLinesInPatternSpace()[0];
  EXPECT_NEAR(0.25, back.m_angle, 1e-12);
  EXPECT_TRUE(back.m_basePoint.isEqualTo(OdGePoint2d(1, 2)));
  EXPECT_TRUE(back.m_offset.isEqualTo(OdGeVector2d(0.5, 1)));
  EXPECT_NEAR(-1.0, back.m_dashes[1], 1e-12);
  EXPECT_THROW(hatch->setPatternDefinition(OdDbHatch::kCustomDefined, OD_T("SOLID"), 0, 1, lines, OdGePoint2d()),
               OdError);
}

TEST_F(HatchTest, AHatchInADatabaseKeepsToTheHostsMaximumHatchDensity)
{
  TestDatabase db;
  OdDbHatchPtr hatch = squareHatch(OdGePoint2d(0, 0), 10.0);
  db.add(hatch.get());
  OdDbHostAppServices* host = db.database()->appServices();
  ASSERT_NE(nullptr, host);
  // The limit belongs to the host and not to the hatch, so the old value is kept and put back at
  // the end for later users of the same host.
  const OdInt32 was = host->getMAXHATCHDENSITY();
  host->setMAXHATCHDENSITY(9);
  EXPECT_EQ(0, hatch->numHatchLines());
  host->setMAXHATCHDENSITY(10);
  // The refused evaluation also counts as a valid cache. A higher limit alone would leave the
  // hatch at 0 lines, so the cache has to be dropped before it is asked again.
  implOfHatch(hatch)->invalidateCache();
  EXPECT_EQ(10, hatch->numHatchLines());
  host->setMAXHATCHDENSITY(was);
}

// The hatches of a drawing share one budget of pattern lines: two squares whose patterns need
// 600,000 lines each fit one of them; the second is drawn (and exploded) as its outline instead
// of vanishing, and the first keeps its lines.
TEST_F(HatchTest, TheHatchesOfADrawingShareOneBudgetOfPatternLines)
{
  TestDatabase db;
  OdDbHostAppServices* host = db.database()->appServices();
  ASSERT_NE(nullptr, host);
  const OdInt32 was = host->getMAXHATCHDENSITY();
  // Far above the 600,000 lines of one square, so the limit for a single hatch cannot be what
  // stops the second one.
  host->setMAXHATCHDENSITY(10000000);
  OdDbHatchPtr first = squareHatch(OdGePoint2d(0, 0), 600.0), second = squareHatch(OdGePoint2d(1000, 0), 600.0);
  for (const OdDbHatchPtr& hatch : {first, second}) {
    // Side 600 divided by a spacing of 0.001 gives 600,000 lines. The patterns are changed before
    // the hatches are added and before anything evaluates them.
    implOfHatch(hatch)->m_patternLines[0].m_offset = OdGeVector2d(0, 0.001);
    db.add(hatch.get());
  }
  OdRxObjectPtrArray parts;
  // The order matters: the hatch evaluated first takes its share of the budget, and the second
  // finds too little left.
  ASSERT_EQ(eOk, first->explode(parts));
  EXPECT_EQ(600000u, parts.size());
  parts.clear();
  ASSERT_EQ(eOk, second->explode(parts));
  ASSERT_FALSE(parts.isEmpty());
  EXPECT_GT(10u, parts.size()) << "the outline, not the pattern";
  OdGeExtents3d outline;
  for (const OdRxObjectPtr& part : parts) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(part.get());
    OdGeExtents3d one;
    ASSERT_FALSE(entity.isNull());
    ASSERT_EQ(eOk, entity->getGeomExtents(one));
    // The union of the parts' boxes must be exactly the square from (1000, 0) to (1600, 600),
    // which holds however many parts make up the outline.
    outline.addExt(one);
  }
  EXPECT_TRUE(outline.minPoint().isEqualTo(OdGePoint3d(1000, 0, 0))) << outline.minPoint().x;
  EXPECT_TRUE(outline.maxPoint().isEqualTo(OdGePoint3d(1600, 600, 0))) << outline.maxPoint().x;
  host->setMAXHATCHDENSITY(was);
}

// A non-uniform scale: transformBy refuses it, the transformed copy turns the bulged polyline
// loop into elliptical arcs with perpendicular axes and the circular arc edge into one too.
TEST_F(HatchTest, TransformedCopyUnderANonUniformScaleMakesEllipticalArcs)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  // Two vertices with bulge 1 each are two half circles, together the unit circle about the
  // origin. The second loop is a unit circle about (10, 0), so the area is pi + pi.
  OdArray<OdGePoint2d> points;
  points.push_back(OdGePoint2d(1, 0));
  points.push_back(OdGePoint2d(-1, 0));
  OdArray<double> bulges;
  bulges.push_back(1.0);
  bulges.push_back(1.0);
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, bulges));
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(new OdGeCircArc2d(OdGePoint2d(10, 0), 1.0));
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, edges));
  double area = 0;
  ASSERT_EQ(eOk, hatch->getArea(area));
  EXPECT_NEAR(2 * kPi, area, 1e-9);
  // Scaling x by 2 (and mirroring) after a turn: the images' axes are not those of the matrix.
  for (const double sx : {2.0, -2.0}) {
    SCOPED_TRACE(sx);
    // The rotation acts first and the scaling after it. A circle stays a circle under the turn, so
    // its image has radii 2 and 1 along the world axes, whereas the images of the original axes
    // are no longer perpendicular.
    const OdGeMatrix3d m =
        OdGeMatrix3d::scaling(sx, 1.0, 1.0) * OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis);
    EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, hatch->transformBy(m));
    // The refused transformation must leave the hatch as it was, because the next lines and the
    // next pass use it again.
    EXPECT_TRUE(hatch->loopTypeAt(0) & OdDbHatch::kPolyline);
    OdDbEntityPtr copy;
    ASSERT_EQ(eOk, hatch->getTransformedCopy(m, copy));
    OdDbHatchPtr moved = OdDbHatch::castFrom(copy.get());
    ASSERT_FALSE(moved.isNull());
    // A bulge can describe only a circular arc, so the copy's first loop has to become an edge
    // loop of two arcs, one for each former segment.
    EXPECT_FALSE(moved->loopTypeAt(0) & OdDbHatch::kPolyline);
    for (int loop = 0; loop < 2; ++loop) {
      SCOPED_TRACE(loop);
      OdArray<OdGeCurve2d*> got;
      ASSERT_EQ(eOk, moved->getLoopAt(loop, got));
      ASSERT_EQ(loop ? 1u : 2u, got.size());
      for (OdGeCurve2d* edge : got) {
        ASSERT_EQ(OdGe::kEllipArc2d, edge->type());
        const OdGeEllipArc2d& e = static_cast<const OdGeEllipArc2d&>(*edge);
        EXPECT_NEAR(2.0, e.majorRadius(), 1e-9);
        EXPECT_NEAR(1.0, e.minorRadius(), 1e-9);
        EXPECT_NEAR(0.0, e.majorAxis().dotProduct(e.minorAxis()), 1e-9);
        // The axis may point either way along x, above all in the mirrored pass, so its sign is
        // left out.
        EXPECT_NEAR(1.0, std::fabs(e.majorAxis().x), 1e-9);  // along the scaled x axis
      }
      // The ends are the original ends mapped by the matrix.
      if (loop == 0) {
        const OdGeEllipArc2d& e = static_cast<const OdGeEllipArc2d&>(*got[0]);
        // The ends are compared with the mapped vertices in their order, so an arc that runs
        // backwards after mirroring would fail although its shape is right.
        const OdGePoint3d start = OdGePoint3d(1, 0, 0).transformBy(m),
                          end = OdGePoint3d(-1, 0, 0).transformBy(m);
        EXPECT_TRUE(e.startPoint().isEqualTo(OdGePoint2d(start.x, start.y)))
            << e.startPoint().x << " " << e.startPoint().y;
        EXPECT_TRUE(e.endPoint().isEqualTo(OdGePoint2d(end.x, end.y)))
            << e.endPoint().x << " " << e.endPoint().y;
      }
    }
    ASSERT_EQ(eOk, moved->getArea(area));
    EXPECT_NEAR(4 * kPi, area, 1e-5);  // elliptical areas come from samples
  }
  // A similarity keeps the polyline loop and its circular arc.
  OdDbEntityPtr copy;
  // The scale is the same in all directions, so circles stay circles and neither loop has to
  // change its kind.
  ASSERT_EQ(eOk, hatch->getTransformedCopy(OdGeMatrix3d::scaling(3.0), copy));
  OdDbHatchPtr moved = OdDbHatch::castFrom(copy.get());
  EXPECT_TRUE(moved->loopTypeAt(0) & OdDbHatch::kPolyline);
  OdArray<OdGeCurve2d*> kept;
  ASSERT_EQ(eOk, moved->getLoopAt(1, kept));
  ASSERT_EQ(1u, kept.size());
  EXPECT_EQ(OdGe::kCircArc2d, kept[0]->type());
}

}  // namespace
