// Edge operations of the parameter-space mesh graph.
#include "modeler/brep/mesh/stEdge.h"
#include <cmath>
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNode.h"

namespace
{
const double kEdgePi = 3.14159265358979323846;
const double kEdgeTwoPi = 2.0 * kEdgePi;
}  // namespace

double directionAngle(const OdGePoint2d& first, const OdGePoint2d& second)
{
  const double du = first.x - second.x;
  const double dv = first.y - second.y;
  const double len = std::sqrt(du * du + dv * dv);
  // Coinciding points, and points that are not finite, have no direction.
  if (!(len > 0.0) || !std::isfinite(len)) return 0.0;
  const double ratio = du / len;
  const double c = ratio > 1.0 ? 0.0 : ratio < -1.0 ? kEdgePi : std::acos(ratio);
  return dv < -1e-10 ? kEdgeTwoPi - c : c;
}

void stEdge::updateAngle()
{
  m_angle = (m_first && m_second) ? directionAngle(m_first->point(), m_second->point()) : kNoAngle;
}

void stEdge::set(stNode* first, stNode* second, OdUInt32 tag)
{
  m_first = first;
  m_second = second;
  m_tag = tag;
  updateAngle();
}

void stEdge::link(stNode* first, stNode* second, OdUInt32 tag)
{
  set(first, second, tag);
  first->insertEdgeByAngle(this);
  second->insertEdgeByAngle(this);
}

double stEdge::angleFrom(const stNode* node) const
{
  if (node == m_first) return m_angle;
  if (node == m_second) return m_angle >= kEdgePi ? m_angle - kEdgePi : m_angle + kEdgePi;
  return kNoAngle;
}

void stEdge::setUsed(const stNode* a, const stNode* b, bool value)
{
  if (a == m_first && b == m_second) m_usedForward = value ? 1 : 0;
  else if (a == m_second && b == m_first) m_usedBackward = value ? 1 : 0;
}

bool stEdge::isUsedFrom(const stNode* a) const
{
  if (a == m_first) return m_usedForward != 0;
  if (a == m_second) return m_usedBackward != 0;
  return false;
}

void stEdge::addTriangle(OdInt32 index)
{
  if (m_triangles[0] == -1) m_triangles[0] = index;
  else m_triangles[1] = index;
}

void stEdge::replaceEnd(stNode* old, stNode* node)
{
  if (m_first == old) m_first = node;
  else if (m_second == old) m_second = node;
  updateAngle();
  if (old == node) return;
  const stEdgePtrArray links = old->twins;
  old->clearTwins();
  for (stEdge* link : links) {
    stNode* far = link->otherEnd(old);
    if (far == node) continue;
    link->set(node, far, link->tag());
    node->addTwin(link);
  }
}

void stEdge::splitAt(stNode* p, stEdgePool& pool)
{
  stNode* a = m_first;
  stNode* b = m_second;
  // A split at one of the edge's own ends (or of an edge without ends) leaves it as it is: every
  // edge of an end touches that end, so the lookups below would take unrelated edges for halves.
  if (!p || !a || !b || p == a || p == b) return;
  stEdge* toA = nullptr;
  stEdge* toB = nullptr;
  p->findEdgeTo(a, toA);
  p->findEdgeTo(b, toB);
  if (toA && toB) {
    a->removeEdge(this);
    b->removeEdge(this);
    toA->setTag(m_tag);
    toB->setTag(m_tag);
    markProcessed();
  } else if (toA) {
    toA->setTag(m_tag);
    stEdge* rest = pool.newEdgeBetween(b, p, m_tag);
    b->removeEdge(this);
    b->insertEdgeByAngle(rest);
    p->insertEdgeByAngle(rest);
    a->removeEdge(this);
    markProcessed();
  } else if (toB) {
    toB->setTag(m_tag);
    b->removeEdge(this);
    set(a, p, m_tag);
    p->insertEdgeByAngle(this);
  } else {
    stEdge* rest = pool.newEdgeBetween(b, p, m_tag);
    b->insertEdgeByAngle(rest);
    p->insertEdgeByAngle(rest);
    b->removeEdge(this);
    set(a, p, m_tag);
    p->insertEdgeByAngle(this);
  }
}
