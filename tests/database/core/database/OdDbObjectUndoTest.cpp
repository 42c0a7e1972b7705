// Object undo in a drawing database: the write check of a changed object writes its record
// into the database's undo filer, and the record walk brings the object back.
#include <gtest/gtest.h>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
class UndoItem : public OdDbObject
{
public:
  KIT_RX_DECLARE(UndoItem);
  explicit UndoItem(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  OdInt32 value() const { assertReadEnabled(); return m_value; }
  OdString text() const { assertReadEnabled(); return m_text; }
  void set(OdInt32 value, const OdString& text)
  {
    assertWriteEnabled();
    m_value = value;
    m_text = text;
  }
  // Changes the value with a partial record of its own kind (the value it had).
  void setPartly(OdInt32 value)
  {
    assertWriteEnabled(false);
    if (OdDbDwgFiler* undo = undoFiler()) {
      odDbWriteUndoClass(undo, UndoItem::desc());
      undo->writeInt32(m_value);
    }
    m_value = value;
  }
  void replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass) override
  {
    if (recordClass != UndoItem::desc()) return OdDbObject::replayUndoRecord(filer, recordClass);
    m_value = filer->readInt32();
  }
  OdResult readDwgFields(OdDbDwgFiler* filer) override
  {
    OdResult res = OdDbObject::readDwgFields(filer);
    m_value = filer->readInt32();
    m_text = filer->readString();
    return res;
  }
  void writeDwgFields(OdDbDwgFiler* filer) const override
  {
    OdDbObject::writeDwgFields(filer);
    filer->writeInt32(m_value);
    filer->writeString(m_text);
  }

private:
  OdInt32 m_value = 0;
  OdString m_text;
};
OdRxObjectPtr newUndoItem() { return OdRxObjectPtr(new OdObjectWithImpl<UndoItem, OdDbObjectImpl>(), kOdRxObjAttach); }
KIT_RX_DEFINE_CONS(UndoItem, OdDbObject, newUndoItem)

class ObjectUndoTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!UndoItem::desc()) UndoItem::rxInit();
    db = OdDbDatabase::createObject();
    filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    filer->setDatabase(db.get());
    odDbSetUndoFiler(db.get(), filer.get());
    // Recording on: the fresh database's suppression taken back.
    OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 0;
  }
  void TearDown() override
  {
    filer.release();
    db.release();
    if (UndoItem::desc()) UndoItem::rxUninit();
    CoreModuleTest::TearDown();
  }
  // A closed item in the drawing.
  OdDbObjectId addItem(OdInt32 value, const char16_t* text)
  {
    OdSmartPtr<UndoItem> item = UndoItem::castFrom(newUndoItem().get());
    item->set(value, OdString(text));
    return db->addObject(item.get());
  }
  static void change(const OdDbObjectId& id, OdInt32 value, const char16_t* text)
  {
    OdSmartPtr<UndoItem> item = UndoItem::castFrom(id.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(item.isNull());
    item->set(value, OdString(text));
  }
  static OdSmartPtr<UndoItem> read(const OdDbObjectId& id, bool erased = false)
  {
    return UndoItem::castFrom(id.openObject(OdDbObject::kForRead, erased).get());
  }
  OdDbDatabasePtr db;
  OdSmartPtr<OdDbMemoryCopyFiler> filer;
};

TEST_F(ObjectUndoTest, ChangeRecordsTheObjectsFullStateAndUndoBringsItBack)
{
  OdDbObjectId id = addItem(1, u"one");
  const OdUInt64 before = filer->tell();
  change(id, 2, u"two");
  ASSERT_GT(filer->tell(), before);
  // The record opens with the previous record's position, the object and the full-state flag.
  filer->seek(OdInt64(before), 0);
  EXPECT_LT(filer->readInt32(), OdInt32(before));
  EXPECT_EQ(id, filer->readSoftPointerId());
  EXPECT_TRUE(filer->readBool());
  filer->seek(0, 2);

  // Each open for write records the state it started from; undo back to the first record
  // brings back the state before the first change.
  const OdUInt64 second = filer->tell();
  change(id, 3, u"three");
  EXPECT_GT(filer->tell(), second);
  odDbUndoObjectRecords(db.get(), before);
  {
    OdSmartPtr<UndoItem> item = read(id);
    ASSERT_FALSE(item.isNull());
    EXPECT_EQ(1, item->value());
    EXPECT_EQ(OdString(u"one"), item->text());
    EXPECT_FALSE(item->isUndoing());
  }
  // The replay recorded nothing: the undone records' place is free for the next one.
  EXPECT_EQ(before, filer->tell());
  change(id, 4, u"four");
  EXPECT_GT(filer->tell(), before);
  odDbUndoObjectRecords(db.get(), before);
  EXPECT_EQ(1, read(id)->value());
}

TEST_F(ObjectUndoTest, ChangeInATransactionStepRecordsTheStepsThenTheFullState)
{
  OdDbObjectId id = addItem(1, u"one");
  const OdUInt64 before = filer->tell();
  OdDbDatabaseImpl::getImpl(db.get())->m_transactionCounter = 1;
  change(id, 2, u"two");
  // First the object's steps as they were (opcode 9), then its full state.
  filer->seek(OdInt64(before), 0);
  EXPECT_LT(filer->readInt32(), OdInt32(before));
  EXPECT_EQ(id, filer->readSoftPointerId());
  EXPECT_FALSE(filer->readBool());
  EXPECT_EQ(OdDbObject::desc(), odDbReadUndoClass(filer.get()));
  EXPECT_EQ(kOdDbUndoSteps, filer->readInt16());
  EXPECT_EQ(-1, filer->readInt32());
  EXPECT_EQ(-1, filer->readInt32());
  EXPECT_EQ(OdInt32(before), filer->readInt32());
  EXPECT_EQ(id, filer->readSoftPointerId());
  EXPECT_TRUE(filer->readBool());
  filer->seek(0, 2);
  odDbUndoObjectRecords(db.get(), before);
  EXPECT_EQ(1, read(id)->value());
  EXPECT_EQ(before, filer->tell());
}

// A partial record goes into a record of its own object even when another object's record
// was started last (it went into that one and was never replayed), and each partial record
// of an object is replayed, the newest first.
TEST_F(ObjectUndoTest, PartialRecordsOfAnObjectOpenedEarlierAreReplayed)
{
  const OdDbObjectId first = addItem(1, u"one");
  const OdDbObjectId second = addItem(10, u"ten");
  const OdUInt64 before = filer->tell();
  OdUInt64 between = 0;
  {
    OdSmartPtr<UndoItem> held = UndoItem::castFrom(second.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(held.isNull());
    held->set(20, u"twenty");  // its full state first: later changes need no record of their own
    between = filer->tell();
    change(first, 2, u"two");
    held->setPartly(30);
    held->setPartly(40);
  }
  odDbUndoObjectRecords(db.get(), between);
  EXPECT_EQ(1, read(first)->value());
  EXPECT_EQ(20, read(second)->value());
  odDbUndoObjectRecords(db.get(), before);
  EXPECT_EQ(10, read(second)->value());
}

TEST_F(ObjectUndoTest, UndoingTheAdditionErasesTheObject)
{
  OdDbObjectId id = addItem(1, u"one");
  odDbUndoObjectRecords(db.get());
  EXPECT_TRUE(id.isErased());
  OdSmartPtr<UndoItem> item = read(id, true);
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(1, item->value());
  EXPECT_EQ(0u, filer->tell());
}

TEST_F(ObjectUndoTest, NothingIsRecordedWhileSuppressedOrWithoutAFiler)
{
  OdDbObjectId id = addItem(1, u"one");
  const OdUInt64 before = filer->tell();
  OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 1;
  change(id, 2, u"two");
  EXPECT_EQ(before, filer->tell());
  odDbSetUndoFiler(db.get(), nullptr);
  EXPECT_THROW(odDbUndoObjectRecords(db.get()), OdError);
}

}  // namespace
