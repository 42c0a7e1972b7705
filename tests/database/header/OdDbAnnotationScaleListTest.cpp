// The current annotation scale of a new drawing: contexts that read their scale in the scale
// list, CANNOSCALE's getter and its by-name get and set, and its undo record.
#include <gtest/gtest.h>

#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdDbDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "database/header/OdDbSysVarRegistry.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/header/HeaderTestSupport.h"
#include "tests/database/support/StandInScales.h"

namespace {

// Checks how the current annotation scale of a drawing is found, set by name and undone. The
// fixture makes a database with default contents and stands in for real scale objects: addEntry()
// puts a plain record into the scale list and stores its scale data in a shared table keyed by
// object id. Tests then go through contexts or through CANNOSCALE, mostly read by name with
// currentName(). Class, variable dictionary and hooks are set up before the database and taken
// down after it.
class AnnotationScaleListTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or a skip in the base set-up does not end this method by itself. TearDown()
    // still runs, with a null database and both flags false.
    if (HasFatalFailure() || IsSkipped()) return;
    // Class and variable dictionary are shared by the whole process. They are made only when
    // absent, and the flags let TearDown() remove just what this fixture made.
    if (!OdDbAnnotationScale::desc()) {
      odDbAnnotationScaleRxInit();
      m_registered = true;
    }
    if (odDbSysVarInfo(OD_T("CLAYER")).isNull()) {
      odDbBuildSysVarDictionary(odDbRegisterHeaderVariables);
      m_built = true;
    }
    m_hooks.reset(new StandInScaleHooks);
    db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), 0);
  }
  void TearDown() override
  {
    // The database goes first, while hooks, dictionary and class are still in place. The scale
    // table is shared between tests, so it must be emptied too.
    db.release();
    standInScales().clear();
    m_hooks.reset();
    if (m_built) odDbRemoveSysVarDictionary();
    if (m_registered) odDbAnnotationScaleRxUninit();
    CoreModuleTest::TearDown();
  }
  // A scale entry under key in the scale list, or another object when it is no scale.
  OdDbObjectId addEntry(const char* key, const char* name, double paper = 1.0, double drawing = 1.0,
                        bool isScale = true)
  {
    OdDbDictionaryPtr list = db->getScaleListDictionaryId(true).openObjectOrThrow(OdDbObject::kForWrite);
    OdDbXrecordPtr entry = odDbCreateObject<OdDbXrecord>();
    const OdDbObjectId id = list->setAt(OdString(key, 0), entry.get());
    // Without an entry in the table the object in the list counts as no scale, which is how tests
    // get a wrong kind of object.
    if (isScale) {
      OdDbAnnotationScaleImpl record;
      record.name = OdString(name, 0);
      record.paperUnits = paper;
      record.drawingUnits = drawing;
      standInScales()[id.stub()] = record;
    }
    return id;
  }
  // Goes through the by-name path, as a user of the variable would, and gives an empty string when
  // there is no scale.
  OdString currentName() { return odDbGetSysVarByName(db.get(), OD_T("CANNOSCALE"))->getString(); }
  OdResBufPtr text(const char* s)
  {
    OdResBufPtr rb = OdResBuf::newRb(5005);
    rb->setString(OdString(s, 0));
    return rb;
  }
  OdDbDatabasePtr db;
  bool m_built = false;
  bool m_registered = false;
  std::unique_ptr<StandInScaleHooks> m_hooks;
};

TEST_F(AnnotationScaleListTest, ContextReadsItsScaleWhileTheScaleLives)
{
  // One paper unit to two drawing units, so the ratio read below is 1 / 2 = 0.5.
  const OdDbObjectId id = addEntry("A0", "1:2", 1.0, 2.0);
  const OdDbObjectId noScale = addEntry("A1", "", 1, 1, false);
  OdDbAnnotationScalePtr context = odDbAnnotationScaleOf(db.get(), OD_T("1:2"));
  ASSERT_FALSE(context.isNull());
  EXPECT_TRUE(context->matchScaleId(id));
  context->setName(OD_T("stored"));  // the context only: the scale's name still shows
  EXPECT_EQ(OdString(OD_T("1:2")), context->getName());
  double units = 0, ratio = 0;
  context->getDrawingUnits(units);
  EXPECT_EQ(2.0, units);
  EXPECT_EQ(eOk, context->getScale(ratio));
  EXPECT_EQ(0.5, ratio);
  // A scale of no drawing units has the ratio 0, without an error.
  const OdDbObjectId flat = addEntry("A2", "flat", 1.0, 0.0);
  // Dividing 1 by 0 drawing units is avoided; the result is 0 with eOk, so callers can't detect
  // this case by the return code.
  OdDbAnnotationScalePtr flatContext = odDbAnnotationScaleOf(db.get(), OD_T("flat"));
  ASSERT_TRUE(flatContext->matchScaleId(flat));
  EXPECT_EQ(eOk, flatContext->getScale(ratio));
  EXPECT_EQ(0.0, ratio);
  // Pointing at an object that is no scale is refused.
  OdDbAnnotationScalePtr wrong = OdDbAnnotationScale::createObject();
  // Setting the id is accepted; the wrong class shows only when the context first reads through
  // it.
  wrong->setScaleId(noScale);
  EXPECT_EQ(eNotThatKindOfClass, headerErrorCode([&] { wrong->getName(); }));
  // Once the scale is erased, the stored name serves.
  id.openObjectOrThrow(OdDbObject::kForWrite)->erase();
  EXPECT_EQ(OdString(OD_T("stored")), context->getName());
}

TEST_F(AnnotationScaleListTest, GetterTakesOneToOneElseTheFirstScale)
{
  EXPECT_TRUE(db->getCANNOSCALE().isNull());  // an empty list has no scale
  EXPECT_TRUE(currentName().isEmpty());
  addEntry("A0", "1:2");
  addEntry("A1", "1:1");
  // 1:1 wins although 1:2 comes first in the list. The empty answer of a moment ago was not kept
  // either, or the new entries would not show.
  EXPECT_EQ(OdString(OD_T("1:1")), currentName());

  OdDbDatabasePtr other = OdDbDatabase::createObject();
  odDbCreateDefaultContents(other.get(), 0);
  // The helpers work on the member db, so the second drawing takes its place for a while. Swapping
  // back leaves the fixture its own database for TearDown().
  std::swap(db, other);
  addEntry("A0", "", 1, 1, false);  // skipped: not a scale
  addEntry("A1", "1:4");
  addEntry("A2", "1:8");
  // With no 1:1 in the list the first real scale is taken: A0 is passed over and A1 comes before
  // A2.
  EXPECT_EQ(OdString(OD_T("1:4")), currentName());
  std::swap(db, other);
}

TEST_F(AnnotationScaleListTest, ByNameSetTakesOnlyNamesOfTheList)
{
  addEntry("A0", "1:1");
  addEntry("A1", "1:2");
  EXPECT_EQ(OdString(OD_T("1:1")), currentName());
  odDbSetSysVarByName(db.get(), OD_T("CANNOSCALE"), text("1:2").get());
  EXPECT_EQ(OdString(OD_T("1:2")), currentName());
  // Names match exactly; the refused name keeps the current scale.
  for (const char* bad : {"1:3", "1:2 ", ""}) {
    SCOPED_TRACE(bad);
    try {
      odDbSetSysVarByName(db.get(), OD_T("CANNOSCALE"), text(bad).get());
      // Reached only when the set did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const OdError_InvalidSysvarValue& e) {
      EXPECT_EQ(OdString(OD_T("CANNOSCALE")), e.sysvarName());
    }
    EXPECT_EQ(OdString(OD_T("1:2")), currentName());
  }
}

TEST_F(AnnotationScaleListTest, UndoGivesTheOldScaleBackByName)
{
  addEntry("A0", "1:1");
  addEntry("A1", "1:2");
  // Reading the variable fixes 1:1 as the current scale before recording starts, so that the
  // change below has an old value to record.
  ASSERT_FALSE(db->getCANNOSCALE().isNull());  // 1:1, cached
  OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  filer->setDatabase(db.get());
  odDbSetUndoFiler(db.get(), filer.get());
  // At zero, undo recording is on; it has to be so before the scale is set.
  OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 0;
  db->setCANNOSCALE(odDbAnnotationScaleOf(db.get(), OD_T("1:2")).get());
  EXPECT_EQ(OdString(OD_T("1:2")), currentName());

  // The replay writes a record of its own. It needs another filer, or it would write into the one
  // being read.
  OdSmartPtr<OdDbMemoryCopyFiler> redo = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  redo->setDatabase(db.get());
  odDbSetUndoFiler(db.get(), redo.get());
  filer->seek(0, 0);
  // Header and class tag stand before the record's data and must be read in this order, so that
  // the replay starts at its own first value.
  coreReadUndoRecordHeader(filer.get(), db->objectId());
  filer->readInt64();  // the class tag
  db->replayUndoRecord(filer.get(), OdDbDatabase::desc());
  EXPECT_EQ(OdString(OD_T("1:1")), currentName());
  // The replay recorded the scale it replaced, for redo.
  redo->seek(0, 0);
  coreReadUndoRecordHeader(redo.get(), db->objectId());
  redo->readInt64();
  // The record is a kind followed by the scale's name; here the name is 1:2, the scale in force
  // just before the replay.
  EXPECT_EQ(kUndoAnnotationScale, redo->readInt16());
  EXPECT_EQ(OdString(OD_T("1:2")), redo->readString());
}

}  // namespace
