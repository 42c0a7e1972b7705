// OdDbHandleMap: an ordered map of handles to stubs.
#include "database/core/database/OdDbHandleMap.h"

#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubFactory.h"
#include "runtime/OdError.h"

OdDbHandleMap::OdDbHandleMap(OdDbStubFactory* factory) : m_factory(factory) {}

OdDbHandleMap::~OdDbHandleMap()
{
  // Stubs go in reverse handle order; each frees its object reference.
  for (auto it = m_stubs.rbegin(); it != m_stubs.rend(); ++it) m_factory->freeStub(it->second);
  m_stubs.clear();
  delete m_factory;
}

OdDbObjectId OdDbHandleMap::find(OdUInt64 handle) const
{
  auto it = m_stubs.find(handle);
  return it == m_stubs.end() ? OdDbObjectId() : OdDbObjectId(it->second);
}

OdDbObjectId OdDbHandleMap::insert(OdDbDatabase* database, OdUInt64 handle)
{
  if (m_stubs.count(handle)) throw OdError(eHandleAlreadyExists);
  OdDbStub* stub = m_factory->createStub(database, OdDbHandle(handle));
  if (!stub) throw OdError(eOutOfMemory);
  m_stubs.emplace(handle, stub);
  // The seed stops at the largest handle, so that the next automatic handle is refused
  // as present rather than wrapping round to the null handle.
  if (handle >= m_seed) m_seed = handle == ~OdUInt64(0) ? handle : handle + 1;
  return OdDbObjectId(stub);
}
