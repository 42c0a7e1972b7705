// The pager of one database: its page controller and the list of closed objects in order of
// last use, kept in paging records on the stubs. Internal to the database core.
#pragma once
#include <deque>

#include "database/core/paging/OdDbPageController.h"

class OdDbPager : public OdRxObject
{
public:
  // One per listed stub (and one on the anchor).
  struct Record
  {
    OdDbStub* previous = nullptr;
    OdDbStub* next = nullptr;
    OdUInt32 filePosition = 0;
    Record* nextFree = nullptr;
  };

  OdDbPager(OdDbPageController* controller, OdDbStub* anchor);
  // Frees the records without touching the stubs: the stubs may be gone already when the
  // database implementation lets its pager go.
  ~OdDbPager() override;

  OdInt32 pagingType() const { return m_pagingType; }
  OdDbPageController* controller() const { return m_controller.get(); }
  OdDbStub* anchor() const { return m_anchor; }

  // Moves the stub to the most recent end (a record is made when it has none).
  void touch(OdDbStub* stub);
  void recordFilePosition(OdDbStub* stub, OdUInt32 position);
  // Unlinks the stub and frees its record; nothing when it is not listed.
  void remove(OdDbStub* stub);
  Record* record(OdDbStub* stub) const;

  // The pass; see odDbPageObjects.
  void pageObjects();
  // One attempt: 0 when the object went, else the reason it stayed.
  OdResult attempt(OdDbStub* stub);
  // Reads a page back into the stub (page resolvers call it).
  OdDbObjectPtr pageIn(OdDbStub* stub, OdRxClass* cls, OdUInt32 key);

private:
  Record* newRecord();
  void freeRecord(Record* record);
  void unlink(OdDbStub* stub, Record* record);
  bool pageOut(OdDbStub* stub, OdDbObject* object);
  void unload(OdDbStub* stub, OdDbObject* object);

  OdInt32 m_pagingType = 0;
  OdDbPageControllerPtr m_controller;
  OdDbStub* m_anchor = nullptr;
  std::deque<Record> m_pool;   // records never move; freed ones are reused
  Record* m_free = nullptr;
};
