// The tolerant plane sweep over 2D segments (Bentley-Ottmann style).
#include "geometry/OdGeSweepLine.h"
#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <vector>

// Sweeps a vertical line from left to right over 2D segments and reports the points where they
// start, end or cross. The queue holds events sorted by point, and the status holds the segments
// now under the sweep line from bottom to top. An event is first shown to the catcher with the
// status as it was just before; then segments are removed, added or exchanged, and new neighbours
// are tested, which may queue further crossings. The status order depends on the shared
// SweepState, so its position and mode must be set before the set is searched or changed.
OdGeSwLnEventCatcher::~OdGeSwLnEventCatcher() = default;

namespace
{
// The sweep position and mode that the status comparator reads through a pointer. Mode 0 orders
// segments meeting at the event as just left of it, mode 1 as just right of it.
struct SweepState
{
  const OdArray<OdGeSwLnSegment>* segments;
  double ts, td;
  double sx = 0, sy = 0;
  int mode = 0;

  const OdGeSwLnSegment& seg(int i) const { return segments->getAt(OdUInt32(i)); }
  double heightAt(int i) const
  {
    const OdGeSwLnSegment& s = seg(i);
    // Outside its x range a segment keeps its end height and is not extrapolated; inside, (0,0) to
    // (4,2) at sx = 2 gives 1.
    if (sx < s.x1) return s.y1;
    if (sx > s.x2) return s.y2;
    return s.y1 + s.slope * (sx - s.x1);
  }
};

struct StatusLess
{
  const SweepState* st;
  bool operator()(int a, int b) const
  {
    const double ya = st->heightAt(a), yb = st->heightAt(b);
    if (yb - ya > st->td) return true;
    if (ya - yb > st->td) return false;
    // Heights within td are tied and the slope decides. Left of a meeting point the steeper
    // segment is lower, right of it higher. Segments above the event still take the left order,
    // those below it the right one; at the event mode chooses. With slopes 1 and -1, mode 0 puts
    // slope 1 first and mode 1 puts -1 first. Slopes within ts leave the pair equal.
    double d;
    const double sa = st->seg(a).slope, sb = st->seg(b).slope;
    if (ya - st->sy > st->td && yb - st->sy > st->td)
      d = sa - sb;
    else if (!(st->sy - ya > st->td && st->sy - yb > st->td) && st->mode != 1)
      d = sa - sb;
    else
      d = sb - sa;
    return d > st->ts;
  }
};

struct Point
{
  double x, y;
};

// Orders events by x, then y; points that differ by no more than td on both axes share one event.
struct EventLess
{
  double td;
  bool operator()(const Point& p, const Point& q) const
  {
    return q.x - p.x > td || (std::fabs(p.x - q.x) < td && q.y - p.y > td);
  }
};

// A single entry inline, or a set keyed by segment once a second segment arrives.
struct Event
{
  OdGeSwLnEntry inlineEntry{0, 0, 0};
  bool isSet = false;
  std::map<int, int> entries;  // segment -> kind

  bool namesInline(int s) const { return s == inlineEntry.a || (inlineEntry.kind == 2 && s == inlineEntry.b); }
  // Kinds are 0 start, 1 end and 2 crossing, the last naming a second segment in b. An inline {0,
  // 4, -1} joined by {1, 7, -1} becomes the set 4 -> 0, 7 -> 1.
  void add(const OdGeSwLnEntry& e)
  {
    if (!isSet) {
      if (namesInline(e.a) && (e.kind != 2 || namesInline(e.b))) return;
      isSet = true;
      entries[inlineEntry.a] = inlineEntry.kind;
      if (inlineEntry.kind == 2) entries[inlineEntry.b] = 2;
    }
    entries.emplace(e.a, e.kind);
    if (e.kind == 2) entries.emplace(e.b, 2);
  }
  OdArray<OdGeSwLnEntry> list() const
  {
    OdArray<OdGeSwLnEntry> out;
    if (!isSet) {
      out.append(inlineEntry);
      return out;
    }
    // In set form b is -1 even for a crossing; its partner appears as an entry of its own.
    for (const auto& kv : entries) out.append(OdGeSwLnEntry{kv.second, kv.first, -1});
    return out;
  }
};

struct Crossing
{
  int a, b;
  double x, y;
};

// A multiset, because overlapping segments compare equal and must both stay.
typedef std::multiset<int, StatusLess> Status;
typedef std::map<Point, Event, EventLess> Queue;
}  // namespace

// m_set points at the sweep's live status, which changes after the callback; copy the segments out
// to keep them.
int OdGeSwLnStatus::count() const
{
  return int(static_cast<const Status*>(m_set)->size());
}

void OdGeSwLnStatus::getSegments(OdArray<int>& segments) const
{
  segments.clear();
  for (int s : *static_cast<const Status*>(m_set)) segments.append(s);
}

// Crossing of two segments strictly inside both ranges (end points are events already).
static bool crossing(const SweepState& st, int a, int b, double s, double& x, double& y)
{
  const OdGeSwLnSegment &A = st.seg(a), &B = st.seg(b);
  const double ax = A.x2 - A.x1, ay = A.y2 - A.y1, bx = B.x2 - B.x1, by = B.y2 - B.y1;
  const double g = ax * by - ay * bx;
  // The quotient is the squared sine of the angle between the directions, so nearly parallel pairs
  // are refused. Zero-length segments give g = 0 and leave before the division.
  if (g == 0.0 || g * g / ((ax * ax + ay * ay) * (bx * bx + by * by)) <= s * s) return false;
  const double t = ((B.x1 - A.x1) * by - (B.y1 - A.y1) * bx) / g;
  x = A.x1 + ax * t;
  y = A.y1 + ay * t;
  auto within = [](double v, double e1, double e2) {
    if (e1 == e2) return v == e1;
    return (v > e1 && v < e2) || (v > e2 && v < e1);
  };
  return within(x, A.x1, A.x2) && within(y, A.y1, A.y2) && within(x, B.x1, B.x2) && within(y, B.y1, B.y2);
}

// Restores the sorted order after the sweep position changed it: elements smaller than their
// predecessor are taken out, then inserted among the rest. Erasing by iterator needs no
// comparison, so it works while the order is stale.
static bool repair(Status& status, SweepState& st)
{
  std::vector<int> moved;
  auto it = status.begin();
  if (it == status.end()) return false;
  auto prev = it++;
  while (it != status.end()) {
    if (status.key_comp()(*it, *prev)) {
      moved.push_back(*it);
      it = status.erase(it);
    } else {
      prev = it++;
    }
  }
  for (int s : moved) status.insert(s);
  return !moved.empty();
}

// Looks by order under the present mode, then under mode 1, then by a plain walk. A miss in the
// first search leaves st.mode at 1 for the caller.
static Status::iterator findSegment(Status& status, SweepState& st, int s)
{
  auto range = status.equal_range(s);
  for (auto it = range.first; it != range.second; ++it)
    if (*it == s) return it;
  st.mode = 1;
  range = status.equal_range(s);
  for (auto it = range.first; it != range.second; ++it)
    if (*it == s) return it;
  for (auto it = status.begin(); it != status.end(); ++it)
    if (*it == s) return it;
  return status.end();
}

// Every element of the group starting at it (all elements equal to the first).
template <class F>
static void forGroup(Status& status, Status::iterator it, F f)
{
  if (it == status.end()) return;
  const int first = *it;
  for (; it != status.end() && !status.key_comp()(first, *it) && !status.key_comp()(*it, first); ++it) f(*it);
}

static Status::iterator groupStart(Status& status, Status::iterator it)
{
  while (it != status.begin()) {
    auto p = std::prev(it);
    if (status.key_comp()(*p, *it) || status.key_comp()(*it, *p)) break;
    it = p;
  }
  return it;
}

static void groupTest(Status& status, Status::iterator ga, Status::iterator gb, SweepState& st,
                      std::vector<Crossing>& crossings)
{
  EventLess after{st.td};
  forGroup(status, ga, [&](int a) {
    forGroup(status, gb, [&](int b) {
      double x, y;
      // Only crossings ahead of the sweep point are taken, since earlier events are already done.
      if (crossing(st, a, b, st.ts, x, y) && after(Point{st.sx, st.sy}, Point{x, y}))
        crossings.push_back(Crossing{b, a, x, y});
    });
  });
}

void odGeSweepLine(OdGeSwLnEventCatcher& catcher, const OdArray<OdGeSwLnSegment>& segments,
                   const OdGeSwLnTolerances& tol)
{
  SweepState st;
  st.segments = &segments;
  st.ts = tol.ts;
  st.td = tol.td;
  Queue queue(EventLess{tol.td});
  auto addEntry = [&queue](const Point& p, const OdGeSwLnEntry& e) {
    auto found = queue.find(p);
    if (found == queue.end()) {
      Event ev;
      ev.inlineEntry = e;
      queue.emplace(p, ev);
    } else {
      found->second.add(e);
    }
  };
  for (OdUInt32 i = 0; i < segments.length(); ++i) {
    const OdGeSwLnSegment& s = segments[i];
    if (s.slope == DBL_MAX) continue;
    addEntry(Point{s.x1, s.y1}, OdGeSwLnEntry{0, int(i), -1});
    addEntry(Point{s.x2, s.y2}, OdGeSwLnEntry{1, int(i), -1});
  }
  // Stacked identical segments keep their parity: one of an odd group, two of an even one.
  for (auto& kv : queue) {
    Event& ev = kv.second;
    if (!ev.isSet || ev.entries.size() <= 10) continue;
    std::map<Point, std::vector<int>, EventLess> groups(EventLess{tol.td});
    for (const auto& e : ev.entries)
      if (e.second == 0) groups[Point{st.seg(e.first).x2, st.seg(e.first).y2}].push_back(e.first);
    for (auto& g : groups) {
      const size_t n = g.second.size();
      if (n < 3) continue;
      // With 5 identical segments one remains, with 4 two remain. The end entries of the removed
      // ones stay queued, and findSegment later does not find them.
      for (size_t k = (n % 2 ? 1 : 2); k < n; ++k) ev.entries.erase(g.second[k]);
    }
  }
  Status status(StatusLess{&st});
  while (!queue.empty()) {
    auto first = queue.begin();
    const Point ep = first->first;
    Event ev = first->second;
    std::vector<Crossing> crossings;
    st.sx = ep.x;
    // With sy this low, tied segments are compared in their left-hand order, so the catcher sees
    // the status before the event.
    st.sy = -DBL_MAX;
    const double point[2] = {ep.x, ep.y};
    catcher.catchEvent(point, OdGeSwLnStatus(&status), ev.list());
    st.sy = ep.y;
    st.mode = 0;
    if (ev.isSet) {
      bool allEnds = true;
      for (const auto& e : ev.entries) allEnds = allEnds && e.second == 1;
      repair(status, st);
      std::vector<Status::iterator> found;
      for (const auto& e : ev.entries)
        if (e.second != 0) {
          auto it = findSegment(status, st, e.first);
          if (it != status.end()) found.push_back(it);
        }
      int below = -1, above = -1;
      // When everything ends here, the segments below and above become neighbours. They are kept
      // by index and looked up again after the erasures.
      if (allEnds && !found.empty()) {
        auto lo = found[0], hi = found[0];
        for (auto it : found) {
          if (status.key_comp()(*it, *lo)) lo = it;
          if (status.key_comp()(*hi, *it)) hi = it;
        }
        lo = groupStart(status, lo);
        if (lo != status.begin()) below = *groupStart(status, std::prev(lo));
        auto next = hi;
        while (next != status.end() && !status.key_comp()(*hi, *next)) ++next;
        if (next != status.end()) above = *next;
      }
      for (auto it : found) status.erase(it);
      // Crossing segments were erased too and go back in under mode 1, which gives them their
      // order right of the point.
      st.mode = 1;
      int lowest = -1, highest = -1;
      for (const auto& e : ev.entries) {
        if (e.second == 1) continue;
        status.insert(e.first);
        // Right of the point the steepest new segment is uppermost and the least steep lowest;
        // only these outer ones meet new neighbours.
        if (highest < 0 || st.seg(e.first).slope > st.seg(highest).slope) highest = e.first;
        if (lowest < 0 || st.seg(e.first).slope < st.seg(lowest).slope) lowest = e.first;
      }
      if (highest >= 0) {
        auto lo = findSegment(status, st, highest);
        auto hi = findSegment(status, st, lowest);
        if (lo != status.end() && hi != status.end()) {
          if (status.key_comp()(*hi, *lo)) std::swap(lo, hi);
          lo = groupStart(status, lo);
          if (lo != status.begin()) groupTest(status, groupStart(status, std::prev(lo)), lo, st, crossings);
          hi = groupStart(status, hi);
          auto next = hi;
          while (next != status.end() && !status.key_comp()(*hi, *next)) ++next;
          if (next != status.end()) groupTest(status, hi, next, st, crossings);
        }
      } else if (allEnds && below >= 0 && above >= 0) {
        auto b = findSegment(status, st, below), a = findSegment(status, st, above);
        if (b != status.end() && a != status.end())
          groupTest(status, groupStart(status, b), groupStart(status, a), st, crossings);
      }
    } else if (ev.inlineEntry.kind == 0) {
      st.mode = 1;
      const int s = ev.inlineEntry.a;
      auto it = status.insert(s);
      auto test = [&](int o) {
        double x, y;
        if (crossing(st, s, o, st.ts, x, y)) crossings.push_back(Crossing{s, o, x, y});
      };
      auto start = groupStart(status, it);
      if (start != status.begin()) forGroup(status, groupStart(status, std::prev(start)), test);
      auto next = it;
      while (next != status.end() && !status.key_comp()(*it, *next)) ++next;
      forGroup(status, next, test);
    } else if (ev.inlineEntry.kind == 1) {
      auto it = findSegment(status, st, ev.inlineEntry.a);
      if (it != status.end()) {
        auto start = groupStart(status, it);
        auto next = it;
        while (next != status.end() && !status.key_comp()(*it, *next)) ++next;
        // Tested before the erase, because start may be the very element being removed.
        if (start != status.begin() && next != status.end())
          groupTest(status, groupStart(status, std::prev(start)), next, st, crossings);
        status.erase(it);
      }
    } else {
      auto ia = findSegment(status, st, ev.inlineEntry.a);
      auto ib = findSegment(status, st, ev.inlineEntry.b);
      if ((ia == status.end() || ib == status.end()) && repair(status, st)) {
        ia = findSegment(status, st, ev.inlineEntry.a);
        ib = findSegment(status, st, ev.inlineEntry.b);
      }
      if (ia != status.end() && ib != status.end()) {
        // The stored indices change places: the status shows the order after the crossing.
        Status::iterator lower = ia, upper = ib;
        if (std::distance(status.begin(), ib) < std::distance(status.begin(), ia)) std::swap(lower, upper);
        const int l = *lower, u = *upper;
        // Exchanging the stored indices leaves the nodes in place; the order then agrees with mode
        // 1, set below. If 3 lies under 5, the new lower is 5 and is tested with the one beneath
        // it, 3 with the one above.
        const_cast<int&>(*lower) = u;
        const_cast<int&>(*upper) = l;
        EventLess after{st.td};
        auto test = [&](int a, int b) {
          double x, y;
          if (crossing(st, a, b, st.ts, x, y) && after(Point{st.sx, st.sy}, Point{x, y}))
            crossings.push_back(Crossing{a, b, x, y});
        };
        if (std::next(upper) != status.end()) test(*upper, *std::next(upper));
        if (lower != status.begin()) test(*lower, *std::prev(lower));
      }
      st.mode = 1;
    }
    for (const Crossing& c : crossings) {
      const Point p{c.x, c.y};
      if (queue.find(p) == queue.end()) {
        Event e;
        e.inlineEntry = OdGeSwLnEntry{2, c.a, c.b};
        queue.emplace(p, e);
      }
    }
    // Erased last: while this event is queued, a crossing found at the same point matches it and
    // is not queued again.
    queue.erase(first);
  }
}
