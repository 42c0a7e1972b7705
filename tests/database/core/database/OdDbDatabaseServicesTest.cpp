// The database's reach into the services above it: the object context manager, the scale
// list, the materials, the external-reference undo records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/annotation/OdDbAnnotationScaleCollection.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/core/io/OdDbReadDriver.h"
#include "runtime/OdMemoryStream.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// Counts the calls of fillTwoScales, so that a test can tell a list that was filled from one that
// came out of the cache. It outlives a single test, which is why SetUp sets it back to 0.
int s_fills = 0;
void fillTwoScales(OdDbDatabase*, OdDbDictionary* scales)
{
  ++s_fills;
  // Placeholders are enough as entries: the tests look at how many there are, 2, and not at what a
  // scale holds.
  scales->setAt(OdString(OD_T("1:1")), OdDbPlaceHolder::createObject().get());
  scales->setAt(OdString(OD_T("1:2")), OdDbPlaceHolder::createObject().get());
}


// A loader that reads nothing: what a read adds around the loading itself.
class EmptyDwgLoader : public OdDbDatabaseFilerController
{
};
OdDbDatabaseFilerControllerPtr makeEmptyLoader(OdDbFiler*)
{
  // The returned pointer needs a reference of its own, since the temporary from createObject gives
  // its reference up when this statement ends.
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<EmptyDwgLoader>::createObject().get());
}

// Gives a test a database to which just a named-objects dictionary has been added, and no scale
// filler. A test that wants scales installs a filler itself before it asks for the list.
class ServicesTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or a skip in the base class ends only that SetUp, so it has to be asked for
    // here before a database is made.
    if (HasFatalFailure() || IsSkipped()) return;
    // The tests install their own filler; none is the state they start from.
    m_filler = odDbScaleListFiller();
    // The installed filler must be read before this call, or TearDown would have nothing to put
    // back.
    odDbSetScaleListFiller(nullptr);
    db = OdDbDatabase::createObject();
    OdDbDictionaryPtr named = OdDbDictionary::createObject();
    // The id is entered by hand, because adding the dictionary as an object does not by itself
    // make it the one that named() and the tests open.
    impl()->m_namedObjectsDictionaryId = db->addObject(named.get());
    s_fills = 0;
  }
  void TearDown() override
  {
    // The filler is a setting outside the fixture and would otherwise carry over into the tests
    // that follow.
    odDbSetScaleListFiller(m_filler);
    db.release();
    CoreModuleTest::TearDown();
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  OdDbScaleListFiller m_filler = nullptr;
  // Opens for writing, because a test adds entries through the result. The dictionary stays open
  // while the returned pointer lives, so the pointer is best kept as a temporary.
  OdDbDictionaryPtr named() const
  {
    return OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  }
  OdDbDictionaryPtr dictionary(const OdDbObjectId& id) const
  {
    return OdDbDictionary::castFrom(id.openObject(OdDbObject::kForRead).get());
  }
  OdDbDatabasePtr db;
};
}  // namespace

TEST(ContextManagerTest, NewDrawingHoldsTheTwoStandardCollections)
{
  // This test has no fixture, so it initialises the core itself before the first database is made.
  odDbCoreInit();
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdSmartPtr<OdDbObjectContextManager> manager = db->objectContextManager();
  ASSERT_FALSE(manager.isNull());
  EXPECT_EQ(2u, manager->numCollections());
  for (const OdChar* name : {kOdDbAnnotationScalesCollection, kOdDbAnnotationScaleViewCollection}) {
    OdDbObjectContextCollection* collection = manager->contextCollection(OdString(name));
    ASSERT_NE(nullptr, collection);
    EXPECT_EQ(OdString(name), collection->name());
  }
  OdString scales(kOdDbAnnotationScalesCollection);
  OdDbObjectContextCollection* first = manager->contextCollection(scales);
  // The manager hands out the general collection type; the link back to the drawing is asked of
  // the scale collection, hence the cast.
  auto* scaleCollection = dynamic_cast<OdDbAnnotationScaleCollection*>(first);
  ASSERT_NE(nullptr, scaleCollection);
  EXPECT_EQ(db.get(), scaleCollection->database());
  // A name is held once (a second registration still answers 0); null and empty names are
  // refused with 5; an unknown name unregisters with 26.
  EXPECT_EQ(eOk, manager->registerContextCollection(scales, odDbCreateAnnotationScaleCollection(db.get()).get()));
  // The collection registered first stays in place, so eOk does not tell a caller that its own
  // collection is the one now held.
  EXPECT_EQ(first, manager->contextCollection(scales));
  EXPECT_EQ(eInvalidInput, manager->registerContextCollection(OdString(OD_T("X")), nullptr));
  EXPECT_EQ(eInvalidInput, manager->registerContextCollection(OdString(), first));
  EXPECT_EQ(nullptr, manager->contextCollection(OdString(OD_T("acdb_annotationscales"))));
  OdDbObjectContextCollectionPtr kept(first);  // the manager's reference goes next
  EXPECT_EQ(eOk, manager->unregisterContextCollection(scales));
  EXPECT_EQ(eKeyNotFound, manager->unregisterContextCollection(scales));
  // One of the original 2 is gone. The repeated registration and the two refused ones added
  // nothing to the count.
  EXPECT_EQ(1u, manager->numCollections());
  // A name never registered finds nothing until a collection is registered under it.
  const OdString other(OD_T("OTHER_COLLECTION"));
  EXPECT_EQ(nullptr, manager->contextCollection(other));
  // The key is the name passed here, although this collection answered a different one from name()
  // above. The pointer can still be used because kept holds a reference.
  EXPECT_EQ(eOk, manager->registerContextCollection(other, first));
  EXPECT_EQ(first, manager->contextCollection(other));
}

namespace {
TEST_F(ServicesTest, ScaleListIsMadeFilledAndAnEmptyOneReplaced)
{
  odDbSetScaleListFiller(fillTwoScales);
  // Asked with false, the lookup reports a missing list as null and leaves the filler alone.
  EXPECT_TRUE(db->getScaleListDictionaryId(false).isNull());
  EXPECT_EQ(0, s_fills);

  // An empty list found in the drawing is replaced by a filled one.
  OdDbObjectId empty = named()->setAt(OdString(OD_T("ACAD_SCALELIST")), OdDbDictionary::createObject().get());
  // Asked with true, an empty list counts as missing: the old dictionary is erased and a new one
  // takes over its key.
  OdDbObjectId list = db->getScaleListDictionaryId(true);
  ASSERT_FALSE(list.isNull());
  EXPECT_NE(empty, list);
  EXPECT_TRUE(empty.isErased());
  EXPECT_EQ(1, s_fills);
  EXPECT_EQ(2u, dictionary(list)->numEntries());
  EXPECT_EQ(list, dictionary(db->getNamedObjectsDictionaryId())->getAt(OdString(OD_T("ACAD_SCALELIST"))));
  // Cached from now on.
  EXPECT_EQ(list, db->getScaleListDictionaryId(true));
  // A second filling would have raised the count to 2.
  EXPECT_EQ(1, s_fills);
  EXPECT_EQ(1, impl()->m_undoSuppression);  // the fresh database's own count, back as it was
}

TEST_F(ServicesTest, AMultilineStyleDictionaryIsMadeWithItsStandardStyle)
{
  EXPECT_TRUE(db->getMLineStyleDictionaryId(false).isNull());
  const OdDbObjectId styles = db->getMLineStyleDictionaryId(true);
  ASSERT_FALSE(styles.isNull());
  const OdDbObjectId standard = dictionary(styles)->getAt(OdString(OD_T("Standard")));
  ASSERT_FALSE(standard.isNull());
  EXPECT_FALSE(OdDbMlineStyle::castFrom(standard.openObject().get()).isNull());
  // Found again, it is not filled again.
  EXPECT_EQ(styles, db->getMLineStyleDictionaryId(true));
  EXPECT_EQ(1u, dictionary(styles)->numEntries());
  // Making the dictionary suspends undo for a while; the count has to come back to the 1 that a
  // fresh database starts with.
  EXPECT_EQ(1, impl()->m_undoSuppression);
}

TEST_F(ServicesTest, ScaleListWithoutFillerStaysEmpty)
{
  // SetUp left no filler installed, so the list is made with 0 entries and the missing filler is
  // no error.
  OdDbObjectId list = db->getScaleListDictionaryId(true);
  ASSERT_FALSE(list.isNull());
  EXPECT_EQ(0u, dictionary(list)->numEntries());
}

TEST_F(ServicesTest, XrefRecordsNameTheBlockAndItsState)
{
  OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  filer->setDatabase(db.get());
  odDbSetUndoFiler(db.get(), filer.get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  OdDbObjectId id = db->addObject(block.get());
  // Undo is let through only after the block has been added, so that the filer begins with the two
  // xref records read back below.
  impl()->m_undoSuppression = 0;

  undoRecordXrefLoad(block.get());  // no drawing held, not unloaded
  block->setIsUnloaded(true);
  undoRecordXrefUnload(block.get());
  filer->seek(0, 0);
  for (OdInt16 opcode : {OdInt16(kUndoXrefLoad), OdInt16(kUndoXrefUnload)}) {
    coreReadUndoRecordHeader(filer.get(), db->objectId());
    // The class is written as the address of its descriptor, widened to 64 bits. Such a record
    // means something only within the running process.
    EXPECT_EQ(OdInt64(reinterpret_cast<std::intptr_t>(OdDbDatabase::desc())), filer->readInt64());
    EXPECT_EQ(opcode, filer->readInt16());
    EXPECT_EQ(id, filer->readSoftPointerId());
    EXPECT_FALSE(filer->readBool());  // no block holds a drawing yet
    // The load was recorded before setIsUnloaded and reads false; the unload came after it and
    // reads true.
    EXPECT_EQ(opcode == kUndoXrefUnload, filer->readBool());
  }

  // A closed record cannot be asked for its drawing.
  const OdDbBlockTableRecord* closed = block.get();
  block.release();  // the drawing keeps it, closed
  OdUInt64 end = filer->tell();
  try {
    undoRecordXrefLoad(closed);
    ADD_FAILURE() << "a closed block record was recorded";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotOpenedForRead, e.code());
  }
  // The refusal has to come before the first byte is written, or the undo data would end in half a
  // record.
  EXPECT_EQ(end, filer->tell());
}

TEST_F(ServicesTest, ReadDrawingEndsWithScalesAndUndoOn)
{
  odDbSetScaleListFiller(fillTwoScales);
  odDbRegisterControllerFactory("OdDwgR24FileLoader", makeEmptyLoader);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  // The version tag is what leads the read to the loader registered above. The 40 zero bytes
  // merely give the header some length, 46 bytes in all, as the empty loader reads none of them.
  std::string head = "AC1024" + std::string(40, '\0');
  stream->putBytes(head.data(), OdUInt32(head.size()));
  // Writing left the position at the end, and the read has to begin at the tag.
  stream->rewind();
  ASSERT_EQ(1, impl()->m_undoSuppression);
  odDbReadStream(db.get(), stream.get(), false, nullptr, OdString(), false);
  // The factory is taken out again so that later reads do not end up with the empty loader.
  odDbRegisterControllerFactory("OdDwgR24FileLoader", nullptr);

  // Looked up by its key, because getScaleListDictionaryId(true) would make the list itself and so
  // hide a read that had not.
  OdDbObjectId scales = dictionary(db->getNamedObjectsDictionaryId())->getAt(OdString(OD_T("ACAD_SCALELIST")));
  ASSERT_FALSE(scales.isNull());
  EXPECT_EQ(2u, dictionary(scales)->numEntries());
  // The count went from 1 to 0: the read leaves undo switched on, not merely as it found it.
  EXPECT_EQ(0, impl()->m_undoSuppression);
}

namespace {
// Keeps the addresses of the databases announced to it. They serve for comparison and must not be
// followed once a database has been destroyed.
class LifeLog : public OdRxEventReactor
{
public:
  void databaseConstructed(OdDbDatabase* database) override { constructed.push_back(database); }
  void databaseToBeDestroyed(OdDbDatabase* database) override { destroyed.push_back(database); }
  std::vector<OdDbDatabase*> constructed, destroyed;
};
}  // namespace

TEST_F(ServicesTest, EventServiceHearsDrawingsComeAndGo)
{
  odRxEventInit();
  OdRxEventPtr events = odRxEvent();
  ASSERT_FALSE(events.isNull());
  OdSmartPtr<LifeLog> log = OdRxObjectImpl<LifeLog>::createObject();
  events->addReactor(log.get());
  OdDbDatabasePtr made = coreNewDatabase();
  // Noted now, because the smart pointer is null after its release below.
  OdDbDatabase* address = made.get();
  ASSERT_EQ(1u, log->constructed.size());
  EXPECT_EQ(address, log->constructed[0]);
  EXPECT_TRUE(log->destroyed.empty());
  // This was the last reference, so the destruction is announced before the call returns.
  made.release();
  ASSERT_EQ(1u, log->destroyed.size());
  EXPECT_EQ(address, log->destroyed[0]);
  events->removeReactor(log.get());
}

}  // namespace
