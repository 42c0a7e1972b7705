// OdDbObjectIterator: the walk by position over a copy of an owner's entity ids.
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/entities/OdDbEntity.h"
#include "runtime/OdRxClass.h"

// Walks a private array of ids by a signed index and opens an entity only when asked for one. over
// fills the array and starts the walk; step, seek and the named variants then move the index. The
// walk is done whenever the index lies outside the array, and that state is what the loops test.
KIT_RX_DEFINE(OdDbObjectIterator, OdRxObject);

namespace {
// How many entries ahead a step asks for the entity.
const long kStepPrefetchAhead = 8;
}  // namespace

OdDbObjectIterator::OdDbObjectIterator() = default;
OdDbObjectIterator::~OdDbObjectIterator() = default;

OdDbObjectIteratorPtr OdDbObjectIterator::over(const OdArray<OdDbObjectId>& ids, bool atBeginning, bool skipErased)
{
  // Being local to a member function, this class may reach the private ids and position, which
  // clone has to copy.
  class Made : public OdDbObjectIterator
  {
  public:
    OdRxObjectPtr clone() const override
    {
      OdSmartPtr<Made> copy = OdRxObjectImpl<Made, OdDbObjectIterator>::createObject();
      copy->m_ids = m_ids;
      copy->m_position = m_position;
      copy->m_skipsErased = m_skipsErased;
      return OdRxObjectPtr(copy.get());
    }
  };
  OdDbObjectIteratorPtr it = OdRxObjectImpl<Made, OdDbObjectIterator>::createObject();
  it->m_ids = ids;
  it->start(atBeginning, skipErased);
  return it;
}

bool OdDbObjectIterator::skippable(long position) const
{
  const OdDbObjectId& id = m_ids[OdUInt32(position)];
  return id.isNull() || id.isErased();
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased)
{
  m_skipsErased = skipErased;
  // For an empty list this gives 0 or -1, and done() holds for both.
  m_position = atBeginning ? 0 : long(m_ids.size()) - 1;
  if (skipErased) {
    // Skipping continues inward from the chosen end: with three ids and the last erased, a start
    // at the end goes from 2 to 1.
    const long direction = atBeginning ? 1 : -1;
    while (!done() && skippable(m_position)) m_position += direction;
  }
}

bool OdDbObjectIterator::done() const { return m_position < 0 || m_position >= long(m_ids.size()); }

OdDbObjectId OdDbObjectIterator::objectId() const { return done() ? OdDbObjectId() : m_ids[OdUInt32(m_position)]; }

OdDbEntityPtr OdDbObjectIterator::entity(OdDbObject::OpenMode mode, bool openErased) const
{
  const OdDbObjectId id = objectId();
  if (id.isNull()) return OdDbEntityPtr();
  OdDbObjectPtr object;
  if (id.openObjectResult(object, mode, openErased) != eOk) return OdDbEntityPtr();
  return OdDbEntity::castFrom(object.get());
}

void OdDbObjectIterator::step(bool forward, bool skipErased)
{
  // Once the index has left the array a step in either direction does nothing, so walking back
  // needs a new start or seek.
  if (done()) return;
  const long direction = forward ? 1 : -1;
  m_position += direction;
  if (skipErased)
    while (!done() && skippable(m_position)) m_position += direction;
  // A walk opens the entities in turn: the one a few steps on is asked for now.
  const long ahead = m_position + direction * kStepPrefetchAhead;
  // The range test is needed at both ends: from 3 a forward walk asks for entry 11, while a
  // backward one would reach -5.
  if (ahead >= 0 && ahead < long(m_ids.size())) odDbPrefetchObject(m_ids[OdUInt32(ahead)].stub());
}

bool OdDbObjectIterator::seek(const OdDbObjectId& id)
{
  if (id.isNull()) return false;
  // The first match wins, and erased entries are matched too, since only the ids are compared.
  for (OdUInt32 i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) {
      m_position = long(i);
      return true;
    }
  return false;
}

bool OdDbObjectIterator::seekId(const OdDbObjectId& id)
{
  // A failed seek keeps the position, so the walk is run off its end here; without that the caller
  // would go on from the old entity.
  if (seek(id)) return true;
  while (!done()) step(true, false);
  return false;
}

bool OdDbObjectIterator::seek(const OdDbEntity* entity)
{
  return entity != nullptr && seek(entity->objectId());
}

bool OdDbObjectIterator::seekObject(const OdDbObject* object)
{
  if (object == nullptr || !object->isReadEnabled()) throw OdError(eNotOpenedForRead);
  return seekId(object->objectId());
}

OdDbEntityPtr OdDbObjectIterator::openCurrentEntity(OdDbObject::OpenMode mode, bool includeErased) const
{
  return entity(mode, includeErased);
}
