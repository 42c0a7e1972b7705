// A read leaves what it reads unmodified (reactors of the database would take the read for an
// edit): no viewport of a sample drawing is closed as modified because its viewport record
// gives the on state it holds already, and no entity of a 2004 or later sample, whose blocks
// list their entities, is closed as modified by the load of its block's list. A read and edits
// of the entities it read give the same database events as ever.
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbViewport.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// The objects of the class closed as modified while a drawing is read, by handle; with
// dataOnly, those whose data (not only their graphics) were modified.
class ModifiedObjects : public OdDbDatabaseReactor
{
public:
  ModifiedObjects(OdRxClass* cls, bool dataOnly) : m_class(cls), m_dataOnly(dataOnly) {}
  std::string found;
  void onObjectModified(const OdDbDatabase*, const OdDbObject* object) override
  {
    if (!object->isA()->isDerivedFrom(m_class)) return;
    if (m_dataOnly && !OdDbObjectImpl::getImpl(object)->flag(kOdDbImplModified)) return;
    found += std::string(object->isA()->getClassName().ansiChars()) + ":" +
             std::string(object->objectId().getHandle().ascii().ansiChars()) + " ";
  }

private:
  OdRxClass* m_class;
  bool m_dataOnly;
};

// The database's object events, counted.
class EventCounts : public OdDbDatabaseReactor
{
public:
  int appended = 0, openedForModify = 0, modified = 0;
  void onObjectAppended(const OdDbDatabase*, const OdDbObject*) override { ++appended; }
  void onObjectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override { ++openedForModify; }
  void onObjectModified(const OdDbDatabase*, const OdDbObject*) override { ++modified; }
};

std::string modifiedWhileRead(const char* name, OdRxClass* cls, bool dataOnly)
{
  DwgBytes bytes = dwgFileBytes(mc_data_path(name));
  EXPECT_FALSE(bytes.empty());
  RealDb loaded(false);
  OdStaticRxObject<ModifiedObjects> reactor(cls, dataOnly);
  loaded.db()->addDatabaseReactor(&reactor);
  EXPECT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  loaded.db()->removeDatabaseReactor(&reactor);
  return reactor.found;
}
}  // namespace

TEST_F(DwgWriterTest, ReadingSampleDrawingsModifiesNoViewport)
{
  MC_REQUIRE_DATA();
  // Each of these holds viewports whose records say they are on.
  for (const char* name : {"dwg/r13/example_r13.dwg", "dwg/r14/sample_AC1014.dwg", "dwg/r2000/sample_AC1015.dwg",
                           "dwg/r2000/example_2000.dwg", "dwg/r2004/example_2004.dwg", "dwg/r2004/material.dwg",
                           "dwg/r2007/sample_AC1021.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ("", modifiedWhileRead(name, OdDbViewport::desc(), true));
  }
}

TEST_F(DwgWriterTest, ReadingPagedSampleDrawingsModifiesNoEntity)
{
  MC_REQUIRE_DATA();
  // (sample_AC1021 is left out: the load gives two of its texts their annotation scale back.)
  for (const char* name : {"dwg/r2004/example_2004.dwg", "dwg/r2004/material.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ("", modifiedWhileRead(name, OdDbEntity::desc(), false));
  }
}

TEST_F(DwgWriterTest, ReadAndEditOfASampleAnnounceTheSameEvents)
{
  MC_REQUIRE_DATA();
  DwgBytes bytes = dwgFileBytes(mc_data_path("dwg/r2000/sample_AC1015.dwg"));
  ASSERT_FALSE(bytes.empty());
  RealDb loaded(false);
  OdStaticRxObject<EventCounts> events;
  loaded.db()->addDatabaseReactor(&events);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  std::vector<OdDbObjectId> ids;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(
        loaded.db()->getModelSpaceId().openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(space.isNull());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
  }
  ASSERT_GT(ids.size(), 100u);
  // The read's own events: the records it makes and the objects its passes after the read
  // edit, each write announced at its open and its close (among them the viewport record, its
  // sun and the table's round-trip record, which the table's load completion takes back; the
  // materials' tiling records are read and left where they are, and so is the empty extension
  // dictionary of block 6F2, which a release would erase).
  EXPECT_EQ(2, events.appended);
  EXPECT_EQ(260, events.openedForModify);
  EXPECT_EQ(261, events.modified);
  const int opened = events.openedForModify, modified = events.modified;
  // Reading opens and closes announce nothing.
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr entity = id.openObject(OdDbObject::kForRead);
    ASSERT_FALSE(entity.isNull());
  }
  EXPECT_EQ(opened, events.openedForModify);
  EXPECT_EQ(modified, events.modified);
  // Each edit is announced at its first change and at its close, leaving the entity closed.
  for (const OdDbObjectId& id : ids) {
    OdDbObject* seen = nullptr;
    {
      OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(entity.isNull());
      entity->setColorIndex(entity->colorIndex());
      seen = entity.get();
    }
    EXPECT_FALSE(seen->isWriteEnabled());
    EXPECT_FALSE(seen->isReadEnabled());
  }
  // (The edits reach the entities' sub-entities and the records they make as well: the
  // counts are those of this drawing.)
  const int edited[] = {553, 554, 59};
  EXPECT_EQ(edited[0], events.openedForModify);
  EXPECT_EQ(edited[1], events.modified);
  EXPECT_EQ(edited[2], events.appended);
  // The database object stays open through the release of an open of it.
  {
    OdDbObjectPtr own = loaded.db()->objectId().openObject(OdDbObject::kForRead);
    ASSERT_FALSE(own.isNull());
  }
  EXPECT_TRUE(loaded.db()->isReadEnabled());
  EXPECT_EQ(edited[0], events.openedForModify);
  EXPECT_EQ(edited[1], events.modified);
  loaded.db()->removeDatabaseReactor(&events);
}
