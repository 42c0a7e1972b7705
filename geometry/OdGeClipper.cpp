// The polygon clipper works on the arrangement of both operands' edges: every edge is split at
// its crossings and touchings, coincident pieces are merged (each remembers which operands'
// parity it toggles), the faces of the resulting planar graph are traced, each face learns
// whether it lies inside either operand by walking across edges from the outside, and the
// result's boundary is the set of edges with the result inside on their left only. Triangle
// strips come from the fill-shell sweep over the result contours.
#include "geometry/OdGeClipper.h"
#include "geometry/OdGeHatchStrokes.h"
#include "geometry/OdGeLine2d.h"
#include "runtime/OdError.h"
#include "runtime/OdResult.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
struct Pt
{
  double x, y;
};

struct Seg
{
  Pt a, b;
  int bit;  // 1 subject, 2 clip
};

typedef std::vector<Pt> Ring;

const double kMaxCoordinate = 1e150;

double clipCross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

bool readOperand(const OdGeClipPolygon* polygon, int bit, std::vector<Seg>& segs, double& scale)
{
  if (!polygon) return true;
  if (polygon->numContours < 0 || (polygon->numContours > 0 && !polygon->contours)) return false;
  for (int c = 0; c < polygon->numContours; ++c) {
    const OdGeClipContour& contour = polygon->contours[c];
    if (contour.numVertices < 0 || (contour.numVertices > 0 && !contour.vertices)) return false;
    const int n = contour.numVertices;
    for (int i = 0; i < n; ++i) {
      const OdGeClipVertex& v = contour.vertices[i];
      if (!(std::fabs(v.x) <= kMaxCoordinate) || !(std::fabs(v.y) <= kMaxCoordinate)) return false;
      scale = std::max(scale, std::max(std::fabs(v.x), std::fabs(v.y)));
    }
    if (n < 3) continue;  // no area of its own
    for (int i = 0; i < n; ++i) {
      const OdGeClipVertex &p = contour.vertices[i], &q = contour.vertices[(i + 1) % n];
      if (p.x == q.x && p.y == q.y) continue;
      segs.push_back(Seg{{p.x, p.y}, {q.x, q.y}, bit});
    }
  }
  return true;
}

bool clipInside(int operation, int mask)
{
  const bool a = (mask & 1) != 0, b = (mask & 2) != 0;
  switch (operation) {
    case kOdGeClipDifference:
      return a && !b;
    case kOdGeClipIntersection:
      return a && b;
    case kOdGeClipXor:
      return a != b;
    default:
      return a || b;
  }
}

// A split point of a segment at parameter t along it.
struct Split
{
  double t;
  Pt p;
};

bool clipLower(const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// An order of segments by their ends taken lowest first.
bool clipBefore(const Seg& g, const Seg& h)
{
  const Pt g0 = clipLower(g.a, g.b) ? g.a : g.b, g1 = clipLower(g.a, g.b) ? g.b : g.a;
  const Pt h0 = clipLower(h.a, h.b) ? h.a : h.b, h1 = clipLower(h.a, h.b) ? h.b : h.a;
  if (clipLower(g0, h0) || clipLower(h0, g0)) return clipLower(g0, h0);
  return clipLower(g1, h1);
}

// The parameter of the point's projection onto the segment.
double along(const Seg& g, const Pt& p)
{
  const double dx = g.b.x - g.a.x, dy = g.b.y - g.a.y;
  return ((p.x - g.a.x) * dx + (p.y - g.a.y) * dy) / (dx * dx + dy * dy);
}

// Adds to each segment the points where others cross or touch it.
void findSplits(const std::vector<Seg>& segs, double eps, std::vector<std::vector<Split>>& splits)
{
  const size_t n = segs.size();
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  auto minX = [&segs](size_t i) { return std::min(segs[i].a.x, segs[i].b.x); };
  auto maxX = [&segs](size_t i) { return std::max(segs[i].a.x, segs[i].b.x); };
  std::sort(order.begin(), order.end(), [&](size_t i, size_t j) { return minX(i) < minX(j); });
  // A point on the inside of a segment (away from its ends) is added to it.
  auto touch = [&](size_t s, const Pt& p) {
    const Seg& g = segs[s];
    const double dx = g.b.x - g.a.x, dy = g.b.y - g.a.y, len2 = dx * dx + dy * dy;
    const double t = ((p.x - g.a.x) * dx + (p.y - g.a.y) * dy) / len2;
    if (!(t > 0.0 && t < 1.0)) return;
    const double ex = g.a.x + t * dx - p.x, ey = g.a.y + t * dy - p.y;
    if (ex * ex + ey * ey > eps * eps) return;
    const double ax = p.x - g.a.x, ay = p.y - g.a.y, bx = p.x - g.b.x, by = p.y - g.b.y;
    if (ax * ax + ay * ay <= eps * eps || bx * bx + by * by <= eps * eps) return;
    splits[s].push_back(Split{t, p});
  };
  std::vector<size_t> active;
  for (size_t k = 0; k < n; ++k) {
    const size_t s = order[k];
    const double x0 = minX(s);
    const Seg& g = segs[s];
    const double gy0 = std::min(g.a.y, g.b.y) - eps, gy1 = std::max(g.a.y, g.b.y) + eps;
    size_t kept = 0;
    for (size_t m = 0; m < active.size(); ++m) {
      const size_t r = active[m];
      if (maxX(r) < x0 - eps) continue;  // finished: dropped from the active list
      active[kept++] = r;
      const Seg& h = segs[r];
      if (std::max(h.a.y, h.b.y) < gy0 || std::min(h.a.y, h.b.y) > gy1) continue;
      touch(s, h.a);
      touch(s, h.b);
      touch(r, g.a);
      touch(r, g.b);
      // The crossing is computed from the two segments with their ends and their order made
      // canonical, so that coincident segments of any direction get the very same point.
      const Seg& first = clipBefore(g, h) ? g : h;
      const Seg& second = &first == &g ? h : g;
      const Pt p0 = clipLower(first.a, first.b) ? first.a : first.b,
               p1 = clipLower(first.a, first.b) ? first.b : first.a;
      const Pt q0 = clipLower(second.a, second.b) ? second.a : second.b,
               q1 = clipLower(second.a, second.b) ? second.b : second.a;
      const double dx = p1.x - p0.x, dy = p1.y - p0.y, ex = q1.x - q0.x, ey = q1.y - q0.y;
      const double den = clipCross(dx, dy, ex, ey);
      if (!(std::fabs(den) > 1e-14 * std::sqrt((dx * dx + dy * dy) * (ex * ex + ey * ey)))) continue;
      const double fx = q0.x - p0.x, fy = q0.y - p0.y;
      const double t = clipCross(fx, fy, ex, ey) / den, u = clipCross(fx, fy, dx, dy) / den;
      if (!(t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0)) continue;
      const Pt p{p0.x + t * dx, p0.y + t * dy};
      auto nearEnd = [&p, eps](const Pt& q) { return std::hypot(p.x - q.x, p.y - q.y) <= eps; };
      if (nearEnd(g.a) || nearEnd(g.b) || nearEnd(h.a) || nearEnd(h.b)) continue;  // a touching, added above
      splits[s].push_back(Split{along(g, p), p});
      splits[r].push_back(Split{along(h, p), p});
    }
    active.resize(kept);
    active.push_back(s);
  }
}

struct Graph
{
  std::vector<Pt> vertices;
  std::vector<int> from, to, mask;    // edge e: half-edges 2e (from -> to) and 2e + 1 (back)
  std::vector<std::vector<int>> out;  // outgoing half-edges of each vertex, counter-clockwise
  std::vector<int> position;          // each half-edge's index in its vertex's list

  int origin(int h) const { return h & 1 ? to[size_t(h >> 1)] : from[size_t(h >> 1)]; }
  int head(int h) const { return origin(h ^ 1); }
  // The next half-edge of the face on the left of h.
  int next(int h) const
  {
    const std::vector<int>& around = out[size_t(head(h))];
    const size_t p = size_t(position[size_t(h ^ 1)]);
    return around[(p + around.size() - 1) % around.size()];
  }
};

// Points within the snap distance of a vertex made before become that vertex, so that
// crossings of three or more edges at one place, computed pair by pair with rounding, meet.
void buildGraph(const std::vector<Seg>& segs, std::vector<std::vector<Split>>& splits, double snap, Graph& g)
{
  std::map<std::pair<long long, long long>, std::vector<int>> cells;
  auto id = [&](const Pt& p) {
    const long long cx = static_cast<long long>(std::floor(p.x / snap)),
                    cy = static_cast<long long>(std::floor(p.y / snap));
    for (long long i = cx - 1; i <= cx + 1; ++i)
      for (long long j = cy - 1; j <= cy + 1; ++j) {
        auto found = cells.find(std::make_pair(i, j));
        if (found == cells.end()) continue;
        for (int v : found->second)
          if (std::hypot(g.vertices[size_t(v)].x - p.x, g.vertices[size_t(v)].y - p.y) <= snap) return v;
      }
    cells[std::make_pair(cx, cy)].push_back(int(g.vertices.size()));
    g.vertices.push_back(p);
    return int(g.vertices.size() - 1);
  };
  std::unordered_map<unsigned long long, int> masks;
  std::vector<unsigned long long> keys;
  for (size_t s = 0; s < segs.size(); ++s) {
    std::vector<Split>& list = splits[s];
    list.push_back(Split{0.0, segs[s].a});
    list.push_back(Split{1.0, segs[s].b});
    std::sort(list.begin(), list.end(), [](const Split& a, const Split& b) { return a.t < b.t; });
    int prev = id(list[0].p);
    for (size_t i = 1; i < list.size(); ++i) {
      const int cur = id(list[i].p);
      if (cur == prev) continue;
      const unsigned long long key = (static_cast<unsigned long long>(std::min(prev, cur)) << 32) |
                                     static_cast<unsigned>(std::max(prev, cur));
      auto ins = masks.emplace(key, 0);
      if (ins.second) keys.push_back(key);
      ins.first->second ^= segs[s].bit;
      prev = cur;
    }
    std::vector<Split>().swap(list);
  }
  for (unsigned long long key : keys) {
    const int m = masks[key];
    if (!m) continue;  // coincident pieces of one operand cancel
    g.from.push_back(int(key >> 32));
    g.to.push_back(int(key & 0xFFFFFFFFu));
    g.mask.push_back(m);
  }
  g.out.assign(g.vertices.size(), std::vector<int>());
  for (size_t e = 0; e < g.from.size(); ++e) {
    g.out[size_t(g.from[e])].push_back(int(2 * e));
    g.out[size_t(g.to[e])].push_back(int(2 * e + 1));
  }
  g.position.assign(2 * g.from.size(), 0);
  std::vector<double> angle(2 * g.from.size());
  for (size_t h = 0; h < angle.size(); ++h) {
    const Pt &a = g.vertices[size_t(g.origin(int(h)))], &b = g.vertices[size_t(g.head(int(h)))];
    angle[h] = std::atan2(b.y - a.y, b.x - a.x);
  }
  for (std::vector<int>& around : g.out) {
    std::sort(around.begin(), around.end(),
              [&angle](int a, int b) { return angle[size_t(a)] < angle[size_t(b)]; });
    for (size_t i = 0; i < around.size(); ++i) g.position[size_t(around[i])] = int(i);
  }
}

int findRoot(std::vector<int>& parent, int v)
{
  while (parent[size_t(v)] != v) {
    parent[size_t(v)] = parent[size_t(parent[size_t(v)])];
    v = parent[size_t(v)];
  }
  return v;
}

// The result's contours, traced with the result on their left.
void traceResult(int operation, const Graph& g, std::vector<Ring>& rings)
{
  const size_t halves = g.position.size();
  if (!halves) return;
  // Faces: cycles of half-edges.
  std::vector<int> face(halves, -1);
  int faces = 0;
  for (size_t h = 0; h < halves; ++h) {
    if (face[h] >= 0) continue;
    for (int c = int(h); face[size_t(c)] < 0; c = g.next(c)) face[size_t(c)] = faces;
    ++faces;
  }
  // Connected components and the leftmost (then lowest) vertex of each.
  std::vector<int> parent(g.vertices.size());
  for (size_t v = 0; v < parent.size(); ++v) parent[v] = int(v);
  for (size_t e = 0; e < g.from.size(); ++e)
    parent[size_t(findRoot(parent, g.from[e]))] = findRoot(parent, g.to[e]);
  std::vector<int> component(g.vertices.size()), leftmost;
  std::vector<int> componentOf(g.vertices.size(), -1);
  for (size_t v = 0; v < g.vertices.size(); ++v) {
    if (g.out[v].empty()) continue;
    const int r = findRoot(parent, int(v));
    if (componentOf[size_t(r)] < 0) {
      componentOf[size_t(r)] = int(leftmost.size());
      leftmost.push_back(int(v));
    }
    const int c = componentOf[size_t(r)];
    component[v] = c;
    const Pt &p = g.vertices[v], &q = g.vertices[size_t(leftmost[size_t(c)])];
    if (p.x < q.x || (p.x == q.x && p.y < q.y)) leftmost[size_t(c)] = int(v);
  }
  // Each component's outside face: the parity of the other components' edges crossed by the
  // ray from its leftmost vertex towards -x, found in one pass upwards that keeps the edges
  // spanning the current height; then across edges from there.
  std::vector<int> outsideMask(leftmost.size(), 0);
  if (leftmost.size() > 1) {
    std::vector<size_t> byHeight(leftmost.size()), edges(g.from.size()), spanning;
    for (size_t c = 0; c < byHeight.size(); ++c) byHeight[c] = c;
    for (size_t e = 0; e < edges.size(); ++e) edges[e] = e;
    auto y = [&g](int v) { return g.vertices[size_t(v)].y; };
    std::sort(byHeight.begin(), byHeight.end(),
              [&](size_t a, size_t b) { return y(leftmost[a]) < y(leftmost[b]); });
    auto bottom = [&](size_t e) { return std::min(y(g.from[e]), y(g.to[e])); };
    std::sort(edges.begin(), edges.end(), [&](size_t a, size_t b) { return bottom(a) < bottom(b); });
    size_t next = 0;
    for (size_t c : byHeight) {
      const Pt& v = g.vertices[size_t(leftmost[c])];
      for (; next < edges.size() && bottom(edges[next]) <= v.y; ++next) spanning.push_back(edges[next]);
      size_t kept = 0;
      for (size_t k = 0; k < spanning.size(); ++k) {
        const size_t e = spanning[k];
        const Pt &a = g.vertices[size_t(g.from[e])], &b = g.vertices[size_t(g.to[e])];
        if (std::max(a.y, b.y) <= v.y) continue;  // below every later ray
        spanning[kept++] = e;
        if (size_t(component[size_t(g.from[e])]) == c) continue;
        if ((a.y > v.y) != (b.y > v.y) && a.x + (v.y - a.y) * (b.x - a.x) / (b.y - a.y) < v.x)
          outsideMask[c] ^= g.mask[e];
      }
      spanning.resize(kept);
    }
  }
  std::vector<int> membership(size_t(faces), -1);
  std::vector<std::vector<int>> faceHalves(static_cast<size_t>(faces));
  for (size_t h = 0; h < halves; ++h) faceHalves[size_t(face[h])].push_back(int(h));
  std::vector<int> queue;
  for (size_t c = 0; c < leftmost.size(); ++c) {
    const int m = outsideMask[c];
    const int outer = face[size_t(g.out[size_t(leftmost[c])].back())];
    if (membership[size_t(outer)] >= 0) continue;
    membership[size_t(outer)] = m;
    queue.push_back(outer);
    while (!queue.empty()) {
      const int f = queue.back();
      queue.pop_back();
      for (int h : faceHalves[size_t(f)]) {
        const int other = face[size_t(h ^ 1)];
        if (membership[size_t(other)] >= 0) continue;
        membership[size_t(other)] = membership[size_t(f)] ^ g.mask[size_t(h >> 1)];
        queue.push_back(other);
      }
    }
  }
  auto in = [&](size_t h) { return clipInside(operation, std::max(0, membership[size_t(face[h])])); };
  std::vector<char> boundary(halves, 0);
  for (size_t h = 0; h < halves; ++h) boundary[h] = in(h) && !in(h ^ 1);
  // For every outgoing position, the first boundary half-edge clockwise before it.
  std::vector<int> clockwiseBoundary(halves, -1);
  for (const std::vector<int>& around : g.out) {
    const size_t d = around.size();
    size_t first = d;
    for (size_t i = 0; i < d && first == d; ++i)
      if (boundary[size_t(around[i])]) first = i;
    if (first == d) continue;
    int last = around[first];
    for (size_t k = 1; k <= d; ++k) {
      const int h = around[(first + k) % d];
      clockwiseBoundary[size_t(h)] = last;
      if (boundary[size_t(h)]) last = h;
    }
  }
  std::vector<char> used(halves, 0);
  for (size_t h = 0; h < halves; ++h) {
    if (!boundary[h] || used[h]) continue;
    Ring ring;
    for (int c = int(h); c >= 0 && !used[size_t(c)]; c = clockwiseBoundary[size_t(c ^ 1)]) {
      used[size_t(c)] = 1;
      ring.push_back(g.vertices[size_t(g.origin(c))]);
    }
    // Vertices where the contour runs straight on are dropped.
    Ring simple;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      const Pt &p = ring[(i + n - 1) % n], &q = ring[i], &r = ring[(i + 1) % n];
      const double ax = q.x - p.x, ay = q.y - p.y, bx = r.x - q.x, by = r.y - q.y;
      const double c = clipCross(ax, ay, bx, by);
      if (std::fabs(c) <= 1e-13 * std::hypot(ax, ay) * std::hypot(bx, by) && ax * bx + ay * by > 0) continue;
      simple.push_back(q);
    }
    if (simple.size() >= 3) rings.push_back(simple);
  }
}

double signedArea(const Ring& r)
{
  double a = 0;
  for (size_t i = 0; i < r.size(); ++i)
    a += clipCross(r[i].x, r[i].y, r[(i + 1) % r.size()].x, r[(i + 1) % r.size()].y);
  return 0.5 * a;
}

// Identical segments (of either direction) become one that toggles the parity of each operand
// holding it an odd number of times; one toggling none goes.
void mergeIdentical(std::vector<Seg>& segs)
{
  std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, size_t> seen;
  std::vector<Seg> merged;
  for (const Seg& g : segs) {
    const Pt p = clipLower(g.a, g.b) ? g.a : g.b, q = clipLower(g.a, g.b) ? g.b : g.a;
    auto ins =
        seen.emplace(std::make_pair(std::make_pair(p.x, p.y), std::make_pair(q.x, q.y)), merged.size());
    if (ins.second)
      merged.push_back(Seg{p, q, g.bit});
    else
      merged[ins.first->second].bit ^= g.bit;
  }
  segs.clear();
  for (const Seg& g : merged)
    if (g.bit) segs.push_back(g);
}

int runClipper(int operation, const OdGeClipPolygon* subject, const OdGeClipPolygon* clip,
               std::vector<Ring>& rings)
{
  if (operation < kOdGeClipDifference || operation > kOdGeClipUnion) return eInvalidInput;
  std::vector<Seg> segs;
  double scale = 0.0;
  if (!readOperand(subject, 1, segs, scale) || !readOperand(clip, 2, segs, scale)) return eInvalidInput;
  mergeIdentical(segs);
  // The crossing search sweeps along x, so it runs along the axis in which the edges are
  // shorter: with x and y swapped when they are longer in x (the contours are mirrored back).
  double spanX = 0.0, spanY = 0.0;
  for (const Seg& g : segs) {
    spanX += std::fabs(g.b.x - g.a.x);
    spanY += std::fabs(g.b.y - g.a.y);
  }
  const bool swapped = spanX > spanY;
  if (swapped)
    for (Seg& g : segs) {
      std::swap(g.a.x, g.a.y);
      std::swap(g.b.x, g.b.y);
    }
  const double eps = std::max(scale, 1e-300) * 1e-10;
  std::vector<std::vector<Split>> splits(segs.size());
  findSplits(segs, eps, splits);
  Graph g;
  buildGraph(segs, splits, eps, g);
  traceResult(operation, g, rings);
  if (swapped)
    for (Ring& ring : rings) {
      for (Pt& p : ring) std::swap(p.x, p.y);
      std::reverse(ring.begin(), ring.end());
    }
  return eOk;
}

// Every turn of a counter-clockwise contour is to the left.
bool isConvex(const Ring& r)
{
  const size_t n = r.size();
  for (size_t i = 0; i < n; ++i) {
    const Pt &p = r[i], &q = r[(i + 1) % n], &s = r[(i + 2) % n];
    if (!(clipCross(q.x - p.x, q.y - p.y, s.x - q.x, s.y - q.y) > 0.0)) return false;
  }
  return true;
}

// The strip of a convex counter-clockwise contour, its triangles clockwise as the sweep's:
// v0, v(n-1), v1, v(n-2), v2, ...
Ring zigZag(const Ring& r)
{
  Ring s;
  size_t lo = 0, hi = r.size() - 1;
  s.push_back(r[lo++]);
  for (bool high = true; lo <= hi; high = !high) s.push_back(high ? r[hi--] : r[lo++]);
  return s;
}

OdGeClipVertex* copyVertices(const Ring& r)
{
  OdGeClipVertex* v = static_cast<OdGeClipVertex*>(std::malloc(r.size() * sizeof(OdGeClipVertex)));
  if (!v) throw std::bad_alloc();
  for (size_t i = 0; i < r.size(); ++i) v[i] = OdGeClipVertex{r[i].x, r[i].y};
  return v;
}

template <class T>
T* allocateZeroed(size_t n)
{
  if (!n) return nullptr;
  T* p = static_cast<T*>(std::calloc(n, sizeof(T)));
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

int clipPolygon(int operation, const OdGeClipPolygon* subject, const OdGeClipPolygon* clip,
                OdGeClipPolygon* result)
{
  if (!result) return eInvalidInput;
  *result = OdGeClipPolygon{0, nullptr, nullptr};
  try {
    std::vector<Ring> rings;
    const int rc = runClipper(operation, subject, clip, rings);
    if (rc != eOk) return rc;
    result->holes = allocateZeroed<int>(rings.size());
    result->contours = allocateZeroed<OdGeClipContour>(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
      result->contours[i] = OdGeClipContour{int(rings[i].size()), copyVertices(rings[i])};
      result->holes[i] = signedArea(rings[i]) < 0.0 ? 1 : 0;
      result->numContours = int(i + 1);
    }
    return eOk;
  } catch (const std::bad_alloc&) {
    freeClipPolygon(result);
    return eOutOfMemory;
  }
}

int clipPolygonToStrips(int operation, const OdGeClipPolygon* subject, const OdGeClipPolygon* clip,
                        OdGeTriangleStrips* result)
{
  if (!result) return eInvalidInput;
  *result = OdGeTriangleStrips{0, nullptr};
  try {
    std::vector<Ring> rings;
    const int rc = runClipper(operation, subject, clip, rings);
    if (rc != eOk || rings.empty()) return rc;
    // Without holes, a convex contour becomes one zig-zag strip; the others are swept.
    bool holes = false;
    for (const Ring& ring : rings) holes = holes || signedArea(ring) < 0.0;
    std::vector<Ring> out;
    OdArray<OdGeLineSeg2d> segs;
    OdInt32Array loops, types;
    for (size_t r = 0; r < rings.size(); ++r) {
      const Ring& ring = rings[r];
      if (!holes && isConvex(ring)) {
        out.push_back(zigZag(ring));
        continue;
      }
      const OdInt32 loop = OdInt32(types.length());
      types.append(kOdGeLoopExternal);
      for (size_t i = 0; i < ring.size(); ++i) {
        const Pt &p = ring[i], &q = ring[(i + 1) % ring.size()];
        segs.append(OdGeLineSeg2d(OdGePoint2d(p.x, p.y), OdGePoint2d(q.x, q.y)));
        loops.append(loop);
      }
    }
    OdGeEqualStepHatchStrokes unused(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    OdGeHatchFillShell shell;
    if (!segs.isEmpty())
      odGeGetHatchStrokesX(segs, loops, types, &unused, kOdGeHatchNormal, true, strokes, OdGeTolerance(),
                           nullptr, &shell);
    for (OdUInt32 t = 0; t + 3 < shell.faces.length(); t += 4) {
      Ring tri;
      for (OdUInt32 k = 1; k <= 3; ++k) {
        const OdGePoint3d& p = shell.vertices.at(OdUInt32(shell.faces.at(t + k)));
        tri.push_back(Pt{p.x, p.y});
      }
      out.push_back(tri);
    }
    result->strips = allocateZeroed<OdGeClipContour>(out.size());
    for (size_t t = 0; t < out.size(); ++t) {
      result->strips[t] = OdGeClipContour{int(out[t].size()), copyVertices(out[t])};
      result->numStrips = int(t + 1);
    }
    return eOk;
  } catch (const std::bad_alloc&) {
    freeTriangleStrips(result);
    return eOutOfMemory;
  } catch (const OdError& e) {
    freeTriangleStrips(result);
    return int(e.code());
  }
}

void freeClipPolygon(OdGeClipPolygon* polygon)
{
  if (!polygon) return;
  for (int i = 0; i < polygon->numContours && polygon->contours; ++i)
    std::free(polygon->contours[i].vertices);
  std::free(polygon->contours);
  std::free(polygon->holes);
  *polygon = OdGeClipPolygon{0, nullptr, nullptr};
}

void freeTriangleStrips(OdGeTriangleStrips* strips)
{
  if (!strips) return;
  for (int i = 0; i < strips->numStrips && strips->strips; ++i) std::free(strips->strips[i].vertices);
  std::free(strips->strips);
  *strips = OdGeTriangleStrips{0, nullptr};
}
