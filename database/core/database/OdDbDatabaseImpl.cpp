// OdDbDatabaseImpl: construction, the header defaults, dates, the handle seed and the
// closing block of the DWG header record.
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbStubFactory.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdStreamBuf.h"

namespace {
// Services that answer only the run time's own identifier generator, for databases made
// while no run time is started.
class GuidOnlyServices : public OdRxSystemServices
{
public:
  OdStreamBufPtr openFileStream(const OdString&, OdUInt32, OdUInt32, OdUInt32) override { return OdStreamBufPtr(); }
  bool fileAccessible(const OdString&, int) override { return false; }
  OdInt64 fileCreationTime(const OdString&) override { return -1; }
  OdInt64 fileModificationTime(const OdString&) override { return -1; }
  OdInt64 fileLength(const OdString&) override { return -1; }
  OdString messageText(OdResult, va_list*) override { return OdString(); }
  int systemCodePage() const override { return 0; }
  int hostQueryA() const override { return 3; }
  int hostQueryB() const override { return 3; }
};
}  // namespace

OdString odDbNewGuidText()
{
  if (odRuntimeIsRunning()) {
    if (OdRxSystemServices* services = odRuntimeSystemServices()) return services->newGuidText();
  }
  static OdStaticRxObject<GuidOnlyServices> generator;
  return generator.newGuidText();
}

OdDbDatabaseImpl::OdDbDatabaseImpl()
{
  assignHeaderValues(0);
  m_DWGCODEPAGE = 0;  // a new database takes the system's code page when it is initialised
  m_pHandleMap = new OdDbHandleMap(odCreateStubFactory());
}

OdDbDatabaseImpl::~OdDbDatabaseImpl()
{
  if (m_threadMode != 0) --OdDbAccess::g_threadedDatabases;
  m_pAttachedObject.release();
  m_pLongTransaction.release();
  delete m_pHandleMap;
  m_pHandleMap = nullptr;
  if (!m_pFileController.isNull()) m_pFileController->setDatabase(nullptr);
}

OdInt32 OdDbDatabaseImpl::setObjectRetention(OdInt32 mode)
{
  if (mode == m_objectRetention) return 0;
  const OdInt32 previous = m_objectRetention;
  m_objectRetention = mode;
  if (previous == 1 && mode == 0) {
    m_retainedObjects.clear();
  } else if (mode == 1 && m_pHandleMap) {
    // One walk over the stubs: each resident object not yet marked gets the extra reference.
    m_pHandleMap->forEach([&](OdDbStub* stub) {
      OdRxObject* object = stub->object();
      // The database's own stub is never held: it would keep itself alive.
      if (object && object != static_cast<OdRxObject*>(stub->database())) m_retainedObjects.emplace(stub, object);
    });
  }
  return 1;
}

OdDbDatabaseImpl* OdDbDatabaseImpl::getImpl(const OdDbDatabase* database)
{
  return database ? database->m_pDbImpl : nullptr;
}

void OdDbDatabaseImpl::assignHeaderValues(int measurement)
{
  if (measurement == 0) {
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) m_##NAME = imperial;
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
  } else {
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) m_##NAME = metric;
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
  }
  m_CANNOSCALE.release();
}

void OdDbDatabaseImpl::setDefaults(int measurement)
{
  OdDimensionInfo::setDefaults(measurement);
  assignHeaderValues(measurement);
}

OdUInt64 OdDbDatabaseImpl::nextHandle() const
{
  OdUInt64 seed = m_pHandleMap->seed();
  return m_HANDSEED > seed ? m_HANDSEED : seed;
}

OdUInt64 OdDbDatabaseImpl::getHandseed() const { return nextHandle(); }

OdUInt64 OdDbDatabaseImpl::newHandle()
{
  const OdUInt64 next = nextHandle();
  if (m_pHandleMap->find(next).isNull()) return next;
  const OdUInt64 free = m_pHandleMap->highestFree();
  if (free == 0) throw OdError(eHandleAlreadyExists);
  return free;
}

static OdDbDateTime toLocal(const OdDbDateTime& universal)
{
  OdDbDateTime local = universal;
  try {
    local.universalToLocal();
  } catch (const OdError& e) {
    if (e.code() != eOutOfRange) throw;
  }
  return local;
}

OdDbDateTime OdDbDatabaseImpl::getTDCREATE() const { return toLocal(m_TDUCREATE); }
OdDbDateTime OdDbDatabaseImpl::getTDUPDATE() const { return toLocal(m_TDUUPDATE); }

bool OdDbDatabaseImpl::isLoading() const { return !m_pFileController.isNull() && !m_partialLoad; }

// R14 to 2004 records carry the block; R13 records have none, and from 2007 on the record's
// data ends where its strings begin (the string and reference streams leave no room for it).
static bool hasHeaderTail(OdInt32 version) { return version >= kDbRelease14Early && version < kDbRelease2007; }

void OdDbDatabaseImpl::writeDwgHeaderTail(OdDbDwgFiler* filer) const
{
  OdInt32 version = filer->fileVersion();
  if (!hasHeaderTail(version)) return;
  for (int i = 0; i < 4; ++i) filer->writeInt16(-1);
  if (version >= kDbRelease2004Early) {
    filer->writeInt32(0);
    filer->writeInt32(0);
    filer->writeBool(false);
  }
}

void OdDbDatabaseImpl::readDwgHeaderTail(OdDbDwgFiler* filer)
{
  OdInt32 version = filer->fileVersion();
  if (!hasHeaderTail(version)) return;
  try {
    for (int i = 0; i < 4; ++i) filer->readInt16();
    if (version >= kDbRelease2004Early) {
      filer->readInt32();
      filer->readInt32();
      filer->readBool();
    }
  } catch (const OdError& e) {
    // A record that ends right after the variables still loads.
    if (e.code() != eObjectImproperlyRead) throw;
  }
}
