// Planar region booleans: the edges of both operands are cut where they meet, each piece is
// kept or dropped by where it lies in the other operand, and the pieces kept are chained into
// loops that nest into faces.
#include "modeler/geometry/OdModelerPlanarBoolean.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace
{
// Edge pairs met while cutting and classifying: the work stays bounded for any input.
const double kMaxEdgePairs = 4e7;
const double kPi = 3.14159265358979323846;
const double kTurn = 2.0 * kPi;

double cross(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// Points nearer than the tolerance made one, each with an id.
class PointPool
{
public:
  explicit PointPool(double tolerance) : m_tolerance(tolerance) {}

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

// A straight segment from p to q, or an arc about c of radius r from the angle a0 through the
// signed sweep s (p and q its ends); t runs from 0 at p to 1 at q.
struct Segment
{
  OdGePoint2d p, q;
  bool arc = false;
  OdGePoint2d c;
  double r = 0.0, a0 = 0.0, s = 0.0;
  int source = -1;           // the caller's curve it is a piece of
  double stray = 0.0;        // how far the curve it stands for may stray from it
  std::vector<double> cuts;  // where the other operand meets it

  OdGePoint2d at(double t) const
  {
    if (t <= 0.0) return p;
    if (t >= 1.0) return q;
    if (!arc) return p + (q - p) * t;
    const double a = a0 + s * t;
    return OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  double length() const { return arc ? r * std::fabs(s) : p.distanceTo(q); }
  // The direction it runs in at t.
  OdGeVector2d tangent(double t) const
  {
    if (!arc) return q - p;
    const double a = a0 + s * t;
    return OdGeVector2d(-std::sin(a), std::cos(a)) * (s > 0.0 ? 1.0 : -1.0);
  }
  // The part from t0 to t1, its ends given.
  Segment part(double t0, double t1, const OdGePoint2d& from, const OdGePoint2d& to) const
  {
    Segment out = *this;
    out.cuts.clear();
    out.p = from;
    out.q = to;
    out.a0 = a0 + s * t0;
    out.s = s * (t1 - t0);
    return out;
  }
  Segment reversed() const
  {
    Segment out = *this;
    std::swap(out.p, out.q);
    out.a0 = a0 + s;
    out.s = -s;
    return out;
  }
  // The parameter of the point nearest p, when it is within the tolerance.
  bool project(const OdGePoint2d& x, double tolerance, double& t) const
  {
    if (x.distanceTo(p) <= tolerance) {
      t = 0.0;
      return true;
    }
    if (x.distanceTo(q) <= tolerance) {
      t = 1.0;
      return true;
    }
    if (!arc) {
      const OdGeVector2d d = q - p;
      const double length2 = d.dotProduct(d);
      if (length2 <= 0.0) return false;
      t = (x - p).dotProduct(d) / length2;
      return t >= 0.0 && t <= 1.0 && (p + d * t).distanceTo(x) <= tolerance;
    }
    if (std::fabs(x.distanceTo(c) - r) > tolerance || std::fabs(s) <= 0.0) return false;
    double along = std::atan2(x.y - c.y, x.x - c.x) - a0;
    if (s < 0.0) along = -along;
    along = std::fmod(along, kTurn);
    if (along < 0.0) along += kTurn;
    t = along / std::fabs(s);
    return t <= 1.0;
  }
  // The angle the segment turns through about x (not on it).
  double angleAbout(const OdGePoint2d& x) const
  {
    const OdGeVector2d a = p - x, b = q - x;
    double angle = std::atan2(cross(a, b), a.dotProduct(b));
    if (!arc) return angle;
    // The arc turns as its chord does, and a whole turn more when x lies between the two.
    if (x.distanceTo(c) < r) {
      const OdGePoint2d middle = at(0.5);
      const OdGeVector2d chord = q - p;
      const bool full = chord.length() <= 1e-12 * r;
      if (full || (cross(chord, x - p) > 0.0) == (cross(chord, middle - p) > 0.0)) angle += s > 0.0 ? kTurn : -kTurn;
    }
    return angle;
  }
};

// The points where the curves of the two segments meet (their lines and circles, whole).
std::vector<OdGePoint2d> meetings(const Segment& a, const Segment& b, double tolerance)
{
  std::vector<OdGePoint2d> out;
  if (!a.arc && !b.arc) {
    const OdGeVector2d r = a.q - a.p, s = b.q - b.p;
    const double d = cross(r, s);
    if (std::fabs(d) > 1e-12 * r.length() * s.length()) out.push_back(a.p + r * (cross(b.p - a.p, s) / d));
  } else if (a.arc != b.arc) {
    const Segment& line = a.arc ? b : a;
    const Segment& circle = a.arc ? a : b;
    const OdGeVector2d d = line.q - line.p;
    const double length = d.length();
    if (length <= 0.0) return out;
    const OdGeVector2d unit = d / length;
    const double along = (circle.c - line.p).dotProduct(unit);
    const OdGePoint2d foot = line.p + unit * along;
    const double off = foot.distanceTo(circle.c);
    if (off > circle.r + tolerance) return out;
    const double half = std::sqrt(std::max(0.0, circle.r * circle.r - off * off));
    out.push_back(foot + unit * half);
    if (half > 0.0) out.push_back(foot - unit * half);
  } else {
    const OdGeVector2d between = b.c - a.c;
    const double d = between.length();
    if (d <= tolerance || d > a.r + b.r + tolerance || d < std::fabs(a.r - b.r) - tolerance) return out;
    const double along = (a.r * a.r - b.r * b.r + d * d) / (2.0 * d);
    const double half = std::sqrt(std::max(0.0, a.r * a.r - along * along));
    const OdGeVector2d unit = between / d, normal(-unit.y, unit.x);
    out.push_back(a.c + unit * along + normal * half);
    if (half > 0.0) out.push_back(a.c + unit * along - normal * half);
  }
  return out;
}

// Cuts both segments where they cross, touch or overlap.
void cutEachOther(Segment& a, Segment& b, double tolerance)
{
  double t;
  // Ends on the other segment: touches, T-junctions and the ends of overlaps.
  if (a.project(b.p, tolerance, t)) a.cuts.push_back(t);
  if (a.project(b.q, tolerance, t)) a.cuts.push_back(t);
  if (b.project(a.p, tolerance, t)) b.cuts.push_back(t);
  if (b.project(a.q, tolerance, t)) b.cuts.push_back(t);
  for (const OdGePoint2d& x : meetings(a, b, tolerance)) {
    double ta, tb;
    if (a.project(x, tolerance, ta) && b.project(x, tolerance, tb)) {
      a.cuts.push_back(ta);
      b.cuts.push_back(tb);
    }
  }
}

// One piece of an edge between two cuts: its corners, the id of its middle point and its
// curve.
struct Piece
{
  int from = -1, to = -1, middle = -1;
  Segment curve;
  std::tuple<int, int, int> key() const { return std::make_tuple(from, to, middle); }
  std::tuple<int, int, int> reverseKey() const { return std::make_tuple(to, from, middle); }
};

// The edge from its start to the end given.
Segment segmentOf(const OdPlanarEdge& edge, const OdGePoint2d& end)
{
  Segment s;
  s.p = edge.start;
  s.q = end;
  s.arc = edge.arc;
  s.source = edge.arc ? -1 : edge.source;
  if (s.arc) {
    s.c = edge.center;
    s.r = edge.start.distanceTo(edge.center);
    s.a0 = std::atan2(edge.start.y - edge.center.y, edge.start.x - edge.center.x);
    s.s = edge.sweep;
  }
  return s;
}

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
      for (size_t k = 0; k < loop.size(); ++k) {
        const OdPlanarEdge& edge = loop[k];
        const Segment s = segmentOf(edge, loop[(k + 1) % loop.size()].start);
        out.push_back(forward ? s : s.reversed());
      }
    }
  }
  return out;
}

// The pieces of the segments between their cuts; a piece and its reverse in one operand (two
// of its faces side by side) cancel.
std::vector<Piece> piecesOf(std::vector<Segment>& segments, PointPool& corners, PointPool& middles, double tolerance)
{
  std::vector<Piece> made;
  std::map<std::tuple<int, int, int>, std::vector<size_t>> open;  // pieces not cancelled, by key
  for (Segment& s : segments) {
    s.cuts.push_back(0.0);
    s.cuts.push_back(1.0);
    std::sort(s.cuts.begin(), s.cuts.end());
    double previous = 0.0;
    int from = corners.idOf(s.p);
    for (size_t i = 1; i < s.cuts.size(); ++i) {
      const double t = s.cuts[i];
      const int to = corners.idOf(s.at(t));
      const Segment curve = s.part(previous, t, corners.point(from), corners.point(to));
      if (curve.length() <= tolerance || (to == from && !curve.arc)) continue;
      Piece piece;
      piece.from = from;
      piece.to = to;
      piece.curve = curve;
      piece.middle = middles.idOf(curve.at(0.5));
      auto reverse = open.find(piece.reverseKey());
      if (reverse != open.end() && !reverse->second.empty()) {
        made[reverse->second.back()].from = -1;  // cancelled
        reverse->second.pop_back();
      } else {
        open[piece.key()].push_back(made.size());
        made.push_back(piece);
      }
      previous = t;
      from = to;
    }
  }
  std::vector<Piece> out;
  for (const Piece& piece : made)
    if (piece.from >= 0) out.push_back(piece);
  return out;
}

// The winding number of the pieces about the point (not on any).
int windingAbout(const std::vector<Piece>& pieces, const OdGePoint2d& m)
{
  double angle = 0.0;
  for (const Piece& piece : pieces) angle += piece.curve.angleAbout(m);
  return int(std::lround(angle / kTurn));
}

enum Place
{
  kOutside,
  kInside,
  kSameEdge,      // the other operand has this piece, the same way
  kOppositeEdge,  // the other operand has this piece, the other way
};

std::vector<Place> placesOf(const std::vector<Piece>& pieces, const std::vector<Piece>& other)
{
  std::set<std::tuple<int, int, int>> others;
  for (const Piece& piece : other) others.insert(piece.key());
  std::vector<Place> out;
  for (const Piece& piece : pieces) {
    if (others.count(piece.key()))
      out.push_back(kSameEdge);
    else if (others.count(piece.reverseKey()))
      out.push_back(kOppositeEdge);
    else
      out.push_back(windingAbout(other, piece.curve.at(0.5)) != 0 ? kInside : kOutside);
  }
  return out;
}

// The kept pieces chained into loops, each turning as sharply left as it can where several go
// on from one corner (the area kept is on the left of every piece).
bool chainLoops(const std::vector<Piece>& pieces, std::vector<std::vector<const Piece*>>& loops)
{
  std::unordered_map<int, std::vector<size_t>> outgoing;
  for (size_t i = 0; i < pieces.size(); ++i) outgoing[pieces[i].from].push_back(i);
  std::vector<bool> used(pieces.size(), false);
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) continue;
    std::vector<const Piece*> loop;
    size_t current = first;
    used[first] = true;
    for (size_t steps = 0;; ++steps) {
      if (steps > pieces.size()) return false;
      const Piece& piece = pieces[current];
      loop.push_back(&piece);
      const OdGeVector2d back = -piece.curve.tangent(1.0);
      size_t best = pieces.size();
      double bestTurn = 0.0;
      for (size_t next : outgoing[piece.to]) {
        if (used[next] && next != first) continue;
        const OdGeVector2d ahead = pieces[next].curve.tangent(0.0);
        // Clockwise from the way back, in (0, 2 pi]: the smallest is the sharpest left turn.
        double turn = -std::atan2(cross(back, ahead), back.dotProduct(ahead));
        if (turn <= 0.0) turn += kTurn;
        if (best == pieces.size() || turn < bestTurn) {
          best = next;
          bestTurn = turn;
        }
      }
      if (best == pieces.size()) return false;
      if (best == first) break;
      used[best] = true;
      current = best;
    }
    loops.push_back(loop);
  }
  return true;
}

// The chained pieces as a loop of edges: corners where it goes straight on dropped, arcs of one
// circle that follow each other joined.
OdPlanarLoop loopOf(const std::vector<const Piece*>& pieces, double tolerance)
{
  std::vector<Segment> curves;
  for (const Piece* piece : pieces) curves.push_back(piece->curve);
  bool changed = true;
  while (changed && curves.size() > 1) {
    changed = false;
    for (size_t i = 0; i < curves.size() && curves.size() > 1; ++i) {
      Segment& a = curves[i];
      const size_t j = (i + 1) % curves.size();
      const Segment& b = curves[j];
      bool join = false;
      if (a.source != b.source) {
        join = false;
      } else if (!a.arc && !b.arc) {
        const OdGeVector2d chord = b.q - a.p;
        const double length = chord.length();
        join = length > 0.0 && std::fabs(cross(chord, a.q - a.p)) / length <= tolerance &&
               (a.q - a.p).dotProduct(chord) > 0.0 && (b.q - a.q).dotProduct(chord) > 0.0;
      } else if (a.arc && b.arc) {
        join = a.c.distanceTo(b.c) <= tolerance && std::fabs(a.r - b.r) <= tolerance && (a.s > 0.0) == (b.s > 0.0) &&
               std::fabs(a.s + b.s) <= kTurn + 1e-9;
      }
      if (!join) continue;
      a.q = b.q;
      a.s += b.s;
      curves.erase(curves.begin() + std::ptrdiff_t(j));
      changed = true;
    }
  }
  OdPlanarLoop out;
  for (const Segment& curve : curves) {
    OdPlanarEdge edge;
    edge.start = curve.p;
    edge.arc = curve.arc;
    edge.center = curve.c;
    edge.sweep = curve.s;
    edge.source = curve.source;
    out.push_back(edge);
  }
  return out;
}

// The edges of one loop as pieces, counter-clockwise.
std::vector<Piece> piecesOfLoop(const OdPlanarLoop& loop)
{
  std::vector<Piece> out;
  for (const Segment& s : segmentsOf(std::vector<OdPlanarFace>(1, OdPlanarFace(1, loop)))) {
    Piece piece;
    piece.curve = s;
    out.push_back(piece);
  }
  return out;
}
// The kept pieces (the area kept on their left) chained into loops that nest into faces.
bool facesOfPieces(const std::vector<Piece>& kept, double tolerance, std::vector<OdPlanarFace>& out, std::string& reason)
{
  std::vector<std::vector<const Piece*>> chained;
  if (!chainLoops(kept, chained)) {
    reason = "the edges kept do not close into loops";
    return false;
  }
  std::vector<OdPlanarLoop> holes;
  for (const std::vector<const Piece*>& pieces : chained) {
    const OdPlanarLoop loop = loopOf(pieces, tolerance);
    double perimeter = 0.0;
    for (const Piece* piece : pieces) perimeter += piece->curve.length();
    const double area2 = odPlanarLoopArea2(loop);
    if (std::fabs(area2) <= tolerance * perimeter) continue;  // a sliver of no area
    if (area2 > 0.0)
      out.push_back(OdPlanarFace(1, loop));
    else
      holes.push_back(loop);
  }
  // Each hole goes into the smallest outer loop around it.
  for (const OdPlanarLoop& hole : holes) {
    const OdGePoint2d m = piecesOfLoop(hole)[0].curve.at(0.5);
    size_t best = out.size();
    for (size_t i = 0; i < out.size(); ++i)
      if (windingAbout(piecesOfLoop(out[i][0]), m) != 0 &&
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

}  // namespace

namespace
{
// The operand's edges as straight pieces, arcs cut into chords a hundred-thousandth of their
// radius from them at most; each with its source and how far its curve may stray from it.
std::vector<Segment> chordsOf(const std::vector<OdPlanarFace>& faces, const OdPlanarStray& stray)
{
  std::vector<Segment> out;
  for (Segment s : segmentsOf(faces)) {
    if (!s.arc) {
      s.stray = s.source >= 0 ? stray(s.source, s.p, s.q) : 0.0;
      out.push_back(s);
      continue;
    }
    // A chord of angle h lies r (1 - cos(h / 2)) from its arc.
    const int n = std::max(1, std::min(4096, int(std::ceil(std::fabs(s.s) / (2.0 * std::acos(1.0 - 1e-5))))));
    for (int i = 0; i < n; ++i) {
      Segment chord;
      chord.p = s.at(double(i) / n);
      chord.q = s.at(double(i + 1) / n);
      chord.stray = s.r * (1.0 - std::cos(0.5 * s.s / n));
      out.push_back(chord);
    }
  }
  return out;
}

double pointToSegment(const OdGePoint2d& x, const Segment& s)
{
  const OdGeVector2d d = s.q - s.p;
  const double l2 = d.dotProduct(d);
  const double t = l2 > 0.0 ? std::max(0.0, std::min(1.0, (x - s.p).dotProduct(d) / l2)) : 0.0;
  return x.distanceTo(s.p + d * t);
}

bool segmentsCross(const Segment& a, const Segment& b)
{
  const double d1 = cross(a.q - a.p, b.p - a.p), d2 = cross(a.q - a.p, b.q - a.p);
  const double d3 = cross(b.q - b.p, a.p - b.p), d4 = cross(b.q - b.p, a.q - b.p);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

double segmentDistance(const Segment& a, const Segment& b)
{
  if (segmentsCross(a, b)) return 0.0;
  return std::min(std::min(pointToSegment(a.p, b), pointToSegment(a.q, b)), std::min(pointToSegment(b.p, a), pointToSegment(b.q, a)));
}
}  // namespace

bool odPlanarCurvesApart(const std::vector<OdPlanarFace>& a, const std::vector<OdPlanarFace>& b, const OdPlanarStray& stray,
                         const std::vector<OdGePoint2d>& meetings, double tolerance, std::vector<OdPlanarPiece>* close)
{
  const std::vector<Segment> sa = chordsOf(a, stray), sb = chordsOf(b, stray);
  if (double(sa.size()) * double(sb.size()) > kMaxEdgePairs) return false;
  auto meets = [&](const OdGePoint2d& x) {
    for (const OdGePoint2d& m : meetings)
      if (m.distanceTo(x) <= tolerance) return true;
    return false;
  };
  // A piece of a curve that ends at a meeting point and whose other end is clear of the edge.
  auto leaves = [&](const Segment& x, const Segment& y, double margin) {
    return x.source >= 0 && ((meets(x.p) && pointToSegment(x.q, y) > margin) || (meets(x.q) && pointToSegment(x.p, y) > margin));
  };
  bool apart = true;
  for (const Segment& x : sa)
    for (const Segment& y : sb) {
      if (x.source < 0 && y.source < 0) continue;
      const double margin = x.stray + y.stray + 100.0 * tolerance;
      if (segmentDistance(x, y) > margin || leaves(x, y, margin) || leaves(y, x, margin)) continue;
      if (!close) return false;
      apart = false;
      for (const Segment* piece : {&x, &y})
        if (piece->source >= 0) close->push_back(OdPlanarPiece{piece->source, piece->p, piece->q});
    }
  return apart;
}

void odPlanarEdgeMeetings(const OdPlanarEdge& edge, const OdGePoint2d& end, const OdPlanarEdge& other,
                          const OdGePoint2d& otherEnd, double tolerance, std::vector<OdGePoint2d>& out)
{
  out.clear();
  Segment x = segmentOf(edge, end), y = segmentOf(other, otherEnd);
  cutEachOther(x, y, tolerance);
  for (double t : x.cuts) out.push_back(x.at(t));
}

double odPlanarLoopArea2(const OdPlanarLoop& loop)
{
  double twice = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const OdGePoint2d& p = loop[i].start;
    const OdGePoint2d& q = loop[(i + 1) % loop.size()].start;
    twice += p.x * q.y - q.x * p.y;
    if (loop[i].arc) {
      // The circular segment between the chord and the arc.
      const double r = p.distanceTo(loop[i].center), s = loop[i].sweep;
      twice += r * r * (s - std::sin(s));
    }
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
  PointPool corners(tolerance), middles(tolerance);
  const std::vector<Piece> pa = piecesOf(sa, corners, middles, tolerance), pb = piecesOf(sb, corners, middles, tolerance);
  const double pieces = double(pa.size()) + double(pb.size());
  if (pieces * pieces > kMaxEdgePairs) {
    reason = "the regions cut each other into too many pieces";
    return false;
  }
  const std::vector<Place> placeA = placesOf(pa, pb), placeB = placesOf(pb, pa);
  std::vector<Piece> kept;
  for (size_t i = 0; i < pa.size(); ++i) {
    const Place p = placeA[i];
    if ((operation == kPlanarUnion && (p == kOutside || p == kSameEdge)) ||
        (operation == kPlanarIntersection && (p == kInside || p == kSameEdge)) ||
        (operation == kPlanarSubtraction && (p == kOutside || p == kOppositeEdge)))
      kept.push_back(pa[i]);
  }
  for (size_t i = 0; i < pb.size(); ++i) {
    const Place p = placeB[i];
    if ((operation == kPlanarUnion && p == kOutside) || (operation == kPlanarIntersection && p == kInside))
      kept.push_back(pb[i]);
    if (operation == kPlanarSubtraction && p == kInside) {
      Piece back = pb[i];
      std::swap(back.from, back.to);
      back.curve = back.curve.reversed();
      kept.push_back(back);
    }
  }
  return facesOfPieces(kept, tolerance, out, reason);
}

bool odPlanarMerge(const std::vector<OdPlanarFace>& faces, double tolerance, std::vector<OdPlanarFace>& out,
                   std::string& reason)
{
  out.clear();
  std::vector<Segment> segments = segmentsOf(faces);
  const double total = double(segments.size());
  if (total * total > kMaxEdgePairs) {
    reason = "the faces have too many edges";
    return false;
  }
  // Each edge cut where another face's edge ends on it: the sides two faces share then come
  // as the same pieces, which cancel.
  for (size_t i = 0; i < segments.size(); ++i)
    for (size_t j = i + 1; j < segments.size(); ++j) cutEachOther(segments[i], segments[j], tolerance);
  PointPool corners(tolerance), middles(tolerance);
  const std::vector<Piece> pieces = piecesOf(segments, corners, middles, tolerance);
  return facesOfPieces(pieces, tolerance, out, reason);
}

void odPlanarLoopMoments(const OdPlanarLoop& loop, OdPlanarMoments& sum)
{
  // Green's theorem along the loop: the area is the integral of x dy, the first moments of x^2/2
  // dy and -y^2/2 dx, the second of x^3/3 dy, -y^3/3 dx and x^2 y/2 dy. Gauss-Legendre points:
  // exact on straight edges, within rounding on arcs cut into 32 pieces.
  static const double nodes[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640, -0.9061798459386640};
  static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                    0.2369268850561891};
  auto add = [&](double x, double y, double dx, double dy, double w) {
    sum.area += w * x * dy;
    sum.x += w * x * x / 2.0 * dy;
    sum.y -= w * y * y / 2.0 * dx;
    sum.xx += w * x * x * x / 3.0 * dy;
    sum.yy -= w * y * y * y / 3.0 * dx;
    sum.xy += w * x * x * y / 2.0 * dy;
  };
  for (size_t i = 0; i < loop.size(); ++i) {
    const OdPlanarEdge& edge = loop[i];
    const OdGePoint2d& p = edge.start;
    const OdGePoint2d& q = loop[(i + 1) % loop.size()].start;
    if (!edge.arc) {
      for (int k = 0; k < 5; ++k) {
        const double t = 0.5 + 0.5 * nodes[k];
        add(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, q.x - p.x, q.y - p.y, 0.5 * weights[k]);
      }
      continue;
    }
    const double r = p.distanceTo(edge.center), a0 = std::atan2(p.y - edge.center.y, p.x - edge.center.x);
    const int pieces = 32;
    const double h = edge.sweep / pieces;
    for (int n = 0; n < pieces; ++n)
      for (int k = 0; k < 5; ++k) {
        const double a = a0 + h * (n + 0.5 + 0.5 * nodes[k]);
        add(edge.center.x + r * std::cos(a), edge.center.y + r * std::sin(a), -r * std::sin(a) * h, r * std::cos(a) * h,
            0.5 * weights[k]);
      }
  }
}
