// Cell triangulation of the face mesher and the classes of its mesh edges.
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include <cmath>
#include <unordered_map>
#include <vector>
#include "geometry/OdGeTess2.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "runtime/OdError_InvalidIndex.h"

// A vertex of a ring is straight when it and its two neighbours make no proper triangle, or when
// it lies within the point tolerance of the side between them: it lies on that side (or repeats
// one of them). The distance counts for long sides, where a vertex off the side by rounding
// alone still makes a triangle of some area, one the face output drops as having none.
static bool ringVertexIsStraight(const OdGePoint2dArray& points, OdInt32 before, OdInt32 vertex, OdInt32 after)
{
  const OdGePoint2d& a = points[OdUInt32(before)];
  const OdGePoint2d& p = points[OdUInt32(vertex)];
  const OdGePoint2d& b = points[OdUInt32(after)];
  if (!isProperTriangle(a, p, b, odGeDefaultTolerance)) return true;
  const OdGeVector2d side = b - a;
  const double cross = side.x * (p.y - a.y) - side.y * (p.x - a.x);
  return std::fabs(cross) <= odGeDefaultTolerance.equalPoint() * side.length();
}

// The triangles of one convex ring of point indices. Without straight vertices, the fan from the
// ring's first vertex. A fan across a straight vertex would give it a triangle of no area and
// leave it out of every other: in (u,v) nothing is missing, but on a curved surface the points
// are not in line and the mesh opens there. So corners next to straight vertices are cut off
// first (each cut leaves a convex ring and turns its straight neighbour into a corner), until
// no straight vertex is left or the ring is used up; the rest is fanned from its first vertex.
static void appendConvexRingTriangles(const OdGePoint2dArray& points, const std::vector<OdInt32>& ring,
                                OdArray<OdInt32>& fans)
{
  const std::size_t count = ring.size();
  std::vector<std::size_t> prev(count), next(count);
  std::vector<char> straight(count), alive(count, 1);
  std::size_t straightCount = 0;
  for (std::size_t k = 0; k < count; ++k) {
    prev[k] = (k + count - 1) % count;
    next[k] = (k + 1) % count;
    straight[k] = ringVertexIsStraight(points, ring[prev[k]], ring[k], ring[next[k]]);
    straightCount += std::size_t(straight[k]);
  }
  std::size_t remaining = count;
  std::size_t start = 0;
  if (straightCount > 0 && straightCount < count) {
    auto isCandidate = [&](std::size_t k) {
      return alive[k] && !straight[k] && (straight[prev[k]] || straight[next[k]]);
    };
    std::vector<std::size_t> work;
    for (std::size_t k = 0; k < count; ++k)
      if (isCandidate(k)) work.push_back(k);
    while (!work.empty() && remaining > 3 && straightCount > 0) {
      const std::size_t c = work.back();
      work.pop_back();
      if (!isCandidate(c)) continue;
      const std::size_t a = prev[c];
      const std::size_t b = next[c];
      fans.append(ring[a]);
      fans.append(ring[c]);
      fans.append(ring[b]);
      alive[c] = 0;
      --remaining;
      next[a] = b;
      prev[b] = a;
      for (std::size_t k : {a, b}) {
        const bool was = straight[k] != 0;
        straight[k] = ringVertexIsStraight(points, ring[prev[k]], ring[k], ring[next[k]]);
        straightCount = straightCount - std::size_t(was) + std::size_t(straight[k] != 0);
      }
      for (std::size_t k : {prev[a], a, b, next[b]}) work.push_back(k);
    }
    while (!alive[start]) ++start;
  }
  std::size_t p = next[start];
  for (std::size_t k = 2; k < remaining; ++k, p = next[p]) {
    fans.append(ring[start]);
    fans.append(ring[p]);
    fans.append(ring[next[p]]);
  }
}

// A ring of no area: every vertex straight.
static bool ringIsFlat(const OdGePoint2dArray& points, const std::vector<OdInt32>& ring)
{
  const std::size_t m = ring.size();
  for (std::size_t k = 0; k < m; ++k)
    if (!ringVertexIsStraight(points, ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m])) return false;
  return true;
}

// The tessellator may cut a cell along a diagonal that runs over straight vertices of its
// boundary; the ring of no area it cuts off then holds those vertices alone and gives no
// triangle. Each such ring is put back into the ring across its cutting side: its vertices go
// between the side's two ends there (when they lie in order between them), where the corner
// cutting above gives them triangles.
static void mergeFlatRings(const OdGePoint2dArray& points, std::vector<std::vector<OdInt32>>& rings)
{
  auto sideKey = [](OdInt32 a, OdInt32 b) { return (OdUInt64(OdUInt32(a)) << 32) | OdUInt32(b); };
  std::vector<std::size_t> flat;
  for (std::size_t i = 0; i < rings.size(); ++i)
    if (ringIsFlat(points, rings[i])) flat.push_back(i);
  if (flat.empty() || flat.size() == rings.size()) return;
  std::unordered_map<OdUInt64, std::size_t> sideRing;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const std::vector<OdInt32>& r = rings[i];
    for (std::size_t k = 0; k < r.size(); ++k) sideRing[sideKey(r[k], r[(k + 1) % r.size()])] = i;
  }
  // A flat ring may lean on another flat ring; each pass puts back at least one ring or ends.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t d : flat) {
      std::vector<OdInt32>& ring = rings[d];
      const std::size_t m = ring.size();
      if (m < 3) continue;
      for (std::size_t k = 0; k < m; ++k) {
        const OdInt32 a = ring[k];
        const OdInt32 b = ring[(k + 1) % m];
        const auto across = sideRing.find(sideKey(b, a));
        if (across == sideRing.end() || across->second == d || rings[across->second].size() < 3) continue;
        std::vector<OdInt32>& target = rings[across->second];
        std::size_t j = 0;
        while (j < target.size() && !(target[j] == b && target[(j + 1) % target.size()] == a)) ++j;
        if (j == target.size()) continue;
        // The other vertices of the flat ring, from b round to a, must run from b towards a.
        const OdGePoint2d& pb = points[OdUInt32(b)];
        const OdGeVector2d direction = points[OdUInt32(a)] - pb;
        std::vector<OdInt32> chain;
        double last = 0.0;
        bool ordered = direction.lengthSqrd() > 0.0;
        for (std::size_t i = 2; i < m && ordered; ++i) {
          const OdInt32 x = ring[(k + i) % m];
          const double t = (points[OdUInt32(x)] - pb).dotProduct(direction) / direction.lengthSqrd();
          ordered = t > last && t < 1.0;
          last = t;
          chain.push_back(x);
        }
        if (!ordered) continue;
        const std::size_t targetRing = across->second;
        target.insert(target.begin() + std::ptrdiff_t(j + 1), chain.begin(), chain.end());
        sideRing.erase(across);
        OdInt32 from = b;
        for (OdInt32 x : chain) {
          sideRing[sideKey(from, x)] = targetRing;
          from = x;
        }
        sideRing[sideKey(from, a)] = targetRing;
        sideRing.erase(sideKey(a, b));
        ring.clear();
        changed = true;
        break;
      }
    }
  }
}

void wrTessellateFans(const OdGePoint2dArray& points, const OdArray<OdInt32>& contourLengths,
                      OdInt32 vertexCapacity, OdInt32 contourCapacity, OdArray<OdInt32>& fans)
{
  const OdUInt32 n = points.length();
  OdUInt32 total = 0;
  for (OdInt32 length : contourLengths) {
    if (length < 0 || OdUInt32(length) > n - total) return;
    total += OdUInt32(length);
  }
  if (total == 0) return;
  for (const OdGePoint2d& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  OdGeTess2::OptimizedHolder holder(vertexCapacity > 0 ? vertexCapacity : 1, contourCapacity > 0 ? contourCapacity : 1);
  OdGeTess2::Contour* first = nullptr;
  OdGeTess2::Contour* last = nullptr;
  OdInt32 index = 0;
  for (OdInt32 length : contourLengths) {
    if (length == 0) continue;
    OdGeTess2::Contour* contour = OdGeTess2::Contour::createContour(points.getPtr(), true, &holder);
    for (OdInt32 k = 0; k < length; ++k) contour->addVertex(index++, 0);
    if (last) last->next = contour;
    else first = contour;
    last = contour;
  }
  OdGeTess2::Contour* const convex = first->tessellate(0, -1.0);
  // n points in c contours give at most n + 2c - 4 triangles once the holes are bridged.
  fans.reserve(fans.length() + 3 * (total + 2 * contourLengths.length()));
  auto named = [n](const OdGeTess2::Vertex* v) { return v->index >= 0 && OdUInt32(v->index) < n; };
  // Rings without straight vertices (the usual case) are fanned as they come.
  bool straight = false;
  for (OdGeTess2::Contour* ring = convex; ring && !straight; ring = ring->next) {
    const OdGeTess2::Vertex* v = ring->head;
    const OdUInt32 count = ring->vertexCount();
    if (!v || count < 3) continue;
    for (OdUInt32 k = 0; k < count && !straight; ++k, v = v->next)
      straight = named(v->prev) && named(v) && named(v->next) &&
                 ringVertexIsStraight(points, v->prev->index, v->index, v->next->index);
  }
  if (!straight) {
    for (OdGeTess2::Contour* ring = convex; ring; ring = ring->next) {
      const OdGeTess2::Vertex* head = ring->head;
      const OdUInt32 count = ring->vertexCount();
      if (!head || count < 3) continue;
      const OdGeTess2::Vertex* v = head->next;
      for (OdUInt32 k = 2; k < count; ++k, v = v->next) {
        // Every index names a point of the array; anything else is not a triangle of ours.
        if (!named(head) || !named(v) || !named(v->next)) continue;
        fans.append(head->index);
        fans.append(v->index);
        fans.append(v->next->index);
      }
    }
    return;
  }
  std::vector<std::vector<OdInt32>> rings;
  for (OdGeTess2::Contour* ring = convex; ring; ring = ring->next) {
    const OdGeTess2::Vertex* head = ring->head;
    const OdUInt32 count = ring->vertexCount();
    if (!head || count < 3) continue;
    std::vector<OdInt32> indices;
    indices.reserve(count);
    bool valid = true;
    const OdGeTess2::Vertex* v = head;
    for (OdUInt32 k = 0; k < count; ++k, v = v->next) {
      // Every index names a point of the array; anything else is not a ring of ours.
      valid = valid && named(v);
      indices.push_back(v->index);
    }
    if (valid) rings.push_back(std::move(indices));
  }
  mergeFlatRings(points, rings);
  for (const std::vector<OdInt32>& ring : rings)
    if (ring.size() >= 3) appendConvexRingTriangles(points, ring, fans);
}

void triangulateCell(const stLoop& cell, stLoopArray& triangles, stEdgePool& edges)
{
  const OdUInt32 n = cell.nodes.length();
  if (n < 3 || n > 0x3FFFFFFEu) return;
  const OdUInt32 firstTriangle = triangles.length();
  OdGePoint2dArray points;
  points.reserve(n);
  for (const stNode* node : cell.nodes) points.append(node->point());
  OdArray<OdInt32> lengths;
  lengths.append(OdInt32(n));
  OdArray<OdInt32> fans;
  wrTessellateFans(points, lengths, OdInt32(2 * n), OdInt32(2 * n + 1), fans);
  for (OdUInt32 i = 0; i + 2 < fans.length(); i += 3) {
    stNode* h = cell.nodes[OdUInt32(fans[i])];
    stNode* p = cell.nodes[OdUInt32(fans[i + 1])];
    stNode* q = cell.nodes[OdUInt32(fans[i + 2])];
    if (!isProperTriangle(h->point(), p->point(), q->point(), odGeDefaultTolerance)) continue;
    stLoop triangle;
    triangle.nodes.reserve(3);
    triangle.nodes.append(h);
    triangle.nodes.append(p);
    triangle.nodes.append(q);
    triangles.append(triangle);
  }
  const OdUInt32 added = triangles.length() - firstTriangle;
  edges.raiseBlockSize(3 * added);
  for (OdUInt32 t = firstTriangle; t < triangles.length(); ++t) {
    const stLoop& triangle = triangles[t];
    stNode* const corner[3] = {triangle.nodes[0], triangle.nodes[1], triangle.nodes[2]};
    const int sides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
    for (const auto& side : sides) {
      stNode* a = corner[side[0]];
      stNode* b = corner[side[1]];
      stEdge* edge = nullptr;
      if (!a->findEdgeTo(b, edge)) {
        edge = edges.newLinkedEdge(a, b, 0);
        edge->setUsed(a, b, true);
        edge->setUsed(b, a, true);
      }
      edge->addTriangle(OdInt32(t));
    }
  }
}

void classifyMeshEdge(stEdge& edge, const OdGeVector3dArray& normals)
{
  OdInt32 a = -1;
  OdInt32 b = -1;
  edge.triangles(a, b);
  if (a == -1 || b == -1) {
    edge.setTag(kMeshEdgeBorder);
    return;
  }
  if (a < 0 || b < 0) throw OdError_InvalidIndex();
  const OdGeVector3d& n1 = normals.at(OdUInt32(a));
  const OdGeVector3d& n2 = normals.at(OdUInt32(b));
  const OdGeTolerance tol = {1e-8, 1e-8};
  const bool flat = !n1.isZeroLength(tol) && !n2.isZeroLength(tol) && n1.isParallelTo(n2, tol);
  edge.setTag(flat ? kMeshEdgeFlat : kMeshEdgeCrease);
}
