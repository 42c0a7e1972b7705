// OdDbObject: open states through ids, close on release, erase and identity checks.
#include <gtest/gtest.h>

#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbObjectTestFile {

namespace {
// An object that counts its hooks and can refuse opens and erases.
class HookObject : public OdDbObject
{
public:
  explicit HookObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  OdResult subOpen(OpenMode) override { return m_refuseOpen; }
  OdResult subErase(bool) override
  {
    ++m_erases;
    return m_refuseErase;
  }
  void subClose() override { ++m_closes; }
  OdResult m_refuseOpen = eOk;
  OdResult m_refuseErase = eOk;
  int m_erases = 0;
  int m_closes = 0;
};
typedef OdObjectWithImpl<HookObject, OdDbObjectImpl> TestObject;

OdSmartPtr<HookObject> newObject() { return OdSmartPtr<HookObject>(new TestObject(), kOdRxObjAttach); }

OdResult codeOf(void (*call)(OdDbObject*), OdDbObject* object)
{
  try {
    call(object);
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
}  // namespace

TEST(OdDbObject, NewObjectIsOpenForWriteAndNotResident)
{
  OdSmartPtr<HookObject> obj = newObject();
  EXPECT_TRUE(obj->isNewObject());
  EXPECT_TRUE(obj->isWriteEnabled());
  EXPECT_TRUE(obj->isModified());
  EXPECT_FALSE(obj->isDatabaseResident());
  EXPECT_TRUE(obj->objectId().isNull());
  EXPECT_EQ(eNoDatabase, obj->erase());
  EXPECT_EQ(eObjectNotInDatabase, codeOf([](OdDbObject* o) { o->setOwnerId(OdDbObjectId()); }, obj.get()));
  obj->disableUndoRecording(false);
  EXPECT_EQ(0, OdDbObjectImpl::getImpl(obj.get())->m_undoSuppression);
}

TEST(OdDbObject, ReleaseNextToTheStubCloses)
{
  OdDbStub stub(nullptr, OdDbHandle(0x10));
  HookObject* raw = nullptr;
  {
    OdSmartPtr<HookObject> obj = newObject();
    raw = obj.get();
    stub.setObject(obj.get());
    obj->setFilledByCopy();
    EXPECT_EQ(OdDbObjectId(&stub), obj->objectId());
  }
  // Closed: flags kept when closed stay, the stub knows the change.
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(raw);
  EXPECT_EQ(-1, impl->openMode());
  EXPECT_TRUE(raw->isFilledByCopy());
  EXPECT_EQ(1, raw->m_closes);
  EXPECT_TRUE(stub.flagsSet(kOdDbStubClosedModified));
  EXPECT_EQ(eNotOpenedForRead, codeOf([](OdDbObject* o) { o->objectId(); }, raw));

  OdDbObjectId id(&stub);
  OdDbObjectPtr writer = id.openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(writer.isNull());
  {
    OdDbObjectPtr reader = id.openObject(OdDbObject::kForRead);
    EXPECT_TRUE(reader->isWriteEnabled());  // read on top of write stays writable
  }
  EXPECT_EQ(1, impl->openMode());  // the read reference did not close it
  writer.release();
  EXPECT_EQ(-1, impl->openMode());
}

TEST(OdDbObject, OpenFailures)
{
  OdDbObjectPtr out;
  EXPECT_EQ(eNullObjectId, OdDbObjectId().openObjectResult(out));
  OdDbStub empty(nullptr, OdDbHandle(1));
  EXPECT_EQ(eObjectWasErased, OdDbObjectId(&empty).openObjectResult(out));
  EXPECT_EQ(eObjectWasPermanentlyErased, OdDbObjectId(&empty).openObjectResult(out, 0, true));
  EXPECT_TRUE(empty.flagsSet(kOdDbStubPermanentlyErased));
  OdDbStub nowhere(nullptr, OdDbHandle(2));
  nowhere.setFlags(kOdDbStubRedirected, true);
  EXPECT_EQ(eNullObjectId, OdDbObjectId(&nowhere).openObjectResult(out));

  OdDbStub stub(nullptr, OdDbHandle(3));
  {
    OdSmartPtr<HookObject> obj = newObject();
    stub.setObject(obj.get());
    obj->m_refuseOpen = eInvalidOpenState;
  }
  EXPECT_EQ(eInvalidOpenState, OdDbObjectId(&stub).openObjectResult(out));
  EXPECT_TRUE(out.isNull());
  try {
    OdDbObjectId(&stub).openObjectOrThrow();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidOpenState, e.code());
  }
}

// Each mode adds its flags to what is open already; only closing takes them away, and it keeps
// the proxy, filled-by-copy, class-version and reserved flags. Open for notify reads as write.
TEST(OdDbObject, OpenModesAddUpAndOnlyClosingTakesThemAway)
{
  struct Case { int mode; OdUInt16 added; int reported; };
  const Case cases[] = {
      {0, 0x100, 0}, {1, 0x500, 1}, {2, 0x540, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    OdSmartPtr<HookObject> obj = newObject();
    OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj.get());
    impl->m_flags = OdUInt16(kOdDbImplKeptWhenClosed | kOdDbImplModified | kOdDbImplGraphicsModified);
    impl->setOpenMode(-1);
    EXPECT_EQ(kOdDbImplKeptWhenClosed, impl->m_flags);
    EXPECT_EQ(-1, impl->openMode());
    impl->setOpenMode(c.mode);
    EXPECT_EQ(OdUInt16(kOdDbImplKeptWhenClosed | c.added), impl->m_flags);
    EXPECT_EQ(c.reported, impl->openMode());
    impl->setOpenMode(0);  // a later read open removes nothing
    EXPECT_EQ(OdUInt16(kOdDbImplKeptWhenClosed | c.added), impl->m_flags);
  }
}

// Setting the owner is a change of the object's own, not of its graphics.
TEST(OdDbObject, SettingTheOwnerLeavesTheGraphicsFlagAsItWas)
{
  OdDbStub stub(nullptr, OdDbHandle(0x20)), owner(nullptr, OdDbHandle(0x21));
  OdSmartPtr<HookObject> obj = newObject();
  stub.setObject(obj.get());
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj.get());
  for (const bool graphics : {false, true}) {
    SCOPED_TRACE(graphics);
    impl->setFlag(kOdDbImplGraphicsModified, graphics);
    obj->setOwnerId((graphics ? OdDbObjectId(&owner) : OdDbObjectId()));
    EXPECT_EQ(graphics, obj->isModifiedGraphics());
    EXPECT_EQ((graphics ? OdDbObjectId(&owner) : OdDbObjectId()), obj->ownerId());
  }
}

TEST(OdDbObject, EraseAndUnerase)
{
  OdDbStub stub(nullptr, OdDbHandle(4));
  OdDbObjectId id(&stub);
  HookObject* raw = nullptr;
  {
    OdSmartPtr<HookObject> obj = newObject();
    raw = obj.get();
    stub.setObject(obj.get());
    EXPECT_EQ(eOk, obj->erase());
    EXPECT_TRUE(obj->isErased());
    EXPECT_EQ(eOk, obj->erase());  // already erased: the hook is not asked again
    EXPECT_EQ(1, obj->m_erases);
  }
  OdDbObjectPtr out;
  EXPECT_EQ(eObjectWasErased, id.openObjectResult(out, OdDbObject::kForWrite));
  ASSERT_EQ(eOk, id.openObjectResult(out, OdDbObject::kForWrite, true));
  EXPECT_TRUE(out->isErased());
  raw->m_refuseErase = eInvalidOpenState;
  EXPECT_EQ(eInvalidOpenState, out->erase(false));
  EXPECT_TRUE(out->isErased());
  raw->m_refuseErase = eOk;
  EXPECT_EQ(eOk, out->erase(false));
  EXPECT_FALSE(out->isErased());
  EXPECT_TRUE(out->isEraseStatusToggled());
}

TEST(OdDbObject, DetachedObjectLosesItsIdentity)
{
  OdSmartPtr<HookObject> obj = newObject();
  {
    OdDbStub stub(nullptr, OdDbHandle(5));
    stub.setObject(obj.get());
    stub.detachObject();
    EXPECT_EQ(nullptr, stub.object());
  }
  EXPECT_FALSE(obj->isDatabaseResident());
  EXPECT_EQ(1, obj->numRefs());
}

TEST(OdDbObject, DatabaseComesFromTheStubUnlessAnotherIsGiven)
{
  TestDatabase ownDb, givenDb;
  OdDbDatabase* own = ownDb.database();
  OdDbDatabase* given = givenDb.database();
  OdSmartPtr<HookObject> obj = newObject();
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj.get());
  EXPECT_EQ(nullptr, impl->database());
  // Not resident: a given database needs the extras.
  impl->setDatabase(given);
  EXPECT_EQ(given, impl->database());
  ASSERT_NE(nullptr, impl->extrasIfAny());
  impl->setDatabase(nullptr);
  EXPECT_EQ(nullptr, impl->database());
  {
    OdDbStub stub(own, OdDbHandle(7));
    stub.setObject(obj.get());
    EXPECT_EQ(own, impl->database());
    EXPECT_FALSE(impl->extrasIfAny()->m_databaseGiven);
    impl->setDatabase(given);  // another than the stub's is kept as given
    EXPECT_EQ(given, impl->database());
    impl->setDatabase(own);
    EXPECT_EQ(own, impl->database());
    EXPECT_FALSE(impl->extrasIfAny()->m_databaseGiven);
    stub.detachObject();
  }
  EXPECT_EQ(nullptr, impl->database());

  // A resident object that was never given one makes no extras for it.
  OdSmartPtr<HookObject> plain = newObject();
  OdDbStub stub(own, OdDbHandle(8));
  stub.setObject(plain.get());
  EXPECT_EQ(own, OdDbObjectImpl::getImpl(plain.get())->database());
  EXPECT_EQ(nullptr, OdDbObjectImpl::getImpl(plain.get())->extrasIfAny());
  stub.detachObject();
}

TEST(OdDbObject, OpenStepsAreKeptOnlyWhileSetAndOpen)
{
  OdSmartPtr<HookObject> obj = newObject();
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(obj.get());
  EXPECT_EQ(-1, impl->fullUndoStep());
  EXPECT_EQ(-1, impl->modificationStep());
  impl->setFullUndoStep(-1);  // the value of none: nothing kept
  EXPECT_FALSE(impl->m_stepsKept);
  impl->setFullUndoStep(4);
  impl->setModificationStep(2);
  EXPECT_TRUE(impl->m_stepsKept);
  EXPECT_EQ(4, impl->fullUndoStep());
  EXPECT_EQ(2, impl->modificationStep());
  OdSmartPtr<HookObject> other = newObject();
  EXPECT_EQ(-1, OdDbObjectImpl::getImpl(other.get())->fullUndoStep());
  impl->setFullUndoStep(-1);
  EXPECT_TRUE(impl->m_stepsKept);  // the modification step is still kept
  impl->setModificationStep(-1);
  EXPECT_FALSE(impl->m_stepsKept);
  // A close drops them.
  impl->setFullUndoStep(0);
  impl->setOpenMode(-1);
  EXPECT_FALSE(impl->m_stepsKept);
  EXPECT_EQ(-1, impl->fullUndoStep());
  // An object freed with steps kept drops their record in its destructor.
  impl->setModificationStep(5);
  obj.release();
}

TEST(OdDbObject, ErasedThroughOwners)
{
  OdDbStub ownerStub(nullptr, OdDbHandle(6));
  OdDbStub childStub(nullptr, OdDbHandle(7));
  {
    OdSmartPtr<HookObject> owner = newObject();
    ownerStub.setObject(owner.get());
    OdSmartPtr<HookObject> child = newObject();
    childStub.setObject(child.get());
    childStub.setOwnerId(OdDbObjectId(&ownerStub));
  }
  OdDbObjectId child(&childStub);
  EXPECT_FALSE(child.isErasedThroughOwners());
  ownerStub.setFlags(kOdDbStubErased, true);
  EXPECT_TRUE(child.isErasedThroughOwners());
  EXPECT_FALSE(child.isErased());
}

TEST(OdDbObject, PinHoldsOneExtraReference)
{
  OdDbStub stub(nullptr, OdDbHandle(8));
  OdSmartPtr<HookObject> obj = newObject();
  stub.setObject(obj.get());
  OdInt32 before = obj->numRefs();
  stub.pinObject();
  stub.pinObject();  // pinned once only
  EXPECT_TRUE(stub.isPinned());
  EXPECT_EQ(before + 1, obj->numRefs());
  stub.unpinObject();
  EXPECT_FALSE(stub.isPinned());
  EXPECT_EQ(before, obj->numRefs());
}

}  // namespace odDbObjectTestFile
}  // namespace
