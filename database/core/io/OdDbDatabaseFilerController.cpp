// OdDbDatabaseFilerController: attaching, meters, class numbers and owner resolution.
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbClassNumbers.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidKey.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"

// Carries the parts of loading and saving a whole database that the concrete loaders and writers
// share: binding to a database, driving the progress meter, translating class numbers and finding
// an object's owner. A load starts with attach and a save with beginWriting; both store the
// database that the class lookups, stopMeter and the destructor use later. Classes registered
// through resolveClass are found again by classByNumber and numberOfClass, which apply the same
// offset of 500. Owner resolution works on the reference queue of the base controller, which
// setMTLoading and the destructor also empty.
KIT_RX_DEFINE(OdDbDatabaseFilerController, OdDbFilerController);

namespace
{
const OdUInt32 kSaveMarks = 0x20 | 0x40;

// Runs over every stub of the handle map. beginWriting calls it so that marks left by an earlier
// save do not count in the new one, and the destructor calls it so that none outlast the
// controller. A missing database or handle map means there is nothing to clear.
void clearSaveMarks(OdDbDatabase* database)
{
  if (!database) return;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || !impl->handleMap()) return;
  impl->handleMap()->forEach([](OdDbStub* stub) { stub->setFlags(kSaveMarks, false); });
}
}  // namespace

OdDbDatabaseFilerController::OdDbDatabaseFilerController() = default;

OdDbDatabaseFilerController::~OdDbDatabaseFilerController()
{
  clearSaveMarks(database());
  clearReferences();
}

OdResult OdDbDatabaseFilerController::unsupported(int, void*, void*) { return eUnsupportedMethod; }
OdResult OdDbDatabaseFilerController::execute() { return eUnsupportedMethod; }

void OdDbDatabaseFilerController::setStreamAndPreview(OdStreamBuf* stream, const void* preview)
{
  setStream(stream);
  m_preview = preview;
}

void OdDbDatabaseFilerController::readPreviewAt(void*) {}
void OdDbDatabaseFilerController::readPreview(void*) {}

void OdDbDatabaseFilerController::attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter)
{
  setDatabase(database);
  if (database) {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    impl->m_pFileController = this;
    // Paging starts once the loader is known (a partial load may unload objects again).
    impl->setupPager();
  }
  m_pMeter = meter;
}

void OdDbDatabaseFilerController::finishLoading() {}

void OdDbDatabaseFilerController::beginWriting(OdDbDatabase* database)
{
  OdInt32 maintenance = 0;
  OdInt32 release = database->currentFormatVersion(&maintenance);
  setDwgVersion(release, maintenance);
  setDatabase(database);
  clearSaveMarks(database);
  OdString message;
  OdString fileName = odDbStreamFileName(stream());
  if (OdDbHostAppServices* services = database->appServices()) message = services->formatMessage(eSavingToTo);
  // The placeholder is filled by text replacement, so a percent sign in the file name is taken
  // literally. Without host services the message is still empty here and stays so.
  message.replace(u"%ls", fileName.c_str());
  startMeter(database, message);
}

void OdDbDatabaseFilerController::end() { stopMeter(); }

void OdDbDatabaseFilerController::startMeter(OdDbDatabase* database, const OdString& message)
{
  if (!m_pMeter && database && database->appServices()) m_pMeter = database->appServices()->newProgressMeter();
  if (!m_pMeter) return;
  m_pMeter->start(message);
  m_pMeter->setLimit(database ? static_cast<int>(database->idCount()) : 0);
}

void OdDbDatabaseFilerController::stopMeter()
{
  if (!m_pMeter) return;
  m_pMeter->stop();
  // The meter is stopped before it is handed back, and the pointer is then cleared, so a second
  // stopMeter returns at once and a later startMeter asks for a new meter.
  if (database() && database()->appServices()) database()->appServices()->releaseProgressMeter(m_pMeter);
  m_pMeter = nullptr;
}

bool OdDbDatabaseFilerController::isDwg() const { return true; }
void OdDbDatabaseFilerController::setPassword(const OdString&) {}
void OdDbDatabaseFilerController::objectListRequest(int, void** out)
{
  if (out) *out = nullptr;
}

void OdDbDatabaseFilerController::setMTLoading(bool flag)
{
  m_mtLoading = flag ? 1 : 0;
  if (flag) clearReferences();
  // The database's implementation keeps its own copy of the flag. Called before a database is
  // stored, this sets the controller's copy alone.
  if (database()) OdDbDatabaseImpl::getImpl(database())->m_threadFlag = flag;
}

bool OdDbDatabaseFilerController::isMTLoadable(OdUInt16 typeNumber) const
{
  // Numbers below 500 are fixed object types and need no table. From 500 on the number is a class:
  // 503 looks at entry 3, and with a table of three entries the answer is false. A class the
  // dictionary does not know is refused even when its entry is 1.
  if (typeNumber < 500) return typeNumber != 73 && typeNumber != 82;
  OdUInt32 index = typeNumber - 500u;
  if (index >= m_mtLoadable.size() || m_mtLoadable[index] == 0) return false;
  return classByNumber(typeNumber) != nullptr;
}

void OdDbDatabaseFilerController::setMTLoadable(OdUInt16 classNumber, bool flag)
{
  // Numbers outside the table are ignored without an error, so resetMTLoadable has to size the
  // table first.
  if (classNumber < 500) return;
  OdUInt32 index = classNumber - 500u;
  if (index < m_mtLoadable.size()) m_mtLoadable[index] = flag ? 1 : 0;
}

void OdDbDatabaseFilerController::resetMTLoadable(OdUInt32 count)
{
  m_mtLoadable = OdArray<OdUInt8>();
  for (OdUInt32 i = 0; i < count; ++i) m_mtLoadable.append(1);
}

OdRxClass* OdDbDatabaseFilerController::classByNumber(OdUInt32 number) const
{
  // The lower bound also protects the unsigned subtraction below: 499 - 500 would wrap to a huge
  // id, while 502 gives id 2.
  if (!database() || number < 500) return nullptr;
  OdRxDictionary* classes = database()->classDictionary();
  if (!classes) return nullptr;
  OdRxObjectPtr entry = classes->valueById(number - 500);
  // The result carries no reference of its own; the dictionary entry has to keep the class alive
  // for the caller.
  return entry.isNull() ? nullptr : static_cast<OdRxClass*>(entry.get());
}

OdUInt32 OdDbDatabaseFilerController::numberOfClass(const OdRxClass* cls) const
{
  OdRxDictionary* classes = database() ? database()->classDictionary() : nullptr;
  OdString name = cls ? cls->getClassName() : OdString();
  // Looks the class up by name, not by pointer, so another description with the same name gets the
  // same number. A missing database ends in the same exception as an unknown name.
  OdUInt32 id = classes ? classes->idOfKey(name) : kOdRxDictNoId;
  if (id == kOdRxDictNoId) throw OdError_InvalidKey();
  return id + 500;
}

void OdDbDatabaseFilerController::resolveClass(OdRxClass* description, int number)
{
  if (!description || !database()) return;
  OdRxClass* found = nullptr;
  // Holds a reference to the class behind found until it has been registered at the end.
  OdRxObjectPtr keep;
  if (odRuntimeIsRunning()) {
    OdRxDictionaryPtr classes = odRuntimeClassDictionary();
    if (!classes.isNull()) {
      keep = classes->valueByKey(description->getClassName());
      found = keep.isNull() ? nullptr : static_cast<OdRxClass*>(keep.get());
      if (!found) {
        OdString application = description->getApplicationName();
        // Reduces the application name to a module name in three steps. "Sample|Some text" in
        // quotes loses the leading quote, then everything from the bar on, leaving Sample; the
        // last step matters when there is a closing quote but no bar.
        if (!application.isEmpty() && application.getAt(0) == u'"') application = application.mid(1);
        int bar = application.find(u'|');
        if (bar >= 0) application = application.left(bar);
        if (!application.isEmpty() && application.getAt(application.getLength() - 1) == u'"')
          application = application.left(application.getLength() - 1);
        OdRxModulePtr module;
        if (!application.isEmpty()) {
          try {
            module = odRuntimeLinker()->acquireModule(application, true);
          } catch (const OdError&) {
            // A module that cannot be loaded leaves the file's own description.
          }
        }
        if (!module.isNull()) {
          // Loading the module may have registered the class, so the lookup is repeated. If the
          // name is still unknown, the description is used.
          keep = classes->valueByKey(description->getClassName());
          found = keep.isNull() ? nullptr : static_cast<OdRxClass*>(keep.get());
        }
      }
    }
  }
  OdRxClass* cls = found ? found : description;
  // A number past the end is reached by filling the gap: with two classes present, 504 adds two
  // placeholders and the class gets id 4. A number below the end replaces nothing; the class goes
  // to the end.
  if (number < 0)
    odDbAddClass(database(), cls, true);
  else
    odDbSetClassAtNumber(database(), static_cast<OdUInt32>(number), cls);
}

void OdDbDatabaseFilerController::resolveOwner(const OdDbObjectId& id)
{
  if (id.isNull()) return;
  // Opens the object anew at each check, because loading some other object can be what gives it an
  // owner.
  auto hasOwner = [&id]() {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
    return !object.isNull() && !object->ownerId().isNull();
  };
  // The owner is checked after each queued entry and not before the first, so one entry is handled
  // even if the object already has an owner. An empty queue ends the search without an error,
  // owner or not.
  while (!references().isEmpty()) {
    // Take the queue as it stands; opening an object may queue further references.
    OdArray<TypedId> queue = references();
    clearReferences();
    for (unsigned i = 0; i < queue.size(); ++i) {
      const OdDbObjectId queued = queue[i].id();
      OdDbStub* stub = queued.stub();
      // Only stubs with this flag are opened. The object itself is not used; what counts is what
      // opening it changes.
      if (stub && stub->flagsSet(0x20000000u)) {
        OdDbObjectPtr loaded = queued.openObject(OdDbObject::kForRead);
      }
      if (hasOwner()) {
        // Keep what is still queued for the next caller.
        for (unsigned j = i + 1; j < queue.size(); ++j) addReference(queue[j].id(), queue[j].kind());
        // With five entries and the owner found after entry 1, entries 2 to 4 have gone back,
        // behind whatever the openings queued meanwhile.
        return;
      }
    }
  }
}

void OdDbDatabaseFilerController::meterProgress()
{
  if (m_pMeter) m_pMeter->meterProgress();
}
