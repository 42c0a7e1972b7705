// Planar region booleans: the edges of both operands are cut where they meet, each piece is
// kept or dropped by where it lies in the other operand, and the pieces kept are chained into
// loops that nest into faces.
#include "modeler/geometry/OdModelerPlanarBoolean.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace
{
// Edge pairs met while cutting and classifying: the work stays bounded for any input.
const double kMaxEdgePairs = 4e7;
const double kPi = 3.14159265358979323846;

double cross(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// The corners of both operands, those nearer than the tolerance made one.
class CornerPool
{
public:
  explicit CornerPool(double tolerance) : m_tolerance(tolerance) {}

  int idOf(const OdGePoint2d& p)
  {
    const std::int64_t cx = cellOf(p.x), cy = cellOf(p.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto found = m_cells.find(key(cx + dx, cy + dy));
        if (found == m_cells.end()) continue;
        for (int id : found->second)
          if (m_points[size_t(id)].distanceTo(p) <= m_tolerance) return id;
      }
    const int id = int(m_points.size());
    m_points.push_back(p);
    m_cells[key(cx, cy)].push_back(id);
    return id;
  }
  const OdGePoint2d& point(int id) const { return m_points[size_t(id)]; }

private:
  std::int64_t cellOf(double v) const
  {
    const double cell = std::floor(v / (2.0 * m_tolerance));
    return std::int64_t(std::max(-1e15, std::min(1e15, cell)));
  }
  static std::uint64_t key(std::int64_t x, std::int64_t y)
  {
    return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ (std::uint64_t(y) + 0x632BE59BD9B4E019ull);
  }
  double m_tolerance;
  std::vector<OdGePoint2d> m_points;
  std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

struct Segment
{
  OdGePoint2d p, q;
  std::vector<double> cuts;  // parameters along p -> q where the other operand meets it
};

typedef std::pair<int, int> Edge;  // corner ids, from -> to

// The loops of an operand as segments, each face's outer loop counter-clockwise and its holes
// clockwise.
std::vector<Segment> segmentsOf(const std::vector<OdPlanarFace>& faces)
{
  std::vector<Segment> out;
  for (const OdPlanarFace& face : faces) {
    size_t outer = 0;
    for (size_t i = 1; i < face.size(); ++i)
      if (std::fabs(odPlanarLoopArea2(face[i])) > std::fabs(odPlanarLoopArea2(face[outer]))) outer = i;
    for (size_t i = 0; i < face.size(); ++i) {
      const OdPlanarLoop& loop = face[i];
      const bool forward = (odPlanarLoopArea2(loop) > 0.0) == (i == outer);
      const size_t n = loop.size();
      for (size_t k = 0; k < n; ++k) {
        Segment s;
        s.p = forward ? loop[k] : loop[(n - k) % n];
        s.q = forward ? loop[(k + 1) % n] : loop[(2 * n - k - 1) % n];
        out.push_back(s);
      }
    }
  }
  return out;
}

// The parameter of the point nearest p on the segment, when it is within the tolerance of it.
bool projectOnto(const Segment& s, const OdGePoint2d& p, double tolerance, double& t)
{
  const OdGeVector2d d = s.q - s.p;
  const double length2 = d.dotProduct(d);
  if (length2 <= 0.0) return false;
  t = (p - s.p).dotProduct(d) / length2;
  if (t < 0.0 || t > 1.0) return false;
  return (s.p + d * t).distanceTo(p) <= tolerance;
}

// Cuts both segments where they cross, touch or overlap.
void cutEachOther(Segment& a, Segment& b, double tolerance)
{
  double t;
  // Ends on the other segment: touches, T-junctions and the ends of overlaps.
  if (projectOnto(a, b.p, tolerance, t)) a.cuts.push_back(t);
  if (projectOnto(a, b.q, tolerance, t)) a.cuts.push_back(t);
  if (projectOnto(b, a.p, tolerance, t)) b.cuts.push_back(t);
  if (projectOnto(b, a.q, tolerance, t)) b.cuts.push_back(t);
  const OdGeVector2d r = a.q - a.p, s = b.q - b.p;
  const double d = cross(r, s);
  if (std::fabs(d) <= 1e-12 * r.length() * s.length()) return;  // parallel: the ends did it
  const OdGeVector2d w = b.p - a.p;
  const double ta = cross(w, s) / d, tb = cross(w, r) / d;
  if (ta > 0.0 && ta < 1.0 && tb > 0.0 && tb < 1.0) {
    a.cuts.push_back(ta);
    b.cuts.push_back(tb);
  }
}

// The pieces of the segments between their cuts, as edges between corners; a piece and its
// reverse in one operand (two of its faces side by side) cancel.
std::vector<Edge> piecesOf(std::vector<Segment>& segments, CornerPool& pool)
{
  std::map<Edge, int> count;
  std::vector<Edge> order;
  for (Segment& s : segments) {
    s.cuts.push_back(0.0);
    s.cuts.push_back(1.0);
    std::sort(s.cuts.begin(), s.cuts.end());
    int from = -1;
    for (double t : s.cuts) {
      const int id = pool.idOf(t <= 0.0 ? s.p : t >= 1.0 ? s.q : s.p + (s.q - s.p) * t);
      if (from >= 0 && id != from) {
        const Edge e(from, id), back(id, from);
        auto reverse = count.find(back);
        if (reverse != count.end() && reverse->second > 0) {
          --reverse->second;
        } else {
          if (++count[e] == 1) order.push_back(e);
        }
      }
      from = id;
    }
  }
  std::vector<Edge> out;
  for (const Edge& e : order)
    for (int k = count[e]; k > 0; --k) out.push_back(e);
  return out;
}

// The winding number of the edges about the point.
int windingAbout(const std::vector<Edge>& edges, const CornerPool& pool, const OdGePoint2d& m)
{
  int winding = 0;
  for (const Edge& e : edges) {
    const OdGePoint2d& p = pool.point(e.first);
    const OdGePoint2d& q = pool.point(e.second);
    if (p.y <= m.y) {
      if (q.y > m.y && cross(q - p, m - p) > 0.0) ++winding;
    } else if (q.y <= m.y && cross(q - p, m - p) < 0.0) {
      --winding;
    }
  }
  return winding;
}

enum Place
{
  kOutside,
  kInside,
  kSameEdge,      // the other operand has this edge, the same way
  kOppositeEdge,  // the other operand has this edge, the other way
};

std::vector<Place> placesOf(const std::vector<Edge>& edges, const std::vector<Edge>& other, const CornerPool& pool)
{
  std::set<Edge> others(other.begin(), other.end());
  std::vector<Place> out;
  for (const Edge& e : edges) {
    if (others.count(e)) {
      out.push_back(kSameEdge);
    } else if (others.count(Edge(e.second, e.first))) {
      out.push_back(kOppositeEdge);
    } else {
      const OdGePoint2d m = pool.point(e.first) + (pool.point(e.second) - pool.point(e.first)) * 0.5;
      out.push_back(windingAbout(other, pool, m) != 0 ? kInside : kOutside);
    }
  }
  return out;
}

// The kept edges chained into loops, each turning as sharply left as it can where several go
// on from one corner (the area kept is on the left of every edge).
bool chainLoops(const std::vector<Edge>& edges, const CornerPool& pool, std::vector<OdPlanarLoop>& loops)
{
  std::unordered_map<int, std::vector<size_t>> outgoing;
  for (size_t i = 0; i < edges.size(); ++i) outgoing[edges[i].first].push_back(i);
  std::vector<bool> used(edges.size(), false);
  for (size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    OdPlanarLoop loop;
    size_t current = first;
    used[first] = true;
    for (size_t steps = 0;; ++steps) {
      if (steps > edges.size()) return false;
      const Edge& e = edges[current];
      loop.push_back(pool.point(e.first));
      const OdGeVector2d back = pool.point(e.first) - pool.point(e.second);
      size_t best = edges.size();
      double bestTurn = 0.0;
      for (size_t next : outgoing[e.second]) {
        if (used[next] && next != first) continue;
        const OdGeVector2d ahead = pool.point(edges[next].second) - pool.point(edges[next].first);
        // Clockwise from the way back, in (0, 2 pi]: the smallest is the sharpest left turn.
        double turn = -std::atan2(cross(back, ahead), back.dotProduct(ahead));
        if (turn <= 0.0) turn += 2.0 * kPi;
        if (best == edges.size() || turn < bestTurn) {
          best = next;
          bestTurn = turn;
        }
      }
      if (best == edges.size()) return false;
      if (best == first) break;
      used[best] = true;
      current = best;
    }
    loops.push_back(loop);
  }
  return true;
}

// The loop without the corners where it goes straight on.
OdPlanarLoop withoutStraightCorners(const OdPlanarLoop& loop, double tolerance)
{
  OdPlanarLoop out = loop;
  bool changed = true;
  while (changed && out.size() > 2) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() > 2; ++i) {
      const OdGePoint2d& previous = out[(i + out.size() - 1) % out.size()];
      const OdGePoint2d& next = out[(i + 1) % out.size()];
      const OdGeVector2d chord = next - previous;
      const double length = chord.length();
      if (length <= 0.0) continue;
      const double offset = std::fabs(cross(chord, out[i] - previous)) / length;
      if (offset <= tolerance && (out[i] - previous).dotProduct(chord) > 0.0 && (next - out[i]).dotProduct(chord) > 0.0) {
        out.erase(out.begin() + std::ptrdiff_t(i));
        changed = true;
      }
    }
  }
  return out;
}

bool inside(const OdPlanarLoop& loop, const OdGePoint2d& m)
{
  bool in = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const OdGePoint2d &p = loop[i], &q = loop[j];
    if ((p.y > m.y) != (q.y > m.y) && m.x < (q.x - p.x) * (m.y - p.y) / (q.y - p.y) + p.x) in = !in;
  }
  return in;
}
}  // namespace

double odPlanarLoopArea2(const OdPlanarLoop& loop)
{
  double twice = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const OdGePoint2d& p = loop[i];
    const OdGePoint2d& q = loop[(i + 1) % loop.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice;
}

bool odPlanarBoolean(int operation, const std::vector<OdPlanarFace>& a, const std::vector<OdPlanarFace>& b,
                     double tolerance, std::vector<OdPlanarFace>& out, std::string& reason)
{
  out.clear();
  if (operation < kPlanarUnion || operation > kPlanarSubtraction) {
    reason = "no such boolean operation";
    return false;
  }
  std::vector<Segment> sa = segmentsOf(a), sb = segmentsOf(b);
  const double total = double(sa.size()) + double(sb.size());
  if (total * total > kMaxEdgePairs) {
    reason = "the regions have too many edges";
    return false;
  }
  for (Segment& x : sa)
    for (Segment& y : sb) cutEachOther(x, y, tolerance);
  CornerPool pool(tolerance);
  const std::vector<Edge> ea = piecesOf(sa, pool), eb = piecesOf(sb, pool);
  const std::vector<Place> pa = placesOf(ea, eb, pool), pb = placesOf(eb, ea, pool);
  std::vector<Edge> kept;
  for (size_t i = 0; i < ea.size(); ++i) {
    const Place p = pa[i];
    if ((operation == kPlanarUnion && (p == kOutside || p == kSameEdge)) ||
        (operation == kPlanarIntersection && (p == kInside || p == kSameEdge)) ||
        (operation == kPlanarSubtraction && (p == kOutside || p == kOppositeEdge)))
      kept.push_back(ea[i]);
  }
  for (size_t i = 0; i < eb.size(); ++i) {
    const Place p = pb[i];
    if (operation == kPlanarUnion && p == kOutside) kept.push_back(eb[i]);
    if (operation == kPlanarIntersection && p == kInside) kept.push_back(eb[i]);
    if (operation == kPlanarSubtraction && p == kInside) kept.push_back(Edge(eb[i].second, eb[i].first));
  }
  std::vector<OdPlanarLoop> loops;
  if (!chainLoops(kept, pool, loops)) {
    reason = "the edges kept do not close into loops";
    return false;
  }
  std::vector<OdPlanarLoop> holes;
  for (const OdPlanarLoop& chained : loops) {
    const OdPlanarLoop loop = withoutStraightCorners(chained, tolerance);
    double perimeter = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) perimeter += loop[i].distanceTo(loop[(i + 1) % loop.size()]);
    const double area2 = odPlanarLoopArea2(loop);
    if (loop.size() < 3 || std::fabs(area2) <= tolerance * perimeter) continue;  // a sliver of no area
    if (area2 > 0.0)
      out.push_back(OdPlanarFace(1, loop));
    else
      holes.push_back(loop);
  }
  // Each hole goes into the smallest outer loop around it.
  for (const OdPlanarLoop& hole : holes) {
    const OdGePoint2d m = hole[0] + (hole[1] - hole[0]) * 0.5;
    size_t best = out.size();
    for (size_t i = 0; i < out.size(); ++i)
      if (inside(out[i][0], m) &&
          (best == out.size() || odPlanarLoopArea2(out[i][0]) < odPlanarLoopArea2(out[best][0])))
        best = i;
    if (best == out.size()) {
      out.clear();
      reason = "a hole of the result lies in no face";
      return false;
    }
    out[best].push_back(hole);
  }
  return true;
}
