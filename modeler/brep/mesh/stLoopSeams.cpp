// Seam unwrapping, seam snapping and corner splitting of parameter-space loops on closed
// surfaces (declared in stLoopNormalise.h).
#include <cmath>
#include "modeler/brep/mesh/stLoopNormalise.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

namespace loopSeamsLocal {

// The unwrapping walk never takes more steps than this, whatever the loop.
const int kMaxUnwrapSteps = 64999;
// A seam repair of one step moves a point at most this often (a step that still jumps after a
// move to the other seam value would otherwise flip between the two).
const int kMaxSeamRepairs = 4;

bool jumpsU(const wrSurfaceParamInfo& info, const stNode* a, const stNode* b)
{
  return info.closedU && std::fabs(a->u - b->u) > info.seamJumpU;
}

bool jumpsV(const wrSurfaceParamInfo& info, const stNode* a, const stNode* b)
{
  return info.closedV && std::fabs(a->v - b->v) > info.seamJumpV;
}

// Moves b by one period towards a in each direction in which the step from a jumps.
void moveTowards(const wrSurfaceParamInfo& info, const stNode* a, stNode* b, bool u, bool v)
{
  if (u) b->u += b->u < a->u ? info.lengthU : -info.lengthU;
  if (v) b->v += b->v < a->v ? info.lengthV : -info.lengthV;
}

// The walk that makes the loop continuous (see unwrapAndClassify). Returns nothing; the loop's
// nodes are moved in place.
void unwrap(stLoop& loop, const wrSurfaceParamInfo& info, double tol)
{
  const OdUInt32 n = loop.length();
  OdUInt32 anchor = n;
  for (OdUInt32 i = 0; i < n && anchor == n; ++i) {
    const stNode* a = loop.nodes[i];
    const stNode* b = loop.nodes[(i + 1) % n];
    if (!jumpsU(info, a, b) && !jumpsV(info, a, b)) anchor = i;
  }
  if (anchor == n) return;  // every step jumps: nothing to hold on to
  int steps = 0;
  bool backward = false;
  OdUInt32 pos = anchor;
  while (!backward && steps < kMaxUnwrapSteps) {
    const OdUInt32 next = (pos + 1) % n;
    stNode* a = loop.nodes[pos];
    stNode* b = loop.nodes[next];
    const bool ju = jumpsU(info, a, b);
    const bool jv = jumpsV(info, a, b);
    if (next == anchor) {
      // The closing step is not repaired (the anchor stays); it sends the walk back where the
      // loop cannot close this way.
      const bool poleV = info.poleLowV || info.poleHighV;
      const bool poleU = info.poleLowU || info.poleHighU;
      if ((ju && poleV) || (jv && poleU) || ((ju || jv) && info.closedU && info.closedV)) backward = true;
      break;
    }
    ++steps;
    if (ju || jv) {
      const int cls = classifyBoundaryPoint(info, b->point(), tol);
      moveTowards(info, a, b, ju, jv);
      if (cls == 3) backward = true;
      continue;
    }
    pos = next;
  }
  if (!backward) return;
  pos = anchor;
  while (steps < kMaxUnwrapSteps) {
    const OdUInt32 prev = (pos + n - 1) % n;
    if (prev == anchor) break;  // the anchor reached a second time
    stNode* a = loop.nodes[pos];
    stNode* b = loop.nodes[prev];
    const bool ju = jumpsU(info, a, b);
    const bool jv = jumpsV(info, a, b);
    ++steps;
    if (ju || jv) {
      const int cls = classifyBoundaryPoint(info, b->point(), tol);
      moveTowards(info, a, b, ju, jv);
      if (cls == 3) break;
      continue;
    }
    pos = prev;
  }
}

bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// Repairs a step that jumps across a seam by moving b, or else a, from one seam value to the
// other (coordinate k, 0 u, 1 v).
void repairSeamStep(stNode* a, stNode* b, int k, bool closed, double jump, double low, double high, double t)
{
  if (!closed) return;
  double& ax = k == 0 ? a->u : a->v;
  double& bx = k == 0 ? b->u : b->v;
  for (int r = 0; r < kMaxSeamRepairs && std::fabs(ax - bx) >= jump; ++r) {
    if (near(bx, high, t))
      bx = low;
    else if (near(bx, low, t))
      bx = high;
    else if (near(ax, high, t))
      ax = low;
    else if (near(ax, low, t))
      ax = high;
    else
      break;
  }
}

// A step from p to q that runs along a seam (coordinate k at low or high on both ends): q takes
// p's seam value when the step jumps along the seam or does not move; otherwise both take the
// seam value on the side of the face, from the loop's orientation and the step's direction (the
// v seams mirror the u seams).
void snapAlongSeam(stNode* p, stNode* q, int k, double jumpAlong, double low, double high, OdInt32 kind,
                   bool mirrored, double tol)
{
  double& ps = k == 0 ? p->u : p->v;
  double& qs = k == 0 ? q->u : q->v;
  const double pa = k == 0 ? p->v : p->u;
  const double qa = k == 0 ? q->v : q->u;
  if (std::fabs(pa - qa) > jumpAlong || near(pa, qa, tol)) {
    qs = ps;
    return;
  }
  const bool rising = qa > pa;
  bool toHigh = true;
  if (kind & kLoopClockwise)
    toHigh = !rising;
  else if (kind & kLoopCounterClockwise)
    toHigh = rising;
  if (mirrored) toHigh = !toHigh;
  ps = qs = toHigh ? high : low;
}

OdUInt32 firstNodeOffSeam(const stLoop& loop, const wrSurfaceParamInfo& info, double tol)
{
  for (OdUInt32 i = 0; i < loop.length(); ++i)
    if (!isOnSeam(info, loop.nodes[i]->point(), tol)) return i;
  return 0;
}

bool isCorner(const wrSurfaceParamInfo& info, const stNode* node, double tol)
{
  return isOnUSeam(info, node->point(), tol) && isOnVSeam(info, node->point(), tol);
}

// The corner of the parameter rectangle nearest to p (the maximum on a tie).
OdGePoint2d nearestCorner(const wrSurfaceParamInfo& info, const stNode* p)
{
  const double u = std::fabs(info.highU - p->u) <= std::fabs(info.lowU - p->u) ? info.highU : info.lowU;
  const double v = std::fabs(info.highV - p->v) <= std::fabs(info.lowV - p->v) ? info.highV : info.lowV;
  return OdGePoint2d(u, v);
}

}  // namespace loopSeamsLocal

void unwrapAndClassify(stLoop& loop, const wrSurfaceParamInfo& info, double tol, double areaTol)
{
  using namespace loopSeamsLocal;
  loop.flag = 0;
  const OdUInt32 n = loop.length();
  if (n < 2) return;
  if (info.closedU || info.closedV) unwrap(loop, info, tol);
  if (!info.planeOrNurbs) {
    for (OdUInt32 i = 0; i < n; ++i) {
      const stNode* prev = loop.nodes[(i + n - 1) % n];
      const stNode* node = loop.nodes[i];
      const bool ju = jumpsU(info, prev, node);
      if (!ju && !jumpsV(info, prev, node)) continue;
      // The axis is (1, 0) for a u jump, (0, -1) for a v jump.
      const double along = ju ? node->u - prev->u : -(node->v - prev->v);
      loop.kind = along > 0.0 ? kLoopCounterClockwise | kLoopDegenerate : kLoopClockwise | kLoopDegenerate;
      return;
    }
  }
  loop.kind = classifyLoop(loop, areaTol);
}

void snapSeamPoints(stLoop& loop, const wrSurfaceParamInfo& info, double tol)
{
  using namespace loopSeamsLocal;
  const OdUInt32 n = loop.length();
  if (n == 0) return;
  const double tu = std::fmin(tol, info.seamJumpU / 50.0);
  const double tv = std::fmin(tol, info.seamJumpV / 50.0);
  const OdUInt32 start = firstNodeOffSeam(loop, info, tol);
  if (loop.kind & kLoopDegenerate) {
    // A loop winding round a closed direction: repair the steps that jump across the seam.
    for (OdUInt32 k = 0; k < n; ++k) {
      stNode* a = loop.nodes[(start + k) % n];
      stNode* b = loop.nodes[(start + k + 1) % n];
      repairSeamStep(a, b, 0, info.closedU, info.seamJumpU, info.lowU, info.highU, tu);
      repairSeamStep(a, b, 1, info.closedV, info.seamJumpV, info.lowV, info.highV, tv);
    }
    return;
  }
  for (OdUInt32 k = 0; k < n; ++k) {
    stNode* p = loop.nodes[(start + k) % n];
    stNode* q = loop.nodes[(start + k + 1) % n];
    const bool pu = isOnUSeam(info, p->point(), tol);
    if (!pu && isOnUSeam(info, q->point(), tol) && std::fabs(p->u - q->u) >= info.seamJumpU)
      q->u = near(q->u, info.lowU, tol) ? info.highU : info.lowU;
    const bool pv = isOnVSeam(info, p->point(), tol);
    if (!pv && isOnVSeam(info, q->point(), tol) && std::fabs(p->v - q->v) >= info.seamJumpV)
      q->v = near(q->v, info.lowV, tol) ? info.highV : info.lowV;
    const bool bothU = isOnUSeam(info, p->point(), tol) && isOnUSeam(info, q->point(), tol);
    const bool bothV = isOnVSeam(info, p->point(), tol) && isOnVSeam(info, q->point(), tol);
    const bool anyU = isOnUSeam(info, p->point(), tol) || isOnUSeam(info, q->point(), tol);
    const bool anyV = isOnVSeam(info, p->point(), tol) || isOnVSeam(info, q->point(), tol);
    if (bothU && !anyV)
      snapAlongSeam(p, q, 0, info.seamJumpV, info.lowU, info.highU, loop.kind, false, tol);
    else if (bothV && !anyU)
      snapAlongSeam(p, q, 1, info.seamJumpU, info.lowV, info.highV, loop.kind, true, tol);
  }
  // Corners: moved by a period towards their neighbour (the next node that is not a corner; for
  // the last node the previous one).
  for (OdUInt32 i = 0; i < n; ++i) {
    stNode* corner = loop.nodes[i];
    if (!isCorner(info, corner, tol)) continue;
    const stNode* neighbour = nullptr;
    if (i + 1 < n) {
      for (OdUInt32 j = i + 1; j < n && !neighbour; ++j)
        if (!isCorner(info, loop.nodes[j], tol)) neighbour = loop.nodes[j];
    } else {
      for (OdUInt32 j = i; j-- > 0 && !neighbour;)
        if (!isCorner(info, loop.nodes[j], tol)) neighbour = loop.nodes[j];
    }
    if (!neighbour) continue;
    if (std::fabs(corner->u - neighbour->u) > info.seamJumpU)
      corner->u += neighbour->u < corner->u ? -info.lengthU : info.lengthU;
    if (std::fabs(corner->v - neighbour->v) > info.seamJumpV)
      corner->v += neighbour->v < corner->v ? -info.lengthV : info.lengthV;
  }
}

void splitDiagonalJumps(stLoop& loop, const wrSurfaceParamInfo& info, stNodePool& pool)
{
  using namespace loopSeamsLocal;
  // Each step of the loop as it came gets corner nodes once; a step to an inserted corner that
  // still jumps both ways (jump limits below half a period) must not make the loop grow without
  // end.
  OdUInt32 insertions = loop.length();
  for (OdUInt32 i = 0; i < loop.length(); ++i) {
    const OdUInt32 n = loop.length();
    stNode* a = loop.nodes[(i + n - 1) % n];
    stNode* b = loop.nodes[i];
    if (!(std::fabs(a->u - b->u) > info.seamJumpU && std::fabs(a->v - b->v) > info.seamJumpV)) continue;
    const OdGePoint2d ca = nearestCorner(info, a);
    const OdGePoint2d cb = nearestCorner(info, b);
    const OdGePoint2d x(cb.x, ca.y);
    const bool atA = a->isEqualTo(ca);
    const bool atB = b->isEqualTo(cb);
    if ((!atA && !atB) || insertions == 0) continue;
    --insertions;
    // On a surface closed both ways the four corners are one surface point: the new nodes share
    // the vertex of the node at its corner.
    const OdInt32 vertex = atA ? a->vertexIndex : b->vertexIndex;
    OdGePoint2d points[3];
    OdUInt32 count = 0;
    if (atA && atB) {
      points[count++] = x;
      points[count++] = x;
    } else if (atA) {
      points[count++] = x;
      points[count++] = x;
      points[count++] = cb;
    } else {
      points[count++] = ca;
      points[count++] = x;
      points[count++] = x;
    }
    for (OdUInt32 k = count; k-- > 0;) loop.nodes.insertAt(i, pool.newNodeAt(points[k], vertex));
    // Position i now holds the first inserted node; it is examined again (and passes).
    --i;
  }
}
