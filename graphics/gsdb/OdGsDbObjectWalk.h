// OdGsDbObjectWalk: a walk of the graphics system's block and attribute iterators over a
// database iterator, erased entries skipped when it was made so.
#pragma once
#include "database/blocks/OdDbObjectIterator.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/gi/OdGiDrawable.h"

template <class Walk>
class OdGsDbObjectWalk : public Walk
{
public:
  OdGsDbObjectWalk(OdDbObjectIteratorPtr walk, bool skipErased) : m_walk(walk), m_skipErased(skipErased)
  {
    start();
  }
  void start() override { m_walk->start(true, m_skipErased); }
  bool done() const override { return m_walk->done(); }
  void step() override { m_walk->step(true, m_skipErased); }
  OdDbStub* objectId() const override { return m_walk->objectId().stub(); }
  OdSmartPtr<OdGiDrawable> object() const override
  {
    OdDbObjectPtr object = m_walk->objectId().openObject(OdDbObject::kForRead, false);
    return OdGiContextForDbDatabase::drawableOf(object.get());
  }

private:
  OdDbObjectIteratorPtr m_walk;
  bool m_skipErased;
};
