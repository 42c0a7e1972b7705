// OdDbHostAppServices: the operations that make, read and describe databases.
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbHostDatabase.h"
#include "database/core/io/OdDbReadDriver.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

OdString odDbDrawingFolder(OdDbDatabase* database)
{
  if (!database) return OdString();
  OdString name = database->getFilename();
  name.replace(u'/', u'\\');
  return name.left(name.reverseFind(u'\\') + 1);
}

OdRxClass* OdDbHostAppServices::databaseClass() { return OdDbDatabase::desc(); }

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool createDefaults, OdInt32 measurement)
{
  OdRxClass* cls = databaseClass();
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdDbDatabasePtr database = OdDbDatabase::castFrom(made.get());
  if (database.isNull())
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdDbDatabase::desc());
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database.get());
  impl->m_pHostApp = this;
  // The EMR flag of new databases (newDatabaseEMR) has no place in the database yet.
  (void)newDatabaseEMR();
  if (createDefaults) {
    // Tables, dictionaries, standard records and the header defaults of the measurement
    // system (0 imperial, any other metric).
    database->createDefaultContents(measurement);
  } else if (odRuntimeIsRunning()) {
    impl->setDWGCODEPAGE(odRuntimeSystemServices()->systemCodePage());
  }
  odDbFireDatabaseConstructed(database.get());
  return database;
}

OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& fileName, bool further, bool allowPartial,
                                              OdUInt32 shareMode, const OdString& password)
{
  OdStreamBufPtr stream = odSystemServices()->openFileStream(fileName, 0x80000000u, shareMode, 3);
  return readStream(stream.get(), further, allowPartial, password);
}

OdDbDatabasePtr OdDbHostAppServices::readStream(OdStreamBuf* stream, bool further, bool allowPartial,
                                                const OdString& password)
{
  OdDbDatabasePtr database = createDatabase(false, 0);
  odDbReadStream(database.get(), stream, allowPartial, nullptr, password, further);
  return database;
}

OdDbDatabasePtr OdDbHostAppServices::recoverStream(OdStreamBuf* stream, OdDbAuditInfo* audit,
                                                   const OdString& password)
{
  OdDbDatabasePtr database = createDatabase(false, 0);
  OdDbAuditInfo temporary;
  OdDbAuditInfo* info = audit ? audit : &temporary;
  info->setFixErrors(true);
  odDbReadStream(database.get(), stream, false, info, password, false);
  return database;
}

void OdDbHostAppServices::warningForObject(OdResult code, const OdDbObjectId& id)
{
  OdString message = formatMessage(code);
  if (!id.isNull()) {
    message += u"\n";
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    message += object.isNull() ? odDbObjectIdToStr(id) : odDbObjectToStr(object.get());
  }
  warningText(message);
}
