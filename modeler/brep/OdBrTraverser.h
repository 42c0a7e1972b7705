// OdBrTraverser: the base of the B-rep traversers, which walk the children of one entity of a
// model (the faces of a model, the loops of a face ...) and hand out handles on them. Copies
// share one position, so they advance together. An unset traverser is null and done. A
// traverser takes the object-id path of what positioned it and gives it to every handle it
// hands out.
#pragma once
#include <memory>
#include "modeler/brep/OdBrEntity.h"

class OdBrTraverserIterator;
class OdIBrEntity;

class OdBrTraverser
{
public:
  // A copy shares the position but starts without a path.
  OdBrTraverser(const OdBrTraverser& other) : m_position(other.m_position) {}
  OdBrTraverser& operator=(const OdBrTraverser& other) = default;
  virtual ~OdBrTraverser();

  bool done() const;
  // Moves to the next child (after the last: the start again); status 0.
  int next();
  // Back to the child the walk started at; status 0.
  int restart();
  // Same parent and same current child.
  bool isEqualTo(const OdBrTraverser* other) const;
  // True while no parent is set.
  bool isNull() const;

protected:
  typedef void (*Step)(OdIBrEntity* parent, OdIBrEntity* first, OdIBrEntity*& current);
  explicit OdBrTraverser(Step step);
  // The position; throws OdBrException (10) when there is none.
  OdBrTraverserIterator& position() const;
  // Another traverser's position, for starting from where it stands.
  static OdBrTraverserIterator& positionOf(const OdBrTraverser& other) { return other.position(); }
  // The status of a positioning; on success the traverser takes the path of what positioned it.
  int took(int status, const OdBrEntity& from)
  {
    if (status == 0) m_path = from.objectIdPath();
    return status;
  }
  int took(int status, const OdBrTraverser& from)
  {
    if (status == 0) m_path = from.m_path;
    return status;
  }
  // A handle given out, with the traverser's path.
  template <class H>
  H given(H handle) const
  {
    handle.setObjectIdPath(m_path);
    return handle;
  }

private:
  std::shared_ptr<OdBrTraverserIterator> m_position;
  OdBrEntity::Path m_path;
};
