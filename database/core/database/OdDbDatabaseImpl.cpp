// OdDbDatabaseImpl: construction, the header defaults, dates, the handle seed and the
// closing block of the DWG header record.
#include "database/core/database/OdDbDatabaseImpl.h"

#include <random>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbFilerController.h"
#include "database/objects/OdDbStubFactory.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"

OdString odDbNewGuidText()
{
  if (odRuntimeIsRunning()) {
    if (OdRxSystemServices* services = odRuntimeSystemServices()) return services->newGuidText();
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::random_device source;
  OdUInt8 bytes[16];
  for (int i = 0; i < 16; i += 4) {
    OdUInt32 r = source();
    for (int k = 0; k < 4; ++k) bytes[i + k] = OdUInt8(r >> (8 * k));
  }
  bytes[6] = OdUInt8((bytes[6] & 0x0F) | 0x40);
  bytes[8] = OdUInt8((bytes[8] & 0x3F) | 0x80);
  OdString text(OD_T("{"));
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += OdChar('-');
    text += OdChar(kHex[bytes[i] >> 4]);
    text += OdChar(kHex[bytes[i] & 15]);
  }
  text += OdChar('}');
  return text;
}

OdDbDatabaseImpl::OdDbDatabaseImpl()
{
  assignHeaderValues(0);
  m_DWGCODEPAGE = 0;  // a new database takes the system's code page when it is initialised
  m_pHandleMap = new OdDbHandleMap(odCreateStubFactory());
}

OdDbDatabaseImpl::~OdDbDatabaseImpl()
{
  m_pAttachedObject.release();
  m_pLongTransaction.release();
  delete m_pHandleMap;
  m_pHandleMap = nullptr;
  if (!m_pFileController.isNull()) m_pFileController->setDatabase(nullptr);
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

void OdDbDatabaseImpl::writeDwgHeaderTail(OdDbDwgFiler* filer) const
{
  OdInt32 version = filer->fileVersion();
  if (version < 20) return;
  for (int i = 0; i < 4; ++i) filer->writeInt16(-1);
  if (version >= 24) {
    filer->writeInt32(0);
    filer->writeInt32(0);
    filer->writeBool(false);
  }
}

void OdDbDatabaseImpl::readDwgHeaderTail(OdDbDwgFiler* filer)
{
  OdInt32 version = filer->fileVersion();
  if (version <= 19) return;
  try {
    for (int i = 0; i < 4; ++i) filer->readInt16();
    if (version >= 24) {
      filer->readInt32();
      filer->readInt32();
      filer->readBool();
    }
  } catch (const OdError& e) {
    // A record that ends right after the variables still loads.
    if (e.code() != eObjectImproperlyRead) throw;
  }
}
