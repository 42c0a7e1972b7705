// The contour tessellator: rings of indexed vertices, the visibility search that finds bridges
// and diagonals, hole merging and the convex partition.
#include "geometry/OdGeTess2.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdArray.h"
#include "runtime/OdError.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace OdGeTess2
{
namespace
{
// The index of the search ray's end: no caller's point has it.
const OdInt32 kScratchIndex = INT32_MIN;

// A vertex that carries the end point of a search ray; never linked into a ring.
struct ScratchVertex : Vertex
{
  OdGePoint2d end;
  explicit ScratchVertex(Contour* c)
  {
    contour = c;
    next = prev = nullptr;
    index = kScratchIndex;
    flags = 0;
  }
};

struct Crossing
{
  Vertex* edge;  // the crossed edge runs from this vertex to its next
  double parameter;
};
typedef OdArray<Crossing, OdMemoryAllocator<Crossing>> CrossingList;

inline double cross(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.y - a.y * b.x; }
inline double dot(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.x + a.y * b.y; }

void linkLast(Contour* c, Vertex* v)
{
  v->contour = c;
  if (!c->head) {
    c->head = v;
    v->next = v->prev = v;
    return;
  }
  Vertex* last = c->head->prev;
  last->next = v;
  v->prev = last;
  v->next = c->head;
  c->head->prev = v;
}

bool crossingParamAccepted(double l2, double t, double t2)
{
  if (t < 0.0) return l2 * t * t <= t2;
  return t < 1.0 && l2 * (1.0 - t) * (1.0 - t) > t2;
}

bool rayCrossesEdge(const OdGePoint2d& p, const OdGePoint2d& q, double l2, const OdGePoint2d& e0,
                    const OdGePoint2d& e1, double& t, double t2)
{
  const OdGeVector2d r = q - p, e = e0 - p;
  const double b = r.x * e.y - r.y * e.x;
  if (b * b <= t2) {  // the edge's start lies on the search line
    t = dot(r, e) / l2;
    return crossingParamAccepted(l2, t, t2);
  }
  const OdGeVector2d i = e1 - e0;
  const double l = r.y * i.x - r.x * i.y;
  if (l * l <= t2) return false;  // parallel
  if (!crossingParamAccepted(dot(i, i), b / l, t2)) return false;
  t = (i.x * e.y - e.x * i.y) / l;
  return crossingParamAccepted(l2, t, t2);
}

// True when the vertex needs a connection; the scratch point then holds the search ray's end.
bool computeRayEnd(const Vertex* v, ScratchVertex& s, double rayLength, const OdGeTolerance& tol)
{
  const OdGePoint2d p = v->point();
  const OdGeVector2d a = p - v->prev->point();
  const double t2 = tol.equalPoint() * tol.equalPoint();
  const double a2 = dot(a, a);
  if (a2 <= t2) return false;
  const OdGeVector2d b = p - v->next->point();
  const double b2 = dot(b, b);
  if (b2 <= t2) return false;
  const double sine = cross(a, b) / std::sqrt(a2 * b2);
  if (sine > 0.1) return false;                      // convex enough
  if (sine > 0.0 && dot(a, b) > 0.0) return false;  // a sharp spike
  if (sine < -0.2) {
    OdGeVector2d dir = a + b;
    dir.normalize(tol);
    s.end = p + dir * rayLength;
  } else {
    // At a right angle to the incoming edge, into the region (to its right).
    const OdGeVector2d w = a * (-rayLength / std::sqrt(a2));
    s.end = p + OdGeVector2d(-w.y, w.x);
  }
  return true;
}

// The state of a contour that the hole merging left out of the chain.
const OdUInt32 kDroppedRing = 1;

// A uniform grid over the edges of the chain for the hole merging, each edge (keyed by its start
// vertex, read live) entered in every cell its segment passes near; a search visits only the
// cells along its own segment and finds the same edges as a scan of every contour. The bridge
// edges of each merge are entered as they are made; an entry left from an edge that changed is
// harmless because every candidate is tested on its current geometry.
class EdgeGrid
{
public:
  void build(Contour* first, double tol)
  {
    OdUInt32 count = 0;
    OdGeExtents2d ext;
    for (Contour* c = first; c; c = c->next) {
      if (!c->head) continue;
      Vertex* v = c->head;
      do {
        ext.addPoint(v->point());
        ++count;
        v = v->next;
      } while (v != c->head);
    }
    if (!count) return;
    const double w = ext.maxPoint().x - ext.minPoint().x, h = ext.maxPoint().y - ext.minPoint().y;
    double cell = std::max(w, h);
    if (w > 0 && h > 0) cell = std::max(std::sqrt(w * h / count), std::max(w, h) / 2048);
    if (!(cell > 0) || !std::isfinite(cell)) cell = 1.0;
    m_nx = int(std::min(2048.0, std::max(1.0, std::ceil(w / cell))));
    m_ny = int(std::min(2048.0, std::max(1.0, std::ceil(h / cell))));
    while (double(m_nx) * m_ny > 4.0 * count + 16) {
      m_nx = std::max(1, m_nx / 2);
      m_ny = std::max(1, m_ny / 2);
    }
    m_x0 = ext.minPoint().x;
    m_y0 = ext.minPoint().y;
    m_sx = m_nx / std::max(w, 1e-300);
    m_sy = m_ny / std::max(h, 1e-300);
    m_eps = 1e-7 + tol * std::max(m_sx, m_sy);
    m_first.assign(size_t(m_nx) * size_t(m_ny), -1);
    m_last.assign(m_first.size(), -1);
    m_items.reserve(2 * size_t(count));
    m_links.reserve(2 * size_t(count));
    for (Contour* c = first; c; c = c->next) {
      if (!c->head) continue;
      Vertex* v = c->head;
      do {
        insert(v);
        v = v->next;
      } while (v != c->head);
    }
  }
  bool built() const { return !m_first.empty(); }
  void insert(Vertex* e)
  {
    if (!built()) return;  // no grid: nothing was entered
    cover(e->point(), e->next->point(), [this, e](size_t k) {
      const OdInt32 item = OdInt32(m_items.size());
      m_items.push_back(e);
      m_links.push_back(-1);
      if (m_last[k] < 0) m_first[k] = item;
      else m_links[size_t(m_last[k])] = item;
      m_last[k] = item;
    });
  }
  // Calls f once for every vertex whose edge may meet the segment from p to q.
  template <class F>
  void query(const OdGePoint2d& p, const OdGePoint2d& q, F f)
  {
    const OdUInt32 stamp = ++m_stamp;
    cover(p, q, [&](size_t k) {
      for (OdInt32 item = m_first[k]; item >= 0; item = m_links[size_t(item)])
        if (Vertex* e = m_items[size_t(item)]; e->mark != stamp) {
          e->mark = stamp;
          f(e);
        }
    });
  }

private:
  int m_nx = 1, m_ny = 1;
  double m_x0 = 0, m_y0 = 0, m_sx = 1, m_sy = 1, m_eps = 1e-7;
  OdUInt32 m_stamp = 0;
  // Each cell's entries in the order they were made, as a list threaded through one array (a
  // vector per cell cost an allocation for every cell of every filled face).
  std::vector<OdInt32> m_first, m_last, m_links;
  std::vector<Vertex*> m_items;

  // The cell a grid coordinate falls in, as an int from -1 to n (either is outside the grid):
  // a coordinate of a region of next to no width can be some 1e300, outside the range of int,
  // and one that is not a number is taken as outside.
  static int cellOf(double v, int n)
  {
    const double cell = std::floor(v);
    if (!(cell >= 0.0)) return -1;
    return cell >= double(n) ? n : int(cell);
  }

  // The cells near the segment, each once: column by column, the rows its piece spans.
  template <class F>
  void cover(const OdGePoint2d& p, const OdGePoint2d& q, F f)
  {
    double ax = (p.x - m_x0) * m_sx, ay = (p.y - m_y0) * m_sy, bx = (q.x - m_x0) * m_sx, by = (q.y - m_y0) * m_sy;
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) return;
    if (ax > bx) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    // Clip to the grid's box, widened by the margin.
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay, e = m_eps;
    auto clip = [&](double d, double lo, double hi, double a) {
      if (d == 0.0) return a >= lo && a <= hi;
      double u0 = (lo - a) / d, u1 = (hi - a) / d;
      if (u0 > u1) std::swap(u0, u1);
      t0 = std::max(t0, u0);
      t1 = std::min(t1, u1);
      return t0 <= t1;
    };
    if (!clip(dx, -e, m_nx + e, ax) || !clip(dy, -e, m_ny + e, ay)) return;
    const double cx0 = ax + dx * t0, cx1 = ax + dx * t1;
    const double cy0 = ay + dy * t0;
    const double slope = dx > 1e-12 ? dy / dx : 0.0;
    const int c0 = std::max(0, cellOf(cx0 - e, m_nx)), c1 = std::min(m_nx - 1, cellOf(cx1 + e, m_nx));
    for (int col = c0; col <= c1; ++col) {
      double ylo, yhi;
      if (dx > 1e-12) {
        const double xs = std::min(std::max(cx0, double(col) - e), cx1), xe = std::max(std::min(cx1, col + 1.0 + e), cx0);
        const double y0 = cy0 + (xs - cx0) * slope, y1 = cy0 + (xe - cx0) * slope;
        ylo = std::min(y0, y1);
        yhi = std::max(y0, y1);
      } else {
        ylo = std::min(ay + dy * t0, ay + dy * t1);
        yhi = std::max(ay + dy * t0, ay + dy * t1);
      }
      const int r0 = std::max(0, cellOf(ylo - e, m_ny)), r1 = std::min(m_ny - 1, cellOf(yhi + e, m_ny));
      for (int row = r0; row <= r1; ++row) f(size_t(row) * size_t(m_nx) + size_t(col));
    }
  }
};

bool collectCrossings(Contour* c, const Vertex* v, const Vertex* w, CrossingList& list, bool allContours,
                      EdgeGrid* grid = nullptr)
{
  const OdGePoint2d p = v->point(), q = w->point();
  const double tol = c->tolerance, t2 = tol * tol;
  const OdGeVector2d pq = p - q;
  const double l2 = dot(pq, pq);
  const double minX = std::min(p.x, q.x) - tol, maxX = std::max(p.x, q.x) + tol;
  const double minY = std::min(p.y, q.y) - tol, maxY = std::max(p.y, q.y) + tol;
  bool found = false;
  // The edge from e to the next vertex f, whose points the caller has at hand.
  auto test = [&](Vertex* e, const Vertex* f, const OdGePoint2d& pe, const OdGePoint2d& pf) {
    if (e->index == v->index || e->index == w->index || f->index == v->index || f->index == w->index) return;
    if ((pe.x < minX && pf.x < minX) || (pe.x > maxX && pf.x > maxX) || (pe.y < minY && pf.y < minY) ||
        (pe.y > maxY && pf.y > maxY))
      return;
    double t = 0.0;
    if (!rayCrossesEdge(p, q, l2, pe, pf, t, t2)) return;
    if (!found) {
      list.resize(1);
      list[0] = Crossing{e, t};
      found = true;
    } else {
      list.append(Crossing{e, t});
    }
  };
  if (grid && grid->built() && allContours) {
    // Every contour still in the chain.
    grid->query(p, q, [&](Vertex* e) {
      if (e->contour->state != kDroppedRing) test(e, e->next, e->point(), e->next->point());
    });
  } else {
    // Each vertex's point is looked up once: it ends one edge and starts the next.
    for (Contour* k = c; k; k = allContours ? k->next : nullptr) {
      if (!k->head) continue;
      Vertex* e = k->head;
      OdGePoint2d pe = e->point();
      do {
        Vertex* f = e->next;
        const OdGePoint2d pf = f->point();
        test(e, f, pe, pf);
        e = f;
        pe = pf;
      } while (e != k->head);
    }
  }
  if (!found) {
    list.clear();
    return false;
  }
  std::sort(list.begin(), list.end(), [](const Crossing& a, const Crossing& b) { return a.parameter < b.parameter; });
  return true;
}

Vertex* chooseConnection(CrossingList& list, Contour* c, Vertex* v, bool holeMode, EdgeGrid* grid)
{
  double best = 1e300;
  const double tol = c->tolerance;
  const OdGePoint2d p = v->point();
  // Each round moves to a nearer vertex or ends; the cap guards rings whose tied distances
  // could send the search back and forth.
  for (int round = 0; round < 100000; ++round) {
    Vertex* s = list[0].edge;
    Vertex* e = s->next;
    if (holeMode && s->contour == v->contour) return nullptr;
    const bool keepS = v != s->prev && s->isInCone(v) && v->isInCone(s);
    const bool keepE = v != e->next && e->isInCone(v) && v->isInCone(e);
    if (!keepS && !keepE) {
      if (list.length() < 2) return nullptr;
      const Vertex* r = list[1].edge;
      if (s->index == r->next->index && e->index == r->index) {  // one side of a doubled bridge
        list.removeAt(0);
        continue;
      }
      return nullptr;
    }
    const OdGeVector2d ds = s->point() - p, de = e->point() - p;
    const double dS = dot(ds, ds), dE = dot(de, de);
    Vertex* chosen;
    double d;
    if (keepS && (!keepE || dS < dE)) {
      chosen = s;
      d = dS;
    } else {
      chosen = e;
      d = dE;
    }
    if (d > best) return nullptr;
    if (-tol <= d && d <= tol) return nullptr;
    best = d;
    if (!collectCrossings(c, v, chosen, list, holeMode, grid)) return chosen;
  }
  return nullptr;
}

bool oddSelfCrossings(const Contour* h, const CrossingList& list)
{
  if (list.length() < 2) return true;
  OdUInt32 n = 1;
  for (OdUInt32 i = 1; i < list.length(); ++i)
    if (list[i].edge->contour == h) ++n;
  return (n & 1) != 0;
}
}  // namespace

OdGePoint2d Vertex::point() const
{
  if (index == kScratchIndex) return static_cast<const ScratchVertex*>(this)->end;
  return contour->pointAt(index);
}

int Vertex::classifyTurn() const
{
  const OdGePoint2d p = point();
  const double c = cross(p - prev->point(), p - next->point());
  return c > 0.0 ? 2 : (c < 0.0 ? 1 : 3);
}

bool Vertex::isInCone(const Vertex* other) const
{
  const OdGePoint2d p = point();
  const OdGeVector2d d1 = p - prev->point(), d2 = p - next->point(), h = p - other->point();
  const double c = cross(d1, d2);
  const double k1 = d1.y * h.x - d1.x * h.y, k2 = d2.x * h.y - d2.y * h.x;
  if (c >= 0.0) return k1 < 0.0 && k2 < 0.0;
  return !(k1 >= 0.0 && k2 >= 0.0);
}

OdGePoint2d Contour::pointAt(OdInt32 i) const
{
  if (flags & kTessPoints2d) return static_cast<const OdGePoint2d*>(points)[i];
  const OdGePoint3d& p = static_cast<const OdGePoint3d*>(points)[i];
  return OdGePoint2d(p.x, p.y);
}

Contour* Contour::createContour(const void* points, bool points2d, MemoryHolder* holder)
{
  Contour* c = holder->newContour();
  c->holder = holder;
  c->head = nullptr;
  c->next = nullptr;
  c->points = points;
  c->flags = (c->flags & ~OdUInt32(kTessPoints2d)) | (points2d ? OdUInt32(kTessPoints2d) : 0u);
  return c;
}

Vertex* Contour::addVertex(OdInt32 i, OdUInt32 f)
{
  Vertex* v = holder->newVertex();
  v->index = i;
  v->flags = f;
  linkLast(this, v);
  return v;
}

void Contour::insertVertex(Vertex* vertex) { linkLast(this, vertex); }

void Contour::unlinkVertex(Vertex* v)
{
  if (v == head) head = v->next == v ? nullptr : v->next;
  v->prev->next = v->next;
  v->next->prev = v->prev;
}

void Contour::removeVertex(Vertex* v)
{
  unlinkVertex(v);
  holder->freeVertex(v);
}

bool Contour::isTriangle() const { return head && head->next->next == head->prev; }

bool Contour::isDegenerate() const { return head && head->next == head->prev; }

OdUInt32 Contour::vertexCount() const
{
  if (!head) return 0;
  OdUInt32 n = 0;
  const Vertex* v = head;
  do {
    ++n;
    v = v->next;
  } while (v != head);
  return n;
}

double Contour::clockwiseArea() const
{
  if (!head) return 0.0;
  double sum = 0.0;
  const Vertex* v = head;
  do {
    const OdGePoint2d a = v->point(), b = v->next->point();
    sum += a.y * b.x - a.x * b.y;
    v = v->next;
  } while (v != head);
  return 0.5 * sum;
}

void Contour::updateOrientation(bool wholeChain)
{
  for (Contour* c = this; c; c = wholeChain ? c->next : nullptr) {
    if (c->clockwiseArea() >= 0.0)
      c->flags |= kTessClockwise;
    else
      c->flags &= ~OdUInt32(kTessClockwise);
  }
}

void Contour::reverse()
{
  if (head) {
    OdUInt32 carried = head->prev->flags;  // edge flags follow their edges
    Vertex* v = head;
    do {
      Vertex* oldNext = v->next;
      std::swap(v->flags, carried);
      std::swap(v->next, v->prev);
      v = oldNext;
    } while (v != head);
  }
  flags ^= kTessClockwise;
}

Vertex* Contour::duplicateBefore(Vertex* v)
{
  head = v;
  return addVertex(v->index, 0);
}

void Contour::mergeAt(Vertex* v, Contour* other, Vertex* w)
{
  Vertex* v2 = duplicateBefore(v);
  Vertex* w2 = other->duplicateBefore(w);
  v2->next = w;
  w->prev = v2;
  w2->next = v;
  v->prev = w2;
  for (Vertex* k = w; k != v; k = k->next) k->contour = this;
  other->head = nullptr;
}

void Contour::splitAt(Vertex* p, Vertex* q)
{
  Contour* c = createContour(points, (flags & kTessPoints2d) != 0, holder);
  Vertex* p2 = duplicateBefore(p);
  Vertex* q2 = duplicateBefore(q);
  p2->flags = q2->flags = 0;
  q2->next = p;
  p->prev = q2;
  p2->next = q;
  q->prev = p2;
  head = p;
  c->head = q;
  c->next = next;
  next = c;
}

void Contour::removeDuplicatePoints(const OdGeTolerance& tol)
{
  for (Contour* c = this; c; c = c->next) {
    if (!c->head || c->head->next == c->head) continue;
    Vertex* cur = c->head;
    for (;;) {
      Vertex* nx = cur->next;
      if (nx == cur) break;
      if (cur->point().isEqualTo(nx->point(), tol)) {
        if (nx == c->head) {
          c->removeVertex(cur);
          break;
        }
        c->removeVertex(nx);
        continue;
      }
      cur = nx;
      if (cur == c->head) break;
    }
    if (c->head && c->head->next == c->head) c->removeVertex(c->head);
  }
}

Contour* Contour::copyChain(bool wholeChain) const
{
  Contour* first = nullptr;
  Contour* last = nullptr;
  for (const Contour* s = this; s; s = wholeChain ? s->next : nullptr) {
    Contour* c = createContour(points, (flags & kTessPoints2d) != 0, holder);
    c->flags = (c->flags & ~OdUInt32(kTessClockwise)) | (s->flags & kTessClockwise);
    if (s->head) {
      const Vertex* v = s->head;
      do {
        c->addVertex(v->index, v->flags);
        v = v->next;
      } while (v != s->head);
    }
    if (last)
      last->next = c;
    else
      first = c;
    last = c;
  }
  return first;
}

void Contour::extentsDiagonal(double& diagonal) const
{
  diagonal = 0.0;
  if (!head) return;
  const OdGePoint2d p0 = head->point();
  OdGeExtents2d ext(p0, p0);
  for (const Vertex* v = head->next; v != head; v = v->next) ext.addPoint(v->point());
  diagonal = (ext.maxPoint() - ext.minPoint()).length();
}

bool Contour::contains(const OdGePoint2d& p) const
{
  if (!head) return false;
  bool inside = false;
  const Vertex* v = head;
  do {
    const OdGePoint2d a = v->point(), b = v->next->point();
    if ((a.y <= p.y && b.y > p.y) || (b.y <= p.y && a.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x == p.x) return true;
      if (x > p.x) inside = !inside;
    }
    v = v->next;
  } while (v != head);
  return inside;
}

Contour* Contour::lastContour()
{
  Contour* c = this;
  while (c->next) c = c->next;
  return c;
}

Contour* Contour::tessellate(int tessFlags, double relTol)
{
  Contour* w = (tessFlags & 1) ? copyChain(true) : this;
  double size = 0.0;
  extentsDiagonal(size);
  w->tolerance = (relTol > 0.0 ? relTol : 1e-9) * size;
  if (!(tessFlags & 4)) w->mergeHoles(size);
  w->partitionConvex(size);
  return w;
}

void Contour::mergeHoles(double size)
{
  const double rayLength = 1.1 * size;
  const OdGeTolerance pair = {tolerance, tolerance};
  removeDuplicatePoints(pair);
  updateOrientation(false);
  if (!(flags & kTessClockwise)) reverse();
  ScratchVertex scratch(this);
  CrossingList list;
  list.reserve(30);
  for (Contour* h = next; h; h = h->next) {
    h->updateOrientation(false);
    if (h->flags & kTessClockwise) h->reverse();
  }
  for (Contour* c = this; c; c = c->next) c->state = 0;
  EdgeGrid grid;
  if (next) grid.build(this, tolerance);  // without holes there is nothing to search
  while (Contour* h = next) {
    if (!h->head || h->head->next == h->head->prev) {
      next = h->next;  // dropped; the holder keeps it
      h->state = kDroppedRing;
      continue;
    }
    // One pass over the hole's vertices from start until back at stop; true when it merged.
    auto tryPass = [&](Vertex* start, Vertex* stop) {
      Vertex* v = start;
      do {
        if (computeRayEnd(v, scratch, rayLength, pair)) {
          collectCrossings(this, v, &scratch, list, true, &grid);
          if (!list.isEmpty() && list[0].edge->contour != h) {
            if (Vertex* d = chooseConnection(list, this, v, true, &grid)) {
              if (d->contour == this) {
                mergeAt(d, h, v);
                next = h->next;
              } else {
                Contour* g = d->contour;
                h->mergeAt(v, g, d);
                Contour* before = h;
                while (before && before->next != g) before = before->next;
                if (before) before->next = g->next;
                g->next = nullptr;
              }
              grid.insert(v->prev);  // the two bridge edges
              grid.insert(d->prev);
              return true;
            }
          }
        }
        v = v->next;
      } while (v != stop);
      return false;
    };
    bool merged = tryPass(h->head, h->head);
    if (!merged && oddSelfCrossings(h, list)) {
      h->reverse();
      Vertex* e = h->head;  // reversed edges start at the other ends
      do {
        grid.insert(e);
        e = e->next;
      } while (e != h->head);
      merged = tryPass(h->head->next, h->head);
    }
    if (!merged) {
      next = h->next;  // no bridge: dropped, its area stays covered
      h->state = kDroppedRing;
    }
  }
}

void Contour::partitionConvex(double size)
{
  const double rayLength = 1.1 * size;
  const OdGeTolerance pair = {tolerance, tolerance};
  ScratchVertex scratch(this);
  CrossingList list;
  list.reserve(30);
  // A region of n vertices needs fewer than n diagonals; the budget ends the work on rings of
  // degenerate input whose splits would not shrink them.
  OdInt64 budget = 16;
  for (Contour* c = this; c; c = c->next) budget += 2 * OdInt64(c->vertexCount());
  for (Contour* c = this; c; c = c->next) {
    c->tolerance = tolerance;
    while (budget > 0 && c->head && !c->isDegenerate() && !c->isTriangle()) {
      bool split = false;
      Vertex* v = c->head;
      do {
        if (computeRayEnd(v, scratch, rayLength, pair)) {
          c->flags |= kTessNeedsDiagonal;
          collectCrossings(c, v, &scratch, list, false);
          if (!list.isEmpty()) {
            if (Vertex* d = chooseConnection(list, c, v, false, nullptr)) {
              c->flags &= ~OdUInt32(kTessNeedsDiagonal);
              c->splitAt(v, d);
              split = true;
              break;
            }
          }
        }
        v = v->next;
      } while (v != c->head);
      if (!split && (!(c->flags & kTessNeedsDiagonal) || !c->splitAtTouchingVertex())) break;
      --budget;
    }
  }
}

bool Contour::splitAtTouchingVertex()
{
  if (!head) return false;
  Vertex* q = head;
  do {
    Vertex* s = q->next->next;
    Vertex* n = s->next;
    Vertex* m = q->prev;
    const OdGePoint2d qp = q->point();
    for (;;) {
      const OdGeLineSeg2d seg(s->point(), n->point());
      if (seg.isOn(qp)) {
        flags &= ~OdUInt32(kTessNeedsDiagonal);
        const double t = seg.paramOf(qp);
        Vertex* j = n;
        if (std::fabs(t - 1.0) > 1e-10) {
          head = n;
          j = addVertex(q->index, n->flags);
        }
        Contour* g = createContour(points, (flags & kTessPoints2d) != 0, holder);
        head = m;
        m->next = j;
        j->prev = m;
        s->next = q;
        q->prev = s;
        g->head = q;
        g->next = next;
        next = g;
        return true;
      }
      if (n == m) break;
      s = n;
      n = n->next;
    }
    q = q->next;
  } while (q != head);
  return false;
}

MemoryHolder::~MemoryHolder() = default;

template <class T>
struct OptimizedHolder::BlockPool<T>::Block
{
  Block* next;
  T* items;
};

static void* zeroedBlock(size_t bytes)
{
  if (bytes > size_t(INT32_MAX)) throw OdError(eOutOfMemory);
  void* p = odMemoryAlloc(OdInt32(bytes));
  if (!p) throw OdError(eOutOfMemory);
  std::memset(p, 0, bytes);
  return p;
}

template <class T>
T* OptimizedHolder::BlockPool<T>::allocate()
{
  if (used == blockSize) {
    T* items = static_cast<T*>(zeroedBlock(sizeof(T) * size_t(blockSize)));
    Block* b = static_cast<Block*>(odMemoryAlloc(OdInt32(sizeof(Block))));
    if (!b) {
      odMemoryFree(items);
      throw OdError(eOutOfMemory);
    }
    b->items = items;
    b->next = more;
    more = b;
    usingFirst = false;
    used = 0;
  }
  T* block = usingFirst ? first : more->items;
  return block + used++;
}

template <class T>
void OptimizedHolder::BlockPool<T>::freeAll()
{
  odMemoryFree(first);
  first = nullptr;
  while (more) {
    Block* b = more;
    more = b->next;
    odMemoryFree(b->items);
    odMemoryFree(b);
  }
}

OptimizedHolder::OptimizedHolder(OdInt32 vertexBlockSize, OdInt32 contourBlockSize)
{
  // Sizes below 1 are taken as 1.
  m_vertices.blockSize = std::max(vertexBlockSize, 1);
  m_contours.blockSize = std::max(contourBlockSize, 1);
  m_vertices.first = static_cast<Vertex*>(zeroedBlock(sizeof(Vertex) * size_t(m_vertices.blockSize)));
  try {
    m_contours.first = static_cast<Contour*>(zeroedBlock(sizeof(Contour) * size_t(m_contours.blockSize)));
  } catch (...) {
    m_vertices.freeAll();
    throw;
  }
}

OptimizedHolder::~OptimizedHolder()
{
  m_contours.freeAll();
  m_vertices.freeAll();
}

Vertex* OptimizedHolder::newVertex() { return m_vertices.allocate(); }

Contour* OptimizedHolder::newContour()
{
  Contour* c = m_contours.allocate();
  c->holder = this;
  return c;
}
}  // namespace OdGeTess2
