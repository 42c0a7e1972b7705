// Undo records of the database: the prologue's recording test, the record layouts and the
// state bits of the replay writers.
#include <gtest/gtest.h>

#include <cstdint>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// Puts an in-memory filer in place as the database's undo filer, makes changes, then rewinds it
// and reads the records back field by field. The stream is flat, so the reads must follow the
// order and width of the writes exactly: expectHeader consumes the common start of a database
// record and the test reads the payload behind it. A fresh database does not record, so a test
// that expects records calls record() first. Database and filer are new for each test, which is
// why a position of 0 means that nothing was written.
class UndoTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odDbCoreInit(); }
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    filer->setDatabase(db.get());
    odDbSetUndoFiler(db.get(), filer.get());
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  // Recording on: the fresh database's suppression taken back.
  void record() { impl()->m_undoSuppression = 0; }
  // The object-record header of the database, then the class tag and the opcode.
  void expectHeader(OdInt16 opcode)
  {
    coreReadUndoRecordHeader(filer.get(), db->objectId());
    // The tag is the address of the class descriptor widened to 64 bits, so it can be compared
    // only within the running process.
    EXPECT_EQ(OdInt64(reinterpret_cast<std::intptr_t>(OdDbDatabase::desc())), filer->readInt64());
    EXPECT_EQ(opcode, filer->readInt16());
  }
  OdDbDatabasePtr db;
  OdSmartPtr<OdDbMemoryCopyFiler> filer;
};

TEST_F(UndoTest, FreshDatabaseRecordsNothingButStillStores)
{
  EXPECT_EQ(nullptr, db->undoFiler());
  db->setCurrentFormatVersion(27, 3);
  EXPECT_EQ(0u, filer->tell());
  OdInt32 maintenance = 0;
  EXPECT_EQ(27, db->currentFormatVersion(&maintenance));
  EXPECT_EQ(3, maintenance);
  record();
  // Suppression is already lifted here, so the null filer below can come only from this bit:
  // either gate alone is enough to stop recording.
  impl()->setStateFlag(kDbUndoAllowed, false);
  EXPECT_EQ(nullptr, db->undoFiler());
}

// The payload is the old pair, 29 and 6 in a fresh database; the new 27 and 3 are found only in
// the database itself.
TEST_F(UndoTest, FormatVersionRecordsThePreviousPair)
{
  record();
  EXPECT_EQ(filer.get(), db->undoFiler());
  db->setCurrentFormatVersion(27, 3);
  filer->seek(0, 0);
  expectHeader(kUndoFormatVersion);
  EXPECT_EQ(29, filer->readInt16());
  EXPECT_EQ(6, filer->readInt16());
  EXPECT_EQ(27, db->currentFormatVersion());
  EXPECT_TRUE(db->isModified());
}

TEST_F(UndoTest, LayoutSwitchAndLongTransactionWriteSoftPointers)
{
  record();
  OdDbObjectId a = db->idFromHandle(OdDbHandle(0x10), true);
  OdDbObjectId b = db->idFromHandle(OdDbHandle(0x11), true);
  undoRecordLayoutSwitch(db.get(), a, b);
  // Each call records the id it replaces: null for the first, a for the second. The last id set,
  // b, is therefore in neither record and shows only as the current value.
  setCurrentLongTransaction(db.get(), a);
  setCurrentLongTransaction(db.get(), b);
  undoRecordXrefStart(db.get());
  EXPECT_EQ(b, currentLongTransaction(db.get()));
  filer->seek(0, 0);
  expectHeader(kUndoLayoutSwitch);
  EXPECT_EQ(a, filer->readSoftPointerId());
  EXPECT_EQ(b, filer->readSoftPointerId());
  expectHeader(kUndoLongTransaction);
  EXPECT_TRUE(filer->readSoftPointerId().isNull());
  expectHeader(kUndoLongTransaction);
  EXPECT_EQ(a, filer->readSoftPointerId());
  expectHeader(kUndoXrefStart);
}

TEST_F(UndoTest, ReplayWritersAndTheirStateBits)
{
  impl()->setStateFlag(kDbUndoBackToMark, true);
  undoRecordMarkReplay(db.get());  // recording off: the bit goes all the same
  EXPECT_FALSE(impl()->stateFlag(kDbUndoBackToMark));
  EXPECT_EQ(0u, filer->tell());

  record();
  impl()->setStateFlag(kDbUndoGroupPassed | kDbUndoGroupOpen | kDbUndoBackToMark, true);
  // With kDbUndoGroupPassed set, the call uses up that bit and does nothing else; the second call
  // finds it clear, writes the record and drops the other two bits.
  undoRecordGroupStartReplay(db.get());
  EXPECT_EQ(0u, filer->tell());
  EXPECT_FALSE(impl()->stateFlag(kDbUndoGroupPassed));
  EXPECT_TRUE(impl()->stateFlag(kDbUndoGroupOpen));
  EXPECT_TRUE(impl()->stateFlag(kDbUndoBackToMark));
  undoRecordGroupStartReplay(db.get());
  EXPECT_FALSE(impl()->stateFlag(kDbUndoGroupOpen));
  EXPECT_FALSE(impl()->stateFlag(kDbUndoBackToMark));
  // kDbUndoBackToMark is already clear at this point, and the mark record is written all the same.
  undoRecordMarkReplay(db.get());
  filer->seek(0, 0);
  expectHeader(kUndoGroupStartReplay);
  expectHeader(kUndoMarkReplay);
}

// The refusal has to come before both the record and the store: the version stays 29 and the filer
// stays at 0.
TEST_F(UndoTest, DatabaseNotOpenForWriteRefusesAndStoresNothing)
{
  record();
  impl()->setFlag(kOdDbImplWriteEnabled, false);
  try {
    db->setCurrentFormatVersion(21, 9);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotOpenedForWrite, e.code());
  }
  EXPECT_EQ(29, db->currentFormatVersion());
  EXPECT_EQ(0u, filer->tell());
  impl()->setFlag(kOdDbImplWriteEnabled, true);
}

TEST_F(UndoTest, UndoColorReadsTheDwgForm)
{
  OdCmColor written;
  written.setColorIndex(5);
  written.writeDwg(filer.get());
  filer->seek(0, 0);
  OdCmColor read;
  // Starts from another index than the written 5, so a reader that leaves the colour untouched
  // fails.
  read.setColorIndex(1);
  readUndoColor(read, filer.get());
  EXPECT_EQ(5, read.colorIndex());
}

TEST_F(UndoTest, AddedObjectIsRecordedForUndo)
{
  class Plain : public OdDbObject
  {
  public:
    explicit Plain(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  };
  OdDbObjectPtr quiet(new OdObjectWithImpl<Plain, OdDbObjectImpl>(), kOdRxObjAttach);
  db->addObject(quiet);
  EXPECT_EQ(0u, filer->tell());  // undo still suppressed
  record();
  OdDbObjectPtr recorded(new OdObjectWithImpl<Plain, OdDbObjectImpl>(), kOdRxObjAttach);
  OdDbObjectId id = db->addObject(recorded);
  filer->seek(0, 0);
  coreReadUndoRecordHeader(filer.get(), id);
  EXPECT_EQ(OdInt64(reinterpret_cast<std::intptr_t>(OdDbObject::desc())), filer->readInt64());
  EXPECT_EQ(2, filer->readInt16());  // its replay erases the object
  // One record: nothing follows.
  const OdUInt64 at = filer->tell();
  // Mode 2 seeks from the end; landing on the position just read up to proves that the opcode was
  // the last field.
  filer->seek(0, 2);
  EXPECT_EQ(at, filer->tell());
}

}  // namespace
