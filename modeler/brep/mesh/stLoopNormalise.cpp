#include "modeler/brep/mesh/stLoopNormalise.h"
#include <cmath>
#include "modeler/brep/mesh/stNodePool.h"

namespace loopNormaliseLocal {

double& coord(stNode* node, int k) { return k == 0 ? node->u : node->v; }

// Moves x by whole periods into [low, high]. A value many periods away is moved by its
// remainder at once (a coordinate of 1e300 would otherwise take forever); one that is not finite
// stays.
void shiftIntoPeriod(double& x, double low, double high, double length)
{
  if (!(length > 0.0) || !std::isfinite(x) || !std::isfinite(length)) return;
  const int kSteps = 64;
  int steps = 0;
  while (x < low && steps++ < kSteps) x += length;
  while (x > high && steps++ < kSteps) x -= length;
  if (x < low || x > high) {
    double r = std::fmod(x - low, length);
    if (r < 0.0) r += length;
    x = low + r;
  }
}

void wrapCoordinate(double& x, bool closed, double low, double high, double length, double tol)
{
  if (closed) {
    shiftIntoPeriod(x, low, high, length);
    if (std::fabs(x - low) <= tol)
      x = low;
    else if (std::fabs(x - high) <= tol)
      x = high;
  } else if (x < low + tol / 2.0) {
    x = low;
  } else if (x > high - tol / 2.0) {
    x = high;
  }
}

bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// One pass of the pole corner rule: a node at the corner (collapsed coordinate c at side, moving
// coordinate m at from) moves to m = to when the loop comes to it off the side (or from the far
// corner) and goes on along the side and the face's orientation is firstReversed, or when it
// comes along the side and the orientation is the other one.
void alignCorner(stLoop& loop, int c, double side, int m, double from, double to, bool reversed, bool firstReversed,
                 double tol)
{
  const OdUInt32 n = loop.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    stNode* node = loop.nodes[i];
    if (!near(coord(node, c), side, tol) || !near(coord(node, m), from, tol)) continue;
    stNode* prev = loop.nodes[(i + n - 1) % n];
    stNode* next = loop.nodes[(i + 1) % n];
    const bool prevOnSide = near(coord(prev, c), side, tol);
    const bool nextOnSide = near(coord(next, c), side, tol);
    if (!prevOnSide || near(coord(prev, m), to, tol)) {
      if (nextOnSide && !near(coord(next, m), to, tol) && reversed == firstReversed) coord(node, m) = to;
    } else if (reversed != firstReversed) {
      coord(node, m) = to;
    }
  }
}

bool atCorner(const stNode* node, const wrSurfaceParamInfo& info, double tol)
{
  return (near(node->u, info.lowU, tol) || near(node->u, info.highU, tol)) &&
         (near(node->v, info.lowV, tol) || near(node->v, info.highV, tol));
}

double nearestPeriodic(double previous, double low, double length)
{
  if (!(length > 0.0)) return low;
  return low + length * std::floor((previous - low) / length + 0.5);
}

bool sameOrNotDistinct(const stNode* a, const stNode* b, double tol)
{
  return a == b || (near(a->u, b->u, tol) && near(a->v, b->v, tol)) || !areDistinctPoints(a, b);
}

// Merges node into keep: its twin links go to keep, it leaves the graph.
void mergeInto(stNode* keep, stNode* node)
{
  if (keep == node) return;
  keep->mergeTwinsFrom(*node);
  stNodePool::releaseNode(node);
}

}  // namespace loopNormaliseLocal

void wrapIntoBox(stLoop& loop, const wrSurfaceParamInfo& info, double tol)
{
  using namespace loopNormaliseLocal;
  for (OdUInt32 i = 0; i < loop.length(); ++i) {
    stNode* node = loop.nodes[i];
    wrapCoordinate(node->u, info.closedU, info.lowU, info.highU, info.lengthU, tol);
    wrapCoordinate(node->v, info.closedV, info.lowV, info.highV, info.lengthV, tol);
    if (info.poleLowU && near(node->u, info.lowU, tol)) node->u = info.lowU;
    if (info.poleHighU && near(node->u, info.highU, tol)) node->u = info.highU;
    if (info.poleLowV && near(node->v, info.lowV, tol)) node->v = info.lowV;
    if (info.poleHighV && near(node->v, info.highV, tol)) node->v = info.highV;
  }
}

void collapsePoleRun(stLoop& loop, double value, int k, stNodePool& pool)
{
  using namespace loopNormaliseLocal;
  if (loop.length() < 3) return;
  const int other = 1 - k;
  auto onRun = [&](OdUInt32 i) { return std::fabs(coord(loop.nodes[i], k) - value) <= 1e-10; };
  bool all = true;
  for (OdUInt32 i = 0; i < loop.length() && all; ++i) all = onRun(i);
  if (all) return;
  OdUInt32 s = 0;
  while (s < loop.length()) {
    if (!onRun(s)) {
      ++s;
      continue;
    }
    OdUInt32 e = s;
    while (e < loop.length() && onRun(e)) ++e;
    if (e == loop.length()) break;  // the run ends at the last position: left as it is
    if (e - s == 1 || loop.nodes[s] == loop.nodes[e - 1]) {
      const stNode* copied = loop.nodes[s];
      stNode* copy = pool.newNodeAt(copied->point(), copied->vertexIndex);
      loop.nodes.insertAt(e, copy);
      ++e;
    }
    const OdUInt32 n = loop.length();
    stNode* first = loop.nodes[s];
    stNode* last = loop.nodes[e - 1];
    coord(first, other) = coord(loop.nodes[(s + n - 1) % n], other);
    coord(last, other) = coord(loop.nodes[e % n], other);
    coord(first, k) = value;
    coord(last, k) = value;
    if (e - s > 2) loop.nodes.removeSubArray(s + 1, e - 2);
    s += 2;
  }
}

void alignPoleCorners(stLoop& loop, const wrSurfaceParamInfo& info, bool reversed, double tol)
{
  using namespace loopNormaliseLocal;
  if (loop.length() == 0) return;
  // Sides of constant v (poles at v) slide along u, which must be closed, and the other way round.
  // The v-maximum side's first pass moves when reversed in its first case; the v-minimum side
  // mirrors it. On the u sides the first pass moves when not reversed in its first case, and on
  // each side the second pass has the opposite conditions of the first.
  if (info.closedU && info.poleHighV) {
    alignCorner(loop, 1, info.highV, 0, info.lowU, info.highU, reversed, true, tol);
    alignCorner(loop, 1, info.highV, 0, info.highU, info.lowU, reversed, false, tol);
  }
  if (info.closedU && info.poleLowV) {
    alignCorner(loop, 1, info.lowV, 0, info.lowU, info.highU, reversed, false, tol);
    alignCorner(loop, 1, info.lowV, 0, info.highU, info.lowU, reversed, true, tol);
  }
  if (info.closedV && info.poleLowU) {
    alignCorner(loop, 0, info.lowU, 1, info.highV, info.lowV, reversed, false, tol);
    alignCorner(loop, 0, info.lowU, 1, info.lowV, info.highV, reversed, true, tol);
  }
  if (info.closedV && info.poleHighU) {
    alignCorner(loop, 0, info.highU, 1, info.highV, info.lowV, reversed, false, tol);
    alignCorner(loop, 0, info.highU, 1, info.lowV, info.highV, reversed, true, tol);
  }
  if (!(info.closedU && info.closedV)) return;
  const OdUInt32 n = loop.length();
  // The node before the first one: the last node that is not at a corner.
  const stNode* previous = nullptr;
  for (OdUInt32 i = n; i-- > 0 && !previous;)
    if (!atCorner(loop.nodes[i], info, tol)) previous = loop.nodes[i];
  if (!previous) return;
  for (OdUInt32 i = 0; i < n; ++i) {
    stNode* node = loop.nodes[i];
    if (atCorner(node, info, tol)) {
      node->u = nearestPeriodic(previous->u, info.lowU, info.lengthU);
      node->v = nearestPeriodic(previous->v, info.lowV, info.lengthV);
    }
    previous = node;
  }
}

void removeDuplicates(stLoop& loop, double tol, stNodePool& pool)
{
  using namespace loopNormaliseLocal;
  (void)pool;
  while (loop.length() > 0) {
    stNode* first = loop.nodes.first();
    stNode* last = loop.nodes.last();
    if (!sameOrNotDistinct(last, first, tol)) break;
    mergeInto(first, last);
    loop.nodes.removeLast();
  }
  for (OdUInt32 i = 1; i < loop.length();) {
    stNode* before = loop.nodes[i - 1];
    stNode* node = loop.nodes[i];
    if (sameOrNotDistinct(node, before, tol)) {
      mergeInto(before, node);
      loop.nodes.removeAt(i);
    } else {
      ++i;
    }
  }
  if (loop.length() == 1) {
    stNodePool::releaseNode(loop.nodes.first());
    loop.nodes.clear();
  }
}

wrUvBox uvExtents(const stLoop& loop)
{
  wrUvBox box;
  if (loop.length() == 0) return box;
  const stNode* first = loop.nodes.first();
  box = wrUvBox(first->u, first->v, first->u, first->v);
  for (OdUInt32 i = 1; i < loop.length(); ++i) {
    const stNode* node = loop.nodes[i];
    if (node->u > box.maxU)
      box.maxU = node->u;
    else if (node->u < box.minU)
      box.minU = node->u;
    if (node->v > box.maxV)
      box.maxV = node->v;
    else if (node->v < box.minV)
      box.minV = node->v;
  }
  return box;
}

wrUvBox uvExtents(const stLoopArray& loops)
{
  wrUvBox box;
  for (OdUInt32 i = 0; i < loops.length(); ++i) {
    const wrUvBox one = uvExtents(loops[i]);
    if (one.isEmpty()) continue;
    if (box.isEmpty()) {
      box = one;
      continue;
    }
    if (one.minU < box.minU) box.minU = one.minU;
    if (one.minV < box.minV) box.minV = one.minV;
    if (one.maxU > box.maxU) box.maxU = one.maxU;
    if (one.maxV > box.maxV) box.maxV = one.maxV;
  }
  return box;
}
