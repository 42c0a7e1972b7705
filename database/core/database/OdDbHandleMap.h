// OdDbHandleMap: the handles of one database and their stubs, with the handle seed.
// Internal to the database core.
#pragma once
#include <map>
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbStubFactory;
class OdDbStub;

class OdDbHandleMap
{
public:
  // Takes ownership of the factory; its stubs are freed through it.
  explicit OdDbHandleMap(OdDbStubFactory* factory);
  ~OdDbHandleMap();
  OdDbHandleMap(const OdDbHandleMap&) = delete;
  OdDbHandleMap& operator=(const OdDbHandleMap&) = delete;

  // The id of a handle, or null.
  OdDbObjectId find(OdUInt64 handle) const;
  // A new stub without object for the handle: OdError eHandleAlreadyExists when it is present, eOutOfMemory when no
  // stub can be made. The seed moves past the handle when it is not below it.
  OdDbObjectId insert(OdDbDatabase* database, OdUInt64 handle);
  OdUInt32 count() const { return OdUInt32(m_stubs.size()); }
  // One past the largest handle ever inserted; 1 when empty.
  OdUInt64 seed() const { return m_seed; }

  // Every stub in handle order.
  template <class F>
  void forEach(F f) const
  {
    for (const auto& entry : m_stubs) f(entry.second);
  }

private:
  std::map<OdUInt64, OdDbStub*> m_stubs;
  OdUInt64 m_seed = 1;
  OdDbStubFactory* m_factory;
};
