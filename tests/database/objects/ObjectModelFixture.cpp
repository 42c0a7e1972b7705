// The real database of the object-model tests and the classes they register.
#include "tests/database/objects/ObjectModelFixture.h"
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/OdDbObjectReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "database/symtab/OdDbRegAppTable.h"

// Supplies a small persistent class, the fixture that registers it and the lookups that tests make
// of a real database. Shared base classes are registered before the first test by a global
// environment, the others by ObjectModelTest around each test. Both leave alone a class that
// already has a descriptor and later remove just what they added, last one first. The test class
// files its fields after those of its base and, when a journal is set, writes down the hooks it
// receives.
static OdRxObjectPtr newThingObject()
{
  return OdRxObjectPtr(new OdObjectWithImpl<ObjTestThing, OdDbObjectImpl>(), kOdRxObjAttach);
}
KIT_RX_DEFINE_CONS(ObjTestThing, OdDbObject, newThingObject);

ObjTestThingPtr newThing() { return ObjTestThing::createObject(); }

OdResult ObjTestThing::readDwgFields(OdDbDwgFiler* filer)
{
  // The base's data comes first in the record. DWG data carries no group codes, so the reads below
  // must keep the order of writeDwgFields.
  OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  m_value = filer->readInt32();
  m_owned = filer->readHardOwnershipId();
  m_pointer = filer->readSoftPointerId();
  return eOk;
}

void ObjTestThing::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  filer->writeInt32(m_value);
  // The two ids go out as different reference kinds, so a filer can tell the owned object from one
  // merely pointed to.
  filer->writeHardOwnershipId(m_owned);
  filer->writeSoftPointerId(m_pointer);
}

OdResult ObjTestThing::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  // A missing marker ends the reading before a field is changed.
  if (!filer->atSubclass(OdString(OD_T("ObjTestThing")))) return eBadDxfSequence;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
    case 90: m_value = filer->readInt32(); break;
    case 360: m_owned = filer->readObjectId(); break;
    case 330: m_pointer = filer->readObjectId(); break;
    // Groups may come in any order, and an unknown one is passed over.
    default: break;
    }
  }
  return eOk;
}

void ObjTestThing::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(OD_T("ObjTestThing")));
  filer->writeInt32(90, m_value);
  // A null id writes no group. The reader then keeps what the field holds, which is null in a new
  // object.
  if (!m_owned.isNull()) filer->writeObjectId(360, m_owned);
  if (!m_pointer.isNull()) filer->writeObjectId(330, m_pointer);
}

OdResult ObjTestThing::subOpen(OpenMode mode)
{
  if (journal) journal->push_back("open " + std::to_string(int(mode)));
  return eOk;
}

void ObjTestThing::subClose()
{
  if (journal) journal->push_back("close");
}

OdResult ObjTestThing::subErase(bool erasing)
{
  if (journal) journal->push_back(erasing ? "erase" : "unerase");
  // The attempt is in the journal even when a test has set refuseErase to turn the erasing down.
  return refuseErase;
}

void ObjTestThing::modified(const OdDbObject*)
{
  if (journal) journal->push_back("persistent modified");
}

// ---- classes -------------------------------------------------------------------------------

namespace {
class ObjectModelClasses : public ::testing::Environment
{
public:
  void SetUp() override
  {
    // Parents go before derived classes: OdDbDwgFiler needs the descriptor of OdDbFiler.
    add(OdDbObject::desc, [] { OdDbObject::rxInit(); }, OdDbObject::rxUninit);
    add(OdDbFiler::desc, [] { OdDbFiler::rxInit(); }, OdDbFiler::rxUninit);
    add(OdDbDwgFiler::desc, [] { OdDbDwgFiler::rxInit(); }, OdDbDwgFiler::rxUninit);
  }
  void TearDown() override
  {
    // The test comes before the decrement, so the unsigned index ends properly: a count of 3 runs
    // 2, 1, 0.
    for (size_t i = m_count; i-- > 0;) m_uninit[i]();
    m_count = 0;
  }

private:
  typedef OdRxClass* (*DescFunc)();
  typedef void (*InitFunc)();
  void add(DescFunc desc, InitFunc init, InitFunc uninit)
  {
    // A class registered elsewhere is left to whoever registered it, so TearDown does not remove
    // it.
    if (desc()) return;
    init();
    m_uninit[m_count++] = uninit;
  }
  InitFunc m_uninit[16] = {};
  size_t m_count = 0;
};
// The static initialiser adds the environment before the tests run; googletest takes ownership of
// it.
const ::testing::Environment* const s_env = ::testing::AddGlobalTestEnvironment(new ObjectModelClasses);
}  // namespace

// The test classes live only while a test runs: other fixtures take the shared base classes
// out and put them back, which must not leave a descriptor naming a removed parent.
void ObjectModelTest::SetUp()
{
  CoreModuleTest::SetUp();
  // A fatal failure or skip in the base SetUp returns from that function alone, so it is checked
  // here before classes are added.
  if (HasFatalFailure() || IsSkipped()) return;
  add(OdDbDwgMemoryFiler::desc, [] { OdDbDwgMemoryFiler::rxInit(); }, OdDbDwgMemoryFiler::rxUninit);
  add(OdDbObjectReactor::desc, [] { OdDbObjectReactor::rxInit(); }, OdDbObjectReactor::rxUninit);
  add(ObjTestThing::desc, [] { ObjTestThing::rxInit(0, 0, 0, OdString(OD_T("TESTTHING")), OdString(OD_T("Tests"))); },
      ObjTestThing::rxUninit);
}

void ObjectModelTest::TearDown()
{
  // This also runs after a SetUp that stopped early; the list is then empty. The classes must go
  // before the module stops.
  while (!m_uninit.empty()) {
    m_uninit.back()();
    m_uninit.pop_back();
  }
  CoreModuleTest::TearDown();
}

void ObjectModelTest::add(OdRxClass* (*desc)(), void (*init)(), void (*uninit)())
{
  if (desc()) return;
  init();
  m_uninit.push_back(uninit);
}

std::string narrow(const OdString& text)
{
  std::string out;
  // Each character is cut to its low byte, so the result is meaningful for plain ASCII text.
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

// ---- the database ----------------------------------------------------------------------

OdDbObjectId FakeDatabase::regAppId(const OdString& name) const
{
  OdDbRegAppTablePtr table = odDbOpenTable<OdDbRegAppTable>(db()->getRegAppTableId());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

OdDbObjectId FakeDatabase::namedObjects() const { return db()->getNamedObjectsDictionaryId(); }

void FakeDatabase::replayUndo(size_t from)
{
  const std::vector<CoreUndoRecord> records = undoRecords();
  // Undo runs back to the offset where the chosen record starts. With records at 0, 40 and 90,
  // from = 1 goes back to 40, and from = 3 names the present end, so nothing is undone.
  undo(from < records.size() ? records[from].offset : undoSize());
}

void FakeDatabase::setTransactionStep(OdInt32 step) { OdDbDatabaseImpl::getImpl(db())->m_transactionCounter = step; }

OdResult codeOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
    // Exceptions of other types pass through to the caller.
    return e.code();
  }
  return eOk;
}

OdResBufPtr xdataApp(const char16_t* name, OdInt16 value)
{
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(OdString(name));
  OdResBufPtr item = OdResBuf::newRb(1070);
  item->setInt16(value);
  head->setNext(item.get());
  return head;
}
