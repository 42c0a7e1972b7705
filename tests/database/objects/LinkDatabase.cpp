// The stand-in database of the link tests.
#include "tests/database/objects/LinkDatabase.h"

#include "database/filers/OdDbDwgFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
LinkDatabase* s_linked = nullptr;

OdDbObjectId resolveHandle(OdDbDatabase*, OdUInt64 handle, bool create)
{
  return s_linked ? s_linked->stubOf(handle, create) : OdDbObjectId();
}
}  // namespace

// ---- the database ----------------------------------------------------------------------

LinkDatabase::LinkDatabase()
{
  s_linked = this;
  odDbSetDatabaseLink(this);
  odDbSetHandleResolver(resolveHandle);
}

LinkDatabase::~LinkDatabase()
{
  odDbSetDatabaseLink(nullptr);
  odDbSetHandleResolver(nullptr);
  s_linked = nullptr;
  m_regApps.clear();
  // Objects go before their stubs; an object may hold another's id. Pins go first, with
  // the locks of the multi-threaded modes out of the way.
  threading = 0;
  for (auto& stub : m_stubs)
    if (stub->isPinned()) stub->unpinObject();
  for (auto& stub : m_stubs) stub->setObjectPointer(nullptr);
  m_stubs.clear();
}

OdDbDatabase* LinkDatabase::db() const { return reinterpret_cast<OdDbDatabase*>(const_cast<LinkDatabase*>(this)); }

OdDbObjectId LinkDatabase::stubOf(OdUInt64 handle, bool create)
{
  for (auto& stub : m_stubs)
    if (OdUInt64(stub->handle()) == handle) return OdDbObjectId(stub.get());
  if (!create || handle == 0) return OdDbObjectId();
  m_stubs.emplace_back(new OdDbStub(db(), OdDbHandle(handle)));
  if (handle >= m_next) m_next = handle + 1;
  return OdDbObjectId(m_stubs.back().get());
}

OdDbObjectId LinkDatabase::add(OdDbObject* object, const OdDbObjectId& owner, OdUInt64 handle)
{
  OdDbObjectId id = stubOf(handle ? handle : m_next, true);
  id.stub()->setObject(object);
  id.stub()->setOwnerId(owner);
  return id;
}

OdDbObjectId LinkDatabase::addRegApp(const OdString& name)
{
  ObjTestThingPtr record = newThing();
  OdDbObjectId id = add(record.get());
  m_regApps.emplace_back(name, id);
  return id;
}

void LinkDatabase::enableUndo()
{
  undo = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  undo->setFilerKind(OdDbFiler::kUndoFiler);
  undo->setDatabase(db());
}

void LinkDatabase::startUndoRecord(OdDbDatabase*, OdDbDwgFiler* filer, OdDbObject* object, bool fullState)
{
  undoRecords.push_back(UndoRecord{OdDbObjectImpl::getImpl(object)->m_id, filer->tell(), fullState});
}

void LinkDatabase::replayUndo(size_t from)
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

void LinkDatabase::notifyReactors(OdDbDatabase*, OdDbDatabaseEvent event, OdDbObject* object, bool erasing)
{
  static const char* const names[] = {"appended", "unappended", "reappended", "openedForModify", "modified", "erased"};
  std::string text = std::string("db ") + names[event];
  if (event == kOdDbEventObjectErased) text += erasing ? " 1" : " 0";
  (void)object;
  events.push_back(text);
}

OdDbObjectId LinkDatabase::regAppId(OdDbDatabase*, const OdString& name)
{
  for (auto& app : m_regApps)
    if (app.first.compareNoCase(name) == 0) return app.second;
  return OdDbObjectId();
}

bool LinkDatabase::newRegApp(OdDbDatabase* database, const OdString& name)
{
  if (!regAppId(database, name).isNull()) return false;
  addRegApp(name);
  return true;
}

OdString LinkDatabase::regAppName(OdDbDatabase*, const OdDbObjectId& id)
{
  for (auto& app : m_regApps)
    if (app.second == id) return app.first;
  return OdString();
}

void LinkDatabase::warning(OdDbDatabase*, const OdString& text) { warnings.push_back(narrow(text)); }

OdUInt64 LinkDatabase::layerHandle(OdDbDatabase*, const OdString& name)
{
  for (auto& layer : layers)
    if (layer.first.compareNoCase(name) == 0) return layer.second;
  return 0;
}

OdString LinkDatabase::layerName(OdDbDatabase*, OdUInt64 handle)
{
  for (auto& layer : layers)
    if (layer.second == handle) return layer.first;
  return OdString();
}

void LinkDatabase::auditPrintError(OdDbAuditInfo*, OdDbObject*, const OdString& value, const OdString& validation,
                                   const OdString& defaultValue)
{
  printed.push_back(narrow(value) + " | " + narrow(validation) + " | " + narrow(defaultValue));
}
