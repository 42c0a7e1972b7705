// stNode: a point (u, v) of the parameter-space mesh graph of one face. It keeps the graph edges
// that end at it sorted by their direction, the twin links to the nodes that stand for the same
// surface point across a seam, and, once evaluated, the index of its 3D vertex. Nodes come from
// an stNodePool and are never freed one by one.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdArray.h"

class OdGeSurface;
class stEdge;

typedef OdArray<stEdge*, OdMemoryAllocator<stEdge*>> stEdgePtrArray;

class stNode
{
public:
  double u = 0.0;
  double v = 0.0;
  // Index into the face's 3D vertex list; -1 until the surface point is evaluated.
  OdInt32 vertexIndex = -1;
  // The graph edges that end here, sorted by angleFrom(this) (equal keys in insertion order).
  stEdgePtrArray edges;
  // Twin links: edges to nodes at the same surface point on the other side of a seam (or at the
  // other corner of a degenerate side); not part of the angular order.
  stEdgePtrArray twins;
  OdUInt8 flagA = 0;  // visited mark of the passes that walk the graph
  OdUInt8 flagB = 0;  // released: the node has left the graph

  stNode() = default;
  stNode(const OdGePoint2d& point, OdInt32 vertex) : u(point.x), v(point.y), vertexIndex(vertex) {}

  OdGePoint2d point() const { return OdGePoint2d(u, v); }
  void setPoint(const OdGePoint2d& point)
  {
    u = point.x;
    v = point.y;
  }

  // The node's 3D point: evaluated on the surface and appended to vertices on first use.
  OdGePoint3d vertexPoint(const OdGeSurface& surface, OdGePoint3dArray& vertices);
  // Equal (u, v) within the tolerance, else equal 3D points (both evaluated as needed).
  bool sameSurfacePoint(stNode& other, const OdGeSurface& surface, OdGePoint3dArray& vertices,
                        const OdGeTolerance& tol);
  bool isEqualTo(const OdGePoint2d& point, const OdGeTolerance& tol = odGeDefaultTolerance) const;

  // The first edge of the list with node as an end (null and false when there is none).
  bool findEdgeTo(const stNode* node, stEdge*& edge) const;
  bool hasEdgeTo(const stNode* node) const;
  void insertEdgeByAngle(stEdge* edge);
  // The first edge whose key lies within 1e-10 of the new edge's (nothing inserted), or null
  // after inserting the new edge in order.
  stEdge* insertEdgeUnlessCollinear(stEdge* edge);
  bool removeEdge(const stEdge* edge);
  bool removeEdgeTouching(const stNode* node);
  void clearEdges() { edges.clear(); }
  // Indexed access; an index past the end raises OdError_InvalidIndex.
  stEdge* edgeAt(OdUInt32 i) const { return edges.at(i); }
  OdUInt32 edgeCount() const { return edges.length(); }
  stEdge* twinAt(OdUInt32 i) const { return twins.at(i); }
  OdUInt32 twinCount() const { return twins.length(); }
  // The edge before the given one in the angular list, cyclically; null when it is not there.
  stEdge* previousEdge(const stEdge* edge) const;

  void addTwin(stEdge* link) { twins.append(link); }
  bool hasTwinTo(const stNode* node) const;
  void clearTwins() { twins.clear(); }
  // Takes over the other node's twin links (re-set to start here), skipping those that would
  // repeat a link this node has or join it to itself; the other's list is emptied.
  void mergeTwinsFrom(stNode& other);
  // The copy of the graph edge to b on the other side of a seam: an edge X-Y with X a twin of
  // this node and Y a twin of b. Writes this node's edge to b and the X-Y edge.
  bool findTwinPair(const stNode* b, stEdge*& edge, stEdge*& twin) const;
  // With s the other end of e: an edge f of this node to p and an edge g of s to q (g not f,
  // neither of them e) where q has an edge or a twin link to p (f and g then are one mesh edge
  // on the two sides of a seam). Writes f and g when asked.
  bool hasQuadThrough(const stEdge* e, stEdge** f = nullptr, stEdge** g = nullptr) const;

  // Back to the state of a new node; the edge and twin lists keep their storage.
  void resetForReuse()
  {
    u = v = 0.0;
    vertexIndex = -1;
    edges.clear();
    twins.clear();
    flagA = flagB = 0;
  }

  void markA() { flagA = 1; }
  bool isMarkedA() const { return flagA != 0; }
  void markB() { flagB = 1; }
  bool isMarkedB() const { return flagB != 0; }
  bool isReleased() const { return flagB != 0; }
};

// True unless the two (u, v) are equal within the default tolerance or their difference is of
// zero length within it.
bool areDistinctPoints(const stNode* a, const stNode* b);
