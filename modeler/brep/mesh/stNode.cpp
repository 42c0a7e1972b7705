// Node operations of the parameter-space mesh graph.
#include "modeler/brep/mesh/stNode.h"
#include <cmath>
#include "geometry/OdGeSurface.h"
#include "modeler/brep/mesh/stEdge.h"

namespace
{
// Tolerance of the collinearity test of insertEdgeUnlessCollinear.
const double kNodeSameAngle = 1e-10;
// Room for the handful of edges that a grid node has.
const OdUInt32 kNodeFirstEdgeCapacity = 6;
}  // namespace

// The index is checked against the list passed in, so a node keeps one vertex only while callers
// pass the same list. With 7 vertices in the list, an index of -1 or 7 makes the node append the
// eighth and store 7. The point is returned by value, so it survives later growth of the array.
OdGePoint3d stNode::vertexPoint(const OdGeSurface& surface, OdGePoint3dArray& vertices)
{
  if (vertexIndex < 0 || OdUInt32(vertexIndex) >= vertices.length()) {
    vertices.append(surface.evalPoint(point()));
    vertexIndex = OdInt32(vertices.length() - 1);
  }
  return vertices[OdUInt32(vertexIndex)];
}

// The cheap (u, v) test comes first. Only when it fails are the 3D points compared, which lets
// nodes on two sides of a seam, or at one pole, count as equal. That second test can append
// vertices for both nodes even when the answer is false.
bool stNode::sameSurfacePoint(stNode& other, const OdGeSurface& surface, OdGePoint3dArray& vertices,
                              const OdGeTolerance& tol)
{
  if (isEqualTo(other.point(), tol)) return true;
  const OdGePoint3d a = vertexPoint(surface, vertices);
  const OdGePoint3d b = other.vertexPoint(surface, vertices);
  return a.isEqualTo(b, tol);
}

bool stNode::isEqualTo(const OdGePoint2d& p, const OdGeTolerance& tol) const
{
  return point().isEqualTo(p, tol);
}

bool stNode::findEdgeTo(const stNode* node, stEdge*& edge) const
{
  for (stEdge* e : edges) {
    if (e->touches(node)) {
      edge = e;
      return true;
    }
  }
  edge = nullptr;
  return false;
}

bool stNode::hasEdgeTo(const stNode* node) const
{
  stEdge* edge = nullptr;
  return findEdgeTo(node, edge);
}

// Keys are computed afresh from angleFrom(this) on each insertion and nothing here sorts the list
// again, so the edges already present must still be in order.
void stNode::insertEdgeByAngle(stEdge* edge)
{
  if (edges.isEmpty()) {
    edges.reserve(kNodeFirstEdgeCapacity);
    edges.append(edge);
    return;
  }
  const double key = edge->angleFrom(this);
  const OdUInt32 n = edges.length();
  // An edge that belongs last is appended without a scan. Keys 0.5 and 1.0 with a new 1.0 end
  // here, so the new edge follows its equal.
  if (!(edges[n - 1]->angleFrom(this) > key)) {
    edges.append(edge);
    return;
  }
  for (OdUInt32 i = 0; i < n; ++i) {
    if (edges[i]->angleFrom(this) > key) {
      edges.insertAt(i, edge);
      return;
    }
  }
  edges.append(edge);
}

// A non-null result means the new edge was not taken into the list, and the caller goes on with
// the edge already there.
stEdge* stNode::insertEdgeUnlessCollinear(stEdge* edge)
{
  const double key = edge->angleFrom(this);
  const OdUInt32 n = edges.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    stEdge* existing = edges[i];
    const double k = existing->angleFrom(this);
    // This test must precede the ordering test: with keys 1.0 and 2.0, a new key of 1.0 - 5e-11
    // has to return the first edge rather than be inserted before it.
    if (std::fabs(k - key) <= kNodeSameAngle) return existing;
    if (k > key) {
      edges.insertAt(i, edge);
      return nullptr;
    }
  }
  if (edges.isEmpty()) edges.reserve(kNodeFirstEdgeCapacity);
  edges.append(edge);
  return nullptr;
}

// Only this node's list changes. The edge object and the list at its other end stay as they are,
// and the remaining edges keep their angular order.
bool stNode::removeEdge(const stEdge* edge)
{
  const OdUInt32 n = edges.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    if (edges[i] == edge) {
      edges.removeAt(i);
      return true;
    }
  }
  return false;
}

bool stNode::removeEdgeTouching(const stNode* node)
{
  const OdUInt32 n = edges.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    if (edges[i]->touches(node)) {
      edges.removeAt(i);
      return true;
    }
  }
  return false;
}

stEdge* stNode::previousEdge(const stEdge* edge) const
{
  const OdUInt32 n = edges.length();
  for (OdUInt32 i = 0; i < n; ++i) {
    // The first edge wraps to the last: in a list a, b, c the edge before a is c, and a lone edge
    // is its own predecessor.
    if (edges[i] == edge) return edges[i == 0 ? n - 1 : i - 1];
  }
  return nullptr;
}

bool stNode::hasTwinTo(const stNode* node) const
{
  for (const stEdge* link : twins) {
    if (link->touches(node)) return true;
  }
  return false;
}

void stNode::mergeTwinsFrom(stNode& other)
{
  if (&other == this) return;
  // The other node's list is read from a copy: the links are appended here as they move.
  const stEdgePtrArray links = other.twins;
  other.twins.clear();
  for (stEdge* link : links) {
    stNode* far = link->otherEnd(&other);
    // A link between the two merged nodes would become a link from this node to itself, and a
    // second link to the same far node would be a duplicate.
    if (far == this || hasTwinTo(far)) continue;
    link->set(this, far, link->tag());
    twins.append(link);
  }
}

// Both outputs are null on failure, even when this node does have an edge to b, so a caller can't
// take edge as found unless the result is true.
bool stNode::findTwinPair(const stNode* b, stEdge*& edge, stEdge*& twin) const
{
  twin = nullptr;
  if (!findEdgeTo(b, edge)) return false;
  for (const stEdge* linkA : twins) {
    const stNode* x = linkA->otherEnd(this);
    // When b is itself a twin of this node, following that link would lead back to the edge being
    // matched instead of to a copy.
    if (x == b) continue;
    for (const stEdge* linkB : b->twins) {
      const stNode* y = linkB->otherEnd(b);
      if (y == this) continue;
      stEdge* xy = nullptr;
      if (x->findEdgeTo(y, xy)) {
        twin = xy;
        return true;
      }
    }
  }
  edge = nullptr;
  return false;
}

bool stNode::hasQuadThrough(const stEdge* e, stEdge** f, stEdge** g) const
{
  // The search walks f from this node to p and g from s to q, then asks whether q and p are
  // joined. The first match in list order wins.
  const stNode* s = e->otherEnd(this);
  for (stEdge* edgeF : edges) {
    if (edgeF == e) continue;
    const stNode* p = edgeF->otherEnd(this);
    for (stEdge* edgeG : s->edges) {
      if (edgeG == edgeF || edgeG == e) continue;
      const stNode* q = edgeG->otherEnd(s);
      if (q->hasEdgeTo(p) || q->hasTwinTo(p)) {
        if (f) *f = edgeF;
        if (g) *g = edgeG;
        return true;
      }
    }
  }
  if (f) *f = nullptr;
  if (g) *g = nullptr;
  return false;
}

bool areDistinctPoints(const stNode* a, const stNode* b)
{
  if (a->isEqualTo(b->point(), odGeDefaultTolerance)) return false;
  return !(a->point() - b->point()).isZeroLength(odGeDefaultTolerance);
}
