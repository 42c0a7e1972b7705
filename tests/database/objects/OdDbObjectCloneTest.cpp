// Copies, identity hand-over and swap with their undo replay, id translation, and object audit.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include "database/objects/OdDbObjectReactor.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "tests/database/objects/ObjectModelFixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbObjectCloneTestFile {

typedef ObjectModelTest OdDbObjectAudit;
typedef ObjectModelTest OdDbObjectClone;

namespace {


OdInt16 appValue(const OdDbObject* object, const char16_t* name)
{
  OdResBufPtr rb = object->xData(OdString(name));
  return rb.isNull() ? OdInt16(-1) : rb->next()->getInt16();
}

ObjTestThingPtr open(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return ObjTestThing::castFrom(id.openObjectOrThrow(mode, true).get());
}

class CopyWatcher : public OdDbObjectReactor
{
public:
  int copies = 0;
  void copied(const OdDbObject*, const OdDbObject*) override { ++copies; }
};
}  // namespace

TEST_F(OdDbObjectClone, CopyTakesFieldsButNotOwnership)
{
  FakeDatabase fake;
  fake.addRegApp(OdString(u"APP"));
  ObjTestThingPtr owned = newThing(), pointed = newThing(), source = newThing();
  OdDbObjectId ownedId = fake.add(owned.get());
  OdDbObjectId pointedId = fake.add(pointed.get());
  OdDbObjectId sourceId = fake.add(source.get(), pointedId);
  source->setValue(11);
  source->setOwned(ownedId);
  source->setPointer(pointedId);
  source->setXData(xdataApp(u"APP", 4).get());
  OdSmartPtr<CopyWatcher> watcher = OdRxObjectImpl<CopyWatcher>::createObject();
  source->addReactor(watcher.get());

  ObjTestThingPtr copy = newThing();
  copy->copyFrom(source.get());
  EXPECT_EQ(11, copy->value());
  EXPECT_TRUE(copy->owned().isNull());
  EXPECT_EQ(pointedId, copy->pointer());
  EXPECT_EQ(4, appValue(copy.get(), u"APP"));
  EXPECT_EQ(fake.db(), copy->database());
  EXPECT_EQ(1, watcher->copies);
  (void)sourceId;

  EXPECT_EQ(eNullObjectPointer, codeOf([&] { copy->copyFrom(nullptr); }));
  OdSmartPtr<OdDbObject> plain(new OdObjectWithImpl<OdDbObject, OdDbObjectImpl>(), kOdRxObjAttach);
  EXPECT_EQ(eWrongObjectType, codeOf([&] { copy->copyFrom(plain.get()); }));
  OdResBufPtr notAnObject = OdResBuf::newRb(1);
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { copy->copyFrom(notAnObject.get()); }));
  int other = 0;
  OdDbObjectImpl::getImpl(copy.get())->setDatabase(reinterpret_cast<OdDbDatabase*>(&other));
  EXPECT_EQ(eWrongDatabase, codeOf([&] { copy->copyFrom(source.get()); }));
  OdDbObjectImpl::getImpl(copy.get())->setDatabase(nullptr);
}

TEST_F(OdDbObjectClone, SwapExchangesIdsAndOwnersAndUndoesBack)
{
  FakeDatabase fake;
  fake.addRegApp(OdString(u"APP"));
  ObjTestThingPtr ownerA = newThing(), ownerB = newThing(), a = newThing(), b = newThing();
  OdDbObjectId oa = fake.add(ownerA.get()), ob = fake.add(ownerB.get());
  OdDbObjectId ida = fake.add(a.get(), oa), idb = fake.add(b.get(), ob);
  a->setValue(1);
  a->setXData(xdataApp(u"APP", 1).get());
  b->setValue(2);
  b->setXData(xdataApp(u"APP", 2).get());
  ObjTestThing* rawA = a.get();
  ObjTestThing* rawB = b.get();
  a.release();
  b.release();
  ownerA.release();
  ownerB.release();

  fake.enableUndo();
  {
    ObjTestThingPtr first = open(ida, OdDbObject::kForWrite);
    first->swapIdWith(idb, true, false);
  }
  EXPECT_EQ(rawB, idb.stub() ? ida.stub()->object() : nullptr);
  EXPECT_EQ(rawA, idb.stub()->object());
  EXPECT_EQ(ob, ida.stub()->ownerId());
  EXPECT_EQ(oa, idb.stub()->ownerId());
  EXPECT_EQ(2, appValue(open(idb).get(), u"APP"));  // the extended data stays with the id
  EXPECT_EQ(2, open(ida)->value());

  fake.replayUndo(0);
  EXPECT_EQ(rawA, ida.stub()->object());
  EXPECT_EQ(oa, ida.stub()->ownerId());
  EXPECT_EQ(1, appValue(open(ida).get(), u"APP"));
  EXPECT_EQ(1, open(ida)->value());

  ObjTestThingPtr loose = newThing();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->swapIdWith(ida); }));
}

// The extended data and the extension dictionary are exchanged only when asked for; what is
// not exchanged stays with its object, whatever id the object now holds.
TEST_F(OdDbObjectClone, SwapExchangesExtendedDataAndExtensionDictionaryOnlyWhenAsked)
{
  for (const bool swapXData : {false, true}) {
    for (const bool swapDictionary : {false, true}) {
      SCOPED_TRACE(swapXData);
      SCOPED_TRACE(swapDictionary);
      FakeDatabase fake;
      fake.addRegApp(OdString(u"APP"));
      ObjTestThingPtr a = newThing(), b = newThing();
      OdDbObjectId ida = fake.add(a.get()), idb = fake.add(b.get());
      a->setXData(xdataApp(u"APP", 1).get());
      b->setXData(xdataApp(u"APP", 2).get());
      a->createExtensionDictionary();
      const OdDbObjectId dictionaryOfA = a->extensionDictionary();
      ASSERT_FALSE(dictionaryOfA.isNull());
      ObjTestThing* rawA = a.get();
      ObjTestThing* rawB = b.get();
      a->swapIdWith(idb, swapXData, swapDictionary);
      a.release();
      b.release();
      ASSERT_EQ(rawA, idb.stub()->object());
      ASSERT_EQ(rawB, ida.stub()->object());
      EXPECT_EQ(swapXData ? 2 : 1, appValue(open(idb).get(), u"APP"));
      EXPECT_EQ(swapXData ? 1 : 2, appValue(open(ida).get(), u"APP"));
      EXPECT_EQ(swapDictionary ? OdDbObjectId() : dictionaryOfA, open(idb)->extensionDictionary());
      EXPECT_EQ(swapDictionary ? dictionaryOfA : OdDbObjectId(), open(ida)->extensionDictionary());
    }
  }
}

TEST_F(OdDbObjectClone, HandOverMovesIdentityAndUndoRestoresTheOldObject)
{
  FakeDatabase fake;
  fake.addRegApp(OdString(u"APP"));
  ObjTestThingPtr old = newThing(), owned = newThing(), owner = newThing();
  OdDbObjectId ownerId = fake.add(owner.get());
  OdDbObjectId ownedId = fake.add(owned.get());
  OdDbObjectId id = fake.add(old.get(), ownerId);
  old->setValue(5);
  old->setOwned(ownedId);
  old->setXData(xdataApp(u"APP", 9).get());
  owned->setOwnerId(id);
  owned.release();
  owner.release();
  // Held so that its address cannot be handed to the object that undo makes.
  ObjTestThingPtr oldObject = old;
  old.release();

  EXPECT_EQ(eIllegalReplacement, codeOf([&] { newThing()->handOverTo(newThing().get()); }));
  ObjTestThingPtr replacement = newThing();
  replacement->setValue(6);
  replacement->setOwned(ownedId);
  replacement->setXData(xdataApp(u"APP", 3).get());
  fake.enableUndo();
  {
    ObjTestThingPtr current = open(id, OdDbObject::kForWrite);
    ObjTestThingPtr resident = open(ownerId, OdDbObject::kForWrite);
    EXPECT_EQ(eIllegalReplacement, codeOf([&] { current->handOverTo(resident.get()); }));
    current->handOverTo(replacement.get(), false, false);
    EXPECT_FALSE(current->isDatabaseResident());
    EXPECT_TRUE(current->isNewObject());
    EXPECT_EQ(9, appValue(current.get(), u"APP"));  // kept its own extended data
  }
  EXPECT_EQ(replacement.get(), id.stub()->object());
  EXPECT_EQ(ownerId, id.stub()->ownerId());
  EXPECT_EQ(id, ownedId.stub()->ownerId());
  EXPECT_EQ(3, appValue(open(id).get(), u"APP"));
  replacement.release();

  // Undo gives the id back to an object of the old class with the old fields.
  fake.replayUndo(0);
  ObjTestThingPtr restored = open(id);
  EXPECT_NE(oldObject.get(), restored.get());
  EXPECT_FALSE(oldObject->isDatabaseResident());
  EXPECT_EQ(ObjTestThing::desc(), restored->isA());
  EXPECT_EQ(5, restored->value());
  EXPECT_EQ(id, ownedId.stub()->ownerId());
}

// Undo of a hand-over gives each object the old one owned the owner it named before: the old
// object itself, or another (a file may leave an owned object naming none; undo made it name
// the old object).
TEST_F(OdDbObjectClone, UndoOfAHandOverLeavesTheOwnersOfOwnedObjectsAsTheyWere)
{
  for (const bool ownerNamed : {true, false}) {
    SCOPED_TRACE(ownerNamed ? "owned object names its owner" : "owned object names none");
    FakeDatabase fake;
    ObjTestThingPtr old = newThing(), owned = newThing();
    const OdDbObjectId ownedId = fake.add(owned.get());
    const OdDbObjectId id = fake.add(old.get());
    old->setOwned(ownedId);
    if (ownerNamed) owned->setOwnerId(id);
    owned.release();
    old.release();
    fake.enableUndo();
    {
      ObjTestThingPtr current = open(id, OdDbObject::kForWrite);
      current->handOverTo(newThing().get(), false, false);
    }
    fake.replayUndo(0);
    EXPECT_EQ(ObjTestThing::desc(), open(id)->isA());
    EXPECT_EQ(ownerNamed ? id : OdDbObjectId(), ownedId.stub()->ownerId());
  }
}

TEST_F(OdDbObjectClone, IdTranslationRecordRewritesReferences)
{
  FakeDatabase fake;
  ObjTestThingPtr a = newThing(), b = newThing(), thing = newThing();
  OdDbObjectId ia = fake.add(a.get()), ib = fake.add(b.get());
  OdDbObjectId id = fake.add(thing.get());
  thing->setPointer(ia);
  thing.release();
  fake.enableUndo();

  OdDbDwgMemoryFilerPtr record = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  record->setFilerKind(OdDbFiler::kUndoFiler);
  odDbWriteUndoClass(record.get(), OdDbObject::desc());
  record->writeInt16(kOdDbUndoXlateIds);
  record->writeSoftPointerId(ia);
  record->writeSoftPointerId(ib);
  record->writeSoftPointerId(OdDbObjectId());
  record->rewind();
  ObjTestThingPtr obj = open(id, OdDbObject::kForWrite);
  obj->replayUndoRecord(record.get(), odDbReadUndoClass(record.get()));
  EXPECT_EQ(ib, obj->pointer());

  // The reverse record names the pair the other way round.
  OdDbDwgFiler* undo = fake.undoFiler();
  const std::vector<CoreUndoRecord> records = fake.undoRecords();
  auto partial = std::find_if(records.begin(), records.end(), [](const CoreUndoRecord& r) { return !r.full; });
  ASSERT_NE(records.end(), partial);
  // Past the record's header (previous record, id, full-state flag).
  undo->seek(OdInt64(partial->offset), 0);
  undo->readInt32();
  EXPECT_EQ(id, undo->readSoftPointerId());
  EXPECT_FALSE(undo->readBool());
  EXPECT_EQ(OdDbObject::desc(), odDbReadUndoClass(undo));
  EXPECT_EQ(kOdDbUndoXlateIds, undo->readInt16());
  EXPECT_EQ(ib, undo->readSoftPointerId());
  EXPECT_EQ(ia, undo->readSoftPointerId());
  EXPECT_TRUE(undo->readSoftPointerId().isNull());
}

// ---- audit -----------------------------------------------------------------------------

namespace {
OdResBufPtr pointApp(double x)
{
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(OdString(u"APP"));
  OdResBufPtr point = OdResBuf::newRb(1010);
  point->setPoint3d(OdGePoint3d(x, 1, 2));
  head->setNext(point.get());
  return head;
}
}  // namespace

TEST_F(OdDbObjectAudit, ReportsAndRepairsReferencesAndExtendedData)
{
  FakeDatabase fake;
  fake.addRegApp(OdString(u"APP"));
  ObjTestThingPtr named = newThing(), erasedReactor = newThing(), thing = newThing();
  OdDbObjectId namedId = fake.add(named.get());
  OdDbObjectId erasedId = fake.add(erasedReactor.get());
  erasedId.stub()->setFlags(kOdDbStubErased, true);
  OdDbObjectId id = fake.add(thing.get());
  thing->addPersistentReactor(fake.stubOf(0x900, true));  // three without objects in a row
  thing->addPersistentReactor(fake.stubOf(0x901, true));
  thing->addPersistentReactor(fake.stubOf(0x902, true));
  thing->addPersistentReactor(erasedId);                   // erased objects are valid reactors
  OdDbObjectImpl::getImpl(thing.get())->m_extensionDictionary = namedId;
  thing->setXData(pointApp(1e100).get());
  thing.release();

  // Without fixing: the same count, nothing changes.
  {
    ObjTestThingPtr reader = open(id);
    reader->audit(fake.auditInfo());
  }
  EXPECT_EQ(5, fake.auditInfo()->numErrors());
  EXPECT_EQ(0, fake.auditInfo()->numFixes());
  EXPECT_EQ(4u, open(id)->getPersistentReactors().size());
  ASSERT_EQ(5u, fake.printed.size());
  EXPECT_NE(std::string::npos, fake.printed[0].find("Extension dictionary Id ObjTestThing("));
  EXPECT_NE(std::string::npos, fake.printed[0].find("| Invalid | Set to Null"));
  EXPECT_NE(std::string::npos, fake.printed[1].find("Reactor Id (900) | Invalid | Removed"));
  EXPECT_NE(std::string::npos, fake.printed[4].find("XData 1010 ("));
  EXPECT_NE(std::string::npos, fake.printed[4].find("| Set to 0"));

  fake.restartAudit(true);
  {
    ObjTestThingPtr writer = open(id, OdDbObject::kForWrite);
    writer->audit(fake.auditInfo());
    EXPECT_EQ(5, fake.auditInfo()->numErrors());
    EXPECT_EQ(5, fake.auditInfo()->numFixes());
    ASSERT_EQ(1u, writer->getPersistentReactors().size());
    EXPECT_EQ(erasedId, writer->getPersistentReactors()[0]);
    EXPECT_TRUE(OdDbObjectImpl::getImpl(writer.get())->m_extensionDictionary.isNull());
    OdResBufPtr rb = writer->xData(OdString(u"APP"));
    EXPECT_EQ(0.0, rb->next()->getPoint3d().x);
    EXPECT_EQ(1.0, rb->next()->getPoint3d().y);
  }

  // A sound object audited with fixing is not left modified; 9.9e99 is a sound coordinate.
  ObjTestThingPtr sound = newThing();
  OdDbObjectId soundId = fake.add(sound.get());
  sound->setXData(pointApp(9.9e99).get());
  sound.release();
  fake.restartAudit(true);
  ObjTestThingPtr writer = open(soundId, OdDbObject::kForWrite);
  writer->audit(fake.auditInfo());
  EXPECT_EQ(0, fake.auditInfo()->numErrors());
  EXPECT_FALSE(writer->isModified());
  ObjTestThingPtr reader = open(soundId);
}

TEST_F(OdDbObjectAudit, UnregisteredApplicationIsRegisteredWhenFixing)
{
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  // Set before the object joins the database, so it is kept by name (inside a database an
  // unregistered application is refused).
  thing->setXData(xdataApp(u"NEWAPP", 1).get());
  OdDbObjectId id = fake.add(thing.get());
  thing.release();
  fake.restartAudit(true);
  open(id, OdDbObject::kForWrite)->audit(fake.auditInfo());
  EXPECT_EQ(1, fake.auditInfo()->numErrors());
  EXPECT_FALSE(fake.regAppId(OdString(u"NEWAPP")).isNull());
  EXPECT_EQ(1, appValue(open(id).get(), u"NEWAPP"));
}

}  // namespace odDbObjectCloneTestFile
}  // namespace
