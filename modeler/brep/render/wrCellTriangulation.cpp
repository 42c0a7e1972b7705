// Cell triangulation of the face mesher and the classes of its mesh edges.
#include "modeler/brep/render/wrCellTriangulation.h"
#include <cmath>
#include "geometry/OdGeTess2.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/brep/render/stEdge.h"
#include "modeler/brep/render/stEdgePool.h"
#include "modeler/brep/render/wrSurfaceHelpers.h"
#include "runtime/OdError_InvalidIndex.h"

// Cuts closed contours of 2d points into triangles, makes loops and shared edges of them, and
// classes those edges. triangulateCell hands a cell's points over as one contour; the index
// triples that come back lead to the cell's nodes because points and nodes have the same order.
// Each edge collects the numbers of its triangles in the caller's array, and classifyMeshEdge uses
// these numbers to look up normals, so the normals must be indexed like that array.
void wrTessellateFans(const OdGePoint2dArray& points, const OdArray<OdInt32>& contourLengths,
                      OdInt32 vertexCapacity, OdInt32 contourCapacity, OdArray<OdInt32>& fans)
{
  const OdUInt32 n = points.length();
  OdUInt32 total = 0;
  for (OdInt32 length : contourLengths) {
    // total never exceeds n, so the subtraction cannot wrap. With 10 points and lengths 6 and 5,
    // the second fails as 5 > 4, and fans stays as it was.
    if (length < 0 || OdUInt32(length) > n - total) return;
    total += OdUInt32(length);
  }
  if (total == 0) return;
  // One infinite or NaN coordinate gives up the whole call before anything reaches the
  // tessellator.
  for (const OdGePoint2d& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  OdGeTess2::OptimizedHolder holder(vertexCapacity > 0 ? vertexCapacity : 1, contourCapacity > 0 ? contourCapacity : 1);
  OdGeTess2::Contour* first = nullptr;
  OdGeTess2::Contour* last = nullptr;
  OdInt32 index = 0;
  for (OdInt32 length : contourLengths) {
    // Empty contours are skipped; as total is above zero, at least one contour is made and first
    // is not null below.
    if (length == 0) continue;
    OdGeTess2::Contour* contour = OdGeTess2::Contour::createContour(points.getPtr(), true, &holder);
    // The index runs on from contour to contour: lengths 4 and 3 take points 0 to 3 and 4 to 6.
    for (OdInt32 k = 0; k < length; ++k) contour->addVertex(index++, 0);
    if (last) last->next = contour;
    else first = contour;
    last = contour;
  }
  for (OdGeTess2::Contour* ring = first->tessellate(0, -1.0); ring; ring = ring->next) {
    const OdGeTess2::Vertex* head = ring->head;
    const OdUInt32 count = ring->vertexCount();
    if (!head || count < 3) continue;
    const OdGeTess2::Vertex* v = head->next;
    // Each ring is read as a fan round its head: vertices 0 to 4 give (0,1,2), (0,2,3) and
    // (0,3,4), always two fewer triangles than vertices.
    for (OdUInt32 k = 2; k < count; ++k, v = v->next) {
      const OdInt32 h = head->index;
      const OdInt32 p = v->index;
      const OdInt32 q = v->next->index;
      // Every index names a point of the array; anything else is not a triangle of ours.
      if (h < 0 || p < 0 || q < 0 || OdUInt32(h) >= n || OdUInt32(p) >= n || OdUInt32(q) >= n) continue;
      fans.append(h);
      fans.append(p);
      fans.append(q);
    }
  }
}

void triangulateCell(const stLoop& cell, stLoopArray& triangles, stEdgePool& edges)
{
  const OdUInt32 n = cell.nodes.length();
  // The upper limit keeps the capacity 2n + 1 inside a signed 32-bit integer: at 0x3FFFFFFE it is
  // 0x7FFFFFFD.
  if (n < 3 || n > 0x3FFFFFFEu) return;
  // The array may already hold triangles of other cells; only those from here on are linked below.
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
    // A triangle that fails the test is left out before it gets a number, so it adds no edges
    // either.
    if (!isProperTriangle(h->point(), p->point(), q->point(), odGeDefaultTolerance)) continue;
    stLoop triangle;
    triangle.nodes.reserve(3);
    triangle.nodes.append(h);
    triangle.nodes.append(p);
    triangle.nodes.append(q);
    triangles.append(triangle);
  }
  const OdUInt32 added = triangles.length() - firstTriangle;
  // Three edges per triangle is the upper bound, reached when no side is shared.
  edges.raiseBlockSize(3 * added);
  for (OdUInt32 t = firstTriangle; t < triangles.length(); ++t) {
    const stLoop& triangle = triangles[t];
    stNode* const corner[3] = {triangle.nodes[0], triangle.nodes[1], triangle.nodes[2]};
    const int sides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
    for (const auto& side : sides) {
      stNode* a = corner[side[0]];
      stNode* b = corner[side[1]];
      stEdge* edge = nullptr;
      // A side that is already linked at its node is reused, so the triangles on both sides of it
      // end up on one edge.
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
  // -1 marks a free place: an edge with fewer than two triangles is on the border. Any other
  // negative number is an error and throws.
  if (a == -1 || b == -1) {
    edge.setTag(kMeshEdgeBorder);
    return;
  }
  if (a < 0 || b < 0) throw OdError_InvalidIndex();
  const OdGeVector3d& n1 = normals.at(OdUInt32(a));
  const OdGeVector3d& n2 = normals.at(OdUInt32(b));
  const OdGeTolerance tol = {1e-8, 1e-8};
  // A zero normal has no direction to compare, so its edge becomes a crease rather than flat.
  const bool flat = !n1.isZeroLength(tol) && !n2.isZeroLength(tol) && n1.isParallelTo(n2, tol);
  edge.setTag(flat ? kMeshEdgeFlat : kMeshEdgeCrease);
}
