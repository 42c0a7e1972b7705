// The object model's link to the drawing database: undo filer, adding objects, ids of the
// root dictionary and tables, host warnings, audit information, result-buffer filing,
// pending objects of a loader and the class list of proxies.
#include "database/core/database/OdDbCoreLink.h"

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbResBufDwg.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/objects/OdDbDatabaseSeams.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"

namespace {
class CoreLink : public OdDbDatabaseLink
{
public:
  OdDbDwgFiler* undoFiler(OdDbDatabase* database) override { return database ? database->undoFiler() : nullptr; }
  bool recordsNoUndo(OdDbDatabase* database) override
  {
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
    return impl && impl->m_pUndoFiler.isNull();
  }
  OdDbObjectId addObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner,
                         OdUInt64 handle) override
  {
    return database ? database->addObject(object, owner, OdDbHandle(handle)) : OdDbObjectId();
  }
  OdDbObjectId namedObjectsDictionaryId(OdDbDatabase* database) override
  {
    return database ? database->getNamedObjectsDictionaryId() : OdDbObjectId();
  }
  OdDbObjectId regAppTableId(OdDbDatabase* database) override
  {
    return database ? database->getRegAppTableId() : OdDbObjectId();
  }
  void warning(OdDbDatabase* database, const OdString& text) override
  {
    if (OdDbHostAppServices* host = database ? database->appServices() : nullptr) host->warningText(text);
  }
  void warningForObject(OdDbDatabase* database, OdResult code, const OdDbObjectId& id) override
  {
    if (OdDbHostAppServices* host = database ? database->appServices() : nullptr) host->warningForObject(code, id);
  }
  bool auditFixErrors(OdDbAuditInfo* info) override { return info && audit(info)->fixErrors(); }
  int auditNumErrors(OdDbAuditInfo* info) override { return info ? audit(info)->numErrors() : 0; }
  void auditErrorsFound(OdDbAuditInfo* info, int count) override
  {
    if (info) audit(info)->errorsFound(count);
  }
  void auditErrorsFixed(OdDbAuditInfo* info, int count) override
  {
    if (info) audit(info)->errorsFixed(count);
  }
  void auditPrintError(OdDbAuditInfo* info, OdDbObject* object, const OdString& value, const OdString& validation,
                       const OdString& defaultValue) override
  {
    if (info) audit(info)->printError(object, value, validation, defaultValue);
  }
  void writeResBufToDwg(OdDbDwgFiler* filer, const OdResBuf* buffer) override { odDbDwgOutResBuf(filer, buffer); }
  OdResBufPtr readResBufFromDwg(OdDbDwgFiler* filer) override { return odDbReadResBuf(filer); }
  void loadPendingObjects(OdDbFilerController* controller, OdDbStub* stub) override
  {
    if (OdDbDatabaseFilerController* loader = dynamic_cast<OdDbDatabaseFilerController*>(controller))
      loader->resolveOwner(OdDbObjectId(stub));
  }

private:
  static OdAuditInfo* audit(OdDbAuditInfo* info) { return info; }
};

CoreLink s_link;

// The class list of a drawing: a class's number is 500 plus its id in the class dictionary.
int classNumberOf(OdDbDatabase* database, const OdString& className)
{
  if (!database) return -1;
  OdUInt32 id = database->classDictionary()->idOfKey(className);
  return id == kOdRxDictNoId ? -1 : int(500 + id);
}

OdRxClass* classOfNumber(OdDbDatabase* database, int classNumber)
{
  if (!database || classNumber < 500) return nullptr;
  OdRxObjectPtr value = database->classDictionary()->valueById(OdUInt32(classNumber - 500));
  return static_cast<OdRxClass*>(value.get());
}
}  // namespace

void odDbInstallCoreLink()
{
  odDbSetDatabaseLink(&s_link);
  odDbSetClassListQueries(classNumberOf, classOfNumber);
}

void odDbRemoveCoreLink()
{
  odDbSetDatabaseLink(nullptr);
  odDbSetClassListQueries(nullptr, nullptr);
}
