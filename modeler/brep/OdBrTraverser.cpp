// OdBrTraverser: the shared position and the walk.
#include "modeler/brep/OdBrTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrException.h"
#include "modeler/brep/OdBrTraverserIterator.h"

// Creates the position that copies share and forwards the walk to it, with the derived class's
// step deciding how to advance. Moving or repositioning one copy therefore moves the others, while
// the path stays separate in each.
OdBrTraverser::OdBrTraverser(Step step) : m_position(std::make_shared<OdBrTraverserIterator>(step)) {}

OdBrTraverser::~OdBrTraverser() = default;

OdBrTraverserIterator& OdBrTraverser::position() const
{
  if (!m_position) odBrThrow(odbrUninitialisedObject);
  return *m_position;
}

bool OdBrTraverser::done() const
{
  return position().done();
}

int OdBrTraverser::next()
{
  position().next();
  return odbrOK;
}

int OdBrTraverser::restart()
{
  position().restart();
  return odbrOK;
}

bool OdBrTraverser::isEqualTo(const OdBrTraverser* other) const
{
  // A null other gives false before either position is looked up.
  return other && position().isEqualTo(other->position());
}

bool OdBrTraverser::isNull() const
{
  return position().isNull();
}
