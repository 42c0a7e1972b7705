// OdDbHandleMap: a direct table of the low handles and an ordered map of the others.
#include "database/core/database/OdDbHandleMap.h"

#include "database/core/database/OdDbResidentObject.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubFactory.h"
#include "runtime/OdError.h"

namespace
{
// The direct table grows to at most twice the stubs held and this many slots besides.
const OdUInt64 kDirectSlack = 4096;
// How many slots ahead a walk of the direct table asks for the object of a stub: the passes
// over every object touch each object once, and objects lie apart in memory.
const size_t kMapPrefetchAhead = 8;
}  // namespace

OdDbHandleMap::OdDbHandleMap(OdDbStubFactory* factory) : m_factory(factory) {}

OdDbHandleMap::~OdDbHandleMap()
{
  // Stubs go in reverse handle order; each frees its object reference.
  for (auto it = m_stubs.rbegin(); it != m_stubs.rend(); ++it) m_factory->freeStub(it->second);
  m_stubs.clear();
  for (size_t i = m_direct.size(); i-- > 0;) {
    if (i >= kMapPrefetchAhead) odDbPrefetchObject(m_direct[i - kMapPrefetchAhead]);
    if (m_direct[i]) m_factory->freeStub(m_direct[i]);
  }
  m_direct.clear();
  delete m_factory;
}

OdDbObjectId OdDbHandleMap::find(OdUInt64 handle) const
{
  if (handle < m_direct.size()) return OdDbObjectId(m_direct[size_t(handle)]);
  auto it = m_stubs.find(handle);
  return it == m_stubs.end() ? OdDbObjectId() : OdDbObjectId(it->second);
}

bool OdDbHandleMap::firstFrom(OdUInt64 from, OdUInt64& handle, OdDbStub*& stub) const
{
  for (OdUInt64 i = from; i < m_direct.size(); ++i)
    if (m_direct[size_t(i)]) {
      handle = i;
      stub = m_direct[size_t(i)];
      if (size_t(i) + kMapPrefetchAhead < m_direct.size()) odDbPrefetchObject(m_direct[size_t(i) + kMapPrefetchAhead]);
      return true;
    }
  auto it = m_stubs.lower_bound(from > m_direct.size() ? from : OdUInt64(m_direct.size()));
  if (it == m_stubs.end()) return false;
  handle = it->first;
  stub = it->second;
  return true;
}

void OdDbHandleMap::widenDirect(OdUInt64 handle)
{
  const OdUInt64 limit = 2 * OdUInt64(m_count + 1) + kDirectSlack;
  if (handle < m_direct.size() || handle >= limit) return;
  // Doubling keeps the widening linear over a load; the size stays within the limit.
  OdUInt64 size = 2 * OdUInt64(m_direct.size());
  if (size <= handle) size = handle + 1;
  if (size < 64) size = 64;
  if (size > limit) size = limit;
  m_direct.resize(size_t(size), nullptr);
  while (!m_stubs.empty() && m_stubs.begin()->first < size) {
    m_direct[size_t(m_stubs.begin()->first)] = m_stubs.begin()->second;
    m_stubs.erase(m_stubs.begin());
  }
}

OdDbObjectId OdDbHandleMap::insert(OdDbDatabase* database, OdUInt64 handle)
{
  if (!find(handle).isNull()) throw OdError(eHandleAlreadyExists);
  OdDbStub* stub = m_factory->createStub(database, OdDbHandle(handle));
  if (!stub) throw OdError(eOutOfMemory);
  widenDirect(handle);
  if (handle < m_direct.size()) m_direct[size_t(handle)] = stub;
  else m_stubs.emplace(handle, stub);
  ++m_count;
  // The seed stops at the largest handle, so that the next automatic handle is refused
  // as present rather than wrapping round to the null handle.
  if (handle >= m_seed) m_seed = handle == ~OdUInt64(0) ? handle : handle + 1;
  return OdDbObjectId(stub);
}

OdUInt64 OdDbHandleMap::highestFree()
{
  // Each step passes a handle in use, so that the searches of a load cost at most one step for
  // each handle inserted besides one for each search.
  while (m_freeFrom != 0 && !find(m_freeFrom).isNull()) --m_freeFrom;
  return m_freeFrom;
}
