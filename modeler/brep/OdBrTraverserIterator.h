// OdBrTraverserIterator: the position of a traverser (internal to the B-rep layer): the parent
// entity, the child the walk started at and the current child (none: at the start). A step
// asks the parent for the child after the current one; the parent answers the start again
// after the last, so the walk is done when the current child is the start.
#pragma once
#include "modeler/brep/OdBrErrorStatus.h"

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

// The walk of a parent's children through its next-child operation (Next, of the parent's
// query interface P over children C). A position holds only the parent and children that its
// own walk's start and steps put there (checked as P and C on the way in), so the steps and
// the traversers' queries cast them back without a run-time check: they run once per child.
template <class P, class C, class R, R (P::*Next)(C*, C*&) const>
void odBrChildStep(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity*& current)
{
  C* cursor = static_cast<C*>(current);
  (static_cast<P*>(parent)->*Next)(static_cast<C*>(first), cursor);
  current = cursor;
}

// Starts at the parent's first child: 2 when the entity is not a P, 5 when it has no child.
template <class P, class C, class R, R (P::*Next)(C*, C*&) const>
int odBrStartAtFirstChild(OdBrTraverserIterator& at, OdIBrEntity* parent)
{
  P* model = dynamic_cast<P*>(parent);
  if (!model) return odbrWrongObjectType;
  C* first = nullptr;
  (model->*Next)(nullptr, first);
  return at.init(model, first) ? odbrOK : odbrUnsuitableTopology;
}

// Starts again at a child under the same parent: 5 without a parent or when it is not a C.
template <class C>
int odBrRestartAtChild(OdBrTraverserIterator& at, OdIBrEntity* child)
{
  return dynamic_cast<C*>(child) && at.init(at.parent(), child) ? odbrOK : odbrUnsuitableTopology;
}

// Starts at a child under the parent it names (owner gives it, of the child's interface C): 5
// when the entity is not a C or names no parent.
template <class C, class Owner>
int odBrStartFromChild(OdBrTraverserIterator& at, OdIBrEntity* child, Owner owner)
{
  C* model = dynamic_cast<C*>(child);
  return at.init(model ? owner(model) : nullptr, model) ? odbrOK : odbrUnsuitableTopology;
}

// A handle of kind H on a model entity (null: a null handle).
template <class H>
H odBrHandleOn(OdIBrEntity* entity)
{
  H handle;
  handle.setModelEntity(entity);
  return handle;
}
