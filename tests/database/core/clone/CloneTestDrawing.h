// Small drawings for the copy tests: blocks with plain lines, looked up by name, and a
// fixture with two new drawings and the application event service started.
#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/database/OdRxEvent.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbBlockTable.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"

inline OdSmartPtr<OdDbBlockTableRecord> cloneTestBlock(const OdDbObjectId& id,
                                                       OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return odDbOpenAs<OdDbBlockTableRecord>(id, mode);
}

// A new line appended to the block.
inline OdDbObjectId cloneTestAddLine(const OdDbObjectId& blockId)
{
  OdDbLinePtr line = OdDbLine::createObject();
  return cloneTestBlock(blockId, OdDbObject::kForWrite)->appendEntity(line.get());
}

// A new empty block of the name in the drawing's block table.
inline OdDbObjectId cloneTestAddBlock(OdDbDatabase* db, const OdString& name)
{
  OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::createObject();
  record->setName(name);
  return odDbOpenAs<OdDbBlockTable>(db->getBlockTableId(), OdDbObject::kForWrite)->add(record.get());
}

inline OdDbObjectId cloneTestBlockNamed(OdDbDatabase* db, const OdString& name)
{
  return odDbOpenAs<OdDbBlockTable>(db->getBlockTableId(), OdDbObject::kForRead)->getAt(name);
}

// The block's live entities in block order.
inline std::vector<OdDbObjectId> cloneTestEntities(const OdDbObjectId& blockId)
{
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = cloneTestBlock(blockId)->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

// Two new imperial drawings, src and dst, with the event service running; reactors given to
// listen are taken off again before the drawings go.
class CloneEventTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    coreRegisterClasses();
    odRxEventInit();
    service = odRxEvent();
    ASSERT_FALSE(service.isNull());
    src = OdDbDatabase::createObject();
    dst = OdDbDatabase::createObject();
    odDbCreateDefaultContents(src.get(), 0);
    odDbCreateDefaultContents(dst.get(), 0);
  }
  void TearDown() override
  {
    for (OdRxEventReactor* reactor : m_listening)
      if (!service.isNull()) service->removeReactor(reactor);
    service.release();
    src.release();
    dst.release();
    odRxEventUninit();
    CoreModuleTest::TearDown();
  }
  void listen(OdRxEventReactor* reactor)
  {
    service->addReactor(reactor);
    m_listening.push_back(reactor);
  }

  OdRxEventPtr service;
  OdDbDatabasePtr src, dst;

private:
  std::vector<OdRxEventReactor*> m_listening;
};
