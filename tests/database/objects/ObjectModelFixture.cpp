// The stand-in database of the object-model tests and the classes they register.
#include "tests/database/objects/ObjectModelFixture.h"
#include <gtest/gtest.h>
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/OdDbObjectReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

static OdRxObjectPtr newThingObject()
{
  return OdRxObjectPtr(new OdObjectWithImpl<ObjTestThing, OdDbObjectImpl>(), kOdRxObjAttach);
}
KIT_RX_DEFINE_CONS(ObjTestThing, OdDbObject, newThingObject);

ObjTestThingPtr newThing() { return ObjTestThing::createObject(); }

OdResult ObjTestThing::readDwgFields(OdDbDwgFiler* filer)
{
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
  filer->writeHardOwnershipId(m_owned);
  filer->writeSoftPointerId(m_pointer);
}

OdResult ObjTestThing::readDxfFields(OdDbDxfFiler* filer)
{
  OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(OD_T("ObjTestThing")))) return eBadDxfSequence;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
    case 90: m_value = filer->readInt32(); break;
    case 360: m_owned = filer->readObjectId(); break;
    case 330: m_pointer = filer->readObjectId(); break;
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
    add(OdDbObject::desc, [] { OdDbObject::rxInit(); }, OdDbObject::rxUninit);
    add(OdDbFiler::desc, [] { OdDbFiler::rxInit(); }, OdDbFiler::rxUninit);
    add(OdDbDwgFiler::desc, [] { OdDbDwgFiler::rxInit(); }, OdDbDwgFiler::rxUninit);
  }
  void TearDown() override
  {
    for (size_t i = m_count; i-- > 0;) m_uninit[i]();
    m_count = 0;
  }

private:
  typedef OdRxClass* (*DescFunc)();
  typedef void (*InitFunc)();
  void add(DescFunc desc, InitFunc init, InitFunc uninit)
  {
    if (desc()) return;
    init();
    m_uninit[m_count++] = uninit;
  }
  InitFunc m_uninit[16] = {};
  size_t m_count = 0;
};
const ::testing::Environment* const s_env = ::testing::AddGlobalTestEnvironment(new ObjectModelClasses);

FakeDatabase* s_current = nullptr;
}  // namespace

// The test classes live only while a test runs: other fixtures take the shared base classes
// out and put them back, which must not leave a descriptor naming a removed parent.
void ObjectModelTest::SetUp()
{
  add(OdDbDwgMemoryFiler::desc, [] { OdDbDwgMemoryFiler::rxInit(); }, OdDbDwgMemoryFiler::rxUninit);
  add(OdDbObjectReactor::desc, [] { OdDbObjectReactor::rxInit(); }, OdDbObjectReactor::rxUninit);
  add(ObjTestThing::desc, [] { ObjTestThing::rxInit(0, 0, 0, OdString(OD_T("TESTTHING")), OdString(OD_T("Tests"))); },
      ObjTestThing::rxUninit);
}

void ObjectModelTest::TearDown()
{
  while (!m_uninit.empty()) {
    m_uninit.back()();
    m_uninit.pop_back();
  }
}

void ObjectModelTest::add(OdRxClass* (*desc)(), void (*init)(), void (*uninit)())
{
  if (desc()) return;
  init();
  m_uninit.push_back(uninit);
}

namespace {
OdDbObjectId resolveHandle(OdDbDatabase*, OdUInt64 handle, bool create)
{
  return s_current ? s_current->stubOf(handle, create) : OdDbObjectId();
}
}  // namespace

std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

OdDbAuditInfo* testAuditInfo()
{
  static int s_info;
  return reinterpret_cast<OdDbAuditInfo*>(&s_info);
}

// ---- the database ----------------------------------------------------------------------

FakeDatabase::FakeDatabase()
{
  s_current = this;
  odDbSetDatabaseLink(this);
  odDbSetHandleResolver(resolveHandle);
}

FakeDatabase::~FakeDatabase()
{
  odDbSetDatabaseLink(nullptr);
  odDbSetHandleResolver(nullptr);
  s_current = nullptr;
  m_regApps.clear();
  // Objects go before their stubs; an object may hold another's id. Pins go first, with
  // the locks of the multi-threaded modes out of the way.
  threading = 0;
  for (auto& stub : m_stubs)
    if (stub->isPinned()) stub->unpinObject();
  for (auto& stub : m_stubs) stub->setObjectPointer(nullptr);
  m_stubs.clear();
}

OdDbDatabase* FakeDatabase::db() const { return reinterpret_cast<OdDbDatabase*>(const_cast<FakeDatabase*>(this)); }

OdDbObjectId FakeDatabase::stubOf(OdUInt64 handle, bool create)
{
  for (auto& stub : m_stubs)
    if (OdUInt64(stub->handle()) == handle) return OdDbObjectId(stub.get());
  if (!create || handle == 0) return OdDbObjectId();
  m_stubs.emplace_back(new OdDbStub(db(), OdDbHandle(handle)));
  if (handle >= m_next) m_next = handle + 1;
  return OdDbObjectId(m_stubs.back().get());
}

OdDbObjectId FakeDatabase::add(OdDbObject* object, const OdDbObjectId& owner, OdUInt64 handle)
{
  OdDbObjectId id = stubOf(handle ? handle : m_next, true);
  id.stub()->setObject(object);
  id.stub()->setOwnerId(owner);
  return id;
}

OdDbObjectId FakeDatabase::addRegApp(const OdString& name)
{
  ObjTestThingPtr record = newThing();
  OdDbObjectId id = add(record.get());
  m_regApps.emplace_back(name, id);
  return id;
}

void FakeDatabase::enableUndo()
{
  undo = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  undo->setFilerKind(OdDbFiler::kUndoFiler);
  undo->setDatabase(db());
}

void FakeDatabase::startUndoRecord(OdDbDatabase*, OdDbDwgFiler* filer, OdDbObject* object, bool fullState)
{
  undoRecords.push_back(UndoRecord{OdDbObjectImpl::getImpl(object)->m_id, filer->tell(), fullState});
}

void FakeDatabase::replayUndo(size_t from)
{
  OdDbDwgMemoryFilerPtr filer = undo;
  undo.release();  // replay records nothing
  replaying = true;
  for (size_t i = undoRecords.size(); i-- > from;) {
    const UndoRecord& record = undoRecords[i];
    OdUInt64 end = i + 1 < undoRecords.size() ? undoRecords[i + 1].offset : filer->bytes().size();
    if (record.offset == end) continue;
    OdDbObjectPtr object = record.id.openObjectOrThrow(OdDbObject::kForWrite, true);
    filer->seek(OdInt64(record.offset), 0);
    object->replayUndoRecord(filer.get(), odDbReadUndoClass(filer.get()));
  }
  replaying = false;
  undo = filer;
}

void FakeDatabase::notifyReactors(OdDbDatabase*, OdDbDatabaseEvent event, OdDbObject* object, bool erasing)
{
  static const char* const names[] = {"appended", "unappended", "reappended", "openedForModify", "modified", "erased"};
  std::string text = std::string("db ") + names[event];
  if (event == kOdDbEventObjectErased) text += erasing ? " 1" : " 0";
  (void)object;
  events.push_back(text);
}

OdDbObjectId FakeDatabase::regAppId(OdDbDatabase*, const OdString& name)
{
  for (auto& app : m_regApps)
    if (app.first.compareNoCase(name) == 0) return app.second;
  return OdDbObjectId();
}

bool FakeDatabase::newRegApp(OdDbDatabase* database, const OdString& name)
{
  if (!regAppId(database, name).isNull()) return false;
  addRegApp(name);
  return true;
}

OdString FakeDatabase::regAppName(OdDbDatabase*, const OdDbObjectId& id)
{
  for (auto& app : m_regApps)
    if (app.second == id) return app.first;
  return OdString();
}

void FakeDatabase::warning(OdDbDatabase*, const OdString& text) { warnings.push_back(narrow(text)); }

OdUInt64 FakeDatabase::layerHandle(OdDbDatabase*, const OdString& name)
{
  for (auto& layer : layers)
    if (layer.first.compareNoCase(name) == 0) return layer.second;
  return 0;
}

OdString FakeDatabase::layerName(OdDbDatabase*, OdUInt64 handle)
{
  for (auto& layer : layers)
    if (layer.second == handle) return layer.first;
  return OdString();
}

void FakeDatabase::auditPrintError(OdDbAuditInfo*, OdDbObject*, const OdString& value, const OdString& validation,
                                   const OdString& defaultValue)
{
  printed.push_back(narrow(value) + " | " + narrow(validation) + " | " + narrow(defaultValue));
}

OdResult codeOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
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
