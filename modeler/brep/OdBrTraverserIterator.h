// OdBrTraverserIterator: the position of a traverser (internal to the B-rep layer): the parent
// entity, the child the walk started at and the current child (none: at the start). A step
// asks the parent for the child after the current one; the parent answers the start again
// after the last, so the walk is done when the current child is the start.
#pragma once

class OdIBrEntity;

class OdBrTraverserIterator
{
public:
  // Moves current to the child after current (after first when current is none).
  typedef void (*Step)(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity*& current);

  explicit OdBrTraverserIterator(Step step) : m_step(step) {}

  // False, nothing changed, without a parent or a first child.
  bool init(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity* current = nullptr)
  {
    if (!parent || !first) return false;
    m_parent = parent;
    m_first = first;
    m_current = current == first ? nullptr : current;
    return true;
  }
  bool done() const { return m_first == m_current; }
  void next() { m_step(m_parent, m_first, m_current); }
  void restart()
  {
    if (m_parent) init(m_parent, m_first);
  }
  bool isNull() const { return !m_parent; }
  bool isEqualTo(const OdBrTraverserIterator& other) const
  {
    return m_parent == other.m_parent && child() == other.child();
  }
  OdIBrEntity* parent() const { return m_parent; }
  OdIBrEntity* first() const { return m_first; }
  // The current child (the first while current is none).
  OdIBrEntity* child() const { return m_current ? m_current : m_first; }

private:
  Step m_step;
  OdIBrEntity* m_parent = nullptr;
  OdIBrEntity* m_first = nullptr;
  OdIBrEntity* m_current = nullptr;
};
