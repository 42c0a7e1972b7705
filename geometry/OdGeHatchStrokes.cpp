// The sweep-line hatch stroker, its span rules, the fill shell and the pattern dash generator.
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeSweepLine.h"
#include "geometry/OdHatchPatternLine.h"
#include "runtime/OdError.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// Marks the end of the stroke positions: a list source returns it when no entry is left, and the
// stroker stops its walk on it.
const double kInfinity = std::numeric_limits<double>::infinity();
}

// ---- Edge records and orderings ----

OdGeSwLnEdge::OdGeSwLnEdge(double ax0, double ay0, double ax1, double ay1)
    : x0(ax0), y0(ay0), x1(ax1), y1(ay1), slope(ax1 == ax0 ? DBL_MAX : (ay1 - ay0) / (ax1 - ax0))
{
}

// Outside the edge's x range the nearer end's y is returned, so the line is not extended. On a
// vertical edge s = x0 gives y0, because the DBL_MAX slope is multiplied by zero.
double OdGeSwLnEdge::valueAt(double s) const
{
  if (s > x1) return y1;
  if (s < x0) return y0;
  return y0 + (s - x0) * slope;
}

bool OdGeSwLnEdge::isCollinearWith(const OdGeSwLnEdge& o, double tol) const
{
  // Compares slopes and the y values at x = 0. The edges (0,1)-(2,3) and (4,5)-(6,7) both have
  // slope 1 and intercept 1, so they are collinear although they lie apart.
  return std::fabs(slope - o.slope) <= tol && std::fabs((y0 - slope * x0) - (o.y0 - o.slope * o.x0)) <= tol;
}

// Finds the crossing strictly inside both edges. The point is written before the range test, so it
// may be set although the result is false.
bool OdGeSwLnEdge::intersectWith(const OdGeSwLnEdge& b, OdGePoint2d& point, double tol) const
{
  const double ax = x1 - x0, ay = y1 - y0, bx = b.x1 - b.x0, by = b.y1 - b.y0;
  const double k = ay * bx - ax * by;
  // A zero-length edge also ends here, which keeps the divisions by squared lengths below from
  // dividing by zero.
  if (k == 0.0) return false;
  // The left side is the squared sine of the angle between the edges; nearly parallel ones count
  // as not crossing.
  if (k * k / (bx * bx + by * by) / (ax * ax + ay * ay) <= tol * tol) return false;
  // s is the fraction along this edge. For (0,0)-(2,2) and (0,2)-(2,0), k = 8 and s = 4 / 8 = 0.5,
  // giving the point (1,1).
  const double s = (bx * (b.y0 - y0) - by * (b.x0 - x0)) / k;
  point.set(x0 + ax * s, y0 + ay * s);
  return odGeIsBetween(x0, point.x, x1) && odGeIsBetween(y0, point.y, y1) && odGeIsBetween(b.x0, point.x, b.x1) &&
         odGeIsBetween(b.y0, point.y, b.y1);
}

// Strictly between in either direction, or all three equal. The equal case lets a horizontal or
// vertical edge pass on its constant coordinate: (1,2,3) and (2,2,2) pass, (1,1,3) does not.
bool odGeIsBetween(double a, double b, double c)
{
  return (a < b && b < c) || (c < b && b < a) || (a == b && b == c);
}

// Orders by x, and by y only when the x values agree within the tolerance.
bool OdGeSwLnPointLess::less(const OdGePoint2d& a, const OdGePoint2d& b, double tol)
{
  return b.x - a.x > tol || (std::fabs(a.x - b.x) < tol && b.y - a.y > tol);
}

// Orders two edges from low to high at the sweep position. Where their heights agree within
// valueTol, the slope decides, and the direction of that test depends on where they meet relative
// to the current point.
bool OdGeSwLnEdgeLess::operator()(int a, int b) const
{
  const OdGeSwLnEdge& ea = (*edges)[a];
  const OdGeSwLnEdge& eb = (*edges)[b];
  const double va = ea.valueAt(point[0]), vb = eb.valueAt(point[0]);
  if (vb - va > valueTol) return true;
  if (va - vb > valueTol) return false;
  const double py = point[1];
  double d;
  // Left of a meeting point the steeper rising edge is the lower one, right of it the upper one.
  // Edges meeting above the point, or at it while the phase is not 1, take the left order; those
  // meeting below it, or at it in phase 1, take the right order. With slopes 1 and -1 meeting at
  // the point, the edge of slope 1 comes first until the phase becomes 1.
  if ((va - py > valueTol && vb - py > valueTol) || (!(py - va > valueTol && py - vb > valueTol) && *phase != 1))
    d = ea.slope - eb.slope;
  else
    d = eb.slope - ea.slope;
  // Slopes closer than slopeTol make neither edge less than the other, so the two are equivalent
  // in the ordering.
  return d > slopeTol;
}

// ---- Stroke positions ----

OdGeHatchStrokes::~OdGeHatchStrokes() = default;

OdGeEqualStepHatchStrokes::OdGeEqualStepHatchStrokes(double base, double step) : m_step(step) { baseValue = base; }

double OdGeEqualStepHatchStrokes::firstStroke(double from)
{
  // The first position base + n * step at or after from, for a positive step. With base 1, step 2
  // and from 4, floor(-1.5) = -2 gives 1 + 4 = 5.
  return baseValue - std::floor((baseValue - from) / m_step) * m_step;
}

double OdGeEqualStepHatchStrokes::nextStroke(double current) { return current + m_step; }

OdGeNonEqualStepHatchStrokes::OdGeNonEqualStepHatchStrokes(double base, const OdGeDoubleArray& positions)
    : m_positions(positions), m_currentIndex(-1)
{
  baseValue = base;
}

// Takes the first entry in list order that is not below from, so the positions must be ascending.
// The index kept here is where nextStroke goes on.
double OdGeNonEqualStepHatchStrokes::firstStroke(double from)
{
  for (OdUInt32 i = 0; i < m_positions.length(); ++i)
    if (m_positions[i] >= from) {
      m_currentIndex = OdInt32(i);
      return m_positions[i];
    }
  m_currentIndex = -1;
  return kInfinity;
}

// Ignores its argument and steps the stored index. After a failed firstStroke that index is -1 and
// the next call would start at entry 0, so a caller must stop at infinity, as strokeStrip does.
double OdGeNonEqualStepHatchStrokes::nextStroke(double)
{
  if (OdUInt32(m_currentIndex + 1) >= m_positions.length()) return kInfinity;
  return m_positions[OdUInt32(++m_currentIndex)];
}

// ---- Span rules ----

namespace
{
// The part an edge plays in the span walk: a boundary edge toggles inside and outside, a text box
// edge opens or closes its loop's box, and an ignored edge changes nothing.
enum Role
{
  kIgnored,
  kBoundary,
  kTextBox
};

Role edgeRole(OdInt32 type, OdInt32 style)
{
  const OdInt32 c = type & (kOdGeLoopExternal | kOdGeLoopTextbox | kOdGeLoopOutermost);
  const bool textbox = (c & kOdGeLoopTextbox) != 0;
  const bool external = (c & kOdGeLoopExternal) != 0, outermost = (c & kOdGeLoopOutermost) != 0;
  // The normal style lets every loop take part, so nested loops alternate. The outer style keeps
  // external and outermost loops, and the ignore style needs the external flag.
  switch (style) {
  case kOdGeHatchNormal:
    return textbox ? kTextBox : kBoundary;
  case kOdGeHatchOuter:
    if (!external && !outermost) return kIgnored;
    return textbox ? kTextBox : kBoundary;
  case kOdGeHatchIgnore:
    if (c == 25 || !external) return kIgnored;  // 1, 9 and 17 take part
    return textbox ? kTextBox : kBoundary;
  default:
    return kIgnored;
  }
}
}  // namespace

// Walks the active edges from low to high and pairs the ones that bound hatched stretches.
// Boundary edges A B C D give the spans (A,B) and (C,D). With a text box loop crossing at T1 and
// T2 between A and B, the spans are (A,T1) and (T2,B).
void odGeCollectSpans(const OdInt32Array& active, OdArray<OdGeSwLnSpan>& spans, const OdInt32Array& edgeLoops,
                      const OdInt32Array& loopTypes, bool fillShell, OdInt32 style)
{
  if (style != kOdGeHatchNormal && style != kOdGeHatchOuter && style != kOdGeHatchIgnore) return;
  const OdUInt32 count = active.length();
  bool inside = false;
  OdInt32 start = -1;
  OdInt32Array openBoxes;
  for (OdUInt32 visit = 0; visit < count; ++visit) {
    const OdInt32 e = active[visit];
    const OdInt32 loop = edgeLoops.at(OdUInt32(e));
    const OdInt32 type = loopTypes.at(OdUInt32(loop));
    // Loops that are not closed have no area to fill. Under the normal style a duplicate loop
    // would toggle inside and outside once more, so filling skips it too.
    if (fillShell && ((type & kOdGeLoopNotClosed) || ((type & kOdGeLoopDuplicate) && style == kOdGeHatchNormal)))
      continue;
    switch (edgeRole(type, style)) {
    case kBoundary:
      // An odd number of edges cannot pair up, so stroking skips a boundary edge in the middle: of
      // five, number 2 is left out and (0,1) and (3,4) remain.
      if (style == kOdGeHatchNormal && !fillShell && (count & 1) && visit == count / 2) break;
      // Within an open text box no span is written, yet inside still toggles, so the state is
      // right once the box closes.
      if (inside && openBoxes.isEmpty()) spans.append(OdGeSwLnSpan(start, e));
      inside = !inside;
      start = e;
      break;
    case kTextBox: {
      OdUInt32 at = 0;
      if (!openBoxes.find(loop, at)) {
        if (openBoxes.isEmpty() && inside) spans.append(OdGeSwLnSpan(start, e));
        openBoxes.append(loop);
      } else {
        // Replacing the entry by the last one changes the order, which is harmless because only
        // membership and emptiness are tested.
        openBoxes[at] = openBoxes.last();
        openBoxes.removeLast();
        // Hatching may resume only at the upper edge of the last open box; overlapping boxes act
        // as one gap.
        if (openBoxes.isEmpty()) start = e;
      }
      break;
    }
    case kIgnored:
      break;
    }
  }
}

// ---- Fill shell ----

void odGeTriangulateStrip(const OdInt32Array& active, const OdArray<OdGeSwLnEdge>& edges, const OdInt32Array& edgeLoops,
                          double s0, double s1, OdInt32 style, const OdGeTolerance& tol, OdGeHatchFillShell& shell,
                          const OdInt32Array& loopTypes)
{
  const double eq = tol.equalPoint();
  // Strips no wider than the tolerance add nothing; the negated form rejects NaN as well.
  if (!(s1 - eq > s0)) return;
  OdArray<OdGeSwLnSpan> spans;
  odGeCollectSpans(active, spans, edgeLoops, loopTypes, true, style);
  for (OdUInt32 i = 0; i < spans.length(); ++i) {
    const OdGeSwLnEdge& lo = edges.at(OdUInt32(spans[i].lower));
    const OdGeSwLnEdge& up = edges.at(OdUInt32(spans[i].upper));
    // Corner heights: e and f are the lower and upper edge at s0, g and h the same at s1.
    const double e = lo.valueAt(s0), f = up.valueAt(s0), g = lo.valueAt(s1), h = up.valueAt(s1);
    const bool leftOpen = std::fabs(e - f) > eq, rightOpen = std::fabs(g - h) > eq;
    if (!(e < f) && !(g < h)) continue;
    const OdInt32 a = OdInt32(shell.vertices.length());
    shell.vertices.append(OdGePoint3d(s0, e, 0.0));
    // On a side where the edges meet, both corners share one vertex and the strip piece becomes a
    // single triangle.
    OdInt32 b = a;
    if (leftOpen) {
      b = OdInt32(shell.vertices.length());
      shell.vertices.append(OdGePoint3d(s0, f, 0.0));
    }
    const OdInt32 c = OdInt32(shell.vertices.length());
    shell.vertices.append(OdGePoint3d(s1, g, 0.0));
    OdInt32 d = c;
    if (rightOpen) {
      d = OdInt32(shell.vertices.length());
      shell.vertices.append(OdGePoint3d(s1, h, 0.0));
    }
    // Each face adds a count of 3, three vertex indices and three flags for the sides p-q, q-r and
    // r-p. odGeRestoreBoundaryEdgeVisibility relies on the flags following the face order.
    auto face = [&shell](OdInt32 p, OdInt32 q, OdInt32 r, bool v0, bool v1, bool v2) {
      shell.faces.append(3);
      shell.faces.append(p);
      shell.faces.append(q);
      shell.faces.append(r);
      shell.edgeVisibility.append(v0);
      shell.edgeVisibility.append(v1);
      shell.edgeVisibility.append(v2);
    };
    // The side a-b is the cut at s0 and stays hidden. The side b-c is the diagonal when the right
    // side is open, otherwise the upper edge and visible. The side c-a is the lower edge.
    if (leftOpen) face(a, b, c, false, !rightOpen, true);
    // The side c-b is the hidden diagonal, or the visible lower edge when the left side is closed.
    // The side b-d is the upper edge and d-c the hidden cut at s1.
    if (rightOpen) face(c, b, d, !leftOpen, true, false);
  }
}

// Shows the strip cuts that lie on real boundary segments. Segments of constant x never become
// sweep edges, so triangulation hides the face sides on them; here those sides are matched by
// their end points and made visible.
void odGeRestoreBoundaryEdgeVisibility(const OdArray<OdGeLineSeg2d>& segments, OdGeHatchFillShell& shell,
                                       const OdGeTolerance& tol)
{
  const double eqP = tol.equalPoint(), eqV = tol.equalVector();
  struct Cross
  {
    OdGePoint2d a, b;
  };
  OdArray<Cross, OdMemoryAllocator<Cross>> cross;
  if (segments.isEmpty()) return;
  double minX = segments[0].startPoint().x, maxX = minX;
  for (OdUInt32 i = 0; i < segments.length(); ++i) {
    const OdGePoint2d a = segments[i].startPoint(), b = segments[i].endPoint();
    if (std::fabs(b.x - a.x) < eqP && std::fabs(b.y - a.y) > eqV) {
      cross.append(Cross{a, b});
      minX = std::min(minX, std::min(a.x, b.x));
      maxX = std::max(maxX, std::max(a.x, b.x));
    }
  }
  if (cross.isEmpty()) return;
  // About one bucket per 50 segments, between 1 and 100: 1000 segments give 20 buckets, 30 give
  // one.
  int n = std::min(100, std::max(1, int(cross.length() / 50)));
  double width = (maxX - minX) / n;
  // A very narrow range falls back to one bucket of at least 0.0001, which keeps the reciprocal
  // finite.
  if (!(width >= 0.0001)) {
    n = 1;
    width = std::max(maxX - minX, 0.0001);
  }
  const double inv = 1.0 / width;
  // Clamps to 0..n-1, so positions at or beyond either end still have a bucket.
  auto bucketOf = [&](double x) {
    const double k = (x - minX) * inv;
    if (!(k > 0.0)) return 0;
    return k >= n - 1 ? n - 1 : int(k);
  };
  // Per bucket the cross segments in entry order, with their matched flags shared.
  OdArray<OdInt32Array> buckets;
  buckets.resize(OdUInt32(n));
  OdBoolArray matched;
  matched.resize(cross.length(), false);
  for (OdUInt32 i = 0; i < cross.length(); ++i) {
    int lo = bucketOf(std::min(cross[i].a.x, cross[i].b.x)), hi = bucketOf(std::max(cross[i].a.x, cross[i].b.x));
    hi = std::max(hi, lo);
    for (int k = lo; k <= hi; ++k) buckets[OdUInt32(k)].append(OdInt32(i));
  }
  auto near = [eqP](const OdGePoint3d& p, const OdGePoint2d& q) {
    return std::fabs(p.x - q.x) < eqP && std::fabs(p.y - q.y) < eqP;
  };
  OdUInt32 edge = 0;
  const OdInt32Array& faces = shell.faces;
  // The list is a run of counts, each followed by that many vertex indices; edge runs on across
  // faces, in step with the visibility flags.
  for (OdUInt32 f = 0; f < faces.length();) {
    // A negative count is read by its magnitude.
    const OdUInt32 count = OdUInt32(std::abs(faces[f]));
    for (OdUInt32 k = 0; k < count; ++k, ++edge) {
      if (edge >= shell.edgeVisibility.length()) return;
      if (shell.edgeVisibility[edge]) continue;
      const OdGePoint3d& p = shell.vertices.at(OdUInt32(faces.at(f + 1 + k)));
      // The modulo closes the face: the last side returns to its first vertex.
      const OdGePoint3d& q = shell.vertices.at(OdUInt32(faces.at(f + 1 + (k + 1) % count)));
      if (!(std::fabs(q.x - p.x) < eqP && std::fabs(q.y - p.y) > eqV)) continue;
      int lo = bucketOf(p.x), hi = std::max(bucketOf(q.x), lo);
      bool found = false;
      for (int b = lo; b <= hi && !found; ++b) {
        const OdInt32Array& bucket = buckets[OdUInt32(b)];
        for (OdUInt32 j = 0; j < bucket.length() && !found; ++j) {
          const OdUInt32 s = OdUInt32(bucket[j]);
          // A boundary segment reveals one face side at most; a second side at the same place
          // stays as it is.
          if (matched[s]) continue;
          if ((near(p, cross[s].a) && near(q, cross[s].b)) || (near(p, cross[s].b) && near(q, cross[s].a))) {
            matched[s] = true;
            shell.edgeVisibility[edge] = true;
            found = true;
          }
        }
      }
    }
    f += count + 1;
  }
}

// ---- The stroker ----

namespace
{
// Turns sweep events into output. Two consecutive events bound a strip, and the status passed with
// the later one supplies its edges, ordered from low to high. Each strip is either triangulated
// into the shell or stroked.
class StrokeCatcher : public OdGeSwLnEventCatcher
{
public:
  bool firstEvent = true;
  bool fillShell = false;
  const OdArray<OdGeSwLnEdge>* edges = nullptr;
  const OdInt32Array* edgeLoops = nullptr;
  const OdInt32Array* loopTypes = nullptr;
  double previous = 0.0;
  OdInt32 style = 0;
  OdGeHatchStrokes* strokes = nullptr;
  OdArray<OdGeLineSeg2d>* out = nullptr;
  OdGeIntPairArray* pairs = nullptr;
  const OdInt32Array* sources = nullptr;
  OdGeHatchFillShell* shell = nullptr;
  OdGeTolerance tol;
  bool axisY = false;

  void catchEvent(const double* point, const OdGeSwLnStatus& status, const OdArray<OdGeSwLnEntry>&) override
  {
    const double s1 = point[0];
    // The first event only sets the left bound; there is no strip before it.
    if (!firstEvent) {
      if (fillShell) {
        if (shell && s1 - tol.equalPoint() > previous) {
          status.getSegments(m_active);
          odGeTriangulateStrip(m_active, *edges, *edgeLoops, previous, s1, style, tol, *shell, *loopTypes);
        }
      } else {
        strokeStrip(status, previous, s1);
      }
    }
    firstEvent = false;
    previous = s1;
  }

private:
  OdInt32Array m_active;
  OdArray<OdGeSwLnSpan> m_spans;

  void strokeStrip(const OdGeSwLnStatus& status, double s0, double s1)
  {
    const double eq = tol.equalPoint();
    const double c = strokes->firstStroke(s0);
    // Leaves before the status is read when no position lies below s1; an infinite position ends
    // here too.
    if (!(c < s1) || s0 > c + eq) return;
    status.getSegments(m_active);
    m_spans.clear();
    odGeCollectSpans(m_active, m_spans, *edgeLoops, *loopTypes, false, style);
    for (OdUInt32 i = 0; i < m_spans.length(); ++i) {
      const OdGeSwLnEdge& lo = (*edges)[OdUInt32(m_spans[i].lower)];
      const OdGeSwLnEdge& up = (*edges)[OdUInt32(m_spans[i].upper)];
      // Every span walks all positions of the strip: a list source restarts its walk here.
      double p = i == 0 ? c : strokes->firstStroke(s0);
      while (p <= s1) {
        const double a = lo.valueAt(p), b = up.valueAt(p);
        // Where the two edges meet, the stroke would be no longer than the tolerance and is
        // dropped.
        if (a < b && b - a > eq) {
          // Swaps the coordinates back, since the edges were built with x and y exchanged.
          if (axisY)
            out->append(OdGeLineSeg2d(OdGePoint2d(a, p), OdGePoint2d(b, p)));
          else
            out->append(OdGeLineSeg2d(OdGePoint2d(p, a), OdGePoint2d(p, b)));
          // One pair goes with each stroke. The edge numbers are translated through sources
          // because segments that were left out shift them against the caller's list.
          if (pairs)
            pairs->append(std::make_pair((*sources)[OdUInt32(m_spans[i].lower)], (*sources)[OdUInt32(m_spans[i].upper)]));
        }
        const double q = strokes->nextStroke(p);
        if (q == kInfinity || !(q > p)) break;  // a step lost in rounding would never end
        p = q;
      }
    }
  }
};
}  // namespace

// Sorts the segments into sweep edges, runs the sweep with a StrokeCatcher and collects strokes or
// fill faces. The sweep runs along x, so strokes have constant x; axisY exchanges the coordinates
// on the way in and, for strokes, on the way out.
void odGeGetHatchStrokes(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                         const OdInt32Array& loopTypes, OdGeHatchStrokes* strokes, OdInt32 style, bool fillShell,
                         OdArray<OdGeLineSeg2d>& outSegments, const OdGeTolerance& tol, OdGeIntPairArray* pairs,
                         OdGeHatchFillShell* shell, bool axisY)
{
  outSegments.clear();
  const OdUInt32 n = segments.length();
  if (segmentLoops.length() < n) throw OdError(eInvalidInput);
  OdArray<OdGeSwLnSegment> edges;  // the sweep's records: x0 <= x1
  OdArray<OdGeSwLnEdge> records;
  OdInt32Array edgeLoops, sources;
  edges.reserve(n);
  records.reserve(n);
  edgeLoops.reserve(n);
  if (pairs) sources.reserve(n);
  if (fillShell && shell) {
    shell->vertices.setGrowLength(-100);
    shell->faces.setGrowLength(-100);
    shell->edgeVisibility.setGrowLength(-100);
  }
  const double eq = tol.equalPoint();
  for (OdUInt32 i = 0; i < n; ++i) {
    OdGePoint2d a = segments[i].startPoint(), b = segments[i].endPoint();
    if (axisY) {
      std::swap(a.x, a.y);
      std::swap(b.x, b.y);
    }
    // valueAt clamps by x0 and x1, so the left end must come first.
    if (a.x > b.x) std::swap(a, b);
    if (!(b.x - a.x >= eq)) continue;  // along the strokes: no edge
    // An infinite end passes the length test above and has to be caught here.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
    const OdGeSwLnEdge e(a.x, a.y, b.x, b.y);
    // The four lists grow together, so one edge number serves them all; a segment must therefore
    // be refused before the first append.
    records.append(e);
    edges.append(OdGeSwLnSegment{e.x0, e.y0, e.x1, e.y1, e.slope});
    edgeLoops.append(segmentLoops[i]);
    if (pairs) sources.append(OdInt32(i));
  }
  // Checked before the sweep because the span walk uses these numbers as indices into loopTypes.
  // Loops of dropped segments are not checked.
  for (OdUInt32 i = 0; i < edgeLoops.length(); ++i)
    if (edgeLoops[i] < 0 || OdUInt32(edgeLoops[i]) >= loopTypes.length()) throw OdError(eInvalidIndex);
  StrokeCatcher catcher;
  catcher.fillShell = fillShell;
  catcher.edges = &records;
  catcher.edgeLoops = &edgeLoops;
  catcher.loopTypes = &loopTypes;
  catcher.style = style;
  catcher.strokes = strokes;
  catcher.out = &outSegments;
  catcher.pairs = pairs;
  catcher.sources = &sources;
  catcher.shell = shell;
  catcher.tol = tol;
  catcher.axisY = axisY;
  // Positions may be null only when filling, which does not use them.
  if (!fillShell && !strokes) throw OdError(eInvalidInput);
  odGeSweepLine(catcher, edges, OdGeSwLnTolerances{tol.equalVector(), tol.equalPoint()});
  if (fillShell && shell) {
    shell->vertices.setPhysicalLength(shell->vertices.length());
    shell->faces.setPhysicalLength(shell->faces.length());
    shell->edgeVisibility.setPhysicalLength(shell->edgeVisibility.length());
    // Takes the original segments, since the ones it looks for were dropped from the records, and
    // runs last because it needs all faces.
    odGeRestoreBoundaryEdgeVisibility(segments, *shell, tol);
  }
}

// Strokes at constant x, so the positions are x values.
void odGeGetHatchStrokesX(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                          const OdInt32Array& loopTypes, OdGeHatchStrokes* strokes, OdInt32 style, bool fillShell,
                          OdArray<OdGeLineSeg2d>& outSegments, const OdGeTolerance& tol, OdGeIntPairArray* pairs,
                          OdGeHatchFillShell* shell)
{
  odGeGetHatchStrokes(segments, segmentLoops, loopTypes, strokes, style, fillShell, outSegments, tol, pairs, shell,
                      false);
}

// Strokes at constant y, so the positions are y values.
void odGeGetHatchStrokesY(const OdArray<OdGeLineSeg2d>& segments, const OdInt32Array& segmentLoops,
                          const OdInt32Array& loopTypes, OdGeHatchStrokes* strokes, OdInt32 style, bool fillShell,
                          OdArray<OdGeLineSeg2d>& outSegments, const OdGeTolerance& tol, OdGeIntPairArray* pairs,
                          OdGeHatchFillShell* shell)
{
  odGeGetHatchStrokes(segments, segmentLoops, loopTypes, strokes, style, fillShell, outSegments, tol, pairs, shell,
                      true);
}

// ---- Pattern dashes ----

OdGeHatchDashTaker::~OdGeHatchDashTaker() = default;

// Draws each family of pattern lines: turns the boundary until the lines run along y, strokes it,
// cuts the strokes into dashes and turns these back for the taker. Returns 0 or an error code;
// dashes handed over before an error stay with the taker.
OdInt32 odGeGetHatchDashes(const OdArray<OdHatchPatternLine>& patternLines, const OdArray<OdGeLineSeg2d>& segments,
                           const OdInt32Array& segmentLoops, const OdInt32Array& loopTypes, const OdGeTolerance& tol,
                           OdInt32 style, OdUInt32 maxLines, OdGeHatchDashTaker& taker)
{
  const double eq = tol.equalPoint();
  // Whatever the host allows, a family never gets more than ten million lines: beyond that the
  // strokes alone would not fit in memory.
  const double lineLimit = std::min(double(maxLines), 1e7);
  OdArray<OdGeLineSeg2d> rotated;
  rotated.resize(segments.length());
  for (OdUInt32 fi = 0; fi < patternLines.length(); ++fi) {
    const OdHatchPatternLine& line = patternLines[fi];
    // Turns the line direction to 90 degrees. For angle 0 the offset (0,2) becomes (-2,0), so its
    // x is the spacing and its y the shift along the line.
    const double w = 1.5707963267948966 - line.m_angle;
    OdGePoint2d b = line.m_basePoint;
    b.rotateBy(w, OdGePoint2d::kOrigin);
    OdGeVector2d o = line.m_offset;
    o.rotateBy(w);
    if (!(std::fabs(o.x) > 1e-10)) continue;  // no spacing (or not a number): nothing to draw
    const OdGeDoubleArray& dashes = line.m_dashes;
    double patternLength = 0.0;
    for (OdUInt32 k = 0; k < dashes.length(); ++k) patternLength += std::fabs(dashes[k]);
    // Reversing the whole offset keeps the same set of lines and gives the positive step the
    // stroke source needs.
    if (o.x < 0.0) o = -o;
    double minX = 1e10, maxX = -1e10;
    for (OdUInt32 i = 0; i < segments.length(); ++i) {
      OdGePoint2d s = segments[i].startPoint(), e = segments[i].endPoint();
      s.rotateBy(w, OdGePoint2d::kOrigin);
      e.rotateBy(w, OdGePoint2d::kOrigin);
      rotated[i].set(s, e);
      minX = std::min(minX, std::min(s.x, e.x));
      maxX = std::max(maxX, std::max(s.x, e.x));
    }
    const double lineCount = std::ceil((maxX - minX) / o.x);
    // Width 100 at spacing 0.5 makes 200 lines. The negated test also refuses a NaN count.
    if (!(lineCount <= lineLimit)) return eHatchIsTooDenseIgnoring;
    OdArray<OdGeLineSeg2d> strokes;
    strokes.reserve(OdUInt32(std::min(lineCount, 65536.0)) + 1);
    // The remainder names the same line positions with a smaller number: 7 at spacing 2 becomes 1.
    OdGeEqualStepHatchStrokes positions(std::fmod(b.x, o.x), o.x);
    try {
      odGeGetHatchStrokesX(rotated, segmentLoops, loopTypes, &positions, style, false, strokes, tol);
    } catch (const OdError& err) {
      return err.code();
    }
    // No dashes, or a total length within the tolerance, means unbroken lines; this also keeps a
    // zero pattern length out of the divisions below.
    const bool solid = !(eq < patternLength);
    if (!solid) {
      // The repeats of the pattern along all lines of the family are bounded like the lines.
      double repeats = 0.0;
      for (OdUInt32 i = 0; i < strokes.length(); ++i)
        repeats += (strokes[i].endPoint().y - strokes[i].startPoint().y) / patternLength + 1.0;
      if (!(repeats <= 100.0 * lineLimit)) return eHatchIsTooDenseIgnoring;
    }
    auto back = [w](double x, double y) {
      OdGePoint2d p(x, y);
      return p.rotateBy(-w, OdGePoint2d::kOrigin);
    };
    for (OdUInt32 i = 0; i < strokes.length(); ++i) {
      const double x = strokes[i].startPoint().x;
      const double t0 = strokes[i].startPoint().y, t1 = strokes[i].endPoint().y;
      if (std::fabs(x - minX) <= 1e-10 || std::fabs(x - maxX) <= 1e-10) continue;  // touches at an extreme
      if (solid) {
        if (!taker.takeDash(back(x, t0), back(x, t1))) return eExtendedError;
        continue;
      }
      // The line's number in its family, counted from the full base point. Each step shifts the
      // pattern by o.y: base (0,0), offset (2,0.5) and x = 6 give k = 3 and phase 1.5.
      const double k = std::floor((x - b.x) / o.x + 0.5);
      const double phase = b.y + k * o.y;
      // Moves back by whole patterns to a start at or before t0: phase 1.5, t0 = 4 and length 2
      // give 1.5 + 2 = 3.5.
      double r = phase - std::ceil((phase - t0) / patternLength) * patternLength;
      while (r < t1) {
        const double before = r;
        for (OdUInt32 j = 0; j < dashes.length(); ++j) {
          const double d = dashes[j];
          // Negative entries are gaps: nothing is drawn, but r still advances by their size.
          if (d >= 0.0) {
            // Clips the dash to the stroke: with t0 = 4, a dash of length 1 from 3.5 is drawn from
            // 4 to 4.5.
            const double s = std::min(t1, std::max(t0, r));
            const OdGePoint2d ps = back(x, s);
            if (d > eq) {
              const double e = std::max(t0, std::min(t1, r + d));
              const OdGePoint2d pe = back(x, e);
              // A dash wholly outside the stroke is clipped to two equal points and dropped.
              if (!ps.isEqualTo(pe, tol) && !taker.takeDash(ps, pe)) return eExtendedError;
            } else if (!taker.takeDash(ps, ps)) {
              return eExtendedError;
            }
          }
          r += std::fabs(d);
        }
        if (!(r > before)) break;  // a pattern lost in rounding would never end
      }
    }
  }
  return 0;
}
