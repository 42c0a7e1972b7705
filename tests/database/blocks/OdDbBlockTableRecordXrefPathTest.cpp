// The path of an external reference as a file dependency of its drawing ("Acad:XRef"): set,
// moved, registered when a new record closes, taken out on erase and hand-over, put back on
// un-erase, and left alone by an id swap.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
const OdChar kXRef[] = OD_T("Acad:XRef");

class XrefPathDependencyTest : public SymtabDrawingTest
{
protected:
  // The registrations of an external-reference entry, 0 when the list holds none.
  int count(const OdChar* file)
  {
    OdFileDependencyInfoPtr entry;
    if (odDbFileDependencyManager(db)->getEntry(kXRef, file, entry, true) != eOk || entry.isNull()) return 0;
    return entry->m_referenceCount;
  }
  OdDbObjectId addRecord(const OdChar* name, const OdChar* path)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    if (path) record->setPathName(path);  // not in a drawing yet: nothing registered
    return add(record.get(), db->getBlockTableId());  // closed when the pointer goes
  }
  OdDbBlockTableRecordPtr openRecord(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForWrite)
  {
    return OdDbBlockTableRecord::castFrom(id.openObject(mode, true).get());
  }
};

TEST_F(XrefPathDependencyTest, ThePathIsRegisteredWhenTheNewRecordCloses)
{
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setName(OD_T("SITE"));
  record->setPathName(OD_T("site.dwg"));
  EXPECT_EQ(0, count(OD_T("site.dwg")));
  const OdDbObjectId id = add(record.get(), db->getBlockTableId());
  record.release();
  EXPECT_EQ(1, count(OD_T("site.dwg")));
  // Opening and closing again registers nothing more.
  openRecord(id).release();
  EXPECT_EQ(1, count(OD_T("site.dwg")));
  // A block without a path registers nothing.
  addRecord(OD_T("PLAIN"), nullptr);
  EXPECT_EQ(1, count(OD_T("site.dwg")));
  OdFileDependencyInfoPtr none;
  EXPECT_EQ(eKeyNotFound, odDbFileDependencyManager(db)->getEntry(kXRef, OdString(), none, true));
}

TEST_F(XrefPathDependencyTest, ANewPathMovesTheEntryAndTwoRecordsCountTwice)
{
  const OdDbObjectId first = addRecord(OD_T("SITE"), OD_T("site.dwg"));
  addRecord(OD_T("SITE2"), OD_T("site.dwg"));
  EXPECT_EQ(2, count(OD_T("site.dwg")));
  {
    OdDbBlockTableRecordPtr record = openRecord(first);
    record->setPathName(OD_T("plan.dwg"));
    EXPECT_EQ(1, count(OD_T("site.dwg")));
    EXPECT_EQ(1, count(OD_T("plan.dwg")));
    // The same name again moves nothing.
    record->setPathName(OD_T("plan.dwg"));
    EXPECT_EQ(1, count(OD_T("plan.dwg")));
    record->setPathName(OdString());
    EXPECT_EQ(0, count(OD_T("plan.dwg")));
    EXPECT_TRUE(record->pathName().isEmpty());
  }
  EXPECT_EQ(0, count(OD_T("plan.dwg")));
  EXPECT_EQ(1, count(OD_T("site.dwg")));
}

TEST_F(XrefPathDependencyTest, ErasingTakesThePathOutAndUnerasingPutsItBack)
{
  // Without undo the erased record is let go: its close hook runs and must not register it.
  const OdDbObjectId dropped = addRecord(OD_T("OLD"), OD_T("old.dwg"));
  ASSERT_EQ(1, count(OD_T("old.dwg")));
  ASSERT_EQ(eOk, openRecord(dropped)->erase(true));
  EXPECT_EQ(0, count(OD_T("old.dwg")));

  real->enableUndo();
  const OdDbObjectId id = addRecord(OD_T("SITE"), OD_T("site.dwg"));
  ASSERT_EQ(1, count(OD_T("site.dwg")));
  {
    OdDbBlockTableRecordPtr record = openRecord(id);
    ASSERT_EQ(eOk, record->erase(true));
    EXPECT_EQ(0, count(OD_T("site.dwg")));
  }
  EXPECT_EQ(0, count(OD_T("site.dwg")));  // closed erased, still out
  {
    OdDbBlockTableRecordPtr record = openRecord(id);
    ASSERT_EQ(eOk, record->erase(false));
    EXPECT_EQ(1, count(OD_T("site.dwg")));
  }
  EXPECT_EQ(1, count(OD_T("site.dwg")));
  EXPECT_EQ(OdString(OD_T("site.dwg")), openRecord(id, OdDbObject::kForRead)->pathName());
}

TEST_F(XrefPathDependencyTest, HandingTheIdOverPassesTheEntryToTheNewRecord)
{
  const OdDbObjectId id = addRecord(OD_T("SITE"), OD_T("site.dwg"));
  OdDbBlockTableRecordPtr replacement = OdDbBlockTableRecord::createObject();
  replacement->setName(OD_T("SITE"));
  replacement->setPathName(OD_T("site.dwg"));
  {
    OdDbBlockTableRecordPtr current = openRecord(id);
    current->handOverTo(replacement.get(), false, false);
    EXPECT_EQ(0, count(OD_T("site.dwg")));
  }
  // The record that took the id over registers the path when it closes: once, not twice.
  replacement.release();
  EXPECT_EQ(1, count(OD_T("site.dwg")));
  EXPECT_EQ(OdString(OD_T("site.dwg")), openRecord(id, OdDbObject::kForRead)->pathName());
}

TEST_F(XrefPathDependencyTest, SwappingIdsKeepsBothEntries)
{
  const OdDbObjectId a = addRecord(OD_T("SITE"), OD_T("site.dwg"));
  const OdDbObjectId b = addRecord(OD_T("PLAN"), OD_T("plan.dwg"));
  openRecord(a)->swapIdWith(b);
  EXPECT_EQ(1, count(OD_T("site.dwg")));
  EXPECT_EQ(1, count(OD_T("plan.dwg")));
  EXPECT_EQ(OdString(OD_T("site.dwg")), openRecord(b, OdDbObject::kForRead)->pathName());
}

}  // namespace
