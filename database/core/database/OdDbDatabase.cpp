// OdDbDatabase: construction and destruction, adding objects, handles, ids, versions,
// the class bookkeeping and the header-variable getters.
#include "database/core/database/OdDbDatabase.h"

#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbChangeStamp.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/core/database/OdRxEvent.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubFactory.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace {
// The concrete class that the pseudo-constructor makes.
class OdDbDatabaseHelper : public OdDbDatabase
{
public:
  OdDbDatabaseHelper() = default;
  ~OdDbDatabaseHelper() override = default;
};

OdRxObjectPtr newDatabase() { return OdRxObjectPtr(new OdDbDatabaseHelper(), kOdRxObjAttach); }

// The kit's own classes are the descriptors of the DWG class map.
bool isClassMapClass(const OdRxClass* cls)
{
  OdDbDwgClassMap* map = odDbGetDwgClassMap();
  return map && map->isFixedClass(cls);
}

// A proxy (object or entity) stands for the class its data names.
const OdRxClass* proxyOriginalClass(const OdDbObject* object, bool* isProxy)
{
  const OdProxyStuff* data = OdDbObjectImpl::getImpl(object)->proxyStuff();
  *isProxy = data != nullptr;
  return data ? data->m_pOriginalClass.get() : nullptr;
}

OdDbBuiltInClassTest s_builtInTest = isClassMapClass;
OdDbProxyClassQuery s_proxyQuery = proxyOriginalClass;

// Stub flag of the database's own stub.
const OdUInt32 kOwnStubFlag = 0x80000;

}  // namespace

KIT_RX_DEFINE_CONS(OdDbDatabase, OdDbObject, newDatabase);

// The database module registers the class at its place in its start sequence. A class
// registered earlier (without the module, or before the run time started) is registered
// again so that it belongs to the running class dictionary.
void odDbDatabaseClassInit()
{
  if (OdDbDatabase::desc()) OdDbDatabase::rxUninit();
  OdDbDatabase::rxInit();
  if (OdDbDatabaseReactor::desc()) OdDbDatabaseReactor::rxUninit();
  OdDbDatabaseReactor::rxInit();
}

void odDbDatabaseClassUninit()
{
  if (OdDbDatabase::desc()) OdDbDatabase::rxUninit();
  if (OdDbDatabaseReactor::desc()) OdDbDatabaseReactor::rxUninit();
}

void odDbSetBuiltInClassTest(OdDbBuiltInClassTest test) { s_builtInTest = test ? test : isClassMapClass; }
void odDbSetProxyClassQuery(OdDbProxyClassQuery query) { s_proxyQuery = query ? query : proxyOriginalClass; }

void odDbCoreInit()
{
  if (!OdDbDatabase::desc()) OdDbDatabase::rxInit();
  if (!OdDbDatabaseReactor::desc()) OdDbDatabaseReactor::rxInit();
}

void odDbCoreUninit()
{
  if (OdDbDatabase::desc()) OdDbDatabase::rxUninit();
  if (OdDbDatabaseReactor::desc()) OdDbDatabaseReactor::rxUninit();
}

// ---- construction and life -----------------------------------------------------------

static OdDbObjectImpl* makeImpl() { return new OdDbDatabaseImpl(); }

OdDbDatabase::OdDbDatabase() : OdDbObject(makeImpl()), m_pDbImpl(static_cast<OdDbDatabaseImpl*>(m_pImpl))
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  // A fresh database records no undo until the counter is brought back to zero.
  ++impl->m_undoSuppression;
  impl->setOpenSteps(-1, -1);
  impl->setDatabase(this);
  impl->m_unitsFormatter.setDatabase(this);
  impl->m_stubNumber = odDbAddStubDatabase(this);

  OdDbStubFactory* factory = odCreateStubFactory();
  OdDbStub* own = factory->createStub(this, OdDbHandle(0));
  delete factory;
  if (!own) throw OdError(eOutOfMemory);
  // The own stub points at the database without keeping it alive.
  own->setObject(this);
  --impl->m_nRefCounter;
  own->setFlags(kOwnStubFlag, true);
  // The annotation-scale collection and its view collection.
  impl->m_pObjectContextManager = odDbNewObjectContextManager(this);
}

OdDbDatabase::~OdDbDatabase()
{
  m_destroying = true;
  OdDbDatabaseImpl* impl = m_pDbImpl;
  OdDbStub* own = impl->m_id.stub();
  impl->m_pAttachedObject.release();
  impl->m_pLongTransaction.release();
  impl->m_retainedObjects.clear();
  // Then the objects: they may still ask their database while they close.
  delete impl->m_pHandleMap;
  impl->m_pHandleMap = nullptr;
  if (own) {
    // The own stub's reference was never counted: let it go without destroying again.
    impl->m_nRefCounter = 1;
    OdDbStubFactory* factory = odCreateStubFactory();
    factory->freeStub(own);
    delete factory;
  }
  // Every stub is gone: the number may name another database now.
  odDbRemoveStubDatabase(impl->m_stubNumber);
  delete impl;
  m_pImpl = nullptr;
  m_pDbImpl = nullptr;
  // What was measured from the database and kept by its objects' stubs is not kept past it:
  // another database's stubs may take their places.
  odDbNoteChange();
}

OdUInt32 odDbStubNumberOf(const OdDbDatabase* database)
{
  return database ? OdDbDatabaseImpl::getImpl(database)->m_stubNumber : 0;
}

void OdDbDatabase::addRef() { ++m_pImpl->m_nRefCounter; }

void OdDbDatabase::release()
{
  if (--m_pImpl->m_nRefCounter != 0 || m_destroying) return;
  m_destroying = true;
  // Whole and counted once more while the reactors hear that it goes.
  ++m_pImpl->m_nRefCounter;
  try {
    odDbFireDatabaseToBeDestroyed(this);
    m_pDbImpl->fireDatabaseDestroying(this);
  } catch (...) {
    // Release runs from destructors: a reactor's failure must not keep the drawing alive
    // or escape from here.
  }
  if (--m_pImpl->m_nRefCounter != 0) {
    // A reactor took a reference: the database lives on until that one goes.
    m_destroying = false;
    return;
  }
  delete this;
}

OdInt32 OdDbDatabase::numRefs() const { return m_pImpl->m_nRefCounter; }

// ---- objects and handles ---------------------------------------------------------------

OdDbObjectId OdDbDatabase::addObject(OdDbObject* object, const OdDbObjectId& ownerId, const OdDbHandle& handle)
{
  if (!object) return OdDbObjectId();
  OdDbObjectImpl* objectImpl = OdDbObjectImpl::getImpl(object);
  if (!objectImpl->m_id.isNull() && objectImpl->database() == this) return OdDbObjectId();
  OdDbDatabaseImpl* impl = m_pDbImpl;
  OdUInt64 value = handle;
  if (value == 0) value = impl->newHandle();
  // The insert refuses a present handle before anything changes.
  OdDbObjectId id = impl->m_pHandleMap->insert(this, value);
  OdDbStub* stub = id.stub();
  stub->setObject(object);
  stub->setOwnerId(ownerId);
  addClassOfObject(object);
  impl->setStateFlag(kDbChanged, true);
  // The write check starts the object's undo record; the creation is recorded in it so that
  // undo erases the object again.
  object->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* undo = odDbObjectUndoFiler(this, object)) {
    odDbWriteUndoClass(undo, OdDbObject::desc());
    undo->writeInt16(kOdDbUndoUneraseToggled);
  }
  objectImpl->setFullUndoStep(impl->m_transactionCounter);
  // Fields given to the object before it was resident move into its extension dictionary.
  odDbMakeHeldDictionariesResident(object);
  odDbMakeHeldSubEntitiesResident(object);
  return id;
}

OdDbObjectId OdDbDatabase::idFromHandle(const OdDbHandle& handle, bool create)
{
  OdUInt64 value = handle;
  OdDbHandleMap* map = m_pDbImpl->m_pHandleMap;
  if (value == 0) {
    if (create) throw OdError(eInvalidInput);
    return OdDbObjectId();
  }
  OdDbObjectId id = map->find(value);
  if (id.isNull() && create) id = map->insert(this, value);
  return id;
}

OdUInt32 OdDbDatabase::idCount() const { return m_pDbImpl->m_pHandleMap->count(); }
OdDbHandle OdDbDatabase::handseed() const { return OdDbHandle(m_pDbImpl->nextHandle()); }

OdDbObjectId OdDbDatabase::getBlockTableId() const { return m_pDbImpl->m_tableIds[kBlockTable]; }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return m_pDbImpl->m_tableIds[kDimStyleTable]; }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return m_pDbImpl->m_tableIds[kLayerTable]; }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return m_pDbImpl->m_tableIds[kLinetypeTable]; }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return m_pDbImpl->m_tableIds[kTextStyleTable]; }
OdDbObjectId OdDbDatabase::getUCSTableId() const { return m_pDbImpl->m_tableIds[kUCSTable]; }
OdDbObjectId OdDbDatabase::getViewTableId() const { return m_pDbImpl->m_tableIds[kViewTable]; }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return m_pDbImpl->m_tableIds[kViewportTable]; }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return m_pDbImpl->m_tableIds[kRegAppTable]; }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const { return m_pDbImpl->m_namedObjectsDictionaryId; }

// ---- host services and versions ------------------------------------------------------------

OdDbHostAppServices* OdDbDatabase::appServices() const { return m_pDbImpl->m_pHostApp; }
OdDbUnitsFormatter& OdDbDatabase::unitsFormatter() { return m_pDbImpl->m_unitsFormatter; }

static OdInt32 versionPair(OdInt32 release, OdInt32 maintenance, OdInt32* out)
{
  if (out) *out = maintenance;
  return release;
}

OdInt32 OdDbDatabase::originalFileVersion(OdInt32* maintenance) const
{
  return versionPair(m_pDbImpl->m_originalVersion, m_pDbImpl->m_originalMaintenance, maintenance);
}

OdInt32 OdDbDatabase::originalFileSavedByVersion(OdInt32* maintenance) const
{
  return versionPair(m_pDbImpl->m_writerVersion, m_pDbImpl->m_writerMaintenance, maintenance);
}

OdInt32 OdDbDatabase::currentFormatVersion(OdInt32* maintenance) const
{
  return versionPair(m_pDbImpl->m_currentVersion, m_pDbImpl->m_currentMaintenance, maintenance);
}

OdInt32 OdDbDatabase::lastSavedAsVersion(OdInt32* maintenance) const
{
  return versionPair(m_pDbImpl->m_lastSavedVersion, m_pDbImpl->m_lastSavedMaintenance, maintenance);
}

OdInt32 OdDbDatabase::originalFileType() const { return m_pDbImpl->m_originalFileType; }
OdUInt32 OdDbDatabase::headerWriteCount() const { return m_pDbImpl->m_headerWriteCount; }
OdString OdDbDatabase::getFilename() const { return m_pDbImpl->m_fileName; }

// ---- classes ------------------------------------------------------------------------------

void OdDbDatabase::addClassOfObject(const OdDbObject* object)
{
  if (!object) return;
  const OdRxClass* cls = object->isA();
  // A proxy is asked first: its own class is a built-in one, the class it stands for is not.
  bool isProxy = false;
  if (s_proxyQuery) {
    const OdRxClass* original = s_proxyQuery(object, &isProxy);
    if (isProxy) {
      if (!original) throw OdError(eNoClassId);
      cls = original;
    }
  }
  if (!cls) return;
  if (!isProxy && s_builtInTest && s_builtInTest(cls)) return;
  m_pDbImpl->m_classDictionary.insertOrReplace(cls->getClassName(), const_cast<OdRxClass*>(cls));
}

OdRxDictionary* OdDbDatabase::classDictionary() const { return &m_pDbImpl->m_classDictionary; }

// ---- header variables ------------------------------------------------------------------------

#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  Type OdDbDatabase::get##NAME() const { return m_pDbImpl->get##NAME(); }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR

OdDbDateTime OdDbDatabase::getTDCREATE() const { return m_pDbImpl->getTDCREATE(); }
OdDbDateTime OdDbDatabase::getTDUPDATE() const { return m_pDbImpl->getTDUPDATE(); }

#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  Type OdDbDatabase::get##NAME() const { return m_pDbImpl->name(); }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

void OdDbDatabase::setThreadMode(OdInt32 mode)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  if (mode == impl->m_threadMode) return;
  // Graphics access from several threads: the loader finishes and goes first.
  if (mode == 1) odDbCloseFileController(this);
  if (mode == 0 && impl->m_threadMode == 1) {
    // Objects pinned for graphics access let go of their extra reference.
    impl->m_pHandleMap->forEach([](OdDbStub* stub) {
      if (stub->isPinned()) stub->unpinObject();
      stub->setFlags(kOdDbStubPinned | kOdDbStubNoLock, false);
    });
  }
  if ((impl->m_threadMode == 0) != (mode == 0)) OdDbAccess::g_threadedDatabases += mode ? 1 : -1;
  impl->m_threadMode = mode;
  impl->m_threadFlag = false;
}

// ---- files and the DWG header ---------------------------------------------------------------

void OdDbDatabase::readFile(const OdString& fileName, bool allowPartial, OdUInt32 shareMode, const OdString& password)
{
  odDbReadFile(this, fileName, allowPartial, shareMode, password, false);
}

void OdDbDatabase::readStream(OdStreamBuf* stream, bool allowPartial, OdDbAuditInfo* audit, const OdString& password)
{
  odDbReadStream(this, stream, allowPartial, audit, password, false);
}

void OdDbDatabase::writeStream(OdStreamBuf* stream, int saveType, OdInt32 release, bool preview, int dxfPrecision)
{
  odDbWriteStream(this, stream, {saveType, release, preview, dxfPrecision});
}

OdResult OdDbDatabase::readDwgFields(OdDbDwgFiler* filer) { return odDbReadDwgFields(this, filer); }
void OdDbDatabase::writeDwgFields(OdDbDwgFiler* filer) const
{
  odDbWriteDwgFields(const_cast<OdDbDatabase*>(this), filer);
}
