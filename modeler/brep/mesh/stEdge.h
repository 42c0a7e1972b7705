// stEdge: an edge of the parameter-space mesh graph of one face, between two stNodes. It keeps
// its direction angle (for the angular edge lists of its nodes), a tag (border, flat or crease
// for mesh edges), the triangles on its two sides and the marks of the passes that consume it.
#pragma once
#include "geometry/OdGePoint2d.h"
#include "platform/PlatformTypes.h"

class stNode;
class stEdgePool;

// The angle of the direction from second to first, in [0, 2 pi); 0 for coinciding points.
double directionAngle(const OdGePoint2d& first, const OdGePoint2d& second);

class stEdge
{
public:
  static constexpr double kNoAngle = 500.0;

  stNode* m_first = nullptr;
  stNode* m_second = nullptr;
  OdUInt32 m_tag = 0;  // mesh edges: 1 border, 2 flat, 3 crease; 0 for new grid, cell and twin edges
  OdInt32 m_triangles[2] = {-1, -1};
  OdUInt8 m_reserved[4] = {0, 0, 0, 0};
  double m_angle = kNoAngle;
  OdUInt8 m_usedForward = 0;   // consumed in the direction first -> second
  OdUInt8 m_usedBackward = 0;  // consumed in the direction second -> first
  OdUInt8 m_spare = 0;
  OdUInt8 m_processed = 0;     // consumed by a split or a clean-up
  OdInt32 m_word = 0;

  // Ends and tag, with the angle; the nodes' lists are left alone.
  void set(stNode* first, stNode* second, OdUInt32 tag);
  // set, then inserted by angle into both nodes' edge lists.
  void link(stNode* first, stNode* second, OdUInt32 tag);

  void ends(stNode*& first, stNode*& second) const
  {
    first = m_first;
    second = m_second;
  }
  stNode* first() const { return m_first; }
  stNode* second() const { return m_second; }
  OdUInt32 tag() const { return m_tag; }
  void setTag(OdUInt32 tag) { m_tag = tag; }
  double angle() const { return m_angle; }

  bool touches(const stNode* node) const { return node == m_first || node == m_second; }
  // The second node when node is the first, else the first.
  stNode* otherEnd(const stNode* node) const { return node == m_first ? m_second : m_first; }
  // The sorting key of the edge in node's list: the angle as stored from the first node, turned
  // by pi from the second; 500 for a node that is not an end.
  double angleFrom(const stNode* node) const;

  void setUsed(const stNode* a, const stNode* b, bool value);
  bool isUsedFrom(const stNode* a) const;

  // Into the first free side, else over the second.
  void addTriangle(OdInt32 index);
  void setTriangles(OdInt32 a, OdInt32 b)
  {
    m_triangles[0] = a;
    m_triangles[1] = b;
  }
  void triangles(OdInt32& a, OdInt32& b) const
  {
    a = m_triangles[0];
    b = m_triangles[1];
  }

  bool isProcessed() const { return m_processed != 0; }
  void markProcessed() { m_processed = 1; }

  // Moves the end old to node: the angle is recomputed and old's twin links move to node (those
  // that would join node to itself are dropped). The nodes' edge lists are the caller's.
  void replaceEnd(stNode* old, stNode* node);
  // Splits the edge at p, a node on it: the graph then joins first-p and p-second with the
  // edge's tag, reusing edges p already has; new edges come from the pool.
  void splitAt(stNode* p, stEdgePool& pool);

  // Recomputes the angle from the ends.
  void updateAngle();
};
