// OdDbHandleMap: the handles of one database and their stubs, with the handle seed.
// Internal to the database core.
#pragma once
#include <map>
#include <vector>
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
  OdUInt32 count() const { return OdUInt32(m_count); }
  // One past the largest handle ever inserted; 1 when empty.
  OdUInt64 seed() const { return m_seed; }
  // The highest handle not in use, 0 when every handle is: the handles left to a database whose
  // seed has reached the top of the range (a file may give it that seed). Handles are never
  // taken out of the map, so a search goes on from where the last one ended.
  OdUInt64 highestFree();

  // Every stub in handle order. A stub inserted by the function ahead of the one it was given
  // is met in its turn, as in a walk of an ordered map.
  template <class F>
  void forEach(F f) const
  {
    OdUInt64 handle = 0;
    OdDbStub* stub = nullptr;
    for (bool more = firstFrom(0, handle, stub); more; more = handle != ~OdUInt64(0) && firstFrom(handle + 1, handle, stub))
      f(stub);
  }

  // The number of slots of the direct table (for the tests of its growth).
  size_t directSlots() const { return m_direct.size(); }

private:
  // The first stub at or after the handle, if any.
  bool firstFrom(OdUInt64 from, OdUInt64& handle, OdDbStub*& stub) const;
  // Widens the direct table to hold the handle when the table stays at most about twice the
  // number of stubs; the stubs of the ordered map that it then covers move into it.
  void widenDirect(OdUInt64 handle);

  // The handles of a drawing are mostly dense from 1 up: those below the table's size are
  // found by index, the others in the ordered map (every key of which is at or above the size).
  std::vector<OdDbStub*> m_direct;
  std::map<OdUInt64, OdDbStub*> m_stubs;
  size_t m_count = 0;
  OdUInt64 m_seed = 1;
  OdUInt64 m_freeFrom = ~OdUInt64(0);  // the handles above it are in use
  OdDbStubFactory* m_factory;
};
