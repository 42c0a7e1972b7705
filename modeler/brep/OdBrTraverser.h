// OdBrTraverser: the base of the B-rep traversers, which walk the children of one entity of a
// model (the faces of a model, the loops of a face ...) and hand out handles on them. Copies
// share one position, so they advance together. An unset traverser is null and done.
#pragma once
#include <memory>

class OdBrTraverserIterator;
class OdIBrEntity;

class OdBrTraverser
{
public:
  OdBrTraverser(const OdBrTraverser& other) = default;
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

private:
  std::shared_ptr<OdBrTraverserIterator> m_position;
};
