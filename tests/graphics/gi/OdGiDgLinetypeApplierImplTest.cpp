// Tests of the design-file linetype applier: strokes, dots and symbols laid along curves.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGePolyline3d.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeApplierImpl.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "runtime/OdError.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// Checks how the applier lays a linetype definition along a curve by giving it a taker that writes
// each report down as text. Small builders make strokes and components, a test puts them in a
// definition, and the applier walks them over a polyline while the taker turns curve parameters
// into points. The order of the log counts, since whole lists are compared. The ids are small
// integers cast to pointers, which serve as non-null marks and are not dereferenced here.
OdDbStub* symbolId(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// The dash flag is what sets it apart from a gap; extra flags such as kRigid are added to it.
DgLinetypeStroke dash(double length, OdUInt32 flags = 0)
{
  DgLinetypeStroke s;
  s.m_flags = DgLinetypeStroke::kDash | flags;
  s.m_length = length;
  return s;
}
// Without kDash the stroke takes up length but reports nothing, so flags holds only extras such as
// kStretchable.
DgLinetypeStroke gap(double length, OdUInt32 flags = 0)
{
  DgLinetypeStroke s;
  s.m_flags = flags;
  s.m_length = length;
  return s;
}
// A stroke of no length that carries a start, end or vertex symbol.
DgLinetypeStroke endSymbol(OdUInt32 symbolFlags)
{
  DgLinetypeStroke s;
  s.m_symbolFlags = symbolFlags;
  s.m_symbolId = symbolId(7);
  return s;
}

// The 1.0 only marks the component as not continuous. The repeat comes from the strokes: dash 2
// and gap 1 repeat every 3.
DgLinetypeComponent component(std::initializer_list<DgLinetypeStroke> strokes, OdUInt32 flags = 0)
{
  DgLinetypeComponent c;
  c.m_flags = flags;
  c.m_length = 1.0;   // not continuous
  for (const DgLinetypeStroke& s : strokes) c.m_strokes.append(s);
  return c;
}

// What the applier reported, as points of the curve set last: "stroke (x,y) (x,y)", with
// " cut end (x,y)" and " cut start (x,y)" where cut; "dot (x,y)"; "symbol (x,y) (x,y)".
class LogTaker : public OdGiDgLinetypeApplierImpl::DgSegTaker
{
public:
  std::vector<std::string> log;
  // The default -1 never aborts, and 0 aborts at the first ask.
  int m_abortAfter = -1;   // asks answered false before one answers true
  void addDot(double t, const DgLinetypeStroke&) override { log.push_back("dot " + at(t)); }
  void addStroke(double a, double b, const DgLinetypeStroke&, const double* cutEnd, const double* cutStart) override
  {
    log.push_back("stroke " + at(a) + " " + at(b) + cuts(cutEnd, cutStart));
  }
  void addSymbol(double a, double b, const DgLinetypeStroke&, const double* cutEnd, const double* cutStart) override
  {
    log.push_back("symbol " + at(a) + " " + at(b) + cuts(cutEnd, cutStart));
  }
  void setCurve(const OdGeCurve3d* curve) override
  {
    // This must come before vertexLengths(), which looks at the stored curve to decide whether
    // there are lengths to fill.
    m_pCurve = curve;
    m_lengths.clear();
    if (!vertexLengths()) return;
    // The cast relies on the check above, which lets only a polyline through. The lengths are
    // running sums: vertices (0,0), (2,0), (2,0), (2,2) give 0, 2, 2, 4, and the repeated vertex
    // shows as two equal entries.
    const OdGePolyline3d& line = static_cast<const OdGePolyline3d&>(*curve);
    for (int i = 0; i < line.numVertices(); ++i)
      m_lengths.append(i == 0 ? 0.0 : m_lengths.last() + line.vertexAt(i).distanceTo(line.vertexAt(i - 1)));
  }
  const OdGeDoubleArray* vertexLengths() const override
  {
    return m_pCurve && m_pCurve->isKindOf(OdGe::kPolyline3d) ? &m_lengths : nullptr;
  }
  bool normal(OdGeVector3d& n) const override
  {
    n = OdGeVector3d::kZAxis;
    return false;
  }
  void prepareNormal() override {}
  // Asks are counted only while a limit is set, because the first condition cuts the expression
  // short. The count is not reset between curves.
  bool isAborted() const override { return m_abortAfter >= 0 && m_asked++ >= m_abortAfter; }

private:
  std::string at(double t) const
  {
    // Past the ends (of a polyline, parameterised by length) the end segment goes on.
    OdGeInterval interval;
    m_pCurve->getInterval(interval);
    // Clamping leaves a parameter within the curve exactly as it was, so the plain comparison
    // below is enough to tell whether it lies past an end.
    const double inside = std::min(std::max(t, interval.lowerBound()), interval.upperBound());
    OdGePoint3d p = m_pCurve->evalPoint(inside);
    if (t != inside) {
      const double back = t > inside ? inside - 1e-3 : inside + 1e-3;
      // The direction comes from a point 0.001 inside the curve and is scaled up to the overshoot.
      // On a line of length 10, t = 11.5 gives (10,0) plus 0.001 times 1.5 / 0.001, that is
      // (11.5,0). At the lower end the inner point lies ahead, so the result runs backwards.
      p += (p - m_pCurve->evalPoint(back)) * (std::fabs(t - inside) / 1e-3);
    }
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", clean(p.x), clean(p.y));
    return text;
  }
  // A null pointer means that this side is not cut. The end is written before the start, and the
  // expected texts depend on that order.
  std::string cuts(const double* cutEnd, const double* cutStart) const
  {
    std::string text;
    if (cutEnd) text += " cut end " + at(*cutEnd);
    if (cutStart) text += " cut start " + at(*cutStart);
    return text;
  }
  // Removes rounding residue so that texts can be compared: -1e-12 prints as 0, and other values
  // are rounded to six decimals.
  static double clean(double v) { return std::fabs(v) < 1e-9 ? 0.0 : std::round(v * 1e6) / 1e6; }
  // Not owned. Points are worked out while a report is being logged, so the curve needs to live
  // only as long as its apply call.
  const OdGeCurve3d* m_pCurve = nullptr;
  OdGeDoubleArray m_lengths;   // at the vertices of the polyline in hand
  mutable int m_asked = 0;
};

OdGePolyline3d polyline(std::initializer_list<OdGePoint3d> vertices)
{
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : vertices) points.append(p);
  return OdGePolyline3d(points);
}
// Starts at the origin and runs along x, so the x values in a log are distances along the curve.
OdGePolyline3d line(double length) { return polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(length, 0, 0)}); }

struct WalkCase
{
  const char* name;
  DgLinetypeComponent component;
  double length;
  std::vector<std::string> expected;
};

// Changes its own copy of the component. A length of 0 makes it continuous.
DgLinetypeComponent with(DgLinetypeComponent c, double phase, OdInt32 iterations = 0, double length = 1.0)
{
  c.m_phase = phase;
  c.m_iterations = iterations;
  c.m_length = length;
  return c;
}

// Positions 1, 2 and 3 are start, end and middle. The logged symbol spans its whole dash in each
// case, since the applier reports the dash's range and leaves the placing to the taker.
DgLinetypeStroke placed(DgLinetypeStroke s, OdInt32 position)
{
  s.m_symbolId = symbolId(3);
  s.m_symbolPosition = position;
  return s;
}
}  // namespace

TEST(DgLinetypeApplier, LaysComponentsAlongCurves)
{
  GraphicsKitScope kit;
  // Phase 2.5 in a repeat of 3 leaves 0.5 of the gap, so dashes start at 0.5, 3.5, 6.5 and 9.5,
  // the last cut at 10. Centred on 17, three dashes of 4 and two gaps of 2 make 16, and the
  // remaining 1 is split between the end dashes. Limited to 3 on 12, each iteration gets 4, so the
  // gap grows from 1 to 3; on 5 the three iterations already need 6, and nothing is stretched.
  const WalkCase cases[] = {
      {"continuous: the whole curve as the first stroke, even a gap", with(component({gap(1), dash(1)}), 0, 0, 0.0),
       10, {"stroke (0,0) (10,0)"}},
      {"phase 2.5 on dash 2 gap 1: a gap of 0.5 first, the skipped dash not drawn",
       with(component({dash(2), gap(1)}), 2.5), 10,
       {"stroke (0.5,0) (2.5,0)", "stroke (3.5,0) (5.5,0)", "stroke (6.5,0) (8.5,0)",
        "stroke (9.5,0) (11.5,0) cut end (10,0)"}},
      {"centred dash 4 gap 2 on 17: end dashes of 4.5, three iterations",
       component({dash(4), gap(2)}, DgLinetypeComponent::kCentred), 17,
       {"stroke (0,0) (4.5,0)", "stroke (6.5,0) (10.5,0)", "stroke (12.5,0) (17,0)"}},
      {"limited to 3 iterations: the stretchable gap grows to 3",
       with(component({dash(1), gap(1, DgLinetypeStroke::kStretchable)}, DgLinetypeComponent::kLimited), 0, 3), 12,
       {"stroke (0,0) (1,0)", "stroke (4,0) (5,0)", "stroke (8,0) (9,0)"}},
      {"limited, but the curve is too short for the count: not stretched",
       with(component({dash(1), gap(1, DgLinetypeStroke::kStretchable)}, DgLinetypeComponent::kLimited), 0, 3), 5,
       {"stroke (0,0) (1,0)", "stroke (2,0) (3,0)", "stroke (4,0) (5,0)"}},
      {"a rigid stroke stops the stretch",
       with(component({dash(1, DgLinetypeStroke::kRigid), gap(1, DgLinetypeStroke::kStretchable)},
                      DgLinetypeComponent::kLimited), 0, 3), 12,
       {"stroke (0,0) (1,0)", "stroke (2,0) (3,0)", "stroke (4,0) (5,0)", "stroke (6,0) (7,0)", "stroke (8,0) (9,0)",
        "stroke (10,0) (11,0)"}},
      {"shorter than one iteration: one, cut", component({dash(3), gap(1)}), 2,
       {"stroke (0,0) (3,0) cut end (2,0)"}},
      {"zero-length dashes are dots", component({dash(0), gap(1)}), 2.5, {"dot (0,0)", "dot (1,0)", "dot (2,0)"}},
      {"only gaps: nothing", component({gap(1)}), 3, {}},
      {"stroke symbols at start, end and middle of their dash",
       component({placed(dash(2), 1), gap(1), placed(dash(2), 2), gap(1), placed(dash(2), 3), gap(1)}), 9,
       {"stroke (0,0) (2,0)", "symbol (0,0) (2,0)", "stroke (3,0) (5,0)", "symbol (3,0) (5,0)",
        "stroke (6,0) (8,0)", "symbol (6,0) (8,0)"}},
      {"a stroke symbol past the end is cut with its dash", component({placed(dash(2), 3), gap(1)}), 4,
       {"stroke (0,0) (2,0)", "symbol (0,0) (2,0)", "stroke (3,0) (5,0) cut end (4,0)",
        "symbol (3,0) (5,0) cut end (4,0)"}},
      {"start and end symbols once per curve",
       component({dash(1), gap(1), endSymbol(DgLinetypeStroke::kSymbolAtStart),
                  endSymbol(DgLinetypeStroke::kSymbolAtEnd)}), 2,
       {"stroke (0,0) (1,0)", "symbol (0,0) (0,0)", "symbol (2,0) (2,0)"}},
      {"an offset component runs on the left",
       [] {
         DgLinetypeComponent c = component({dash(1), gap(1)});
         // The curve runs along +x, so its left is +y and the dash is expected at y = 0.5.
         c.m_offset = 0.5;
         return c;
       }(), 2, {"stroke (0,0.5) (1,0.5)"}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new taker and applier for each case keep logs and settings from carrying over.
    LogTaker taker;
    OdGiDgLinetypeApplierImpl applier(taker);
    DgLinetypeDefinition definition;
    definition.m_components.append(c.component);
    applier.setDefinition(&definition);
    const OdGePolyline3d curve = line(c.length);
    // True is expected even where nothing is reported, as with only gaps.
    EXPECT_TRUE(applier.apply(curve));
    EXPECT_EQ(c.expected, taker.log);
  }
}

// Segment mode on a polyline: each segment laid out on its own (a segment without length
// skipped), vertex symbols at interior vertices and start and end symbols once.
TEST(DgLinetypeApplier, SegmentModeRestartsAtVertices)
{
  GraphicsKitScope kit;
  LogTaker taker;
  OdGiDgLinetypeApplierImpl applier(taker);
  DgLinetypeDefinition definition;
  definition.m_components.append(component({dash(1.5), gap(1), endSymbol(DgLinetypeStroke::kSymbolAtStart),
                                            endSymbol(DgLinetypeStroke::kSymbolAtEnd),
                                            endSymbol(DgLinetypeStroke::kSymbolAtVertices)},
                                           DgLinetypeComponent::kSegmentMode));
  applier.setDefinition(&definition);
  // The repeated vertex makes a middle segment of no length. The dash starts again at (2,0)
  // instead of after the gap, and both coinciding interior vertices get a symbol, hence (2,0)
  // twice at the end of the log.
  const OdGePolyline3d curve =
      polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0)});
  EXPECT_TRUE(applier.apply(curve));
  const std::vector<std::string> expected = {"stroke (0,0) (1.5,0)", "stroke (2,0) (2,1.5)", "symbol (0,0) (0,0)",
                                             "symbol (2,2) (2,2)", "symbol (2,0) (2,0)", "symbol (2,0) (2,0)"};
  EXPECT_EQ(expected, taker.log);
  // Without vertex features (a circle, say) the same component is one curve, no vertex symbols.
  taker.log.clear();
  // The pattern now runs on through the corner: the dash ends at 1.5 and the gap at 2.5, which is
  // 0.5 up the second leg.
  applier.setVertexFeatures(false);
  EXPECT_TRUE(applier.apply(curve));
  EXPECT_EQ((std::vector<std::string>{"stroke (0,0) (1.5,0)", "stroke (2,0.5) (2,2)", "symbol (0,0) (0,0)",
                                      "symbol (2,2) (2,2)"}),
            taker.log);
}

// The walk is bounded: 50000 iterations are walked, 50001 fail the component; an abort stops it.
TEST(DgLinetypeApplier, WalksAreBounded)
{
  GraphicsKitScope kit;
  LogTaker taker;
  OdGiDgLinetypeApplierImpl applier(taker);
  DgLinetypeDefinition definition;
  // One iteration is 1 long, so the length of the line is also the number of iterations.
  definition.m_components.append(component({dash(0.5), gap(0.5)}));
  applier.setDefinition(&definition);
  EXPECT_TRUE(applier.apply(line(50000)));
  EXPECT_EQ(50000u, taker.log.size());
  taker.log.clear();
  // The extra half needs iteration 50001. The log stays empty, so the count is checked before
  // anything is reported.
  EXPECT_FALSE(applier.apply(line(50000.5)));
  EXPECT_TRUE(taker.log.empty());
  // The earlier walks left the ask count at 0, so the very first ask aborts. Gaps count as strokes
  // too, which is why ten strokes leave five dashes in the log.
  taker.m_abortAfter = 0;
  EXPECT_FALSE(applier.apply(line(100)));
  EXPECT_EQ(5u, taker.log.size()) << "asked at the tenth stroke";
}

// A definition's pattern length replaces the sum of the strokes of every component; a
// definition without components draws nothing; an unbounded curve is code 147.
TEST(DgLinetypeApplier, DefinitionPatternLengthAndBadInput)
{
  GraphicsKitScope kit;
  LogTaker taker;
  OdGiDgLinetypeApplierImpl applier(taker);
  DgLinetypeDefinition definition;
  applier.setDefinition(&definition);
  EXPECT_TRUE(applier.apply(line(8)));
  EXPECT_TRUE(taker.log.empty());
  // Added after setDefinition without setting it again: the applier reads the caller's definition
  // at each apply, so that object must outlive its use.
  definition.m_components.append(component({dash(1), gap(1)}));
  definition.m_components.append(component({dash(0.5), gap(0.5)}));
  // On a length of 8 this gives two iterations for each component, where their own sums of 2 and 1
  // would give four and eight. Only the count changes: strokes still follow one another at their
  // own lengths, so the second dashes start at 2 and at 1.
  definition.m_patternLength = 4.0;
  EXPECT_TRUE(applier.apply(line(8)));
  EXPECT_EQ((std::vector<std::string>{"stroke (0,0) (1,0)", "stroke (2,0) (3,0)", "stroke (0,0) (0.5,0)",
                                      "stroke (1,0) (1.5,0)"}),
            taker.log);
  const OdGeLine3d unbounded(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
  // An unbounded curve raises an error, unlike the curve without length below, for which apply
  // answers false.
  EXPECT_EQ(eDegenerateGeometry, resultOf([&] { applier.apply(unbounded); }));
  // A curve without length fails its component.
  EXPECT_FALSE(applier.apply(line(0)));
}
