#include "tests/database/core/support/CoreTestSupport.h"
#include "database/core/database/OdDbDatabaseSetters.h"
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/filers/OdDbAsciiDxfFilerImpl.h"
#include "database/filers/OdDbBinaryDxfFilerImpl.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdResBuf.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
template <class T>
void registerOnce()
{
  if (!T::desc()) T::rxInit();
}

class TestHost : public OdDbHostAppServices2
{
};
}  // namespace

void coreRegisterClasses()
{
  registerOnce<OdResBuf>();
  registerOnce<OdDbFiler>();
  registerOnce<OdDbDwgFiler>();
  registerOnce<OdDbDxfFiler>();
  registerOnce<OdDbCommonDxfFilerImpl>();
  registerOnce<OdDbAsciiDxfFilerImpl>();
  registerOnce<OdDbBinaryDxfFilerImpl>();
  registerOnce<OdDbFilerController>();
  registerOnce<OdDbDatabaseFilerController>();
  registerOnce<OdDbBaseHostAppServices>();
  registerOnce<OdDbHostAppServices>();
  odDbCoreInit();
}

OdDbDatabasePtr coreNewDatabase()
{
  coreRegisterClasses();
  static OdStaticRxObject<TestHost> host;
  return host.createDatabase(false, 0);
}

void coreReadUndoRecordHeader(OdDbDwgFiler* filer, const OdDbObjectId& id)
{
  const OdUInt64 start = filer->tell();
  EXPECT_LT(filer->readInt32(), OdInt32(start));
  EXPECT_EQ(id, filer->readSoftPointerId());
  EXPECT_FALSE(filer->readBool());
}

std::vector<CoreUndoRecord> coreUndoRecords(OdDbDatabase* database, OdDbDwgFiler* filer)
{
  std::vector<CoreUndoRecord> records;
  const OdUInt64 at = filer->tell();
  filer->seek(0, 2);
  OdUInt64 end = filer->tell();
  OdInt32 start = OdDbDatabaseImpl::getImpl(database)->m_lastUndoRecord;
  while (start >= 0) {
    filer->seek(start, 0);
    const OdInt32 previous = filer->readInt32();
    CoreUndoRecord record;
    record.id = filer->readSoftPointerId();
    record.full = filer->readBool();
    record.bodyLength = end - filer->tell();
    records.insert(records.begin(), record);
    end = OdUInt64(start);
    start = previous;
  }
  filer->seek(OdInt64(at), 0);
  return records;
}

namespace {
const OdDbSysVarChecks* s_suspendedChecks = nullptr;
}  // namespace

void coreSuspendSetterChecks()
{
  s_suspendedChecks = odDbSysVarChecks();
  odDbSetSysVarChecks(nullptr);
}

void coreRestoreSetterChecks() { odDbSetSysVarChecks(s_suspendedChecks); }
